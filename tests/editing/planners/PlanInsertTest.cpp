// Inserting basic symbols through the edit road (plan, apply, compile, select): typing
// notes and barlines, the automatic barline of note entry, accompaniment markers, meters
// and texts at the caret, Returns and page breaks, and what the caret forms refuse.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Text.h"

namespace {

using kvtest::PlanTest;

// Builds the note from defaults and sets only the pitch, so the tests differ in the digit alone;
// the other two pitch arguments stay 0 for each note typed here.
TrecVyx4MusicPureNote Note(int32_t ADigit)
{
    TrecVyx4MusicPureNote n;
    n.SetToDefault();
    n.SetPitch(ADigit, 0, 0);
    return n;
}

// Typing one note at the caret; the barline flag goes to *ABarline when asked for.
PlanTest::TPlanner TypeNote(int32_t ADigit, bool *ABarline = nullptr)
{
    // The lambda keeps the raw pointer, not a copy of the flag. The bool it points to must still
    // exist when the planner runs, which holds in these tests because they pass a local and call
    // Edit in the same scope.
    return [ADigit, ABarline](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        bool barline = false;
        const bool ok = CanInsertSymbol_PureNote_Caret(M, Note(ADigit), I, barline, S);
        // The flag is copied out whatever the planner answered, and its local starts at false. A
        // caller that reads true therefore knows the planner set it during this call.
        if (ABarline)
            *ABarline = barline;
        return ok;
    };
}

// The barline kind is fixed to blsNormal here; the table of caret inserts below uses blsFinal to
// cover another kind.
PlanTest::TPlanner TypeBarline()
{
    return [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanInsertSymbol_Barline_Caret(M, blsNormal, I, S);
    };
}

PlanTest::TPlanner TypeReturn()
{
    return [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanInsertSymbol_Return_Caret(M, I, S);
    };
}

class PlanInsertTest : public PlanTest
{};

// ---------------------------------------------------------------------------------
// Typing notes and barlines

TEST_F(PlanInsertTest, NotesTypedInARowMakeOneTokenAndABarlineFollowsTheLastNote)
{
    Compile(QStringLiteral(" $ "));
    // The Return is the only symbol, at index 0. A caret on its left side makes the first typed
    // note index 0 and pushes the Return to 1.
    SetCaret(0, false);
    // The steps build on each other in one model without a new compile, so each Voice is the text
    // left by all steps so far. The caret is expected right of the symbol just typed: after 5, 6
    // and 7 it stands right of index 2.
    const struct
    {
        PlanTest::TPlanner Planner;
        const char *Voice;
        int32_t CaretRightOf;
    } steps[] = {
        {TypeNote(5), " 5 $ ", 0},    {TypeNote(6), " 56 $ ", 1},        {TypeNote(7), " 567 $ ", 2},
        {TypeNote(1), " 5671 $ ", 3}, {TypeBarline(), " 5671 |  $ ", 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Voice);
        // ASSERT rather than EXPECT, because each later step starts from the text and the caret
        // this one leaves behind.
        ASSERT_TRUE(Edit(step.Planner));
        EXPECT_EQ(Voice(), QString::fromUtf8(step.Voice));
        EXPECT_EQ(Caret().BasicIndex, step.CaretRightOf);
        EXPECT_TRUE(Caret().bRight);
        EXPECT_TRUE(Model->Selection_IsEmpty());
    }
    // Notes 5 6 7 1 hold indexes 0 to 3 although they form one token, so the barline is symbol 4
    // and the Return moves to 5.
    EXPECT_EQ(Model->Basic_GetSymbolType(4), sbstBarline);
    EXPECT_EQ(Model->Basic_GetSymbolType(5), sbstReturn);
}

TEST_F(PlanInsertTest, TheFirstSymbolOfAnEmptyVoiceSectionIsAppendedToIt)
{
    Compile(QString());
    ASSERT_TRUE(Model->Basic_IsEmpty());
    ASSERT_TRUE(Edit(TypeNote(3)));
    // Guards the lookups below, which read index 0 and the last index of a score that was empty
    // before the edit.
    ASSERT_GE(Model->Basic_GetCount(), 1);
    EXPECT_EQ(Model->Basic_GetSymbolType(0), sbstNote);
    EXPECT_TRUE(Voice().contains(u'3'));
    // The appended line closes with a Return of its own.
    EXPECT_EQ(Model->Basic_GetSymbolType(Model->Basic_GetLast()), sbstReturn);
}

TEST_F(PlanInsertTest, AReturnInAnEmptyScoreLeavesTheDefaultSelection)
{
    Compile(QString());
    // The caret is first put at index 3, which an empty score does not have. The comparison below
    // then shows that the planner resets the selection instead of handing back the one it found.
    Model->InternalStatus.Selection.InitializeToEmpty(3, true);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Plan and apply run as separate steps here, so that the planned selection can be compared
    // before anything changes the model.
    ASSERT_TRUE(Plan(TypeReturn(), items, selection));
    TrecVyx4Selection expected;
    expected.SetToDefault();
    EXPECT_TRUE(kvtest::PlanSameSelection(selection, expected));
    ApplyAndCompile(items, &selection);
    EXPECT_EQ(Model->Basic_GetSymbolType(0), sbstReturn);
}

// ---------------------------------------------------------------------------------
// The automatic barline

TEST_F(PlanInsertTest, AFullMeasureGetsABarlineBeforeTheFirstNoteOfABeatGroup)
{
    ApplicationOptions().General.bAutoInsertBarline = true;
    // Both rows start with the same full measure, 1234, and differ only in the count of notes
    // already typed. With 0 the barline becomes symbol 4 and the new note symbol 5; with 2 the
    // note joins the token as symbol 4 and no barline comes.
    const struct
    {
        int32_t TypedNoteCount;
        const char *Voice;
        bool Barline;
        int32_t CaretRightOf;
    } rows[] = {
        {0, " 1234 | 5 $ ", true, 5},
        {2, " 12345 $ ", false, 4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        Compile(QStringLiteral(" 1234 $ "));
        SetCaret(3, true);
        // Set after the compile and the caret move, directly before the edit that depends on it.
        TypedNoteCount() = row.TypedNoteCount;
        // Starts at the opposite of the expected value, so the check below can pass only if the
        // planner lambda ran and wrote the flag.
        bool barline = !row.Barline;
        ASSERT_TRUE(Edit(TypeNote(5, &barline)));
        EXPECT_EQ(barline, row.Barline);
        EXPECT_EQ(Voice(), QString::fromUtf8(row.Voice));
        EXPECT_EQ(Caret().BasicIndex, row.CaretRightOf);
        EXPECT_TRUE(Caret().bRight);
        // The caret must stand right of the note and not of the barline put in before it.
        EXPECT_EQ(Model->Basic_GetSymbolType(row.CaretRightOf), sbstNote);
    }
}

TEST_F(PlanInsertTest, TheAutomaticBarlineNeedsTheOptionAFullMeasureAndAMeter)
{
    // The first row is the only one with a full measure that lacks its barline, and also the only
    // one with the option off. That is why the planner's own answer can be expected as the negated
    // option; a new row that breaks this pairing needs a column of its own.
    const struct
    {
        bool bOption;
        const char *Voice;
        int32_t CaretRightOf;
    } rows[] = {
        {false, " 1234 $ ", 3},    // option off: the measure is full, but note entry adds none
        {true, " 123 $ ", 2},      // the measure is not full
        {true, " 1234 | $ ", 4},   // a barline is already left of the caret
        {true, " 0/4 1234 $ ", 4}, // a free meter never fills
        {true, " 0/4 12345678 $ ", 8},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        ApplicationOptions().General.bAutoInsertBarline = row.bOption;
        // A count of 0 is the value that did bring the barline in the test above, so here the
        // count cannot be the reason for its absence.
        TypedNoteCount() = 0;
        Compile(QString::fromUtf8(row.Voice));
        SetCaret(row.CaretRightOf, true);
        TVyx4ABCTextReplaceItems items;
        TrecVyx4Selection selection;
        // The planner itself asks only the measure; the option is note entry's.
        EXPECT_EQ(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                          TrecVyx4Selection &S) { return CanAutoInsertBarline_Caret(M, I, S); },
                       items, selection),
                  !row.bOption);
        // Starts at true, so the expected false has to come from the typed note.
        bool barline = true;
        ASSERT_TRUE(Edit(TypeNote(5, &barline)));
        EXPECT_FALSE(barline);
        // Exactly one symbol goes in, so the caret moves on by one. In the row with 0/4 the meter
        // itself is symbol 0, which puts the fourth note at index 4 and the new one at 5.
        EXPECT_EQ(Caret().BasicIndex, row.CaretRightOf + 1);
    }
}

