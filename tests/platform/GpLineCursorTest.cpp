// The pen positions of a laid-out line worked out in one pass are the very numbers Qt's
// cursorToX gives index by index, for every kind of text a score holds: Latin words,
// ideographs, combining marks, surrogate pairs, ligatures, blanks and tabs, mixed faces
// through Qt's fallback. Lines the pass does not cover are left to cursorToX.
#include "platform/gp/GpLineCursor.h"

#include "support/TestFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextLayout>

#include <gtest/gtest.h>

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
