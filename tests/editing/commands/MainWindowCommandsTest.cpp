// The main window's score-changing commands on a real window: the road of a typed note
// (count of typed notes, automatic barline, line break, usage count), the caret inserts,
// the edits of one symbol by record with their edit-mode rows, the shared checks and
// their messages, the operation hint of the Return insert, and what each command leaves
// in the undo ring.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "dialogs/frmOperationHint.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

// Runs the main window's commands that insert, change and remove symbols, and checks the score
// text, the caret or highlight, the typed-note count and the undo ring after each. Tests load a
// short voice, note the text and undo count, run a command, and compare. Two shared pieces of
// state matter throughout: TypedNoteCount(), which decides whether a note may get an automatic
// barline, and the edit mode, which decides whether a command works from the caret, the highlight
// or a given index. Hint windows are answered from HintAnswers, which a test must fill before the
// command that asks.
class MainWindowCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The flags of hints already shown outlive a test. Without this reset a hint set to be
        // shown once could stay silent because an earlier test had shown it.
        OperationHint_ResetShownFlags();
        // Every hint window is answered by the test: the answers queued, else No.
        KvSetModalRunner([this](QDialog &ADialog) {
            // A dialog of another kind fails the test and is rejected, so the run never waits for
            // a user. The hint's text is recorded before the queue is checked, so that the failure
            // message can quote it.
            auto *hint = dynamic_cast<TVyx4FormOperationHint *>(&ADialog);
            EXPECT_NE(hint, nullptr) << "only hint windows are expected";
            if (!hint)
                return int(QDialog::Rejected);
            Hints.push_back(hint->memHint->toPlainText());
            EXPECT_FALSE(HintAnswers.empty()) << "unexpected hint: " << Hints.back().toStdString();
            bool answer = false;
            if (!HintAnswers.empty()) {
                answer = HintAnswers.front();
                HintAnswers.pop_front();
            }
            return int(answer ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // The runner holds this fixture and is taken out before the fixture goes. A leftover answer is
    // a failure too: it means that a question the test counted on was never asked.
    void TearDown() override
    {
        KvSetModalRunner(nullptr);
        EXPECT_TRUE(HintAnswers.empty()) << "a hint answer was not used";
        MainWindowTest::TearDown();
    }

    // Taken from the front, one per window. An empty queue is a failure, so a test that sets no
    // answers also checks that no hint appears.
    std::deque<bool> HintAnswers;
    // Collects the texts of the whole test and is not cleared between commands, which is why the
    // sizes expected in a test go up, 1 and then 2.
    QStringList Hints;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }

    // The voice section's text.
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    // Where the voice starts in the whole document's text. Replace items use positions in that
    // text, so a test adds this offset to a position within the voice.
    int32_t VoiceOffset() const { return int32_t(Text().indexOf(QStringLiteral(".Voice\r")) + 7); }

    // The value -1 stands for a ring that does not exist yet, as opposed to one with no items.
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    // Needs a ring with a current item, as neither is checked here. ExpectSnapshotIsShownState()
    // checks that there is a ring before it calls this.
    const TrecVyx4UndoRedoItem &Snapshot() const { return *Form->FUndoRedoBuffer->CurrentItem(); }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }

    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    // Runs from the left side of the first symbol to the right side of the last, so both are
    // inside: Select(0, 1) on "1 2 3" covers the 1 and the 2.
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    void Highlight(int32_t ABasicIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToBasic(ABasicIndex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    TrecVyx4CaretPos_Index Caret() { return Form->GetCaretPos(); }
    bool TypeNote(int32_t ADigit) { return Cmd().Operation_InsertSymbol_SingleNote(ADigit, 0, 0, int32_t(sdNone)); }

    int32_t FindSymbol(TVyx4SymbolType AType)
    {
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i)
            if (Model().Basic_GetSymbolType(i) == AType)
                return i;
        return -1;
    }

    static bool SameSelection(const TrecVyx4Selection &A, const TrecVyx4Selection &B)
    {
        return A.CaretPos_Start.EqualWith(B.CaretPos_Start) && A.CaretPos_End.EqualWith(B.CaretPos_End);
    }
    // The newest snapshot is the state shown: the new text and the model's status.
    void ExpectSnapshotIsShownState()
    {
        ASSERT_NE(Form->FUndoRedoBuffer, nullptr);
        EXPECT_EQ(Snapshot().ABCText, Form->Document().GetABCText());
        EXPECT_EQ(Snapshot().ABCText, Text());
        EXPECT_TRUE(SameSelection(Snapshot().Selection, Form->GetSelection()));
        EXPECT_EQ(Snapshot().Highlight.BasicIndex, Form->GetHighlight().BasicIndex);
    }
};

// ---------------------------------------------------------------------------------
// Typing notes

TEST_F(MainWindowCommandsTest, ANoteTypedAtTheCaretIsOneUndoStepAndCountsAsTypedAndUsed)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    // Right of the 3 at index 2, so the new note becomes index 3. It is written against its
    // neighbour without a space, which gives "35".
    SetCaret(2, true);
    const int32_t undo = UndoCount();
    const int32_t used = UsageInfo().NoteCount;
    // The count is shared state and may hold a value from an earlier test, so each test that looks
    // at it sets it first.
    TypedNoteCount() = 0;
    ASSERT_TRUE(TypeNote(5));
    EXPECT_EQ(Voice(), QStringLiteral("1 2 35 $"));
    EXPECT_EQ(Caret().BasicIndex, 3);
    EXPECT_TRUE(Caret().bRight);
    EXPECT_EQ(TypedNoteCount(), 1);
    EXPECT_EQ(UsageInfo().NoteCount, used + 1);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_TRUE(Form->Document().Modified());
    ExpectSnapshotIsShownState();

    // A digit outside 0..7 types a rest.
    ASSERT_TRUE(Cmd().Operation_InsertSymbol_SingleNote(9, 0, 0, int32_t(sdNone)));
    EXPECT_EQ(Model().Basic_GetSymbolType(4), sbstNote);
    EXPECT_EQ(Voice(), QStringLiteral("1 2 350 $"));
    EXPECT_EQ(TypedNoteCount(), 2);
}

