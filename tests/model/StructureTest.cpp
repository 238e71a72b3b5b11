// Paragraphs, lines and pages: the paragraph arrays and their options, the conversions
// between basic, measure, line, paragraph and page indexes, document statistics, hide
// levels, the last non-empty highlight and the skip rules of the next lyric note.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/KvEngineState.h"
#include "model/ModelInvariants.h"
#include "model/ModelTestSymbols.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

// Checks index conversions and structure queries on a score compiled from text, either a shared
// fixture or a short voice written in the test. Compiling fills Model and verifies its invariants;
// the tests then compare queries with indexes counted by hand from 0. Where particular lines,
// system lines, pages or boxes are needed, the tests overwrite those arrays after compiling,
// sources before the records derived from them, and the invariants are not checked again. The
// highlight test works on static state of TVyx4SimpleBuffer instead, which outlives a compile.
class StructureTest : public kvtest::CompiledModelTest
{
protected:
    // Hides the base method of the same name, so a compile made through this fixture also checks
    // the invariants. Calling the base method directly would skip that check.
    void CompileText(const QString &AText)
    {
        CompiledModelTest::CompileText(AText);
        ExpectModelInvariants();
    }

    // The new-document text with its voice line replaced.
    void Compile(const QString &AVoice) { CompileText(DocWithVoice(AVoice)); }

    // Lines as the line breaking would make them: each the basic range given, its
    // measures those of its symbols; then the paragraphs learn their lines again.
    void SetLines(const std::vector<TQvRange> &ABasicRanges)
    {
        // Needs a compiled score, since the Returns and measures are looked up in it. Only the two
        // line arrays are replaced here: pages and system lines keep what the compile left, so a
        // test that reads those must fill them itself.
        Model->LineInfoArray.clear();
        Model->LineRangeArray.clear();
        for (const TQvRange &r : ABasicRanges) {
            TrecVyx4LineInfoItem line;
            // The record is otherwise fresh: its boxes and base line are not set here, so tests of
            // geometry assign them afterwards.
            line.BasicIndexRange = r;
            line.bWithReturn = Model->Basic_IsReturn(r.GetEndIndex());
            line.MeasureIndexRange = Model->GetMeasureRangeFromBasicIndexRange(r);
            Model->LineInfoArray.push_back(line);
            // Entry for entry parallel to LineInfoArray, but it holds measure ranges, not basic
            // ranges.
            Model->LineRangeArray.push_back(line.MeasureIndexRange);
        }
        // Called last because the paragraphs' line ranges depend on the new lines; without it
        // Paragraph_GetLineIndexRange would still answer for the lines of the compile.
        Model->GetParagraphInfoArray();
    }

    static QString RangeText(const TQvRange &R)
    {
        // Both ends are inclusive, so a single symbol reads "15-15". An invalid range becomes "x",
        // which lets a paragraph without measures keep its place in the joined text.
        return R.IsValid() ? QStringLiteral("%1-%2").arg(R.StartIndex).arg(R.GetEndIndex()) : QStringLiteral("x");
    }

};

// ---------------------------------------------------------------------------------
// Paragraphs

