// Paragraphs, lines and pages: the levels of the score above measures. A paragraph is
// the text between Return symbols, a line a laid-out line, a page a run of lines. This
// share builds the paragraph arrays and the page index ranges, and answers the many
// conversions between basic symbols, measures, lines, paragraphs and pages, the line
// predicates the line indicators show, the document statistics, hide levels, the last
// non-empty highlight and the rules by which a lyric's next note skips arcs,
// accompaniment and rests.
//
// Conversions are asked for every symbol while a score is laid out and drawn, so none
// scans the score: basic indexes are found in the sorted ranges by binary search, and
// lines and measures find their paragraph in arrays built with the paragraphs.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// The last non-empty highlight: a kind flag and an index, which outlive every model.
struct TStructure_LastHighlight
{
    // Tells which buffer Index refers to: the attach buffer when true, the basic buffer when
    // false.
    bool bAttach = false;
    // Negative means no highlight. The default 0 means that LastNonEmtpyHighlight_Get answers
    // basic index 0 before the first update and after a reset, not an empty highlight.
    int32_t Index = 0;
};

TStructure_LastHighlight &Structure_LastHighlight()
{
    // A function-local static is created on first use and shared by every buffer in the process.
    // The stored index is not tied to a particular score, so it may lie outside the one now
    // loaded.
    static TStructure_LastHighlight Value;
    return Value;
}

// The first of ascending, non-overlapping ranges that holds AIndex; -1 when none.
template <class TItem, class TGetRange>
int32_t Structure_FindSortedRange(const std::vector<TItem> &AItems, int32_t AIndex, TGetRange AGetRange)
{
    if (AIndex < 0 || AItems.empty())
        return -1;
    // Finds the first range that starts after AIndex, which leaves the range just before it as the
    // single candidate. With ranges 0..4, 5..9 and 12..15, index 7 stops at 12..15 and the
    // candidate is 5..9.
    const auto it = std::upper_bound(AItems.begin(), AItems.end(), AIndex,
                                     [&AGetRange](int32_t v, const TItem &item) { return v < AGetRange(item).StartIndex; });
    // Even the first range starts after AIndex, so there is no earlier candidate to step back to.
    if (it == AItems.begin())
        return -1;
    const int32_t k = int32_t(it - AItems.begin()) - 1;
    // The candidate starts at or before AIndex but may end before it, so gaps need this test. With
    // 5..9 followed by 12..15, index 10 picks 5..9, which does not include it, and the answer is
    // -1.
    return AGetRange(AItems[size_t(k)]).Include(AIndex) ? k : -1;
}

// Fills AIndexOf[i] with the first item whose range (AGetRange) holds i; items are
// visited backwards so that the first one wins, and invalid ranges are skipped.
template <class TGetRange>
void Structure_FillFirstContaining(std::vector<int32_t> &AIndexOf, int32_t ACount, int32_t AItemCount,
                                   TGetRange AGetRange)
{
    // Each entry is rewritten to -1 first, so indexes that no item covers read as missing and
    // nothing survives from an earlier build. A negative count gives an empty array.
    AIndexOf.assign(size_t(std::max(ACount, 0)), -1);
    for (int32_t p = AItemCount - 1; p >= 0; --p) {
        const TQvRange r = AGetRange(p);
        if (!r.IsValid())
            continue;
        // The end is cut to the last entry, so a range reaching past ACount cannot write outside
        // the array. The work is done in 64 bits to keep the end from overflowing.
        const int64_t last = std::min<int64_t>(r.EndIndex64(), int64_t(ACount) - 1);
        for (int64_t i = r.StartIndex; i <= last; ++i)
            AIndexOf[size_t(i)] = p;
    }
}

// The range from AFirst to ALast; invalid when either is missing or they are reversed.
TQvRange Structure_RangeOf(int32_t AFirst, int32_t ALast)
{
    // Equal ends are accepted and give a range of one item. Callers pass lookup results straight
    // in, because a -1 on either side turns into an invalid range here.
    return AFirst >= 0 && ALast >= AFirst ? TQvRange::Create2(AFirst, ALast) : TQvRange::Invalid();
}

// A non-empty range whose both ends are below ACount.
bool Structure_RangeInside(const TQvRange &ARange, int32_t ACount)
{
    // Rejecting empty ranges matters as much as the upper limit: callers go on to read the items
    // at both StartIndex and GetEndIndex().
    return ARange.IsNonEmpty() && ARange.EndIndex64() < ACount;
}

} // namespace

void LastNonEmtpyHighlight_Reset() { Structure_LastHighlight() = TStructure_LastHighlight(); }

// ---------------------------------------------------------------------------------
// Building

void TVyx4SimpleBuffer::GetParagraphRangeArray()
{
    // Cuts the score after each Return and after the last symbol, so the ranges are ascending and
    // leave no gaps, which the binary search in GetParagraphIndexFromBasicIndex depends on. Ten
    // symbols with Returns at 3 and 7 give 0..3, 4..7 and 8..9.
    ParagraphRangeArray.clear();
    int32_t start = 0;
    const int32_t last = Basic_GetLast();
    for (int32_t i = 0; i <= last; ++i)
        if (Basic_IsReturn(i) || i == last) {
            // The Return belongs to the paragraph it closes. When the last symbol is itself a
            // Return, the joint condition above still pushes one range, so no empty paragraph
            // follows it.
            ParagraphRangeArray.push_back(TQvRange::Create2(start, i));
            start = i + 1;
        }
}

