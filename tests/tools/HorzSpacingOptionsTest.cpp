// The horizontal spacing dialog, scripted through its controls: presets, widen and narrow
// read back through the labels, the table check on OK, the reference duration's items,
// the bounds of every step, the fold, and Cancel leaving record and options as they were.
#include "tools/options/frmVyx4EditOptions_HorzSpacing.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "support/DocOptionsText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.ABC.SectionOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Drives the spacing dialog by scripts queued on a DialogRunner and played when Execute opens it,
// then checks the record it returns. Values are read as the text of the labels, so most
// comparisons are between strings of three decimals. Several tests also take the document options
// as text before and after, because the previews work on those options and must restore them. Two
// tests need no script: one builds the form directly to compare preview images, the other calls
// the value record alone.
class HorzSpacingOptionsTest : public kvtest::ShellTest
{};

// A label that isn't found gives a text no number can equal, so the comparison fails with a
// readable message instead of a null access.
QString HorzSpacing_Label(QDialog &ADialog, const QString &AName)
{
    auto *l = DialogControlAs<QLabel>(ADialog, AName);
    return l ? l->text() : QStringLiteral("<missing>");
}

const QStringList HorzSpacing_GapNames = {QStringLiteral("lblNote_Note"), QStringLiteral("lblNote_Note_FullBeat"),
                                          QStringLiteral("lblNote_Note_NonFullBeat_To4th"),
                                          QStringLiteral("lblNote_Barline"), QStringLiteral("lblNote_Other")};

QStringList HorzSpacing_Gaps(QDialog &ADialog)
{
    QStringList r;
    for (const QString &name : HorzSpacing_GapNames)
        r << HorzSpacing_Label(ADialog, name);
    return r;
}

QStringList HorzSpacing_Table(QDialog &ADialog)
{
    QStringList r;
    for (int i = 0; i < TVyx4FormEditOptions_HorzSpacing::TableCount; ++i)
        r << HorzSpacing_Label(ADialog, QStringLiteral("lblAWCoefTable%1").arg(i));
    return r;
}

// Formats a record's table the way the labels show it, so both sides compare as text and
// differences past the third decimal don't count.
QStringList HorzSpacing_TableOf(const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AAW)
{
    QStringList r;
    for (float v : AAW.AWCoefTable)
        r << TQvMyUtilsVCL::FormatValue(v, 3);
    return r;
}

TEST_F(HorzSpacingOptionsTest, VeryWideThenNarrowThreeTimesGoesThroughTheLabels)
{
    struct Shown
    {
        const char *Gaps;
        const char *Ref;
    };
    // Each step starts from what the labels show, rounded to three decimals.
    const Shown steps[] = {
        {"0.000 2.000 1.400 2.000 1.000", "1.600"},
        {"0.000 1.905 1.333 1.905 0.952", "1.571"},
        {"0.000 1.814 1.270 1.814 0.907", "1.544"},
        {"0.000 1.728 1.210 1.728 0.864", "1.518"},
    };
    // Taken before the dialog opens, as the reference for the last check.
    const QString before = kvtest::AllDocOptionsText();
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    DialogRunner runner;
    auto &script = runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"));
    script.Set(QStringLiteral("rdgFavorites"), QStringLiteral("很松"));
    for (int i = 0; i < int(std::size(steps)); ++i) {
        // Step 0 is the preset itself, so the button is pressed only from step 1 on.
        if (i > 0)
            script.Press(QStringLiteral("btnNarrow"));
        // The step is copied into the lambda, since the script is played only after this loop has
        // ended.
        script.Inspect([s = steps[i], i](QDialog &d) {
            EXPECT_EQ(HorzSpacing_Gaps(d).join(QLatin1Char(' ')), s.Gaps) << "step " << i;
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblRefAWCoef")), s.Ref) << "step " << i;
        });
    }
    script.OK();
    ASSERT_TRUE(TVyx4FormEditOptions_HorzSpacing::Execute(info));
    const TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &g = info.Value.Gap;
    // The tolerance is finer than the rounding, so these checks also prove that the record gets
    // the rounded values: 1.2094 would fail against 1.210.
    EXPECT_NEAR(g.Note_Note_FullBeat, 1.728f, 1e-5f);
    EXPECT_NEAR(g.Note_Note_NonFullBeat_To4th, 1.210f, 1e-5f);
    EXPECT_NEAR(g.Note_Other, 0.864f, 1e-5f);
    EXPECT_NEAR(info.Value.AW.RefAWCoef, 1.518f, 1e-5f);
    EXPECT_EQ(kvtest::AllDocOptionsText(), before) << "the previews put the options back";
}

