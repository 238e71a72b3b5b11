// The delete, note-change and long-rest commands on a real window: the count of typed
// notes they leave, the layout mode's Return deletions and their message, the dot toggle,
// the octave change of a selection, the DV-group key's menus, the messages of F2 and F3,
// and the text, undo and redo of each.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SectionOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "support/shell/DialogScript.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "tools/menus/KvCellPopupMenu.h"
#include "tools/edits/frmVyx4SelectPitches.h"
#include "tools/edits/frmVyx4Transpose.h"
#include "tools/edits/frmVyx4ZoomDuration.h"

#include <QRadioButton>
#include <QSpinBox>

#include <QAction>
#include <QMenu>

#include <functional>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

// Each test loads a voice, places the caret or a selection, runs one command through Cmd() and
// compares the voice, the undo count and often the count of typed notes. Menus and dialogs are
// answered by runners that a test installs, so nothing waits for a user.
class DeleteAndNoteCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Collects the names reported through the not-built seam. The menu tests require this list
        // to stay empty.
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    // The recorder, the runners and the typed-note count live outside the fixture object and would
    // carry over into the next test. They are reset before the base class takes the window down.
    void TearDown() override
    {
        // The recorder holds the address of this fixture, so it must not outlast it.
        KvSetNotBuiltRecorder(nullptr);
        KvSetPopupRunner(nullptr);
        KvCellPopupMenu::SetPopupRunner({});
        KvSetModalRunner(nullptr);
        TypedNoteCount() = 0;
        MainWindowTest::TearDown();
    }

    QStringList Reports;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // The saved text of the voice without its heading, blanks and "\r" included. It needs ".Words"
    // to be the section right after ".Voice"; 7 is the length of ".Voice" and its "\r".
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    // Gives -1 without an undo buffer; only differences between two calls matter to the tests.
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }

    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    // Both ends are included, so Select(0, 1) takes two symbols.
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    // An index without a symbol gives sdNone, so a wrong index shows up as a failed comparison and
    // not as a crash.
    TVyx4Duration DurationOf(int32_t ABasicIndex)
    {
        const TVyx4Symbol *s = Model().Basic_GetSymbol(ABasicIndex);
        return s ? s->GetDuration() : sdNone;
    }

    // A command that changed the voice from ABefore to AAfter with one undo step: undo
    // gives ABefore back, redo AAfter.
    void ExpectOneStep(const QString &ABefore, const QString &AAfter, int32_t AUndoBefore)
    {
        // The new text is compared with its blanks normalized, but the text after undo has to
        // match exactly. The helper ends with the redo, so the document is left in its changed
        // state for further steps.
        EXPECT_EQ(Symbols(), AAfter);
        EXPECT_EQ(UndoCount(), AUndoBefore + 1);
        Undo();
        EXPECT_EQ(Voice(), ABefore);
        Redo();
        EXPECT_EQ(Symbols(), AAfter);
    }
    // The voice's symbols, one blank between each two (a deletion leaves its blanks).
    QString Symbols() const { return Voice().simplified(); }
};

// ---------------------------------------------------------------------------------
// The count of typed notes

struct TTypedCountCase
{
    const char *What;
    const char *Voice;
    int32_t CaretRightOf; // -1: the selection 0..1 instead
    int32_t CountBefore;
    std::function<bool(TFormVyx4Main_Commands &)> Run;
    // The expected answer of the command, and at the same time whether one undo step is expected.
    bool bApplies;
    int32_t CountAfter;
    const char *VoiceAfter; // nullptr: unchanged
};

