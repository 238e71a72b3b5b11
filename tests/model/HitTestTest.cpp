// Hit testing through a fake view: pages, the title block, lines, basic and attach
// symbols under a point with their text ranges, the caret a click gives, and where page
// mode places page symbols.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/FakeScoreView.h"
#include "model/ModelDocText.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

using TCaret = TrecVyx4CaretPos_Index;

std::string HitTest_CaretText(const TCaret &C)
{
    return std::to_string(C.BasicIndex) + (C.bRight ? "R" : "L");
}

// Two pages:
//   L0  0..10  1 2 3 4 | 5 6 7 1' | $     note 1 carries a staccato and two texts
//   L1 11      $                          an empty line
//   L2 12..15  2 2 | $                    its Return breaks the page
//   L3 16..20  3 4 | 5 6                  page 1, no closing Return
const char *const HitVoice = "1 {DunYin}2 3 4 | 5 6 7 1' | $\r\n"
                             "$\r\n"
                             "2 2 | $(False,0,1,True)\r\n"
                             "3 4 | 5 6";

class HitTestTest : public kvtest::CompiledModelTest
{
protected:
    void Compile(const kvtest::ModelDocText &ADoc)
    {
        CompileText(ADoc.ToText());
        View.LayOutPages(*Model, Model->GetPagesCount());
    }

    void CompileHitScore(const QStringList &AAttachments = {}, const QStringList &ATitle = {})
    {
        kvtest::ModelDocText doc;
        doc.Voice = QString::fromLatin1(HitVoice);
        doc.Attachments = AAttachments;
        doc.Title = ATitle;
        Compile(doc);
    }

    TGPPointF ViewPos(int32_t APage, const TGPPointF &APosAtPage) const
    {
        TGPPointF p;
        Model->PagePosToViewPos(TrecVyx4PagePos::Create(APage, APosAtPage), p);
        return p;
    }

    TrecVyx4BufferPos HitAt(int32_t APage, const TGPPointF &APosAtPage) const
    {
        TrecVyx4BufferPos pos;
        Model->ViewPosToBufferPos(ViewPos(APage, APosAtPage), pos);
        return pos;
    }

    static TGPPointF Centre(const TGPRectF &R) { return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f); }

    QString TextOf(const TQvRange &ARange) const { return Doc->ABCText().mid(ARange.StartIndex, ARange.Length); }

    kvtest::FakeScoreView View;
};

TEST_F(HitTestTest, TheFixtureLaysOutAsDescribed)
{
    CompileHitScore();
    ASSERT_EQ(Model->GetPagesCount(), 2);
    ASSERT_EQ(Model->GetLinesCount(), 4);
    EXPECT_EQ(Model->Line_GetBasicIndexRange(0), TQvRange::Create2(0, 10));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(1), TQvRange::Create2(11, 11));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(2), TQvRange::Create2(12, 15));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(3), TQvRange::Create2(16, 20));
    EXPECT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create2(3, 3));
}

// The defaults of a hit on nothing, field by field.
void ExpectNothingHit(const TrecVyx4BufferPos &P)
{
    EXPECT_EQ(P.DevicePos, (plat::TPoint{0, 0}));
    EXPECT_FALSE(P.bAtTitleBlock);
    EXPECT_EQ(P.TitleItemIndex, -1);
    EXPECT_EQ(P.PageIndex, -1);
    EXPECT_EQ(P.LineIndex, -1);
    EXPECT_EQ(P.MeasureIndex, -1);
    EXPECT_EQ(P.BasicIndex, -1);
    EXPECT_EQ(P.AttachIndex, -1);
    EXPECT_EQ(P.PageSymbolIndex, -1);
    EXPECT_FLOAT_EQ(P.PosAtPage.X, -1.0f);
    EXPECT_FLOAT_EQ(P.PosAtPage.Y, -1.0f);
    EXPECT_FALSE(P.ABCTextRange_Basic.IsValid());
    EXPECT_FALSE(P.ABCTextRange_Attach.IsValid());
    EXPECT_FALSE(P.ABCTextRange_Page.IsValid());
}

