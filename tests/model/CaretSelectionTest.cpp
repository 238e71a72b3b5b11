// The caret and the selection: every move kind, the remembered column of vertical runs,
// caret geometry, the selection's ranges, its correction after a rebuild and the
// rectangles that show it.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "support/GlobalState.h"
#include "support/QtPrinters.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

using TCaret = TrecVyx4CaretPos_Index;

TCaret L(int32_t AIndex)
{
    return TCaret::Create(AIndex, false);
}
TCaret R(int32_t AIndex)
{
    return TCaret::Create(AIndex, true);
}

std::string CaretText(const TCaret &C)
{
    return std::to_string(C.BasicIndex) + (C.bRight ? "R" : "L");
}

// Lines of the score the moves walk:
//   L0  0..10  1 2 3 4 | 5 6 7 1' | $
//   L1 11..14  2 2 | $                      a short line
//   L2 15..25  5 6 7 1 | 2 3 4 5 | $        its Return breaks the page
//   L3 26      $                            an empty line with an indent
//   L4 27..31  3 4 | 5 $                    the closing Return
// Measures: 0..4, 5..9, 11..13, 15..19, 20..24, 27..29, 30.
const char *const CaretVoice = "1 2 3 4 | 5 6 7 1' | $\r\n"
                               "2 2 | $\r\n"
                               "5 6 7 1 | 2 3 4 5 | $(False,0,1,True)\r\n"
                               "$(False,10.00,1)\r\n"
                               "3 4 | 5 $";

class CaretSelectionTest : public kvtest::CompiledModelTest
{
protected:
    void CompileVoice(const QString &AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        CompileText(doc.ToText());
    }

    void SetCaret(const TCaret &C) { Model->InternalStatus.Selection.InitializeToEmpty(C); }
    void SetSelection(const TCaret &AStart, const TCaret &AEnd)
    {
        Model->InternalStatus.Selection.Initialize(AStart, AEnd);
    }

    // One key press: the move planned from the model's caret and stored back on success.
    std::string Move(TVyx4MoveDirection AKind)
    {
        TCaret c;
        Model->Selection_GetCaretPos(c);
        TCaret n;
        if (!Model->CanMoveCaret(c, AKind, n))
            return "false";
        SetCaret(n);
        return CaretText(n);
    }
};

TEST_F(CaretSelectionTest, TheFixtureHasItsLinesAndMeasures)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    ASSERT_EQ(Model->Basic_GetCount(), 32);
    ASSERT_EQ(Model->GetLinesCount(), 5);
    const TQvRange lines[] = {TQvRange::Create2(0, 10), TQvRange::Create2(11, 14), TQvRange::Create2(15, 25),
                              TQvRange::Create2(26, 26), TQvRange::Create2(27, 31)};
    for (int32_t l = 0; l < 5; ++l)
        EXPECT_EQ(Model->Line_GetBasicIndexRange(l), lines[l]) << l;
    EXPECT_TRUE(Model->Line_IsEmpty(3));
    EXPECT_EQ(Model->GetMeasuresCount(), 7);
    // The page break after line 2.
    ASSERT_EQ(Model->GetPagesCount(), 2);
    EXPECT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create2(3, 4));
}

// ---------------------------------------------------------------------------------
// Moves

