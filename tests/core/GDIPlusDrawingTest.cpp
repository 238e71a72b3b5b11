/*
 * Checks drawing helpers by reading pixels back from small bitmaps, and PDF path output by
 * recording the lines written. The drawing tests set up a Canvas with a page unit, often add a
 * transform, call the helpers, then compare pixels and confirm that graphics settings are as
 * before. The PDF tests hand a RecordingPdfPage to Pdf_SetCurrentPage, and Pdf_FillGPPathAtPos
 * then writes to that global page. Its open, text and factor fields steer what is written.
 */
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/MyUtils.GDIPlus.Test.h"
#include "core/MyUtils.GDIPlus.Transform.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr TGPColor kWhite = 0xFFFFFFFF;

// White bitmap with its graphics. px reads device pixels, so a test has to convert world positions
// by hand or through TQvGDIPlusTransform.
struct Canvas
{
    IGPBitmap bmp;
    IGPGraphics g;
    Canvas(int w, int h, TGPUnit unit)
    {
        bmp = GpBitmap::create(w, h);
        g = GpGraphics::forImage(bmp);
        g->clear(kWhite);
        g->setPageUnit(unit);
    }
    TGPColor px(int x, int y) const { return bmp->getPixel(x, y); }
};

TEST(GDIPlusDrawing, FillRectWorldUnitFillsExactlyItsPixelsAndRestoresTheGraphics)
{
    // Fractional zooms and offsets put the edges between pixels, where rounding or smoothing would
    // show.
    for (float zoom : {1.0f, 1.7f, 3.33f}) {
        Canvas c(60, 60, UnitMillimeter);
        TQvGDIPlusTransform::SetWorldTransform(c.g, zoom, zoom, 0.3f, 0.2f);
        c.g->setSmoothingMode(SmoothingModeAntiAlias);
        // Taken by value, so a transform left changed by the call can be detected.
        const GpMatrix before = c.g->getTransform();

        const TGPRectF world(1.1f, 0.9f, 3.0f, 2.2f);
        const TGPColor red = 0xFFCC0000;
        TQvGDIPlusDrawing::FillRect_WorldUnit(c.g, world, red);

        const TGPRectF dev = TQvGDIPlusTransform::WorldToDevice_Rect_GP(c.g, world);
        SCOPED_TRACE(zoom);
        int filled = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                // A pixel is filled when its centre lies inside, and only in the full colour.
                const bool inside = dev.Contains(x + 0.5f, y + 0.5f);
                ASSERT_EQ(c.px(x, y), inside ? red : kWhite) << x << "," << y;
                filled += inside;
            }
        // Without this an empty device rectangle would pass with nothing drawn.
        EXPECT_GT(filled, 0);
        EXPECT_EQ(c.g->getTransform(), before);
        EXPECT_EQ(c.g->getSmoothingMode(), SmoothingModeAntiAlias);
        EXPECT_EQ(c.g->getPageUnit(), UnitMillimeter);
        EXPECT_EQ(c.g->getPageScale(), 1.0f);
    }
}

