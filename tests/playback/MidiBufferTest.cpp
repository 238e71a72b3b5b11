#include "playback/MidiFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// A channel's events as (time, status, data1, data2).
struct BufferTestEvent
{
    float Time;
    uint8_t Status, Data1, Data2;
    bool operator==(const BufferTestEvent &) const = default;
};

std::ostream &operator<<(std::ostream &os, const BufferTestEvent &e)
{
    return os << "{" << e.Time << ", 0x" << std::hex << int(e.Status) << std::dec << ", " << int(e.Data1) << ", "
              << int(e.Data2) << "}";
}

std::vector<BufferTestEvent> BufferTestChannel(const TMidiBuffer &ABuffer, int ACh)
{
    std::vector<BufferTestEvent> out;
    for (const TMidiEventType &e : ABuffer.TrackEventList.ChannelEvent[size_t(ACh)])
        out.push_back({e.time, e.Data[0], e.Data[1], e.Data[2]});
    return out;
}

// The note-ons of a Standard MIDI File as (absolute tick, key), per track, in file order.
std::vector<std::vector<std::pair<int32_t, int32_t>>> BufferTestFileNoteOns(const QByteArray &AFile)
{
    std::vector<std::vector<std::pair<int32_t, int32_t>>> out;
    const auto byte = [&AFile](qsizetype AAt) { return uint8_t(AFile[AAt]); };
    qsizetype at = 14;
    while (at + 8 <= AFile.size() && AFile.mid(at, 4) == "MTrk") {
        const qsizetype end =
            at + 8 + ((qsizetype(byte(at + 4)) << 24) | (byte(at + 5) << 16) | (byte(at + 6) << 8) | byte(at + 7));
        at += 8;
        out.emplace_back();
        int32_t tick = 0;
        while (at < end) {
            uint8_t c = 0;
            int32_t delta = 0;
            do {
                c = byte(at++);
                delta = (delta << 7) | (c & 0x7F);
            } while (c & 0x80);
            tick += delta;
            const uint8_t status = byte(at++);
            if (status == 0xFF) {
                at += 2 + byte(at + 1);
                continue;
            }
            const uint8_t kind = status & 0xF0;
            if (kind == 0x90 && byte(at + 1) > 0)
                out.back().emplace_back(tick, byte(at));
            at += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        }
    }
    return out;
}

} // namespace

TEST(MidiBufferTest, NotesEndFiveMillisecondsEarlyButNeverSoundOn)
{
    struct Case
    {
        float Tempo;
        float Duration_4th;
        float On, Off;
    };
    const Case cases[] = {
        {120.0f, 1.0f, 0.0f, 495.0f},     // a quarter
        {240.0f, 0.25f, 0.0f, 57.5f},     // a sixteenth: 62.5 ms
        {240.0f, 0.0625f, 0.0f, 15.625f}, // a 64th is shorter than 20 ms: it ends at its end
        {120.0f, 0.045f, 0.0f, 20.0f},    // 22.9 ms: 20 ms kept
    };
    for (const Case &c : cases) {
        TMidiBuffer b;
        b.AddTempo(c.Tempo, 0.0f);
        b.AddNote(0, 60, 7, 100, c.Duration_4th, 0.0f);
        b.AddNote(1, 62, 8, 100, 4.0f, 0.0f); // another channel runs on
        b.Update();
        EXPECT_EQ(BufferTestChannel(b, 0), (std::vector<BufferTestEvent>{{c.On, 0x90, 60, 100}, {c.Off, 0x80, 60, 64}}))
            << c.Tempo << " " << c.Duration_4th;
    }

    TMidiBuffer b;
    b.AddNote(0, 60, 7, 100, 0.0f, 1.0f);
    b.Update();
    EXPECT_TRUE(b.FullEmpty()); // a note without length adds nothing
}

TEST(MidiBufferTest, NotesOutsideTheMidiRangeAreDroppedAndTheChordKeepsTheRest)
{
    TMidiBuffer b;
    b.AddNotes(2, {-1, 60, 128, 64, 300}, 5, 90, 1.0f, 0.0f);
    b.Update();
    EXPECT_EQ(BufferTestChannel(b, 2), (std::vector<BufferTestEvent>{{0.0f, 0x92, 60, 90}, {0.0f, 0x92, 64, 90},
                                                                    {495.0f, 0x82, 60, 64}, {495.0f, 0x82, 64, 64}}));
    for (const TMidiEventType &e : b.TrackEventList.ChannelEvent[2]) {
        if (e.IsNoteOn()) {
            EXPECT_EQ(e.Reserved, 5);
        }
    }
}

