// Edit planners of the score model: attachment anchors. Each is a free function over a
// const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- attachment anchors. Inserting or deleting basic symbols
// re-anchors every attachments-section item after the edit point to its basic index
// in the new text ("@@n"), so that no attachment lands on another symbol.
// The item's location token rewritten; false for any other attach symbol, an invalid
// location or an item without (or with an empty) location token.
bool Attachments_CanChangeHorzLocation(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                       const TrecVyx4HorzLocation &NewValue,
                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Items on basic indexes at or after AFrom move ASymbolCount on; true when any did.
bool Attachments_CanInsertBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ASymbolCount,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems);
// The same for ANoteCount notes (no barline nor Return among them) going in: an item
// whose location still names its symbol in the new text (it counts from a later measure,
// and the measures are cut as before) keeps it, so that typing a note rewrites the items
// of its own measure only.
bool Attachments_CanInsertNotes(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ANoteCount,
                                TVyx4ABCTextReplaceItems &TextReplaceItems);
// Items on [AFrom, AFrom + ACount) are deleted, later ones move ACount back; true when
// any item was planned.
bool Attachments_CanDeleteBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ACount,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems);
// The item's whole text deleted; false for an invalid or empty range.
bool Attachments_CanDelete_FromAttachIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                           TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool Attachments_CanDelete_FromAttachmentsIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachmentsIndex,
                                                TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Every item with a symbol re-anchored in the (barline, note offset) form; every item
// without one deleted; both with the section's blank lines removed.
bool Attachments_NormalizeHorzLocation(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool Attachments_CleanUpInvalidSectionItem(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(const TVyx4SimpleBuffer &AModel,
                                                            TVyx4ABCTextReplaceItems &TextReplaceItems);
// Offsets, in digit widths and heights, written "(%.2f,%.2f)".
bool Attachments_CanSetOffsetCoef(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, const TGPPointF &NewOffsetCoef,
                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool Attachments_CanChangeOffsetCoef(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                     const TGPPointF &Delta_OffsetCoef, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool AttachmentsOfSingleBasicSymbol_CanMove(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                            const TGPPointF &Delta_OffsetCoef,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems);
bool AttachmentsOfSingleBasicSymbol_CanRemove(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems);
// The item's whole header (keyword, location, offset) rewritten.
bool CanChangeAttachmentsHeader(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                const TrecVyx4SectionItem_Attachments_Header &NewValue,
                                TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachmentsOffsetCoefX(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                     TVyx5AttachmentsOperationObjectSet Objects, float NewValue, bool bNewValueIsDelta,
                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Refused when the new place leaves the paper (left <= x < right, top <= y < bottom).
bool CanChangeAttachmentsSymbolOffsetCoef(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                          const TGPPointF &NewOffsetCoef, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// Re-anchored on NewAttachTo of the same page, the offset corrected so that it is drawn
// where it was.
bool CanChangeAttachmentsSymbolAttachTo(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, int32_t NewAttachTo,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// An often-used mark or right grace nearer a neighbour of its line than its own symbol
// moves to that neighbour (ties keep it).
bool CheckAttachments_TooFar(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, int32_t &NewAttachTo,
                             TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CheckAllAttachments_TooFar(const TVyx4SimpleBuffer &AModel, int32_t &ItemsCount,
                                TVyx4ABCTextReplaceItems &TextReplaceItems);
// The batch-attachment tool: kinds, areas and counts (text, extend, branch, often,
// dynamic).
bool AttachmentsOperation_AttachmentsIsTypeOf(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                              TVyx5AttachmentsOperationObjectSet Objects);
bool AttachmentsOperation_SymbolWithinSelectingArea(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                                    const TrecVyx4RectAtPage &ASelectingArea);
bool AttachmentsOperation_SelectingAreaIsNoSymbol(const TVyx4SimpleBuffer &AModel,
                                                  const TrecVyx4RectAtPage &ASelectingArea);
std::array<int32_t, 5> AttachmentsOperation_GetItemsCount_FromSelectingArea(const TVyx4SimpleBuffer &AModel,
                                                                            const TrecVyx4RectAtPage &ASelectingArea);
std::array<int32_t, 5> AttachmentsOperation_GetItemsCount_FromBasicRange(const TVyx4SimpleBuffer &AModel,
                                                                         const TQvRange &ABasicIndexRange);
std::array<int32_t, 5> AttachmentsOperation_GetItemsCount_FromSelection(const TVyx4SimpleBuffer &AModel);