TEST_F(CaretSelectionTest, EveryMoveKindFromLinesAndTheirEnds)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    struct Row
    {
        TCaret From;
        TVyx4MoveDirection Kind;
        const char *To;
    };
    const Row rows[] = {
        // Left from the left side in a line: the same gap; from the right side: one on.
        {L(2), mdLeft, "1R"},
        {R(2), mdLeft, "1R"},
        {L(0), mdLeft, "0L"},
        {R(0), mdLeft, "0L"},
        // From a line's first symbol over the Return to the previous line's end ...
        {L(11), mdLeft, "9R"},
        {R(11), mdLeft, "11L"},
        // ... and onto the Return of an empty line.
        {L(27), mdLeft, "26L"},
        {L(26), mdLeft, "24R"},
        // Right: within a line, over a Return to the next line's start; the document's
        // closing Return is never passed.
        {L(2), mdRight, "2R"},
        {R(2), mdRight, "3R"},
        {R(9), mdRight, "11L"},
        {L(10), mdRight, "11L"},
        {L(26), mdRight, "27L"},
        {R(30), mdRight, "30R"},
        {L(31), mdRight, "31L"},
        {L(27), mdRight, "27R"},
        // A caret past the end reads as (last, right).
        {L(40), mdLeft, "30R"},
        {R(40), mdNone, "31R"},
        // Line starts and ends.
        {R(13), mdLineStart, "11L"},
        {L(11), mdLineEnd, "13R"},
        {L(26), mdLineEnd, "26L"},
        {L(27), mdLineEnd, "30R"},
        {R(3), mdLineEnd, "9R"},
        {R(20), mdDocStart, "0L"},
        {R(3), mdDocEnd, "30R"},
        // Measures: none for a Return; the first and last measure stay.
        {R(1), mdNextMeasure, "5R"},
        {R(6), mdPrevMeasure, "0R"},
        {R(12), mdPrevMeasure, "5R"},
        {L(0), mdPrevMeasure, "0L"},
        {R(30), mdNextMeasure, "30R"},
        {L(10), mdNextMeasure, "false"},
        {L(26), mdPrevMeasure, "false"},
        // Pages: to the first symbol of the next or previous page; the last and the
        // first page stay.
        {R(5), mdNextPage, "26R"},
        {L(11), mdNextPage, "26R"},
        {R(28), mdPrevPage, "0R"},
        {R(28), mdNextPage, "28R"},
        {R(3), mdPrevPage, "3R"},
        // Up on the first line and down on the last are refused.
        {R(3), mdUp, "false"},
        {R(28), mdDown, "false"},
        {R(5), mdNone, "5R"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(CaretText(row.From) + " " + std::to_string(int(row.Kind)));
        SetCaret(row.From);
        EXPECT_EQ(Move(row.Kind), row.To);
    }
}

TEST_F(CaretSelectionTest, VerticalRunsAimAtTheColumnOfTheirFirstMove)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    ASSERT_LT(CaretMove_RememberedColumnX(), 0.0f);
    // From the long line's seventh symbol down through the short line, then down again
    // into a line laid out like the first: back at its seventh symbol.
    SetCaret(R(7));
    EXPECT_EQ(Move(mdDown), "13R");
    const float column = CaretMove_RememberedColumnX();
    EXPECT_FLOAT_EQ(column, Model->Basic_GetSymbol(7)->Pos().X);
    EXPECT_EQ(Move(mdNone), "13R");
    EXPECT_FLOAT_EQ(CaretMove_RememberedColumnX(), column);
    EXPECT_EQ(Move(mdDown), "22R");
    EXPECT_EQ(Move(mdUp), "13R");
    EXPECT_EQ(Move(mdUp), "7R");
    // Any other move ends the run; a run from the short line's end aims there.
    EXPECT_EQ(Move(mdRight), "8R");
    EXPECT_LT(CaretMove_RememberedColumnX(), 0.0f);
    SetCaret(R(13));
    EXPECT_NE(Move(mdDown), "22R");
    CaretMove_ResetRememberedColumn();

    // Down onto an empty line lands on its Return and remembers the column too.
    SetCaret(R(20));
    EXPECT_EQ(Move(mdDown), "26L");
    EXPECT_FLOAT_EQ(CaretMove_RememberedColumnX(), Model->Basic_GetSymbol(20)->Pos().X);
    CaretMove_ResetRememberedColumn();

    // From a line start the run keeps to line starts, by the model's own caret.
    SetCaret(L(15));
    EXPECT_EQ(Move(mdUp), "11L");
    EXPECT_LT(CaretMove_RememberedColumnX(), 0.0f);
    EXPECT_EQ(Move(mdUp), "0L");
    TCaret n;
    // The argument alone is no line start: the model's caret (at 3, right) decides.
    SetCaret(R(3));
    ASSERT_TRUE(Model->CanMoveCaret(L(11), mdUp, n));
    EXPECT_NE(CaretText(n), "0L");
    CaretMove_ResetRememberedColumn();
    SetCaret(L(11));
    ASSERT_TRUE(Model->CanMoveCaret(R(13), mdDown, n));
    EXPECT_EQ(CaretText(n), "15L");
}

