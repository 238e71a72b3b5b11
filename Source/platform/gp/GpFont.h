// A font: a family, an em size in a unit, and a style. Immutable and shared.
#pragma once

#include "platform/gp/GpFontFamily.h"
#include "platform/gp/GpTypes.h"

#include <memory>

namespace plat::gp {

class GpFont;
using IGPFont = std::shared_ptr<const GpFont>;

class GpFont
{
public:
    // nullptr where GDI+ refuses the font: no family, an em size that is not a positive
    // finite number, the display unit, or a style the family cannot give.
    static IGPFont create(const IGPFontFamily &Family, float EmSize, TGPFontStyle Style, TGPUnit Unit);

    const IGPFontFamily &family() const { return FFamily; }
    float size() const { return FSize; }
    TGPFontStyle style() const { return FStyle; }
    TGPUnit unit() const { return FUnit; }

    GpFont(IGPFontFamily Family, float EmSize, TGPFontStyle Style, TGPUnit Unit); // use create()

private:
    IGPFontFamily FFamily;
    float FSize;
    TGPFontStyle FStyle;
    TGPUnit FUnit;
};

} // namespace plat::gp

using plat::gp::GpFont;
using plat::gp::IGPFont;
