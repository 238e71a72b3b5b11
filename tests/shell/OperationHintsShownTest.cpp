// The operation hints that come with a command, reached by its key or menu item on the
// main window: the steps of pasting or converting into a temporary voice before the command
// (否 leaves the score alone), the word on a half volta's edge after adding one, and what to
// do with a page copied to the clipboard.
#include "MainWindowFixture.h"

#include "core/OperationHint.Data.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "dialogs/frmOperationHint.h"
#include "gui/KvDialogSeam.h"
#include "shell/frmVyx4Main.Actions.h"
#include "support/shell/DialogScript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

using kvtest::MainWindowDoc;

class OperationHintsShownTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
        FSaved = ApplicationOptions().OperationHintShowModeArray;
    }
    void TearDown() override
    {
        ApplicationOptions().OperationHintShowModeArray = FSaved;
        KvSetModalRunner({});
        MainWindowTest::TearDown();
    }
    // The hint of that kind, answered with the button; its text goes to AText.
    static void ExpectHint(kvtest::DialogRunner &ARunner, TVyx4OperationHintType AKind, const char *AButton,
                           QString *AText = nullptr)
    {
        ARunner.Expect(QStringLiteral("FormOperationHint"))
            .Inspect([AKind, AText](QDialog &ADialog) {
                auto *hint = dynamic_cast<TVyx4FormOperationHint *>(&ADialog);
                ASSERT_NE(hint, nullptr);
                EXPECT_EQ(hint->FHintType, AKind);
                if (AText)
                    *AText = hint->memHint->toPlainText();
            })
            .Press(QLatin1String(AButton));
    }
    QString Attachments() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Attachments\r"));
        return t.mid(from, t.indexOf(QStringLiteral("\r\r.Page")) - from);
    }
    void SelectFirstNotes(int ACount)
    {
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < ACount; ++i)
            Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    }

private:
    TVyx4OperationHintShowModeArray FSaved;
};

TEST_F(OperationHintsShownTest, TheTemporaryVoiceCommandsShowTheirStepsFirst)
{
    const QString doc = MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    const struct
    {
        const char *Name;
        TVyx4OperationHintType Kind;
        Qt::KeyboardModifiers Mods; // with F11
        bool bCopyFirst;            // the paste needs notes on the clipboard, the caret after a note
    } cases[] = {{"paste as a temporary voice", ofhtAddLyricVerse_PasteAsAttachBranch, Qt::ControlModifier, true},
                 {"selection to a temporary voice", ofhtAddLyricVerse_SelectionToAttachBranch, Qt::AltModifier, false}};
    for (const auto &c : cases)
        for (const char *answer : {"btnNo", "btnYes"}) {
            SCOPED_TRACE(std::string(c.Name) + " " + answer);
            Load(doc);
            SelectFirstNotes(2);
            if (c.bCopyFirst) {
                Key(Form->ScorePanel, Qt::Key_C, Qt::ControlModifier);
                Key(Form->ScorePanel, Qt::Key_End, Qt::ControlModifier);
                Key(Form->ScorePanel, Qt::Key_Left);
            }
            const QString before = Text();
            QString shown;
            {
                kvtest::DialogRunner runner;
                ExpectHint(runner, c.Kind, answer, &shown);
                Key(Form->ScorePanel, Qt::Key_F11, c.Mods);
            }
            EXPECT_TRUE(shown.contains(QStringLiteral("临时声部"))) << shown.toStdString();
            if (QLatin1String(answer) == QLatin1String("btnNo"))
                EXPECT_EQ(Text(), before);
            else
                EXPECT_TRUE(Attachments().contains(QStringLiteral("Branch@"))) << Attachments().toStdString();
        }
}

// A half volta follows the line's edge; the full one does not, and gets no word.
TEST_F(OperationHintsShownTest, AHalfVoltaIsFollowedByTheWordOnItsEdge)
{
    for (auto &mode : ApplicationOptions().OperationHintShowModeArray)
        mode = ohosmNever;
    ApplicationOptions().OperationHintShowModeArray[ofhtAttachFangZiAdded] = ohosmAlways;
    const QString doc = MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    const struct
    {
        const char *Name;
        Qt::KeyboardModifiers Mods; // with F6
        bool bHint;
    } cases[] = {{"left half", Qt::AltModifier, true},
                 {"right half", Qt::AltModifier | Qt::ShiftModifier, true},
                 {"full", Qt::ShiftModifier, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Load(doc);
        // The caret after the second bar's first note: a barline on either side.
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 6; ++i)
            Key(Form->ScorePanel, Qt::Key_Right);
        const QString before = Text();
        {
            kvtest::DialogRunner runner;
            if (c.bHint)
                ExpectHint(runner, ofhtAttachFangZiAdded, "btnOK");
            Key(Form->ScorePanel, Qt::Key_F6, c.Mods);
            EXPECT_EQ(runner.Shown.size(), c.bHint ? 1u : 0u);
        }
        EXPECT_NE(Text(), before);
        EXPECT_TRUE(Attachments().contains(QStringLiteral("FangZi@"))) << Attachments().toStdString();
    }
}

TEST_F(OperationHintsShownTest, APageCopiedToTheClipboardIsFollowedByWhatToDoWithIt)
{
    for (auto &mode : ApplicationOptions().OperationHintShowModeArray)
        mode = ohosmNever;
    ApplicationOptions().OperationHintShowModeArray[ofhtExportToClipboard_After] = ohosmAlways;
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    QGuiApplication::clipboard()->clear();
    {
        kvtest::DialogRunner runner;
        ExpectHint(runner, ofhtExportToClipboard_After, "btnOK");
        Form->Actions().FindAction(QStringLiteral("mnuExportCurrPageOrSelectionToWindowsClipboard"))->trigger();
    }
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasImage());
}

} // namespace
