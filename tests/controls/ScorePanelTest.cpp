// The score view control: conversions, zoom, scrolling, mouse and wheel, the caret, the
// order of its requests to the owner and the pixels of its picture.
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "controls/Vyx4.Component.ScorePanel.h"
#include "support/GeomExpect.h"
#include "support/ProfileMarks.h"
#include "support/shell/ShellHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Drives a real score panel through direct calls and through Qt events sent to its widgets, then
// checks what it did by its requests, its picture, its bars and its profiling marks. Make has to
// run first in a test: it creates the panel, lays it out and empties the request log. From then on
// the panel's callback records each request in Events and passes it to Answer, when one is set,
// which plays the owner. The options and view status are shared with the application code, so
// tests set those that affect layout or drawing before the call that reads them.
class ScorePanelTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // While this flag is false a resize does not lay out the panel, so Make can size it freely
        // and lay it out through its one call to Redraw.
        MainForm_FirstActivated() = false;
    }
    void TearDown() override
    {
        // The panel has to go first. Members are destroyed in reverse order of declaration, so
        // without this reset Events and Answer would be gone before Panel, whose callback uses
        // both, and the shell would already be torn down.
        Panel.reset();
        MainForm_FirstActivated() = false;
        ShellTest::TearDown();
    }

    // Null until Make runs; a second Make would replace the panel.
    std::unique_ptr<TQvScorePanel> Panel;
    // The requests in the order they were sent, since the last clear.
    std::vector<TrecVyx4ScorePanelEventInfo> Events;
    // Answers a request as the owner would.
    std::function<void(TQvScorePanel *, PScorePanelEventInfo)> Answer;

    // A panel of the client size (frame excluded) at the scale, laid out for the pages.
    void Make(int32_t APages, QSize AClient, float AScale = 1.0f)
    {
        Panel = std::make_unique<TQvScorePanel>(nullptr, [this](TQvScorePanel *s, PScorePanelEventInfo i) {
            // Copied before Answer runs, so the log holds the request as it was sent, whatever the
            // answer writes into it.
            Events.push_back(*i);
            if (Answer)
                Answer(s, i);
        });
        // resize sets the outer size, frame included. Adding the margins makes the client come out
        // at exactly AClient, the size that the layout checks compare with.
        const QMargins m = Panel->contentsMargins();
        Panel->resize(AClient.width() + m.left() + m.right(), AClient.height() + m.top() + m.bottom());
        // The scale is set before Redraw because the layout depends on it: the same pages may need
        // bars at scale 1 and none at 0.5.
        Panel->SetTransformInfo_Scale(AScale);
        Panel->show();
        // A positive argument sets the page count; the later calls with 0 lay out again with the
        // pages there already are.
        Panel->Redraw(APages);
        // Showing and laying out send requests of their own. Dropping them lets a test count from
        // zero.
        Events.clear();
    }

    std::vector<TVyx4ScorePanelEventType> EventTypes() const
    {
        std::vector<TVyx4ScorePanelEventType> t;
        for (const auto &e : Events)
            t.push_back(e.aType);
        return t;
    }

    // Device pixels per view millimetre at scale 1 (the screen's resolution).
    float PixelsPerMm() const
    {
        // Taking the difference of two converted points cancels the view location, and a span of
        // 100 mm keeps the rounding error small. Dividing by the scale gives the same result at
        // any zoom, so callers multiply by their own scale.
        return (Panel->ViewPosToDevicePosF({100.0f, 0.0f}).X - Panel->ViewPosToDevicePosF({0.0f, 0.0f}).X) / 100.0f /
               Panel->GetViewScale();
    }

    void Mouse(QEvent::Type AType, int X, int Y, Qt::MouseButton AButton = Qt::LeftButton,
               Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        // Follows Qt's rule that the button being released is no longer among those held. A move
        // gets AButton as held, with no button as its cause.
        const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(AButton);
        QMouseEvent e(AType, QPointF(X, Y), Panel->PaintBox->mapToGlobal(QPointF(X, Y)),
                      AType == QEvent::MouseMove ? Qt::NoButton : AButton, held, AMods);
        // sendEvent delivers at once to the paint box, so the resulting requests are in Events
        // when the helper returns.
        QCoreApplication::sendEvent(Panel->PaintBox, &e);
    }

    void Wheel(QWidget *ATarget, int ADelta, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        // Only the angle delta is filled in; 120 is one notch of an ordinary wheel, and a negative
        // value turns it towards the user.
        QWheelEvent e(QPointF(10, 10), ATarget->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, ADelta),
                      Qt::NoButton, AMods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ATarget, &e);
    }

    // A device pixel of the off-screen picture at a view point.
    TGPColor PixelAtView(float X, float Y) const
    {
        // Reads the bitmap and not the screen, so the caret, which is drawn only on the screen
        // copy, never shows up here.
        const TPoint d = Panel->ViewPosToDevicePos({X, Y});
        return Panel->PaintBox->MemBitmapPixel(d.X, d.Y);
    }
};

// --- zoom and transform

TEST_F(ScorePanelTest, SmallChangeFollowsTheScale)
{
    Make(1, QSize(300, 300));
    struct Case
    {
        float Scale;
        int32_t Small;
    } cases[] = {{1.0f, 125}, {2.0f, 62}, {0.5f, 250}, {3.0f, 42}, {16.0f, 8}, {0.0625f, 2000}};
    // The bar keeps its 5000 units at any zoom, so a line step has to shrink as the scale grows.
    // At scale 2 it is 62.5, which goes to the even 62; at 3 it is 41.67, giving 42; at 16 it is
    // 7.8125, giving 8.
    for (const Case &c : cases) {
        Panel->SetTransformInfo_Scale(c.Scale);
        EXPECT_EQ(Panel->sbHorz->SmallChange(), c.Small) << c.Scale; // round(5000 / 40 / scale), halves to even
        EXPECT_EQ(Panel->sbVert->SmallChange(), c.Small) << c.Scale;
    }
}