TEST_F(MainWindowCommandsTest, ANoteTypedOverASelectionChangesNothingButCounts)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    Select(0, 1);
    const QString before = Text();
    const int32_t undo = UndoCount();
    const int32_t used = UsageInfo().NoteCount;
    // Starts from 3 and not 0 so that the two outcomes can be told apart: a refused note still
    // brings the count to 4, while a reset would leave 0 or 1.
    TypedNoteCount() = 3;
    EXPECT_FALSE(TypeNote(5));
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_EQ(UsageInfo().NoteCount, used);
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_EQ(TypedNoteCount(), 4);
}

TEST_F(MainWindowCommandsTest, NotesAreTypedInStandardModeOnly)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    SetCaret(2, true);
    const QString before = Text();
    for (const TVyx4EditMode mode : {emExtend, emPage, emLayout}) {
        SCOPED_TRACE(int(mode));
        Form->SetEditMode(mode);
        TypedNoteCount() = 2;
        EXPECT_FALSE(TypeNote(5));
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(TypedNoteCount(), 2) << "outside standard mode nothing was typed";
        // Back to standard mode before the next round, so that each mode is entered from the same
        // state.
        Form->SetEditMode(emStandard);
    }
}

TEST_F(MainWindowCommandsTest, TheFirstNoteOfAGroupAfterAFullMeasureGetsABarlineAndTheNextOnesDoNot)
{
    // The automatic barline depends on this option, so the test turns it on itself and does not
    // rely on a default.
    ApplicationOptions().General.bAutoInsertBarline = true;
    Load(MainWindowDoc(QStringLiteral("1234 $")));
    SetCaret(3, true);
    TypedNoteCount() = 0; // as after a Space
    ASSERT_TRUE(TypeNote(5));
    // The four notes fill the measure and the count is 0, so the barline goes in at index 4 and
    // the note at 5. Both come from one call, and the caret ends behind the note, not behind the
    // barline.
    EXPECT_EQ(Voice(), QStringLiteral("1234 | 5 $"));
    EXPECT_EQ(Model().Basic_GetSymbolType(4), sbstBarline);
    EXPECT_EQ(Caret().BasicIndex, 5);
    EXPECT_TRUE(Caret().bRight);
    EXPECT_EQ(TypedNoteCount(), 1);
    // Five notes then follow the barline, one more than the measure before it held. The count is
    // no longer 0 for these, so none of them gets a barline.
    for (const int32_t digit : {6, 7, 1, 2}) {
        ASSERT_TRUE(TypeNote(digit));
    }
    EXPECT_EQ(Voice(), QStringLiteral("1234 | 56712 $")) << "the group's next notes get no barline";
    EXPECT_EQ(TypedNoteCount(), 5);
}

TEST_F(MainWindowCommandsTest, ANoteThatMakesItsLineTooWideIsFollowedByALineBreakOfItsOwnUndoStep)
{
    // Sixty notes at 0 to 59 with the Return at 60. Each carries the same C value, and the test
    // relies on the line being full enough for one more note to break it.
    QString wide;
    for (int32_t i = 0; i < 60; ++i)
        wide += QStringLiteral("5{C:4.000} ");
    Load(MainWindowDoc(wide + QStringLiteral("$")));
    ASSERT_TRUE(Model().Basic_IsReturn(60));
    SetCaret(59, true);
    const QString before = Text();
    const int32_t undo = UndoCount();
    const int32_t used = UsageInfo().NoteCount;
    const int32_t count = Model().Basic_GetCount();
    ASSERT_TRUE(TypeNote(3));
    // One step for the note and one for the break. The note lands at 60, the new Return at 61, and
    // the old Return moves from 60 to 62, hence two more symbols.
    EXPECT_EQ(UndoCount(), undo + 2);
    EXPECT_EQ(Model().Basic_GetCount(), count + 2);
    EXPECT_EQ(UsageInfo().NoteCount, used + 1);
    EXPECT_EQ(Model().Basic_GetSymbolType(60), sbstNote);
    EXPECT_TRUE(Model().Basic_IsReturn(61)) << "the line breaks after the note";
    EXPECT_TRUE(Model().Basic_IsReturn(62));
    ExpectSnapshotIsShownState();
    const QString broken = Text();

    // The break was the last step and goes first. The note stays at 60 and the old Return is back
    // at 61, so the count is one above the start; the second undo takes the note.
    Undo();
    EXPECT_EQ(Model().Basic_GetSymbolType(60), sbstNote) << "one undo keeps the note";
    EXPECT_TRUE(Model().Basic_IsReturn(61));
    EXPECT_EQ(Model().Basic_GetCount(), count + 1) << "without the line break";
    Undo();
    EXPECT_EQ(Text(), before);
    Redo();
    Redo();
    EXPECT_EQ(Text(), broken);
}

