// Fonts that are not installed on the system, loaded from the program's resources.
#pragma once

#include "platform/gp/GpPrivateFontCollection.h"

#include <QString>

#include <vector>

using plat::gp::IGPFontFamily;
using plat::gp::IGPPrivateFontCollection;

struct TQvGDIPlusPrivateFontInfoItem
{
    QString FileName;   // the resource the font came from
    IGPFontFamily Family;
    QString FamilyName; // the family's own name
};

class TQvGDIPlusPrivateFontCollection
{
public:
    TQvGDIPlusPrivateFontCollection();
    ~TQvGDIPlusPrivateFontCollection();
    TQvGDIPlusPrivateFontCollection(const TQvGDIPlusPrivateFontCollection &) = delete;
    TQvGDIPlusPrivateFontCollection &operator=(const TQvGDIPlusPrivateFontCollection &) = delete;

    // Adds the font of the program resource ResourceID (":/" + the name, or a full ":/"
    // path); the index of the new item, -1 when the resource is missing or no font.
    int32_t AddResouceFile(const QString &ResourceID);
    // A copy of the item; an item with empty names and no family outside the range.
    TQvGDIPlusPrivateFontInfoItem GetFontInfoItem(int32_t AIndex) const;
    int32_t FontCount() const { return int32_t(PrivateFontInfoArray.size()); }

    IGPPrivateFontCollection FPrivateFontCollection;
    std::vector<TQvGDIPlusPrivateFontInfoItem> PrivateFontInfoArray;
};