TEST_F(DeleteAndNoteCommandsTest, EachCommandLeavesTheCountOfTypedNotesAsItShould)
{
    using C = TFormVyx4Main_Commands &;
    // The rows fix these rules: backspace over a note takes one off the count but never goes below
    // 0; removing a barline, the note to the right or a selection leaves it alone; the duration,
    // underline and DV-group commands set it to 0 even when they refuse.
    const TTypedCountCase cases[] = {
        {"backspace over a note", "1 2 3", 2, 3, [](C X) { return X.Operation_Delete_StandardMode(true); }, true, 2,
         "1 2"},
        {"backspace over a note at 0", "1 2 3", 2, 0, [](C X) { return X.Operation_Delete_StandardMode(true); }, true,
         0, "1 2"},
        {"backspace over a barline", "1 2 | 3", 2, 2, [](C X) { return X.Operation_Delete_StandardMode(true); }, true, 2,
         "1 2 3"},
        {"delete of the note right", "1 2 3", 0, 2, [](C X) { return X.Operation_Delete_StandardMode(false); }, true, 2,
         "1 3"},
        {"backspace with a selection", "1 2 3", -1, 2, [](C X) { return X.Operation_Delete_StandardMode(true); }, true,
         2, "3"},
        {"duration of the caret", "1 2 3", 2, 3,
         [](C X) { return X.Operation_ChangeNote_SetDuration_Caret(sd8th); }, true, 0, nullptr},
        {"duration of the caret, refused on a barline", "1 2 |", 2, 3,
         [](C X) { return X.Operation_ChangeNote_SetDuration_Caret(sd8th); }, false, 0, nullptr},
        {"duration of the caret or selection", "1 2 3", -1, 3,
         [](C X) { return X.Operation_ChangeNote_SetDuration_CaretOrSelection(sd8th); }, true, 0, nullptr},
        {"duration of the caret or selection, refused", "1 2 |", 2, 3,
         [](C X) { return X.Operation_ChangeNote_SetDuration_CaretOrSelection(sd8th); }, false, 0, nullptr},
        {"underline toggle", "1 2 3", 2, 3, [](C X) { return X.Operation_ToggleUnderline_CaretOrSelection(false); },
         true, 0, nullptr},
        {"underline toggle, refused", "1 2 |", 2, 3,
         [](C X) { return X.Operation_ToggleUnderline_CaretOrSelection(false); }, false, 0, nullptr},
        {"DV-group key, option off, refused", "1 2 |", 2, 3,
         [](C X) { return X.Operation_ToggleDVGroup_CaretOrSelction(); }, false, 0, nullptr},
    };
    // With the menu option on, the DV-group key would take the menu path; the last row needs the
    // plain toggle, which refuses after a barline.
    ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey = false;
    for (const TTypedCountCase &c : cases) {
        SCOPED_TRACE(c.What);
        Load(MainWindowDoc(QString::fromUtf8(c.Voice)));
        if (c.CaretRightOf < 0)
            Select(0, 1);
        else
            SetCaret(c.CaretRightOf, true);
        const QString before = Voice();
        const int32_t undo = UndoCount();
        // Set last before the command, so that neither the loading nor the placing of the caret
        // can disturb the start value.
        TypedNoteCount() = c.CountBefore;
        EXPECT_EQ(c.Run(Cmd()), c.bApplies);
        EXPECT_EQ(TypedNoteCount(), c.CountAfter);
        EXPECT_EQ(UndoCount(), undo + (c.bApplies ? 1 : 0));
        // Without an expected text, a refused command has to leave the voice exactly as it was,
        // while one that applied has to alter it in some way.
        if (c.VoiceAfter)
            EXPECT_EQ(Symbols(), QString::fromUtf8(c.VoiceAfter));
        else if (!c.bApplies)
            EXPECT_EQ(Voice(), before);
        else
            EXPECT_NE(Voice(), before);
    }
}

TEST_F(DeleteAndNoteCommandsTest, ADeletionIsOneUndoStepAndTheCaretStandsWhereTheSymbolWas)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4")));
    // The caret stands right of index 2, so backspace takes the note 3 and the caret ends at index
    // 1, right of the note 2.
    SetCaret(2, true);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_Delete_StandardMode(true));
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 1);
    ExpectOneStep(QStringLiteral("1 2 3 4"), QStringLiteral("1 2 4"), undo);
    // Outside standard mode the standard deletion refuses.
    Form->SetEditMode(emExtend);
    // ExpectOneStep left the document after its redo, so the text to be kept here is the one with
    // the note already gone.
    EXPECT_FALSE(Cmd().Operation_Delete_StandardMode(true));
    EXPECT_EQ(Symbols(), QStringLiteral("1 2 4"));
    // Extend mode with nothing highlighted: Delete does nothing.
    Form->SetHighlight(TrecVyx4Highlight());
    EXPECT_FALSE(Cmd().Operation_Delete_ExtendMode());
}

// ---------------------------------------------------------------------------------
// Layout mode

const QString &LayoutOnlyReturnsMessage()
{
    static const QString m = QStringLiteral(
        "排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键).");
    return m;
}

TEST_F(DeleteAndNoteCommandsTest, LayoutModeDeletesOnlyAReturnBesideTheCaret)
{
    // The "$" and the "\r" after it are one symbol, the Return at index 2. The voice therefore has
    // five symbols, with 3 and 4 at the indexes 3 and 4.
    const QString voice = QStringLiteral("1 2 $\r3 4");
    Load(MainWindowDoc(voice));
    ASSERT_TRUE(Model().Basic_IsReturn(2));
    Form->SetEditMode(emLayout);

    // Delete with a note right of the caret, then with a selection: the message, no change.
    SetCaret(2, true);
    const int32_t undo = UndoCount();
    // The message has to be announced again before each refused call, because each of them shows
    // its own box.
    ExpectMessageBox(true, LayoutOnlyReturnsMessage());
    EXPECT_FALSE(Cmd().Operation_Delete_LayoutMode(false));
    Select(0, 1);
    ExpectMessageBox(true, LayoutOnlyReturnsMessage());
    // Backspace is refused for a selection just like Delete, so a selection is no way round the
    // rule that only a Return may go.
    EXPECT_FALSE(Cmd().Operation_Delete_LayoutMode(true));
    EXPECT_EQ(Voice(), voice);
    EXPECT_EQ(UndoCount(), undo);

    // Backspace right after the Return deletes it, with one undo step.
    SetCaret(2, true);
    ASSERT_TRUE(Cmd().Operation_Delete_LayoutMode(true));
    // Five symbols become four. The undo count is still compared with the value from before the
    // two refusals, which shows that they took no step.
    EXPECT_EQ(Model().Basic_GetCount(), 4);
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Voice(), voice);
}

