// The two tabs of the main window kept in step: the text tab opens compiled, F1 makes it
// editable, a tab change compiles the typed text into the score; the keys the window
// takes before its controls, and the zoom with the wheel.
#include "MainWindowFixture.h"

#include "shell/frmVyx4Main.StatusBar.h"
#include "support/ProfileMarks.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

class MainWindowTextTabTest : public kvtest::MainWindowTest
{
protected:
    TQvABCSynRichEdit *Editor() const { return Form->ABCSynRichEdit; }
    void ToTextTab() { SwitchTabWithCtrlTab(Form->ScorePanel); }
    void ToScoreTab() { SwitchTabWithCtrlTab(Editor()); }
    TQvRange EditorSelection() const { return Editor()->GetSelection(); }
    void PutEditorCaret(int32_t APos)
    {
        QTextCursor c = Editor()->textCursor();
        c.setPosition(APos);
        Editor()->setTextCursor(c);
    }
    int32_t VoiceEnd() const { return int32_t(Text().indexOf(QStringLiteral("\r\r.Words"))); }
};

TEST_F(MainWindowTextTabTest, TheTextTabOpensCompiledAndF1SwitchesItToEditableAndBack)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    EXPECT_FALSE(Form->GetCompiled()) << "the score tab keeps the text plain";
    ToTextTab();
    EXPECT_TRUE(Form->PageControlIsABCText());
    EXPECT_TRUE(Form->GetCompiled());
    EXPECT_TRUE(Editor()->isReadOnly());

    Key(Editor(), Qt::Key_F1);
    EXPECT_FALSE(Form->GetCompiled());
    EXPECT_FALSE(Editor()->isReadOnly());
    EXPECT_TRUE(Form->FreeTextEditing());
    Key(Editor(), Qt::Key_F1);
    EXPECT_TRUE(Form->GetCompiled());
    EXPECT_TRUE(Editor()->isReadOnly());

    ToScoreTab();
    EXPECT_FALSE(Form->PageControlIsABCText());
    EXPECT_FALSE(Form->FreeTextEditing());
}

TEST_F(MainWindowTextTabTest, ATabChangeCompilesAndRedrawsOnce)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    {
        kvtest::ProfileMarks marks;
        ToTextTab();
        EXPECT_EQ(marks.Count("Enter-Redraw"), 1);
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 1);
    }
    {
        kvtest::ProfileMarks marks;
        Form->PageControlWorkArea->setCurrentIndex(TFormVyx4Main::TabIndexScore); // as a click on the tab
        EXPECT_EQ(marks.Count("Enter-Redraw"), 1);
    }
    EXPECT_FALSE(Form->PageControlIsABCText());
}

TEST_F(MainWindowTextTabTest, TheTextTabSelectsTheTextOfTheSelectionOrTheHighlight)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const int32_t voice = int32_t(Text().indexOf(QStringLiteral("1 2 3 4")));

    // Standard mode: the selected notes' text.
    TrecVyx4Selection sel;
    sel.Initialize(TrecVyx4CaretPos_Index::Create(1, false), TrecVyx4CaretPos_Index::Create(2, true));
    Form->SetSelection(sel);
    ToTextTab();
    TQvRange expected;
    Model().Selection_GetABCTextRange(expected);
    EXPECT_EQ(EditorSelection().StartIndex, expected.StartIndex);
    EXPECT_EQ(EditorSelection().Length, expected.Length);
    EXPECT_EQ(Text().mid(EditorSelection().StartIndex, EditorSelection().Length), QStringLiteral("2 3"));
    ToScoreTab();

    // Extend mode: the highlighted note's text.
    Form->ViewCommands().Operation_SetEditMode(emExtend);
    TrecVyx4Highlight h;
    h.InitializeToBasic(3);
    Form->SetHighlight(h);
    ToTextTab();
    EXPECT_EQ(EditorSelection().StartIndex, voice + 6);
    EXPECT_EQ(Text().mid(EditorSelection().StartIndex, EditorSelection().Length), QStringLiteral("4"));
    ToScoreTab();

    // Page mode without a highlight: nothing is selected.
    Form->ViewCommands().Operation_SetEditMode(emPage);
    PutEditorCaret(5);
    ToTextTab();
    EXPECT_EQ(EditorSelection().Length, 0);
}