TEST_F(HitTestTest, APointBetweenPagesOrWithoutPageRectanglesHitsNothing)
{
    CompileHitScore();
    const TGPRectF &page0 = View.PageRects[0];
    TrecVyx4BufferPos pos;
    // In the gap right of page 0, at the height of its first line.
    Model->ViewPosToBufferPos(TGPPointF(page0.GetRight() + kvtest::FakeScoreView::PageGap / 2.0f, 45.0f), pos);
    ExpectNothingHit(pos);
    // Above the pages.
    Model->ViewPosToBufferPos(TGPPointF(100.0f, 1.0f), pos);
    ExpectNothingHit(pos);
    // A model the view has not laid out yet.
    Model->PageRectArray_View.clear();
    Model->ViewPosToBufferPos(TGPPointF(100.0f, 45.0f), pos);
    ExpectNothingHit(pos);
}

TEST_F(HitTestTest, ANoteIsHitWithItsLineAndTextRange)
{
    CompileHitScore();
    const TGPPointF at = Centre(Model->Basic_GetSymbol(5)->BoundsWithPos());
    const TrecVyx4BufferPos pos = HitAt(0, at);
    EXPECT_EQ(pos.PageIndex, 0);
    EXPECT_NEAR(pos.PosAtPage.X, at.X, 1e-3);
    EXPECT_NEAR(pos.PosAtPage.Y, at.Y, 1e-3);
    EXPECT_EQ(pos.LineIndex, 0);
    EXPECT_EQ(pos.BasicIndex, 5);
    EXPECT_EQ(pos.MeasureIndex, -1);
    EXPECT_EQ(pos.ABCTextRange_Basic, Model->GetABCTextRangeFromBasicIndex(5, false));
    EXPECT_EQ(TextOf(pos.ABCTextRange_Basic), QStringLiteral("5"));
    EXPECT_EQ(pos.AttachIndex, -1);
    EXPECT_FALSE(pos.bAtTitleBlock);

    // Two device pixels of the measuring graphics (0.529 mm at 96 dpi) around a box count.
    const TGPRectF box = Model->Basic_GetSymbol(5)->BoundsWithPos();
    EXPECT_EQ(HitAt(0, TGPPointF(box.X - 0.45f, at.Y)).BasicIndex, 5);
    EXPECT_EQ(HitAt(0, TGPPointF(box.X - 0.65f, at.Y)).BasicIndex, -1);

    // The same note's place on the second page is the first line there.
    const TrecVyx4BufferPos second = HitAt(1, Centre(Model->Basic_GetSymbol(17)->BoundsWithPos()));
    EXPECT_EQ(second.PageIndex, 1);
    EXPECT_EQ(second.LineIndex, 3);
    EXPECT_EQ(second.BasicIndex, 17);
    EXPECT_EQ(second.MeasureIndex, -1);
}