TEST_F(HorzSpacingOptionsTest, PresetsKeepTheDefaultTableUntilItIsSetFromTheParameters)
{
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef defaults;
    defaults.SetToDefault();
    // The table expected after the update button: the defaults with the two parameters the very
    // narrow preset changes. Its reference width stays at the default 1.300.
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef veryNarrow = defaults;
    veryNarrow.RefDuration = sd4th;
    veryNarrow.PowerFactor = 0.9f;
    veryNarrow.AutoUpdateAWCoefTable();
    // If both tables printed alike, the checks before and after the button couldn't tell whether
    // it did anything.
    ASSERT_NE(HorzSpacing_TableOf(veryNarrow), HorzSpacing_TableOf(defaults));

    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    // A table unlike the default one, so that the check after the first preset shows it being
    // replaced and not merely left alone.
    info.Value.AW.AWCoefTable = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"))
        .Set(QStringLiteral("rdgFavorites"), QStringLiteral("很紧"))
        .Inspect([&](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cmbRefDuration"))->currentText(), "4分音符");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblRefAWCoef")), "1.300");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblPowerFactor")), "0.900");
            EXPECT_EQ(HorzSpacing_Gaps(d).join(QLatin1Char(' ')), "0.000 0.300 0.150 0.250 0.100");
            // The parameters have moved to the preset, yet the table is the default one. It
            // follows them only when the update button is pressed.
            EXPECT_EQ(HorzSpacing_Table(d), HorzSpacing_TableOf(defaults));
        })
        .Press(QStringLiteral("btnAutoUpdateTable"))
        .Inspect([&](QDialog &d) { EXPECT_EQ(HorzSpacing_Table(d), HorzSpacing_TableOf(veryNarrow)); })
        .Set(QStringLiteral("rdgFavorites"), QStringLiteral("等距"))
        .Inspect([](QDialog &d) {
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkUseAWCoefTable"))->isChecked());
            // This preset differs from the one above: it switches the table on and brings its own
            // values, four equal entries of 1.5 and then 1.5, 2, 3 and 4 times that.
            EXPECT_EQ(HorzSpacing_Table(d).join(QLatin1Char(' ')), "1.500 1.500 1.500 1.500 2.250 3.000 4.500 6.000");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblPowerFactor")), "0.000");
        })
        .OK();
    ASSERT_TRUE(TVyx4FormEditOptions_HorzSpacing::Execute(info));
    EXPECT_TRUE(info.Value.AW.bUseAWCoefTable);
    // The values set by the preset must reach the record, not just the labels.
    EXPECT_FLOAT_EQ(info.Value.AW.AWCoefTable[7], 6.0f);
    EXPECT_FLOAT_EQ(info.Value.Gap.Note_Other, 0.75f);
}

