/*
 * Checks symbol elements and the path items they exchange, using bounds, pixels and pointer
 * identity as evidence. Two helpers build fresh GpPath objects, which go either into a fill or
 * stroke element or straight into an item list through the SymbolPathes functions. An element
 * copies the path it is given, while an item shares the path it is given, so a transform of a list
 * reaches whoever owns the paths. Keep that difference in mind when changing either side, as
 * several tests depend on it.
 */
#include "notation/Vyx4.Symbol.Common.Element.h"

#include "platform/gp/GpBitmap.h"

#include "support/GeomExpect.h"

#include <gtest/gtest.h>

namespace {

IGPGraphicsPath Rect(float x, float y, float w, float h)
{
    IGPGraphicsPath p = GpPath::create();
    p->addRectangle(x, y, w, h);
    return p;
}

// Both ends share one y, so the path's own box has zero height and any pen width added to it would
// show.
IGPGraphicsPath HorzLine(float x1, float x2, float y)
{
    IGPGraphicsPath p = GpPath::create();
    p->addLine(x1, y, x2, y);
    return p;
}

using kvtest::ExpectRect;

TEST(SymbolElement, FillWithoutPathHasZeroBoxAndDrawsNothing)
{
    TVyx4SymbolElementFillPath e(nullptr);
    // The box starts with non-zero values, so the zeros below must have been written by
    // GetBlackBox and not left over.
    TGPRectF box(5, 5, 5, 5);
    e.GetBlackBox(box);
    ExpectRect(box, 0, 0, 0, 0, 1e-4);

    IGPBitmap bmp = GpBitmap::create(8, 8);
    IGPGraphics g = GpGraphics::forImage(bmp);
    g->clear(0xFFFFFFFF);
    e.Draw(g, 0xFF000000);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(bmp->getPixel(x, y), 0xFFFFFFFFu);
    TVyx4SymbolPathItems items;
    e.AddToSymbolPathes(items);
    // An element without a path still adds one item, whose path is null, so code that walks such a
    // list must expect a null APath.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].APath);
}

TEST(SymbolElement, BlackBoxIgnoresThePen)
{
    // With the 0.5 pen counted, the box would run from y 1.75 to 2.25; the expected height of 0
    // shows that only the geometry is measured.
    TVyx4SymbolElementStrokePath line(HorzLine(1.0f, 4.0f, 2.0f), 0.5f, false, 0, 0);
    TGPRectF box;
    line.GetBlackBox(box);
    ExpectRect(box, 1.0f, 2.0f, 3.0f, 0.0f, 1e-4);

    TVyx4SymbolElementFillPath fill(Rect(-1.0f, -2.0f, 3.0f, 4.0f));
    fill.GetBlackBox(box);
    ExpectRect(box, -1.0f, -2.0f, 3.0f, 4.0f, 1e-4);
}

TEST(SymbolElement, ElementsKeepTheirOwnCopyWhileItemsShareThePath)
{
    IGPGraphicsPath built = Rect(0, 0, 1, 1);
    TVyx4SymbolElementFillPath e(built);
    // Had the element kept the caller's pointer, its box would now be 6 by 6 instead of 1 by 1.
    built->addRectangle(5, 5, 1, 1); // the builder goes on with its path
    TGPRectF box;
    e.GetBlackBox(box);
    ExpectRect(box, 0, 0, 1, 1, 1e-4);

    // Items hand the element's own path out, so moving them moves what the element holds.
    TVyx4SymbolPathItems items;
    e.AddToSymbolPathes(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].APath, e.Path());
    IGPMatrix m = std::make_shared<GpMatrix>();
    m->translate(2.0f, 3.0f);
    SymbolPathes_Transform(items, m);
    e.GetBlackBox(box);
    ExpectRect(box, 2, 3, 1, 1, 1e-4);
}

TEST(SymbolElement, StrokeRoundTripKeepsKindWidthAndDashing)
{
    const struct
    {
        bool dashed;
        // The last row uses lengths other than 1.2 and 0.9, the defaults checked below, so a round
        // trip that fell back on those defaults would fail.
        float solid, gap;
    } rows[] = {{false, 0.0f, 0.0f}, {true, 1.2f, 0.9f}, {true, 2.0f, 3.0f}};
    for (const auto &row : rows) {
        TVyx4SymbolElementStrokePath e(HorzLine(0, 1, 0), 0.35f, row.dashed, row.solid, row.gap);
        TVyx4SymbolPathItems items;
        e.AddToSymbolPathes(items);
        ASSERT_EQ(items.size(), 1u);
        const TrecVyx4SymbolPathItem &it = items[0];
        EXPECT_TRUE(it.IsStroke());
        EXPECT_EQ(it.IsDashed(), row.dashed);
        EXPECT_FLOAT_EQ(it.PenWidth, 0.35f);
        EXPECT_FLOAT_EQ(it.DashPatternLength_Solid, row.solid);
        EXPECT_FLOAT_EQ(it.DashPatternLength_Gap, row.gap);
    }
    // Create_Dashed takes no dash lengths and supplies 1.2 and 0.9 itself, while Create_Solid
    // leaves both at 0.
    const auto dashed = TVyx4SymbolElementStrokePath::Create_Dashed(HorzLine(0, 1, 0), 0.2f);
    EXPECT_TRUE(dashed->IsDashed());
    EXPECT_FLOAT_EQ(dashed->PenWidth(), 0.2f);
    EXPECT_FLOAT_EQ(dashed->DashPatternLength_Solid(), 1.2f);
    EXPECT_FLOAT_EQ(dashed->DashPatternLength_Gap(), 0.9f);
    const auto solid = TVyx4SymbolElementStrokePath::Create_Solid(HorzLine(0, 1, 0), 0.3f);
    EXPECT_FALSE(solid->IsDashed());
    EXPECT_FLOAT_EQ(solid->DashPatternLength_Solid(), 0.0f);
    EXPECT_FLOAT_EQ(solid->DashPatternLength_Gap(), 0.0f);
}

