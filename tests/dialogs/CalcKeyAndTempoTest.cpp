// The key and tempo finder: the keyboard picture under the mouse, the transposition and
// its degree keys, the tempo taps on the fake clock, and the title-block calls.
#include "PianoWindowsTestSupport.h"
#include "dialogs/KvDialogControls.h"
#include "tools/playback/frmCalcKeyAndTempo.h"

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
using namespace kvtest_piano;

// CalcKeyAndTempo_KeyIndexAt is tested without a window, as plain arithmetic on picture pixels. It
// counts semitones from the leftmost C and gives -1 for a point outside the picture.
TEST(CalcKeyAndTempoKeyboardTest, TheMouseMapsToKeys)
{
    struct Case
    {
        int X, Y;
        int32_t Key;
    };
    // The expected values fit 29 white keys of 24 pixels: 168 = 7 * 24 starts the second octave
    // (key 12), and 696 = 29 * 24 is the first column outside. At y 30 a black key lies over the
    // join of its neighbours, so x 29 is still key 1 and x 30 is D; at y 90 only the white keys
    // count, so x 36 is D. Row 109 is the last one inside.
    const Case cases[] = {
        {2, 90, 0},    {2, 30, 0},    {20, 30, 1},   {24, 30, 1},  {29, 30, 1},   {30, 30, 2},  {36, 90, 2},
        {43, 30, 3},   {48, 30, 3},   {60, 30, 4},   {70, 30, 4},  {72, 30, 5},   {90, 30, 5},  {91, 30, 6},
        {96, 30, 6},   {115, 30, 8},  {139, 30, 10}, {150, 30, 11}, {167, 90, 11}, {168, 90, 12}, {190, 30, 13},
        {672, 30, 48}, {695, 30, 48}, {695, 109, 48}, {696, 30, -1}, {-1, 30, -1}, {10, 110, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalcKeyAndTempo_KeyIndexAt(c.X, c.Y), c.Key) << c.X << "," << c.Y;
    // The name functions take a note number, not a key index: key 1 of the picture is note 49, an
    // offset of 48.
    EXPECT_EQ(CalcKeyAndTempo_NoteName(49), QStringLiteral("#C(bD)"));
    EXPECT_EQ(CalcKeyAndTempo_OctaveName(49), QStringLiteral("小字组"));
    EXPECT_EQ(CalcKeyAndTempo_OctaveName(0), QStringLiteral("大字三组"));
    // Note 96 is beyond the named octaves and gives an empty text.
    EXPECT_TRUE(CalcKeyAndTempo_OctaveName(96).isEmpty());
}

// Sends a full click at a point of the keyboard picture. sendEvent runs the handlers before it
// returns, so the note has started and the key is up again when the caller goes on.
void PianoMouse(TVyx4FormCalcKeyAndTempo &AForm, int AX, int AY)
{
    const QPointF pt(AX, AY);
    QMouseEvent press(QEvent::MouseButtonPress, pt, AForm.imgKeyboard->mapToGlobal(pt), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AForm.imgKeyboard, &press);
    // The left button caused this event but is no longer held, hence NoButton as the state of the
    // buttons.
    QMouseEvent release(QEvent::MouseButtonRelease, pt, AForm.imgKeyboard->mapToGlobal(pt), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(AForm.imgKeyboard, &release);
}

// The fake clock moves only when the test advances it, so each interval between taps is exact and
// the label can be compared as text.
TEST_F(PianoWindowsTest, FinderTapsMeasureTheTempo)
{
    MakeMelody();
    // The tempo calls of the dialog reach Host only while this object lives, so it must stand
    // before Execute.
    KvScopedDialogHost host(&Host);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormCalcKeyAndTempo"))
        .Inspect([this](QDialog &d) {
            // The opening caption has a narrow colon and a space, while the text written by a tap
            // has a full-width colon; the two are not interchangeable in these comparisons.
            EXPECT_EQ(PianoLabel(d, "lblTempo"), QStringLiteral("速度(拍/分): ---"));
            // "设置速度" before two taps does nothing.
            d.findChild<QPushButton *>(QStringLiteral("btnInsertTempo"))->click();
            struct Step
            {
                uint32_t After;
                const char *Label;
            };
            // Tempo is 60000 / interval: 500 ms gives 120.0 and 600 ms gives 100.0. Intervals of
            // 150 and 2000 ms give no tempo, but those taps still start the next measurement: the
            // 500 after the 150 reads 120.0, not the 92.3 that 650 ms would give.
            const Step steps[] = {
                {0, "速度(拍/分)：---"},     {500, "速度(拍/分)：120.0"}, {500, "速度(拍/分)：120.0"},
                {150, "速度(拍/分)：---"},   {500, "速度(拍/分)：120.0"}, {2000, "速度(拍/分)：---"},
                {600, "速度(拍/分)：100.0"},
            };
            for (const Step &s : steps) {
                plat::FakeClock_Advance(s.After);
                PianoKey(d, Qt::Key_Space);
                EXPECT_EQ(PianoLabel(d, "lblTempo"), QString::fromUtf8(s.Label)) << s.After;
                // After the first tap there is still no interval, so this click must send nothing
                // either.
                if (s.After == 0)
                    d.findChild<QPushButton *>(QStringLiteral("btnInsertTempo"))->click();
            }
            // Neither early click has reached the host, so the one tempo found after F10 can only
            // come from F10.
            EXPECT_TRUE(Host.Tempos.empty());
            PianoKey(d, Qt::Key_F10);
            // ASSERT leaves the lambda when the list is empty, so the index below stays in range.
            ASSERT_EQ(Host.Tempos.size(), 1u);
            EXPECT_FLOAT_EQ(Host.Tempos[0], 100.0f);
            // The large button taps too.
            plat::FakeClock_Advance(600);
            // F10 was no tap: the 600 ms are counted from the last Space.
            d.findChild<QPushButton *>(QStringLiteral("sbtnClickMe"))->click();
            EXPECT_EQ(PianoLabel(d, "lblTempo"), QStringLiteral("速度(拍/分)：100.0"));
            PianoKey(d, Qt::Key_Return);
        });
    TrecVyx4FormInfo_CalcKeyAndTempo info;
    EXPECT_TRUE(TVyx4FormCalcKeyAndTempo::Execute(info));
}

// The picture adds 48 to the key index and then the slider's value, while the computer keyboard
// adds the slider's value to its own note. No dialog host is installed, as nothing is inserted
// here.
TEST_F(PianoWindowsTest, FinderSoundsTheKeysWithTheTransposition)
{
    MakeMelody();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormCalcKeyAndTempo"))
        .Inspect([this](QDialog &d) {
            auto &form = static_cast<TVyx4FormCalcKeyAndTempo &>(d);
            // Marks the end of the record so far; NoteOnsSince then sees only what the next action
            // sounds.
            size_t from = Device->Records.size();
            PianoMouse(form, 24, 30); // the black key between the first C and D
            EXPECT_EQ(NoteOnsSince(from), (std::vector<std::pair<int, int>>{{0, 49}}));
            // The name shows while the key is down.
            from = Device->Records.size();
            // PianoMouse would release the key before the label could be read, so press and
            // release are sent apart here.
            const QPointF pt(24, 30);
            QMouseEvent press(QEvent::MouseButtonPress, pt, pt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.imgKeyboard, &press);
            EXPECT_EQ(PianoLabel(d, "lblNoteName"), QStringLiteral("音名：#C(bD) (小字组)"));
            QMouseEvent release(QEvent::MouseButtonRelease, pt, pt, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form.imgKeyboard, &release);
            EXPECT_EQ(PianoLabel(d, "lblNoteName"), QStringLiteral("音名：---"));

            // Up arrow five times: the slider at 5.
            for (int i = 0; i < 5; ++i)
                PianoKey(d, Qt::Key_Up);
            EXPECT_EQ(form.trkTranspose->value(), 5);
            EXPECT_EQ(PianoLabel(d, "lblTranspose"), QStringLiteral("移调：5 --> F"));
            from = Device->Records.size();
            PianoMouse(form, 24, 30);
            // Key 1 is note 49, and 49 + 5 = 54.
            EXPECT_EQ(NoteOnsSince(from), (std::vector<std::pair<int, int>>{{0, 54}}));
            // A key of the piano sounds transposed too: keypad 1 is 60.
            from = Device->Records.size();
            // Qt marks a digit of the number pad with KeypadModifier; without it this would be the
            // 1 of the top row.
            PianoKey(d, Qt::Key_1, Qt::KeypadModifier);
            EXPECT_EQ(NoteOnsSince(from), (std::vector<std::pair<int, int>>{{0, 65}}));
            PianoKey(d, Qt::Key_Down);
            EXPECT_EQ(form.trkTranspose->value(), 4);
            // F8 puts the slider back to 0 from wherever it stands.
            PianoKey(d, Qt::Key_F8);
            EXPECT_EQ(form.trkTranspose->value(), 0);
            PianoKey(d, Qt::Key_Escape);
        });
    TrecVyx4FormInfo_CalcKeyAndTempo info;
    // Escape closes the finder with the same true result as Return does in the tempo test.
    EXPECT_TRUE(TVyx4FormCalcKeyAndTempo::Execute(info));
}

// A degree key says which degree the last clicked note is, and the slider moves to the key in
// which that holds.
TEST_F(PianoWindowsTest, FinderDegreeKeysSetTheTransposition)
{
    MakeMelody();
    KvScopedDialogHost host(&Host);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormCalcKeyAndTempo"))
        .Inspect([this](QDialog &d) {
            auto &form = static_cast<TVyx4FormCalcKeyAndTempo &>(d);
            // Before any click the remembered note is 0.
            PianoKey(d, Qt::Key_F2);
            // Note 0 is a C, and as degree 2 it lies two semitones above the tonic: 0 - 2 = -2.
            // The result stays negative here, while C at 48 gives 10 in the cases below.
            EXPECT_EQ(form.trkTranspose->value(), -2);
            struct Case
            {
                int X;      // a white key, clicked low
                int FKey;   // Qt::Key_F1 + degree - 1
                int Slider; // afterwards
            };
            // The results fit the note less the degree's semitones, then the remainder by 12: 52 -
            // 4 = 48 gives 0, 50 - 0 gives 2, 55 - 0 gives 7 and 48 - 2 = 46 gives 10.
            const Case cases[] = {
                {60, Qt::Key_F3, 0}, // E (52) is 3
                {36, Qt::Key_F1, 2}, // D (50) is 1
                {108, Qt::Key_F1, 7}, // G (55) is 1
                {12, Qt::Key_F2, 10}, // C (48) is 2
            };
            for (const Case &c : cases) {
                // Puts the slider back so that no case starts from the transposition the one
                // before it left.
                PianoKey(d, Qt::Key_F8);
                PianoMouse(form, c.X, 90);
                PianoKey(d, c.FKey);
                EXPECT_EQ(form.trkTranspose->value(), c.Slider) << c.X;
            }
            PianoKey(d, Qt::Key_F9);
            // The last case left the slider at 10, and F9 sends that value to the host.
            EXPECT_EQ(Host.Keys, std::vector<int32_t>{10});
            d.findChild<QPushButton *>(QStringLiteral("btnResetTranspose"))->click();
            d.findChild<QPushButton *>(QStringLiteral("btnInsertKey"))->click();
            // The reset button works as F8 does, and a key of 0 is still sent and added to the
            // list.
            EXPECT_EQ(Host.Keys, (std::vector<int32_t>{10, 0}));
        })
        .OK();
    TrecVyx4FormInfo_CalcKeyAndTempo info;
    EXPECT_TRUE(TVyx4FormCalcKeyAndTempo::Execute(info));
}


} // namespace
