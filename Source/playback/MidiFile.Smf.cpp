// Writing a MIDI buffer as a Standard MIDI File.
#include "playback/MidiFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int32_t MidiSmf_Division = 480;

// Writes the variable-length quantity at AOut; returns the end of what was written.
char *MidiSmf_PutVarLen(char *AOut, uint32_t AValue)
{
    char bytes[5];
    int n = 0;
    bytes[n++] = char(AValue & 0x7F);
    while ((AValue >>= 7) != 0)
        bytes[n++] = char(0x80 | (AValue & 0x7F));
    while (n > 0)
        *AOut++ = bytes[--n];
    return AOut;
}

void MidiSmf_PutBE(QByteArray &AOut, uint32_t AValue, int ABytes)
{
    for (int i = ABytes - 1; i >= 0; --i)
        AOut.append(char((AValue >> (8 * i)) & 0xFF));
}

// One event of a track without its delta time. The longest form written is a meter
// (seven bytes), so the bytes stay in the record: a song of many thousand notes makes no
// allocation per event.
struct TMidiSmfEvent
{
    int32_t Tick = 0;
    int32_t Order = 0; // within a tick: meta first, then note-offs, then the rest
    uint8_t Size = 0;
    std::array<char, 7> Bytes{};

    void Append(char AByte) { Bytes[Size++] = AByte; }
    void Append(const char *ABytes, int ACount)
    {
        for (int i = 0; i < ACount; ++i)
            Append(ABytes[i]);
    }
};

QByteArray MidiSmf_Track(std::vector<TMidiSmfEvent> &AEvents)
{
    const auto before = [](const TMidiSmfEvent &a, const TMidiSmfEvent &b) {
        return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    };
    // A channel's events mostly come in time order already.
    if (!std::is_sorted(AEvents.begin(), AEvents.end(), before))
        std::stable_sort(AEvents.begin(), AEvents.end(), before);
    // Written in place into room for the longest form (five bytes of delta time and seven
    // of event each, and the end of track), then cut to what was written; the chunk's
    // length goes in front once the body is known.
    QByteArray chunk(qsizetype(8 + AEvents.size() * 12 + 4), Qt::Uninitialized);
    char *const begin = chunk.data();
    char *out = begin + 8;
    int32_t last = 0;
    for (const TMidiSmfEvent &e : AEvents) {
        const int32_t tick = std::max(e.Tick, last);
        out = MidiSmf_PutVarLen(out, uint32_t(tick - last));
        // All seven bytes of the record are copied (a copy of known length needs no call)
        // and the end moves by the event's own length: the room for the longest form is
        // there, and what lies beyond is written over by the next event or cut off.
        std::memcpy(out, e.Bytes.data(), sizeof e.Bytes);
        out += e.Size;
        last = tick;
    }
    out = std::copy_n("\x00\xFF\x2F\x00", 4, out); // end of track
    const uint32_t body = uint32_t(out - begin - 8);
    std::copy_n("MTrk", 4, begin);
    for (int i = 0; i < 4; ++i)
        begin[4 + i] = char((body >> (8 * (3 - i))) & 0xFF);
    chunk.truncate(qsizetype(out - begin));
    return chunk;
}

bool MidiSmf_IsPowerOfTwo(int32_t AValue)
{
    return AValue > 0 && AValue <= 128 && (AValue & (AValue - 1)) == 0;
}

} // namespace

QByteArray TMidiBuffer::ToStandardMidiFile()
{
    std::vector<QByteArray> tracks;

    std::vector<TMidiSmfEvent> meta;
    meta.reserve(TrackEventList.MetaEvent.size());
    for (const TMidiEventType &e : TrackEventList.MetaEvent) {
        TMidiSmfEvent out;
        out.Tick = std::max(0, ConvertTime_ms_To_Ticks(e.time));
        if ((e.EventType & metTEMPO) != 0) {
            out.Append("\xFF\x51\x03", 3);
            for (uint8_t b : e.Data)
                out.Append(char(b));
        } else if ((e.EventType & metTACT) != 0) {
            const int32_t num = e.Data[0];
            const int32_t den = e.Data[1];
            // A free meter or one whose beat is no power of two has no form here.
            if (num <= 0 || !MidiSmf_IsPowerOfTwo(den))
                continue;
            int32_t power = 0;
            while ((1 << power) < den)
                ++power;
            out.Append("\xFF\x58\x04", 3);
            out.Append(char(num));
            out.Append(char(power));
            out.Append(char(24));
            out.Append(char(8));
        } else if ((e.EventType & metKEY) != 0) {
            out.Append("\xFF\x59\x02", 3);
            out.Append(char(e.Data[0]));
            out.Append(char(0)); // major
        } else
            continue;
        meta.push_back(std::move(out));
    }
    tracks.push_back(MidiSmf_Track(meta));

    // One list of a track's events for every channel in turn: its room is kept.
    std::vector<TMidiSmfEvent> events;
    for (size_t ch = 0; ch < TrackEventList.ChannelEvent.size(); ++ch) {
        // A channel only set up (program, controllers) sounds nothing: no track.
        const auto &list = TrackEventList.ChannelEvent[ch];
        if (std::none_of(list.begin(), list.end(),
                         [](const TMidiEventType &e) { return e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest(); }))
            continue;
        events.clear();
        events.reserve(list.size());
        for (const TMidiEventType &e : list) {
            if (e.IsRest())
                continue;
            const uint8_t status = uint8_t(0x80 | (e.Data[0] & 0x70) | uint8_t(ch));
            if (e.Data[0] < 0x80 || e.Data[0] >= 0xF0)
                continue;
            TMidiSmfEvent out;
            out.Tick = std::max(0, ConvertTime_ms_To_Ticks(e.time));
            const bool bOff = e.IsNoteOff() || (e.IsNoteOn() && e.Data[2] == 0);
            out.Order = bOff ? 0 : 1;
            out.Append(char(status));
            out.Append(char(e.Data[1] & 0x7F));
            const uint8_t kind = status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0)
                out.Append(char(e.Data[2] & 0x7F));
            events.push_back(std::move(out));
        }
        tracks.push_back(MidiSmf_Track(events));
    }

    QByteArray file("MThd");
    qsizetype size = 14;
    for (const QByteArray &t : tracks)
        size += t.size();
    file.reserve(size);
    MidiSmf_PutBE(file, 6, 4);
    MidiSmf_PutBE(file, 1, 2);
    MidiSmf_PutBE(file, uint32_t(tracks.size()), 2);
    MidiSmf_PutBE(file, MidiSmf_Division, 2);
    for (const QByteArray &t : tracks)
        file.append(t);
    return file;
}