TEST(GDIPlusDrawing, GridDrawsMajorAndMinorLinesInsideTheMargin)
{
    // World unit = 4 device pixels, so the lines of a 10 x 10 grid lie 4 pixels apart.
    Canvas c(48, 48, UnitPixel);
    // The scale is applied to a point first and the shift last, so grid line i lands on pixel 2 +
    // 4 * i.
    c.g->translateTransform(2, 2, MatrixOrderAppend);
    c.g->scaleTransform(4, 4);
    TQvGDIPlusDrawing::DrawGrid(c.g, {0, 0, 10, 10}, 1.0f, 5, false);
    const TGPColor major = 0xFF808080, minor = 0xFFE0E0E0;
    // Sample the vertical lines between two horizontal ones, and the reverse.
    for (int i = 0; i <= 10; ++i) {
        // Every fifth line is major, here i = 0 and 5. The line at i = 10 lies on the far edge and
        // is not drawn.
        const TGPColor expected = i == 10 ? kWhite : (i % 5 == 0 ? major : minor);
        EXPECT_EQ(c.px(2 + 4 * i, 4), expected) << "x line " << i;
        EXPECT_EQ(c.px(4, 2 + 4 * i), expected) << "y line " << i;
    }
    EXPECT_EQ(c.px(3, 4), kWhite);
    EXPECT_EQ(c.g->getSmoothingMode(), SmoothingModeDefault);
    EXPECT_EQ(c.g->getTransform().m11(), 4.0f);

    // Semi-transparent pens on a transparent bitmap leave alpha 64.
    IGPBitmap clear = GpBitmap::create(20, 20);
    IGPGraphics g = GpGraphics::forImage(clear);
    g->setPageUnit(UnitPixel);
    g->translateTransform(0.5f, 0.5f);
    TQvGDIPlusDrawing::DrawGrid(g, {0, 0, 10, 10}, 5.0f, 1, true);
    EXPECT_EQ(ColorAlpha(clear->getPixel(0, 3)), 64);

    // Steps that would never end draw nothing.
    TQvGDIPlusDrawing::DrawGrid(c.g, {0, 0, 10, 10}, 0.0f, 5, false);
    TQvGDIPlusDrawing::DrawGrid(c.g, {0, 0, 10, 10}, -1.0f, 5, false);
    // Near 1e9 neighbouring floats are 64 apart, so adding 1e-3 would leave the position where it
    // was.
    TQvGDIPlusDrawing::DrawGrid(c.g, {1e9f, 0, 10, 10}, 1e-3f, 5, false);
    TQvGDIPlusDrawing::DrawGrid(c.g, {0, 0, 10, 10}, 1.0f, 0, false); // no major lines
    EXPECT_EQ(c.px(2, 4), minor);
}

// Lengths of the runs of ink along a row, from x0.
std::vector<int> runs(const Canvas &c, int y, int x0, int x1)
{
    // Ink counts positive and gaps negative. The run still open at x1 is not stored: 8 dark, 4
    // white and 3 dark pixels give {8, -4}.
    std::vector<int> out;
    bool ink = c.px(x0, y) != kWhite;
    int len = 0;
    for (int x = x0; x < x1; ++x) {
        const bool now = c.px(x, y) != kWhite;
        if (now != ink) {
            out.push_back(ink ? len : -len);
            ink = now;
            len = 0;
        }
        ++len;
    }
    return out;
}

TEST(GDIPlusDrawing, DashedOutlinesUsePatternsInPenWidths)
{
    IGPPen pen = TQvGDIPlusDrawing::CreateDashPen(0.2f, 0xFF000000, 0.8f, 0.4f);
    EXPECT_EQ(pen->getDashStyle(), DashStyleCustom);
    EXPECT_EQ(pen->getDashPattern(), (std::vector<float>{0.8f, 0.4f}));
    EXPECT_EQ(pen->getWidth(), 0.2f);

    // Width 0.2 gives the pattern (0.8, 0.4) pen widths: at 50 pixels per unit the pen is
    // 10 pixels wide, dashes 8 and gaps 4.
    Canvas c(120, 60, UnitPixel);
    c.g->scaleTransform(50, 50);
    // The corner at 0.2 * 50 = 10 is where the first dash starts, so the row is read from x = 10.
    TQvGDIPlusDrawing::DrawRectangle_Dashed(c.g, {0.2f, 0.2f, 1.6f, 0.6f}, 0xFF000000, 0.2f);
    const std::vector<int> top = runs(c, 10, 10, 60);
    ASSERT_GE(top.size(), 4u);
    EXPECT_EQ(top[0], 8);
    EXPECT_EQ(top[1], -4);
    EXPECT_EQ(top[2], 8);
    EXPECT_EQ(top[3], -4);

    // Hairline dashes run 3 pixels on, 3 off at any zoom.
    Canvas h(40, 40, UnitMillimeter);
    h.g->scaleTransform(7, 7);
    // Converting 20.5 back to world units centres the cross on pixel 20, whatever the page unit
    // and zoom.
    TQvGDIPlusDrawing::DrawCrossDashedLine(h.g, TQvGDIPlusTransform::DeviceToWorld_Point(h.g, 20.5f, 20.5f), 0xFF000000);
    const std::vector<int> row = runs(h, 20, 0, 40);
    ASSERT_GE(row.size(), 4u);
    // The first and last stored runs are skipped, as the canvas edge may cut the first short.
    for (size_t i = 1; i + 1 < row.size(); ++i)
        EXPECT_EQ(std::abs(row[i]), 3) << i;
}

