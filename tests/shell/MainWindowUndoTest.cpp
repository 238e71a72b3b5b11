// Undo and redo in the main window: snapshots after loads and edits, the ring's limits,
// what each edit mode restores, and the typing of the text tab as an undo step.
#include "MainWindowFixture.h"

#include <QStringList>
#include <QTextCursor>

namespace {

using kvtest::MainWindowDoc;

class MainWindowUndoTest : public kvtest::MainWindowTest
{
protected:
    bool CanUndo() const { return Form->FUndoRedoBuffer && Form->FUndoRedoBuffer->CanUndo(); }
    bool CanRedo() const { return Form->FUndoRedoBuffer && Form->FUndoRedoBuffer->CanRedo(); }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }

    // Loads a short document, then makes ACount edits of one note each; the texts after
    // the load and after every edit, in order.
    QStringList LoadAndEdit(int ACount)
    {
        Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
        QStringList texts{Text()};
        for (int i = 0; i < ACount; ++i) {
            AppendNotes(QString::number(i % 7 + 1));
            texts << Text();
        }
        return texts;
    }
};

TEST_F(MainWindowUndoTest, AfterALoadUndoDoesNothing)
{
    const QString loaded = LoadAndEdit(0).front();
    ASSERT_NE(Form->FUndoRedoBuffer, nullptr);
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 1);
    EXPECT_FALSE(CanUndo());
    Undo();
    EXPECT_EQ(Text(), loaded);
    EXPECT_FALSE(Form->Document().Modified());
}

TEST_F(MainWindowUndoTest, TwoUndosAndARedoShowTheSecondEditAndANewEditEndsRedo)
{
    const QStringList texts = LoadAndEdit(3);
    Undo();
    Undo();
    EXPECT_EQ(Text(), texts[1]);
    Redo();
    EXPECT_EQ(Text(), texts[2]);
    EXPECT_TRUE(CanRedo());
    // The model is the one of the text shown.
    EXPECT_EQ(Form->Document().GetABCText(), texts[2]);

    AppendNotes(QStringLiteral("7"));
    const QString fresh = Text();
    EXPECT_FALSE(CanRedo());
    Redo();
    EXPECT_EQ(Text(), fresh);
    Undo();
    EXPECT_EQ(Text(), texts[2]) << "the undo after a new edit goes back to where that edit started";
}

TEST_F(MainWindowUndoTest, FortyEditsKeepTwentyNineUndoSteps)
{
    const QStringList texts = LoadAndEdit(40);
    for (int i = 0; i < 29; ++i) {
        ASSERT_TRUE(CanUndo()) << "undo " << i + 1;
        Undo();
    }
    EXPECT_EQ(Text(), texts[11]);
    EXPECT_FALSE(CanUndo());
    Undo();
    EXPECT_EQ(Text(), texts[11]);
    // And all the way forward again.
    for (int i = 0; i < 29; ++i)
        Redo();
    EXPECT_EQ(Text(), texts[40]);
    EXPECT_FALSE(CanRedo());
}

TEST_F(MainWindowUndoTest, UndoMarksTheDocumentModified)
{
    LoadAndEdit(1);
    Form->Document().SetModified(false);
    Undo();
    EXPECT_TRUE(Form->Document().Modified());
}

TEST_F(MainWindowUndoTest, UndoInStandardModeRestoresTheSelection)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The edit leaves a selection of the first two notes behind in its snapshot.
    TrecVyx4Selection sel;
    sel.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(1, true));
    Form->SetSelection(sel);
    AppendNotes(QStringLiteral("5"));
    AppendNotes(QStringLiteral("6"));
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(3, true));
    Form->Redraw_Fast(false);
    Undo();
    const TrecVyx4Selection now = Form->GetSelection();
    EXPECT_EQ(now.CaretPos_Start.BasicIndex, 0);
    EXPECT_EQ(now.CaretPos_End.BasicIndex, 1);
    EXPECT_TRUE(now.CaretPos_End.bRight);
}

TEST_F(MainWindowUndoTest, UndoInExtendModeRestoresTheHighlight)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    Form->ViewCommands().Operation_SetEditMode(emExtend);
    TrecVyx4Highlight h;
    h.InitializeToBasic(2);
    Form->SetHighlight(h);
    AppendNotes(QStringLiteral("5"));
    h.InitializeToBasic(0);
    Form->SetHighlight(h);
    AppendNotes(QStringLiteral("6"));
    Undo();
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 2);
}

TEST_F(MainWindowUndoTest, UndoInPageModeRestoresTheTextAndKeepsThePage)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    const QString loaded = Text();
    Form->ViewCommands().Operation_SetEditMode(emPage);
    Model().InternalStatus.CurrPageIndexForPageMode = 1;
    AppendNotes(QStringLiteral("5"));
    ASSERT_EQ(Model().InternalStatus.CurrPageIndexForPageMode, 1);
    Undo();
    EXPECT_EQ(Text(), loaded);
    EXPECT_EQ(Form->EditMode(), emPage);
    EXPECT_EQ(Model().InternalStatus.CurrPageIndexForPageMode, 1);
}