void TVyx4SimpleBuffer::GetParagraphInfoArray()
{
    // Needs GetParagraphRangeArray to have run, and the lines and measures to be built already,
    // since their indexes are looked up from basic indexes below. If any of these is rebuilt, this
    // must run again.
    ParagraphInfoArray.clear();
    ParagraphInfoArray.reserve(ParagraphRangeArray.size());
    for (const TQvRange &r : ParagraphRangeArray) {
        TrecVyx4ParagraphInfoItem item;
        item.BasicIndexRange = r;
        const int32_t last = r.GetEndIndex();
        // Null when the paragraph's last symbol is not a Return, which can happen for the final
        // paragraph alone, as the others are cut at a Return.
        TVyx4SymbolReturn *closing = Symbol_As<TVyx4SymbolReturn>(Basic_GetSymbol(last));
        // A paragraph made of a lone Return has no measure, so its MeasureIndexRange keeps the
        // default value.
        if (!(closing && r.Length == 1)) {
            // The measure range ends at the symbol before the Return. For a paragraph 4..7 closed
            // by a Return at 7, the measures are looked up from symbols 4 and 6, while the line
            // range below still uses 7.
            const int32_t lastInMeasure = closing ? last - 1 : last;
            item.MeasureIndexRange = TQvRange::Create2(GetMeasureIndexFromBasicIndex(r.StartIndex),
                                                       GetMeasureIndexFromBasicIndex(lastInMeasure));
        }
        item.LineIndexRange =
            TQvRange::Create2(GetLineIndexFromBasicIndex(r.StartIndex), GetLineIndexFromBasicIndex(last));
        // A paragraph's options are stored on its closing Return. A final paragraph without one
        // keeps the default options.
        if (closing)
            item.Options = *closing->GetPrivateOptionsPtr();
        ParagraphInfoArray.push_back(item);
    }
    const int32_t count = GetParagraphsCount();
    // The reverse lookups are filled after the loop because the callbacks read the finished
    // ParagraphInfoArray. Where two paragraphs share a line or a measure, the earlier paragraph is
    // recorded.
    Structure_FillFirstContaining(FParagraphOfLine, GetLinesCount(), count,
                                  [this](int32_t p) { return ParagraphInfoArray[size_t(p)].LineIndexRange; });
    Structure_FillFirstContaining(FParagraphOfMeasure, GetMeasuresCount(), count,
                                  [this](int32_t p) { return ParagraphInfoArray[size_t(p)].MeasureIndexRange; });
}

void TVyx4SimpleBuffer::PageInfoArray_GetIndexRange()
{
    // Starts every page from a default item, which also discards the bounds, so GetPageInfoArray
    // has to run after this. The array stays parallel to PageRangeArray, even for pages skipped
    // below.
    PageInfoArray.assign(PageRangeArray.size(), TrecVyx4PageInfoItem());
    for (size_t p = 0; p < PageRangeArray.size(); ++p) {
        TrecVyx4PageInfoItem &item = PageInfoArray[p];
        item.LineIndexRange = PageRangeArray[p];
        // A page whose lines are empty or no longer exist keeps default measure and basic ranges;
        // reading its end lines would go outside LineInfoArray.
        if (!Line_CheckIndex(item.LineIndexRange))
            continue;
        const TrecVyx4LineInfoItem &first = LineInfoArray[size_t(item.LineIndexRange.StartIndex)];
        const TrecVyx4LineInfoItem &last = LineInfoArray[size_t(item.LineIndexRange.GetEndIndex())];
        // Lines follow each other in score order, so the start of the first line and the end of
        // the last one enclose the whole page.
        item.MeasureIndexRange =
            TQvRange::Create2(first.MeasureIndexRange.StartIndex, last.MeasureIndexRange.GetEndIndex());
        item.BasicIndexRange = TQvRange::Create2(first.BasicIndexRange.StartIndex, last.BasicIndexRange.GetEndIndex());
    }
}

void TVyx4SimpleBuffer::GetPageInfoArray()
{
    for (TrecVyx4PageInfoItem &item : PageInfoArray) {
        // Cleared before the union so that a second run does not keep the extent of an earlier
        // layout. The line ranges must already be set by PageInfoArray_GetIndexRange and the
        // lines' bounds must be up to date.
        item.Bounds.SetToDefault();
        if (!Line_CheckIndex(item.LineIndexRange))
            continue;
        for (int32_t l = item.LineIndexRange.StartIndex; l <= item.LineIndexRange.GetEndIndex(); ++l)
            item.Bounds.MyUnion(LineInfoArray[size_t(l)].Bounds, false, false);
    }
}

// ---------------------------------------------------------------------------------
// The line at a point, line numbers

int32_t TVyx4SimpleBuffer::GetLineIndexFromPagePos(const TrecVyx4PagePos &APagePos, bool &bExactly) const
{
    // Set before the early exits, so a caller that gets -1 also reads false here.
    bExactly = false;
    if (!APagePos.IsValid() || Basic_IsEmpty())
        return -1;
    const TQvRange lines = Page_GetLineIndexRange(APagePos.PageIndex);
    if (!Line_CheckIndex(lines))
        return -1;
    const float y = APagePos.PosAtPage.Y;
    const int32_t first = lines.StartIndex;
    const int32_t last = lines.GetEndIndex();
    // The answer is the nearest line, not just a hit: a point above the first baseline, or any
    // point on a page with one line, gives the first line.
    int32_t result = first;
    if (lines.Length > 1 && y >= LineInfoArray[size_t(first)].BaselineY) {
        // The last line is the starting answer. It stands for points below its baseline, and also
        // for points between its top and its baseline, where the scan finds no line starting
        // further down.
        result = last;
        if (y <= LineInfoArray[size_t(last)].BaselineY)
            for (int32_t l = first + 1; l <= last; ++l)
                if (LineInfoArray[size_t(l)].Bounds.Layout.Y > y) {
                    // The first line that starts below the point ends the search, and the line
                    // before it is the answer. With tops at 100, 200 and 300 and baselines at 140,
                    // 240 and 340, y = 250 stops at the third line and gives the second.
                    result = l - 1;
                    break;
                }
    }
    const TrecVyx4LineInfoItem &line = LineInfoArray[size_t(result)];
    // Tells a true hit from a nearest guess, such as a point in the space between two lines. Just
    // the vertical position counts; X is not looked at.
    bExactly = y >= line.GetBoundsTop() && y <= line.GetBoundsBottom();
    return result;
}

int32_t TVyx4SimpleBuffer::SystemLineOfLine(int32_t ALineIndex) const
{
    // Relies on the system lines being stored in ascending order without overlap, as the binary
    // search requires.
    return Structure_FindSortedRange(SystemLineInfoArray, ALineIndex,
                                     [](const TrecVyx4SystemLineInfoItem &s) { return s.LineIndexRange; });
}