TEST_F(StructureTest, ParagraphsEndAtEveryReturnAndAtTheLastSymbol)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-paragraphs.vyxabc")));
    ASSERT_EQ(Model->Basic_GetCount(), 21);
    ASSERT_TRUE(Model->BuildStatus().bParagraphs);
    QStringList basic, measures;
    for (const TrecVyx4ParagraphInfoItem &p : Model->ParagraphInfoArray) {
        basic << RangeText(p.BasicIndexRange);
        measures << RangeText(p.MeasureIndexRange);
    }
    // Returns stand at 6, 14 and 15 and each closes its own paragraph as the last symbol of it.
    // The fourth paragraph has none and ends at symbol 20, the last of the 21.
    EXPECT_EQ(basic.join(u' '), QStringLiteral("0-6 7-14 15-15 16-20"));
    // The text before the first Return is a measure of its own; a lone Return has none.
    EXPECT_EQ(measures.join(u' '), QStringLiteral("0-1 2-2 x 3-3"));
    EXPECT_EQ(Model->ParagraphRangeArray.size(), Model->ParagraphInfoArray.size());

    // Paragraph 1 is the one whose Return, symbol 14, carries options: justified, indent 5, gap
    // coefficient 2.
    const TrecVyx4SymbolReturnPrivateOptions second = Model->Paragraph_GetPrivateOptions(1);
    EXPECT_TRUE(second.bJustifyHorz);
    EXPECT_FLOAT_EQ(second.IndentValue, 5.0f);
    EXPECT_FLOAT_EQ(Model->Paragraph_GetParagraphGapCoef(1), 2.0f);
    float indent = 0.0f;
    EXPECT_TRUE(Model->Paragraph_IsWithIndent(1, indent));
    EXPECT_FLOAT_EQ(indent, 5.0f);
    // The last paragraph has no Return: the defaults.
    for (int32_t p : {3, -1, 4}) {
        // Paragraph 3 exists, while -1 and 4 lie just outside 0-3. All three must give the same
        // neutral values, so a caller gets no error from a bad index: no indent and a gap
        // coefficient of 1, not 0.
        SCOPED_TRACE(p);
        EXPECT_FALSE(Model->Paragraph_GetJustifyHorz(p));
        EXPECT_EQ(Model->Paragraph_GetIndentValue(p), 0.0f);
        EXPECT_EQ(Model->Paragraph_GetParagraphGapCoef(p), 1.0f);
        EXPECT_FALSE(Model->Paragraph_IsWithIndent(p, indent));
    }
}

TEST_F(StructureTest, ParagraphConversions)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-paragraphs.vyxabc")));
    // Entry i is the paragraph of symbol i. A Return belongs to the paragraph it ends, so symbol 6
    // is still in 0 and symbol 14 in 1, and the lone Return 15 is all of paragraph 2.
    const int32_t expected[21] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3};
    for (int32_t i = 0; i < 21; ++i)
        EXPECT_EQ(Model->GetParagraphIndexFromBasicIndex(i), expected[i]) << i;
    EXPECT_EQ(Model->GetParagraphIndexFromBasicIndex(-1), -1);
    EXPECT_EQ(Model->GetParagraphIndexFromBasicIndex(21), -1);
    // The argument is a basic index, not a paragraph index: symbol 9 lies in 7-14, whose Return is
    // 14. Symbol 17 lies in the last paragraph, which has no Return and gives -1, while the last
    // symbol of that paragraph is still found at 20.
    EXPECT_EQ(Model->Paragraph_GetReturnBasicIndex(9), 14);
    EXPECT_EQ(Model->Paragraph_GetReturnBasicIndex(15), 15);
    EXPECT_EQ(Model->Paragraph_GetReturnBasicIndex(17), -1);
    EXPECT_EQ(Model->Paragraph_GetLastBasicIndexFromBasicIndex(17), 20);
    // Measures 0-1, 2 and 3 belong to paragraphs 0, 1 and 3. No measure leads to paragraph 2,
    // because its lone Return has none, and measure 4 does not exist.
    EXPECT_EQ(Model->GetParagraphIndexFromMeasureIndex(1), 0);
    EXPECT_EQ(Model->GetParagraphIndexFromMeasureIndex(3), 3);
    EXPECT_EQ(Model->GetParagraphIndexFromMeasureIndex(4), -1);
    EXPECT_TRUE(Model->ParagraphIsJustifyHorzFromMeasureIndex(2));
    EXPECT_FALSE(Model->ParagraphIsJustifyHorzFromMeasureIndex(0));
    EXPECT_EQ(Model->GetParagraphIndexRangeFromBasicIndexRange(TQvRange::Create2(3, 16)), TQvRange::Create2(0, 3));
    // Symbol 21 is one past the end. The whole result becomes invalid; the range is not cut back
    // to the symbols that exist.
    EXPECT_FALSE(Model->GetParagraphIndexRangeFromBasicIndexRange(TQvRange::Create2(3, 21)).IsValid());
    EXPECT_TRUE(Model->Paragraph_CheckIndex(TQvRange::Create2(0, 3)));
    EXPECT_FALSE(Model->Paragraph_CheckIndex(TQvRange::Create2(2, 4)));
    // Each paragraph fits one line; the lone Return has a line of its own.
    EXPECT_EQ(Model->Paragraph_GetLineIndexRange(0), TQvRange::Create(0, 1));
    EXPECT_EQ(Model->Paragraph_GetLineIndexRange(2), TQvRange::Create(2, 1));
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(0), 0);
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(3), 3);
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(4), -1);
}

