// The ocarina tool window, the batch attachment tool and the font size window: what each
// button posts to the host's message target (the batch tool its own copy of the operation
// record), the captions and states they show, and their help texts.
#include "tools/edits/frmProcessAttachmentsOfSelection.h"
#include "tools/windows/frmVyx4TaoDiTool.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "ToolWindowRecorder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
namespace msg = plat::shell::msg;

// The tool windows' recording target, keeping each message's payload too.
class OcarinaBatch_Recorder : public kvtest::ToolWindowRecorder
{
public:
    // Holds the message number and both parameters as the base class records them, plus the
    // payload that this class collects.
    struct Posted
    {
        uint32_t Msg;
        intptr_t WParam;
        intptr_t LParam;
        std::any Payload;
    };

    // Returns the messages since the last call and empties the record. Tests should take messages
    // through this and not through Take(), which leaves FPayloads filled and would pair later
    // messages with old payloads.
    std::vector<Posted> TakeAll()
    {
        const std::vector<ToolWindowRecorder::Posted> taken = Take();
        std::vector<Posted> all;
        // The two lists are matched by position: a posted message adds one entry to each, in order
        // of arrival.
        for (size_t i = 0; i < taken.size(); ++i)
            all.push_back({taken[i].Msg, taken[i].WParam, taken[i].LParam, FPayloads[i]});
        // Cleared together with the base's list, so that index 0 means the same message in both
        // the next time.
        FPayloads.clear();
        return all;
    }
    bool event(QEvent *AEvent) override
    {
        // The type check is what makes the static_cast below valid, since other events also pass
        // through here.
        if (AEvent->type() == plat::shell::UserMessageEvent::EventType())
            FPayloads.push_back(static_cast<plat::shell::UserMessageEvent *>(AEvent)->Payload);
        // The payload is copied before the base handles the event, and the event is still passed
        // on so that the base can record its part.
        return ToolWindowRecorder::event(AEvent);
    }

private:
    // One payload for each user message received and not yet taken, in the order they came.
    std::vector<std::any> FPayloads;
};

class OcarinaBatchAndFontSizeTest : public kvtest::ShellTest
{
protected:
    // A member of the fixture, so it is built before the test body runs and is there for the
    // windows the test opens.
    OcarinaBatch_Recorder Target;
};

// Checks how a click is packed: WParam is the button's number and LParam holds the style in the
// low byte with the fingering above it.
TEST_F(OcarinaBatchAndFontSizeTest, OcarinaActionsCarryStyleAndFingering)
{
    TVyx4FormTaoDiTool form;
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool is made of several bits and shares some with other window types, so the whole mask
    // is compared; a plain bit test would also accept an ordinary window.
    EXPECT_TRUE((form.windowFlags() & Qt::Tool) == Qt::Tool);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("陶笛谱工具"));
    // The order here is the order of the numbers sent in WParam, as the loop below compares each
    // message with its index.
    QPushButton *const buttons[] = {form.btnAdd,     form.btnDelete,   form.btnEnlarge,   form.btnNarrow,
                                    form.btnMoveUp,  form.btnMoveDown, form.btnRotate180, form.btnMirror};
    // LParam is style + 256 * fingering: style 1 with fingering 3 gives 1 + 768 = 769, and style 0
    // with fingering 2 gives 512.
    struct Case
    {
        int style, finger;
        intptr_t lParam;
    } cases[] = {{0, 0, 0}, {1, 3, 769}, {0, 2, 512}, {1, 0, 1}};
    for (const Case &c : cases) {
        form.rdgStyle->SetItemIndex(c.style);
        form.rdgFinger->SetItemIndex(c.finger);
        for (QPushButton *b : buttons)
            b->click();
        const auto got = Target.TakeAll();
        // The count is exact, so changing the style or the fingering posts nothing by itself.
        ASSERT_EQ(got.size(), 8u);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Msg, msg::MyWM_TaoDiToolButtonClick);
            EXPECT_EQ(got[i].WParam, intptr_t(i));
            EXPECT_EQ(got[i].LParam, c.lParam) << c.style << " " << c.finger;
        }
    }
    EXPECT_EQ(form.rdgFinger->Buttons()->button(3)->text(), QStringLiteral("全按做4 (G)"));
}