TEST(GDIPlusDrawing, HairLinesAreCrispAndRestoreSmoothing)
{
    Canvas c(30, 30, UnitMillimeter);
    c.g->setSmoothingMode(SmoothingModeAntiAlias);
    c.g->scaleTransform(2.3f, 2.3f);
    TQvGDIPlusDrawing::DrawHairLine(c.g, {0.3f, 1.37f}, {3.9f, 1.37f}, 0xFF0000FF);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const TGPColor p = c.px(x, y);
            if (p != kWhite) {
                EXPECT_EQ(p, 0xFF0000FFu); // no smoothing
                ++ink;
            }
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(c.g->getSmoothingMode(), SmoothingModeAntiAlias);

    // Solid lines of a width, with a pen, and ellipses.
    Canvas d(30, 30, UnitPixel);
    // Width 2 around y = 5 covers rows 4 and 5 and leaves row 6 white.
    TQvGDIPlusDrawing::DrawLine(d.g, {0, 5}, {30, 5}, 2.0f, 0xFF000000);
    EXPECT_NE(d.px(10, 4), kWhite);
    EXPECT_NE(d.px(10, 5), kWhite);
    EXPECT_EQ(d.px(10, 6), kWhite);
    TQvGDIPlusDrawing::DrawEllispe(d.g, {10, 10, 10, 10}, GpPen::create(0xFF000000, 1.0f));
    EXPECT_NE(d.px(20, 15), kWhite);
    EXPECT_EQ(d.px(15, 15), kWhite);
    TQvGDIPlusDrawing::DrawEllispe_Dashed_Hair(d.g, {10, 10, 10, 10}, 0xFF000000);
    TQvGDIPlusDrawing::DrawRectangle_Dashed_Hair(d.g, {1, 1, 5, 5}, 0xFF000000);
    TQvGDIPlusDrawing::DrawLine(d.g, {0, 0}, {1, 1}, IGPPen());
    TQvGDIPlusDrawing::DrawRectangle(nullptr, {0, 0, 1, 1}, GpPen::create(0));
}

TEST(GDIPlusDrawing, DebugPenIsOneSharedRedHairline)
{
    IGPPen a = TQvGDIPlusTest::RedPen0();
    EXPECT_EQ(a, TQvGDIPlusTest::RedPen0());
    EXPECT_EQ(a->getColor(), 0xFFFF0000u);
    EXPECT_TRUE(a->isHairline());

    Canvas c(20, 20, UnitPixel);
    c.g->setSmoothingMode(SmoothingModeHighQuality);
    // Coordinates at .5 lie on pixel centres, so the top edge falls on row 2 in full red even
    // though smoothing was on.
    TQvGDIPlusTest::DrawTestRectangle(c.g, {2.5f, 2.5f, 10, 10});
    TQvGDIPlusTest::DrawTestLine(c.g, {0.5f, 17.5f}, {19.5f, 17.5f});
    EXPECT_EQ(c.px(7, 2), 0xFFFF0000u);
    EXPECT_EQ(c.px(7, 17), 0xFFFF0000u);
    EXPECT_EQ(c.px(7, 7), kWhite);
    EXPECT_EQ(c.g->getSmoothingMode(), SmoothingModeHighQuality);
}

// Page sink that keeps the written lines in memory. EndTextObject records ET and clears text, so
// the end of a text object shows up in its place among the path operators.
class RecordingPdfPage : public TQvPdfPageSink
{
public:
    bool open = true;
    bool text = false;
    float factor = 1.0f;
    QStringList lines;

