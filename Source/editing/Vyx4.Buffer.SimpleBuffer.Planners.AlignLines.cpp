// Lining up the lines of a part group: the checks with their messages, the alignment of
// the lines' entries beat by beat, and the planner that writes the result as locked AW
// coefficients (with right-line spacing) and paragraph indents.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AlignLines.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float AlignEps = 0.01f;
// The least room between two note columns, in mm.
constexpr float AlignMinNoteColumnGap = 2.0f;
// How far a line may pass the layout width before it is shrunk, in mm.
constexpr float AlignWidthTolerance = 0.2f;

float AlignDigitWidth(const TVyx4Symbol *ASymbol) { return ASymbol ? ASymbol->DigitSize().Width : 0.0f; }

const TVyx4SymbolNote *AlignAsNote(const TVyx4Symbol *ASymbol) { return Symbol_As<TVyx4SymbolNote>(ASymbol); }

int32_t AlignRightlineCount(const TVyx4Symbol *ASymbol)
{
    const TVyx4SymbolNote *note = AlignAsNote(ASymbol);
    return note ? std::max(0, note->RightlineCount()) : 0;
}

// Runs of consecutive entries [AFrom, ATo] with the same AtDV (within 0.01), one item each.
void AlignAddAtDVRuns(const std::vector<TrecVyx4LineAlignInfoItem_Symbol> &AEntries, int32_t AFrom, int32_t ATo,
                      int32_t ALineArrayIndex, std::vector<TrecVyx4AtDVGroupItem> &AItems)
{
    // Each entry is compared with the next one, so a barline and the note behind it on the same
    // beat fall into one run. With beats 0, 1, 1, 2 the items cover 0..0, 1..2 and 3..3. The i ==
    // ATo test stands first because entry ATo + 1 may not exist.
    int32_t start = AFrom;
    for (int32_t i = AFrom; i <= ATo; ++i) {
        const bool last = i == ATo || !Math_SameValue(AlignEps, AEntries[size_t(i + 1)].AtDV, AEntries[size_t(i)].AtDV);
        if (!last)
            continue;
        TrecVyx4AtDVGroupItem item;
        item.AtDV = AEntries[size_t(start)].AtDV;
        item.LineArrayIndex = ALineArrayIndex;
        item.SymbolArrayIndexRange = TQvRange::Create2(start, i);
        AItems.push_back(item);
        start = i + 1;
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// The records

float TrecVyx4LineAlignInfoItem_Symbol::GetNewAWCoef() const
{
    // AW_New is a length, the coefficient a multiple of the digit width: 15 with a digit width of
    // 5 gives 3. Without a width there is no ratio, and the result is 0.
    const float w = AlignDigitWidth(Symbol);
    return w > 0.0f ? AW_New / w : 0.0f;
}

float TrecVyx4LineAlignInfoItem_Symbol::GetSymbolRightWidth() const { return Symbol ? Symbol->RightWidth() : 0.0f; }

TVyx4Symbol *TrecVyx4LineAlignInfoItem_Line::GetSymbol(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? SymbolInfoArray[size_t(AIndex)].Symbol : nullptr;
}

int32_t TrecVyx4LineAlignInfoItem_Line::GetSymbolArrayIndexOfFirstNote() const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (SymbolInfoArray[size_t(i)].IsNote())
            return i;
    return -1;
}

int32_t TrecVyx4LineAlignInfoItem_Line::GetSymbolArrayIndexOfLastNote() const
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (SymbolInfoArray[size_t(i)].IsNote())
            return i;
    return -1;
}

int32_t TrecVyx4LineAlignInfoItem_Line::FindNextNonVirtualSymbol(int32_t AFrom) const
{
    for (int32_t i = std::max(AFrom, 0); i < Count(); ++i)
        if (!SymbolInfoArray[size_t(i)].IsVirtualSymbol())
            return i;
    return -1;
}

int32_t TrecVyx4LineAlignInfoItem_Line::FindFirstSymbolWithLyric() const
{
    for (int32_t i = 0; i < Count(); ++i) {
        const TrecVyx4LineAlignInfoItem_Symbol &e = SymbolInfoArray[size_t(i)];
        if (!e.IsVirtualSymbol() && e.Symbol && e.Symbol->WithLyric())
            return i;
    }
    return -1;
}

// How far the line reaches left of its first symbol's position: that symbol's left width or, if
// longer, the overhang of a lyric. Only the first symbol with a lyric is considered.
float TrecVyx4LineAlignInfoItem_Line::GetLeftWidthWithLyric() const
{
    const TVyx4Symbol *first = GetSymbol(0);
    if (!first)
        return 0.0f;
    float result = first->LeftWidth();
    const int32_t withLyric = FindFirstSymbolWithLyric();
    if (withLyric < 0)
        return result;
    // The advances in front of the lyric's symbol use up part of its overhang. If the lyric starts
    // 8 left of its symbol and 5 of advance lie before that symbol, 3 are left; with a first left
    // width of 2 the result is 3.
    float before = 0.0f;
    for (int32_t i = 0; i < withLyric; ++i)
        before += SymbolInfoArray[size_t(i)].AW;
    const float reach = -SymbolInfoArray[size_t(withLyric)].Symbol->GetLyricBounds().X - before;
    return std::max(result, reach);
}

