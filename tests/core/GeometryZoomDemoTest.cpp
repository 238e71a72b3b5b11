/*
 * Checks rectangle and point arithmetic, the zoom levels, and the lookup of demo documents by row,
 * index and name. Rectangles are written as x, y, width and height, so a right or bottom edge has
 * to be added up when reading an expected value. A zoom level's ordinal picks its factor, and a
 * demo index is a list row with the separator rows left out. The demo tests run under a shared
 * fixture, while the others work on local values.
 */
#include "core/Vyx4.Basic.Common.h"
#include "platform/shell/ProgramFolder.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include "support/GeomExpect.h"
#include "support/QtPrinters.h"

namespace {

using kvtest::ExpectRect;

TEST(GPRect, EdgesAndCorners)
{
    // Moving one side keeps the opposite side in place. Left 10 to 15 leaves the right edge at 40,
    // so the width drops to 25; right to 50 then gives 50 - 15 = 35.
    TGPRectF r(10, 20, 30, 40);
    GPRect_SetLeft(r, 15);
    ExpectRect(r, {15, 20, 25, 40}, 1e-4);
    GPRect_SetRight(r, 50);
    ExpectRect(r, {15, 20, 35, 40}, 1e-4);
    EXPECT_EQ(GPRect_GetCenter(TGPRectF(10, 20, 30, 40)), TGPPointF(25, 40));
    EXPECT_EQ(GPRect_GetRightBottom(TGPRectF(10, 20, 30, 40)), TGPPointF(40, 60));
    ExpectRect(GPRect_Offset(TGPRectF(1, 2, 3, 4), TGPPointF(10, 20)), {11, 22, 3, 4}, 1e-4);
    ExpectRect(GPRect_RelativeTo(TGPRectF(11, 22, 3, 4), TGPPointF(10, 20)), {1, 2, 3, 4}, 1e-4);
    // The points may come in any order: the smaller x and y make the corner (2, 1), and the
    // differences 5 - 2 and 7 - 1 make the size.
    ExpectRect(GPRect_FromTwoPoints(TGPPointF(5, 1), TGPPointF(2, 7)), {2, 1, 3, 6}, 1e-4);
    GPRect_Clear(r);
    ExpectRect(r, {0, 0, 0, 0}, 1e-4);
    EXPECT_TRUE(GPRect_IsEmptyArea(r));
    EXPECT_TRUE(GPRect_IsPortrait(TGPRectF(0, 0, 210, 297)));
    // A height only 0.005 above the width still counts as square, so float noise does not turn a
    // page to portrait.
    EXPECT_FALSE(GPRect_IsPortrait(TGPRectF(0, 0, 10, 10.005f)));
    EXPECT_FALSE(GPRect_IsPortrait(TGPRectF(0, 0, 297, 210)));
}

TEST(GPRect, ContainsWithTolerance)
{
    const TGPRectF r(0, 0, 10, 5);
    struct Case { TGPPointF p; bool in; };
    const Case cases[] = {
        {{0, 0}, true},       {{10, 5}, true},       {{10.05f, 2}, true}, // outside by half the tolerance
        {{10.2f, 2}, false},  {{-0.05f, -0.05f}, true}, {{5, 5.2f}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GPRect_ContainsPt(r, c.p, 0.1f), c.in) << c.p.X << "," << c.p.Y;
    // A rectangle without area contains nothing, not even its own corner.
    EXPECT_FALSE(GPRect_ContainsPt(TGPRectF(1, 1, 0, 5), TGPPointF(1, 1), 0.1f));
    // The right edge is 1 + 9.05 = 10.05, past r's 10 but within the tolerance of 0.1. In the next
    // check it is 10.5, which is too far.
    EXPECT_TRUE(GPRect_ContainsRect(r, TGPRectF(1, 1, 9.05f, 4), 0.1f));
    EXPECT_FALSE(GPRect_ContainsRect(r, TGPRectF(1, 1, 9.5f, 4), 0.1f));
    // Position and size are compared field by field: the differences of 0.005 pass at tolerance
    // 0.01, the 0.02 in width below does not.
    EXPECT_TRUE(GPRect_SameRect(TGPRectF(1, 1, 2, 2), TGPRectF(1.005f, 1, 2, 1.995f), 0.01f));
    EXPECT_FALSE(GPRect_SameRect(TGPRectF(1, 1, 2, 2), TGPRectF(1, 1, 2.02f, 2), 0.01f));
}

TEST(GPRect, Distances)
{
    const TGPRectF r(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(GPRect_DistanceX(r, TGPPointF(-3, 5)), 3);
    EXPECT_FLOAT_EQ(GPRect_DistanceX(r, TGPPointF(14, 5)), 4);
    // The y of 50 plays no part here: between the left and right edges the horizontal distance is
    // 0, however far off the point is vertically.
    EXPECT_FLOAT_EQ(GPRect_DistanceX(r, TGPPointF(5, 50)), 0);
    EXPECT_FLOAT_EQ(GPRect_DistanceY(r, TGPPointF(5, 13)), 3);
    // The nearest point is the corner (10, 10), so the distance is the hypotenuse of 3 and 4.
    EXPECT_FLOAT_EQ(GPRect_DistanceToPt(r, TGPPointF(13, 14)), 5);
    EXPECT_FLOAT_EQ(GPRect_DistanceToPt(r, TGPPointF(3, 4)), 0);
    // The result is the largest of the four gaps between the edges: left 1, top 2, right 4, bottom
    // 10 - 7 = 3.
    EXPECT_FLOAT_EQ(GPRect_MaxInset(r, TGPRectF(1, 2, 5, 5)), 4); // right: 10 - 6
    // An inner rectangle without width gives 0 instead of a gap.
    EXPECT_FLOAT_EQ(GPRect_MaxInset(r, TGPRectF(1, 2, 0, 5)), 0);
}

TEST(GPRect, Unions)
{
    // The first flag leaves the horizontal extent out of the union, the second the vertical one.
    // Starting from an empty rectangle there is no extent to keep, so the left-out direction
    // shrinks to a 0.01 sliver in the middle of the other rectangle: x = 10 + 4 / 2 = 12. The
    // sliver keeps the area above zero, as a rectangle without area counts as empty.
    TGPRectF r;
    GPRect_UnionWith(r, TGPRectF(10, 10, 4, 2), true, false);
    ExpectRect(r, {12, 10, 0.01f, 2}, 1e-4);
    r = TGPRectF();
    GPRect_UnionWith(r, TGPRectF(10, 10, 4, 2), false, true);
    ExpectRect(r, {10, 11, 4, 0.01f}, 1e-4);
    r = TGPRectF(0, 0, 1, 1);
    GPRect_UnionWith(r, TGPRectF(10, 10, 4, 2), false, false);
    ExpectRect(r, {0, 0, 14, 12}, 1e-4);
    r = TGPRectF(0, 0, 1, 1);
    // With a rectangle that has area, the left-out direction keeps its old extent: the height
    // stays 1 while the width grows to 10 + 4 = 14.
    GPRect_UnionWith(r, TGPRectF(10, 10, 4, 2), false, true);
    ExpectRect(r, {0, 0, 14, 1}, 1e-4);
    r = TGPRectF(0, 0, 1, 1);
    GPRect_UnionWith(r, TGPRectF(10, 10, 0, 2), false, false); // empty other: nothing
    ExpectRect(r, {0, 0, 1, 1}, 1e-4);
    // With both directions left out nothing can grow, so r stays as it was.
    GPRect_UnionWith(r, TGPRectF(10, 10, 4, 2), true, true);
    ExpectRect(r, {0, 0, 1, 1}, 1e-4);
    ExpectRect(GPRect_Union(TGPRectF(0, 0, 1, 1), TGPRectF(5, -2, 1, 1)), {0, -2, 6, 3}, 1e-4);
}

TEST(GPPoint, Arithmetic)
{
    EXPECT_EQ(GPPoint_Add(TGPPointF(1, 2), TGPPointF(3, 4)), TGPPointF(4, 6));
    EXPECT_EQ(GPPoint_Add2(TGPPointF(1, 2), TGPPointF(3, 4)), TGPPointF(4, 6));
    TGPPointF p(1, 2);
    GPPoint_Scale(p, 3);
    EXPECT_EQ(p, TGPPointF(3, 6));
    // This returns a new point and leaves p at (3, 6), which the offset below starts from;
    // GPPoint_Scale above changed p itself.
    EXPECT_EQ(GPPoint_ScaleXY(p, 2, 0.5f), TGPPointF(6, 3));
    EXPECT_EQ(GPPoint_ScaleBySize(TGPPointF(-0.5f, -2.5f), TGPSizeF(2.4f, 3.0f)), TGPPointF(-1.2f, -7.5f));
    GPPoint_Offset(p, 1, -1);
    EXPECT_EQ(p, TGPPointF(4, 5));
    GPPoint_OffsetX(p, 1);
    GPPoint_OffsetY(p, 2);
    EXPECT_EQ(p, TGPPointF(5, 7));
    EXPECT_EQ(GPPoint_ShiftedX(p, -5), TGPPointF(0, 7));
    // Halves go to the even neighbour: 2.5 gives 2 and -3.5 gives -4.
    EXPECT_EQ(GPPoint_ToPoint(TGPPointF(2.5f, -3.5f)), (TPoint{2, -4}));
    // Values beyond the integer range stop at its limits, since a plain cast of such a float would
    // be undefined.
    EXPECT_EQ(GPPoint_ToPoint(TGPPointF(1e20f, -1e20f)), (TPoint{INT32_MAX, INT32_MIN}));
    float x = 2;
    Single_IncBy(x, 0.5f);
    Single_ScaleBy(x, 2);
    EXPECT_FLOAT_EQ(x, 5);

    TrecVyx4GraphicsTransformInfo info;
    GraphicsTransformInfo_Offset(info, TGPPointF(3, -2));
    EXPECT_EQ(info.Location, TGPPointF(3, -2));
    info.Location = TGPPointF(10, 10);
    // Location moves towards the centre as the scale grows. Its distance to the centre halves from
    // (10, 20) to (5, 10) when the scale becomes 2, so distance times scale, the place on screen,
    // is unchanged.
    info.ZoomAtCenter(TGPPointF(20, 30), 2.0f); // the centre stays where it shows
    EXPECT_EQ(info.Location, TGPPointF(15, 20));
    EXPECT_EQ(info.Scale, 2.0f);
    // A scale of zero is refused and the old one stays.
    info.ZoomAtCenter(TGPPointF(0, 0), 0.0f);
    EXPECT_EQ(info.Scale, 2.0f);
}

TEST(ViewScaleLevel, Factors)
{
    const float factors[] = {0.25f, 0.5f, 0.75f, 1, 1.5f, 2, 5};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ViewScaleLevel_ToFactor(TVyx4ViewScaleLevel(i)), factors[i]);
    // An ordinal past the last level falls back to 100 percent.
    EXPECT_EQ(ViewScaleLevel_ToFactor(TVyx4ViewScaleLevel(7)), 1.0f);
    TVyx4ViewScaleLevel l = vslPercent100;
    EXPECT_FALSE(EnumFromOrd(7, l));
    EXPECT_TRUE(EnumFromOrd(6, l));
    EXPECT_EQ(l, vslPercent500);

    // A near match is enough: 0.77 is taken as 0.75, whereas 1.2 is 0.2 away from its nearest
    // level and finds none.
    EXPECT_TRUE(ViewScaleLevel_FindExact(l, 0.77f));
    EXPECT_EQ(l, vslPercent75);
    EXPECT_FALSE(ViewScaleLevel_FindExact(l, 1.2f));

    // Expected levels for a free factor. "from" is the lowest level not below the factor, or the
    // top level when there is none. "in" is the first level above the factor, again stopping at
    // the top. "out" is the level before "from", stopping at the bottom: 3.0 lies between 200 and
    // 500 percent, so "from" is 500 and "out" is 200.
    struct Case { float f; TVyx4ViewScaleLevel from, in, out; };
    const Case cases[] = {
        {1.0f, vslPercent100, vslPercent150, vslPercent75},
        {1.2f, vslPercent150, vslPercent150, vslPercent100},
        {0.25f, vslPercent25, vslPercent50, vslPercent25},
        {0.1f, vslPercent25, vslPercent25, vslPercent25},
        {5.0f, vslPercent500, vslPercent500, vslPercent200},
        {9.0f, vslPercent500, vslPercent500, vslPercent200},
        {3.0f, vslPercent500, vslPercent500, vslPercent200},
        {0.6f, vslPercent75, vslPercent75, vslPercent50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f);
        ViewScaleLevel_FromFactor(l, c.f);
        EXPECT_EQ(l, c.from);
        ViewScaleLevel_ZoomInFromFactor(l, c.f);
        EXPECT_EQ(l, c.in);
        ViewScaleLevel_ZoomOutFromFactor(l, c.f);
        EXPECT_EQ(l, c.out);
    }
}

// Adds nothing of its own; deriving from GlobalStateTest runs that fixture's set-up and tear-down
// around the tests below.
class DemoDoc : public kvtest::GlobalStateTest
{
};

TEST_F(DemoDoc, ListAndIndexes)
{
    const QStringList &list = DemoDoc_List();
    // This has to stop the test on a wrong size, as the checks below index the list up to row 26.
    ASSERT_EQ(list.size(), 27);
    for (int i : {2, 8, 16, 21, 23})
        EXPECT_EQ(list[i], QStringLiteral("---")) << i;
    EXPECT_TRUE(list[0].startsWith(QStringLiteral("Kelvora练习曲-歌曲-")));
    EXPECT_TRUE(list[1].startsWith(QStringLiteral("Kelvora练习曲-重唱-")));
    EXPECT_EQ(list[3], QStringLiteral("Kelvora介绍-功能简介"));
    EXPECT_EQ(list[7], QStringLiteral("Kelvora介绍-器乐谱综合示范"));
    for (int i = 9; i <= 15; ++i)
        EXPECT_TRUE(list[i].startsWith(QStringLiteral("Kelvora示范曲-歌曲-"))) << i;
    for (int i = 17; i <= 20; ++i)
        EXPECT_TRUE(list[i].startsWith(QStringLiteral("Kelvora示范曲-合唱-"))) << i;
    EXPECT_TRUE(list[22].startsWith(QStringLiteral("Kelvora示范曲-京剧-")));
    EXPECT_TRUE(list[24].endsWith(QStringLiteral("(二胡)")));
    EXPECT_TRUE(list[25].endsWith(QStringLiteral("(钢琴)")));
    EXPECT_TRUE(list[26].endsWith(QStringLiteral("(陶笛)")));

    // 22 documents: demo index 21 is the last entry of the list.
    struct Case { int list, demo; };
    // The demo index is the row minus the separators before it. Row 17 has three of them (2, 8 and
    // 16), giving 14; row 26 has all five, giving 21.
    const Case pairs[] = {{0, 0}, {1, 1}, {3, 2}, {7, 6}, {9, 7}, {15, 13}, {17, 14}, {20, 17}, {22, 18}, {24, 19}, {26, 21}};
    for (const Case &c : pairs) {
        EXPECT_EQ(DemoDoc_ListIndexToDemoIndex(c.list), c.demo) << c.list;
        EXPECT_EQ(DemoDoc_DemoIndexToListIndex(c.demo), c.list) << c.demo;
    }
    // Separator rows, the row just past the end and a negative row have no document.
    for (int i : {2, 8, 16, 21, 23, 27, -1})
        EXPECT_EQ(DemoDoc_ListIndexToDemoIndex(i), -1) << i;
    EXPECT_EQ(DemoDoc_DemoIndexToListIndex(22), -1);
    EXPECT_EQ(DemoDoc_DemoIndexToListIndex(-1), -1);
}

TEST_F(DemoDoc, FileNames)
{
    // Shipped with the program: never in the user's program folder.
    const QString home = plat::shell::InstalledDataFolder();
    EXPECT_NE(home, plat::shell::ProgramFolder());
    EXPECT_EQ(DemoDoc_GetFolder(), home + QStringLiteral("demo/"));
    EXPECT_EQ(DemoDoc_MakeFileName(QStringLiteral("abc")), home + QStringLiteral("demo/abc.vyxabc"));
    // Demo index 2 is row 3, because row 2 is a separator.
    EXPECT_EQ(DemoDoc_GetFileName(2), home + QStringLiteral("demo/Kelvora介绍-功能简介.vyxabc"));
    EXPECT_EQ(DemoDoc_GetFileName(22), QString());
    EXPECT_EQ(DemoDoc_GetFileName(21), DemoDoc_MakeFileName(DemoDoc_List()[26]));

    EXPECT_TRUE(DemoDoc_IsDemoFile(DemoDoc_GetFileName(5)));
    // The comparison with the demo files ignores case, unlike the search by name further down.
    EXPECT_TRUE(DemoDoc_IsDemoFile(DemoDoc_GetFileName(0).replace(QStringLiteral("Kelvora"), QStringLiteral("KELVORA"))));
    EXPECT_FALSE(DemoDoc_IsDemoFile(QString()));
    EXPECT_FALSE(DemoDoc_IsDemoFile(home + QStringLiteral("demo/---.vyxabc")));

    EXPECT_EQ(DemoDoc_FindListIndex(QString()), -1);
    EXPECT_EQ(DemoDoc_FindListIndex(QStringLiteral("播放功能")), 4);
    EXPECT_EQ(DemoDoc_FindListIndex(QStringLiteral("kelvora")), -1); // case-sensitive
    // Five rows hold this text; the search returns the first of them.
    EXPECT_EQ(DemoDoc_FindListIndex(QStringLiteral("---")), 2);
    // The name is found in row 4, which becomes demo index 3 after the separator at row 2 is taken
    // off.
    EXPECT_EQ(DemoDoc_GetFileNameFromName(QStringLiteral("播放功能")), DemoDoc_GetFileName(3));
    EXPECT_EQ(DemoDoc_GetFileNameFromName(QStringLiteral("---")), QString()); // a separator is no document
    EXPECT_EQ(DemoDoc_GetFileNameFromName(QStringLiteral("no such song")), QString());
}

TEST(VyxAbcFileName, Extension)
{
    // The name must end in ".vyxabc" in whatever case. The "@" fails because the dot has to stand
    // directly before the letters, and an extension on a folder or before ".bak" does not count.
    EXPECT_TRUE(IsVyxAbcFileName(QStringLiteral("/home/a/song.vyxabc")));
    EXPECT_TRUE(IsVyxAbcFileName(QStringLiteral("Song.VyxAbc")));
    EXPECT_TRUE(IsVyxAbcFileName(QStringLiteral("C:\\scores\\x.y.VYXABC")));
    EXPECT_FALSE(IsVyxAbcFileName(QStringLiteral("template.@vyxabc")));
    EXPECT_FALSE(IsVyxAbcFileName(QStringLiteral("/home/a.vyxabc/song")));
    EXPECT_FALSE(IsVyxAbcFileName(QStringLiteral("song.vyxabc.bak")));
    EXPECT_FALSE(IsVyxAbcFileName(QString()));
}

} // namespace