TEST_F(ScorePanelTest, TransformChangeIsReportedWithTheNewTransform)
{
    Make(1, QSize(300, 300));
    Panel->SetTransformInfo({TGPPointF(12.5f, 30.0f), 1.5f});
    // Location and scale change together in one request, so the owner never hears of a half-made
    // transform.
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].aType, spetTransformChanged);
    EXPECT_TRUE(kvtest::SamePoint(Events[0].TransformChanged_NewTransform.Location, {12.5f, 30.0f}));
    EXPECT_FLOAT_EQ(Events[0].TransformChanged_NewTransform.Scale, 1.5f);
    const TrecVyx4GraphicsTransformInfo t = Panel->GetTransformInfo();
    EXPECT_TRUE(kvtest::SamePoint(t.Location, {12.5f, 30.0f}));
    EXPECT_FLOAT_EQ(t.Scale, 1.5f);
    EXPECT_TRUE(kvtest::SamePoint(Panel->GetViewLocation_World(), {12.5f, 30.0f}));

    // A scale that is no positive number keeps the old one.
    Panel->SetTransformInfo_Scale(0.0f);
    // A scale of 0 would leave the conversions from device to view dividing by zero, so it is
    // ignored and 1.5 stays.
    EXPECT_FLOAT_EQ(Panel->GetViewScale(), 1.5f);
}

TEST_F(ScorePanelTest, ZoomByStepsIsHeldWithinItsRange)
{
    Make(1, QSize(300, 300));
    struct Case
    {
        float From;
        bool bOut;
        float To;
    } cases[] = {{15.0f, false, 16.0f}, {0.06f, true, 0.0625f}, {1.0f, false, 1.1f}, {1.1f, true, 1.0f}, {16.0f, false, 16.0f}};
    // One step is a factor of 1.1, in or out, and the result is held between 0.0625 and 16. From
    // 15 a step in would give 16.5, held at 16; from 0.06 a step out would give about 0.055,
    // raised to 0.0625.
    for (const Case &c : cases) {
        Panel->SetTransformInfo_Scale(c.From);
        Panel->SetTransformInfo_ZoomAtCenterPt2({50.0f, 60.0f}, c.bOut);
        EXPECT_NEAR(Panel->GetViewScale(), c.To, 1e-5) << c.From << (c.bOut ? " out" : " in");
    }
}

TEST_F(ScorePanelTest, ZoomAtAPointKeepsItsDevicePosition)
{
    Make(1, QSize(300, 300));
    Panel->SetTransformInfo({TGPPointF(10.0f, 20.0f), 1.0f});
    const TGPPointF c(60.0f, 80.0f);
    // Taken once and compared after every zoom, so an error that built up from step to step would
    // show. To hold the point, the location has to move: from scale 1 to 2, X goes from 10 to 60 -
    // (60 - 10) / 2 = 35, and Y from 20 to 50.
    const TGPPointF before = Panel->ViewPosToDevicePosF(c);
    for (float s : {2.0f, 0.25f, 5.0f}) {
        Panel->SetTransformInfo_ZoomAtCenterPt(c, s);
        EXPECT_FLOAT_EQ(Panel->GetViewScale(), s);
        EXPECT_TRUE(kvtest::SamePoint(Panel->ViewPosToDevicePosF(c), before, 1e-2)) << s;
    }
    Panel->SetTransformInfo_ZoomAtCenterPt2(c, true);
    EXPECT_TRUE(kvtest::SamePoint(Panel->ViewPosToDevicePosF(c), before, 1e-2));
}

TEST_F(ScorePanelTest, ViewScaleLevelsRepaintAtTheirFactors)
{
    Make(1, QSize(300, 300));
    // Created after Make, so the redraw done there is not counted and the two level changes
    // account for both marks.
    kvtest::ProfileMarks marks;
    Panel->SetViewScaleLevel(vslPercent200);
    EXPECT_FLOAT_EQ(Panel->GetViewScale(), 2.0f);
    Panel->SetViewScaleLevel(vslPercent25);
    EXPECT_FLOAT_EQ(Panel->GetViewScale(), 0.25f);
    EXPECT_EQ(marks.Count("Enter-ScorePanel.Redraw"), 2);
}

TEST_F(ScorePanelTest, CentringPutsThePagePointAtTheClientCentre)
{
    Make(3, QSize(400, 300));
    const TrecVyx4PagePos p = TrecVyx4PagePos::Create(2, {100.0f, 150.0f});
    Panel->SetTransformInfo_Location_CenterPt(p);
    // The target is the middle of the whole client, 400 x 300, and not of the paint box, which is
    // smaller when bars are showing.
    const TGPPointF d = Panel->ViewPosToDevicePosF(Panel->PagePosToViewPos(p));
    EXPECT_TRUE(kvtest::SamePoint(d, {200.0f, 150.0f}, 1e-2));
}

// --- conversions

TEST_F(ScorePanelTest, DeviceViewAndPagePositionsRoundTrip)
{
    Make(3, QSize(500, 400), 0.5f);
    Panel->SetTransformInfo_Location({20.0f, 40.0f});
    // PixelsPerMm answers for scale 1, so the panel's scale of 0.5 has to be multiplied in. A view
    // position is then the location plus the device position divided by k.
    const float k = PixelsPerMm() * 0.5f;
    for (TPoint d : {TPoint{0, 0}, TPoint{123, 45}, TPoint{400, 300}}) {
        const TGPPointF v = Panel->DevicePosToViewPos(d);
        EXPECT_NEAR(v.X, 20.0f + float(d.X) / k, 1e-3);
        EXPECT_NEAR(v.Y, 40.0f + float(d.Y) / k, 1e-3);
        // Exact equality is possible because the unrounded way back lands next to the whole pixel
        // it came from, and rounding returns to it.
        EXPECT_EQ(Panel->ViewPosToDevicePos(v), d);
    }
    // A page position counts from the page's own top left corner, so its view position is the page
    // rectangle's origin plus the offset.
    const TGPRectF page1 = Panel->PageRectArray()[1];
    const TrecVyx4PagePos pp = TrecVyx4PagePos::Create(1, {30.0f, 70.0f});
    const TGPPointF v = Panel->PagePosToViewPos(pp);
    EXPECT_TRUE(kvtest::SamePoint(v, {page1.X + 30.0f, page1.Y + 70.0f}));
    const TrecVyx4PagePos back = Panel->ViewPosToPagePos(v);
    EXPECT_EQ(back.PageIndex, 1);
    EXPECT_TRUE(kvtest::SamePoint(back.PosAtPage, {30.0f, 70.0f}));

    TrecVyx4PagePos viaDevice;
    Panel->DevicePosToPagePos(Panel->PagePosToDevicePos(pp), viaDevice);
    EXPECT_EQ(viaDevice.PageIndex, 1);
    // Going through whole device pixels loses up to a fraction of a pixel. The tolerance 1 / k is
    // the size of one pixel in millimetres at this scale.
    EXPECT_TRUE(kvtest::SamePoint(viaDevice.PosAtPage, {30.0f, 70.0f}, 1.0 / k));

    const TRect dr = Panel->PageRectToDeviceRect({1, TGPRectF(30.0f, 70.0f, 40.0f, 20.0f)});
    EXPECT_TRUE(kvtest::SameRect(Panel->DeviceRectToViewRect(dr), TGPRectF(page1.X + 30.0f, page1.Y + 70.0f, 40.0f, 20.0f),
                                 1.0 / k));
}

