// The paint box's off-screen picture: at least screen-sized, grown when the box outgrows
// it without losing the graphics' state, and shown without being drawn again.
#include "core/MyUtils.GDIPlus.Transform.h"
#include "controls/MyUtils.GDIPlusPaintBox.h"
#include "support/GeomExpect.h"
#include "support/shell/ShellHarness.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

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

    const IGPGraphics g = box.MemBitmapGraphics();
    g->setPageUnit(UnitMillimeter);
    TQvGDIPlusTransform::SetWorldTransform(g, 2.0f, 2.0f, -10.0f, -20.0f);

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
    g->resetTransform();
    g->setPageUnit(UnitPixel);
    g->fillRectangle(GpBrush(0xFF00FF00u), TGPRectF(float(big.width() - 5), float(big.height() - 5), 3.0f, 3.0f));
    EXPECT_EQ(box.MemBitmapPixel(big.width() - 4, big.height() - 4), 0xFF00FF00u);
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
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(shot.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(box.MemBitmapPixel(5, 5), 0xFF0A141Eu); // the overlay never reaches the picture

    // Whoever draws calls UpdateToScreen: the picture is current.
    box.InvalidatePicture();
    box.MemBitmapCanvas()->fillRect(QRect(0, 0, 60, 40), QColor(1, 2, 3));
    box.UpdateToScreen();
    shot = box.grab().toImage();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(shot.pixel(30, 20), qRgb(1, 2, 3));
}

} // namespace
