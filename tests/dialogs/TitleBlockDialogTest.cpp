// The title-block dialog: rows and their font usages, the preview with picking and its
// steppers, the size steps on the process-wide music font (put back by Cancel, Esc and the
// close box), position steps, page-symbol mode, the first focus, a row tool by its key and
// the correction offered on OK.
#include "dialogs/frmEditTitleBlock.h"

#include "core/OperationHint.Data.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "dialogs/KvDialogControls.h"
#include "support/ScoreText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "dialogs/frmOperationHint.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
using kvtest::U;

// Fixture for the title-block tests. Its helpers are static, so the script lambdas can call them
// without capturing the test object.
class TitleBlockDialogTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the hint flags are reset on top of the environment it
        // builds.
        ShellTest::SetUp();
        // Forgets which hints have been shown, so the correction test does not depend on the tests
        // that ran before it.
        OperationHint_ResetShownFlags();
    }

    // Fills three of the eight rows and leaves the others as SetToDefault made them. The key and
    // names are already in braces, so closing with OK brings up no correction hint, and scripts
    // using this record need not expect one.
    static TrecVyx4FormInfo_EditTitleBlock SampleInfo()
    {
        TrecVyx4FormInfo_EditTitleBlock info;
        info.SetToDefault();
        info.Value.SetText(tbitTitle, U("晨光里的小河"));
        info.Value.SetText(tbitKeyAndMeters, QStringLiteral("{1=G,2/4}"));
        info.Value.SetText(tbitWordsByAndMusicBy, U("{张三,李四}"));
        return info;
    }
    // Counts pixels of one of two kinds: nearly pure red, which is how the selection frame shows
    // up, or dark, which is how drawn text shows up. Tests compare the count with zero, so font
    // and scaling differences do not matter.
    static int Ink(const QImage &AImage, bool bRed)
    {
        int n = 0;
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x) {
                const QRgb p = AImage.pixel(x, y);
                // The two kinds do not overlap. Pure red has a qGray of 255 * 11 / 32 = 87, which
                // is above the limit of 64, so a frame adds nothing to the dark count.
                n += bRed ? (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) : (qGray(p) < 64);
            }
        return n;
    }
    // Gives the middle of an item's rectangle in whole pixels, ready to pass to the preview's
    // mouse handler.
    static QPoint Centre(const TGPRectF &R) { return QPoint(int(R.X + R.Width / 2), int(R.Y + R.Height / 2)); }
};

// Pins the link between a row number and its font usage, first through the static lookup and then
// through the size labels of a filled form.
TEST_F(TitleBlockDialogTest, SizeColumnsFollowTheItemByName)
{
    // Ordered by row number, so usages[1] is the title and usages[4] the key and meters. The last
    // row uses fuDefault as its own usage.
    const TVyx4FontUsage usages[] = {fuIntro,        fuTitle,             fuSubTitle,   fuSubTitle2,
                                     fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression, fuDefault};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(TVyx4FormEditTitleBlock::RowFontUsage(row), usages[row]) << row;
    // A row below the range falls back to fuDefault instead of failing, which is also the value of
    // the last row.
    EXPECT_EQ(TVyx4FormEditTitleBlock::RowFontUsage(-1), fuDefault);
    TVyx4FormEditTitleBlock form;
    form.SetHMIFromInfo(SampleInfo(), false);
    // This loop runs to RowCount but reads usages, which has eight entries. A ninth row needs an
    // entry there too, or the read goes past the end.
    for (int row = 0; row < TVyx4FormEditTitleBlock::RowCount; ++row)
        EXPECT_EQ(form.Array_Size_Label[size_t(row)]->text(),
                  QString::asprintf("%.2f", double(MusicFont_GetFontSize(usages[row]))))
            << row;
}