TEST_F(MainWindowTextTabTest, TextTypedInTheTextTabShowsInTheScoreAfterSwitchingBack)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const int32_t before = Model().Basic_GetCount();
    ToTextTab();
    Key(Editor(), Qt::Key_F1);
    PutEditorCaret(VoiceEnd());
    {
        // The text is compiled at the tab change, never while typing.
        kvtest::ProfileMarks marks;
        Type(Editor(), QStringLiteral(" 5 6 7 1 |"));
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
        EXPECT_EQ(marks.Count("Enter-Redraw"), 0);
    }
    EXPECT_TRUE(Text().contains(QStringLiteral("1 2 3 4 | 5 6 7 1 |")));
    EXPECT_EQ(Model().Basic_GetCount(), before) << "the model is still the one of the last compile";
    ToScoreTab();
    EXPECT_EQ(Model().Basic_GetCount(), before + 5);
    EXPECT_TRUE(Form->Document().Modified());
}

TEST_F(MainWindowTextTabTest, TheTextTabDropsNoTypedCharacter)
{
    Load(MainWindowDoc(QStringLiteral("1 |")));
    ToTextTab();
    Key(Editor(), Qt::Key_F1);
    PutEditorCaret(VoiceEnd());
    // Faster than any hand: every character arrives.
    const QString typed = QStringLiteral(" 1 2 3 4 5 6 7 | 1 1 2 2 3 3 |");
    Type(Editor(), typed);
    EXPECT_TRUE(Text().contains(QStringLiteral("1 |") + typed));
}

TEST_F(MainWindowTextTabTest, CtrlSlashTogglesCommentsOnlyInTheEditableText)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    ToTextTab();
    const int32_t voiceLine = int32_t(Text().indexOf(QStringLiteral("1 2 3 4")));
    PutEditorCaret(voiceLine + 2);
    const QString compiled = Text();
    Key(Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Text(), compiled) << "the coloured text is read-only";

    Key(Editor(), Qt::Key_F1);
    PutEditorCaret(voiceLine + 2);
    Key(Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_TRUE(Text().contains(QStringLiteral("\r//1 2 3 4 |")));
    Key(Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 2 3 4 |")));
    EXPECT_FALSE(Text().contains(QStringLiteral("//1 2 3 4")));
}

TEST_F(MainWindowTextTabTest, NoKeyOfTheScoreTabReachesTheFocusedControl)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    std::vector<int> seen;
    Form->ScorePanel->KeyFilter = [&](QKeyEvent *e) {
        seen.push_back(e->key());
        return true;
    };
    const QString before = Text();
    Key(Form->ScorePanel, Qt::Key_5); // a note, typed by the window
    EXPECT_NE(Text(), before);
    Key(Form->ScorePanel, Qt::Key_F2, Qt::ControlModifier); // extend mode
    EXPECT_EQ(Form->EditMode(), emExtend);
    Key(Form->ScorePanel, Qt::Key_Q); // no key of extend mode, still kept from the control
    Key(Form->ScorePanel, Qt::Key_F1); // back to standard
    EXPECT_EQ(Form->EditMode(), emStandard);
    EXPECT_TRUE(seen.empty()) << "neither presses nor releases";
    Form->ScorePanel->KeyFilter = nullptr;
}

TEST_F(MainWindowTextTabTest, CtrlZAndCtrlShiftZUndoAndRedoInTheScoreTab)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const QString loaded = Text();
    AppendNotes(QStringLiteral("5"));
    const QString edited = Text();
    Key(Form->ScorePanel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), loaded);
    Key(Form->ScorePanel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), edited);
}

// A score far longer than the text tab shows: a line of two bars per line of text.
QString MainWindowTextTabLongVoice(int ALines)
{
    QStringList lines;
    for (int i = 0; i < ALines; ++i)
        lines << QStringLiteral("1 2 3 4 | 5 6 7 1' |");
    return lines.join(u'\r');
}