float TrecVyx4LineAlignInfoItem_Line::GetDistanceBetweenFirstSymbolAndFirstNote() const
{
    // Measured on PosX, the present layout, so it can be asked before anything has been placed
    // anew. A line without a note gives 0.
    const int32_t note = GetSymbolArrayIndexOfFirstNote();
    if (note < 0 || Count() == 0)
        return 0.0f;
    return SymbolInfoArray[size_t(note)].PosX - SymbolInfoArray[0].PosX;
}

float TrecVyx4LineAlignInfoItem_Line::GetDistanceBetweenLineBoundsLeftAndFirstNote() const
{
    return GetDistanceBetweenFirstSymbolAndFirstNote() + GetLeftWidthWithLyric();
}

// The last entry counts with its right width instead of its advance, because nothing follows it.
float TrecVyx4LineAlignInfoItem_Line::GetNewTotalWidth() const
{
    if (SymbolInfoArray.empty())
        return Indent_New;
    float sum = Indent_New;
    for (int32_t i = 0; i + 1 < Count(); ++i)
        sum += SymbolInfoArray[size_t(i)].AW_New;
    return sum + SymbolInfoArray.back().GetSymbolRightWidth();
}

float TrecVyx4LineAlignInfoItem_Line::GetNewFixWidth() const
{
    return Indent_New + (SymbolInfoArray.empty() ? 0.0f : SymbolInfoArray.back().GetSymbolRightWidth());
}

void TrecVyx4LineAlignInfoItem_Line::InitAWNew()
{
    for (TrecVyx4LineAlignInfoItem_Symbol &e : SymbolInfoArray)
        e.AW_New = e.AW;
}

void TrecVyx4LineAlignInfoItem_Line::InitPosXNew()
{
    for (TrecVyx4LineAlignInfoItem_Symbol &e : SymbolInfoArray)
        e.PosX_New = 0.0f;
}

bool TrecVyx4LineAlignInfoItem_Line::IsNoteWithRightline(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return false;
    // The note and its right lines form a unit only when entries with RightlineIndex 0 to n - 1
    // and the same SymbolIndex follow it, and no further virtual one. The planner relies on this
    // to read entries AIndex to AIndex + n without a bounds check of its own.
    const TrecVyx4LineAlignInfoItem_Symbol &e = SymbolInfoArray[size_t(AIndex)];
    const int32_t n = AlignRightlineCount(e.Symbol);
    if (!e.IsNote() || e.IsVirtualSymbol() || n <= 0 || AIndex + n >= Count())
        return false;
    for (int32_t k = 0; k < n; ++k) {
        const TrecVyx4LineAlignInfoItem_Symbol &v = SymbolInfoArray[size_t(AIndex + 1 + k)];
        if (v.RightlineIndex != k || v.SymbolIndex != e.SymbolIndex)
            return false;
    }
    const int32_t after = AIndex + 1 + n;
    return after >= Count() || !SymbolInfoArray[size_t(after)].IsVirtualSymbol();
}

// Scales the advances so that the line ends at AWidth and returns the factor: 1 when nothing was
// done, 0 when it cannot be done.
float TrecVyx4LineAlignInfoItem_Line::FitToWidth(float AWidth, bool bOnlyShrink)
{
    const float total = GetNewTotalWidth();
    if (std::fabs(total - AWidth) <= AlignWidthTolerance || (bOnlyShrink && total < AWidth))
        return 1.0f;
    const float fixed = GetNewFixWidth();
    // The fixed part alone reaching the width leaves nothing to scale: a factor of zero or
    // less would run the line backwards, so the widths stay and the caller learns the
    // line is too wide.
    if (total - fixed <= 0.0f || AWidth - fixed <= 0.0f)
        return 0.0f;
    // The indent and the last right width cannot shrink, so the advances take the whole
    // difference. With AWidth 100, indent 10, right width 2 and advances of 100 the total is 112,
    // the factor (100 - 12) / (112 - 12) = 0.88, and the new total 12 + 88 = 100.
    const float factor = (AWidth - fixed) / (total - fixed);
    for (TrecVyx4LineAlignInfoItem_Symbol &e : SymbolInfoArray)
        e.AW_New *= factor;
    return factor;
}

void TrecVyx4LineAlignInfoItem_Line::UpdateAtDVGroup_BeforeFirstNote(int32_t ALineArrayIndex)
{
    AtDVGroup_BeforeFirstNote.SetToDefault();
    AtDVGroup_BeforeFirstNote.LineArrayIndex = ALineArrayIndex;
    const int32_t note = GetSymbolArrayIndexOfFirstNote();
    // A line without notes belongs to this group as a whole. A line that starts with a note gets
    // an empty range, and AlignLines_Align then places entry 0 alone.
    const int32_t end = note < 0 ? Count() - 1 : note - 1;
    AtDVGroup_BeforeFirstNote.SymbolArrayIndexRange = end >= 0 ? TQvRange::Create2(0, end) : TQvRange::Create(0, 0);
}

