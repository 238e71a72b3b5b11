// Deleting basic symbols through the edit road: Delete and Backspace at the caret with the
// caret they leave, ranges and selections with the arcs crossing their edges, the Return
// ending a line, whole lines, and the lyric verses' follow-up of each.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "notation/Vyx4.Symbol.Lyric.h"

namespace {

using kvtest::PlanTest;

// One planner serves both keys. It writes the caret it wants into S, and Edit puts that on the
// model of the changed text, where the tests read it back.
PlanTest::TPlanner DelKey(bool bBackspace)
{
    return [bBackspace](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanDeleteBasicSymbol_Caret(M, bBackspace, I, S);
    };
}

PlanTest::TPlanner DelSelection()
{
    return [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanDeleteBasicSymbol_Selection(M, I, S);
    };
}

// ARange counts basic symbols by start and length. No selection is planned, so the old one is
// carried over by its indexes.
PlanTest::TPlanner DelRange(TQvRange ARange)
{
    return [ARange](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanDeleteBasicSymbol_Range(M, ARange, I);
    };
}

// ALines counts lines, not symbols: (1, 1) is the second line alone.
PlanTest::TPlanner DelLines(TQvRange ALines)
{
    return [ALines](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return DeleteLines_Range(M, ALines, I);
    };
}

class PlanDeleteTest : public PlanTest
{
protected:
    // The lock mode lives in the shared view status, so a test that changes it must not leave it
    // behind for the next one.
    void TearDown() override
    {
        ViewStatus().LyricLockMode = llmAuto;
        PlanTest::TearDown();
    }

    // The verse line goes directly after the section name. The search relies on the bare CR line
    // ends that PlanDocText makes; with other line ends nothing would be inserted and the score
    // would compile without lyrics.
    void CompileWithWords(const QString &AVoice, const QString &AWords)
    {
        QString text = kvtest::PlanDocText(AVoice);
        text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + AWords + u'\r');
        CompileText(text);
    }

    // Every lyric as "note:text", in attach order.
    QStringList Lyrics() const
    {
        // The attach list can hold other kinds of symbol, which the cast filters out. The number
        // before the colon is the basic index the lyric hangs on, so a lyric that moves to another
        // note shows up as a changed entry.
        QStringList list;
        for (int32_t k = 0; k < Model->Attach_GetCount(); ++k)
            if (const auto *lyric = Symbol_As<TVyx4SymbolLyric>(Model->Attach_GetSymbol(k)))
                list << QString::number(Model->Attach_GetBasicIndex(k)) + u':' + lyric->SymbolRec.Data.Text;
        return list;
    }
};

// ---------------------------------------------------------------------------------
// Delete and Backspace

TEST_F(PlanDeleteTest, DeleteAndBackspaceLeaveTheCaretBesideWhatWasDeleted)
{
    // Every symbol counts in the index, Returns included: in " 12 $ \r 34 $ " the notes are 0, 1,
    // 3 and 4 and the Returns 2 and 5. Index and bRight give the caret before the key, CaretIndex
    // and CaretRight the caret after it.
    const struct
    {
        const char *Voice;
        int32_t Index;
        // The side decides which symbol a key takes. Right of index 1, Backspace deletes symbol 1
        // and Delete deletes symbol 2; left of index 0, Delete takes symbol 0.
        bool bRight, bBackspace;
        const char *After;
        int32_t CaretIndex;
        bool CaretRight;
    } rows[] = {
        // Backspace moves back over the deleted symbol.
        {" 1234 $ ", 1, true, true, " 134 $ ", 0, true},
        // At index 0 the default selection.
        {" 1234 $ ", 0, true, true, " 234 $ ", 0, false},
        // A line's first symbol that is no Return: the caret stays left of that index.
        {" 12 $ \r 34 $ ", 3, true, true, " 12 $ \r 4 $ ", 3, false},
        // An empty line's Return is a line start too, but the caret moves back.
        {" 12 $ \r $ \r 34 $ ", 3, true, true, " 12 $ \r \r 34 $ ", 2, true},
        // Delete keeps the caret.
        {" 1234 $ ", 0, false, false, " 234 $ ", 0, false},
        {" 1234 $ ", 1, true, false, " 124 $ ", 1, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.Voice << " at " << row.Index << (row.bBackspace ? " Backspace" : " Delete"));
        Compile(QString::fromUtf8(row.Voice));
        SetCaret(row.Index, row.bRight);
        ASSERT_TRUE(Edit(DelKey(row.bBackspace)));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        EXPECT_TRUE(Model->Selection_IsEmpty());
        EXPECT_EQ(Caret().BasicIndex, row.CaretIndex);
        EXPECT_EQ(Caret().bRight, row.CaretRight);
    }
}

