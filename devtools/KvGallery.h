// What the picture tools share: a white page drawn in millimetres, an optional zoom into
// it, the red cross at a reference point, a symbol shown with its grey layout bounds, and
// the PNG written at the end.
#pragma once

#include "core/MyUtils.GDIPlus.Path.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace kvgallery {

// A white page of AWidth × AHeight mm at ADpi dots per inch, drawn in millimetres with
// anti-aliasing; the graphics paints into AImage, which must outlive it.
inline IGPGraphics NewPage(QImage &AImage, float AWidth, float AHeight, float ADpi)
{
    AImage = QImage(int(AWidth / 25.4f * ADpi), int(AHeight / 25.4f * ADpi), QImage::Format_ARGB32);
    AImage.fill(0xFFFFFFFF);
    IGPGraphics g = GpGraphics::forImage(&AImage, ADpi, ADpi);
    g->setPageUnit(UnitMillimeter);
    g->setSmoothingMode(SmoothingModeAntiAlias);
    return g;
}

// The tool arguments from AFirst on: a zoom of at least 1, then the page point in mm that
// comes to the top-left corner.
inline void ApplyZoom(const IGPGraphics &G, int argc, char **argv, int AFirst)
{
    if (argc <= AFirst)
        return;
    const float zoom = std::max(QString::fromLocal8Bit(argv[AFirst]).toFloat(), 1.0f);
    G->scaleTransform(zoom, zoom);
    if (argc > AFirst + 2)
        G->translateTransform(-QString::fromLocal8Bit(argv[AFirst + 1]).toFloat(),
                              -QString::fromLocal8Bit(argv[AFirst + 2]).toFloat());
}

// Ends the painting on the page (unless ended already) and writes it; false, with a
// message, when it cannot.
inline bool SavePng(IGPGraphics &G, const QImage &AImage, const QString &APath)
{
    if (G) {
        G->detachPainter();
        G.reset();
    }
    if (!AImage.save(APath)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(APath));
        return false;
    }
    return true;
}

inline void Cross(const IGPGraphics &G, const TGPPointF &P)
{
    const TGPColor red = MakeColor(255, 220, 0, 0);
    TQvGDIPlusPath::PathFill_Rectangle(G, TGPRectF(P.X - 0.4f, P.Y - 0.02f, 0.8f, 0.04f), red);
    TQvGDIPlusPath::PathFill_Rectangle(G, TGPRectF(P.X - 0.02f, P.Y - 0.4f, 0.04f, 0.8f), red);
}

// The symbol measured afresh, placed at APos and drawn over its grey layout bounds, with
// the cross at its reference point.
inline void ShowSymbol(const IGPGraphics &G, TVyx4Symbol &S, const TGPPointF &APos)
{
    S.Update(true);
    S.SetPos(APos);
    TQvGDIPlusPath::PathStroke_Rectangle(G, S.BoundsWithPos(), MakeColor(190, 190, 190), 0.05f);
    S.Draw(G, 1.0f, 1.0f);
    Cross(G, APos);
}

} // namespace kvgallery