TEST_F(CaretSelectionTest, TheEngineResetForgetsTheRememberedColumn)
{
    CaretMove_RememberedColumnX() = 12.5f;
    kvtest::ResetGlobalState();
    EXPECT_FLOAT_EQ(CaretMove_RememberedColumnX(), -1.0f);
}

TEST_F(CaretSelectionTest, ALineWithoutAClosingReturn)
{
    CompileVoice(QStringLiteral("1 2 | 3"));
    ASSERT_EQ(Model->Basic_GetCount(), 4);
    SetCaret(L(0));
    EXPECT_EQ(Move(mdLineEnd), "3R");
    EXPECT_EQ(Move(mdRight), "3R");
    EXPECT_EQ(Move(mdLineStart), "0L");
    EXPECT_EQ(Move(mdDocEnd), "3R");
    EXPECT_EQ(Move(mdDown), "false");
    TrecVyx4Selection all;
    Model->GetSelectionForAll(all);
    EXPECT_TRUE(all.CaretPos_End.EqualWith(R(3)));
}

TEST_F(CaretSelectionTest, AnEmptyScoreHasNoMoves)
{
    CompileVoice(QString());
    ASSERT_TRUE(Model->Basic_IsEmpty());
    TCaret n;
    for (TVyx4MoveDirection k : {mdNone, mdLeft, mdRight, mdUp, mdDocEnd})
        EXPECT_FALSE(Model->CanMoveCaret(L(0), k, n));
    EXPECT_EQ(Model->GetCaretEditPos(), -1);
    EXPECT_EQ(Model->GetSymbolOfCaret(), nullptr);
    EXPECT_FALSE(Model->GetBasicIndexRangeFromSelection(false).IsValid());
    EXPECT_EQ(Model->GetPageIndexOfCaret(), 0);
    int32_t raw = -1, column = -1;
    Model->GetRawColumnIndexWithCaret(raw, column);
    EXPECT_EQ(raw, 0);
    EXPECT_EQ(column, 0);
}

// ---------------------------------------------------------------------------------
// Caret queries and geometry

