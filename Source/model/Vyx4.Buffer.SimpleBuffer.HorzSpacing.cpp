// Horizontal spacing: every basic symbol's advance width, kept as a coefficient of its own
// digit width so that spacing scales with the note style, and the width sums with which
// line breaking, justification and the spacing commands measure ranges, lines and
// measures.
//
// A coefficient written in a symbol's control options locks it; every other one is
// computed anew on each compile from the symbol, its successor and the document's
// spacing options: a note's duration gives a width that grows with a power of its
// duration value, and minimum gaps keep neighbours from touching.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Text.h"

#include <algorithm>
#include <array>

namespace {

// Half the width of one right line of the note style; 0 for an index outside the table.
float HorzSpacing_HalfRightLineWidth(const TrecVyx4NoteStyleIndex &AStyle)
{
    if (!AStyle.IsValid())
        return 0.0f;
    return GetPureNoteStylePtr(AStyle)->GetRightLineWidth() / 2.0f;
}

} // namespace

// ---------------------------------------------------------------------------------
// Bounds and coefficients

void TVyx4SimpleBuffer::GetAllSymbolBoundsInfo()
{
    // Lyrics widen the line through the extra room of the first symbol and the collision
    // widening, so they count here only vertically.
    for (const TVyx4SymbolPtr &p : BasicBuffer)
        p->CalcInfo.Update_Bounds_Total(false, p->IsReturn());
}

float TVyx4SimpleBuffer::_GetAWCoefFromDV(float ADV) { return ::GetAWCoefFromDV(ADV); }

namespace {

// The advance coefficients of the last few duration values one spacing pass asked for: a
// score has few distinct durations, and each answer costs a power. Valid while the
// document's options stay as they are, so it lives for one pass only.
class TAWCoefFromDVMemo
{
public:
    float Get(float ADV)
    {
        for (int32_t i = 0; i < FCount; ++i)
            if (FDV[size_t(i)] == ADV)
                return FCoef[size_t(i)];
        const float coef = ::GetAWCoefFromDV(ADV);
        const size_t slot = size_t(FNext);
        FDV[slot] = ADV;
        FCoef[slot] = coef;
        FNext = (FNext + 1) % Size;
        FCount = std::min(FCount + 1, Size);
        return coef;
    }

private:
    static constexpr int32_t Size = 8;
    std::array<float, Size> FDV{};
    std::array<float, Size> FCoef{};
    int32_t FCount = 0;
    int32_t FNext = 0;
};

// The automatic advance of AInfo's symbol; ADVCoef(dv) gives the advance coefficient of a
// duration value.
template <class TDVCoef>
float AutoAWCoef(const TrecVyx4HorzSpacingInfoForGetAW &AInfo, TDVCoef &&ADVCoef)
{
    if (AInfo.IsInvalid() || AInfo.ThisSymbolIsReturn())
        return 0.0f;
    const TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &gap = DocOptions().Param_HorzSpacing_Gap;
    const bool bFullLinear = DocOptions().Param_HorzSpacing_AW.IsFullLinear();
    const float noGap = AInfo.GetAWCoefForNoGap();
    const float dvCoef = ADVCoef(AInfo.ThisSymbol_DV);
    // An accidental or grace notes in front of the next note already keep it apart.
    const auto g = [&AInfo](float x) { return AInfo.NextSymbol_bWithLeftExtra ? 0.6f * x : x; };

    if (AInfo.ThisSymbolIsLastSymbol())
        return AInfo.ThisSymbolIsNote() ? std::max(dvCoef, noGap) : noGap;

    if (AInfo.ThisSymbolIsNote()) {
        if (AInfo.NextSymbolIsNote()) {
            const float gapNote = g(gap.Note_Note);
            float r;
            if (AInfo.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked) {
                // The right lines share the advance evenly, each with the gap after it.
                const float dw = AInfo.ThisSymbol_DigitWidth;
                const int32_t n = Duration_GetRightLineCount(AInfo.ThisSymbol_Duration);
                const float w = float(n + 1) * (gapNote * dw + HorzSpacing_HalfRightLineWidth(AInfo.ThisSymbol_NoteStyleIndex) +
                                                AInfo.NextSymbol_LeftWidth);
                r = std::max(noGap, dw != 0.0f ? w / dw : 0.0f);
                if (bFullLinear)
                    r = std::max(r, dvCoef);
            } else
                r = std::max(noGap + gapNote, dvCoef);
            if (bFullLinear)
                return r;
            if (AInfo.bAtFullBeat())
                return std::max(r, noGap + g(gap.Note_Note_FullBeat));
            if (!AInfo.NextIsWithUnderline())
                return std::max(r, noGap + g(gap.Note_Note_NonFullBeat_To4th));
            return r;
        }
        if (AInfo.NextSymbolIsBarline()) {
            const float t = noGap + gap.Note_Barline;
            float r = AInfo.IsWithRightLine() ? std::max(dvCoef, t) : t;
            if (!gap.bNoteBarlineGapIsFixed)
                r = std::max(dvCoef, t);
            if (bFullLinear)
                r = std::max(dvCoef, noGap);
            return r;
        }
        const float t = noGap + gap.Note_Other;
        if (AInfo.IsWithRightLine() || AInfo.NextSymbol_Type == sbstAccompMarker)
            return std::max(t, dvCoef);
        return t;
    }
    if (AInfo.ThisSymbol_Type == sbstBarline && AInfo.NextSymbolIsNote())
        return noGap + g(gap.Note_Barline);
    return noGap + gap.Note_Other;
}

} // namespace

