/*
 * Tests the measuring and drawing of single-line text against boxes computed from known font
 * metrics. The fixture gives each test a 10 mm font and a graphics for measuring, and the
 * constants turn design units into the expected millimetres. Measuring turns a reference point and
 * a position into a box. The drawing tests then compare painted pixels with the measured box or
 * with the given corner.
 */
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Text.h"

#include "platform/gp/FontRegistry.h"

#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "support/TestFonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// DejaVu Sans (TestFonts.h) at 10 mm.
constexpr double kUpm = 2048.0;
// Advance widths in design units; kB belongs to the small b in "Ag b".
constexpr double kA = 1401.0, kB = 1300.0, kG = 1300.0, kSpace = 651.0;
// 1901 + 483 = 2384: ascent and descent fill the line without a gap, so the descent and bottom
// positions further down expect the same box.
constexpr double kAscent = 1901.0, kDescent = 483.0, kLineSpacing = 2384.0;
constexpr float kSize = 10.0f;
// Millimetres per design unit; the A is 1401 x 10 / 2048 = 6.84 mm wide.
constexpr double U = kSize / kUpm;

// The skip in SetUp leaves font and g unset, and the test body is then not run, so the tests need
// no checks of their own. A fixture object serves one test, so a test may change the page settings
// of its g.
class GDIPlusTextTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        family = kvtest::DejaVuSansPrivate();
        if (!family)
            GTEST_SKIP() << "fonts-dejavu-core is needed";
        font = TQvGDIPlusFont::CreateFont(family, kSize, FontStyleRegular, UnitMillimeter);
        g = GpGraphics::measuringOnly();
    }
    IGPFontFamily family;
    IGPFont font;
    IGPGraphics g;
};

using kvtest::ExpectRect;

} // namespace

TEST_F(GDIPlusTextTest, EveryReferencePointPlacesTheBox)
{
    const QString text = QStringLiteral("Ag");
    const double W = (kA + kG) * U, H = kLineSpacing * U, A = kAscent * U, D = kDescent * U;
    const TGPPointF ref(10.0f, 20.0f);
    struct Case
    {
        TTextRectPos pos;
        // Shift of the box's left-top corner from the reference point: for rpRightBaseline the
        // corner is one width left of it and one ascent above.
        double dx, dy;
    } cases[] = {
        {rpLeftTop, 0, 0},           {rpMiddleTop, -W / 2, 0},         {rpRightTop, -W, 0},
        {rpLeftMiddle, 0, -H / 2},   {rpMiddleMiddle, -W / 2, -H / 2}, {rpRightMiddle, -W, -H / 2},
        {rpLeftBottom, 0, -H},       {rpMiddleBottom, -W / 2, -H},     {rpRightBottom, -W, -H},
        {rpLeftBaseline, 0, -A},     {rpMiddleBaseline, -W / 2, -A},   {rpRightBaseline, -W, -A},
        {rpLeftDescent, 0, -(A + D)}, {rpMiddleDescent, -W / 2, -(A + D)}, {rpRightDescent, -W, -(A + D)},
    };
    // Breaks the build when the enumeration's count grows without a row here.
    static_assert(std::size(cases) == TTextRectPos_Count);
    for (const Case &c : cases) {
        const TGPRectF r = TQvGDIPlusText::MeasureStringAtPos(g, text, font, ref, c.pos, nullptr);
        ExpectRect(r, 10 + c.dx, 20 + c.dy, W, H, "position " + std::to_string(int(c.pos)));
    }
    // The box measured at the left-top.
    ExpectRect(TQvGDIPlusText::MeasureStringAtLT(g, text, font, ref), 10, 20, W, H);
    // The two trailing spaces do not count towards the width.
    EXPECT_NEAR(TQvGDIPlusText::GetStringWidth(g, QStringLiteral("Ag  "), font), W, 1e-4);
}

