#include "notation/Vyx4.Symbol.Text.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "platform/gp/GpBitmap.h"
#include "platform/gp/GpFontFamily.h"
#include "platform/gp/GpQtPath.h"
#include "support/GlobalState.h"
#include "support/TestFonts.h"
#include "notation/Vyx4.Basic.PureNote.Glyph.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <QFont>
#include <QRawFont>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Texts in fuText are measured in DejaVu Sans, loaded privately, so that their boxes do
// not depend on what the machine's font configuration picks.
class TextSymbol : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        ASSERT_TRUE(kvtest::DejaVuSansPrivate());
        MusicFont().FontInfoArray_Set(fuText, kvtest::DejaVuSansPrivate(), 3.5f, FontStyleRegular);
    }

    static TGPRectF Box(const QString &AText, const TGPPointF &APt = TGPPointF(0.0f, 0.0f))
    {
        TGPRectF r;
        TVyx4SymbolText::CreatePath_Text_FromABCText(AText, APt, fuText, r, true);
        return r;
    }
    static IGPGraphicsPath Path(const QString &AText, TGPRectF &ABox, const TGPPointF &APt = TGPPointF(0.0f, 0.0f))
    {
        return TVyx4SymbolText::CreatePath_Text_FromABCText(AText, APt, fuText, ABox, false);
    }
    // Draws the text at 20 px/mm, its left-middle at (2 mm, 10 mm).
    static IGPBitmap Render(const QString &AText)
    {
        IGPBitmap bmp = GpBitmap::create(600, 400);
        bmp->setResolution(508.0f, 508.0f);
        IGPGraphics g = GpGraphics::forImage(bmp);
        g->clear(0xFFFFFFFF);
        g->setPageUnit(UnitMillimeter);
        TGPRectF r;
        IGPGraphicsPath p = Path(AText, r, TGPPointF(2.0f, 10.0f));
        if (p) {
            p->setFillMode(FillModeWinding); // as the symbol's fill element draws it
            TQvGDIPlusPath::PathFill(g, p, 0xFF000000);
        }
        return bmp;
    }
};

