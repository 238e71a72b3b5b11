// GpFlatOutlines: outlines whose curves are already cut into the lines the raster paint
// engine would cut them into, kept between fills.
//
// Qt's raster engine flattens every curve of a path each time it fills it. The score's
// glyphs, chord names and texts are all curves, and the same outlines are filled again on
// every repaint (a symbol that moves keeps its outline: it is placed by the transform), so
// the store flattens each outline once for the scale it is drawn at and hands the lines
// back on the next fill.
//
// The lines are the engine's own: the same subdivision with the same tolerance, taken
// from the same transform. Filled on the raster engine, a stored outline gives exactly
// the pixels of the outline it stands for.
#pragma once

#include <QPainterPath>
#include <QTransform>

#include <cstddef>
#include <cstdint>

namespace plat::gp {

// The outline APath with its curves flattened as the raster engine flattens them when it
// fills APath under ADeviceTransform (the painter's transform to device pixels); APath
// itself when it has no curves. AIdentity, when given, receives a name of the result's
// elements to the last bit: the exact hash of the outline and the flattening's tolerance.
QPainterPath GpFlatOutline(const QPainterPath &APath, const QTransform &ADeviceTransform,
                           uint64_t *AIdentity = nullptr);

// How much the store holds (in path elements) and may hold before it drops the outlines
// used longest ago; for tests.
size_t GpFlatOutlines_HeldElements();
size_t GpFlatOutlines_Capacity();
// Empties the store.
void GpFlatOutlines_Clear();

} // namespace plat::gp