QString TVyx4SimpleBuffer::GetLineNumberOfLine(int32_t ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex))
        return QString();
    // The system number is added when at least one system in the score has several parts; then
    // lines of single-part systems show it too, so the numbering looks the same throughout.
    bool multiParts = false;
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray)
        multiParts = multiParts || s.IsMultiParts();
    const int32_t system = multiParts ? SystemLineOfLine(ALineIndex) : -1;
    // Both numbers are shown from 1: line index 4 in system index 1 reads "5(2)". A line that
    // belongs to no system falls through to the plain number.
    if (system >= 0)
        return QStringLiteral("%1(%2)").arg(ALineIndex + 1).arg(system + 1);
    return QString::number(ALineIndex + 1);
}

// ---------------------------------------------------------------------------------
// Lines

bool TVyx4SimpleBuffer::Line_CheckIndex(const TQvRange &ALineRange) const
{
    return Structure_RangeInside(ALineRange, GetLinesCount());
}

TQvRange TVyx4SimpleBuffer::Line_GetBasicIndexRange(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[size_t(ALineIndex)].BasicIndexRange : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Line_GetBasicIndexRange_NoReturn(int32_t ALineIndex) const
{
    TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    // The check comes before the Return test because GetEndIndex() has no meaning for a missing
    // line.
    if (!Basic_CheckIndex(r))
        return TQvRange::Invalid();
    if (Basic_IsReturn(r.GetEndIndex()))
        --r.Length;
    return r;
}

TQvRange TVyx4SimpleBuffer::GetLineBasicIndexRangeFromBasicIndex(int32_t AIndex) const
{
    return Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(AIndex));
}

int32_t TVyx4SimpleBuffer::Line_GetFirstBasicIndex(int32_t ALineIndex) const
{
    const TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    return r.IsNonEmpty() ? r.StartIndex : -1;
}

int32_t TVyx4SimpleBuffer::Line_GetLastBasicIndex(int32_t ALineIndex) const
{
    const TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    return r.IsNonEmpty() ? r.GetEndIndex() : -1;
}

int32_t TVyx4SimpleBuffer::Line_GetBasicIndex_LineStart(int32_t ALineIndex) const
{
    // A missing line gives 0 instead of -1, so the result cannot tell "no such line" from the
    // first symbol of the score. Use Line_GetFirstBasicIndex where that difference matters.
    return std::max(Line_GetFirstBasicIndex(ALineIndex), 0);
}

int32_t TVyx4SimpleBuffer::Line_GetBasicIndex_LineEnd(int32_t ALineIndex) const
{
    // The fallback is 0 here as well, the start of the score and not its end.
    return std::max(Line_GetLastBasicIndex(ALineIndex), 0);
}

int32_t TVyx4SimpleBuffer::Line_GetLastBasicIndexExcludeReturn(int32_t ALineIndex) const
{
    const TQvRange r = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return r.IsNonEmpty() ? r.GetEndIndex() : -1;
}

TVyx4Symbol *TVyx4SimpleBuffer::Line_GetSymbol_LineStart(int32_t ALineIndex) const
{
    return Basic_GetSymbol(Line_GetFirstBasicIndex(ALineIndex));
}

int32_t TVyx4SimpleBuffer::Line_GetFirstNote(int32_t ALineIndex) const
{
    const TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    return Basic_CheckIndex(r) ? Basic_FindFirstNote(r) : -1;
}

