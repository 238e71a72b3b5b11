// The standard-text dialog: the stored form of the text, the automatic line breaks over
// a given measure, the break tools, the multi-line paste, the insert items, the
// auto-correct dialog and the help.
#include "dialogs/frmDetectABCText.h"
#include "dialogs/frmEditText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class StandardTextDialogTest : public kvtest::ShellTest
{
};

QString StdTextTest_U(const char *S) { return QString::fromUtf8(S); }

QLineEdit *StdTextTest_Field(QDialog &ADialog)
{
    return DialogControlAs<QLineEdit>(ADialog, QStringLiteral("btnedText"));
}

// Runs the dialog on AStored, lets ALook act on it, closes it with OK and gives the
// stored text back.
QString StdTextTest_Run(const QString &AStored, const std::function<void(kvtest::DialogScript &)> &AScript,
                        float AXLeft = -1.0f)
{
    DialogRunner runner;
    kvtest::DialogScript &script = runner.Expect(QStringLiteral("TVyx4FormEditText"));
    AScript(script);
    script.OK();
    TrecVyx4FormInfo_EditText info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Text_ABC = AStored;
    if (AXLeft >= 0.0f)
        info.ForPreview_X_Left = AXLeft;
    EXPECT_TRUE(TVyx4FormEditText::Execute(info));
    return info.Text_ABC;
}

TEST_F(StandardTextDialogTest, BlanksAndQuotesAreStoredAsEscapesAndShownBack)
{
    const QString shown = QStringLiteral("a\"b c");
    const QString stored = QStringLiteral("a\\x0022b\\sc");
    EXPECT_EQ(StdTextTest_Run(QString(), [&](kvtest::DialogScript &s) { s.Set(QStringLiteral("btnedText"), shown); }),
              stored);
    EXPECT_EQ(StdTextTest_Run(stored,
                              [&](kvtest::DialogScript &s) {
                                  s.Inspect([&](QDialog &d) { EXPECT_EQ(StdTextTest_Field(d)->text(), shown); });
                              }),
              stored);
}

TEST_F(StandardTextDialogTest, AutomaticBreaksOverAGivenMeasure)
{
    // Ten millimetres a character: from 0 to ARight, ARight / 10 characters fit.
    const TKvEditTextMeasure measure = [](const QString &APart) { return 10.0f * float(APart.size()); };
    struct Case
    {
        const char *Text;
        float Right;
        const char *Broken;
    };
    const Case cases[] = {
        {"abcdefghij", 40.0f, "abc\\ndef\\nghij"},
        {"abcd", 40.0f, "abcd"},
        {"", 40.0f, ""},
        // One character fits: each stands alone, and the loop ends.
        {"abc", 15.0f, "a\\nb\\nc"},
        // Not even one fits: nothing is inserted.
        {"abc", 5.0f, "abc"},
        // A brace group or an escape is never split.
        {"ab{4/4}cd", 80.0f, "ab{4/4}\\ncd"},
        {"ab{4/4}cd", 40.0f, "a\\nb\\n{4/4}cd"},
        {"ab\\x0041", 50.0f, "a\\nb\\n\\x0041"},
        // A break already there starts a new line.
        {"abcdef\\nabc", 40.0f, "abc\\ndef\\nabc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditText_AutoInsertLF(QString::fromLatin1(c.Text), 0.0f, c.Right, measure),
                  QString::fromLatin1(c.Broken))
            << c.Text << " within " << c.Right;
    // The left edge counts: starting at 20, two characters fit in 40.
    EXPECT_EQ(EditText_AutoInsertLF(QStringLiteral("abcd"), 20.0f, 40.0f, measure), QStringLiteral("a\\nb\\ncd"));
}

TEST_F(StandardTextDialogTest, BreakToolsOnTheKeys)
{
    struct Case
    {
        const char *Text;
        int Key;
        float XLeft;
        const char *Stored;
    };
    const Case cases[] = {
        {"a\\nb\\nc", Qt::Key_F3, -1.0f, "abc"},
        // A short text fits and gets no break.
        {"abc", Qt::Key_F1, -1.0f, "abc"},
        // Starting right of the page's right edge nothing fits: left as it is.
        {"abcdef", Qt::Key_F1, 500.0f, "abcdef"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StdTextTest_Run(QString::fromUtf8(c.Text), [&c](kvtest::DialogScript &s) { s.Key(c.Key); }, c.XLeft),
                  QString::fromUtf8(c.Stored))
            << c.Text;

    // A long text is broken within the page, at whole characters, and nothing is lost.
    const QString longText = QString(60, QChar(u'字'));
    const QString broken = StdTextTest_Run(longText, [](kvtest::DialogScript &s) { s.Key(Qt::Key_F1); });
    EXPECT_TRUE(broken.contains(QStringLiteral("\\n")));
    QString joined = broken;
    joined.remove(QStringLiteral("\\n"));
    EXPECT_EQ(joined, longText);

    // F2 puts a break at the caret.
    EXPECT_EQ(StdTextTest_Run(QStringLiteral("ab"),
                              [](kvtest::DialogScript &s) {
                                  s.Inspect([](QDialog &d) { StdTextTest_Field(d)->setCursorPosition(1); })
                                      .Key(Qt::Key_F2);
                              }),
              QStringLiteral("a\\nb"));
}

TEST_F(StandardTextDialogTest, PasteJoinsClipboardLinesWithBreaks)
{
    struct Case
    {
        const char *Clipboard;
        const char *Field;
    };
    const Case cases[] = {{"a\r\nb", "a\\nb"}, {"a\nb", "a\\nb"}, {"a\rb\r\nc\n", "a\\nb\\nc\\n"}};
    for (const Case &c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        // The whole field is replaced.
        EXPECT_EQ(StdTextTest_Run(QStringLiteral("old"), [](kvtest::DialogScript &s) { s.Key(Qt::Key_F5); }),
                  QString::fromLatin1(c.Field));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.Field));
    }
    // Nothing on the clipboard: the field stays.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(StdTextTest_Run(QStringLiteral("old"), [](kvtest::DialogScript &s) { s.Key(Qt::Key_F5); }),
              QStringLiteral("old"));
}

