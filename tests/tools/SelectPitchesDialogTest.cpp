// The pitch selection dialog: the caption by mode, the pitch and image of every button,
// keys (note keys with Shift and Ctrl, Backspace, a key without a pitch swallowed), "清除",
// the chord that keeps its main pitch, and the preview text of each mode.
#include "tools/edits/frmVyx4SelectPitches.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "tools/windows/DataModule_ImageList.h"

#include <QDialog>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogRunner;

// Exercises the pitch dialog on two levels: its static helpers, called without a window, and whole
// runs through Execute. ButtonPitch, ButtonImageIndex and PreviewText are checked against tables.
// The runs start from a TrecVyx4FormInfo_SelectPitches record, add pitches by button or key, and
// close by OK, Return, Escape or Cancel. What comes back is read from NewPitches as ABC text. Some
// results also depend on the global document and application options, which the tests set
// themselves before the call.
class SelectPitchesDialogTest : public kvtest::ShellTest
{};

// Octave 0 is the row written without a suffix, positive octaves lie above it, and the default
// accidental of 0 writes no sign.
TrecVyx4Pitch SelectPitches_Pitch(int ADigit, int AOctave, int AAccidental = 0)
{
    TrecVyx4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    return p;
}

// A pitch is written as its accidental, its digit, then one g per octave up or one d per octave
// down. "1#3#3b2g" thus reads as 1, #3, #3 and b2 an octave up.
QString SelectPitches_Text(const TVyx4Pitches &AList) { return Pitches_ToABCText(AList); }

// The reference cast throws std::bad_cast if another dialog is showing, so callers need no null
// check.
TVyx4FormSelectPitches &SelectPitches_Form(QDialog &ADialog) { return dynamic_cast<TVyx4FormSelectPitches &>(ADialog); }

TEST_F(SelectPitchesDialogTest, CaptionByMode)
{
    struct Case
    {
        TSelectPitchesMode Mode;
        const char *Caption;
    };
    const Case cases[] = {{spmNormal, "选择音符"}, {spmLeftGrace, "设置前倚音"}, {spmRightGrace, "设置后倚音"},
                          {spmChord, "设置和弦音"}};
    for (const Case &c : cases) {
        DialogRunner runner;
        // Only the title matters here, so the dialog is cancelled straight away and Execute must
        // answer false.
        runner.Expect(QStringLiteral("TVyx4FormSelectPitches"))
            .Inspect([&c](QDialog &d) { EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption)); })
            .Cancel();
        TrecVyx4FormInfo_SelectPitches info;
        info.SetToDefault();
        info.Mode = c.Mode;
        EXPECT_FALSE(TVyx4FormSelectPitches::Execute(info));
    }
}

TEST_F(SelectPitchesDialogTest, EachButtonIsItsDigitAndOctave)
{
    struct Case
    {
        int Index;
        TShiftState Shift;
        const char *Text;
        int Image;
    };
    // Rows: octave +2 (images 53..59), +1 (14..20), 0 (7..13), -1 (0..6), -2 (46..52).
    const Case cases[] = {
        {0, 0, "1gg", 53},      {6, 0, "7gg", 59},   {7, 0, "1g", 14},   {13, ssShift, "#7g", 20},
        {14, 0, "1", 7},        {17, ssCtrl, "b4", 10}, {20, 0, "7", 13}, {21, 0, "1d", 0},
        {27, ssShift, "#7d", 6}, {28, 0, "1dd", 46}, {34, ssCtrl, "b7dd", 52},
    };
    for (const Case &c : cases) {
        TVyx4Pitches one;
        Pitches_Add(one, TVyx4FormSelectPitches::ButtonPitch(c.Index, c.Shift));
        EXPECT_EQ(SelectPitches_Text(one), QString::fromLatin1(c.Text)) << c.Index;
        EXPECT_EQ(TVyx4FormSelectPitches::ButtonImageIndex(c.Index), c.Image) << c.Index;
    }
    // The 35 buttons are numbered 0 to 34; an index just past either end yields an invalid pitch.
    EXPECT_FALSE(TVyx4FormSelectPitches::ButtonPitch(35, 0).IsValid());
    EXPECT_FALSE(TVyx4FormSelectPitches::ButtonPitch(-1, 0).IsValid());
}