TEST_F(ScorePanelTest, BadPagesGiveInvalidPositions)
{
    Make(2, QSize(500, 400));
    // With two pages the valid indexes are 0 and 1, so 2 is the first one past the end. A bad
    // index gives the point (-1, -1) instead of failing, and callers have to look for it.
    for (int32_t page : {-1, 2, 99})
        EXPECT_TRUE(kvtest::SamePoint(Panel->PagePosToViewPos(page, {10.0f, 10.0f}), {-1.0f, -1.0f})) << page;
    // The gap left of the first page, and far outside.
    EXPECT_EQ(Panel->ViewPosToPagePos({1.0f, 100.0f}).PageIndex, -1);
    EXPECT_EQ(Panel->ViewPosToPagePos({-500.0f, -500.0f}).PageIndex, -1);
    TrecVyx4PagePos p;
    // The route through device pixels has to report the gap in the same way, with page index -1,
    // rather than pick the nearest page.
    Panel->DevicePosToPagePos(Panel->ViewPosToDevicePos({1.0f, 100.0f}), p);
    EXPECT_EQ(p.PageIndex, -1);
}

TEST_F(ScorePanelTest, OffsetsAndDistancesBetweenDeviceAndView)
{
    Make(1, QSize(300, 300), 2.0f);
    const float k = PixelsPerMm() * 2.0f;
    // Offsets run from the first point to the second and keep their sign: here 100 pixels right
    // and 50 up. The view location plays no part, since it cancels out in a difference.
    const TGPPointF off = Panel->GetViewOffsetFromTwoDevicePts(TPoint{10, 20}, TPoint{10 + 100, 20 - 50});
    EXPECT_NEAR(off.X, 100.0f / k, 1e-4);
    EXPECT_NEAR(off.Y, -50.0f / k, 1e-4);
    EXPECT_NEAR(Panel->GetViewDistanceFromDeviceDistance(30.0f), 30.0f / k, 1e-4);
    // A distance keeps its sign too; no absolute value is taken.
    EXPECT_NEAR(Panel->GetViewDistanceFromDeviceDistance(-30.0f), -30.0f / k, 1e-4);
    const TGPPointF dev = Panel->GetDeviceOffsetFromTwoViewPts({0.0f, 0.0f}, {5.0f, -2.0f});
    EXPECT_NEAR(dev.X, 5.0f * k, 1e-3);
    EXPECT_NEAR(dev.Y, -2.0f * k, 1e-3);
}

// --- layout of the control

TEST_F(ScorePanelTest, LayoutPlacesBarsAndPaintBox)
{
    // Three pages at scale 1 do not fit: both bars.
    Make(3, QSize(400, 300));
    const TrecCalcInfo_ScrollBarAndPaintBox &c = Panel->CalcInfo;
    ASSERT_TRUE(c.bScrollBarVisible_Horz);
    ASSERT_TRUE(c.bScrollBarVisible_Vert);
    // One thickness serves for both bars: it is the height of the horizontal bar and the width of
    // the vertical one.
    const int32_t b = c.HorzScrollBarHeight_Pixel;
    EXPECT_GT(b, 0);
    EXPECT_EQ(c.ViewSize_Pixel, QSize(400, 300));
    // Each bar takes its strip from the paint box and stops short of the other, which leaves a b x
    // b corner covered by neither.
    EXPECT_EQ(Panel->PaintBox->size(), QSize(400 - b, 300 - b));
    EXPECT_EQ(Panel->sbHorz->geometry().size(), QSize(400 - b, b));
    EXPECT_EQ(Panel->sbVert->geometry().size(), QSize(b, 300 - b));
    EXPECT_FALSE(Panel->sbHorz->isHidden());
    EXPECT_EQ(Panel->sbHorz->PageSize(), c.ScrollBarPageSize_Horz);
    // The last position is short of 5000 by the page size, plus one. A page of 3000 units would
    // give a maximum of 2001.
    EXPECT_EQ(Panel->sbHorz->maximum(), 5000 - c.ScrollBarPageSize_Horz + 1);

    // Zoomed far out everything fits: the bars go and the paint box fills the client.
    Panel->SetViewScale(0.0625f);
    EXPECT_TRUE(Panel->sbHorz->isHidden());
    EXPECT_TRUE(Panel->sbVert->isHidden());
    EXPECT_EQ(Panel->PaintBox->size(), QSize(400, 300));
    // With no bar left there is nothing to scroll, so the location goes back to the origin.
    EXPECT_TRUE(kvtest::SamePoint(Panel->GetViewLocation_World(), {0.0f, 0.0f}));
}

TEST_F(ScorePanelTest, ResizeLaysOutOnlyAfterTheFirstActivation)
{
    Make(2, QSize(400, 300));
    const QMargins m = Panel->contentsMargins();
    // The flag is still false, so the widget grows but its layout keeps the old client size.
    Panel->resize(600 + m.left() + m.right(), 500 + m.top() + m.bottom());
    EXPECT_EQ(Panel->CalcInfo.ViewSize_Pixel, QSize(400, 300));

    MainForm_FirstActivated() = true;
    kvtest::ProfileMarks marks;
    // The width differs from the 600 above because Qt sends no resize event for an unchanged size.
    Panel->resize(700 + m.left() + m.right(), 500 + m.top() + m.bottom());
    EXPECT_EQ(Panel->CalcInfo.ViewSize_Pixel, QSize(700, 500));
    EXPECT_EQ(marks.Count("Enter-ScorePanel.Redraw"), 1);
}

