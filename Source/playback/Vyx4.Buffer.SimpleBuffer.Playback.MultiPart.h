// A song of several parts into the melody player's buffer, free functions over the score
// model.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- a song of several parts: runs of
// one-part system lines are walked as a one-part song, the parts of a system line of
// several all start together, and the next line starts where the longest part ended.
bool Melody_MakeBuffer_ForMultiPartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                        const TrecVyx5MakeBufferOptions &AOptions);
// The play order's system-measure ranges as they are; false when none is non-empty.
bool Melody_MakeBuffer_ForMultiPartSong_GetRepeatInfo_New(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                                          TArrayOfTQvRange &ARepeatMeasureRangeArray);
bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange(const TVyx4SimpleBuffer &AModel,
                                                     const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                     const TQvRange &ASystemMeasureRange, int32_t ANoteOfJianManStart,
                                                     bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                     float &AtTime);
bool Melody_MakeBuffer_ForMultiPartSong_SystemLineRange(const TVyx4SimpleBuffer &AModel,
                                                        const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                        const TQvRange &ASystemLineRange, int32_t ANoteOfJianManStart,
                                                        bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                        float &AtTime);
bool Melody_MakeBuffer_ForMultiPartSong_SystemLine(const TVyx4SimpleBuffer &AModel,
                                                   const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                   int32_t ASystemLine, int32_t ANoteOfJianManStart,
                                                   bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                   float &AtTime);
// Every part plays the measures it has in the range (the lines of a system line may
// differ in length); a part that ends early falls silent while the others go on.
bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
    const TVyx4SimpleBuffer &AModel, const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
    const TQvRange &ASystemMeasureRange, int32_t ANoteOfJianManStart, bool &bNoteIsAccomp,
    const TrecVyx5MakeBufferOptions &AOptions, float &AtTime);
