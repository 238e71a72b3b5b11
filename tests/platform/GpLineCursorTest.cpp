// The pen positions of a laid-out line worked out in one pass are the very numbers Qt's
// cursorToX gives index by index, for every kind of text a score holds: Latin words,
// ideographs, combining marks, surrogate pairs, ligatures, blanks and tabs, mixed faces
// through Qt's fallback. Lines the pass does not cover are left to cursorToX.
#include "platform/gp/GpLineCursor.h"

#include "support/TestFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace plat::gp;

namespace {

// Laid out as the drawing layer lays out a paragraph: one line, no wrapping, no kerning,
// no hinting, at a large pixel size.
struct GpLineCursor_Layout
{
    GpLineCursor_Layout(const QString &AText, const QFont &AFont) : Layout(AText, AFont)
    {
        QTextOption opt;
        opt.setWrapMode(QTextOption::NoWrap);
        Layout.setTextOption(opt);
        Layout.setCacheEnabled(true);
        Layout.beginLayout();
        QTextLine line = Layout.createLine();
        if (line.isValid())
            line.setPosition(QPointF(0.0, 0.0));
        Layout.endLayout();
    }
    std::vector<double> ByCursorToX() const
    {
        const int n = int(Layout.text().size());
        std::vector<double> x(size_t(n) + 1, 0.0);
        const QTextLine line = Layout.lineAt(0);
        for (int i = 0; i <= n; ++i)
            x[size_t(i)] = line.cursorToX(i);
        return x;
    }
    QTextLayout Layout;
};

QFont GpLineCursor_Font(const QString &AFamily, bool bBold)
{
    QFont f;
    if (!AFamily.isEmpty())
        f.setFamilies({AFamily});
    f.setPixelSize(1000);
    f.setBold(bBold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace

TEST(GpLineCursor, OnePassGivesWhatCursorToXGivesAtEveryIndex)
{
    QString dejaVu;
    if (const int id = QFontDatabase::addApplicationFont(kvtest::DejaVuSansPath()); id >= 0)
        dejaVu = QFontDatabase::applicationFontFamilies(id).value(0);
    struct Case
    {
        const char *Name;
        QString Text;
    };
    const Case cases[] = {
        {"latin", QStringLiteral("Jasmine flower, so fragrant")},
        {"ideographs", QStringLiteral("好一朵茉莉花，满园花草也香不过它。")},
        {"mixed", QStringLiteral("la 啦 — ‘rock’ 1=C 4/4 ♩=142")},
        {"combining marks", QStringLiteral("e\u0301te\u0301 a\u0300\u0323\u0301 n\u0303")},
        {"surrogate pairs", QStringLiteral("𝄞 ab 😀𝄢 c")},
        {"ligatures", QStringLiteral("office fluffy affine ffi")},
        {"blanks", QStringLiteral("  lead  inner   trail   ")},
        {"tabs", QStringLiteral("a\tb\t\tc")},
        {"braces", QString(300, u'{') + QStringLiteral("la") + QString(300, u'}')},
        {"long word", QString(1500, u'a') + QStringLiteral("b")},
        {"no face has it", QStringLiteral("a\uE000\U0010FFFDb")},
    };
    for (const QString &family : {QString(), dejaVu, QStringLiteral("Noto Sans CJK SC")}) {
        for (const bool bBold : {false, true}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.Name) + " in " + family.toStdString() + (bBold ? " bold" : ""));
                const GpLineCursor_Layout layout(c.Text, GpLineCursor_Font(family, bBold));
                std::vector<double> onePass;
                ASSERT_TRUE(GpLineCursorPositions_OnePass(layout.Layout, onePass));
                const std::vector<double> expected = layout.ByCursorToX();
                ASSERT_EQ(onePass.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(onePass[i], expected[i]) << "index " << i;
                EXPECT_EQ(GpLineCursorPositions(layout.Layout), expected);
            }
        }
    }
}

// Right-to-left runs are counted from their right end: those lines go to cursorToX,
// with the same result.
TEST(GpLineCursor, RightToLeftRunsAreLeftToCursorToX)
{
    for (const QString &text : {QStringLiteral("abc שלום def"), QStringLiteral("مرحبا بالعالم")}) {
        const GpLineCursor_Layout layout(text, GpLineCursor_Font(QString(), false));
        std::vector<double> onePass;
        EXPECT_FALSE(GpLineCursorPositions_OnePass(layout.Layout, onePass));
        EXPECT_TRUE(onePass.empty());
        EXPECT_EQ(GpLineCursorPositions(layout.Layout), layout.ByCursorToX());
    }
}

namespace {

// The same paragraph put on its line without Qt's line breaker where that road takes it
// (Taken tells whether it did), else by the breaker as above.
struct GpLineCursor_OneLine
{
    GpLineCursor_OneLine(const QString &AText, const QFont &AFont) : Layout(AText, AFont)
    {
        QTextOption opt;
        opt.setWrapMode(QTextOption::NoWrap);
        Layout.setTextOption(opt);
        Layout.setCacheEnabled(true);
        Layout.beginLayout();
        Taken = GpLineCursor_LayOutOneLine(Layout);
        if (!Taken) {
            QTextLine line = Layout.createLine();
            if (line.isValid())
                line.setPosition(QPointF(0.0, 0.0));
        }
        Layout.endLayout();
    }
    QTextLayout Layout;
    bool Taken = false;
};

// Every glyph of [From, From + Length) as the drawing layer reads it: its face, its index
// and its position relative to the line's baseline.
struct GpLineCursor_Glyph
{
    QRawFont Font;
    quint32 Index = 0;
    QPointF At;
    bool operator==(const GpLineCursor_Glyph &AOther) const
    {
        return Index == AOther.Index && At == AOther.At && Font == AOther.Font;
    }
};

std::vector<GpLineCursor_Glyph> GpLineCursor_Glyphs(const QTextLayout &ALayout, int AFrom, int ALength)
{
    std::vector<GpLineCursor_Glyph> out;
    const QTextLine line = ALayout.lineAt(0);
    if (!line.isValid())
        return out;
    const double ascent = line.ascent();
    for (const QGlyphRun &run : ALayout.glyphRuns(AFrom, ALength)) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i)
            out.push_back({run.rawFont(), glyphs[i], positions[i] - QPointF(0.0, ascent)});
    }
    return out;
}