TEST_F(PlanDeleteTest, TheCaretFormsRefuseTheClosingReturnASelectionAndNothingToDelete)
{
    // The refusals below share this one compile, because a refused edit leaves the model in place
    // and only the caret or selection has to be set again.
    Compile(QStringLiteral(" 12 $ "));
    SetCaret(2, false); // left of the closing Return
    EXPECT_FALSE(Edit(DelKey(false)));
    SetCaret(0, false); // nothing left of the first symbol
    EXPECT_FALSE(Edit(DelKey(true)));
    // Two notes are selected here, which the selection planner would accept; the caret planner
    // refuses them for both keys.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    EXPECT_FALSE(Edit(DelKey(true)));
    EXPECT_FALSE(Edit(DelKey(false)));
    Compile(QString());
    EXPECT_FALSE(Edit(DelKey(true)));
    EXPECT_EQ(Voice(), QString());
}

TEST_F(PlanDeleteTest, DeletingANoteTakesTheOtherMarkOfItsTie)
{
    // Backspace right of index 1 removes "(2", which leaves the ")" behind the second 2 without a
    // partner. That mark lies outside the deleted note and needs a replacement of its own.
    Compile(QStringLiteral(" 1(2 2)3 $ "));
    SetCaret(1, true);
    ASSERT_TRUE(Edit(DelKey(true)));
    EXPECT_EQ(Voice(), QStringLiteral(" 1 23 $ "));
    EXPECT_TRUE(Model->ArcInfoArray.empty());
}

// ---------------------------------------------------------------------------------
// Ranges, selections and lines

TEST_F(PlanDeleteTest, ARangeTakesTheOtherMarksOfTheArcsCrossingItsEdges)
{
    // In the first row the range (2, 2) is the notes 3 and 4. The ")" goes with them, while the
    // "(" before the 1 lies outside and must be removed separately. In the last row the same range
    // cuts two arcs, one at each edge.
    const struct
    {
        const char *Voice;
        TQvRange Range;
        const char *After;
    } rows[] = {
        // An arc ending inside loses its start mark; one starting inside its end mark.
        {" (1 2 3 4) $ ", TQvRange::Create(2, 2), " 1 2 $ "},
        {" (1 2 3 4) $ ", TQvRange::Create(0, 2), " 3 4 $ "},
        // An arc wholly inside goes with the text; one passing over stays.
        {" (1 (2 3) 4) $ ", TQvRange::Create(1, 2), " (1 4) $ "},
        {" 1 (2 3) (4 5) $ ", TQvRange::Create(2, 2), " 1 2 5 $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        Compile(QString::fromUtf8(row.Voice));
        // The count is taken before the edit, since Model afterwards stands for the shorter score.
        // Arc marks are no basic symbols, so the count falls by exactly the length of the range.
        const int32_t count = Model->Basic_GetCount();
        ASSERT_TRUE(Edit(DelRange(row.Range)));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        EXPECT_EQ(Model->Basic_GetCount(), count - row.Range.Length);
    }
}

TEST_F(PlanDeleteTest, ARangeOutsideTheBufferOrEmptyIsRefused)
{
    Compile(QStringLiteral(" 1234 $ "));
    // The score has five symbols, 0 to 4. (3, 3) would need index 5, (-1, 2) starts too early, (9,
    // 1) lies wholly beyond the end and (2, 0) covers nothing.
    for (const TQvRange &range : {TQvRange::Invalid(), TQvRange::Create(2, 0), TQvRange::Create(3, 3),
                                  TQvRange::Create(-1, 2), TQvRange::Create(9, 1)}) {
        SCOPED_TRACE(testing::Message() << range.StartIndex << "+" << range.Length);
        // Plan puts a stale entry into items before it calls the planner, so the rule check also
        // sees what a refusing planner leaves in the list.
        TVyx4ABCTextReplaceItems items;
        TrecVyx4Selection selection;
        EXPECT_FALSE(Plan(DelRange(range), items, selection));
    }
}

TEST_F(PlanDeleteTest, ARangeMovesTheAttachmentsAfterItAndDropsItsOwn)
{
    // The item lines count from 1 and the model from 0, so @@2 and @@6 are the anchors 1 and 5.
    // Deleting symbols 1 and 2 drops the first item and moves the second from 5 to 3, which means
    // its line must be rewritten as well.
    Compile(QStringLiteral(" 1234 | 5 $ "),
            {QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}"), QStringLiteral("Often@@6(0.00,0.00) = HuanQi, {}")});
    ASSERT_EQ(AttachmentAnchors(), (std::vector<int32_t>{1, 5}));
    ASSERT_TRUE(Edit(DelRange(TQvRange::Create(1, 2))));
    EXPECT_EQ(Voice(), QStringLiteral(" 14 | 5 $ "));
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{3}));
}

