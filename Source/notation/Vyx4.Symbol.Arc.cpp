/*
 * Converts arc-start records to score text, pairs start and end marks into nested index ranges,
 * and sorts and searches lists of arcs. Pairing takes marks in ascending symbol order and yields
 * inner arcs before outer ones, the order the sort by end index also gives. The list queries leave
 * the list as it is and return positions in it, so a result goes stale once the list is sorted or
 * changed. Following ties builds on the query for arcs that start at one symbol. The functions
 * keep no state between calls.
 */
#include "notation/Vyx4.Symbol.Arc.h"

#include <algorithm>

#include "core/KvNumberText.h"

// The range is tested before the cast, so only 0 to 4 become a style; on failure AResult keeps its
// previous value.
bool EnumFromOrd(int32_t AValue, TVyx4ArcArrowStyle &AResult)
{
    if (AValue < 0 || AValue >= Vyx4ArcArrowStyleCount)
        return false;
    AResult = TVyx4ArcArrowStyle(AValue);
    return true;
}

// The fields are positional, so a later field forces the earlier ones to be written even when they
// are 0. Tuplet 3 alone gives "{(3}", tuplet 3 with offset 0.5 gives "{(3:0,0.50}", and an offset
// of 0.5 without a tuplet gives "{(,0.50}".
QString TrecVyx4ArcABCInfo::ToABCText_ArcStarting() const
{
    const bool t = TupletNumber != 0;
    const QString X = FormatFixed(double(ExtraVertOffsetCoef), 2);
    // An offset is written with two decimals: one that rounds to none is left out like
    // none, or the text written would read back as an arc that writes a shorter text.
    const bool x = X != QStringLiteral("0.00") && X != QStringLiteral("-0.00");
    const bool a = ArrowStyle != aasNone;
    const QString T = QString::number(TupletNumber), D = QString::number(Duration);
    // The end mark is the last field, so the full form is needed: a dot with nothing else set
    // gives "{(0:0,0.00,2}".
    if (a)
        return QStringLiteral("{(") + T + u':' + D + u',' + X + u',' + QString::number(int(ArrowStyle)) + u'}';
    if (!t && !x)
        return QStringLiteral("(");
    if (!t)
        return QStringLiteral("{(,") + X + u'}';
    if (!x)
        return Duration != 0 ? QStringLiteral("{(") + T + u':' + D + u'}' : QStringLiteral("{(") + T + u'}';
    return QStringLiteral("{(") + T + u':' + D + u',' + X + u'}';
}

int32_t DynArray_Add_ArcStartingsItem(TVyx4ABCArcStartingsInfoItems &A, const TrecVyx4ABCArcStartingsInfoItem &AItem)
{
    A.push_back(AItem);
    return int32_t(A.size()) - 1;
}

void TrecVyx4ABCArcsInfo::SetToDefault()
{
    ArcStartings.clear();
    ArcEndings = 0;
}

// AInfo is reset before the search, so a miss can't leave values from an earlier call in it.
bool TrecVyx4ABCArcsInfo::GetArcABCInfoFromDepth(int32_t ADepth, TrecVyx4ArcABCInfo &AInfo) const
{
    AInfo.SetToDefault();
    for (const TrecVyx4ABCArcStartingsInfoItem &item : ArcStartings)
        if (item.Depth == ADepth) {
            AInfo = item.ABCInfo;
            return true;
        }
    return false;
}

void TrecVyx4ArcInfoItem::SetToDefault()
{
    BasicIndexRange = TQvRange();
    Depth_Start = -1;
    Depth_End = -1;
    ABCInfo.SetToDefault();
    bTie = false;
    bWrap = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}

// ---------------------------------------------------------------------------------
// Pairing and ordering of arcs

std::vector<TQvRange> Arc_PairArcMarks(const std::vector<TrecVyx4ArcMarkCount> &AItems)
{
    // One pass with a stack of the starts still open: an end closes the start opened
    // last, which is the nearest earlier one. A symbol's own starts are pushed after its
    // ends are handled, so an arc never starts and ends on the same symbol.
    struct TOpen
    {
        int32_t BasicIndex;
        int32_t Count;
    };
    // Worked through: two starts on symbol 0, an end on 3, an end and a start on 5 and an end on 7
    // give 0-3, 0-5 and 5-7. The entry for symbol 0 stays on the stack until its count has fallen
    // from 2 to 0.
    std::vector<TOpen> open;
    std::vector<TQvRange> result;
    for (const TrecVyx4ArcMarkCount &item : AItems) {
        for (int32_t e = 0; e < item.EndCount && !open.empty(); ++e) {
            TOpen &top = open.back();
            result.push_back(TQvRange::Create2(top.BasicIndex, item.BasicIndex));
            // The reference into the stack is dead after the pop, so the range has to be stored
            // before this.
            if (--top.Count == 0)
                open.pop_back();
        }
        // A symbol without starts must not be pushed: its count would go from 0 to -1 on the next
        // end, never meet the test for 0, and block the starts below it.
        if (item.StartCount > 0)
            open.push_back(TOpen{item.BasicIndex, item.StartCount});
    }
    return result;
}