TEST_F(OcarinaBatchAndFontSizeTest, OcarinaColourHideAndHelp)
{
    TVyx4FormTaoDiTool form;
    const int red = form.ColorBox->findText(QStringLiteral("Red"));
    // findText gives -1 when the name is not in the list, and the steps below would then test
    // nothing.
    ASSERT_GT(red, 0);
    form.ColorBox->setCurrentIndex(red);
    // Leaving a real colour, first for the automatic entry and then for no entry, posts a message
    // each time with the colour 0.
    form.ColorBox->setCurrentIndex(KvColorBox::AutoIndex);
    form.ColorBox->setCurrentIndex(-1);
    form.show();
    form.hide();
    const auto got = Target.TakeAll();
    // Three colour changes and one hide; showing the window posts nothing.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].Msg, msg::MyWM_TaoDiColorButtonClick);
    // The colour travels as 0xAARRGGBB, so opaque red is FF for alpha, FF for red and zeros for
    // the rest. A real colour therefore cannot be confused with the 0 sent for automatic.
    EXPECT_EQ(got[0].LParam, intptr_t(0xFFFF0000u));
    EXPECT_EQ(got[1].LParam, 0);
    EXPECT_EQ(got[2].LParam, 0);
    EXPECT_EQ(got[3].Msg, msg::MyWM_TaoDiToolFormHide);

    ExpectMessageBox(true, QStringLiteral("陶笛谱制谱过程：\n\n(1) 录入标题以及旋律。\n"));
    form.sbtnHelp->click();
    ASSERT_EQ(MessageBoxes.size(), 1u);
    const QStringList lines = MessageBoxes[0].Text.split(QLatin1Char('\n'));
    // Thirteen lines in all: the steps first, a blank line at index 9, then the heading of the
    // notes at index 10.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[9], QString());
    EXPECT_EQ(lines[10], QStringLiteral("注意："));
    EXPECT_TRUE(lines[12].endsWith(QStringLiteral("如果没有标题，就是C调."))) << lines[12].toStdString();

    // The program makes one window.
    TVyx4FormTaoDiTool *made = TaoDiTool_Create(nullptr);
    // A second call hands back the window already made.
    EXPECT_EQ(TaoDiTool_Create(nullptr), made);
    EXPECT_EQ(TaoDiToolForm(), made);
    delete made;
    // Deleting the window must clear the shared pointer, or later callers would be given a
    // destroyed window.
    EXPECT_EQ(TaoDiToolForm(), nullptr);
}

// Builds the record for either mode. The five counts are in the order text, extend, branch, often,
// dynamic, which the captions test shows: the third number, 1 in area mode, appears on the
// temporary voice box. The area lies on page index 1 and is 30 wide and 40 high.
TrecFormInfo_ProcessAttachmentsOfSelection OcarinaBatch_Info(bool bArea)
{
    TrecFormInfo_ProcessAttachmentsOfSelection info;
    if (bArea) {
        TrecVyx4RectAtPage area;
        area.Initialize(1, TGPRectF(10, 20, 30, 40));
        info.InitializeForSelectingAreaMode({3, 0, 1, 4, 5}, area);
    } else {
        info.InitializeForSelectionMode({3, 2, 0, 4, 5});
    }
    return info;
}

// Unpacks one batch message. Both parameters must be 0 because the whole operation travels in the
// payload, as the window's own copy.
TrecVyx5AttachmentsOperation OcarinaBatch_Operation(const OcarinaBatch_Recorder::Posted &APosted)
{
    EXPECT_EQ(APosted.Msg, msg::MyWM_AttachmentsTool_ButtonClick);
    EXPECT_EQ(APosted.WParam, 0);
    EXPECT_EQ(APosted.LParam, 0);
    // The pointer form of any_cast gives null for another type instead of throwing, so the test
    // can go on with a default operation.
    const auto *op = std::any_cast<TrecVyx5AttachmentsOperation>(&APosted.Payload);
    return op ? *op : TrecVyx5AttachmentsOperation{};
}

