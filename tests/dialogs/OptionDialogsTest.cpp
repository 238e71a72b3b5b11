// The document option dialogs: each is scripted through its controls, OK is checked
// against the record it returns and Cancel against the record and the document options.
#include "notation/Vyx4.ABC.SectionOptions.h"
#include "dialogs/KvDialogControls.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "tools/options/frmVyx4EditNoteFonts.h"
#include "tools/options/frmVyx4EditOptions_Accomp.h"
#include "tools/options/frmVyx4EditOptions_Arc.h"
#include "tools/options/frmVyx4EditOptions_Chord.h"
#include "tools/options/frmVyx4EditOptions_DrumPitchChar.h"
#include "tools/options/frmVyx4EditOptions_FitFactor.h"
#include "tools/options/frmVyx4EditOptions_Lyric.h"
#include "tools/options/frmVyx4EditOptions_VertSpacing.h"
#include "support/shell/PictureChecks.h"
#include "tools/options/frmVyx4SetupPaper.h"
#include "tools/options/frmVyx5EditOptions_CompoundMeter.h"
#include "support/DocOptionsText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Every option dialog here works on a copy: a record is filled from defaults or from the document
// options, edited through scripted controls, and returned by OK or left alone by Cancel. Many
// tests take the text of all document options beforehand and compare it afterwards, because the
// previews try out values in those shared options and must put them back. Tables of cases give the
// start value, the steps and the text shown, so the label and the stored number are checked
// together. A few tests build a form directly and compare preview images, with no Execute.
class OptionDialogsTest : public kvtest::ShellTest
{
};

// An absent label gives a marker text, so the comparison in the caller fails with a readable
// message and no null pointer is followed.
QString OptionDialogs_LabelText(QDialog &ADialog, const QString &AName)
{
    auto *l = DialogControlAs<QLabel>(ADialog, AName);
    return l ? l->text() : QStringLiteral("<missing>");
}

// An absent box reads the same as one that is not ticked.
bool OptionDialogs_Checked(QDialog &ADialog, const QString &AName)
{
    auto *c = DialogControlAs<QCheckBox>(ADialog, AName);
    return c && c->isChecked();
}

// Uses no fixture, since the clamp is a plain function that needs no shell or document.
TEST(OptionValueClampTest, ToleranceOfOneHundredthAtBothBounds)
{
    struct Case
    {
        float In, Out;
    };
    // With bounds 1 and 5, a value may lie up to 0.01 outside and is then returned as it is: 0.995
    // and 5.005 pass through. Values further out go to the bound itself, so 0.5 becomes 1 and 5.1
    // becomes 5. The tolerance spares a sum of float steps that misses the bound by a rounding
    // error.
    const Case cases[] = {{0.5f, 1.0f}, {0.995f, 0.995f}, {3.0f, 3.0f}, {5.005f, 5.005f}, {5.1f, 5.0f}};
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(KvOption_Clamp(c.In, 1.0f, 5.0f), c.Out) << c.In;
}

// --- fit factor ------------------------------------------------------------------------

TEST_F(OptionDialogsTest, FitFactorStepsStopAtTheBounds)
{
    // Both factors get the same start and the same steps, so one row serves for width and height
    // alike.
    struct Case
    {
        float Start;
        bool bUp;
        int Times;
        const char *Shown;
    };
    // A step is 0.10 and the range is 1 to 5. From 4.95 the first step would give 5.05 and is held
    // at 5.00, where the other two change nothing. From 1.3 three steps reach 1.00 and the last
    // two stay there.
    const Case cases[] = {
        {5.0f, true, 1, "5.00"},  {4.95f, true, 3, "5.00"}, {1.0f, false, 1, "1.00"},
        {1.3f, false, 5, "1.00"}, {3.0f, true, 2, "3.20"},  {3.0f, false, 1, "2.90"},
    };
    for (const Case &c : cases) {
        TrecVyx4DocOptionsParam_FitFactor info;
        info.MaxFactorForFitWidth = c.Start;
        info.MaxFactorForFitHeight = c.Start;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_FitFactor"))
            .Step(QStringLiteral("lblMaxFactorForFitWidthUpDown"), c.bUp, c.Times)
            .Step(QStringLiteral("lblMaxFactorForFitHeightUpDown"), c.bUp, c.Times)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblMaxFactorForFitWidth")), c.Shown) << c.Start;
                EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblMaxFactorForFitHeight")), c.Shown) << c.Start;
            })
            .OK();
        ASSERT_TRUE(TVyx4FormEditOptions_FitFactor::Execute(info));
        // The stored number is compared with the shown text read back as a number; the small
        // tolerance covers the rounding of repeated float steps.
        EXPECT_NEAR(info.MaxFactorForFitWidth, QString::fromLatin1(c.Shown).toFloat(), 1e-5f);
        EXPECT_NEAR(info.MaxFactorForFitHeight, QString::fromLatin1(c.Shown).toFloat(), 1e-5f);
    }
}

TEST_F(OptionDialogsTest, FitFactorBoxesAreTheInvertedFlags)
{
    DocOptions().Param_FitFactor.MaxFactorForFitWidth = 4.5f;
    // The record says "fit the last page" while the box says "do not fit", so false here must
    // appear as a ticked box.
    DocOptions().Param_FitFactor.bFitHeightForLastPage = false;
    TrecVyx4DocOptionsParam_FitFactor info;
    // Copies the document's values into the record, which is how 4.5 and the cleared flag reach
    // the dialog.
    TVyx4FormEditOptions_FitFactor::InitInfo(info);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_FitFactor"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblMaxFactorForFitWidth")), "4.50");
            EXPECT_FALSE(OptionDialogs_Checked(d, QStringLiteral("chkNotFitWidthForLastLine")));
            EXPECT_TRUE(OptionDialogs_Checked(d, QStringLiteral("chkNotFitHeightForLastPage")));
        })
        .Set(QStringLiteral("chkNotFitWidthForLastLine"), true)
        .Set(QStringLiteral("chkNotFitHeightForLastPage"), false)
        .OK();
    ASSERT_TRUE(TVyx4FormEditOptions_FitFactor::Execute(info));
    EXPECT_FLOAT_EQ(info.MaxFactorForFitWidth, 4.5f);
    // The box was ticked, so the flag is now off; the other box was cleared and its flag is on.
    EXPECT_FALSE(info.bFitWidthForLastLine);
    EXPECT_TRUE(info.bFitHeightForLastPage);
}