TEST_F(PlanInsertTest, AnAccompanimentMarkerWithTheAutomaticBarlineMovesLaterAnchorsOneFurther)
{
    ApplicationOptions().General.bAutoInsertBarline = true;
    // The number after "@@" counts symbols from 1, while the anchors read back count from 0: "@@6"
    // is index 5, the Return, and "@@2" is index 1, the second note. One lies behind the caret
    // position and one before it, so both the shift and its absence are tested.
    const QStringList attachments = {
        QStringLiteral("Text@@6(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@@2(0.00,-2.00) = AttachText1, b, {}, [], $FF000000, True, False"),
    };
    // The order of the two new symbols depends on the marker. An end marker stays with the full
    // measure, so it is symbol 4 and the barline 5; a start marker opens the next measure, so the
    // barline is 4 and the marker 5.
    const struct
    {
        bool bEnd;
        const char *Voice;
    } rows[] = {
        {true, " 1234  )  | 5 $ "},
        {false, " 1234  |  ( 5 $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        Compile(QStringLiteral(" 1234 5 $ "), attachments);
        // Checks the starting anchors, so that a wrong result below can be blamed on the edit and
        // not on how the attachment lines were read.
        ASSERT_EQ(AttachmentAnchors(), (std::vector<int32_t>{5, 1}));
        SetCaret(3, true);
        const bool bEnd = row.bEnd;
        ASSERT_TRUE(Edit([bEnd](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return CanInsertSymbol_AccompMarker_Caret(M, bEnd, I, S);
        }));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.Voice));
        // The "@@n" of the shift is one higher than a single symbol's shift: 6 + 2.
        ASSERT_EQ(AttachmentLines().size(), 2);
        EXPECT_TRUE(AttachmentLines()[0].startsWith(QStringLiteral("Text@@8("))) << AttachmentLines()[0].toStdString();
        EXPECT_TRUE(AttachmentLines()[1].startsWith(QStringLiteral("Text@@2("))) << AttachmentLines()[1].toStdString();
        // Two symbols went in before the Return, so its item goes from index 5 to 7. The item on
        // the second note lies left of the caret and stays at 1.
        EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{7, 1}));
        // Index 5 is the second of the two new symbols in both rows: the barline in the first, the
        // marker in the second.
        EXPECT_EQ(Caret().BasicIndex, 5);
        EXPECT_TRUE(Caret().bRight);
    }
}

