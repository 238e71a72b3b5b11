// The key, tempo and key-and-meters glyph groups that texts draw.
#include "notation/Vyx4.Symbol.KeySignature.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"
#include "VoiceKindChecks.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using kvtest::Ink;
using kvtest::SameRect;

class KeySignatureGlyphs : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TrecVyx4KeySignature Key(int32_t AMainKey, int32_t AAccidental, bool bOneIs, int32_t ADigit = 1)
{
    TrecVyx4KeySignature k;
    k.MainKey = AMainKey;
    k.Accidental = AAccidental;
    k.bWithOneIs = bOneIs;
    k.DigitWithinOneIs = ADigit;
    return k;
}

// Design units: 0.006 mm each at digit height 3 mm ("Digit0" is 500 units high).
TEST_F(KeySignatureGlyphs, KeyBounds)
{
    const struct
    {
        const char *name;
        TrecVyx4KeySignature key;
        float scale;
        TGPRectF bounds;
    } rows[] = {
        // A gap of 0.1 W before the letter even without "1=" or accidental.
        {"C", Key(0, 0, false), 1.0f, {0.24f, -3.0f, 3.0f, 3.0f}},
        {"G", Key(4, 0, false), 1.0f, {0.24f, -3.0f, 3.0f, 3.0f}},
        // "1=" is 1100 units wide.
        {"1=C", Key(0, 0, true), 1.0f, {0.0f, -3.0f, 9.84f, 3.0f}},
        // The flat (200 x 593 units) hangs from 296 units above its reference point.
        {"bE", Key(2, -1, false), 1.0f, {0.0f, -4.776f, 4.44f, 4.776f}},
        {"1=#F", Key(3, 1, true), 1.0f, {0.0f, -4.776f, 11.04f, 4.776f}},
        {"C x2", Key(0, 0, false), 2.0f, {0.24f, -4.5f, 6.0f, 6.0f}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TrecVyx4SymbolKeySignature rec;
        rec.Initialize(row.key, row.scale);
        TGPRectF bounds, ink;
        float centre = 0.0f;
        EXPECT_EQ(CreatePath_KeySignature(GetDestGraphics(), rec, bounds, centre, true), nullptr);
        EXPECT_TRUE(SameRect(bounds, row.bounds));
        EXPECT_FLOAT_EQ(centre, -1.5f);
        const IGPGraphicsPath path = CreatePath_KeySignature(GetDestGraphics(), rec, ink, centre, false);
        ASSERT_TRUE(path);
        EXPECT_TRUE(SameRect(ink, row.bounds));
        EXPECT_TRUE(GPRect_ContainsRect(bounds, path->getBounds(), 0.02f));
    }
}

TEST_F(KeySignatureGlyphs, InvalidKeyDrawsNothing)
{
    for (int32_t mainKey : {7, -1}) {
        TrecVyx4SymbolKeySignature rec;
        rec.Initialize(Key(mainKey, 0, true), 1.0f);
        TGPRectF bounds;
        float centre = 0.0f;
        EXPECT_EQ(CreatePath_KeySignature(GetDestGraphics(), rec, bounds, centre, false), nullptr);
        EXPECT_TRUE(GPRect_IsEmptyArea(bounds));
    }
}

TEST_F(KeySignatureGlyphs, TempoBounds)
{
    const struct
    {
        int32_t bpm;
        TVyx4TempoIsType type;
        TGPPointF at;
        TGPRectF bounds;
    } rows[] = {
        // A crotchet glyph of 1100 units, then three digits of 400 units.
        {120, tit4th, {0, 0}, {0.0f, -1.5f, 13.8f, 3.0f}},
        {60, tit4th, {0, 0}, {0.0f, -1.5f, 11.4f, 3.0f}},
        {500, tit4thDot, {0, 0}, {0.0f, -1.5f, 15.0f, 3.0f}},
        {10, tit8th, {0, 0}, {0.0f, -1.5f, 12.0f, 3.0f}},
        {120, tit4th, {10, 20}, {10.0f, 18.5f, 13.8f, 3.0f}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bpm);
        float centre = 0.0f;
        TGPRectF bounds;
        const IGPGraphicsPath path = CreatePath_Tempo(GetDestGraphics(), row.bpm, row.type, row.at, false, centre, bounds);
        ASSERT_TRUE(path);
        EXPECT_TRUE(SameRect(bounds, row.bounds));
        EXPECT_FLOAT_EQ(centre, row.at.Y);
        EXPECT_TRUE(GPRect_ContainsRect(bounds, path->getBounds(), 0.02f));
    }
    for (int32_t bpm : {9, 501, 0, -120}) {
        float centre = 0.0f;
        TGPRectF bounds;
        EXPECT_EQ(CreatePath_Tempo(GetDestGraphics(), bpm, tit4th, {0, 0}, false, centre, bounds), nullptr) << bpm;
        EXPECT_TRUE(GPRect_IsEmptyArea(bounds));
    }
}

TEST_F(KeySignatureGlyphs, KeyAndMetersPlacesMetersOneDigitApart)
{
    TrecVyx4KeyAndMeters km;
    km.Key = Key(0, 0, false);
    km.Meters = {TrecVyx4Meter::Create(3, 4), TrecVyx4Meter::Create(6, 8)};
    TGPRectF bounds;
    const IGPGraphicsPath path = CreatePath_KeyAndMeters(GetDestGraphics(), km, {0, 0}, bounds, false);
    ASSERT_TRUE(path);
    // Key 0.24..3.24; first meter from 3.0 + 2.4 = 5.4 to 9.0, second from 11.4 to 15.0;
    // centred on the point's y.
    EXPECT_TRUE(SameRect(bounds, {0.24f, -2.7f, 14.76f, 5.4f}));

    // A key that is not valid is skipped: the meters start at x = 0.
    km.Key = Key(7, 0, false);
    CreatePath_KeyAndMeters(GetDestGraphics(), km, {0, 0}, bounds, true);
    EXPECT_TRUE(SameRect(bounds, {0.0f, -2.7f, 9.6f, 5.4f}));
}

// The application's scale options grow the groups from where a text places them: a group
// placed 20 mm into a line stays at 20 mm instead of moving to 20 mm times the scale.
TEST_F(KeySignatureGlyphs, ScaleOptionsKeepTheGroupInPlace)
{
    ApplicationOptions().General.ScaleForTempo = 1.2f;
    float centre = 0.0f;
    TGPRectF bounds;
    CreatePath_Tempo(GetDestGraphics(), 120, tit4th, {20, 10}, true, centre, bounds);
    EXPECT_TRUE(SameRect(bounds, {20.0f, 8.2f, 16.56f, 3.6f}));

    ApplicationOptions().General.ScaleForKeyAndMeter = 1.5f;
    TrecVyx4KeyAndMeters km;
    km.Key = Key(0, 0, false);
    km.Meters = {TrecVyx4Meter::Create(3, 4), TrecVyx4Meter::Create(6, 8)};
    CreatePath_KeyAndMeters(GetDestGraphics(), km, {20, 10}, bounds, true);
    EXPECT_TRUE(SameRect(bounds, {20.36f, 5.95f, 22.14f, 8.1f}));
    // At the text's start nothing differs from scaling about x = 0.
    CreatePath_KeyAndMeters(GetDestGraphics(), km, {0, 10}, bounds, true);
    EXPECT_TRUE(SameRect(bounds, {0.36f, 5.95f, 22.14f, 8.1f}));
}

} // namespace