// ---------------------------------------------------------------------------------
// Inserts at the caret and the typed-note count

TEST_F(MainWindowCommandsTest, TheCaretInsertsStartANewGroupOfTypedNotesAlsoWhenRefused)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    TrecVyx4Meter meter = TrecVyx4Meter::Create(3, 4);
    // Each row is run twice, first at a free caret and then over a selection. Kind is the symbol
    // type expected at index 2, since the caret stands right of index 1.
    const struct
    {
        const char *Name;
        std::function<bool(TFormVyx4Main_Commands &)> Run;
        TVyx4SymbolType Kind;
    } rows[] = {
        {"barline", [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Barline(blsNormal); },
         sbstBarline},
        {"barline key", [](TFormVyx4Main_Commands &C) { return C.Operation_InsertOrToggleBarline_Style(); },
         sbstBarline},
        {"accompaniment marker",
         [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_AccompMarker(false); }, sbstAccompMarker},
        {"meter", [meter](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Meter(meter); }, sbstMeter},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Load(MainWindowDoc(QStringLiteral("1 2 3")));
        SetCaret(1, true);
        const int32_t undo = UndoCount();
        // Any value but 0 would do, as the point is to see the command set it back to 0.
        TypedNoteCount() = 4;
        ASSERT_TRUE(row.Run(Cmd()));
        EXPECT_EQ(TypedNoteCount(), 0);
        EXPECT_EQ(Model().Basic_GetSymbolType(2), row.Kind);
        EXPECT_EQ(Caret().BasicIndex, 2);
        EXPECT_TRUE(Caret().bRight);
        EXPECT_EQ(UndoCount(), undo + 1);
        ExpectSnapshotIsShownState();

        // Refused over a selection: nothing changes but the count.
        Select(0, 1);
        const QString before = Text();
        TypedNoteCount() = 4;
        EXPECT_FALSE(row.Run(Cmd()));
        // This differs from a typed note, which raises the count when a selection refuses it. Here
        // the count is reset before or despite the refusal, so the next typed note starts a group.
        EXPECT_EQ(TypedNoteCount(), 0);
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(UndoCount(), undo + 1);
    }
}

TEST_F(MainWindowCommandsTest, AReturnAfterANoteInMidLineAsksFirstAndADeclineInsertsNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 | 3 4")));
    // Right of the first note, with another note before the barline, so a Return here would split
    // the measure.
    SetCaret(0, true);
    const QString before = Text();
    const int32_t undo = UndoCount();
    HintAnswers = {false};
    EXPECT_FALSE(Cmd().Operation_InsertSymbol_Return());
    ASSERT_EQ(Hints.size(), 1);
    EXPECT_TRUE(Hints[0].startsWith(QStringLiteral("在此处插入回车将会把一个小节从中间断开。")));
    EXPECT_TRUE(Hints[0].contains(QStringLiteral("是否继续？")));
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoCount(), undo);

    // The same insert again with Yes. The declined call changed nothing, so the caret is still
    // behind note 0 and the Return goes in at index 1.
    HintAnswers = {true};
    ASSERT_TRUE(Cmd().Operation_InsertSymbol_Return());
    EXPECT_EQ(Hints.size(), 2);
    EXPECT_TRUE(Model().Basic_IsReturn(1));
    EXPECT_EQ(UndoCount(), undo + 1);
    ExpectSnapshotIsShownState();
}

TEST_F(MainWindowCommandsTest, AReturnAfterABarlineOrAtTheLineEndNeedsNoQuestion)
{
    // Index 2 is the barline and index 4 the last note of the line. No answers are queued, so a
    // question would also fail in the dialog runner.
    for (const int32_t at : {2, 4}) {
        SCOPED_TRACE(at);
        Load(MainWindowDoc(QStringLiteral("1 2 | 3 4")));
        SetCaret(at, true);
        ASSERT_TRUE(Cmd().Operation_InsertSymbol_Return());
        EXPECT_TRUE(Hints.isEmpty());
        EXPECT_TRUE(Model().Basic_IsReturn(at + 1));
    }
    // In extend mode there is no caret to insert at.
    Load(MainWindowDoc(QStringLiteral("1 2 | 3 4")));
    SetCaret(2, true);
    Form->SetEditMode(emExtend);
    const QString before = Text();
    EXPECT_FALSE(Cmd().Operation_InsertSymbol_Return());
    EXPECT_EQ(Text(), before);
}

