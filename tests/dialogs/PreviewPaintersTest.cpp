// The painters beyond the symbol preview: score snippets, title lines, paths and attached
// texts placed in a picture.
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.TitleBlock.h"
#include "support/shell/ShellHarness.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the shell fixture but a name of its own. The tests hand a picture to a painter,
// then check the returned rectangle, the dark pixels found by PreviewPainters_InkBox, or both.
class PreviewPaintersTest : public kvtest::ShellTest
{
};

// The box around every pixel darker than mid grey; empty for a white picture.
QRect PreviewPainters_InkBox(const QImage &AImage)
{
    // A null rectangle united with another gives the other, so the first dark pixel starts the
    // box. Alpha isn't looked at: a transparent black pixel counts as ink, so a picture has to be
    // filled by the test or the painter before it is measured. The right and bottom edges of a
    // QRect are the last pixel inside it, not one past it.
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(PreviewPaintersTest, AFittedSnippetIsCentredWithinNineTenths)
{
    // A new QImage has undefined contents and isn't filled here, so the painter itself has to
    // clear it to white for the ink box to mean anything.
    QImage image(200, 80, QImage::Format_ARGB32);
    HMI_DrawScoreSnippetToImage_Fit(&image, QStringLiteral("1 2 3 4"), QString(), false, nssNormal);
    const QRect ink = PreviewPainters_InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // The layout bounds hold some room around the ink: the ink lies within 0.9 of the
    // box and is centred in it to a few pixels.
    EXPECT_GE(ink.left(), 9);
    // Nine tenths of 200 is 180, which leaves 10 pixels at either side; of 80 it is 72, which
    // leaves 4 above and below. The limits on the left and at the top give one pixel more for
    // smoothed edges.
    EXPECT_LE(ink.right(), 190);
    EXPECT_GE(ink.top(), 3);
    EXPECT_LE(ink.bottom(), 76);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 100.0, 12.0);
}

TEST_F(PreviewPaintersTest, NoVoiceTextDrawsNothing)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    // Starting from black shows that the picture is still cleared when there is nothing to draw;
    // had the call simply returned, the ink box would cover the whole picture.
    image.fill(0xFF000000);
    // Lyrics without a voice don't count as a snippet.
    HMI_DrawScoreSnippetToImage_Fit(&image, QString(), QStringLiteral("歌词"), false, nssNormal);
    EXPECT_TRUE(PreviewPainters_InkBox(image).isEmpty());
    EXPECT_EQ(HMI_CreateSnippetBranch(QString(), QString(), false, nssNormal, 0xFF000000, 1.0f), nullptr);
}

TEST_F(PreviewPaintersTest, ABranchRecordIsPlacedLeftOrCentred)
{
    TrecVyx4SymbolAttachBranch rec;
    rec.Initialize(QStringLiteral("5 6"), QString(), 1.0f, nssNormal);
    QImage left(240, 60, QImage::Format_ARGB32);
    // The last argument chooses the place: true puts the record at the left edge, false in the
    // middle. Both pictures use the same record and size, so the equal widths below show that the
    // choice moves the drawing without scaling it.
    HMI_DrawBranchRecordToImage(&left, rec, true);
    QImage centred(240, 60, QImage::Format_ARGB32);
    HMI_DrawBranchRecordToImage(&centred, rec, false);
    const QRect a = PreviewPainters_InkBox(left);
    const QRect b = PreviewPainters_InkBox(centred);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_LT(a.left(), 20);
    EXPECT_NEAR((b.left() + b.right()) / 2.0, 120.0, 12.0);
    EXPECT_EQ(a.width(), b.width());
    // The left placement concerns the horizontal direction alone; in height the record is still
    // centred, at half of 60.
    EXPECT_NEAR((a.top() + a.bottom()) / 2.0, 30.0, 12.0);
}

} // namespace