// Works on a form that is not shown, calling the mouse handler and the steppers directly. The
// order matters: each click relies on the selection left by the one before.
TEST_F(TitleBlockDialogTest, PickingSelectsAnItemAndTheSteppersActOnItOnly)
{
    {
        // A default record must draw no dark pixels at all. This gives the baseline for the check
        // below that the filled record leaves ink.
        TrecVyx4FormInfo_EditTitleBlock empty;
        empty.SetToDefault();
        TVyx4FormEditTitleBlock form;
        form.SetHMIFromInfo(empty, false);
        form.UpdatePreview(false);
        EXPECT_EQ(Ink(form.imgPreview->Image, false), 0);
    }
    TVyx4FormEditTitleBlock form;
    form.SetHMIFromInfo(SampleInfo(), false);
    form.UpdatePreview(false);
    EXPECT_GT(Ink(form.imgPreview->Image, false), 0);
    // Empty rows have a rectangle as well, so the array can be indexed by row number. The test
    // stops here if the size is wrong, because the next line indexes it.
    ASSERT_EQ(form.BoundsArray_Items_Scaled_Device.size(), size_t(TVyx4FormEditTitleBlock::RowCount));
    const TGPRectF title = form.BoundsArray_Items_Scaled_Device[tbitTitle];
    // An item without width could not be hit at its centre, and the later checks would then fail
    // for a misleading reason.
    ASSERT_GT(title.Width, 0.0f);
    form.imgPreviewMouseDown(Centre(title));
    EXPECT_EQ(form.FSelectedItem, int(tbitTitle));
    // Red pixels appear as part of the mouse handler itself; the test makes no further
    // UpdatePreview call.
    EXPECT_GT(Ink(form.imgPreview->Image, true), 0);
    // The preview steppers step the picked row: down moves it down the page.
    form.UpDownPreview_Pos->Click(false);
    // Positions grow down the page, so one click down shows 0.5 and not -0.5.
    EXPECT_EQ(form.Array_Pos_Label[tbitTitle]->text(), QStringLiteral("0.5"));
    // Outside every item: no selection, no frame, and the steppers do nothing.
    form.imgPreviewMouseDown(QPoint(2, form.imgPreview->Image.height() - 2));
    // The value -1 stands for no selection, the same value Execute takes when no item is to be
    // selected at first.
    EXPECT_EQ(form.FSelectedItem, -1);
    EXPECT_EQ(Ink(form.imgPreview->Image, true), 0);
    // Read before the two clicks, since the size lives in the shared music font and not in the
    // form.
    const float size = MusicFont_GetFontSize(fuTitle);
    form.UpDownPreview_Pos->Click(true);
    form.UpDownPreview_Size->Click(true);
    EXPECT_EQ(form.Array_Pos_Label[tbitTitle]->text(), QStringLiteral("0.5"));
    EXPECT_EQ(MusicFont_GetFontSize(fuTitle), size);
    // The flag would report a size change to the caller, so a click that has no row to act on must
    // leave it false.
    EXPECT_FALSE(form.bFontSizeAdjusted);
}

// Follows one position label through a run of clicks, across zero, and reads the result back into
// a record.
TEST_F(TitleBlockDialogTest, PositionStepsAreHalfMillimetresWithOneDecimal)
{
    TVyx4FormEditTitleBlock form;
    TrecVyx4FormInfo_EditTitleBlock info = SampleInfo();
    // A value halfway between two decimals, chosen to show both the rounding and which number the
    // steps start from.
    info.Value.LinePosArray[tbitExpression] = 2.25f;
    form.SetHMIFromInfo(info, false);
    QLabel *label = form.Array_Pos_Label[tbitExpression];
    // The half is rounded up. 2.25 is exact in binary, so formatting that rounds ties to even
    // would give 2.2 here.
    EXPECT_EQ(label->text(), QStringLiteral("2.3"));
    struct Step
    {
        bool bUp;
        const char *Shown;
    };
    // One step down and six up. Down adds 0.5 and up takes 0.5 away, and the last step shows that
    // positions may go below zero.
    const Step steps[] = {{false, "2.8"}, {true, "2.3"}, {true, "1.8"}, {true, "1.3"}, {true, "0.8"},
                          {true, "0.3"},  {true, "-0.2"}};
    for (const Step &s : steps) {
        form.Array_Pos_Updown[tbitExpression]->Click(s.bUp);
        EXPECT_EQ(label->text(), QString::fromLatin1(s.Shown));
    }
    TrecVyx4FormInfo_EditTitleBlock out;
    out.SetToDefault();
    form.GetInfoFromHMI(out);
    // Steps start from the rounded value: 2.3 + 0.5 - 6 * 0.5 = -0.2. Working from the stored 2.25
    // would have ended at -0.25.
    EXPECT_FLOAT_EQ(out.Value.LinePosArray[tbitExpression], -0.2f);
    // The output record began as a default one, so the title can only have come from the form's
    // own field.
    EXPECT_EQ(out.Value.GetText(tbitTitle), U("晨光里的小河"));
}