// ---------------------------------------------------------------------------------
// Applying plans

TEST_F(MainWindowCommandsTest, APlanAppliesFromTheHighestStartAndEqualStartsByTheirTexts)
{
    Load(MainWindowDoc(QStringLiteral("0123456789")));
    // Just before the digit 5 of the voice. Two of the inserts share this position and the third
    // is at the start of the voice.
    const int32_t at = VoiceOffset() + 5;
    TrecVyx4ABCTextReplaceItem b;
    b.InitializeForInsert(at, QStringLiteral("b"));
    TrecVyx4ABCTextReplaceItem a;
    a.InitializeForInsert(at, QStringLiteral("a"));
    TrecVyx4ABCTextReplaceItem crlf;
    crlf.InitializeForInsert(VoiceOffset(), QStringLiteral("x\r\ny"));
    Cmd().ApplyPlan_Keep({a, crlf, b}, false);
    // Working from the highest position down keeps the lower positions valid. At the shared
    // position "a" goes in first and "b" then goes in before it, which gives "01234ba56789". The
    // "\r\n" of the third insert is stored as a single "\r".
    EXPECT_EQ(Voice(), QStringLiteral("x\ry01234ba56789"));
    ExpectSnapshotIsShownState();
}

// A plan that leaves the text as it was (items skipped, or a range rewritten with its
// own text) takes no undo step and leaves the document unmodified, but still shows what
// it was asked to show.
TEST_F(MainWindowCommandsTest, APlanThatLeavesTheTextAsItWasTakesNoUndoStepButStillShowsItsSelection)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    const QString before = Text();
    const int32_t at = VoiceOffset();
    TrecVyx4ABCTextReplaceItem empty;
    empty.InitializeForInsert(at, QString());
    TrecVyx4ABCTextReplaceItem invalid;
    invalid.Initialize(TQvRange::Invalid(), QStringLiteral("7"));
    TrecVyx4ABCTextReplaceItem same;
    same.Initialize(TQvRange::Create(at + 2, 1), QStringLiteral("2"));
    // Three ways of changing nothing: an empty insert together with an item that has no valid
    // range, a 2 replaced by a 2, and a plan with no items.
    const std::vector<TVyx4ABCTextReplaceItems> plans{{empty, invalid}, {same}, {}};
    for (const TVyx4ABCTextReplaceItems &plan : plans) {
        // Put elsewhere first, so that finding the caret at 2 afterwards proves that the selection
        // passed in was applied.
        SetCaret(0, true);
        const int32_t undo = UndoCount();
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(2, true), TrecVyx4CaretPos_Index::Create(2, true));
        Cmd().ApplyPlan_Selection(plan, s, false);
        EXPECT_EQ(Text(), before);
        EXPECT_FALSE(Form->Document().Modified());
        EXPECT_EQ(UndoCount(), undo);
        EXPECT_EQ(Caret().BasicIndex, 2);
    }
    // A real change after them is one step, and undo goes straight back to the loaded text.
    TrecVyx4ABCTextReplaceItem change;
    change.Initialize(TQvRange::Create(at + 2, 1), QStringLiteral("5"));
    const int32_t undo = UndoCount();
    Cmd().ApplyPlan_Keep({change}, false);
    EXPECT_EQ(Voice(), QStringLiteral("1 5 3"));
    // Had one of the empty plans left a snapshot, the undo below would stop there in appearance
    // only, and the count would already be off here.
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Text(), before);
}

// ---------------------------------------------------------------------------------
// The Return of a paragraph by record

TEST_F(MainWindowCommandsTest, AReturnAddedByRecordComesBackWithRedoAfterAnUndo)
{
    Load(MainWindowDoc(QStringLiteral("1 2 | 3 4")));
    SetCaret(2, true);
    const QString before = Text();
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Return(setAdd, -1, TrecVyx4SymbolReturn(), false));
    const QString added = Text();
    EXPECT_NE(added, before);
    EXPECT_TRUE(Model().Basic_IsReturn(3));
    // The caret is on the left side of a symbol after the insert, where the typed inserts leave it
    // on the right side of the new one.
    EXPECT_FALSE(Caret().bRight);
    ExpectSnapshotIsShownState();

    Undo();
    EXPECT_EQ(Text(), before) << "one undo takes back exactly the Return";
    Redo();
    EXPECT_EQ(Text(), added) << "redo brings the Return back";
    EXPECT_TRUE(Model().Basic_IsReturn(3));
}

