// The built-in music font file (":/CoreTTF"): its metrics, the ink boxes that the notation
// places glyphs by, the boxes of the glyphs derived from a template, and outlines that keep
// their holes and never overlap.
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

struct Entry
{
    const char *name;
    char16_t cp;
    Box box;
};

// The glyph table the notation draws by (code point, ink box in design units).
const Entry kGlyphTable[] = {
    {"ScriptVert", 0xF011, {-1, 708, 73, 716}},     {"ScriptHorz", 0xF012, {0, 87, 713, 73}},
    {"ScriptDot", 0xF013, {80, 423, 33, 42}},       {"Digit0", 0x0030, {0, 500, 400, 500}},
    {"Natural", 0x0021, {0, 500, 200, 593}},        {"DunYin", 0x0024, {0, 500, 226, 318}},
    {"ZhongYin", 0x0025, {0, 500, 345, 264}},       {"BaoChiYin", 0x0026, {0, 500, 400, 50}},
    {"YanYin", 0x0027, {0, 500, 450, 271}},         {"BoYin", 0x0028, {0, 500, 450, 186}},
    {"DunYin2", 0x002A, {0, 500, 226, 318}},        {"BoYin2", 0x002B, {0, 500, 451, 186}},
    {"ChanYin", 0x0029, {-12, 500, 500, 266}},      {"BoYin-Down", 0x002B, {0, 500, 450, 186}},
    {"bracket", 0x002D, {0, 500, 111, 500}},        {"meter digit 0", 0x0054, {0, 500, 400, 400}},
    {"number 0", 0x005E, {0, 500, 400, 500}},       {"key C", 0x0068, {0, 500, 500, 500}},
    {"key 1=", 0xF0A0, {0, 500, 1100, 500}},        {"tempo 4th", 0x007E, {0, 500, 1100, 500}},
    {"tempo 8th", 0x0020, {0, 500, 1200, 500}},     {"tempo 4th dot", 0x00B6, {0, 500, 1300, 500}},
    {"tempo 2th", 0x00B7, {0, 500, 1100, 500}},     {"tempo 2th dot", 0x00B9, {0, 500, 1300, 500}},
    {"free meter", 0x006F, {0, 500, 400, 500}},     {"breath", 0x002C, {0, 345, 264, 345}},
    {"ppp", 0x0075, {0, 436, 1197, 438}},           {"pp", 0x0076, {0, 436, 821, 438}},
    {"p", 0x0077, {20, 436, 445, 438}},             {"mp", 0x0078, {0, 436, 800, 438}},
    {"mf", 0x0079, {0, 583, 800, 585}},             {"f", 0x007A, {22, 603, 473, 598}},
    {"ff", 0x007B, {30, 593, 801, 585}},            {"fff", 0x007C, {0, 583, 1087, 585}},
    {"DS", 0x0070, {8, 363, 907, 366}},             {"DC", 0x0071, {1, 366, 926, 369}},
    {"Fine", 0x0072, {23, 355, 993, 356}},          {"Coda", 0x0073, {0, 630, 551, 630}},
    {"Segno", 0x0074, {0, 537, 356, 537}},          {"paren left", 0x00A8, {0, 700, 155, 700}},
    {"paren right", 0x00A9, {0, 700, 155, 700}},    {"glide up arrow", 0x00A2, {0, 500, 233, 500}},
    {"glide down arrow", 0x00A3, {0, 500, 233, 500}}, {"glide up wave", 0x00A4, {0, 500, 252, 500}},
    {"glide down wave", 0x00A5, {0, 500, 252, 500}}, {"fine up", 0x00A6, {0, 500, 150, 500}},
    {"fine down", 0x00A7, {0, 500, 150, 500}},      {"Return", 0x002F, {0, 286, 266, 286}},
    {"Return_Section", 0x00B8, {0, 441, 441, 441}}, {"HuaKuoHao", 0x00A0, {0, 859, 141, 1000}},
    {"ZhenYin", 0x00AF, {0, 500, 280, 324}},        {"Wave_Vert", 0x00B0, {0, 500, 125, 476}},
    {"Line_Vert", 0x00B1, {0, 500, 35, 500}},       {"Wave_Horz", 0x00B2, {0, 500, 476, 125}},
    {"Line_Horz", 0x00B3, {0, 500, 400, 35}},       {"ring", 0x00B4, {0, 500, 180, 180}},
    {"Circle", 0x00B5, {0, 500, 125, 125}},         {"rit.", 0xF05E, {-29, 646, 764, 508}},
    {"DS1", 0xF040, {8, 363, 1153, 366}},           {"DS2", 0xF041, {8, 363, 1153, 366}},
    {"Segno1", 0xF042, {0, 537, 714, 537}},         {"Segno2", 0xF043, {0, 537, 714, 537}},
    {"DS3", 0xF044, {8, 363, 1232, 373}},           {"DS12", 0xF045, {8, 363, 1615, 366}},
    {"DS13", 0xF046, {8, 363, 1615, 366}},          {"DS23", 0xF047, {8, 363, 1615, 366}},
    {"Segno3", 0xF048, {0, 537, 714, 537}},         {"Segno12", 0xF049, {0, 537, 1123, 537}},
    {"Segno13", 0xF04A, {0, 537, 1123, 537}},       {"Segno23", 0xF04B, {0, 537, 1123, 537}},
};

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

const Box &BoxOf(char16_t cp)
{
    for (const Entry &e : kGlyphTable)
        if (e.cp == cp)
            return e.box;
    static const Box none{};
    return none;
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
    for (const Entry &e : kGlyphTable) {
        SCOPED_TRACE(testing::Message() << e.name << " U+" << std::hex << int(e.cp));
        ASSERT_NE(GlyphOf(font, e.cp), 0u);
        const Box ink = InkBox(font, e.cp);
        EXPECT_NEAR(ink.x, e.box.x, 1.0);
        EXPECT_NEAR(ink.top, e.box.top, 1.0);
        EXPECT_NEAR(ink.w, e.box.w, 1.0);
        EXPECT_NEAR(ink.h, e.box.h, 1.0);
    }
}

TEST_F(MusicFontFileTest, DerivedGlyphsStayInTheirTemplatesBox)
{
    for (const Family &f : kFamilies) {
        const Box &b = BoxOf(f.templ);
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
