// The score-snippet painters: a short score text laid out alone and placed in a picture.
#include "dialogs/Vyx4.HMI.Common.h"
#include "symbols/Vyx4.Symbol.AttachBranch.h"
#include "support/shell/ShellHarness.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class SnippetPaintersTest : public kvtest::ShellTest
{
};

// The box around every pixel darker than mid grey; empty for a white picture.
QRect SnippetPainters_InkBox(const QImage &AImage)
{
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(SnippetPaintersTest, AFittedSnippetIsCentredWithinNineTenths)
{
    QImage image(200, 80, QImage::Format_ARGB32);
    HMI_DrawScoreSnippetToImage_Fit(&image, QStringLiteral("1 2 3 4"), QString(), false, nssNormal);
    const QRect ink = SnippetPainters_InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // The layout bounds hold some room around the ink: the ink lies within 0.9 of the
    // box and is centred in it to a few pixels.
    EXPECT_GE(ink.left(), 9);
    EXPECT_LE(ink.right(), 190);
    EXPECT_GE(ink.top(), 3);
    EXPECT_LE(ink.bottom(), 76);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 100.0, 12.0);
}

TEST_F(SnippetPaintersTest, NoVoiceTextDrawsNothing)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(0xFF000000);
    HMI_DrawScoreSnippetToImage_Fit(&image, QString(), QStringLiteral("歌词"), false, nssNormal);
    EXPECT_TRUE(SnippetPainters_InkBox(image).isEmpty());
    EXPECT_EQ(HMI_CreateSnippetBranch(QString(), QString(), false, nssNormal, 0xFF000000, 1.0f), nullptr);
}

TEST_F(SnippetPaintersTest, ABranchRecordIsPlacedLeftOrCentred)
{
    TrecVyx4SymbolAttachBranch rec;
    rec.Initialize(QStringLiteral("5 6"), QString(), 1.0f, nssNormal);
    QImage left(240, 60, QImage::Format_ARGB32);
    HMI_DrawBranchRecordToImage(&left, rec, true);
    QImage centred(240, 60, QImage::Format_ARGB32);
    HMI_DrawBranchRecordToImage(&centred, rec, false);
    const QRect a = SnippetPainters_InkBox(left);
    const QRect b = SnippetPainters_InkBox(centred);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_LT(a.left(), 20);
    EXPECT_NEAR((b.left() + b.right()) / 2.0, 120.0, 12.0);
    EXPECT_EQ(a.width(), b.width());
    EXPECT_NEAR((a.top() + a.bottom()) / 2.0, 30.0, 12.0);
}

} // namespace