TEST(MidiBufferTest, TempoDataAndKeyTables)
{
    std::array<uint8_t, 3> data{};
    TMidiBuffer::GetTempoDataFromTempo(data, 120.0f);
    EXPECT_EQ(data, (std::array<uint8_t, 3>{0x07, 0xA1, 0x20}));
    EXPECT_FLOAT_EQ(TMidiBuffer::GetTempoFromTempoData(data), 120.0f);

    for (int t = -24; t <= 24; ++t) {
        const int sharps = TMidiBuffer::SharpsOfTranspose(t);
        EXPECT_GE(sharps, -6);
        EXPECT_LE(sharps, 6);
        EXPECT_EQ(((TMidiBuffer::TransposeOfSharps(sharps) - t) % 12 + 12) % 12, 0) << t;
    }
    EXPECT_EQ(TMidiBuffer::SharpsOfTranspose(7), 1);  // G major
    EXPECT_EQ(TMidiBuffer::SharpsOfTranspose(-2), -2); // B flat major
    EXPECT_EQ(TMidiBuffer::TransposeOfSharps(-7), -1);
    EXPECT_EQ(TMidiBuffer::TransposeOfSharps(7), 1);

    TMidiBuffer b;
    b.AddTranspose(-3, 0.0f);
    b.Update();
    EXPECT_EQ(b.InitTranspose(), -3);
}

TEST(MidiBufferTest, TempoChangesConvertQuarterNotesInTimeOrder)
{
    TMidiBuffer b;
    EXPECT_FLOAT_EQ(b.ConvertAtTime_4th_To_ms(1.0f), 500.0f);
    b.AddTempo(120.0f, 0.0f);
    b.AddTempo(60.0f, 4.0f); // at 2000 ms
    EXPECT_FLOAT_EQ(b.ConvertAtTime_4th_To_ms(5.0f), 3000.0f);
    // A closing ritardando adds its slower tempo after a later item was added.
    b.AddMetaEvent_ChangeTempo(30.0f, 4000.0f);
    b.AddMetaEvent_ChangeTempo(240.0f, 1000.0f);
    // 0..1000 ms at 120 (2 quarters), 1000..2000 at 240 (4), 2000..4000 at 60 (2), then 30.
    EXPECT_FLOAT_EQ(b.ConvertAtTime_4th_To_ms(6.0f), 2000.0f);
    EXPECT_FLOAT_EQ(b.ConvertAtTime_4th_To_ms(9.0f), 6000.0f);

    // Times asked in any order, backwards, repeated, on a tempo change and between two
    // changes at the same time, convert as the same times asked in order.
    TMidiBuffer c;
    c.AddTempo(120.0f, 0.0f);
    for (int i = 1; i <= 40; ++i)
        c.AddTempo(i % 2 == 0 ? 120.0f : 60.0f, float(i));
    c.AddTempo(240.0f, 20.0f); // a second change at quarter 20
    const float expected[] = {0.0f, 500.0f, 1500.0f, 1750.0f, 2000.0f};
    const float times[] = {0.0f, 1.0f, 2.0f, 2.5f, 3.0f};
    for (size_t i = 0; i < std::size(times); ++i)
        EXPECT_FLOAT_EQ(c.ConvertAtTime_4th_To_ms(times[i]), expected[i]) << times[i];
    std::vector<float> inOrder;
    for (int q = 0; q <= 180; ++q)
        inOrder.push_back(c.ConvertAtTime_4th_To_ms(float(q) * 0.25f));
    for (int q : {180, 0, 80, 81, 79, 79, 160, 3, 4, 4, 120, 40, 41, 0, 180})
        EXPECT_FLOAT_EQ(c.ConvertAtTime_4th_To_ms(float(q) * 0.25f), inOrder[size_t(q)]) << q;
}

