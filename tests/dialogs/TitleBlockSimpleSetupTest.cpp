// The five simple setups of the title block: the score text each record writes, and the
// dialogs filling and reading their records.
#include "dialogs/KvDialogControls.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Used by the tests that open dialogs. The tests on records alone use plain TEST, as they need no
// shell.
class TitleBlockSimpleSetupTest : public kvtest::ShellTest
{
};

using TKeyAndMetersInfo = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters;

// Turns a key name into its list index, so the tables can be written with readable names. A name
// the list lacks, such as H, gives -1.
int SimpleSetup_KeyIndex(const char *AName)
{
    return int(TKeyAndMetersInfo::KeyNames().indexOf(QString::fromLatin1(AName)));
}

// The same for meters: 4/3 is not in the list and becomes -1.
int SimpleSetup_MeterIndex(const char *AName)
{
    return int(TKeyAndMetersInfo::MeterNames().indexOf(QString::fromLatin1(AName)));
}

// Black pixels in the preview: the item was drawn.
int SimpleSetup_InkIn(QDialog &ADialog)
{
    // Without a picture box of that name the answer is -1, which fails both kinds of check, equal
    // to 0 and greater than 0. A missing control cannot pass for a blank preview.
    auto *box = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(ADialog, QStringLiteral("imgPreview")));
    if (!box)
        return -1;
    int ink = 0;
    for (int y = 0; y < box->Image.height(); ++y)
        for (int x = 0; x < box->Image.width(); ++x)
            if (qGray(box->Image.pixel(x, y)) < 64)
                ++ink;
    return ink;
}

// Checks the text built from key, extra key and meters, using the record alone.
TEST(TitleBlockSimpleSetupText, KeyAndMeters)
{
    struct Case
    {
        const char *Key, *ExtraKey;
        bool bKuoHao;
        const char *Meter, *Extra1, *Extra2;
        const char *Expected;
    };
    // An extra key changes the layout. Without one, key and meters share one pair of braces:
    // {1=G,3/4,6/8}. With one, each key and the meter list get their own: {1=bE} 或 {F}  {2/4,3/4}.
    // The brackets flag replaces 或 by brackets. A single extra meter gives the same text in either
    // slot, without a gap.
    const Case cases[] = {
        {"C", "", false, "4/4", "", "", "{1=C,4/4}"},
        {"bE", "F", false, "2/4", "3/4", "", "{1=bE} 或 {F}  {2/4,3/4}"},
        {"bE", "F", true, "2/4", "3/4", "", "{1=bE} ( {F} )  {2/4,3/4}"},
        {"G", "", false, "3/4", "", "6/8", "{1=G,3/4,6/8}"},
        {"G", "", false, "3/4", "6/8", "", "{1=G,3/4,6/8}"},
        {"#F", "", false, "12/8", "9/8", "6/8", "{1=#F,12/8,9/8,6/8}"},
        {"B", "bB", true, "3/8", "", "5/8", "{1=B} ( {bB} )  {3/8,5/8}"},
        {"A", "D", false, "1/2", "", "", "{1=A} 或 {D}  {1/2}"},
        // A key or meter outside its list gives nothing at all.
        {"H", "", false, "4/4", "", "", ""},
        {"C", "F", false, "4/3", "2/4", "", ""},
    };
    for (const Case &c : cases) {
        TKeyAndMetersInfo info;
        info.Key = SimpleSetup_KeyIndex(c.Key);
        info.ExtraKey = SimpleSetup_KeyIndex(c.ExtraKey);
        info.bUseKuoHaoForExtraKey = c.bKuoHao;
        info.Meter = SimpleSetup_MeterIndex(c.Meter);
        info.ExtraMeter1 = SimpleSetup_MeterIndex(c.Extra1);
        info.ExtraMeter2 = SimpleSetup_MeterIndex(c.Extra2);
        // Filled beforehand so that the cases with an empty result prove the text is cleared and
        // not just left alone.
        QString s = QStringLiteral("stale");
        info.ToABCText(s);
        EXPECT_EQ(s, QString::fromUtf8(c.Expected)) << c.Expected;
    }
    // Indexes past the ends of the lists.
    TKeyAndMetersInfo info;
    // Too large an index for the main key empties the result, just as -1 does.
    info.Key = 17;
    QString s;
    info.ToABCText(s);
    EXPECT_EQ(s, QString());
    // Brings back a valid key, C with 4/4, so that what follows tests the extras alone.
    info.SetToDefault();
    // Extras outside their lists are left out and the rest is still written, unlike a bad main key
    // or meter, which empties everything.
    info.ExtraKey = 99;
    info.ExtraMeter1 = 15;
    info.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("{1=C,4/4}"));
}

