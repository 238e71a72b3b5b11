// A title block held as a page symbol (one of the ".Page" items that let a page carry
// several songs): added, rewritten or removed as one item line.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.TitleBlockPage.h"

#include "notation/Vyx4.ABC.Buffer.h"

// Plans a single text replacement and leaves the const model untouched, handing the item back
// through the out-parameter. The index-based function checks the target and builds the item; the
// highlight variant passes it the highlighted symbol's index, then settles the highlight.
bool CanEditTitleBlockAsPageSymbol(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                   int32_t APageSymbolIndex, const TrecVyx4SectionItem_Page &NewValue,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Reset first, so a refusal below never hands back an item from an earlier call.
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd) {
        if (!AModel.ABCBuffer())
            return false;
        TextReplaceItem = AModel.ABCBuffer()->SectionPage_AddItem(NewValue);
        return !TextReplaceItem.IsInvalid();
    }
    // A removal needs a title block in NewValue too, though its text goes unused.
    if ((AEditType != setChange && AEditType != setRemove) || !AModel.PageBuffer_CheckIndex(APageSymbolIndex) ||
        !AModel.PageBuffer_IsTitleBlock(APageSymbolIndex) || !NewValue.IsTitleBlock())
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    // An empty replacement text deletes the whole range.
    TextReplaceItem.Initialize(range, AEditType == setChange ? NewValue.ToABCText() : QString());
    return true;
}

bool CanEditTitleBlockAsPageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                             const TrecVyx4SectionItem_Page &NewValue,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVyx4Highlight &NewHighlight)
{
    // Copied before the checks, so a refusal or a setChange returns the current highlight.
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd || !AModel.Highlight_IsTitleBlock() ||
        !CanEditTitleBlockAsPageSymbol(AModel, AEditType, AModel.Highlight_GetPageSymbolIndex(), NewValue,
                                       TextReplaceItem))
        return false;
    // The highlighted symbol goes with its text, so the highlight must not outlive it.
    if (AEditType == setRemove)
        NewHighlight.Clear();
    return true;
}
