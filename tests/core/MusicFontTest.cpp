// The music font object: glyphs placed by the glyph table, note digits, accidentals and
// script strokes, text paths and both caches, and the fonts of the usages (defaults,
// "defaultfont.txt", sharing, the process-wide routines).
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "platform/gp/GpQtPath.h"

#include "platform/shell/ProgramFolder.h"

#include "support/GeomExpect.h"
#include "support/GlobalState.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks a music font object by asking it for glyph and text paths and comparing three things with
// worked figures: the bounds it reports, the ink box of the returned outline, and the number of
// entries in its two caches. The cases share a fixture that installs a measuring graphics and
// points at the process-wide font object, so methods on that object and the MusicFont_ routines
// act on the same caches and usage fonts. Later cases change usage fonts, document options or the
// default font file, and then ask again to see which results follow the change. Coordinates are
// millimetres with y growing downwards, so ink above the origin has negative y.
constexpr float kEps = 1e-3f;

using kvtest::ExpectRect;

// A null path gives a default rectangle, so a failed creation shows up as wrong figures in the
// comparison instead of a crash.
TGPRectF InkOf(const IGPGraphicsPath &p)
{
    return p ? p->getBounds() : TGPRectF();
}

// Two null paths do not count as the same: both must exist before their outlines are compared, so
// a pair of failed creations cannot pass an equality check.
bool SamePath(const IGPGraphicsPath &a, const IGPGraphicsPath &b)
{
    return a && b && GpQtPath(*a) == GpQtPath(*b);
}

// Short names may hold Chinese text; toStdString gives UTF-8, which the trace output can print.
std::string Name(const TrecVyx4CoreFontSymbolInfoItem &e)
{
    return e.ShortName.toStdString();
}

class MusicFontTest : public kvtest::GlobalStateTest
{
protected:
    // The base class is set up first and torn down last. A graphics has to be current before the
    // cases call the MusicFont_ routines, which take no graphics argument.
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        SetDestGraphics_Setup(GpGraphics::measuringOnly());
        g = GetDestGraphics();
        mf = &MusicFont();
        // A fatal failure in SetUp makes gtest skip the test body, so the cases can use the core
        // font without testing for it again. TearDown still runs.
        ASSERT_TRUE(mf->GetCoreFont()) << "the resource :/CoreTTF did not load";
    }
    // The cases of the suite share the program folder: a "defaultfont.txt" left there
    // would give every later case's usages its fonts.
    void TearDown() override
    {
        // Most cases write no such file; QFile::remove then just returns false, which is ignored.
        QFile::remove(plat::shell::ProgramFolder() + QStringLiteral("defaultfont.txt"));
        GlobalStateTest::TearDown();
    }

    // Returns a copy of the table entry. An unknown short name gives a default item instead of a
    // null dereference, so a misspelt name appears as failed figures.
    static TrecVyx4CoreFontSymbolInfoItem Entry(const char16_t *AShortName)
    {
        PVyx4CoreFontSymbolInfoItem e = Vyx4CoreFontSymbolInfo_ByShortName(QString::fromUtf16(AShortName));
        return e ? *e : TrecVyx4CoreFontSymbolInfoItem();
    }

    IGPGraphics g;
    // Points at the process-wide object and does not own it. Once a case has called MusicFont_Free
    // it must go through MusicFont() again, as the last lines of FontSizeAndAccessRoutines do.
    TVyx4MusicFont *mf = nullptr;
};

// ---------------------------------------------------------------------------------------
// Glyphs
// ---------------------------------------------------------------------------------------

TEST_F(MusicFontTest, TheGlyphTableIsTheOneTheNotationIndexes)
{
    // The notation picks glyphs by position, so moving a table entry would draw the wrong sign
    // without any error. These spot checks tie constants and plain indexes to the names expected
    // there.
    const TVyx4CoreFontSymbolInfoArray &t = Vyx4CoreFontSymbolInfoArray();
    EXPECT_EQ(t[cfsiScriptVert].ShortName, QStringLiteral("ScriptVert"));
    EXPECT_EQ(t[cfsiDigit0].ShortName, QStringLiteral("Digit0"));
    EXPECT_EQ(t[cfsiNatural].DetailName, QStringLiteral("变音记号-还原"));
    // The eight articulations run from "DunYin".
    EXPECT_EQ(t[cfsiDunYin + 7].ShortName, QStringLiteral("ChanYin"));
    EXPECT_EQ(t[69].ShortName, QStringLiteral("重复-Segno23"));
    EXPECT_EQ(t[69].Unicode, 0xF04B);
    EXPECT_EQ(Vyx4CoreFontSymbolInfo_IndexOf(QStringLiteral("HuaKuoHao")), 49);
    // The lookup by name is case-sensitive and answers -1 when nothing matches.
    EXPECT_EQ(Vyx4CoreFontSymbolInfo_IndexOf(QStringLiteral("huakuohao")), -1);
    // Valid indexes run from 0 to 69; one step outside at either end gives a null pointer.
    EXPECT_EQ(Vyx4CoreFontSymbolInfo(70), nullptr);
    EXPECT_EQ(Vyx4CoreFontSymbolInfo(-1), nullptr);
}

