// The arc symbol: heights and thicknesses, bounds of whole arcs and segments, the two
// shapes' geometry (ends, tops, the flat arc's corners), tuplet numbers, end marks, and
// the arc-start mark written into note tokens.
//
// Document defaults: normal digit 2.4 x 3.0 mm, so H = 3: an elliptic fill is 0.3 thick,
// the other shapes 0.21; the tuplet digit box is 1.44 x 1.728.
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kvtest::ExpectRect;

constexpr float kArcTol = 1e-3f;

class ArcSymbolTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    static TrecVyx4ArcABCInfo Info(int32_t ATuplet, TVyx4ArcArrowStyle AMark = aasNone)
    {
        TrecVyx4ArcABCInfo info;
        info.TupletNumber = ATuplet;
        info.ArrowStyle = AMark;
        return info;
    }
};

void ExpectPoint(const TGPPointF &A, float X, float Y, const char *AWhat)
{
    EXPECT_NEAR(A.X, X, kArcTol) << AWhat;
    EXPECT_NEAR(A.Y, Y, kArcTol) << AWhat;
}

IGPGraphicsPath ElementPath(TVyx4Symbol &ASymbol, int32_t AIndex)
{
    TVyx4SymbolPathItems items;
    ASymbol.GetSymbolPathes(items);
    return items.at(size_t(AIndex)).APath;
}

bool HasLineSegment(const IGPGraphicsPath &APath)
{
    for (const TGPPathPoint &pt : APath->getPathData())
        if ((pt.Type & 0x7f) == PathPointTypeLine)
            return true;
    return false;
}

TEST_F(ArcSymbolTest, HeightAndThicknessFollowShapeAndLength)
{
    struct Case
    {
        TVyx4SymbolArcShape Shape;
        float Length, Height, Thickness;
    };
    const Case cases[] = {
        {assEllipseFill, 20.0f, 2.1689f, 0.3f},   // 0.28 sqrt(3) sqrt(20)
        {assEllipseStroke, 20.0f, 2.1689f, 0.21f},
        {assFlatFill, 20.0f, 1.3960f, 0.21f},     // 0.32 x 3 x 20^(1/8)
        {assFlatStroke, 3.0f, 1.1013f, 0.21f},
        {assEllipseFill, 1.0f, 0.6859f, 0.3f},    // shorter than 2 mm: as 2 mm
        {assEllipseFill, -5.0f, 0.6859f, 0.3f},
    };
    for (const Case &c : cases) {
        float h = 0.0f, t = 0.0f;
        TVyx4SymbolArc::GetArcHeightAndThickness(c.Shape, c.Length, TrecVyx4NoteStyleIndex(), h, t);
        EXPECT_NEAR(h, c.Height, kArcTol) << int(c.Shape) << " " << c.Length;
        EXPECT_NEAR(t, c.Thickness, kArcTol) << int(c.Shape) << " " << c.Length;
    }
}

TEST_F(ArcSymbolTest, WholeEllipticArcOf20mm)
{
    auto arc = TVyx4SymbolArc::Create_Full(20.0f, Info(0), assEllipseFill);
    arc->Update(true);
    EXPECT_NEAR(arc->SymbolRec.FArcHeight, 2.1689f, kArcTol);
    EXPECT_NEAR(arc->SymbolRec.FArcThickness, 0.3f, kArcTol);
    ExpectRect(arc->Bounds(), 0.0f, -2.3189f, 20.0f, 2.3189f, "bounds");
    ASSERT_EQ(arc->ElementsCount(), 1);
    // The crescent: its outer top h + d/2 above the ends, its inner top d below that,
    // its horns d/4 above and below the end points.
    const IGPGraphicsPath crescent = ElementPath(*arc, 0);
    ExpectRect(crescent->getBounds(), 0.0f, -2.3189f, 20.0f, 2.3189f + 0.075f, "crescent");
    EXPECT_FALSE(crescent->isVisible({10.0f, -2.3189f + 0.31f})); // below the inner top
    EXPECT_TRUE(crescent->isVisible({10.0f, -2.3189f + 0.29f}));

    // The stroke shape starts and ends on the end points.
    auto stroke = TVyx4SymbolArc::Create_Full(20.0f, Info(0), assEllipseStroke);
    stroke->Update(true);
    const std::vector<TGPPathPoint> pts = ElementPath(*stroke, 0)->getPathData();
    ASSERT_GE(pts.size(), 4u);
    ExpectPoint(pts.front().Pt, 0.0f, 0.0f, "start");
    ExpectPoint(pts.back().Pt, 20.0f, 0.0f, "end");
    ExpectRect(ElementPath(*stroke, 0)->getBounds(), 0.0f, -2.1689f, 20.0f, 2.1689f, "line");
}