TEST_F(DeleteAndNoteCommandsTest, TheCaretLinesReturnGoesOnlyWhereThereIsOne)
{
    const QString voice = QStringLiteral("1 2 $\r3 4");
    Load(MainWindowDoc(voice));
    // On the last line, which has no Return: nothing, and no snapshot.
    SetCaret(4, true);
    const int32_t undo = UndoCount();
    EXPECT_FALSE(Cmd().Operation_DeleteReturnOfCaretLine());
    EXPECT_EQ(Voice(), voice);
    EXPECT_EQ(UndoCount(), undo);
    // A refused command must not mark the document as modified either, or closing it would ask
    // about a change that was never made.
    EXPECT_FALSE(Form->Document().Modified());
    // On the first line its Return goes: one line.
    SetCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_DeleteReturnOfCaretLine());
    // Index 2 now holds the note 3, because the symbols after the Return have moved up by one.
    EXPECT_FALSE(Model().Basic_IsReturn(2));
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Voice(), voice);
}

TEST_F(DeleteAndNoteCommandsTest, DeletingLinesNeedsASelectionAndSaysSo)
{
    Load(MainWindowDoc(QStringLiteral("1 2 $\r3 4")));
    SetCaret(0, true);
    // The box has to be expected before the call; with a caret and no selection the command only
    // explains itself.
    ExpectMessageBox(true, QStringLiteral("此操作是针对选区进行的"));
    EXPECT_FALSE(Cmd().Operation_DeleteLines_Selection());
    Select(0, 1);
    const int32_t undo = UndoCount();
    // The selection covers just the two notes of the first line, yet the command works on whole
    // lines. The second line has to survive.
    ASSERT_TRUE(Cmd().Operation_DeleteLines_Selection());
    EXPECT_FALSE(Voice().contains(u'1'));
    EXPECT_TRUE(Voice().contains(u'3'));
    EXPECT_EQ(UndoCount(), undo + 1);
}

// ---------------------------------------------------------------------------------
// A text symbol removed by record

TEST_F(DeleteAndNoteCommandsTest, RemovingATextTakesTheTextBesideTheCaretAndNeverANote)
{
    // The quoted text is a symbol of its own at index 1, so the notes 1, 2 and 3 have the indexes
    // 0, 2 and 3.
    Load(MainWindowDoc(QStringLiteral("1 \"ab\" 2 3")));
    ASSERT_TRUE(Model().Basic_IsText(1));
    // Between two notes: nothing to remove.
    SetCaret(2, true);
    // The caret is right of the note 2 with the note 3 after it. The command must refuse here and
    // not take one of the notes, so the count stays 4.
    EXPECT_FALSE(Cmd().Operation_EditSymbol_Text(setRemove, -1, QString(), false));
    EXPECT_EQ(Model().Basic_GetCount(), 4);
    // Left of the text (caret after the first note), then right of it.
    for (const bool bRight : {false, true}) {
        // Loaded afresh in each pass, since the pass before has removed the text.
        Load(MainWindowDoc(QStringLiteral("1 \"ab\" 2")));
        // Right of index 0 the text follows the caret; right of index 1 it stands before it. Both
        // positions have to find it.
        SetCaret(bRight ? 1 : 0, true);
        const int32_t undo = UndoCount();
        // With the last argument true the command only answers whether it could act. It has to say
        // yes without changing anything, so that the real call below still finds the text.
        EXPECT_TRUE(Cmd().Operation_EditSymbol_Text(setRemove, -1, QString(), true));
        EXPECT_EQ(UndoCount(), undo) << "only a test";
        ASSERT_TRUE(Cmd().Operation_EditSymbol_Text(setRemove, -1, QString(), false));
        EXPECT_EQ(Model().Basic_GetCount(), 2);
        EXPECT_TRUE(Model().Basic_IsNote(0) && Model().Basic_IsNote(1));
        EXPECT_EQ(UndoCount(), undo + 1);
    }
    // Outside standard mode it refuses.
    Load(MainWindowDoc(QStringLiteral("1 \"ab\" 2")));
    SetCaret(1, true);
    Form->SetEditMode(emLayout);
    EXPECT_FALSE(Cmd().Operation_EditSymbol_Text(setRemove, -1, QString(), false));
}

// ---------------------------------------------------------------------------------
// Durations, octaves, underline connection