TEST_F(OptionDialogsTest, FitFactorDefaultsButtonThenCancelChangesNothing)
{
    TrecVyx4DocOptionsParam_FitFactor &doc = DocOptions().Param_FitFactor;
    // All four values are moved off their defaults, so that the defaults button has something to
    // change in every control.
    doc.MaxFactorForFitWidth = 4.7f;
    doc.bFitWidthForLastLine = false;
    doc.MaxFactorForFitHeight = 1.2f;
    doc.bFitHeightForLastPage = false;
    // Taken after the changes above, since it is these values that must survive and not the
    // defaults.
    const QString before = kvtest::AllDocOptionsText();
    TrecVyx4DocOptionsParam_FitFactor info;
    TVyx4FormEditOptions_FitFactor::InitInfo(info);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_FitFactor"))
        .Press(QStringLiteral("btnSetToDefault"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblMaxFactorForFitWidth")), "3.00");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblMaxFactorForFitHeight")), "2.00");
            EXPECT_FALSE(OptionDialogs_Checked(d, QStringLiteral("chkNotFitWidthForLastLine")));
            EXPECT_FALSE(OptionDialogs_Checked(d, QStringLiteral("chkNotFitHeightForLastPage")));
        })
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditOptions_FitFactor::Execute(info));
    // The controls showed the defaults when Cancel was pressed, yet the record still holds what
    // InitInfo read from the document.
    EXPECT_FLOAT_EQ(info.MaxFactorForFitWidth, 4.7f);
    EXPECT_FALSE(info.bFitWidthForLastLine);
    EXPECT_FLOAT_EQ(info.MaxFactorForFitHeight, 1.2f);
    // The text covers all the document options, so a write into some unrelated option is noticed
    // as well.
    EXPECT_EQ(kvtest::AllDocOptionsText(), before);
}

// --- preview guard -----------------------------------------------------------------------

TEST_F(OptionDialogsTest, PreviewThatThrowsLeavesOptionsAndAWhiteBox)
{
    DocOptions().Param_Lyric.GapBetweenLyrics = 0.7f;
    // Holds the 0.7 set above, so falling back to the default gap would not count as restoring.
    const QString before = kvtest::AllDocOptionsText();
    KvPictureBox box(QStringLiteral("imgPreview"), 120, 60, nullptr);
    // Filled black to tell a box that was cleared from one that was never touched.
    box.Image.fill(0xFF000000);
    // The function that sets up the options changes two of them and then throws. The call has to
    // swallow the exception, restore both and leave a white box; otherwise a failing preview would
    // alter the document or end the test.
    KvOption_DrawSnippetPreview(
        &box,
        [] {
            DocOptions().Param_Lyric.GapBetweenLyrics = 2.5f;
            DocOptions().Param_FitFactor.MaxFactorForFitWidth = 1.0f;
            throw std::runtime_error("painter failed");
        },
        TVyx5FormEditOptions_SpecialMeter::PreviewText, QString(), true);
    EXPECT_EQ(kvtest::AllDocOptionsText(), before);
    // One pixel near the top left and one near the bottom right of the 120 x 60 box, so a box that
    // is only partly cleared is likely to be caught.
    EXPECT_EQ(box.Image.pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(box.Image.pixel(100, 50), 0xFFFFFFFFu);
}

// --- special meter -----------------------------------------------------------------------

TEST_F(OptionDialogsTest, SpecialMeterReturnsTheBoxAndCancelKeepsEverything)
{
    // The document's value and the value chosen differ in every row, so it is clear from the
    // result which of the two was returned.
    struct Case
    {
        bool bDoc;
        bool bSet;
        bool bOK;
    };
    const Case cases[] = {{true, false, true}, {false, true, true}, {true, false, false}, {false, true, false}};
    for (const Case &c : cases) {
        // The loop writes to the shared options, so each case starts from a fresh state.
        kvtest::ResetGlobalState();
        DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = c.bDoc;
        const QString before = kvtest::AllDocOptionsText();
        TrecVyx4FormInfo_EditOptions_SpecialMeter info;
        // The default of this record is the document's current value, which is why the box is
        // expected to open with bDoc.
        info.SetToDefault();
        DialogRunner runner;
        // The box is put to the opposite value and then to the wanted one. That makes sure it
        // changes at least once while the dialog is open, whatever it showed at first.
        auto &script = runner.Expect(QStringLiteral("TVyx5FormEditOptions_SpecialMeter"))
                           .Inspect([&c](QDialog &d) {
                               EXPECT_EQ(OptionDialogs_Checked(d, QStringLiteral("chkUCDVIs4thDotForMeter38")),
                                         c.bDoc);
                           })
                           .Set(QStringLiteral("chkUCDVIs4thDotForMeter38"), !c.bSet)
                           .Set(QStringLiteral("chkUCDVIs4thDotForMeter38"), c.bSet);
        if (c.bOK)
            script.OK();
        else
            script.Cancel();
        EXPECT_EQ(TVyx5FormEditOptions_SpecialMeter::Execute(info), c.bOK);
        // OK returns the chosen value and Cancel the one the record was opened with.
        EXPECT_EQ(info.Value.bUCDVIs4thDotForMeter38, c.bOK ? c.bSet : c.bDoc);
        // Holds after OK too: accepting fills the record, and writing it to the document is left
        // to the caller.
        EXPECT_EQ(kvtest::AllDocOptionsText(), before) << "the preview wrote through";
    }
}

TEST_F(OptionDialogsTest, SpecialMeterPreviewDrawsTheValueTried)
{
    // The form is used without Execute, because filling it and clicking the box already redraw the
    // preview.
    TVyx5FormEditOptions_SpecialMeter form;
    TrecVyx4FormInfo_EditOptions_SpecialMeter info;
    info.Value.bUCDVIs4thDotForMeter38 = true;
    form.SetHMIFromInfo(info);
    // An image kept by value: Qt detaches it when the box is painted again, so it still shows the
    // first drawing when the second is compared with it.
    const QImage grouped = form.imgPreview->Image;
    form.chkUCDVIs4thDotForMeter38->setChecked(false);
    const QImage single = form.imgPreview->Image;
    EXPECT_NE(grouped, single) << "the beams of 3/8 should follow the box";
    // The preview has just been drawn with the flag off, but the document still has it on.
    EXPECT_TRUE(DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38);
    // The images could also differ because one is blank. Searching for a pixel darker than
    // mid-grey shows that the second drawing has content; the loops end at the first hit.
    bool bInk = false;
    for (int y = 0; y < single.height() && !bInk; ++y)
        for (int x = 0; x < single.width() && !bInk; ++x)
            bInk = qGray(single.pixel(x, y)) < 128;
    EXPECT_TRUE(bInk);
}

// --- vertical spacing --------------------------------------------------------------------

TEST_F(OptionDialogsTest, VertSpacingLyricScoreGapJumpsOverZeroInBothLabels)
{
    // Two rows of the dialog show this one gap, each with its own buttons. A step on either must
    // update both labels, so the rows alternate between the two.
    struct Case
    {
        float Start;
        const char *UpDown;
        bool bUp;
        const char *Shown;
    };
    // The gap is never shown as 0. A step towards zero from 0.05 or from 0.10 lands on -0.05, and
    // from -0.05 or -0.10 on 0.05. Away from zero the step is a plain 0.05: 2.0 goes to 2.05 and
    // -0.10 to -0.15.
    const Case cases[] = {
        {0.05f, "lblGapCoef_Lyric_ScoreUpDown", false, "-0.05"},
        {-0.05f, "lblGapCoef_Lyric_Score2UpDown", true, "0.05"},
        {0.10f, "lblGapCoef_Lyric_ScoreUpDown", false, "-0.05"},
        {-0.10f, "lblGapCoef_Lyric_Score2UpDown", true, "0.05"},
        {2.0f, "lblGapCoef_Lyric_Score2UpDown", true, "2.05"},
        {-0.10f, "lblGapCoef_Lyric_ScoreUpDown", false, "-0.15"},
    };
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_VertSpacing info;
        info.SetToDefault();
        info.Value.VertSpacingParam.GapCoef_Lyric_Score = c.Start;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_VertSpacing"))
            .Step(QString::fromLatin1(c.UpDown), c.bUp)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapCoef_Lyric_Score")), c.Shown) << c.Start;
                EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapCoef_Lyric_Score2")), c.Shown) << c.Start;
            })
            .OK();
        ASSERT_TRUE(TVyx4FormEditOptions_VertSpacing::Execute(info));
        // The record must hold the value after the jump, not just the label.
        EXPECT_NEAR(info.Value.VertSpacingParam.GapCoef_Lyric_Score, QString::fromLatin1(c.Shown).toFloat(), 1e-5f);
    }
}

