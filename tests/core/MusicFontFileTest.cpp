// The built-in music font file (":/CoreTTF"): its metrics, the ink boxes that the notation
// places glyphs by, the boxes of the glyphs derived from a template, and outlines that keep
// their holes and never overlap.
#include "core/Vyx4.Basic.MusicFont.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

QRawFont LoadCoreFont()
{
    QFile f(QStringLiteral(":/CoreTTF"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QRawFont(f.readAll(), 1000, QFont::PreferNoHinting);
}

quint32 GlyphOf(const QRawFont &font, char16_t cp)
{
    const QList<quint32> idx = font.glyphIndexesForString(QString(QChar{cp}));
    return idx.isEmpty() ? 0 : idx[0];
}

// Ink box in design units with y upwards from the baseline: x, top, width, height.
struct Box
{
    double x, top, w, h;
};

Box InkBox(const QRawFont &font, char16_t cp)
{
    // At pixel size 1000 one pixel is one design unit; the path's y grows downwards.
    const QRectF r = font.pathForGlyph(GlyphOf(font, cp)).boundingRect();
    return {r.left(), -r.top(), r.width(), r.height()};
}

// Glyphs drawn in a template's box: the template's code point and the derived run.
struct Family
{
    const char *what;
    char16_t templ, first, last;
};

const Family kFamilies[] = {
    {"note digits of four faces", 0x0030, 0x0031, 0x0053},
    {"sharp and flat", 0x0021, 0x0022, 0x0023},
    {"meter and tuplet digits", 0x0054, 0x0055, 0x005D},
    {"ordinal and tempo digits", 0x005E, 0x005F, 0x0067},
    {"key letters", 0x0068, 0x0069, 0x006E},
    {"2= to 7=", 0xF0A0, 0xF0A1, 0xF0A6},
};

// The ink box of the first glyph-table entry with that code point.
Box BoxOf(char16_t cp)
{
    for (const TrecVyx4CoreFontSymbolInfoItem &e : Vyx4CoreFontSymbolInfoArray())
        if (e.Unicode == cp)
            return {e.BlackBox.X, e.BlackBox.Y, e.BlackBox.Width, e.BlackBox.Height};
    return {};
}

qint16 ReadI16(const QByteArray &table, int offset)
{
    return qFromBigEndian<qint16>(table.constData() + offset);
}

double SignedArea(const QPolygonF &poly)
{
    double a = 0.0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF &p = poly[i], &q = poly[(i + 1) % poly.size()];
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2.0;
}

class MusicFontFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        font = LoadCoreFont();
        ASSERT_TRUE(font.isValid()) << "the resource :/CoreTTF does not load as a font";
    }
    QRawFont font;
};

TEST_F(MusicFontFileTest, NamesAndVerticalMetrics)
{
    EXPECT_EQ(font.familyName(), QStringLiteral("Vyx4Core"));
    EXPECT_EQ(font.styleName(), QStringLiteral("Regular"));
    EXPECT_EQ(font.unitsPerEm(), 1000.0);
    EXPECT_EQ(font.ascent(), 500.0);
    EXPECT_EQ(font.descent(), 0.0);
    EXPECT_EQ(font.leading(), 0.0);

    const QByteArray head = font.fontTable("head"), hhea = font.fontTable("hhea"),
                     os2 = font.fontTable("OS/2");
    ASSERT_GE(head.size(), 54);
    ASSERT_GE(hhea.size(), 36);
    ASSERT_GE(os2.size(), 78);
    EXPECT_EQ(qFromBigEndian<quint16>(head.constData() + 18), 1000); // unitsPerEm
    EXPECT_EQ(ReadI16(hhea, 4), 500);                                // ascender
    EXPECT_EQ(ReadI16(hhea, 6), 0);                                  // descender
    EXPECT_EQ(ReadI16(hhea, 8), 0);                                  // line gap
    EXPECT_EQ(ReadI16(os2, 68), 500);                                // typo ascender
    EXPECT_EQ(ReadI16(os2, 70), 0);                                  // typo descender
    EXPECT_EQ(ReadI16(os2, 72), 0);                                  // typo line gap
    EXPECT_EQ(qFromBigEndian<quint16>(os2.constData() + 74), 500);   // win ascent
    EXPECT_EQ(qFromBigEndian<quint16>(os2.constData() + 76), 0);     // win descent
}

