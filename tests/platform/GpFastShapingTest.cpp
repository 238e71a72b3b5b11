// The fast road of simple texts gives to the bit what Qt's layout gives: pen positions,
// glyph faces, glyphs, places and outlines, for every text a score holds (bar numbers,
// the texts of the fixtures and demo songs, the common ideographs, kana, fullwidth forms,
// mixed texts) in every installed face the font usages name, and it leaves every other
// text to Qt's layout.
#include "platform/gp/GpFastShaping.h"
#include "platform/gp/GpFontFamily.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace plat::gp;

namespace {

// The road and the safety net as a test sets them, put back as they were after it.
struct GpFastShaping_Settings
{
    GpFastShaping_Settings() = default;
    GpFastShaping_Settings(const GpFastShaping_Settings &) = delete;
    GpFastShaping_Settings &operator=(const GpFastShaping_Settings &) = delete;
    ~GpFastShaping_Settings()
    {
        GpFastShaping_SetEnabled(true);
        GpFastShaping_SetPlainRoad(true);
        GpFastShaping_SetCheckingAll(false);
    }
};

// The installed faces the font usages name (their stand-ins for the Windows families).
const QStringList &GpFastShaping_Faces()
{
    static const QStringList faces = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                      QStringLiteral("DejaVu Sans")};
    return faces;
}