TEST_F(CaretSelectionTest, CaretQueries)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    SetCaret(L(11));
    EXPECT_TRUE(Model->CaretPos_IsLineStart());
    EXPECT_FALSE(Model->CaretPos_IsLineEnd());
    EXPECT_TRUE(Model->CaretPos_IsNote());
    EXPECT_EQ(Model->GetCaretEditPos(), 11);
    EXPECT_EQ(Model->GetCaretRightPos(), 11);
    EXPECT_EQ(Model->GetCaretLeftPos(), 10);
    EXPECT_EQ(Model->GetLineIndexOfCaret(), 1);
    EXPECT_EQ(Model->GetMeasureIndexOfCaret(), 2);
    EXPECT_EQ(Model->GetSymbolOfCaret(), Model->Basic_GetSymbol(11));
    int32_t raw = -1, column = -1;
    Model->GetRawColumnIndexWithCaret(raw, column);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(Model->GetPageIndexOfCaret(), 0);
    SetCaret(R(28));
    EXPECT_EQ(Model->GetPageIndexOfCaret(), 1);
    Model->GetRawColumnIndexWithCaret(raw, column);
    EXPECT_EQ(raw, 1);
    EXPECT_EQ(column, 2);
    SetCaret(R(14));
    EXPECT_TRUE(Model->CaretPos_IsLineEnd());
    EXPECT_FALSE(Model->CaretPos_IsNote());
    Model->GetRawColumnIndexWithCaret(raw, column);
    EXPECT_EQ(column, 4);
    // Right of a barline inside a line the caret stands in the next measure; a barline
    // closing its line keeps its own.
    SetCaret(R(4));
    EXPECT_EQ(Model->GetMeasureIndexOfCaret(), 1);
    EXPECT_EQ(Model->GetBarNumberOfCaretMeasure(), QStringLiteral("2"));
    TrecVyx4Meter meter;
    Model->GetMeterForCaretPos(meter);
    EXPECT_TRUE(meter.IsValid());
    SetCaret(R(13));
    EXPECT_EQ(Model->GetMeasureIndexOfCaret(), 2);
    // Past the end: the last symbol.
    SetCaret(L(50));
    EXPECT_EQ(Model->GetCaretEditPos(), 31);
    EXPECT_TRUE(Model->CaretPos_IsLineEnd());
    EXPECT_FALSE(Model->CaretPos_IsLineStart());
    EXPECT_EQ(Model->GetSongOfCaret(), 0);

    // The empty line's paragraph has an indent; a selection or a highlight hides it.
    SetCaret(L(26));
    EXPECT_TRUE(Model->CaretIsEmptyLineAndWithIndent());
    Model->InternalStatus.Highlight.InitializeToBasic(3);
    EXPECT_FALSE(Model->CaretIsEmptyLineAndWithIndent());
    EXPECT_EQ(Model->GetBasicIndexOfHighlight(), 3);
    Model->InternalStatus.Highlight.Clear();
    SetCaret(L(14));
    EXPECT_FALSE(Model->CaretIsEmptyLineAndWithIndent());

    // Note or the selection's first symbol.
    SetSelection(R(3), L(5));
    EXPECT_FALSE(Model->CaretPosIsNote_Or_SelectionStartIsNote());
    EXPECT_EQ(Model->GetSymbolOfCaret(), nullptr);
    EXPECT_EQ(Model->GetBasicIndexOfCaretOrSelectionStart(), 4);
    SetSelection(R(4), L(3));
    EXPECT_TRUE(Model->CaretPosIsNote_Or_SelectionStartIsNote());
    EXPECT_EQ(Model->GetBasicIndexOfCaretOrSelectionStart(), 3);
}

TEST_F(CaretSelectionTest, CaretGeometryAtTheDefaults)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    TrecVyx4CaretPos_PtAndSize g;
    TVyx4Symbol *s = Model->Basic_GetSymbol(5);
    const TGPRectF b = s->BoundsWithPos();
    Model->ConvertCaretInfo_IndexToPosAndSize(L(5), g);
    EXPECT_NEAR(g.Height, 6.3f, 1e-4f);
    EXPECT_NEAR(g.PtLT.PosAtPage.X, b.X, 1e-4f);
    EXPECT_NEAR(g.PtLT.PosAtPage.Y, s->Pos().Y - 4.8f, 1e-4f);
    EXPECT_EQ(g.PtLT.PageIndex, Model->GetPageIndexFromBasicIndex(5));
    Model->ConvertCaretInfo_IndexToPosAndSize(R(5), g);
    EXPECT_NEAR(g.PtLT.PosAtPage.X, b.X + b.Width + 0.5f, 1e-4f);
    // On the second page.
    Model->ConvertCaretInfo_IndexToPosAndSize(L(28), g);
    EXPECT_EQ(g.PtLT.PageIndex, 1);
    EXPECT_NEAR(g.PtLT.PosAtPage.Y, Model->Basic_GetSymbol(28)->Pos().Y - 4.8f, 1e-4f);
    // The document end is the last symbol's right side.
    TrecVyx4CaretPos_PtAndSize end, last;
    Model->ConvertCaretInfo_IndexToPosAndSize(L(32), end);
    Model->ConvertCaretInfo_IndexToPosAndSize(R(31), last);
    EXPECT_FLOAT_EQ(end.PtLT.PosAtPage.X, last.PtLT.PosAtPage.X);

    CompileVoice(QString());
    Model->ConvertCaretInfo_IndexToPosAndSize(L(0), g);
    EXPECT_EQ(g.PtLT.PageIndex, 0);
    EXPECT_NEAR(g.PtLT.PosAtPage.X, 20.0f, 1e-4f);
    EXPECT_NEAR(g.PtLT.PosAtPage.Y, 20.0f, 1e-4f);
    EXPECT_NEAR(g.Height, 6.3f, 1e-4f);
}