TEST_F(ScorePanelTest, ScrollBarActionsMoveTheViewWithoutNewLayout)
{
    Make(5, QSize(400, 300));
    ASSERT_TRUE(Panel->CalcInfo.bScrollBarVisible_Vert);
    const float totalH = Panel->TotalSize().Height;
    const int32_t page = Panel->sbVert->PageSize();
    const auto pagesBefore = Panel->PageRectArray();

    kvtest::ProfileMarks marks;
    Panel->sbVert->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One line step at scale 1 is 5000 / 40 = 125 units.
    EXPECT_EQ(Panel->sbVert->Position(), 125);
    Panel->sbVert->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Panel->sbVert->Position(), 125 + page);
    // The bar rules the location: its position as a share of 5000, times the total height of the
    // pages in millimetres.
    EXPECT_NEAR(Panel->GetViewLocation_World().Y, float(125 + page) / 5000.0f * totalH, 1e-3);
    Panel->sbVert->triggerAction(QAbstractSlider::SliderPageStepSub);
    Panel->sbVert->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // The page step back left 125 and the first line step back left 0. This one would go to -125
    // and is held.
    Panel->sbVert->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Panel->sbVert->Position(), 0); // held at 0
    EXPECT_NEAR(Panel->GetViewLocation_World().Y, 0.0f, 1e-3);

    // The end of the bar: held at 5000 - page + 1.
    int32_t pos = 99999;
    Panel->ScrollBarScroll(Panel->sbVert, scTrack, pos);
    // The position is passed by reference and comes back clamped, so the caller sees where the bar
    // really went.
    EXPECT_EQ(pos, 5000 - page + 1);
    EXPECT_EQ(Panel->sbVert->Position(), 5000 - page + 1);
    // Codes other than lines, pages and tracking change nothing.
    pos = 7;
    Panel->ScrollBarScroll(Panel->sbVert, scTop, pos);
    EXPECT_EQ(Panel->sbVert->Position(), 5000 - page + 1);

    // Seven scroll calls make six draws and no layout. Page rectangles are in view coordinates,
    // which do not depend on the location, so scrolling only has to paint again.
    EXPECT_EQ(marks.Count("Enter-ScorePanel.Redraw"), 0);
    EXPECT_EQ(marks.Count("Enter-ScorePanel.Draw"), 6);
    ASSERT_EQ(Panel->PageRectArray().size(), pagesBefore.size());
    EXPECT_TRUE(kvtest::SameRect(Panel->PageRectArray()[4], pagesBefore[4]));
}

// --- scrolling to points and to the caret

TEST_F(ScorePanelTest, ScrollToLeftTopMovesAnOutsidePointToTheEdge)
{
    Make(6, QSize(400, 300));
    const TGPPointF loc0 = Panel->GetViewLocation_World();
    const TGPRectF r = Panel->GetWorldRect_PaintBox();

    // Inside (edges count): nothing to do unless unconditional, which does not move it.
    const TrecVyx4PagePos inside = Panel->ViewPosToPagePos({r.X + 20.0f, r.Y + 20.0f});
    ASSERT_TRUE(inside.IsValid());
    // The second argument forces the scroll and the third only asks. The result tells whether
    // there is a scroll to do, so a visible point gives false unless forced.
    EXPECT_FALSE(Panel->ScrollToLeftTop(inside, false, false));
    EXPECT_TRUE(Panel->ScrollToLeftTop(inside, true, false));
    // A forced scroll may still shift the view a little, because the location is brought to a
    // whole bar position. The tolerance of 0.2 mm covers that.
    EXPECT_TRUE(kvtest::SamePoint(Panel->GetViewLocation_World(), loc0, 0.2));

    // Outside: only calculated, then done.
    const TrecVyx4PagePos far = TrecVyx4PagePos::Create(3, {100.0f, 150.0f});
    const TGPPointF p = Panel->PagePosToViewPos(far);
    ASSERT_GT(p.Y, r.GetBottom());
    // Asking returns true but must leave the location where it was; only the second call moves the
    // view.
    EXPECT_TRUE(Panel->ScrollToLeftTop(far, false, true));
    EXPECT_TRUE(kvtest::SamePoint(Panel->GetViewLocation_World(), loc0, 1e-3));
    EXPECT_TRUE(Panel->ScrollToLeftTop(far, false, false));
    // The point now stands at the top edge (to the bars' precision), and at the left edge
    // when it was outside horizontally too.
    const TGPRectF r2 = Panel->GetWorldRect_PaintBox();
    // One bar unit in millimetres, the finest step the location can take vertically. A total
    // height of 609 mm, for example, gives about 0.12 mm.
    const float stepY = Panel->TotalSize().Height / 5000.0f;
    EXPECT_NEAR(r2.Y, p.Y, stepY + 1e-3);
    // The axes are handled apart: a point outside only vertically leaves the horizontal location
    // alone.
    const bool insideX = p.X >= r.X && p.X <= r.GetRight();
    EXPECT_NEAR(r2.X, insideX ? r.X : p.X, Panel->TotalSize().Width / 5000.0f + 1e-3);
}

TEST_F(ScorePanelTest, CaretNearTheEdgeAsksToScrollBy5mmMargins)
{
    Make(2, QSize(400, 500));
    Panel->SetTransformInfo_Location({50.0f, 50.0f});
    // The layout brings the location to whole bar positions, so it may end slightly off 50. The
    // rectangle and location used below are therefore read after this call.
    Panel->Redraw(0);
    const TGPRectF r = Panel->GetWorldRect_PaintBox();
    const TGPPointF loc = Panel->GetViewLocation_World();
    // The caret is two pixels wide whatever the zoom; this is that width in view millimetres at
    // scale 1. The right margin is measured from the caret's right edge.
    const float caretW = 2.0f / PixelsPerMm();
    struct Case
    {
        float DX; // caret's view X from the paint box's left edge
        bool Scrolls;
        float WantDX;
    } cases[] = {
        {4.0f, true, -1.0f},
        {5.0f, false, 0.0f},
        {20.0f, false, 0.0f},
        {r.Width - caretW - 3.0f, true, 2.0f}, // 3 mm from the right edge
        {r.Width - caretW - 5.0f, false, 0.0f},
    };
    // The view moves just by what is missing from the 5 mm margin. At 4 mm from the left 1 mm is
    // missing, so the location goes 1 mm left; at 3 mm from the right it goes 2 mm right. Exactly
    // 5 mm is enough.
    for (const Case &c : cases) {
        TrecVyx4CaretPos_PtAndSize caret;
        // 50 mm below the top edge, the caret is clear of the vertical margins, so these cases
        // test the horizontal direction alone.
        caret.PtLT = Panel->ViewPosToPagePos({r.X + c.DX, r.Y + 50.0f});
        caret.Height = 10.0f;
        // A point over a gap belongs to no page and would make the case meaningless, so the test
        // stops there.
        ASSERT_TRUE(caret.PtLT.IsValid()) << c.DX;
        TGPPointF newLoc;
        EXPECT_EQ(Panel->_ScrollToCaretVisible_Calc(caret, newLoc), c.Scrolls) << c.DX;
        if (c.Scrolls) {
            EXPECT_NEAR(newLoc.X, loc.X + c.WantDX, 1e-3) << c.DX;
            EXPECT_NEAR(newLoc.Y, loc.Y, 1e-3) << c.DX;
        }
    }
    // Nothing changed by asking.
    EXPECT_TRUE(kvtest::SamePoint(Panel->GetViewLocation_World(), loc));
    // Too near the top: up by the missing part of the margin.
    TrecVyx4CaretPos_PtAndSize top;
    // 2 mm from the top leaves 3 mm of the margin missing.
    top.PtLT = Panel->ViewPosToPagePos({r.X + 50.0f, r.Y + 2.0f});
    top.Height = 10.0f;
    TGPPointF newLoc;
    EXPECT_TRUE(Panel->_ScrollToCaretVisible_Calc(top, newLoc));
    EXPECT_NEAR(newLoc.Y, loc.Y - 3.0f, 1e-3);
}

