// Edit planners of the score model: note changes. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- the parameter-dialog edits of a range of notes. Twice or
// half every note's length, refused when one has no such value.
bool CanZoomDuration_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, bool bHalve,
                           TVyx4ABCTextReplaceItems &AItems);
// Beams joined within groups of AGroups eighths (the list repeats), broken after the
// note that ends a group.
bool CanSetUnderlineGroup_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                const std::vector<int32_t> &AGroups, TVyx4ABCTextReplaceItems &AItems);
// Each black key of the main voice's pitches (chords too) spelt as its sharp or flat.
bool CanRewriteAccidental_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                const TrecVyx4RewriteAccidentAttr &AAttr, TVyx4ABCTextReplaceItems &AItems);

// ---- note changes: one part of a note token rewritten (pitches,
// octave, accidental, duration, grace group, articulations), transposing, and notes
// turned into the grace group of a neighbour. Base forms take a note's basic index;
// range forms skip what is not a note and are true when a note gave an item.
bool CanChangeNote_Pitch(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TrecVyx4Pitch &APitch,
                         TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_Pitch_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const TrecVyx4Pitch &APitch,
                               TVyx4ABCTextReplaceItems &AItems);
// The caret then stands at the selection's tail.
bool CanChangeNote_Pitch_Selection(const TVyx4SimpleBuffer &AModel, const TrecVyx4Pitch &APitch,
                                   TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection);
bool CanChangeNote_Pitches(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TVyx4Pitches &APitches,
                           TrecVyx4ABCTextReplaceItem &AItem);
// Grace and main pitches one octave down or up; a chord moves whole or not at all.
bool CanChangeNote_Octave(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, bool bDecrease,
                          TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_Octave_Caret(const TVyx4SimpleBuffer &AModel, bool bDecrease, TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_Octave_Selection(const TVyx4SimpleBuffer &AModel, bool bDecrease, TVyx4ABCTextReplaceItems &AItems);
// Not for chords, rests or drums.
bool CanChangeNote_SetAccidental(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4Accidental AAccidental,
                                 TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_SetAccidental_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                       TVyx4Accidental AAccidental, TVyx4ABCTextReplaceItems &AItems);
bool CanChangeNote_SetAccidental_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4Accidental AAccidental,
                                                  TVyx4ABCTextReplaceItems &AItems);
// The accidental after the first plain note's one, set on the whole scope.
bool CanChangeNote_ToggleAccidental_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
bool CanChangeNote_SetDuration(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4Duration ADuration,
                               TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_SetDuration_Caret(const TVyx4SimpleBuffer &AModel, TVyx4Duration ADuration,
                                     TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_SetDuration_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4Duration ADuration,
                                     TVyx4ABCTextReplaceItems &AItems);
bool CanChangeNote_SetDuration_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4Duration ADuration,
                                                TVyx4ABCTextReplaceItems &AItems);
// The grace group's last pitch removed when it is APitch, else APitch appended (at
// most 8).
bool CanChangeNote_AddOrRemoveGracePitch(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         const TrecVyx4Pitch &APitch, TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_AddOrRemoveGracePitch_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Pitch &APitch,
                                               TrecVyx4ABCTextReplaceItem &AItem);
bool CanSetPitchesOfLeftGrace(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TVyx4Pitches &APitches,
                              TrecVyx4ABCTextReplaceItem &AItem);
// A chord pitch appended (at most 8; a second time only with the document's same-pitch
// option) or removed (never the only one).
bool CanChangeNote_AddOrRemoveChordPitch(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         const TrecVyx4Pitch &APitch, TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_AddOrRemoveChordPitch_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Pitch &APitch,
                                               TrecVyx4ABCTextReplaceItem &AItem);
// AOffset scale steps (semitones with bSemitone); a drum note takes the next or
// previous drum character when bAllowDrumChar. Grace pitches stay.
bool CanTranspose(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, int32_t AOffset, bool bSemitone,
                  bool bAllowDrumChar, TrecVyx4ABCTextReplaceItem &AItem);
// Drum characters change only in a range of one symbol.
bool CanTranspose_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, int32_t AOffset, bool bSemitone,
                        TVyx4ABCTextReplaceItems &AItems);
bool CanTranspose_CaretOrSelection(const TVyx4SimpleBuffer &AModel, int32_t AOffset, bool bSemitone,
                                   TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection,
                                   bool bAllDocWhenNoSelection);
// setAdd: AArticulation written into the note ABasicIndex (removed again when it is
// there and bRemoveDuplicateWhenAdd); setChange and setRemove: the articulation attach
// symbol AAttachIndex replaced by AArticulation or removed.
bool CanEditArticulation(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                         bool bRemoveDuplicateWhenAdd, TrecVyx4ABCTextReplaceItem &AItem,
                         TVyx4Articulation AArticulation, int32_t AAttachIndex);
bool CanAddArticulation_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4Articulation AArticulation,
                              TVyx4ABCTextReplaceItems &AItems);
bool CanAddArticulation_Caret(const TVyx4SimpleBuffer &AModel, TVyx4Articulation AArticulation,
                              TrecVyx4ABCTextReplaceItem &AItem);
bool CanAddArticulation_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4Articulation AArticulation,
                                         bool bRemoveDuplicateWhenAdd, TVyx4ABCTextReplaceItems &AItems);
bool CanAddArticulation_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4Articulation AArticulation,
                                  TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeOrRemoveArticulation_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                             TVyx4Articulation AArticulation, TrecVyx4ABCTextReplaceItem &AItem,
                                             TrecVyx4Highlight &NewHighlight);
// The note's one articulation to the next of the cycle (none gives BoYin; the last,
// nothing); false for two or more.
bool CanChangeNote_ToggleArticulation(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                      TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangeNote_ToggleArticulation_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem);
// Up to 8 plain notes of one duration become the grace group of the note after them
// (an empty range at a note clears its group), or the right grace of the note before.
bool CanConvertRangeToGrace(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems);
bool CanConvertRangeToGrace_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                      TrecVyx4Selection &NewSelection);
bool CanConvertRangeToRightGrace(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                 TVyx4ABCTextReplaceItems &AItems);
bool CanConvertSelectionToRightGrace(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                     TrecVyx4Selection &NewSelection);
// The voice text with its notes from AFirstNote on turned into the drum characters of
// ADrumText (the change-to-drum dialog's preview); unchanged when that plans nothing.
QString ABCText_ConvertNoteToDrum_ForPreview(const QString &AVoiceText, int32_t AFirstNote, const QString &ADrumText);
