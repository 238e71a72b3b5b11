#pragma once
// Every note-on the player sends for a score, as kv-play-dump builds them (each song with
// the default play options, no device): the way the tests hear a score before and after a
// command that must not change what it sounds. Main notes, chord notes, grace notes,
// ornament strokes and branch attachments all count; rests do not.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "playback/MidiFile.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace kvtest {

// Song, channel, key, tick (480 a quarter, through the tempo events).
using NoteOn = std::tuple<int, int, int, int>;

// Needs a melody player (Melody()), one without a device. With bWithNoteOffs the note-offs
// come too, their keys raised by 1000: when each note lets go (a slur holds a note into the
// next one a little).
inline std::vector<NoteOn> NoteOnsOfAllSongs(TVyx4SimpleBuffer &AModel, bool bWithNoteOffs = false)
{
    std::vector<NoteOn> out;
    if (!Melody())
        return out;
    for (int32_t song = 0; song < AModel.GetSongsCount(); ++song) {
        TMidiBuffer buffer;
        bool built = false;
        {
            const TVyx4Melody::TBuildInto into(*Melody(), buffer);
            TrecVyx5MakeBufferOptions options;
            options.SetToDefault(true);
            built = Melody_MakeBuffer_FromSong(AModel, song, options);
        }
        if (!built)
            continue;
        buffer.Update();
        for (size_t ch = 0; ch < buffer.TrackEventList.ChannelEvent.size(); ++ch)
            for (const TMidiEventType &e : buffer.TrackEventList.ChannelEvent[ch])
                if (e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest())
                    out.emplace_back(song, int(ch), int(e.Data[1]), std::max(0, buffer.ConvertTime_ms_To_Ticks(e.time)));
                else if (bWithNoteOffs && (e.IsNoteOff() || e.IsNoteOn()) && !e.IsRest())
                    out.emplace_back(song, int(ch), 1000 + int(e.Data[1]), std::max(0, buffer.ConvertTime_ms_To_Ticks(e.time)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// "channel:key@tick" of each, for a readable failure.
inline std::string DescribeNoteOns(const std::vector<NoteOn> &AList)
{
    std::string s;
    for (const auto &[song, ch, key, tick] : AList)
        s += std::to_string(song) + "/" + std::to_string(ch) + ":" + std::to_string(key) + "@" + std::to_string(tick) + " ";
    return s;
}

} // namespace kvtest