TEST_F(MusicFontFileTest, EveryTableGlyphFillsItsBlackBox)
{
    for (const TrecVyx4CoreFontSymbolInfoItem &e : Vyx4CoreFontSymbolInfoArray()) {
        SCOPED_TRACE(testing::Message() << e.ShortName.toStdString() << " U+" << std::hex << int(e.Unicode));
        ASSERT_NE(GlyphOf(font, e.Unicode), 0u);
        const Box ink = InkBox(font, e.Unicode);
        EXPECT_NEAR(ink.x, e.BlackBox.X, 1.0);
        EXPECT_NEAR(ink.top, e.BlackBox.Y, 1.0);
        EXPECT_NEAR(ink.w, e.BlackBox.Width, 1.0);
        EXPECT_NEAR(ink.h, e.BlackBox.Height, 1.0);
    }
}

TEST_F(MusicFontFileTest, DerivedGlyphsStayInTheirTemplatesBox)
{
    for (const Family &f : kFamilies) {
        const Box b = BoxOf(f.templ);
        for (char16_t cp = f.first; cp <= f.last; ++cp) {
            SCOPED_TRACE(testing::Message() << f.what << " U+" << std::hex << int(cp));
            ASSERT_NE(GlyphOf(font, cp), 0u);
            const Box ink = InkBox(font, cp);
            EXPECT_GT(ink.w * ink.h, 0.15 * b.w * b.h); // a real glyph, not a speck
            EXPECT_GE(ink.x, b.x - 1.0);
            EXPECT_LE(ink.x + ink.w, b.x + b.w + 1.0);
            EXPECT_LE(ink.top, b.top + 1.0);
            EXPECT_GE(ink.top - ink.h, b.top - b.h - 1.0);
        }
    }
}

TEST_F(MusicFontFileTest, OutlinesRunLikeRectanglesAndHolesStayOpenUnderTheWindingRule)
{
    QPainterPath rectPath;
    rectPath.addRect(0, 0, 10, 10);
    const double rectSign = std::copysign(1.0, SignedArea(rectPath.toSubpathPolygons().at(0)));

    // The ring (box 0..180, 320..500) and the note digit 0 both have one counter.
    for (char16_t cp : {char16_t(0x00B4), char16_t(0x0030)}) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(cp));
        QPainterPath p = font.pathForGlyph(GlyphOf(font, cp));
        p.setFillRule(Qt::WindingFill);
        const QRectF r = p.boundingRect();
        EXPECT_FALSE(p.contains(r.center())) << "the counter is filled";
        EXPECT_TRUE(p.contains(QPointF(r.left() + 0.04 * r.width(), r.center().y())));

        const QList<QPolygonF> polys = p.toSubpathPolygons();
        ASSERT_EQ(polys.size(), 2);
        // The larger contour is the outer one: it runs as addRect does, the counter the
        // other way.
        const double a0 = SignedArea(polys[0]), a1 = SignedArea(polys[1]);
        const double outer = std::abs(a0) > std::abs(a1) ? a0 : a1;
        const double inner = std::abs(a0) > std::abs(a1) ? a1 : a0;
        EXPECT_GT(outer * rectSign, 0.0);
        EXPECT_LT(inner * rectSign, 0.0);
    }
}

