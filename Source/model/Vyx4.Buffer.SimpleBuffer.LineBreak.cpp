// Line breaking, justification and horizontal positions, and horizontal locations.
//
// Lines: whole measures fill a line while its natural width (the automatic and locked
// coefficients, before justification) stays within the layout width plus 0.2 mm; a
// Return always ends its line. The line's width is kept as running sums while measures
// join it, so breaking costs one pass over the measures however long a paragraph is.
// Justified paragraphs then scale their lines' free advance widths to the layout width,
// and every basic symbol gets its X end to end on one long line; pagination moves the
// lines to their pages later.
//
// Horizontal locations: the way the attachments and lyrics sections name a place in the
// voice (a barline of a measure, a note counted from a measure's first note, a basic
// index, or barlines and notes counted on from a given symbol), resolved to basic indexes
// and made from them.
//
// Notes are found through the ascending list of the notes' basic indexes, so a location
// costs a binary search however far it counts. Counts are added in 64 bits and a place
// beyond the last note or measure is -1: a count near the 32-bit limit never wraps round
// to a small index.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

const std::vector<int32_t> &TVyx4SimpleBuffer::NoteIndexes() const
{
    if (FNoteIndexes_BasicCount != Basic_GetCount()) {
        const size_t count = BasicBuffer.size();
        std::vector<int32_t> &before = FNoteIndexes_NotesBefore;
        before.resize(count + 1);
        before[0] = 0;
        for (size_t i = 0; i < count; ++i)
            before[i + 1] = before[i] + (BasicBuffer[i]->IsNote() ? 1 : 0);
        // The notes are counted by now: the list is made at its size, kept as long as the
        // model.
        FNoteIndexes.clear();
        FNoteIndexes.reserve(size_t(before[count]));
        for (size_t i = 0; i < count; ++i)
            if (before[i + 1] != before[i])
                FNoteIndexes.push_back(int32_t(i));
        FNoteIndexes_BasicCount = Basic_GetCount();
    }
    return FNoteIndexes;
}

int64_t TVyx4SimpleBuffer::NoteIndexes_FirstAtOrAfter(int64_t ABasicIndex) const
{
    const std::vector<int32_t> &notes = NoteIndexes();
    if (ABasicIndex <= 0)
        return 0;
    if (ABasicIndex >= int64_t(FNoteIndexes_NotesBefore.size()))
        return int64_t(notes.size());
    return FNoteIndexes_NotesBefore[size_t(ABasicIndex)];
}

namespace {

// The note at position APos of ANotes; -1 outside.
int32_t LineBreak_NoteAt(const std::vector<int32_t> &ANotes, int64_t APos)
{
    return APos >= 0 && APos < int64_t(ANotes.size()) ? ANotes[size_t(APos)] : -1;
}

} // namespace

// ---------------------------------------------------------------------------------
// Resolving a location

int32_t TVyx4SimpleBuffer::GetBasicIndexFromHorzLocation(const TrecVyx4HorzLocation &ALocation, int32_t AFrom) const
{
    const std::vector<int32_t> &notes = NoteIndexes();
    switch (ALocation.aType) {
    case hltAbsLocate_Barline: {
        const int32_t m = ALocation.AbsLocate_Barline_MeasurePos;
        if (!Measure_CheckIndex(m))
            return -1;
        if (!ALocation.AbsLocate_Barline_bLeft)
            return Measure_GetLastBasicIndex(m);
        // A measure that does not open with a barline has no left barline of its own.
        const int32_t first = Measure_GetFirstBasicIndex(m);
        return Basic_IsBarline(first) ? first : -1;
    }
    case hltAbsLocate_BarlineAndNote: {
        const int32_t m = ALocation.AbsLocate_BarlineAndNote_BarlinePos;
        const int32_t n = ALocation.AbsLocate_BarlineAndNote_NotePos;
        if (!Measure_CheckIndex(m) || n < 0)
            return -1;
        // Notes are counted on past the measure's end.
        return LineBreak_NoteAt(notes, NoteIndexes_FirstAtOrAfter(Measure_GetFirstBasicIndex(m)) + n);
    }
    case hltAbsLocate_BasicIndex:
        return Basic_CheckIndex(ALocation.AbsLocate_BasicIndex_BasicIndex) ? ALocation.AbsLocate_BasicIndex_BasicIndex
                                                                           : -1;
    case hltRelLocate_BarlineAndNote: {
        const int32_t b = ALocation.RelLocate_BarlineAndNote_BarlinesCount;
        const int32_t n = ALocation.RelLocate_BarlineAndNote_NotesCount;
        if (!Basic_CheckIndex(AFrom) || b < 0 || n < 0)
            return -1;
        if (b == 0 && n == 0)
            return LineBreak_NoteAt(notes, NoteIndexes_FirstAtOrAfter(Basic_IsNote(AFrom) ? AFrom + 1 : AFrom));
        if (b == 0)
            return LineBreak_NoteAt(notes, NoteIndexes_FirstAtOrAfter(AFrom) + int64_t(n) + 1);
        const int32_t m0 = GetMeasureIndexFromBasicIndex(AFrom);
        const int64_t m = int64_t(m0) + b;
        if (m0 < 0 || m >= int64_t(GetMeasuresCount()))
            return -1;
        return LineBreak_NoteAt(notes, NoteIndexes_FirstAtOrAfter(Measure_GetFirstBasicIndex(int32_t(m))) + n);
    }
    case hltAbsLocate_MeasurePos:
    case hltNone:
    default: return -1;
    }
}