// A picture beside the rows shows where each of the four gaps lies.
TEST_F(OptionDialogsTest, VertSpacingShowsThePictureOfItsGaps)
{
    TrecVyx4FormInfo_EditOptions_VertSpacing info;
    // The content of the record does not matter here; it merely lets the dialog open, and the
    // script cancels.
    info.SetToDefault();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_VertSpacing"))
        .Inspect([](QDialog &d) { kvtest::ExpectPictureShown(d, QStringLiteral("imgGaps")); })
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditOptions_VertSpacing::Execute(info));
}

TEST_F(OptionDialogsTest, VertSpacingOtherGapsGoBelowZero)
{
    TrecVyx4FormInfo_EditOptions_VertSpacing info;
    info.SetToDefault();
    // Two gaps start at 0, so a single step down already shows that nothing stops them there. With
    // steps of 0.05, three steps give -0.15.
    info.Value.VertSpacingParam.GapCoef_TitleBlock_Score = 0.0f;
    info.Value.VertSpacingParam.GapCoef_Lyric_Lyric = 0.0f;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_VertSpacing"))
        .Step(QStringLiteral("lblGapCoef_TitleBlock_ScoreUpDown"), false)
        .Step(QStringLiteral("lblGapCoef_Lyric_LyricUpDown"), false, 3)
        .Step(QStringLiteral("lblGapCoef_Score_LyricUpDown"), true, 2)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapCoef_TitleBlock_Score")), "-0.05");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapCoef_Lyric_Lyric")), "-0.15");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapCoef_Score_Lyric")), "0.40");
        })
        .OK();
    ASSERT_TRUE(TVyx4FormEditOptions_VertSpacing::Execute(info));
    const TrecVyx4DocOptionsParam_VertSpacing &p = info.Value.VertSpacingParam;
    EXPECT_NEAR(p.GapCoef_TitleBlock_Score, -0.05f, 1e-5f);
    EXPECT_NEAR(p.GapCoef_Lyric_Lyric, -0.15f, 1e-5f);
    // Two steps up from the default of 0.30.
    EXPECT_NEAR(p.GapCoef_Score_Lyric, 0.40f, 1e-5f);
    // This gap has no step in the script and must come back with its default.
    EXPECT_NEAR(p.GapCoef_Lyric_Score, 2.0f, 1e-5f);
}

TEST_F(OptionDialogsTest, VertSpacingStyleButtonsThenOKOrCancel)
{
    // Expected lists the gaps in the order they are compared below: title to score, score to
    // lyric, lyric to lyric, lyric to score.
    struct Case
    {
        const char *Button;
        bool bOK;
        float Expected[4];
    };
    // The last row presses the compact button and then cancels, so it expects the document's own
    // values again.
    const Case cases[] = {
        {"btnSetToCompact", true, {0.20f, 0.10f, 0.10f, 0.20f}},
        {"btnSetToDefault", true, {1.0f, 0.3f, 0.2f, 2.0f}},
        {"btnSetToCompact", false, {0.6f, 0.4f, 0.3f, 1.5f}},
    };
    for (const Case &c : cases) {
        kvtest::ResetGlobalState();
        // Each of the four differs from both the compact and the default style, so a gap that a
        // button fails to set is noticed.
        DocOptions().Param_VertSpacing = {0.6f, 0.4f, 0.3f, 1.5f};
        const QString before = kvtest::AllDocOptionsText();
        TrecVyx4FormInfo_EditOptions_VertSpacing info;
        info.SetToDefault();
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditOptions_VertSpacing"))
                           .Inspect([](QDialog &d) {
                               // Before any button is pressed, the dialog shows the document's
                               // 1.50 and not the built-in default.
                               EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapCoef_Lyric_Score2")), "1.50");
                           })
                           .Press(QString::fromLatin1(c.Button));
        if (c.bOK)
            script.OK();
        else
            script.Cancel();
        EXPECT_EQ(TVyx4FormEditOptions_VertSpacing::Execute(info), c.bOK);
        const TrecVyx4DocOptionsParam_VertSpacing &p = info.Value.VertSpacingParam;
        EXPECT_NEAR(p.GapCoef_TitleBlock_Score, c.Expected[0], 1e-5f) << c.Button;
        EXPECT_NEAR(p.GapCoef_Score_Lyric, c.Expected[1], 1e-5f) << c.Button;
        EXPECT_NEAR(p.GapCoef_Lyric_Lyric, c.Expected[2], 1e-5f) << c.Button;
        EXPECT_NEAR(p.GapCoef_Lyric_Score, c.Expected[3], 1e-5f) << c.Button;
        EXPECT_EQ(kvtest::AllDocOptionsText(), before);
    }
}

