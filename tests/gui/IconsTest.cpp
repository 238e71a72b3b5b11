#include "gui/KvIcons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The share of pixels of the icon drawn at APx that are not transparent.
double Icons_InkShare(const QIcon &AIcon, int APx)
{
    const QImage image = AIcon.pixmap(APx, APx).toImage().convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    return double(ink) / (image.width() * image.height());
}

} // namespace

TEST(IconsTest, AMusicSignIsDrawnOnceFromTheMusicFont)
{
    const QIcon natural = KvIcons::get(QStringLiteral("music/Natural"));
    ASSERT_FALSE(natural.isNull());
    const double share = Icons_InkShare(natural, 32);
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.95);
    // Cached: the same icon, not a new drawing.
    EXPECT_EQ(KvIcons::get(QStringLiteral("music/Natural")).cacheKey(), natural.cacheKey());
    // Two signs are two pictures.
    const QIcon accent = KvIcons::get(QStringLiteral("music/ZhongYin"));
    ASSERT_FALSE(accent.isNull());
    EXPECT_NE(accent.pixmap(32, 32).toImage(), natural.pixmap(32, 32).toImage());
}

TEST(IconsTest, OtherNamesAreSvgResourcesDrawnAtEverySize)
{
    // tests/gui/icons/kvtest-red-square.svg, a resource of this test program.
    const QIcon square = KvIcons::get(QStringLiteral("kvtest-red-square"));
    ASSERT_FALSE(square.isNull());
    for (int size : KvIcons::Sizes) {
        const QImage image = square.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size);
        EXPECT_EQ(image.pixelColor(size / 2, size / 2), QColor(255, 0, 0)) << size;
    }
}

TEST(IconsTest, AnUnknownNameIsANullIcon)
{
    for (const char *name : {"music/NoSuchSign", "music/", "no-such-icon", ""})
        EXPECT_TRUE(KvIcons::get(QString::fromLatin1(name)).isNull()) << name;
}

// Each size of an icon is drawn when first shown, yet every request, at any size, ratio,
// look and state, gives what an icon holding every size at ratios 1 and 2 drawn at once
// gave: the same pixels, size and ratio, the same size for a layout, the same painting.
TEST(IconsTest, AnIconDrawnWhenShownAnswersAsOneDrawnAtEverySize)
{
    for (const char *name : {"sign/note-5-2", "music/Natural", "kvtest-red-square"}) {
        SCOPED_TRACE(name);
        const QIcon icon = KvIcons::get(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull());
        QIcon whole;
        for (int ratio : KvIcons::Ratios)
            for (int size : KvIcons::Sizes)
                whole.addPixmap(icon.pixmap(QSize(size, size), ratio));
        for (int size : {8, 12, 16, 18, 20, 22, 24, 30, 32, 40, 48, 64, 100})
            for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        const QPixmap a = icon.pixmap(QSize(size, size), ratio, mode, state);
                        const QPixmap b = whole.pixmap(QSize(size, size), ratio, mode, state);
                        ASSERT_EQ(a.size(), b.size()) << size << " at " << ratio << " mode " << mode;
                        EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << size << " at " << ratio;
                        EXPECT_EQ(a.toImage(), b.toImage()) << size << " at " << ratio << " mode " << mode;
                    }
        for (int size : {8, 20, 33, 64})
            EXPECT_EQ(icon.actualSize(QSize(size, size)), whole.actualSize(QSize(size, size))) << size;
        EXPECT_EQ(icon.availableSizes(), whole.availableSizes());
        // Painted into a rectangle of another size, as a list or a menu paints it.
        for (const qreal ratio : {1.0, 2.0})
            for (const QRect &rect : {QRect(2, 3, 16, 16), QRect(0, 0, 26, 26), QRect(1, 1, 60, 40)}) {
                QImage a(80 * ratio, 80 * ratio, QImage::Format_ARGB32_Premultiplied);
                a.setDevicePixelRatio(ratio);
                a.fill(Qt::transparent);
                QImage b = a;
                QPainter pa(&a);
                icon.paint(&pa, rect);
                pa.end();
                QPainter pb(&b);
                whole.paint(&pb, rect);
                pb.end();
                EXPECT_EQ(a, b) << ratio << " into " << rect.width() << "x" << rect.height();
            }
    }
}

// Nothing is drawn until a pixmap is asked for, then only the one asked for, once.
TEST(IconsTest, OnlyTheSizeShownIsDrawnAndOnlyOnce)
{
    const int before = KvIcons::DrawnPixmaps();
    const QIcon sign = KvIcons::get(QStringLiteral("sign/barline-final"));
    ASSERT_FALSE(sign.isNull());
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before) << "made, not drawn";
    EXPECT_EQ(sign.actualSize(QSize(20, 20)), QSize(20, 20));
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before) << "a layout's question draws nothing";
    sign.pixmap(QSize(20, 20), 1.0);
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before + 1);
    sign.pixmap(QSize(20, 20), 1.0, QIcon::Disabled);
    KvIcons::get(QStringLiteral("sign/barline-final")).pixmap(QSize(20, 20), 1.0, QIcon::Active, QIcon::On);
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before + 1) << "the same size in another look is not drawn again";
    sign.pixmap(QSize(20, 20), 2.0);
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before + 2) << "another ratio is another pixmap";

    int made = 0;
    const QIcon deferred = KvIcons::Deferred(QSize(32, 32), [&made] {
        ++made;
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::red);
        return pixmap;
    });
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.actualSize(QSize(40, 40)), QSize(32, 32));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(deferred.pixmap(QSize(32, 32)).toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(deferred.pixmap(QSize(16, 16)).size(), QSize(16, 16)) << "scaled down from the one pixmap";
    EXPECT_EQ(made, 1);
}
