// Writing a MIDI buffer as a Standard MIDI File.
#include "playback/MidiFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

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

// Writes the low ABytes bytes of AValue at AOut, the highest first; returns their end.
char *MidiSmf_PutBE(char *AOut, uint32_t AValue, int ABytes)
{
    for (int i = ABytes - 1; i >= 0; --i)
        *AOut++ = char((AValue >> (8 * i)) & 0xFF);
    return AOut;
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

// The room a track of ACount events may take at most: its chunk header, five bytes of
// delta time and seven of event each, and the end of track.
constexpr size_t MidiSmf_MostTrackBytes(size_t ACount) { return 8 + ACount * 12 + 4; }

// The order of a track: by tick, and within a tick by the events' Order.
bool MidiSmf_Before(const TMidiSmfEvent &a, const TMidiSmfEvent &b)
{
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
}

// Writes the track chunk of AEvents at AOut, into room of MidiSmf_MostTrackBytes; returns
// the end of what was written. The chunk's length goes in front once the body is known.
char *MidiSmf_WriteTrack(char *AOut, std::vector<TMidiSmfEvent> &AEvents)
{
    // A channel's events mostly come in time order already.
    if (!std::is_sorted(AEvents.begin(), AEvents.end(), MidiSmf_Before))
        std::stable_sort(AEvents.begin(), AEvents.end(), MidiSmf_Before);
    char *const begin = AOut;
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
    return out;
}

bool MidiSmf_IsTempo(const TMidiSmfEvent &AEvent)
{
    return AEvent.Size == 6 && AEvent.Bytes[0] == '\xFF' && AEvent.Bytes[1] == '\x51';
}

// Sorts the meta track as it is written and drops the tempos that change nothing: one
// that a later tempo of the same tick replaces before any time passes (the buffer's opening
// tempo under the song's own), and one that restates the tempo in force (a text naming the
// tempo already set). A reader would otherwise see one change several times.
void MidiSmf_DropRestatedTempos(std::vector<TMidiSmfEvent> &AMeta)
{
    std::stable_sort(AMeta.begin(), AMeta.end(), MidiSmf_Before);
    const auto tempoOf = [](const TMidiSmfEvent &AEvent) {
        return std::array<char, 3>{AEvent.Bytes[3], AEvent.Bytes[4], AEvent.Bytes[5]};
    };
    std::optional<std::array<char, 3>> inForce;
    size_t kept = 0;
    for (size_t i = 0; i < AMeta.size(); ++i) {
        if (MidiSmf_IsTempo(AMeta[i])) {
            bool bReplaced = false;
            for (size_t j = i + 1; j < AMeta.size() && AMeta[j].Tick == AMeta[i].Tick && !bReplaced; ++j)
                bReplaced = MidiSmf_IsTempo(AMeta[j]);
            if (bReplaced)
                continue;
            if (inForce == tempoOf(AMeta[i]))
                continue;
            inForce = tempoOf(AMeta[i]);
        }
        AMeta[kept++] = AMeta[i];
    }
    AMeta.resize(kept);
}

// ConvertTime_ms_To_Ticks for the events of one list in turn: the tempo entry in force is
// followed forward from the last event's (a list is in time order, so the next entry is
// mostly the same one), and each entry's ticks a millisecond are worked out once. The sums
// are those of ConvertTime_ms_To_Ticks, in the same order, so every tick comes out the same.
class TMidiSmfTicks
{
public:
    explicit TMidiSmfTicks(const std::vector<TTempoChangeTableItem> &ATable) : FTable(ATable) { Enter(0); }

    int32_t operator()(float ATime_ms)
    {
        // The last entry at or before the time, as the buffer's search finds it.
        if (FNext > 0 && !(FTable[FNext - 1].Time <= ATime_ms))
            Enter(size_t(std::upper_bound(FTable.begin(), FTable.end(), ATime_ms,
                                          [](float t, const TTempoChangeTableItem &AItem) { return t < AItem.Time; }) -
                         FTable.begin()));
        else if (FNext < FTable.size() && !(ATime_ms < FTable[FNext].Time))
            Enter(size_t(std::upper_bound(FTable.begin() + std::ptrdiff_t(FNext), FTable.end(), ATime_ms,
                                          [](float t, const TTempoChangeTableItem &AItem) { return t < AItem.Time; }) -
                         FTable.begin()));
        return int32_t(MidiFile_Round(FUnits + FPerMs * (double(ATime_ms) - FFrom)));
    }

private:
    // ANext entries lie at or before the times asked now.
    void Enter(size_t ANext)
    {
        FNext = ANext;
        double tempo = 120.0;
        FUnits = 0.0;
        FFrom = 0.0;
        if (ANext > 0) {
            const TTempoChangeTableItem &item = FTable[ANext - 1];
            FUnits = double(item.Units);
            tempo = double(item.Tempo);
            FFrom = double(item.Time);
        }
        FPerMs = tempo * 480.0 / 60000.0;
    }

    const std::vector<TTempoChangeTableItem> &FTable;
    size_t FNext = 0;
    double FUnits = 0.0;
    double FPerMs = 0.0;
    double FFrom = 0.0;
};

bool MidiSmf_IsPowerOfTwo(int32_t AValue)
{
    return AValue > 0 && AValue <= 128 && (AValue & (AValue - 1)) == 0;
}

} // namespace