TQvRange TVyx4SimpleBuffer::Line_GetMeasureRange(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[size_t(ALineIndex)].MeasureIndexRange : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::Line_GetMeasureCount(int32_t ALineIndex) const
{
    const TQvRange r = Line_GetMeasureRange(ALineIndex);
    return r.IsValid() ? r.Length : 0;
}

const TrecVyx4LineInfoItem *TVyx4SimpleBuffer::Line_GetLineInfoItemPtr(int32_t ALineIndex) const
{
    // The pointer leads into LineInfoArray itself, so it must not be kept across a rebuild of the
    // lines.
    return Line_CheckIndex(ALineIndex) ? &LineInfoArray[size_t(ALineIndex)] : nullptr;
}

float TVyx4SimpleBuffer::Line_GetLineBaseY(int32_t ALineIndex) const
{
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    return line ? line->BaselineY : 0.0f;
}

TGPRectF TVyx4SimpleBuffer::Line_GetLineRect(int32_t ALineIndex) const
{
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    return line ? line->Bounds.Layout : TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
}

TrecVyx4RectAtPage TVyx4SimpleBuffer::Line_GetSymbolBounds_RectAtPage(int32_t ALineIndex) const
{
    TrecVyx4RectAtPage r;
    // For a bad line index the result stays as constructed, without a page or rectangle being set.
    if (Line_CheckIndex(ALineIndex))
        r.Initialize(GetPageIndexFromLineIndex(ALineIndex), Line_GetLineRect(ALineIndex));
    return r;
}

float TVyx4SimpleBuffer::Line_GetBarlineTop(int32_t ALineIndex) const
{
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    return line ? line->GetBarlineTop() : 0.0f;
}

float TVyx4SimpleBuffer::Line_GetBarlineBottom(int32_t ALineIndex) const
{
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    return line ? line->GetBarlineBottom() : 0.0f;
}

bool TVyx4SimpleBuffer::Line_IsEmpty(int32_t ALineIndex) const
{
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    // A missing line counts as empty. Other predicates use this as their single guard, since
    // passing it proves that the line exists.
    return !line || line->IsEmpty();
}

int32_t TVyx4SimpleBuffer::Line_GetLastNonEmptyLine() const
{
    for (int32_t l = GetLinesCount() - 1; l >= 0; --l)
        if (!Line_IsEmpty(l))
            return l;
    return -1;
}

int32_t TVyx4SimpleBuffer::Line_FindNextNonEmptyLine(int32_t AFrom, bool bSamePage) const
{
    // AFrom may be -1 to search from the very first line. With bSamePage it must be a real line,
    // because the page to stay on is taken from it.
    if (AFrom < -1 || (bSamePage && !Line_CheckIndex(AFrom)))
        return -1;
    const int32_t page = bSamePage ? GetPageIndexFromLineIndex(AFrom) : -1;
    for (int32_t l = AFrom + 1; l < GetLinesCount(); ++l) {
        // Pages are runs of consecutive lines, so the first line on another page ends the search;
        // no later line can be on the starting page.
        if (bSamePage && GetPageIndexFromLineIndex(l) != page)
            return -1;
        if (!Line_IsEmpty(l))
            return l;
    }
    return -1;
}

std::vector<int32_t> TVyx4SimpleBuffer::GetNonEmptyLineArrayFromLineIndexRange(const TQvRange &ALineRange) const
{
    std::vector<int32_t> lines;
    if (!Line_CheckIndex(ALineRange))
        return lines;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (!Line_IsEmpty(l))
            lines.push_back(l);
    return lines;
}

TQvRange TVyx4SimpleBuffer::Line_RemoveEmptyLine(const TQvRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return TQvRange::Invalid();
    int32_t first = ALineRange.StartIndex;
    int32_t last = ALineRange.GetEndIndex();
    // The bound on first stops the walk when every line is empty. Then first ends one past last,
    // the second loop does not run, and the result is invalid.
    while (first <= last && Line_IsEmpty(first))
        ++first;
    while (last >= first && Line_IsEmpty(last))
        --last;
    return first <= last ? TQvRange::Create2(first, last) : TQvRange::Invalid();
}

bool TVyx4SimpleBuffer::Line_IsWithReturn(int32_t ALineIndex) const
{
    const TrecVyx4LineInfoItem *line = Line_GetLineInfoItemPtr(ALineIndex);
    return line && line->bWithReturn;
}

bool TVyx4SimpleBuffer::Line_IsParagraphEnd(int32_t ALineIndex) const
{
    const int32_t p = GetParagraphIndexFromLineIndex(ALineIndex);
    // The test on p is needed: for line index -1 the last line would also come back as -1, and the
    // two would compare equal.
    return p >= 0 && Paragraph_GetLastLineIndex(p) == ALineIndex;
}

bool TVyx4SimpleBuffer::Line_EndWithBarline(int32_t ALineIndex) const
{
    return Basic_IsBarline(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
}

bool TVyx4SimpleBuffer::Line_IsNotEndsWithBarline(int32_t ALineIndex) const
{
    // This is not the plain opposite of Line_EndWithBarline. A line closed by a text satisfies
    // neither, and a line with no symbol besides its Return is not reported here.
    const int32_t last = Line_GetLastBasicIndexExcludeReturn(ALineIndex);
    // A text may stand for the end of a line (a "D.C." or "Fine" closing it).
    return last >= 0 && !Basic_IsBarline(last) && !Basic_IsText(last);
}

bool TVyx4SimpleBuffer::Line_IsWithDVError(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    const TQvRange r = Line_GetMeasureRange(ALineIndex);
    for (int32_t m = r.StartIndex; m <= r.GetEndIndex(); ++m)
        if (Measure_IsWithDVError(m))
            return true;
    return false;
}

bool TVyx4SimpleBuffer::Line_IsWithLockedSymbol(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    const TQvRange r = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // The emptiness test sits in the loop condition because removing the Return may leave a range
    // of length 0.
    for (int32_t i = r.StartIndex; r.IsNonEmpty() && i <= r.GetEndIndex(); ++i)
        if (BasicBuffer[size_t(i)]->AWCoefIsLocked())
            return true;
    return false;
}

bool TVyx4SimpleBuffer::Line_IsAllSymbolsLocked(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    // The last symbol's advance reaches past the line: it does not count.
    const TQvRange r = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // With the last symbol left out, a single symbol leaves nothing to test, and the loop below
    // would then report true without having checked anything.
    if (r.Length < 2)
        return false;
    // The strict comparison leaves out the last symbol. For symbols 20..29 followed by a Return at
    // 30, symbols 20 to 28 are tested.
    for (int32_t i = r.StartIndex; i < r.GetEndIndex(); ++i)
        if (!BasicBuffer[size_t(i)]->AWCoefIsLocked())
            return false;
    return true;
}

bool TVyx4SimpleBuffer::Line_IsJustify(int32_t ALineIndex, bool &bLastBarlineNoJustify) const
{
    bLastBarlineNoJustify = false;
    TVyx4Symbol *last = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    if (!last)
        return false;
    const float right = DocOptions().Param_Paper.GetLayoutRight();
    // The flag measures the barline's own right edge, while the result below measures its total
    // right edge, so both can be true at once. With the limit at 500, a barline whose own edge is
    // 499.5 and total edge 500.1 counts as justified and still raises the flag.
    bLastBarlineNoJustify = last->IsBarline() && std::abs(last->RightPos_Self() - right) > 0.2f;
    // Falling short and reaching past the limit are treated alike, as long as the difference is at
    // most 0.2.
    return std::abs(last->RightPos_Total() - right) <= 0.2f;
}

bool TVyx4SimpleBuffer::Line_IsOverWidth(int32_t ALineIndex) const
{
    // The Return after the last symbol is not measured: its mark stands beyond the
    // line's end on every justified line.
    const TVyx4Symbol *last = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    // The same 0.2 tolerance as in Line_IsJustify, but on one side: with a limit of 500, an end at
    // 500.1 is accepted and 500.3 is over the width. A short line is not reported.
    return last && last->RightPos_Total() - DocOptions().Param_Paper.GetLayoutRight() > 0.2f;
}

bool TVyx4SimpleBuffer::Line_GetAuxInfo(int32_t ALineIndex, TrecVyx4LineAuxInfo &AInfo) const
{
    // Resetting first means that a false return leaves default values behind, not those of a line
    // asked about earlier.
    AInfo = TrecVyx4LineAuxInfo();
    if (!Line_CheckIndex(ALineIndex))
        return false;
    float indent = 0.0f;
    AInfo.bIsEmpty = Line_IsEmpty(ALineIndex);
    AInfo.bDVError = Line_IsWithDVError(ALineIndex);
    AInfo.bWithReturn = Line_IsWithReturn(ALineIndex);
    // The indent value itself is dropped here; just its presence is recorded.
    AInfo.bWithIndent = Line_IsWithIndent(ALineIndex, indent);
    AInfo.bNoBarline = Line_IsNotEndsWithBarline(ALineIndex);
    AInfo.bWithAWLockedSymbol = Line_IsWithLockedSymbol(ALineIndex);
    AInfo.bAllSymbolsAWLocked = Line_IsAllSymbolsLocked(ALineIndex);
    const int32_t system = SystemLineOfLine(ALineIndex);
    AInfo.bIsMultiParts = system >= 0 && SystemLineInfoArray[size_t(system)].IsMultiParts();
    // Fills two fields in one call: the result goes to bJustify, and bLastBarlineNoJustify is
    // written through the reference parameter.
    AInfo.bJustify = Line_IsJustify(ALineIndex, AInfo.bLastBarlineNoJustify);
    return true;
}

bool TVyx4SimpleBuffer::Line_IsWithIndent(int32_t ALineIndex, float &AIndentValue) const
{
    // Indent is a paragraph setting, so every line of a paragraph gives the same answer, not just
    // its first line.
    return Paragraph_IsWithIndent(GetParagraphIndexFromLineIndex(ALineIndex), AIndentValue);
}

float TVyx4SimpleBuffer::Line_GetIndent(int32_t ALineIndex) const
{
    return Paragraph_GetIndentValue(GetParagraphIndexFromLineIndex(ALineIndex));
}

float TVyx4SimpleBuffer::Line_GetIndentGap(int32_t ALineIndex) const
{
    float indent = 0.0f;
    const TVyx4Symbol *first = Line_GetSymbol_LineStart(ALineIndex);
    if (!first || !Line_IsWithIndent(ALineIndex, indent))
        return 0.0f;
    // What is left of the indent after the first symbol's left width: an indent of 30 with a left
    // width of 8 gives 22. The result is negative when the symbol is wider than the indent.
    return indent - first->LeftWidth();
}

bool TVyx4SimpleBuffer::Line_GetJustifyHorz(int32_t ALineIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(ALineIndex));
}

float TVyx4SimpleBuffer::Line_GetParagraphGapCoef(int32_t ALineIndex) const
{
    return Paragraph_GetParagraphGapCoef(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TVyx4SimpleBuffer::Line_IsAtSameLine_FromBasicIndex(int32_t AIndexA, int32_t AIndexB) const
{
    const int32_t line = GetLineIndexFromBasicIndex(AIndexA);
    // Without the test on line, two indexes that are both on no line would compare equal as -1 and
    // count as being together.
    return line >= 0 && line == GetLineIndexFromBasicIndex(AIndexB);
}

bool TVyx4SimpleBuffer::Line_IsAtSameLine_FromBasicIndexRange(const TQvRange &ARange) const
{
    // Comparing the two ends is enough, because a line holds consecutive symbols and whatever lies
    // between them is on it too.
    return Basic_CheckIndex(ARange) && Line_IsAtSameLine_FromBasicIndex(ARange.StartIndex, ARange.GetEndIndex());
}

int32_t TVyx4SimpleBuffer::GetLineIndexFromAttachIndex(int32_t AAttachIndex) const
{
    return GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex));
}

int32_t TVyx4SimpleBuffer::GetLineIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return -1;
    // Lines hold whole measures: the line of the measure's first symbol, unless the lines
    // were made otherwise.
    const int32_t line = GetLineIndexFromBasicIndex(Measure_GetFirstBasicIndex(AMeasureIndex));
    // The quick answer is accepted when the line's own measure range confirms it. Otherwise the
    // lines are searched one by one, and the first that lists the measure wins.
    if (line >= 0 && LineInfoArray[size_t(line)].MeasureIndexRange.Include(AMeasureIndex))
        return line;
    for (int32_t l = 0; l < GetLinesCount(); ++l)
        if (LineInfoArray[size_t(l)].MeasureIndexRange.Include(AMeasureIndex))
            return l;
    return -1;
}