// ---------------------------------------------------------------------------------
// Making a location

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    const int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m < 0)
        return loc;
    if (Basic_IsNote(ABasicIndex)) {
        loc.InitializeToAbsLocate_BarlineAndNote(m, Basic_GetNoteIndexAtMeasure(ABasicIndex));
    } else if (Basic_IsBarline(ABasicIndex)) {
        if (ABasicIndex == Measure_GetLastBasicIndex(m))
            loc.InitializeToAbsLocate_Barline(m, false);
        else if (ABasicIndex == Measure_GetFirstBasicIndex(m))
            loc.InitializeToAbsLocate_Barline(m, true);
    }
    return loc;
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(
    const TrecVyx4HorzLocation &ALocation) const
{
    return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(GetBasicIndexFromHorzLocation(ALocation, 0));
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(
    int32_t ABasicIndex) const
{
    if (Basic_IsNoteOrBarline(ABasicIndex))
        return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    return GetAbsHorzLocationFromBasicIndex_BasicIndex(ABasicIndex);
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    if (Basic_CheckIndex(ABasicIndex))
        loc.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return loc;
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int32_t ABasicIndex,
                                                                                                int32_t ANoteOffset) const
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    const int32_t k = Lyrics_GetNoteIndex(ABasicIndex);
    const int64_t note = int64_t(k) + ANoteOffset;
    if (k < 0 || note < 0 || note > std::numeric_limits<int32_t>::max())
        return loc;
    // Counted over the whole score: from the first note of measure 0.
    loc.InitializeToAbsLocate_BarlineAndNote(0, int32_t(note));
    return loc;
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
    const TrecVyx4HorzLocation &ALocation, int32_t ANoteOffset) const
{
    const int32_t basic = GetBasicIndexFromHorzLocation(ALocation, 0);
    if (basic < 0) {
        TrecVyx4HorzLocation loc;
        loc.SetToInvalid();
        return loc;
    }
    return GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(basic, ANoteOffset);
}

int32_t TVyx4SimpleBuffer::Lyrics_GetNoteIndex(int32_t ANote) const
{
    if (ANote < 0)
        return -1;
    // The last note at or before ANote: the one before the first after it.
    return int32_t(NoteIndexes_FirstAtOrAfter(int64_t(ANote) + 1)) - 1;
}

// =================================================================================
// Line breaking, justification, horizontal positions and line edges

namespace {

// The line being filled: its first and last measures and first basic index, and what
// its width needs besides the advance widths: the indent of its paragraph and its first
// symbol with lyrics with the advance widths before it. The advance widths are summed as
// measures join (double, so that a long line loses nothing), and the lyric is looked for
// among the symbols that join; both cursors only move on, so each symbol is visited once
// per line it is tried on.
struct TLineBreak_OpenLine
{
    int32_t FirstMeasure = -1;
    int32_t LastMeasure = -1;
    int32_t FirstBasic = -1;
    float Indent = 0.0f;
    int32_t AWTo = -1;    // AWSum holds the advance widths of FirstBasic .. AWTo - 1
    double AWSum = 0.0;
    int32_t LyricTo = -1; // no lyric before LyricTo, unless Lyric found one
    int32_t Lyric = -1;
    double LyricAW = 0.0; // the advance widths of FirstBasic .. Lyric - 1
};

} // namespace