TEST_F(HitTestTest, TheSmallestAttachSymbolUnderThePointWinsAndEqualOnesGiveTheLowerIndex)
{
    // Note 2 carries a staccato (attach 0) under a wide text (attach 1); note 3 a wide
    // text (2) with a small one over it (3), and two equal texts (4, 5) lower down.
    CompileHitScore({
        QStringLiteral("Text@1,2(-1.50,-2.50) = AttachText1, 渐慢渐慢, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,3(-1.50,-2.50) = AttachText1, 渐慢渐慢, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,3(-1.50,-2.50) = AttachText1, a, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,4(0.00,2.00) = AttachText1, ab, {}, [], $FF000000, True, False"),
        QStringLiteral("Text@1,4(0.00,2.00) = AttachText1, ab, {}, [], $FF000000, True, False"),
    });
    ASSERT_EQ(Model->Attach_GetCount(), 6);
    ASSERT_TRUE(Model->Attach_IsArticulation(0));

    const struct
    {
        int32_t Inside;   // a point in this symbol's box ...
        int32_t Covering; // ... that this larger one covers too
        int32_t Expected;
    } cases[] = {{0, 1, 0}, {3, 2, 3}, {4, 5, 4}, {5, 4, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Inside);
        const TGPRectF inner = Model->Attach_GetSymbol(c.Inside)->BoundsWithPos();
        const TGPRectF outer = Model->Attach_GetSymbol(c.Covering)->BoundsWithPos();
        TGPRectF both = inner;
        ASSERT_TRUE(both.Intersect(outer));
        const TrecVyx4BufferPos pos = HitAt(0, Centre(both));
        EXPECT_EQ(pos.AttachIndex, c.Expected);
        EXPECT_EQ(pos.ABCTextRange_Attach, Model->GetABCTextRangeFromAttachIndex(c.Expected, pos.PosAtPage));
    }
    // The texts map to their items of the attachments section.
    const TrecVyx4BufferPos onSmall = HitAt(0, Centre(Model->Attach_GetSymbol(3)->BoundsWithPos()));
    EXPECT_TRUE(TextOf(onSmall.ABCTextRange_Attach).contains(QStringLiteral(", a,"))) << TextOf(onSmall.ABCTextRange_Attach).toStdString();
}

TEST_F(HitTestTest, TheTitleBlockIsHitOnTheFirstPageOnly)
{
    CompileHitScore({}, {QStringLiteral("Title = 春江"), QStringLiteral("KeyAndMeters = {1=D,4/4}")});
    ASSERT_TRUE(Model->bWithTitleBlock);
    ASSERT_GE(Model->TitleItemsBoundsArray.size(), 2u);
    const TGPRectF title = Model->TitleItemsBoundsArray[1];
    ASSERT_FALSE(title.IsEmptyArea());

    const TrecVyx4BufferPos first = HitAt(0, Centre(title));
    EXPECT_TRUE(first.bAtTitleBlock);
    EXPECT_EQ(first.TitleItemIndex, 1);
    EXPECT_EQ(first.LineIndex, -1);

    const TrecVyx4BufferPos second = HitAt(1, Centre(title));
    EXPECT_EQ(second.PageIndex, 1);
    EXPECT_FALSE(second.bAtTitleBlock);
    EXPECT_EQ(second.TitleItemIndex, -1);

    // In the block but over no item.
    const TGPRectF block = Model->TitleBlockBounds;
    const TrecVyx4BufferPos corner = HitAt(0, TGPPointF(block.GetRight() - 1.0f, block.GetBottom() - 1.0f));
    EXPECT_TRUE(corner.bAtTitleBlock);
    EXPECT_EQ(corner.TitleItemIndex, -1);
}

