// The Qt side of GpPath, for the drawing layer's own code and its tests only (the layer
// rule keeps every file above the platform from including this header).
#pragma once

#include "platform/gp/GpGlyphRuns.h"
#include "platform/gp/GpPath.h"

#include <QPainterPath>

namespace plat::gp {

// For drawing: the Qt path with the fill rule of the fill mode.
const QPainterPath &GpQtPath(const GpPath &path);

// Appends a Qt path (text outlines), read as closed where a figure ends on its start;
// with connect its first figure continues the path's open figure.
void GpAddQtPath(GpPath &path, const QPainterPath &src, bool connect);

// The glyph runs of the path's outline and the map that places them after their own
// maps; nullptr when the outline holds no glyphs the path knows of.
const std::vector<GpGlyphRun> *GpPathGlyphRuns(const GpPath &path, QTransform &map);

// Appends the outline of a run of glyphs (as GpAddQtPath with a new figure) and keeps the
// run: run's First and End are set to the elements the outline became.
void GpAddQtGlyphs(GpPath &path, const QPainterPath &outline, GpGlyphRun &&run);

// What dst.addPath(map.map(src)) gives (elements, their last figure, whether a segment may
// continue it), without the mapped copy.
void GpAppendMappedQtPath(QPainterPath &dst, const QPainterPath &src, const QTransform &map);

// Whether the appends above write a source's elements directly or go through Qt's own
// calls (both give the same path); on unless turned off. Tests turn it off to compare.
void GpSetPathBulkAppend(bool bEnabled);

// Whether a path added to a new path of its fill mode is shared when appending it would
// write it again as it is (the same path either way); on unless turned off. Tests turn it
// off to compare.
void GpSetPathSettledShared(bool bEnabled);

// Whether the sines and cosines of arcs are kept per size and angles (the same arcs either
// way); on unless turned off. Tests turn it off to compare.
void GpSetPathArcsKept(bool bEnabled);

} // namespace plat::gp