::testing::AssertionResult Near(const TGPRectF &r, const TGPRectF &e, float tol = 0.001f)
{
    if (std::abs(r.X - e.X) <= tol && std::abs(r.Y - e.Y) <= tol && std::abs(r.Width - e.Width) <= tol &&
        std::abs(r.Height - e.Height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                         << ") != (" << e.X << ", " << e.Y << ", " << e.Width << ", " << e.Height
                                         << ")";
}

bool Dark(TGPColor c) { return ColorRed(c) + ColorGreen(c) + ColorBlue(c) < 150; }
bool Light(TGPColor c) { return ColorRed(c) + ColorGreen(c) + ColorBlue(c) > 600; }

TEST_F(TextSymbol, AdvancesAndWords)
{
    const float quarterEm = 3.5f / 4.0f;
    EXPECT_TRUE(Near(Box(QString()), TGPRectF(0, 0, 0, 0)));
    EXPECT_TRUE(Near(Box(QStringLiteral("   ")), TGPRectF(0, -0.05f, 3 * quarterEm, 0.1f)));
    EXPECT_TRUE(Near(Box(QStringLiteral("{GAP:5}{GAP:2}")), TGPRectF(0, -0.05f, 7, 0.1f)));
    // A negative gap pulls the next word back.
    const TGPRectF x0 = Box(QStringLiteral("x")), pulled = Box(QStringLiteral("{GAP:-1}x"));
    EXPECT_NEAR(pulled.X, -1.0f, 0.001f);
    EXPECT_NEAR(pulled.GetRight(), x0.GetRight() - 1.0f, 0.001f);
    // Words sit on the middle line with one quarter em between them.
    const TGPRectF a = Box(QStringLiteral("a")), b = Box(QStringLiteral("b")), ab = Box(QStringLiteral("a b"));
    EXPECT_NEAR(a.Y + a.Height / 2, 0.0f, 0.001f);
    EXPECT_NEAR(ab.Width, a.Width + quarterEm + b.Width, 0.001f);
    EXPECT_NEAR(ab.Y, std::min(a.Y, b.Y), 0.001f);
    // Blanks before the first word: the box starts at the text's start and takes the
    // word's height, wherever the text stands.
    const TGPPointF at(10.0f, -2.0f);
    const TGPRectF x = Box(QStringLiteral("x"), at), lead = Box(QStringLiteral("  x"), at);
    EXPECT_TRUE(Near(lead, TGPRectF(at.X, x.Y, 2 * quarterEm + x.Width, x.Height)));
    // An unreadable or empty text gives no path.
    TGPRectF r;
    EXPECT_EQ(Path(QString(), r), nullptr);
}

// Words of a right-to-left script in a line of other scripts: each stands where its box
// is, right of what comes before it, and together they are one run in reading order, so
// nothing is drawn over the words before them.
TEST_F(TextSymbol, RightToLeftWordsStandAfterTheWordsBeforeThem)
{
    // Shaped and ordered by Qt's layout, as an installed face is (a private face draws
    // one glyph per character).
    MusicFont().FontInfoArray_Set(fuText,
                                  plat::gp::SystemFontFamily::create(QStringLiteral("DejaVu Sans"),
                                                                     QStringLiteral("DejaVu Sans")),
                                  3.5f, FontStyleRegular);
    const QString before = QStringLiteral("Зелёный Остров /");
    const QString arabic = QString::fromUtf8("جزيرة اخضرة");
    const QString word = QString::fromUtf8("جزيرة");
    // One right-to-left word alone: drawn right of its start, as wide as its box.
    TGPRectF box;
    IGPGraphicsPath path = Path(word, box, TGPPointF(5.0f, 0.0f));
    ASSERT_NE(path, nullptr);
    const TGPRectF ink = path->getBounds();
    EXPECT_GT(box.Width, 1.0f);
    EXPECT_GE(ink.X, 5.0f - 0.3f);
    EXPECT_LE(ink.GetRight(), box.GetRight() + 0.3f);
    // After other words: the line is as wide as its parts, the right-to-left part starts
    // after a quarter em past the slash, and the left part is drawn as it is alone.
    const float quarterEm = 3.5f / 4.0f;
    const TGPRectF left = Box(before), right = Box(arabic), whole = Box(before + u' ' + arabic);
    EXPECT_NEAR(whole.Width, left.Width + quarterEm + right.Width, 0.3f);
    const IGPBitmap alone = Render(before), together = Render(before + u' ' + arabic);
    const int32_t leftEndPx = int32_t(std::floor((2.0f + left.GetRight()) * 20.0f));
    int32_t differ = 0;
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < leftEndPx; ++x)
            if (Dark(alone->getPixel(x, y)) != Dark(together->getPixel(x, y)))
                ++differ;
    EXPECT_EQ(differ, 0) << "the right-to-left words are drawn over the words before them";
    // The two words are one run: laid out as one text they read right to left, the first
    // word rightmost.
    const TGPRectF first = Box(word);
    IGPGraphicsPath run = Path(arabic, box);
    ASSERT_NE(run, nullptr);
    const IGPBitmap both = Render(arabic), firstAlone = Render(word);
    // The first word's ink, moved to the run's right end, covers the run's right part.
    const int32_t shift = int32_t(std::lround((right.GetRight() - first.GetRight()) * 20.0f));
    int32_t matched = 0, inked = 0;
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x + shift < 600; ++x)
            if (Dark(firstAlone->getPixel(x, y))) {
                ++inked;
                matched += Dark(both->getPixel(x + shift, y)) ? 1 : 0;
            }
    ASSERT_GT(inked, 0);
    EXPECT_GT(matched, inked * 8 / 10);
}