void TrecVyx4LineAlignInfoItem_Line::UpdateAtDVGroupArray_BetweenNotes(int32_t ALineArrayIndex)
{
    AtDVGroupArray_BetweenNotes.clear();
    // The runs go from the first to the last note inclusive, so they take in the barlines between
    // notes; whatever follows the last note is left to the closing group.
    const int32_t first = GetSymbolArrayIndexOfFirstNote();
    const int32_t last = GetSymbolArrayIndexOfLastNote();
    if (first < 0)
        return;
    AlignAddAtDVRuns(SymbolInfoArray, first, last, ALineArrayIndex, AtDVGroupArray_BetweenNotes);
}

void TrecVyx4LineAlignInfoItem_Line::UpdateAtDVGroup_AfterLastNote(int32_t ALineArrayIndex)
{
    AtDVGroup_AfterLastNote.SetToDefault();
    AtDVGroup_AfterLastNote.LineArrayIndex = ALineArrayIndex;
    const int32_t last = GetSymbolArrayIndexOfLastNote();
    if (last < 0)
        return;
    AtDVGroup_AfterLastNote.AtDV = SymbolInfoArray[size_t(last)].AtDV + SymbolInfoArray[size_t(last)].RealDV;
    // The entries behind the last note form one item, whatever their own beats. If the note ends
    // the line the range is empty, and AlignLines_Align leaves the line out of the closing group.
    AtDVGroup_AfterLastNote.SymbolArrayIndexRange =
        last + 1 < Count() ? TQvRange::Create2(last + 1, Count() - 1) : TQvRange::Create(last + 1, 0);
}