// Goes through the other four records. They differ in what they do with missing parts: names need
// both, while an expression is content with either.
TEST(TitleBlockSimpleSetupText, NamesExpressionLinesAndTitle)
{
    // Builds a fresh record for each call and starts from a stale text, so results cannot leak
    // from one check to the next.
    const auto words = [](const char *AWords, const char *AMusic) {
        TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
        info.sWordsBy = QString::fromUtf8(AWords);
        info.sMusicBy = QString::fromUtf8(AMusic);
        QString s = QStringLiteral("stale");
        info.ToABCText(s);
        return s;
    };
    EXPECT_EQ(words("张三", "李四"), QStringLiteral("{张三,李四}"));
    EXPECT_EQ(words("张三", ""), QString());
    // Spaces alone count as a missing name, and a missing name on either side leaves the whole
    // text empty.
    EXPECT_EQ(words("  ", "李四"), QString());

    const auto expression = [](const char *ATempo, const char *AExpression) {
        TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
        info.sTempo = QString::fromUtf8(ATempo);
        info.sExpression = QString::fromUtf8(AExpression);
        QString s = QStringLiteral("stale");
        info.ToABCText(s);
        return s;
    };
    EXPECT_EQ(expression("96", ""), QStringLiteral("{J=96}"));
    EXPECT_EQ(expression("", "欢快地"), QStringLiteral("欢快地"));
    // The two parts are joined by two spaces, which appear only when both are present.
    EXPECT_EQ(expression("96", "欢快地"), QStringLiteral("{J=96}  欢快地"));
    // A tempo that is not a number is dropped by itself, and the expression is still written.
    EXPECT_EQ(expression("9x", "慢"), QStringLiteral("慢"));
    EXPECT_EQ(expression("", ""), QString());

    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 lines;
    lines.sText = {QStringLiteral("a"), QStringLiteral("b")};
    lines.bRightAlign = true;
    QString s;
    lines.ToABCText(s);
    // The lines are joined by a backslash and the letter n, not by a line break. The six
    // characters are the two braces, a, b and those two.
    EXPECT_EQ(s, QStringLiteral("{a\\nb}"));
    EXPECT_EQ(s.size(), 6);
    // Same record with one flag changed, which shows that the braces come from right alignment and
    // not from having several lines.
    lines.bRightAlign = false;
    lines.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("a\\nb"));

    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title title;
    title.sTitle = QStringLiteral("春");
    // For the title, the braces come from the scatter flag.
    title.bScatterAlign = true;
    title.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("{春}"));
    title.bScatterAlign = false;
    title.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("春"));
}