TEST_F(StructureTest, OnlyAPageBreakJustifiesItsPageVertically)
{
    // The fourth value in the brackets asks for a page break, the fifth for vertical
    // justification. The second Return asks for justification without a break and is read as not
    // justified; the third leaves the fifth value out, and the bare fourth Return asks for
    // neither.
    Compile(QStringLiteral("1 $(False,0.00,1.00,True,True) 2 $(False,0.00,1.00,False,True) 3 $(False,0.00,1.00,True) 4 $"));
    ASSERT_EQ(Model->GetParagraphsCount(), 4);
    const bool pageBreak[] = {true, false, true, false};
    const bool justifyVert[] = {true, false, false, false};
    for (int32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(Model->Paragraph_GetPageBreak(p), pageBreak[p]) << p;
        EXPECT_EQ(Model->Paragraph_GetJustifyVert(p), justifyVert[p]) << p;
    }
}

// ---------------------------------------------------------------------------------
// Lines and pages (filled here by hand: the line breaking fills them in the program)

TEST_F(StructureTest, LineQueriesOverHandMadeLines)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-paragraphs.vyxabc")));
    // Line 1 ends with its text, line 2 with its barline; line 3 is the lone Return.
    SetLines({TQvRange::Create2(0, 6), TQvRange::Create2(7, 14), TQvRange::Create2(15, 15), TQvRange::Create2(16, 20)});
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(1), 1);
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(2), 2);
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(4), -1);
    EXPECT_EQ(Model->Paragraph_GetLineIndexRange(3), TQvRange::Create2(3, 3));
    EXPECT_TRUE(Model->Line_IsParagraphEnd(1));
    EXPECT_TRUE(Model->Line_GetJustifyHorz(1));
    EXPECT_FLOAT_EQ(Model->Line_GetIndent(1), 5.0f);
    // The gap is the indent less the left width of the line's first symbol, here symbol 7. A line
    // without indent gives plain 0, not a negative left width.
    EXPECT_NEAR(Model->Line_GetIndentGap(1), 5.0f - Model->Basic_GetSymbol(7)->LeftWidth(), 1e-5);
    EXPECT_EQ(Model->Line_GetIndentGap(0), 0.0f);

    EXPECT_TRUE(Model->Line_IsEmpty(2));
    EXPECT_TRUE(Model->Line_IsEmpty(9));
    EXPECT_FALSE(Model->Line_LastLineIsEmpty());
    EXPECT_EQ(Model->Line_GetLastNonEmptyLine(), 3);
    EXPECT_EQ(Model->Line_FindNextNonEmptyLine(1, false), 3);
    // Empty lines are taken off the range: 2-2 has nothing left and turns invalid, 1-2 shrinks to
    // 1-1. An empty line in the middle cannot be left out of a range, which is why the query for
    // 0-3 returns a list.
    EXPECT_EQ(Model->Line_RemoveEmptyLine(TQvRange::Create2(2, 2)), TQvRange::Invalid());
    EXPECT_EQ(Model->Line_RemoveEmptyLine(TQvRange::Create2(1, 2)), TQvRange::Create2(1, 1));
    EXPECT_EQ(Model->GetNonEmptyLineArrayFromLineIndexRange(TQvRange::Create2(0, 3)), (std::vector<int32_t>{0, 1, 3}));

    // A bad line: the start and end forms give 0, the others -1.
    EXPECT_EQ(Model->Line_GetBasicIndex_LineStart(7), 0);
    EXPECT_EQ(Model->Line_GetFirstBasicIndex(7), -1);
    EXPECT_EQ(Model->Line_GetBasicIndex_LineEnd(-1), 0);
    EXPECT_EQ(Model->Line_GetLastBasicIndex(-1), -1);
    EXPECT_EQ(Model->Line_GetLastBasicIndexExcludeReturn(1), 13);
    EXPECT_EQ(Model->Line_GetLastBasicIndexExcludeReturn(2), -1);
    EXPECT_EQ(Model->Line_GetFirstNote(1), 8);
    EXPECT_FALSE(Model->Line_HasNote(2));

    // A line ending in a text is not missing its barline.
    EXPECT_FALSE(Model->Line_EndWithBarline(0));
    EXPECT_FALSE(Model->Line_IsNotEndsWithBarline(0));
    EXPECT_TRUE(Model->Line_EndWithBarline(1));
    EXPECT_FALSE(Model->Line_IsNotEndsWithBarline(2));
    // Cutting the first paragraph after symbol 3 leaves a line with notes and no closing barline,
    // the case that must be reported.
    SetLines({TQvRange::Create2(0, 3), TQvRange::Create2(4, 20)});
    EXPECT_TRUE(Model->Line_IsNotEndsWithBarline(0));

    // The conversions below expect one line per paragraph again, so the cut made just above has to
    // be undone.
    SetLines({TQvRange::Create2(0, 6), TQvRange::Create2(7, 14), TQvRange::Create2(15, 15), TQvRange::Create2(16, 20)});
    EXPECT_EQ(Model->GetLineIndexFromMeasureIndex(2), 1);
    EXPECT_EQ(Model->GetLineIndexFromMeasureIndex(3), 3);
    EXPECT_EQ(Model->GetLineRangeFromBasicIndexRange(TQvRange::Create2(5, 16)), TQvRange::Create2(0, 3));
    EXPECT_EQ(Model->GetBasicIndexRangeFromLineRange(TQvRange::Create2(1, 2)), TQvRange::Create2(7, 15));
    EXPECT_TRUE(Model->Line_IsAtSameLine_FromBasicIndex(8, 13));
    // Symbols 6 and 7 are neighbours on either side of the line boundary.
    EXPECT_FALSE(Model->Line_IsAtSameLine_FromBasicIndex(6, 7));
}

