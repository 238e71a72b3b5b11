/*
 * Records what a painter draws as a list of operations and checks which device rectangles are
 * reported as changed between two such lists. Record runs a drawing function on a recorder and
 * takes its list, and Changed joins the rectangles found for two lists into one region. Scene is a
 * small picture with one field per setting, so that a test can alter a single thing and see which
 * part is marked. Two tests also compare the recorder with a real QImage, for its metrics and for
 * the pixels a stroke covers.
 */
#include "platform/gp/GpPaintRecorder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::gp::GpPaintOpList;
using plat::gp::GpPaintOps_ChangedRects;
using plat::gp::GpPaintRecorder;

// The tests treat x = 100 as the middle: the scene's circle lies to the left of it and its box to
// the right.
const QRect kDevice(0, 0, 200, 100);

GpPaintOpList Record(const std::function<void(QPainter &)> &ADraw, QImage *AStandIn = nullptr)
{
    QImage standIn(kDevice.size(), QImage::Format_RGB32);
    GpPaintRecorder recorder(AStandIn ? AStandIn : &standIn);
    QPainter p(&recorder);
    ADraw(p);
    p.end();
    return recorder.TakeOps();
}

// QRegion::contains with a rectangle is true as soon as the two overlap. Where a test expects
// false, the region must not touch that rectangle at all.
QRegion Changed(const GpPaintOpList &A, const GpPaintOpList &B)
{
    QRegion r;
    for (const QRect &rect : GpPaintOps_ChangedRects(A, B, kDevice))
        r += rect;
    return r;
}

// A grey ground, a filled circle on the left and a stroked box on the right.
struct Scene
{
    QColor Fill = Qt::red;
    qreal CircleX = 30.0;
    qreal PenWidth = 2.0;
    QTransform BoxTransform;
    QRect Clip;
    QPainter::CompositionMode Mode = QPainter::CompositionMode_SourceOver;
    qreal Opacity = 1.0;
    bool bSwapped = false;

    void Draw(QPainter &p) const
    {
        // The ground is painted before the clip, mode and opacity are set, so changing those
        // leaves its operation the same. Moved below them, it would count as changed and mark the
        // whole device.
        p.fillRect(kDevice, Qt::gray);
        if (!Clip.isNull())
            p.setClipRect(Clip);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setCompositionMode(Mode);
        p.setOpacity(Opacity);
        auto circle = [&] {
            QPainterPath path;
            path.addEllipse(QPointF(CircleX, 50.0), 15.0, 15.0);
            p.fillPath(path, Fill);
        };
        auto box = [&] {
            p.save();
            p.setTransform(BoxTransform);
            p.strokePath([] {
                QPainterPath path;
                path.addRect(140.0, 30.0, 30.0, 30.0);
                return path;
            }(), QPen(Qt::blue, PenWidth));
            p.restore();
        };
        if (bSwapped) {
            box();
            circle();
        } else {
            circle();
            box();
        }
    }
};

GpPaintOpList Record(const Scene &S)
{
    return Record([&](QPainter &p) { S.Draw(p); });
}

TEST(GpPaintRecorder, TheSameDrawingTwiceChangesNothing)
{
    const Scene s;
    const GpPaintOpList a = Record(s), b = Record(s);
    // One operation for each of the three drawing calls; setting the clip, mode, opacity or
    // transform adds none.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_TRUE(GpPaintOps_ChangedRects(a, b, kDevice).empty());
}