// Runs the dialog twice on one record. The first run starts with bad extras and edits nearly
// everything, and the second starts from what the first one returned.
TEST_F(TitleBlockSimpleSetupTest, KeyAndMetersBoxesEnableTheirCombosAndUncheckedExtrasReadAsNone)
{
    DialogRunner runner;
    // In the steps below, the extra key's box is ticked before its combo and brackets box are set,
    // because both are disabled until then.
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters"))
        .Inspect([](QDialog &d) {
            // An extra outside its list opens unchecked on the first key / 4/4.
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbExtraKey"))->isChecked());
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbExtraKey"))->currentText(), QStringLiteral("C"));
            EXPECT_FALSE(DialogControlAs<QComboBox>(d, QStringLiteral("cbbExtraKey"))->isEnabled());
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbUseKuoHaoForExtraKey"))->isEnabled());
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbExtraMeter1"))->isChecked());
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbExtraMeter2"))->currentText(), QStringLiteral("4/4"));
            // Even with two extras out of range, the valid key and meters are drawn when the
            // dialog opens.
            EXPECT_GT(SimpleSetup_InkIn(d), 0);
        })
        .Set(QStringLiteral("cbbKey"), QStringLiteral("bE"))
        .Set(QStringLiteral("cbExtraKey"), true)
        .Set(QStringLiteral("cbbExtraKey"), QStringLiteral("F"))
        .Set(QStringLiteral("cbUseKuoHaoForExtraKey"), true)
        .Set(QStringLiteral("cbbMeter"), QStringLiteral("2/4"))
        .Set(QStringLiteral("cbExtraMeter1"), false)
        .Inspect([](QDialog &d) {
            // Clearing the box disables the combo at once. The 6/8 it was showing must not reach
            // the record.
            EXPECT_FALSE(DialogControlAs<QComboBox>(d, QStringLiteral("cbbExtraMeter1"))->isEnabled());
        })
        .OK();
    TKeyAndMetersInfo info;
    info.Key = SimpleSetup_KeyIndex("G");
    // Two kinds of bad index, 40 above the list and -7 below it. Both open as an unchecked extra.
    info.ExtraKey = 40;
    info.ExtraMeter1 = SimpleSetup_MeterIndex("6/8");
    info.ExtraMeter2 = -7;
    ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::Execute(info));
    QString s;
    info.ToABCText(s);
    // The key G from the record was replaced by bE, and the cleared 6/8 is gone, which leaves 2/4
    // as the only meter.
    EXPECT_EQ(s, QStringLiteral("{1=bE} ( {F} )  {2/4}"));
    EXPECT_EQ(info.ExtraMeter1, -1);
    // The -7 comes back as -1: whatever marked a missing extra on the way in, the dialog writes
    // one value for it.
    EXPECT_EQ(info.ExtraMeter2, -1);

    // The brackets flag is kept even when the extra key is switched off.
    DialogRunner runner2;
    // The record still holds F in brackets from the first run, so this script has just one box to
    // clear.
    runner2.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters"))
        .Set(QStringLiteral("cbExtraKey"), false)
        .OK();
    ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::Execute(info));
    EXPECT_EQ(info.ExtraKey, -1);
    EXPECT_TRUE(info.bUseKuoHaoForExtraKey);
}

// The preview follows the record's rule that both names are needed, so it stays blank after the
// first name and is drawn once the sample supplies the second.
TEST_F(TitleBlockSimpleSetupTest, NamesSampleButtonAndBlankPreview)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy"))
        .Inspect([](QDialog &d) { EXPECT_EQ(SimpleSetup_InkIn(d), 0); })
        .Set(QStringLiteral("ledWordsBy"), QStringLiteral("张三"))
        .Inspect([](QDialog &d) { EXPECT_EQ(SimpleSetup_InkIn(d), 0); })
        .Press(QStringLiteral("btnSample"))
        .Inspect([](QDialog &d) { EXPECT_GT(SimpleSetup_InkIn(d), 0); })
        .Key(Qt::Key_Return);
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    // Return in this dialog acts as OK, so Execute answers true without a press of the button.
    ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::Execute(info));
    QString s;
    info.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("{张三,店小二}"));
}