TEST_F(StructureTest, LineIndicatorsFromLocksAndTheRightEdge)
{
    Compile(QStringLiteral("1{C:3} 2{C:3} |{C:1} 3 4 | $ 5 |"));
    ASSERT_EQ(Model->Basic_GetCount(), 9);
    SetLines({TQvRange::Create2(0, 2), TQvRange::Create2(3, 6), TQvRange::Create2(7, 8)});
    EXPECT_TRUE(Model->Line_IsWithLockedSymbol(0));
    // The last symbol's advance reaches past the line: only the others count.
    EXPECT_TRUE(Model->Line_IsAllSymbolsLocked(0));
    EXPECT_FALSE(Model->Line_IsWithLockedSymbol(1));
    EXPECT_FALSE(Model->Line_IsAllSymbolsLocked(1));

    // The second line's barline ends exactly at the layout's right edge (190 mm).
    const float right = DocOptions().Param_Paper.GetLayoutRight();
    TVyx4Symbol *barline = Model->Basic_GetSymbol(5);
    // A position is the symbol's origin, so its right edge is the position plus RightWidth.
    // Subtracting that width puts the edge exactly on the layout's right side.
    barline->SetPos(TGPPointF(right - barline->RightWidth(), 0.0f));
    // Starts as true so that the false expected below proves the call wrote it.
    bool barlineNoJustify = true;
    EXPECT_TRUE(Model->Line_IsJustify(1, barlineNoJustify));
    EXPECT_FALSE(barlineNoJustify);
    EXPECT_FALSE(Model->Line_IsOverWidth(1));
    TrecVyx4LineAuxInfo aux;
    ASSERT_TRUE(Model->Line_GetAuxInfo(1, aux));
    EXPECT_TRUE(aux.bJustify);
    EXPECT_TRUE(aux.bWithReturn);
    EXPECT_FALSE(aux.bNoBarline);
    EXPECT_FALSE(aux.bIsEmpty);
    EXPECT_FALSE(aux.bIsMultiParts);
    // Being 0.3 mm too far right is enough to turn all three answers: no longer justified,
    // barlineNoJustify set, and over width.
    barline->SetPos(TGPPointF(right - barline->RightWidth() + 0.3f, 0.0f));
    EXPECT_FALSE(Model->Line_IsJustify(1, barlineNoJustify));
    EXPECT_TRUE(barlineNoJustify);
    EXPECT_TRUE(Model->Line_IsOverWidth(1));
    EXPECT_FALSE(Model->Line_GetAuxInfo(3, aux));
    EXPECT_FALSE(Model->Line_IsJustify(3, barlineNoJustify));
}

