// Vertical layout and pagination: line gaps, left edges, page breaks, vertical
// justification and the title blocks placed on pages.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTol = 1e-3f;

class VertLayoutTest : public kvtest::CompiledModelTest
{
protected:
    void Compile(const kvtest::ModelDocText &ADoc)
    {
        CompileText(ADoc.ToText());
        ExpectModelInvariants();
    }

    void CompileVoice(const QString &AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        Compile(doc);
    }

    float Top(int32_t ALine) const { return Model->LineInfoArray[size_t(ALine)].GetBoundsTop(); }
    float Bottom(int32_t ALine) const { return Model->LineInfoArray[size_t(ALine)].GetBoundsBottom(); }
    float GapAbove(int32_t ALine) const { return Top(ALine) - Bottom(ALine - 1); }
};

// Eight bars of quarters: two lines at the default width.
QString Bars(int ACount)
{
    QString voice;
    for (int i = 0; i < ACount; ++i)
        voice += QStringLiteral("1 2 3 4 | ");
    return voice;
}

TEST_F(VertLayoutTest, LineGapsDependOnEmptyLinesAndParagraphEnds)
{
    // Twelve bars: one paragraph broken by width, ending with gap coefficient 2; then a
    // line of its own, an empty line and a last line.
    CompileVoice(Bars(12) + QStringLiteral("$(False,0.00,2.00) 5 6 7 1 | $ $ 1 2 3 4 |"));
    ASSERT_TRUE(Model->BuildStatus().bPages);
    const int32_t n = Model->GetLinesCount();
    ASSERT_GE(n, 5);
    ASSERT_TRUE(Model->Line_IsEmpty(n - 2)) << n;
    // No title block: the first line's top is at the top margin.
    EXPECT_NEAR(Top(0), 20.0f, kTol);
    // Inside a paragraph 6 mm; after its end twice that; beside the empty line 3 mm.
    EXPECT_NEAR(GapAbove(1), 6.0f, kTol);
    EXPECT_NEAR(GapAbove(n - 3), 12.0f, kTol);
    EXPECT_NEAR(GapAbove(n - 2), 3.0f, kTol);
    EXPECT_NEAR(GapAbove(n - 1), 3.0f, kTol);
    CompileVoice(QStringLiteral("1 2 3 4 | $(False,0.00,2.00) 5 6 7 1 |"));
    EXPECT_NEAR(GapAbove(1), 12.0f, kTol);
    // Baselines moved with their lines.
    for (int32_t l = 0; l < Model->GetLinesCount(); ++l)
        EXPECT_NEAR(Model->BasicBuffer[size_t(Model->Line_GetFirstBasicIndex(l))]->Pos().Y, Model->Line_GetLineBaseY(l),
                    kTol);
}

TEST_F(VertLayoutTest, LyricsCountInTheLineBottom)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | $ 5 6 7 1 |");
    Compile(doc);
    const float plainBottom = Bottom(0) - Model->Line_GetLineBaseY(0);
    const QString text =
        doc.ToText().replace(QStringLiteral(".Words\r\n"), QStringLiteral(".Words\r\nW1: 一 二 三 四\r\n"));
    CompileText(text);
    ASSERT_GT(Model->Attach_GetCount(), 0);
    EXPECT_GT(Bottom(0) - Model->Line_GetLineBaseY(0), plainBottom + 1.0f);
    EXPECT_NEAR(GapAbove(1), 6.0f, kTol);
}

TEST_F(VertLayoutTest, AnIndentedLineStartsAtTheMarginPlusTheIndent)
{
    CompileVoice(QStringLiteral("1 2 3 4 | $(False,4.00) 5 6 7 1 |"));
    ASSERT_EQ(Model->GetLinesCount(), 2);
    float indent = 0.0f;
    ASSERT_TRUE(Model->Line_IsWithIndent(0, indent));
    EXPECT_NEAR(Model->BasicBuffer[0]->Pos().X, 20.0f + Model->Line_GetIndent(0), kTol);
    EXPECT_GT(Model->Line_GetIndent(0), 0.0f);
    // Another line's layout box starts at the margin.
    EXPECT_NEAR(Model->LineInfoArray[1].Bounds.Layout.X, 20.0f, kTol);
}

