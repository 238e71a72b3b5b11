// The speed entry played through the computer-keyboard piano: takes on the fake clock,
// the meter in front, sound and recording, the settings kept.
#include "PianoWindowsTestSupport.h"
#include "dialogs/KvDialogControls.h"
#include "tools/playback/frmSpeedEntryByPlay.h"

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
using namespace kvtest_piano;

// Plays notes into the speed entry dialog and checks the score text, meter and settings it hands
// back. MakeMelody comes first, then the script is queued on the DialogRunner, and Execute plays
// it while the dialog is open. The answers come back in the TrecVyx4Info_SpeedEntryByPlay record.
// Metronome(), Melody() and Device outlive a single dialog, so a test that runs several rounds has
// to reset them or remember where it started.
TEST_F(PianoWindowsTest, SpeedEntryEscWhileRecordingEndsFillsAndClosesWithOK)
{
    MakeMelody();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay")).Inspect([](QDialog &d) {
        PianoPlayTake(d, {1, 2, 3, 1, 2, 3, 1, 2}, 8);
        // Still recording at this point, so the Esc that follows has to end the take, fill the
        // text and close the window by itself.
        EXPECT_TRUE(static_cast<TVyx4FormSpeedEntryByPlay &>(d).Recording());
        PianoKey(d, Qt::Key_Escape);
    });
    TrecVyx4Info_SpeedEntryByPlay info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormSpeedEntryByPlay::Execute(info));
    // Eight notes of one beat in 4/4 make two full bars, each closed by a barline. No meter is
    // written in front, unlike the 6/8 test below.
    EXPECT_EQ(info.ABCText, QStringLiteral("1  2  3  1  |  2  3  1  2  |  "));
    EXPECT_TRUE(info.Meter.Equal(TrecVyx4Meter::Create(4, 4)));
    // The clock the recording started is stopped again.
    ASSERT_TRUE(Metronome());
    // The answer of Start serves as the probe: false stands for a clock that was not running
    // before the call.
    EXPECT_FALSE(Metronome()->Start());
}

TEST_F(PianoWindowsTest, SpeedEntryExitWithoutRecordingGivesAnEmptyText)
{
    MakeMelody();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay"))
        .Key(Qt::Key_Escape); // the piano's Esc: OK, not the dialog's own Cancel
    TrecVyx4Info_SpeedEntryByPlay info;
    info.SetToDefault();
    // Old text is put in so that an empty result proves the dialog overwrote it, not that nothing
    // was ever there.
    info.ABCText = QStringLiteral("left over");
    EXPECT_TRUE(TVyx4FormSpeedEntryByPlay::Execute(info));
    EXPECT_TRUE(info.ABCText.isEmpty());

    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay")).Press(QStringLiteral("btnExit"));
    // The first run emptied the text, so it is filled again before the exit button is tried.
    info.ABCText = QStringLiteral("left over");
    EXPECT_TRUE(TVyx4FormSpeedEntryByPlay::Execute(info));
    EXPECT_TRUE(info.ABCText.isEmpty());
}

TEST_F(PianoWindowsTest, SpeedEntryAnotherMeterThanTheCaretsGoesInFront)
{
    MakeMelody();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay"))
        .Inspect([](QDialog &d) {
            auto &form = static_cast<TVyx4FormSpeedEntryByPlay &>(d);
            // The caret's 2/4 is chosen; the main keyboard's 6 chooses 6/8.
            EXPECT_TRUE(form.ChosenMeter().Equal(TrecVyx4Meter::Create(2, 4)));
            // Sent before the take, so the whole take is barred in 6/8.
            PianoKey(d, Qt::Key_6);
            EXPECT_TRUE(form.ChosenMeter().Equal(TrecVyx4Meter::Create(6, 8)));
            PianoPlayTake(d, {5, 6, 5, 6, 5, 6}, 6);
            // F12 ends the recording but leaves the window open, so the exit button is still
            // needed.
            PianoKey(d, Qt::Key_F12);
            EXPECT_FALSE(form.Recording());
        })
        .Press(QStringLiteral("btnExit"));
    TrecVyx4Info_SpeedEntryByPlay info;
    info.SetToDefault();
    // Stands for the meter at the caret; the text gets a meter in front because the chosen 6/8
    // differs from it.
    info.Meter = TrecVyx4Meter::Create(2, 4);
    ASSERT_TRUE(TVyx4FormSpeedEntryByPlay::Execute(info));
    EXPECT_TRUE(info.Meter.Equal(TrecVyx4Meter::Create(6, 8)));
    EXPECT_TRUE(info.ABCText.startsWith(QStringLiteral(" 6/8 "))) << info.ABCText.toStdString();
    // In 6/8 a beat is an eighth, written with an underscore, so six beats fill exactly one bar.
    EXPECT_EQ(info.ABCText, QStringLiteral(" 6/8 5_  6_  5_  6_  5_  6_  |  "));
}

