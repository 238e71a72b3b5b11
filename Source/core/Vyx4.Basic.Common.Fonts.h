// Font usages and font descriptions: which font a text is drawn in, and the family,
// size and style each usage asks for (Vyx4.Basic.Common.Fonts.cpp; making fonts from
// and into descriptions: Vyx4.Basic.Common.FontCreate.cpp).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "platform/gp/GpFont.h"

// ---------------------------------------------------------------------------------------
// Font usages and font descriptions
// ---------------------------------------------------------------------------------------

// Which font a text is drawn in.
enum TVyx4FontUsage : uint8_t {
    fuCore,
    fuDefault,
    fuIntro,
    fuTitle,
    fuSubTitle,
    fuSubTitle2,
    fuWordsByAndMusicBy,
    fuKeyAndMeters,
    fuExpression,
    fuLyric,
    fuLyricPrefix,
    fuLyricVerseIndex,
    fuLyricExtra1,
    fuLyricExtra2,
    fuDrumPitch,
    fuAuxInfo,
    fuText,
    fuFangZiText,
    fuAttachText1,
    fuAttachText2,
    fuAttachText3,
    fuAttachText4,
    fuPartName,
    fuMemo1,
    fuMemo2,
    fuMemo3,
    fuMemo4,
    fuWaterMark,
};
constexpr int32_t Vyx4FontUsageCount = 28;

// Fallback families of the Chinese default fonts.
QString DefaultFamilyName_FangSong();
QString DefaultFamilyName_KaiTi();

struct TrecVyx4FontInfo
{
    QString FamilyName;
    float Size = 0.0f;  // millimetres
    int32_t Style = 0;  // font style bits: 1 bold, 2 italic, 4 underline, 8 strikeout

    void Initialize(const QString &AFamilyName, float ASize, int32_t AStyle);
    // The family name, size (in the font's unit) and style of a font; invalid without one.
    void Initialize(const plat::gp::IGPFont &AFont);
    void SetToInvalid();
    // A font of this family, style and size in millimetres; always a usable font (the
    // "Arial" fall-back for a missing family, the default size for a missing size).
    plat::gp::IGPFont CreateFont() const;

    float GetSizeOfPoint() const;
    float GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const;
    void SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay);
    // The ".Fonts" item value: "family, size" or "family, size, [BI]".
    QString ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay) const;

    static QString GetNewFamilyNameForXPWin7(const QString &OldFamilyName);
    void CheckFamilyName();
};

struct TrecVyx4FontInfos
{
    std::array<TrecVyx4FontInfo, Vyx4FontUsageCount> Value;

    // Usages fuDefault to fuWaterMark get the built-in default fonts, or the families
    // named in "defaultfont.txt" of the program folder; fuCore is not touched. A usage
    // the file does not name (short file, blank line) keeps its built-in default.
    void SetToDefault_Init();
    // The built-in default of one usage (fuCore gives an invalid record).
    static TrecVyx4FontInfo GetBuiltInDefault(TVyx4FontUsage AUsage);
};

// From a number, range-checked like every EnumFromOrd overload of Vyx4.Basic.Common.h.
bool EnumFromOrd(int32_t AValue, TVyx4FontUsage &AResult);