// The tempo-change flag alters the caption and nothing else checked here: both rounds give the
// same text.
TEST_F(TitleBlockSimpleSetupTest, ExpressionOpensWithTheRecordAndCaptionFollowsTempoChange)
{
    for (const bool bTempoChange : {false, true}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Expression"))
            .Inspect([bTempoChange](QDialog &d) {
                EXPECT_EQ(d.windowTitle(),
                          bTempoChange ? QStringLiteral("添加速度表情") : QStringLiteral("简易设定速度表情"));
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledTempo"))->text(), QString());
                EXPECT_EQ(SimpleSetup_InkIn(d), 0);
            })
            .Set(QStringLiteral("ledTempo"), QStringLiteral("96"))
            .Inspect([](QDialog &d) { EXPECT_GT(SimpleSetup_InkIn(d), 0); })
            .OK();
        TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
        // Set before Execute, since the caption is already checked in the first step of the
        // script.
        info.bForTempoChange = bTempoChange;
        ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_Expression::Execute(info));
        QString s;
        info.ToABCText(s);
        EXPECT_EQ(s, QStringLiteral("{J=96}"));
        // The dialog has no edit for this flag in the script, and reading the controls back must
        // not reset it.
        EXPECT_EQ(info.bForTempoChange, bTempoChange);
    }
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Expression"))
        .Press(QStringLiteral("btnSample"))
        .Key(Qt::Key_Escape);
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    // The sample had filled the fields, but leaving with Esc keeps the caller's record as it was.
    EXPECT_FALSE(TVyx4FormEditTitleBlock_SimpleSetup_Expression::Execute(info));
    EXPECT_EQ(info.sTempo, QString());
}

// In a memo Return has to start a new line, so Ctrl+Return takes over as the key for OK. The
// second run covers accepting with no text at all.
TEST_F(TitleBlockSimpleSetupTest, ManyLinesTakeCtrlEnterAndAnEmptyMemoGivesTheDefaults)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2"))
        .Inspect([](QDialog &d) {
            auto *memo = DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memText"));
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("x\ny"));
            // The next key has to land in the memo, so it needs the focus first.
            memo->setFocus();
            memo->setPlainText(QStringLiteral("a"));
            // setPlainText leaves the caret at the start. Without this move the new line would go
            // in before the a, and the result would not be a, then b.
            memo->moveCursor(QTextCursor::End);
        })
        .Key(Qt::Key_Return)
        .Inspect([](QDialog &d) {
            // Plain Return did not close the dialog, and the caret now stands on the second line,
            // where b is inserted.
            EXPECT_TRUE(d.isVisible());
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memText"))->insertPlainText(QStringLiteral("b"));
        })
        .Set(QStringLiteral("cbRightAlign"), true)
        .Key(Qt::Key_Return, Qt::ControlModifier);
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 info;
    info.sText = {QStringLiteral("x"), QStringLiteral("y")};
    ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::Execute(info));
    QString s;
    info.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("{a\\nb}"));

    DialogRunner runner2;
    // The record now holds two lines with right alignment on, as the first run left it.
    runner2.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2"))
        .Inspect([](QDialog &d) { DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memText"))->clear(); })
        .OK();
    ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2::Execute(info));
    EXPECT_TRUE(info.sText.isEmpty());
    // Clearing the memo resets the alignment too, although this script does not touch its box and
    // the record came in with it set.
    EXPECT_FALSE(info.bRightAlign);
}

// Closes with Key_Enter, the keypad key, where the other setups use Return. Both have to count as
// OK.
TEST_F(TitleBlockSimpleSetupTest, TitleScatterBox)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Title"))
        .Set(QStringLiteral("ledTitle"), QStringLiteral("春"))
        .Set(QStringLiteral("cbScatterAlign"), true)
        .Key(Qt::Key_Enter);
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title info;
    ASSERT_TRUE(TVyx4FormEditTitleBlock_SimpleSetup_Title::Execute(info));
    QString s;
    info.ToABCText(s);
    EXPECT_EQ(s, QStringLiteral("{春}"));
}

} // namespace