TEST_F(PlanInsertTest, ATypedNoteRewritesOnlyTheAnchorsItWouldMove)
{
    // Anchors counted from a later measure still name their symbols once a note went in
    // before them: only the note's own measure and absolute anchors are rewritten. Before
    // an opening barline the note makes a measure of its own, and every later measure is
    // counted one on: then every later anchor is rewritten. Either way each item lands on
    // the symbol it was on.
    ApplicationOptions().General.bAutoInsertBarline = false;
    // The five lines mix the ways to write an anchor: measure and position ("@1,2"), a measure
    // with a trailing R ("@2R") and the absolute count ("@@6"). The Kept flags in the rows below
    // follow this order.
    const QStringList bars = {
        QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, b, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@3,2(0.00,-2.00) = AttachText1, c, {}, [], $FF000000, True, False"),
        QStringLiteral("Often@2R(0.00,-2.00) = HuanQi, {}, [], $FF000000, True"),
        QStringLiteral("Text@@6(0.00,-2.00) = AttachText1, d, {}, [], $FF000000, True, False"),
    };
    // Each row types one note at another caret position. In the third, the note enters the second
    // bar: "@1,2" lies before it and "@3,2" counts from a later bar, so both lines stay, while
    // "@2,1", "@2R" and "@@6" must be rewritten.
    const struct
    {
        const char *Where;
        const char *Voice;
        int32_t Caret;
        bool bRight;
        std::vector<bool> Kept; // the lines left as they were
    } rows[] = {
        {"inside the first bar", " 12 | 34 | 56 $ ", 0, true, {false, true, true, true, false}},
        {"at the start", " 12 | 34 | 56 $ ", 0, false, {false, true, true, true, false}},
        {"at the start of the second bar", " 12 | 34 | 56 $ ", 2, true, {true, false, true, false, false}},
        {"at the end of the first bar", " 12 | 34 | 56 $ ", 1, true, {true, true, true, true, false}},
        {"before an opening barline", " | 12 | 34 | 56 $ ", 0, false, {false, false, false, false, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Where);
        Compile(QString::fromUtf8(row.Voice), bars);
        // Anchors and lines are both taken before the edit, because the test compares two separate
        // things: where an item lands and whether its text was touched.
        const std::vector<int32_t> before = AttachmentAnchors();
        const QStringList linesBefore = AttachmentLines();
        ASSERT_EQ(before.size(), size_t(5));
        SetCaret(row.Caret, row.bRight);
        // Must be read before the edit, which moves the caret. It is the first index expected to
        // shift.
        const int32_t at = Model->GetCaretRightPos();
        ASSERT_TRUE(Edit(TypeNote(7)));
        std::vector<int32_t> expected = before;
        // Anchors at or behind the insertion point move by one and earlier ones stay. With the
        // insertion at index 1, an anchor on 1 becomes 2 and one on 0 remains. One step is enough
        // because the automatic barline is switched off, so a single symbol goes in.
        for (int32_t &b : expected)
            if (b >= at)
                ++b;
        EXPECT_EQ(AttachmentAnchors(), expected);
        const QStringList lines = AttachmentLines();
        ASSERT_EQ(lines.size(), linesBefore.size());
        // Compared in both directions: a line rewritten without need fails just as one left alone
        // that should have changed. The symbol a line lands on was already checked above, so this
        // is about the text only.
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i] == linesBefore[i], row.Kept[size_t(i)]) << lines[i].toStdString();
    }
}

