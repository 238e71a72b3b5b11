#include "platform/gp/FontRegistry.h"
#include "platform/gp/GpFontTables.h"
#include "platform/gp/GpTextEngine.h"

#include "support/GeomExpect.h"
#include "support/TestFonts.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace plat::gp;

namespace {

// DejaVu Sans in design units (see TestFonts.h).
constexpr double kUpm = 2048.0;
constexpr double kA = 1401.0, kG = 1300.0, kB = 1300.0, kSpace = 651.0;
constexpr double kAscent = 1901.0, kLineSpacing = 2384.0;
constexpr float kEm = 10.0f; // world units per em in these tests
constexpr double U = kEm / kUpm;

class TextEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        family = kvtest::DejaVuSansPrivate();
        if (!family)
            GTEST_SKIP() << "fonts-dejavu-core is needed";
    }
    TGPRectF Measure(const QString &text, const TGPRectF &layout = {}, const GpStringFormat *format = nullptr,
                     int *lines = nullptr)
    {
        return GpTextEngine::measureString(text, *family, FontStyleRegular, kEm, layout,
                                           format ? *format : *typographic, lines);
    }
    IGPFontFamily family;
    IGPStringFormat typographic = GpStringFormat::genericTypographic();
};

using kvtest::ExpectRect;

} // namespace