// Opens the dialog in both modes and checks its starting state: a count in each caption, boxes off
// where there is nothing to act on, and the default position and scale.
TEST_F(OcarinaBatchAndFontSizeTest, BatchToolCaptionsAndStates)
{
    for (bool bArea : {false, true}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormProcessAttachmentsOfSelection"))
            .Inspect([bArea](QDialog &d) {
                // A count of 0 disables its box. The two modes differ in the extend and branch
                // counts, so both boxes are seen in both states.
                struct Box
                {
                    const char *name;
                    const char16_t *caption;
                    bool bEnabled;
                } boxes[] = {
                    {"cbAttachText", u"特殊文字  (3个)", true},
                    {"cbAttachExtend", bArea ? u"扩展符号  (0个)" : u"扩展符号  (2个)", !bArea},
                    {"cbAttachOften", u"特殊记号  (4个)", true},
                    {"cbAttachDynamic", u"渐强渐弱  (5个)", true},
                    {"cbAttachBranch", bArea ? u"临时声部  (1个)" : u"临时声部  (0个)", bArea},
                };
                for (const Box &b : boxes) {
                    auto *box = DialogControlAs<QCheckBox>(d, QString::fromLatin1(b.name));
                    EXPECT_EQ(box->text(), QString::fromUtf16(b.caption));
                    EXPECT_EQ(box->isEnabled(), b.bEnabled) << b.name;
                    EXPECT_FALSE(box->isChecked());
                }
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledPosX"))->text(), QStringLiteral("0.00"));
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledPosY"))->text(), QStringLiteral("-2.50"));
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledScaleXY"))->text(), QStringLiteral("1.00"));
                EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("ColorBox"))->currentIndex(), 0);
                // Copying works on an area, so the button is off when the record came from a plain
                // selection.
                EXPECT_EQ(DialogControlAs<QPushButton>(d, QStringLiteral("btnCopyToClipboard"))->isEnabled(), bArea);
            })
            .Press(QStringLiteral("btnClose"));
        TrecFormInfo_ProcessAttachmentsOfSelection info = OcarinaBatch_Info(bArea);
        // Execute returns true here although the window was left through its close button; this
        // dialog has no refusing result in these tests.
        EXPECT_TRUE(TFormProcessAttachmentsOfSelection::Execute(info));
    }
    // Enter and Esc close it with OK too.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormProcessAttachmentsOfSelection")).Key(key);
        TrecFormInfo_ProcessAttachmentsOfSelection info = OcarinaBatch_Info(false);
        EXPECT_TRUE(TFormProcessAttachmentsOfSelection::Execute(info));
    }
    // Opening, reading and closing must not post an operation.
    EXPECT_TRUE(Target.TakeAll().empty());
}