TEST_F(ArcSymbolTest, FlatArcHasCornersOnlyWhenLongEnough)
{
    // Corners of 60 degrees need 2 R sin 60 = 3.464 h; at length 3 (h 1.1013) that is
    // 3.815 mm, so the arc is one circle; at 4 (h 1.1417, needing 3.955) it has corners.
    struct Case
    {
        float Length;
        bool bCorners;
    };
    for (const Case &c : {Case{3.0f, false}, Case{4.0f, true}, Case{20.0f, true}}) {
        auto arc = TVyx4SymbolArc::Create_Full(c.Length, Info(0), assFlatStroke);
        arc->Update(true);
        const float h = arc->SymbolRec.FArcHeight;
        const IGPGraphicsPath line = ElementPath(*arc, 0);
        EXPECT_EQ(HasLineSegment(line), c.bCorners) << c.Length;
        ExpectRect(line->getBounds(), 0.0f, -h, c.Length, h, "flat line");
        const std::vector<TGPPathPoint> pts = line->getPathData();
        ExpectPoint(pts.front().Pt, 0.0f, 0.0f, "start");
        ExpectPoint(pts.back().Pt, c.Length, 0.0f, "end");
    }

    // At the height of a 3 mm arc the corners need 3.815 mm.
    const float h3 = 1.1013f;
    EXPECT_FALSE(HasLineSegment(TVyx4SymbolArc::CreatePath_Arc_Flat_Hair_Full({0.0f, 0.0f}, 3.81f, h3, 60.0f)));
    EXPECT_TRUE(HasLineSegment(TVyx4SymbolArc::CreatePath_Arc_Flat_Hair_Full({0.0f, 0.0f}, 3.82f, h3, 60.0f)));

    // The filled flat arc is a band of the same vertical thickness everywhere.
    auto band = TVyx4SymbolArc::Create_Full(20.0f, Info(0), assFlatFill);
    band->Update(true);
    const IGPGraphicsPath fill = ElementPath(*band, 0);
    const float h = band->SymbolRec.FArcHeight; // 1.396, thickness 0.21
    EXPECT_TRUE(fill->isVisible({10.0f, -h - 0.1f}));
    EXPECT_FALSE(fill->isVisible({10.0f, -h + 0.12f}));
    EXPECT_FALSE(fill->isVisible({10.0f, -h - 0.12f}));
    ExpectRect(band->Bounds(), 0.0f, -h - 0.105f, 20.0f, h + 0.105f, "band bounds");
}

