// Edit planners of the score model: lyrics. Each is a free function over a const model that
// plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The lyric verses' follow-up of ANoteCount notes (0 for other symbols) inserted at
// ABasicIndex, appended to AItems: the verses that follow (by the lyric lock mode of
// the view status) keep their lyrics on their notes.
void Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                       int32_t ANoteCount, TVyx4ABCTextReplaceItems &AItems);
// The follow-ups of deleting one symbol (ANoteOffset -1 for a note, 0 otherwise) and
// of deleting a range (ANoteOffset minus the range's note count).
void Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                       int32_t ANoteOffset, TVyx4ABCTextReplaceItems &AItems);
void Lyrics_AddVerseReplaceItems_ForDeleteRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                                int32_t ANoteOffset, TVyx4ABCTextReplaceItems &AItems);
// ---- lyric planners: verse lines and lyric items of the
// ".Words" section. A verse is named by its verse buffer index, a lyric by its attach
// index, a place in a verse from 0.
// Appends the verse the value describes (its start comes with the value); false
// without words. The basic index and bUseBarlineCountToSkip do not change it.
bool CanAddLyricsVerse(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TrecVyx4LyricVerseInfo &AInfo,
                       TrecVyx4ABCTextReplaceItem &AItem, bool bUseBarlineCountToSkip);
// Add, rewrite or delete a verse; from the caret (an empty selection, a new verse at
// the next note) or the highlight (add on a note, change or remove on a lyric).
bool CanEditLyricVerse(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                       TrecVyx4ABCTextReplaceItem &AItem, const TrecVyx4LyricVerseInfo &AInfo,
                       int32_t AVerseBufferIndex);
bool CanEditLyricVerse_Caret(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AVerseBufferIndex,
                             TrecVyx4ABCTextReplaceItem &AItem, const TrecVyx4LyricVerseInfo &AInfo);
bool CanEditLyricVerse_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                 int32_t AVerseBufferIndex, TrecVyx4ABCTextReplaceItem &AItem,
                                 const TrecVyx4LyricVerseInfo &AInfo);
bool CanEditLyricVerse_Change(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex,
                              const TrecVyx4LyricVerseInfo &AInfo, TrecVyx4ABCTextReplaceItem &AItem);
bool CanDeleteLyricsVerse(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex,
                          TrecVyx4ABCTextReplaceItem &AItem);
// One lyric's word rewritten (not to nothing); the highlight form keeps the highlight.
bool CanChangePureLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, const TrecVyx4SymbolPureLyricData &AData,
                        TrecVyx4ABCTextReplaceItem &AItem);
bool CanChangePureLyric_Highlight(const TVyx4SimpleBuffer &AModel, const TrecVyx4SymbolPureLyricData &AData,
                                  TrecVyx4ABCTextReplaceItem &AItem, TrecVyx4Highlight &NewHighlight);
// One lyric item deleted (the lyrics after it flow back by its step).
bool CanDeleteLyric_FromLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem);
bool CanDeleteLyric_FromNote(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ANote,
                             TrecVyx4ABCTextReplaceItem &AItem);
// The verse's part of deleting the basic symbol at ABasicIndex inside it: the lyric on
// it goes, the rest stay on their notes (a verse of one lyric goes whole). False when
// the verse does not cover the index.
bool Lyrics_CanDeleteLyric(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ABasicIndex,
                           TVyx4ABCTextReplaceItems &AItems);
// The lyric joined to the one before it on that one's note; the highlight form
// highlights the joined lyric.
bool Lyrics_CanMergeLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem);
bool Lyrics_CanMergeLyric_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem,
                                    TrecVyx4Highlight &NewHighlight);
// The verse start to the note of that ordinal in the score, or moved by a number of
// notes from the note it stands on.
bool Lyrics_CanMoveVerse_FromNoteIndex(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ANoteIndex,
                                       TrecVyx4ABCTextReplaceItem &AItem);
bool Lyrics_CanMoveVerse_FromNoteOffset(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ANoteOffset,
                                        TrecVyx4ABCTextReplaceItem &AItem);
// The lyric and those after it moved by a number of notes (the verse start, or the
// step of the lyric before); false when the step would become negative. The _All
// form with bMoveAllOfAfter also moves the verses of its verse number starting later.
bool Lyrics_CanMoveLyrics(const TVyx4SimpleBuffer &AModel, int32_t ALyric, int32_t ANoteOffset,
                          TrecVyx4ABCTextReplaceItem &AItem);
bool Lyrics_CanMoveLyrics_All_FromLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, int32_t ANoteOffset,
                                        TVyx4ABCTextReplaceItems &AItems, bool bMoveAllOfAfter);
// A lyric's step written (a relative location; hltNone or 0 and 0 removes it).
bool Lyrics_CanChangeLyricRightLocation(const TVyx4SimpleBuffer &AModel, const TrecVyx4ABCParseInfo_Lyric &ALyric,
                                        const TrecVyx4HorzLocation &ALocation, TrecVyx4ABCTextReplaceItem &AItem);
bool Lyrics_CanChangeLyricRightLocation(const TVyx4SimpleBuffer &AModel, int32_t ALyric,
                                        const TrecVyx4HorzLocation &ALocation, TrecVyx4ABCTextReplaceItem &AItem);
// The verse split into a line of its own before the lyric (not its first), the new
// line without verse number; the highlight form clears the highlight.
bool CanBreakLyricVerse(const TVyx4SimpleBuffer &AModel, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem);
bool CanBreakLyricVerse_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem,
                                  TrecVyx4Highlight &NewHighlight);
// Places APositions of the verse get their own locked vertical location (verse rows),
// split off before and after as needed; the part on the lyric's line, set to AValue
// or moved by it.
bool CanChangeLyricVerseVertLocationOfPartial(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex,
                                              const TQvRange &APositions, TVyx4ABCTextReplaceItems &AItems,
                                              float ANewVertLocation_Locked);
bool CanAdjustLyricVerseVertPos_WithinOneLine(const TVyx4SimpleBuffer &AModel, int32_t ALyric,
                                              TVyx4ABCTextReplaceItems &AItems, bool bForSet, float AValue);
// Appends the second verse's lyrics to the first when it starts after the first's
// last lyric note (ALastBasicIndexOfFirst, then the second's last); always false.
bool _MergeVerse(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCParseInfo_Lyrics_Verse &AFirst,
                 const TrecVyx4ABCParseInfo_Lyrics_Verse &ASecond, int32_t &ALastBasicIndexOfFirst);