// --- arcs --------------------------------------------------------------------------------

TEST_F(OptionDialogsTest, ArcCaseItemsMapByTheTableAndOthersShowNever)
{
    // Doc is the value the dialog opens with, Shown the item selected for it, and Stored what a
    // plain OK returns.
    struct Case
    {
        TVyx4CaseForArcConvertToFlat Doc;
        int Shown;
        TVyx4CaseForArcConvertToFlat Stored;
    };
    // cfactfWrap has no item of its own. It opens as item 0, and OK then stores what item 0 stands
    // for, cfactfNever, so accepting without touching anything changes that value. The other four
    // come back as they were.
    const Case cases[] = {
        {cfactfWrap, 0, cfactfNever},
        {cfactfNever, 0, cfactfNever},
        {cfactfWrapOrOverMeasure, 1, cfactfWrapOrOverMeasure},
        {cfactfWrapOrOverLength, 2, cfactfWrapOrOverLength},
        {cfactfWrapOrOverMeasureAndOverLength, 3, cfactfWrapOrOverMeasureAndOverLength},
    };
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_Arc info;
        info.SetToDefault();
        info.Value.CaseForConvertToFlat = c.Doc;
        info.Value.DefaultShape = assFlatStroke;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_Arc"))
            .Inspect([&c](QDialog &d) {
                auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(d, QStringLiteral("rdgCaseForConvertToFlat")));
                // In a lambda this leaves just the lambda, not the test: the script still goes on
                // to OK. It is there to keep the next line from using a null pointer.
                ASSERT_NE(g, nullptr);
                EXPECT_EQ(g->ItemIndex(), c.Shown) << int(c.Doc);
            })
            .OK();
        ASSERT_TRUE(TVyx4FormEditOptions_Arc::Execute(info));
        EXPECT_EQ(info.Value.CaseForConvertToFlat, c.Stored) << int(c.Doc);
        // The shape was not touched in the dialog and must survive beside the converted case.
        EXPECT_EQ(info.Value.DefaultShape, assFlatStroke);
    }
}

TEST_F(OptionDialogsTest, ArcLengthStopsAtOneAndGapsGoNegative)
{
    TrecVyx4FormInfo_EditOptions_Arc info;
    info.SetToDefault();
    // Starts on the lower bound, so the first step down must have no effect. The three steps up
    // then add 1 each and give 4.0.
    info.Value.MaxLengthForConvertToFlat = 1.0f;
    // The gaps have no stop at zero: two steps of 0.05 down from here make -0.10.
    info.Value.GapCoefY_Arcs = 0.0f;
    const QString before = kvtest::AllDocOptionsText();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_Arc"))
        .Step(QStringLiteral("lblMaxLengthForConvertToFlatUpDown"), false)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblMaxLengthForConvertToFlat")), "1.0");
        })
        .Step(QStringLiteral("lblMaxLengthForConvertToFlatUpDown"), true, 3)
        .Step(QStringLiteral("lblGapCoefY_ArcsUpDown"), false, 2)
        .Step(QStringLiteral("lblGapCoefY_Arc_UnderlayUpDown"), true)
        .Set(QStringLiteral("rdgDefaultShape"), 2)
        .OK();
    ASSERT_TRUE(TVyx4FormEditOptions_Arc::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.MaxLengthForConvertToFlat, 4.0f);
    EXPECT_NEAR(info.Value.GapCoefY_Arcs, -0.10f, 1e-5f);
    // One step of 0.05 up from the default of 0.40.
    EXPECT_NEAR(info.Value.GapCoefY_Arc_Underlay, 0.45f, 1e-5f);
    EXPECT_EQ(info.Value.DefaultShape, assFlatFill);
    EXPECT_EQ(kvtest::AllDocOptionsText(), before) << "the preview wrote through";
}

TEST_F(OptionDialogsTest, ArcLengthEnabledOnlyForTheCasesThatMeasureIt)
{
    // Items 2 and 3 are the two cases that depend on an arc's length; for the others the limit has
    // no use, and its controls are disabled.
    struct Case
    {
        int Item;
        bool bEnabled;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_Arc info;
        info.SetToDefault();
        info.Value.CaseForConvertToFlat = cfactfNever;
        DialogRunner runner;
        // The record opens on item 0, so picking item 0 directly would change nothing and the
        // enable rule would not run. The script therefore goes through another item first, which
        // makes the last pick a real change in every case.
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_Arc"))
            .Inspect([](QDialog &d) {
                // Showing a record does not judge the length: it starts enabled.
                EXPECT_TRUE(kvtest::DialogControl(d, QStringLiteral("lblMaxLengthForConvertToFlat"))->isEnabled());
            })
            .Set(QStringLiteral("rdgCaseForConvertToFlat"), c.Item == 0 ? 1 : 0)
            .Set(QStringLiteral("rdgCaseForConvertToFlat"), c.Item)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(kvtest::DialogControl(d, QStringLiteral("lblMaxLengthForConvertToFlat"))->isEnabled(),
                          c.bEnabled)
                    << c.Item;
                // The buttons must follow the label, or a value that is greyed out could still be
                // stepped.
                EXPECT_EQ(kvtest::DialogControl(d, QStringLiteral("lblMaxLengthForConvertToFlatUpDown"))->isEnabled(),
                          c.bEnabled)
                    << c.Item;
            })
            .Cancel();
        EXPECT_FALSE(TVyx4FormEditOptions_Arc::Execute(info));
        // The script moved the selection twice, but Cancel returns the case the record came with.
        EXPECT_EQ(info.Value.CaseForConvertToFlat, cfactfNever);
    }
}