// Notes typed in the score tab place the text caret at once: the status bar names it right
// after each key, and the text tab, shown afterwards, shows it, wherever in a long text it
// went. Seen from the text tab: its view, the caret (in view) and the selection are those
// the score asks for.
TEST_F(MainWindowTextTabTest, NotesTypedInTheScoreTabLeaveTheTextCaretRightAndInViewInTheTextTab)
{
    Load(MainWindowDoc(MainWindowTextTabLongVoice(240)));
    ToTextTab(); // the text tab seen once, near the top of the text
    ToScoreTab();

    struct
    {
        const char *Where;
        double Share; // of the score's notes, where the caret is put
    } const places[] = {{"in the middle", 0.5}, {"near the end", 0.97}, {"near the start", 0.01}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.Where);
        const int32_t index = int32_t(Model().Basic_GetCount() * place.Share);
        PlaceCaret(index, false);
        const QString before = Text();
        for (const int key : {Qt::Key_5, Qt::Key_6}) {
            Key(Form->ScorePanel, key, Qt::NoModifier, QString(QChar(key)));
            // The note's text ends where the text caret now stands, and the status bar
            // says so at once.
            const TQvRange note = Model().GetABCTextRangeFromBasicIndex(Model().InternalStatus.Selection.GetCaretLeftPos(), false);
            const QTextCursor caret = Editor()->textCursor();
            EXPECT_EQ(caret.position(), note.StartIndex + note.Length);
            EXPECT_FALSE(caret.hasSelection());
            const int32_t line = int32_t(Text().left(caret.position()).count(u'\r'));
            const int32_t column = caret.position() - int32_t(Text().lastIndexOf(u'\r', caret.position() - 1)) - 1;
            EXPECT_EQ(caret.blockNumber(), line);
            EXPECT_EQ(Form->StatusBar().PanelText(7),
                      QStringLiteral("ABC: %1行,%2列,Sel=%3,0,L=%4")
                          .arg(line + 1)
                          .arg(column + 1)
                          .arg(caret.position())
                          .arg(Text().size()));
        }
        ASSERT_EQ(Text().size(), before.size() + 2) << "two notes went in";

        ToTextTab();
        TQvRange expected;
        Model().Selection_GetABCTextRange(expected);
        EXPECT_EQ(EditorSelection().StartIndex, expected.StartIndex);
        EXPECT_EQ(EditorSelection().Length, expected.Length);
        const QRect shown = Editor()->viewport()->rect();
        const QRect at = Editor()->cursorRect();
        EXPECT_TRUE(shown.contains(at)) << "the caret at " << at.y() << " of a view " << shown.height() << " high";
        ToScoreTab();
    }
}

// A note typed where the text tab last showed the text leaves that view as it was.
TEST_F(MainWindowTextTabTest, ANoteTypedWhereTheTextTabShowedLeavesItsViewAsItWas)
{
    Load(MainWindowDoc(MainWindowTextTabLongVoice(240)));
    const int32_t index = Model().Basic_GetCount() / 2;
    PlaceCaret(index, false);
    ToTextTab();
    const int shownTop = Editor()->verticalScrollBar()->value();
    ASSERT_GT(shownTop, 0) << "the text tab scrolled to the middle of the text";
    ASSERT_TRUE(Editor()->viewport()->rect().contains(Editor()->cursorRect()));
    ToScoreTab();

    Key(Form->ScorePanel, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    ToTextTab();
    EXPECT_EQ(Editor()->verticalScrollBar()->value(), shownTop);
    EXPECT_TRUE(Editor()->viewport()->rect().contains(Editor()->cursorRect()));
}

TEST_F(MainWindowTextTabTest, CtrlWithTheWheelZoomsByATenthAboutThePointer)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    TQvScorePanel *view = Form->ScorePanel;
    const float scale = view->GetViewScale();
    const QPoint device(230, 170);
    const QPoint global = view->PaintBox->mapToGlobal(device);
    QCursor::setPos(global);
    ASSERT_EQ(QCursor::pos(), global) << "the platform keeps no pointer position";
    const TGPPointF under = view->DevicePosToViewPos(TPoint{device.x(), device.y()});

    auto wheel = [&](int ADelta) {
        QWheelEvent e(QPointF(device), QPointF(global), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->PaintBox, &e);
    };
    wheel(120);
    EXPECT_NEAR(view->GetViewScale(), scale * 1.1f, 1e-4f);
    // The view's location then snaps to a step of its scroll bars (a 5000th of the pages'
    // extent), so the point stays within that step.
    const TGPPointF still = view->DevicePosToViewPos(TPoint{device.x(), device.y()});
    const float step = std::max(view->TotalSize().Width, view->TotalSize().Height) / 5000.0f;
    EXPECT_NEAR(still.X, under.X, step);
    EXPECT_NEAR(still.Y, under.Y, step);
    wheel(-120);
    EXPECT_NEAR(view->GetViewScale(), scale, 1e-4f);
}