TEST_F(ArcSymbolTest, SegmentsAreFlatWithoutTupletOrMark)
{
    // A segment takes the height of the whole arc (20 mm, flat: 1.396), whatever its own
    // length; elliptic shapes are drawn flat and tuplet numbers and marks are dropped.
    auto left = TVyx4SymbolArc::Create_Left(20.0f, 8.0f, 0.5f, assEllipseFill);
    left->SymbolRec.ABCInfo.TupletNumber = 3;
    left->SymbolRec.ABCInfo.ArrowStyle = aasArrow;
    left->SetNeedUpdate(true);
    left->Update(true);
    EXPECT_TRUE(left->IsLeft());
    EXPECT_EQ(left->SymbolRec.Style.Shape, assFlatFill);
    EXPECT_EQ(left->TupletNumber(), 0);
    EXPECT_EQ(left->SymbolRec.ABCInfo.ArrowStyle, aasNone);
    EXPECT_FLOAT_EQ(left->ExtraVertOffsetCoef(), 0.5f);
    EXPECT_TRUE(left->IsForceVertLocation());
    EXPECT_NEAR(left->SymbolRec.FArcHeight, 1.3960f, kArcTol);
    EXPECT_EQ(left->ElementsCount(), 1);
    ExpectRect(left->Bounds(), 0.0f, -1.5010f, 8.0f, 1.5010f, "left");
    // It runs flat to its right end, where it is cut.
    const IGPGraphicsPath leftPath = ElementPath(*left, 0);
    ExpectRect(leftPath->getBounds(), 0.0f, -1.5010f, 8.0f, 1.5010f + 0.0525f, "left path");

    auto right = TVyx4SymbolArc::Create_Right(20.0f, 8.0f, 0.0f, assEllipseStroke);
    right->Update(true);
    EXPECT_EQ(right->SymbolRec.Style.Shape, assFlatStroke);
    ExpectRect(right->Bounds(), -8.0f, -1.5010f, 8.0f, 1.5010f, "right");
    // Its corner ends at the end point, the origin.
    const std::vector<TGPPathPoint> pts = ElementPath(*right, 0)->getPathData();
    ExpectPoint(pts.front().Pt, 0.0f, 0.0f, "right corner");
    ExpectPoint(pts.back().Pt, -8.0f, -1.3960f, "right flat end");

    // A segment shorter than 2 mm is drawn 2 mm long.
    auto tiny = TVyx4SymbolArc::Create_Left(3.0f, 0.5f, 0.0f, assFlatFill);
    tiny->Update(true);
    EXPECT_FLOAT_EQ(tiny->SymbolRec.ArcLength_LeftOrRight, 2.0f);
    EXPECT_NEAR(tiny->Bounds().Width, 2.0f, kArcTol);
}

TEST_F(ArcSymbolTest, TupletNumberInTheGap)
{
    // Length 20, number 3: box 1.44 wide, sides 2q = 20 - 1.44 - 0.864 long each.
    auto arc = TVyx4SymbolArc::Create_Full(20.0f, Info(3), assEllipseFill);
    arc->Update(true);
    ASSERT_EQ(arc->ElementsCount(), 3); // left side, right side, number
    const TGPRectF left = ElementPath(*arc, 0)->getBounds();
    const TGPRectF right = ElementPath(*arc, 1)->getBounds();
    const TGPRectF number = ElementPath(*arc, 2)->getBounds();
    // The sides mirror each other about the middle and leave it free for the number.
    EXPECT_NEAR(left.X, 0.0f, 0.08f);
    EXPECT_NEAR(left.X + right.X + right.Width, 20.0f, kArcTol);
    EXPECT_NEAR(left.Y, right.Y, kArcTol);
    EXPECT_LT(left.X + left.Width, number.X);
    EXPECT_GT(right.X, number.X + number.Width);
    // The number stands around the middle, half its box above the arc's height.
    const float h = arc->SymbolRec.FArcHeight;
    EXPECT_NEAR(number.Y + number.Height / 2.0f, -h, 0.2f);
    EXPECT_NEAR(number.X + number.Width / 2.0f, 10.0f, 0.3f);
    // With a tuplet number the bounds are the ink.
    const TGPRectF bounds = arc->Bounds();
    EXPECT_NEAR(bounds.Y, std::min({left.Y, right.Y, number.Y}), kArcTol);

    // No room for the number: nothing at all, and empty bounds.
    auto tight = TVyx4SymbolArc::Create_Full(2.0f, Info(3), assEllipseFill);
    tight->Update(true);
    EXPECT_EQ(tight->ElementsCount(), 0);
    ExpectRect(tight->Bounds(), 0.0f, 0.0f, 0.0f, 0.0f, "no room");

    // Two digits take two boxes; numbers outside 1..99 draw nothing.
    TGPRectF box;
    EXPECT_FALSE(TQvGDIPlusPath::PathIsEmpty(
        TVyx4SymbolArc::CreatePath_TupletNumber({1.0f, 2.0f}, 12, {1.44f, 1.728f}, false, box)));
    ExpectRect(box, 1.0f, 2.0f, 2.88f, 1.728f, "two digits");
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(
        TVyx4SymbolArc::CreatePath_TupletNumber({1.0f, 2.0f}, 100, {1.44f, 1.728f}, false, box)));
    ExpectRect(box, 0.0f, 0.0f, 0.0f, 0.0f, "100");
}