// ---------------------------------------------------------------------------------
// Selection

TEST_F(CaretSelectionTest, SelectionRangesInEitherDirection)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    TQvRange fwd, back;
    SetSelection(L(2), R(12));
    Model->Selection_GetBasicRange(fwd);
    SetSelection(R(12), L(2));
    Model->Selection_GetBasicRange(back);
    EXPECT_EQ(fwd, TQvRange::Create2(2, 12));
    EXPECT_EQ(back, fwd);
    TQvRange lines, paragraphs, text;
    Model->Selection_GetLineRange(lines);
    EXPECT_EQ(lines, TQvRange::Create2(0, 1));
    Model->Selection_GetParagraphRange(paragraphs);
    EXPECT_EQ(paragraphs, TQvRange::Create2(0, 1));
    Model->Selection_GetABCTextRange(text);
    EXPECT_EQ(text, Model->GetABCTextRangeFromBasicIndexRange(fwd));
    EXPECT_EQ(Model->GetBasicIndexRangeFromSelection(true), fwd);

    // Measures: a leading barline belongs to the measure before and is left out.
    TQvRange measures;
    SetSelection(L(4), R(6));
    Model->Selection_GetMeasureRange(measures);
    EXPECT_EQ(measures, TQvRange::Create(1, 1));
    SetSelection(L(3), R(6));
    Model->Selection_GetMeasureRange(measures);
    EXPECT_EQ(measures, TQvRange::Create2(0, 1));

    // Without a selection: the caret's symbol, its line, the insert position.
    SetCaret(R(12));
    EXPECT_EQ(Model->GetBasicIndexRangeFromSelection(false), TQvRange::Create(12, 1));
    EXPECT_EQ(Model->GetBasicIndexRangeFromSelection(true), TQvRange::Create(0, 32));
    Model->Selection_GetLineRange(lines);
    EXPECT_EQ(lines, TQvRange::Create(1, 1));
    Model->Selection_GetMeasureRange(measures);
    EXPECT_EQ(measures, TQvRange::Create(2, 1));
    Model->Selection_GetABCTextRange(text);
    EXPECT_EQ(text, TQvRange::Create(Model->GetABCTextInsertPosFromBasicIndex(13), 0));
}

TEST_F(CaretSelectionTest, NewSelectionsForEdits)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    TrecVyx4Selection sel;
    Model->GetSelectionForAll(sel);
    EXPECT_TRUE(sel.CaretPos_Start.EqualWith(L(0)));
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(30)));

    SetCaret(L(0));
    Model->Selection_GetNewSelectionAfterInsertSymbol(sel);
    EXPECT_TRUE(sel.IsEmpty());
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(0)));
    SetCaret(R(5));
    Model->Selection_GetNewSelectionAfterInsertSymbol(sel);
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(6)));

    SetSelection(R(8), L(2));
    Model->Selection_GetNewSelectionForClear(sel);
    EXPECT_TRUE(sel.IsEmpty());
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(8)));
    Model->Selection_GetEmpty(sel);
    EXPECT_TRUE(sel.CaretPos_Start.EqualWith(L(2)));
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(L(2)));
    Model->Selection_Clear();
    EXPECT_TRUE(Model->Selection_IsEmpty());

    Model->GetSelectionForBasicIndexRange(TQvRange::Create(30, 5), sel);
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(L(0)));
    EXPECT_TRUE(sel.IsEmpty());

    // From the highlight: right of a basic symbol, left of a Return, at an attach
    // symbol's note; without one the caret stays.
    SetCaret(R(5));
    Model->GetSelectionFromHighlight(sel);
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(5)));
    Model->InternalStatus.Highlight.InitializeToBasic(7);
    Model->GetSelectionFromHighlight(sel);
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(7)));
    EXPECT_TRUE(sel.IsEmpty());
    Model->InternalStatus.Highlight.InitializeToBasic(10);
    Model->GetSelectionFromHighlight(sel);
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(L(10)));
    Model->InternalStatus.Highlight.InitializeToPage(0);
    Model->GetSelectionFromHighlight(sel);
    EXPECT_TRUE(sel.CaretPos_End.EqualWith(R(0)));
}

