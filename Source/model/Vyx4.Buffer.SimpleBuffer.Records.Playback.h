// The score model's records of a song's structure for playback.
#pragma once

#include <cstdint>

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "textformat/Vyx4.ABC.Common.h"

// ---- Playback: song structure (Source/playback/Vyx4.Buffer.SimpleBuffer.Playback.cpp)

// A list of index ranges, one per system line of a song (for example the measures of
// part 0 in each).
struct TrecVyx5RangeArray
{
    TArrayOfTQvRange RangeArray;

    void AddItem(const TQvRange &ARange) { RangeArray.push_back(ARange); }
    void Clear() { RangeArray.clear(); }
};

// What the builders of a song's MIDI buffer compute once per song.
struct TrecVyx4Melody_PlayInfo_AboutSong_InitParams
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureRange = TQvRange::Invalid();
    TQvRange SystemMeasureRange = TQvRange::Invalid();
    int32_t FirstNote = -1;
    int32_t MeasureOfFirstNote = -1;
    float AtTimeOfFirstNote = 0.0f; // quarter notes: 0, or what a pickup measure lacks
    TrecVyx5MeterAndKeyAndTempo MeterAndKeyAndTempoOfFirstNote;
    TrecVyx5RangeArray MeasureRangeArrayForFirstPart;
    TrecVyx5RangeArray BasicIndexRangeArrayForFirstPart;
    bool bAttachBufferIncludeVoiceChange = false;
    int32_t Note_JianManStart = -1; // where the closing ritardando starts; -1 none
};