// ---------------------------------------------------------------------------------
// Meters, texts and markers at the caret

TEST_F(PlanInsertTest, CaretInsertsPlaceTheirSymbolAndMoveTheCaretPastIt)
{
    // Each insert happens in the middle of the token 1234 and has to split it. The new symbol
    // becomes index 2, between note 2 at index 1 and note 3, which moves to 3.
    const struct
    {
        const char *Name;
        PlanTest::TPlanner Planner;
        const char *Voice;
        TVyx4SymbolType Kind;
    } rows[] = {
        {"meter",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_Meter_Caret(M, TrecVyx4Meter::Create(3, 4), I, S);
         },
         " 12 3/4 34 $ ", sbstMeter},
        {"text",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_Text_Caret(M, QStringLiteral("abc"), I, S);
         },
         " 12 \"abc\" 34 $ ", sbstText},
        {"start marker",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_AccompMarker_Caret(M, false, I, S);
         },
         " 12 ( 34 $ ", sbstAccompMarker},
        {"barline",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_Barline_Caret(M, blsFinal, I, S);
         },
         " 12 |] 34 $ ", sbstBarline},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Compile(QStringLiteral(" 1234 $ "));
        SetCaret(1, true);
        ASSERT_TRUE(Edit(row.Planner));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.Voice));
        EXPECT_EQ(Model->Basic_GetSymbolType(2), row.Kind);
        // The caret was right of index 1 and now stands right of the new symbol, so further typing
        // continues behind it.
        EXPECT_EQ(Caret().BasicIndex, 2);
        EXPECT_TRUE(Caret().bRight);
    }
}