TEST_F(CaretSelectionTest, SelectionCheckCorrectsOutOfRangeSelections)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    struct Row
    {
        TCaret Start, End;
        bool Ok;
        const char *Corrected;
    };
    const Row rows[] = {
        {R(31), R(31), true, "31R"},
        {L(32), L(32), false, "31R"},
        {R(40), R(40), false, "31R"},
        {L(2), R(9), true, "9R"},
        {L(2), R(40), false, "0L"},
        // A start before the buffer makes the selection empty: only its caret counts.
        {L(-3), R(2), true, "2R"},
        {L(-1), L(-1), false, "0L"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(CaretText(row.Start) + "-" + CaretText(row.End));
        SetSelection(row.Start, row.End);
        EXPECT_EQ(Model->Selection_Check(false), row.Ok);
        EXPECT_TRUE(Model->InternalStatus.Selection.CaretPos_End.EqualWith(row.End));
        EXPECT_EQ(Model->Selection_Check(true), row.Ok);
        EXPECT_EQ(CaretText(Model->InternalStatus.Selection.CaretPos_End), row.Corrected);
    }
    CompileVoice(QString());
    SetCaret(R(0));
    EXPECT_FALSE(Model->Selection_Check(true));
    EXPECT_TRUE(Model->InternalStatus.Selection.CaretPos_End.EqualWith(L(0)));
}

TEST_F(CaretSelectionTest, ASelectionOverThreeLinesGivesThreeRectangles)
{
    CompileVoice(QString::fromUtf8(CaretVoice));
    std::vector<TrecVyx4RectAtPage> rects;
    SetCaret(R(5));
    Model->GetSelectionRectArray(rects);
    EXPECT_TRUE(rects.empty());

    SetSelection(R(20), L(5));
    Model->GetSelectionRectArray(rects);
    ASSERT_EQ(rects.size(), 3u);
    // Line 0 from symbol 5 to its Return, line 1 whole, line 2 to symbol 20.
    const int32_t from[] = {5, 11, 15};
    const int32_t to[] = {10, 14, 20};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        TrecVyx4CaretPos_PtAndSize a, b;
        Model->ConvertCaretInfo_IndexToPosAndSize(L(from[k]), a);
        Model->ConvertCaretInfo_IndexToPosAndSize(R(to[k]), b);
        EXPECT_EQ(rects[k].PageIndex, 0);
        EXPECT_FLOAT_EQ(rects[k].Rect.X, a.PtLT.PosAtPage.X);
        EXPECT_FLOAT_EQ(rects[k].Rect.Y, a.PtLT.PosAtPage.Y);
        EXPECT_FLOAT_EQ(rects[k].Rect.Width, b.PtLT.PosAtPage.X - a.PtLT.PosAtPage.X);
        EXPECT_NEAR(rects[k].Rect.Height, 6.3f, 1e-4f);
        EXPECT_GT(rects[k].Rect.Width, 0.0f);
    }
}

TEST_F(CaretSelectionTest, RhythmPatternNotesAtTheCaretOrInTheSelection)
{
    CompileVoice(QStringLiteral("1_ 2_ 3 4 |"));
    SetSelection(L(0), R(1));
    EXPECT_EQ(Model->GetNoteRangeForDVGroup_CaretOrSelection(false, false), TQvRange::Create(0, 2));
    SetSelection(L(2), R(4));
    EXPECT_FALSE(Model->GetNoteRangeForDVGroup_CaretOrSelection(false, false).IsValid());
    SetCaret(R(1));
    EXPECT_EQ(Model->GetNoteRangeForDVGroup_CaretOrSelection(false, false),
              Model->GetNoteRangeForDVGroup_from(1, false, false));
}

} // namespace
