// A title block held as a page symbol (one of the ".Page" items that let a page carry
// several songs): added, rewritten or removed as one item line.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"

bool TVyx4SimpleBuffer::CanEditTitleBlockAsPageSymbol(TVyx4SymbolEditType AEditType, int32_t APageSymbolIndex,
                                                      const TrecVyx4SectionItem_Page &NewValue,
                                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd) {
        if (!FABCBuffer)
            return false;
        TextReplaceItem = FABCBuffer->SectionPage_AddItem(NewValue);
        return !TextReplaceItem.IsInvalid();
    }
    if ((AEditType != setChange && AEditType != setRemove) || !PageBuffer_CheckIndex(APageSymbolIndex) ||
        !PageBuffer_IsTitleBlock(APageSymbolIndex) || !NewValue.IsTitleBlock())
        return false;
    const TQvRange range = GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.Initialize(range, AEditType == setChange ? NewValue.ToABCText() : QString());
    return true;
}

bool TVyx4SimpleBuffer::CanEditTitleBlockAsPageSymbol_Highlight(TVyx4SymbolEditType AEditType,
                                                                const TrecVyx4SectionItem_Page &NewValue,
                                                                TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                                TrecVyx4Highlight &NewHighlight) const
{
    NewHighlight = InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd || !Highlight_IsTitleBlock() ||
        !CanEditTitleBlockAsPageSymbol(AEditType, Highlight_GetPageSymbolIndex(), NewValue, TextReplaceItem))
        return false;
    if (AEditType == setRemove)
        NewHighlight.Clear();
    return true;
}