TEST_F(ArcSymbolTest, EndMarks)
{
    struct Case
    {
        TVyx4ArcArrowStyle Mark;
        int32_t Elements;
    };
    for (const Case &c : {Case{aasNone, 1}, Case{aasArrow, 2}, Case{aasDot, 2}, Case{aasArrowAndDot, 3},
                          Case{aasHorzLine, 2}}) {
        auto arc = TVyx4SymbolArc::Create_Full(24.0f, Info(0, c.Mark), assEllipseFill);
        arc->Update(true);
        EXPECT_EQ(arc->ElementsCount(), c.Elements) << int(c.Mark);
    }

    // Length 24 is c = 10 digit widths: c^(1/4) = 1.7783.
    const float g = 1.7783f;
    const std::vector<TGPPointF> arrow = TVyx4SymbolArc::_CreateArrow(24.0f, true);
    ASSERT_EQ(arrow.size(), 4u);
    ExpectPoint(arrow[1], 24.0f, 0.0f, "tip");
    const float m = 1.8f * g; // barbs at 25 +- 22 degrees behind the tip
    ExpectPoint(arrow[0], 24.0f - m * std::cos(47.0f * 3.14159265f / 180.0f),
                -m * std::sin(47.0f * 3.14159265f / 180.0f), "barb 1");
    ExpectPoint(arrow[2], 24.0f - m * std::cos(3.0f * 3.14159265f / 180.0f),
                -m * std::sin(3.0f * 3.14159265f / 180.0f), "barb 2");
    ExpectPoint(arrow[3], 24.0f - 0.6f * m * std::cos(25.0f * 3.14159265f / 180.0f),
                -0.6f * m * std::sin(25.0f * 3.14159265f / 180.0f), "notch");

    const float h = 2.5f;
    const float d = 0.4f * g * 2.4f;
    ExpectRect(TVyx4SymbolArc::_CreateDot(24.0f, h)->getBounds(), 12.0f - d / 2.0f, -h - d / 2.0f, d, d, "dot");
    const float bar = 1.5f * g;
    ExpectRect(TVyx4SymbolArc::_CreateHorzLine(24.0f)->getBounds(), 24.0f - bar, -0.09f, bar, 0.18f, "bar");
}

// The outlines of every element, point by point.
std::vector<std::vector<TGPPathPoint>> Outlines(TVyx4Symbol &ASymbol)
{
    TVyx4SymbolPathItems items;
    ASymbol.GetSymbolPathes(items);
    std::vector<std::vector<TGPPathPoint>> outlines;
    for (const TrecVyx4SymbolPathItem &item : items)
        outlines.push_back(item.APath->getPathData());
    return outlines;
}

void ExpectSameOutlines(const std::vector<std::vector<TGPPathPoint>> &A,
                        const std::vector<std::vector<TGPPathPoint>> &B, const char *AWhat)
{
    ASSERT_EQ(A.size(), B.size()) << AWhat;
    for (size_t e = 0; e < A.size(); ++e) {
        ASSERT_EQ(A[e].size(), B[e].size()) << AWhat << " element " << e;
        for (size_t i = 0; i < A[e].size(); ++i) {
            EXPECT_EQ(A[e][i].Pt.X, B[e][i].Pt.X) << AWhat << " element " << e << " point " << i;
            EXPECT_EQ(A[e][i].Pt.Y, B[e][i].Pt.Y) << AWhat << " element " << e << " point " << i;
            EXPECT_EQ(A[e][i].Type, B[e][i].Type) << AWhat << " element " << e << " point " << i;
        }
    }
}