void ArcInfoArray_SortByStartIndex(std::vector<TrecVyx4ArcInfoItem> &AArray)
{
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecVyx4ArcInfoItem &a, const TrecVyx4ArcInfoItem &b) {
        if (a.BasicIndexRange.StartIndex != b.BasicIndexRange.StartIndex)
            return a.BasicIndexRange.StartIndex < b.BasicIndexRange.StartIndex;
        return a.BasicIndexRange.GetEndIndex() < b.BasicIndexRange.GetEndIndex();
    });
}

// With equal ends the later start comes first, so 4-8 stands before 2-8 and an inner arc precedes
// the one around it.
void ArcInfoArray_SortByEndIndex(std::vector<TrecVyx4ArcInfoItem> &AArray)
{
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecVyx4ArcInfoItem &a, const TrecVyx4ArcInfoItem &b) {
        if (a.BasicIndexRange.GetEndIndex() != b.BasicIndexRange.GetEndIndex())
            return a.BasicIndexRange.GetEndIndex() < b.BasicIndexRange.GetEndIndex();
        return a.BasicIndexRange.StartIndex > b.BasicIndexRange.StartIndex;
    });
}

void ArcInfoArray_ArcsStartingAt(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t ABasicIndex,
                                 std::vector<int32_t> &AIndexes)
{
    AIndexes.clear();
    for (size_t a = 0; a < AArray.size(); ++a)
        if (AArray[a].BasicIndexRange.StartIndex == ABasicIndex)
            AIndexes.push_back(int32_t(a));
    // Positions were collected in list order and the sort is stable, so arcs with the same end
    // keep their order in the list.
    std::stable_sort(AIndexes.begin(), AIndexes.end(), [&AArray](int32_t a, int32_t b) {
        return AArray[size_t(a)].BasicIndexRange.GetEndIndex() < AArray[size_t(b)].BasicIndexRange.GetEndIndex();
    });
}

int32_t ArcInfoArray_IndexOfRange(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t AIndex1, int32_t AIndex2)
{
    const int32_t first = std::min(AIndex1, AIndex2);
    const int32_t last = std::max(AIndex1, AIndex2);
    for (size_t a = 0; a < AArray.size(); ++a) {
        const TQvRange &r = AArray[a].BasicIndexRange;
        if (r.StartIndex == first && r.GetEndIndex() == last)
            return int32_t(a);
    }
    return -1;
}

// The exact-match test comes first because two equal ranges contain each other and would pass the
// crossing test below. Beside an existing 2-6, a new 3-5 is accepted as nested, while 4-8 is
// refused because it overlaps and neither holds the other.
bool ArcInfoArray_ArcCanBeAdded(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t AIndex1, int32_t AIndex2)
{
    if (AIndex1 < 0 || AIndex2 < 0 || AIndex1 == AIndex2 || ArcInfoArray_IndexOfRange(AArray, AIndex1, AIndex2) >= 0)
        return false;
    const TQvRange added = TQvRange::Create2(std::min(AIndex1, AIndex2), std::max(AIndex1, AIndex2));
    for (const TrecVyx4ArcInfoItem &arc : AArray) {
        const TQvRange &r = arc.BasicIndexRange;
        if (r.IntersectsWith(added) && !r.Include(added) && !added.Include(r))
            return false;
    }
    return true;
}

// With ties 2-4 and 4-7, a walk from 2 reaches 7 without a limit. With AMaxEnd 6 it stops at 4, as
// the second tie ends too late.
bool ArcInfoArray_FollowTies(const std::vector<TrecVyx4ArcInfoItem> &AArray, int32_t AStart, int32_t &AEnd,
                             int32_t AMaxEnd)
{
    AEnd = -1;
    int32_t current = AStart;
    std::vector<int32_t> starting;
    for (;;) {
        ArcInfoArray_ArcsStartingAt(AArray, current, starting);
        int32_t next = -1;
        // Candidates come by ascending end, so the first tie within the limit is also the shortest
        // step; slurs are passed over.
        for (int32_t a : starting) {
            const TrecVyx4ArcInfoItem &arc = AArray[size_t(a)];
            const int32_t end = arc.BasicIndexRange.GetEndIndex();
            if (arc.bTie && (AMaxEnd < 0 || end <= AMaxEnd)) {
                next = end;
                break;
            }
        }
        // Every arc ends after its start, so the walk moves right and ends.
        if (next <= current)
            break;
        current = next;
        AEnd = next;
    }
    return AEnd >= 0;
}
