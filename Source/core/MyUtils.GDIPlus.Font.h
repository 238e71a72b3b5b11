// Fonts in millimetres: creation with a safe fall-back, conversion to and from the
// widget toolkit's fonts (dialogs), vertical metrics, glyph presence.
#pragma once

#include "platform/gp/GpFont.h"
#include "platform/gp/GpTypes.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

using plat::gp::GpFont;
using plat::gp::IGPFont;
using plat::gp::IGPFontFamily;

// The widget toolkit's font styles: a set of TFontStyle bits (bold 1, italic 2,
// underline 4, strikeout 8), the same four low bits as a GDI+ font style.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = uint8_t;
constexpr TFontStyles FontStyles(TFontStyle S) { return TFontStyles(1u << S); }

struct TQvGDIPlusFont
{
    // The size a font gets from the fall-back when the size asked for is no size at all
    // (zero, negative, not a number): the program's default text size in millimetres.
    static constexpr float kFallbackFontSize = 3.5f;

    // A font of the family; when that font cannot be made, a regular "Arial" of the
    // same size and unit. Never nil: an unusable size or unit falls back as well.
    static IGPFont CreateFont(const IGPFontFamily &FontFamily, float FontSize, TGPFontStyle FontStyle,
                              TGPUnit FontUnit);
    // The same for a family name; a name no family has gives the "Arial" font.
    static IGPFont CreateFont(const QString &FamilyName, float FontSize, TGPFontStyle FontStyle, TGPUnit FontUnit);

    // A toolkit font (the caller's) of the family's name, the size in whole points and
    // the style; nothing without a font.
    static std::optional<QFont> CreateGDIFontFromGDIPlusFont(const IGPFont &AGDIPlusFont);
    // A font in millimetres from a toolkit font.
    static IGPFont CreateGDIPLusFontFromGDIFont(const QFont &AGDIFont);

    static IGPFontFamily GetFamilyFromFont(const IGPFont &AFont);
    static QString GetFamilyNameFromFont(const IGPFont &AFont);

    // Metrics in the font's unit; false (outputs untouched) without a font. AFontFamily
    // may be nil: the font's own family is used.
    static bool GetFontMetrics(const IGPFont &AFont, float &WinAscent, float &WinDescent, float &LineSpacing,
                               float &FontSizePerDesignUnit, const IGPFontFamily &AFontFamily);
    // Metrics in design units; false without a family.
    static bool GetFontMetrics(const IGPFontFamily &AFontFamily, TGPFontStyle FontStyle, int32_t &UnitsPerEm,
                               int32_t &WinAscent, int32_t &WinDescent, int32_t &LineSpacing);
    static float GetFontMetrics_WinAscent(const IGPFont &AFont);
    static float GetFontMetrics_WinDescent(const IGPFont &AFont);

    static TGPFontStyle GetGPFontStyleFromVCLFontStyles(TFontStyles AStyles);
    static TFontStyles GetVCLFontStylesFromGPFontStyle(TGPFontStyle AStyle);

    // Whether the font draws anything for the code point.
    static bool CodePointExists(const IGPFont &AFont, uint16_t AUnicode);
};