// Both roads give the same glyphs, faces and places, for the whole text and for pieces
// of it (a line's share of a wrapped paragraph), and the same pen positions.
void GpLineCursor_ExpectSameRoads(const QString &AText, const QFont &AFont, bool bTaken)
{
    const GpLineCursor_Layout breaker(AText, AFont);
    const GpLineCursor_OneLine oneLine(AText, AFont);
    EXPECT_EQ(oneLine.Taken, bTaken);
    ASSERT_EQ(oneLine.Layout.lineCount(), breaker.Layout.lineCount());
    if (breaker.Layout.lineCount() == 0)
        return;
    EXPECT_EQ(oneLine.Layout.lineAt(0).textStart(), breaker.Layout.lineAt(0).textStart());
    EXPECT_EQ(oneLine.Layout.lineAt(0).textLength(), breaker.Layout.lineAt(0).textLength());
    EXPECT_EQ(GpLineCursorPositions(oneLine.Layout), GpLineCursorPositions(breaker.Layout));
    const int n = int(AText.size());
    const std::pair<int, int> pieces[] = {{0, n}, {0, n / 2}, {n / 3, n - n / 3}, {n / 2, 1}, {n - 1, 1}};
    for (const auto &[from, length] : pieces) {
        if (from < 0 || length <= 0 || from + length > n)
            continue;
        EXPECT_TRUE(GpLineCursor_Glyphs(oneLine.Layout, from, length) ==
                    GpLineCursor_Glyphs(breaker.Layout, from, length))
            << "glyphs of [" << from << ", " << from + length << ")";
    }
}

QString GpLineCursor_TestFace()
{
    const int id = QFontDatabase::addApplicationFont(kvtest::DejaVuSansPath());
    return id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QString();
}

} // namespace

