/*
 * Checks the small value types behind notes and symbols: a note's text and duration marks, the two
 * symbol transforms and their matrices, rotation kinds, buffer indexes, and helpers on
 * enumerations. Most tests set a value, then compare its text, its predicates or a transformed
 * point with worked results. Several reuse one object through successive steps, so the order of
 * the statements matters there. Conversions from ordinals are tried at the first value past the
 * end, which must be refused.
 */
#include "core/Vyx4.Basic.Common.h"

#include <gtest/gtest.h>

#include "support/GeomExpect.h"
#include "support/QtPrinters.h"

namespace {

TGPPointF Apply(const IGPMatrix &m, TGPPointF p)
{
    return m->transformPoint(p);
}

using kvtest::ExpectPoint;

TEST(PureNote, TextAndMarks)
{
    TrecVyx4MusicPureNote n;
    n.SetToDefault();
    // The flag only adds the braces around the same text.
    EXPECT_EQ(n.ToABCText(false), QStringLiteral("1"));
    EXPECT_EQ(n.ToABCText(true), QStringLiteral("{1}"));
    EXPECT_EQ(n.GetDuration(), sdNone);

    TrecVyx4Pitch p;
    ASSERT_TRUE(p.Initialize_ToNormalPitch(Digit5, 1, ssNone));
    n.Initialize(p, sd8thDot);
    // The digit comes first, then g for one octave up, one underline for the eighth and a dot for
    // its lengthening.
    EXPECT_EQ(n.ToABCText(false), QStringLiteral("5g_."));
    EXPECT_TRUE(n.WithUnderline());
    EXPECT_TRUE(n.WithRightDot());
    EXPECT_FALSE(n.WithRightLine());
    // The dot alone counts as a duration mark on the right, although there is no line.
    EXPECT_TRUE(n.WithRightDuration());
    EXPECT_EQ(n.GetUnderlineCount(), 1);
    EXPECT_EQ(n.GetRightDotCount(), 1);
    EXPECT_TRUE(n.IsHighTune());
    EXPECT_FALSE(n.WithAccidental());

    ASSERT_TRUE(n.SetPitch(4, 0, 1));
    n.SetDuration(sd2thDot);
    // A dotted half is written with two lines and no dot; the sharp comes from the accidental code
    // 1.
    EXPECT_EQ(n.ToABCText(false), QStringLiteral("#4--"));
    EXPECT_EQ(n.GetRightLineCount(), 2);
    EXPECT_TRUE(n.WithAccidental());
    // Digit 12 is out of range: the call fails and the note keeps its old pitch and duration.
    EXPECT_FALSE(n.SetPitch(12, 0, 0));
    EXPECT_EQ(n.ToABCText(false), QStringLiteral("#4--"));

    TrecVyx4Pitch drum;
    drum.Initialize_ToDrumPitch(0x9F13, false);
    n.SetPitch(drum);
    EXPECT_TRUE(n.IsDrum());
    // Replacing the pitch leaves the duration alone, so the two lines stay behind the drum
    // character.
    EXPECT_EQ(n.ToABCText(false), QStringLiteral("X\u9F13--"));
}

TEST(SymbolTransform, MatrixAppliesShearThenScaleThenRotation)
{
    TrecVyx4SymbolTransform t;
    EXPECT_TRUE(t.IsSame());
    const IGPMatrix identity = t.GetMatrix();
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->isIdentity());
    // Since no matrix is shared, a caller may change the one it got without affecting later calls.
    EXPECT_NE(t.GetMatrix(), identity); // a new matrix each time

    t.Sx = 2;
    t.Sy = 3;
    t.RotateAngle = 90;
    t.bItalic = true;
    EXPECT_FALSE(t.IsSame());
    const IGPMatrix m = t.GetMatrix();
    // (1, 1) sheared: (0.8, 1); scaled: (1.6, 3); rotated by 90 degrees (y down): (-3, 1.6).
    ExpectPoint(Apply(m, TGPPointF(1, 1)), TGPPointF(-3, 1.6f), 1e-5);
    // Sheared: (0.2, -1); scaled: (0.4, -3); rotated: (3, 0.4). The shear subtracts 0.2 * y from
    // x, so points above the baseline lean to the right.
    ExpectPoint(Apply(m, TGPPointF(0, -1)), TGPPointF(3, 0.4f), 1e-5);