// Quarter notes become units of 1/480 and milliseconds become ticks by rounding halves
// away from zero, as std::lround does, for times on and around the halves, below zero and
// far on.
TEST(MidiBufferTest, TimesOnHalfUnitsRoundAwayFromZero)
{
    // From 0 ms at 125 a quarter a millisecond is exactly one tick; before it the buffer's
    // 120 counts 0.96 ticks a millisecond.
    TMidiBuffer ticks;
    ticks.AddMetaEvent_ChangeTempo(125.0f, 0.0f);
    const float ms[] = {0.0f,       0.5f,  1.5f,        2.5f,           0.49999997f, 0.50000006f,
                        8388607.5f, 1e6f,  1000000.5f,  2.4999998f,     123456.75f,  -0.5f,
                        -2.5f,      -1.5f, -2.4999998f, -3125.0f / 6.0f};
    for (const float t : ms) {
        const double tempo = t < 0.0f ? 120.0 : 125.0;
        EXPECT_EQ(ticks.ConvertTime_ms_To_Ticks(t), int32_t(std::lround(tempo * 480.0 / 60000.0 * double(t)))) << t;
    }
    EXPECT_EQ(ticks.ConvertTime_ms_To_Ticks(2.5f), 3);
    EXPECT_EQ(ticks.ConvertTime_ms_To_Ticks(3.5f), 4);
    EXPECT_EQ(ticks.ConvertTime_ms_To_Ticks(8388607.5f), 8388608);

    // 480 units a quarter: a 64th is 7.5 units, so its multiples fall on halves.
    TMidiBuffer quarters;
    quarters.AddTempo(120.0f, 0.0f);
    const float at[] = {1.0f / 64.0f,  3.0f / 64.0f,    -1.0f / 64.0f, -5.0f / 64.0f,
                        1.0f / 128.0f, 1001.0f / 64.0f, 0.0f,          4096.0f + 1.0f / 64.0f};
    for (const float t : at) {
        const long units = std::lround(480.0 * double(t));
        EXPECT_FLOAT_EQ(quarters.ConvertAtTime_4th_To_ms(t), float(60000.0 / 120.0 / 480.0 * double(units))) << t;
    }
    EXPECT_FLOAT_EQ(quarters.ConvertAtTime_4th_To_ms(1.0f / 64.0f), float(500.0 / 480.0 * 8.0));
    EXPECT_FLOAT_EQ(quarters.ConvertAtTime_4th_To_ms(-1.0f / 64.0f), float(500.0 / 480.0 * -8.0));
}

TEST(MidiBufferTest, UpdateSortsMergesAndMovesSetUpEvents)
{
    TMidiBuffer b;
    // At equal times: program change first, note-off before note-on, meta events first.
    b.AddMidiEvent_NoteOn(0, 62, 2, 100, 500.0f);
    b.AddMidiEvent_NoteOff(0, 60, 500.0f);
    b.AddMidiEvent_ChangeProgram(0, 3, 500.0f);
    b.AddMidiEvent_NoteOn(0, 60, 1, 100, 0.0f);
    b.AddMidiEvent_NoteOff(0, 62, 900.0f);
    // Two program changes before the first note: the second wins.
    b.AddMidiEvent_ChangeProgram(1, 10, 0.0f);
    b.AddMidiEvent_ChangeProgram(1, 11, 0.0f);
    b.AddMidiEvent_NoteOff(1, 70, 10.0f); // no note-on before it
    b.AddMidiEvent_NoteOn(1, 72, 3, 100, 20.0f);
    // Channels without notes: set-up events before 100 ms move to 0.
    b.AddMidiEvent_ChangeProgram(2, 4, 50.0f);
    b.AddMidiEvent_ChangeProgram(3, 4, 150.0f);
    b.AddMetaEvent_ChangeTempo(120.0f, 500.0f);
    b.Update();

    EXPECT_EQ(BufferTestChannel(b, 0),
              (std::vector<BufferTestEvent>{{0.0f, 0x90, 60, 100}, {500.0f, 0xC0, 3, 0}, {500.0f, 0x80, 60, 64},
                                            {500.0f, 0x90, 62, 100}, {900.0f, 0x80, 62, 64}}));
    // The note left sounding is closed at the channel's last time.
    EXPECT_EQ(BufferTestChannel(b, 1),
              (std::vector<BufferTestEvent>{{0.0f, 0xC1, 11, 0}, {20.0f, 0x91, 72, 100}, {20.0f, 0x81, 72, 64}}));
    EXPECT_EQ(BufferTestChannel(b, 2), (std::vector<BufferTestEvent>{{0.0f, 0xC2, 4, 0}}));
    EXPECT_EQ(BufferTestChannel(b, 3), (std::vector<BufferTestEvent>{{150.0f, 0xC3, 4, 0}}));

    EXPECT_FLOAT_EQ(b.FirstNoteTime(), 20.0f);
    EXPECT_FLOAT_EQ(b.TotalTime(), 900.0f);
    EXPECT_FALSE(b.ChannelEmpty(0));
    EXPECT_TRUE(b.ChannelEmpty(2));
    EXPECT_EQ(b.ChannelInstrumentName(0), QStringLiteral("酒吧钢琴"));
    EXPECT_EQ(b.ChannelInstrumentName(9), QStringLiteral("Percuss"));
    EXPECT_EQ(b.ChannelNoForSortNoteOnEventCount().back(), 0); // channel 0 holds the most notes

    TEventIndexAtTime index;
    b.GetEventIndexAtTime(index, -1.0f);
    for (int32_t i : index.ChannelEventIndex)
        EXPECT_EQ(i, 0);
    b.GetEventIndexAtTime(index, 500.0f);
    EXPECT_EQ(index.ChannelEventIndex[0], 3);
}