TEST_F(DeleteAndNoteCommandsTest, TheDotToggleFollowsTheFirstNote)
{
    // The notes are a dotted quarter, an eighth and two plain quarters. The mixed lengths show
    // which note decides for a selection.
    Load(MainWindowDoc(QStringLiteral("1. 2_ 3 4")));
    ASSERT_EQ(DurationOf(0), sd4thDot);
    // Kept from a note of the loaded voice, so the check after the undo compares with what was
    // really there.
    const TVyx4Duration quarter = DurationOf(2);
    // After a dotted quarter: double-dotted.
    SetCaret(0, true);
    int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_EQ(DurationOf(0), sd4thDotDot);
    EXPECT_EQ(UndoCount(), undo + 1);
    // A selection starting with a plain eighth: every selected note a dotted eighth.
    Select(1, 3);
    undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    // The first selected note is an eighth, so the goal is a dotted eighth for all three. The two
    // quarters take it as well and do not become dotted quarters.
    for (int32_t i : {1, 2, 3})
        EXPECT_EQ(DurationOf(i), sd8thDot) << i;
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    // One undo has to give each note its own former duration back, the eighth and the quarter, and
    // not one common value.
    EXPECT_EQ(DurationOf(1), sd8th);
    EXPECT_EQ(DurationOf(2), quarter);
}

TEST_F(DeleteAndNoteCommandsTest, TheDotToggleAfterABarlineDoesNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 | 3")));
    // The symbol left of the caret is the barline at index 2. The toggles look only there and do
    // not search further back for a note.
    SetCaret(2, true);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    EXPECT_FALSE(Cmd().Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_FALSE(Cmd().Operation_ChangeNote_ToggleRightline_CaretOrSelection());
    EXPECT_EQ(Voice(), before);
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(DeleteAndNoteCommandsTest, TheDurationStepsAndLinesChangeTheCaretsNote)
{
    Load(MainWindowDoc(QStringLiteral("1 2")));
    SetCaret(1, true);
    ASSERT_TRUE(Cmd().Operation_ChangeNote_ToggleRightline_CaretOrSelection());
    // The line to the right makes the quarter a half note.
    EXPECT_EQ(DurationOf(1), sd2th);
    const TVyx4Duration before = DurationOf(1);
    ASSERT_TRUE(Cmd().Operation_ChangeNote_ToggleDuration_Caret(true, false));
    // Only a change is required here, not a particular duration. The caret has to stay on the same
    // note, so that the key can be pressed again.
    EXPECT_NE(DurationOf(1), before);
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 1);
}

TEST_F(DeleteAndNoteCommandsTest, TheOctaveChangeActsOnTheSelectionBeforeTheCaretsNote)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    Select(0, 1);
    const int32_t undo = UndoCount();
    // With false the pitch goes up an octave, written as "g" after the digit; with true it goes
    // down, written as "d". The caret's neighbour matters only when nothing is selected.
    ASSERT_TRUE(Cmd().Operation_ChangeNote_Octave(false));
    ExpectOneStep(QStringLiteral("1 2 3"), QStringLiteral("1g 2g 3"), undo);
    // Without a selection, the note left of the caret; lowered.
    SetCaret(2, true);
    ASSERT_TRUE(Cmd().Operation_ChangeNote_Octave(true));
    // The first two notes keep their "g", which shows that the second call reached only the note
    // at the caret.
    EXPECT_EQ(Voice(), QStringLiteral("1g 2g 3d"));
}

TEST_F(DeleteAndNoteCommandsTest, TheConnectionTypeGoesOnEveryNoteOfTheSelectionInOneStep)
{
    Load(MainWindowDoc(QStringLiteral("1_ 2_ | 3_ 4_")));
    SetCaret(0, true);
    ExpectMessageBox(true, QStringLiteral("此操作是针对选区进行的"));
    EXPECT_FALSE(Cmd().Operation_SetUnderlineConnectType(ulctAlwaysConnect, false));
    // The range 0 to 4 has the barline at index 2 in its middle. It must neither stop the command
    // nor get a mark, so four notes give four marks.
    Select(0, 4);
    const int32_t undo = UndoCount();
    // The test call, with true as last argument, answers for the selection and leaves the undo
    // count alone.
    EXPECT_TRUE(Cmd().Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, true));
    EXPECT_EQ(UndoCount(), undo);
    ASSERT_TRUE(Cmd().Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, false));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(Voice().count(QStringLiteral("Unconnect")), 4) << Voice().toStdString();
    Undo();
    EXPECT_EQ(Voice(), QStringLiteral("1_ 2_ | 3_ 4_"));
}

// ---------------------------------------------------------------------------------
// The DV-group key's menus

