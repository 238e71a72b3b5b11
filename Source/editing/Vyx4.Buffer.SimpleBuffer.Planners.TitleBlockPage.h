// Edit planners of the score model: title blocks held as page symbols. Each is a free
// function over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// A title block held as a page symbol: setAdd appends NewValue to the ".Page" section
// (the index is not looked at); setChange rewrites and setRemove deletes the item of a
// page symbol that is a title block, NewValue then a title-block item as well.
bool CanEditTitleBlockAsPageSymbol(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                   int32_t APageSymbolIndex, const TrecVyx4SectionItem_Page &NewValue,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// The same on the highlighted title block; a removal clears the highlight.
bool CanEditTitleBlockAsPageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                             const TrecVyx4SectionItem_Page &NewValue,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVyx4Highlight &NewHighlight);