// The pickers of extend symbols offer these runs button by button, the chord names and the
// other symbols draw the single code points: each must have ink (an empty outline counts
// as a missing glyph).
TEST_F(MusicFontFileTest, EveryCodePointTheProgramUsesHasInk)
{
    struct Run
    {
        char16_t first, last;
    };
    const Run runs[] = {
        // extend groups
        {0xF000, 0xF010}, {0xF020, 0xF02C}, {0xF030, 0xF03E}, {0xF040, 0xF04B}, // general 1
        {0xF050, 0xF05E}, {0xF060, 0xF06F}, {0xF080, 0xF096},                   // general 2
        {0xF0B0, 0xF0BD}, {0xF0C0, 0xF0CF}, {0xF0D0, 0xF0E6},                   // general 3
        {0xF0F0, 0xF0FE}, {0xF100, 0xF11F}, {0xF120, 0xF12D}, {0xF130, 0xF13D},
        {0xF140, 0xF14E},                                                       // note 1
        {0xF580, 0xF5A2},                                                       // note 2
        {0xF150, 0xF187},                                                       // number
        {0xF190, 0xF1EB},                                                       // ASCII
        {0xF200, 0xF22A},                                                       // figure
        {0xF300, 0xF31B}, {0xF341, 0xF347}, {0xF500, 0xF53E},                   // folk song 1
        {0xF480, 0xF4D2},                                                       // folk song 2
        {0xF600, 0xF6DB},                                                       // staff
        {0xF5C0, 0xF5DB},                                                       // other
    };
    const Run others[] = {
        // script strokes, "1=" to "7=", chord-name glyphs and text
        {0xF011, 0xF013}, {0xF0A0, 0xF0A6}, {0xF700, 0xF701}, {0xF70D, 0xF713},
        {0xF716, 0xF72A}, {0xF780, 0xF7DD},
    };
    auto check = [&](const Run &r) {
        int n = 0;
        for (char16_t cp = r.first; cp <= r.last; ++cp, ++n) {
            const quint32 g = GlyphOf(font, cp);
            EXPECT_NE(g, 0u) << "U+" << std::hex << int(cp);
            EXPECT_FALSE(font.pathForGlyph(g).isEmpty()) << "U+" << std::hex << int(cp);
        }
        return n;
    };
    int groups = 0;
    for (const Run &r : runs)
        groups += check(r);
    EXPECT_EQ(groups, 909); // the twelve groups' sizes: 57 54 53 90 35 56 92 43 98 83 220 28
    for (const Run &r : others)
        check(r);
}

// Paths filled with the alternate rule (key signatures, tempo marks) show a hole wherever
// two contours of a glyph overlap: no glyph may have overlapping contours.
TEST_F(MusicFontFileTest, NoGlyphHasOverlappingContours)
{
    int checked = 0;
    QImage a(64, 64, QImage::Format_Grayscale8), b(64, 64, QImage::Format_Grayscale8);
    for (uint cp = 0x20; cp <= 0xFFFF; ++cp) {
        const QChar ch{char16_t(cp)};
        if (ch.category() == QChar::Other_Control || ch.isSurrogate())
            continue;
        const quint32 g = GlyphOf(font, char16_t(cp));
        if (g == 0)
            continue;
        QPainterPath p = font.pathForGlyph(g);
        const QRectF r = p.boundingRect();
        if (r.isEmpty())
            continue;
        const double k = 60.0 / std::max(r.width(), r.height());
        QTransform t = QTransform::fromTranslate(-r.left(), -r.top()) * QTransform::fromScale(k, k) *
                       QTransform::fromTranslate(2, 2);
        int differ = 0;
        for (Qt::FillRule rule : {Qt::WindingFill, Qt::OddEvenFill}) {
            QImage &img = rule == Qt::WindingFill ? a : b;
            img.fill(0);
            p.setFillRule(rule);
            QPainter painter(&img);
            painter.setTransform(t);
            painter.fillPath(p, Qt::white);
        }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                differ += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x])) > 128;
        EXPECT_LE(differ, 1) << "U+" << std::hex << cp;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

} // namespace
