// Widening a plan's deletions by the blank or the line break they would leave alone.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"

#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

bool PlanBlanks_IsBlank(QChar AChar) { return AChar == u' ' || AChar == u'\t'; }

// A word ends at a blank, a line break or the text's edge.
bool PlanBlanks_EndsWord(const QString &AText, int64_t APos)
{
    if (APos < 0 || APos >= AText.size())
        return true;
    const QChar c = AText.at(qsizetype(APos));
    return PlanBlanks_IsBlank(c) || c == u'\r' || c == u'\n';
}

// Whether [AStart, AEnd) meets another item of the list as the plan rules forbid: a
// shared character, or an insertion strictly inside.
bool PlanBlanks_MeetsOther(const TVyx4ABCTextReplaceItems &AItems, size_t AIndex, int64_t AStart, int64_t AEnd)
{
    for (size_t i = 0; i < AItems.size(); ++i) {
        if (i == AIndex || AItems[i].IsInvalid())
            continue;
        const TQvRange &r = AItems[i].TextRange;
        const int64_t start = r.StartIndex, end = int64_t(r.StartIndex) + r.Length;
        if (r.Length > 0 ? (start < AEnd && AStart < end) : (start > AStart && start < AEnd))
            return true;
    }
    return false;
}

// Widens AItems[AIndex] to [AStart, AEnd) when that lies in the text and meets no other item.
bool PlanBlanks_TryWiden(const QString &AText, TVyx4ABCTextReplaceItems &AItems, size_t AIndex, int64_t AStart,
                         int64_t AEnd)
{
    if (AStart < 0 || AEnd > AText.size() || PlanBlanks_MeetsOther(AItems, AIndex, AStart, AEnd))
        return false;
    AItems[AIndex].TextRange = TQvRange::Create(int32_t(AStart), int32_t(AEnd - AStart));
    return true;
}

// A deletion of characters, in the text.
bool PlanBlanks_IsDeletion(const QString &AText, const TrecVyx4ABCTextReplaceItem &AItem)
{
    const TQvRange &r = AItem.TextRange;
    return !AItem.IsInvalid() && AItem.NewText.isEmpty() && r.Length > 0 && r.StartIndex >= 0 &&
           int64_t(r.StartIndex) + r.Length <= AText.size();
}

} // namespace

bool PlanBlanks_DeleteWordWithOneBlank(const QString &AText, TVyx4ABCTextReplaceItems &AItems, size_t AIndex)
{
    if (AIndex >= AItems.size() || !PlanBlanks_IsDeletion(AText, AItems[AIndex]))
        return false;
    const TQvRange r = AItems[AIndex].TextRange;
    const int64_t start = r.StartIndex, end = int64_t(r.StartIndex) + r.Length;
    // Inside a word (a note glued to its neighbour) no blank belongs to the deleted part.
    if (!PlanBlanks_EndsWord(AText, start - 1) || !PlanBlanks_EndsWord(AText, end))
        return false;
    if (end < AText.size() && PlanBlanks_IsBlank(AText.at(qsizetype(end))) &&
        PlanBlanks_TryWiden(AText, AItems, AIndex, start, end + 1))
        return true;
    return start > 0 && PlanBlanks_IsBlank(AText.at(qsizetype(start - 1))) &&
           PlanBlanks_TryWiden(AText, AItems, AIndex, start - 1, end);
}

void PlanBlanks_DeleteWordsWithOneBlank(const QString &AText, TVyx4ABCTextReplaceItems &AItems)
{
    // From the end of the text back: a word that is the last of its line takes the blank
    // before it, and the word before it then the blank before that one.
    std::vector<size_t> order(AItems.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return AItems[a].TextRange.StartIndex > AItems[b].TextRange.StartIndex;
    });
    for (const size_t i : order)
        PlanBlanks_DeleteWordWithOneBlank(AText, AItems, i);
}

bool PlanBlanks_DeleteLineWithLineBreak(const QString &AText, TVyx4ABCTextReplaceItems &AItems, size_t AIndex,
                                        bool bMayTakeBreakBefore)
{
    if (AIndex >= AItems.size() || !PlanBlanks_IsDeletion(AText, AItems[AIndex]))
        return false;
    const TQvRange r = AItems[AIndex].TextRange;
    int64_t start = r.StartIndex, end = int64_t(r.StartIndex) + r.Length;
    const auto isBreak = [&](int64_t APos) {
        return APos >= 0 && APos < AText.size() && (AText.at(qsizetype(APos)) == u'\r' || AText.at(qsizetype(APos)) == u'\n');
    };
    // The line's other characters must all be blanks: they go with it.
    while (start > 0 && PlanBlanks_IsBlank(AText.at(qsizetype(start - 1))))
        --start;
    while (end < AText.size() && PlanBlanks_IsBlank(AText.at(qsizetype(end))))
        ++end;
    if (start > 0 && !isBreak(start - 1))
        return false;
    if (end < AText.size() && !isBreak(end))
        return false;
    if (isBreak(end) && PlanBlanks_TryWiden(AText, AItems, AIndex, start, end + 1))
        return true;
    // The text's last line: the break before it goes instead.
    return bMayTakeBreakBefore && end == AText.size() && start > 0 &&
           PlanBlanks_TryWiden(AText, AItems, AIndex, start - 1, end);
}

void PlanBlanks_DeleteLinesWithLineBreak(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    const TVyx4ABCBuffer *buffer = AModel.ABCBuffer();
    if (!buffer)
        return;
    for (size_t i = 0; i < AItems.size(); ++i)
        PlanBlanks_DeleteLineWithLineBreak(buffer->ABCText(), AItems, i);
}

void PlanBlanks_DeleteLineWithLineBreak(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem)
{
    const TVyx4ABCBuffer *buffer = AModel.ABCBuffer();
    if (!buffer)
        return;
    // Widened alone, the item may later join the deletions of the lines around it (a batch
    // of removed attachments): it takes only the break after its own line, which no other
    // line's deletion takes, never the one before it that the previous line's deletion takes.
    TVyx4ABCTextReplaceItems one{AItem};
    PlanBlanks_DeleteLineWithLineBreak(buffer->ABCText(), one, 0, false);
    AItem = one.front();
}