// However far out of time order events were added, Update orders them as a stable sort by
// time does: events of one time keep the order they were added in. A song's lists come
// nearly in order; a list of several parts added a line at a time, or backwards, does not.
TEST(MidiBufferTest, UpdateOrdersEventsOfAnyDisorderAsAStableSortByTime)
{
    struct Case
    {
        const char *Name;
        float (*TimeOf)(int32_t AIndex, int32_t ACount);
    };
    const Case cases[] = {
        {"in order", [](int32_t i, int32_t) { return float(i); }},
        // each note-off a little after the next note-ons
        {"nearly in order", [](int32_t i, int32_t) { return float(i - (i % 4 == 3 ? 0 : 3 * (i % 4))); }},
        {"backwards", [](int32_t i, int32_t n) { return float(n - i); }},
        // two parts of a line added one after the other
        {"parts one after the other",
         [](int32_t i, int32_t n) { return float(i < n / 2 ? 2 * i : 2 * (i - n / 2) + 1); }},
        // few distinct times: long runs of equal times
        {"equal times", [](int32_t i, int32_t) { return float((i * 7) % 5); }},
    };
    constexpr int32_t count = 400;
    for (const Case &c : cases) {
        TMidiBuffer b;
        std::vector<std::pair<float, int32_t>> expected; // (time, the order it was added in)
        for (int32_t i = 0; i < count; ++i) {
            TMidiEventType e;
            e.time = c.TimeOf(i, count);
            e.EventType = metMETA;
            e.Reserved = i;
            b.TrackEventList.MetaEvent.push_back(e);
            expected.emplace_back(e.time, i);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        b.Update();
        std::vector<std::pair<float, int32_t>> got;
        for (const TMidiEventType &e : b.TrackEventList.MetaEvent)
            got.emplace_back(e.time, e.Reserved);
        EXPECT_EQ(got, expected) << c.Name;
    }
}

TEST(MidiBufferTest, ControllersBeforeTheFirstNoteKeepTheLastOneAndRepeatsGo)
{
    TMidiBuffer b;
    b.AddMidiEvent(0xB0, 7, -1, 90, 0.0f);
    b.AddMidiEvent(0xB0, 7, -1, 100, 0.0f);
    b.AddMidiEvent_NoteOn(0, 60, 1, 100, 10.0f);
    b.AddMidiEvent(0xB0, 7, -1, 100, 200.0f); // the same value again
    b.AddMidiEvent(0xB0, 7, -1, 80, 300.0f);
    b.AddMidiEvent_NoteOff(0, 60, 400.0f);
    b.Update();
    EXPECT_EQ(BufferTestChannel(b, 0), (std::vector<BufferTestEvent>{{0.0f, 0xB0, 7, 100}, {10.0f, 0x90, 60, 100},
                                                                    {300.0f, 0xB0, 7, 80}, {400.0f, 0x80, 60, 64}}));
    TUsefulChannelStatus_AllChannel status;
    b.GetUsefulChannelStatusAtTime_AllChannel(status, 350.0f);
    EXPECT_EQ(status[0].MainVolume, 80);
    EXPECT_EQ(status[1].MainVolume, 100);
    EXPECT_EQ(status[1].Reverb, 40);
}

TEST(MidiBufferTest, InitBufferAndMeasuresAtATime)
{
    TMidiBuffer b;
    TMidiBufferInitStatus init;
    init.Initialize(2, TTact::Create(3, 4), uint8_t(40), 60.0f);
    b.InitBuffer(init);
    b.AddNote(0, 60, 1, 100, 3.0f, 0.0f);
    b.AddTact(TTact::Create(2, 4), 3.0f);
    b.Update();
    EXPECT_EQ(b.InitTranspose(), 2);
    EXPECT_FLOAT_EQ(b.InitTempo(), 60.0f);
    EXPECT_EQ(b.InitTact().FenZi, 3);
    EXPECT_EQ(b.ChannelInstrumentName(0), QStringLiteral("小提琴"));
    EXPECT_FLOAT_EQ(b.GetMeasureAtTime(3000.0f), 1.0f); // a 3/4 measure at 60
    EXPECT_FLOAT_EQ(b.GetMeasureAtTime(5000.0f), 2.0f); // then a 2/4 measure
}

TEST(MidiBufferTest, FileNameWithoutExtension)
{
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("/home/a.b/song.part1.vyxabc")), QStringLiteral("song"));
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("C:\\x\\song")), QStringLiteral("song"));
    EXPECT_EQ(TextBeforeFirstBlank(QStringLiteral("钢琴  Piano")), QStringLiteral("钢琴"));
    EXPECT_EQ(TextBeforeFirstBlank(QStringLiteral("Piano")), QStringLiteral("Piano"));
}

