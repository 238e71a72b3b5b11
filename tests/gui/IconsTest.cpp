#include "gui/KvIcons.h"

#include <gtest/gtest.h>

#include <QImage>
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