TEST(GpPaintRecorder, EveryStateThatDecidesPixelsMarksTheCallsItTouches)
{
    // Which half changes: the circle's (left), the box's (right) or both.
    enum Where { Left, Right, Both };
    struct Case
    {
        const char *Name;
        std::function<void(Scene &)> Edit;
        // The edits are deliberately slight: one step of blue, a hundredth of a pixel, a clip that
        // cuts off neither shape. What is compared is the recorded state, so a call is marked even
        // where its pixels might come out the same.
        Where Changed;
    } cases[] = {
        {"fill colour", [](Scene &s) { s.Fill = QColor(255, 0, 1); }, Left},
        {"circle moved a hundredth of a pixel", [](Scene &s) { s.CircleX += 0.01; }, Left},
        {"pen width", [](Scene &s) { s.PenWidth = 2.5; }, Right},
        {"box transform", [](Scene &s) { s.BoxTransform.translate(0.0, 0.5); }, Right},
        {"clip", [](Scene &s) { s.Clip = QRect(0, 0, 199, 100); }, Both},
        {"composition mode", [](Scene &s) { s.Mode = QPainter::CompositionMode_Multiply; }, Both},
        {"opacity", [](Scene &s) { s.Opacity = 0.5; }, Both},
    };
    const GpPaintOpList before = Record(Scene());
    // The outlines of the two shapes: the circle of radius 15 round (30, 50) spans 15 to 45 across
    // and 35 to 65 down.
    const QRect circle(15, 35, 30, 30), box(140, 30, 30, 30);
    for (const Case &c : cases) {
        Scene s;
        c.Edit(s);
        const QRegion r = Changed(before, Record(s));
        EXPECT_EQ(r.contains(circle), c.Changed != Right) << c.Name;
        EXPECT_EQ(r.contains(box), c.Changed != Left) << c.Name;
        // Nothing of the unchanged half is drawn again; the ground alone never is.
        if (c.Changed == Left) {
            EXPECT_FALSE(r.intersects(QRect(100, 0, 100, 100))) << c.Name;
        }
        if (c.Changed == Right) {
            EXPECT_FALSE(r.intersects(QRect(0, 0, 100, 100))) << c.Name;
        }
        // This point lies on bare ground, clear of both shapes. The ground's operation covers the
        // whole device, so it would be included if that operation were taken as changed.
        EXPECT_FALSE(r.contains(QPoint(100, 5))) << c.Name;
    }
}

TEST(GpPaintRecorder, TwoCallsThatChangeTheirOrderAreBothDrawnAgain)
{
    // Where two calls overlap the later one wins: swapping them changes those pixels even
    // though both calls are the same as before.
    auto draw = [](bool bRedFirst) {
        // Captured by value, because the returned function runs after the call that made it has
        // ended.
        return [bRedFirst](QPainter &p) {
            const QRect red(10, 10, 50, 50), green(40, 40, 50, 50);
            p.fillRect(bRedFirst ? red : green, bRedFirst ? Qt::red : Qt::green);
            p.fillRect(bRedFirst ? green : red, bRedFirst ? Qt::green : Qt::red);
        };
    };
    const QRegion r = Changed(Record(draw(true)), Record(draw(false)));
    // Red spans 10 to 59 and green 40 to 89 both ways, so they share the 20-pixel square from (40,
    // 40). Matching calls without regard to their order would report no change here.
    EXPECT_TRUE(r.contains(QRect(40, 40, 20, 20)));
}

TEST(GpPaintRecorder, AnImageDrawnAgainWithOtherPixelsIsAChange)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const GpPaintOpList a = Record([&](QPainter &p) { p.drawImage(QRectF(100, 20, 10, 10), picture); });
    EXPECT_TRUE(Changed(a, Record([&](QPainter &p) { p.drawImage(QRectF(100, 20, 10, 10), picture); })).isEmpty());
    // Place, size and image object stay the same and one pixel differs, so only a comparison of
    // the contents can notice it.
    picture.setPixel(3, 3, 0xFF000000u);
    EXPECT_TRUE(Changed(a, Record([&](QPainter &p) { p.drawImage(QRectF(100, 20, 10, 10), picture); }))
                    .contains(QRect(100, 20, 10, 10)));
}

