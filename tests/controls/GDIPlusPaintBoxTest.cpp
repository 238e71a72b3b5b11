// The paint box's off-screen picture: at least screen-sized, grown when the box outgrows
// it without losing the graphics' state, and shown without being drawn again.
#include "core/MyUtils.GDIPlus.Transform.h"
#include "controls/MyUtils.GDIPlusPaintBox.h"
#include "support/GeomExpect.h"
#include "support/shell/ShellHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// The fixture adds nothing to ShellTest. Each test builds its own box with a null parent, so no
// picture or graphics state passes from one test to the next.
class GDIPlusPaintBoxTest : public kvtest::ShellTest
{
};

TEST_F(GDIPlusPaintBoxTest, PictureIsScreenSizedAndGrowsKeepingTheGraphics)
{
    TQvGDIPlusPaintBox box(nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(box.MemBitmap().format(), QImage::Format_RGB32);
    EXPECT_TRUE(box.MemBitmapSize().width() >= screen.width() && box.MemBitmapSize().height() >= screen.height());
    EXPECT_DOUBLE_EQ(box.MemBitmap().devicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());

    // The handle is kept across the growth below, to show that a caller holding it need not fetch
    // it again.
    const IGPGraphics g = box.MemBitmapGraphics();
    g->setPageUnit(UnitMillimeter);
    TQvGDIPlusTransform::SetWorldTransform(g, 2.0f, 2.0f, -10.0f, -20.0f);

    // Derived from the screen's size, so that the request exceeds it in both directions whatever
    // screen the test runs on.
    const QSize big(screen.width() + 300, screen.height() + 200);
    box.EnsureMemBitmapCovers(big);
    EXPECT_TRUE(box.MemBitmapSize().width() >= big.width() && box.MemBitmapSize().height() >= big.height());
    // The same graphics, its unit and transform kept, now drawing on the larger picture.
    EXPECT_EQ(box.MemBitmapGraphics(), g);
    EXPECT_EQ(g->getPageUnit(), UnitMillimeter);
    float sx, sy, ox, oy;
    TQvGDIPlusTransform::GetWorldTransformInfo(g, sx, sy, ox, oy);
    EXPECT_FLOAT_EQ(sx, 2.0f);
    EXPECT_FLOAT_EQ(ox, -10.0f);
    // The square below is given in pixels, so the millimetre unit and the doubling transform have
    // to go first, or it would land elsewhere.
    g->resetTransform();
    g->setPageUnit(UnitPixel);
    // The square covers three pixels each way, from width - 5 to width - 3. The probe at width - 4
    // is its middle, away from any softened edge.
    g->fillRectangle(GpBrush(0xFF00FF00u), TGPRectF(float(big.width() - 5), float(big.height() - 5), 3.0f, 3.0f));
    EXPECT_EQ(box.MemBitmapPixel(big.width() - 4, big.height() - 4), 0xFF00FF00u);
    // Reading outside the picture yields 0, which differs from opaque black because a drawn pixel
    // carries 0xFF in its top byte.
    EXPECT_EQ(box.MemBitmapPixel(-1, 0), 0u);

    // Never smaller again.
    const QSize had = box.MemBitmapSize();
    box.EnsureMemBitmapCovers(QSize(10, 10));
    EXPECT_EQ(box.MemBitmapSize(), had);
}

TEST_F(GDIPlusPaintBoxTest, WorldRectIsTheClientInWorldUnits)
{
    TQvGDIPlusPaintBox box(nullptr);
    box.resize(200, 100);
    const IGPGraphics g = box.MemBitmapGraphics();
    g->setPageUnit(UnitPixel);
    TQvGDIPlusTransform::SetWorldTransform(g, 2.0f, 4.0f, -10.0f, -5.0f);
    // The offset is in world units and is applied before the scale: x maps to (x - 10) * 2, so
    // client x 0 is world 10 and 200 pixels span 100 units. Vertically (y - 5) * 4 gives a top of
    // 5 and a height of 100 / 4 = 25.
    kvtest::ExpectRect(box.GetWorldRect(), 10, 5, 100, 25);
}

TEST_F(GDIPlusPaintBoxTest, ShowingCopiesThePictureAndLaysTheOverlayOverIt)
{
    TQvGDIPlusPaintBox box(nullptr);
    box.resize(60, 40);
    int renders = 0;
    box.OnRender = [&](TQvGDIPlusPaintBox *s) {
        ++renders;
        s->MemBitmapCanvas()->fillRect(QRect(0, 0, 60, 40), QColor(10, 20, 30));
    };
    // Captured by reference, so switching it on later changes what the next showing paints without
    // touching the picture.
    bool overlay = false;
    box.OnPaintOverlay = [&](TQvGDIPlusPaintBox *, QPainter &p) {
        if (overlay)
            p.fillRect(QRect(5, 5, 2, 2), Qt::red);
    };
    QImage shot = box.grab().toImage();
    EXPECT_EQ(renders, 1); // stale: drawn once
    EXPECT_EQ(shot.pixel(30, 20), qRgb(10, 20, 30));
    overlay = true;
    shot = box.grab().toImage();
    // The overlay appears although OnRender did not run again, so it is painted at each showing
    // and needs no stale picture.
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(shot.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(box.MemBitmapPixel(5, 5), 0xFF0A141Eu); // the overlay never reaches the picture

    // Whoever draws calls UpdateToScreen: the picture is current.
    box.InvalidatePicture();
    box.MemBitmapCanvas()->fillRect(QRect(0, 0, 60, 40), QColor(1, 2, 3));
    // Without this call the grab would still find the picture stale and run OnRender, raising the
    // count to 2 and bringing back the colour 10, 20, 30.
    box.UpdateToScreen();
    shot = box.grab().toImage();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(shot.pixel(30, 20), qRgb(1, 2, 3));
}

// --- drawing again only what changed

// A picture of antialiased fills and strokes in half-transparent colours at a fractional
// zoom, an image, and an inversion on the canvas, as the score view draws them.
struct TPaintBoxScene
{
    // Positions, sizes and pen widths are in millimetres before the 1.37 zoom. At 96 dots per inch
    // one unit is about 5.2 pixels.
    struct Shape
    {
        float X, Y, W, H;
        TGPColor Color;
        float PenWidth; // 0: filled
        bool bEllipse;
    };
    // Drawn from first to last. As the colours are partly transparent, the order changes the
    // result wherever shapes overlap.
    std::vector<Shape> Shapes;
    // In canvas pixels, unlike the shapes, so the zoom does not move it.
    QRect Inverted;
    QImage Picture;

    // Paints the opaque background first, so the result depends on the scene alone and not on what
    // the bitmap held. Canvas and graphics draw on the same bitmap, and their calls must keep this
    // order for the image and the inversion to land on top of the shapes.
    void Draw(TQvGDIPlusPaintBox &ABox) const
    {
        QPainter *canvas = ABox.MemBitmapCanvas();
        canvas->fillRect(QRect(QPoint(0, 0), ABox.size()), QColor(128, 128, 128));
        const IGPGraphics &g = ABox.MemBitmapGraphics();
        // scaleTransform multiplies into the current transform, so without the reset a second
        // drawing would be zoomed by 1.37 * 1.37, about 1.88.
        g->resetTransform();
        g->setPageUnit(UnitMillimeter);
        g->setSmoothingMode(SmoothingModeAntiAlias);
        g->scaleTransform(1.37f, 1.37f);
        // GetWorldRect depends on the unit and transform in force, so it is asked for only after
        // both are set.
        g->setClip(ABox.GetWorldRect());
        for (const Shape &s : Shapes) {
            GpPath p;
            if (s.bEllipse)
                p.addEllipse(s.X, s.Y, s.W, s.H);
            else
                p.addRectangle(s.X, s.Y, s.W, s.H);
            if (s.PenWidth > 0.0f)
                g->drawPath(GpPen(s.Color, s.PenWidth), p);
            else
                g->fillPath(GpBrush(s.Color), p);
        }
        if (!Picture.isNull())
            canvas->drawImage(QPointF(7.5, 9.25), Picture);
        if (!Inverted.isEmpty()) {
            canvas->save();
            // Inverting depends on what is already there: a pixel outside the redrawn region that
            // was inverted earlier would be flipped back. The limit is null when there is no
            // region to keep to.
            if (const QRegion *limit = ABox.RenderLimit())
                canvas->setClipRegion(*limit);
            // Flips the destination's bits and ignores the brush colour: grey 128 becomes 127. The
            // restore below keeps this mode and the clip from reaching later drawing.
            canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
            canvas->fillRect(Inverted, Qt::black);
            canvas->restore();
        }
    }
};

// Builds a repeatable pseudo-random scene from the seed, so a failure that names its seed can be
// reproduced.
TPaintBoxScene PaintBoxScene(uint32_t ASeed)
{
    uint32_t r = ASeed * 2654435761u + 12345u;
    auto next = [&r](int AMod) {
        r = r * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat with short periods in a generator
        // that wraps at a power of two. The result lies in 0 to AMod - 1.
        return int((r >> 8) % uint32_t(AMod));
    };
    TPaintBoxScene scene;
    // With the frame added below there are 61 shapes. The edits in the tests index up to 40, so a
    // smaller count could put them out of range.
    for (int i = 0; i < 60; ++i) {
        // Alpha runs from 64 to 255, so shapes beneath mostly show through and drawing one twice
        // over itself would be visible.
        const TGPColor color = (TGPColor(64 + next(192)) << 24) | TGPColor(next(0xFFFFFF));
        // About one shape in three takes a pen width of 0 to 1.9, and a drawn 0 still means
        // filled. Positions reach 79.9 by 54.9, so many shapes fall partly or wholly outside a
        // small box.
        scene.Shapes.push_back({float(next(800)) / 10.0f, float(next(550)) / 10.0f, 0.3f + float(next(150)) / 10.0f,
                                0.3f + float(next(100)) / 10.0f, color, next(3) == 0 ? float(next(20)) / 10.0f : 0.0f,
                                next(2) == 0});
    }
    // A frame round the whole box, on top: it meets every change.
    scene.Shapes.push_back({0.5f, 0.5f, 31.0f, 22.0f, 0x90305080u, 0.4f, false});
    scene.Inverted = QRect(40, 30, 25, 12);
    scene.Picture = QImage(9, 7, QImage::Format_ARGB32);
    scene.Picture.fill(QColor(0, 120, 0, 140));
    return scene;
}

// For each edit the old scene is drawn whole, the edited one only where it changed, then the
// edited one whole as the reference. The last two must agree pixel for pixel.
TEST_F(GDIPlusPaintBoxTest, APictureDrawnAgainWhereItChangedEqualsItDrawnWhole)
{
    struct Case
    {
        const char *Name;
        std::function<void(TPaintBoxScene &)> Edit;
    } cases[] = {
        {"nothing", [](TPaintBoxScene &) {}},
        {"a shape moved by a tenth of a pixel", [](TPaintBoxScene &s) { s.Shapes[7].X += 0.02f; }},
        {"a colour", [](TPaintBoxScene &s) { s.Shapes[20].Color ^= 0x00010000u; }},
        {"a shape gone", [](TPaintBoxScene &s) { s.Shapes.erase(s.Shapes.begin() + 33); }},
        {"a shape added", [](TPaintBoxScene &s) { s.Shapes.insert(s.Shapes.begin() + 5, {30, 20, 8, 8, 0x80FF0000u, 0, true}); }},
        {"two shapes drawn in the other order", [](TPaintBoxScene &s) { std::swap(s.Shapes[3], s.Shapes[40]); }},
        {"a pen width", [](TPaintBoxScene &s) { s.Shapes[11].PenWidth = 1.3f; }},
        {"the inversion moved", [](TPaintBoxScene &s) { s.Inverted.translate(3, 20); }},
        {"the image's pixels", [](TPaintBoxScene &s) { s.Picture.setPixel(2, 2, 0xFFFF0000u); }},
        {"everything shifted", [](TPaintBoxScene &s) { for (auto &shape : s.Shapes) shape.Y += 1.0f; }},
        // Two bands far apart, drawn again in one run: the frame over both is drawn once,
        // clipped to both.
        {"two dots on opposite sides of the frame",
         [](TPaintBoxScene &s) {
             // Both dots go beneath all other shapes and straddle the frame's stroke, one at its
             // left edge and one at its right. The half-transparent frame would come out too
             // strong if it were drawn once for each band.
             s.Shapes.insert(s.Shapes.begin(), {0.2f, 4.0f, 0.6f, 0.6f, 0xFF0000FFu, 0.0f, false});
             s.Shapes.insert(s.Shapes.begin(), {31.2f, 18.0f, 0.6f, 0.6f, 0xFF00FF00u, 0.0f, true});
         }},
    };
    TQvGDIPlusPaintBox box(nullptr);
    box.resize(170, 120);
    for (uint32_t seed = 1; seed <= 3; ++seed)
        for (const Case &c : cases) {
            const TPaintBoxScene before = PaintBoxScene(seed);
            TPaintBoxScene after = before;
            c.Edit(after);
            const QRect client(QPoint(0, 0), box.size());
            // The box is shared by all cases, so a forced whole drawing gives each one a known
            // picture to compare changes against.
            box.RenderChanges([&] { before.Draw(box); }, true);
            // copy makes a deep copy, so the drawings that follow cannot alter it.
            const QImage old = box.MemBitmap().copy(client);
            const QRegion drawn = box.RenderChanges([&] { after.Draw(box); }, false);
            const QImage partial = box.MemBitmap().copy(client);
            // The limit holds only while drawing is under way.
            EXPECT_EQ(box.RenderLimit(), nullptr);
            const QRegion whole = box.RenderChanges([&] { after.Draw(box); }, true);
            EXPECT_EQ(whole, QRegion(client));
            const QImage full = box.MemBitmap().copy(client);
            int wrong = 0, outside = 0;
            for (int y = 0; y < client.height(); ++y)
                for (int x = 0; x < client.width(); ++x) {
                    // Mismatches are counted and checked once, so a failure gives one message
                    // instead of one for each pixel.
                    wrong += partial.pixel(x, y) != full.pixel(x, y);
                    // Every pixel that changed was asked to be shown.
                    outside += old.pixel(x, y) != full.pixel(x, y) && !drawn.contains(QPoint(x, y));
                }
            EXPECT_EQ(wrong, 0) << c.Name << " seed " << seed;
            EXPECT_EQ(outside, 0) << c.Name << " seed " << seed;
            if (std::string(c.Name) == "nothing") {
                EXPECT_TRUE(drawn.isEmpty()) << seed;
            }
            if (std::string(c.Name) == "two dots on opposite sides of the frame") {
                EXPECT_GE(drawn.rectCount(), 2) << seed;
                // The middle of the box would be inside a single rectangle bounding both dots, so
                // this shows that the bands stay separate.
                EXPECT_FALSE(drawn.contains(QPoint(85, 60))) << seed;
            }
        }
}

TEST_F(GDIPlusPaintBoxTest, ASmallChangeIsDrawnAgainAloneAndANewBitmapWhole)
{
    TQvGDIPlusPaintBox box(nullptr);
    box.resize(170, 120);
    TPaintBoxScene scene = PaintBoxScene(9);
    box.RenderChanges([&] { scene.Draw(box); }, false); // nothing recorded yet: whole
    // The region has to cover both the place the old first shape left and the new small square.
    scene.Shapes[0] = {2, 2, 1, 1, 0xFF000000u, 0, false};
    const QRegion drawn = box.RenderChanges([&] { scene.Draw(box); }, false);
    EXPECT_FALSE(drawn.isEmpty());
    int area = 0;
    for (const QRect &r : drawn)
        area += r.width() * r.height();
    // The rectangles of a QRegion do not overlap, so their areas add up to the pixels drawn: fewer
    // than 5100 of 20400.
    EXPECT_LT(area, 170 * 120 / 4);
    // Drawn some other way, or a bitmap made again: the next drawing is whole.
    box.MemBitmapCanvas()->fillRect(QRect(0, 0, 170, 120), Qt::yellow);
    box.UpdateToScreen();
    EXPECT_EQ(box.RenderChanges([&] { scene.Draw(box); }, false), QRegion(QRect(0, 0, 170, 120)));
    // The scene is the same as last time, so comparing scenes alone would find nothing to draw and
    // leave the yellow in place.
    EXPECT_NE(box.MemBitmapPixel(100, 100), 0xFFFFFF00u);
    const QSize had = box.MemBitmapSize();
    // Ten more than the current size forces growth on any screen. The region returned next is
    // still the client's, not the bitmap's.
    box.EnsureMemBitmapCovers(had + QSize(10, 10));
    EXPECT_EQ(box.RenderChanges([&] { scene.Draw(box); }, false), QRegion(QRect(0, 0, 170, 120)));
}

} // namespace
