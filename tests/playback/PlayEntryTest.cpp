// The model's play entry: the check before a play, and switching playing on and off on
// the melody player (a recording device, the fake clock).
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"

namespace {

// Everything set up here is process-wide: the note style, the MIDI device, the clock, the melody
// player, the metronome and the play options. Tests would otherwise leak into each other, so
// teardown puts back what a test could have changed.
class PlayEntryTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        plat::winmm::MidiBackends_Install({std::make_shared<plat::winmm::TRecordingMidiBackend>()});
        plat::FakeClock_Install(0);
    }
    void TearDown() override
    {
        // The second test starts by expecting that no melody player exists, so a player left
        // behind here would break it. Player and metronome go while the recording device and the
        // fake clock are still installed.
        Melody().reset();
        Metronome().reset();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        PlayOptions().SetToDefault(true);
        CompiledModelTest::TearDown();
    }
};

} // namespace

TEST_F(PlayEntryTest, TheCheckWarnsOfQuietVelocitiesAndASoloPart)
{
    struct Case
    {
        const char *Voice;
        uint8_t Melody, Accomp, Metronome;
        int32_t Solo;
        int32_t Result;
    };
    // A velocity of 30 in any one of the three places gives 2, while 31 in all of them gives 0, so
    // the limit lies between the two. A solo index of -1 means no solo part.
    const Case cases[] = {
        {"1 2 3 4 |", 100, 100, 127, -1, 0},
        {"| |", 100, 100, 127, -1, 1}, // no note to play
        {"1 2 3 4 |", 30, 100, 127, -1, 2},
        {"1 2 3 4 |", 100, 30, 127, -1, 2},
        {"1 2 3 4 |", 100, 100, 30, -1, 2},
        {"1 2 3 4 |", 31, 31, 31, -1, 0},
        {"1 2 3 4 |", 100, 100, 127, 0, 3}, // even in a song of one part
        {"1 2 3 4 |", 20, 100, 127, 0, 2},  // the velocities are told first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        CompileText(DocWithVoice(QString::fromLatin1(c.Voice)));
        PlayOptions().VelocityForMelody = c.Melody;
        PlayOptions().VelocityForAccomp = c.Accomp;
        PlayOptions().VelocityForMetronome = c.Metronome;
        PlayOptions().PartIndexOfSolo = c.Solo;
        EXPECT_EQ(Melody_Check_BeforePlayMakeBuffer(*Model), c.Result);
    }
}

TEST_F(PlayEntryTest, PlayingSwitchesOnOnceOverAFilledBufferAndOff)
{
    CompileText(DocWithVoice(QStringLiteral("1 2 3 4 |")));
    // No melody player: nothing plays.
    EXPECT_FALSE(Melody_SetPlayOn(*Model, true, 1.0f));
    EXPECT_FALSE(Melody_IsPlaying(*Model));

    Melody() = std::make_unique<TVyx4Melody>();
    TVyx4Melody &m = *Melody();
    m.ClearBuffer();
    // A planted index shows that even a refused start sets the playing note back to -1.
    Model->BasicBufferIndexOfPlayingNote = 3;
    EXPECT_FALSE(Melody_SetPlayOn(*Model, true, 1.0f)); // an empty buffer
    EXPECT_FALSE(Melody_IsPlaying(*Model));
    EXPECT_EQ(m.MidiPlay, nullptr);
    EXPECT_EQ(Model->BasicBufferIndexOfPlayingNote, -1);

    // The same call that was refused on the empty buffer succeeds once a note is added and the
    // buffer updated.
    m.AddNote_PartIndex(0, 60, 0, 1.0f, 0.0f);
    Melody_UpdateBuffer(*Model);
    ASSERT_TRUE(Melody_SetPlayOn(*Model, true, 2.0f));
    EXPECT_TRUE(Melody_IsPlaying(*Model));
    ASSERT_NE(Metronome(), nullptr);
    EXPECT_FLOAT_EQ(Metronome()->SpeedRatio(), 2.0f);
    EXPECT_TRUE(Metronome()->Start());

    // On again while playing: nothing changes but the playing-note index.
    Model->BasicBufferIndexOfPlayingNote = 0;
    // The raw pointer is kept only to compare identity: a second start must not replace the
    // running metronome.
    const TMetronome *clock = Metronome().get();
    EXPECT_FALSE(Melody_SetPlayOn(*Model, true, 1.0f));
    EXPECT_EQ(Model->BasicBufferIndexOfPlayingNote, -1);
    EXPECT_EQ(Metronome().get(), clock);
    EXPECT_TRUE(Melody_IsPlaying(*Model));

    // The result tells whether the state changed, so the first switch-off gives true and the
    // second false. The metronome object outlives the stop and only its Start() turns false.
    EXPECT_TRUE(Melody_SetPlayOn(*Model, false, 1.0f));
    EXPECT_FALSE(Melody_IsPlaying(*Model));
    EXPECT_FALSE(Metronome()->Start());
    EXPECT_FALSE(Melody_SetPlayOn(*Model, false, 1.0f));
}
