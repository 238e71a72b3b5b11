// The beam grouping dialog: an array opens on its preset (or none), OK returns the preset's
// array (empty without one), and the preview's sample breaks the beam exactly after the
// notes that end a group of the preset.
#include "tools/edits/frmVyx4SetUnderlineGroup.h"

#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogRunner;

// An empty fixture: the setup is inherited, and only the suite name is new.
class UnderlineGroupDialogTest : public kvtest::ShellTest
{};

// Returns -2 when the radio group is missing or of another type. That keeps it apart from -1,
// which the tests expect when the group exists but no preset is chosen.
int UnderlineGroup_Checked(QDialog &ADialog)
{
    auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(ADialog, QStringLiteral("rdgMeter")));
    return g ? g->ItemIndex() : -2;
}

// Opens the dialog on an array, checks which preset is selected, and accepts without touching
// anything. An array that matches no preset is therefore not preserved by OK: {4} goes in and an
// empty array comes out.
TEST_F(UnderlineGroupDialogTest, AnArrayOpensOnItsPresetAndOKReturnsThePresetsArray)
{
    struct Case
    {
        std::vector<int32_t> Groups;
        // Expected index in the radio group, or -1 when the array matches no preset.
        int Preset;
    };
    // The number of groups counts as well as their size: five 2s open on preset 1, three 2s on
    // none. Order counts too, as {3, 2} is preset 5 and {2, 3} is preset 6.
    const std::vector<Case> cases = {
        {{2, 2, 2, 2, 2}, 1}, {{2, 2, 2}, -1},         {{3, 2}, 5},          {{2, 2, 3}, 14},
        {{1, 1, 1, 1}, 0},    {{5, 5, 5, 5, 5, 5}, 4},  {{6, 6, 6, 6}, -1},   {{4}, -1},
        {{}, -1},             {{3, 4}, 11},             {{4, 3}, 12},         {{1, 2, 2}, 9},
        {{2, 2, 1}, 10},      {{3, 2, 2}, 13},          {{2, 3}, 6},          {{1, 4}, 7},
        {{4, 1}, 8},          {{2, 2, 2, 3}, -1},       {{3, 3, 3, 3, 3, 3, 3, 3}, 2}, {{4, 4}, -1},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx4SetUnderlineGroup"))
            .Inspect([&c](QDialog &d) { EXPECT_EQ(UnderlineGroup_Checked(d), c.Preset) << ::testing::PrintToString(c.Groups); })
            .OK();
        TrecVyx4FormInfo_SetUnderlineGroup info;
        info.AUnderlineGroup = c.Groups;
        ASSERT_TRUE(TFormVyx4SetUnderlineGroup::Execute(info));
        // OK with no preset chosen returns an empty array.
        EXPECT_EQ(info.AUnderlineGroup, TFormVyx4SetUnderlineGroup::PresetGroups(c.Preset));
        // Checked separately because the comparison above would also hold if PresetGroups(-1)
        // returned something other than an empty array.
        if (c.Preset < 0) {
            EXPECT_TRUE(info.AUnderlineGroup.empty());
        }
    }
}

TEST_F(UnderlineGroupDialogTest, ChoosingAPresetAndCancel)
{
    {
        DialogRunner runner;
        // The preset is picked by its caption here and by its index in the Cancel half below, so
        // the script accepts either form for a radio group.
        runner.Expect(QStringLiteral("TFormVyx4SetUnderlineGroup")).Set(QStringLiteral("rdgMeter"), QStringLiteral("7/8 (3+2+2)")).OK();
        TrecVyx4FormInfo_SetUnderlineGroup info;
        info.SetToDefault();
        ASSERT_TRUE(TFormVyx4SetUnderlineGroup::Execute(info));
        EXPECT_EQ(info.AUnderlineGroup, (std::vector<int32_t>{3, 2, 2}));
    }
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormVyx4SetUnderlineGroup")).Set(QStringLiteral("rdgMeter"), 3).Cancel();
    TrecVyx4FormInfo_SetUnderlineGroup info;
    // Differs from the preset chosen in the script, so an array written back in spite of Cancel
    // would be noticed.
    info.AUnderlineGroup = {1, 4};
    EXPECT_FALSE(TFormVyx4SetUnderlineGroup::Execute(info));
    EXPECT_EQ(info.AUnderlineGroup, (std::vector<int32_t>{1, 4}));
    TrecVyx4FormInfo_SetUnderlineGroup def;
    def.SetToDefault();
    EXPECT_EQ(def.AUnderlineGroup, std::vector<int32_t>(8, 1));
}