    t = TrecVyx4SymbolTransform();
    t.RotateAngle = 30;
    const IGPMatrix r = t.GetMatrix();
    // 0.5235988 is 30 degrees in radians.
    ExpectPoint(Apply(r, TGPPointF(1, 0)), TGPPointF(std::cos(0.5235988f), std::sin(0.5235988f)), 1e-5);

    t = TrecVyx4SymbolTransform();
    t.Sx = 1.005f;
    t.RotateAngle = -0.005f;
    // Deviations of 0.005 in scale or angle still count as no transform, while the 0.02 in Sy
    // below does not.
    EXPECT_TRUE(t.IsSame());
    t.Sy = 0.98f;
    EXPECT_FALSE(t.IsSame());
}

TEST(Rotate, FromAngleAndText)
{
    struct Case { float angle; TVyx4RotateType type; float stored; const char *text; };
    // Whole turns are taken off only to recognise a right angle: -810 + 1080 = 270, but 405 stays
    // 405. A right angle is held by the type alone with a stored angle of 0, and 180.005 is near
    // enough to count as one. The text shows whole degrees even where the stored angle is 12.5.
    const Case cases[] = {
        {-90, rt270, 0, "Rotate270"},
        {450, rt90, 0, "Rotate90"},
        {45, rtAny, 45, "Rotate45"},
        {405, rtAny, 405, "Rotate405"},
        {0, rtNone, 0, "Rotate0"},
        {360, rtNone, 0, "Rotate0"},
        {180.005f, rt180, 0, "Rotate180"},
        {-810, rt270, 0, "Rotate270"},
        // Small rotations near a full turn stay what they are.
        {2, rtAny, 2, "Rotate2"},
        {-1, rtAny, -1, "Rotate-1"},
        {359, rtAny, 359, "Rotate359"},
        {12.5f, rtAny, 12.5f, "Rotate12"},
    };
    for (const Case &c : cases) {
        TrecVyx4Rotate r;
        r.FromAngle(c.angle);
        EXPECT_EQ(r.aType, c.type) << c.angle;
        EXPECT_FLOAT_EQ(r.Angle, c.stored) << c.angle;
        EXPECT_EQ(r.ToABCText(), QString::fromLatin1(c.text)) << c.angle;
    }
    TrecVyx4Rotate r;
    r.SetToDefault();
    EXPECT_TRUE(r.IsDefault());
    r.AdjustAngle(1); // one degree at a time away from no rotation
    EXPECT_EQ(r.aType, rtAny);
    EXPECT_FLOAT_EQ(r.ToAngle(), 1);
    // 1 + 89 = 90 turns the free angle into the right-angle type. From there 90 + 180 = 270, and
    // 270 + 90 = 360 ends at no rotation.
    r.AdjustAngle(89);
    EXPECT_EQ(r.aType, rt90);
    // The angle is derived from the type here, since a right angle stores 0.
    EXPECT_FLOAT_EQ(r.ToAngle(), 90);
    r.AdjustAngle(180);
    EXPECT_EQ(r.aType, rt270);
    r.AdjustAngle(90);
    EXPECT_EQ(r.aType, rtNone);

    TVyx4RotateType type = rtNone;
    // Ordinal 4 is the last kind; 5 is refused.
    EXPECT_TRUE(EnumFromOrd(4, type));
    EXPECT_EQ(type, rtAny);
    EXPECT_FALSE(EnumFromOrd(5, type));
}

