// A paste from a clipboard that holds no text: nothing owns the system clipboard (its data
// holds no format) or it holds only a picture. The paste keys in the text tab's editor and
// in a dialog's text field do nothing and the program goes on; a clipboard with text
// still pastes.
#include "MainWindowFixture.h"

#include "support/shell/DialogScript.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <functional>

namespace {

using kvtest::MainWindowDoc;

// The states of the clipboard a paste must refuse.
struct PasteTest_Clipboard
{
    const char *Name;
    std::function<void()> Put;
};

const PasteTest_Clipboard PasteTest_NoText[] = {
    {"cleared", [] { QGuiApplication::clipboard()->clear(); }},
    {"data without a format", [] { QGuiApplication::clipboard()->setMimeData(new QMimeData); }},
    {"a picture only",
     [] {
         auto *data = new QMimeData;
         data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
         QGuiApplication::clipboard()->setMimeData(data);
     }},
};

// The paste keys of the platform.
const struct
{
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
} PasteTest_Keys[] = {
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Insert, Qt::ShiftModifier},
};

class MainWindowPasteTest : public kvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        kvtest::MainWindowTest::TearDown();
    }
    TQvABCSynRichEdit *Editor() const { return Form->ABCSynRichEdit; }
    void PutEditorCaret(int APos)
    {
        QTextCursor c = Editor()->textCursor();
        c.setPosition(APos);
        Editor()->setTextCursor(c);
    }
};

TEST_F(MainWindowPasteTest, APasteKeyWithoutTextInTheClipboardLeavesTheTextTabAlone)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // Ctrl+Tab to the text tab, F1 to type in it: the way a user gets there.
    SwitchTabWithCtrlTab(Form->ScorePanel);
    ASSERT_TRUE(Form->PageControlIsABCText());
    QTest::keyClick(Editor(), Qt::Key_F1);
    ASSERT_FALSE(Editor()->isReadOnly());
    const int at = int(Text().indexOf(QStringLiteral("1 2 3 4")));
    ASSERT_GE(at, 0);
    const QString before = Text();
    for (const auto &clip : PasteTest_NoText)
        for (const auto &key : PasteTest_Keys) {
            SCOPED_TRACE(testing::Message() << clip.Name << ", key " << int(key.Key));
            clip.Put();
            PutEditorCaret(at);
            QTest::keyClick(Editor(), key.Key, key.Mods);
            EXPECT_EQ(Text(), before);
            EXPECT_TRUE(Form->FreeTextEditing());
        }
    // The text tab's pop-up item pastes through the editor itself.
    QAction *popupPaste = Form->findChild<QAction *>(QStringLiteral("mnuPopABCText_Paste"));
    ASSERT_NE(popupPaste, nullptr);
    for (const auto &clip : PasteTest_NoText) {
        SCOPED_TRACE(clip.Name);
        clip.Put();
        PutEditorCaret(at);
        popupPaste->trigger();
        EXPECT_EQ(Text(), before);
    }

    // With text on the clipboard every road still pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("5 "));
    PutEditorCaret(at);
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Text().contains(QStringLiteral("5 1 2 3 4"))) << Text().toStdString();
    PutEditorCaret(at);
    QTest::keyClick(Editor(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(Text().contains(QStringLiteral("5 5 1 2 3 4"))) << Text().toStdString();
    PutEditorCaret(at);
    popupPaste->trigger();
    EXPECT_TRUE(Text().contains(QStringLiteral("5 5 5 1 2 3 4"))) << Text().toStdString();
}

TEST_F(MainWindowPasteTest, APasteKeyWithoutTextInTheClipboardLeavesTheVerseDialogsFieldAlone)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    int32_t note = 0;
    while (note < Model().Basic_GetCount() && !Model().Basic_IsNote(note))
        ++note;
    ASSERT_LT(note, Model().Basic_GetCount());
    Form->SetEditMode(emExtend);
    HighlightBasicSymbol(note);
    const QString before = Text();
    QStringList fieldTexts;
    QString pasted;
    kvtest::DialogRunner runner;
    // The hint before a new verse, then the verse dialog.
    runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnYes"));
    runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
        .Inspect([&](QDialog &ADialog) {
            auto *memo = kvtest::DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("memLyricsABCText"));
            ASSERT_NE(memo, nullptr);
            memo->setPlainText(QString::fromUtf8("春 秋"));
            memo->setFocus();
            for (const auto &clip : PasteTest_NoText)
                for (const auto &key : PasteTest_Keys) {
                    clip.Put();
                    memo->moveCursor(QTextCursor::End);
                    QTest::keyClick(memo, key.Key, key.Mods);
                    fieldTexts << memo->toPlainText();
                }
            QGuiApplication::clipboard()->setText(QString::fromUtf8("夏"));
            memo->moveCursor(QTextCursor::End);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            pasted = memo->toPlainText();
        })
        .Cancel();
    // F8: a new verse from the highlighted note.
    QTest::keyClick(Form->ScorePanel, Qt::Key_F8);
    EXPECT_EQ(runner.Shown,
              (std::vector<QString>{QStringLiteral("FormOperationHint"), QStringLiteral("TVyx4FormEditLyricVerse")}));
    EXPECT_EQ(fieldTexts.size(), qsizetype(std::size(PasteTest_NoText) * std::size(PasteTest_Keys)));
    for (const QString &t : fieldTexts)
        EXPECT_EQ(t, QString::fromUtf8("春 秋"));
    EXPECT_EQ(pasted, QString::fromUtf8("春 秋夏"));
    EXPECT_EQ(Text(), before);
}

} // namespace