TEST_F(MusicFontTest, DigitAndNaturalAtTheNormalDigitSize)
{
    TGPRectF b;
    const TrecVyx4CoreFontSymbolInfoItem digit = Entry(u"Digit0");
    IGPGraphicsPath p = mf->CreatePath_CoreFont_Char(g, &digit, TGPSizeF(2.4f, 3.0f), b, false);
    // The digit's reference point is its bottom middle: a 2.4 by 3.0 box runs from -1.2 to 1.2
    // across and from -3.0 up to the baseline at 0.
    ExpectRect(b, -1.2, -3.0, 2.4, 3.0);
    ExpectRect(InkOf(p), -1.2, -3.0, 2.4, 3.0, 0.01);

    const TrecVyx4CoreFontSymbolInfoItem natural = Entry(u"Natural");
    p = mf->CreatePath_CoreFont_Char(g, &natural, TGPSizeF(1.2f, 3.0f), b, false);
    // The natural hangs from its right edge, so x runs from -1.2 to 0. Its top lies 296 of the
    // box's 593 design units above the reference point: 296 / 593 * 3.0 = 1.4975.
    ExpectRect(b, -1.2, -1.4975, 1.2, 3.0);
    ExpectRect(InkOf(p), -1.2, -1.4975, 1.2, 3.0, 0.01);

    // Scales of the built-in size: 0.006 mm per design unit.
    float sx = 0.0f, sy = 0.0f;
    mf->CreatePath_CoreFont_Char_NoCached(g, &digit, TGPSizeF(2.4f, 3.0f), b, sx, sy, true);
    // The digit box is 400 units wide, and 2.4 / 400 is 0.006, the millimetres per unit of the
    // built-in size, so the glyph needs no scaling across; the height gives the same ratio.
    EXPECT_NEAR(sx, 1.0, 1e-5);
    EXPECT_NEAR(sy, 1.0, 1e-5);
}

// Every entry's glyph fills exactly the box asked for, its reference point at the origin
// (the font's ink boxes and the table agree to a design unit).
TEST_F(MusicFontTest, EveryTableGlyphFillsItsBoundsAtAnySize)
{
    for (const TrecVyx4CoreFontSymbolInfoItem &e : Vyx4CoreFontSymbolInfoArray()) {
        SCOPED_TRACE(Name(e));
        // The two factors differ, 1.3 across and 0.8 down, so a glyph scaled evenly or with its
        // axes swapped would miss the box.
        const TGPSizeF size(e.BlackBox.Width * 0.006f * 1.3f, e.BlackBox.Height * 0.006f * 0.8f);
        TGPRectF b;
        IGPGraphicsPath p = mf->CreatePath_CoreFont_Char(g, &e, size, b, false);
        ASSERT_TRUE(p);
        const double ux = size.Width / e.BlackBox.Width, uy = size.Height / e.BlackBox.Height;
        // In the table y grows upwards and BlackBox.Y is the top edge, hence the minus sign. A box
        // whose top is 500 units above its reference point, at 0.006 mm a unit, starts at y =
        // -3.0.
        ExpectRect(b, (e.BlackBox.X - e.RefPt.X) * ux, -(e.BlackBox.Y - e.RefPt.Y) * uy, size.Width, size.Height);
        const TGPRectF ink = InkOf(p);
        // The tolerance is one design unit at the current scale plus a little for rounding, so it
        // grows and shrinks with the size asked for.
        EXPECT_NEAR(ink.X, b.X, 1.01 * ux);
        EXPECT_NEAR(ink.GetRight(), b.GetRight(), 1.01 * ux);
        EXPECT_NEAR(ink.Y, b.Y, 1.01 * uy);
        EXPECT_NEAR(ink.GetBottom(), b.GetBottom(), 1.01 * uy);
    }
}

TEST_F(MusicFontTest, GlyphAtTheScaleOfADigit)
{
    // A wave segment at 1.1 times the design scale of a 2.4 mm wide digit.
    const TrecVyx4CoreFontSymbolInfoItem wave = Entry(u"Wave_Horz");
    TGPRectF b;
    IGPGraphicsPath p = mf->CreatePath_CoreFont_Char(g, &wave, TGPSizeF(2.4f, 3.0f), 1.1f, b, false);
    // One scale serves both axes here: 2.4 / 400 * 1.1 = 0.0066 mm per unit. The wave's 476 by 125
    // units become about 3.142 by 0.825 mm, with the bottom edge on the reference line.
    const double s = 2.4 / 400.0 * 1.1;
    ExpectRect(b, 0.0, -(500.0 - 375.0) * s, 476.0 * s, 125.0 * s);
    ExpectRect(InkOf(p), b.X, b.Y, b.Width, b.Height, 0.01);
}

TEST_F(MusicFontTest, GlyphCacheHitsWithinAHundredthAndHandsOutClones)
{
    const TrecVyx4CoreFontSymbolInfoItem coda = Entry(u"反复-Coda");
    TGPRectF b1, b2;
    // The first request fills the cache; its box and ink are kept as the yardstick for the second
    // request.
    IGPGraphicsPath p1 = mf->CreatePath_CoreFont_Char(g, &coda, TGPSizeF(3.0f, 3.4f), b1, false);
    ASSERT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 1);
    const TGPRectF ink1 = InkOf(p1);
    // If the cache handed out its own path, this shift would move the stored outline and the ink
    // comparison after the next request would fail.
    TQvGDIPlusPath::PathTranslate(p1, 50.0f, 50.0f); // the caller's copy only

    IGPGraphicsPath p2 = mf->CreatePath_CoreFont_Char(g, &coda, TGPSizeF(3.005f, 3.395f), b2, false);
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 1);
    // Exact equality is meant: a hit returns the box stored for 3.0 by 3.4, not one recomputed for
    // the 3.005 by 3.395 asked for.
    EXPECT_EQ(b2, b1);
    EXPECT_EQ(InkOf(p2), ink1);

    // A width 0.02 away is past the hundredth allowed, so this misses and adds a second entry,
    // although the last argument is true here.
    mf->CreatePath_CoreFont_Char(g, &coda, TGPSizeF(3.02f, 3.4f), b2, true);
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 2);

    mf->CachedCoreCharPathArray_Clear();
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 0);
}

