// The text-box dialog: the escaped text and its cut, the refusals, Ctrl+Enter, the
// position presets, and the record it gives back.
#include "dialogs/frmEditMemo.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Each test drives the text-box dialog without a user. Scripts are queued on a DialogRunner and
// message boxes announced with ExpectMessageBox before the modal Execute, because the script runs
// while Execute is still open. The script fills controls by object name and ends in OK or Cancel;
// the test then checks Execute's answer and the record. The escaping, cutting and position
// functions behind the dialog are also called directly, with plain values.
class MemoDialogTest : public kvtest::ShellTest
{
};

// Blanks are stored as "\s" and line breaks as "\n", two characters each. Both directions are
// checked with the same pair, so a change to one function must be matched in the other.
TEST_F(MemoDialogTest, TextConversionsAndTheCut)
{
    EXPECT_EQ(MemoText_ToABCText(QStringLiteral("a  b\nc")), QStringLiteral("a\\s\\sb\\nc"));
    EXPECT_EQ(MemoText_FromABCText(QStringLiteral("a\\s\\sb\\nc")), QStringLiteral("a  b\nc"));
    // Max and the lengths count characters of the escaped text, so an escape takes two of them.
    struct Case
    {
        const char *Text;
        int Max;
        const char *Cut;
    };
    // The last row holds six characters and allows five. Five would end in the backslash of the
    // third "\s", so the cut falls back to four and two whole escapes remain. "a\n" with a limit
    // of 2 falls back to "a" for the same reason.
    const Case cases[] = {
        {"ab\\sc", 3, "ab"},    // "\s" would be split after its backslash
        {"ab\\sc", 4, "ab\\s"}, // a whole escape at the end stays
        {"a\\n", 2, "a"},
        {"abc", 5, "abc"},
        {"\\s\\s\\s", 5, "\\s\\s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MemoText_CutAtWholeEscape(QString::fromLatin1(c.Text), c.Max), QString::fromLatin1(c.Cut)) << c.Text;
}

TEST_F(MemoDialogTest, BlanksAndLineBreaksAreStoredEscapedAndShownAsTyped)
{
    // The two scripts serve the two Execute calls below in order. The first types and accepts a
    // text; the second opens on the record the first one filled, so it shows whether the stored
    // escapes turn back into the typed text.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditMemo"))
        .Inspect([](QDialog &d) {
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))->setPlainText(QStringLiteral("a  b\nc"));
            // The page box is locked here and counts from one: PageIndex 2 in the record reads 3.
            // The record must still hold 2 after OK, so the one added for display is taken off
            // again.
            EXPECT_FALSE(DialogControlAs<QSpinBox>(d, QStringLiteral("sedPageIndex"))->isEnabled());
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedPageIndex"))->value(), 3);
        })
        .OK();
    runner.Expect(QStringLiteral("TVyx4FormEditMemo"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))->toPlainText(),
                      QStringLiteral("a  b\nc"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("修改文本框"));
        })
        .Cancel();
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.Header.Location.PageIndex = 2;
    info.Value.Header.Location.PosAtPage = TGPPointF(12.0f, 30.0f);
    // A title block's values in the record do not survive the dialog.
    info.Value.TitleBlock.SetToDefault();
    ASSERT_TRUE(TVyx4FormEditMemo::Execute(info));
    EXPECT_EQ(info.Value.Memo.PrivateOptions.GetABCText(), QStringLiteral("a\\s\\sb\\nc"));
    EXPECT_EQ(info.Value.Header.Location.PageIndex, 2);
    // The position goes through the text of the offset edits and back, and must come out as it was
    // put in.
    EXPECT_FLOAT_EQ(info.Value.Header.Location.PosAtPage.X, 12.0f);
    EXPECT_FLOAT_EQ(info.Value.Header.Location.PosAtPage.Y, 30.0f);
    EXPECT_TRUE(info.Value.IsMemo());
    // This call uses up the second script, which cancels, so the answer is false although the
    // previous call with the same record was accepted.
    EXPECT_FALSE(TVyx4FormEditMemo::Execute(info));
    EXPECT_TRUE(MessageBoxes.empty());
}

// A blank text is refused with its own reason; a wrong number with the number's. Ctrl+Enter
// is OK.
TEST_F(MemoDialogTest, ABlankTextIsRefusedAndCtrlEnterIsOK)
{
    // One script covers three attempts in a single Execute: a refused OK leaves the dialog open,
    // and the next steps go on in the same window.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditMemo"))
        .Inspect([](QDialog &d) {
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))->setPlainText(QStringLiteral("  \n "));
        })
        .OK()
        .Inspect([](QDialog &d) {
            // The text is made valid before the offset is spoiled, so the second refusal can come
            // only from the number.
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))->setPlainText(QStringLiteral("y"));
            DialogControlAs<QLineEdit>(d, QStringLiteral("ledOffsetX"))->setText(QStringLiteral("abc"));
        })
        .OK()
        .Inspect([](QDialog &d) {
            DialogControlAs<QLineEdit>(d, QStringLiteral("ledOffsetX"))->setText(QStringLiteral("20.0"));
            auto *memo = DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"));
            memo->setPlainText(QStringLiteral("x"));
            // The keys below need the focus in the text box, and the cursor at the end puts the
            // new line after "x" instead of before it.
            memo->setFocus();
            memo->moveCursor(QTextCursor::End);
        })
        // A plain Enter makes a line; Ctrl+Shift+Enter is not OK either.
        .Key(Qt::Key_Return)
        .Key(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier)
        .Key(Qt::Key_Return, Qt::ControlModifier);
    ExpectMessageBox(true, QStringLiteral("文字内容为空，请输入文字。"));
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormEditMemo::Execute(info));
    // Only the start is compared: "x" and then the escaped line break from the plain Enter. What
    // the Ctrl+Shift+Enter leaves behind it is not laid down here.
    EXPECT_TRUE(info.Value.Memo.PrivateOptions.GetABCText().startsWith(QStringLiteral("x\\n")));
    // An assertion that ends the test, since the next lines index the list and would read past its
    // end if a message were absent.
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_EQ(MessageBoxes[0].Text, QStringLiteral("文字内容为空，请输入文字。"));
    EXPECT_EQ(MessageBoxes[1].Text, QStringLiteral("存在非法数值！"));
}

