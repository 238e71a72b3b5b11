// Reviewed path dumps of arcs and a volta bracket, element by element (fill or stroke
// with its pen). The files are in tests/notation/golden/; run with KV_UPDATE_GOLDENS=1 to
// rewrite them, and check the new numbers before committing.
//
// Sizes (document defaults): normal digit 2.4 x 3.0 mm; tuplet digit box 1.44 x 1.728.
// The volta text is drawn in DejaVu Sans (pinned by file, upright) at the volta font's size.
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "support/GlobalState.h"
#include "support/PathDump.h"
#include "support/TestFonts.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.FangZi.h"

#include <gtest/gtest.h>

namespace {

class ArcGolden : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    static QString Dump(const char *ATitle, TVyx4Symbol &ASymbol)
    {
        ASymbol.Update(true);
        const TGPRectF b = ASymbol.Bounds();
        QString s = QStringLiteral("# ") + QString::fromUtf8(ATitle) + QStringLiteral("\nbounds: ") +
                    kvtest::DumpNumber(b.X) + u' ' + kvtest::DumpNumber(b.Y) + u' ' + kvtest::DumpNumber(b.Width) +
                    u' ' + kvtest::DumpNumber(b.Height) + u'\n';
        TVyx4SymbolPathItems items;
        ASymbol.GetSymbolPathes(items);
        for (size_t i = 0; i < items.size(); ++i) {
            s += QStringLiteral("element ") + QString::number(i) +
                 (items[i].IsStroke() ? QStringLiteral(": stroke ") + kvtest::DumpNumber(items[i].PenWidth)
                                      : QStringLiteral(": fill")) +
                 u'\n' + kvtest::DumpPath(items[i].APath);
        }
        return s;
    }

    static TrecVyx4ArcABCInfo Info(int32_t ATuplet)
    {
        TrecVyx4ArcABCInfo info;
        info.TupletNumber = ATuplet;
        return info;
    }
};

// Checked: height 0.28 sqrt(3) sqrt(16) = 1.940, thickness 0.3; the outer line runs from
// (0, -0.075) to (16, -0.075) with its top at -2.090 (h + d/2) over x 8, the inner line back
// from (16, 0.075) to (0, 0.075) with its top at -1.790, the figure closed; bounds
// (0, -2.090, 16, 2.090).
TEST_F(ArcGolden, Slur)
{
    auto arc = TVyx4SymbolArc::Create_Full(16.0f, Info(0), assEllipseFill);
    EXPECT_TRUE(kvtest::MatchesGolden(QStringLiteral("arc-slur-ellipse-fill-16.txt"),
                                      Dump("slur: elliptic filled arc, 16 mm", *arc)));
}

// Checked: a flat stroked tie of 6 mm: height 0.96 x 6^(1/8) = 1.201, corner radius 2h =
// 2.402, corner width 2.080, straight top 1.840 long at y -1.201 from x 2.080 to 3.920; the
// line starts at (0, 0) and ends at (6, 0); one stroke of 0.21; bounds reach h + 0.105 up.
TEST_F(ArcGolden, Tie)
{
    auto arc = TVyx4SymbolArc::Create_Full(6.0f, Info(0), assFlatStroke);
    EXPECT_TRUE(kvtest::MatchesGolden(QStringLiteral("arc-tie-flat-stroke-6.txt"),
                                      Dump("tie: flat stroked arc, 6 mm", *arc)));
}

// Checked: length 12, h 0.28 sqrt(3) sqrt(12) = 1.680, d 0.3; the sides are arcs of an
// ellipse of length 2q = 12 - 1.44 - 0.864 = 9.696, the left one from (0, -0.075) rising to
// x 4.19 (0.8 of the way to its top, so its outer edge peaks at -1.805 instead of -1.830),
// the right one its mirror about x 6; the number "3" in the box (5.28, -2.544, 1.44, 1.728)
// centred on the arc's height, its ink sheared 11.3 degrees about the box's middle (ink box
// x 5.225 to 6.690); bounds are the ink, (0, -2.544) to (12, 0.075).
TEST_F(ArcGolden, Triplet)
{
    auto arc = TVyx4SymbolArc::Create_Full(12.0f, Info(3), assEllipseFill);
    EXPECT_TRUE(kvtest::MatchesGolden(QStringLiteral("arc-triplet-ellipse-fill-12.txt"),
                                      Dump("triplet: elliptic filled arc with number 3, 12 mm", *arc)));
}

// Checked: only the real text "1." is drawn, its box's left top at (2.4, 0), one digit
// width in: DejaVu at 2.8 mm puts the "1" (left bearing 0.308, top 408 units below the
// ascent) at x 2.708, y 0.558, and the full stop at x 4.481; the frame (0, h), (0, 0),
// (30, 0), (30, h) stroked 0.21, h = 2.607, 0.8 of the font's line spacing
// 2.8 x 2384 / 2048; bounds (0, 0, 30, h).
TEST_F(ArcGolden, Volta)
{
    const plat::gp::IGPFontFamily dejavu = kvtest::DejaVuSansPrivate();
    ASSERT_TRUE(dejavu);
    const TrecVyx4FontInfo usual = TrecVyx4FontInfos::GetBuiltInDefault(fuFangZiText);
    // The pinned file has the upright face only.
    MusicFont().FontInfoArray_Set(fuFangZiText, dejavu, usual.Size, FontStyleRegular);
    MusicFont().CachedTextPathArray_Clear(fuFangZiText);
    ASSERT_EQ(MusicFont().GetFontInfoPtr(fuFangZiText)->FamilyName, dejavu->name());
    EXPECT_NEAR(TVyx4SymbolFangZi::GetFangZiHeight(), 0.8f * MusicFont().GetFontInfoPtr(fuFangZiText)->LineSpacing,
                1e-4f);
    auto volta = TVyx4SymbolFangZi::Create_Full(30.0f, QStringLiteral("1.+B0.50"), 0.0f);
    EXPECT_TRUE(kvtest::MatchesGolden(QStringLiteral("volta-full-30.txt"),
                                      Dump("volta: whole bracket \"1.+B0.50\", 30 mm", *volta)));
}

} // namespace