// "BoYin2" and "BoYin-Down" share U+002B with boxes one unit apart: at the same size each
// keeps its own placement.
TEST_F(MusicFontTest, EntriesSharingACodePointKeepTheirOwnBoxesInTheCache)
{
    const TrecVyx4CoreFontSymbolInfoItem up = Entry(u"BoYin2"), down = Entry(u"BoYin-Down");
    // The case only proves something while both entries use one code point. A cache keyed by code
    // point and size alone would then give the second entry the first one's box.
    ASSERT_EQ(up.Unicode, down.Unicode);
    const TGPSizeF size(2.7f, 1.1f);
    TGPRectF bUp, bDown;
    mf->CreatePath_CoreFont_Char(g, &up, size, bUp, false);
    IGPGraphicsPath pDown = mf->CreatePath_CoreFont_Char(g, &down, size, bDown, false);
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 2);
    // The left edges come out at -1.3530 and -1.3500. The gap of 0.003 is wider than kEps, so
    // swapped boxes would be noticed.
    EXPECT_NEAR(bUp.X, -226.0 / 451.0 * 2.7, kEps);
    EXPECT_NEAR(bDown.X, -225.0 / 450.0 * 2.7, kEps);
    EXPECT_NEAR(bDown.Y, -(500.0 - 314.0) / 186.0 * 1.1, kEps);
}

TEST_F(MusicFontTest, GlyphsWithoutGraphicsOrEntry)
{
    const TrecVyx4CoreFontSymbolInfoItem digit = Entry(u"Digit0");
    // Starts with non-zero values so that the check below proves the call cleared the bounds and
    // did not merely leave them alone.
    TGPRectF b(1, 2, 3, 4);
    EXPECT_FALSE(mf->CreatePath_CoreFont_Char(nullptr, &digit, TGPSizeF(2.4f, 3.0f), b, false));
    EXPECT_EQ(b, TGPRectF());
    EXPECT_FALSE(mf->CreatePath_CoreFont_Char(g, nullptr, TGPSizeF(2.4f, 3.0f), b, false));
    // Neither failed request may leave an entry, or a later valid request could be answered with
    // an empty glyph.
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 0);

    // Uncached, the bounds need no graphics; the path does.
    float sx = 0.0f, sy = 0.0f;
    EXPECT_FALSE(mf->CreatePath_CoreFont_Char_NoCached(nullptr, &digit, TGPSizeF(2.4f, 3.0f), b, sx, sy, false));
    ExpectRect(b, -1.2, -3.0, 2.4, 3.0);
    EXPECT_FALSE(mf->CreatePath_NoteDigit(nullptr, Digit1, dfFace0, TGPSizeF(2.4f, 3.0f)));
    EXPECT_FALSE(mf->CreatePath_Accidental(nullptr, ssSharp, 1.0f, 3.0f));
}

// ---------------------------------------------------------------------------------------
// Note glyphs
// ---------------------------------------------------------------------------------------

TEST_F(MusicFontTest, NoteDigitCodePointsStayInsideTheirFace)
{
    // Each face takes nine consecutive code points, digits 0 to 7 and then the drum stroke, so
    // face f starts at 0x30 + 9 * f. Digit7 in face 2 is 0x42 + 7 = 0x49.
    struct Case
    {
        TVyx4Digit digit;
        TVyx4DigitFace face;
        char16_t code;
    };
    // The hidden and unknown digits lie beyond the drum stroke in the enumeration. Added to the
    // face's start they would run into the next face, so they map to the face's own zero: 0x39 for
    // face 1, 0x4B for face 3.
    const Case cases[] = {
        {Digit0, dfFace0, 0x30},    {Digit7, dfFace0, 0x37},      {DigitDrum, dfFace0, 0x38},
        {Digit1, dfFace1, 0x3A},    {Digit7, dfFace2, 0x49},      {DigitDrum, dfFace3, 0x53},
        {DigitHide, dfFace0, 0x30}, {DigitUnkown, dfFace1, 0x39}, {DigitHide, dfFace3, 0x4B},
        {DigitUnkown, dfFace3, 0x4B},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Vyx4NoteDigitCodePoint(c.digit, c.face), c.code) << int(c.digit) << " face " << int(c.face);
}

TEST_F(MusicFontTest, NoteDigitsOfEveryFace)
{
    const TGPSizeF size(2.4f, 3.0f);
    // Collects the outlines of all faces together, so a glyph repeated in another face is caught
    // as well as one repeated within a face.
    std::set<QString> seen;
    for (int f = dfFace0; f <= dfFace3; ++f) {
        const IGPGraphicsPath zero = mf->CreatePath_NoteDigit(g, Digit0, TVyx4DigitFace(f), size);
        // Runs past the drum stroke to the hidden and unknown digits. Those reuse the face's zero,
        // so four faces of nine glyphs leave the 36 cache entries counted at the end.
        for (int d = Digit0; d <= DigitUnkown; ++d) {
            SCOPED_TRACE(testing::Message() << "face " << f << " digit " << d);
            const IGPGraphicsPath p = mf->CreatePath_NoteDigit(g, TVyx4Digit(d), TVyx4DigitFace(f), size);
            ASSERT_TRUE(p);
            ASSERT_FALSE(p->isEmpty());
            // Inside the digit box whose bottom middle is the origin.
            const TGPRectF ink = InkOf(p);
            EXPECT_GE(ink.X, -1.2 - 0.01);
            EXPECT_LE(ink.GetRight(), 1.2 + 0.01);
            EXPECT_GE(ink.Y, -3.0 - 0.01);
            EXPECT_LE(ink.GetBottom(), 0.01);
            if (d > DigitDrum) {
                EXPECT_TRUE(SamePath(p, zero)); // drawn as the face's zero
            } else {
                // Turns the outline into text from its point coordinates, three decimals each, so
                // the set can tell shapes apart without an ordering for paths.
                QString dump;
                for (const TGPPathPoint &pt : p->getPathData())
                    dump += QString::number(pt.Pt.X, 'f', 3) + QString::number(pt.Pt.Y, 'f', 3);
                EXPECT_TRUE(seen.insert(dump).second) << "the same glyph as another digit";
            }
        }
    }
    // Digits of every face share the glyph cache by code point and size.
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 36);
}