QByteArray TMidiBuffer::ToStandardMidiFile()
{
    // The tracks are written one after another straight into the file, in room for the
    // longest form of every event the buffer holds, then the file is cut to what was
    // written: no track is kept apart and copied in afterwards.
    size_t mostEvents = TrackEventList.MetaEvent.size();
    for (const auto &list : TrackEventList.ChannelEvent)
        mostEvents += list.size();
    const size_t mostTracks = 1 + TrackEventList.ChannelEvent.size();
    QByteArray file(qsizetype(14 + MidiSmf_MostTrackBytes(0) * mostTracks + 12 * mostEvents), Qt::Uninitialized);
    char *const begin = file.data();
    char *out = begin + 14;
    uint32_t tracks = 0;

    RebuildTempoChangeTable();
    std::vector<TMidiSmfEvent> meta;
    meta.reserve(TrackEventList.MetaEvent.size());
    TMidiSmfTicks metaTicks(TempoChangeTable);
    for (const TMidiEventType &e : TrackEventList.MetaEvent) {
        TMidiSmfEvent out;
        out.Tick = std::max(0, metaTicks(e.time));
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
    MidiSmf_DropRestatedTempos(meta);
    out = MidiSmf_WriteTrack(out, meta);
    ++tracks;

    for (size_t ch = 0; ch < TrackEventList.ChannelEvent.size(); ++ch) {
        // A channel only set up (program, controllers) sounds nothing: no track.
        const auto &list = TrackEventList.ChannelEvent[ch];
        if (std::none_of(list.begin(), list.end(),
                         [](const TMidiEventType &e) { return e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest(); }))
            continue;
        std::vector<TMidiSmfEvent> events;
        events.reserve(list.size());
        TMidiSmfTicks ticks(TempoChangeTable);
        for (const TMidiEventType &e : list) {
            if (e.IsRest())
                continue;
            const uint8_t status = uint8_t(0x80 | (e.Data[0] & 0x70) | uint8_t(ch));
            if (e.Data[0] < 0x80 || e.Data[0] >= 0xF0)
                continue;
            TMidiSmfEvent out;
            out.Tick = std::max(0, ticks(e.time));
            const bool bOff = e.IsNoteOff() || (e.IsNoteOn() && e.Data[2] == 0);
            out.Order = bOff ? 0 : 1;
            out.Append(char(status));
            out.Append(char(e.Data[1] & 0x7F));
            const uint8_t kind = status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0)
                out.Append(char(e.Data[2] & 0x7F));
            events.push_back(std::move(out));
        }
        out = MidiSmf_WriteTrack(out, events);
        ++tracks;
    }

    char *head = std::copy_n("MThd", 4, begin);
    head = MidiSmf_PutBE(head, 6, 4);
    head = MidiSmf_PutBE(head, 1, 2);
    head = MidiSmf_PutBE(head, tracks, 2);
    MidiSmf_PutBE(head, MidiSmf_Division, 2);
    file.truncate(qsizetype(out - begin));
    return file;
}
