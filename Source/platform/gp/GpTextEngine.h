// Device-independent text layout with GDI+'s rules: each paragraph is shaped at the
// family's reference size without hinting or kerning and scaled to the requested em
// size; vertical metrics come from the family's own tables. Widths leave trailing
// white space out; a line's box is one line spacing high and its baseline lies the
// cell ascent below its top. Results are in the units of EmSize (millimetres in the
// program), whatever device the text is later drawn on.
#pragma once

#include "platform/gp/GpFont.h"
#include "platform/gp/GpStringFormat.h"
#include "platform/gp/GpTypes.h"

#include <QString>

#include <vector>

class QPainterPath;

namespace plat::gp {

class GpPath;

struct GpTextEngine
{
    // GDI+ pads every line of an ordinary (not generic-typographic) format by about a
    // sixth of the em at each end. Set to 0 to lay such texts out without the padding.
    static constexpr double kDefaultFormatPaddingEm = 1.0 / 6.0;

    // The em size of Font in the page units of a graphics (page scale and resolution
    // given); a font in world units is taken as it is.
    static float emSizeInPageUnits(const GpFont &Font, TGPUnit PageUnit, float PageScale, float Dpi);

    // The box of the text laid out in LayoutRect: a width or height of 0 means no limit
    // (the rectangle's corner is then the origin the alignments refer to). Lines wrap
    // at word boundaries, and inside a word that does not fit, when the width is
    // given and the format allows wrapping. The empty text gives (X, Y, 0, 0).
    static TGPRectF measureString(const QString &Text, const GpFontFamily &Family, TGPFontStyle Style,
                                  float EmSize, const TGPRectF &LayoutRect, const GpStringFormat &Format,
                                  int *LineCount = nullptr);

    // The bounds of the region of each of the format's measurable ranges, in order; an
    // empty rectangle for a range outside the text.
    static std::vector<TGPRectF> measureCharacterRanges(const QString &Text, const GpFontFamily &Family,
                                                        TGPFontStyle Style, float EmSize,
                                                        const TGPRectF &LayoutRect, const GpStringFormat &Format);

    // Appends the glyph outlines of the laid-out text to Dst, as closed figures that
    // fill by the non-zero rule.
    static void addString(GpPath &Dst, const QString &Text, const GpFontFamily &Family, TGPFontStyle Style,
                          float EmSize, const TGPRectF &LayoutRect, const GpStringFormat &Format);
    // The same into a Qt path (the layer's own tests and tools).
    static void addString(QPainterPath &Dst, const QString &Text, const GpFontFamily &Family, TGPFontStyle Style,
                          float EmSize, const TGPRectF &LayoutRect, const GpStringFormat &Format);
};

} // namespace plat::gp