TEST_F(VertLayoutTest, PageOverflowBeyondHalfAMillimetreMovesTheLine)
{
    CompileVoice(QStringLiteral("1 | $ 2 | $ 3 |"));
    ASSERT_EQ(Model->GetLinesCount(), 3);
    const float height = DocOptions().GetLayoutHeight();
    for (const auto &[over, pages] : {std::pair{0.4f, 2}, std::pair{0.6f, 3}}) {
        // Line 1 reaches past the page's layout height by `over`.
        TrecVyx4LineInfoItem &line = Model->LineInfoArray[1];
        line.Bounds.Layout.Height = 20.0f + height + over - line.Bounds.Layout.Y;
        Model->LineInfoArray[2].Bounds.Layout.Y = line.Bounds.Layout.GetBottom() + 6.0f;
        Model->GetPageRangeArray();
        ASSERT_EQ(int32_t(Model->PageRangeArray.size()), pages) << over;
        EXPECT_EQ(Model->PageRangeArray[0].GetEndIndex(), pages == 2 ? 1 : 0) << over;
        EXPECT_EQ(Model->PageRangeArray.back().GetEndIndex(), 2) << over;
    }
    // The last line that does not fit gets a page of its own rather than none.
    Model->LineInfoArray[1].Bounds.Layout.Height = 10.0f;
    Model->LineInfoArray[2].Bounds.Layout.Height = 20.0f + height + 0.6f - Model->LineInfoArray[2].Bounds.Layout.Y;
    Model->GetPageRangeArray();
    ASSERT_EQ(Model->PageRangeArray.size(), size_t(2));
    EXPECT_EQ(Model->PageRangeArray[1], TQvRange::Create(2, 1));
    // A line taller than a page keeps a page of its own.
    Model->LineInfoArray[0].Bounds.Layout.Height = height * 2.0f;
    Model->GetPageRangeArray();
    EXPECT_EQ(Model->PageRangeArray[0], TQvRange::Create(0, 1));
}

TEST_F(VertLayoutTest, APageBreakEndsItsPageAndTheNextPageStartsAtTheTopMargin)
{
    CompileVoice(QStringLiteral("1 2 3 4 | $(False,0.00,1.00,True) 5 6 7 1 | $ 1 |"));
    ASSERT_EQ(Model->GetPagesCount(), 2);
    EXPECT_EQ(Model->Page_GetLineIndexRange(0), TQvRange::Create(0, 1));
    EXPECT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create(1, 2));
    EXPECT_NEAR(Top(1), 20.0f, kTol);
    EXPECT_NEAR(GapAbove(2), 6.0f, kTol);
    EXPECT_EQ(Model->GetPageIndexFromBasicIndex(Model->Basic_GetLast()), 1);
    EXPECT_EQ(Model->PageInfoArray[1].BasicIndexRange.StartIndex, Model->Line_GetFirstBasicIndex(1));
    EXPECT_NEAR(Model->PageInfoArray[1].Bounds.Layout.Y, 20.0f, kTol);
    EXPECT_EQ(Model->GetPageIndexFromLineIndex(3), -1);
}

TEST_F(VertLayoutTest, VerticalJustificationSpreadsThePageLines)
{
    const QString plain = QStringLiteral("1 | $ 2 | $(False,0.00,1.00,True) 3 |");
    const QString justified = QStringLiteral("1 | $ 2 | $(False,0.00,1.00,True,True) 3 |");
    CompileVoice(plain);
    const float used = Bottom(1) - Top(0);
    const float top0 = Top(0), top1 = Top(1);
    CompileVoice(justified);
    // Without a title block page 0 steps by Extra / (n - 1): the first line stays, the
    // second moves by the whole extra room, which is at most (2.0 - 1) x Used.
    EXPECT_NEAR(Top(0), top0, kTol);
    EXPECT_NEAR(Top(1), top1 + used, kTol);

    // With a title block the step is Extra / n and the first line moves as well.
    kvtest::ModelDocText doc;
    doc.Title << QStringLiteral("Title = 小曲");
    doc.Voice = plain;
    Compile(doc);
    const float t0 = Top(0), t1 = Top(1), u = Bottom(1) - Top(0);
    doc.Voice = justified;
    Compile(doc);
    EXPECT_NEAR(Top(0), t0 + u / 2.0f, kTol);
    EXPECT_NEAR(Top(1), t1 + u, kTol);

    // A page of one line is never justified.
    CompileVoice(QStringLiteral("1 | $(False,0.00,1.00,True,True) 3 |"));
    EXPECT_NEAR(Top(0), 20.0f, kTol);
    EXPECT_NEAR(Top(1), 20.0f, kTol);
}