TQvRange TVyx4SimpleBuffer::GetLineRangeFromBasicIndexRange(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return TQvRange::Invalid();
    const int32_t first = GetLineIndexFromBasicIndex(ARange.StartIndex);
    const int32_t last = GetLineIndexFromBasicIndex(ARange.GetEndIndex());
    // The ends are looked up separately; if either is on no line, the whole result is invalid
    // instead of being cut short.
    return Structure_RangeOf(first, last);
}

TQvRange TVyx4SimpleBuffer::GetBasicIndexRangeFromLineRange(const TQvRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return TQvRange::Invalid();
    const int32_t first = Line_GetFirstBasicIndex(ALineRange.StartIndex);
    const int32_t last = Line_GetLastBasicIndex(ALineRange.GetEndIndex());
    return Structure_RangeOf(first, last);
}

// ---------------------------------------------------------------------------------
// Paragraphs

bool TVyx4SimpleBuffer::Paragraph_CheckIndex(const TQvRange &ARange) const
{
    return Structure_RangeInside(ARange, GetParagraphsCount());
}

TQvRange TVyx4SimpleBuffer::Paragraph_GetBasicIndexRange(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[size_t(AIndex)].BasicIndexRange : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Paragraph_GetLineIndexRange(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[size_t(AIndex)].LineIndexRange : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::Paragraph_GetFirstLineIndex(int32_t AIndex) const
{
    const TQvRange r = Paragraph_GetLineIndexRange(AIndex);
    return r.IsNonEmpty() ? r.StartIndex : -1;
}

int32_t TVyx4SimpleBuffer::Paragraph_GetLastLineIndex(int32_t AIndex) const
{
    const TQvRange r = Paragraph_GetLineIndexRange(AIndex);
    return r.IsNonEmpty() ? r.GetEndIndex() : -1;
}

int32_t TVyx4SimpleBuffer::Paragraph_GetLastBasicIndex(int32_t AIndex) const
{
    const TQvRange r = Paragraph_GetBasicIndexRange(AIndex);
    return r.IsNonEmpty() ? r.GetEndIndex() : -1;
}

int32_t TVyx4SimpleBuffer::Paragraph_GetLastBasicIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return Paragraph_GetLastBasicIndex(GetParagraphIndexFromBasicIndex(ABasicIndex));
}

int32_t TVyx4SimpleBuffer::Paragraph_GetReturnBasicIndex(int32_t ABasicIndex) const
{
    const int32_t last = Paragraph_GetLastBasicIndexFromBasicIndex(ABasicIndex);
    // The last paragraph may end without a Return, so its last symbol has to be checked before it
    // is given out as one.
    return Basic_IsReturn(last) ? last : -1;
}

TrecVyx4SymbolReturnPrivateOptions TVyx4SimpleBuffer::Paragraph_GetPrivateOptions(int32_t AIndex) const
{
    // An unknown paragraph yields default options, so the getters built on this need no index
    // check of their own. The caller gets a copy; changing it does not alter the score.
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[size_t(AIndex)].Options
                                        : TrecVyx4SymbolReturnPrivateOptions();
}

float TVyx4SimpleBuffer::Paragraph_GetParagraphGapCoef(int32_t AIndex) const
{
    return Paragraph_GetPrivateOptions(AIndex).ParagraphGapCoef;
}

bool TVyx4SimpleBuffer::Paragraph_GetJustifyVert(int32_t AIndex) const
{
    const TrecVyx4SymbolReturnPrivateOptions o = Paragraph_GetPrivateOptions(AIndex);
    // Vertical justification takes effect when the paragraph also ends its page; bJustifyVert
    // alone is not enough.
    return o.bJustifyVert && o.bPageBreak;
}

bool TVyx4SimpleBuffer::Paragraph_IsWithIndent(int32_t AIndex, float &AIndent) const
{
    // AIndent is written whatever the result, so after a false return it holds the small or zero
    // value that was found.
    AIndent = Paragraph_GetIndentValue(AIndex);
    return Math_IsNonZero(0.01f, AIndent);
}

bool TVyx4SimpleBuffer::ParagraphIsJustifyHorzFromLineIndex(int32_t ALineIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TVyx4SimpleBuffer::ParagraphIsJustifyHorzFromMeasureIndex(int32_t AMeasureIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromMeasureIndex(AMeasureIndex));
}

bool TVyx4SimpleBuffer::AllParagraphJustifyHorzIsTrue(bool bSelectionOnly) const
{
    // Create takes a start and a length, unlike Create2, which takes the first and last index.
    // With 5 paragraphs this is 0..4.
    TQvRange range = TQvRange::Create(0, GetParagraphsCount());
    if (bSelectionOnly)
        Selection_GetParagraphRange(range);
    // With nothing to check the answer is true, as there is no paragraph that breaks the
    // condition.
    if (range.IsInvalidOrEmpty())
        return true;
    for (int32_t p = range.StartIndex; p <= range.GetEndIndex(); ++p)
        if (Paragraph_CheckIndex(p) && !Paragraph_GetJustifyHorz(p))
            return false;
    return true;
}

int32_t TVyx4SimpleBuffer::GetParagraphIndexFromBasicIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    return Structure_FindSortedRange(ParagraphRangeArray, AIndex, [](const TQvRange &r) { return r; });
}

