// The Qt side of GpPath, for the drawing layer's own code and its tests only (the layer
// rule keeps every file above the platform from including this header).
#pragma once

#include "platform/gp/GpPath.h"

#include <QPainterPath>

namespace plat::gp {

// For drawing: the Qt path with the fill rule of the fill mode.
const QPainterPath &GpQtPath(const GpPath &path);

// Appends a Qt path (text outlines), read as closed where a figure ends on its start;
// with connect its first figure continues the path's open figure.
void GpAddQtPath(GpPath &path, const QPainterPath &src, bool connect);

} // namespace plat::gp