// Tab in standard mode posts its message; the duration menu opens for the note left of the
// caret, and its choice sets the duration in one undo step.
TEST_F(DeleteAndNoteCommandsTest, TabOpensTheDurationMenuForTheNoteLeftOfTheCaret)
{
    // The barline is index 0, so the notes 1 and 2 have the indexes 1 and 2.
    Load(MainWindowDoc(QStringLiteral("| 1 2")));
    SetCaret(2, true);
    TypedNoteCount() = 2;
    int menus = 0;
    // Stands in for showing the menu: it counts the call and presses the key 7, the choice for an
    // eighth.
    KvCellPopupMenu::SetPopupRunner([&menus](KvCellPopupMenu &AMenu, const QPoint &) {
        ++menus;
        AMenu.KeyChoose(Qt::Key_7);
    });
    const int32_t undo = UndoCount();
    // The handler of the posted message is called directly, so the test does not depend on when
    // the event loop would deliver it.
    Form->OnMyMsg_SetDuration();
    KvCellPopupMenu::SetPopupRunner({});
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(Reports.isEmpty());
    EXPECT_EQ(DurationOf(2), sd8th);
    EXPECT_EQ(UndoCount(), undo + 1);
    // The choice goes through a duration command, and those set the count of typed notes back to
    // 0.
    EXPECT_EQ(TypedNoteCount(), 0);

    // Left of the caret a barline: no menu, nothing changes.
    SetCaret(0, true);
    const QString before = Voice();
    // This runner only counts. A menu opened by mistake would raise the number to 2 and fail the
    // check below.
    KvCellPopupMenu::SetPopupRunner([&menus](KvCellPopupMenu &, const QPoint &) { ++menus; });
    Form->OnMyMsg_SetDuration();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Voice(), before);
}

TEST_F(DeleteAndNoteCommandsTest, TheDVGroupKeyOpensTheDurationMenuAfterOneNoteAndThePatternsAfterThree)
{
    // With this option on, the key opens a menu, and the count of typed notes decides which one.
    ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey = true;
    // One typed note: the duration menu; its key 7 sets an eighth, one undo step.
    Load(MainWindowDoc(QStringLiteral("| 1")));
    SetCaret(1, true);
    // One note allows no rhythm pattern, so the key has to offer the duration menu, and its choice
    // sets the note at index 1.
    TypedNoteCount() = 1;
    int durationMenus = 0;
    KvCellPopupMenu::SetPopupRunner([&durationMenus](KvCellPopupMenu &AMenu, const QPoint &) {
        ++durationMenus;
        AMenu.KeyChoose(Qt::Key_7);
    });
    int32_t undo = UndoCount();
    EXPECT_TRUE(Cmd().Operation_ToggleDVGroup_CaretOrSelction());
    KvCellPopupMenu::SetPopupRunner({});
    EXPECT_EQ(durationMenus, 1);
    EXPECT_TRUE(Reports.isEmpty());
    EXPECT_EQ(DurationOf(1), sd8th);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(TypedNoteCount(), 0);

    Load(MainWindowDoc(QStringLiteral("| 1 2 3")));
    SetCaret(3, true);
    TypedNoteCount() = 3;
    QString shownMenu;
    int items = 0;
    KvCellPopupMenu::SetPopupRunner([&](KvCellPopupMenu &AMenu, const QPoint &) {
        // The object name tells the pattern menu from the duration menu, as both come through the
        // same runner.
        shownMenu = AMenu.objectName();
        items = AMenu.ItemCount();
        // The first pattern's key.
        AMenu.KeyChoose(Qt::Key_1);
    });
    // The exact pattern behind the first key is left open: the voice has to differ after the
    // choice and be the same again after one undo.
    const QString before = Voice();
    undo = UndoCount();
    EXPECT_TRUE(Cmd().Operation_ToggleDVGroup_CaretOrSelction());
    KvCellPopupMenu::SetPopupRunner({});
    EXPECT_EQ(shownMenu, QStringLiteral("PopupMenuForSetDVGroup"));
    EXPECT_GT(items, 0);
    // The picked pattern is one snapshot.
    EXPECT_NE(Voice(), before);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(TypedNoteCount(), 0);
    Undo();
    EXPECT_EQ(Voice(), before);
}

TEST_F(DeleteAndNoteCommandsTest, ARhythmMenuClosedWithoutAChoiceChangesNothing)
{
    ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey = true;
    Load(MainWindowDoc(QStringLiteral("| 1 2 3")));
    SetCaret(3, true);
    TypedNoteCount() = 3;
    // A runner that returns without choosing has the effect of a user closing the menu.
    KvCellPopupMenu::SetPopupRunner([](KvCellPopupMenu &, const QPoint &) {});
    const int32_t undo = UndoCount();
    // The key counts as handled although nothing was picked, so the answer is true. The count of
    // typed notes is used up all the same, while the voice and the undo count stay as they were.
    EXPECT_TRUE(Cmd().Operation_ToggleDVGroup_CaretOrSelction());
    KvCellPopupMenu::SetPopupRunner({});
    EXPECT_EQ(Voice(), QStringLiteral("| 1 2 3"));
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_EQ(TypedNoteCount(), 0);
}