TEST_F(MainWindowCommandsTest, TheReturnChangedIsPickedByTheEditMode)
{
    TrecVyx4SymbolReturn pageBreak;
    pageBreak.PrivateOptions.bPageBreak = true;
    // Indices: notes 0 and 1, Return 2, notes 3 and 4, Return 5, notes 6 and 7. The line breaks in
    // the text are not symbols.
    const QString voice = QStringLiteral("1 2 $\r3 4 $\r5 6");
    struct Row
    {
        const char *Name;
        TVyx4EditMode Mode;
        int32_t ForDblClick;
        std::function<void()> Setup;
        int32_t Changed; // the Return that changes; -1: refused
    };
    // In standard mode an index that names a Return wins over the caret; index 1 is a note, so the
    // caret's paragraph decides, and from 3 that is the Return at 5. Extend mode goes by the
    // highlight and ignores the index, layout mode goes by the caret, and page mode refuses even a
    // valid index.
    const Row rows[] = {
        {"standard, the Return named", emStandard, 5, [this] { SetCaret(0, true); }, 5},
        {"standard, the caret's paragraph", emStandard, 1, [this] { SetCaret(3, true); }, 5},
        {"standard, a selection", emStandard, -1, [this] { Select(0, 1); }, -1},
        {"extend, the highlighted Return", emExtend, -1, [this] { Highlight(2); }, 2},
        {"extend, a highlighted note", emExtend, 5, [this] { Highlight(0); }, -1},
        {"layout, the caret's paragraph", emLayout, -1, [this] { SetCaret(0, true); }, 2},
        {"page", emPage, 5, [] {}, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        Load(MainWindowDoc(voice));
        ASSERT_TRUE(Model().Basic_IsReturn(2));
        ASSERT_TRUE(Model().Basic_IsReturn(5));
        SetCaret(0, true);
        Form->SetEditMode(row.Mode);
        // Runs after the mode change, because entering extend mode sets a highlight that would
        // replace the one a row asks for.
        row.Setup();
        const QString before = Text();
        EXPECT_EQ(Cmd().Operation_EditSymbol_Return(setChange, row.ForDblClick, pageBreak, false), row.Changed >= 0);
        if (row.Changed < 0) {
            EXPECT_EQ(Text(), before);
        } else {
            ASSERT_TRUE(Model().Basic_IsReturn(row.Changed));
            EXPECT_NE(Text(), before);
            // A Return with options is written with them in parentheses. The loaded voice has
            // plain "$" signs, so this text can come from the change alone.
            EXPECT_TRUE(Text().contains(QStringLiteral("$(")));
        }
        // Removing a Return through this command is refused in each row, including those where
        // changing it was accepted.
        EXPECT_FALSE(Cmd().Operation_EditSymbol_Return(setRemove, row.ForDblClick, pageBreak, false));
        Form->SetEditMode(emStandard);
    }
}

// ---------------------------------------------------------------------------------
// Meters, accompaniment markers and barlines by record

TEST_F(MainWindowCommandsTest, AMeterNamedInStandardModeMayBeChangedButNotRemoved)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    SetCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(3, 4)));
    const int32_t meter = FindSymbol(sbstMeter);
    ASSERT_EQ(meter, 1);
    TrecVyx4SymbolMeter rec;
    // 6/8 differs from the inserted 3/4, so an accepted change must show in the text.
    rec.Initialize(TrecVyx4Meter::Create(6, 8), 1.0f);
    const QString before = Text();
    EXPECT_FALSE(Cmd().Operation_EditSymbol_Meter(setRemove, meter, rec, false));
    EXPECT_EQ(Text(), before);
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Meter(setChange, meter, rec, false));
    EXPECT_NE(Text(), before);
    EXPECT_TRUE(Model().Basic_IsMeter(meter));

    // In extend mode the highlighted meter goes.
    Form->SetEditMode(emExtend);
    // With -1 as the index the command has to take its target from the highlight. This is the way
    // to remove a meter that was refused above.
    Highlight(meter);
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Meter(setRemove, -1, rec, false));
    EXPECT_EQ(FindSymbol(sbstMeter), -1);
    ExpectSnapshotIsShownState();
}

TEST_F(MainWindowCommandsTest, AnAccompanimentMarkerNamedInStandardModeTakesAnyEdit)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    SetCaret(0, true);
    TrecVyx4SymbolAccompMarker rec;
    ASSERT_TRUE(Cmd().Operation_EditSymbol_AccompMarker(setAdd, -1, rec, false));
    const int32_t marker = FindSymbol(sbstAccompMarker);
    ASSERT_EQ(marker, 1);
    EXPECT_EQ(Caret().BasicIndex, 1);
    EXPECT_TRUE(Caret().bRight);

    SetCaret(3, true); // the caret elsewhere: the index names the marker
    const int32_t undo = UndoCount();
    // Where a named meter may not be removed in standard mode, a named marker may.
    ASSERT_TRUE(Cmd().Operation_EditSymbol_AccompMarker(setRemove, marker, rec, false));
    EXPECT_EQ(FindSymbol(sbstAccompMarker), -1);
    EXPECT_EQ(UndoCount(), undo + 1);

    // Without an index, a highlight or a free caret, there is nothing to edit.
    Select(0, 1);
    const QString before = Text();
    // The selection leaves no insertion point for the add, and -1 names nothing for the change.
    EXPECT_FALSE(Cmd().Operation_EditSymbol_AccompMarker(setAdd, -1, rec, false));
    EXPECT_FALSE(Cmd().Operation_EditSymbol_AccompMarker(setChange, -1, rec, false));
    EXPECT_EQ(Text(), before);
}

