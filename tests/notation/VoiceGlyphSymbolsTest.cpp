// The small glyph kinds of the voice line (meter, accompaniment marker, Return) and the
// articulation mark: bounds at the default digit size 2.4 x 3.0 mm, worked from the
// music font's design boxes.
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Return.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"
#include "VoiceKindChecks.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using kvtest::Ink;
using kvtest::SameRect;

class VoiceGlyphSymbols : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TVyx4SymbolMeterPtr Meter(int32_t AFenZi, int32_t AFenMu, float AScale = 1.0f)
{
    TrecVyx4SymbolMeter rec;
    rec.Initialize(TrecVyx4Meter::Create(AFenZi, AFenMu), AScale);
    auto m = SymbolMeter_Create(rec);
    m->Update(true);
    return m;
}

TEST_F(VoiceGlyphSymbols, MeterBounds)
{
    const struct
    {
        int32_t fenZi, fenMu;
        float scale;
        TGPRectF bounds;
    } rows[] = {
        {4, 4, 1.0f, {0.0f, -4.2f, 3.6f, 5.4f}},
        {3, 8, 1.0f, {0.0f, -4.2f, 3.6f, 5.4f}},
        {12, 8, 1.0f, {0.0f, -4.2f, 4.8f, 5.4f}}, // two digits widen the bar to two boxes
        {99, 9, 1.0f, {0.0f, -4.2f, 4.8f, 5.4f}},
        // Scale 2: boxes 4.8 x 4.2, the gap 0.6 stays: height 2 (4.2 + 0.6), centred on -1.5.
        {4, 4, 2.0f, {0.0f, -6.3f, 7.2f, 9.6f}},
        // The free meter: its glyph in 1.5 W by 1.5 H, whatever the denominator.
        {0, 4, 1.0f, {0.0f, -3.75f, 3.6f, 4.5f}},
        {0, 0, 1.0f, {0.0f, -3.75f, 3.6f, 4.5f}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.fenZi << "/" << row.fenMu << " x" << row.scale);
        auto m = Meter(row.fenZi, row.fenMu, row.scale);
        EXPECT_TRUE(SameRect(m->Bounds(), row.bounds));
        ASSERT_EQ(m->ElementsCount(), 1);
        const TGPRectF ink = Ink(*m);
        EXPECT_FALSE(GPRect_IsEmptyArea(ink));
        // The ink stays inside the layout bounds, and is centred on half the digit height.
        EXPECT_TRUE(GPRect_ContainsRect(m->Bounds(), ink, 0.01f));
        EXPECT_NEAR(m->Bounds().Y + m->Bounds().Height / 2, -1.5f, 1e-3);
    }
}

TEST_F(VoiceGlyphSymbols, MeterOutsideTheDrawableRangeIsEmpty)
{
    for (auto [fenZi, fenMu] : {std::pair{100, 4}, {4, 10}, {-1, 4}, {4, -2}}) {
        SCOPED_TRACE(testing::Message() << fenZi << "/" << fenMu);
        auto m = Meter(fenZi, fenMu);
        EXPECT_TRUE(GPRect_IsEmptyArea(m->Bounds()));
        EXPECT_TRUE(GPRect_IsEmptyArea(Ink(*m)));
    }
}

TEST_F(VoiceGlyphSymbols, MeterWriter)
{
    TrecVyx4SymbolMeter rec;
    rec.Initialize(TrecVyx4Meter::Create(12, 8), 2.0f);
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("12/8"));
    EXPECT_EQ(rec.ToABCText(true), QStringLiteral(" 12/8 "));
    rec.Meter = TrecVyx4Meter::Create(0, 4);
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("0/4"));
}

TEST_F(VoiceGlyphSymbols, AccompMarkerBounds)
{
    for (TVyx4SymbolAccompMarkerType type : {sctStart, sctEnd}) {
        SCOPED_TRACE(int(type));
        TrecVyx4SymbolAccompMarker rec;
        rec.aType = type;
        auto m = SymbolAccompMarker_Create(rec);
        m->Update(true);
        // Box 0.5 W by 1.4 H about the glyph's reference point, moved up by H / 2.
        EXPECT_TRUE(SameRect(m->Bounds(), {-0.60541f, -3.6f, 1.2f, 4.2f}));
        EXPECT_EQ(m->IsStart(), type == sctStart);
        EXPECT_EQ(m->IsEnd(), type == sctEnd);
        const TGPRectF ink = Ink(*m);
        EXPECT_NEAR(ink.Y, -3.6f, 0.01f);
        EXPECT_NEAR(ink.Height, 4.2f, 0.01f);
        // The closing bracket is the opening one mirrored about x = 0.
        if (type == sctStart)
            EXPECT_NEAR(ink.X, -0.60541f, 0.01f);
        else
            EXPECT_NEAR(ink.GetRight(), 0.60541f, 0.01f);
    }
    // Twice the scale: twice the size about the same centre height (half the unscaled digit).
    TrecVyx4SymbolAccompMarker rec;
    rec.Scale = 2.0f;
    TGPRectF b;
    CreatePath_AccompMarker(GetDestGraphics(), rec, b, true);
    EXPECT_TRUE(SameRect(b, {-1.21081f, -5.7f, 2.4f, 8.4f}));
}