TEST_F(VertLayoutTest, LaterPagesJustifyByExtraOverTheGaps)
{
    const QString first = QStringLiteral("1 | $(False,0.00,1.00,True) 2 | $ 3 | $ 4 | $(False,0.00,1.00,True");
    CompileVoice(first + QStringLiteral(") 5 |"));
    ASSERT_EQ(Model->GetPagesCount(), 3);
    ASSERT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create2(1, 3));
    EXPECT_NEAR(Top(1), 20.0f, kTol);
    EXPECT_NEAR(Top(4), 20.0f, kTol);
    const float used = Bottom(3) - Top(1);
    float tops[4] = {};
    for (int32_t l = 1; l <= 3; ++l)
        tops[l] = Top(l);
    CompileVoice(first + QStringLiteral(",True) 5 |"));
    // Extra is the used height again (factor 2.0): line 1 + k moves k steps of Extra / 2.
    for (int32_t l = 1; l <= 3; ++l)
        EXPECT_NEAR(Top(l), tops[l] + float(l - 1) * used / 2.0f, 0.01f) << l;
    // The last page's paragraph asks for nothing: it stays at the top.
    EXPECT_NEAR(Top(4), 20.0f, kTol);
}

TEST_F(VertLayoutTest, AnEmptyScoreHasOnePageAndNoLines)
{
    CompileVoice(QString());
    EXPECT_EQ(Model->GetPagesCount(), 1);
    EXPECT_TRUE(Model->SystemLineInfoArray.empty());
}

} // namespace

namespace {

// A title block placed on page 1 at (20, AY), announcing 2/4.
QString PageTitleBlock(float AY)
{
    return QStringLiteral(
               "TitleBlock@1,20.00,%1 = 170.0, {}, {{小曲}}, {}, {}, {{1=D,2/4}}, {}, {}, 1, 2, 3, 4, 5, 6, 7, $FF000000")
        .arg(double(AY), 0, 'f', 2);
}

} // namespace

TEST_F(VertLayoutTest, APageTitleBlockHeadsTheEmptyLineMoreThanFiveMillimetresBelowItsCentre)
{
    const QString voice = QStringLiteral("1 2 3 4 | $ $ 5 6 7 1 | 2 - - - |");
    const QString text0 = [&] {
        kvtest::ModelDocText doc;
        doc.Voice = voice;
        return doc.ToText().replace(QStringLiteral(".Page\r\n"),
                                    QStringLiteral(".Page\r\n") + PageTitleBlock(0.0f) + QStringLiteral("\r\n"));
    }();
    CompileText(text0);
    ASSERT_EQ(Model->PageBuffer_GetCount(), 1);
    ASSERT_EQ(Model->GetLinesCount(), 3);
    ASSERT_TRUE(Model->Line_IsEmpty(1));
    TVyx4Symbol *block = Model->PageBuffer_GetSymbol(0);
    const TGPRectF box = block->BoundsWithPos();
    const float centre = box.Y + box.Height * 0.5f - block->Pos().Y;
    const float base1 = Model->Line_GetLineBaseY(1);
    const int32_t emptyReturn = Model->Line_GetFirstBasicIndex(1);
    const struct
    {
        float CentreY;
        int32_t Expected;
    } cases[] = {
        {base1 - 5.5f, emptyReturn},               // the empty line is more than 5 mm below
        {base1 - 4.5f, -1},                        // the next line that is begins with a note
        {Model->Line_GetLineBaseY(0) - 10.0f, -1}, // the first line begins with a note
        {Model->Line_GetLineBaseY(2) + 10.0f, -1}, // no line below
    };
    for (const auto &c : cases) {
        block->SetPos(TGPPointF(20.0f, c.CentreY - centre));
        EXPECT_EQ(Model->GetAttachPosForPageTitleBlock(0), c.Expected) << c.CentreY;
    }
    EXPECT_EQ(Model->GetAttachPosForPageTitleBlock(1), -1);

    // Placed so through the text: the block's meter governs the lines after the empty line.
    const QString text1 = QString(text0).replace(PageTitleBlock(0.0f), PageTitleBlock(base1 - 5.5f - centre));
    CompileText(text1);
    ASSERT_EQ(Model->PageTitleBlockInfoArray_WithAttachPos.size(), size_t(1));
    const TrecVyx5PageTitleBlockInfoItem_WithAttachPos &item = Model->PageTitleBlockInfoArray_WithAttachPos[0];
    EXPECT_EQ(item.AttachPos_BasicIndex, emptyReturn);
    EXPECT_EQ(item.AttachPos_LineIndex, 1);
    EXPECT_TRUE(Model->Measure_GetFinalMeter(0).Equal(TrecVyx4Meter::Create(4, 4)));
    EXPECT_TRUE(Model->Measure_GetFinalMeter(1).Equal(TrecVyx4Meter::Create(2, 4)));
    EXPECT_TRUE(Model->Measure_GetFinalMeter(2).Equal(TrecVyx4Meter::Create(2, 4)));
}