// --- lyrics ------------------------------------------------------------------------------

TEST_F(OptionDialogsTest, LyricGapsStopAtTheirBounds)
{
    // The two gaps share their bounds and step size, so both are given the same start and compared
    // with the same text.
    struct Case
    {
        float Start;
        bool bUp;
        int Times;
        const char *Shown;
    };
    // The range is -1.0 to 3.0 in steps of 0.1. Two steps from -0.1 pass through 0 and give 0.1,
    // so zero is an ordinary value for these gaps. From 2.8 the third of five steps would leave
    // the range, and the value stays at 3.0.
    const Case cases[] = {{-1.0f, false, 1, "-1.0"}, {3.0f, true, 1, "3.0"}, {-0.1f, true, 2, "0.1"},
                          {2.8f, true, 5, "3.0"},    {-0.8f, false, 4, "-1.0"}};
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_Lyric info;
        info.SetToDefault();
        info.Value.GapBetweenLyrics = c.Start;
        info.Value.GapBetweenEnglishLyrics = c.Start;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_Lyric"))
            .Step(QStringLiteral("lblGapBetweenLyricsUpDown"), c.bUp, c.Times)
            .Step(QStringLiteral("lblGapBetweenEnglishLyricsUpDown"), c.bUp, c.Times)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapBetweenLyrics")), c.Shown) << c.Start;
                EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblGapBetweenEnglishLyrics")), c.Shown);
            })
            .OK();
        ASSERT_TRUE(TVyx4FormEditOptions_Lyric::Execute(info));
        // Compared as a number too, since the label has just one decimal and would hide a small
        // excess over the bound.
        EXPECT_NEAR(info.Value.GapBetweenLyrics, QString::fromLatin1(c.Shown).toFloat(), 1e-5f);
        EXPECT_NEAR(info.Value.GapBetweenEnglishLyrics, QString::fromLatin1(c.Shown).toFloat(), 1e-5f);
    }
}

TEST_F(OptionDialogsTest, LyricCompressTypeAndPunctuationComeBack)
{
    // Item 0 is normal, 1 compresses in X and 2 in Y.
    struct Case
    {
        int Item;
        bool bCompress;
        TVyx4LyricCompressType Type;
    };
    const Case cases[] = {{2, false, lctCompressY}, {1, true, lctCompressX}, {0, false, lctNormal}};
    for (const Case &c : cases) {
        kvtest::ResetGlobalState();
        // The record then starts from compression in X. The second row picks the item that is
        // already selected and must still get X back, while the other two have to replace it.
        DocOptions().Param_Lyric.CompressType = lctCompressX;
        const QString before = kvtest::AllDocOptionsText();
        TrecVyx4FormInfo_EditOptions_Lyric info;
        info.SetToDefault();
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_Lyric"))
            .Set(QStringLiteral("cmbCompressType"), c.Item)
            .Set(QStringLiteral("chkCompressBiaoDian"), c.bCompress)
            .OK();
        ASSERT_TRUE(TVyx4FormEditOptions_Lyric::Execute(info));
        EXPECT_EQ(info.Value.CompressType, c.Type);
        EXPECT_EQ(info.Value.bCompressBiaoDian, c.bCompress);
        // OK has returned a new compress type, but the document still has the X set above.
        EXPECT_EQ(kvtest::AllDocOptionsText(), before);
    }
}

TEST_F(OptionDialogsTest, LyricPreviewDrawsTheValuesTried)
{
    // Built directly, so that the picture can be compared after each change of the combo box.
    TVyx4FormEditOptions_Lyric form;
    TrecVyx4FormInfo_EditOptions_Lyric info;
    info.SetToDefault();
    form.SetHMIFromInfo(info);
    // Drawn with the default settings and kept as a copy, to compare with both later drawings.
    const QImage normal = form.imgPreview->Image;
    form.cmbCompressType->setCurrentIndex(2);
    EXPECT_NE(form.imgPreview->Image, normal) << "compressing the lyrics in height changes the picture";
    form.cmbCompressType->setCurrentIndex(0);
    // Back on item 0 the picture must be identical to the first, pixel for pixel. Settings or ink
    // left over from the compressed drawing would make it differ.
    EXPECT_EQ(form.imgPreview->Image, normal);
    EXPECT_EQ(DocOptions().Param_Lyric.CompressType, lctNormal);
}

// --- accompaniment -------------------------------------------------------------------

TEST_F(OptionDialogsTest, AccompStyleItemsAndBreakBox)
{
    // Pick is applied only when it is not negative, so a row can also test what OK stores when the
    // group is left alone.
    struct Case
    {
        TVyx4NoteSubStyle Doc;
        int Shown;
        int Pick; // -1: none picked
        TVyx4NoteSubStyle Stored;
    };
    // The last row holds a number that matches no item. The group then has nothing selected, index
    // -1, and OK stores nssNormal in place of the unknown value.
    const Case cases[] = {
        {nssZip, 1, 2, nssSmallSize},
        {nssSmallSize, 2, -1, nssSmallSize},
        {static_cast<TVyx4NoteSubStyle>(3), -1, -1, nssNormal},
    };
    for (const Case &c : cases) {
        TrecVyx4DocOptionsParam_Accomp info;
        info.NoteSubStyle = c.Doc;
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditOptions_Accomp")).Inspect([&c](QDialog &d) {
            auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(d, QStringLiteral("rdgNoteSubStyle")));
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->ItemIndex(), c.Shown) << int(c.Doc);
        });
        if (c.Pick >= 0)
            script.Set(QStringLiteral("rdgNoteSubStyle"), c.Pick);
        // Ticked in every case, so the flag must come back along with each kind of style.
        script.Set(QStringLiteral("chkAccompMarkerBreakUnderline"), true).OK();
        ASSERT_TRUE(TVyx4FormEditOptions_Accomp::Execute(info));
        EXPECT_EQ(info.NoteSubStyle, c.Stored) << int(c.Doc);
        EXPECT_TRUE(info.bAccompMarkerBreakUnderline);
    }
    // Looked at after all cases: the accepted records never reached the document, which still has
    // its defaults.
    EXPECT_EQ(DocOptions().Param_Accomp.NoteSubStyle, nssNormal);
    EXPECT_FALSE(DocOptions().Param_Accomp.bAccompMarkerBreakUnderline);
}