    bool IsPageOpen() const override { return open; }
    float ResolutionFactor() const override { return factor; }
    float PageHeight() const override { return 842.0f; }
    bool IsTextObjectOpen() const override { return text; }
    void EndTextObject() override
    {
        lines << QStringLiteral("ET");
        text = false;
    }
    void WriteLine(const QString &ALine) override { lines << ALine; }
};

class PdfOutput : public kvtest::GlobalStateTest
{
};

TEST_F(PdfOutput, NothingIsWrittenWithoutAnOpenPage)
{
    IGPGraphicsPath p = GpPath::create();
    p->addRectangle({0, 0, 10, 10});
    // Fails if an earlier test left its page set.
    EXPECT_EQ(Pdf_CurrentPage(), nullptr);
    Pdf_FillGPPathAtPos(p, {0, 0}, 0xFF000000); // no page: nothing, no crash

    RecordingPdfPage page;
    page.open = false;
    Pdf_SetCurrentPage(&page);
    Pdf_FillGPPathAtPos(p, {0, 0}, 0xFF000000);
    EXPECT_TRUE(page.lines.isEmpty());
    page.open = true;
    // A null or empty path writes nothing at all, not even a colour.
    Pdf_FillGPPathAtPos(nullptr, {0, 0}, 0xFF000000);
    Pdf_FillGPPathAtPos(GpPath::create(), {0, 0}, 0xFF000000);
    EXPECT_TRUE(page.lines.isEmpty());
}

TEST_F(PdfOutput, FiguresBecomePathOperatorsFilledEvenOdd)
{
    RecordingPdfPage page;
    page.text = true;
    Pdf_SetCurrentPage(&page);

    // One inch square at one inch right: 72 points, y from the page's bottom.
    IGPGraphicsPath p = GpPath::create();
    p->addRectangle({0, 0, 25.4f, 25.4f});
    // 25.4 mm are 72 points, so x runs from 72 to 144, and y is 842 - 0 and 842 - 72 = 770. The
    // green byte 80 is 128 / 255 = 0.502; alpha is not written.
    Pdf_FillGPPathAtPos(p, {25.4f, 0}, 0xFFFF8000);
    const QStringList expected = {
        "ET", "72 842 m", "144 842 l", "144 770 l", "72 770 l", "72 842 l", "h",
        "1 0.502 0 rg", "1 0.502 0 RG", "f*",
    };
    EXPECT_EQ(page.lines, expected);
    EXPECT_EQ(p->getBounds(), TGPRectF(0, 0, 25.4f, 25.4f)); // the caller's path is untouched

    // Curves write their three points; an open figure gets no "h"; the factor divides.
    page.lines.clear();
    page.factor = 2.0f;
    IGPGraphicsPath q = GpPath::create();
    // With factor 2, 25.4 mm become 72 / 2 = 36 points, and y is 842 - 36 = 806: the page height
    // itself is not divided. The text object was closed above, so no ET appears.
    q->addBezier({0, 0}, {25.4f, 0}, {25.4f, 25.4f}, {0, 25.4f});
    Pdf_FillGPPathAtPos(q, {0, 0}, 0xFF000000);
    const QStringList curve = {"0 842 m", "36 842 36 806 0 806 c", "0 0 0 rg", "0 0 0 RG", "f*"};
    EXPECT_EQ(page.lines, curve);
}

TEST(PdfNumbers, AtMostFourDecimalsWithAFullStop)
{
    // -0.00001 rounds to zero and must also lose its sign; 0.50196 rounds to 0.5020 and drops the
    // trailing zero.
    const std::pair<float, const char *> cases[] = {
        {1.0f, "1"}, {0.50196f, "0.502"}, {123.45678f, "123.4568"}, {-2.5f, "-2.5"},
        {-0.00001f, "0"}, {0.0f, "0"}, {1000.0f, "1000"},
    };
    for (auto [v, text] : cases)
        EXPECT_EQ(Pdf_FormatNumber(v), QString::fromLatin1(text)) << v;
}

} // namespace
