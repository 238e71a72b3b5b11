/*
 * Builds shared fonts: create turns unusable arguments away with null, while the constructor
 * itself checks nothing.
 */
#include "platform/gp/GpFont.h"

#include <cmath>

namespace plat::gp {

GpFont::GpFont(IGPFontFamily Family, float EmSize, TGPFontStyle Style, TGPUnit Unit)
    : FFamily(std::move(Family)), FSize(EmSize), FStyle(Style), FUnit(Unit)
{
}

IGPFont GpFont::create(const IGPFontFamily &Family, float EmSize, TGPFontStyle Style, TGPUnit Unit)
{
    // The family is tested first because the style check below calls through it; isfinite also
    // stops NaN, which the comparison would let pass.
    if (!Family || !std::isfinite(EmSize) || EmSize <= 0.0f)
        return nullptr;
    if (Unit > UnitMillimeter || Unit == UnitDisplay)
        return nullptr;
    // Only the four style bits exist.
    if ((Style & ~TGPFontStyle(0x0F)) != 0 || !Family->isStyleAvailable(Style))
        return nullptr;
    return std::make_shared<const GpFont>(Family, EmSize, Style, Unit);
}

} // namespace plat::gp