TEST_F(TextSymbol, SymbolPlacesTheMiddleLineHalfADigitUp)
{
    TrecVyx4SymbolText rec;
    rec.Initialize(QStringLiteral("a"));
    auto s = SymbolText_CreateFromRec(rec);
    s->Update(false);
    const float H = rec.NoteStyleIndex.GetDigitSize().Height;
    const TGPRectF b = s->Bounds();
    EXPECT_NEAR(b.Y + b.Height / 2, -H / 2, 0.001f);
    EXPECT_EQ(s->ElementsCount(), 1);
    EXPECT_EQ(s->SymbolType(), sbstText);
    EXPECT_EQ(s->Text(), QStringLiteral("a"));
}

TEST_F(TextSymbol, EllipsisSitsOnTheMiddleLine)
{
    for (const char *t : {"...", "\u2026\u2026"}) {
        TGPRectF box;
        IGPGraphicsPath p = Path(QString::fromUtf8(t), box);
        ASSERT_TRUE(p) << t;
        const TGPRectF ink = p->getBounds();
        EXPECT_NEAR(ink.Y + ink.Height / 2, box.Y + box.Height / 2, 0.01f) << t;
    }
}

TEST_F(TextSymbol, BarNumbers)
{
    const TGPRectF text = Box(QStringLiteral("12"));
    const TGPRectF framed = Box(QStringLiteral("{bny:12,0}"));
    // The number's left-bottom stands 0.7 right of the point on the middle line.
    EXPECT_NEAR(framed.Width, text.Width + 1.4f, 0.001f);
    EXPECT_NEAR(framed.GetBottom(), 0.0f, 0.001f);
    EXPECT_TRUE(Near(Box(QStringLiteral("{bny:{6,4},1}")), TGPRectF(0, -4, 6, 4)));
    // A circle around a narrow number is a square of the box's height.
    EXPECT_NEAR(Box(QStringLiteral("{bny:7,5}")).Width, Box(QStringLiteral("{bny:7,5}")).Height, 0.001f);
    EXPECT_NEAR(Box(QStringLiteral("{bny:7,11}")).Width, Box(QStringLiteral("{bny:7,11}")).Height, 0.001f);
}

// Filled frames show the number as holes; outline frames leave the inside empty.
TEST_F(TextSymbol, BarNumberFramesProbed)
{
    for (int frame = 0; frame < 18; ++frame) {
        SCOPED_TRACE(frame);
        // A circle frame is as wide as the box is high: a single digit stays inside it.
        const QString number = frame % 6 == 5 ? QStringLiteral("8") : QStringLiteral("88");
        const IGPBitmap plain = Render(QStringLiteral("{bny:%1,18}").arg(number)); // no frame: the digits alone
        const IGPBitmap bmp = Render(QStringLiteral("{bny:%1,%2}").arg(number).arg(frame));
        TGPRectF box = Box(QStringLiteral("{bny:%1,%2}").arg(number).arg(frame), TGPPointF(2.0f, 10.0f));
        // Probe the middle band of the box, away from the frame's edge.
        const int x0 = int((box.X + 1.0f) * 20), x1 = int((box.GetRight() - 1.0f) * 20);
        const int y0 = int((box.Y + box.Height * 0.35f) * 20), y1 = int((box.Y + box.Height * 0.65f) * 20);
        int digitPixels = 0, wrong = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool ink = Dark(plain->getPixel(x, y)), empty = Light(plain->getPixel(x, y));
                const TGPColor c = bmp->getPixel(x, y);
                digitPixels += ink;
                if (frame >= 12)
                    wrong += (ink && !Light(c)) || (empty && !Dark(c));
                else
                    wrong += (ink && !Dark(c)) || (empty && !Light(c));
            }
        EXPECT_GT(digitPixels, 50);
        EXPECT_LT(wrong, 3);
    }
}

