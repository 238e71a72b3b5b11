/*
 * Checks the matrix by sending single points through it and comparing where they land, chiefly to
 * fix the order in which combined operations act.
 */
#include "platform/gp/GpMatrix.h"

#include <gtest/gtest.h>

namespace {

void expectPt(const TGPPointF &p, float x, float y, float eps = 1e-4f)
{
    EXPECT_NEAR(p.X, x, eps);
    EXPECT_NEAR(p.Y, y, eps);
}

TEST(GpMatrix, OperationsArePrependedUnlessAskedToAppend)
{
    GpMatrix pre;
    pre.translate(10, 5);
    pre.scale(2, 2); // acts first
    // Prepended, the scale gives (2, 2) and the move then (12, 7); appended below, the move gives
    // (11, 6) and the scale then (22, 12).
    expectPt(pre.transformPoint({1, 1}), 12, 7);

    GpMatrix app;
    app.translate(10, 5);
    app.scale(2, 2, MatrixOrderAppend); // acts last
    expectPt(app.transformPoint({1, 1}), 22, 12);

    GpMatrix a;
    a.translate(3, 0);
    GpMatrix b;
    b.scale(2, 1);
    GpMatrix m = a;
    m.multiply(b); // b first
    expectPt(m.transformPoint({1, 0}), 5, 0);
    m = a;
    m.multiply(b, MatrixOrderAppend); // b last
    expectPt(m.transformPoint({1, 0}), 8, 0);
}

TEST(GpMatrix, RotateShearAndElementsFollowGdiPlus)
{
    GpMatrix r;
    r.rotate(90); // clockwise on a y-down device
    // The tolerance is 0, so a quarter turn must be exact; a cosine computed from 90 degrees in
    // radians is not quite 0.
    expectPt(r.transformPoint({1, 0}), 0, 1, 0);

    GpMatrix s;
    s.shear(0.5f, 0.25f); // x += 0.5 y, y += 0.25 x
    // Both sums use the original point: y = 4 + 0.25 * 2, not 0.25 times the new x.
    expectPt(s.transformPoint({2, 4}), 4, 4.5f);

    GpMatrix m(1, 2, 3, 4, 5, 6);
    float e[6];
    m.getElements(e);
    EXPECT_EQ(e[0], 1.0f);
    EXPECT_EQ(e[1], 2.0f);
    EXPECT_EQ(e[2], 3.0f);
    EXPECT_EQ(e[3], 4.0f);
    EXPECT_EQ(e[4], 5.0f);
    EXPECT_EQ(e[5], 6.0f);
    expectPt(m.transformPoint({1, 1}), 1 + 3 + 5, 2 + 4 + 6);

    GpMatrix rc;
    rc.rotateAt(180, {5, 5});
    expectPt(rc.transformPoint({6, 5}), 4, 5);
}

TEST(GpMatrix, InvertRefusesSingularMatrices)
{
    GpMatrix m;
    m.scale(2, 4);
    m.translate(1, 1);
    ASSERT_TRUE(m.invert());
    expectPt(m.transformPoint({4, 8}), 1, 1);

    GpMatrix singular(1, 2, 2, 4, 7, 7);
    // The determinant is 1 * 4 - 2 * 2 = 0. A failed inversion must leave the matrix as it was.
    EXPECT_FALSE(singular.invert());
    EXPECT_EQ(singular.dx(), 7.0f);

    GpMatrix t;
    t.translate(10, 10);
    t.scale(2, 2);
    TGPPointF v[1] = {{1, 1}};
    t.transformVectors(v, 1);
    // Vectors take the scale but not the move; as a point, (1, 1) would go to (12, 12).
    expectPt(v[0], 2, 2);
}

} // namespace
