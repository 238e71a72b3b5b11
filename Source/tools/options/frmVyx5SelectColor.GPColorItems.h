// The named colour list of the colour picker: the 140 opaque web colour keywords (without
// the "grey" spellings and RebeccaPurple), kept apart from the picker's window so that the
// list has no widget in it. The list is process-wide; the first use builds it sorted.
#pragma once

#include "platform/gp/GpTypes.h"

#include <QString>

#include <cstdint>

struct TrecVyx5GPColorItem
{
    QString Name;
    TGPColor ColorValue = 0xFF000000;

    TGPColor GetGpColor() const { return ColorValue; }
    // "name, RGB=$RRGGBB, HSL=hhh,sss,lll".
    QString GetInfoStr() const;
};

constexpr int GPColorItemCount = 140;

// Fills the list from the alphabetical table; with bSort, ordered by hue, then by
// saturation, keeping the alphabetical order among equals.
void GPColorItems_Init(bool bSort);
int GPColorItems_Count();
// The entry, or none for an index outside the list.
const TrecVyx5GPColorItem *GPColorItems_GetItem(int AIndex);
// The entry's colour, or opaque black outside the list.
TGPColor GPColorItems_GetColor(int AIndex);
// The first index whose colour is exactly AColor (alpha included), or -1.
int GPColorItems_IndexOfColor(TGPColor AColor);