int32_t TVyx4SimpleBuffer::GetParagraphIndexFromLineIndex(int32_t ALineIndex) const
{
    // Tested against the size of the built array and not the current line count, so a lookup made
    // before the paragraphs are built gives -1 and stays inside the array.
    return ALineIndex >= 0 && size_t(ALineIndex) < FParagraphOfLine.size() ? FParagraphOfLine[size_t(ALineIndex)] : -1;
}

int32_t TVyx4SimpleBuffer::GetParagraphIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    return AMeasureIndex >= 0 && size_t(AMeasureIndex) < FParagraphOfMeasure.size()
               ? FParagraphOfMeasure[size_t(AMeasureIndex)]
               : -1;
}

TQvRange TVyx4SimpleBuffer::GetParagraphIndexRangeFromBasicIndexRange(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return TQvRange::Invalid();
    const int32_t first = GetParagraphIndexFromBasicIndex(ARange.StartIndex);
    const int32_t last = GetParagraphIndexFromBasicIndex(ARange.GetEndIndex());
    return Structure_RangeOf(first, last);
}

TQvRange TVyx4SimpleBuffer::GetParagraphIndexRangeFromLineIndexRange(const TQvRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return TQvRange::Invalid();
    const int32_t first = GetParagraphIndexFromLineIndex(ALineRange.StartIndex);
    const int32_t last = GetParagraphIndexFromLineIndex(ALineRange.GetEndIndex());
    return Structure_RangeOf(first, last);
}

// ---------------------------------------------------------------------------------
// Pages

bool TVyx4SimpleBuffer::Page_CheckIndex(const TQvRange &APageRange) const
{
    return Structure_RangeInside(APageRange, int32_t(PageRangeArray.size()));
}

TQvRange TVyx4SimpleBuffer::Page_GetLineIndexRange(int32_t APageIndex) const
{
    return Page_CheckIndex(APageIndex) ? PageRangeArray[size_t(APageIndex)] : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Page_GetParagraphIndexRange(int32_t APageIndex, bool bFullParagraph) const
{
    const TQvRange lines = Page_GetLineIndexRange(APageIndex);
    if (!Line_CheckIndex(lines))
        return TQvRange::Invalid();
    int32_t first = GetParagraphIndexFromLineIndex(lines.StartIndex);
    int32_t last = GetParagraphIndexFromLineIndex(lines.GetEndIndex());
    if (first < 0 || last < first)
        return TQvRange::Invalid();
    if (bFullParagraph) {
        if (Paragraph_GetFirstLineIndex(first) < lines.StartIndex)
            ++first;
        if (Paragraph_GetLastLineIndex(last) > lines.GetEndIndex())
            --last;
    }
    // The trimming can move the ends past each other. A single paragraph 2 that starts before the
    // page and ends after it gives first 3 and last 1, so no full paragraph is reported.
    return last >= first ? TQvRange::Create2(first, last) : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::Page_GetLastParagraph(int32_t APageIndex, bool bFullParagraph) const
{
    const TQvRange r = Page_GetParagraphIndexRange(APageIndex, bFullParagraph);
    return r.IsNonEmpty() ? r.GetEndIndex() : -1;
}

int32_t TVyx4SimpleBuffer::GetPageIndexFromAttachIndex(int32_t AAttachIndex) const
{
    return GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex));
}

