#pragma once
// Comparisons of boxes and points with a tolerance, for the tests that check geometry.
// A failure names both boxes, so that the numbers can be read off the test output.
#include "platform/gp/GpTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kvtest {

// The tolerance most geometry tests use: a thousandth of a millimetre (or of a pixel).
inline constexpr double kGeomTol = 1e-3;

// Every coordinate of AGot within ATol of AWant.
inline ::testing::AssertionResult SameRect(const TGPRectF &AGot, const TGPRectF &AWant, double ATol = kGeomTol)
{
    if (std::abs(double(AGot.X) - AWant.X) <= ATol && std::abs(double(AGot.Y) - AWant.Y) <= ATol &&
        std::abs(double(AGot.Width) - AWant.Width) <= ATol && std::abs(double(AGot.Height) - AWant.Height) <= ATol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << AGot.X << ", " << AGot.Y << ", " << AGot.Width << ", " << AGot.Height
                                         << ") != (" << AWant.X << ", " << AWant.Y << ", " << AWant.Width << ", "
                                         << AWant.Height << ") within " << ATol;
}

inline ::testing::AssertionResult SamePoint(const TGPPointF &AGot, const TGPPointF &AWant, double ATol = kGeomTol)
{
    if (std::abs(double(AGot.X) - AWant.X) <= ATol && std::abs(double(AGot.Y) - AWant.Y) <= ATol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << AGot.X << ", " << AGot.Y << ") != (" << AWant.X << ", " << AWant.Y
                                         << ") within " << ATol;
}

// The box (X, Y, W, H) within ATol; AWhat names the case in the failure.
inline void ExpectRect(const TGPRectF &AGot, double X, double Y, double W, double H, double ATol = kGeomTol,
                       const std::string &AWhat = {})
{
    EXPECT_TRUE(SameRect(AGot, TGPRectF(float(X), float(Y), float(W), float(H)), ATol)) << AWhat;
}

inline void ExpectRect(const TGPRectF &AGot, double X, double Y, double W, double H, const std::string &AWhat)
{
    ExpectRect(AGot, X, Y, W, H, kGeomTol, AWhat);
}

inline void ExpectRect(const TGPRectF &AGot, const TGPRectF &AWant, double ATol = kGeomTol,
                       const std::string &AWhat = {})
{
    EXPECT_TRUE(SameRect(AGot, AWant, ATol)) << AWhat;
}

inline void ExpectPoint(const TGPPointF &AGot, double X, double Y, double ATol = kGeomTol,
                        const std::string &AWhat = {})
{
    EXPECT_TRUE(SamePoint(AGot, TGPPointF(float(X), float(Y)), ATol)) << AWhat;
}

inline void ExpectPoint(const TGPPointF &AGot, double X, double Y, const std::string &AWhat)
{
    ExpectPoint(AGot, X, Y, kGeomTol, AWhat);
}

inline void ExpectPoint(const TGPPointF &AGot, const TGPPointF &AWant, double ATol = kGeomTol)
{
    EXPECT_TRUE(SamePoint(AGot, AWant, ATol));
}

} // namespace kvtest
