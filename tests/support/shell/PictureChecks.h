// Checks that a dialog shows an explanatory picture: a label of that name inside the
// dialog, not hidden behind another control's edge, holding a drawn (not blank) pixmap.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include <gtest/gtest.h>

namespace kvtest {

inline void ExpectPictureShown(QDialog &ADialog, const QString &ALabelName)
{
    auto *label = ADialog.findChild<QLabel *>(ALabelName);
    ASSERT_NE(label, nullptr) << ALabelName.toStdString();
    const QPixmap pixmap = label->pixmap();
    ASSERT_FALSE(pixmap.isNull()) << ALabelName.toStdString();
    EXPECT_EQ(label->size(), pixmap.deviceIndependentSize().toSize());
    const QRect inDialog(label->mapTo(&ADialog, QPoint(0, 0)), label->size());
    EXPECT_TRUE(ADialog.rect().contains(inDialog)) << ALabelName.toStdString();
    if (QWidget *parent = label->parentWidget()) {
        EXPECT_TRUE(parent->rect().contains(label->geometry())) << ALabelName.toStdString();
    }
    // Drawn: a good share of the pixels are not the white background.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    EXPECT_GT(inked, image.width() * image.height() / 100) << ALabelName.toStdString();
}

} // namespace kvtest