TEST_F(MusicFontTest, DrumStrokeWithoutACharacterIsTheFirstFacesStroke)
{
    const TGPSizeF size(2.4f, 3.0f);
    // A drum pitch that has not been initialised and a null pointer must both fall back to the
    // plain drum stroke.
    TrecVyx4DrumPitch none;
    EXPECT_TRUE(SamePath(mf->CreatePath_NoteDigit_Drum(g, &none, size),
                         mf->CreatePath_NoteDigit(g, DigitDrum, dfFace0, size)));
    EXPECT_TRUE(SamePath(mf->CreatePath_NoteDigit_Drum(g, nullptr, size),
                         mf->CreatePath_NoteDigit(g, DigitDrum, dfFace0, size)));
}

TEST_F(MusicFontTest, DrumCharacterInTheMusicFontScalesAndMovesAsTheOptionsSay)
{
    const TGPSizeF size(2.4f, 3.0f);
    TrecVyx4DrumPitch drum;
    // The second argument picks the font: true reads the code from the music font, false, as in
    // the next case, from the drum font.
    drum.Initiallize(0x0030, true); // the zero of the first face: ink from the baseline up
    const TGPRectF ink1 = InkOf(mf->CreatePath_NoteDigit_Drum(g, &drum, size));
    ASSERT_GT(ink1.Width, 0.0f);
    // Middle-baseline at the origin: the 6 mm glyph stands on the baseline, centred on
    // its advance.
    EXPECT_NEAR(ink1.GetBottom(), 0.0, 0.01);

    // The options are read when the path is made: the second call passes the same drum and size
    // and still has to follow the new scale and offset.
    DocOptions().Param_DrumPitchChar.CoreFont_Scale = 2.0f;
    DocOptions().Param_DrumPitchChar.CoreFont_OffsetCoef = TGPPointF(0.5f, -0.25f);
    const TGPRectF ink2 = InkOf(mf->CreatePath_NoteDigit_Drum(g, &drum, size));
    // The glyph is scaled about the origin first and then moved by a share of the digit size: 0.5
    // * 2.4 = 1.2 mm to the right and 0.25 * 3.0 = 0.75 mm up. Scaling after the move would double
    // those distances.
    ExpectRect(ink2, 2.0 * ink1.X + 0.5 * 2.4, 2.0 * ink1.Y - 0.25 * 3.0, 2.0 * ink1.Width, 2.0 * ink1.Height);
}

TEST_F(MusicFontTest, DrumCharacterInTheDrumFontFollowsTheDigitSize)
{
    TrecVyx4DrumPitch drum;
    drum.Initiallize(u'X', false);
    const TGPSizeF normal = DocOptions().GetNormalStyleDigitSize();
    const TGPRectF ink1 = InkOf(mf->CreatePath_NoteDigit_Drum(g, &drum, normal));
    ASSERT_GT(ink1.Width, 0.0f);
    // The baseline lies 0.1 digit heights above the origin.
    EXPECT_NEAR(ink1.GetBottom(), -0.1 * normal.Height, 0.05);

    // Placed at the offset of the note's own digit height, then scaled with the note.
    const double h = normal.Height * 0.5;
    const TGPRectF ink2
        = InkOf(mf->CreatePath_NoteDigit_Drum(g, &drum, TGPSizeF(normal.Width * 2.0f, float(h))));
    // Adding 0.1 of the normal height takes the first placement out, subtracting 0.1 * h puts the
    // note's own in, and the halving then applies to both. With a normal height of 3 mm the
    // baseline goes from 0.3 mm above the origin to 0.15 * 0.5 = 0.075 mm.
    ExpectRect(ink2, ink1.X * 2.0, (ink1.Y + 0.1 * normal.Height - 0.1 * h) * 0.5, ink1.Width * 2.0,
               ink1.Height * 0.5);
}

TEST_F(MusicFontTest, AccidentalsStandRightAlignedInTheNaturalsBox)
{
    const float w = 1.26f, h = 3.6f;
    // Top of the natural's box at this height: 296 / 593 * 3.6 gives about -1.797, so the box ends
    // near 1.803 below the origin.
    const double top = -(500.0 - 204.0) / 593.0 * h;
    std::vector<IGPGraphicsPath> paths;
    // Sharp and flat are held to the natural's box as well: flush with x = 0 on the right and no
    // wider or taller than the box.
    for (TVyx4Accidental a : {ssSharp, ssFlat, ssNatural}) {
        SCOPED_TRACE(int(a));
        IGPGraphicsPath p = mf->CreatePath_Accidental(g, a, w, h);
        ASSERT_TRUE(p);
        const TGPRectF ink = InkOf(p);
        EXPECT_NEAR(ink.GetRight(), 0.0, 0.01);
        EXPECT_GE(ink.X, -w - 0.01);
        EXPECT_GE(ink.Y, top - 0.01);
        EXPECT_LE(ink.GetBottom(), top + h + 0.01);
        paths.push_back(p);
    }
    EXPECT_FALSE(SamePath(paths[0], paths[1]));
    EXPECT_FALSE(SamePath(paths[1], paths[2]));
    EXPECT_FALSE(mf->CreatePath_Accidental(g, ssNone, w, h));
    // A value outside the enumeration gives no path, just like ssNone.
    EXPECT_FALSE(mf->CreatePath_Accidental(g, TVyx4Accidental(7), w, h));
}

TEST_F(MusicFontTest, ScriptStrokesFillTheirRectangle)
{
    // Strokes are placed by the target rectangle itself, not by a reference point at the origin,
    // so the ink must land on the rectangle's own position and size.
    const TGPRectF r(10.0f, 20.0f, 1.5f, 0.3f);
    ExpectRect(InkOf(mf->CreateScriptLine_Horz(g, r)), r.X, r.Y, r.Width, r.Height, 0.01);
    const TGPRectF v(-3.0f, 5.0f, 0.25f, 4.0f);
    ExpectRect(InkOf(mf->CreateScriptLine_Vert(g, v)), v.X, v.Y, v.Width, v.Height, 0.01);
    const TGPRectF d(1.0f, 1.0f, 0.4f, 0.5f);
    ExpectRect(InkOf(mf->CreateScriptDot(g, d)), d.X, d.Y, d.Width, d.Height, 0.02);
}