namespace {

// A brace on the first note of measure AMeasure (1-based), AMillimetres long.
QString VertLayout_Brace(int AMeasure, float AMillimetres)
{
    return QStringLiteral("Brace@%1,1(-2.00,-1.00) = HuaKuoHao, Left, %2, []").arg(AMeasure).arg(double(AMillimetres), 0, 'f', 1);
}

// ACount lines of one measure each, every one a paragraph of its own.
QString VertLayout_Lines(int ACount, const QString &ABar = QStringLiteral("1 2 3 4 |"))
{
    QString voice;
    for (int i = 0; i < ACount; ++i)
        voice += ABar + QStringLiteral(" $ ");
    return voice;
}

class BracedPagesTest : public VertLayoutTest
{
protected:
    // The length that takes a brace from its first line down to just past its last line's
    // baseline, measured on the score without the brace.
    float BraceLength(const kvtest::ModelDocText &ADoc, int32_t AFirstLine, int32_t ALastLine)
    {
        Compile(ADoc);
        const float digit = DigitCoefY_ToSize(1.0f);
        return Model->Line_GetLineBaseY(ALastLine) - Model->Line_GetLineBaseY(AFirstLine) + 1.5f * digit;
    }
    int32_t PageOf(int32_t ALine) const { return Model->GetPageIndexFromLineIndex(ALine); }
    // The system line that holds the line, with its parts.
    int32_t PartsOf(int32_t ALine) const
    {
        return Model->System_GetPartsCount(Model->System_GetSystemLineIndexFromLineIndex(ALine));
    }
};

} // namespace

// A two-part system at the foot of a page: wherever the lines before it end, both parts go
// to one page, under their brace, and play as one system. Without the brace the same two
// lines are cut apart by the page at some length of the score, so that edge is reached.
TEST_F(BracedPagesTest, ABracedSystemGoesToItsPageWhole)
{
    bool bSplitWithoutBrace = false, bMovedWhole = false;
    float length = 0.0f;
    for (int n = 8; n <= 30; ++n) {
        kvtest::ModelDocText doc;
        doc.Voice = VertLayout_Lines(n) + QStringLiteral("5 6 7 1' | $ 1, 5, 3, 5, | $ 2 3 4 5 |");
        const int32_t upper = n, lower = n + 1;
        if (length == 0.0f)
            length = BraceLength(doc, upper, lower);
        Compile(doc);
        const bool bSplit = PageOf(upper) != PageOf(lower);
        bSplitWithoutBrace = bSplitWithoutBrace || bSplit;
        doc.Attachments << VertLayout_Brace(n + 1, length);
        Compile(doc);
        SCOPED_TRACE(n);
        EXPECT_EQ(PageOf(upper), PageOf(lower));
        EXPECT_EQ(PartsOf(upper), 2);
        EXPECT_EQ(Model->GetSystemMeasureCount(), n + 2) << "the lower part has bars of its own";
        if (bSplit) {
            bMovedWhole = true;
            // The page before ends with the line before the system; the system heads its page.
            EXPECT_EQ(Model->Page_GetLineIndexRange(PageOf(upper)).StartIndex, upper);
            EXPECT_NEAR(Model->LineInfoArray[size_t(upper)].Bounds.Layout.Y, DocOptions().Param_Paper.MarginTop, kTol);
        }
    }
    EXPECT_TRUE(bSplitWithoutBrace && bMovedWhole) << "no length of the score brought the system to a page's foot";
}