TEST_F(StructureTest, PartsToDeleteAndLineNumbersOfAMultiPartScore)
{
    Compile(QStringLiteral("1 | $ 2 | $ $ 3 | $ 4 | $ 5 |"));
    // Lines 0 to 3 are one system line of three parts (line 2, a lone Return, is empty);
    // lines 4 and 5 are system lines of their own.
    SetLines({TQvRange::Create2(0, 2), TQvRange::Create2(3, 5), TQvRange::Create2(6, 6), TQvRange::Create2(7, 9),
              TQvRange::Create2(10, 12), TQvRange::Create2(13, 14)});
    TrecVyx4SystemLineInfoItem braced;
    braced.LineIndexRange = TQvRange::Create2(0, 3);
    braced.NonEmptyLineArray = {0, 1, 3};
    braced.MaxMeasureCount_Line = 1;
    TrecVyx4SystemLineInfoItem single;
    single.LineIndexRange = TQvRange::Create2(4, 4);
    single.NonEmptyLineArray = {4};
    single.MaxMeasureCount_Line = 1;
    TrecVyx4SystemLineInfoItem last = single;
    last.LineIndexRange = TQvRange::Create2(5, 5);
    last.NonEmptyLineArray = {5};
    Model->SystemLineInfoArray = {braced, single, last};

    TArrayOfTQvRange result;
    Model->ExtractParts_GetLineRangeArrayToDelete(TQvRange::Create2(0, 5), {1, 2}, result, false);
    EXPECT_EQ(result, (TArrayOfTQvRange{TQvRange::Create2(1, 1), TQvRange::Create2(3, 3)}));
    Model->ExtractParts_GetLineRangeArrayToDelete(TQvRange::Create2(0, 5), {1, 2}, result, true);
    EXPECT_EQ(result, (TArrayOfTQvRange{TQvRange::Create2(1, 3)}));
    // A single-part line is kept whatever its part index.
    Model->ExtractParts_GetLineRangeArrayToDelete(TQvRange::Create2(0, 5), {0}, result, false);
    EXPECT_EQ(result, (TArrayOfTQvRange{TQvRange::Create2(0, 0)}));
    // The range runs past the last line, 5, and holds only systems of one part. The result still
    // held 0-0 from the call before, so the empty result also shows that each call starts afresh.
    Model->ExtractParts_GetLineRangeArrayToDelete(TQvRange::Create2(4, 9), {0}, result, true);
    EXPECT_TRUE(result.empty());

    EXPECT_EQ(Model->GetLineNumberOfLine(3), QStringLiteral("4(1)"));
    EXPECT_EQ(Model->GetLineNumberOfLine(4), QStringLiteral("5(2)"));
    EXPECT_EQ(Model->GetLineNumberOfLine(2), QStringLiteral("3(1)"));
    EXPECT_EQ(Model->GetLineNumberOfLine(5), QStringLiteral("6(3)"));
    TrecVyx4LineAuxInfo aux;
    ASSERT_TRUE(Model->Line_GetAuxInfo(3, aux));
    EXPECT_TRUE(aux.bIsMultiParts);
    TVyx4DocInfo info;
    Model->GetDocInfo(info);
    // The part count is that of the largest system (3, 1 and 1 give 3, not 5). The measures add up
    // one per system line, as the parts of a system sound together, and the line count of 6
    // includes the empty line.
    EXPECT_EQ(info.System_LineCount, 3);
    EXPECT_EQ(info.System_PartCount, 3);
    EXPECT_EQ(info.System_MeasureCount, 3);
    EXPECT_EQ(info.LineCount, 6);
}