TEST_F(ArcSymbolTest, AnArcBuiltAgainHasTheSameOutlineOfItsOwn)
{
    // A tuplet arc with an end mark: every kind of element an arc draws.
    auto first = TVyx4SymbolArc::Create_Full(21.5f, Info(5, aasArrowAndDot), assEllipseFill);
    first->Update(true);
    const auto outlines = Outlines(*first);
    ASSERT_EQ(outlines.size(), 5u); // two sides, the number, the arrow and the dot

    auto again = TVyx4SymbolArc::Create_Full(21.5f, Info(5, aasArrowAndDot), assEllipseFill);
    again->Update(true);
    ExpectSameOutlines(outlines, Outlines(*again), "built again");

    // A symbol's own paths may be changed (moved, drawn with another fill rule) without
    // changing the next arc of the same numbers.
    TVyx4SymbolPathItems items;
    first->GetSymbolPathes(items);
    for (const TrecVyx4SymbolPathItem &item : items)
        TQvGDIPlusPath::PathTranslate(item.APath, 7.0f, -3.0f);
    auto third = TVyx4SymbolArc::Create_Full(21.5f, Info(5, aasArrowAndDot), assEllipseFill);
    third->Update(true);
    ExpectSameOutlines(outlines, Outlines(*third), "after the first one moved");
    EXPECT_NE(Outlines(*first)[0][0].Pt.X, outlines[0][0].Pt.X);

    // Cleared glyphs are built afresh, to the same outline.
    MusicFont().CachedCoreCharPathArray_Clear();
    auto fourth = TVyx4SymbolArc::Create_Full(21.5f, Info(5, aasArrowAndDot), assEllipseFill);
    fourth->Update(true);
    ExpectSameOutlines(outlines, Outlines(*fourth), "after the glyph cache was cleared");

    // Other numbers, another outline.
    auto longer = TVyx4SymbolArc::Create_Full(21.75f, Info(5, aasArrowAndDot), assEllipseFill);
    longer->Update(true);
    EXPECT_NE(Outlines(*longer)[0].back().Pt.X, outlines[0].back().Pt.X);
}

TEST_F(ArcSymbolTest, WritesArcStartMarks)
{
    struct Case
    {
        int32_t Tuplet, Duration;
        float Offset;
        TVyx4ArcArrowStyle Mark;
        const char *Text;
    };
    const Case cases[] = {
        {0, 0, 0.0f, aasNone, "("},
        {0, 4, 0.0f, aasNone, "("}, // a duration without tuplet is not written
        {0, 0, -1.5f, aasNone, "{(,-1.50}"},
        {3, 0, 0.0f, aasNone, "{(3}"},
        {3, 2, 0.0f, aasNone, "{(3:2}"},
        {3, 2, 0.25f, aasNone, "{(3:2,0.25}"},
        {0, 0, 0.0f, aasDot, "{(0:0,0.00,2}"},
    };
    for (const Case &c : cases) {
        TrecVyx4ArcABCInfo info;
        info.TupletNumber = c.Tuplet;
        info.Duration = c.Duration;
        info.ExtraVertOffsetCoef = c.Offset;
        info.ArrowStyle = c.Mark;
        EXPECT_EQ(info.ToABCText_ArcStarting(), QString::fromUtf8(c.Text));
    }
}

TEST_F(ArcSymbolTest, ArcListItem)
{
    TrecVyx4ArcInfoItem item;
    item.LineIndex_Start = 4;
    item.bWrap = true;
    item.AttachIndex_Left = 7;
    item.SetToDefault();
    EXPECT_EQ(item.LineIndex_Start, 4); // line indexes stay
    EXPECT_FALSE(item.bWrap);
    EXPECT_EQ(item.GetAttachIndex(), -1);
    item.bWrap = true;
    item.AttachIndex_Left = 7;
    item.AttachIndex_Full = 2;
    EXPECT_EQ(item.GetAttachIndex(), 7);
    item.ABCInfo.TupletNumber = 3;
    EXPECT_TRUE(item.WithTuplet());
    EXPECT_FALSE(item.IsForceVertLocation());
}

} // namespace
