// GpCoverageSpans: fills of outlines on the raster engine through kept coverage, so that a
// glyph drawn again is not rasterised again.
//
// The raster engine fills an outline in three steps: it maps the points to device pixels
// and rounds them to 1/64 pixel, cuts the outline into spans of pixels of equal coverage,
// and blends the brush over each span with its coverage. The middle step is the costly
// one, and its answer for an outline depends only on those rounded points: moved by whole
// pixels, the same spans come out moved by as many pixels. So the spans of an outline are
// kept under what decides its rounded points relative to the pixel its box starts in, and
// a fill that finds them hands them, moved, to the engine's own blend of the current
// brush, clip and composition: the pixels are those the engine's fill gives, to the last
// bit. An outline not held yet is filled by the engine itself; from its second fill on,
// the spans the engine makes are taken on their way to the blend and kept, so a fill that
// happens once (a zoom step) costs little more than it did.
//
// What decides the rounded points is found without going over them: for an outline at
// one scale, the points where each coordinate's rounding steps as the translation moves
// through a 1/64 pixel are worked out once; a fill then needs only the translation's
// whole 1/64 pixels modulo a pixel and how many of those steps its remaining fraction has
// passed. A fraction too near a step to tell is left to the engine.
//
// Only antialiased solid fills of outlines without curves (GpFlatOutline's) under a
// transform without rotation or perspective, wholly inside the device, go this way; the
// caller fills any other outline itself.
#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

#include <cstddef>
#include <cstdint>

namespace plat::gp {

// True when AFlat was filled with ABrush on APainter's raster engine here (from kept
// spans, or by the engine with its spans kept; or there was nothing to draw); false when
// the caller must fill it itself. AOutline names AFlat's elements to the last bit (the
// identity GpFlatOutline gives): two outlines of one name must be the same.
bool GpCoverageSpans_Fill(QPainter &APainter, const QPainterPath &AFlat, uint64_t AOutline, const QBrush &ABrush);

// How many spans the store holds; for tests.
size_t GpCoverageSpans_HeldSpans();
// Empties the store.
void GpCoverageSpans_Clear();

} // namespace plat::gp
