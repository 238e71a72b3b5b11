// Edit planners of the score model: branch attachments. Each is a free function over a
// const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- branch attachments. A branch's voice text holds at most
// Vyx4AttachBranch_MaxTextLength characters: a converted range is cut after the last
// whole symbol that fits, and an edit inside a branch that would pass it is refused.
bool CanEditAttachBranch(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem, const TrecVyx4SectionItem_Attachments &AItem,
                         int32_t AAttachBranch);
bool CanConvertRange_ToAttachBranch(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                    int32_t ASourceIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem, bool bAutoAlign,
                                    TVyx4AttachmentsOcupyTypes AOcupy, int32_t AInitBeatPos_8thCount,
                                    const TrecVyx4Meter &AInitMeter, const TGPPointF &AOffsetCoef);
bool CanConvertSelection_ToAttachBranch_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem, bool bAutoAlign,
                                              TVyx4AttachmentsOcupyTypes AOcupy, float AOffsetCoefY);
bool CanHideAndAddAttachBranch(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex,
                               TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanHideAndAddAttachBranch_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVyx4Highlight &NewHighlight);
// The branch drawn compressed as the melody of the second verse: that verse's part on
// the branch's line is locked low enough to leave room for it, and the branch moves
// down between the first verse and the second.
bool CanConvertAttachBranchToMelodyOfSecondVerse(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(const TVyx4SimpleBuffer &AModel,
                                                           TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                           TrecVyx4Highlight &NewHighlight);
// The coefficients that align the branch to the main voice; its last symbol keeps its
// own, since nothing follows it to align to.
bool CanAlignBranch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanAlignBranch_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                              TrecVyx4Highlight &NewHighlight);
bool CanEditAttachBranch_SetAutoAlign(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool bValue,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleAutoAlign(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_GetAutoAlign(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool &bValue);
bool CanEditAttachBranch_ChangeSubStyleToForceUse(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool bForce,
                                                  TVyx4NoteSubStyle ASubStyle,
                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_GetSubStyleToForceUse(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool &bForce,
                                               TVyx4NoteSubStyle &ASubStyle);
bool CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(const TVyx4SimpleBuffer &AModel,
                                                                    int32_t AAttachBranch,
                                                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(const TVyx4SimpleBuffer &AModel,
                                                                  int32_t AAttachBranch, const TGPPointF &AOffsetCoef,
                                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                                  TVyx4NoteSubStyle ASubStyle);
bool CanEditAttachBranch_AdjustAWCoef_All(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                          TVyx4ABCTextReplaceItems &TextReplaceItems, float ADelta);
bool CanEditAttachBranch_AdjustLengthAndPos(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems, float APosDelta,
                                            float ALengthDelta);
// Within the highlighted branch at an edit position (negative: home, before the first
// symbol); ranges come back in score-text coordinates.
bool CanEditAttachBranch_InsertSymbol_PureNote(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                               const TrecVyx4MusicPureNote &ANote);
bool CanEditAttachBranch_InsertSymbol_Barline(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos);
bool CanEditAttachBranch_InsertSymbol_AccompMarker(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                                   int32_t AEditPos, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                   int32_t &ANewEditPos, bool bRight);
bool CanEditAttachBranch_DeleteBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                           TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t &ANewEditPos,
                                           bool bForBackspace);
bool CanEditAttachBranch_AddArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_ExtendArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_AddOrRemoveChordPitch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                               const TrecVyx4Pitch &APitch);
bool CanEditAttachBranch_AddOrRemoveGracePitch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                               const TrecVyx4Pitch &APitch);
bool CanEditAttachBranch_ChangeOctave(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem, bool bDecrease);
bool CanEditAttachBranch_ToggleAccidental(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_SetDuration(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                     TVyx4Duration ADuration);
bool CanEditAttachBranch_ToggleDuration(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos, bool bDetail,
                                        bool bPrev);
bool CanEditAttachBranch_ToggleRightDot(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                        bool bEditPosIsRight);
bool CanEditAttachBranch_ToggleRightline(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                         bool bEditPosIsRight);
bool CanEditAttachBranch_ToggleUnderline(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                         bool bEditPosIsRight);
bool CanEditAttachBranch_Transpose(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems, bool bEditPosIsRight, bool bSemitone,
                                   int32_t AOffset);
// Every pitch of the branch's notes (chords and grace notes too, not drums or rests)
// ASemitones higher, each spelled anew from the pitch it sounds: a branch plays each pitch
// as written, without accidentals carried through a measure. False when the branch has
// nothing to move or a pitch cannot be written that high or low (AOutOfRange then true).
bool CanEditAttachBranch_MovePitches(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t ASemitones,
                                     TVyx4ABCTextReplaceItems &TextReplaceItems, bool &AOutOfRange);
bool CanEditAttachBranch_AdjustSymbolSpacing(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem, float AValue,
                                             TVyx4InlineChangeAction_AWCoef AAction);
bool CanEditAttachBranch_ToggleAllBarlineHideLevel(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_UnlockAll(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_GetDuration(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                     TVyx4Duration &ADuration);
bool CanEditAttachBranch_GetPitches(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                    TVyx4Pitches &APitches);