// ---------------------------------------------------------------------------------
// Messages of the grace, chord and dialog commands

TEST_F(DeleteAndNoteCommandsTest, GraceAndChordOnANonNoteAndTheMenuDialogsOutsideStandardModeExplain)
{
    Load(MainWindowDoc(QStringLiteral("1 | 2")));
    // The caret stands right of the barline at index 1, so neither command has a note to work on.
    SetCaret(1, true);
    ExpectMessageBox(true, QStringLiteral("光标左侧不是音符."));
    EXPECT_FALSE(Cmd().Operation_SetPitchesOfLeftGrace_Caret_WithDialog());
    ASSERT_FALSE(MessageBoxes.empty());
    // The expectation above gives just the first sentence. The whole text is compared here,
    // because the advice after it differs between F2 and F3.
    EXPECT_EQ(MessageBoxes.back().Text,
              QStringLiteral("光标左侧不是音符.\r\n\r\n倚音依附于主音. 所以添加倚音时先把光标定位到主音的右侧，再按F2.\r\n"));
    ExpectMessageBox(true, QStringLiteral("光标左侧不是音符."));
    EXPECT_FALSE(Cmd().Operation_SetPitchesOfChord_Caret_WithDialog());
    EXPECT_EQ(MessageBoxes.back().Text,
              QStringLiteral("光标左侧不是音符.\r\n\r\n添加和弦时先把光标定位到主音的右侧，再按F3.\r\n"));

    Form->SetEditMode(emLayout);
    // These three commands check the edit mode first, so in layout mode the message has to come up
    // in place of their dialogs.
    const std::vector<std::function<bool(TFormVyx4Main_Commands &)>> dialogs = {
        [](TFormVyx4Main_Commands &C) { return C.Operation_Transpose_Selection_WithDialog_Semitone(); },
        [](TFormVyx4Main_Commands &C) { return C.Operation_RewriteAccidental_Selection_WithDialog(); },
        [](TFormVyx4Main_Commands &C) { return C.Operation_ZoomDuration_Selection_WithDialog(); },
    };
    for (const auto &dialog : dialogs) {
        ExpectMessageBox(true, QStringLiteral("此操作要求必须在标准模式下进行."));
        EXPECT_FALSE(dialog(Cmd()));
    }
}

// ---------------------------------------------------------------------------------
// The apply steps of the parameter dialogs

TEST_F(DeleteAndNoteCommandsTest, TheDialogEditsWorkOnTheSelectionOrTheWholeDocumentInOneStep)
{
    using C = TFormVyx4Main_Commands &;
    // The lambdas below take this record by copy, so each row keeps its own settings.
    TrecVyx4RewriteAccidentAttr flats;
    flats.Mode = rmAllFlat;
    const struct
    {
        const char *What;
        const char *Voice;
        // When false there is only a caret, and the command has to take the whole document.
        bool bSelectFirstTwo;
        std::function<bool(C)> Run;
        const char *After;
    } rows[] = {
        {"halve the selection", "1 2 3", true, [](C X) { return X.Operation_ZoomDuration_Selection(true); }, "1_ 2_ 3"},
        {"double the document", "1_ 2_ 3", false, [](C X) { return X.Operation_ZoomDuration_Selection(false); },
         "1 2 3-"},
        {"respell the document", "#1 #4 3", false, [flats](C X) { return X.Operation_RewriteAccidental_Selection(flats); },
         "b2 b5 3"},
        {"respell the selection", "#1 #4 #5", true,
         [flats](C X) { return X.Operation_RewriteAccidental_Selection(flats); }, "b2 b5 #5"},
        {"transpose the document", "1 2 3", false, [](C X) { return X.Operation_Transpose_Selection_Semitone(2); },
         "2 3 #4"},
    };
    // Each row leaves the rest of the voice as a witness. Halving the first two of "1 2 3" gives
    // "1_ 2_ 3", and respelling the first two of "#1 #4 #5" gives "b2 b5 #5".
    for (const auto &row : rows) {
        SCOPED_TRACE(row.What);
        Load(MainWindowDoc(QString::fromUtf8(row.Voice)));
        if (row.bSelectFirstTwo)
            Select(0, 1);
        else
            SetCaret(0, true);
        const int32_t undo = UndoCount();
        ASSERT_TRUE(row.Run(Cmd()));
        ExpectOneStep(QString::fromUtf8(row.Voice), QString::fromUtf8(row.After), undo);
    }
    // Outside standard mode nothing happens.
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    Form->SetEditMode(emLayout);
    EXPECT_FALSE(Cmd().Operation_ZoomDuration_Selection(true));
    EXPECT_EQ(Voice(), QStringLiteral("1 2 3"));
}

