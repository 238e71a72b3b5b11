// The one place icons come from. A name "music/<ShortName>" is a sign of the music font
// (its glyph table's short name, "music/Natural"), drawn once and cached; "sign/<name>"
// is a notation sign put together from the music font's glyphs and lines (notes with
// their octave dots, barlines, meters, arcs, voltas: SignNames lists them); any other
// name is the SVG resource ":/icons/<name>.svg" (resources/icons/), drawn through Qt SVG.
// Every icon holds each size at device pixel ratios 1 and 2, each drawn the first time it
// is shown: a window shows its icons at one size and its screen's ratio, and a hidden tool
// bar draws none. The image list of the tool windows and the tool bars are built on it.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

struct KvIcons
{
    // The icon of that name; a null icon for a name that is neither. Asked again, the
    // same icon (cached for the process).
    static QIcon get(const QString &AName);

    // An icon of the one pixmap of that size AMake makes, made the first time the icon is
    // drawn or a pixmap of it is asked for: for buttons by the hundred, of which a window
    // shows a few pages at a time.
    static QIcon Deferred(const QSize &ASize, std::function<QPixmap()> AMake);

    // How many pixmaps the icons of this unit have drawn in this process (every size of
    // every icon, the deferred ones included): what a window's start costs in pictures.
    static int DrawnPixmaps();

    // The sizes every icon is drawn at (pixels, square).
    static constexpr int Sizes[] = {16, 20, 24, 32, 48};
    static constexpr int Ratios[] = {1, 2};
    static constexpr const char *MusicPrefix = "music/";
    static constexpr const char *SignPrefix = "sign/";
    // The "sign/" names there are (without the prefix).
    static QStringList SignNames();
};