TEST(SymbolTransform2, TextsAndMatrix)
{
    TrecVyx4SymbolTransform2 t;
    t.SetToDefault();
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(t.ToABCText(false), QString());
    EXPECT_EQ(t.ToABCText(true), QStringLiteral("{}"));

    t.bMirror = true;
    EXPECT_FALSE(t.IsDefault());
    // The fields are written by position: both scales, mirror, italic, rotation. One changed flag
    // therefore brings out all five.
    EXPECT_EQ(t.ToABCText(true), QStringLiteral("{1.00, 1.00, True, False, Rotate0}"));
    // The mirror flips x about the origin, so (2, 1) becomes (-2, 1).
    ExpectPoint(Apply(t.GetMatrix(), TGPPointF(2, 1)), TGPPointF(-2, 1), 1e-5);

    t.Initialize(1.5f, 0.5f, false, false, rtNone, 0);
    // With flags and rotation at their defaults the text stops after the two scales.
    EXPECT_EQ(t.ToABCText(false), QStringLiteral("1.50, 0.50"));
    t.Initialize(1, 1, false, true, rt90, 0);
    EXPECT_EQ(t.ToABCText(false), QStringLiteral("1.00, 1.00, False, True, Rotate90"));
    const TrecVyx4SymbolTransform other = t.ToOther();
    // The other transform has no rotation type, so rt90 becomes a plain 90 degrees.
    EXPECT_FLOAT_EQ(other.RotateAngle, 90);
    EXPECT_TRUE(other.bItalic);

    t.FromRotateAngle(90);
    EXPECT_EQ(t.Rotate.aType, rtAny); // not folded into the right-angle type
    // The text equals that of rt90, so it does not tell the two forms apart. The italic flag from
    // the previous step is gone as well.
    EXPECT_EQ(t.ToABCText(false), QStringLiteral("1.00, 1.00, False, False, Rotate90"));
    ExpectPoint(Apply(t.GetMatrix(), TGPPointF(1, 0)), TGPPointF(0, 1), 1e-5);
    t.FromRotateAngle(0);
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(t.ToABCText(false), QString());
}

TEST(SymbolBufferIndex, Kinds)
{
    TrecVyx4SymbolBufferIndex i;
    i.SetToInvalid();
    EXPECT_TRUE(i.IsInvalid());
    EXPECT_FALSE(i.IsBasic());
    i.InitializeToAttach(3);
    EXPECT_TRUE(i.IsAttach());
    EXPECT_FALSE(i.IsBasic());
    i.InitializeToPage(0);
    EXPECT_TRUE(i.IsPage());
    // The kind alone is not enough: a page index must not be negative.
    i.Initialize(sbtPage, -2);
    EXPECT_FALSE(i.IsPage());
    i.InitializeToBasic(7);
    EXPECT_TRUE(i.IsBasic());
    TVyx4SymbolBufferType type = sbtBasic;
    EXPECT_FALSE(EnumFromOrd(3, type));
    EXPECT_TRUE(EnumFromOrd(2, type));
    EXPECT_EQ(type, sbtPage);
}

TEST(SmallEnumerations, EditModesAndRewrite)
{
    // The two modes that share the standard mode's editing, each with one of the others.
    EXPECT_TRUE(EditMode_IsStandardOrExtend(emExtend));
    EXPECT_FALSE(EditMode_IsStandardOrLayout(emExtend));
    EXPECT_TRUE(EditMode_IsStandardOrLayout(emLayout));
    EXPECT_FALSE(EditMode_IsStandardOrExtend(emLayout));
    EXPECT_FALSE(EditMode_IsStandardOrExtend(emPage));
    EXPECT_FALSE(EditMode_IsStandardOrLayout(emPage));
    TVyx4EditMode mode = emStandard;
    EXPECT_FALSE(EnumFromOrd(4, mode));

    using A = TrecVyx4RewriteAccidentAttr;
    // A uniform mode fills all five entries with one accidental, while the custom mode yields the
    // value-initialised array.
    EXPECT_EQ(A::GetDataFromModeForRewriteAddident(ramAllSharp), (TVyx4RewriteAccidentData{aditSharp, aditSharp, aditSharp, aditSharp, aditSharp}));
    EXPECT_EQ(A::GetDataFromModeForRewriteAddident(rmAllFlat), (TVyx4RewriteAccidentData{aditFlat, aditFlat, aditFlat, aditFlat, aditFlat}));
    EXPECT_EQ(A::GetDataFromModeForRewriteAddident(rmCustom), TVyx4RewriteAccidentData{});
    A attr;
    // Mode and data are both moved off their defaults first, so that the reset has something to
    // undo.
    attr.Mode = ramAllSharp;
    attr.Data.fill(aditFlat);
    attr.SetToDefault();
    EXPECT_EQ(attr.Mode, rmCustom);
    EXPECT_EQ(attr.Data, TVyx4RewriteAccidentData{});
    TVyx4RewriteAccidentMode m = rmCustom;
    EXPECT_FALSE(EnumFromOrd(3, m));
    TVyx4RewriteAccidentDataItemType item = aditNoChange;
    EXPECT_TRUE(EnumFromOrd(2, item));
    EXPECT_EQ(item, aditFlat);
}

