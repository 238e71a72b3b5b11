// GpPaintRecorder: a paint device that rasterises nothing. A painter begun on it hands
// every drawing call to a recording engine, which keeps one GpPaintOp per call: a hash of
// everything that decides the call's pixels (the kind of call and its exact geometry, the
// pen, brush, brush origin, background, font, transform, clip, composition mode, opacity
// and render hints) and the device rectangle outside which the call changes no pixel.
//
// Two recordings of the same drawing code tell where two pictures may differ
// (GpPaintOps_ChangedRects): only there does a picture drawn before need drawing again.
// The device reports the metrics of the device it stands in for (size, resolution,
// device-pixel ratio), so the painter maps everything as it would there.
#pragma once

#include <QPaintDevice>
#include <QPen>
#include <QTransform>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::gp {

struct GpPaintOp
{
    uint64_t Hash = 0;
    // Device pixels of the stand-in device (its physical pixels, before any antialiasing
    // fringe); unbounded calls carry a very large rectangle.
    QRectF Bounds;
};
using GpPaintOpList = std::vector<GpPaintOp>;

class GpRecordingEngine;

// How far (device pixels, before antialiasing) a stroke with the pen under the transform
// may reach past the outline it strokes.
double GpPen_DeviceReach(const QPen &APen, const QTransform &ATransform);

class GpPaintRecorder : public QPaintDevice
{
public:
    // AStandIn must outlive every painter begun on the recorder.
    explicit GpPaintRecorder(const QPaintDevice *AStandIn);
    ~GpPaintRecorder() override;
    GpPaintRecorder(const GpPaintRecorder &) = delete;
    GpPaintRecorder &operator=(const GpPaintRecorder &) = delete;

    QPaintEngine *paintEngine() const override;
    // The calls recorded since the last take (or since the recorder was made).
    GpPaintOpList TakeOps();

protected:
    int metric(PaintDeviceMetric AMetric) const override;

private:
    const QPaintDevice *FStandIn;
    std::unique_ptr<GpRecordingEngine> FEngine;
};

// The rectangles (device pixels, rounded outwards, grown by AGrow pixels each side for
// antialiasing and cut to ADevice) where a picture drawn by AOld and one drawn by ANew may
// differ. A call found in both lists keeps its pixels only if it keeps its order among the
// other calls kept, so the calls kept are the longest run drawn in the same order by both;
// every other call of either list is in the answer. Outside the answer every pixel meets
// the same calls in the same order, hence takes the same value. The rectangles come merged
// into at most AMaxRects that do not overlap; empty when nothing differs.
std::vector<QRect> GpPaintOps_ChangedRects(const GpPaintOpList &AOld, const GpPaintOpList &ANew, const QRect &ADevice,
                                           int AGrow = 2, int AMaxRects = 16);

} // namespace plat::gp