TEST_F(HitTestTest, AClickPutsTheCaretOnTheRightOfASymbolInsideALine)
{
    CompileHitScore();
    auto lineY = [&](int32_t ALine) {
        const TGPRectF r = Model->Line_GetLineRect(ALine);
        return r.Y + r.Height / 2.0f;
    };
    auto posX = [&](int32_t AIndex) { return Model->Basic_GetSymbol(AIndex)->Pos().X; };
    const struct
    {
        const char *What;
        int32_t Page;
        int32_t Line;
        float X;
        const char *Caret;
    } cases[] = {
        {"left of a line", 0, 0, posX(0) - 0.5f, "0L"},
        {"on a note", 0, 0, posX(5) + 0.5f, "5R"},
        {"just left of the closing Return", 0, 0, posX(10) - 0.05f, "9R"},
        {"right of a line closed by a Return", 0, 0, 150.0f, "9R"},
        {"right of an empty line", 0, 1, 150.0f, "11L"},
        {"left of the line before the page break", 0, 2, 1.0f, "12L"},
        {"right of the last line, without a Return", 1, 3, 150.0f, "20R"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TCaret caret;
        Model->PagePosToCaretPos(TrecVyx4PagePos::Create(c.Page, TGPPointF(c.X, lineY(c.Line))), caret);
        EXPECT_EQ(HitTest_CaretText(caret), c.Caret);
    }

    // Sweeping across the first line, the caret takes a left side only left of the line.
    for (float x = 10.0f; x < 120.0f; x += 0.25f) {
        TCaret caret;
        Model->PagePosToCaretPos(TrecVyx4PagePos::Create(0, TGPPointF(x, lineY(0))), caret);
        EXPECT_EQ(caret.bRight, x >= posX(0)) << x;
        EXPECT_LT(caret.BasicIndex, 10) << x;
    }

    // Nothing to place it on: (0, left).
    TCaret caret;
    Model->PagePosToCaretPos(TrecVyx4PagePos::Create(2, TGPPointF(50.0f, 50.0f)), caret);
    EXPECT_EQ(HitTest_CaretText(caret), "0L");
    Model->PagePosToCaretPos(TrecVyx4PagePos::Create(-1, TGPPointF(50.0f, 50.0f)), caret);
    EXPECT_EQ(HitTest_CaretText(caret), "0L");
}

TEST_F(HitTestTest, ABasicIndexFromAPagePosStandsForTheSymbolBeforeAReturnWhenAsked)
{
    CompileHitScore();
    const float y0 = Model->Line_GetLineRect(0).Y + 1.0f;
    const TGPPointF onReturn(Model->Basic_GetSymbol(10)->Pos().X + 0.5f, y0);
    bool exactly = true;
    EXPECT_EQ(Model->PagePosToBasicIndex(TrecVyx4PagePos::Create(0, onReturn), exactly, false), 10);
    EXPECT_EQ(Model->PagePosToBasicIndex(TrecVyx4PagePos::Create(0, onReturn), exactly, true), 9);
    // The Return of an empty line has no symbol before it on its line.
    const float y1 = Model->Line_GetLineRect(1).Y + 1.0f;
    EXPECT_EQ(Model->PagePosToBasicIndex(TrecVyx4PagePos::Create(0, TGPPointF(21.0f, y1)), exactly, true), 11);
    // A point on a note's box is exact; an invalid page gives -1 and not exact.
    const TGPPointF onNote = Centre(Model->Basic_GetSymbol(2)->BoundsWithPos());
    EXPECT_EQ(Model->PagePosToBasicIndex(TrecVyx4PagePos::Create(0, onNote), exactly, true), 2);
    EXPECT_TRUE(exactly);
    EXPECT_EQ(Model->PagePosToBasicIndex(TrecVyx4PagePos::Create(-1, onNote), exactly, true), -1);
    EXPECT_FALSE(exactly);
}

TEST_F(HitTestTest, AnEmptyScoreHitsOnlyItsPage)
{
    kvtest::ModelDocText doc;
    Compile(doc);
    ASSERT_TRUE(Model->Basic_IsEmpty());
    View.LayOutPages(*Model, 1);
    const TrecVyx4BufferPos pos = HitAt(0, TGPPointF(50.0f, 50.0f));
    EXPECT_EQ(pos.PageIndex, 0);
    EXPECT_EQ(pos.LineIndex, -1);
    EXPECT_EQ(pos.BasicIndex, -1);
    TCaret caret;
    Model->PagePosToCaretPos(TrecVyx4PagePos::Create(0, TGPPointF(50.0f, 50.0f)), caret);
    EXPECT_EQ(HitTest_CaretText(caret), "0L");
}

// ---------------------------------------------------------------------------------
// Page-mode placement

TEST_F(HitTestTest, TheScoreCentreBetweenPagesRetriesAPageGapLeftAndUpThenTakesThePaperCentre)
{
    CompileHitScore();
    const TGPRectF page1 = View.PageRects[1];
    const struct
    {
        const char *What;
        TGPPointF Centre;
        int32_t Page;
        TGPPointF PosAtPage;
    } cases[] = {
        {"on page 1", TGPPointF(page1.X + 30.0f, 60.0f), 1, TGPPointF(30.0f, 55.0f)},
        {"in the gap after page 0", TGPPointF(page1.X - 2.0f, 60.0f), 0, TGPPointF(208.0f, 50.0f)},
        {"above the gap", TGPPointF(page1.X - 2.0f, 2.0f), 0, DocOptions().Param_Paper.GetPaperCenterPt()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Model->ScoreArea = TGPRectF(c.Centre.X - 50.0f, c.Centre.Y - 40.0f, 100.0f, 80.0f);
        const TrecVyx4PagePos pos = Model->PageMode_GetPagePosOfScoreCenter();
        EXPECT_EQ(pos.PageIndex, c.Page);
        EXPECT_NEAR(pos.PosAtPage.X, c.PosAtPage.X, 1e-3);
        EXPECT_NEAR(pos.PosAtPage.Y, c.PosAtPage.Y, 1e-3);
    }
}

TEST_F(HitTestTest, ANewPageSymbolGoesToTheCentreOfTheVisiblePartOfThePageModePage)
{
    CompileHitScore();
    const TGPRectF page1 = View.PageRects[1];
    // The score area shows the left 80 mm of page 1 from its top.
    Model->ScoreArea = TGPRectF(page1.X - 20.0f, 0.0f, 100.0f, 100.0f);
    Model->InternalStatus.CurrPageIndexForPageMode = 1;
    TGPPointF p = Model->PageMode_GetNewSymbolPos();
    EXPECT_NEAR(p.X, 40.0f, 1e-3);
    EXPECT_NEAR(p.Y, 47.5f, 1e-3);
    // Page 0 is not visible at all; page 5 does not exist.
    for (int32_t page : {0, 5, -1}) {
        Model->ScoreArea = TGPRectF(page1.X + 20.0f, 0.0f, 100.0f, 100.0f);
        Model->InternalStatus.CurrPageIndexForPageMode = page;
        p = Model->PageMode_GetNewSymbolPos();
        EXPECT_EQ(p.X, 0.0f) << page;
        EXPECT_EQ(p.Y, 0.0f) << page;
    }
}

TEST_F(HitTestTest, ADroppedPageSymbolLandsWhereItsRectangleStandsOnThePageUnderItsCentre)
{
    CompileHitScore();
    constexpr float ppmm = kvtest::FakeScoreView::PixelsPerMm;
    // A 100 x 60 pixel rectangle well inside page 1.
    const plat::TRect onPage{1000, 200, 1100, 260};
    TrecVyx4PagePos pos = Model->GetNewPagePos_ForPageSymbol(onPage);
    EXPECT_EQ(pos.PageIndex, 1);
    EXPECT_NEAR(pos.PosAtPage.X, 1050.0f / ppmm - View.PageRects[1].X - 50.0f / ppmm, 1e-3);
    EXPECT_NEAR(pos.PosAtPage.Y, 230.0f / ppmm - View.PageRects[1].Y - 30.0f / ppmm, 1e-3);

    // Its centre in the gap after page 0: the top left corner's place, on page 0.
    const int32_t gapX = int32_t((View.PageRects[0].GetRight() + 2.5f) * ppmm);
    const plat::TRect overGap{gapX - 40, 200, gapX + 40, 260};
    pos = Model->GetNewPagePos_ForPageSymbol(overGap);
    EXPECT_EQ(pos.PageIndex, 0);
    EXPECT_NEAR(pos.PosAtPage.X, float(gapX - 40) / ppmm - View.PageRects[0].X, 1e-3);

    // Without a view there is nowhere to drop.
    Model->ScorePanel = nullptr;
    EXPECT_FALSE(Model->GetNewPagePos_ForPageSymbol(onPage).IsValid());
}

} // namespace