// ---------------------------------------------------------------------------------------
// Text paths
// ---------------------------------------------------------------------------------------

TEST_F(MusicFontTest, TextAskedForAgainWithinAHundredthComesFromTheCache)
{
    const QString text = QStringLiteral("Allegro 你好");
    TGPRectF b1, b2, b3;
    // The key is made of usage, text, position and reference position. The bounds come back
    // through b1, and the last argument set to false asks for the outline too.
    IGPGraphicsPath p1 = mf->GetCachedTextPath_AtPos(g, fuText, text, TGPPointF(10.0f, 20.0f), rpLeftBaseline, b1,
                                                     false);
    ASSERT_TRUE(p1);
    ASSERT_GT(b1.Width, 0.0f);
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 1);
    const TGPRectF ink1 = InkOf(p1);
    // Same proof as for glyphs: tripling the caller's path must leave the stored one as it was.
    TQvGDIPlusPath::PathScale(p1, 3.0f, 3.0f); // the caller's copy only

    // Both coordinates are 0.006 off, inside the hundredth, so the box and ink come back exactly
    // as made for (10, 20) and are not shifted.
    IGPGraphicsPath p2 = mf->GetCachedTextPath_AtPos(g, fuText, text, TGPPointF(10.006f, 19.994f), rpLeftBaseline,
                                                     b2, false);
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 1);
    EXPECT_EQ(b2, b1);
    EXPECT_EQ(InkOf(p2), ink1);
    // With the last argument true only the bounds are delivered: no path comes back, yet the box
    // is the cached one.
    EXPECT_FALSE(mf->GetCachedTextPath_AtPos(g, fuText, text, TGPPointF(10.0f, 20.0f), rpLeftBaseline, b2, true));
    EXPECT_EQ(b2, b1);

    // Further away, another reference position, another usage or text: new entries.
    mf->GetCachedTextPath_AtPos(g, fuText, text, TGPPointF(10.02f, 20.0f), rpLeftBaseline, b3, false);
    // The new entry is laid out at its own point, so its box moves by the full 0.02.
    EXPECT_NEAR(b3.X, b1.X + 0.02, 1e-4);
    mf->GetCachedTextPath_AtPos(g, fuText, text, TGPPointF(10.0f, 20.0f), rpLeftTop, b3, false);
    mf->GetCachedTextPath_AtPos(g, fuLyric, text, TGPPointF(10.0f, 20.0f), rpLeftBaseline, b3, false);
    mf->GetCachedTextPath_AtPos(g, fuText, text.toLower(), TGPPointF(10.0f, 20.0f), rpLeftBaseline, b3, false);
    // One entry from the start plus four variants, each differing from it in one part of the key.
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 5);

    mf->CachedTextPathArray_ClearAll();
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 0);
}

// Every rebuild sets every usage's font again. A cached text stays while its usage keeps
// the same font, and is made again, in place, once the usage's font differs.
TEST_F(MusicFontTest, ACachedTextIsMadeAgainOnlyOnceItsUsagesFontDiffers)
{
    TGPRectF b;
    IGPGraphicsPath p;
    MusicFont_GetTextPath_AtPos(fuLyric, QStringLiteral("歌词"), TGPPointF(0, 0), p, false, b, rpMiddleBaseline);
    const TGPRectF lyricBefore = b;
    MusicFont_GetTextPath_AtPos(fuText, QStringLiteral("Text"), TGPPointF(0, 0), p, false, b, rpMiddleBaseline);
    const TGPRectF textBefore = b;
    ASSERT_EQ(mf->CachedTextPathArray_GetItemCount(), 2);
    // Takes the family actually in use, which can differ from the one asked for, so that the later
    // calls change the size and nothing else.
    const QString lyricFamily = MusicFont_GetFontInfoPtr(fuLyric)->FamilyName;
    const float lyricSize = MusicFont_GetFontInfoPtr(fuLyric)->Font->size();

    // The same fonts set again, as a rebuild does: nothing is made again.
    MusicFont_ResetAllFonts();
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 2);

    MusicFont_SetFont(fuLyric, lyricFamily, FontStyleRegular, 2.0f * lyricSize);
    MusicFont_GetTextPath_AtPos(fuLyric, QStringLiteral("歌词"), TGPPointF(0, 0), p, false, b, rpMiddleBaseline);
    // The text was cached at the old size. Double the width shows it was made again for the new
    // font and not served from the stale entry.
    EXPECT_NEAR(b.Width, 2.0 * lyricBefore.Width, 1e-3);
    MusicFont_GetTextPath_AtPos(fuText, QStringLiteral("Text"), TGPPointF(0, 0), p, false, b, rpMiddleBaseline);
    // The other usage kept its font, so its box must be unchanged to the last digit.
    EXPECT_EQ(b, textBefore);
    // Still two: the outdated lyric entry was replaced, not joined by a second one under the same
    // key.
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 2);

    // Back to the first size: measured as at first.
    MusicFont_SetFont(fuLyric, lyricFamily, FontStyleRegular, lyricSize);
    MusicFont_GetTextPath_AtPos(fuLyric, QStringLiteral("歌词"), TGPPointF(0, 0), p, false, b, rpMiddleBaseline);
    EXPECT_EQ(b, lyricBefore);

    // Dropping one usage's texts keeps the others findable.
    mf->CachedTextPathArray_Clear(fuLyric);
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 1);
    // The lyric text was cached before this one, so removing it may change this entry's position.
    // The lookup must follow, and it answers with a negative index for a text that is gone.
    EXPECT_GE(mf->CachedTextPathArray_IndexOf({fuText, QStringLiteral("Text"), TGPPointF(0, 0), rpMiddleBaseline}),
              0);
    EXPECT_LT(mf->CachedTextPathArray_IndexOf({fuLyric, QStringLiteral("歌词"), TGPPointF(0, 0), rpMiddleBaseline}),
              0);
}