void TrecVyx4AllLineAlignInfo::InitAWNew()
{
    for (TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        l.InitAWNew();
}

void TrecVyx4AllLineAlignInfo::InitPosXNew()
{
    for (TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        l.InitPosXNew();
}

bool TrecVyx4AllLineAlignInfo::AllLineIndentAreSame(float &AValue) const
{
    AValue = 0.0f;
    if (AllLineInfoArray.empty())
        return false;
    AValue = AllLineInfoArray.front().Indent;
    for (const TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        if (!Math_SameValue(AlignEps, l.Indent, AValue))
            return false;
    return true;
}

float TrecVyx4AllLineAlignInfo::GetMaxDistanceBetweenLineBoundsLeftAndFirstNote() const
{
    float result = 0.0f;
    for (const TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        result = std::max(result, l.GetDistanceBetweenLineBoundsLeftAndFirstNote());
    return result;
}

void TrecVyx4AllLineAlignInfo::UpdateNewIndent(bool bForceIndent, float AForceIndentValue)
{
    // Three rules, in this order: a forced indent; the common indent, when the lines share one
    // that is not zero; else indents that bring the first notes under one another.
    float same = 0.0f;
    const bool bSame = AllLineIndentAreSame(same) && !Math_IsZero(AlignEps, same);
    // For the last rule, let line A have 6 from first symbol to first note and a left width of 2,
    // and line B 3 and 1. Then m is 8, the indents become 2 and 5, and both first notes stand at
    // 8.
    const float m = GetMaxDistanceBetweenLineBoundsLeftAndFirstNote();
    for (TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray) {
        if (bForceIndent)
            l.Indent_New = AForceIndentValue;
        else if (bSame)
            l.Indent_New = same;
        else
            l.Indent_New = m - l.GetDistanceBetweenFirstSymbolAndFirstNote();
    }
}

bool TrecVyx4AllLineAlignInfo::FitToWidth(float AWidth, bool bOnlyShrink)
{
    AWFactorWhenFitWidth = 1.0f;
    bool ok = true;
    // A line that cannot be fitted does not stop the others. The smallest factor is kept, and as
    // it starts at 1 it reports shrinking, never stretching.
    for (TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray) {
        const float factor = l.FitToWidth(AWidth, bOnlyShrink);
        ok = ok && factor > 0.0f;
        AWFactorWhenFitWidth = std::min(AWFactorWhenFitWidth, factor);
    }
    return ok;
}

void TrecVyx4AllLineAlignInfo::UpdateAtDVGroupArray_BeforeFirstNote()
{
    AtDVGroupArray_BeforeFirstNote.clear();
    for (const TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        AtDVGroupArray_BeforeFirstNote.push_back(l.AtDVGroup_BeforeFirstNote);
}

void TrecVyx4AllLineAlignInfo::UpdateAtDVGroupArray_AfterLastNote()
{
    AtDVGroupArray_AfterLastNote.clear();
    for (const TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        AtDVGroupArray_AfterLastNote.push_back(l.AtDVGroup_AfterLastNote);
}

void TrecVyx4AllLineAlignInfo::UpdateAtDVGroupArray_BetweenNotes()
{
    // Collects the runs of the lines and sorts them by beat, then line, then position.
    // UpdateAtDVGroupArrayArray_BetweenNotes depends on this order, because it compares only with
    // the group it opened last.
    AtDVGroupArray_BetweenNotes.clear();
    for (const TrecVyx4LineAlignInfoItem_Line &l : AllLineInfoArray)
        AtDVGroupArray_BetweenNotes.insert(AtDVGroupArray_BetweenNotes.end(), l.AtDVGroupArray_BetweenNotes.begin(),
                                           l.AtDVGroupArray_BetweenNotes.end());
    // Beats that differ by less than the tolerance count as one.
    std::stable_sort(AtDVGroupArray_BetweenNotes.begin(), AtDVGroupArray_BetweenNotes.end(),
                     [](const TrecVyx4AtDVGroupItem &A, const TrecVyx4AtDVGroupItem &B) {
                         if (!Math_SameValue(AlignEps, A.AtDV, B.AtDV))
                             return A.AtDV < B.AtDV;
                         if (A.LineArrayIndex != B.LineArrayIndex)
                             return A.LineArrayIndex < B.LineArrayIndex;
                         return A.SymbolArrayIndexRange.StartIndex < B.SymbolArrayIndexRange.StartIndex;
                     });
}

void TrecVyx4AllLineAlignInfo::UpdateAtDVGroupArrayArray_BetweenNotes()
{
    AtDVGroupArrayArray_BetweenNotes.clear();
    for (const TrecVyx4AtDVGroupItem &item : AtDVGroupArray_BetweenNotes) {
        if (AtDVGroupArrayArray_BetweenNotes.empty() ||
            !Math_SameValue(AlignEps, AtDVGroupArrayArray_BetweenNotes.back().front().AtDV, item.AtDV))
            AtDVGroupArrayArray_BetweenNotes.emplace_back();
        AtDVGroupArrayArray_BetweenNotes.back().push_back(item);
    }
}

// ---------------------------------------------------------------------------------
// The checks

void AlignLines_GetLinesFromLineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                      std::vector<int32_t> &ALines)
{
    ALines.clear();
    // Empty lines are dropped because AlignLines_GetLineInfo refuses the whole set when it meets
    // one.
    if (ALineRange.IsInvalidOrEmpty() || !AModel.Line_CheckIndex(ALineRange))
        return;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (!AModel.Line_IsEmpty(l))
            ALines.push_back(l);
}

bool CheckBeforeAlignLines_Lines(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &ALines,
                                 int32_t &ALineCount, TVyx4AlignLinesError &AErrors, int32_t &AMeasureCountPerLine)
{
    AErrors.Clear();
    ALineCount = 0;
    AMeasureCountPerLine = -1;
    // No selection, too few lines and different pages end the check at once, each as the only
    // error. The findings after them are gathered, so that they can be shown together.
    if (ALines.empty()) {
        AErrors = TVyx4AlignLinesError::Of(alrNoSelection);
        return false;
    }
    std::vector<int32_t> lines;
    for (int32_t l : ALines)
        if (AModel.Line_CheckIndex(l) && !AModel.Line_IsEmpty(l))
            lines.push_back(l);
    ALineCount = int32_t(lines.size());
    if (lines.size() < 2) {
        AErrors = TVyx4AlignLinesError::Of(alrNoEnoughLines);
        return false;
    }
    const int32_t page = AModel.GetPageIndexFromLineIndex(lines.front());
    for (int32_t l : lines)
        if (AModel.GetPageIndexFromLineIndex(l) != page) {
            AErrors = TVyx4AlignLinesError::Of(alrNotSamePage);
            return false;
        }

    for (int32_t l : lines)
        if (AModel.Line_GetJustifyHorz(l)) {
            AErrors.Include(alrJustifyHorz);
            break;
        }
    // The list need not be sorted, hence the minimum. The line in front of it must end with a
    // return too, or the first line would continue that line's paragraph and have no indent of its
    // own.
    const int32_t first = *std::min_element(lines.begin(), lines.end());
    bool bNoReturn = first > 0 && !AModel.Line_IsWithReturn(first - 1);
    for (int32_t l : lines)
        bNoReturn = bNoReturn || !AModel.Line_IsWithReturn(l);
    if (bNoReturn)
        AErrors.Include(alrNoReturn);
    const TVyx4SymbolType startType = AModel.Basic_GetSymbolType(AModel.Line_GetFirstBasicIndex(lines.front()));
    for (int32_t l : lines)
        if (AModel.Basic_GetSymbolType(AModel.Line_GetFirstBasicIndex(l)) != startType) {
            AErrors.Include(alrNotSameSymbolTypeAtStart);
            break;
        }
    for (int32_t l : lines)
        if (!AModel.Line_EndWithBarline(l)) {
            AErrors.Include(alrNoBarlineAtEnd);
            break;
        }
    AMeasureCountPerLine = AModel.Line_GetMeasureCount(lines.front());
    bool bSameCount = true;
    for (int32_t l : lines)
        bSameCount = bSameCount && AModel.Line_GetMeasureCount(l) == AMeasureCountPerLine;
    if (!bSameCount)
        AErrors.Include(alrMeasureCountNotSame);
    else {
        // Equal counts make j valid in each line, which is why the lengths are compared only in
        // this branch. One differing measure is enough to end the search.
        const int32_t firstMeasure = AModel.Line_GetMeasureRange(lines.front()).StartIndex;
        for (int32_t j = 0; j < AMeasureCountPerLine && !AErrors.Has(alrMeasureDVSumNotSame); ++j) {
            const float dv = AModel.Measure_GetDVSum(firstMeasure + j);
            for (int32_t l : lines)
                if (!Math_SameValue(AlignEps, AModel.Measure_GetDVSum(AModel.Line_GetMeasureRange(l).StartIndex + j), dv)) {
                    AErrors.Include(alrMeasureDVSumNotSame);
                    break;
                }
        }
    }
    return AErrors.IsEmpty();
}

TVyx4AlignLinesError CheckBeforeAlignLines_Selection(const TVyx4SimpleBuffer &AModel, bool bProcessAlignLines)
{
    TQvRange range;
    AModel.Selection_GetLineRange(range);
    if (range.IsInvalidOrEmpty() || !AModel.Line_CheckIndex(range))
        return TVyx4AlignLinesError::Of(alrNoSelection);
    std::vector<int32_t> lines;
    AlignLines_GetLinesFromLineRange(AModel, range, lines);
    int32_t count = 0, measures = -1;
    TVyx4AlignLinesError errors;
    CheckBeforeAlignLines_Lines(AModel, lines, count, errors, measures);
    // Empty lines were dropped from the list above, so an empty first line has to be looked for in
    // the selection itself.
    if (AModel.Line_IsEmpty(range.StartIndex))
        errors.Include(alrFirstLineIsEmpty);
    // Without bProcessAlignLines the errors that can remain are a missing selection, an empty
    // first line, too few lines, several pages and unlike first symbols.
    if (!bProcessAlignLines)
        for (TVyx4AlignLinesErrorItem e : {alrJustifyHorz, alrNoReturn, alrNoBarlineAtEnd, alrMeasureCountNotSame,
                                           alrMeasureDVSumNotSame, alrOverWidth})
            errors.Exclude(e);
    return errors;
}

void AlignLines_GetErrorsMessageFromErrors(TVyx4AlignLinesError AErrors, QString &AText)
{
    static const QString crlf = QStringLiteral("\r\n");
    AText.clear();
    if (AErrors.Has(alrNoSelection) || AErrors.Has(alrFirstLineIsEmpty) || AErrors.Has(alrNoEnoughLines) ||
        AErrors.Has(alrNotSamePage)) {
        AText = QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n\r\n同时需要注意：选区不能跨页！") + crlf;
        return;
    }
    const struct
    {
        TVyx4AlignLinesErrorItem Item;
        const char16_t *Text;
    } messages[] = {
        {alrJustifyHorz, u"错误：选区内存在两端对齐的段落.\r\n\r\n注意：“两端对齐”按钮一定要松开(快捷键是F10)."},
        {alrNoReturn, u"错误：选区内存在没有独立成段的行(行末没有回车).\r\n\r\n多声部谱要求每行的行末都要有回车(并且选区前一行的行末也要有回车)."},
        {alrNotSameSymbolTypeAtStart, u"错误：选区内各行的行首符号的类型不完全相同."},
        {alrNoBarlineAtEnd, u"错误：选区内存在行末没有小节线的行.\r\n\r\n多声部谱要求每行的行末都要有小节线."},
        {alrMeasureCountNotSame, u"错误：选区内各行的小节数量不完全相同."},
        {alrMeasureDVSumNotSame, u"错误：选区内各行的对应小节时值不同."},
        {alrOverWidth, u"对齐之后至少有一行超宽将导致折行."},
    };
    // The order of the table is the order of the messages. An error item without a row here adds
    // no text.
    for (const auto &m : messages)
        if (AErrors.Has(m.Item))
            AText += QString::fromUtf16(m.Text) + crlf;
}

// ---------------------------------------------------------------------------------
// The line information

namespace {

bool AlignLines_GetLineInfo(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex, int32_t ALineArrayIndex,
                            TrecVyx4LineAlignInfoItem_Line &ALine)
{
    ALine.SetToDefault();
    if (!AModel.Line_CheckIndex(ALineIndex) || AModel.Line_IsEmpty(ALineIndex))
        return false;
    const TQvRange range = AModel.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    ALine.LineIndex = ALineIndex;
    ALine.BasicIndexRange = range;
    ALine.Indent = AModel.Line_GetIndent(ALineIndex);
    // The beat within the line, counted from 0. A symbol whose GetDV is 0 does not advance it and
    // so shares its beat with the next symbol.
    float at = 0.0f;
    for (int32_t b = range.StartIndex; b <= range.GetEndIndex(); ++b) {
        TVyx4Symbol *s = AModel.Basic_GetSymbol(b);
        if (!s)
            return false;
        TrecVyx4LineAlignInfoItem_Symbol e;
        e.SymbolIndex = b;
        e.Symbol = s;
        e.SymbolType = s->SymbolType();
        e.AtDV = at;
        e.PosX = s->Pos().X;
        e.AW = s->AW();
        e.RealDV = s->GetDV();
        const TVyx4SymbolNote *note = AlignAsNote(s);
        const int32_t n = AlignRightlineCount(s);
        // A note with n right lines becomes n + 1 entries: the note itself, cut down to one beat
        // and the way to its first right line, then one for each right line. So a right line can
        // share a column with a note of another line.
        if (note && n > 0) {
            e.RealDV = 1.0f;
            e.AW = note->GetRighlineOffsetX(0);
            ALine.SymbolInfoArray.push_back(e);
            // The right lines stand behind the note, one beat each; each advances to the
            // next, the last one to where the note's own advance ends.
            for (int32_t k = 0; k < n; ++k) {
                TrecVyx4LineAlignInfoItem_Symbol v = e;
                v.RightlineIndex = k;
                v.AtDV = at + float(k + 1);
                const float offset = note->GetRighlineOffsetX(k);
                v.PosX = e.PosX + offset;
                // The advances of the entries add up to the note's own. With offsets 10 and 22 and
                // an advance of 35 they are 10, 12 and 13.
                v.AW = k + 1 < n ? note->GetRighlineOffsetX(k + 1) - offset : s->AW() - offset;
                ALine.SymbolInfoArray.push_back(v);
            }
        } else
            ALine.SymbolInfoArray.push_back(e);
        at += s->GetDV();
    }
    ALine.UpdateAtDVGroup_BeforeFirstNote(ALineArrayIndex);
    ALine.UpdateAtDVGroupArray_BetweenNotes(ALineArrayIndex);
    ALine.UpdateAtDVGroup_AfterLastNote(ALineArrayIndex);
    return true;
}

bool AlignLines_GetLineInfo(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &ALines,
                            TrecVyx4AllLineAlignInfo &AAllLineAlignInfo)
{
    AAllLineAlignInfo.SetToDefault();
    for (size_t i = 0; i < ALines.size(); ++i) {
        TrecVyx4LineAlignInfoItem_Line line;
        // One unreadable line fails the whole set. The position i, not the line index, is what the
        // group items keep to find their line again.
        if (!AlignLines_GetLineInfo(AModel, ALines[i], int32_t(i), line))
            return false;
        AAllLineAlignInfo.AllLineInfoArray.push_back(std::move(line));
    }
    AAllLineAlignInfo.UpdateAtDVGroupArray_BeforeFirstNote();
    AAllLineAlignInfo.UpdateAtDVGroupArray_BetweenNotes();
    AAllLineAlignInfo.UpdateAtDVGroupArray_AfterLastNote();
    AAllLineAlignInfo.UpdateAtDVGroupArrayArray_BetweenNotes();
    return !AAllLineAlignInfo.AllLineInfoArray.empty();
}

} // namespace

// ---------------------------------------------------------------------------------
// The alignment

namespace {

// One group of items (every line's entries at one beat) put on common columns. Entries
// before a group are already placed. With bLastOnly only each item's last entry sets the
// note column (the closing group, whose last entries are barlines).
void AlignGroupOfItems(TrecVyx4AllLineAlignInfo &AInfo, const std::vector<TrecVyx4AtDVGroupItem> &AGroup,
                       bool bLastOnly, float &ANoteCol, float &ABarCol, float APrevNoteCol)
{
    // Gives null for an item whose line or entry range does not fit the line data; both passes
    // skip such items and index the entries freely afterwards.
    auto lineOf = [&AInfo](const TrecVyx4AtDVGroupItem &AItem) -> TrecVyx4LineAlignInfoItem_Line * {
        if (AItem.LineArrayIndex < 0 || AItem.LineArrayIndex >= int32_t(AInfo.AllLineInfoArray.size()))
            return nullptr;
        TrecVyx4LineAlignInfoItem_Line &line = AInfo.AllLineInfoArray[size_t(AItem.LineArrayIndex)];
        const TQvRange &r = AItem.SymbolArrayIndexRange;
        return r.IsNonEmpty() && r.GetEndIndex() < line.Count() ? &line : nullptr;
    };
    // The first pass lays each entry behind the one before it and finds the rightmost place a line
    // needs for its barline and its note. The entries move to the columns only in the second pass,
    // because the columns are not known until the last line has been seen.
    for (const TrecVyx4AtDVGroupItem &item : AGroup) {
        TrecVyx4LineAlignInfoItem_Line *line = lineOf(item);
        if (!line)
            continue;
        const TQvRange &r = item.SymbolArrayIndexRange;
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
            TrecVyx4LineAlignInfoItem_Symbol &e = line->SymbolInfoArray[size_t(i)];
            // Entry 0 has no predecessor and was placed by AlignLines_Align, so it can raise the
            // note column but is not laid anew.
            if (i == 0) {
                if (e.IsNote() && (!bLastOnly || i == r.GetEndIndex()))
                    ANoteCol = std::max(ANoteCol, e.PosX_New);
                continue;
            }
            const float next = line->SymbolInfoArray[size_t(i - 1)].GetNextPos_New();
            const bool raisesNote = bLastOnly ? i == r.GetEndIndex() : e.IsNote();
            if (raisesNote) {
                ANoteCol = std::max(ANoteCol, next);
                // After a note column at 40 the next one cannot lie before 42, however small the
                // advances are.
                if (!bLastOnly)
                    ANoteCol = std::max(ANoteCol, APrevNoteCol + AlignMinNoteColumnGap);
            }
            if (e.IsBarline())
                ABarCol = std::max(ABarCol, next);
            e.PosX_New = next;
        }
    }
    // The second pass moves the entries to the columns. Each move also goes into AW_New of the
    // entry in front, because the advances are what the planner writes; PosX_New serves the
    // calculation only.
    for (const TrecVyx4AtDVGroupItem &item : AGroup) {
        TrecVyx4LineAlignInfoItem_Line *line = lineOf(item);
        if (!line)
            continue;
        auto &entries = line->SymbolInfoArray;
        const TQvRange &r = item.SymbolArrayIndexRange;
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
            if (!entries[size_t(i)].IsBarline())
                continue;
            if (i > 0) {
                // Say line A needs its barline at 30 and its note at 34, line B at 32 and 38, so
                // the columns are 32 and 38. In A the advance before the barline grows by 2 and
                // the barline's own becomes 6; B stays as it is.
                const float delta = ABarCol - entries[size_t(i)].PosX_New;
                entries[size_t(i - 1)].AW_New = ABarCol - entries[size_t(i - 1)].PosX_New;
                for (int32_t j = i; j <= r.GetEndIndex(); ++j)
                    entries[size_t(j)].PosX_New += delta;
            }
            break;
        }
        // The item's last entry takes the note column: the note of the beat or, in the closing
        // group, the line's final entry. With last at 0 there is no advance in front to adjust.
        const int32_t last = r.GetEndIndex();
        if (last > 0) {
            entries[size_t(last)].PosX_New = ANoteCol;
            entries[size_t(last - 1)].AW_New = ANoteCol - entries[size_t(last - 1)].PosX_New;
        }
    }
}

bool AlignLines_Align(TrecVyx4AllLineAlignInfo &AAllLineAlignInfo, bool bForceIndent, float AForceIndentValue)
{
    TrecVyx4AllLineAlignInfo &info = AAllLineAlignInfo;
    if (info.AllLineInfoArray.empty())
        return false;
    info.InitPosXNew();
    info.InitAWNew();
    info.UpdateNewIndent(bForceIndent, AForceIndentValue);

    // The entries before the first notes keep their advances from where each line's
    // first symbol will stand: its indent, less its own left width, plus the room a lyric
    // reaching further left takes (the line's bounds start at the indent).
    for (TrecVyx4LineAlignInfoItem_Line &line : info.AllLineInfoArray) {
        if (line.SymbolInfoArray.empty())
            continue;
        const TVyx4Symbol *first = line.GetSymbol(0);
        const float extra = line.GetLeftWidthWithLyric() - (first ? first->LeftWidth() : 0.0f);
        // Without a positive indent the first symbol stands in by its full left reach, so that
        // neither it nor the lyric begins left of 0.
        float x = line.Indent_New > 0.0f ? line.Indent_New + extra : line.GetLeftWidthWithLyric();
        const TQvRange &r = line.AtDVGroup_BeforeFirstNote.SymbolArrayIndexRange;
        const int32_t end = r.IsNonEmpty() ? r.GetEndIndex() : -1;
        line.SymbolInfoArray[0].PosX_New = x;
        for (int32_t i = 1; i <= end; ++i) {
            x += line.SymbolInfoArray[size_t(i - 1)].AW_New;
            line.SymbolInfoArray[size_t(i)].PosX_New = x;
        }
    }

    // The groups come in beat order, and each is laid behind the ones already placed. The columns
    // carry on from group to group, and prevNoteCol keeps the last one for the least gap.
    float noteCol = 0.0f, prevNoteCol = 0.0f, barCol = 0.0f;
    for (const std::vector<TrecVyx4AtDVGroupItem> &group : info.AtDVGroupArrayArray_BetweenNotes) {
        AlignGroupOfItems(info, group, false, noteCol, barCol, prevNoteCol);
        prevNoteCol = noteCol;
    }

    std::vector<TrecVyx4AtDVGroupItem> closing;
    for (const TrecVyx4AtDVGroupItem &item : info.AtDVGroupArray_AfterLastNote)
        if (item.SymbolArrayIndexRange.IsNonEmpty())
            closing.push_back(item);
    // The closing columns come from the closing entries alone; prevNoteCol has no effect when
    // bLastOnly is set.
    noteCol = 0.0f;
    barCol = 0.0f;
    AlignGroupOfItems(info, closing, true, noteCol, barCol, prevNoteCol);
    // The lines end together: the last entries' right edges meet.
    float right = 0.0f;
    for (const TrecVyx4AtDVGroupItem &item : closing)
        right = std::max(right, info.AllLineInfoArray[size_t(item.LineArrayIndex)]
                                    .SymbolInfoArray[size_t(item.SymbolArrayIndexRange.GetEndIndex())]
                                    .GetSymbolRightWidth());
    // With right widths 1 and 3 the first line's last entry moves by 2 and the second's by 0. The
    // advance in front takes up the move.
    for (const TrecVyx4AtDVGroupItem &item : closing) {
        auto &entries = info.AllLineInfoArray[size_t(item.LineArrayIndex)].SymbolInfoArray;
        const int32_t last = item.SymbolArrayIndexRange.GetEndIndex();
        const float shift = right - entries[size_t(last)].GetSymbolRightWidth();
        entries[size_t(last)].PosX_New += shift;
        if (last > 0)
            entries[size_t(last - 1)].AW_New += shift;
    }

    // Lines are shrunk here, never stretched. The result can be ignored because a line that could
    // not be fitted leaves AWFactorWhenFitWidth at 0, which the planner reports as alrOverWidth.
    info.FitToWidth(DocOptions().GetLayoutWidth(), true);
    return true;
}

} // namespace

// Checks, reads the lines, aligns and plans in that order, and returns false at the first step
// that fails. ALines should hold no empty lines, as AlignLines_GetLinesFromLineRange delivers
// them: the reading step refuses an empty line without adding an error.
bool CanAlignLines_NewMethod(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &ALines,
                             TrecVyx4AllLineAlignInfo &AAllLineAlignInfo, TVyx4ABCTextReplaceItems &ATextReplaceItems,
                             TVyx4AlignLinesError &AErrors, bool bForceIndent, float AForceIndentValue)
{
    AAllLineAlignInfo.SetToDefault();
    ATextReplaceItems.clear();
    AErrors.Clear();
    if (ALines.empty())
        return false;
    int32_t count = 0, measures = -1;
    if (!CheckBeforeAlignLines_Lines(AModel, ALines, count, AErrors, measures))
        return false;
    if (!AlignLines_GetLineInfo(AModel, ALines, AAllLineAlignInfo) ||
        !AlignLines_Align(AAllLineAlignInfo, bForceIndent, AForceIndentValue))
        return false;
    // Excess width is reported but does not stop the plan: a factor of 0.88 sets alrOverWidth and
    // the edits are still made, while 0.995 passes unreported.
    if (AAllLineAlignInfo.AWFactorWhenFitWidth < 1.0f - AlignEps)
        AErrors.Include(alrOverWidth);

    TrecVyx4ABCTextReplaceItem item;
    for (const TrecVyx4LineAlignInfoItem_Line &line : AAllLineAlignInfo.AllLineInfoArray) {
        // The last entry's advance is not written, since nothing stands behind it. Right-line
        // entries are stepped over, because their note writes them together with its own advance.
        const int32_t lastEntry = line.Count() - 1;
        for (int32_t i = line.FindNextNonVirtualSymbol(0); i >= 0 && i < lastEntry;
             i = line.FindNextNonVirtualSymbol(i + 1)) {
            const TrecVyx4LineAlignInfoItem_Symbol &e = line.SymbolInfoArray[size_t(i)];
            const float w = AlignDigitWidth(e.Symbol);
            if (w <= 0.0f)
                continue;
            bool ok;
            if (line.IsNoteWithRightline(i)) {
                const int32_t n = AlignRightlineCount(e.Symbol);
                // With two right lines, a digit width of 5 and advances 10, 12 and 13, the
                // coefficients are 2 and 2.4 and the whole advance is 35 / 5 = 7. The loop runs to
                // n inclusive because the last right line's advance belongs to the sum but not to
                // the array.
                TRightLineSpacingCoefArray coefs{};
                float sum = 0.0f;
                for (int32_t k = 0; k <= n; ++k) {
                    const float aw = line.SymbolInfoArray[size_t(i + k)].AW_New;
                    sum += aw;
                    if (k < n && k < int32_t(coefs.size()))
                        coefs[size_t(k)] = std::max(aw / w, 0.01f);
                }
                ok =
                    CanChangeAWCoefAndRightlineSpacingCoef(AModel, e.SymbolIndex, coefs, std::max(sum / w, 0.01f), item);
            } else
                ok = CanChangeAWCoef(AModel, e.SymbolIndex, nicaAWCoef_SetToValue, e.GetNewAWCoef(), item);
            // The same item is reused from call to call, so it is taken only after a call that
            // returned true.
            if (ok)
                ATextReplaceItems.push_back(item);
        }
    }
    // Each indent goes to the paragraph its line belongs to. This is why the check asks for
    // returns: lines sharing a paragraph would compete for one indent.
    for (const TrecVyx4LineAlignInfoItem_Line &line : AAllLineAlignInfo.AllLineInfoArray) {
        const int32_t paragraph = AModel.GetParagraphIndexFromLineIndex(line.LineIndex);
        TVyx4ABCTextReplaceItems indent;
        if (System_CanChangeParagraphOptions_Indent_Range(AModel, TQvRange::Create(paragraph, 1), line.Indent_New,
                                                          indent))
            ATextReplaceItems.insert(ATextReplaceItems.end(), indent.begin(), indent.end());
    }
    // True says that the lines were aligned, not that the list has entries; it stays empty if no
    // planner had an edit to give.
    return true;
}