TEST(SymbolElement, FillUsesTheWindingRule)
{
    // Two rectangles drawn the same way round: the alternate rule would leave the inner
    // one as a hole, which a glyph outline must not have.
    IGPGraphicsPath p = Rect(0.0f, 0.0f, 8.0f, 8.0f);
    p->addRectangle(2.0f, 2.0f, 4.0f, 4.0f);
    // The alternate rule is set on the caller's path, so the result shows that the element does
    // not fill by the mode it was handed.
    p->setFillMode(FillModeAlternate);
    TVyx4SymbolElementFillPath e(p);
    IGPBitmap bmp = GpBitmap::create(8, 8);
    IGPGraphics g = GpGraphics::forImage(bmp);
    g->clear(0xFFFFFFFF);
    e.Draw(g, 0xFF000000);
    // Pixel (4, 4) lies in both rectangles and would stay white under the alternate rule; pixel
    // (1, 1) lies in the outer one only and is black under either rule.
    EXPECT_EQ(bmp->getPixel(4, 4), 0xFF000000u);
    EXPECT_EQ(bmp->getPixel(1, 1), 0xFF000000u);
}

TEST(SymbolPathes, TransformMovesTheBuildersOwnPaths)
{
    IGPGraphicsPath fill = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    IGPGraphicsPath line = HorzLine(0.0f, 2.0f, 0.0f);
    TVyx4SymbolPathItems items;
    SymbolPathes_InitFill(fill, items);
    SymbolPathes_AddStroke_Solid(items, line, 0.3f);
    EXPECT_EQ(items[0].APath, fill);
    IGPMatrix m = std::make_shared<GpMatrix>();
    m->scale(2.0f, 2.0f);
    // Appending puts the shift after the scale, so x becomes 2x + 1 and the unit square spans 1 to
    // 3. Prepending would double the shift and start it at 2.
    m->translate(1.0f, 0.0f, MatrixOrderAppend);
    SymbolPathes_Transform(items, m);
    // The bounds are read from the paths built above, not from the items, to show that the
    // transform works in place.
    ExpectRect(fill->getBounds(), 1.0f, 0.0f, 2.0f, 2.0f, 1e-4);
    ExpectRect(line->getBounds(), 1.0f, 0.0f, 4.0f, 0.0f, 1e-4);
    SymbolPathes_Transform(items, nullptr); // no matrix: nothing moves
    ExpectRect(fill->getBounds(), 1.0f, 0.0f, 2.0f, 2.0f, 1e-4);
}

TEST(SymbolPathes, InitAddAndJoin)
{
    TVyx4SymbolPathItems items;
    SymbolPathes_InitStroke_Dashed(HorzLine(0, 2, 0), items, 0.3f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].IsDashed());
    EXPECT_FLOAT_EQ(items[0].DashPatternLength_Solid, 1.2f);
    EXPECT_FLOAT_EQ(items[0].DashPatternLength_Gap, 0.9f);

    // An Init function replaces what the list held, so the dashed stroke is gone and the size
    // stays 1.
    SymbolPathes_InitFill(Rect(0, 0, 1, 1), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].IsStroke());

    // The Add functions drop both an empty path and a null one, unlike an element without a path,
    // which adds its item all the same.
    SymbolPathes_AddFill(items, GpPath::create());
    SymbolPathes_AddFill(items, nullptr);
    SymbolPathes_AddStroke_Solid(items, GpPath::create(), 0.2f);
    EXPECT_EQ(items.size(), 1u);

    SymbolPathes_AddStroke_Solid(items, HorzLine(3, 6, 4), 0.2f);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[1].IsStroke());
    EXPECT_FALSE(items[1].IsDashed());
    EXPECT_FLOAT_EQ(items[1].PenWidth, 0.2f);

    IGPGraphicsPath joined;
    SymbolPathes_ToPath(items, joined);
    ASSERT_TRUE(joined);
    // The joined path holds the points of both items: the unit square and the line from x 3 to 6
    // at y 4 together span 6 by 4.
    EXPECT_EQ(joined->pointCount(), items[0].APath->pointCount() + items[1].APath->pointCount());
    ExpectRect(joined->getBounds(), 0, 0, 6, 4, 1e-4);
    EXPECT_NE(joined, items[0].APath);

    SymbolPathes_InitStroke_Solid(HorzLine(0, 1, 0), items, 0.4f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].IsStroke());
    EXPECT_FALSE(items[0].bDashed);
    EXPECT_FLOAT_EQ(items[0].DashPatternLength_Solid, 0.0f);
}

} // namespace
