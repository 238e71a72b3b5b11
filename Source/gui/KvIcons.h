// The one place icons come from. A name "music/<ShortName>" is a sign of the music font
// (its glyph table's short name, "music/Natural"), drawn once and cached; any other
// name is the SVG resource ":/icons/<name>.svg" (resources/icons/), drawn through Qt SVG.
// The image list of the tool windows is built on it.
#pragma once

#include <QIcon>
#include <QString>

struct KvIcons
{
    // The icon of that name; a null icon for a name that is neither. Asked again, the
    // same icon (cached for the process).
    static QIcon get(const QString &AName);

    // The sizes every icon is drawn at (pixels, square).
    static constexpr int Sizes[] = {16, 24, 32, 48};
    static constexpr const char *MusicPrefix = "music/";
};