TEST_F(DeleteAndNoteCommandsTest, TheBeamGroupingAndTheChordOfTheCaretsNoteAreOneStepEach)
{
    Load(MainWindowDoc(QStringLiteral("1_ 2_ 3_ 4_")));
    Select(0, 3);
    int32_t undo = UndoCount();
    // The list holds the group sizes. With 2, the first note joins the second and the second ends
    // its group, so token 0 carries Connect and token 1 Unconnect.
    ASSERT_TRUE(Cmd().Operation_SetUnderlineGroup_Selection({2}));
    const QStringList tokens = Voice().split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(tokens.size(), 4);
    EXPECT_TRUE(tokens[0].contains(QStringLiteral(",Connect")));
    EXPECT_TRUE(tokens[1].contains(QStringLiteral("Unconnect")));
    EXPECT_EQ(UndoCount(), undo + 1);

    Load(MainWindowDoc(QStringLiteral("1 2")));
    SetCaret(1, true);
    TVyx4Pitches chord;
    // The pitches are added from low to high, and the score writes them as one symbol in brackets:
    // the note 2 becomes "[246]".
    for (int32_t digit : {2, 4, 6}) {
        TrecVyx4Pitch p;
        ASSERT_TRUE(p.Initialize_ToNormalPitch(digit, 0, 0));
        chord.push_back(p);
    }
    undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_SetPitchesOfChord_Caret(chord));
    ExpectOneStep(QStringLiteral("1 2"), QStringLiteral("1 [246]"), undo);
}

TEST_F(DeleteAndNoteCommandsTest, TheDialogCommandsApplyWhatTheirDialogAnswers)
{
    // Duration scaling, answered "halve", on the selection.
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    Select(0, 1);
    int dialogs = 0;
    // Takes the place of running the dialog: it sets the control a user would set and returns the
    // answer. A non-fatal check is used because a fatal one cannot return from a lambda that gives
    // an int.
    KvSetModalRunner([&dialogs](QDialog &ADialog) {
        ++dialogs;
        auto *zoom = dynamic_cast<TVyx4FormZoomDuration *>(&ADialog);
        EXPECT_NE(zoom, nullptr);
        if (!zoom)
            return int(QDialog::Rejected);
        // The left choice is the one for halving, so the two selected quarters come out as
        // eighths.
        zoom->rbDecrease->setChecked(true);
        return int(QDialog::Accepted);
    });
    int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_ZoomDuration_Selection_WithDialog());
    EXPECT_EQ(dialogs, 1);
    ExpectOneStep(QStringLiteral("1 2 3"), QStringLiteral("1_ 2_ 3"), undo);

    // Transposition by two semitones without a selection: the whole document.
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    SetCaret(0, true);
    KvSetModalRunner([](QDialog &ADialog) {
        auto *transpose = dynamic_cast<TVyx4FormTranspose *>(&ADialog);
        EXPECT_NE(transpose, nullptr);
        if (!transpose)
            return int(QDialog::Rejected);
        // Two semitones up make "1 2 3" into "2 3 #4". With no selection the whole document is
        // moved.
        transpose->sedTranspose->setValue(2);
        return int(QDialog::Accepted);
    });
    undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_Transpose_Selection_WithDialog_Semitone());
    ExpectOneStep(QStringLiteral("1 2 3"), QStringLiteral("2 3 #4"), undo);

    // The chord dialog answered with the pitches it was given: the text stays, and a plan
    // with nothing to change takes no undo step.
    Load(MainWindowDoc(QStringLiteral("1 [35]")));
    SetCaret(1, true);
    // Accepts the dialog without touching it, so the command gets back the chord the note already
    // has.
    KvSetModalRunner([](QDialog &ADialog) {
        EXPECT_NE(dynamic_cast<TVyx4FormSelectPitches *>(&ADialog), nullptr);
        return int(QDialog::Accepted);
    });
    undo = UndoCount();
    Cmd().Operation_SetPitchesOfChord_Caret_WithDialog();
    EXPECT_EQ(Voice(), QStringLiteral("1 [35]"));
    EXPECT_EQ(UndoCount(), undo);
    // An accepted dialog that changes nothing must not mark the document as modified.
    EXPECT_FALSE(Form->Document().Modified());

    // Cancel changes nothing.
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    Select(0, 1);
    // One runner rejects all three dialogs that follow, and the single check at the end then
    // covers all of them.
    KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    undo = UndoCount();
    EXPECT_FALSE(Cmd().Operation_ZoomDuration_Selection_WithDialog());
    EXPECT_FALSE(Cmd().Operation_RewriteAccidental_Selection_WithDialog());
    EXPECT_FALSE(Cmd().Operation_SetUnderlineGroup_Selection_WithDialog());
    EXPECT_EQ(Voice(), QStringLiteral("1 2 3"));
    EXPECT_EQ(UndoCount(), undo);
}