TEST_F(PlanInsertTest, CaretInsertsRefuseASelectionAndMetersTextsAndBarlinesAHighlight)
{
    // A selection is refused in each row; the flag tells only whether a highlighted symbol blocks
    // the insert too. Notes and markers go in despite a highlight, the other five do not.
    const struct
    {
        const char *Name;
        PlanTest::TPlanner Planner;
        bool bHighlightRefused;
    } rows[] = {
        {"note", TypeNote(5), false},
        {"marker",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_AccompMarker_Caret(M, true, I, S);
         },
         false},
        {"meter",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_Meter_Caret(M, TrecVyx4Meter::Create(3, 4), I, S);
         },
         true},
        {"text",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_Text_Caret(M, QStringLiteral("x"), I, S);
         },
         true},
        {"barline", TypeBarline(), true},
        {"return", TypeReturn(), true},
        {"page break",
         [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
             return CanInsertSymbol_PageBreak_Caret(M, false, I, S);
         },
         true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Compile(QStringLiteral(" 1234 $ "));
        TVyx4ABCTextReplaceItems items;
        TrecVyx4Selection selection;
        // Spans the first two notes, so the caret form has a real selection to refuse.
        Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index::Create(0, false),
                                                   TrecVyx4CaretPos_Index::Create(1, true));
        EXPECT_FALSE(Plan(row.Planner, items, selection));
        // Puts a plain caret back first, so that the highlight set next is the only thing left
        // that can make the planner refuse.
        SetCaret(1, true);
        Model->InternalStatus.Highlight.InitializeToBasic(0);
        // Only planned and not applied, so the row can expect success without the model being
        // changed.
        EXPECT_EQ(Plan(row.Planner, items, selection), !row.bHighlightRefused);
    }
}

TEST_F(PlanInsertTest, ATextThatWouldNotReadBackAsOneSymbolIsRefused)
{
    // The attachment sits on index 1, the place where the text will go in, so the successful
    // insert at the end also shows that the anchor is pushed on.
    Compile(QStringLiteral(" 12 $ "),
            {QStringLiteral("Text@@2(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False")});
    TVyx4ABCTextReplaceItems items;
    TrecVyx4SymbolText rec;
    for (const char *bad : {"a b", "a\rb", "a//b", "a/*b"}) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromUtf8(bad);
        EXPECT_FALSE(CanInsertSymbol_Text(*Model, 1, text, items));
        // A refusal must leave no half-made replacement behind. The list is shared by both calls
        // and the whole loop, so a leftover item would also fail the checks that follow.
        EXPECT_TRUE(items.empty());
        rec.Initialize(text);
        EXPECT_FALSE(CanEditSymbol_Text(*Model, setAdd, 1, items, rec));
        EXPECT_TRUE(items.empty());
    }
    // Escaped, the same words read back.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        // Uses the form that takes an index instead of the caret, hence the unnamed selection
        // parameter. The text goes in before the symbol at index 1.
        return CanInsertSymbol_Text(M, 1, ABC_EscapeText(QStringLiteral("a b"), true), I);
    }));
    EXPECT_EQ(Model->Basic_GetSymbolType(1), sbstText);
    // The item still hangs on note 2, which moved from index 1 to 2 when the text took its place.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{2}));
}

// ---------------------------------------------------------------------------------
// Returns and page breaks

TEST_F(PlanInsertTest, AReturnStartsANewTextLineAndTheCaretStandsLeftOfTheSymbolAfterIt)
{
    Compile(QStringLiteral(" 12 $ "));
    SetCaret(1, true);
    ASSERT_TRUE(Edit(TypeReturn()));
    // The new Return closes the line of notes 1 2, and the old one is left alone on the next line,
    // behind the line break.
    EXPECT_EQ(Voice(), QStringLiteral(" 12 $ \r $ "));
    // Indexes 0 and 1 are the notes and 2 is the new Return, so the caret stands left of the old
    // Return, now at 3.
    EXPECT_EQ(Caret().BasicIndex, 3);
    EXPECT_FALSE(Caret().bRight);
    EXPECT_EQ(Model->Basic_GetSymbolType(2), sbstReturn);
}

