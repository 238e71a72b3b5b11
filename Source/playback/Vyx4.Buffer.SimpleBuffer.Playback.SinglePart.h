// A song into the melody player's buffer in play order: the song of the caret or any song,
// and a song of one part; free functions over the score model.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The common start of a song's build: the melody player's buffer emptied, the song's
// parameters taken and the buffer started from its first meter, key and tempo; false
// without a player or for an empty song.
bool _Melody_MakeBuffer_Begin(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                              TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AValue);

// ---- a song into the melody player's buffer
// The song at the caret with the play options; false when nothing could be built.
bool Melody_MakeBuffer_FromSongOfCaret(TVyx4SimpleBuffer &AModel);
bool Melody_MakeBuffer_FromSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                const TrecVyx5MakeBufferOptions &AOptions);
bool Melody_MakeBuffer_ForSinglePartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                         const TrecVyx5MakeBufferOptions &AOptions);
// The play order as measure ranges of part 0, empty ones left out.
bool Melody_MakeBuffer_ForSinglePartSong_GetRepeatInfo_New(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                                           TArrayOfTQvRange &ARepeatMeasureRangeArray);
// The stretches of a build take the song's parameters from its start (AParams), never
// computing them again: a play order with many repeats must not scan the song for each.
bool Melody_MakeBuffer_ForSinglePartSong_MeasureRange(const TVyx4SimpleBuffer &AModel,
                                                      const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                      const TQvRange &AMeasureRange, int32_t ANoteOfJianManStart,
                                                      bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                      float &AtTime);
// The note walk of one part over the basic range ABasicRange from AtTime; the leading
// part (0) also sets the velocities, adds the changes of meter, key, tempo and voice,
// switches the accompaniment voice and adds the closing ritardando.
void _Melody_MakeBuffer_WalkPart(const TVyx4SimpleBuffer &AModel,
                                 const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams, int32_t APartIndex,
                                 const TQvRange &ABasicRange, int32_t ANoteOfJianManStart, bool &bNoteIsAccomp,
                                 const TrecVyx5MakeBufferOptions &AOptions, float &AtTime);