TEST_F(MainWindowCommandsTest, ABarlineIsAddedAtTheCaretAndChangedWhenHighlighted)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4")));
    SetCaret(1, true);
    TrecVyx4SymbolBarline rec;
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Barline(setAdd, -1, 0, rec, false));
    // The caret was right of index 1, so the barline takes index 2 and the notes behind it move up
    // by one.
    EXPECT_TRUE(Model().Basic_IsBarline(2));
    EXPECT_EQ(Caret().BasicIndex, 2);

    Form->SetEditMode(emExtend);
    Highlight(2);
    // The index is -1 again, so the highlighted barline is the one that goes, and the 3 moves back
    // to index 2.
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Barline(setRemove, -1, 0, rec, false));
    EXPECT_FALSE(Model().Basic_IsBarline(2));
    EXPECT_TRUE(Form->GetHighlight().IsEmpty()) << "the removed barline's highlight is cleared";
    ExpectSnapshotIsShownState();
}

// ---------------------------------------------------------------------------------
// Texts

TEST_F(MainWindowCommandsTest, ATextIsInsertedAtTheCaretAndChangedByIndex)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    SetCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Text(setAdd, -1, QStringLiteral("abc"), false));
    const int32_t text = FindSymbol(sbstText);
    ASSERT_EQ(text, 1);
    EXPECT_TRUE(Voice().contains(QStringLiteral("abc")));
    ExpectSnapshotIsShownState();

    // The index names the text symbol, so it is changed in place and its old wording must be gone
    // from the voice.
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Text(setChange, text, QStringLiteral("xyz"), false));
    EXPECT_TRUE(Voice().contains(QStringLiteral("xyz")));
    EXPECT_FALSE(Voice().contains(QStringLiteral("abc")));

    const QString before = Text();
    EXPECT_FALSE(Cmd().Operation_EditSymbol_Text(setChange, 0, QStringLiteral("q"), false)) << "not a text symbol";
    // The last argument makes this a question, whether the removal could be done. The answer is
    // yes and the text stays as it was.
    EXPECT_TRUE(Cmd().Operation_EditSymbol_Text(setRemove, text, QString(), true))
        << "the text left of the caret can be removed; only a test here";
    EXPECT_EQ(Text(), before);

    // In extend mode the highlighted text changes and stays highlighted.
    Form->SetEditMode(emExtend);
    Highlight(text);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Text(setChange, -1, QStringLiteral("uvw"), false));
    EXPECT_TRUE(Voice().contains(QStringLiteral("uvw")));
    EXPECT_EQ(Form->GetHighlight().BasicIndex, text);
    EXPECT_EQ(UndoCount(), undo + 1);
    ExpectSnapshotIsShownState();
    // The highlight moves to a note while the call still names the text. Extend mode goes by the
    // highlight, so the valid index does not help.
    Highlight(0);
    EXPECT_FALSE(Cmd().Operation_EditSymbol_Text(setChange, text, QStringLiteral("q"), false))
        << "in extend mode only the highlighted text symbol";
}

// ---------------------------------------------------------------------------------
// Test mode

TEST_F(MainWindowCommandsTest, ATestCallChangesNothing)
{
    TrecVyx4SymbolMeter meter;
    meter.Initialize(TrecVyx4Meter::Create(2, 4), 1.0f);
    // Each row passes true as the last argument, for an edit that could be carried out. The
    // expected result is therefore true with no trace left behind.
    const struct
    {
        const char *Name;
        std::function<bool(TFormVyx4Main_Commands &)> Run;
    } rows[] = {
        {"barline", [](TFormVyx4Main_Commands &C) {
             return C.Operation_EditSymbol_Barline(setAdd, -1, 0, TrecVyx4SymbolBarline(), true);
         }},
        {"accompaniment marker", [](TFormVyx4Main_Commands &C) {
             return C.Operation_EditSymbol_AccompMarker(setAdd, -1, TrecVyx4SymbolAccompMarker(), true);
         }},
        {"meter", [meter](TFormVyx4Main_Commands &C) { return C.Operation_EditSymbol_Meter(setAdd, -1, meter, true); }},
        {"return", [](TFormVyx4Main_Commands &C) {
             return C.Operation_EditSymbol_Return(setAdd, -1, TrecVyx4SymbolReturn(), true);
         }},
        {"return of the paragraph", [](TFormVyx4Main_Commands &C) {
             return C.Operation_EditSymbol_Return(setChange, -1, TrecVyx4SymbolReturn(), true);
         }},
        {"text", [](TFormVyx4Main_Commands &C) {
             return C.Operation_EditSymbol_Text(setAdd, -1, QStringLiteral("t"), true);
         }},
    };
    Load(MainWindowDoc(QStringLiteral("1 2 $\r3 4")));
    SetCaret(0, true);
    const QString before = Text();
    const TrecVyx4Selection selection = Form->GetSelection();
    const int32_t undo = UndoCount();
    // The document is loaded once for all rows. That works because no row may change it, and a row
    // that did would make its own checks fail under its name.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(row.Run(Cmd()));
        EXPECT_EQ(Text(), before);
        EXPECT_TRUE(SameSelection(Form->GetSelection(), selection));
        EXPECT_TRUE(Form->GetHighlight().IsEmpty());
        EXPECT_EQ(UndoCount(), undo);
        EXPECT_FALSE(Form->Document().Modified());
    }
}