// What a path is and what drawing on it gives, to the bit: Qt's elements, fill rule and
// where its last figure starts, the GDI+ points with their closed flags, the bounds and the
// glyph runs.
std::vector<std::array<uint64_t, 3>> TextSymbol_State(const IGPGraphicsPath &APath)
{
    std::vector<std::array<uint64_t, 3>> out;
    if (!APath)
        return out;
    auto elements = [&out](const QPainterPath &AQt) {
        out.push_back({uint64_t(AQt.elementCount()), uint64_t(AQt.fillRule()), 0u});
        for (int i = 0; i < AQt.elementCount(); ++i) {
            const QPainterPath::Element &e = AQt.elementAt(i);
            out.push_back({uint64_t(e.type), std::bit_cast<uint64_t>(e.x), std::bit_cast<uint64_t>(e.y)});
        }
    };
    const QPainterPath &q = plat::gp::GpQtPath(*APath);
    elements(q);
    QPainterPath closed = q;
    closed.closeSubpath();
    elements(closed);
    for (const TGPPathPoint &pt : APath->getPathData())
        out.push_back({pt.Type, std::bit_cast<uint32_t>(pt.Pt.X), std::bit_cast<uint32_t>(pt.Pt.Y)});
    const TGPRectF b = APath->getBounds();
    out.push_back({std::bit_cast<uint32_t>(b.X), std::bit_cast<uint32_t>(b.Y),
                   (uint64_t(std::bit_cast<uint32_t>(b.Width)) << 32) | std::bit_cast<uint32_t>(b.Height)});
    QTransform map;
    if (const std::vector<plat::gp::GpGlyphRun> *runs = plat::gp::GpPathGlyphRuns(*APath, map))
        for (const plat::gp::GpGlyphRun &run : *runs) {
            const QTransform m = run.Map * map;
            out.push_back({uint64_t(run.First), uint64_t(run.End), uint64_t(run.Glyphs.size())});
            out.push_back({std::bit_cast<uint64_t>(m.m11()), std::bit_cast<uint64_t>(m.m22()),
                           std::bit_cast<uint64_t>(m.dx()) ^ std::bit_cast<uint64_t>(m.dy())});
        }
    return out;
}

// Bar numbers whose frames are kept per box and frame type, and whose paths are shared
// where appending them would write them again, are the bar numbers built afresh: every
// frame type, numbers of one to five digits and boxes given by size, at places with
// fractions, alone and after a word, filled by either rule and drawn on afterwards.
TEST_F(TextSymbol, BarNumbersFromKeptFramesAreTheBarNumbersBuilt)
{
    const TGPPointF places[] = {{0.0f, 0.0f},       {3.25f, -1.5f},     {0.1f, 0.3f},
                                {-17.7f, 123.45f},  {1234.5f, -0.001f}, {0.0f, 7.3f},
                                {3.25f, 40.125f}};
    const char *numbers[] = {"1", "12", "123", "1234", "12345", "{6,4}", "{2.5,7.25}"};
    for (const TVyx4FontUsage usage : {fuText, fuAttachText1})
        for (int frame = 0; frame < 19; ++frame)
            for (const char *number : numbers)
                for (const char *before : {"", "x "})
                    for (const TGPPointF &at : places) {
                        const QString text =
                            QStringLiteral("%1{bny:%2,%3}").arg(QString::fromUtf8(before), QString::fromUtf8(number)).arg(frame);
                        SCOPED_TRACE(text.toStdString() + " at " + std::to_string(at.X) + "," + std::to_string(at.Y) +
                                     " in usage " + std::to_string(int(usage)));
                        std::vector<std::array<uint64_t, 3>> state[3], later[3];
                        TGPRectF box[3];
                        for (int road = 0; road < 3; ++road) {
                            // Built afresh, then with the frame made and kept, then found kept.
                            BarNumber_SetFramesKept(road > 0);
                            plat::gp::GpSetPathSettledShared(road > 0);
                            IGPGraphicsPath p =
                                TVyx4SymbolText::CreatePath_Text_FromElementArray(
                                    TVyx4SymbolText::GetElementArray_FromABCText(text), at, usage, box[road], false);
                            state[road] = TextSymbol_State(p);
                            if (p) {
                                p->setFillMode(FillModeWinding);
                                p->addLine({0.5f, 7.25f}, {3.0f, 9.0f});
                                p->closeFigure();
                                TQvGDIPlusPath::PathTranslate(p, 2.5f, -0.75f);
                                p->addBezier({1, 1}, {2, 2}, {3, 2}, {4, 1});
                            }
                            later[road] = TextSymbol_State(p);
                        }
                        BarNumber_SetFramesKept(true);
                        plat::gp::GpSetPathSettledShared(true);
                        for (int road = 1; road < 3; ++road) {
                            EXPECT_EQ(state[road], state[0]) << road;
                            EXPECT_EQ(later[road], later[0]) << road;
                            EXPECT_EQ(std::bit_cast<uint32_t>(box[road].X), std::bit_cast<uint32_t>(box[0].X));
                            EXPECT_EQ(std::bit_cast<uint32_t>(box[road].Width), std::bit_cast<uint32_t>(box[0].Width));
                            EXPECT_EQ(std::bit_cast<uint32_t>(box[road].Y), std::bit_cast<uint32_t>(box[0].Y));
                            EXPECT_EQ(std::bit_cast<uint32_t>(box[road].Height), std::bit_cast<uint32_t>(box[0].Height));
                        }
                    }
}