// A system taller than a page keeps a page of its own: the lines before it end their page,
// the lines after it start the next; its brace joins every part.
TEST_F(BracedPagesTest, ASystemTallerThanAPageKeepsAPageOfItsOwn)
{
    constexpr int parts = 24;
    kvtest::ModelDocText doc;
    doc.Voice = VertLayout_Lines(2) + VertLayout_Lines(parts, QStringLiteral("5 6 7 1' |")) + QStringLiteral("2 3 4 5 |");
    // The parts are alike: each stands as far below the one before it as the second below
    // the first, on the one long page the layout cuts into pages.
    const float first = BraceLength(doc, 2, 2);
    const float length = first + float(parts - 1) * (BraceLength(doc, 2, 3) - first);
    ASSERT_GT(length, DocOptions().GetLayoutHeight()) << "the system fits a page";
    doc.Attachments << VertLayout_Brace(3, length);
    Compile(doc);
    ASSERT_EQ(Model->GetPagesCount(), 3);
    EXPECT_EQ(Model->Page_GetLineIndexRange(0), TQvRange::Create(0, 2));
    EXPECT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create(2, parts));
    EXPECT_EQ(Model->Page_GetLineIndexRange(2), TQvRange::Create(2 + parts, 1));
    EXPECT_EQ(PartsOf(2), parts);
}

// A page break asked by a part's paragraph inside a system ends the page after the
// system's last part, not between its parts.
TEST_F(BracedPagesTest, APageBreakInsideASystemEndsThePageAfterIt)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | $ 1, 5, 3, 5, | $ 2 3 4 5 |");
    const float length = BraceLength(doc, 0, 1);
    doc.Voice = QStringLiteral("1 2 3 4 | $(False,0.00,1.00,True) 1, 5, 3, 5, | $ 2 3 4 5 |");
    Compile(doc);
    ASSERT_EQ(Model->Page_GetLineIndexRange(0), TQvRange::Create(0, 1)) << "the page break is not asked";
    doc.Attachments << VertLayout_Brace(1, length);
    Compile(doc);
    ASSERT_EQ(PartsOf(0), 2);
    EXPECT_EQ(Model->Page_GetLineIndexRange(0), TQvRange::Create(0, 2));
    EXPECT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create(2, 1));
}

// Vertical justification spreads the room between a page's systems and lines, not between
// the parts of a braced system: the parts keep their distances under the brace, which
// still joins them all, and the lines around it move as before.
TEST_F(BracedPagesTest, VerticalJustificationKeepsThePartsOfASystemTogether)
{
    kvtest::ModelDocText doc;
    const QString head = QStringLiteral("1 2 3 4 | $ 5 6 7 1' | $ 1, 5, 3, 5, | $ 2 3 4 5 | $(False,0.00,1.00,True");
    doc.Voice = head + QStringLiteral(") 3 |");
    const float length = BraceLength(doc, 1, 2);
    doc.Attachments << VertLayout_Brace(2, length);
    Compile(doc);
    ASSERT_EQ(Model->Page_GetLineIndexRange(0), TQvRange::Create(0, 4));
    ASSERT_EQ(PartsOf(1), 2);
    const float parts = Model->Line_GetLineBaseY(2) - Model->Line_GetLineBaseY(1);
    const float top0 = Top(0), top3 = Top(3), used = Bottom(3) - Top(0);
    doc.Voice = head + QStringLiteral(",True) 3 |");
    Compile(doc);
    EXPECT_EQ(PartsOf(1), 2);
    EXPECT_NEAR(Model->Line_GetLineBaseY(2) - Model->Line_GetLineBaseY(1), parts, kTol);
    // Three blocks: the first line stays, the last moves by the whole extra room.
    EXPECT_NEAR(Top(0), top0, kTol);
    EXPECT_NEAR(Top(3), top3 + used, kTol);
}
