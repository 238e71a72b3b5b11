// Text replacement items: the form in which every edit of a score reaches the text.
#include "notation/Vyx4.ABC.Common.h"

#include "notation/Vyx4.ABC.TextReplacePlan.h"

#include <algorithm>

void TrecVyx4ABCTextReplaceItem::Initialize(const TQvRange &ARange, const QString &AText)
{
    TextRange = ARange;
    NewText = AText;
}

void TrecVyx4ABCTextReplaceItem::InitializeForDelete(const TQvRange &ARange) { Initialize(ARange, QString()); }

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
    return TextRange.StartIndex < 0 || TextRange.Length < 0 || (TextRange.Length == 0 && NewText.isEmpty());
}

void TrecVyx4ABCTextReplaceItem::AdjustTextStartPos(int32_t AOffset)
{
    TextRange.StartIndex = kvrange_detail::Saturate(int64_t(TextRange.StartIndex) + AOffset);
}

namespace {

// The heading a text opens with when it appends a section of its own (a line break, the
// section's name, a line break); empty for any other text.
QStringView TextReplaceSectionHeading(const QString &AText)
{
    if (AText.size() < 3 || AText[0] != u'\r' || AText[1] != u'.')
        return {};
    const qsizetype end = AText.indexOf(u'\r', 1);
    if (end < 0)
        return {};
    const QStringView name = QStringView(AText).mid(1, end - 1);
    for (const QStringView known : ABC_GetSectionNames())
        if (name == known)
            return QStringView(AText).left(end + 1);
    return {};
}

} // namespace

// A valid item goes in. One that appends a missing section (its text opens with the
// section's heading) joins an earlier one of the list appending the same section at the
// same place: its lines go in under the one heading.
void ABC_TextReplaceItems_Add(TVyx4ABCTextReplaceItems &AList, const TrecVyx4ABCTextReplaceItem &AItem)
{
    if (AItem.IsInvalid())
        return;
    // A text without the section gets it appended by each item that adds to it, every
    // one with its own heading; the reader keeps only the last of two sections of one
    // name. Two such items of one plan go in as one section with both items' lines.
    if (AItem.IsInsertion()) {
        if (const QStringView heading = TextReplaceSectionHeading(AItem.NewText); !heading.isEmpty())
            for (TrecVyx4ABCTextReplaceItem &earlier : AList)
                if (earlier.IsInsertion() && earlier.TextRange.StartIndex == AItem.TextRange.StartIndex &&
                    TextReplaceSectionHeading(earlier.NewText) == heading) {
                    // An item whose last line has no line break of its own (it ends the text).
                    if (!earlier.NewText.endsWith(u'\r'))
                        earlier.NewText += u'\r';
                    earlier.NewText += QStringView(AItem.NewText).mid(heading.size());
                    return;
                }
    }
    AList.push_back(AItem);
}

void ABC_TextReplaceItems_AddItems(TVyx4ABCTextReplaceItems &AList, const TVyx4ABCTextReplaceItems &AOther)
{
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
        AList.push_back(item);
    }
}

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
    // A list that makes no text (nothing applies, or two items overlap) leaves it as it is.
    QString text;
    if (ABC_TextReplaceItems_Build(AText, AList, text) == atroApplied)
        AText = std::move(text);
}