TEST_F(StructureTest, PageRangesAndTheParagraphsOfAPage)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-paragraphs.vyxabc")));
    // The second paragraph runs over two lines, of which the second starts page 1.
    SetLines({TQvRange::Create2(0, 6), TQvRange::Create2(7, 10), TQvRange::Create2(11, 14), TQvRange::Create2(15, 15),
              TQvRange::Create2(16, 20)});
    Model->PageRangeArray = {TQvRange::Create2(0, 1), TQvRange::Create2(2, 4)};
    for (size_t l = 0; l < Model->LineInfoArray.size(); ++l)
        Model->LineInfoArray[l].Bounds.Layout = TGPRectF(20.0f, 20.0f + 15.0f * float(l), 170.0f, 10.0f);
    // The page ranges and the line boxes must be in place by now, because the page records are
    // worked out from them.
    Model->PageInfoArray_GetIndexRange();
    Model->GetPageInfoArray();
    ASSERT_EQ(Model->PageInfoArray.size(), 2u);
    EXPECT_EQ(Model->PageInfoArray[1].BasicIndexRange, TQvRange::Create2(11, 20));
    EXPECT_EQ(Model->PageInfoArray[0].LineIndexRange, TQvRange::Create2(0, 1));
    EXPECT_NEAR(Model->PageInfoArray[1].Bounds.Layout.Y, 50.0f, 1e-4);
    EXPECT_NEAR(Model->PageInfoArray[1].Bounds.Layout.Height, 40.0f, 1e-4);

    EXPECT_EQ(Model->Page_GetParagraphIndexRange(0, false), TQvRange::Create2(0, 1));
    EXPECT_EQ(Model->Page_GetParagraphIndexRange(0, true), TQvRange::Create2(0, 0));
    EXPECT_EQ(Model->Page_GetParagraphIndexRange(1, false), TQvRange::Create2(1, 3));
    EXPECT_EQ(Model->Page_GetParagraphIndexRange(1, true), TQvRange::Create2(2, 3));
    EXPECT_EQ(Model->Page_GetLastParagraph(0, true), 0);
    EXPECT_EQ(Model->Page_GetLastParagraph(5, false), -1);
    EXPECT_EQ(Model->GetPageIndexFromMeasureIndex(3), 1);
    EXPECT_EQ(Model->GetPageIndexFromSymbol(Model->Basic_GetSymbol(12)), 1);
    EXPECT_TRUE(Model->IsSamePage(2, 4));
    EXPECT_FALSE(Model->IsSamePage(TQvRange::Create2(1, 2)));
    EXPECT_TRUE(Model->Page_IsAtSamePage_FromBasicIndex(0, 10));
    EXPECT_EQ(Model->Line_FindNextNonEmptyLine(0, true), 1);
    EXPECT_EQ(Model->Line_FindNextNonEmptyLine(1, true), -1);

    // Above the first base line: the first line; between base lines the line above the
    // next line top below the point.
    for (size_t l = 0; l < Model->LineInfoArray.size(); ++l)
        Model->LineInfoArray[l].BaselineY = 28.0f + 15.0f * float(l);
    bool exactly = true;
    // Page 1 has its base lines at 58, 73 and 88. A height of 5 is above them all and gives the
    // page's first line, 2, with exactly set to false.
    EXPECT_EQ(Model->GetLineIndexFromPagePos(TrecVyx4PagePos::Create(1, TGPPointF(50.0f, 5.0f)), exactly), 2);
    EXPECT_FALSE(exactly);
    EXPECT_EQ(Model->GetLineIndexFromPagePos(TrecVyx4PagePos::Create(1, TGPPointF(50.0f, 60.0f)), exactly), 2);
    EXPECT_TRUE(exactly);
    EXPECT_EQ(Model->GetLineIndexFromPagePos(TrecVyx4PagePos::Create(1, TGPPointF(50.0f, 77.0f)), exactly), 3);
    EXPECT_FALSE(exactly);
    EXPECT_EQ(Model->GetLineIndexFromPagePos(TrecVyx4PagePos::Create(1, TGPPointF(50.0f, 200.0f)), exactly), 4);
    EXPECT_EQ(Model->GetLineIndexFromPagePos(TrecVyx4PagePos::Create(7, TGPPointF(50.0f, 60.0f)), exactly), -1);
    EXPECT_EQ(Model->GetLineNumberOfLine(3), QStringLiteral("4"));
    // A line that does not exist gives an empty string, not a number.
    EXPECT_EQ(Model->GetLineNumberOfLine(5), QString());
}