TEST_F(MainWindowTextTabTest, CtrlPlusAndMinusStepThroughTheScaleLevels)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    Form->ViewCommands().Operation_SetViewScaleLevel(vslPercent100);
    Key(Form->ScorePanel, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Form->ScorePanel->GetViewScale(), 1.5f);
    Key(Form->ScorePanel, Qt::Key_Minus, Qt::ControlModifier);
    Key(Form->ScorePanel, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Form->ScorePanel->GetViewScale(), 0.75f);
}

TEST_F(MainWindowTextTabTest, TheColouringToggleSwitchesTheTextTabWithoutARedraw)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    ToTextTab();
    kvtest::ProfileMarks marks;
    Form->ViewCommands().Operation_ToggleABCSynHighlight();
    EXPECT_FALSE(Form->GetCompiled());
    EXPECT_FALSE(Editor()->isReadOnly());
    Form->ViewCommands().Operation_ToggleABCSynHighlight();
    EXPECT_TRUE(Form->GetCompiled());
    EXPECT_EQ(marks.Count("Enter-Redraw"), 0);
    EXPECT_EQ(marks.Count("Enter-SetCompiled"), 2);
}

} // namespace

namespace {

// The read-only text moves its caret and selects from the keyboard, so that the kept
// Ctrl+C and Ctrl+Ins copy without a mouse; it still takes no typing.
TEST_F(MainWindowTextTabTest, TheReadOnlyTextSelectsAndCopiesFromTheKeyboard)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    ToTextTab();
    ASSERT_TRUE(Editor()->isReadOnly());
    const QString before = Text();
    const int32_t voice = int32_t(Text().indexOf(QStringLiteral("1 2 3 4")));
    PutEditorCaret(voice + 2);
    Key(Editor(), Qt::Key_Home);
    EXPECT_EQ(Editor()->textCursor().position(), voice);
    Key(Editor(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("1 2 3 4 | 5 6 7 1' |"));

    QGuiApplication::clipboard()->clear();
    Key(Editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    // Shift+Left takes the bar line off the selection; Ctrl+Ins copies what is left.
    Key(Editor(), Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
    Key(Editor(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1 2 3 4 | 5 6 7 1' "));

    Type(Editor(), QStringLiteral("5"));
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(Editor()->isReadOnly());
    // Editable again (F1), it types as before.
    Key(Editor(), Qt::Key_F1);
    ASSERT_FALSE(Editor()->isReadOnly());
    EXPECT_TRUE(Editor()->textInteractionFlags().testFlag(Qt::TextEditable));
}

// The read-only text tab keeps the clipboard keys for its editor: they neither paste, cut
// nor copy symbols of the score behind it, nor say anything about the symbols' clipboard;
// a key the editor has no use for still runs its main-menu item (Ctrl+S saves).
TEST_F(MainWindowTextTabTest, TheClipboardKeysOfTheTextTabBelongToItsEditor)
{
    const QString path = Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    // Symbols on the score's own clipboard, and a selection of notes.
    Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
    Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    Key(Form->ScorePanel, Qt::Key_C, Qt::ControlModifier);
    ASSERT_FALSE(Model().InternalStatus.ClipBoardData_StandardMode.IsEmpty());
    const QString before = Text();
    ToTextTab();
    ASSERT_TRUE(Editor()->isReadOnly());
    const struct
    {
        int Key;
        Qt::KeyboardModifiers Mods;
    } keys[] = {{Qt::Key_V, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier},
                {Qt::Key_Insert, Qt::ShiftModifier},
                {Qt::Key_Delete, Qt::ShiftModifier}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.Key);
        Key(Editor(), k.Key, k.Mods);
        EXPECT_EQ(Text(), before);
        EXPECT_TRUE(Form->PageControlIsABCText());
    }
    // The symbols' clipboard emptied: still no word about it.
    Model().InternalStatus.ClipBoardData_StandardMode = TrecVyx4ClipBoardData_StandardMode();
    Key(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(MessageBoxes.empty()) << MessageBoxes.front().Text.toStdString();

    Form->Document().SetModified(true);
    Key(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Form->Document().Modified()) << "Ctrl+S saves from the text tab";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), TVyx4Document::ABCTextToFileBytes(before));
}

} // namespace
