// String formats: GDI+'s generic-typographic format (no padding around the text, no
// trailing spaces measured) and ordinary formats, which pad each line.
#pragma once

#include "platform/gp/GpTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::gp {

using TGPStringFormatFlags = int32_t;
constexpr TGPStringFormatFlags StringFormatFlagsNoFitBlackBox = 0x0004;
constexpr TGPStringFormatFlags StringFormatFlagsMeasureTrailingSpaces = 0x0800;
constexpr TGPStringFormatFlags StringFormatFlagsNoWrap = 0x1000;
constexpr TGPStringFormatFlags StringFormatFlagsLineLimit = 0x2000;
constexpr TGPStringFormatFlags StringFormatFlagsNoClip = 0x4000;

// A range of UTF-16 code units whose region can be measured.
struct GpCharacterRange
{
    int32_t First = 0;
    int32_t Length = 0;
};

class GpStringFormat;
using IGPStringFormat = std::shared_ptr<GpStringFormat>;

class GpStringFormat
{
public:
    // A new ordinary format (GDI+'s "new StringFormat(flags)").
    explicit GpStringFormat(TGPStringFormatFlags Flags = 0) : FFlags(Flags) {}

    // New instances of GDI+'s two generic formats.
    static IGPStringFormat genericTypographic();
    static IGPStringFormat genericDefault();

    bool isTypographic() const { return FTypographic; }
    TGPStringFormatFlags flags() const { return FFlags; }
    void setFlags(TGPStringFormatFlags Flags) { FFlags = Flags; }

    TGPStringAlignment alignment() const { return FAlignment; }
    void setAlignment(TGPStringAlignment A) { FAlignment = A; }
    TGPStringAlignment lineAlignment() const { return FLineAlignment; }
    void setLineAlignment(TGPStringAlignment A) { FLineAlignment = A; }

    const std::vector<GpCharacterRange> &measurableCharacterRanges() const { return FRanges; }
    void setMeasurableCharacterRanges(std::vector<GpCharacterRange> Ranges) { FRanges = std::move(Ranges); }

private:
    TGPStringFormatFlags FFlags = 0;
    bool FTypographic = false;
    TGPStringAlignment FAlignment = StringAlignmentNear;
    TGPStringAlignment FLineAlignment = StringAlignmentNear;
    std::vector<GpCharacterRange> FRanges;
};

} // namespace plat::gp

using plat::gp::TGPStringFormatFlags;
using plat::gp::StringFormatFlagsNoFitBlackBox;
using plat::gp::StringFormatFlagsMeasureTrailingSpaces;
using plat::gp::StringFormatFlagsNoWrap;
using plat::gp::StringFormatFlagsLineLimit;
using plat::gp::StringFormatFlagsNoClip;
using plat::gp::GpCharacterRange;
using plat::gp::GpStringFormat;
using plat::gp::IGPStringFormat;
