// Checks shared by the tests of the voice-line kinds: layout boxes to 0.001 mm and the
// ink of a symbol's first element.
#pragma once

#include "symbols/Vyx4.Symbol.Common.Symbol.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kvtest {

inline ::testing::AssertionResult SameRect(const TGPRectF &r, const TGPRectF &e)
{
    const float tol = 0.001f;
    if (std::abs(r.X - e.X) <= tol && std::abs(r.Y - e.Y) <= tol && std::abs(r.Width - e.Width) <= tol &&
        std::abs(r.Height - e.Height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                         << ") != (" << e.X << ", " << e.Y << ", " << e.Width << ", " << e.Height
                                         << ")";
}

// The black box of the symbol's first element; empty without one.
inline TGPRectF Ink(TVyx4Symbol &s)
{
    TGPRectF r(0, 0, 0, 0);
    if (s.ElementsCount() > 0)
        s.ReadElement(0)->GetBlackBox(r);
    return r;
}

} // namespace kvtest