// Runs the same size steps four times and differs only in how the dialog closes, then compares the
// return value, the flag and the live font sizes.
TEST_F(TitleBlockDialogTest, SizeStepsSetTheFontAtOnceAndOnlyOKKeepsThem)
{
    struct Case
    {
        const char *How; // how the dialog closes
        bool bKept;
    };
    const Case cases[] = {{"ok", true}, {"cancel", false}, {"esc", false}, {"close", false}};
    for (const Case &c : cases) {
        // Set afresh in each round, because the round closed by OK leaves this size at 0.1.
        MusicFont_SetFontSize(fuKeyAndMeters, 0.5f);
        const float title = MusicFont_GetFontSize(fuTitle);
        const std::string how = c.How;
        DialogRunner runner;
        // The script has to be complete before Execute is called, as Execute returns only once the
        // dialog has closed. The reference is kept so that the closing step can be added further
        // down.
        kvtest::DialogScript &script = runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock"))
                                           .Step(QStringLiteral("UpDownSize4"), false)
                                           .Inspect([](QDialog &d) {
                                               // A step is 0.5, so going down from 0.5 would give
                                               // 0. The size stops at 0.1 instead, and the font
                                               // already has it while the dialog is still open.
                                               EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuKeyAndMeters), 0.1f);
                                               EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblSize4"))->text(),
                                                         QStringLiteral("0.10"));
                                           })
                                           .Step(QStringLiteral("UpDownSize4"), false)
                                           .Step(QStringLiteral("UpDownSize1"), true)
                                           .Inspect([title](QDialog &) {
                                               // The second click down changed nothing, since 0.1
                                               // is the lowest size. Row 1 went up by the full 0.5.
                                               EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuKeyAndMeters), 0.1f);
                                               EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuTitle), title + 0.5f);
                                           });
        if (how == "ok")
            script.OK();
        else if (how == "cancel")
            script.Cancel();
        else if (how == "esc")
            script.Key(Qt::Key_Escape);
        else
            script.Inspect([](QDialog &d) { d.close(); });
        TrecVyx4FormInfo_EditTitleBlock info = SampleInfo();
        bool bAdjusted = false;
        // The return value and the flag agree in all four cases: a size step that is put back does
        // not count as an adjustment.
        EXPECT_EQ(TVyx4FormEditTitleBlock::Execute(info, bAdjusted, false, -1), c.bKept) << how;
        EXPECT_EQ(bAdjusted, c.bKept) << how;
        EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuKeyAndMeters), c.bKept ? 0.1f : 0.5f) << how;
        // Two rows were stepped, so this also shows that leaving without OK restores more than the
        // row touched last.
        EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuTitle), c.bKept ? title + 0.5f : title) << how;
        // After OK the title stays 0.5 larger. Putting it back keeps the growth out of the next
        // round and out of other tests.
        MusicFont_SetFontSize(fuTitle, title);
    }
    EXPECT_TRUE(MessageBoxes.empty());
}

// Covers both modes with the three edit types, six combinations in all.
TEST_F(TitleBlockDialogTest, CaptionsRemoveAndTheSizeColumnByModeAndEditType)
{
    struct Case
    {
        bool bPage;
        TVyx4SymbolEditType Type;
        const char *Caption;
    };
    // In page mode each edit type has its own caption. Otherwise adding and changing share one,
    // and only removal differs.
    const Case cases[] = {
        {true, setAdd, "添加特殊标题"}, {true, setChange, "修改特殊标题"}, {true, setRemove, "删除特殊标题"},
        {false, setAdd, "设置标题"},    {false, setChange, "设置标题"},    {false, setRemove, "删除标题"},
    };
    for (const Case &c : cases) {
        TVyx4FormEditTitleBlock form;
        // The edit type goes in before SetHMIFromInfo, because the caption and the Remove button
        // are expected to match it right after that call.
        form.FEditType = c.Type;
        form.SetHMIFromInfo(SampleInfo(), c.bPage);
        EXPECT_EQ(form.windowTitle(), U(c.Caption));
        // Something being added is not there to be removed yet, so the button is off for setAdd in
        // both modes.
        EXPECT_EQ(form.btnRemove->isEnabled(), c.Type != setAdd) << c.Caption;
        EXPECT_EQ(form.UpDownPreview_Size->isEnabled(), !c.bPage) << c.Caption;
        for (int row = 0; row < TVyx4FormEditTitleBlock::RowCount; ++row) {
            // Page mode switches off the size column row by row, labels included, along with the
            // size stepper of the preview.
            EXPECT_EQ(form.Array_Size_Updown[size_t(row)]->isEnabled(), !c.bPage) << c.Caption;
            EXPECT_EQ(form.Array_Size_Label[size_t(row)]->isEnabled(), !c.bPage) << c.Caption;
        }
    }
}

