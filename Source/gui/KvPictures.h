// The explanatory pictures of dialogs: SVG files of ours under resources/pictures/,
// compiled in as ":/pictures/<name>.svg" and shown at their own size in a label.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

struct KvPictures
{
    // The picture of that name drawn at its own size (the SVG's width and height, in
    // device-independent pixels) for a screen of that pixel ratio, on white; a null
    // pixmap for a name there is no picture of.
    static QPixmap get(const QString &AName, qreal ADevicePixelRatio = 1.0);

    // A label on AParent at (ALeft, ATop) showing that picture at the parent's pixel
    // ratio, sized to it; its object name is AObjectName.
    static QLabel *NewLabel(QWidget *AParent, const QString &AObjectName, const QString &AName, int ALeft, int ATop);
};
