// Deleting one basic symbol from the voice text.
// A deleted symbol takes with it the marks of the arcs (ties, slurs, tuplets)
// that start or end at it, whose other mark stands in another symbol's text, and the
// attachments hanging on it; later attachments keep their symbols.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"

bool TVyx4SimpleBuffer::CanDeleteBasicSymbol(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndex))
        return false;
    // The Return closing the score stays: the voice text always ends with one.
    if (Basic_IsLast(ABasicIndex) && Basic_IsReturn(ABasicIndex))
        return false;
    if (GetABCTextRangeFromBasicIndex(ABasicIndex, true).IsInvalidOrEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(AItems, GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex));
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return !AItems.empty();
}