// Presses the buttons in turn within one open dialog, then compares each posted operation with its
// row: the type, the area, the chosen kinds and the value carried in Data.
TEST_F(OcarinaBatchAndFontSizeTest, BatchToolButtonsPostTheirOperation)
{
    struct Case
    {
        const char *button;
        TVyx5AttachmentsOperationType type;
        float single; // NaN: Data read as the integer or colour below
        uint32_t bits;
    };
    // NaN marks rows whose Data is not a float. It does not equal itself, which is why the check
    // below uses isnan and not a comparison.
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Runs one dialog from the three edits and a list of buttons. Text and dynamic are ticked and
    // Red is chosen beforehand, so the rows differ only in the button pressed.
    const auto run = [&](const QString &APosX, const QString &APosY, const QString &AScale, const std::vector<Case> &ACases) {
        DialogRunner runner;
        // Expect returns a reference to the queued script, which lets the loop below go on adding
        // presses to it.
        kvtest::DialogScript &script = runner.Expect(QStringLiteral("TFormProcessAttachmentsOfSelection"))
                                           .Set(QStringLiteral("cbAttachText"), true)
                                           .Set(QStringLiteral("cbAttachDynamic"), true)
                                           .Set(QStringLiteral("ledPosX"), APosX)
                                           .Set(QStringLiteral("ledPosY"), APosY)
                                           .Set(QStringLiteral("ledScaleXY"), AScale)
                                           .Set(QStringLiteral("ColorBox"), QStringLiteral("Red"));
        for (const Case &c : ACases)
            script.Press(QString::fromLatin1(c.button));
        script.Press(QStringLiteral("btnClose"));
        TrecFormInfo_ProcessAttachmentsOfSelection info = OcarinaBatch_Info(true);
        ASSERT_TRUE(TFormProcessAttachmentsOfSelection::Execute(info));
        const auto got = Target.TakeAll();
        // The sizes must agree before ACases is indexed by message number; an ASSERT leaves the
        // lambda at this point.
        ASSERT_EQ(got.size(), ACases.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const TrecVyx5AttachmentsOperation op = OcarinaBatch_Operation(got[i]);
            const Case &c = ACases[i];
            EXPECT_EQ(op.AType, c.type) << c.button;
            EXPECT_TRUE(op.bSelectingAreaMode);
            EXPECT_EQ(op.SelectingArea.PageIndex, 1);
            EXPECT_FLOAT_EQ(op.SelectingArea.Rect.Width, 30.0f);
            // Objects is a set of bits, one for each ticked kind. Kinds that have items but no
            // tick, such as the often signs, must not appear.
            EXPECT_EQ(op.Objects, AttachmentsOperationObject_Bit(aooAttachText) |
                                      AttachmentsOperationObject_Bit(aooAttachDynamic));
            if (std::isnan(c.single))
                EXPECT_EQ(op.Data.Bits, c.bits) << c.button;
            else
                EXPECT_FLOAT_EQ(op.Data.Value_Single(), c.single) << c.button;
        }
    };
    // Enlarge and narrow both send the factor 2 as typed; the direction is in the operation type
    // and not in the number.
    run(QStringLiteral("12.5"), QStringLiteral("-3"), QStringLiteral("2"),
        {{"btnMoveUp", aotMoveUp, none, 0},
         {"btnMoveDown", aotMoveDown, none, 0},
         {"btnMoveLeft", aotMoveLeft, none, 0},
         {"btnMoveRight", aotMoveRight, none, 0},
         {"btnSetPosX", aotSetPosX, 12.5f, 0},
         {"btnSetPosY", aotSetPosY, -3.0f, 0},
         {"btnEnlarge", aotEnlarge, 2.0f, 0},
         {"btnNarrow", aotNarrow, 2.0f, 0},
         {"btnSetScaleXY", aotSetScaleXY, 2.0f, 0},
         {"btnSetColor", aotSetColor, none, 0xFFFF0000u},
         {"btnCopyToClipboard", aotCopyToClipboard, none, 0}});
    // Edits that hold no number give the defaults.
    run(QStringLiteral("abc"), QString(), QStringLiteral("1,2,3"),
        {{"btnSetPosX", aotSetPosX, 0.0f, 0},
         {"btnSetPosY", aotSetPosY, -2.5f, 0},
         {"btnSetScaleXY", aotSetScaleXY, 1.0f, 0},
         {"btnDelete", aotDelete, none, 0}});
}