// The font the drawing layer shapes an installed face with: its reference size, no
// kerning, no hinting.
QFont GpFastShaping_Font(const QString &AFace, TGPFontStyle AStyle)
{
    QFont f;
    f.setFamilies({AFace});
    f.setPixelSize(1000);
    f.setWeight((AStyle & FontStyleBold) ? QFont::Bold : QFont::Normal);
    f.setItalic((AStyle & FontStyleItalic) != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

bool GpFastShaping_SameBits(double A, double B)
{
    return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
}

std::string GpFastShaping_Hex(const QString &AText)
{
    std::string out;
    for (const QChar c : AText)
        out += " " + QString::number(c.unicode(), 16).toStdString();
    return out;
}

// The first difference between the two roads' shapings of a text, empty when there is
// none: pen positions, the glyph runs placed for drawing and the outlines appended, for
// the whole text and for pieces of it.
std::string GpFastShaping_Difference(const GpShapedText &AFast, const GpShapedText &AQt)
{
    if (!GpFastShaping_SameBits(AFast.ReferenceSize, AQt.ReferenceSize))
        return "reference size";
    if (AFast.CursorX.size() != AQt.CursorX.size())
        return "length";
    for (size_t i = 0; i < AQt.CursorX.size(); ++i)
        if (!GpFastShaping_SameBits(AFast.CursorX[i], AQt.CursorX[i]))
            return "pen position " + std::to_string(i);
    const int n = AQt.length();
    std::vector<std::pair<int, int>> pieces = {{0, n}, {n / 2, n - n / 2}, {0, n - n / 3}};
    for (int i = 0; i < std::min(n, 24); ++i) {
        pieces.emplace_back(i, 1);
        pieces.emplace_back(i, n - i);
    }
    for (const auto &[from, length] : pieces) {
        if (length <= 0)
            continue;
        const std::string piece = " of [" + std::to_string(from) + ", " + std::to_string(from + length) + ")";
        // Odd origins and scale, so that every bit of the places counts.
        GpGlyphRunList fast, qt;
        AFast.placeGlyphs(fast, from, length, 3.3, -7.7, 0.0127);
        AQt.placeGlyphs(qt, from, length, 3.3, -7.7, 0.0127);
        if (fast.size() != qt.size())
            return "runs" + piece;
        for (size_t r = 0; r < qt.size(); ++r) {
            if (!(fast[r].Font == qt[r].Font) || fast[r].File != qt[r].File)
                return "face" + piece;
            if (fast[r].Glyphs != qt[r].Glyphs || fast[r].Positions.size() != qt[r].Positions.size())
                return "glyphs" + piece;
            for (size_t g = 0; g < qt[r].Positions.size(); ++g)
                if (!GpFastShaping_SameBits(fast[r].Positions[g].x(), qt[r].Positions[g].x()) ||
                    !GpFastShaping_SameBits(fast[r].Positions[g].y(), qt[r].Positions[g].y()))
                    return "glyph position" + piece;
        }
        QPainterPath fastPath, qtPath;
        AFast.appendOutline(fastPath, from, length, 3.3, -7.7, 0.0127);
        AQt.appendOutline(qtPath, from, length, 3.3, -7.7, 0.0127);
        if (fastPath.elementCount() != qtPath.elementCount() || fastPath.fillRule() != qtPath.fillRule())
            return "outline" + piece;
        for (int e = 0; e < qtPath.elementCount(); ++e) {
            const QPainterPath::Element a = fastPath.elementAt(e);
            const QPainterPath::Element b = qtPath.elementAt(e);
            if (a.type != b.type || !GpFastShaping_SameBits(a.x, b.x) || !GpFastShaping_SameBits(a.y, b.y))
                return "outline element " + std::to_string(e) + piece;
        }
    }
    return {};
}

// Every text shaped by both roads in every face and style; the failures are listed (the
// first few). Returns how many of the texts the fast road took.
struct GpFastShaping_Comparison
{
    int Taken = 0;
    int Shaped = 0;
    std::vector<std::string> Failures;
};

GpFastShaping_Comparison GpFastShaping_Compare(const QStringList &ATexts, const QStringList &AFaces)
{
    GpFastShaping_Settings settings;
    GpFastShaping_Comparison out;
    for (const QString &face : AFaces) {
        const IGPFontFamily family = SystemFontFamily::create(face, face);
        for (const TGPFontStyle style : {FontStyleRegular, FontStyleBold}) {
            const QFont font = GpFastShaping_Font(face, style);
            for (const QString &text : ATexts) {
                GpFastShaping_SetEnabled(true);
                out.Taken += GpFastShaping_Shape(text, font) ? 1 : 0;
                ++out.Shaped;
                const std::unique_ptr<GpShapedText> fast = family->shape(text, style);
                GpFastShaping_SetEnabled(false);
                const std::unique_ptr<GpShapedText> qt = family->shape(text, style);
                const std::string difference = GpFastShaping_Difference(*fast, *qt);
                if (!difference.empty() && out.Failures.size() < 10)
                    out.Failures.push_back(face.toStdString() + (style == FontStyleBold ? " bold" : "") + ", text" +
                                           GpFastShaping_Hex(text) + ": " + difference);
            }
        }
    }
    return out;
}

// The texts of the fixtures and the demo songs: every line, every word between blanks
// and every piece between the score text's signs (bar numbers, chord names, lyrics,
// titles and the rest are among them).
QStringList GpFastShaping_ScoreTexts()
{
    QStringList files;
    for (const char *folder : {"tests/fixtures", "resources/demo", "resources/help/tutorial/scores"}) {
        const QDir dir(QStringLiteral(KV_SOURCE_DIR "/") + QLatin1String(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression signs(QStringLiteral("[\\s,=(){}\\[\\]|\"':;/@$^_<>]+"));
    QSet<QString> seen;
    QStringList texts;
    const auto add = [&](const QString &AText) {
        if (!AText.isEmpty() && !seen.contains(AText)) {
            seen.insert(AText);
            texts << AText;
        }
    };
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
        const QString text = decoder.decode(bytes);
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
            add(line);
            for (const QString &word : line.split(blanks, Qt::SkipEmptyParts))
                add(word);
            for (const QString &piece : line.split(signs, Qt::SkipEmptyParts))
                add(piece);
        }
    }
    return texts;
}

QString GpFastShaping_Range(char16_t AFirst, char16_t ALast)
{
    QString out;
    for (char32_t c = AFirst; c <= ALast; ++c)
        out += QChar(char16_t(c));
    return out;
}

// Every AStep-th character of a range, one a text, and the whole range cut into texts of
// one to seven.
QStringList GpFastShaping_Pieces(char16_t AFirst, char16_t ALast, int AStep = 1)
{
    const QString all = GpFastShaping_Range(AFirst, ALast);
    QStringList out;
    for (qsizetype at = 0; at < all.size(); at += AStep)
        out << QString(all.at(at));
    int length = 1;
    for (qsizetype at = 0; at < all.size(); at += length, length = length % 7 + 1)
        out << all.mid(at, length);
    return out;
}

} // namespace

// What the road takes and what it leaves to Qt's layout, in the faces of a score.
TEST(GpFastShaping, TakesSimpleTextsOfTheFaceAndLeavesTheRestToQt)
{
    struct Case
    {
        const char *Name;
        QString Text;
        const char *Face;
        bool Taken;
    };
    const Case cases[] = {
        {"bar number", QStringLiteral("128"), "Liberation Sans", true},
        {"chord name", QStringLiteral("C#m7/G"), "Liberation Sans", true},
        {"key sign", QStringLiteral("1=bE"), "DejaVu Sans", true},
        {"every ASCII sign", GpFastShaping_Range(0x21, 0x7E), "Liberation Serif", true},
        {"lyric", QStringLiteral("好一朵茉莉花"), "Noto Sans CJK SC", true},
        {"title with punctuation", QStringLiteral("《茉莉花》（合唱）"), "Noto Serif CJK SC", true},
        {"ideographs and digits", QStringLiteral("第1段"), "Noto Sans CJK SC", true},
        {"hiragana", QStringLiteral("さくら"), "Noto Sans CJK SC", true},
        {"katakana with its long mark", QStringLiteral("メモリー"), "Noto Sans CJK SC", true},
        {"fullwidth forms", QStringLiteral("ＡＢ１２！？"), "Noto Sans CJK SC", true},
        {"ideographic zero and iteration mark", QStringLiteral("〇々"), "Noto Sans CJK SC", true},
        // Left to Qt's layout:
        {"empty", QString(), "Liberation Sans", false},
        {"blank", QStringLiteral("a b"), "Liberation Sans", false},
        {"trailing blank", QStringLiteral("ab "), "Liberation Sans", false},
        {"no-break space", QStringLiteral("a\u00A0b"), "Liberation Sans", false},
        {"ideographic space", QStringLiteral("春\u3000天"), "Noto Sans CJK SC", false},
        {"tab", QStringLiteral("a\tb"), "Liberation Sans", false},
        {"combining mark", QStringLiteral("e\u0301"), "Liberation Sans", false},
        {"ideographic tone mark", QStringLiteral("春\u302A"), "Noto Sans CJK SC", false},
        {"kana voicing mark", QStringLiteral("か\u3099"), "Noto Sans CJK SC", false},
        {"kana with a canonical decomposition", QStringLiteral("が"), "Noto Sans CJK SC", false},
        {"Latin letter beyond ASCII", QStringLiteral("caf\u00E9"), "Liberation Sans", false},
        {"Arabic", QStringLiteral("مرحبا"), "DejaVu Sans", false},
        {"Hebrew", QStringLiteral("שלום"), "DejaVu Sans", false},
        {"emoji", QStringLiteral("ab😀"), "DejaVu Sans", false},
        {"music sign", QStringLiteral("♩=120"), "DejaVu Sans", false},
        {"unassigned in the kana block", QStringLiteral("\u3040"), "Noto Sans CJK SC", false},
        {"halfwidth katakana", QStringLiteral("ｶﾀｶﾅ"), "Noto Sans CJK SC", false},
        {"ideograph the face lacks", QStringLiteral("1好"), "Liberation Sans", false},
        {"hiragana and katakana", QStringLiteral("ひらカタ"), "Noto Sans CJK SC", false},
        {"ideographs and kana", QStringLiteral("桜さくら"), "Noto Sans CJK SC", false},
        {"ideographs and Latin letters", QStringLiteral("第1段Kelvora介绍"), "Noto Sans CJK SC", false},
        {"longer than the road takes", QString(1025, u'7'), "Liberation Sans", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QFont font = GpFastShaping_Font(QString::fromUtf8(c.Face), FontStyleRegular);
        EXPECT_EQ(GpFastShaping_Shape(c.Text, font) != nullptr, c.Taken);
    }
    // A font that kerns or spaces its letters is left to Qt.
    QFont kerning = GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular);
    kerning.setKerning(true);
    EXPECT_EQ(GpFastShaping_Shape(QStringLiteral("AV"), kerning), nullptr);
    QFont spaced = GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    EXPECT_EQ(GpFastShaping_Shape(QStringLiteral("AV"), spaced), nullptr);
    // Turned off, the road takes nothing.
    {
        GpFastShaping_Settings settings;
        GpFastShaping_SetEnabled(false);
        EXPECT_EQ(GpFastShaping_Shape(QStringLiteral("128"),
                                      GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular)),
                  nullptr);
    }
}

// Both roads, every text, every face and style, with the safety net comparing every
// text it takes as well (the line's ascent and Qt's own glyph runs included).
TEST(GpFastShaping, GivesWhatQtsLayoutGivesToTheBit)
{
    struct Set
    {
        const char *Name;
        QStringList Texts;
        QStringList Faces;
        int MinTakenPercent; // of the texts in all faces and styles
    };
    QStringList barNumbers;
    for (int i = 1; i <= 9999; ++i)
        barNumbers << QString::number(i);
    QStringList mixed = {QStringLiteral("1=C"),       QStringLiteral("1=#F"),     QStringLiteral("2/4"),
                         QStringLiteral("C#m7"),      QStringLiteral("Bb"),       QStringLiteral("D/F#"),
                         QStringLiteral("la啦"),      QStringLiteral("第1段"),    QStringLiteral("Ａ调"),
                         QStringLiteral("（钢琴）"),  QStringLiteral("(钢琴)"),   QStringLiteral("一、"),
                         QStringLiteral("《茉莉花》"), QStringLiteral("「送别」"), QStringLiteral("V.S."),
                         QStringLiteral("D.C.al Fine"), QStringLiteral("rit..."), QStringLiteral("2.2.2.2"),
                         QStringLiteral("10.5"),      QStringLiteral("a.b.c"),    QStringLiteral("...好..."),
                         QStringLiteral("好.."),      QStringLiteral("·"),        QStringLiteral("——"),
                         QStringLiteral("ffi fl"),    QStringLiteral("office"),   QStringLiteral("AVAWAY"),
                         QStringLiteral("カラオケ1番"), QStringLiteral("ひらがな。"), QStringLiteral("ＡＶＡ")};
    QStringList refused = {QStringLiteral("a b"),        QStringLiteral("e\u0301t\u00E9"), QStringLiteral("مرحبا"),
                           QStringLiteral("abc שלום"),   QStringLiteral("😀𝄞"),            QStringLiteral("\u3040\u0378"),
                           QStringLiteral("春\u3000"),   QStringLiteral("a\tb"),            QStringLiteral("ｶﾀｶﾅ"),
                           QStringLiteral("x\u200Dy"),   QStringLiteral("syl\u00ADla"),     QStringLiteral("好 好"),
                           QStringLiteral("ひらカタ"),   QStringLiteral("♩=88"),            QString(1100, u'1')};
    // Every ideograph of the unified block (the common ones among them) in short texts,
    // and every fourth alone, in the faces that have them and in one that has none.
    const Set sets[] = {
        {"bar numbers", barNumbers, GpFastShaping_Faces(), 100},
        {"texts of the fixtures and demo songs", GpFastShaping_ScoreTexts(), GpFastShaping_Faces(), 10},
        {"ASCII signs", GpFastShaping_Pieces(0x21, 0x7E), GpFastShaping_Faces(), 100},
        {"ideographs", GpFastShaping_Pieces(0x4E00, 0x9FFF, 4),
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Liberation Sans")},
         60},
        {"CJK punctuation and kana", GpFastShaping_Pieces(0x3000, 0x30FF),
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("DejaVu Sans")}, 40},
        {"fullwidth forms", GpFastShaping_Pieces(0xFF00, 0xFF65),
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("DejaVu Sans")}, 50},
        {"mixed texts", mixed, GpFastShaping_Faces(), 30},
        {"texts the road leaves to Qt", refused, GpFastShaping_Faces(), 0},
    };
    const int differencesBefore = GpFastShaping_Differences();
    GpFastShaping_Settings settings;
    GpFastShaping_SetCheckingAll(true);
    for (const Set &set : sets) {
        SCOPED_TRACE(set.Name);
        ASSERT_FALSE(set.Texts.isEmpty());
        const GpFastShaping_Comparison result = GpFastShaping_Compare(set.Texts, set.Faces);
        EXPECT_TRUE(result.Failures.empty()) << result.Failures.front();
        EXPECT_GE(result.Taken * 100, set.MinTakenPercent * result.Shaped) << result.Taken << " of " << result.Shaped;
        if (set.MinTakenPercent == 0) {
            EXPECT_EQ(result.Taken, 0);
        }
    }
    EXPECT_EQ(GpFastShaping_Differences(), differencesBefore);
}