TEST_F(HorzSpacingOptionsTest, TableThatIsNotRisingRefusesOKEvenWhenUnused)
{
    struct Case
    {
        // Index of the table entry that is stepped; bUp and Times give the direction and the
        // number of steps.
        int Entry;
        bool bUp;
        int Times;
        bool bUseTable; // the box as OK finds it
        bool bRefused;
    };
    // The default table begins 1.300, 1.970, 2.513: fourteen steps cross the neighbour.
    const Case cases[] = {
        {0, true, 14, false, true},  {0, true, 14, true, true}, {1, false, 14, false, true},
        {0, true, 13, false, false}, {7, true, 3, true, false},
    };
    for (const Case &c : cases) {
        // Each case starts from fresh global state, and the options text is taken after the reset
        // so that it describes this case.
        kvtest::ResetGlobalState();
        const QString before = kvtest::AllDocOptionsText();
        TrecVyx4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        const TrecVyx4FormInfo_EditOptions_HorzSpacing opened = info;
        // The message has to be expected before Execute, and only in refused cases, where OK
        // brings it up.
        if (c.bRefused)
            ExpectMessageBox(true, QStringLiteral("前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增."));
        DialogRunner runner;
        // The box is ticked first because the table's controls are disabled without it. It is then
        // set to the state OK must find, which lets a bad table be tested while it isn't in use.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"))
                           .Set(QStringLiteral("chkUseAWCoefTable"), true)
                           .Step(QStringLiteral("lblAWCoefTable%1UpDown").arg(c.Entry), c.bUp, c.Times)
                           .Set(QStringLiteral("chkUseAWCoefTable"), c.bUseTable)
                           .OK();
        // A refused OK leaves the dialog running, so the script needs a Cancel of its own for
        // Execute to return false.
        if (c.bRefused)
            script.Inspect([](QDialog &d) { EXPECT_NE(d.result(), QDialog::Accepted) << "the dialog stays open"; })
                .Cancel();
        EXPECT_EQ(TVyx4FormEditOptions_HorzSpacing::Execute(info), !c.bRefused) << c.Entry << " " << c.Times;
        if (c.bRefused) {
            EXPECT_EQ(DataToText_Option_HorzSpacing_AW(info.Value.AW),
                      DataToText_Option_HorzSpacing_AW(opened.Value.AW));
        } else {
            EXPECT_EQ(info.Value.AW.bUseAWCoefTable, c.bUseTable);
            // An accepted table has to be a rising one even when the box is off, since OK checks
            // it in both states.
            EXPECT_TRUE(info.Value.AW.CheckAWCoefTable());
        }
        EXPECT_EQ(kvtest::AllDocOptionsText(), before);
        EXPECT_EQ(MessageBoxes.size(), c.bRefused ? 1u : 0u);
        // Cleared for the next case, which counts its own messages from zero.
        MessageBoxes.clear();
    }
}

TEST_F(HorzSpacingOptionsTest, ReferenceDurationItemsAndOthersShowTheSixteenth)
{
    struct Case
    {
        TVyx4Duration Doc;
        const char *Shown;
        // Index in the combo box: 0 is the quarter and 1 the eighth.
        int Pick; // -1: none picked
        TVyx4Duration Stored;
    };
    // The half and the thirty-second have no item of their own and show as the sixteenth. OK
    // stores the item shown, so a half opened and confirmed untouched comes back as sd16th.
    const Case cases[] = {
        {sd4th, "4分音符", -1, sd4th},   {sd8th, "8分音符", -1, sd8th},  {sd16th, "16分音符", 0, sd4th},
        {sd2th, "16分音符", -1, sd16th}, {sd32th, "16分音符", 1, sd8th},
    };
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        // Set after the defaults, which would otherwise overwrite it.
        info.Value.AW.RefDuration = c.Doc;
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cmbRefDuration"))->currentText(), c.Shown)
                << int(c.Doc);
        });
        if (c.Pick >= 0)
            script.Set(QStringLiteral("cmbRefDuration"), c.Pick);
        script.OK();
        ASSERT_TRUE(TVyx4FormEditOptions_HorzSpacing::Execute(info));
        EXPECT_EQ(info.Value.AW.RefDuration, c.Stored) << int(c.Doc);
    }
}

TEST_F(HorzSpacingOptionsTest, StepsStopAtTheirBounds)
{
    using TValue = TrecVyx4FormInfo_EditOptions_HorzSpacing_Value;
    struct Case
    {
        const char *Name;
        // A plain function pointer, so the lambdas given here may not capture anything.
        void (*Start)(TValue &); // the value it opens with
        bool bUp;
        // Enough steps to arrive at the bound; the script then makes one more, which must change
        // nothing.
        int Times;
        const char *Shown;
    };
    const auto keep = [](TValue &) {};
    // The table has to be in use or its controls stay disabled. The last entry starts at 99.9, so
    // two steps of 0.05 reach 100 without a very long run from the default.
    const auto tableNear100 = [](TValue &v) {
        v.AW.bUseAWCoefTable = true;
        v.AW.AWCoefTable[7] = 99.9f;
    };
    const auto tableInUse = [](TValue &v) { v.AW.bUseAWCoefTable = true; };
    // Starts close to the upper bound for the same reason: 2.9 and two steps give 3.0.
    const auto barlineNear3 = [](TValue &v) { v.Gap.Note_Barline = 2.9f; };
    // Some counts go past the bound by themselves. From 0.600, eight steps up give 1.000 and the
    // ninth is held; from 1.300, six steps down give 1.000 and the seventh is held.
    const Case cases[] = {
        {"lblPowerFactor", keep, true, 9, "1.000"},         {"lblPowerFactor", keep, false, 13, "0.000"},
        {"lblRefAWCoef", keep, false, 7, "1.000"},          {"lblRefAWCoef", keep, true, 35, "3.000"},
        {"lblAWCoefTable0", tableInUse, false, 7, "1.000"}, {"lblAWCoefTable7", tableNear100, true, 2, "100.000"},
        {"lblNote_Note", keep, false, 1, "0.000"},          {"lblNote_Barline", barlineNear3, true, 2, "3.000"},
        {"lblNote_Other", keep, false, 11, "0.000"},
    };
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        c.Start(info.Value);
        const QString name = QString::fromLatin1(c.Name);
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"))
            .Step(name + QStringLiteral("UpDown"), c.bUp, c.Times)
            .Inspect([&](QDialog &d) { EXPECT_EQ(HorzSpacing_Label(d, name), c.Shown) << c.Name; })
            .Step(name + QStringLiteral("UpDown"), c.bUp)
            .Inspect([&](QDialog &d) { EXPECT_EQ(HorzSpacing_Label(d, name), c.Shown) << c.Name; })
            .Cancel();
        EXPECT_FALSE(TVyx4FormEditOptions_HorzSpacing::Execute(info));
    }
}