// The cache is bounded: past its limit it starts again, and what is asked for is still right.
TEST_F(MusicFontTest, TheTextCacheIsBounded)
{
    TGPRectF first, b;
    IGPGraphicsPath p;
    MusicFont_GetTextPath_AtPos(fuText, QStringLiteral("0"), TGPPointF(0, 0), p, false, first, rpLeftTop);
    // Each step moves the text 1 mm, far beyond the hundredth that would count as a hit, so every
    // call is a new key. Together with the first text that makes one more than MaxCount.
    for (int32_t i = 1; i <= TVyx4MusicFont::CachedTextPathArray_MaxCount; ++i)
        MusicFont_GetTextPath_AtPos(fuText, QString::number(i % 10), TGPPointF(float(i), 0), p, true, b, rpLeftTop);
    EXPECT_LE(mf->CachedTextPathArray_GetItemCount(), TVyx4MusicFont::CachedTextPathArray_MaxCount);
    // After the overflow the cache is not left empty: recent texts are kept again.
    EXPECT_GT(mf->CachedTextPathArray_GetItemCount(), 0);
    MusicFont_GetTextPath_AtPos(fuText, QStringLiteral("0"), TGPPointF(0, 0), p, false, b, rpLeftTop);
    // Whether the first text was still stored or had to be made again, its box must come out
    // identical.
    EXPECT_EQ(b, first);
}

TEST_F(MusicFontTest, TextsWithoutGraphicsFontOrMillimetresAreNotKept)
{
    TGPRectF b(1, 2, 3, 4);
    EXPECT_FALSE(mf->GetCachedTextPath_AtPos(nullptr, fuText, QStringLiteral("a"), TGPPointF(), rpLeftTop, b, false));
    EXPECT_EQ(b, TGPRectF());

    // A graphics counting in pixels measures nothing; the empty box must not stay in
    // the cache for the millimetre graphics that asks next.
    IGPGraphics pixels = GpGraphics::measuringOnly();
    // The page unit is changed on a separate graphics, so the fixture's own stays in millimetres
    // for the request that follows.
    pixels->setPageUnit(UnitPixel);
    mf->GetCachedTextPath_AtPos(pixels, fuText, QStringLiteral("a"), TGPPointF(), rpLeftTop, b, false);
    EXPECT_EQ(b, TGPRectF());
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 0);
    mf->GetCachedTextPath_AtPos(g, fuText, QStringLiteral("a"), TGPPointF(), rpLeftTop, b, false);
    // The same key is asked for again with a millimetre graphics. Had the empty box been stored,
    // it would be returned here.
    EXPECT_GT(b.Width, 0.0f);

    // A usage without a font draws nothing (no fall-back to the default font).
    TVyx4MusicFont bare;
    EXPECT_FALSE(bare.GetCachedTextPath_AtPos(g, fuText, QStringLiteral("a"), TGPPointF(), rpLeftTop, b, false));
    EXPECT_EQ(bare.CachedTextPathArray_GetItemCount(), 0);
}

TEST_F(MusicFontTest, ScaledTextIsScaledAboutItsPointAndNotCached)
{
    // The point lies away from the origin and the two factors differ, so scaling about the wrong
    // centre or mixing up the axes would show.
    const TGPPointF pt(30.0f, 40.0f);
    TGPRectF plain, scaled;
    IGPGraphicsPath p0 = mf->GetTextPath_AtPos_NoCached(g, fuCore, QStringLiteral("pq"), pt, rpMiddleMiddle, plain,
                                                        false);
    IGPGraphicsPath p1 = mf->GetTextPath_AtPos_Scale(g, fuCore, QStringLiteral("pq"), pt, rpMiddleMiddle, 2.0f, 0.5f,
                                                     scaled, false);
    // Distances from the point are multiplied, not coordinates: a left edge at 28 is 2 mm from x =
    // 30 and moves to 30 - 2 * 2 = 26.
    ExpectRect(scaled, pt.X - 2.0 * (pt.X - plain.X), pt.Y - 0.5 * (pt.Y - plain.Y), 2.0 * plain.Width,
               0.5 * plain.Height);
    const TGPRectF ink0 = InkOf(p0), ink1 = InkOf(p1);
    ExpectRect(ink1, pt.X - 2.0 * (pt.X - ink0.X), pt.Y - 0.5 * (pt.Y - ink0.Y), 2.0 * ink0.Width,
               0.5 * ink0.Height);
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 0);
}

TEST_F(MusicFontTest, AsciiRunNamesConsecutiveMusicFontGlyphs)
{
    const TGPPointF pt(5.0f, 5.0f);
    TGPRectF b, expected;
    // Characters count from "!", which stands for the base code point. "#" comes two places later
    // in ASCII, so with base 0xF040 it names 0xF042.
    IGPGraphicsPath p = mf->CoreFont_GetTextPath_AtPos_Scale_String(g, QStringLiteral("!#"), pt, rpLeftBaseline,
                                                                    1.5f, 1.5f, b, 0xF040, false);
    IGPGraphicsPath q = mf->GetTextPath_AtPos_Scale(g, fuCore, QStringLiteral(u"\uF040\uF042"), pt,
                                                    rpLeftBaseline, 1.5f, 1.5f, expected, false);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isEmpty());
    EXPECT_TRUE(SamePath(p, q));
    EXPECT_EQ(b, expected);
    // The neighbouring glyph gives a different outline, so the match above really depends on the
    // distance between the characters.
    IGPGraphicsPath other = mf->GetTextPath_AtPos_Scale(g, fuCore, QStringLiteral(u"\uF040\uF041"), pt,
                                                        rpLeftBaseline, 1.5f, 1.5f, expected, false);
    EXPECT_FALSE(SamePath(p, other));

    // 16-bit arithmetic: "!" standing for U+FFFF makes the next character U+0000.
    mf->CoreFont_GetTextPath_AtPos_Scale_String(g, QStringLiteral("!\""), pt, rpLeftTop, 1.0f, 1.0f, b, 0xFFFF,
                                                true);
}

