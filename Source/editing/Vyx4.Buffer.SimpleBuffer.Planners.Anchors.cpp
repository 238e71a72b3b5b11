// Attachment anchors kept through edits of the voice. An attachments-section item names
// the basic symbol it hangs on by a horizontal location; once basic symbols are inserted
// or deleted before it, that location may name another symbol in the new text. The
// planners here rewrite the location of every item after the edit point as the absolute
// basic index it will have ("@@n"), and delete the items of deleted symbols; the reformat
// command later turns those anchors back into the barline-and-note form.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <climits>

namespace {

// Every attachments-section symbol hanging on a basic index at or after AFrom, in attach
// index order: AVisit(attach index, basic index).
template <class TVisit>
void AnchorsPlanner_ForItemsFrom(const TVyx4SimpleBuffer &ABuffer, int32_t AFrom, TVisit AVisit)
{
    for (int32_t a = 0; a < ABuffer.Attach_GetCount(); ++a) {
        if (!ABuffer.Attach_IsAttachments(a))
            continue;
        const int32_t b = ABuffer.Attach_GetBasicIndex(a);
        if (b >= 0 && b >= AFrom)
            AVisit(a, b);
    }
}

} // namespace

bool TVyx4SimpleBuffer::Attachments_CanChangeHorzLocation(int32_t AAttachIndex, const TrecVyx4HorzLocation &NewValue,
                                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachIndex) || !NewValue.IsValid())
        return false;
    const TQvRange token =
        GetABCTextRangeFromAttachmentsSymbolAndTokenType(Attach_GetSymbol(AAttachIndex), ttHorzLocation);
    if (token.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.Initialize(token, NewValue.ToABCText());
    return true;
}

bool TVyx4SimpleBuffer::Attachments_CanInsertBasicSymbol(int32_t AFrom, int32_t ASymbolCount,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    AnchorsPlanner_ForItemsFrom(*this, AFrom, [&](int32_t AAttachIndex, int32_t ABasicIndex) {
        TrecVyx4HorzLocation location;
        location.InitializeToAbsLocate_BasicIndex(
            int32_t(std::min<int64_t>(int64_t(ABasicIndex) + ASymbolCount, INT32_MAX)));
        TrecVyx4ABCTextReplaceItem item;
        if (Attachments_CanChangeHorzLocation(AAttachIndex, location, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    });
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::Attachments_CanDeleteBasicSymbol(int32_t AFrom, int32_t ACount,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    const int64_t end = int64_t(AFrom) + ACount; // one past the deleted range
    AnchorsPlanner_ForItemsFrom(*this, AFrom, [&](int32_t AAttachIndex, int32_t ABasicIndex) {
        TrecVyx4ABCTextReplaceItem item;
        if (ABasicIndex < end) {
            if (Attachments_CanDelete_FromAttachIndex(AAttachIndex, item))
                ABC_TextReplaceItems_Add(TextReplaceItems, item);
            return;
        }
        TrecVyx4HorzLocation location;
        location.InitializeToAbsLocate_BasicIndex(int32_t(std::max<int64_t>(int64_t(ABasicIndex) - ACount, 0)));
        if (Attachments_CanChangeHorzLocation(AAttachIndex, location, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    });
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::Attachments_CanDelete_FromAttachIndex(int32_t AAttachIndex,
                                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // Arcs, voltas and lyrics are written in the voice and the lyrics: only items of the
    // attachments section are removed here.
    if (!Attach_IsAttachments(AAttachIndex))
        return false;
    const TQvRange range = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(range);
    return true;
}