TEST_F(TextSymbol, InsideMeasureSigns)
{
    const float D = GetNormalDigitSize().Height;
    // A length below 5 is drawn as 5; a long rest "0" shows no number.
    EXPECT_TRUE(Near(Box(QStringLiteral("{ims:0,2,0}")), TGPRectF(0, -D / 2, 5, D)));
    const TGPRectF counted = Box(QStringLiteral("{ims:0,12,8}"));
    EXPECT_NEAR(counted.Width, 12.0f, 0.001f);
    EXPECT_NEAR(counted.Y, -1.6f * D, 0.01f); // the number, 1.6 digit heights, stands on the middle line
    for (const char *t : {"{ims:1,8,x}", "{ims:2,8,x}"}) {
        const TGPRectF r = Box(QString::fromUtf8(t));
        EXPECT_NEAR(r.X, 0.0f, 0.001f) << t;
        EXPECT_NEAR(r.Width, 8.0f, 0.001f) << t;
        EXPECT_NEAR(r.Y + r.Height / 2, 0.0f, 0.01f) << t;
    }
    EXPECT_TRUE(Near(Box(QStringLiteral("{ims:3,8,x}")), TGPRectF(0, 0, 0, 0)));
}

TEST_F(TextSymbol, ChordNames)
{
    const TGPRectF c = Box(QStringLiteral("{cnn:C}"));
    const TGPRectF c7 = Box(QStringLiteral("{cnn:C[,7]}"));
    const TGPRectF cmaj7 = Box(QStringLiteral("{cnn:C[maj,7]}"));
    EXPECT_GT(c.Width, 0.0f);
    EXPECT_GT(c7.Width, c.Width);
    EXPECT_GT(c7.GetBottom(), c.GetBottom()); // the small 7 hangs below the baseline
    EXPECT_LT(cmaj7.Y, c.Y + 0.01f);           // maj stands over 7
    // A frame draws around the name and shrinks all to 85 % about the point.
    const float D = GetNormalDigitSize().Height;
    const TGPRectF am = Box(QStringLiteral("{cnn:Am}")), framed = Box(QStringLiteral("{cnn:[frame5]Am}"));
    EXPECT_NEAR(framed.Width, (am.Width + 1.4f) * 0.85f, 0.01f);
    EXPECT_NEAR(framed.Height, (D + 1.4f) * 0.85f, 0.01f);
    EXPECT_TRUE(Near(Box(QStringLiteral("{cnn:[frame]Am}")), am));
    EXPECT_TRUE(Near(Box(QStringLiteral("{cnn:[FRAME]Am}")), am));
    // Brackets left open are plain text.
    EXPECT_GT(Box(QStringLiteral("{cnn:C[maj}")).Width, c.Width);
}

