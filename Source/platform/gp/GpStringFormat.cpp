/*
 * Makes the two generic formats, a fresh object per call, so changing one caller's format leaves
 * the next caller's untouched.
 */
#include "platform/gp/GpStringFormat.h"

namespace plat::gp {

IGPStringFormat GpStringFormat::genericTypographic()
{
    auto f = std::make_shared<GpStringFormat>(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit
                                              | StringFormatFlagsNoClip);
    f->FTypographic = true;
    return f;
}

IGPStringFormat GpStringFormat::genericDefault() { return std::make_shared<GpStringFormat>(0); }

} // namespace plat::gp