TEST_F(GDIPlusTextTest, BaselineAnchorsShareOneLineWhateverTheCharacters)
{
    const TGPPointF ref(10.0f, 20.0f);
    const float A = float(kAscent * U);
    for (const QString &text : {QStringLiteral("ace"), QStringLiteral("gjpq"), QStringLiteral("ÅÉ"), QString()}) {
        const TGPRectF left = TQvGDIPlusText::MeasureStringAtPos(g, text, font, ref, rpLeftBaseline, nullptr);
        // Box top plus ascent must give back the reference line, for the empty text as well.
        EXPECT_NEAR(left.Y + A, 20.0f, 1e-4) << text.toStdString();
        const TGPRectF mid = TQvGDIPlusText::MeasureStringAtPos(g, text, font, ref, rpMiddleBaseline, nullptr);
        EXPECT_NEAR(mid.Y + A, 20.0f, 1e-4);
        EXPECT_NEAR(mid.X + mid.Width / 2, 10.0f, 1e-4);
    }
    // Another family's metrics place the baseline when given.
    IGPFontFamily arial = plat::gp::FontRegistry::instance().fallbackFamily();
    int32_t em = 0, ascent = 0, descent = 0, spacing = 0;
    ASSERT_TRUE(TQvGDIPlusFont::GetFontMetrics(arial, FontStyleRegular, em, ascent, descent, spacing));
    // The last argument replaces the font's own ascent by that of the given family, scaled to the
    // size of the font.
    const TGPRectF r = TQvGDIPlusText::MeasureStringAtPos(g, QStringLiteral("A"), font, ref, rpLeftBaseline, arial);
    EXPECT_NEAR(r.Y, 20.0 - ascent * kSize / em, 1e-4);
}

TEST_F(GDIPlusTextTest, NoBoxWithoutFontOrGraphicsOrWithAnotherPageUnit)
{
    const TGPPointF ref(3.0f, 4.0f);
    EXPECT_EQ(TQvGDIPlusText::MeasureStringAtPos(nullptr, QStringLiteral("A"), font, ref, rpLeftTop, nullptr),
              TGPRectF());
    EXPECT_EQ(TQvGDIPlusText::MeasureStringAtPos(g, QStringLiteral("A"), nullptr, ref, rpLeftTop, nullptr),
              TGPRectF());
    IGPGraphics pixels = GpGraphics::measuringOnly();
    ASSERT_TRUE(pixels->setPageUnit(UnitPixel));
    EXPECT_EQ(TQvGDIPlusText::MeasureStringAtPos(pixels, QStringLiteral("A"), font, ref, rpMiddleBaseline, nullptr),
              TGPRectF());
    EXPECT_EQ(TQvGDIPlusText::MeasureStringAtLT(nullptr, QStringLiteral("A"), font, ref), TGPRectF());
    EXPECT_EQ(TQvGDIPlusText::GetStringWidth(g, QStringLiteral("A"), nullptr), 0.0f);

    // The left-top measure itself converts the millimetre font to the page's units.
    const TGPRectF px = TQvGDIPlusText::MeasureStringAtLT(pixels, QStringLiteral("A"), font, TGPPointF());
    // 6.84 mm / 25.4 x 96 = 25.9 pixels.
    EXPECT_NEAR(px.Width, kA * U / 25.4 * 96.0, 1e-2);
    ASSERT_TRUE(g->setPageScale(2.0f));
    // A page scale of 2 makes a page unit twice as large, so the same text is half as many units
    // wide, 3.42.
    EXPECT_NEAR(TQvGDIPlusText::GetStringWidth(g, QStringLiteral("A"), font), kA * U / 2, 1e-4);
}