TEST_F(MemoDialogTest, ALongTextIsCutAtAWholeEscape)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditMemo"))
        .Inspect([](QDialog &d) {
            // 999 letters then blanks: the 1000th character would be the backslash of "\s".
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))
                ->setPlainText(QString(999, u'a') + QString(100, u' ') + QString(1, u'b'));
        })
        .OK();
    // The second text has no escapes, so its cut falls at exactly 1000 letters.
    runner.Expect(QStringLiteral("TVyx4FormEditMemo"))
        .Inspect([](QDialog &d) {
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))->setPlainText(QString(1200, u'z'));
        })
        .OK();
    // Both messages name 1200 because the escaped length is counted: 999 letters, 100 blanks at
    // two characters each and one "b" make 1200, the same as the 1200 plain letters of the second
    // text.
    ExpectMessageBox(true, QStringLiteral("文字字数过多，超过了1000字(目前是1200字)，将被截断。"));
    ExpectMessageBox(true, QStringLiteral("文字字数过多，超过了1000字(目前是1200字)，将被截断。"));
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormEditMemo::Execute(info));
    // One short of the limit: a cut at 1000 would keep a lone backslash, so the whole first escape
    // goes with the rest.
    EXPECT_EQ(info.Value.Memo.PrivateOptions.GetABCText(), QString(999, u'a'));
    ASSERT_TRUE(TVyx4FormEditMemo::Execute(info));
    EXPECT_EQ(info.Value.Memo.PrivateOptions.GetABCText(), QString(1000, u'z'));
}

TEST_F(MemoDialogTest, PositionPresets)
{
    TrecVyx4DocOptionsParam_Paper paper;
    // The expected values below follow from this sheet: the layout runs from 15 to 185 across (210
    // - 25) and from 20 to 267 down (297 - 30).
    paper.Initialize(210.0f, 297.0f, 15.0f, 25.0f, 20.0f, 30.0f);
    const TGPSizeF box{40.0f, 10.0f};
    EXPECT_FLOAT_EQ(MemoPos_HorzOffset(0, paper, box), 15.0f);
    EXPECT_FLOAT_EQ(MemoPos_HorzOffset(1, paper, box), (15.0f + 185.0f) / 2.0f - 20.0f);
    // Right-aligned: the layout's right edge at 185 less the box width of 40.
    EXPECT_FLOAT_EQ(MemoPos_HorzOffset(2, paper, box), 145.0f);
    EXPECT_FLOAT_EQ(MemoPos_VertOffset(0, paper, box), 10.0f);
    // A box of 90 instead of 10 gets the same offset, so the height plays no part in this preset.
    EXPECT_FLOAT_EQ(MemoPos_VertOffset(0, paper, TGPSizeF{40.0f, 90.0f}), 10.0f);
    EXPECT_FLOAT_EQ(MemoPos_VertOffset(1, paper, box), 20.0f);
    // The box stands on the layout bottom: 267 less its height of 10.
    EXPECT_FLOAT_EQ(MemoPos_VertOffset(3, paper, box), 257.0f);
    // The box's bottom half a bottom margin below the layout bottom.
    EXPECT_FLOAT_EQ(MemoPos_VertOffset(4, paper, box) + box.Height, 267.0f + 15.0f);

    // Through the dialog, on the document's paper.
    DocOptions().Param_Paper.Initialize(210.0f, 297.0f, 20.0f, 20.0f, 20.0f, 20.0f);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditMemo"))
        .Inspect([](QDialog &d) {
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memRealText"))->setPlainText(QStringLiteral("标题"));
        })
        .Set(QStringLiteral("rdgAdjustPos_Vert"), QStringLiteral("页眉"))
        .Set(QStringLiteral("rdgAdjustPos_Horz"), QStringLiteral("左"))
        .Inspect([](QDialog &d) {
            // Choosing a preset writes the offsets into the edits at once, before OK.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledOffsetY"))->text(), QStringLiteral("10.0"));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledOffsetX"))->text(), QStringLiteral("20.0"));
        })
        .Step(QStringLiteral("UpDownLayoutWidth"), false, 3)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledLayoutWidth"))->text(), QStringLiteral("0.0"));
        })
        .OK();
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    // The width starts at 1.0 so that the three steps down have something to take away; they end
    // at 0.0 and not below it.
    info.Value.Memo.PrivateOptions.LayoutWidth = 1.0f;
    ASSERT_TRUE(TVyx4FormEditMemo::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.Header.Location.PosAtPage.Y, 10.0f);
    EXPECT_FLOAT_EQ(info.Value.Memo.PrivateOptions.LayoutWidth, 0.0f);
    // The paper belongs to the shared document options, so the default is put back once the dialog
    // is done with it.
    DocOptions().Param_Paper.SetToDefault();
}

} // namespace