void TVyx4SimpleBuffer::GetLineRangeArray()
{
    LineRangeArray.clear();
    LineInfoArray.clear();
    const int32_t count = Basic_GetCount();
    const int32_t measureCount = GetMeasuresCount();
    const float layoutWidth = DocOptions().GetLayoutWidth();

    auto addLine = [this](const TQvRange &AMeasures, const TQvRange &ABasic, bool bWithReturn) {
        LineRangeArray.push_back(AMeasures);
        TrecVyx4LineInfoItem line;
        line.MeasureIndexRange = AMeasures;
        line.BasicIndexRange = ABasic;
        line.bWithReturn = bWithReturn;
        LineInfoArray.push_back(line);
    };

    TLineBreak_OpenLine open;
    int32_t m = 0; // the measure cursor: measures ascend with the basic indexes
    int32_t i = 0;
    while (i < count) {
        if (BasicBuffer[size_t(i)]->IsReturn()) {
            if (open.FirstMeasure >= 0)
                addLine(TQvRange::Create2(open.FirstMeasure, open.LastMeasure), TQvRange::Create2(open.FirstBasic, i),
                        true);
            else
                addLine(TQvRange::Invalid(), TQvRange::Create(i, 1), true);
            open = TLineBreak_OpenLine();
            ++i;
            continue;
        }
        // The measure holding i; a symbol in none is passed over.
        while (m < measureCount && MeasureInfoArray[size_t(m)].BasicIndexRange.GetEndIndex() < i)
            ++m;
        if (m >= measureCount || MeasureInfoArray[size_t(m)].BasicIndexRange.StartIndex > i) {
            ++i;
            continue;
        }
        if (open.FirstMeasure < 0) {
            open.FirstMeasure = m;
            open.FirstBasic = MeasureInfoArray[size_t(m)].BasicIndexRange.StartIndex;
            open.Indent = Paragraph_GetIndentValue(GetParagraphIndexFromBasicIndex(open.FirstBasic));
            open.AWTo = open.FirstBasic;
            open.LyricTo = open.FirstBasic;
        }
        // The width of the open line with m: its sides and the advances of all its
        // symbols but the last.
        const int32_t last = MeasureInfoArray[size_t(m)].BasicIndexRange.GetEndIndex();
        for (; open.Lyric < 0 && open.LyricTo <= last; ++open.LyricTo)
            if (BasicBuffer[size_t(open.LyricTo)]->WithLyric())
                open.Lyric = open.LyricTo;
        for (;; ++open.AWTo) {
            if (open.AWTo == open.Lyric)
                open.LyricAW = open.AWSum;
            if (open.AWTo >= last)
                break;
            open.AWSum += double(BasicBuffer[size_t(open.AWTo)]->AW());
        }
        const float width =
            _GetLeftWidthPlusRightWidth(open.FirstBasic, last, open.Indent, open.Lyric, float(open.LyricAW)) +
            float(open.AWSum);
        const bool bOver = width - layoutWidth > 0.2f;
        if (!bOver && m < measureCount - 1) {
            open.LastMeasure = m;
            i = last + 1;
            continue;
        }
        // Close the line; an over-wide measure that is not alone starts the next one.
        const int32_t lastMeasure = bOver && m > open.FirstMeasure ? m - 1 : m;
        TQvRange basic = TQvRange::Create2(open.FirstBasic, MeasureInfoArray[size_t(lastMeasure)].BasicIndexRange.GetEndIndex());
        const bool bWithReturn = Basic_IsReturn(basic.GetEndIndex() + 1);
        if (bWithReturn)
            ++basic.Length;
        addLine(TQvRange::Create2(open.FirstMeasure, lastMeasure), basic, bWithReturn);
        open = TLineBreak_OpenLine();
        i = basic.GetEndIndex() + 1;
    }
    // Only symbols in no measure can leave a line open; it ends at the last symbol.
    if (open.FirstMeasure >= 0)
        addLine(TQvRange::Create2(open.FirstMeasure, open.LastMeasure), TQvRange::Create2(open.FirstBasic, count - 1),
                false);
}

