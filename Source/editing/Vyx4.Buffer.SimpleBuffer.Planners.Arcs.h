// Edit planners of the score model: arcs, ties and tuplets. Each is a free function over a
// const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- arcs, ties and tuplets. An arc is a start mark in the token
// of its first note and an end mark in that of its last.
// Where the marks of a new arc between two notes go; false (both -1) when the arc
// cannot be added: not two notes in order, an arc there already, or a crossing.
bool CanAddArc(const TVyx4SimpleBuffer &AModel, int32_t AStartIndex, int32_t AEndIndex, int32_t &AEndInsertPos,
               int32_t &AStartInsertPos);
bool CanAddArc(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange);
bool CanAddArc_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems,
                     bool bWithTuplet);
// The arc spanning exactly the range removed, else one added; the start mark's item first.
bool CanToggleArc_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, bool bWithTuplet,
                        TVyx4ABCTextReplaceItems &AItems);
bool CanToggleArc_Selection(const TVyx4SimpleBuffer &AModel, bool bWithTuplet, TVyx4ABCTextReplaceItems &AItems,
                            TrecVyx4Selection &NewSelection);
bool CanAddArc_From_Forward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems);
bool CanAddArc_From_Backward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems);
bool CanAddArc_From_Highlight_Forward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
bool CanAddArc_From_Highlight_Backward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
// The one arc starting (ending) at the note reaches on to the next (back to the
// previous) note that can take it.
bool CanExtendArc_From_Forward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems);
bool CanExtendArc_From_Backward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems);
bool CanExtendArc_From_Highlight_Forward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
bool CanExtendArc_From_Highlight_Backward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
int32_t GetArcCountStartsFrom(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex);
int32_t GetArcCountEndsFrom(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex);
bool CanDeleteArc_FromArcInfoIndex(const TVyx4SimpleBuffer &AModel, int32_t AArcInfoIndex,
                                   TVyx4ABCTextReplaceItems &AItems);
// The arc over the index (not ending there) that starts last.
bool CanDeleteArc_FromInternalBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         TVyx4ABCTextReplaceItems &AItems);
bool CanDeleteArc_FromCaret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
// Every arc but the tuplets.
bool CanDeleteArc_All(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
bool CanAddTupletArc(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange);
// The quarter notes just typed on a beat become a tuplet of shorter notes.
bool CanAddTupletArc_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
bool CanSetArcABCInfo(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, const TrecVyx4ArcABCInfo &AInfo,
                      TrecVyx4ABCTextReplaceItem &AItem);
bool CanSetArcABCInfo_Highlight(const TVyx4SimpleBuffer &AModel, const TrecVyx4ArcABCInfo &AInfo,
                                TrecVyx4ABCTextReplaceItem &AItem, TrecVyx4Highlight &NewHighlight);
// The arc dialog's change (the start mark rewritten) or removal (both marks); never setAdd.
bool CanEditSymbol_Arc(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AAttachIndex,
                       const TrecVyx4ArcABCInfo &AInfo, TVyx4ABCTextReplaceItems &AItems);
bool CanEditSymbol_Arc_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                 const TrecVyx4ArcABCInfo &AInfo, TrecVyx4Highlight &NewHighlight,
                                 TVyx4ABCTextReplaceItems &AItems);
// The add-tuplet dialog's preview: the voice text as a tuplet of ATupletNumber with
// AUnderlineCount underlines; the text unchanged when either plan fails.
void ABCText_AddTupletArc_ForPreview(const QString &AVoiceText, int32_t AUnderlineCount, QString &AText,
                                     int32_t ATupletNumber);