TEST_F(SelectPitchesDialogTest, ClicksAppendAndOKReturnsTheList)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSelectPitches"))
        .Press(QStringLiteral("btnPitch14"))
        .Inspect([](QDialog &d) {
            TVyx4FormSelectPitches &f = SelectPitches_Form(d);
            // The shift state is handed straight to the handler. Button 16 with Shift adds #3
            // twice, and button 8 with Ctrl adds b2 in the upper octave, behind the plain 1 from
            // the pressed button 14.
            f.ClickPitchButton(16, ssShift);
            f.ClickPitchButton(16, ssShift);
            f.ClickPitchButton(8, ssCtrl);
        })
        .OK();
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormSelectPitches::Execute(info));
    // Duplicates included.
    EXPECT_EQ(SelectPitches_Text(info.NewPitches), QStringLiteral("1#3#3b2g"));
}

TEST_F(SelectPitchesDialogTest, KeysMapToPitchesAndEveryKeyIsTaken)
{
    // The key map depends on this global option, so it is fixed before the cases run. With it off,
    // 1 to 7 give the middle octave, Q the 1 above and Z the 1 below.
    ApplicationOptions().General.KeyDefine.bNoteKeysHaveFourOctave = false;
    struct Case
    {
        std::vector<std::pair<int, Qt::KeyboardModifiers>> Keys;
        const char *Expected;
    };
    const std::vector<Case> cases = {
        {{{Qt::Key_1, Qt::NoModifier}, {Qt::Key_5, Qt::ShiftModifier}, {Qt::Key_7, Qt::ControlModifier}}, "1#5b7"},
        {{{Qt::Key_Q, Qt::NoModifier}, {Qt::Key_Z, Qt::ShiftModifier}}, "1g#1d"},
        // Backspace empties the list; keys without a pitch change nothing.
        {{{Qt::Key_2, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_3, Qt::NoModifier}}, "3"},
        {{{Qt::Key_4, Qt::NoModifier}, {Qt::Key_F5, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier},
          {Qt::Key_Semicolon, Qt::NoModifier}}, "4"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormSelectPitches")).Inspect([](QDialog &d) {
            // A key on the focused "清除" would press it, were it not taken by the dialog.
            kvtest::DialogControl(d, QStringLiteral("btnClear"))->setFocus();
        });
        for (const auto &[key, mods] : c.Keys)
            script.Key(key, mods);
        // Checked after the last note key and before Return, so a key that had closed the dialog
        // early is noticed. Return must then accept the list.
        script.Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); }).Key(Qt::Key_Return);
        TrecVyx4FormInfo_SelectPitches info;
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormSelectPitches::Execute(info)) << c.Expected;
        EXPECT_EQ(SelectPitches_Text(info.NewPitches), QString::fromLatin1(c.Expected));
    }
}

TEST_F(SelectPitchesDialogTest, EscAndCancelLeaveTheRecord)
{
    for (const bool bKey : {true, false}) {
        DialogRunner runner;
        // A pitch is added before leaving, so there is an edit to discard; the record's own 3 must
        // survive it.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormSelectPitches")).Press(QStringLiteral("btnPitch0"));
        if (bKey)
            script.Key(Qt::Key_Escape);
        else
            script.Cancel();
        TrecVyx4FormInfo_SelectPitches info;
        info.SetToDefault();
        Pitches_Add(info.NewPitches, SelectPitches_Pitch(3, 0));
        EXPECT_FALSE(TVyx4FormSelectPitches::Execute(info));
        EXPECT_EQ(SelectPitches_Text(info.NewPitches), QStringLiteral("3"));
    }
}