TEST(GpLineCursor, OneLineWithoutTheBreakerPlacesEveryGlyphAsTheBreakerDoes)
{
    struct Case
    {
        const char *Name;
        QString Text;
        bool Taken; // whether the text goes on its line without the breaker
    };
    const Case cases[] = {
        {"latin", QStringLiteral("Jasmine flower, so fragrant"), true},
        {"ideographs", QStringLiteral("好一朵茉莉花，满园花草也香不过它。"), true},
        {"one ideograph", QStringLiteral("春"), true},
        {"mixed", QStringLiteral("la 啦 — ‘rock’ 1=C 4/4 ♩=142"), true},
        {"combining marks", QStringLiteral("e\u0301te\u0301 a\u0300\u0323\u0301 n\u0303"), true},
        {"surrogate pairs", QStringLiteral("𝄞 ab 😀𝄢 c"), true},
        {"ligatures", QStringLiteral("office fluffy affine ffi"), true},
        {"leading and inner blanks", QStringLiteral("  lead  inner   x"), true},
        {"braces", QString(300, u'{') + QStringLiteral("la") + QString(300, u'}'), true},
        {"no face has it", QStringLiteral("a\uE000\U0010FFFDb"), true},
        {"no-break space inside", QStringLiteral("a\u00A0b"), true},
        {"zero width joiner and space", QStringLiteral("a\u200Db\u200Bc"), true},
        {"control characters", QStringLiteral("a\u000Bb\u000Cc\u0085d\u0001e"), true},
        // Left to the breaker:
        {"trailing blanks", QStringLiteral("  lead  inner   trail   "), false},
        {"a blank only", QStringLiteral(" "), false},
        {"trailing no-break space", QStringLiteral("ab\u00A0"), false},
        {"trailing ideographic space", QStringLiteral("春\u3000"), false},
        {"tabs", QStringLiteral("a\tb\t\tc"), false},
        {"soft hyphen", QStringLiteral("syl\u00ADla\u00ADble"), false},
        {"line separator", QStringLiteral("one\u2028two"), false},
        {"right to left", QStringLiteral("abc שלום def"), false},
        {"right to left paragraph", QStringLiteral("مرحبا بالعالم"), false},
        {"empty", QString(), false},
    };
    for (const QString &family : {QString(), GpLineCursor_TestFace(), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("Noto Serif CJK SC")}) {
        for (const bool bBold : {false, true}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.Name) + " in " + family.toStdString() + (bBold ? " bold" : ""));
                GpLineCursor_ExpectSameRoads(c.Text, GpLineCursor_Font(family, bBold), c.Taken);
            }
        }
    }
}

// Every character the pinned Latin face and the CJK faces map, in texts of a few dozen:
// each glyph is placed where the breaker places it. A text that ends in a blank or holds a
// right-to-left letter goes to the breaker on both roads.
TEST(GpLineCursor, OneLineWithoutTheBreakerPlacesEveryGlyphOfTheFaces)
{
    for (const QString &family : {GpLineCursor_TestFace(), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("Noto Serif CJK SC")}) {
        const QFont font = GpLineCursor_Font(family, false);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid()) << family.toStdString();
        QString all;
        for (char32_t c = 0x20; c <= 0xFFFF; ++c)
            if (!QChar::isSurrogate(c) && c != 0xAD && QChar::category(c) != QChar::Separator_Line &&
                QChar::category(c) != QChar::Separator_Paragraph && c != u'\t' && raw.supportsCharacter(QChar(c)))
                all += QChar(char16_t(c));
        ASSERT_GT(all.size(), 1000) << family.toStdString();
        constexpr int kChunk = 96;
        int taken = 0;
        int texts = 0;
        for (qsizetype at = 0; at < all.size(); at += kChunk) {
            const QString text = all.mid(at, kChunk);
            const GpLineCursor_Layout breaker(text, font);
            const GpLineCursor_OneLine oneLine(text, font);
            taken += oneLine.Taken ? 1 : 0;
            ++texts;
            SCOPED_TRACE(family.toStdString() + " from U+" + QString::number(text.at(0).unicode(), 16).toStdString());
            ASSERT_EQ(GpLineCursorPositions(oneLine.Layout), GpLineCursorPositions(breaker.Layout));
            ASSERT_TRUE(GpLineCursor_Glyphs(oneLine.Layout, 0, int(text.size())) ==
                        GpLineCursor_Glyphs(breaker.Layout, 0, int(text.size())));
        }
        EXPECT_GT(taken, texts / 2) << family.toStdString();
    }
}