namespace {

// The first difference between two shapings of the road, empty when there is none.
std::string GpFastShaping_RoadDifference(const GpFastShaped *APlain, const GpFastShaped *AHarfbuzz)
{
    if (!APlain || !AHarfbuzz)
        return APlain == AHarfbuzz ? std::string() : std::string(APlain ? "taken without harfbuzz only" : "taken by harfbuzz only");
    if (!(APlain->Font == AHarfbuzz->Font) || APlain->Script != AHarfbuzz->Script)
        return "face or script";
    if (APlain->Glyphs != AHarfbuzz->Glyphs)
        return "glyphs";
    if (APlain->Advances != AHarfbuzz->Advances)
        return "advances";
    if (APlain->CursorX.size() != AHarfbuzz->CursorX.size() ||
        !std::equal(APlain->CursorX.begin(), APlain->CursorX.end(), AHarfbuzz->CursorX.begin(), GpFastShaping_SameBits))
        return "pen positions";
    if (!GpFastShaping_SameBits(APlain->Ascent, AHarfbuzz->Ascent))
        return "ascent";
    return {};
}

} // namespace

// A text whose glyphs no lookup of the face can touch is shaped without harfbuzz, to the
// same glyphs, advances and pen positions harfbuzz gives, and every other text goes
// through harfbuzz as before.
TEST(GpFastShaping, ShapesWithoutHarfbuzzWhatHarfbuzzWouldOnlyMapAndAdvance)
{
    struct Set
    {
        const char *Name;
        QStringList Texts;
        QStringList Faces;
        int MinPlainPercent; // of the texts in all faces and styles
    };
    QStringList barNumbers;
    for (int i = 1; i <= 9999; ++i)
        barNumbers << QString::number(i);
    const QStringList cjkFaces = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    const Set sets[] = {
        {"bar numbers", barNumbers, GpFastShaping_Faces(), 100},
        {"ideographs", GpFastShaping_Pieces(0x4E00, 0x9FFF), cjkFaces, 99},
        {"CJK punctuation and kana", GpFastShaping_Pieces(0x3000, 0x30FF), cjkFaces, 50},
        {"fullwidth forms", GpFastShaping_Pieces(0xFF00, 0xFF65), cjkFaces, 85},
        {"ASCII signs", GpFastShaping_Pieces(0x21, 0x7E), GpFastShaping_Faces(), 50},
        {"texts of the fixtures and demo songs", GpFastShaping_ScoreTexts(), GpFastShaping_Faces(), 30},
    };
    GpFastShaping_Settings settings;
    for (const Set &set : sets) {
        SCOPED_TRACE(set.Name);
        int plain = 0;
        int shaped = 0;
        std::vector<std::string> failures;
        for (const QString &face : set.Faces) {
            for (const TGPFontStyle style : {FontStyleRegular, FontStyleBold}) {
                const QFont font = GpFastShaping_Font(face, style);
                for (const QString &text : set.Texts) {
                    GpFastShaping_SetPlainRoad(true);
                    const std::shared_ptr<const GpFastShaped> withoutHarfbuzz = GpFastShaping_Shape(text, font);
                    GpFastShaping_SetPlainRoad(false);
                    const std::shared_ptr<const GpFastShaped> byHarfbuzz = GpFastShaping_Shape(text, font);
                    ++shaped;
                    plain += withoutHarfbuzz && withoutHarfbuzz->bPlain ? 1 : 0;
                    EXPECT_FALSE(byHarfbuzz && byHarfbuzz->bPlain);
                    const std::string difference = GpFastShaping_RoadDifference(withoutHarfbuzz.get(), byHarfbuzz.get());
                    if (!difference.empty() && failures.size() < 10)
                        failures.push_back(face.toStdString() + (style == FontStyleBold ? " bold" : "") + ", text" +
                                           GpFastShaping_Hex(text) + ": " + difference);
                }
            }
        }
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_GE(plain * 100, set.MinPlainPercent * shaped) << plain << " of " << shaped;
    }
}