TEST_F(PlanInsertTest, AReturnKeepsItsParagraphsJustificationAndIndent)
{
    // The paragraph of notes 1 2 3 4 is justified and indented; its Return closes it.
    Compile(QStringLiteral(" 1234 $(True,5.00,1.50) "));
    // Copied before the edit and used as the expected value, so the test does not depend on how
    // the numbers in the source text are read.
    const TrecVyx4SymbolReturnPrivateOptions old = Model->Paragraph_GetPrivateOptions(0);
    ASSERT_TRUE(old.bJustifyHorz);
    // An indent of zero could not be told from a default, and the comparison below would then
    // prove nothing.
    ASSERT_GT(old.IndentValue, 0.0f);
    SetCaret(1, true);
    ASSERT_TRUE(Edit(TypeReturn()));
    // The cut falls after note 2, so index 2 is the new Return that closes the first half. It has
    // to carry the options that so far stood only on the Return closing the whole paragraph.
    const auto *cut = Symbol_As<TVyx4SymbolReturn>(Model->Basic_GetSymbol(2));
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->SymbolRec.PrivateOptions.bJustifyHorz);
    EXPECT_FLOAT_EQ(cut->SymbolRec.PrivateOptions.IndentValue, old.IndentValue);
    // The gap and the other flags start from their defaults.
    EXPECT_FLOAT_EQ(cut->SymbolRec.PrivateOptions.ParagraphGapCoef, 1.0f);
    EXPECT_FALSE(cut->SymbolRec.PrivateOptions.bPageBreak);
}

TEST_F(PlanInsertTest, APageBreakIsAReturnThatBreaksThePage)
{
    // Both values are run, so a flag that is ignored or fixed inside the planner fails in one of
    // the two passes.
    for (bool bJustifyVert : {false, true}) {
        SCOPED_TRACE(bJustifyVert);
        Compile(QStringLiteral(" 12 $ "));
        SetCaret(0, true);
        ASSERT_TRUE(Edit([bJustifyVert](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return CanInsertSymbol_PageBreak_Caret(M, bJustifyVert, I, S);
        }));
        // The caret stood right of index 0, so the break is symbol 1 and note 2 moves to index 2,
        // where the caret waits on its left side.
        const auto *mark = Symbol_As<TVyx4SymbolReturn>(Model->Basic_GetSymbol(1));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->SymbolRec.PrivateOptions.bPageBreak);
        EXPECT_EQ(mark->SymbolRec.PrivateOptions.bJustifyVert, bJustifyVert);
        EXPECT_EQ(Caret().BasicIndex, 2);
        EXPECT_FALSE(Caret().bRight);
    }
}

TEST_F(PlanInsertTest, AReturnAppendedAfterALastSymbolThatIsNoReturnKeepsTheSelection)
{
    Compile(QStringLiteral(" 12 "));
    // Confirms that compiling adds no Return to a voice that ends without one; otherwise the caret
    // below would not stand behind the last symbol.
    ASSERT_EQ(Model->Basic_GetCount(), 2);
    SetCaret(1, true);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    ASSERT_TRUE(Plan(TypeReturn(), items, selection));
    // Nothing follows the appended Return, so there is no next symbol for the caret to stand left
    // of. The model's selection still serves as the expected value because the plan was never
    // applied.
    EXPECT_TRUE(kvtest::PlanSameSelection(selection, Model->InternalStatus.Selection));
}

TEST_F(PlanInsertTest, AReturnIfOverWidthOnlyBreaksAnOverWideLine)
{
    Compile(QStringLiteral(" 1234 $ "));
    SetCaret(3, true);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Four notes fit the width easily, so the planner must refuse although the caret is in a valid
    // place.
    EXPECT_FALSE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                         TrecVyx4Selection &S) { return CanInsertReturnIfOverWidth(M, I, S); },
                      items, selection));

    // Notes whose advances are locked wide enough run past the layout width.
    QString wide;
    // The loop gives notes 0 to 59 without a barline between them, so they stay one measure that
    // cannot be split at a bar.
    for (int32_t i = 0; i < 60; ++i)
        wide += QStringLiteral("5{C:4.000} ");
    Compile(QStringLiteral(" ") + wide + QStringLiteral("$ "));
    // Looked up through the last note, the one the caret will stand behind, so the line tested for
    // width is the line the planner is asked about.
    const int32_t line = Model->GetLineIndexFromBasicIndex(59);
    ASSERT_GE(line, 0);
    // One measure wider than the layout keeps a line of its own.
    ASSERT_TRUE(Model->Line_IsOverWidth(line));
    SetCaret(59, true);
    EXPECT_TRUE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                        TrecVyx4Selection &S) { return CanInsertReturnIfOverWidth(M, I, S); },
                     items, selection));
}

} // namespace
