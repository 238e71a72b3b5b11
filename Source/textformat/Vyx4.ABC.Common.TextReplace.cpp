// Text replacement items: the form in which every edit of a score reaches the text.
#include "textformat/Vyx4.ABC.Common.h"

#include <algorithm>

void TrecVyx4ABCTextReplaceItem::Initialize(const TQvRange &ARange, const QString &AText)
{
    TextRange = ARange;
    NewText = AText;
}

void TrecVyx4ABCTextReplaceItem::InitializeForDelete(const TQvRange &ARange) { Initialize(ARange, QString()); }

// A zero length consumes nothing, so the text goes in before the character at APosition.
void TrecVyx4ABCTextReplaceItem::InitializeForInsert(int32_t APosition, const QString &AText)
{
    Initialize(TQvRange::Create(APosition, 0), AText);
}

void TrecVyx4ABCTextReplaceItem::SetToInvalid()
{
    TextRange = TQvRange::Create(-1, -1);
    NewText.clear();
}

bool TrecVyx4ABCTextReplaceItem::IsInvalid() const
{
    // An empty range with empty text counts as invalid because applying it would change nothing.
    return TextRange.StartIndex < 0 || TextRange.Length < 0 || (TextRange.Length == 0 && NewText.isEmpty());
}

void TrecVyx4ABCTextReplaceItem::AdjustTextStartPos(int32_t AOffset)
{
    // The sum is formed in 64 bits so that it cannot overflow before it is saturated. A shift that
    // leaves the start negative makes the item invalid, and it is then dropped when the list is
    // applied.
    TextRange.StartIndex = kvrange_detail::Saturate(int64_t(TextRange.StartIndex) + AOffset);
}

void ABC_TextReplaceItems_Add(TVyx4ABCTextReplaceItems &AList, const TrecVyx4ABCTextReplaceItem &AItem)
{
    if (!AItem.IsInvalid())
        AList.push_back(AItem);
}

void ABC_TextReplaceItems_AddItems(TVyx4ABCTextReplaceItems &AList, const TVyx4ABCTextReplaceItems &AOther)
{
    // Appending to the list being walked could reallocate it and invalidate the loop's iterators.
    // The copy is a different object, so the nested call takes the normal path.
    if (&AList == &AOther) {
        const TVyx4ABCTextReplaceItems copy = AOther;
        ABC_TextReplaceItems_AddItems(AList, copy);
        return;
    }
    for (const TrecVyx4ABCTextReplaceItem &item : AOther)
        ABC_TextReplaceItems_Add(AList, item);
}

void ABC_TextReplaceItems_Shift(TVyx4ABCTextReplaceItems &AList, int32_t AOffset)
{
    for (TrecVyx4ABCTextReplaceItem &item : AList)
        item.AdjustTextStartPos(AOffset);
}

void ABC_TextReplaceItems_SetTwo(TVyx4ABCTextReplaceItems &AList, const TrecVyx4ABCTextReplaceItem &AFirst,
                                 const TrecVyx4ABCTextReplaceItem &ASecond)
{
    const TrecVyx4ABCTextReplaceItem a = AFirst, b = ASecond; // either may live in AList
    AList.clear();
    ABC_TextReplaceItems_Add(AList, a);
    ABC_TextReplaceItems_Add(AList, b);
}

void ABC_TextReplaceItems_FromDeleteRanges(TVyx4ABCTextReplaceItems &AList, const TArrayOfTQvRange &ARanges)
{
    AList.clear();
    AList.reserve(ARanges.size());
    for (const TQvRange &r : ARanges) {
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForDelete(r);
        // Added without the validity test, so the list keeps one item per range; empty ranges are
        // dropped later by the sort.
        AList.push_back(item);
    }
}

// Orders the items from the end of the text to its start, so that applying one does not move the
// start of those still to come. In "abcdef", deleting 1 character at 4 and then 2 at 1 gives
// "abcdf" and then "adf", with both positions counted in the original text.
TVyx4ABCTextReplaceItems ABC_TextReplaceItems_SortForApply(const TVyx4ABCTextReplaceItems &AList)
{
    TVyx4ABCTextReplaceItems sorted;
    sorted.reserve(AList.size());
    for (const TrecVyx4ABCTextReplaceItem &item : AList)
        if (!item.IsInvalid())
            sorted.push_back(item);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TrecVyx4ABCTextReplaceItem &a, const TrecVyx4ABCTextReplaceItem &b) {
                         if (a.TextRange.StartIndex != b.TextRange.StartIndex)
                             return a.TextRange.StartIndex > b.TextRange.StartIndex;
                         // At one start, whatever consumes characters goes first: an insertion
                         // applied before it would be consumed in place of the original text.
                         if (a.IsInsertion() != b.IsInsertion())
                             return !a.IsInsertion();
                         // Makes the result independent of list order for insertions at one
                         // position. "A" is applied before "B", and "B" then lands in front of it,
                         // giving "BA".
                         return QString::compare(a.NewText, b.NewText, Qt::CaseSensitive) < 0;
                     });
    return sorted;
}

QString ABC_TextReplace_NormalizeNewText(const QString &S)
{
    return ABC_AdjustLineBreak(S);
}

void ABC_TextReplaceItems_Apply(QString &AText, const TVyx4ABCTextReplaceItems &AList)
{
    for (const TrecVyx4ABCTextReplaceItem &item : ABC_TextReplaceItems_SortForApply(AList)) {
        const int64_t start = item.TextRange.StartIndex;
        // A start equal to the size passes and appends; one beyond it has no place in the text and
        // is skipped.
        if (start > AText.size())
            continue;
        // A range reaching past the end is cut to the characters that remain: start 4, length 10
        // in a text of 6 replaces 2.
        const int64_t len = std::min<int64_t>(item.TextRange.Length, AText.size() - start);
        AText.replace(qsizetype(start), qsizetype(len), ABC_TextReplace_NormalizeNewText(item.NewText));
    }
}