TEST_F(PlanDeleteTest, TheSelectionGoesAndTheCaretStandsAtItsHead)
{
    // The selection is set up in both directions, because the caret must end at the earlier
    // position whichever end was given first.
    for (bool bInvert : {false, true}) {
        SCOPED_TRACE(bInvert);
        Compile(QStringLiteral(" 1234 | 5 $ "));
        TrecVyx4CaretPos_Index a{0, true}, b{3, true}; // selects 2, 3 and 4
        Model->InternalStatus.Selection.Initialize(bInvert ? b : a, bInvert ? a : b);
        ASSERT_TRUE(Edit(DelSelection()));
        EXPECT_EQ(Voice(), QStringLiteral(" 1 | 5 $ "));
        EXPECT_TRUE(Model->Selection_IsEmpty());
        EXPECT_EQ(Caret().BasicIndex, 0);
        EXPECT_TRUE(Caret().bRight);
    }
    // The closing Return stays when the selection reaches it; alone it is refused.
    Compile(QStringLiteral(" 12 | 34 $ "));
    // The selection covers 3 to 5, the notes 3 and 4 and the closing Return. Only the notes go, so
    // the Return moves down to index 3, where the caret then stands.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{3, false}, TrecVyx4CaretPos_Index{5, true});
    ASSERT_TRUE(Edit(DelSelection()));
    EXPECT_EQ(Voice().simplified(), QStringLiteral("12 | $"));
    EXPECT_EQ(Caret().BasicIndex, 3);
    EXPECT_TRUE(Model->Selection_Check(false));
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{3, false}, TrecVyx4CaretPos_Index{3, true});
    EXPECT_FALSE(Edit(DelSelection()));
    // Not while a symbol is highlighted, not without a selection.
    Compile(QStringLiteral(" 1234 $ "));
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    // The selected notes could be deleted by themselves, so the refusal comes from the highlight
    // alone. It is cleared before the last case so that the missing selection is the only reason
    // left there.
    Model->InternalStatus.Highlight.InitializeToBasic(0);
    EXPECT_FALSE(Edit(DelSelection()));
    Model->InternalStatus.Highlight.Clear();
    SetCaret(1, true);
    EXPECT_FALSE(Edit(DelSelection()));
}

TEST_F(PlanDeleteTest, TheReturnEndingALineGoesButNeverTheClosingOne)
{
    Compile(QStringLiteral(" 12 $ \r 34 $ "));
    ASSERT_EQ(Model->GetLinesCount(), 2);
    // The line index is captured by value, since the planner is run after returnOf has returned.
    auto returnOf = [](int32_t ALine) {
        return [ALine](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanDeleteReturn_FromLineIndex(M, ALine, I);
        };
    };
    EXPECT_FALSE(Edit(returnOf(1)));
    EXPECT_FALSE(Edit(returnOf(2)));
    EXPECT_FALSE(Edit(returnOf(-1)));
    ASSERT_TRUE(Edit(returnOf(0)));
    // Only the Return at index 2 goes: six symbols become five, and the notes of both lines stand
    // in one line.
    EXPECT_EQ(Model->Basic_GetCount(), 5);
    EXPECT_EQ(Model->GetLinesCount(), 1);
    // The caret's line; a selection refuses.
    Compile(QStringLiteral(" 12 $ \r 34 $ "));
    SetCaret(1, true);
    auto caretLine = [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanDeleteReturn_FromCaretLine(M, I);
    };
    // The selection lies wholly inside the first line, and still the caret form refuses it.
    // Setting the caret again drops the selection and lets the same planner succeed.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    EXPECT_FALSE(Edit(caretLine));
    SetCaret(1, true);
    ASSERT_TRUE(Edit(caretLine));
    EXPECT_EQ(Model->GetLinesCount(), 1);
}