TEST_F(HorzSpacingOptionsTest, TheBoxEnablesOneGroupAndTheFormOpensFolded)
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    // Finds a group by its title and returns the first pixel row below it. A missing group is
    // reported as a failure, and the -1 then makes the height check fail too.
    const auto bottomOf = [](QDialog &d, const char *AGroup) {
        for (QGroupBox *g : d.findChildren<QGroupBox *>())
            if (g->title() == QString::fromUtf8(AGroup))
                return g->geometry().bottom() + 1;
        ADD_FAILURE() << "no group " << AGroup;
        return -1;
    };
    // Builds one inspection from the two states expected. The inner lambda copies what it uses,
    // because it runs after this call has returned and its parameters are gone.
    const auto look = [&](bool bUnfolded, bool bTable) {
        return [=](QDialog &d) {
            auto *fold = DialogControlAs<QPushButton>(d, QStringLiteral("btnFold"));
            EXPECT_EQ(fold->text(), bUnfolded ? "折叠<<" : "展开>>");
            // The form ends 5 pixels below its lowest visible group, which is a different one when
            // folded.
            EXPECT_EQ(d.height(), bottomOf(d, bUnfolded ? "音符占用宽度" : "说明") + 5);
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblAWCoefTable3"))->isEnabled(), bTable);
            // The table and the parameters exclude each other: when the box enables one group, the
            // other must be disabled.
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblRefAWCoef"))->isEnabled(), !bTable);
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cmbRefDuration"))->isEnabled(), !bTable);
        };
    };
    DialogRunner runner;
    // Folding and the box are independent: the second fold leaves the table enabled. The defaults
    // button clears the box without unfolding the form.
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"))
        .Inspect(look(false, false))
        .Press(QStringLiteral("btnFold"))
        .Inspect(look(true, false))
        .Set(QStringLiteral("chkUseAWCoefTable"), true)
        .Inspect(look(true, true))
        .Press(QStringLiteral("btnFold"))
        .Inspect(look(false, true))
        .Press(QStringLiteral("btnSetToDefault"))
        .Inspect(look(false, false))
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditOptions_HorzSpacing::Execute(info));
}

