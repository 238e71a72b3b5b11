// The quick-start picture compiled into the program: one page, at most 700 pixels wide so
// that it fits the quick-start window without a horizontal scroll bar, and the window
// shows it at its own size.
#include "tools/windows/frmVyx4QuickStart.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(QuickStartPictureTest, ThePictureReadsAndFitsTheWindowWidth)
{
    QImageReader reader(QStringLiteral(":/text/QuickStart.png"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_LE(picture.width(), 700);
    EXPECT_GE(picture.width(), 600) << "a page, not a thumbnail";
    EXPECT_GE(picture.height(), picture.width()) << "one page: the window and the legend under it";
    // Not a blank page: the window shot and the legend draw dark pixels.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 96 ? 1 : 0;
    EXPECT_GT(dark, 1000);

    TFormVyx4QuickStart form;
    const auto *image = form.findChild<QLabel *>(QStringLiteral("Image5"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().size(), picture.size());
    EXPECT_EQ(image->size(), picture.size());
}

} // namespace