TEST_F(PlanDeleteTest, DeletingLinesKeepsTheClosingSymbol)
{
    // Lines is a first line and a count. When a later line remains, the Return of the deleted line
    // goes too; when the range reaches the end of the score, the last symbol is kept, since the
    // score must not become empty.
    const struct
    {
        const char *Voice;
        TQvRange Lines;
        const char *After;
    } rows[] = {
        {" 12 $ \r 34 $ ", TQvRange::Create(0, 2), " $ "},
        {" 12 $ \r 34 $ ", TQvRange::Create(0, 1), " 34 $ "},
        {" 12 $ \r 34 $ \r 56 $ ", TQvRange::Create(1, 1), " 12 $ \r 56 $ "},
        // A score without a closing Return keeps its last note.
        {" 1 2 ", TQvRange::Create(0, 1), " 2 "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        Compile(QString::fromUtf8(row.Voice));
        ASSERT_TRUE(Edit(DelLines(row.Lines)));
        // simplified() turns each run of blanks and CRs into one space, so the symbols and their
        // order are compared but not the blanks left between them.
        EXPECT_EQ(Voice().simplified(), QString::fromUtf8(row.After).simplified());
    }
    // Nothing to delete when the closing symbol is all there is; bad line ranges.
    Compile(QStringLiteral(" $ "));
    EXPECT_FALSE(Edit(DelLines(TQvRange::Create(0, 1))));
    Compile(QStringLiteral(" 12 $ "));
    EXPECT_FALSE(Edit(DelLines(TQvRange::Create(1, 1))));
    EXPECT_FALSE(Edit(DelLines(TQvRange::Invalid())));
}

TEST_F(PlanDeleteTest, DeletingTheSelectedLinesLeavesTheCaretWhereItWas)
{
    Compile(QStringLiteral(" 12 $ \r 34 $ \r 56 $ "));
    // Selecting one symbol is enough to delete its whole line: symbol 3 is the first note of the
    // second line, and 3 to 5 go. Index 3 is then the first note of the line that followed.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{3, false}, TrecVyx4CaretPos_Index{3, true});
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return DeleteLines_Selection(M, I, S);
    }));
    EXPECT_EQ(Voice().simplified(), QStringLiteral("12 $ 56 $"));
    EXPECT_TRUE(Model->Selection_IsEmpty());
    EXPECT_EQ(Caret().BasicIndex, 3);
    // A caret the shorter score no longer reaches stands before the closing Return.
    Compile(QStringLiteral(" 12 $ "));
    // The selection ends at index 1, but only the Return at index 0 is left, so the caret has to
    // be brought back to its left side.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return DeleteLines_Selection(M, I, S);
    }));
    EXPECT_EQ(Voice().simplified(), QStringLiteral("$"));
    EXPECT_EQ(Caret().BasicIndex, 0);
    EXPECT_FALSE(Caret().bRight);
}

// ---------------------------------------------------------------------------------
// Lyric verses

TEST_F(PlanDeleteTest, WithoutTheLockNoVerseIsTouched)
{
    ViewStatus().LyricLockMode = llmNo;
    CompileWithWords(QStringLiteral(" 1234 $ "), QStringLiteral("W1: a b c d"));
    ASSERT_EQ(Lyrics(), (QStringList{"0:a", "1:b", "2:c", "3:d"}));
    // This cuts out the text between the two section names, so the comparison after the edit
    // covers every character of the verses, blank lines included.
    const QString words = Doc->ABCText().section(QStringLiteral(".Words"), 1).section(QStringLiteral(".Attachments"), 0, 0);
    SetCaret(1, true);
    ASSERT_TRUE(Edit(DelKey(true)));
    EXPECT_EQ(Voice(), QStringLiteral(" 134 $ "));
    EXPECT_EQ(Doc->ABCText().section(QStringLiteral(".Words"), 1).section(QStringLiteral(".Attachments"), 0, 0), words);
    // A replacement in the verses would start behind the section name. The items count in the text
    // before the edit, while the name is looked up in the shorter text after it, which makes the
    // bound a little stricter.
    for (const TrecVyx4ABCTextReplaceItem &item : LastItems)
        EXPECT_LT(item.TextRange.StartIndex, Doc->ABCText().indexOf(QStringLiteral(".Words")));
}

TEST_F(PlanDeleteTest, UnderTheLockADeletedNotesLyricGoesAndTheOthersStay)
{
    // Deleting the second of four notes shows the difference. In the first row "b" goes with its
    // note, and "c" and "d" move down with theirs. In the second the verse text stays, so "b"
    // falls to the note that used to carry "c".
    const struct
    {
        TVyx4LyricLockMode Mode;
        QStringList After;
    } rows[] = {
        {llmYes, {"0:a", "1:c", "2:d"}},
        // The verse surrounds the deleted note: it keeps its text, so its lyrics flow on.
        {llmAuto, {"0:a", "1:b", "2:c"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.Mode));
        ViewStatus().LyricLockMode = row.Mode;
        CompileWithWords(QStringLiteral(" 1234 $ "), QStringLiteral("W1: a b c d"));
        SetCaret(1, true);
        ASSERT_TRUE(Edit(DelKey(true)));
        // Three notes remain, so three lyrics are compared. What the verse text holds beyond them
        // is left open.
        EXPECT_EQ(Lyrics().mid(0, 3), row.After);
    }
}

} // namespace