float TVyx4SimpleBuffer::_AutoGetAWCoef(const TrecVyx4HorzSpacingInfoForGetAW &AInfo)
{
    return AutoAWCoef(AInfo, _GetAWCoefFromDV);
}

void TVyx4SimpleBuffer::AutoSetAWCoef()
{
    const TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &gap = DocOptions().Param_HorzSpacing_Gap;
    const int32_t count = Basic_GetCount();
    TAWCoefFromDVMemo dvCoefs;
    const auto dvCoef = [&dvCoefs](float ADV) { return dvCoefs.Get(ADV); };
    for (int32_t i = 0; i < count; ++i) {
        TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
        TVyx4Symbol *prev = i > 0 ? BasicBuffer[size_t(i) - 1].get() : nullptr;
        TVyx4Symbol *next = i + 1 < count ? BasicBuffer[size_t(i) + 1].get() : nullptr;
        if (s->AWCoefIsLocked()) {
            // Set again, so that a note spaces its right-hand marks for it.
            s->SetAWCoef(s->AWCoef());
            continue;
        }
        TrecVyx4HorzSpacingInfoForGetAW info;
        info.InitializeFromSymbol(s, next);
        s->SetAWCoef(AutoAWCoef(info, dvCoef));
        // A number at the end of a text (a tempo mark) would run into the digit of the note
        // after it: they keep the room of two notes on a beat apart.
        if (const auto *text = Symbol_As<TVyx4SymbolText>(s); text && next && next->IsNote() && text->EndsWithNumber())
            s->SetAWCoef(std::max(s->AWCoef(), info.GetAWCoefForNoGap() + gap.Note_Note_FullBeat));

        const TVyx4SymbolAccompMarker *marker = Symbol_As<TVyx4SymbolAccompMarker>(s);
        if (!marker)
            continue;
        // A short note closed by an end marker keeps only half a digit after its right
        // edge; the marker takes the rest, so the pair's total stays.
        if (marker->IsEnd() && prev && prev->IsNote() && !prev->AWCoefIsLocked() &&
            Math_LessOrEqual(0.01f, prev->GetDV(), 1.0f)) {
            const float dw = prev->DigitSize().Width;
            if (dw > 0.0f) {
                const float sum = prev->AWCoef() + s->AWCoef();
                prev->SetAWCoef(prev->RightWidth() / dw + 0.5f);
                s->SetAWCoef(sum - prev->AWCoef());
            }
        }
        if (gap.bCompactAccompMarkerGapX) {
            if (prev && !prev->AWCoefIsLocked())
                prev->SetAWCoef_KeepMarks(prev->AWCoef() - 0.25f);
            s->SetAWCoef(s->AWCoef() - 0.25f);
            if (next) {
                const float dw = next->DigitSize().Width;
                if (dw > 0.0f)
                    s->SetAWCoef(std::max(s->AWCoef(), next->LeftWidth() / dw + 0.3f));
            }
        }
    }
}

// ---------------------------------------------------------------------------------
// Width sums

float TVyx4SimpleBuffer::_GetAWCoefSum(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return 0.0f;
    float sum = 0.0f;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        sum += BasicBuffer[size_t(i)]->AWCoef();
    return sum;
}

float TVyx4SimpleBuffer::_GetLeftWidthPlusRightWidth_Range(const TQvRange &ARange)
{
    if (!Basic_CheckIndex(ARange))
        return 0.0f;
    const int32_t k = Lyric_FindBasicIndexWithLyric(ARange, false);
    float awBefore = 0.0f;
    for (int32_t i = ARange.StartIndex; i < k; ++i)
        awBefore += BasicBuffer[size_t(i)]->AW();
    return _GetLeftWidthPlusRightWidth(ARange.StartIndex, ARange.GetEndIndex(),
                                       Paragraph_GetIndentValue(GetParagraphIndexFromBasicIndex(ARange.StartIndex)), k,
                                       awBefore);
}

float TVyx4SimpleBuffer::_GetLeftWidthPlusRightWidth(int32_t AFirst, int32_t ALast, float AIndent, int32_t ALyric,
                                                     float AAWBeforeLyric)
{
    TVyx4Symbol *first = BasicBuffer[size_t(AFirst)].get();
    // An indented paragraph starts its lines at the indent, whatever sticks out left.
    float left = AIndent;
    if (Math_IsZero(0.01f, left))
        left = first->LeftWidth();
    const float right = BasicBuffer[size_t(ALast)]->RightWidth();

    // A lyric may reach further left than the first symbol: the first symbol takes that
    // room as its own, so every later width query sees it.
    if (ALyric >= 0) {
        const float over = -BasicBuffer[size_t(ALyric)]->GetLyricBounds().X - AAWBeforeLyric;
        if (over - left > 0.01f) {
            first->CalcInfo.ExtraBoundsForLyric_Left = over - left;
            first->CalcInfo.Update_Bounds_Total(false, first->IsReturn());
            left = over;
        }
    }
    return left + right;
}