TEST_F(HorzSpacingOptionsTest, DefaultsButtonWidenAndCancelLeaveRecordAndOptions)
{
    TrecVyx4DocOptions &o = DocOptions();
    // The document gets values unlike the built-in defaults. The record's SetToDefault takes them
    // over, so the dialog opens on the document's settings, while its defaults button goes back to
    // the built-in ones.
    HorzSpacing_SetFavorite(hsfSameGap, o.Param_HorzSpacing_AW, o.Param_HorzSpacing_Gap);
    o.Param_HorzSpacing_Gap.bCompactAccompMarkerGapX = true;
    const QString before = kvtest::AllDocOptionsText();
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_HorzSpacing"))
        .Inspect([](QDialog &d) {
            // Proves that the dialog opened with the document's flag, before the button clears it.
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkCompactAccompMarkerGapX"))->isChecked());
        })
        .Press(QStringLiteral("btnSetToDefault"))
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkUseAWCoefTable"))->isChecked());
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkCompactAccompMarkerGapX"))->isChecked());
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkNoteBarlineGapIsFixed"))->isChecked());
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cmbRefDuration"))->currentText(), "16分音符");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblRefAWCoef")), "1.300");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblPowerFactor")), "0.600");
            EXPECT_EQ(HorzSpacing_Gaps(d).join(QLatin1Char(' ')), "0.000 1.000 0.700 1.000 0.500");
        })
        // With the table in use, widening moves the table and leaves the parameters.
        .Set(QStringLiteral("chkUseAWCoefTable"), true)
        .Press(QStringLiteral("btnEnlarge"))
        .Inspect([](QDialog &d) {
            // Widening multiplies the part above 1 by 1.05: 0.300 becomes 0.315. A gap is
            // multiplied whole, from 1.000 to 1.050.
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblAWCoefTable0")), "1.315");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblRefAWCoef")), "1.300");
            EXPECT_EQ(HorzSpacing_Label(d, QStringLiteral("lblNote_Note_FullBeat")), "1.050");
        })
        .Set(QStringLiteral("rdgFavorites"), QStringLiteral("很紧"))
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditOptions_HorzSpacing::Execute(info));
    // After the button, the widening and a preset, Cancel must leave the record with the values it
    // was opened with, which are the document's.
    EXPECT_EQ(DataToText_Option_HorzSpacing_AW(info.Value.AW),
              DataToText_Option_HorzSpacing_AW(o.Param_HorzSpacing_AW));
    EXPECT_EQ(DataToText_Option_HorzSpacing_Gap(info.Value.Gap),
              DataToText_Option_HorzSpacing_Gap(o.Param_HorzSpacing_Gap));
    EXPECT_EQ(kvtest::AllDocOptionsText(), before);
}

TEST_F(HorzSpacingOptionsTest, PreviewsDrawTheValuesTried)
{
    // The form is used directly and never executed, so the test calls its methods itself and reads
    // its images between the calls.
    TVyx4FormEditOptions_HorzSpacing form;
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    form.SetHMIFromInfo(info);
    // Copies of the images, which keep the first drawing when the previews are drawn again.
    const QImage normal1 = form.imgPreview1->Image;
    const QImage normal2 = form.imgPreview2->Image;
    // Setting the index is enough to apply the preset and redraw both previews; no click is
    // needed.
    form.rdgFavorites->SetItemIndex(hsfVeryWidely);
    EXPECT_NE(form.imgPreview1->Image, normal1) << "wider notes move the first preview";
    EXPECT_NE(form.imgPreview2->Image, normal2) << "wider notes move the second preview";
    form.btnSetToDefaultClick();
    // The images must match the first ones exactly, so the drawing may depend only on the values
    // and not on what was tried in between.
    EXPECT_EQ(form.imgPreview1->Image, normal1);
    EXPECT_EQ(form.imgPreview2->Image, normal2);
    EXPECT_FLOAT_EQ(DocOptions().Param_HorzSpacing_Gap.Note_Note_FullBeat, 1.0f);
}

// Needs no fixture, as it works on the value record without a dialog.
TEST(HorzSpacingValueTest, PresetIndexOutsideThePresetsChangesNothing)
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing_Value v;
    v.SetToDefault_Init();
    // Both values differ from the 0.500 and 1.300 the dialog shows as defaults, so falling back to
    // the defaults would be noticed as well as applying a preset.
    v.Gap.Note_Other = 2.5f;
    v.AW.RefAWCoef = 2.0f;
    // One index below the presets and two above them.
    for (int index : {-1, 7, 200}) {
        // A fresh copy for each index, so a change made by one can't hide behind the next.
        TrecVyx4FormInfo_EditOptions_HorzSpacing_Value w = v;
        w.SetHorzSpacingFavoriteIndex(index);
        EXPECT_FLOAT_EQ(w.Gap.Note_Other, 2.5f) << index;
        EXPECT_FLOAT_EQ(w.AW.RefAWCoef, 2.0f) << index;
    }
    // A valid index on the same values does replace them: 2.0 becomes 1.1 and 2.5 becomes 0.5, so
    // the loop above didn't pass merely because the call has no effect.
    v.SetHorzSpacingFavoriteIndex(hsfLinear);
    EXPECT_FLOAT_EQ(v.AW.RefAWCoef, 1.1f);
    EXPECT_FLOAT_EQ(v.AW.PowerFactor, 1.0f);
    EXPECT_FALSE(v.Gap.bNoteBarlineGapIsFixed);
    EXPECT_FLOAT_EQ(v.Gap.Note_Other, 0.5f);
}

} // namespace
