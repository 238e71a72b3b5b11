/*
 * Plays a three-note buffer through TMidiPlay on a fake clock and checks the events the player
 * reports. SetUp replaces the metronome, fills and updates the buffer, and connects the callback
 * that appends to Reports. TickAt moves the clock and runs the metronome's timer by hand, which
 * makes the player report whatever is due. Tests clear Reports before the step they want to look
 * at.
 */
#include "PlaybackTestSupport.h"

#include "playback/MidiFile.h"

namespace {

struct PlayTestReport
{
    TEventTypeForPlay Type;
    uint8_t Data1, Data2, Data3;
    int32_t Reserved;
    int32_t DashNumber;
    bool operator==(const PlayTestReport &) const = default;
};

// Lets a failed comparison print its values. The bytes are cast to int, or they would be printed
// as characters.
std::ostream &operator<<(std::ostream &os, const PlayTestReport &r)
{
    return os << "{" << int(r.Type) << ", " << int(r.Data1) << ", " << int(r.Data2) << ", " << int(r.Data3) << ", "
              << r.Reserved << ", " << r.DashNumber << "}";
}

class MidiPlayTest : public kvtest::PlaybackTest
{
protected:
    void SetUp() override
    {
        kvtest::PlaybackTest::SetUp();
        Metronome() = std::make_unique<TMetronome>();
        // Two parts sound a note each at 0; the first also a second note at 1000 ms,
        // carrying a dash number.
        Buffer.AddNote(0, 60, 10, 100, 1.0f, 0.0f);
        Buffer.AddNote(1, 64, 20, 100, 1.0f, 0.0f);
        Buffer.AddNote(0, 62, 11, 100, 1.0f, 2.0f, 3);
        Buffer.Update();
        Play.MidiBuffer = &Buffer;
        Play.OnEventForPlay = [this](const void *, TEventTypeForPlay AType, uint8_t d1, uint8_t d2, uint8_t d3,
                                     int32_t AReserved, int32_t ADash) {
            Reports.push_back({AType, d1, d2, d3, AReserved, ADash});
        };
    }

    // AMs is absolute and must not lie before the last tick, since the unsigned difference would
    // wrap.
    void TickAt(uint32_t AMs)
    {
        plat::FakeClock_Advance(AMs - Now);
        Now = AMs;
        Metronome()->HighTimer->HandleTick();
    }

    std::vector<PlayTestReport> NoteOns() const
    {
        std::vector<PlayTestReport> out;
        // The mask removes the channel, so 0x90 and 0x91 both count as note-ons.
        for (const PlayTestReport &r : Reports)
            if (r.Type == etpMidiMsg && (r.Data1 & 0xF0) == 0x90)
                out.push_back(r);
        return out;
    }

    TMidiBuffer Buffer;
    TMidiPlay Play;
    std::vector<PlayTestReport> Reports;
    uint32_t Now = 0;
};

} // namespace

TEST_F(MidiPlayTest, OnlyTheFirstNoteOnOfATickKeepsItsScoreIndex)
{
    Play.SetPlayOn(true);
    ASSERT_TRUE(Metronome()->Start());
    TickAt(0);
    // Both notes fall on the same tick: the first reports its index 10, the second -2 in place of
    // 20.
    EXPECT_EQ(NoteOns(), (std::vector<PlayTestReport>{{etpMidiMsg, 0x90, 60, 100, 10, 0},
                                                      {etpMidiMsg, 0x91, 64, 100, -2, 0}}));
    // The buffer keeps every note's index.
    EXPECT_EQ(Buffer.TrackEventList.ChannelEvent[1][0].Reserved, 20);

    // After a jump back the same notes play again, and the second part's note is now the
    // first of its tick.
    TickAt(100);
    Reports.clear();
    Play.GoToPosFromStart_AtTime(0.0f);
    ASSERT_GE(Reports.size(), 3u);
    EXPECT_EQ(Reports[0].Type, etpMuteForForward);
    EXPECT_EQ(Reports[1].Type, etpSetUsefulChannelStatusForForward);
    EXPECT_EQ(Reports[2].Type, etpSetTempoAndTactAndKeyForForward);
    Reports.clear();
    Play.SetChannelPosition(0, 2); // part 0 already past its note
    TickAt(105);
    // The index 20 is back, so the -2 was a matter of that one tick.
    EXPECT_EQ(NoteOns(), (std::vector<PlayTestReport>{{etpMidiMsg, 0x91, 64, 100, 20, 0}}));
}

TEST_F(MidiPlayTest, AJumpReplaysTheLastEventAtOrBeforeItsTime)
{
    Play.SetPlayOn(true);
    TickAt(0);
    TickAt(300);
    Reports.clear();
    Play.GoToPosFromStart_AtTime(1200.0f); // inside the note at 1000 ms
    EXPECT_FLOAT_EQ(Metronome()->TimeEscaped(), 1200.0f);
    // A beat lasts 500 ms and a measure 2000 ms, so 1200 ms is 0.6 of a measure.
    EXPECT_FLOAT_EQ(Metronome()->MeasureEscaped(), 0.6f);
    Reports.clear();
    TickAt(305);
    // The jump landed 200 ms after this note began, yet the next tick still sounds it, with its
    // index and dash number.
    EXPECT_EQ(NoteOns(), (std::vector<PlayTestReport>{{etpMidiMsg, 0x90, 62, 100, 11, 3}}));
    EXPECT_FLOAT_EQ(Play.CurrTimeEscapedWhenPlayOn(), 1205.0f);
}

TEST_F(MidiPlayTest, TheEndIsReportedOnceAndStopsTheClock)
{
    Play.SetPlayOn(true);
    TickAt(0);
    TickAt(1495); // the last note-off, at the total time
    TickAt(1500);
    int ends = 0;
    // Reports is not cleared in this test, so a second end from any tick would be counted.
    for (const PlayTestReport &r : Reports)
        ends += r.Type == etpEndPlay;
    EXPECT_EQ(ends, 1);
    // The player has taken its PlayTimer entry off the metronome, and the clock cannot be started
    // again.
    EXPECT_FALSE(Metronome()->Start());
    EXPECT_EQ(Metronome()->FindNotify(QStringLiteral("PlayTimer")), -1);
    TickAt(1600); // a late tick of a stopped clock reports nothing more
    ends = 0;
    for (const PlayTestReport &r : Reports)
        ends += r.Type == etpEndPlay;
    EXPECT_EQ(ends, 1);
}

// A program change alone is no reason to play: the request is turned down and the clock stays off.
TEST_F(MidiPlayTest, ABufferWithoutNotesDoesNotPlay)
{
    TMidiBuffer empty;
    empty.AddMidiEvent_ChangeProgram(0, 5, 0.0f);
    empty.Update();
    Play.MidiBuffer = &empty;
    Play.SetPlayOn(true);
    EXPECT_FALSE(Play.PlayOn());
    EXPECT_FALSE(Metronome()->Start());
}