// --- mouse and wheel

TEST_F(ScorePanelTest, DragStartsAfterMoreThanTwoPixels)
{
    Make(1, QSize(300, 300));
    struct Case
    {
        int DX, DY;
        bool Starts;
    } cases[] = {{2, 0, false}, {0, 2, false}, {2, -2, false}, {3, 0, true}, {0, -3, true}, {-3, 1, true}};
    // Each axis is judged alone: (2, -2) does not start a drag although it is about 2.8 pixels
    // away in a straight line, while 3 pixels along either axis does. The second move to the same
    // point checks that the start is reported only once.
    for (const Case &c : cases) {
        Events.clear();
        Mouse(QEvent::MouseButtonPress, 100, 100);
        Mouse(QEvent::MouseMove, 100 + c.DX, 100 + c.DY);
        Mouse(QEvent::MouseMove, 100 + c.DX, 100 + c.DY);
        Mouse(QEvent::MouseButtonRelease, 100 + c.DX, 100 + c.DY);
        ASSERT_EQ(Events.size(), 4u);
        EXPECT_EQ(Events[0].aType, spetPaintBoxMouseDown);
        EXPECT_EQ(Events[1].aType, spetPaintBoxMouseMove);
        EXPECT_EQ(Events[1].bStartDragging, c.Starts) << c.DX << "," << c.DY;
        EXPECT_EQ(Events[1].bDragging, c.Starts) << c.DX << "," << c.DY;
        // Only the move that started the drag carries the start.
        EXPECT_FALSE(Events[2].bStartDragging);
        EXPECT_EQ(Events[2].bDragging, c.Starts);
        EXPECT_EQ(Events[3].aType, spetPaintBoxMouseUp);
        EXPECT_EQ(Events[3].MouseUp_X, 100 + c.DX);
    }
    // Moves without a press never drag, and a release without a press sends nothing.
    Events.clear();
    // The helper marks the left button as held even here, so dragging has to depend on a press the
    // panel has seen and not on the button state in the move.
    Mouse(QEvent::MouseMove, 150, 150);
    Mouse(QEvent::MouseButtonRelease, 150, 150);
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_FALSE(Events[0].bDragging);
}

TEST_F(ScorePanelTest, MouseEventsCarryButtonShiftAndPoint)
{
    Make(1, QSize(300, 300));
    Mouse(QEvent::MouseButtonPress, 40, 50, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, 41, 52, Qt::RightButton, Qt::AltModifier);
    Mouse(QEvent::MouseButtonDblClick, 41, 52, Qt::LeftButton);
    // Three Qt events give four requests. Qt sends a double click in place of the second press, so
    // the panel adds that press itself; an owner that only handles presses still gets it.
    ASSERT_EQ(Events.size(), 4u);
    EXPECT_EQ(Events[0].MouseDown_Button, mbRight);
    // The buttons held travel with the keys.
    EXPECT_EQ(Events[0].MouseDown_Shift, ssCtrl | ssShift | ssRight);
    EXPECT_EQ(Events[0].MouseDown_X, 40);
    EXPECT_EQ(Events[0].MouseDown_Y, 50);
    EXPECT_EQ(Events[1].MouseUp_Button, mbRight);
    // The released button is no longer held, so only the key is left, unlike in the press above.
    EXPECT_EQ(Events[1].MouseUp_Shift, ssAlt);
    EXPECT_EQ(Events[1].MouseUp_Y, 52);
    // A double click, then its second press as a press.
    EXPECT_EQ(Events[2].aType, spetPaintBoxMouseDblClick);
    EXPECT_EQ(Events[3].aType, spetPaintBoxMouseDown);
    EXPECT_EQ(Events[3].MouseDown_Button, mbLeft);
    EXPECT_EQ(Events[3].MouseDown_Shift, ssLeft | ssDouble) << "the second press says it is one";
}

TEST_F(ScorePanelTest, CtrlWheelAsksToZoomAndThePlainWheelScrollsOneLine)
{
    Make(5, QSize(400, 300));
    ASSERT_TRUE(Panel->CalcInfo.bScrollBarVisible_Vert);
    // Sent to the panel and then to the paint box, because the wheel has to work the same
    // whichever widget is under the pointer. Turning it down zooms out.
    Wheel(Panel.get(), -120, Qt::ControlModifier);
    Wheel(Panel->PaintBox, 120, Qt::ControlModifier);
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].aType, spetRequestWatch);
    EXPECT_TRUE(Events[0].ChangeViewScaleLevel_bOut);
    EXPECT_FALSE(Events[1].ChangeViewScaleLevel_bOut);
    // A wheel turn taken as zoom must not scroll as well.
    EXPECT_EQ(Panel->sbVert->Position(), 0);

    // Ctrl with another modifier is no zoom: the wheel scrolls.
    Wheel(Panel.get(), -120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Panel->sbVert->Position(), 125);
    // Even over the horizontal bar the wheel moves the vertical one, so the position goes from 125
    // to 250.
    Wheel(Panel->sbHorz, -120);
    EXPECT_EQ(Panel->sbVert->Position(), 250);
    Wheel(Panel.get(), 120);
    EXPECT_EQ(Panel->sbVert->Position(), 125);
    EXPECT_NEAR(Panel->GetViewLocation_World().Y, 125.0f / 5000.0f * Panel->TotalSize().Height, 1e-3);
}

TEST_F(ScorePanelTest, PlainWheelDoesNothingWithoutAVerticalBar)
{
    // At half scale the single page fits into this client, so there is no vertical bar to move.
    Make(1, QSize(900, 1300), 0.5f);
    ASSERT_FALSE(Panel->CalcInfo.bScrollBarVisible_Vert);
    kvtest::ProfileMarks marks;
    Wheel(Panel.get(), -120);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(marks.Count("Enter-ScorePanel.Draw"), 0);
}

