// Vertical metrics of a font face as GDI+ reports them, read from the face's own
// sfnt tables so that every machine and every device gets the same numbers.
#pragma once

#include <QByteArray>

#include <cstdint>

class QRawFont;

namespace plat::gp {

// All values in design units.
struct GpDesignMetrics
{
    int32_t UnitsPerEm = 0;  // head.unitsPerEm: GDI+'s em height
    int32_t CellAscent = 0;  // OS/2.usWinAscent
    int32_t CellDescent = 0; // OS/2.usWinDescent
    int32_t LineSpacing = 0; // Windows' tmHeight + tmExternalLeading

    bool isValid() const { return UnitsPerEm > 0; }
    friend bool operator==(const GpDesignMetrics &, const GpDesignMetrics &) = default;
};

// Underline and strikeout strokes in design units, y growing upwards from the baseline:
// each position is the top of its stroke.
struct GpDecorationMetrics
{
    int32_t UnderlinePosition = 0;
    int32_t UnderlineThickness = 0;
    int32_t StrikeoutPosition = 0;
    int32_t StrikeoutSize = 0;
    friend bool operator==(const GpDecorationMetrics &, const GpDecorationMetrics &) = default;
};

// From the "post" and "OS/2" tables; what they lack (or give as zero thickness) comes
// from the em: a stroke a twentieth of the em thick, the underline a tenth of the em
// below the baseline, the strikeout at a quarter of the em above it.
GpDecorationMetrics ParseDecorationMetrics(const QByteArray &Post, const QByteArray &Os2, int32_t UnitsPerEm);
GpDecorationMetrics ReadDecorationMetrics(const QRawFont &Font, int32_t UnitsPerEm);

// Computes the metrics from the raw "head", "OS/2" and "hhea" tables. "head" is
// required; without a usable OS/2 table the hhea ascender and descender stand in for
// the Windows ones. False (Out unchanged) when head is missing, short or has no em.
bool ParseDesignMetrics(const QByteArray &Head, const QByteArray &Os2, const QByteArray &Hhea,
                        GpDesignMetrics &Out);

// The em of a face given as the data of its font file (the first face of a collection):
// the "head" table's unitsPerEm, read from the table directory without loading the face.
// 0 when the data has no such directory or table, or the table is cut short.
int32_t ReadUnitsPerEm(const QByteArray &FontData);

// The same for a loaded face. A face without tables (a bitmap or synthetic font)
// falls back to the raw font's own ascent, descent and leading at one pixel per
// design unit.
bool ReadDesignMetrics(const QRawFont &Font, GpDesignMetrics &Out);

} // namespace plat::gp