int32_t TVyx4SimpleBuffer::GetPageIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    return GetPageIndexFromLineIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
}

int32_t TVyx4SimpleBuffer::GetPageIndexFromSymbolBufferIndex(const TrecVyx4SymbolBufferIndex &AIndex) const
{
    // The same number means a different symbol in each buffer, so the kind must be settled before
    // the index is used.
    if (AIndex.IsBasic())
        return GetPageIndexFromBasicIndex(AIndex.BufferInex);
    if (AIndex.IsAttach())
        return GetPageIndexFromAttachIndex(AIndex.BufferInex);
    if (AIndex.IsPage())
        return GetPageIndexFromPageSymbolIndex(AIndex.BufferInex);
    return -1;
}

int32_t TVyx4SimpleBuffer::GetPageIndexFromSymbol(const TVyx4Symbol *ASymbol) const
{
    return ASymbol ? GetPageIndexFromSymbolBufferIndex(ASymbol->CalcInfo.SymbolBufferIndex) : -1;
}

bool TVyx4SimpleBuffer::IsSamePage(int32_t ALineIndexA, int32_t ALineIndexB) const
{
    const int32_t page = GetPageIndexFromLineIndex(ALineIndexA);
    // Two lines that are both on no page would otherwise match as -1.
    return page >= 0 && page == GetPageIndexFromLineIndex(ALineIndexB);
}

bool TVyx4SimpleBuffer::IsSamePage(const TQvRange &ALineRange) const
{
    return Line_CheckIndex(ALineRange) && IsSamePage(ALineRange.StartIndex, ALineRange.GetEndIndex());
}

bool TVyx4SimpleBuffer::Page_IsAtSamePage_FromBasicIndex(int32_t AIndexA, int32_t AIndexB) const
{
    const int32_t page = GetPageIndexFromBasicIndex(AIndexA);
    return page >= 0 && page == GetPageIndexFromBasicIndex(AIndexB);
}

// ---------------------------------------------------------------------------------
// Hide levels, statistics, parts to delete

TVyx4SymbolHideLevel TVyx4SimpleBuffer::GetHideLevel(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? s->HideLevel() : shlNone;
}

TVyx4SymbolHideLevel TVyx4SimpleBuffer::GetHideLevel_Range(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return shlNone;
    // The first symbol sets the level the others must share. A shlNone result is therefore
    // ambiguous: the symbols may have no level, their levels may differ, or the range may be bad.
    const TVyx4SymbolHideLevel level = GetHideLevel(ARange.StartIndex);
    for (int32_t i = ARange.StartIndex + 1; i <= ARange.GetEndIndex(); ++i)
        if (GetHideLevel(i) != level)
            return shlNone;
    return level;
}

void TVyx4SimpleBuffer::GetDocInfo(TVyx4DocInfo &AInfo) const
{
    // The counters below are only ever increased, so they must start from a fresh item.
    AInfo = TVyx4DocInfo();
    AInfo.PageCount = GetPagesCount();
    AInfo.LineCount = GetLinesCount();
    AInfo.MeasureCount = GetMeasuresCount();
    AInfo.System_LineCount = int32_t(SystemLineInfoArray.size());
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray) {
        // Added once per system, not once per part. The part count below is the largest found in
        // one system, not a sum.
        AInfo.System_MeasureCount += s.MaxMeasureCount_Line;
        AInfo.System_PartCount = std::max(AInfo.System_PartCount, s.GetPartsCount());
    }
    AInfo.SymbolCount_Basic = Basic_GetCount();
    AInfo.SymbolCount_Attach = Attach_GetCount();
    AInfo.SymbolCount_Page = PageBuffer_GetCount();
    AInfo.SymbolCount_Total = AInfo.SymbolCount_Basic + AInfo.SymbolCount_Attach + AInfo.SymbolCount_Page;
    for (const TVyx4SymbolPtr &p : BasicBuffer)
        switch (p->SymbolType()) {
        case sbstNote: ++AInfo.BasicSymbolCount_Note; break;
        case sbstBarline: ++AInfo.BasicSymbolCount_Barline; break;
        case sbstText: ++AInfo.BasicSymbolCount_Text; break;
        case sbstMeter: ++AInfo.BasicSymbolCount_Meter; break;
        case sbstAccompMarker: ++AInfo.BasicSymbolCount_AccompMarker; break;
        case sbstReturn: ++AInfo.BasicSymbolCount_Return; break;
        default: break;
        }
    for (const TVyx4SymbolPtr &p : AttachBuffer) {
        const TVyx4SymbolType kind = p->SymbolType();
        // An attachment kind raises this group counter as well as its own counter below, so adding
        // the group to the single counters would count symbols twice.
        if (SymbolType_IsAttachments(kind))
            ++AInfo.AttachSymbolCount_Attachments;
        switch (kind) {
        case sbstLyric: ++AInfo.AttachSymbolCount_Lyric; break;
        case sbstArc: ++AInfo.AttachSymbolCount_Arc; break;
        case sbstArticulation: ++AInfo.AttachSymbolCount_Articulation; break;
        case sbstFangZi: ++AInfo.AttachSymbolCount_FangZi; break;
        case sbstAttachArc: ++AInfo.AttachmentsSymbolCount_Arc; break;
        case sbstAttachFangZi: ++AInfo.AttachmentsSymbolCount_FangZi; break;
        case sbstAttachText: ++AInfo.AttachmentsSymbolCount_Text; break;
        case sbstAttachDynamic: ++AInfo.AttachmentsSymbolCount_Dynamic; break;
        case sbstAttachOften: ++AInfo.AttachmentsSymbolCount_Often; break;
        case sbstAttachExtend: ++AInfo.AttachmentsSymbolCount_Lyric; break;
        case sbstAttachBranch: ++AInfo.AttachmentsSymbolCount_Branch; break;
        case sbstAttachBrace: ++AInfo.AttachmentsSymbolCount_Brace; break;
        default: break;
        }
    }
    for (const TVyx4SymbolPtr &p : PageBuffer) {
        // Page symbols of other kinds are not itemised and show up just in SymbolCount_Page and
        // the total.
        if (p->IsMemo())
            ++AInfo.PageSymbolCount_Memo;
        else if (p->IsTitleBlock())
            ++AInfo.PageSymbolCount_TitleBlock;
    }
}