// Opens the dialog once without an initial item and once with one, and looks at the focus and the
// frame before cancelling.
TEST_F(TitleBlockDialogTest, TheFirstFocusAndFrameFollowTheInitialItem)
{
    for (const int item : {-1, int(tbitKeyAndMeters)}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock"))
            .Inspect([item](QDialog &d) {
                // Without an item the focus still goes to the title row, although nothing is
                // selected in the preview.
                const int row = item < 0 ? int(tbitTitle) : item;
                EXPECT_EQ(d.focusWidget(), DialogControlAs<QLineEdit>(d, QStringLiteral("ledText%1").arg(row)));
                // The lookup checks for a plain QWidget only, so the static_cast depends on
                // imgPreview really being a KvPictureBox.
                const QImage &image = static_cast<KvPictureBox *>(DialogControlAs<QWidget>(d, QStringLiteral("imgPreview")))->Image;
                EXPECT_EQ(Ink(image, true) > 0, item >= 0) << item;
            })
            .Cancel();
        TrecVyx4FormInfo_EditTitleBlock info = SampleInfo();
        // Starts as true so that the check after Execute proves the call clears it.
        bool bAdjusted = true;
        EXPECT_FALSE(TVyx4FormEditTitleBlock::Execute(info, bAdjusted, false, item));
        EXPECT_FALSE(bAdjusted);
    }
}

// One pass through two row tools: a nested setup accepted with its defaults, then two presses of
// F1 on the title row, which has the focus from the start.
TEST_F(TitleBlockDialogTest, F2OpensTheKeyAndMetersSetupAndF1TogglesScatter)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock"))
        .Key(Qt::Key_F2)
        .Key(Qt::Key_F1)
        .Inspect([](QDialog &d) {
            // The first F1 drops the spaces and puts braces round the text. The second F1 takes
            // the braces off again, but the spaces do not come back.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledText1"))->text(), U("{晨光里的小河}"));
        })
        .Key(Qt::Key_F1)
        .OK();
    // Opens while the outer script is still running, at its F2 step, so it is registered second,
    // in order of appearance.
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters")).OK();
    TrecVyx4FormInfo_EditTitleBlock info = SampleInfo();
    info.Value.SetText(tbitTitle, U("晨光 里的 小河"));
    // With the field empty, the setup opens on its own defaults, and accepting them gives
    // {1=C,4/4}.
    info.Value.SetText(tbitKeyAndMeters, QString());
    bool bAdjusted = true;
    ASSERT_TRUE(TVyx4FormEditTitleBlock::Execute(info, bAdjusted, false, -1));
    EXPECT_EQ(info.Value.GetText(tbitKeyAndMeters), QStringLiteral("{1=C,4/4}"));
    EXPECT_EQ(info.Value.GetText(tbitTitle), U("晨光里的小河"));
    EXPECT_FALSE(bAdjusted);
}