TEST_F(PianoWindowsTest, SpeedEntrySoundsOnlyWhenAskedButAlwaysRecords)
{
    for (const bool bSound : {false, true}) {
        MakeMelody();
        // The device log keeps growing over both rounds; only note-ons after this position belong
        // to the current one.
        const size_t from = Device->Records.size();
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay"))
            .Set(QStringLiteral("cbSound"), bSound)
            .Inspect([](QDialog &d) {
                PianoPlayTake(d, {1, 2, 3, 4}, 4);
                // A key of the main keyboard: channel 1, kept out of the text.
                PianoKey(d, Qt::Key_Q);
                PianoKey(d, Qt::Key_Return);
            })
            .Press(QStringLiteral("btnExit"));
        TrecVyx4Info_SpeedEntryByPlay info;
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormSpeedEntryByPlay::Execute(info));
        // Pairs of channel and MIDI note: the take's 1 2 3 4 sound as 60, 62, 64, 65 on channel 0,
        // and Q as 60 on channel 1.
        const std::vector<std::pair<int, int>> expected =
            bSound ? std::vector<std::pair<int, int>>{{0, 60}, {0, 62}, {0, 64}, {0, 65}, {1, 60}}
                   : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(NoteOnsSince(from), expected) << bSound;
        int noteOns = 0;
        for (const TrecMidiRecordEvent &e : MidiRecordEventBuffer().Events)
            noteOns += e.AType == mretNoteOn ? 1 : 0;
        // Four notes of the take plus Q, with the sound on or off: the buffer is filled
        // independently of the output device. Five in the second round too means that the first
        // round's events are gone by then.
        EXPECT_EQ(noteOns, 5) << bSound;
        EXPECT_EQ(info.ABCText, QStringLiteral("1  2  3  4  |  ")) << bSound;
        // Both are dropped so that MakeMelody starts the next round afresh.
        Metronome().reset();
        Melody().reset();
    }
}

TEST_F(PianoWindowsTest, SpeedEntryKeepsTheWindowsSettingsAndShowsAPreview)
{
    MakeMelody();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay"))
        .Inspect([](QDialog &d) {
            // The arrow of the keypad side is a rest.
            PianoKey(d, Qt::Key_Return);
            PianoTick(0);
            // Each round is a tap on Space, a key held for 400 and a gap of 100, so beats lie 500
            // apart on the fake clock. Round 1 presses Left in place of a digit, which gives 1 0 3
            // 4.
            for (int i = 0; i < 4; ++i) {
                PianoKey(d, Qt::Key_Space);
                const int key = i == 1 ? int(Qt::Key_Left) : Qt::Key_1 + i;
                // Digits need the keypad modifier to count as notes; without it they belong to the
                // main keyboard, where 6 chose a meter above. Left is sent without it.
                const Qt::KeyboardModifiers mods = i == 1 ? Qt::NoModifier : Qt::KeypadModifier;
                PianoKeyEvent(d, QEvent::KeyPress, key, mods);
                PianoTick(400);
                PianoKeyEvent(d, QEvent::KeyRelease, key, mods);
                PianoTick(100);
            }
            PianoKey(d, Qt::Key_F12);
            auto &form = static_cast<TVyx4FormSpeedEntryByPlay &>(d);
            EXPECT_EQ(PianoLabel(d, "lblABCText"), QStringLiteral("1  0  3  4  |  "));
            // Something black was drawn into the preview.
            const QImage &img = form.imgPreview->Image;
            // Both loop conditions test the flag, so the scan stops at the first dark pixel.
            bool bInk = false;
            for (int y = 0; y < img.height() && !bInk; ++y)
                for (int x = 0; x < img.width() && !bInk; ++x)
                    bInk = qGray(img.pixel(x, y)) < 128;
            EXPECT_TRUE(bInk);
        })
        .Set(QStringLiteral("rdgBeatsPerTap"), QStringLiteral("Half"))
        .Set(QStringLiteral("rdgResolution"), QStringLiteral("16th"))
        .Press(QStringLiteral("btnExit"));
    TrecVyx4Info_SpeedEntryByPlay info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormSpeedEntryByPlay::Execute(info));
    // Both settings were chosen after the take had ended, so they show up in the record but not in
    // the text checked above.
    EXPECT_TRUE(info.bHalfBeatPerTap);
    EXPECT_EQ(info.Resoluation, rm16th);
}


} // namespace