TEST_F(GDIPlusTextTest, CharacterRanges)
{
    const TGPPointF lt(1.0f, 2.0f);
    const double H = kLineSpacing * U;
    ExpectRect(TQvGDIPlusText::MeasureStringRange(g, QStringLiteral("Ag b"), font, lt, TQvRange::Create(1, 1)),
               1 + kA * U, 2, kG * U, H, "g");
    // The range is a start and a length: 1, 3 takes g, the space and b, starting after the width
    // of the A.
    ExpectRect(TQvGDIPlusText::MeasureStringRange(g, QStringLiteral("Ag b"), font, lt, TQvRange::Create(1, 3)),
               1 + kA * U, 2, (kG + kSpace + kB) * U, H, "g b");
    // The last row's start and length add up to 2147485000, more than a signed 32-bit integer
    // holds, so a plain 32-bit sum would overflow and could slip past an end check.
    const struct
    {
        const char *text;
        TQvRange range;
    } empty[] = {
        {"ab", TQvRange::Create(1, 2)},  // ends outside the text
        {"ab", TQvRange::Create(-1, 1)}, // starts before it
        {"ab", TQvRange::Create(0, 0)},  // empty range
        {"", TQvRange::Create(0, 1)},    // empty text
        {"ab", TQvRange::Create(2147483000, 2000)},
    };
    for (const auto &c : empty)
        EXPECT_EQ(TQvGDIPlusText::MeasureStringRange(g, QString::fromUtf8(c.text), font, lt, c.range), TGPRectF())
            << c.text;
    EXPECT_EQ(TQvGDIPlusText::MeasureStringRange(nullptr, QStringLiteral("ab"), font, lt, TQvRange::Create(0, 1)),
              TGPRectF());
}

TEST_F(GDIPlusTextTest, EmDashIsMeasuredAsWideAsAnIdeograph)
{
    IGPFont arial = TQvGDIPlusFont::CreateFont(QStringLiteral("Arial"), 5.0f, FontStyleRegular, UnitMillimeter);
    const TGPRectF dash = TQvGDIPlusText::MeasureStringRange(g, QStringLiteral("a\u2014b"), arial, TGPPointF(),
                                                             TQvRange::Create(1, 1));
    const TGPRectF wo = TQvGDIPlusText::MeasureStringRange(g, QStringLiteral("a\u6211b"), arial, TGPPointF(),
                                                           TQvRange::Create(1, 1));
    // Without this, two empty boxes would pass the comparisons below.
    EXPECT_GT(dash.Width, 0.0f);
    EXPECT_FLOAT_EQ(dash.Width, wo.Width);
    EXPECT_FLOAT_EQ(dash.X, wo.X);
}

TEST_F(GDIPlusTextTest, DrawsFilledGlyphsInsideTheMeasuredBox)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(0);
    IGPGraphics canvas = GpGraphics::forImage(&image, 96.0f, 96.0f);
    ASSERT_TRUE(canvas->setPageUnit(UnitMillimeter));
    const TGPColor blue = MakeColor(0, 0, 255);
    TQvGDIPlusText::DrawStringAtLT(canvas, QStringLiteral("AAA"), font, TGPPointF(5, 5), blue, false);
    const TGPRectF box = TQvGDIPlusText::MeasureStringAtLT(canvas, QStringLiteral("AAA"), font, TGPPointF(5, 5));
    const double px = 96.0 / 25.4;
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            // Pixel x covers x to x + 1, so a pixel the box just touches counts as inside.
            const bool in = x + 1 >= box.X * px && x <= box.GetRight() * px && y + 1 >= box.Y * px
                            && y <= box.GetBottom() * px;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // The baseline of the box: the feet of the A's touch it, nothing lies below.
    const int baselineRow = int(std::ceil((5 + kAscent * U) * px));
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(qAlpha(image.pixel(x, baselineRow + 1)), 0) << x;

    // With bounds the red test lines stand out beside the text.
    TQvGDIPlusText::DrawStringAtLT(canvas, QStringLiteral("A"), font, TGPPointF(5, 5), blue, true);
    const int lineRow = int(std::lround((5 + kAscent * U) * px));
    bool red = false;
    // At 2 mm the column is left of the text, which starts at 5 mm; one row either way allows for
    // the rounding of the line.
    for (int dy = -1; dy <= 1; ++dy)
        red = red || qRed(image.pixel(int(2 * px), lineRow + dy)) > 200;
    EXPECT_TRUE(red);
}

TEST_F(GDIPlusTextTest, DrawsOnAWidgetPainterWithItsFont)
{
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(0);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(14);
        painter.setFont(f);
        TQvGDIPlusText::DrawStringAtLT_FromVcl(painter, MakeColor(0, 128, 0), QStringLiteral("Kelvora"), TPoint{4, 4});
    }
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 50);
    // Nothing above the left-top point.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(qAlpha(image.pixel(x, 2)), 0);
}