// For each tool, opens it, cancels it, accepts the title block and compares all rows with a copy
// made beforehand.
TEST_F(TitleBlockDialogTest, EachToolKeyOpensItsToolAndACancelledToolChangesNothing)
{
    struct Case
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Tool;
    };
    const Case cases[] = {
        {Qt::Key_F2, Qt::NoModifier, "TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters"},
        {Qt::Key_F2, Qt::ShiftModifier, "TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText"},
        {Qt::Key_F3, Qt::NoModifier, "TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy"},
        {Qt::Key_F3, Qt::ShiftModifier, "TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText"},
        {Qt::Key_F4, Qt::NoModifier, "TVyx4FormEditTitleBlock_SimpleSetup_Expression"},
        {Qt::Key_F4, Qt::ShiftModifier, "TVyx4FormEditTitleBlock_Expression_GetABCText"},
        {Qt::Key_F6, Qt::NoModifier, "TVyx5FormDetectABCText"},
        {Qt::Key_F8, Qt::NoModifier, "TVyx5FormDetectABCText"},
        // The many-line words-by setup has a menu item and no key.
        {Qt::Key_unknown, Qt::NoModifier, "TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        kvtest::DialogScript &outer = runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock"));
        // Key_unknown marks the tool that has no key. Its menu action is triggered directly
        // instead.
        if (c.Key == Qt::Key_unknown)
            outer.Inspect([](QDialog &d) {
                d.findChild<QAction *>(QStringLiteral("miSimpleSetup_WordsByAndMusicBy_2"))->trigger();
            });
        else
            outer.Key(c.Key, c.Modifiers).Key(c.Key, Qt::ControlModifier); // other modifiers do nothing
        outer.OK();
        runner.Expect(QString::fromLatin1(c.Tool)).Cancel();
        TrecVyx4FormInfo_EditTitleBlock info = SampleInfo();
        // Already in the corrected form, so OK does not bring up a hint that the script has no
        // step for.
        info.Value.SetText(tbitExpression, QStringLiteral("{J=70}"));
        const TrecVyx4FormInfo_EditTitleBlock before = info;
        bool bAdjusted = false;
        ASSERT_TRUE(TVyx4FormEditTitleBlock::Execute(info, bAdjusted, false, -1)) << c.Tool;
        for (int row = 0; row < TVyx4FormEditTitleBlock::RowCount; ++row)
            EXPECT_EQ(info.Value.GetText(TVyx4SectionTitleItemType(row)),
                      before.Value.GetText(TVyx4SectionTitleItemType(row)))
                << c.Tool << " row " << row;
        // Exactly the title block and one tool. If the extra press with Ctrl opened something too,
        // the count would be three.
        EXPECT_EQ(runner.Shown.size(), 2u) << c.Tool;
    }
    EXPECT_TRUE(MessageBoxes.empty());
}

// Plays through the answers to the hint, the hint switched off, and a text that needs no
// correction.
TEST_F(TitleBlockDialogTest, OKOffersTheCorrectionOfKeyAndMetersAndExpression)
{
    struct Case
    {
        const char *KeyAndMeters;
        const char *Answer; // "yes", "no", "never" (hint set not to show), "" (no hint expected)
        const char *Kept;
    };
    const Case cases[] = {
        {"1=C 2/4", "yes", "{1=C,2/4}"},
        {"1=C 2/4", "no", "1=C 2/4"},
        {"1=C 2/4", "never", "1=C 2/4"},
        {"{1=C,2/4}", "", "{1=C,2/4}"},
    };
    for (const Case &c : cases) {
        const std::string answer = c.Answer;
        // The option belongs to the application and outlives the round, so each case sets it
        // before the dialog opens.
        ApplicationOptions().OperationHintShowModeArray[ofhtCorrectABCText] = answer == "never" ? ohosmNever : ohosmAlways;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).OK();
        if (answer == "yes" || answer == "no")
            runner.Expect(QStringLiteral("FormOperationHint"))
                .Inspect([](QDialog &d) {
                    // The hint quotes the typed text and the proposed one, so the user can compare
                    // both before answering.
                    const QString text = DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memHint"))->toPlainText();
                    EXPECT_TRUE(text.contains(U("“1=C 2/4”应为\"{1=C,2/4}\"."))) << text.toStdString();
                })
                .Press(answer == "yes" ? QStringLiteral("btnYes") : QStringLiteral("btnNo"));
        TrecVyx4FormInfo_EditTitleBlock info = SampleInfo();
        info.Value.SetText(tbitKeyAndMeters, QString::fromLatin1(c.KeyAndMeters));
        // Plain words without a tempo are acceptable as they are: this row causes no hint and
        // comes back unchanged.
        info.Value.SetText(tbitExpression, U("中速"));
        bool bAdjusted = false;
        // Declining the correction does not cancel the dialog. OK still succeeds and the text
        // stays as typed.
        ASSERT_TRUE(TVyx4FormEditTitleBlock::Execute(info, bAdjusted, false, -1)) << answer;
        EXPECT_EQ(info.Value.GetText(tbitKeyAndMeters), QString::fromLatin1(c.Kept)) << answer;
        EXPECT_EQ(info.Value.GetText(tbitExpression), U("中速")) << answer;
    }
}

} // namespace