// F3 on note 1, then 3, 5 and 5 clicked in the pitch window and OK: with equal chord
// pitches not allowed the preview shows 1-3-5, and the score gets exactly what it showed,
// sounding three notes; with them allowed both keep the second 5.
TEST_F(DeleteAndNoteCommandsTest, TheChordWindowWritesWhatItsPreviewShows)
{
    for (const bool bSame : {false, true}) {
        SCOPED_TRACE(bSame ? "允许同音" : "no equal pitches");
        TrecVyx4ABCParseInfo_OptionItem chord;
        // The setting is written as a line of the document and read back by Load, so it takes the
        // same path as in a saved score. The check after loading makes sure it arrived.
        chord.Initialize_Chord();
        chord.Param_Chord.bEnableSamePitch = bSame;
        Load(MainWindowDoc(QStringLiteral("1 2 3 4 |"), chord.ToABCText()));
        ASSERT_EQ(DocOptions().Param_Chord.bEnableSamePitch, bSame);
        SetCaret(0, true);
        QString shown;
        // Made anew in each pass, so the script and the list of shown dialogs do not carry over
        // from the first setting to the second.
        kvtest::DialogRunner runner;
        // Octave 0 is the third row: 3 and 5 are its third and fifth buttons.
        runner.Expect(QStringLiteral("TVyx4FormSelectPitches"))
            .Press(QStringLiteral("btnPitch16"))
            .Press(QStringLiteral("btnPitch18"))
            .Press(QStringLiteral("btnPitch18"))
            .Inspect([&shown](QDialog &ADialog) {
                auto *form = dynamic_cast<TVyx4FormSelectPitches *>(&ADialog);
                ASSERT_NE(form, nullptr);
                // Taken just before OK from the dialog's own data, so it is what the user would
                // see at the moment of accepting.
                shown = TVyx4FormSelectPitches::PreviewText(form->FInfo);
            })
            .OK();
        // The key goes to the score panel, so the way from the key to the command is tested along
        // with the command.
        Key(Form->ScorePanel, Qt::Key_F3);
        ASSERT_EQ(runner.Shown.size(), 1u);
        EXPECT_EQ(shown, bSame ? QStringLiteral("[1355]") : QStringLiteral("[135]"));
        // The expected score is built from the preview that was read and not from a fixed text, so
        // any difference between the two fails here.
        EXPECT_EQ(Symbols(), shown + QStringLiteral(" 2 3 4 |"));
        const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(0));
        ASSERT_NE(note, nullptr);
        // The sounding notes are counted too: "[1355]" has to give four and "[135]" three, so the
        // repeated 5 is not lost when the chord is played.
        EXPECT_EQ(note->CalcInfo.MidiNotes.size(), bSame ? 4u : 3u);
    }
}

// ---------------------------------------------------------------------------------
// The long rest

TEST_F(DeleteAndNoteCommandsTest, ALongRestHidesTheMeasureKeepsTheCaretAndEmptiesASelection)
{
    // The first measure has the indexes 0 to 3 and its barline is 4; the second has 5 to 8 and its
    // barline is 9.
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1 |")));
    SetCaret(1, true);
    const QString before = Text();
    const int32_t undo = UndoCount();
    // Without a selection the whole measure around the caret is taken, four notes here, although
    // the caret stands after the second.
    ASSERT_TRUE(Cmd().Operation_AddLongRest_CaretOrSelection());
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 1);
    EXPECT_TRUE(Text().contains(QStringLiteral("{ims:0,"))) << Text().toStdString();
    EXPECT_TRUE(Text().contains(QStringLiteral(",4}")));
    EXPECT_EQ(Model().Attach_GetCount(), 1);
    // The notes stay in the voice and are only hidden, which is why the caret can keep its index.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Model().Basic_GetSymbol(i)->HideLevel(), shlAll) << i;
    EXPECT_NE(Model().Basic_GetSymbol(4)->HideLevel(), shlAll) << "the closing barline stays shown";
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    // The whole text is compared and not only the voice, because the long rest also adds an
    // attachment that the undo has to take away.
    EXPECT_EQ(Text(), before);

    // On a selection: the selection is emptied.
    Select(5, 7);
    // The range leaves out the last note of the second measure. Only the selected notes 5 to 7 may
    // be hidden, not the rest of their measure.
    ASSERT_TRUE(Cmd().Operation_AddLongRest_CaretOrSelection());
    EXPECT_TRUE(Model().Selection_IsEmpty());
    for (int32_t i = 5; i <= 7; ++i)
        EXPECT_EQ(Model().Basic_GetSymbol(i)->HideLevel(), shlAll) << i;
    // The neighbours on both sides, the barline at 4 and the note at 8, show that the hiding stops
    // exactly at the ends of the selection.
    for (int32_t i : {4, 8})
        EXPECT_NE(Model().Basic_GetSymbol(i)->HideLevel(), shlAll) << i;
}

} // namespace