void TVyx4SimpleBuffer::AdjustAWCoefToFitLayoutWidth()
{
    const TrecVyx4DocOptions &o = DocOptions();
    const float layoutWidth = o.GetLayoutWidth();
    const bool bIgnoreLocked = o.HorzSpacing_IgnoreLockedAWCoef;
    const int32_t lastNonEmpty = Line_GetLastNonEmptyLine();
    for (int32_t p = 0; p < GetParagraphsCount(); ++p) {
        if (!Paragraph_GetJustifyHorz(p))
            continue;
        const TQvRange lines = Paragraph_GetLineIndexRange(p);
        if (!Line_CheckIndex(lines))
            continue;
        for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l) {
            TrecVyx4LineInfoItem &line = LineInfoArray[size_t(l)];
            line.ZoomFactor = 1.0f;
            if (line.IsEmpty())
                continue;
            const TQvRange range = Line_GetBasicIndexRange_NoReturn(l);
            if (!range.IsNonEmpty())
                continue;
            if (range.Length == 1) {
                TVyx4Symbol *s = BasicBuffer[size_t(range.StartIndex)].get();
                s->SetAW(layoutWidth - s->LeftWidth());
                continue;
            }
            if (l == lastNonEmpty && !o.Param_FitFactor.bFitWidthForLastLine)
                continue;
            const float fixed = _GetTotalFixedWidth_Range(range, bIgnoreLocked);
            const float total = _GetTotalWidth_Range(range);
            // Only the free advance widths scale. Without any (every symbol but the last
            // locked), or when the fixed part alone is wider than the layout, no factor
            // fits: the line keeps its spacing.
            const float freeWidth = total - fixed;
            if (!(freeWidth > 0.0f))
                continue;
            const float zoom = (layoutWidth - fixed) / freeWidth;
            if (!std::isfinite(zoom) || zoom < 0.0f ||
                Math_GreaterOrEqual(0.01f, zoom, o.Param_FitFactor.MaxFactorForFitWidth))
                continue;
            line.ZoomFactor = zoom;
            for (int32_t i = range.StartIndex; i < range.GetEndIndex(); ++i) {
                TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
                if (bIgnoreLocked || !s->AWCoefIsLocked())
                    s->ZoomAWCoef(zoom);
            }
        }
    }
}

void TVyx4SimpleBuffer::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AFirstSymbolRefPt)
{
    TGPPointF pt = AFirstSymbolRefPt;
    for (const TVyx4SymbolPtr &s : BasicBuffer) {
        s->SetPos(pt);
        pt.X += s->AW();
    }
}

void TVyx4SimpleBuffer::UpdateAllAttachSymbolsPos()
{
    for (const TVyx4SymbolPtr &s : AttachBuffer) {
        const TVyx4Symbol *basic = Basic_GetSymbol(s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
        if (!basic)
            continue;
        const TGPPointF offset = s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        s->SetPos(TGPPointF(basic->Pos().X + offset.X, basic->Pos().Y + offset.Y));
    }
}

float TVyx4SimpleBuffer::Layout_GetLineGapX_Measure(int32_t AMeasureIndex) const
{
    const TVyx4Symbol *last = Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasureIndex));
    if (!last)
        return 0.0f;
    return DocOptions().Param_Paper.GetLayoutRight() - last->RightPos_Total();
}

float TVyx4SimpleBuffer::Layout_GetLineGapX_Line(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return 0.0f;
    return Layout_GetLineGapX_Measure(Line_GetMeasureRange(ALineIndex).GetEndIndex());
}

float TVyx4SimpleBuffer::Layout_GetLineLeft(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? Line_GetLineRect(ALineIndex).X : 0.0f;
}

float TVyx4SimpleBuffer::Layout_GetLineRight(int32_t ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex))
        return 0.0f;
    return DocOptions().Param_Paper.GetLayoutRight() - Layout_GetLineGapX_Line(ALineIndex);
}

int32_t TVyx4SimpleBuffer::GetBasicIndexFromPagePosAndLineIndex(const TrecVyx4PagePos &APagePos, int32_t ALineIndex,
                                                                bool &bExactly) const
{
    bExactly = false;
    if (!APagePos.IsValid() || Basic_IsEmpty())
        return -1;
    const TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(r))
        return -1;
    const float x = APagePos.PosAtPage.X;
    const int32_t first = r.StartIndex;
    const int32_t last = r.GetEndIndex();
    const auto xOf = [this](int32_t AIndex) { return BasicBuffer[size_t(AIndex)]->Pos().X; };
    int32_t result = last;
    if (xOf(first) > x)
        result = first;
    else if (!(xOf(last) < x))
        for (int32_t i = first; i < last; ++i)
            if (xOf(i + 1) > x) {
                result = i;
                break;
            }
    bExactly = GPRect_ContainsPt_2Px(BasicBuffer[size_t(result)]->BoundsWithPos(), APagePos.PosAtPage);
    return result;
}