// Return and Esc close this dialog only from the Cancel button, and Return there still accepts.
// With the focus on OK neither key closes it.
TEST_F(UnderlineGroupDialogTest, EnterAndEscOnlyWhileCancelHasTheFocus)
{
    struct Case
    {
        bool bCancelFocused;
        int Key;
        // Closes tells whether the key alone ends the dialog. Where it does not, Accepted is false
        // because the script goes on to press Cancel.
        bool Closes, Accepted;
    };
    const Case cases[] = {{true, Qt::Key_Return, true, true},
                          {true, Qt::Key_Escape, true, false},
                          {false, Qt::Key_Return, false, false},
                          {false, Qt::Key_Escape, false, false}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TFormVyx4SetUnderlineGroup")).Set(QStringLiteral("rdgMeter"), 6);
        // Focus is set explicitly in both cases, before the key is sent, so the result does not
        // depend on which control the dialog focuses when it opens.
        script.Inspect([&c](QDialog &d) {
            kvtest::DialogControl(d, c.bCancelFocused ? QStringLiteral("btnCancel") : QStringLiteral("btnOK"))->setFocus();
        });
        script.Key(c.Key);
        // The visibility check proves that the key left the dialog open. The Cancel after it is
        // needed to end the dialog, so that Execute can return.
        if (!c.Closes) {
            script.Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); });
            script.Cancel();
        }
        TrecVyx4FormInfo_SetUnderlineGroup info;
        info.SetToDefault();
        EXPECT_EQ(TFormVyx4SetUnderlineGroup::Execute(info), c.Accepted) << c.Key << " " << c.bCancelFocused;
    }
}

// The group ends of a preset in eighth notes: the equal groups repeat, the 5/8 and 7/8
// groupings are taken once.
std::vector<double> UnderlineGroup_Ends(int APreset)
{
    // Running sums of the group lengths: {3, 2, 2} gives the ends 3, 5 and 7.
    std::vector<double> ends;
    double at = 0;
    for (int32_t g : TFormVyx4SetUnderlineGroup::PresetGroups(APreset)) {
        at += g;
        ends.push_back(at);
    }
    return ends;
}

// Rebuilds the sample text for each preset from its group ends and compares it whole. For {3, 2,
// 2} the ends 3, 5 and 7 are those of the third, sixth and tenth notes, so these three carry
// Unconnect and the other seven Connect.
TEST_F(UnderlineGroupDialogTest, SampleBreaksTheBeamAfterEveryNoteThatEndsAGroup)
{
    // Where each sample note ends, in eighths from the start: four eighth notes, then six
    // sixteenths that advance by a half.
    const double noteEnds[10] = {1, 2, 3, 4, 4.5, 5, 5.5, 6, 6.5, 7};
    for (int preset = 0; preset < TFormVyx4SetUnderlineGroup::PresetCount; ++preset) {
        const std::vector<double> ends = UnderlineGroup_Ends(preset);
        QString expected = QStringLiteral("| ");
        for (int i = 0; i < 10; ++i) {
            // Exact comparison of doubles works here because whole numbers and halves of this size
            // have exact binary values. Group ends are whole numbers, so notes ending on a half
            // stay connected, and ends beyond 7 match no note.
            const bool bEnd = std::find(ends.begin(), ends.end(), noteEnds[i]) != ends.end();
            // The first four notes carry one underline and the last six carry two, in step with
            // the lengths in noteEnds.
            expected += (i < 4 ? QStringLiteral("X_") : QStringLiteral("X__")) +
                        (bEnd ? QStringLiteral("{C:2.0,All,Unconnect}") : QStringLiteral("{C:2.0,All,Connect}"));
        }
        expected += QStringLiteral(" |");
        EXPECT_EQ(TFormVyx4SetUnderlineGroup::PreviewText(preset), expected) << "preset " << preset;
    }
    // An index outside the presets gives no sample at all, which covers the -1 that stands for no
    // choice.
    EXPECT_TRUE(TFormVyx4SetUnderlineGroup::PreviewText(-1).isEmpty());
    EXPECT_TRUE(TFormVyx4SetUnderlineGroup::PreviewText(15).isEmpty());
    // The two rows that were mended: "全4" joins its note at 6 eighths, "7/8 (2+2+3)" its note at 5.
    EXPECT_TRUE(TFormVyx4SetUnderlineGroup::PreviewText(3).contains(
        QStringLiteral("X__{C:2.0,All,Connect}X__{C:2.0,All,Connect}X__{C:2.0,All,Connect}X__{C:2.0,All,Connect}X__{C:2.0,All,Connect}X__{C:2.0,All,Connect} |")));
}

} // namespace