TEST_F(TextSymbol, NotesWithCircles)
{
    for (const char *t : {"{nwc:5}", "{nwc:5,1}", "{nwc:#5',2}"}) {
        SCOPED_TRACE(t);
        TGPRectF box;
        IGPGraphicsPath p = Path(QString::fromUtf8(t), box, TGPPointF(3.0f, 1.0f));
        ASSERT_TRUE(p);
        EXPECT_NEAR(box.X, 3.0f, 0.001f);
        EXPECT_NEAR(box.Y + box.Height / 2, 1.0f, 0.001f);
        const TGPRectF ink = p->getBounds();
        EXPECT_TRUE(GPRect_ContainsRect(box, ink, 0.15f));
    }
    for (const char *t : {"{nwc:5,3}", "{nwc:q}"}) {
        TGPRectF box;
        EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(Path(QString::fromUtf8(t), box))) << t;
        EXPECT_TRUE(Near(box, TGPRectF(0, 0, 0, 0))) << t;
    }
}

TEST_F(TextSymbol, ScatterTexts)
{
    const TGPRectF r = Box(QStringLiteral("{sct:20,ab;c}"), TGPPointF(4.0f, 2.0f));
    EXPECT_NEAR(r.X, 4.0f, 0.001f);
    EXPECT_NEAR(r.Width, 20.0f, 0.001f);
    EXPECT_NEAR(r.Y + r.Height / 2, 2.0f, 0.001f);
    const TGPRectF one = Box(QStringLiteral("{sct:20,ab}"));
    EXPECT_NEAR(r.Height, 2 * one.Height, 0.001f);
    // A line wider than the width asked for sets the common width.
    EXPECT_GT(Box(QStringLiteral("{sct:1,abcdef}")).Width, 1.0f);
    TGPRectF box;
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(Path(QStringLiteral("{sct:x,ab}"), box)));
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(Path(QStringLiteral("{sct:ab}"), box)));
}

TEST_F(TextSymbol, NotesInsideTextsAreDrawnAsPureNotes)
{
    TrecVyx4PureNote note;
    note.SetToDefault();
    TrecVyx4Pitch pitch;
    pitch.Digit = Digit5;
    note.Initialize(pitch, sd8thDot);
    TVyx4PureNotePathes pathes;
    TGPRectF expected;
    PureNote_CreatePathes_AtPoint(expected, GetDestGraphics(), &note, pathes, true, TGPPointF(0, 0));
    EXPECT_TRUE(Near(Box(QStringLiteral("{5_.}")), expected));
    // A chord and a grace group take room too.
    EXPECT_GT(Box(QStringLiteral("{[135]}")).Height, expected.Height);
    EXPECT_GT(Box(QStringLiteral("{qyy:12}")).Width, 0.0f);
}

// Chinese texts in the default text font: every character of Hanzi, pinyin with tone
// marks and full-width punctuation has a glyph in the font the alias table gives.
TEST(TextSymbolFonts, ChineseTextHasEveryGlyph)
{
    kvtest::ResetGlobalState();
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    const PVyx4CachedFontInfoItem info = MusicFont().GetFontInfoPtr(fuText);
    ASSERT_TRUE(info->IsAssigned());
    QFont face(info->Family->faceName());
    face.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(face);
    EXPECT_EQ(raw.familyName(), info->Family->faceName());
    const QString text = QStringLiteral("床前明月光，疑是地上霜。“静夜思”《李白》！ Jìng yè sī ǎ ǘ ǚ ǜ ü");
    for (const QChar c : text)
        EXPECT_TRUE(c == u' ' || raw.supportsCharacter(c)) << QString(c).toStdString() << " in " << raw.familyName().toStdString();
    TGPRectF box;
    IGPGraphicsPath p = TVyx4SymbolText::CreatePath_Text_FromABCText(text, TGPPointF(0, 0), fuText, box, false);
    ASSERT_TRUE(p);
    EXPECT_GT(box.Width, 40.0f);
    kvtest::ResetGlobalState();
}

} // namespace