namespace {

TEST_F(PreviewPaintersTest, ASnippetsReferencePointLandsOnThePoint)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    IGPGraphics g = HMI_GraphicsForImage(image);
    TGPRectF atOrigin, atPoint, measured;
    TGPPointF pos;
    // This call measures at the origin and gives in pos where the snippet's reference point lies.
    // Unlike the reference point variant below, it answers true when it only measures.
    ASSERT_TRUE(HMI_DrawScoreSnippetAtLT(QStringLiteral("1 2"), QString(), false, nssNormal, 1.0f, g,
                                         TGPPointF(0.0f, 0.0f), 0xFF000000, atOrigin, pos, true));
    // Measuring only answers false and draws nothing, but gives the rectangle.
    EXPECT_FALSE(HMI_DrawScoreSnippetAtRefPt(QStringLiteral("1 2"), QString(), false, nssNormal, 1.0f, g,
                                             TGPPointF(10.0f, 12.0f), 0xFF000000, measured, true));
    EXPECT_TRUE(HMI_DrawScoreSnippetAtRefPt(QStringLiteral("1 2"), QString(), false, nssNormal, 1.0f, g,
                                            TGPPointF(10.0f, 12.0f), 0xFF000000, atPoint, false));
    // To bring the reference point to x = 10 the rectangle shifts by 10 - pos.X. If pos.X were 3,
    // it would start 7 further right than it did at the origin.
    EXPECT_NEAR(atPoint.X, atOrigin.X - pos.X + 10.0f, 1e-3f);
    EXPECT_NEAR(atPoint.Y, atOrigin.Y - pos.Y + 12.0f, 1e-3f);
    EXPECT_NEAR(measured.X, atPoint.X, 1e-3f);
    EXPECT_NEAR(atPoint.Width, atOrigin.Width, 1e-3f);
    // The graphics gives up its painter before the picture's pixels are read.
    g->detachPainter();
    EXPECT_FALSE(PreviewPainters_InkBox(image).isEmpty());
}

TEST_F(PreviewPaintersTest, ATitleLineIsDrawnUnlessBlank)
{
    QImage image(120, 40, QImage::Format_ARGB32);
    // Green shows whether the picture was touched. Its grey value is 127 and would count as ink,
    // so the blank case is checked by a corner pixel and not by the ink box.
    image.fill(0xFF00FF00);
    HMI_DrawTitleItemToImage(&image, tbitTitle, QStringLiteral(" \t"), true, false, 0xFF000000, 0.9f);
    // A blank text leaves the picture as it was, without even clearing it, which differs from the
    // fitted snippet without a voice. With a real title the same corner turns white.
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00u);
    HMI_DrawTitleItemToImage(&image, tbitTitle, QStringLiteral("Title"), true, false, 0xFF000000, 0.9f);
    const QRect ink = PreviewPainters_InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 60.0, 6.0);
}

TEST_F(PreviewPaintersTest, APathIsMovedIntoTheCentreOfThePicture)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    GpPath path;
    path.addRectangle(50.0f, 40.0f, 20.0f, 10.0f);
    HMI_DrawPathToImage(&image, &path, TGPRectF(50.0f, 40.0f, 20.0f, 10.0f), true, false, 0xFF000000, 0.9f);
    // The 20 x 10 rectangle is scaled to nine tenths of the width: 90 x 45 pixels. Centred, it
    // spans 5 to 94 across and 27.5 to 72.5 down, hence the expected rows 28 and 71.
    const QRect ink = PreviewPainters_InkBox(image);
    EXPECT_NEAR(ink.left(), 5, 1);
    EXPECT_NEAR(ink.right(), 94, 1);
    EXPECT_NEAR(ink.top(), 28, 1);
    EXPECT_NEAR(ink.bottom(), 71, 1);
    // The caller's path itself was moved there.
    const float w = TVyx4HMICommon::Pixel2mm(100);
    const float scale = 0.9f * w / 20.0f;
    // The move is in the path's own units, before scaling. The picture is 20 / 0.9 = 22.22 units
    // wide, so the left edge goes from 50 to (22.22 - 20) / 2 = 1.11. A caller that needs the path
    // where it was has to pass a copy.
    EXPECT_NEAR(path.getBounds().X, (w / scale - 20.0f) / 2.0f, 1e-3f);
}

} // namespace