// ---------------------------------------------------------------------------------------
// Fonts of the usages
// ---------------------------------------------------------------------------------------

TEST_F(MusicFontTest, TheMusicFontIsTheCoreUsage)
{
    PVyx4CachedFontInfoItem core = mf->GetCoreFont_FontInfoPtr();
    ASSERT_TRUE(core->IsAssigned());
    EXPECT_EQ(core->FamilyName, QStringLiteral("Vyx4Core"));
    EXPECT_TRUE(core->Check());
    EXPECT_FLOAT_EQ(core->Font->size(), 6.0f);
    // A 6 mm font with 1000 units to the em gives 0.006 mm per unit, and the ascent of 3.0 mm is
    // therefore 500 units. With no descent, height and line spacing equal the ascent.
    EXPECT_FLOAT_EQ(core->FontSizePerDesignUnit, 0.006f);
    EXPECT_FLOAT_EQ(core->WinAscent, 3.0f);
    EXPECT_FLOAT_EQ(core->WinDescent, 0.0f);
    EXPECT_FLOAT_EQ(core->LineSpacing, 3.0f);
    EXPECT_FLOAT_EQ(core->GetHeight(), 3.0f);
    EXPECT_TRUE(mf->CodePointExsitsForCoreFont(0xF040));
    EXPECT_FALSE(mf->CodePointExsitsForCoreFont(0x4E00));

    // A fresh object has no other font until the usages are reset.
    TVyx4MusicFont bare;
    // The core font is there as soon as the object is constructed, while the other usages still
    // report no font and an empty family name.
    EXPECT_TRUE(bare.GetCoreFont());
    EXPECT_FALSE(bare.GetFontInfoPtr(fuDefault)->IsAssigned());
    EXPECT_FALSE(bare.GetFont(fuLyric));
    EXPECT_EQ(bare.GetFontInfos().Value[fuLyric].FamilyName, QString());
}

TEST_F(MusicFontTest, EveryUsageStartsWithItsDefaultFont)
{
    const TrecVyx4FontInfos infos = mf->GetFontInfos();
    for (int u = fuDefault; u <= fuWaterMark; ++u) {
        SCOPED_TRACE(u);
        PVyx4CachedFontInfoItem info = mf->GetFontInfoPtr(TVyx4FontUsage(u));
        ASSERT_TRUE(info->IsAssigned());
        EXPECT_GT(info->FontSizePerDesignUnit, 0.0f);
        const TrecVyx4FontInfo def = TrecVyx4FontInfos::GetBuiltInDefault(TVyx4FontUsage(u));
        // FamilyName_Init keeps the family that was asked for and FamilyName the one obtained.
        // Only the first can be compared with the built-in default, since a machine may lack that
        // family.
        EXPECT_EQ(info->FamilyName_Init, def.FamilyName);
        EXPECT_FLOAT_EQ(infos.Value[u].Size, def.Size);
        EXPECT_EQ(infos.Value[u].FamilyName, info->FamilyName);
    }
    EXPECT_FLOAT_EQ(mf->GetFontSize_Lyric(), 3.2f);
    EXPECT_FLOAT_EQ(mf->GetFontSize_TitleTitle(), 6.0f);
    EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuMemo4), 4.5f);
    // Equal fonts are one font.
    EXPECT_EQ(mf->GetFont(fuLyricExtra2), mf->GetFont(fuLyricExtra1));
    // This compares the font objects themselves, so two equal but separate fonts would fail.
    EXPECT_EQ(mf->GetFont(fuWaterMark), mf->GetFont(fuDefault));
}

TEST_F(MusicFontTest, EqualFontsAreSharedAndTheCheckTellsWhatWasAskedFor)
{
    // The music font's family is private: found by its name, shared at its size.
    MusicFont_SetFont(fuMemo1, QStringLiteral("Vyx4Core"), FontStyleRegular, 6.005f);
    // The size asked for, 6.005, is within a hundredth of the core font's 6.0 and so counts as
    // equal.
    EXPECT_EQ(MusicFont_GetFont(fuMemo1), mf->GetCoreFont());
    MusicFont_SetFont(fuMemo2, QStringLiteral("Vyx4Core"), FontStyleRegular, 3.0f);
    MusicFont_SetFont(fuMemo3, QStringLiteral("Vyx4Core"), FontStyleRegular, 3.0f);
    EXPECT_NE(MusicFont_GetFont(fuMemo2), mf->GetCoreFont());
    EXPECT_EQ(MusicFont_GetFont(fuMemo3), MusicFont_GetFont(fuMemo2));
    // Two usages hold this font; the search reports the earlier one set here. Family, size and
    // style must all match, so the bold request below finds nothing.
    EXPECT_EQ(mf->FontInfoArray_IndexOf(QStringLiteral("Vyx4Core"), 3.0f, FontStyleRegular), int(fuMemo2));
    EXPECT_EQ(mf->FontInfoArray_IndexOf(mf->GetCoreFont_FontInfoPtr()->Family, 6.0f, FontStyleRegular), int(fuCore));
    EXPECT_EQ(mf->FontInfoArray_IndexOf(QStringLiteral("Vyx4Core"), 3.0f, FontStyleBold), -1);

    // A missing family is drawn in "Arial" and the check says so; a usage that then asks
    // for "Arial" shares that font and its check holds.
    MusicFont_SetFont(fuMemo1, QStringLiteral("No Such Family Kv"), FontStyleRegular, 3.3f);
    PVyx4CachedFontInfoItem missing = MusicFont_GetFontInfoPtr(fuMemo1);
    EXPECT_EQ(missing->FamilyName, QStringLiteral("Arial"));
    EXPECT_FALSE(missing->Check());
    MusicFont_SetFont(fuMemo4, QStringLiteral("Arial"), FontStyleRegular, 3.3f);
    EXPECT_EQ(MusicFont_GetFont(fuMemo4), MusicFont_GetFont(fuMemo1));
    EXPECT_TRUE(MusicFont_GetFontInfoPtr(fuMemo4)->Check());
    // Sharing the font object does not merge the records: each usage keeps the name it asked for,
    // so the first still reports a mismatch after the second has joined.
    EXPECT_FALSE(MusicFont_GetFontInfoPtr(fuMemo1)->Check());
}

