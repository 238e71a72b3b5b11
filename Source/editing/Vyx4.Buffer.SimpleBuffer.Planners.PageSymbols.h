// Edit planners of the score model: page symbols and section clean-up. Each is a free
// function over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- page symbols and section clean-up
bool CanChangePageSymbolLocation(const TVyx4SimpleBuffer &AModel, int32_t APageSymbol,
                                 const TrecVyx4PagePos &NewLocation, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangePageSymbolPos(const TVyx4SimpleBuffer &AModel, int32_t APageSymbolIndex,
                            const TrecVyx4PagePos &NewPagePos, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanDuplicatePageSymbol(const TVyx4SimpleBuffer &AModel, int32_t APageSymbol_Source,
                            const TrecVyx4PagePos &NewPagePos, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanDuplicatePageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, const TrecVyx4PagePos &NewPagePos,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight);
bool CanDeletePageSymbol(const TVyx4SimpleBuffer &AModel, int32_t APageSymbolIndex,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanDeletePageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVyx4Highlight &NewHighlight);
bool CanEditMemo(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t APageSymbolIndex,
                 const TrecVyx4SectionItem_Page &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditMemo_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                           const TrecVyx4SectionItem_Page &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                           TrecVyx4Highlight &NewHighlight);
// The next page symbol of the page, wrapping; with no highlight the first one of the
// page shown in page mode (else the caret's page).
bool CanToggleHighlight_PageSymbol(const TVyx4SimpleBuffer &AModel, TrecVyx4Highlight &NewHighlight);
// A section emptied to its name; ".Title" keeps its "LinePos" line and ".Voice" its
// closing " $" line, so that it still starts a voice.
bool CanClearSection(const TVyx4SimpleBuffer &AModel, TVyx4ABCSectionType Section,
                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanClearSection_Attachments(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanClearSection_Lyric(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanClearSection_Page(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanClearSections_ForMakeTemplate(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems);
// Symbols whose bounds share no area with the paper (touching its edge only counts as
// outside) are deleted and counted.
bool CanClearOutOfPage_Attachments(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                   int32_t &Count);
bool CanClearOutOfPage_Page(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                            int32_t &Count);
bool CanCleanupOutOfPage_All(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                             int32_t &Count);
// In-place moves of a page symbol by 0.5 or 2.5 mm; refused when the moved symbol's
// centre falls on another page of the view.
bool CanInlineEditPageSymbol(const TVyx4SimpleBuffer &AModel, int32_t APageSymbolIndex, TVyx4InlineChangeAction Action,
                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditPageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem);