TEST(SmallEnumerations, BraceStyles)
{
    // Only the plain curly brace goes without the extra line.
    struct Case { TVyx4AttachBraceStyle s; bool hide; TVyx4AttachBraceStyle hidden, visible; bool zhi, hua2, hua3, extra; };
    // Hiding a hidden brace and showing a visible one change nothing, so both conversions can be
    // applied without checking the state first.
    const Case cases[] = {
        {absZhiKuoHao, false, absZhiKuoHao_Hide, absZhiKuoHao, true, false, false, true},
        {absHuaKuoHao, false, absHuaKuoHao_Hide, absHuaKuoHao, false, false, false, false},
        {absHuaKuoHao2, false, absHuaKuoHao2_Hide, absHuaKuoHao2, false, true, false, true},
        {absHuaKuoHao3, false, absHuaKuoHao3_Hide, absHuaKuoHao3, false, false, true, true},
        // A hidden brace keeps its kind and its extra line.
        {absHuaKuoHao3_Hide, true, absHuaKuoHao3_Hide, absHuaKuoHao3, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.s));
        EXPECT_EQ(BraceStyle_IsHide(c.s), c.hide);
        EXPECT_EQ(BraceStyle_ToHide(c.s), c.hidden);
        EXPECT_EQ(BraceStyle_ToVisible(c.s), c.visible);
        EXPECT_EQ(BraceStyle_IsZhiKuoHao(c.s), c.zhi);
        EXPECT_EQ(BraceStyle_IsHuaKuoHao2(c.s), c.hua2);
        EXPECT_EQ(BraceStyle_IsHuaKuoHao3(c.s), c.hua3);
        EXPECT_EQ(BraceStyle_WithExtraLine(c.s), c.extra);
    }
    TVyx4AttachBraceStyle s = absZhiKuoHao;
    EXPECT_FALSE(EnumFromOrd(8, s));
    // A refused ordinal leaves the variable as it was.
    EXPECT_EQ(s, absZhiKuoHao);
}

TEST(SmallEnumerations, ArticulationsAndAlpha)
{
    TVyx4ArticulationArray a;
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaDunYin), -1);
    EXPECT_EQ(ArticulationArray_Add(a, mfsaBoYin), 0);
    EXPECT_EQ(ArticulationArray_Add(a, mfsaChanYin), 1);
    // Adding does not look for duplicates: the second entry of the same kind gets index 2, and the
    // search still returns the first one.
    EXPECT_EQ(ArticulationArray_Add(a, mfsaBoYin), 2);
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaBoYin), 0);
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaChanYin), 1);
    TVyx4Articulation x = mfsaDunYin;
    EXPECT_TRUE(EnumFromOrd(7, x));
    EXPECT_EQ(x, mfsaChanYin);
    EXPECT_FALSE(EnumFromOrd(8, x));

    struct Case { float x; int byte; };
    // Values are scaled by 255 and rounded, so 0.5 gives 127.5 and then 128. Anything outside 0 to
    // 1, negative values and NaN included, becomes fully opaque rather than being clamped to the
    // nearer end.
    const Case cases[] = {{1.5f, 255}, {0.5f, 128}, {-0.1f, 255}, {0, 0}, {1, 255}, {0.25f, 64}, {NAN, 255}};
    for (const Case &c : cases)
        EXPECT_EQ(SingleToAlphaByte(c.x), c.byte) << c.x;
    EXPECT_FLOAT_EQ(AlphaByteToSingle(255), 1.0f);
    EXPECT_FLOAT_EQ(AlphaByteToSingle(51), 0.2f);
    // Each byte must survive the trip through a float, so repeated conversion cannot make an alpha
    // value drift.
    for (int b = 0; b <= 255; ++b)
        EXPECT_EQ(SingleToAlphaByte(AlphaByteToSingle(uint8_t(b))), b);
}

} // namespace