TEST_F(MusicFontTest, TheCoreUsageKeepsTheMusicFont)
{
    // Four ways to change a usage's font follow: font, font info, size and a full reset. For the
    // core usage each must be without effect, since the glyph table's boxes are measured against
    // this font.
    const IGPFont core = mf->GetCoreFont();
    MusicFont_SetFont(fuCore, QStringLiteral("Arial"), FontStyleRegular, 3.0f);
    TrecVyx4FontInfo info;
    info.Initialize(QStringLiteral("Arial"), 3.0f, FontStyleBold);
    MusicFont_SetFontInfo(fuCore, &info);
    MusicFont_SetFontSize(fuCore, 9.0f);
    MusicFont_ResetAllFonts();
    EXPECT_EQ(mf->GetCoreFont(), core);
}

TEST_F(MusicFontTest, FontSizeAndAccessRoutines)
{
    MusicFont_SetFontSize(fuLyric, 5.0f);
    EXPECT_FLOAT_EQ(MusicFont_GetFontSize(fuLyric), 5.0f);
    // Changing the size must leave the requested family alone.
    EXPECT_EQ(MusicFont_GetFontInfoPtr(fuLyric)->FamilyName_Init, QStringLiteral("微软雅黑"));
    IGPFont font;
    IGPFontFamily family;
    MusicFont_GetFontAndFamily(fuLyric, font, family);
    EXPECT_EQ(font, MusicFont_GetFont(fuLyric));
    EXPECT_EQ(family, MusicFont_GetFontFamily(fuLyric));
    const std::optional<QFont> qf = MusicFont_CreateVCLFont(fuLyric);
    ASSERT_TRUE(qf.has_value());
    // 5 mm is 5 / 25.4 * 72 = 14.17 points, and the Qt font carries the whole number.
    EXPECT_EQ(qf->pointSize(), 14); // 5 mm

    // Before the usages are set, the default usage answers for them.
    MusicFont_Free();
    // Called for its effect alone: the first access creates the new object and sets its usages.
    MusicFont_GetFontInfoPtr(fuLyric); // made anew on first use, with the defaults
    EXPECT_TRUE(MusicFont().GetFontInfoPtr(fuLyric)->IsAssigned());
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper has to return void.
// Lines are joined with CRLF and no final line break, so an empty list writes an empty file.
void WriteDefaultFontFile(const QStringList &ALines)
{
    QFile f(plat::shell::ProgramFolder() + QStringLiteral("defaultfont.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ALines.join(QStringLiteral("\r\n")).toUtf8());
}

// Whatever the file holds, every usage ends with a usable font.
TEST_F(MusicFontTest, DefaultFontFileOfAnyLength)
{
    struct Case
    {
        const char *what;
        int lines;
    };
    for (const Case &c : {Case{"empty", 0}, Case{"short", 3}, Case{"to the lyric fonts", 13}, Case{"26 lines", 26},
                          Case{"longer", 30}}) {
        SCOPED_TRACE(c.what);
        QStringList lines;
        // Every five lines hold three usable names, an empty line and a family that does not
        // exist, so the longer files mix valid and unusable entries.
        for (int i = 0; i < c.lines; ++i)
            lines << (i % 5 == 3 ? QString() : i % 5 == 4 ? QStringLiteral("No Such Family Kv")
                                                          : QStringLiteral("Vyx4Core"));
        WriteDefaultFontFile(lines);
        // The file must be written before this call, because the reset is the step that applies it
        // to the usages.
        MusicFont_ResetAllFonts();
        for (int u = fuDefault; u <= fuWaterMark; ++u) {
            SCOPED_TRACE(u);
            PVyx4CachedFontInfoItem info = mf->GetFontInfoPtr(TVyx4FontUsage(u));
            ASSERT_TRUE(info->IsAssigned());
            EXPECT_GT(info->Font->size(), 0.0f);
            EXPECT_GT(info->FontSizePerDesignUnit, 0.0f);
            // The file supplies family names only; each usage keeps its built-in size whichever
            // family it ends up with.
            EXPECT_FLOAT_EQ(info->Font->size(), TrecVyx4FontInfos::GetBuiltInDefault(TVyx4FontUsage(u)).Size);
            const int line = u - 1;
            // The length test has to come first, as it guards the list access at the end. The
            // file's first line belongs to usage value 1. Index 12 also holds "Vyx4Core" (12 % 5
            // is 2) but is left out, as is the watermark, which takes the default usage's font.
            if (line < c.lines && line != 12 && u != fuWaterMark && lines[line] == QStringLiteral("Vyx4Core")) {
                EXPECT_EQ(info->FamilyName, QStringLiteral("Vyx4Core"));
            }
        }
        // These two pairs must go on sharing one font however many lines the file has.
        EXPECT_EQ(mf->GetFont(fuLyricExtra2), mf->GetFont(fuLyricExtra1));
        EXPECT_EQ(mf->GetFont(fuWaterMark), mf->GetFont(fuDefault));
    }
}

} // namespace