// Where a lookup of the face's features for the script can see a glyph of the text (a
// ligature, a contextual or a mark attachment lookup), harfbuzz shapes the text, and what
// it does there decides whether the road takes it at all.
TEST(GpFastShaping, LeavesToHarfbuzzTheTextsALookupCanTouch)
{
    struct Case
    {
        const char *Name;
        QString Text;
        const char *Face;
        bool Plain;
        bool Taken;
    };
    const Case cases[] = {
        {"digits of no script, a face without lookups for them", QStringLiteral("128"), "Liberation Sans", true, true},
        {"digits and signs of no script", QStringLiteral("2/4"), "Liberation Serif", true, true},
        {"ideographs", QStringLiteral("好一朵茉莉花"), "Noto Sans CJK SC", true, true},
        {"punctuation and ideographs", QStringLiteral("《茉莉花》"), "Noto Serif CJK SC", true, true},
        // Latin letters are the bases of the Liberation faces' mark attachment.
        {"chord name", QStringLiteral("Cm7"), "Liberation Sans", false, true},
        {"Latin letters of a serif face", QStringLiteral("Fine"), "Liberation Serif", false, true},
        // The CJK faces' ligatures of f and i and of l, and their Latin digits' lookup.
        {"a ligature in a CJK face", QStringLiteral("fi"), "Noto Sans CJK SC", false, false},
        {"f and l apart", QStringLiteral("fal"), "Noto Sans CJK SC", false, true},
        {"Latin digits in a CJK face", QStringLiteral("C1"), "Noto Sans CJK SC", false, true},
        {"the same digits of no script", QStringLiteral("11"), "Noto Sans CJK SC", true, true},
        // DejaVu Sans positions its Latin letters and digits.
        {"key sign", QStringLiteral("1=bE"), "DejaVu Sans", false, true},
        // A lookup of the CJK faces sees most hiragana: such a text goes through harfbuzz,
        // which here leaves it as it is.
        {"hiragana a lookup sees", QStringLiteral("あい"), "Noto Sans CJK SC", false, true},
    };
    GpFastShaping_Settings settings;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QFont font = GpFastShaping_Font(QString::fromUtf8(c.Face), FontStyleRegular);
        const std::shared_ptr<const GpFastShaped> shaped = GpFastShaping_Shape(c.Text, font);
        EXPECT_EQ(shaped != nullptr, c.Taken);
        EXPECT_EQ(shaped && shaped->bPlain, c.Plain);
        GpFastShaping_SetPlainRoad(false);
        EXPECT_EQ(GpFastShaping_RoadDifference(shaped.get(), GpFastShaping_Shape(c.Text, font).get()), "");
        GpFastShaping_SetPlainRoad(true);
    }
}