void TVyx4SimpleBuffer::ExtractParts_GetLineRangeArrayToDelete(const TQvRange &ALineRange,
                                                               const std::vector<int32_t> &APartsArrayToDelete,
                                                               TArrayOfTQvRange &AResult, bool bDeleteEmptyLine) const
{
    AResult.clear();
    if (!Line_CheckIndex(ALineRange))
        return;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        // An empty line can be removed whatever part it belongs to. The part test below is then
        // skipped.
        bool bDelete = bDeleteEmptyLine && Line_IsEmpty(l);
        const int32_t system = SystemLineOfLine(l);
        // Part numbers are compared in systems with several parts. Lines of a single-part system,
        // or of no system, survive unless they are removed as empty.
        if (!bDelete && system >= 0 && SystemLineInfoArray[size_t(system)].IsMultiParts()) {
            const int32_t part = SystemLineInfoArray[size_t(system)].GetPartIndex(l);
            bDelete = part >= 0 &&
                      std::find(APartsArrayToDelete.begin(), APartsArrayToDelete.end(), part) != APartsArrayToDelete.end();
        }
        if (!bDelete)
            continue;
        if (!AResult.empty() && AResult.back().GetEndIndex() == l - 1)
            ++AResult.back().Length;
        else
            AResult.push_back(TQvRange::Create(l, 1));
    }
}

// ---------------------------------------------------------------------------------
// The last non-empty highlight

void TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(const TrecVyx4Highlight &AHighlight)
{
    TStructure_LastHighlight &last = Structure_LastHighlight();
    // A highlight that is neither basic nor attached changes nothing, which is how the last
    // non-empty one is kept.
    if (AHighlight.IsBasic()) {
        last.bAttach = false;
        last.Index = AHighlight.BasicIndex;
    } else if (AHighlight.IsAttach()) {
        last.bAttach = true;
        last.Index = AHighlight.AttachIndex;
    }
}

TrecVyx4Highlight TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get()
{
    const TStructure_LastHighlight &last = Structure_LastHighlight();
    TrecVyx4Highlight h;
    // The index is handed back without comparison to any buffer, so the caller must check it
    // against the current score before use.
    if (last.Index < 0)
        return h;
    if (last.bAttach)
        h.InitializeToAttach(last.Index);
    else
        h.InitializeToBasic(last.Index);
    return h;
}

// ---------------------------------------------------------------------------------
// Skip rules of the next lyric note

int32_t TVyx4SimpleBuffer::_SkipArcs(int32_t AFrom) const
{
    // Follows a chain of arcs, each starting on the symbol where the last one ended. From 4, with
    // arcs 4..6, 4..7 and 7..9, it goes to 7, then 9, and returns 9. The result stays -1 when no
    // arc starts at AFrom.
    int32_t result = -1;
    int32_t current = AFrom;
    std::vector<int32_t> arcs;
    while (Basic_CheckIndex(current)) {
        ArcInfoArray_GetArcArray_StartsFrom(current, arcs);
        int32_t farthest = -1;
        for (int32_t a : arcs) {
            const TrecVyx4ArcInfoItem &arc = ArcInfoArray[size_t(a)];
            // Arcs with a tuplet are passed over, so the notes beneath them are not skipped. Of
            // the remaining arcs the one reaching farthest decides.
            if (!arc.WithTuplet())
                farthest = std::max(farthest, arc.BasicIndexRange.GetEndIndex());
        }
        // Arcs end after they start; the guard only keeps a malformed list from looping.
        if (farthest <= current)
            break;
        result = farthest;
        current = farthest;
    }
    return result;
}

int32_t TVyx4SimpleBuffer::_SkipAccomp(int32_t AFrom) const
{
    if (!Basic_CheckIndex(AFrom))
        return -1;
    // The search begins after AFrom, so the accompaniment has to start at the very next note. If
    // that note does not start one, the answer is -1 and nothing is skipped.
    const int32_t next = Basic_FindNextNote(AFrom + 1);
    int32_t end = -1;
    return next >= 0 && Basic_IsAccompStart(next, end) ? end : -1;
}

int32_t TVyx4SimpleBuffer::_SkipRest(int32_t AFrom) const
{
    if (!Basic_CheckIndex(AFrom))
        return -1;
    int32_t result = -1;
    // Walks over consecutive rests and keeps the last. With rests at 5, 6 and 8 and a sounding
    // note at 9, the result is 8; when the next note is not a rest it stays -1.
    for (int32_t n = Basic_FindNextNote(AFrom + 1); n >= 0 && Basic_IsNote_Rest(n); n = Basic_FindNextNote(n + 1)) {
        result = n;
        // Stops at a rest from which an arc or an accompaniment could be skipped, even if more
        // rests follow, so that those rules can still be applied from this rest.
        if (_SkipArcs(n) >= 0 || _SkipAccomp(n) >= 0)
            break;
    }
    return result;
}

// ---------------------------------------------------------------------------------
// Symbols with lyrics

int32_t TVyx4SimpleBuffer::Lyric_FindBasicIndexWithLyric(const TQvRange &ARange, bool bBackward) const
{
    if (!Basic_CheckIndex(ARange))
        return -1;
    // Both directions cover the whole range, ends included. The direction decides whether the last
    // or the first match is returned.
    if (bBackward) {
        for (int32_t i = ARange.GetEndIndex(); i >= ARange.StartIndex; --i)
            if (BasicBuffer[size_t(i)]->WithLyric())
                return i;
    } else {
        for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
            if (BasicBuffer[size_t(i)]->WithLyric())
                return i;
    }
    return -1;
}

int32_t TVyx4SimpleBuffer::Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const
{
    if (!Basic_CheckIndex(AFrom))
        return -1;
    // AFrom is part of the search either way, so a symbol that has a lyric itself is found at
    // once. To look beyond it, pass the neighbouring index.
    return Lyric_FindBasicIndexWithLyric(bBackward ? TQvRange::Create2(0, AFrom) : TQvRange::Create2(AFrom, Basic_GetLast()),
                                         bBackward);
}