// --- requests and drawing

TEST_F(ScorePanelTest, DrawSendsItsRequestsInOrderByTheAidFlags)
{
    Make(1, QSize(300, 300));
    struct Case
    {
        bool Attach, Locked, Return;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (const Case &c : cases) {
        TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
        aux.bShowSymbolAttachIndicator = c.Attach;
        aux.bShowAWCoefLockedMarker = c.Locked;
        aux.bShowReturnSymbol = c.Return;
        // The owner draws while it handles a request, so this order is also the order in which
        // things are laid over one another. Four requests always come first and two always last;
        // the flags add up to three in between, in a fixed order of their own.
        std::vector<TVyx4ScorePanelEventType> want = {spetBeforeDraw, spetRequestDrawHighlight, spetRequestDrawForeGround,
                                                      spetRequestSelectionRectArray};
        if (c.Attach)
            want.push_back(spetRequestDrawHighlightSymbolIndicator);
        if (c.Locked)
            want.push_back(spetRequestDrawAWCoefLockedIndicator);
        if (c.Return)
            want.push_back(spetRequestDrawPageBreakMarker);
        want.push_back(spetRequestDrawWithinSymbolEditStatusIndicator);
        want.push_back(spetRequestDrawPlayingNote);
        // Cleared for each case, since Draw only appends to the log.
        Events.clear();
        Panel->Draw();
        EXPECT_EQ(EventTypes(), want) << c.Attach << c.Locked << c.Return;
    }
}

TEST_F(ScorePanelTest, DrawAndRedrawLeaveTheirProfilingMarks)
{
    Make(1, QSize(300, 300));
    kvtest::ProfileMarks marks;
    // A redraw contains a single draw, and that in turn a single copy to the screen, so each mark
    // appears once.
    Panel->Redraw(0);
    for (const char *name : {"Enter-ScorePanel.Redraw", "Exit-ScorePanel.Redraw", "Enter-ScorePanel.Draw", "DrawBackGround",
                             "DrawForeGround", "Exit-ScorePanel.Draw", "Enter-UpdateScreen", "Exit-UpdateScreen"})
        EXPECT_EQ(marks.Count(name), 1) << name;
}

TEST_F(ScorePanelTest, RepaintingTheSamePictureNeverRendersIt)
{
    Make(1, QSize(300, 300));
    TrecVyx4CaretPos_PtAndSize caret;
    caret.PtLT = TrecVyx4PagePos::Create(0, {30.0f, 30.0f});
    caret.Height = 8.0f;
    Panel->SetCaretPos_PtAndSize(caret);
    Panel->SetShowCaret(true);
    {
        // grab makes the widget paint itself. Paints, caret drawing and caret ticks have to make
        // do with the finished bitmap, so a draw mark here would mean the whole score had been
        // rendered again just for a blink.
        kvtest::ProfileMarks marks;
        (void)Panel->PaintBox->grab();
        Panel->DrawCaret();
        (void)Panel->PaintBox->grab();
        Panel->OnCaretTimer();
        (void)Panel->grab();
        EXPECT_EQ(marks.Count("Enter-ScorePanel.Draw"), 0);
    }
    // A stale picture (nothing drawn for the current size) is drawn once by the paint.
    Panel->PaintBox->InvalidatePicture();
    // Two paints follow but only one draw: the first renders the picture and thereby makes it
    // current, and the second copies it.
    kvtest::ProfileMarks marks;
    (void)Panel->PaintBox->grab();
    (void)Panel->PaintBox->grab();
    EXPECT_EQ(marks.Count("Enter-ScorePanel.Draw"), 1);
}

TEST_F(ScorePanelTest, PageBackgroundFrameAndShadowPixels)
{
    // Set before Make, because the redraw in there already paints the page with this colour.
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFFFE0u); // light yellow
    Make(1, QSize(900, 1250));
    ASSERT_FALSE(Panel->CalcInfo.bScrollBarVisible_Horz);
    const TGPRectF page = Panel->PageRectArray()[0];
    // Right and Bottom lie just past the rectangle, so the last pixels of the frame are at Right -
    // 1 and Bottom - 1.
    const TRect d = Panel->ViewRectToDeviceRect(page);
    const QImage &img = Panel->PaintBox->MemBitmap();
    ASSERT_FALSE(img.isNull());
    // This format has no alpha and reads back as opaque, which is why the expected colours all
    // begin with 0xFF.
    EXPECT_EQ(img.format(), QImage::Format_RGB32);

    // Grey around the pages, the page colour inside.
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(2, 2), 0xFF808080u);
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(d.Left - 3, (d.Top + d.Bottom) / 2), 0xFF808080u);
    EXPECT_EQ(PixelAtView(page.X + 100.0f, page.Y + 150.0f), 0xFFFFFFE0u);
    // The one-pixel black frame on the page's device rectangle.
    const int midY = (d.Top + d.Bottom) / 2, midX = (d.Left + d.Right) / 2;
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(d.Left, midY), 0xFF000000u);
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(d.Right - 1, midY), 0xFF000000u);
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(midX, d.Top), 0xFF000000u);
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(midX, d.Bottom - 1), 0xFF000000u);
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(d.Left + 1, midY), 0xFFFFFFE0u);
    // The 1 mm shadow: right edge from 1 mm below the top, bottom edge from 1 mm right
    // of the left edge to 1 mm beyond the right.
    const float R = page.GetRight(), B = page.GetBottom();
    // The samples lie well away from the edges of the 1 mm shadow, so that rounding to whole
    // pixels cannot carry them over. At 0.4 mm below the page top the shadow has not begun, and at
    // 1.6 mm beyond the right edge it has ended.
    EXPECT_EQ(PixelAtView(R + 0.5f, page.Y + 150.0f), 0xFF000000u);
    EXPECT_EQ(PixelAtView(R + 0.5f, page.Y + 0.4f), 0xFF808080u);
    EXPECT_EQ(PixelAtView(page.X + 100.0f, B + 0.5f), 0xFF000000u);
    EXPECT_EQ(PixelAtView(page.X + 0.4f, B + 0.5f), 0xFF808080u);
    EXPECT_EQ(PixelAtView(R + 0.5f, B + 0.5f), 0xFF000000u);
    EXPECT_EQ(PixelAtView(R + 1.6f, page.Y + 150.0f), 0xFF808080u);
}

