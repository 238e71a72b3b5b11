// Writing a MIDI buffer as a Standard MIDI File.
#include "playback/MidiFile.h"

#include <algorithm>

namespace {

constexpr int32_t MidiSmf_Division = 480;

void MidiSmf_PutVarLen(QByteArray &AOut, uint32_t AValue)
{
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = uint8_t(AValue & 0x7F);
    while ((AValue >>= 7) != 0)
        bytes[n++] = uint8_t(0x80 | (AValue & 0x7F));
    while (n > 0)
        AOut.append(char(bytes[--n]));
}

void MidiSmf_PutBE(QByteArray &AOut, uint32_t AValue, int ABytes)
{
    for (int i = ABytes - 1; i >= 0; --i)
        AOut.append(char((AValue >> (8 * i)) & 0xFF));
}

struct TMidiSmfEvent
{
    int32_t Tick = 0;
    int32_t Order = 0; // within a tick: meta first, then note-offs, then the rest
    QByteArray Bytes;  // the event without its delta time
};

QByteArray MidiSmf_Track(std::vector<TMidiSmfEvent> &AEvents)
{
    std::stable_sort(AEvents.begin(), AEvents.end(), [](const TMidiSmfEvent &a, const TMidiSmfEvent &b) {
        return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    QByteArray body;
    int32_t last = 0;
    for (const TMidiSmfEvent &e : AEvents) {
        const int32_t tick = std::max(e.Tick, last);
        MidiSmf_PutVarLen(body, uint32_t(tick - last));
        body.append(e.Bytes);
        last = tick;
    }
    body.append("\x00\xFF\x2F\x00", 4); // end of track
    QByteArray chunk("MTrk");
    MidiSmf_PutBE(chunk, uint32_t(body.size()), 4);
    chunk.append(body);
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
    for (const TMidiEventType &e : TrackEventList.MetaEvent) {
        TMidiSmfEvent out;
        out.Tick = std::max(0, ConvertTime_ms_To_Ticks(e.time));
        if ((e.EventType & metTEMPO) != 0) {
            out.Bytes.append("\xFF\x51\x03", 3);
            for (uint8_t b : e.Data)
                out.Bytes.append(char(b));
        } else if ((e.EventType & metTACT) != 0) {
            const int32_t num = e.Data[0];
            const int32_t den = e.Data[1];
            // A free meter or one whose beat is no power of two has no form here.
            if (num <= 0 || !MidiSmf_IsPowerOfTwo(den))
                continue;
            int32_t power = 0;
            while ((1 << power) < den)
                ++power;
            out.Bytes.append("\xFF\x58\x04", 3);
            out.Bytes.append(char(num));
            out.Bytes.append(char(power));
            out.Bytes.append(char(24));
            out.Bytes.append(char(8));
        } else if ((e.EventType & metKEY) != 0) {
            out.Bytes.append("\xFF\x59\x02", 3);
            out.Bytes.append(char(e.Data[0]));
            out.Bytes.append(char(0)); // major
        } else
            continue;
        meta.push_back(std::move(out));
    }
    tracks.push_back(MidiSmf_Track(meta));

    for (size_t ch = 0; ch < TrackEventList.ChannelEvent.size(); ++ch) {
        // A channel only set up (program, controllers) sounds nothing: no track.
        const auto &list = TrackEventList.ChannelEvent[ch];
        if (std::none_of(list.begin(), list.end(),
                         [](const TMidiEventType &e) { return e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest(); }))
            continue;
        std::vector<TMidiSmfEvent> events;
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
            out.Bytes.append(char(status));
            out.Bytes.append(char(e.Data[1] & 0x7F));
            const uint8_t kind = status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0)
                out.Bytes.append(char(e.Data[2] & 0x7F));
            events.push_back(std::move(out));
        }
        tracks.push_back(MidiSmf_Track(events));
    }

    QByteArray file("MThd");
    MidiSmf_PutBE(file, 6, 4);
    MidiSmf_PutBE(file, 1, 2);
    MidiSmf_PutBE(file, uint32_t(tracks.size()), 2);
    MidiSmf_PutBE(file, MidiSmf_Division, 2);
    for (const QByteArray &t : tracks)
        file.append(t);
    return file;
}