// --- drum characters ---------------------------------------------------------------------

TEST_F(OptionDialogsTest, DrumValuesStopAtTheirBounds)
{
    // Name is the label; the buttons beside it have the same name with "UpDown" added.
    struct Case
    {
        const char *Name;
        bool bUp;
        int Times;
        const char *Shown;
    };
    // Offsets run from -0.50 to 0.50 and the scale from 0.20 to 3.00, in steps of 0.05. The scale
    // starts at 1.00, so 17 steps down would reach 0.15 and 45 up 3.25; both are held at the
    // bound. Ten steps up from 0 reach 0.50 exactly.
    const Case cases[] = {
        {"lblExternalOffsetX", true, 12, "0.50"}, {"lblExternalOffsetY", false, 12, "-0.50"},
        {"lblCoreOffsetX", false, 11, "-0.50"},   {"lblCoreOffsetY", true, 10, "0.50"},
        {"lblCoreScale", false, 17, "0.20"},      {"lblCoreScale", true, 45, "3.00"},
    };
    for (const Case &c : cases) {
        TrecVyx4DocOptionsParam_DrumPitchChar info;
        TVyx4FormEditOptions_DrumPitchChar::InitInfo(info);
        // Kept in a variable because the inspecting lambdas refer to it. They run inside Execute,
        // while it still exists.
        const QString name = QString::fromLatin1(c.Name);
        DialogRunner runner;
        // After the first inspection one more step is made against the bound and the label read
        // again, so the value has to stay there and not merely arrive.
        runner.Expect(QStringLiteral("TVyx4FormEditOptions_DrumPitchChar"))
            .Step(name + QStringLiteral("UpDown"), c.bUp, c.Times)
            .Inspect([&](QDialog &d) { EXPECT_EQ(OptionDialogs_LabelText(d, name), c.Shown) << c.Name; })
            .Step(name + QStringLiteral("UpDown"), c.bUp)
            .Inspect([&](QDialog &d) { EXPECT_EQ(OptionDialogs_LabelText(d, name), c.Shown) << c.Name; })
            .Cancel();
        EXPECT_FALSE(TVyx4FormEditOptions_DrumPitchChar::Execute(info));
    }
}

TEST_F(OptionDialogsTest, DrumDefaultsButtonAndOK)
{
    // Values away from the defaults, so that the button visibly resets the labels to the defaults
    // and not to what the document holds.
    DocOptions().Param_DrumPitchChar = {{0.3f, 0.3f}, {-0.2f, 0.4f}, 2.0f};
    const QString before = kvtest::AllDocOptionsText();
    TrecVyx4DocOptionsParam_DrumPitchChar info;
    TVyx4FormEditOptions_DrumPitchChar::InitInfo(info);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_DrumPitchChar"))
        .Press(QStringLiteral("btnSetToDefault"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblExternalOffsetX")), "0.00");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblExternalOffsetY")), "-0.10");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblCoreOffsetX")), "0.00");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblCoreOffsetY")), "0.00");
            EXPECT_EQ(OptionDialogs_LabelText(d, QStringLiteral("lblCoreScale")), "1.00");
        })
        .Step(QStringLiteral("lblCoreScaleUpDown"), true)
        .OK();
    ASSERT_TRUE(TVyx4FormEditOptions_DrumPitchChar::Execute(info));
    EXPECT_NEAR(info.ExternalFont_OffsetCoef.Y, -0.1f, 1e-5f);
    // The step taken after the reset counts from the default: 1.00 and 0.05 make 1.05. Counting
    // from the document's 2.0 would give 2.05.
    EXPECT_NEAR(info.CoreFont_Scale, 1.05f, 1e-5f);
    EXPECT_EQ(kvtest::AllDocOptionsText(), before);
}

// --- chords --------------------------------------------------------------------------------

TEST_F(OptionDialogsTest, ChordRightDurationStyleOpensAndStoresByTheTable)
{
    // A flag and a coefficient together make one combo box item. Shown is the item the pair opens
    // as; the Stored fields are what OK writes back for the item then selected.
    struct Case
    {
        bool bCommon;
        float Coef;
        int Shown;
        int Pick;
        bool bStoredCommon;
        float StoredCoef;
    };
    // Item 1 is the common style; items 0, 2 and 3 are the separate ones with 0.5, 1.0 and 2.0. A
    // coefficient in between opens as the nearest lower item, so 0.7 is stored as 0.5, 1.5 as 1.0
    // and 2.5 as 2.0. With the common flag set the coefficient plays no part in the choice, and
    // 0.5 is stored.
    const Case cases[] = {
        {false, 1.5f, 2, -1, false, 1.0f}, {false, 0.7f, 0, -1, false, 0.5f}, {false, 2.5f, 3, -1, false, 2.0f},
        {true, 1.5f, 1, -1, true, 0.5f},   {true, 0.5f, 1, 3, false, 2.0f},   {false, 0.5f, 0, 1, true, 0.5f},
    };
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditOptions_Chord info;
        info.SetToDefault();
        info.Value.bUseCommonRightDuration = c.bCommon;
        info.Value.CommonRightDurationPosYCoef = c.Coef;
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditOptions_Chord")).Inspect([&c](QDialog &d) {
            auto *cmb = DialogControlAs<QComboBox>(d, QStringLiteral("cmbRightDurationStyle"));
            ASSERT_NE(cmb, nullptr);
            EXPECT_EQ(cmb->currentIndex(), c.Shown) << c.bCommon << " " << c.Coef;
        });
        // Without a pick the script goes straight to OK, which shows that accepting alone already
        // brings a coefficient to its table value.
        if (c.Pick >= 0)
            script.Set(QStringLiteral("cmbRightDurationStyle"), c.Pick);
        script.OK();
        ASSERT_TRUE(TVyx4FormEditOptions_Chord::Execute(info));
        EXPECT_EQ(info.Value.bUseCommonRightDuration, c.bStoredCommon) << c.bCommon << " " << c.Coef;
        EXPECT_FLOAT_EQ(info.Value.CommonRightDurationPosYCoef, c.StoredCoef) << c.bCommon << " " << c.Coef;
    }
}