namespace {

TEST_F(PreviewPaintersTest, AnAttachedTextStandsAtItsOffsetAndLeavesItsNoteAlone)
{
    TrecVyx4SymbolAttachText text;
    text.SetToDefault();
    text.InitializeToNormalText(QStringLiteral("rit."), fuDefault, 0);
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    TGPRectF plain, moved;
    // The two measurements differ in the third argument alone, which says whether the offset
    // counts. Their difference is therefore the offset itself, whatever the size of the text.
    HMI_DrawAttachTextPreview(&image, text, false, TGPPointF(150.0f, 100.0f), TGPPointF(2.0f, -1.0f), nullptr, {},
                              plain, false, 1.0f, true);
    HMI_DrawAttachTextPreview(&image, text, true, TGPPointF(150.0f, 100.0f), TGPPointF(2.0f, -1.0f), nullptr, {},
                              moved, false, 1.0f, true);
    ASSERT_GT(plain.Width, 0.0f);
    // Measuring draws nothing.
    EXPECT_TRUE(PreviewPainters_InkBox(image).isEmpty());
    // Two digit widths right, one digit height up, in pixels at 96 per inch.
    const TGPPointF offset = DigitCoefPt_ToSize(TGPPointF(2.0f, -1.0f));
    // The offset is in millimetres; dividing by the millimetres of one pixel gives pixels, the
    // unit of the returned rectangles.
    EXPECT_NEAR(moved.X - plain.X, offset.X / TVyx4HMICommon::Pixel2mm(1), 0.01f);
    EXPECT_NEAR(moved.Y - plain.Y, offset.Y / TVyx4HMICommon::Pixel2mm(1), 0.01f);

    // The barline plays the note the text hangs on. It gets a place, a colour and a highlight of
    // its own, and automatic beaming is switched on, so that anything the preview changes for its
    // drawing and doesn't put back shows in the checks below.
    TVyx4SymbolBarline barline;
    barline.Init(TrecVyx4SymbolBarline());
    barline.SetPos(TGPPointF(40.0f, 50.0f));
    barline.SetColor(0xFF0000FF);
    barline.SetHighlighted(true);
    DocOptions().bAutoBeam = true;
    TGPRectF drawn;
    HMI_DrawAttachTextPreview(&image, text, true, TGPPointF(150.0f, 100.0f), TGPPointF(2.0f, -1.0f), &barline, {},
                              drawn, true, 1.0f, false);
    EXPECT_FALSE(PreviewPainters_InkBox(image).isEmpty());
    EXPECT_EQ(barline.Pos().X, 40.0f);
    EXPECT_EQ(barline.Pos().Y, 50.0f);
    EXPECT_EQ(barline.Color(), 0xFF0000FFu);
    EXPECT_TRUE(barline.Highlighted());
    EXPECT_TRUE(DocOptions().bAutoBeam);
    // Drawing and measuring have to agree on the place, since a caller may measure first and draw
    // later.
    EXPECT_NEAR(drawn.X, moved.X, 1e-3f);
}

} // namespace

namespace {

TEST_F(PreviewPaintersTest, AFontCharacterLandsAtItsLeftTopAndScales)
{
    // Kept for the last check: the painter may put its own graphics here while it works, and one
    // left behind would serve later measurements in place of the original.
    const IGPGraphics before = DocOptions().DestGraphics_Now;
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    TGPRectF one, two;
    TVyx4HMICommon::DrawFontCharToBmp(fuCore, &image, QLatin1Char('5'), TGPPointF(10.0f, 12.0f), 0xFF000000, 1.0f, one,
                                      true);
    EXPECT_TRUE(PreviewPainters_InkBox(image).isEmpty());
    ASSERT_GT(one.Width, 0.0f);
    EXPECT_NEAR(one.X, 10.0f, 0.01f);
    EXPECT_NEAR(one.Y, 12.0f, 0.01f);
    TVyx4HMICommon::DrawFontCharToBmp(fuCore, &image, QLatin1Char('5'), TGPPointF(10.0f, 12.0f), 0xFF000000, 2.0f, two,
                                      false);
    // Scaling grows the character away from its left top corner, so width and height double.
    EXPECT_NEAR(two.Width, 2.0f * one.Width, 0.01f);
    EXPECT_NEAR(two.Height, 2.0f * one.Height, 0.01f);
    const QRect ink = PreviewPainters_InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // A pixel is allowed on either side for smoothed edges and for the cut to whole numbers.
    EXPECT_GE(ink.left(), int(two.X) - 1);
    EXPECT_LE(ink.right(), int(two.X + two.Width) + 1);
    // The measuring graphics of the music font is the one before the call again.
    EXPECT_EQ(DocOptions().DestGraphics_Now, before);
}

} // namespace

namespace {

TEST_F(PreviewPaintersTest, SnippetPlacementsByADevicePoint)
{
    QImage image(300, 100, QImage::Format_ARGB32);
    // The calls of HMI_DrawScoreSnippetOnImage here ask for measurement, so the picture stays
    // unfilled until the drawing further down. The given point is in pixels and means a different
    // spot of the snippet for each placement.
    TGPRectF leftTop, centred, atLeft;
    const QString voice = QStringLiteral("1 2 3");
    ASSERT_TRUE(HMI_DrawScoreSnippetOnImage(&image, kspLeftTop, TGPPointF(20.0f, 30.0f), voice, QString(), false,
                                            nssNormal, 1.0f, 0xFF000000, leftTop, true));
    EXPECT_NEAR(leftTop.X, 20.0f, 0.01f);
    EXPECT_NEAR(leftTop.Y, 30.0f, 0.01f);
    ASSERT_TRUE(HMI_DrawScoreSnippetOnImage(&image, kspCentered, TGPPointF(150.0f, 50.0f), voice, QString(), false,
                                            nssNormal, 1.0f, 0xFF000000, centred, true));
    // The point is the middle of the rectangle in both directions.
    EXPECT_NEAR(centred.X + centred.Width / 2.0f, 150.0f, 1.0f);
    EXPECT_NEAR(centred.Y + centred.Height / 2.0f, 50.0f, 1.0f);
    ASSERT_TRUE(HMI_DrawScoreSnippetOnImage(&image, kspAtLeft, TGPPointF(5.0f, 50.0f), voice, QString(), false,
                                            nssNormal, 1.0f, 0xFF000000, atLeft, true));
    // The point gives the left edge across but the middle in height, so at x = 5 the snippet
    // starts at 5 and is centred on y = 50.
    EXPECT_NEAR(atLeft.X, 5.0f, 0.01f);
    EXPECT_NEAR(atLeft.Y + atLeft.Height / 2.0f, 50.0f, 1.0f);
    // Without a voice there is nothing to place, and the answer is false even when measuring.
    EXPECT_FALSE(HMI_DrawScoreSnippetOnImage(&image, kspCentered, TGPPointF(0.0f, 0.0f), QString(), QString(), false,
                                             nssNormal, 1.0f, 0xFF000000, atLeft, true));

    HMI_DrawScoreSnippetToImage(&image, voice, QString(), false, nssNormal, true, 1.0f);
    const QRect ink = PreviewPainters_InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // Drawn at the left rather than centred: in a picture 300 wide, the ink has to begin between 5
    // and 29.
    EXPECT_GE(ink.left(), 5);
    EXPECT_LT(ink.left(), 30);

    TGPRectF atPoint;
    HMI_DrawScoreSnippetToImageAtPoint(&image, voice, QString(), false, nssNormal, TGPPointF(100.0f, 60.0f), atPoint,
                                       false);
    EXPECT_GT(atPoint.Width, 0.0f);
    EXPECT_FALSE(PreviewPainters_InkBox(image).isEmpty());
}

} // namespace

