// The score view's page layout and scroll bars as plain arithmetic on the layout record.
// One device pixel per millimetre keeps the numbers readable.
#include "controls/Vyx4.Component.ScorePanel.h"
#include "support/GeomExpect.h"

#include <gtest/gtest.h>

namespace {

TrecScorePanelLayoutInput ScorePanelLayoutTest_Input(int32_t AColumns = 0)
{
    TrecScorePanelLayoutInput in;
    in.PaperSize = TGPSizeF(210.0f, 297.0f);
    in.PageGapX = 5.0f;
    in.PageGapY = 5.0f;
    in.PageColumnSetting = AColumns;
    in.PixelsPerWorldX = 1.0f;
    in.PixelsPerWorldY = 1.0f;
    return in;
}

TrecCalcInfo_ScrollBarAndPaintBox ScorePanelLayoutTest_Run(int32_t APages, int AViewW, int AViewH, int32_t ABar = 20,
                                                           int32_t AColumns = 0, TGPPointF ALocation = {})
{
    TrecCalcInfo_ScrollBarAndPaintBox info;
    info.PageCount = APages;
    info.ViewSize_Pixel = QSize(AViewW, AViewH);
    info.HorzScrollBarHeight_Pixel = ABar;
    info.ViewLocation_World = ALocation;
    TQvScorePanel::CalcInfo_Compute(info, ScorePanelLayoutTest_Input(AColumns));
    return info;
}

TEST(ScorePanelLayoutTest, FivePagesInAViewOf450mmMakeTwoColumnsAndThreeRows)
{
    const auto info = ScorePanelLayoutTest_Run(5, 450, 2000);
    EXPECT_EQ(info.PageColumnCount, 2); // floor(450 / 210 + 0.1)
    EXPECT_FLOAT_EQ(info.MinTotalSize_World.Width, 435.0f);
    EXPECT_FLOAT_EQ(info.MinTotalSize_World.Height, 911.0f);
    ASSERT_EQ(info.PageRectArray.size(), 5u);
    // No bar: the pages are centred in the 450 x 2000 paint box.
    EXPECT_FALSE(info.bScrollBarVisible_Horz);
    EXPECT_FALSE(info.bScrollBarVisible_Vert);
    const float offX = (450.0f - 435.0f) / 2.0f + 5.0f;
    const float offY = (2000.0f - 911.0f) / 2.0f + 5.0f;
    kvtest::ExpectRect(info.PageRectArray[0], offX, offY, 210, 297);
    kvtest::ExpectRect(info.PageRectArray[1], offX + 215, offY, 210, 297);
    kvtest::ExpectRect(info.PageRectArray[2], offX, offY + 302, 210, 297);
    kvtest::ExpectRect(info.PageRectArray[4], offX, offY + 604, 210, 297);
}

TEST(ScorePanelLayoutTest, ColumnSettingWinsAndNeverExceedsThePageCount)
{
    struct Case
    {
        int32_t Pages, Setting, Columns;
        float TotalWidth;
    } cases[] = {
        {5, 3, 3, 650.0f},  // 3 x 210 + 4 x 5
        {5, 1, 1, 220.0f},  // the setting wins although two would fit
        {2, 4, 2, 435.0f},  // no more columns than pages
        {7, 0, 2, 435.0f},  // automatic
    };
    for (const Case &c : cases) {
        const auto info = ScorePanelLayoutTest_Run(c.Pages, 450, 2000, 20, c.Setting);
        EXPECT_EQ(info.PageColumnCount, c.Columns) << c.Pages << " pages, setting " << c.Setting;
        EXPECT_FLOAT_EQ(info.MinTotalSize_World.Width, c.TotalWidth) << c.Pages << " pages, setting " << c.Setting;
    }
}

TEST(ScorePanelLayoutTest, NoPagesGiveSizeZeroAndNoRectangles)
{
    const auto info = ScorePanelLayoutTest_Run(0, 450, 600);
    EXPECT_FLOAT_EQ(info.MinTotalSize_World.Width, 0.0f);
    EXPECT_FLOAT_EQ(info.MinTotalSize_World.Height, 0.0f);
    EXPECT_TRUE(info.PageRectArray.empty());
    EXPECT_FALSE(info.bScrollBarVisible_Horz);
    EXPECT_FALSE(info.bScrollBarVisible_Vert);

    // Not even a client narrower than the bar makes a bar for nothing.
    const auto tiny = ScorePanelLayoutTest_Run(0, 10, 10, 20);
    EXPECT_FALSE(tiny.bScrollBarVisible_Horz);
    EXPECT_FALSE(tiny.bScrollBarVisible_Vert);
    EXPECT_EQ(tiny.PaintBoxSize_Pixel, QSize(10, 10));
}

TEST(ScorePanelLayoutTest, BarVisibilityFollowsClientAgainstTotalSize)
{
    // One page: total 220 x 307 mm; bar 20 mm.
    struct Case
    {
        int W, H;
        bool Horz, Vert;
        const char *What;
    } cases[] = {
        {240, 400, false, false, "exactly total width plus bar, tall enough"},
        {240, 300, false, true, "exactly total width plus bar, too low: vertical only"},
        {239, 300, true, true, "one below: both bars when too low"},
        {220, 400, false, false, "total width exactly, tall enough: none"},
        {220, 306, true, true, "total width exactly, too low: both"},
        {219, 327, true, false, "narrower: horizontal; height less bar equals total: no vertical"},
        {219, 326, true, true, "narrower: horizontal; height less bar below total: vertical too"},
    };
    for (const Case &c : cases) {
        const auto info = ScorePanelLayoutTest_Run(1, c.W, c.H);
        EXPECT_EQ(info.bScrollBarVisible_Horz, c.Horz) << c.What;
        EXPECT_EQ(info.bScrollBarVisible_Vert, c.Vert) << c.What;
        EXPECT_EQ(info.PaintBoxSize_Pixel, QSize(c.W - (c.Vert ? 20 : 0), c.H - (c.Horz ? 20 : 0))) << c.What;
    }
}

TEST(ScorePanelLayoutTest, BarPageSizeAndPositionAreRoundedAndClamped)
{
    // Two columns forced: total 435 x 609 for four pages; client 300 x 400 shows both bars.
    struct Case
    {
        TGPPointF Location;
        int32_t PosH, PosV;
    } cases[] = {
        {{100.0f, 200.0f}, 1149, 1642}, // round(5000 x 100 / 435), round(5000 x 200 / 609)
        {{0.0f, 0.0f}, 0, 0},
        {{-50.0f, -1.0f}, 0, 0},         // held at 0
        {{10000.0f, 10000.0f}, -1, -1},  // held at 5000 - page + 1
    };
    for (const Case &c : cases) {
        const auto info = ScorePanelLayoutTest_Run(4, 300, 400, 20, 2, c.Location);
        ASSERT_TRUE(info.bScrollBarVisible_Horz && info.bScrollBarVisible_Vert);
        EXPECT_EQ(info.ScrollBarPageSize_Horz, 3218); // round(5000 x 280 / 435)
        EXPECT_EQ(info.ScrollBarPageSize_Vert, 3120); // round(5000 x 380 / 609)
        const int32_t wantH = c.PosH >= 0 ? c.PosH : 5000 - 3218 + 1;
        const int32_t wantV = c.PosV >= 0 ? c.PosV : 5000 - 3120 + 1;
        EXPECT_EQ(info.ScrollBarPosition_Horz, wantH);
        EXPECT_EQ(info.ScrollBarPosition_Vert, wantV);
        // The location is what the bars say.
        EXPECT_NEAR(info.ViewLocation_World.X, float(wantH) * 435.0f / 5000.0f, 1e-3);
        EXPECT_NEAR(info.ViewLocation_World.Y, float(wantV) * 609.0f / 5000.0f, 1e-3);
        // Narrower than the pages: no centring, the gap is the origin.
        kvtest::ExpectRect(info.PageRectArray[3], 5 + 215, 5 + 302, 210, 297);
    }
}

TEST(ScorePanelLayoutTest, WithoutABarTheLocationReturnsToZero)
{
    const auto info = ScorePanelLayoutTest_Run(1, 400, 1000, 20, 0, TGPPointF(30.0f, 40.0f));
    EXPECT_FALSE(info.bScrollBarVisible_Horz);
    EXPECT_FALSE(info.bScrollBarVisible_Vert);
    EXPECT_TRUE(kvtest::SamePoint(info.ViewLocation_World, TGPPointF(0.0f, 0.0f)));
    // Centred both ways in the 400 x 1000 paint box.
    kvtest::ExpectRect(info.PageRectArray[0], (400 - 220) / 2.0 + 5, (1000 - 307) / 2.0 + 5, 210, 297);
}

} // namespace