TEST_F(VoiceGlyphSymbols, AccompMarkerWriter)
{
    TrecVyx4SymbolAccompMarker rec;
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("("));
    rec.aType = sctEnd;
    EXPECT_EQ(rec.ToABCText(true), QStringLiteral(" ) "));
}

TEST_F(VoiceGlyphSymbols, ReturnBounds)
{
    TrecVyx4SymbolReturn rec;
    auto r = SymbolReturn_Create(rec);
    r->Update(true);
    EXPECT_TRUE(SameRect(r->Bounds(), {0.58647f, -3.21818f, 3.12f, 3.9f}));
    EXPECT_TRUE(SameRect(Ink(*r), r->Bounds()));
    EXPECT_FALSE(r->IsNewSection());
    // A new section switches to the section glyph, half as large again.
    r->GetPrivateOptionsPtr()->bNewSection = true;
    r->Update(true);
    EXPECT_TRUE(r->IsNewSection());
    EXPECT_TRUE(SameRect(r->Bounds(), {0.53061f, -4.52347f, 4.68f, 5.85f}));
}

TEST_F(VoiceGlyphSymbols, ReturnOptionDefaultsUseTolerances)
{
    TrecVyx4SymbolReturnPrivateOptions o;
    EXPECT_TRUE(o.IsDefault_All());
    o.IndentValue = 0.009f;
    o.ParagraphGapCoef = 1.009f;
    EXPECT_TRUE(o.IsDefault_All());
    EXPECT_FALSE(o.IndentValueIsLocked());
    o.IndentValue = 0.011f;
    EXPECT_TRUE(o.IndentValueIsLocked());
    EXPECT_FALSE(o.IsDefault_All());
    o.SetToDefault();
    o.Color = 0xFFFF0000u; // a colour without bForceColor is default
    EXPECT_TRUE(o.IsDefault_All());
}

TEST_F(VoiceGlyphSymbols, ArticulationMarks)
{
    // Each mark at its design size scaled so that "Digit0" (400 units) is 2.4 mm wide.
    const struct
    {
        TVyx4Articulation a;
        TGPRectF box;
    } rows[] = {
        {mfsaDunYin, {-0.678f, -1.908f, 1.356f, 1.908f}},
        {mfsaZhongYin, {-1.032f, -1.584f, 2.07f, 1.584f}},
        {mfsaBaoChiYin, {-1.2f, -0.3f, 2.4f, 0.3f}},
        {mfsaChanYin, {-1.5f, -1.596f, 3.0f, 1.596f}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.a));
        auto mark = SymbolArticulation_Create(row.a, 1.0f);
        mark->Update(true);
        EXPECT_EQ(mark->Articulation(), row.a);
        EXPECT_TRUE(SameRect(mark->Bounds(), row.box));
        // Twice the scale: twice the mark about its reference point.
        auto big = SymbolArticulation_Create(row.a, 2.0f);
        big->Update(true);
        const TGPRectF &b = row.box;
        EXPECT_TRUE(SameRect(big->Bounds(), {2 * b.X, 2 * b.Y, 2 * b.Width, 2 * b.Height}));
    }
}

TEST_F(VoiceGlyphSymbols, ArticulationFollowsTheDigitWidth)
{
    // A narrower digit face (same height) gives a smaller mark.
    DocOptions().Param_MainDigit.WHRatio = 0.5f;
    PureNoteStyle_SetupAll();
    auto mark = SymbolArticulation_Create(mfsaDunYin, 1.0f);
    mark->Update(true);
    const float f = 1.5f / 400.0f;
    EXPECT_TRUE(SameRect(mark->Bounds(), {-113 * f, -318 * f, 226 * f, 318 * f}));
}

} // namespace