TEST_F(OptionDialogsTest, ChordSpacingEditsStepAndRefuseLetters)
{
    TrecVyx4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    const QString before = kvtest::AllDocOptionsText();
    // Two messages are announced for the whole script, and the count at the end fails if there are
    // more.
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditOptions_Chord"))
        .Set(QStringLiteral("ledSpacingCoef_GapMode"), QStringLiteral("0.4a"))
        .Step(QStringLiteral("udSpacingCoef_NonGapMode"), true)
        .Inspect([](QDialog &d) {
            // The bad text must still stand in its edit after a step on the other one, so that the
            // user can correct it.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledSpacingCoef_GapMode"))->text(), "0.4a");
            // The neighbour steps normally all the same, 0.05 up from 1.65.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledSpacingCoef_NonGapMode"))->text(), "1.70");
        })
        .OK()
        .Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); })
        .Set(QStringLiteral("ledSpacingCoef_GapMode"), QStringLiteral("0.40"))
        .Step(QStringLiteral("udSpacingCoef_GapMode"), false, 10)
        .Step(QStringLiteral("udSpacingCoef_NonGapMode"), true)
        .Set(QStringLiteral("rbGapMode"), true)
        .Inspect([](QDialog &d) {
            // The two radio buttons exclude each other, so choosing the gap mode must clear this
            // one.
            EXPECT_FALSE(DialogControlAs<QRadioButton>(d, QStringLiteral("rbNonGapMode"))->isChecked());
        })
        .Set(QStringLiteral("rdgNoteSubStyle"), 2)
        .Set(QStringLiteral("chkEnableSamePitch"), true)
        .OK();
    ASSERT_TRUE(TVyx4FormEditOptions_Chord::Execute(info));
    EXPECT_EQ(MessageBoxes.size(), 2u);
    // Ten steps of 0.05 down from the corrected 0.40, which leads below zero: 0.40 - 0.50 = -0.10.
    EXPECT_NEAR(info.Value.NoteSpacing.SpacingCoef_GapMode, -0.10f, 1e-5f);
    // Two steps were made, one before the refused OK and one after it. The refusal must not have
    // reset the first.
    EXPECT_NEAR(info.Value.NoteSpacing.SpacingCoef_NonGapMode, 1.75f, 1e-5f);
    EXPECT_TRUE(info.Value.NoteSpacing.bGapMode);
    EXPECT_EQ(info.Value.NoteSubStyle, nssSmallSize);
    EXPECT_TRUE(info.Value.bEnableSamePitch);
    EXPECT_EQ(kvtest::AllDocOptionsText(), before);
}

// --- paper -------------------------------------------------------------------------------

int OptionDialogs_RadioItem(QDialog &ADialog, const QString &AName)
{
    // The answer -2 means there is no such group, which keeps it apart from -1, a group with
    // nothing selected.
    auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(ADialog, AName));
    return g ? g->ItemIndex() : -2;
}

TEST_F(OptionDialogsTest, PaperKindIsRecognisedByNameAndAPlainOKKeepsTheSize)
{
    // Kind is the item of the paper group: 0 for 210 x 297, 1 for 176 x 250, 2 for 297 x 420 and 3
    // for any other size. Orientation is 1 when the width is the larger side.
    struct Case
    {
        float W, H;
        int Kind, Orientation;
        // True for kind 3 only. A known paper takes its sizes from kind and orientation, so the
        // edits are locked; for a free size it is the other way round.
        bool bSizesEnabled;
    };
    // Every known size occurs upright and turned, and both must be recognised as the same kind.
    const Case cases[] = {
        {297, 210, 0, 1, false}, {210, 297, 0, 0, false}, {420, 297, 2, 1, false}, {297, 420, 2, 0, false},
        {176, 250, 1, 0, false}, {250, 176, 1, 1, false}, {200, 300, 3, 0, true},  {300, 200, 3, 1, true},
    };
    for (const Case &c : cases) {
        TVyx4FormEditOptions_SetupPaper info;
        info.SetToDefault();
        info.Value.Width = c.W;
        info.Value.Height = c.H;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormSetupPaper"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(OptionDialogs_RadioItem(d, QStringLiteral("rdgPaperSize")), c.Kind) << c.W << "x" << c.H;
                EXPECT_EQ(OptionDialogs_RadioItem(d, QStringLiteral("rdgOrientation")), c.Orientation) << c.W;
                EXPECT_EQ(kvtest::DialogControl(d, QStringLiteral("rdgOrientation"))->isEnabled(), !c.bSizesEnabled);
                EXPECT_EQ(kvtest::DialogControl(d, QStringLiteral("ledWidth"))->isEnabled(), c.bSizesEnabled);
                // Whole numbers are shown without decimals, "297" and not "297.0".
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledWidth"))->text(), QString::number(c.W));
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledHeight"))->text(), QString::number(c.H));
            })
            .OK();
        ASSERT_TRUE(TVyx4FormSetupPaper::Execute(info));
        // Recognising the kind must not rewrite the size: an OK without changes gives back the
        // same width and height, also for the free sizes.
        EXPECT_FLOAT_EQ(info.Value.Width, c.W) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(info.Value.Height, c.H) << c.W << "x" << c.H;
    }
}

TEST_F(OptionDialogsTest, PaperKindAndOrientationPickedFillTheSizes)
{
    struct Case
    {
        int Kind, Orientation;
        float W, H;
    };
    // A turned sheet has its sides swapped: kind 1 is 176 x 250, so with orientation 1 it becomes
    // 250 x 176.
    const Case cases[] = {{2, 0, 297, 420}, {2, 1, 420, 297}, {1, 1, 250, 176}, {0, 1, 297, 210}};
    for (const Case &c : cases) {
        TVyx4FormEditOptions_SetupPaper info;
        info.SetToDefault();
        DialogRunner runner;
        // The script touches only the two groups and never types a size, so the numbers in the
        // record can come only from these picks.
        runner.Expect(QStringLiteral("TVyx4FormSetupPaper"))
            .Set(QStringLiteral("rdgPaperSize"), c.Kind)
            .Set(QStringLiteral("rdgOrientation"), c.Orientation)
            .OK();
        ASSERT_TRUE(TVyx4FormSetupPaper::Execute(info));
        EXPECT_FLOAT_EQ(info.Value.Width, c.W) << c.Kind << " " << c.Orientation;
        EXPECT_FLOAT_EQ(info.Value.Height, c.H) << c.Kind << " " << c.Orientation;
    }
}

