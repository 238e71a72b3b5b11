// Edit planners of the score model: cut and paste through the model's internal clipboards.
// Each is a free function over a const model that plans its edit as text replacements
// (editing/README.md); the cuts alone take the model itself, for a cut first copies into
// its clipboard (the model's own copy, also when the deletion is then refused).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- standard mode: a range of basic symbols with its attachments and verses
// The selection into the clipboard, then its deletion planned.
bool ClipBoard_StandardMode_CanCut(TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVyx4Selection &NewSelection);
// The clipboard's voice with a blank either side at the caret, its attachments and its
// verses relocated there; into an empty document the voice is appended.
bool ClipBoard_StandardMode_CanPaste(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVyx4Selection &NewSelection);

// ---- extend mode: the attachments of one basic symbol
// Every attachments item on the symbol into the clipboard, then their deletion planned.
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                                TVyx4ABCTextReplaceItems &TextReplaceItems);
// Branches only onto a note or barline, arcs only onto a note.
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                                  TVyx4ABCTextReplaceItems &TextReplaceItems);
// The same on the highlighted basic symbol (none while a selection stands); the highlight stays.
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(TVyx4SimpleBuffer &AModel,
                                                                          TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                          TrecVyx4Highlight &NewHighlight);
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(const TVyx4SimpleBuffer &AModel,
                                                                            TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                            TrecVyx4Highlight &NewHighlight);