TEST_F(ScorePanelTest, SelectionRectanglesAreGrownAndInverted)
{
    Make(1, QSize(900, 1250));
    const TrecVyx4RectAtPage sel{0, TGPRectF(30.0f, 40.0f, 50.0f, 10.0f)};
    // The panel holds no selection of its own here: it asks during each draw, and the owner fills
    // the array from inside the callback.
    Answer = [&](TQvScorePanel *s, PScorePanelEventInfo i) {
        if (i->aType == spetRequestSelectionRectArray)
            s->SelectionRectArray() = {sel};
    };
    Panel->Draw();
    const TRect d = Panel->PageRectToDeviceRect(sel);
    auto px = [&](int x, int y) { return Panel->PaintBox->MemBitmapPixel(x, y); };
    // Grown by 2 pixels left and right, 3 up and down: white turned black.
    EXPECT_EQ(px(d.Left - 2, d.Top - 3), 0xFF000000u);
    // The rectangle ends before Right and Bottom. Growing it by 2 adds the columns Right and Right
    // + 1, and growing it by 3 adds the rows up to Bottom + 2; the next pixel out is still white.
    EXPECT_EQ(px(d.Right + 1, d.Bottom + 2), 0xFF000000u);
    EXPECT_EQ(px((d.Left + d.Right) / 2, (d.Top + d.Bottom) / 2), 0xFF000000u);
    EXPECT_EQ(px(d.Left - 3, d.Top), 0xFFFFFFFFu);
    EXPECT_EQ(px(d.Right + 2, d.Top), 0xFFFFFFFFu);
    EXPECT_EQ(px(d.Left, d.Top - 4), 0xFFFFFFFFu);
    EXPECT_EQ(px(d.Left, d.Bottom + 3), 0xFFFFFFFFu);
    TRect first = Panel->GetSelectionRect();
    // The growth applies to the picture only; the rectangle handed out is the one without it.
    EXPECT_EQ(first, d);

    // Without an answer nothing is inverted.
    Answer = nullptr;
    Panel->Draw();
    // The draw starts from a fresh background and an empty array, so an old selection does not
    // linger when no one answers.
    EXPECT_EQ(px((d.Left + d.Right) / 2, (d.Top + d.Bottom) / 2), 0xFFFFFFFFu);
    EXPECT_EQ(Panel->GetSelectionRect(), TRect{});
}

TEST_F(ScorePanelTest, PageModeFrameIsTwoMillimetresOfHalfTransparentBlue)
{
    Make(2, QSize(900, 1250), 0.5f);
    int32_t frame = 0;
    // frame is captured by reference, so changing it later changes what the next draw asks for.
    Answer = [&](TQvScorePanel *s, PScorePanelEventInfo i) {
        if (i->aType == spetRequestDrawForeGround)
            s->DrawPageFrameForPageMode(frame);
    };
    Panel->Draw();
    const TGPRectF page = Panel->PageRectArray()[0];
    // Half a millimetre inside the page's left edge: blue at alpha 128 over white.
    const TGPColor c = PixelAtView(page.X + 0.5f, page.Y + 100.0f);
    // Alpha 128 over white leaves 255 x (1 - 128 / 255) = 127 of red and green, while blue stays
    // at 255. The 2 mm pen is centred on the page edge, so only its inner 1 mm covers the page.
    EXPECT_EQ(ColorBlue(c), 255);
    EXPECT_NEAR(ColorRed(c), 127, 2);
    EXPECT_NEAR(ColorGreen(c), 127, 2);
    // 1.5 mm inside: beyond the pen.
    EXPECT_EQ(PixelAtView(page.X + 1.5f, page.Y + 100.0f), 0xFFFFFFFFu);
    // The other page has none.
    const TGPRectF page1 = Panel->PageRectArray()[1];
    EXPECT_EQ(PixelAtView(page1.X + 0.5f, page1.Y + 100.0f), 0xFFFFFFFFu);

    // A bad index draws nothing.
    frame = 2;
    // With two pages, index 2 is the first past the end. The draw paints the page afresh, so the
    // earlier frame goes as well.
    Panel->Draw();
    EXPECT_EQ(PixelAtView(page.X + 0.5f, page.Y + 100.0f), 0xFFFFFFFFu);
    // copy takes separate pixels, so that drawing into the bitmap afterwards could not alter the
    // picture it is compared with.
    const QImage before = Panel->PaintBox->MemBitmap().copy();
    Panel->DrawPageFrameForPageMode(-1);
    Panel->DrawPageFrameForPageMode(7);
    EXPECT_TRUE(Panel->PaintBox->MemBitmap() == before);
}