// ---------------------------------------------------------------------------------
// Counts, hide levels, the last highlight

TEST_F(StructureTest, DocumentStatisticsCountByKind)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("model-paragraphs.vyxabc")));
    // Extend signs have no field of their own: they count with the attachments' lyrics.
    for (TVyx4SymbolType kind : {sbstAttachExtend, sbstAttachExtend, sbstAttachText}) {
        TrecVyx4AttachBufferItem item;
        // Each turn builds its own item because Attach_AddItem takes it by move. The result is
        // checked so that a refused item stops the test here instead of showing up later as a
        // wrong count.
        item.Symbol = kvtest::MakeTestSymbol(kind, TGPRectF(0.0f, -5.0f, 2.0f, 2.0f));
        item.SourceIndex = 0;
        ASSERT_GE(Model->Attach_AddItem(std::move(item)), 0);
    }
    TVyx4DocInfo info;
    Model->GetDocInfo(info);
    EXPECT_EQ(info.PageCount, 1);
    EXPECT_EQ(info.MeasureCount, 4);
    EXPECT_EQ(info.SymbolCount_Basic, 21);
    // The six kinds add up to the total: 11 + 3 + 1 + 1 + 2 + 3 = 21, so no basic symbol goes
    // uncounted.
    EXPECT_EQ(info.BasicSymbolCount_Note, 11);
    EXPECT_EQ(info.BasicSymbolCount_Barline, 3);
    EXPECT_EQ(info.BasicSymbolCount_Text, 1);
    EXPECT_EQ(info.BasicSymbolCount_Meter, 1);
    EXPECT_EQ(info.BasicSymbolCount_AccompMarker, 2);
    EXPECT_EQ(info.BasicSymbolCount_Return, 3);
    EXPECT_EQ(info.AttachSymbolCount_Articulation, 1);
    EXPECT_EQ(info.AttachmentsSymbolCount_Lyric, 2);
    EXPECT_EQ(info.AttachmentsSymbolCount_Text, 1);
    // The two extend signs and the text make 3, and the fixture's own articulation brings the
    // attached symbols to 4. AttachSymbolCount_Lyric is a separate count and stays 0.
    EXPECT_EQ(info.AttachSymbolCount_Attachments, 3);
    EXPECT_EQ(info.AttachSymbolCount_Lyric, 0);
    EXPECT_EQ(info.SymbolCount_Attach, 4);
    EXPECT_EQ(info.SymbolCount_Total, 21 + 4 + info.SymbolCount_Page);
}

TEST_F(StructureTest, HideLevelsOfSymbolsAndRanges)
{
    Compile(QStringLiteral("1{C:0,None} 2{C:0,None} 3 |{C:0,None}"));
    ASSERT_EQ(Model->Basic_GetCount(), 4);
    EXPECT_EQ(Model->GetHideLevel(0), shlAll);
    // A range is hidden only when every symbol in it is: 0-1 qualifies, while 1-3 includes the
    // visible symbol 2.
    EXPECT_EQ(Model->GetHideLevel_Range(TQvRange::Create(0, 2)), shlAll);
    EXPECT_EQ(Model->GetHideLevel_Range(TQvRange::Create(1, 3)), shlNone);
    EXPECT_EQ(Model->GetHideLevel_Range(TQvRange::Create(3, 1)), shlAll);
    // An empty range counts as visible, though it has no visible symbol. Indexes past the end, as
    // in the next two checks, give shlNone as well.
    EXPECT_EQ(Model->GetHideLevel_Range(TQvRange::Create(0, 0)), shlNone);
    EXPECT_EQ(Model->GetHideLevel_Range(TQvRange::Create(2, 5)), shlNone);
    EXPECT_EQ(Model->GetHideLevel(4), shlNone);
}