// The file counts every event's ticks through the tempo changes as ConvertTime_ms_To_Ticks
// does, whatever order the times of a list come in: in order across the changes, on a
// change and on two changes at one time, backwards, back and forth, before the first change
// and below zero (tick 0), and without any tempo event (120 a quarter).
TEST(MidiBufferTest, TheFileCountsTicksThroughTheTempoChangesInAnyOrder)
{
    struct Case
    {
        const char *Name;
        bool Tempos;
        std::vector<float> Times; // ms, the note-ons of channel 0 in the order added
    };
    const Case cases[] = {
        {"in order across every change",
         true,
         {0.0f, 500.0f, 999.9f, 1000.0f, 1000.1f, 2499.0f, 2500.0f, 4000.5f, 9000.0f}},
        {"backwards", true, {9000.0f, 4000.5f, 2500.0f, 2499.0f, 1000.1f, 1000.0f, 999.9f, 500.0f, 0.0f}},
        {"back and forth", true, {3000.0f, 100.0f, 4000.5f, 1000.0f, 2500.0f, 0.0f, 8000.0f, 1000.0f, 2600.0f}},
        {"before the first change and below zero", true, {-10.0f, -0.5f, 0.0f, 0.25f, 250.0f}},
        {"no tempo event", false, {0.0f, 1.5f, 1000.0f, 333.3f, 12345.6f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMidiBuffer b;
        if (c.Tempos) {
            b.AddMetaEvent_ChangeTempo(100.0f, 250.0f);
            b.AddMetaEvent_ChangeTempo(60.0f, 1000.0f);
            b.AddMetaEvent_ChangeTempo(90.0f, 1000.0f); // a second change at the same time
            b.AddMetaEvent_ChangeTempo(240.0f, 2500.0f);
            b.AddMetaEvent_ChangeTempo(75.0f, 4000.5f);
        }
        std::vector<std::pair<int32_t, int32_t>> wanted;
        for (size_t i = 0; i < c.Times.size(); ++i) {
            const int32_t key = 40 + int32_t(i);
            b.AddMidiEvent_NoteOn(0, uint8_t(key), -1, 100, c.Times[i]);
            wanted.emplace_back(std::max(0, b.ConvertTime_ms_To_Ticks(c.Times[i])), key);
        }
        std::stable_sort(wanted.begin(), wanted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        const auto tracks = BufferTestFileNoteOns(b.ToStandardMidiFile());
        ASSERT_EQ(tracks.size(), 2u); // the tempo track and channel 0's
        EXPECT_EQ(tracks[1], wanted);
    }
}