namespace {

TEST_F(PreviewPaintersTest, ASnippetWithAMarkIsCentredAsAWhole)
{
    TrecVyx4SymbolAttachOften rec;
    rec.Initialize(agitoRepeat_Segno);
    TVyx4SymbolAttachOften mark;
    mark.Init(rec);
    mark.Update(true);
    // An unusual colour for the mark, so that the last check notices if the painter leaves its own
    // colour on the caller's object.
    mark.SetColor(0xFF00FF00);
    QImage image(240, 160, QImage::Format_ARGB32);
    TGPRectF alone, both;
    // Measures the snippet with no mark, to give the height the combined drawing is compared with.
    HMI_DrawScoreSnippetWithSymbolToImage(&image, QStringLiteral("1 2"), QString(), false, nssNormal,
                                          TGPPointF(0.0f, 0.0f), nullptr, 0, TGPPointF(0.0f, 0.0f),
                                          TGPPointF(1.0f, 1.0f), alone, true);
    HMI_DrawScoreSnippetWithSymbolToImage_Centered(&image, QStringLiteral("1 2"), QString(), false, nssNormal, &mark, 0,
                                                   TGPPointF(0.0f, -2.0f), TGPPointF(1.0f, 1.0f), both, false);
    // The mark above the first note makes the whole taller than the snippet alone.
    EXPECT_GT(both.Height, alone.Height + 1.0f);
    // The point to centre on is the middle of the 240 x 160 picture, 120 and 80. Snippet and mark
    // are taken as one rectangle, so the notes alone sit lower than the middle.
    EXPECT_NEAR(both.X + both.Width / 2.0f, 120.0f, 1.5f);
    EXPECT_NEAR(both.Y + both.Height / 2.0f, 80.0f, 1.5f);
    EXPECT_FALSE(PreviewPainters_InkBox(image).isEmpty());
    EXPECT_EQ(mark.Color(), 0xFF00FF00u);
}

} // namespace

namespace {

TEST_F(PreviewPaintersTest, ATextStandsWithItsLeftTopAtThePoint)
{
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    // The font size is in millimetres while the point is in pixels, so the two don't scale
    // together.
    const IGPFont font = TQvGDIPlusFont::CreateFont(QStringLiteral("Arial"), 5.0f, FontStyleRegular, UnitMillimeter);
    TGPRectF measured, drawn;
    HMI_DrawTextAtLT(&image, font, QStringLiteral("Andante"), TGPPointF(12.0f, 8.0f), 0xFF000000, measured, true);
    // The first call measures and must leave the picture white; the second draws with the same
    // values.
    EXPECT_TRUE(PreviewPainters_InkBox(image).isEmpty());
    EXPECT_NEAR(measured.X, 12.0f, 0.01f);
    EXPECT_NEAR(measured.Y, 8.0f, 0.01f);
    HMI_DrawTextAtLT(&image, font, QStringLiteral("Andante"), TGPPointF(12.0f, 8.0f), 0xFF000000, drawn, false);
    const QRect ink = PreviewPainters_InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // The ink may begin one pixel left of x = 12 through smoothed edges, and must end within a
    // pixel of the rectangle that the drawing call returned.
    EXPECT_GE(ink.left(), 11);
    EXPECT_LE(ink.right(), int(drawn.X + drawn.Width) + 1);
}

} // namespace