// Follows one dialog through two refusals, a copy with nothing ticked, and a delete that uses up
// its kinds.
TEST_F(OcarinaBatchAndFontSizeTest, BatchToolRefusesWithoutObjectsAndDeletesOnce)
{
    // The boxes are listed in the order they come: one refusal for the move, one for the delete,
    // then the caution about the temporary voice.
    ExpectMessageBox(true, QStringLiteral("未选择任何操作对象."));
    ExpectMessageBox(true, QStringLiteral("未选择任何操作对象."));
    ExpectMessageBox(true, QStringLiteral("注意：您选择了选区内的临时声部作为操作对象. 临时声部通常只用于设定颜色，而不宜设定其位置和大小."));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormProcessAttachmentsOfSelection"))
        .Press(QStringLiteral("btnMoveUp"))
        .Press(QStringLiteral("btnDelete"))
        .Press(QStringLiteral("btnCopyToClipboard")) // posted: it needs no kind
        .Set(QStringLiteral("cbAttachBranch"), true)
        .Set(QStringLiteral("cbAttachText"), true)
        .Press(QStringLiteral("btnDelete"))
        .Inspect([](QDialog &d) {
            for (const char *name : {"cbAttachBranch", "cbAttachText"}) {
                auto *box = DialogControlAs<QCheckBox>(d, QString::fromLatin1(name));
                // After the delete the dialog sets the count of the deleted kinds to 0, clears the
                // ticks and disables the boxes, so the same kinds cannot be deleted again from
                // this window.
                EXPECT_TRUE(box->text().endsWith(QStringLiteral("  (0个)"))) << name;
                EXPECT_FALSE(box->isChecked()) << name;
                EXPECT_FALSE(box->isEnabled()) << name;
            }
            auto *often = DialogControlAs<QCheckBox>(d, QStringLiteral("cbAttachOften"));
            // A kind that was not ticked keeps its count and stays available.
            EXPECT_EQ(often->text(), QStringLiteral("特殊记号  (4个)"));
            EXPECT_TRUE(often->isEnabled());
        })
        .Press(QStringLiteral("btnClose"));
    TrecFormInfo_ProcessAttachmentsOfSelection info = OcarinaBatch_Info(true);
    ASSERT_TRUE(TFormProcessAttachmentsOfSelection::Execute(info));
    const auto got = Target.TakeAll();
    // Of the four button presses that could post, two were refused, which leaves the copy and the
    // second delete.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(OcarinaBatch_Operation(got[0]).AType, aotCopyToClipboard);
    EXPECT_EQ(OcarinaBatch_Operation(got[0]).Objects, 0);
    EXPECT_EQ(OcarinaBatch_Operation(got[1]).AType, aotDelete);
    EXPECT_EQ(OcarinaBatch_Operation(got[1]).Objects, AttachmentsOperationObject_Bit(aooAttachText) |
                                                          AttachmentsOperationObject_Bit(aooAttachBranch));
    // The record is the caller's and stays as it was.
    EXPECT_EQ(info.ItemsCount[aooAttachText], 3);
    EXPECT_EQ(MessageBoxes.size(), 3u);
}

// Steps each edit by its arrows and checks the rounding, the limits and the refusal of text that
// is not a number.
TEST_F(OcarinaBatchAndFontSizeTest, BatchToolSteppersAndHelp)
{
    const QString help = ProcessAttachments_HelpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("批量修改选区符号功能:\r\n\r\n此功能用于")));
    EXPECT_TRUE(help.endsWith(QStringLiteral("以矢量高清的EMF格式复制粘贴到Word等外部程序当中.")));
    // Four blank lines split the text into five blocks, the heading included.
    EXPECT_EQ(help.count(QStringLiteral("\r\n\r\n")), 4);
    // The step from a field that holds no number says why, before the help.
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    ExpectMessageBox(true, help);

    // A step is 0.05 and the result is written with two decimals. Positions stop at 9999.90 either
    // way: 9999.88 + 0.05 would be 9999.93 and becomes 9999.90. The scale stays between 0.10 and
    // 10.00, so 0.12 - 0.05 = 0.07 becomes 0.10. The last row is not a number, so its text is left
    // as typed.
    struct Case
    {
        const char *edit, *upDown;
        const char *start;
        bool bUp;
        const char *result;
    } cases[] = {
        {"ledPosX", "udPosX", "0", true, "0.05"},
        {"ledPosX", "udPosX", "9999.88", true, "9999.90"},
        {"ledPosY", "udPosY", "-9999.88", false, "-9999.90"},
        {"ledPosY", "udPosY", "-2.5", false, "-2.55"},
        {"ledScaleXY", "udScaleXY", "10", true, "10.00"},
        {"ledScaleXY", "udScaleXY", "0.12", false, "0.10"},
        {"ledScaleXY", "udScaleXY", "1", false, "0.95"},
        {"ledPosX", "udPosX", "abc", true, "abc"},
    };
    DialogRunner runner;
    kvtest::DialogScript &script = runner.Expect(QStringLiteral("TFormProcessAttachmentsOfSelection"));
    // The inspections keep references to the rows, which holds because the array lives until
    // Execute has run the script.
    for (const Case &c : cases) {
        script.Set(QString::fromLatin1(c.edit), QString::fromLatin1(c.start))
            .Step(QString::fromLatin1(c.upDown), c.bUp)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QString::fromLatin1(c.edit))->text(),
                          QString::fromLatin1(c.result))
                    << c.edit << " " << c.start;
            });
    }
    script.Press(QStringLiteral("btnHelp")).Press(QStringLiteral("btnClose"));
    TrecFormInfo_ProcessAttachmentsOfSelection info = OcarinaBatch_Info(false);
    ASSERT_TRUE(TFormProcessAttachmentsOfSelection::Execute(info));
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_EQ(MessageBoxes[1].Text, help);
}