TEST_F(SelectPitchesDialogTest, ChordOKAfterClearReturnsTheMainPitch)
{
    DialogRunner runner;
    // Clear empties the list, yet in chord mode OK does not return an empty one: the main pitch 5
    // comes back alone.
    runner.Expect(QStringLiteral("TVyx4FormSelectPitches")).Press(QStringLiteral("btnClear")).OK();
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmChord;
    info.MainPitch = SelectPitches_Pitch(5, 0);
    Pitches_Add(info.OldPitches, SelectPitches_Pitch(5, 0));
    Pitches_Add(info.OldPitches, SelectPitches_Pitch(1, 1));
    // The edited list starts as a copy of the old one, so the checks below can tell the two apart:
    // NewPitches shrinks to "5" while OldPitches keeps "51g".
    info.NewPitches = info.OldPitches;
    ASSERT_TRUE(TVyx4FormSelectPitches::Execute(info));
    EXPECT_EQ(SelectPitches_Text(info.NewPitches), QStringLiteral("5"));
    EXPECT_EQ(SelectPitches_Text(info.OldPitches), QStringLiteral("51g"));
}

TEST_F(SelectPitchesDialogTest, PreviewTextOfEachMode)
{
    struct Case
    {
        TSelectPitchesMode Mode;
        std::vector<TrecVyx4Pitch> List;
        bool bEnableSamePitch;
        const char *Expected;
    };
    const TrecVyx4Pitch p1 = SelectPitches_Pitch(1, 0), p3 = SelectPitches_Pitch(3, 0), p5h = SelectPitches_Pitch(5, 1);
    // The main pitch is 6. A left grace stands in braces before it, and with no grace the 6 is
    // left alone. An empty chord also shows 6, but a filled one shows just the list. For 1, 5g, 1
    // with equal pitches disallowed, one 1 is dropped and the remaining one follows 5g; when
    // allowed, all three stay in list order.
    const std::vector<Case> cases = {
        {spmNormal, {p1, p3}, false, "1{C:2.000}3{C:2.000}"},
        {spmNormal, {}, false, ""},
        {spmLeftGrace, {p1, p3}, false, "{13}6"},
        {spmLeftGrace, {}, false, "6"},
        {spmRightGrace, {p3, p1}, false, "{hyy:31}"},
        {spmRightGrace, {}, false, ""},
        {spmChord, {}, false, "6"},
        {spmChord, {p3}, false, "3"},
        {spmChord, {p1, p5h, p1}, false, "[5g1]"},
        {spmChord, {p1, p5h, p1}, true, "[15g1]"},
    };
    for (const Case &c : cases) {
        // This flag lives in the global document options and not in the record, so it is set for
        // each case and put back to false after the loop.
        DocOptions().Param_Chord.bEnableSamePitch = c.bEnableSamePitch;
        TrecVyx4FormInfo_SelectPitches info;
        info.SetToDefault();
        info.Mode = c.Mode;
        info.MainPitch = SelectPitches_Pitch(6, 0);
        for (const TrecVyx4Pitch &p : c.List)
            Pitches_Add(info.NewPitches, p);
        EXPECT_EQ(TVyx4FormSelectPitches::PreviewText(info), QString::fromLatin1(c.Expected)) << int(c.Mode);
    }
    DocOptions().Param_Chord.bEnableSamePitch = false;
}

TEST_F(SelectPitchesDialogTest, ButtonsShowTheImageListsPictures)
{
    // Declared ahead of the runner so that the images exist when the dialog is built and outlive
    // its run.
    TDataModule_ImageList images;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSelectPitches"))
        .Inspect([](QDialog &d) {
            // The first button, the last one and one between them, taken from three different
            // rows.
            for (int i : {0, 10, 34}) {
                auto *b = kvtest::DialogControlAs<QToolButton>(d, QStringLiteral("btnPitch%1").arg(i));
                ASSERT_NE(b, nullptr);
                EXPECT_FALSE(b->icon().isNull()) << i;
                EXPECT_EQ(b->size(), QSize(21, 32));
            }
        })
        .Cancel();
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    EXPECT_FALSE(TVyx4FormSelectPitches::Execute(info));
}

} // namespace