TEST_F(StructureTest, TheLastNonEmptyHighlightSurvivesARebuild)
{
    // The engine's start: a basic highlight of the first symbol.
    EXPECT_EQ(TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 0);
    Compile(QStringLiteral("1 2 3 4"));
    TrecVyx4Highlight h;
    h.InitializeToBasic(2);
    TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(h);
    // An empty highlight and then a page highlight are offered. Neither may replace the stored
    // one, so basic symbol 2 is still remembered after the rebuild.
    h.Clear();
    TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(h);
    h.InitializeToPage(0);
    TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(h);
    Compile(QStringLiteral("1 2 3 4 5"));
    TrecVyx4Highlight last = TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get();
    EXPECT_EQ(last.BasicIndex, 2);
    EXPECT_FALSE(last.IsAttach());

    // An attached symbol does replace the stored highlight, and the basic one is then gone.
    h.InitializeToAttach(5);
    TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(h);
    last = TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get();
    EXPECT_EQ(last.AttachIndex, 5);
    EXPECT_FALSE(last.IsBasic());

    // A reset of the engine, unlike a compile, puts the highlight back to the first symbol.
    KvResetEngineState();
    EXPECT_EQ(TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 0);
}

// ---------------------------------------------------------------------------------
// Skip rules of the next lyric note

TEST_F(StructureTest, SkippingArcsFollowsSlursAndTiesButNotTuplets)
{
    struct Case
    {
        const char *voice;
        int32_t from;
        int32_t expected;
    };
    // The result is the index of the symbol where the arcs end, not the one after it, and -1 if
    // none starts at the given symbol. In the second case the slur from 0 ends at 1, where the
    // next begins and leads on to 2. Index 9 in the last case is past the end.
    const Case cases[] = {
        {"(1 2 3) 4", 0, 2},          // a slur
        {"(1 (2) 3) 4", 0, 2},        // two slurs, one after the other
        {"(1 (2 3) 4) 5", 0, 3},      // the outer slur reaches further
        {"1 (2 3) 4", 0, -1},         // nothing starts here
        {"{(3}1 2 3) 4", 0, -1},      // a tuplet is not followed
        {"1 2", 9, -1},
    };
    for (const Case &c : cases) {
        Compile(QString::fromUtf8(c.voice));
        EXPECT_EQ(Model->_SkipArcs(c.from), c.expected) << c.voice;
    }
}

TEST_F(StructureTest, SkippingRestsStopsAtARestThatStartsAnArc)
{
    struct Case
    {
        const char *voice;
        int32_t expected;
    };
    // The result is the last rest of the run that follows symbol 0. In the second case the barline
    // at 1 is passed over and the run ends at 3, before the next barline. In the third the rest at
    // 2 starts an arc, so it is included but ends the run. A note directly after symbol 0 gives
    // -1.
    const Case cases[] = {
        {"1 0 0 5", 2}, {"1 | 0 0 | 5", 3}, {"1 0 (0 0 5)", 2}, {"1 2 0", -1}, {"1", -1},
        // the rest before an accompaniment stops the run
        {"1 0 ( 0 5 ) 6", 1},
    };
    for (const Case &c : cases) {
        Compile(QString::fromUtf8(c.voice));
        EXPECT_EQ(Model->_SkipRest(0), c.expected) << c.voice;
    }
}

TEST_F(StructureTest, SkippingAccompanimentTakesTheRangeStartingAtTheNextNote)
{
    Compile(QStringLiteral("1 ( 2 3 ) 4 ( 5 6"));
    // Stops the test before the range is read at index 0 below. The symbols are 1 at 0, the first
    // pair of markers at 1 and 4, and the second opening marker at 6.
    ASSERT_EQ(Model->AccompMarkerRangeArray.size(), 1u);
    ASSERT_EQ(Model->AccompMarkerRangeArray[0], TQvRange::Create2(1, 4));
    // From symbol 0 the next symbol opens the range 1-4, so the skip lands on the closing marker
    // at 4. Symbols 2 and 3 are already inside it, where no range starts next.
    EXPECT_EQ(Model->_SkipAccomp(0), 4);
    EXPECT_EQ(Model->_SkipAccomp(2), -1);
    EXPECT_EQ(Model->_SkipAccomp(3), -1);
    // A range still open at the song's end is no range.
    EXPECT_EQ(Model->_SkipAccomp(5), -1);
    EXPECT_EQ(Model->_SkipAccomp(-1), -1);
}

} // namespace
