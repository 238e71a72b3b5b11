// Checks shared by the tests of the voice-line kinds: layout boxes to 0.001 mm and the
// ink of a symbol's first element.
#pragma once

#include "support/GeomExpect.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kvtest {

// The black box of the symbol's first element; empty without one.
inline TGPRectF Ink(TVyx4Symbol &s)
{
    TGPRectF r(0, 0, 0, 0);
    if (s.ElementsCount() > 0)
        s.ReadElement(0)->GetBlackBox(r);
    return r;
}

} // namespace kvtest