TEST(GpPaintRecorder, AThickStrokeIsBoundedWithItsReach)
{
    // A miter corner of a wide pen reaches well past the outline it strokes.
    auto draw = [](const QColor &AColor) {
        return [AColor](QPainter &p) {
            QPainterPath path;
            path.moveTo(100, 60);
            path.lineTo(110, 40);
            path.lineTo(120, 60);
            QPen pen(AColor, 12.0);
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setMiterLimit(4.0);
            p.strokePath(path, pen);
        };
    };
    // The two drawings differ in colour alone, so the region is the bounds recorded for the
    // stroke. The tip at (110, 40) has a half angle of 26.6 degrees, so the miter reaches 6 /
    // sin(26.6°) = 13.4 pixels above it, to about y = 26.6. Half the pen width alone would allow
    // only 6.
    const QRegion r = Changed(Record(draw(Qt::black)), Record(draw(Qt::darkGray)));
    QImage image(kDevice.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The same stroke on a real image gives the pixels to be covered. The inner scope ends the
        // painter before they are read.
        QPainter p(&image);
        draw(Qt::black)(p);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu) {
                ASSERT_TRUE(r.contains(QPoint(x, y))) << x << "," << y;
            }
}

TEST(GpPaintRecorder, TheRecorderReportsTheMetricsOfTheDeviceItStandsFor)
{
    QImage standIn(320, 240, QImage::Format_RGB32);
    standIn.setDevicePixelRatio(2.0);
    // 5000 dots per metre is 127 dpi, an unusual value that a recorder with metrics of its own
    // would be unlikely to report.
    standIn.setDotsPerMeterX(5000);
    GpPaintRecorder recorder(&standIn);
    EXPECT_EQ(recorder.width(), standIn.width());
    EXPECT_EQ(recorder.height(), standIn.height());
    EXPECT_EQ(recorder.logicalDpiX(), standIn.logicalDpiX());
    EXPECT_EQ(recorder.devicePixelRatio(), 2.0);
    // The painter scales by the ratio as on the image: a 10-pixel square covers 20 device pixels.
    QPainter p(&recorder);
    p.fillRect(QRectF(0, 0, 10, 10), Qt::black);
    p.end();
    const GpPaintOpList ops = recorder.TakeOps();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Bounds, QRectF(0, 0, 20, 20));
}

TEST(GpPaintRecorder, ChangesComeAsFewRectanglesThatDoNotOverlap)
{
    // Forty small changes in a grid, far apart: each rectangle has a cost, so they come
    // as five rectangles that hold them all.
    GpPaintOpList a, b;
    // The first numbers run from 1 to 40 in one list and from 1001 to 1040 in the other, so no
    // operation has a match and all forty places count as changed, though the bounds are equal.
    for (int i = 0; i < 40; ++i) {
        a.push_back({uint64_t(i + 1), QRectF(25 * (i % 8), 20 * (i / 8), 3, 1)});
        b.push_back({uint64_t(i + 1001), QRectF(25 * (i % 8), 20 * (i / 8), 3, 1)});
    }
    const std::vector<QRect> bands = GpPaintOps_ChangedRects(a, b, kDevice, 2, 5);
    ASSERT_LE(bands.size(), 5u);
    // The loop below would pass on an empty result without checking anything.
    ASSERT_FALSE(bands.empty());
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_TRUE(kDevice.contains(bands[i]));
        for (size_t j = i + 1; j < bands.size(); ++j)
            EXPECT_FALSE(bands[i].intersects(bands[j]));
    }
    QRegion all;
    for (const QRect &r : bands)
        all += r;
    for (const auto &op : a)
        EXPECT_TRUE(all.contains(op.Bounds.toAlignedRect() & kDevice));

    // Two large changes in opposite corners stay apart: one rectangle round both would
    // draw far more than the two.
    const GpPaintOpList c = {{1, QRectF(0, 0, 50, 30)}, {2, QRectF(150, 70, 50, 30)}};
    // Each change covers 50 * 30 = 1500 pixels, 3000 together, while one rectangle round both
    // would be the whole device, 20000.
    const GpPaintOpList d = {{3, QRectF(0, 0, 50, 30)}, {4, QRectF(150, 70, 50, 30)}};
    EXPECT_EQ(GpPaintOps_ChangedRects(c, d, kDevice).size(), 2u);
}

} // namespace