TEST_F(OcarinaBatchAndFontSizeTest, FontSizeButtonsPostAndTheWindowShowsTheSizes)
{
    // The document options are shared with other tests, and the script changes this height, so the
    // old value is kept.
    const float oldHeight = DocOptions().Param_MainDigit.Height;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize"))
        .Inspect([](QDialog &d) {
            // The global pointer refers to the dialog while it is open, which is how code outside
            // the dialog can reach it to refresh its labels.
            EXPECT_EQ(FormVyx5AdjustFontSize.data(), &d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("调整字体大小"));
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblNoteSize"))->text(),
                      QStringLiteral("音符大小：%1").arg(double(DocOptions().Param_MainDigit.Height), 0, 'f', 2));
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblLyricSize"))->text(),
                      QStringLiteral("歌词大小：%1").arg(double(MusicFont().GetFontSize_Lyric()), 0, 'f', 2));
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblTitleSize"))->text(),
                      QStringLiteral("标题大小：%1").arg(double(MusicFont().GetFontSize_TitleTitle()), 0, 'f', 2));
        })
        .Press(QStringLiteral("sbtnNoteSizeIncrease"))
        .Press(QStringLiteral("sbtnNoteSizeDecrease"))
        .Press(QStringLiteral("sbtnLyricSizeIncrease"))
        .Set(QStringLiteral("cbLockNotePos"), true)
        .Press(QStringLiteral("sbtnLyricSizeDecrease"))
        .Press(QStringLiteral("sbtnTitleSizeIncrease"))
        .Press(QStringLiteral("sbtnTitleSizeDecrease"))
        .Press(QStringLiteral("sbtnNoteSizeIncrease"))
        .Inspect([](QDialog &d) {
            // What the main window's handler does after a size change.
            DocOptions().Param_MainDigit.Height = 4.25f;
            // Changing the option does not touch the label by itself; UpdateHMI reads the sizes
            // again and rewrites it.
            FormVyx5AdjustFontSize->UpdateHMI();
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblNoteSize"))->text(), QStringLiteral("音符大小：4.25"));
        })
        .Key(Qt::Key_Return);
    EXPECT_TRUE(TFormVyx5AdjustFontSize::Execute());
    // Closing the window clears the pointer, so code that refreshes the labels must check it
    // first.
    EXPECT_TRUE(FormVyx5AdjustFontSize.isNull());
    // Put back before the ASSERT below, which could leave the test early.
    DocOptions().Param_MainDigit.Height = oldHeight;
    const auto got = Target.TakeAll();
    // WParam numbers the buttons as increase and decrease for note, lyric and title, 0 to 5.
    // LParam is the lock box: 0 for the first three presses and 1 once it is ticked. Ticking it
    // posts nothing, so there are seven messages for seven presses.
    const std::vector<std::pair<intptr_t, intptr_t>> want = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {0, 1}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Msg, msg::MyWM_AdjustFontSize_ButtonClick);
        EXPECT_EQ(std::pair(got[i].WParam, got[i].LParam), want[i]) << i;
    }

    // Esc must end the same way as Enter: a true result and an empty pointer.
    runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize")).Key(Qt::Key_Escape);
    EXPECT_TRUE(TFormVyx5AdjustFontSize::Execute());
    EXPECT_TRUE(FormVyx5AdjustFontSize.isNull());
}

} // namespace