TEST_F(ScorePanelTest, PageBackgroundImageIsMadeAtScaleOneAndDrawnIntoEveryPage)
{
    // The folder has to exist already, since saving the image does not create it.
    const QString file = QDir(qEnvironmentVariable("KELVORA_HOME")).filePath(QStringLiteral("bg.png"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    ASSERT_TRUE(red.save(file));
    TrecVyx4ApplicationOptions_Page_BkImage &bk = ApplicationOptions().Page.BkImage;
    bk.bEnableBkGndImage = true;
    bk.SetBkGndImageFile(file);
    bk.BkGndImageDrawPos = bbdtStretch;
    // At 1.0 the image covers the page fully: the pixels below are exactly its own red, 200 being
    // 0xC8.
    bk.Transparency = 1.0f;

    Make(2, QSize(900, 700), 0.5f);
    // Laying out and drawing do not make the page bitmap, even with the option on; only the update
    // call does.
    EXPECT_EQ(Panel->PageBmp(), nullptr);
    Panel->UpdatePageBkGndImage();
    ASSERT_NE(Panel->PageBmp(), nullptr);
    // True asks for the page size at scale 1 and false for the size at the present scale. At 0.5
    // the first is twice the second, give or take a pixel of rounding, so the bitmap need not be
    // made again for each zoom.
    const QSize atScale1 = Panel->GetPageSize_Device(true);
    EXPECT_EQ(Panel->PageBmp()->getWidth(), atScale1.width());
    EXPECT_EQ(Panel->PageBmp()->getHeight(), atScale1.height());
    EXPECT_NEAR(atScale1.width(), 2 * Panel->GetPageSize_Device(false).width(), 1);

    // The update only prepares the bitmap; a redraw is needed to bring it into the picture.
    Panel->Redraw(0);
    for (const TGPRectF &page : Panel->PageRectArray())
        EXPECT_EQ(PixelAtView(page.X + 50.0f, page.Y + 60.0f), 0xFFC80000u);
    // The frame stays over it, the grey around it.
    const TRect d = Panel->ViewRectToDeviceRect(Panel->PageRectArray()[0]);
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(d.Left, (d.Top + d.Bottom) / 2), 0xFF000000u);

    // None in the coloured mode.
    ViewStatus().bHighlightedMode = true;
    // Changing the mode does not drop the bitmap by itself; it goes when the update finds that
    // none is wanted.
    Panel->UpdatePageBkGndImage();
    EXPECT_EQ(Panel->PageBmp(), nullptr);
}

// --- caret

TEST_F(ScorePanelTest, CaretBlinksOnTheScreenCopyOnly)
{
    Make(1, QSize(900, 1250));
    TrecVyx4CaretPos_PtAndSize caret;
    caret.PtLT = TrecVyx4PagePos::Create(0, {40.0f, 50.0f});
    caret.Height = 8.0f;
    // A position alone neither shows the caret nor starts its timer.
    Panel->SetCaretPos_PtAndSize(caret);
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_FALSE(Panel->CaretTimerRunning());

    Panel->SetShowCaret(true);
    EXPECT_TRUE(Panel->ShowCaret());
    EXPECT_TRUE(Panel->CaretIsShowing());
    EXPECT_TRUE(Panel->CaretTimerRunning());
    const TPoint p = Panel->CaretPt_Device();
    EXPECT_EQ(p, Panel->PagePosToDevicePos(caret.PtLT));
    // The caret's height is given in millimetres and is turned into whole pixels here at scale 1.
    const int h = int(std::lround(8.0f * PixelsPerMm()));

    QImage shot = Panel->PaintBox->grab().toImage();
    // On a scaled screen the grabbed image has more pixels than the widget has units, so positions
    // are multiplied by the ratio before reading.
    const qreal dpr = shot.devicePixelRatio();
    // shot is captured by reference, so the lambda reads from whichever picture was grabbed last.
    auto at = [&](int x, int y) { return shot.pixel(int(x * dpr), int(y * dpr)); };
    EXPECT_EQ(at(p.X, p.Y + h / 2), 0xFF0000FFu);
    // The two pixel columns of the caret are X - 1 and X; X + 1 must already be page.
    EXPECT_EQ(at(p.X - 1, p.Y + h / 2), 0xFF0000FFu);
    EXPECT_EQ(at(p.X + 1, p.Y + h / 2), 0xFFFFFFFFu);
    EXPECT_EQ(at(p.X, p.Y + h + 1), 0xFFFFFFFFu);
    // The bitmap itself never holds the caret.
    EXPECT_EQ(Panel->PaintBox->MemBitmapPixel(p.X, p.Y + h / 2), 0xFFFFFFFFu);

    // A tick hides it, the next shows it again.
    Panel->OnCaretTimer();
    // The handler is called directly, so the test does not have to wait for the timer.
    EXPECT_FALSE(Panel->CaretIsShowing());
    shot = Panel->PaintBox->grab().toImage();
    EXPECT_EQ(at(p.X, p.Y + h / 2), 0xFFFFFFFFu);
    Panel->OnCaretTimer();
    EXPECT_TRUE(Panel->CaretIsShowing());

    // A new copy of the picture covers it: it counts as not showing until the next tick.
    Panel->UpdateScreen();
    // The flag has to follow the screen: were it still true, the next tick would hide a caret that
    // is already gone and a blink would be lost.
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_TRUE(Panel->CaretTimerRunning());

    // Moving the caret while shown draws it at once.
    caret.PtLT.PosAtPage.X = 60.0f;
    Panel->SetCaretPos_PtAndSize(caret);
    EXPECT_TRUE(Panel->CaretIsShowing());

    Panel->SetShowCaret(false);
    // Switching off also stops the timer, which would otherwise bring the caret back at the next
    // tick.
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_FALSE(Panel->CaretTimerRunning());
    shot = Panel->PaintBox->grab().toImage();
    EXPECT_EQ(at(Panel->CaretPt_Device().X, p.Y + h / 2), 0xFFFFFFFFu);
}

// --- input method and keys

TEST_F(ScorePanelTest, StartupImeModeMapsToTheControlsInputMethod)
{
    Make(0, QSize(200, 200));
    struct Case
    {
        int32_t Value;
        TImeMode Mode;
        bool Enabled;
        bool LatinOnly;
    } cases[] = {{1, imDontCare, true, false}, {2, imClose, true, true},  {3, imAlpha, true, true},
                 {4, imDisable, false, false}, {5, imOpen, true, false},  {6, imSAlpha, true, true}};
    // The order of the values matters. After 4 has switched the input method off, 5 has to switch
    // it on again, and the Latin hint set by 2 and 3 has to be cleared by 4 and 5, so a setting
    // left over from the case before would show.
    for (const Case &c : cases) {
        ApplicationOptions().ImeModeWhenStartup.Value = c.Value;
        Panel->MySetImeMode();
        EXPECT_EQ(Panel->MyImeMode(), c.Mode) << c.Value;
        EXPECT_EQ(Panel->testAttribute(Qt::WA_InputMethodEnabled), c.Enabled) << c.Value;
        EXPECT_EQ(bool(Panel->inputMethodHints() & Qt::ImhLatinOnly), c.LatinOnly) << c.Value;
    }
    // Other values leave the mode.
    ApplicationOptions().ImeModeWhenStartup.Value = 7;
    Panel->MySetImeMode();
    EXPECT_EQ(Panel->MyImeMode(), imSAlpha);
}

TEST_F(ScorePanelTest, KeysGoThroughTheFilterFirstAndTabStaysInTheControl)
{
    Make(0, QSize(200, 200));
    std::vector<int> seen;
    // The filter's result decides: true means the key is used up and goes no further.
    Panel->KeyFilter = [&](QKeyEvent *e) {
        seen.push_back(e->key());
        return e->key() == Qt::Key_A;
    };
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(Panel.get(), &a);
    EXPECT_TRUE(a.isAccepted());
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(Panel.get(), &left);
    // The filter turned the key down and the panel has no use for it, so the event stays ignored
    // and Qt offers it to the parent widget.
    EXPECT_FALSE(left.isAccepted()); // on to the owner
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Qt normally takes Tab to move the focus before the key handler runs. Its being seen by the
    // filter shows that the panel holds on to it.
    QCoreApplication::sendEvent(Panel.get(), &tab);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(Panel.get(), &up);
    // Four entries, the last from the key release: releases pass the filter as well as presses.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_A, Qt::Key_Left, Qt::Key_Tab, Qt::Key_A}));
}

} // namespace