TEST_F(MainWindowUndoTest, TypingInTheTextTabIsOneUndoStepThatRedoBringsBack)
{
    const QString loaded = LoadAndEdit(0).front();
    QWidget *editor = Form->ABCSynRichEdit;
    SwitchTabWithCtrlTab(Form->ScorePanel);
    Key(editor, Qt::Key_F1);
    ASSERT_TRUE(Form->FreeTextEditing());
    // The caret to the end of the voice line, then two notes typed there.
    QTextCursor c = Form->ABCSynRichEdit->textCursor();
    c.setPosition(int(Text().indexOf(QStringLiteral("\r\r.Words"))));
    Form->ABCSynRichEdit->setTextCursor(c);
    Type(editor, QStringLiteral(" 5 6"));
    SwitchTabWithCtrlTab(editor);
    const QString typed = Text();
    ASSERT_NE(typed, loaded);
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 2);

    Undo();
    EXPECT_EQ(Text(), loaded);
    Redo();
    EXPECT_EQ(Text(), typed);
}

TEST_F(MainWindowUndoTest, LookingAtTheTextTabWithoutTypingRecordsNothing)
{
    LoadAndEdit(2);
    Undo();
    QWidget *editor = Form->ABCSynRichEdit;
    SwitchTabWithCtrlTab(Form->ScorePanel);
    Key(editor, Qt::Key_F1);
    Key(editor, Qt::Key_F1);
    Key(editor, Qt::Key_F1);
    SwitchTabWithCtrlTab(editor);
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 3);
    EXPECT_TRUE(CanRedo()) << "an unchanged text keeps the redo step";
}

TEST_F(MainWindowUndoTest, ColouringTheTypedTextAgainAlsoRecordsIt)
{
    const QString loaded = LoadAndEdit(0).front();
    QWidget *editor = Form->ABCSynRichEdit;
    SwitchTabWithCtrlTab(Form->ScorePanel);
    Key(editor, Qt::Key_F1);
    QTextCursor c = Form->ABCSynRichEdit->textCursor();
    c.setPosition(int(Text().indexOf(QStringLiteral("\r\r.Words"))));
    Form->ABCSynRichEdit->setTextCursor(c);
    Type(editor, QStringLiteral(" 7"));
    Key(editor, Qt::Key_F1); // coloured and read-only again, still in the text tab
    EXPECT_TRUE(Form->GetCompiled());
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 2);
    Undo();
    EXPECT_EQ(Text(), loaded);
}

} // namespace

namespace {

// A branch typed in place, then the window's undo and redo with their keys: they leave
// in-place editing, so the window takes its own keys again and Ctrl+S writes the file; Ctrl+S
// while a branch is edited in place saves too.
TEST_F(MainWindowUndoTest, UndoAndRedoLeaveInPlaceEditingAndCtrlSAlwaysSaves)
{
    const QString path = Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    QWidget *score = Form->ScorePanel;
    const auto editing = [this] { return Model().WithinSymbolEdit_GetEnable(); };
    const auto saved = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    Key(score, Qt::Key_Home, Qt::ControlModifier);
    Key(score, Qt::Key_Right);
    Key(score, Qt::Key_Right);
    Key(score, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(editing()) << "Ctrl+Shift+F11 edits a new branch in place";
    Type(score, QStringLiteral("123"));
    Key(score, Qt::Key_Return);
    ASSERT_FALSE(editing());
    const QString typed = Text();
    Key(score, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved(), TVyx4Document::ABCTextToFileBytes(typed));

    Key(score, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editing()) << "the undo leaves in-place editing";
    const QString undone = Text();
    EXPECT_NE(undone, typed);
    Key(score, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved(), TVyx4Document::ABCTextToFileBytes(undone)) << "Ctrl+S after the undo writes the file";
    Key(score, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(editing()) << "the redo leaves in-place editing";
    EXPECT_EQ(Text(), typed);

    // Ctrl+S in the middle of in-place editing writes the branch as typed so far and the
    // editing goes on.
    Key(score, Qt::Key_Home, Qt::ControlModifier);
    Key(score, Qt::Key_Right);
    Key(score, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(editing());
    Type(score, QStringLiteral("5"));
    const QString inPlace = Text();
    ASSERT_NE(inPlace, typed);
    Key(score, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved(), TVyx4Document::ABCTextToFileBytes(inPlace));
    EXPECT_TRUE(editing());
    Key(score, Qt::Key_Escape);
    EXPECT_FALSE(editing());
}

} // namespace
