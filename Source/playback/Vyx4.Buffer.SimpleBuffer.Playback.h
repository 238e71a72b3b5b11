// The playback build's song queries, the change events of meter, key, tempo, voice and
// transposition, and the MIDI note numbers of every note: free functions over the score
// model. Songs are given by index; a bad song gives -1, 0, false, an invalid range or
// nothing. A model that must play is built with Playback_Compile as its playback step
// (the document's compile gives it); the rest of the
// playback build (the other Vyx4.Buffer.SimpleBuffer.Playback.*.h) runs when a song is
// played or dumped.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The playback part of a compile, after layout: the change events of every song, then the
// MIDI note numbers of every note. Given to the model's build as its playback step, which
// runs it once and marks both built.
void Playback_Compile(TVyx4SimpleBuffer &AModel);

// ---- song queries
int32_t Song_GetFirstNote(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
int32_t Song_GetNoteCount(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
inline bool Song_IsEmpty(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    return Song_GetNoteCount(AModel, ASongIndex) == 0;
}
// The first measure of the song that has a note.
int32_t Song_GetFirstMeasureHasNote(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
// The measure is that one; in a multi-part song, any measure of its system measure.
bool Song_IsFirstMeasureHasNote(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t AMeasureIndex);
// The song's first measure with a note lacks more than 0.1 quarter of AMeterShouldBe
// (of its final meter when that is no valid non-free meter); ADV_Rest is what it lacks.
bool Song_IsPickupMeasure(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t AMeasureIndex, float &ADV_Rest,
                          const TrecVyx4Meter &AMeterShouldBe);
// The smallest and largest parts count of the song's system lines as (start, end);
// invalid when the song has none.
TQvRange Song_GetPartCountRange(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
// What holds at the first note: the song's starting values, then every change up to
// and including that note; with bUseInitVoiceOfMelodyPlayInfo the voice of the play
// options.
TrecVyx5MeterAndKeyAndTempo Song_GetMeterAndKeyAndTempo_ForFirstNote(const TVyx4SimpleBuffer &AModel,
                                                                     int32_t ASongIndex,
                                                                     bool bUseInitVoiceOfMelodyPlayInfo);
// The last note of the song's last line with notes that carries a ritardando mark
// ("rit." sign, or a text "渐慢", "rit" or "rit."); -1.
int32_t Song_GetNoteOfJianManStart(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
int32_t Song_GetTempoFromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t APos_BasicIndex);
// Some attach symbol on the song's basic symbols changes the voice.
bool AttachBufferIncludeVoiceChange(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);

// ---- meter, key, tempo, voice and transposition change events, one array per song
// ordered by note: the first item at the song's first note with the complete values,
// each later one at the note where something changed.
void EventArray_MeterAndKeyAndTempoChange_Update_AllSong(TVyx4SimpleBuffer &AModel);
void EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
void EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong(TVyx4SimpleBuffer &AModel);
int32_t EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(const TVyx4SimpleBuffer &AModel,
                                                                      int32_t ASongIndex, int32_t APos_BasicIndex);
// The tempo of the last item at or before the index; 120 when there is none.
int32_t EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(const TVyx4SimpleBuffer &AModel,
                                                                     int32_t ASongIndex, int32_t APos_BasicIndex);
// The first item after item APos_from whose key differs from its key; -1.
int32_t EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                                                   int32_t APos_from);
// The parameters the song's MIDI buffer starts from; false for an empty song.
bool _Melody_MakeBuffer_UpdateInitParams(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                         TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AValue);

// ---- MIDI note numbers of every note (CalcInfo.MidiNotes and CalcInfo.Key), from the
// keys of the event arrays, then the accidentals carried within each measure. Running
// it again gives the same numbers.
void UpdateMidiNotes_AllSong(TVyx4SimpleBuffer &AModel);
void UpdateMidiNotes_ForAnySong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
void UpdateMidiNotes_ModifiedByAccidental(TVyx4SimpleBuffer &AModel);
// The two forms the song updates choose between.
void EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
void EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
void UpdateMidiNotes_ForSinglePartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
void UpdateMidiNotes_ForMultiPartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
