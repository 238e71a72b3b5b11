// A list of text replacements made into the new text in one pass.
#include "notation/Vyx4.ABC.TextReplacePlan.h"

#include <algorithm>
#include <vector>

namespace {

// The first two items of a list (sorted for applying, the items beyond the text's end
// left out) that touch the same characters; false when none do. The declared ranges
// count, not the ranges clamped to the text: an insertion at the end of the text inside
// a range that reaches past it would be taken by that range.
bool TextReplace_FindOverlap(const TrecVyx4ABCTextReplaceItem *AFirst, const TrecVyx4ABCTextReplaceItem *ALast,
                             TrecVyx4ABCTextChange *AChange)
{
    // Walked from the lowest start up, a group of equal starts at a time: every item of a
    // group overlaps a range that started before it and reaches past its start, and no
    // two items of one group may both replace characters.
    const TrecVyx4ABCTextReplaceItem *reach = nullptr; // the range of an earlier start reaching furthest
    int64_t reachEnd = -1;
    for (const TrecVyx4ABCTextReplaceItem *group = ALast; group >= AFirst;) {
        const int32_t start = group->TextRange.StartIndex;
        const TrecVyx4ABCTextReplaceItem *replacing = nullptr;
        const TrecVyx4ABCTextReplaceItem *p = group;
        for (; p >= AFirst && p->TextRange.StartIndex == start; --p) {
            const TrecVyx4ABCTextReplaceItem *other = reachEnd > start ? reach : nullptr;
            if (!other && !p->IsInsertion() && replacing)
                other = replacing;
            if (other) {
                if (AChange) {
                    AChange->OverlapA = *other;
                    AChange->OverlapB = *p;
                }
                return true;
            }
            if (!p->IsInsertion())
                replacing = p;
        }
        if (replacing && int64_t(start) + replacing->TextRange.Length > reachEnd) {
            reach = replacing;
            reachEnd = int64_t(start) + replacing->TextRange.Length;
        }
        group = p;
    }
    return false;
}

} // namespace

TVyx4ABCTextReplaceOutcome ABC_TextReplaceItems_Build(const QString &AText, const TVyx4ABCTextReplaceItems &AList,
                                                      QString &ANewText, TrecVyx4ABCTextChange *AChange,
                                                      QString (*ANormalize)(const QString &))
{
    ANewText = AText;
    if (AChange)
        *AChange = TrecVyx4ABCTextChange();
    if (AList.empty())
        return atroNothing;
    const TVyx4ABCTextReplaceItems sorted = ABC_TextReplaceItems_SortForApply(AList);
    const int64_t n = AText.size();
    // The highest starts come first; those beyond the end of the text are skipped.
    size_t first = 0;
    while (first < sorted.size() && sorted[first].TextRange.StartIndex > n)
        ++first;
    if (first == sorted.size())
        return atroNothing;
    const TrecVyx4ABCTextReplaceItem *const top = sorted.data() + first;
    const TrecVyx4ABCTextReplaceItem *const bottom = sorted.data() + sorted.size() - 1;
    if (TextReplace_FindOverlap(top, bottom, AChange))
        return atroOverlap;

    // From the lowest start up: the text before an item, then its new text. Of the items at
    // one start the one applied last stands first; the replacing one, applied before the
    // insertions there, stands behind them. No range but the highest reaches the next
    // start (they do not overlap), so only that one is clamped to the text.
    QString (*const normalize)(const QString &) = ANormalize ? ANormalize : &ABC_TextReplace_NormalizeNewText;
    std::vector<QString> texts;
    texts.reserve(sorted.size() - first);
    qsizetype added = 0;
    for (const TrecVyx4ABCTextReplaceItem *p = bottom; p >= top; --p) {
        texts.push_back(normalize(p->NewText));
        added += texts.back().size();
    }
    QString out;
    out.reserve(qsizetype(n) + added);
    int64_t kept = 0; // the old text's characters up to here are in out or replaced
    size_t t = 0;
    if (AChange)
        AChange->Pieces.reserve(texts.size());
    for (const TrecVyx4ABCTextReplaceItem *p = bottom; p >= top; --p, ++t) {
        const int64_t start = p->TextRange.StartIndex;
        const int64_t len = std::min<int64_t>(p->TextRange.Length, n - start);
        out.append(QStringView(AText).mid(qsizetype(kept), qsizetype(start - kept)));
        out.append(texts[t]);
        if (AChange) {
            std::vector<TrecVyx4ABCTextReplaceItem> &pieces = AChange->Pieces;
            if (!pieces.empty() && pieces.back().TextRange.StartIndex == start) {
                pieces.back().TextRange.Length = int32_t(len);
                pieces.back().NewText += texts[t];
            } else {
                pieces.push_back(TrecVyx4ABCTextReplaceItem{TQvRange::Create(int32_t(start), int32_t(len)), texts[t]});
            }
        }
        kept = start + len;
    }
    const int64_t lowest = bottom->TextRange.StartIndex;
    if (AChange) {
        AChange->Start = int32_t(lowest);
        AChange->Removed = int32_t(kept - lowest);
        AChange->Added = int32_t(out.size() - lowest);
        AChange->CaretAfter = int32_t(lowest + texts.front().size());
    }
    out.append(QStringView(AText).mid(qsizetype(kept)));
    ANewText = std::move(out);
    return atroApplied;
}