TEST_F(TextEngineTest, SingleLineBoxesWithTheTypographicFormat)
{
    struct Case
    {
        const char *text;
        double advance; // design units of the box width
        int lines;
    } cases[] = {
        {"A", kA, 1},
        {"Ag", kA + kG, 1},
        {"A   ", kA, 1},                // trailing spaces do not count
        {" A", kSpace + kA, 1},         // leading ones do
        {"A b", kA + kSpace + kB, 1},   // inner ones do
        {"   ", 0.0, 1},                // all blank: no width, one line
        {"A\nAg  ", kA + kG, 2},        // lines: the widest, trailing spaces of each ignored
        {"Ag\r\nA", kA + kG, 2},        // CR LF is one break
        {"A\r\rA", kA, 3},              // an empty line in between counts
        {"A\n", kA, 1},                 // a final break opens no line
    };
    for (const Case &c : cases) {
        int lines = 0;
        const TGPRectF r = Measure(QString::fromUtf8(c.text), TGPRectF(5, 7, 0, 0), nullptr, &lines);
        ExpectRect(r, 5, 7, c.advance * U, c.lines * kLineSpacing * U, c.text);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // The empty text has an empty box at the origin.
    ExpectRect(Measure(QString(), TGPRectF(5, 7, 0, 0)), 5, 7, 0, 0);
}

TEST_F(TextEngineTest, OrdinaryFormatsPadEachLineBySixthOfTheEm)
{
    GpStringFormat plain;
    const double pad = GpTextEngine::kDefaultFormatPaddingEm * kEm;
    ExpectRect(Measure(QStringLiteral("Ag"), TGPRectF(1, 2, 0, 0), &plain), 1, 2, (kA + kG) * U + 2 * pad,
               kLineSpacing * U);

    // Alignment about a point: centred and far boxes end on the point's either side.
    plain.setAlignment(StringAlignmentCenter);
    const double w = kA * U + 2 * pad;
    ExpectRect(Measure(QStringLiteral("A"), TGPRectF(10, 0, 0, 0), &plain), 10 - w / 2, 0, w, kLineSpacing * U);
    plain.setAlignment(StringAlignmentFar);
    ExpectRect(Measure(QStringLiteral("A"), TGPRectF(10, 0, 0, 0), &plain), 10 - w, 0, w, kLineSpacing * U);
    // ... and within a layout width.
    plain.setAlignment(StringAlignmentCenter);
    ExpectRect(Measure(QStringLiteral("A"), TGPRectF(10, 0, 40, 0), &plain), 10 + (40 - w) / 2, 0, w,
               kLineSpacing * U);
}

TEST_F(TextEngineTest, WrapsAtWordsAndBreaksWordsThatDoNotFit)
{
    const QString text = QStringLiteral("AA AA AA");
    const double aa = 2 * kA * U;
    const double aaSpaceAa = (4 * kA + kSpace) * U;
    int lines = 0;
    // Room for two words (with the blank between) but not three.
    TGPRectF r = Measure(text, TGPRectF(0, 0, float(aaSpaceAa + 0.5), 0), nullptr, &lines);
    EXPECT_EQ(lines, 2);
    EXPECT_NEAR(r.Width, aaSpaceAa, 1e-3);
    // Room for one word only.
    r = Measure(text, TGPRectF(0, 0, float(aa + 0.1), 0), nullptr, &lines);
    EXPECT_EQ(lines, 3);
    EXPECT_NEAR(r.Width, aa, 1e-3);
    // A word wider than the line is broken between characters, one at least per line.
    r = Measure(QStringLiteral("AAAAA"), TGPRectF(0, 0, float(2 * kA * U + 0.1), 0), nullptr, &lines);
    EXPECT_EQ(lines, 3);
    r = Measure(QStringLiteral("AAA"), TGPRectF(0, 0, 0.01f, 0), nullptr, &lines);
    EXPECT_EQ(lines, 3);
    // A measured width handed back as the layout width keeps the same lines.
    GpStringFormat plain;
    const TGPRectF first = Measure(text, TGPRectF(0, 0, float(aaSpaceAa + 3.5), 0), &plain, &lines);
    int again = 0;
    const TGPRectF second = Measure(text, TGPRectF(0, 0, first.Width, 0), &plain, &again);
    EXPECT_EQ(again, lines);
    EXPECT_NEAR(second.Width, first.Width, 1e-4);
    // No wrapping with the flag.
    GpStringFormat noWrap(StringFormatFlagsNoWrap);
    Measure(text, TGPRectF(0, 0, 1.0f, 0), &noWrap, &lines);
    EXPECT_EQ(lines, 1);
}

TEST_F(TextEngineTest, CharacterRangesMeasureCursorToCursor)
{
    auto format = GpStringFormat::genericTypographic();
    format->setMeasurableCharacterRanges({{1, 1}, {0, 4}, {2, 5}, {-1, 1}, {1, 0}, {4, 1}});
    const auto regions = GpTextEngine::measureCharacterRanges(QStringLiteral("Ag b"), *family, FontStyleRegular,
                                                              kEm, TGPRectF(3, 4, 10000, 10000), *format);
    ASSERT_EQ(regions.size(), 6u);
    ExpectRect(regions[0], 3 + kA * U, 4, kG * U, kLineSpacing * U, "g");
    ExpectRect(regions[1], 3, 4, (kA + kG + kSpace + kB) * U, kLineSpacing * U, "all");
    for (size_t i = 2; i < regions.size(); ++i)
        ExpectRect(regions[i], 0, 0, 0, 0, "outside");

    // A range over two lines gives the union of its pieces.
    format->setMeasurableCharacterRanges({{1, 3}});
    const auto two = GpTextEngine::measureCharacterRanges(QStringLiteral("AA\nAg"), *family, FontStyleRegular, kEm,
                                                          TGPRectF(0, 0, 0, 0), *format);
    ASSERT_EQ(two.size(), 1u);
    ExpectRect(two[0], 0, 0, 2 * kA * U, 2 * kLineSpacing * U, "two lines");
}

TEST_F(TextEngineTest, GlyphPathsSitOnTheBaselineAtTheMeasuredLeft)
{
    QPainterPath path;
    GpTextEngine::addString(path, QStringLiteral("AA"), *family, FontStyleRegular, kEm, TGPRectF(5, 7, 0, 0),
                            *typographic);
    ASSERT_FALSE(path.isEmpty());
    const QRectF b = path.boundingRect();
    // DejaVu's 'A' stands on the baseline and touches the left of its advance cell at
    // x = 16 design units; its right foot ends at 1384.
    EXPECT_NEAR(b.bottom(), 7 + kAscent * U, 1e-3);
    EXPECT_NEAR(b.left(), 5 + 16 * U, 1e-3);
    EXPECT_NEAR(b.right(), 5 + (kA + 1384) * U, 1e-3);

    // A second line lies one line spacing lower; the padding of an ordinary format
    // moves the text right.
    QPainterPath two;
    GpStringFormat plain;
    GpTextEngine::addString(two, QStringLiteral("A\nA"), *family, FontStyleRegular, kEm, TGPRectF(5, 7, 0, 0), plain);
    const QRectF b2 = two.boundingRect();
    EXPECT_NEAR(b2.bottom(), 7 + (kLineSpacing + kAscent) * U, 1e-3);
    EXPECT_NEAR(b2.left(), 5 + GpTextEngine::kDefaultFormatPaddingEm * kEm + 16 * U, 1e-3);

    // A private face draws nothing for a character it lacks, and a blank is empty.
    for (const char16_t *missing : {u"\u6211", u" ", u"\uE000"}) {
        QPainterPath p;
        GpTextEngine::addString(p, QString::fromUtf16(missing), *family, FontStyleRegular, kEm, {}, *typographic);
        EXPECT_EQ(p.elementCount(), 0);
    }
}

TEST(TextEngineSystem, InstalledFaceShapesLikeItsFileAndFallsBackForMissingGlyphs)
{
    IGPFontFamily file = kvtest::DejaVuSansPrivate();
    if (!file || !QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    IGPFontFamily installed = SystemFontFamily::create(QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"));
    auto typographic = GpStringFormat::genericTypographic();
    // Unhinted, unkerned advances: the layout of the installed face equals the design
    // advances of the file ("AV" would kern in DejaVu).
    for (const QString &text : {QStringLiteral("AV To"), QStringLiteral("Ag b  ")}) {
        const TGPRectF a = GpTextEngine::measureString(text, *installed, FontStyleRegular, kEm, {}, *typographic);
        const TGPRectF b = GpTextEngine::measureString(text, *file, FontStyleRegular, kEm, {}, *typographic);
        EXPECT_NEAR(a.Width, b.Width, 1e-3) << text.toStdString();
        EXPECT_NEAR(a.Height, b.Height, 1e-6);
    }
    // Both draw the same outlines at the same place.
    QPainterPath fromInstalled, fromFile;
    GpTextEngine::addString(fromInstalled, QStringLiteral("AVg"), *installed, FontStyleRegular, kEm,
                            TGPRectF(2, 3, 0, 0), *typographic);
    GpTextEngine::addString(fromFile, QStringLiteral("AVg"), *file, FontStyleRegular, kEm, TGPRectF(2, 3, 0, 0),
                            *typographic);
    const QRectF bi = fromInstalled.boundingRect(), bf = fromFile.boundingRect();
    EXPECT_NEAR(bi.left(), bf.left(), 1e-3);
    EXPECT_NEAR(bi.top(), bf.top(), 1e-3);
    EXPECT_NEAR(bi.right(), bf.right(), 1e-3);
    EXPECT_NEAR(bi.bottom(), bf.bottom(), 1e-3);

    // A CJK character falls back to another face but keeps this family's metrics.
    QPainterPath p;
    GpTextEngine::addString(p, QStringLiteral("A\u6211"), *installed, FontStyleRegular, kEm, {}, *typographic);
    const TGPRectF box = GpTextEngine::measureString(QStringLiteral("A\u6211"), *installed, FontStyleRegular, kEm, {},
                                                     *typographic);
    EXPECT_NEAR(box.Height, kLineSpacing * U, 1e-4);
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
        EXPECT_GT(p.boundingRect().width(), 1.5 * kA * U);
    }
}

// An installed face's texts are shaped and their glyphs outlined once and kept: what
// comes again is exactly what came first, each style keeps its own shapes, and a thread
// of its own (whose font engines are its own) gets the same outlines without the kept ones.
TEST(TextEngineSystem, KeptShapesAndOutlinesGiveWhatFreshOnesGive)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    IGPFontFamily installed = SystemFontFamily::create(QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"));
    auto typographic = GpStringFormat::genericTypographic();
    const auto outline = [&](const QString &AText, TGPFontStyle AStyle, const TGPRectF &AAt) {
        QPainterPath p;
        GpTextEngine::addString(p, AText, *installed, AStyle, kEm, AAt, *typographic);
        return p;
    };
    const TGPRectF at(2, 3, 0, 0);
    const QPainterPath first = outline(QStringLiteral("Bar 12"), FontStyleRegular, at);
    const TGPRectF box = GpTextEngine::measureString(QStringLiteral("Bar 12"), *installed, FontStyleRegular, kEm, at,
                                                     *typographic);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(outline(QStringLiteral("Bar 12"), FontStyleRegular, at) == first);
    ExpectRect(GpTextEngine::measureString(QStringLiteral("Bar 12"), *installed, FontStyleRegular, kEm, at,
                                           *typographic),
               box.X, box.Y, box.Width, box.Height, 0.0);
    // Elsewhere: the same outline moved by the distance.
    const QRectF moved = outline(QStringLiteral("Bar 12"), FontStyleRegular, TGPRectF(7, 3, 0, 0)).boundingRect();
    const QRectF there = first.boundingRect().translated(5, 0);
    EXPECT_NEAR(moved.left(), there.left(), 1e-9);
    EXPECT_NEAR(moved.right(), there.right(), 1e-9);
    EXPECT_NEAR(moved.top(), there.top(), 1e-9);
    // Bold and italic are shapes of their own, wider or slanted, and stay so.
    const QPainterPath bold = outline(QStringLiteral("Bar 12"), FontStyleBold, at);
    const QPainterPath italic = outline(QStringLiteral("Bar 12"), FontStyleItalic, at);
    EXPECT_GT(bold.boundingRect().width(), first.boundingRect().width());
    EXPECT_FALSE(italic == first);
    EXPECT_TRUE(outline(QStringLiteral("Bar 12"), FontStyleRegular, at) == first);
    EXPECT_TRUE(outline(QStringLiteral("Bar 12"), FontStyleBold, at) == bold);
    // A glyph kept from one text draws the same in another.
    const QPainterPath two = outline(QStringLiteral("2"), FontStyleRegular, at);
    const QPainterPath twoAgain = outline(QStringLiteral("2"), FontStyleRegular, at);
    EXPECT_TRUE(two == twoAgain);

    QPainterPath fromThread;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        GpTextEngine::addString(fromThread, QStringLiteral("Bar 12"), *installed, FontStyleRegular, kEm, at,
                                *typographic);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_TRUE(fromThread == first);
}

TEST(TextEngineUnits, EmSizeInPageUnits)
{
    IGPFontFamily f = kvtest::DejaVuSansPrivate();
    if (!f)
        GTEST_SKIP();
    auto mm = GpFont::create(f, 25.4f, FontStyleRegular, UnitMillimeter);
    EXPECT_NEAR(GpTextEngine::emSizeInPageUnits(*mm, UnitMillimeter, 1.0f, 96.0f), 25.4f, 1e-5);
    EXPECT_NEAR(GpTextEngine::emSizeInPageUnits(*mm, UnitMillimeter, 2.0f, 96.0f), 12.7f, 1e-5);
    EXPECT_NEAR(GpTextEngine::emSizeInPageUnits(*mm, UnitPixel, 1.0f, 96.0f), 96.0f, 1e-4);
    EXPECT_NEAR(GpTextEngine::emSizeInPageUnits(*mm, UnitPoint, 1.0f, 300.0f), 72.0f, 1e-4);
    auto pt = GpFont::create(f, 72.0f, FontStyleRegular, UnitPoint);
    EXPECT_NEAR(GpTextEngine::emSizeInPageUnits(*pt, UnitMillimeter, 1.0f, 600.0f), 25.4f, 1e-4);
    auto world = GpFont::create(f, 3.0f, FontStyleRegular, UnitWorld);
    EXPECT_NEAR(GpTextEngine::emSizeInPageUnits(*world, UnitPixel, 5.0f, 96.0f), 3.0f, 1e-6);
}

TEST_F(TextEngineTest, UnderlineAndStrikeoutRunUnderAndThroughTheLine)
{
    // DejaVu Sans: post underline at -40 (top of the stroke) and 90 thick; OS/2
    // strikeout 102 thick with its top at 530.
    const GpDecorationMetrics d = family->decorationMetrics(FontStyleRegular);
    EXPECT_EQ(d, (GpDecorationMetrics{-40, 90, 530, 102}));

    QPainterPath plain, under, strike;
    const QString text = QStringLiteral("gA ");
    GpTextEngine::addString(plain, text, *family, FontStyleRegular, kEm, TGPRectF(5, 7, 0, 0), *typographic);
    GpTextEngine::addString(under, text, *family, FontStyleUnderline, kEm, TGPRectF(5, 7, 0, 0), *typographic);
    GpTextEngine::addString(strike, text, *family, FontStyleStrikeout, kEm, TGPRectF(5, 7, 0, 0), *typographic);
    const double baseline = 7 + kAscent * U;
    const double width = (kG + kA) * U; // the trailing blank is not underlined

    // The underline is one more figure spanning the ink width below the baseline; the
    // 'g' descends further, so only the figure's own box shows it.
    ASSERT_EQ(under.toSubpathPolygons().size(), plain.toSubpathPolygons().size() + 1);
    const QRectF u = under.toSubpathPolygons().back().boundingRect();
    EXPECT_NEAR(u.left(), 5, 1e-3);
    EXPECT_NEAR(u.width(), width, 1e-3);
    EXPECT_NEAR(u.top(), baseline + 40 * U, 1e-3);
    EXPECT_NEAR(u.height(), 90 * U, 1e-3);

    const QRectF s = strike.toSubpathPolygons().back().boundingRect();
    EXPECT_NEAR(s.top(), baseline - 530 * U, 1e-3);
    EXPECT_NEAR(s.height(), 102 * U, 1e-3);
    EXPECT_NEAR(s.width(), width, 1e-3);

    // A font without tables still gets strokes of a sane size.
    const GpDecorationMetrics none = ParseDecorationMetrics({}, {}, 1000);
    EXPECT_EQ(none, (GpDecorationMetrics{-100, 50, 300, 50}));
}