float TVyx4SimpleBuffer::_GetTotalWidth_Range(const TQvRange &ARange)
{
    if (!Basic_CheckIndex(ARange))
        return 0.0f;
    float width = _GetLeftWidthPlusRightWidth_Range(ARange);
    for (int32_t i = ARange.StartIndex; i < ARange.GetEndIndex(); ++i)
        width += BasicBuffer[size_t(i)]->AW();
    return width;
}

float TVyx4SimpleBuffer::_GetTotalFixedWidth_Range(const TQvRange &ARange, bool bIgnoreLockedAW)
{
    if (!Basic_CheckIndex(ARange))
        return 0.0f;
    float width = _GetLeftWidthPlusRightWidth_Range(ARange);
    if (!bIgnoreLockedAW)
        for (int32_t i = ARange.StartIndex; i < ARange.GetEndIndex(); ++i)
            if (BasicBuffer[size_t(i)]->AWCoefIsLocked())
                width += BasicBuffer[size_t(i)]->AW();
    return width;
}

float TVyx4SimpleBuffer::_GetTotalWidthFromMeasureIndexRange(const TQvRange &AMeasureRange)
{
    if (!Measure_CheckIndex(AMeasureRange))
        return 0.0f;
    const int32_t first = Measure_GetFirstBasicIndex(AMeasureRange.StartIndex);
    const int32_t last = Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex());
    if (first < 0 || last < first)
        return 0.0f;
    return _GetTotalWidth_Range(TQvRange::Create2(first, last));
}

float TVyx4SimpleBuffer::Layout_GetTotalWidth(int32_t ALineIndex)
{
    if (Line_IsEmpty(ALineIndex))
        return 0.0f;
    return _GetTotalWidth_Range(Line_GetBasicIndexRange_NoReturn(ALineIndex));
}

float TVyx4SimpleBuffer::Layout_GetFixedWidth(int32_t ALineIndex)
{
    if (Line_IsEmpty(ALineIndex))
        return 0.0f;
    return _GetTotalFixedWidth_Range(Line_GetBasicIndexRange_NoReturn(ALineIndex),
                                     DocOptions().HorzSpacing_IgnoreLockedAWCoef);
}

namespace {

// The measures' symbols and the symbol their width is measured from: the previous
// closing barline, or the first symbol itself at a line start. False unless the range
// lies on one line.
bool HorzSpacing_MeasureSpan(const TVyx4SimpleBuffer &M, const TQvRange &AMeasureRange, TQvRange &ABasic,
                             int32_t &AFrom)
{
    if (!M.MeasureRange_AtSameLine(AMeasureRange))
        return false;
    ABasic = M.MeasureRange_GetBasicIndexRange(AMeasureRange);
    if (!M.Basic_CheckIndex(ABasic))
        return false;
    AFrom = M.Basic_IsLineStart(ABasic.StartIndex) || ABasic.StartIndex == 0 ? ABasic.StartIndex
                                                                               : ABasic.StartIndex - 1;
    return true;
}

} // namespace

float TVyx4SimpleBuffer::Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(const TQvRange &AMeasureRange) const
{
    TQvRange basic;
    int32_t from = -1;
    if (!HorzSpacing_MeasureSpan(*this, AMeasureRange, basic, from))
        return 0.0f;
    return BasicBuffer[size_t(basic.GetEndIndex())]->Pos().X - BasicBuffer[size_t(from)]->Pos().X;
}

float TVyx4SimpleBuffer::Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(const TQvRange &AMeasureRange,
                                                                               bool bIgnoreLockedAWCoef) const
{
    TQvRange basic;
    int32_t from = -1;
    if (bIgnoreLockedAWCoef || !HorzSpacing_MeasureSpan(*this, AMeasureRange, basic, from))
        return 0.0f;
    float width = 0.0f;
    for (int32_t i = from; i < basic.GetEndIndex(); ++i)
        if (BasicBuffer[size_t(i)]->AWCoefIsLocked())
            width += BasicBuffer[size_t(i)]->AW();
    return width;
}

// ---------------------------------------------------------------------------------
// Steps of the in-place spacing commands

float TVyx4SimpleBuffer::GetAWCoefDeltaForAction(TVyx4InlineChangeAction_AWCoef Action, float X)
{
    return ::GetAWCoefDeltaForAction(Action, X);
}

float TVyx4SimpleBuffer::_GetDelta_ForInlineChangeAction_AWCoef(int32_t ABasicIndex,
                                                                TVyx4InlineChangeAction_AWCoef Action) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(ABasicIndex);
    return GetAWCoefDeltaForAction(Action, s ? s->Pos().X : 0.0f);
}
