// Edit planners of the score model: attachment add, change and remove. Each is a free
// function over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- attachment add, change and remove. A new item hangs
// on its basic symbol in the (barline, note) form, else by basic index, and is appended
// to the attachments section; a change rewrites the item's whole text, a remove
// deletes it. The _Highlight forms work on the highlight and give the one to set
// after the rebuild (an add: the new attachment; a remove: none).
bool CanEditAttachArc(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                      int32_t AAttachArc, TrecVyx4SectionItem_Attachments &NewValue,
                      TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBrace(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                        int32_t AAttachBrace, TrecVyx4SectionItem_Attachments &NewValue,
                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachDynamic(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                          int32_t AAttachDynamic, TrecVyx4SectionItem_Attachments &NewValue,
                          TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachFangZi(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachFangZi, TrecVyx4SectionItem_Attachments &NewValue,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachOften(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                        int32_t AAttachOften, TrecVyx4SectionItem_Attachments &NewValue,
                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// An added text must draw something.
bool CanEditAttachText(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                       int32_t AAttachText, TrecVyx4SectionItem_Attachments &NewValue,
                       TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachExtend(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachExtend, TrecVyx4SectionItem_Attachments &NewValue,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachArc_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                TrecVyx4SectionItem_Attachments &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                TrecVyx4Highlight &NewHighlight);
bool CanEditAttachBrace_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                  TrecVyx4SectionItem_Attachments &NewValue,
                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight);
bool CanEditAttachDynamic_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                    TrecVyx4SectionItem_Attachments &NewValue,
                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight);
bool CanEditAttachFangZi_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                   TrecVyx4SectionItem_Attachments &NewValue,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight);
bool CanEditAttachOften_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                  TrecVyx4SectionItem_Attachments &NewValue,
                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight);
bool CanEditAttachText_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                 TrecVyx4SectionItem_Attachments &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                 TrecVyx4Highlight &NewHighlight);
// The add needs a highlighted basic symbol.
bool CanEditAttachExtend_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                   TrecVyx4SectionItem_Attachments &NewValue,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight);
bool CanAddAttachArc(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4LineSymbolContinueStyle AContinueStyle,
                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAddAttachFangZi(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                        TVyx4LineSymbolContinueStyle AContinueStyle, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAddAttachBrace_HuaKuoHao(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, bool bDirectionIsLeft,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool GeneralLineSymbol_CanAdd_BasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         TVyx4GeneralLineType AType, float ALength, const QString &AText,
                                         TVyx4FangZiTextPos ATextPos, float ARotateAngle, float OffsetCoefX,
                                         float OffsetCoefY, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// An upright wave line as tall as the note's bounds.
bool CanAddVertWaveline(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanAddVertWaveline_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVyx4Highlight &NewHighlight);
bool CanDuplicateAttachmentsSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachments_Source, int32_t NewBasicIndex,
                                   const TGPPointF &NewOffsetCoef, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanDuplicateAttachmentsSymbol_Highlight(const TVyx4SimpleBuffer &AModel, int32_t NewBasicIndex,
                                             const TGPPointF &NewOffsetCoef,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVyx4Highlight &NewHighlight);
// Any attach symbol: a voice arc's two marks, else its whole text.
bool CanDeleteAttachSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                           TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteAttachSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVyx4Highlight &NewHighlight);
bool CanChangeAttachArc_TupletNumber(const TVyx4SimpleBuffer &AModel, int32_t AAttachArc, int32_t Value,
                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachArc_TupletNumber_Highlight(const TVyx4SimpleBuffer &AModel, int32_t Value,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                               TrecVyx4Highlight &NewHighlight);
// Voltas written on barlines. An add over a range that another volta meets fails; over
// the very range of one, with bRemoveDuplicateWhenAdd, it removes that one.
bool CanEditFangZi_MeasureRange(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                const TQvRange &MeasureRange, int32_t AFangZi, const QString &NewText_ABC,
                                TVyx4ABCTextReplaceItems &TextReplaceItems, bool bRemoveDuplicateWhenAdd);
bool CanAddFangZi_Selection(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, const QString &NewText_ABC,
                            TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection);
bool CanChangeOrRemoveFangZi_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                       const QString &NewText_ABC, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVyx4Highlight &NewHighlight);
// Cycles a symbol's highlight through its attachments and back; false for a
// remembered highlight that names no symbol of this model.
bool CanToggleHighlight_BasicAndAttach(const TVyx4SimpleBuffer &AModel, TrecVyx4Highlight &NewHighlight);