TEST_F(OptionDialogsTest, PaperMarginsAreWholeMillimetresAndMustLeaveRoom)
{
    TVyx4FormEditOptions_SetupPaper info;
    info.SetToDefault();
    // Shown as "12", because margins are edited in whole millimetres.
    info.Value.MarginLeft = 12.4f;
    // Three steps down from 2 would give -1; the edit stops at 0.
    info.Value.MarginTop = 2.0f;
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    DialogRunner runner;
    // The script presses OK three times. The first is refused while the top margin is 0. The
    // second is refused because side margins of 110 each, 220 together, leave no room on the
    // sheet. The third, with 12 and 30, is accepted.
    runner.Expect(QStringLiteral("TVyx4FormSetupPaper"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledMarginLeft"))->text(), "12");
        })
        .Step(QStringLiteral("udMarginTop"), false, 3)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledMarginTop"))->text(), "0");
        })
        .OK()
        .Step(QStringLiteral("udMarginTop"), true, 5)
        .Set(QStringLiteral("ledMarginLeft"), QStringLiteral("110"))
        .Set(QStringLiteral("ledMarginRight"), QStringLiteral("110"))
        .OK()
        .Set(QStringLiteral("ledMarginRight"), QStringLiteral("30"))
        .Set(QStringLiteral("ledMarginLeft"), QStringLiteral("12"))
        .OK();
    ASSERT_TRUE(TVyx4FormSetupPaper::Execute(info));
    EXPECT_EQ(MessageBoxes.size(), 2u);
    EXPECT_FLOAT_EQ(info.Value.MarginLeft, 12.0f);
    EXPECT_FLOAT_EQ(info.Value.MarginRight, 30.0f);
    // The five steps up started from the 0 at which the margin had stopped, so they give 5 and
    // show that the extra step down was not remembered.
    EXPECT_FLOAT_EQ(info.Value.MarginTop, 5.0f);
}

// --- note font ---------------------------------------------------------------------------

TEST_F(OptionDialogsTest, NoteFontValuesStopAtTheirBounds)
{
    // UpDown names the buttons and Edit the field they change; the edit's name also tells, further
    // down, which member of the record to compare.
    struct Case
    {
        const char *UpDown, *Edit;
        bool bUp;
        int Times;
        const char *Shown;
    };
    // The height is held between 2 and 6 and the ratio between 0.5 and 1.5. The last row stays
    // inside the range and shows ordinary steps.
    const Case cases[] = {
        {"udHeight", "ledHeight", false, 25, "2.00"}, {"udHeight", "ledHeight", true, 70, "6.00"},
        {"udWHRatio", "ledWHRatio", false, 10, "0.50"}, {"udWHRatio", "ledWHRatio", true, 20, "1.50"},
        {"udHeight", "ledHeight", true, 2, "3.10"},
    };
    for (const Case &c : cases) {
        // The heights read next must be those of a clean document, whatever an earlier case did.
        kvtest::ResetGlobalState();
        const float docHeight = DocOptions().Param_MainDigit.Height;
        // The previews also touch a table of note styles derived from the main digit. It is global
        // as well, so its height is noted here for comparison.
        const float tableHeight = GetPureNoteStylePtr_ByStyles(0, nssNormal)->GetDigitHeight();
        TrecVyx4FormInfo_EditNoteFonts info;
        info.SetToDefault();
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditNoteFonts"))
            .Step(QString::fromLatin1(c.UpDown), c.bUp, c.Times)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QString::fromLatin1(c.Edit))->text(), c.Shown) << c.UpDown;
            })
            .Set(QStringLiteral("cmbFace"), 2)
            .OK();
        ASSERT_TRUE(TVyx4FormEditNoteFonts::Execute(info));
        EXPECT_EQ(info.Value.Face, dfFace2);
        // Selects the member that this row stepped; the other one is not compared.
        const float stored = QString::fromLatin1(c.Edit) == QStringLiteral("ledHeight") ? info.Value.Height
                                                                                          : info.Value.WHRatio;
        EXPECT_NEAR(stored, QString::fromLatin1(c.Shown).toFloat(), 1e-5f) << c.UpDown;
        // The previews drew with other digits; the document and its table are as they were.
        EXPECT_FLOAT_EQ(DocOptions().Param_MainDigit.Height, docHeight);
        EXPECT_EQ(DocOptions().Param_MainDigit.Face, dfFace0);
        // Restoring the option alone would not be enough: the style table must be back to the old
        // height and face too, or later drawing would use the digits of the last preview.
        EXPECT_FLOAT_EQ(GetPureNoteStylePtr_ByStyles(0, nssNormal)->GetDigitHeight(), tableHeight);
        EXPECT_EQ(GetPureNoteStylePtr_ByStyles(0, nssNormal)->GetDigitFace(), dfFace0);
    }
}

TEST_F(OptionDialogsTest, NoteFontRefusesANonNumberAndCancelKeepsTheRecord)
{
    // The script mixes a refused OK with a valid edit of another field before cancelling, so
    // neither may leave a trace in the record.
    TrecVyx4FormInfo_EditNoteFonts info;
    info.SetToDefault();
    info.Value.Height = 4.0f;
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditNoteFonts"))
        .Set(QStringLiteral("ledWHRatio"), QStringLiteral("x"))
        .OK()
        .Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); })
        .Set(QStringLiteral("ledHeight"), QStringLiteral("5.5"))
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditNoteFonts::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.Height, 4.0f);
    EXPECT_FLOAT_EQ(info.Value.WHRatio, 0.8f);
    // The ratio edit still holds "x" when Cancel is pressed. A single message shows that Cancel
    // closes the dialog without checking the numbers.
    EXPECT_EQ(MessageBoxes.size(), 1u);
}

} // namespace