TEST_F(StandardTextDialogTest, MenuItemsReplaceTheTextOrInsertAtTheCaret)
{
    struct Case
    {
        const char *Item;
        const char *Stored;
    };
    // The field holds "x y" with "y" selected: a sample replaces all, an insert the selection.
    const Case cases[] = {
        {"miText_1", "(间奏略)"},
        {"miText_4", "本谱用Kelvora软件制作"},
        {"miText_5", "三、长音练习\\s({1=bE})"},
        {"miText_8", "{第一行\\n还有第二行\\n哈哈还有第三行}"},
        {"miText_InsertFullSpace", "x\\s\u3000"},
        {"miText_InsertKeySignatureAndMeter", "x\\s{1=F,3/4}"},
        {"miText_InsertLongRest", "x\\s{ims:0,25.0,4}"},
        {"miText_InsertFreeRest", "x\\s{ims:1,25.0,0}"},
    };
    for (const Case &c : cases) {
        const QString stored = StdTextTest_Run(QStringLiteral("x\\sy"), [&c](kvtest::DialogScript &s) {
            s.Inspect([&c](QDialog &d) {
                StdTextTest_Field(d)->setSelection(2, 1);
                auto *item = d.findChild<QAction *>(QString::fromLatin1(c.Item));
                ASSERT_NE(item, nullptr) << c.Item;
                item->trigger();
            });
        });
        EXPECT_EQ(stored, StdTextTest_U(c.Stored)) << c.Item;
    }
}

TEST_F(StandardTextDialogTest, AutoCorrectReplacesTheFieldOnlyOnOK)
{
    const QString old = StdTextTest_U("1=C 2/4");
    const QString corrected = EditText_ShownToStored(TVyx5FormDetectABCText::DetectABCText(old));
    ASSERT_NE(corrected, EditText_ShownToStored(old));
    for (const bool bOK : {true, false}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditText")).Key(Qt::Key_F8).OK();
        if (bOK)
            runner.Expect(QStringLiteral("TVyx5FormDetectABCText")).OK();
        else
            runner.Expect(QStringLiteral("TVyx5FormDetectABCText")).Cancel();
        TrecVyx4FormInfo_EditText info;
        info.SetToDefault();
        info.Text_ABC = EditText_ShownToStored(old);
        ASSERT_TRUE(TVyx4FormEditText::Execute(info));
        EXPECT_EQ(info.Text_ABC, bOK ? corrected : EditText_ShownToStored(old));
    }
}

TEST_F(StandardTextDialogTest, CaptionsRemoveAndHelp)
{
    struct Case
    {
        TVyx4SymbolEditType Type;
        const char *Caption;
        bool bRemove;
    };
    for (const Case &c : {Case{setAdd, "插入标准文字", false}, Case{setChange, "修改标准文字", true},
                          Case{setRemove, "删除标准文字", true}}) {
        DialogRunner runner;
        kvtest::DialogScript &script = runner.Expect(QStringLiteral("TVyx4FormEditText")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), StdTextTest_U(c.Caption));
            EXPECT_EQ(DialogControlAs<QWidget>(d, QStringLiteral("btnRemove"))->isEnabled(), c.bRemove);
        });
        if (c.bRemove)
            script.Remove();
        else
            script.Cancel();
        TrecVyx4FormInfo_EditText info;
        info.SetToDefault();
        info.EditType = c.Type;
        EXPECT_EQ(TVyx4FormEditText::Execute(info), c.bRemove);
        EXPECT_EQ(info.EditType, c.bRemove ? setRemove : c.Type);
    }

    ExpectMessageBox(true, StdTextTest_U("“标准文字”编辑窗口帮助"));
    StdTextTest_Run(QString(), [](kvtest::DialogScript &s) { s.Key(Qt::Key_F1, Qt::ShiftModifier); });
    ASSERT_EQ(MessageBoxes.size(), 1u);
    const QStringList lines = MessageBoxes[0].Text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 21);
    for (int empty : {2, 9, 13})
        EXPECT_TRUE(lines[empty].isEmpty()) << empty;
    EXPECT_EQ(lines.last(), StdTextTest_U("(6) F8-->自动更正"));
}

TEST_F(StandardTextDialogTest, PreviewDrawsTheTextBetweenTheMargins)
{
    QImage empty, withText;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditText"))
        .Inspect([&](QDialog &d) {
            empty = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(d, QStringLiteral("imgPreview")))->Image;
        })
        .Set(QStringLiteral("btnedText"), StdTextTest_U("间奏略"))
        .Inspect([&](QDialog &d) {
            withText = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(d, QStringLiteral("imgPreview")))->Image;
        })
        .Cancel();
    TrecVyx4FormInfo_EditText info;
    info.SetToDefault();
    EXPECT_FALSE(TVyx4FormEditText::Execute(info));
    EXPECT_NE(empty, withText);
    // The margin lines are there without a text.
    bool bInk = false;
    for (int y = 0; y < empty.height() && !bInk; ++y)
        for (int x = 0; x < empty.width() && !bInk; ++x)
            bInk = empty.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_TRUE(bInk);
}

} // namespace