namespace {

TEST(TextElementLines, GeneralLineEndFlags)
{
    const struct
    {
        int type;
        const char *text;
        int pos;
        bool start, end;
    } rows[] = {
        {11, "", 0, true, false},  {11, "A", 0, false, false}, {11, "A", 2, true, false},
        {14, "A", 4, true, false}, {12, "", 4, false, true},   {12, "A", 4, false, false},
        {15, "A", 0, false, true}, {10, "A", 0, true, true},   {13, "", 2, true, true},
        {0, "", 0, false, false},  {17, "A", 4, false, false},
    };
    for (const auto &row : rows) {
        bool start = !row.start, end = !row.end;
        TextElement_GetGeneralLineEndFlags(TVyx4GeneralLineType(row.type), QString::fromUtf8(row.text),
                                           TVyx4FangZiTextPos(row.pos), start, end);
        EXPECT_EQ(start, row.start) << row.type << row.text << row.pos;
        EXPECT_EQ(end, row.end) << row.type << row.text << row.pos;
    }
}

} // namespace

namespace {

class TextSymbolShapes : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
    static TGPRectF Box(const char *AText)
    {
        TGPRectF r;
        TVyx4SymbolText::CreatePath_Text_FromABCText(QString::fromUtf8(AText), TGPPointF(1.0f, 2.0f), fuText, r, true);
        return r;
    }
};

// Lines and shapes hang from the running point on the middle line (their left-top).
TEST_F(TextSymbolShapes, LinesAndShapesHangFromTheMiddleLine)
{
    const float a = 0.07f * GetNormalDigitSize().Height;
    EXPECT_TRUE(Near(Box("{rct:8,4,false}"), TGPRectF(1, 2, 8, 4)));
    EXPECT_TRUE(Near(Box("{rct:8,4,true,true}"), TGPRectF(1, 2, 8, 4)));
    EXPECT_TRUE(Near(Box("{els:6,3,false,true}"), TGPRectF(1, 2, 6, 3)));
    EXPECT_TRUE(Near(Box("{slh:20}"), TGPRectF(1, 2, 20, a)));
    EXPECT_TRUE(Near(Box("{rct:0,4,false}"), TGPRectF(0, 0, 0, 0)));
    const TGPRectF wave = Box("{wlv:10}");
    EXPECT_NEAR(wave.Height, 10.0f, 0.001f);
    EXPECT_NEAR(wave.X, 1.0f, 0.001f);
    EXPECT_NEAR(Box("{glh:0,15}").Width, 15.0f, 0.001f);
    EXPECT_NEAR(Box("{arc:12,0}").Width, 12.0f, 0.01f);
    // The next element starts at the right edge of a shape.
    EXPECT_NEAR(Box("{rct:8,4,false}{rct:2,1,false}").Width, 10.0f, 0.001f);
}

TEST_F(TextSymbolShapes, UnfilledShapesAreOutlines)
{
    for (const char *t : {"{rct:8,4,false}", "{rct:8,4,true}", "{els:8,4,false}"}) {
        TGPRectF box;
        IGPGraphicsPath p =
            TVyx4SymbolText::CreatePath_Text_FromABCText(QString::fromUtf8(t), TGPPointF(0, 0), fuText, box, false);
        ASSERT_TRUE(p) << t;
        p->setFillMode(FillModeWinding);
        EXPECT_FALSE(p->isVisible(GPRect_GetCenter(box))) << t;
    }
    TGPRectF box;
    IGPGraphicsPath filled =
        TVyx4SymbolText::CreatePath_Text_FromABCText(QStringLiteral("{rct:8,4,false,true}"), TGPPointF(0, 0), fuText, box, false);
    ASSERT_TRUE(filled);
    EXPECT_TRUE(filled->isVisible(GPRect_GetCenter(box)));
}

} // namespace