// ---------------------------------------------------------------------------------
// The shared checks

TEST_F(MainWindowCommandsTest, TheChecksPassAndSpeakByEditMode)
{
    // Opening lines of the messages. The expectation accepts a box that has more text after them,
    // as the check of the full text at the end of this test shows.
    const QString standardOnly = QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在.");
    const QString selectFirst = QStringLiteral("请首先选中要操作的对象(通常是音符).");
    const QString withoutSelection =
        QStringLiteral("此操作的操作对象是(标准模式下)光标左侧的音符(或者小节线等)，或者光标所在的小节、行、段落，等等.");
    const QString needSelection =
        QStringLiteral("此操作是针对选区进行的，所以必须先有选区(就是先用鼠标抹黑要操作的对象，通常是若干音符).");
    const QString needAttach = QStringLiteral("此操作要求先选中高亮要操作的对象。");
    const QString needNote = QStringLiteral("此操作要求必须先点击高亮要操作的音符.");
    const QString needChord = QStringLiteral("此操作要求必须先点击高亮要操作的音符，并且此音符必须是个和弦.");
    const QString needLyric = QStringLiteral("此操作要求必须先点击高亮要操作的歌词.");

    using TCheck = std::function<bool(TFormVyx4Main_Commands &)>;
    // The order matters: Results in the mode table below is matched to these checks by position,
    // so a check added here needs a value at the same place in each mode.
    const std::vector<std::pair<const char *, TCheck>> checks = {
        {"caret without selection", [](TFormVyx4Main_Commands &C) { return C.CheckCaretWithoutSelection(true); }},
        {"selection", [](TFormVyx4Main_Commands &C) { return C.CheckSelectionNotEmpty(true); }},
        {"caret or highlight", [](TFormVyx4Main_Commands &C) {
             // Starts at -2, which the check never gives, so an index left untouched is noticed.
             // Success gives 1, the symbol left of the caret, and failure gives -1.
             int32_t i = -2;
             const bool ok = C.CheckCaretOrHighlightIsBasicSymbol(true, i);
             EXPECT_EQ(i, ok ? 1 : -1);
             return ok;
         }},
        {"attach", [](TFormVyx4Main_Commands &C) { return C.CheckHighlightIsAttachSymbol(true); }},
        {"basic", [](TFormVyx4Main_Commands &C) {
             int32_t i = -2;
             return C.CheckHighlightIsBasicSymbol(true, i);
         }},
        {"note", [](TFormVyx4Main_Commands &C) { return C.CheckHighlightIsNote(true); }},
        {"chord", [](TFormVyx4Main_Commands &C) { return C.CheckHighlightIsChord(true); }},
        {"lyric", [](TFormVyx4Main_Commands &C) { return C.CheckHighlightIsLyric(true); }},
    };
    // Per mode and check: an empty text passes, "-" fails silently, else the message.
    const QString pass;
    const QString silent = QStringLiteral("-");
    // Extend mode passes the basic and note checks because the note left of the caret is
    // highlighted, and fails the chord check because that note is a single one. In the other modes
    // the note, chord and lyric checks fail without a message.
    const struct
    {
        TVyx4EditMode Mode;
        std::vector<QString> Results;
    } modes[] = {
        {emStandard, {pass, needSelection, pass, needAttach, selectFirst, silent, silent, silent}},
        {emExtend, {withoutSelection, needSelection, pass, needAttach, pass, pass, needChord, needLyric}},
        {emPage, {withoutSelection, needSelection, silent, needAttach, selectFirst, silent, silent, silent}},
        {emLayout, {withoutSelection, needSelection, silent, needAttach, selectFirst, silent, silent, silent}},
    };
    Load(MainWindowDoc(QStringLiteral("1 2 3 4")));
    for (const auto &mode : modes) {
        SetCaret(1, true);
        Form->SetEditMode(mode.Mode); // extend highlights the note left of the caret
        for (size_t i = 0; i < checks.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode.Mode) << ", " << checks[i].first);
            const QString &expected = mode.Results[i];
            // Counted before and after, so a box that is missing, doubled or shown by a silent
            // check is caught as well as one with the wrong text.
            const size_t boxes = MessageBoxes.size();
            if (expected != pass && expected != silent)
                ExpectMessageBox(true, expected);
            EXPECT_EQ(checks[i].second(Cmd()), expected == pass);
            EXPECT_EQ(MessageBoxes.size(), boxes + (expected == pass || expected == silent ? 0 : 1));
        }
        // Back to standard mode so that the next round can set its caret the same way as the
        // first.
        Form->SetEditMode(emStandard);
    }
    // The messages' lines: the extend-mode hint has an empty line between its two lines.
    SetCaret(1, true);
    ExpectMessageBox(true, selectFirst);
    int32_t index = 0;
    EXPECT_FALSE(Cmd().CheckHighlightIsBasicSymbol(true, index));
    ASSERT_FALSE(MessageBoxes.empty());
    EXPECT_EQ(MessageBoxes.back().Text,
              selectFirst + QStringLiteral("\r\n\r\n扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.\r\n"));
    // Without a message nothing is shown.
    EXPECT_FALSE(Cmd().CheckSelectionNotEmpty(false));
}