// A glyph's advance worked out from the face's tables is the one Qt gives, for every
// glyph of every face and style the font usages name.
TEST(GpFastShaping, AdvancesFromTheFaceTablesAreQtsForEveryGlyph)
{
    for (const QString &face : GpFastShaping_Faces()) {
        for (const TGPFontStyle style : {FontStyleRegular, FontStyleBold}) {
            SCOPED_TRACE(face.toStdString() + (style == FontStyleBold ? " bold" : ""));
            int compared = 0;
            EXPECT_EQ(GpFastShaping_TableAdvanceDifferences(GpFastShaping_Font(face, style), compared), 0);
            EXPECT_GT(compared, 1000);
        }
    }
    // A face Qt stretches itself is measured by Qt.
    QFont stretched = GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular);
    stretched.setStretch(QFont::SemiExpanded);
    int compared = 0;
    EXPECT_EQ(GpFastShaping_TableAdvanceDifferences(stretched, compared), -1);
    EXPECT_EQ(compared, 0);
}

// A difference the safety net finds turns the road off for that face: its texts go to
// Qt's layout from then on, those of other faces still take the road.
TEST(GpFastShaping, ADifferenceTurnsTheRoadOffForItsFace)
{
    const QFont sans = GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular);
    const QFont serif = GpFastShaping_Font(QStringLiteral("Liberation Serif"), FontStyleRegular);
    const std::shared_ptr<const GpFastShaped> shaped = GpFastShaping_Shape(QStringLiteral("12"), sans);
    ASSERT_NE(shaped, nullptr);
    const int differencesBefore = GpFastShaping_Differences();
    GpFastShaping_Checked(*shaped, false);
    EXPECT_EQ(GpFastShaping_Differences(), differencesBefore + 1);
    EXPECT_EQ(GpFastShaping_Shape(QStringLiteral("34"), sans), nullptr);
    EXPECT_NE(GpFastShaping_Shape(QStringLiteral("34"), serif), nullptr);
    // The family still shapes the face's texts, as Qt lays them out.
    const IGPFontFamily family = SystemFontFamily::create(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    const std::unique_ptr<GpShapedText> off = family->shape(QStringLiteral("3456"), FontStyleRegular);
    {
        GpFastShaping_Settings settings;
        GpFastShaping_SetEnabled(false);
        const std::unique_ptr<GpShapedText> qt = family->shape(QStringLiteral("3456"), FontStyleRegular);
        EXPECT_EQ(GpFastShaping_Difference(*off, *qt), "");
    }
    // Forgotten with the faces (as when the application goes), the road is open again.
    GpFastShaping_Clear();
    EXPECT_NE(GpFastShaping_Shape(QStringLiteral("34"), sans), nullptr);
}

// The road serves the application's thread only: elsewhere texts go to Qt's layout.
TEST(GpFastShaping, TakesNothingOffTheApplicationsThread)
{
    std::shared_ptr<const GpFastShaped> shaped = GpFastShaping_Shape(
        QStringLiteral("12"), GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular));
    EXPECT_NE(shaped, nullptr);
    std::thread other([&shaped] {
        shaped = GpFastShaping_Shape(QStringLiteral("12"),
                                     GpFastShaping_Font(QStringLiteral("Liberation Sans"), FontStyleRegular));
    });
    other.join();
    EXPECT_EQ(shaped, nullptr);
}
