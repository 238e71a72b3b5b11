// The font of one font usage as the music font object keeps it.
#pragma once

#include <QString>

#include "platform/gp/GpFont.h"

// The font the music font object keeps for one usage, with the metrics every text
// placement needs (millimetres at the font's size).
struct TrecVyx4CachedFontInfoItem
{
    QString FamilyName_Init;    // the family that was asked for
    plat::gp::IGPFont Font;     // nil: the usage has no font
    plat::gp::IGPFontFamily Family;
    QString FamilyName;         // the family really obtained
    float WinAscent = 0.0f;
    float WinDescent = 0.0f;
    float LineSpacing = 0.0f;
    float FontSizePerDesignUnit = 0.0f; // font size / em height in design units

    // Keeps the font, its family and that family's name, and reads the metrics.
    void Initialize(const plat::gp::IGPFont &AFont, const QString &AFamilyName_Init);
    void Free();
    bool IsAssigned() const { return Font != nullptr; }
    float GetHeight() const { return WinAscent + WinDescent; }
    // Whether the family asked for was really found (names compared ignoring ASCII case).
    bool Check() const;
};
using PVyx4CachedFontInfoItem = const TrecVyx4CachedFontInfoItem *;