TEST_F(MainWindowCommandsTest, TheChordCheckPassesOnAHighlightedChord)
{
    Load(MainWindowDoc(QStringLiteral("1 [135] 3")));
    // The bracketed notes are one symbol, so the chord is at index 1. It passes the note check
    // too: a chord counts as a note here.
    ASSERT_TRUE(Model().Basic_IsChord(1));
    SetCaret(1, true);
    Form->SetEditMode(emExtend);
    EXPECT_TRUE(Cmd().CheckHighlightIsChord(true));
    EXPECT_TRUE(Cmd().CheckHighlightIsNote(true));
}

// ---------------------------------------------------------------------------------
// Operation hints

TEST_F(MainWindowCommandsTest, AHintIsShownByItsShowMode)
{
    // A reference to the live options, so each assignment below takes effect at the next call.
    TVyx4OperationHintShowModeArray &modes = ApplicationOptions().OperationHintShowModeArray;
    // Never: the kind's default answer, without a window.
    modes[ofhtInsertReturnAfterNote] = ohosmNever;
    modes[ofhtCorrectABCText] = ohosmNever;
    // The default answer belongs to the kind: yes for the Return, no for the text correction. A
    // caller can't take a hint that is switched off to mean yes.
    EXPECT_TRUE(OperationHint_Show(ofhtInsertReturnAfterNote, QString()));
    EXPECT_FALSE(OperationHint_Show(ofhtCorrectABCText, QStringLiteral("x")));
    EXPECT_TRUE(Hints.isEmpty());

    // Once: the first call asks, the next ones answer by default.
    modes[ofhtAddLyricVerse_Before] = ohosmOnce;
    HintAnswers = {false};
    EXPECT_FALSE(OperationHint_Show(ofhtAddLyricVerse_Before, QString()));
    // The second call answers true although the user said No to the first. The default is given
    // and the earlier answer is not remembered.
    EXPECT_TRUE(OperationHint_Show(ofhtAddLyricVerse_Before, QString()));
    EXPECT_EQ(Hints.size(), 1);

    // A kind shown always, switched to once in the same run, is not shown again.
    HintAnswers = {true};
    EXPECT_TRUE(OperationHint_Show(ofhtAfterExtractPart, QStringLiteral("2")));
    ASSERT_EQ(Hints.size(), 2);
    EXPECT_TRUE(Hints[1].startsWith(QStringLiteral("操作完成. 提取的是第2声部.")));
    modes[ofhtAfterExtractPart] = ohosmOnce;
    // The kind was marked as shown while its mode was still a different one. No answer is queued,
    // so a window here would fail the test.
    EXPECT_TRUE(OperationHint_Show(ofhtAfterExtractPart, QStringLiteral("2")));
    EXPECT_EQ(Hints.size(), 2);
}

TEST_F(MainWindowCommandsTest, TheHintWindowLaysOutItsButtonsAndAnswersEnterAndEscape)
{
    const struct
    {
        TVyx4OperationHintOption_Buttons Buttons;
        std::vector<const char *> Shown;
    } rows[] = {
        {ohobYesNo, {"btnYes", "btnNo"}},
        {ohobOkCancel, {"btnOK", "btnCancel"}},
        {ohobOK, {"btnOK"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.Buttons));
        // A form of its own for each row, filled by hand and never run as a dialog, so the runner
        // from SetUp plays no part.
        TVyx4FormOperationHint form;
        form.FHintType = ofhtPrint_Before;
        form.FOperationHintData.Buttons = row.Buttons;
        form.FOperationHintData.strHint = QStringLiteral("a\r\nb");
        // Must come after the fields are set, as it is what carries them over to the controls.
        form.SetHMIFromHintData();
        for (QPushButton *b : {form.btnYes, form.btnNo, form.btnOK, form.btnCancel}) {
            const bool bShown = std::find_if(row.Shown.begin(), row.Shown.end(), [b](const char *n) {
                                    return b->objectName() == QLatin1String(n);
                                }) != row.Shown.end();
            // The form is never shown, so isVisible() would be false for each button. isHidden()
            // tells whether the button itself was hidden, which is what the layout decides.
            EXPECT_EQ(!b->isHidden(), bShown) << b->objectName().toStdString();
            if (bShown) {
                // Shown buttons share a row with the combo box, with their top edge 2 pixels above
                // its own.
                EXPECT_EQ(b->y(), form.cbbShowMode->y() - 2);
            }
        }
    }
    TVyx4FormOperationHint form;
    form.FHintType = ofhtPrint_Before;
    form.SetHMIFromHintData();
    // The key sets the dialog's result even though the dialog is not running, and the second key
    // overwrites it, so one form serves for both.
    Key(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    Key(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), int(QDialog::Rejected));

    // The combo box stores the chosen show mode for the form's kind.
    form.cbbShowMode->setCurrentIndex(int(ohosmNever));
    form.cbbShowModeSelect();
    EXPECT_EQ(ApplicationOptions().OperationHintShowModeArray[ofhtPrint_Before], ohosmNever);
}

} // namespace
