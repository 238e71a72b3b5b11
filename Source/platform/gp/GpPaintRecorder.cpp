/*
 * Records what a QPainter draws as a list of hashes and device bounds, without drawing a pixel,
 * and works out from two such lists which rectangles of the device differ. The painter's state
 * reaches the engine through updateState, which keeps a hash for each part of it; a drawing call
 * hashes its own arguments, and Record joins them with the state's hash and appends one entry.
 * TakeOps hands the list over. GpPaintOps_ChangedRects then pairs equal calls of an old and a new
 * list, keeps the longest run in common order, and merges the bounds of the rest.
 */
#include "platform/gp/GpPaintRecorder.h"
#include "platform/gp/GpOpHash.h"

#include <QBrush>
#include <QFont>
#include <QGradient>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTextItem>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace plat::gp {

namespace {


void HashColor(TOpHash &H, const QColor &C)
{
    // Sixteen bits a channel, so colours less than an 8-bit step apart still hash apart.
    const QRgba64 c = C.rgba64();
    H.Add(uint64_t(c));
}

void HashGradient(TOpHash &H, const QGradient &G)
{
    H.Add(int(G.type()));
    H.Add(int(G.spread()));
    H.Add(int(G.coordinateMode()));
    H.Add(int(G.interpolationMode()));
    const QGradientStops stops = G.stops();
    // The count goes in ahead of the stops, so that where the list ends is part of the hash.
    H.Add(int(stops.size()));
    for (const QGradientStop &s : stops) {
        H.Add(s.first);
        HashColor(H, s.second);
    }
    // The type tells which subclass the geometry belongs to, and so which cast is valid.
    switch (G.type()) {
    case QGradient::LinearGradient: {
        const auto &l = static_cast<const QLinearGradient &>(G);
        H.Add(l.start());
        H.Add(l.finalStop());
        break;
    }
    case QGradient::RadialGradient: {
        const auto &r = static_cast<const QRadialGradient &>(G);
        H.Add(r.center());
        H.Add(r.centerRadius());
        H.Add(r.focalPoint());
        H.Add(r.focalRadius());
        break;
    }
    case QGradient::ConicalGradient: {
        const auto &c = static_cast<const QConicalGradient &>(G);
        H.Add(c.center());
        H.Add(c.angle());
        break;
    }
    default:
        break;
    }
}

void HashBrush(TOpHash &H, const QBrush &B)
{
    H.Add(int(B.style()));
    // A colour or transform left in an unused brush changes no pixel, so it must not make two
    // calls differ.
    if (B.style() == Qt::NoBrush)
        return;
    HashColor(H, B.color());
    H.Add(B.transform());
    if (const QGradient *g = B.gradient())
        HashGradient(H, *g);
    if (B.style() == Qt::TexturePattern) {
        // An image's cache key changes whenever its pixels may have changed.
        const QImage image = B.textureImage();
        H.Add(uint64_t(image.isNull() ? B.texture().cacheKey() : image.cacheKey()));
    }
}

void HashPen(TOpHash &H, const QPen &P)
{
    H.Add(int(P.style()));
    if (P.style() == Qt::NoPen)
        return;
    H.Add(P.widthF());
    H.Add(int(P.isCosmetic()));
    H.Add(int(P.capStyle()));
    H.Add(int(P.joinStyle()));
    H.Add(P.miterLimit());
    H.Add(P.dashOffset());
    // A solid line has no pattern to add. For the other styles the pattern itself is hashed, as
    // two pens with different custom dashes share one style value.
    if (P.style() != Qt::SolidLine) {
        const QList<qreal> dashes = P.dashPattern();
        H.Add(int(dashes.size()));
        for (const qreal d : dashes)
            H.Add(double(d));
    }
    HashBrush(H, P.brush());
}

// A pixel for the stroke's antialiased fringe on top of its reach.
double StrokeReach(const QPen &APen, const QTransform &ATransform)
{
    return APen.style() == Qt::NoPen ? 0.0 : GpPen_DeviceReach(APen, ATransform) + 1.0;
}

// Bounds for a call whose extent cannot be worked out. They are finite, so that clips and the
// device can still cut them down by ordinary arithmetic.
const QRectF &Unbounded()
{
    static const QRectF r(-1e9, -1e9, 2e9, 2e9);
    return r;
}

} // namespace

// An upper limit for how far the stroke goes beyond its outline. A width of 2, a miter limit of 2
// and a scale of 3 give the factor 2 and the norm sqrt(9 + 9) = 4.24, so 2 * 2 * 4.24 = 17 pixels;
// with a round join the factor is 0.71 and the reach 6. Too large a reach only repaints more,
// while too small a one would leave traces of an old stroke.
double GpPen_DeviceReach(const QPen &APen, const QTransform &ATransform)
{
    if (APen.style() == Qt::NoPen)
        return 0.0;
    const double width = APen.widthF() > 0.0 ? APen.widthF() : 1.0;
    // Half the width, or the miter's reach at a sharp corner, or a square cap's diagonal.
    double factor = M_SQRT2 / 2.0;
    if (APen.joinStyle() == Qt::MiterJoin || APen.joinStyle() == Qt::SvgMiterJoin)
        factor = std::max(factor, std::max(APen.miterLimit(), 1.0));
    // A cosmetic pen, or one of width 0 (taken as 1 above), is measured in device pixels, so the
    // transform does not stretch it.
    if (APen.isCosmetic() || APen.widthF() <= 0.0)
        return width * factor;
    // The largest stretch of the linear part is at most its Frobenius norm.
    const double norm = std::sqrt(ATransform.m11() * ATransform.m11() + ATransform.m12() * ATransform.m12() +
                                  ATransform.m21() * ATransform.m21() + ATransform.m22() * ATransform.m22());
    return width * factor * norm;
}

// ---------------------------------------------------------------------------------
// The engine

class GpRecordingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from breaking calls down into simpler ones for an
    // engine that lacks them.
    GpRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // One entry for each drawing call, in drawing order, which the comparison relies on. begin
    // does not clear the list, so painters used in turn add to it until TakeOps empties it.
    GpPaintOpList Ops;

    bool begin(QPaintDevice *) override
    {
        FPen = QPen();
        FTransform = QTransform();
        FClips.clear();
        FClipEnabled = false;
        // A zero FTransformHash tells SyncTransform that no matrix has been hashed yet. It has to
        // be set before the call below, which could otherwise keep the hash of the last painter's
        // matrix.
        FPenHash = FBrushHash = FOtherHash = FFontHash = FTransformHash = 0;
        SyncTransform();
        FStateHash = 0;
        FStateDirty = true;
        FReach = StrokeReach(FPen, FTransform);
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts flagged as dirty are hashed again; the others keep their hashes. The matrix
    // for drawing is not taken from here but by SyncTransform, at each recorded call.
    void updateState(const QPaintEngineState &AState) override
    {
        const DirtyFlags f = AState.state();
        if (f & DirtyPen) {
            FPen = AState.pen();
            TOpHash h;
            HashPen(h, FPen);
            FPenHash = h.Value();
            // The reach depends on pen and matrix alike, so SyncTransform works it out again when
            // the matrix changes.
            FReach = StrokeReach(FPen, FTransform);
        }
        if (f & DirtyBrush) {
            TOpHash h;
            HashBrush(h, AState.brush());
            FBrushHash = h.Value();
        }
        if (f & DirtyFont) {
            // Text only: the key is a string, made only when the font changes.
            TOpHash h;
            h.Add(AState.font().key());
            FFontHash = h.Value();
        }
        if (f & (DirtyBrushOrigin | DirtyBackground | DirtyBackgroundMode | DirtyHints | DirtyCompositionMode |
                 DirtyOpacity)) {
            // Read whole each time any of them changes: the state holds them all.
            TOpHash h;
            h.Add(AState.brushOrigin());
            HashBrush(h, AState.backgroundBrush());
            h.Add(int(AState.backgroundMode()));
            h.Add(int(AState.renderHints()));
            h.Add(int(AState.compositionMode()));
            h.Add(AState.opacity());
            FOtherHash = h.Value();
        }
        // A clip comes in the coordinates of the transform that goes with it in the same
        // state (the painter replays saved clips each with its own).
        if (f & (DirtyClipPath | DirtyClipRegion)) {
            const QTransform &t = AState.transform();
            TOpHash th;
            th.Add(t);
            // The mapped bounding box is kept beside the hash. For a turned clip it is larger than
            // the clip itself, so bounds cut by it still hold the pixels drawn.
            if (f & DirtyClipPath)
                AddClip(AState.clipOperation(), ClipPathHash(AState.clipPath()), th.Value(),
                        t.mapRect(AState.clipPath().controlPointRect()));
            if (f & DirtyClipRegion)
                AddClip(AState.clipOperation(), ClipRegionHash(AState.clipRegion()), th.Value(),
                        t.mapRect(QRectF(AState.clipRegion().boundingRect())));
        }
        // An explicit enable flag wins. Without one, a new clip switches clipping on and NoClip
        // switches it off.
        if (f & DirtyClipEnabled)
            FClipEnabled = AState.isClipEnabled();
        else if (f & (DirtyClipPath | DirtyClipRegion))
            FClipEnabled = AState.clipOperation() != Qt::NoClip;
        FStateDirty = true;
    }

    void drawPath(const QPainterPath &APath) override
    {
        // The box is gathered while the hash walks the points. It includes the control points of
        // curves, and a curve lies within the hull of its control points, so the box encloses it.
        TOpBox box;
        TOpHash h(GpPathHash(APath, [&box](double X, double Y) { box.Add(X, Y); }));
        Record(h, box.Rect(), true, !box.IsEmpty());
    }
    void drawRects(const QRectF *ARects, int ACount) override
    {
        // The seeds differ between kinds of call, so that the same numbers drawn as rectangles,
        // lines or an ellipse are told apart.
        TOpHash h(2);
        TOpBox box;
        for (int i = 0; i < ACount; ++i) {
            h.Add(ARects[i]);
            box.Add(ARects[i].left(), ARects[i].top());
            box.Add(ARects[i].right(), ARects[i].bottom());
        }
        Record(h, box.Rect(), true, !box.IsEmpty());
    }
    void drawRects(const QRect *ARects, int ACount) override
    {
        TOpHash h(3);
        TOpBox box;
        for (int i = 0; i < ACount; ++i) {
            const QRectF r(ARects[i]);
            h.Add(r);
            box.Add(r.left(), r.top());
            // QRectF's right and bottom are already x + width and y + height, so this leaves a
            // spare pixel.
            box.Add(r.right() + 1.0, r.bottom() + 1.0);
        }
        Record(h, box.Rect(), true, !box.IsEmpty());
    }
    void drawLines(const QLineF *ALines, int ACount) override
    {
        // Point i is an end of line i / 2: p1 for even i, p2 for odd.
        RecordPoints(4, ACount, [&](int i) { return i % 2 ? ALines[i / 2].p2() : ALines[i / 2].p1(); }, 2);
    }
    void drawLines(const QLine *ALines, int ACount) override
    {
        RecordPoints(5, ACount,
                     [&](int i) { return QPointF(i % 2 ? ALines[i / 2].p2() : ALines[i / 2].p1()); }, 2);
    }
    void drawEllipse(const QRectF &ARect) override
    {
        TOpHash h(6);
        h.Add(ARect);
        Record(h, ARect.normalized(), true);
    }
    void drawEllipse(const QRect &ARect) override
    {
        TOpHash h(7);
        h.Add(QRectF(ARect));
        Record(h, QRectF(ARect).normalized().adjusted(0, 0, 1, 1), true);
    }
    void drawPoints(const QPointF *APoints, int ACount) override
    {
        RecordPoints(8, ACount, [&](int i) { return APoints[i]; });
    }
    void drawPoints(const QPoint *APoints, int ACount) override
    {
        RecordPoints(9, ACount, [&](int i) { return QPointF(APoints[i]); });
    }
    void drawPolygon(const QPointF *APoints, int ACount, PolygonDrawMode AMode) override
    {
        // The mode is part of the seed, as the same points may be filled by either rule or drawn
        // as an open line.
        RecordPoints(100 + uint64_t(AMode), ACount, [&](int i) { return APoints[i]; });
    }
    void drawPolygon(const QPoint *APoints, int ACount, PolygonDrawMode AMode) override
    {
        RecordPoints(200 + uint64_t(AMode), ACount, [&](int i) { return QPointF(APoints[i]); });
    }
    void drawPixmap(const QRectF &ARect, const QPixmap &APixmap, const QRectF &ASource) override
    {
        TOpHash h(12);
        h.Add(ARect);
        h.Add(ASource);
        // The pixmap counts by its cache key and its pixels are not read. Equal pixels in another
        // pixmap have another key, which costs a repaint but misses no change.
        h.Add(uint64_t(APixmap.cacheKey()));
        Record(h, ARect.normalized(), false);
    }
    void drawTiledPixmap(const QRectF &ARect, const QPixmap &APixmap, const QPointF &AOffset) override
    {
        TOpHash h(13);
        h.Add(ARect);
        h.Add(AOffset);
        h.Add(uint64_t(APixmap.cacheKey()));
        Record(h, ARect.normalized(), false);
    }
    void drawImage(const QRectF &ARect, const QImage &AImage, const QRectF &ASource,
                   Qt::ImageConversionFlags AFlags) override
    {
        TOpHash h(14);
        h.Add(ARect);
        h.Add(ASource);
        h.Add(int(AFlags));
        h.Add(uint64_t(AImage.cacheKey()));
        Record(h, ARect.normalized(), false);
    }
    void drawTextItem(const QPointF &APoint, const QTextItem &AItem) override
    {
        TOpHash h(15);
        h.Add(APoint);
        h.Add(AItem.text());
        h.Add(AItem.font().key());
        h.Add(int(AItem.renderFlags()));
        // Glyphs may overhang their advance and line box: a margin of the full line height.
        const double ascent = AItem.ascent(), descent = AItem.descent(), m = ascent + descent + 2.0;
        // With ascent 10 and descent 3 the margin is 15, so a baseline at y = 100 gives a box from
        // 75 to 118.
        Record(h, QRectF(APoint.x() - m, APoint.y() - ascent - m, AItem.width() + 2.0 * m, ascent + descent + 2.0 * m),
               false);
    }

private:
    struct TClip
    {
        uint64_t Hash;
        QRectF Bounds; // device
    };

    QPen FPen;
    QTransform FTransform;
    // The clips since the last replacement, oldest first. A call can show only where they all
    // overlap.
    std::vector<TClip> FClips;
    bool FClipEnabled = false;
    uint64_t FPenHash = 0, FBrushHash = 0, FOtherHash = 0, FFontHash = 0, FTransformHash = 0;
    uint64_t FStateHash = 0;
    bool FStateDirty = true;
    double FReach = 0.0;

    // A call on ACount items of APerItem points each, the points read through APoint.
    template <typename TPointAt>
    void RecordPoints(uint64_t ASeed, int ACount, TPointAt APoint, int APerItem = 1)
    {
        // ACount counts items, not points: three lines of two points each read APoint(0) to
        // APoint(5).
        TOpHash h(ASeed);
        TOpBox box;
        for (int i = 0; i < ACount * APerItem; ++i) {
            const QPointF p = APoint(i);
            h.Add(p);
            box.Add(p.x(), p.y());
        }
        Record(h, box.Rect(), true, !box.IsEmpty());
    }

    static uint64_t ClipPathHash(const QPainterPath &APath)
    {
        TOpHash h(20);
        const int n = APath.elementCount();
        h.Add(n);
        h.Add(int(APath.fillRule()));
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = APath.elementAt(i);
            h.Add(int(e.type));
            h.Add(e.x);
            h.Add(e.y);
        }
        return h.Value();
    }
    static uint64_t ClipRegionHash(const QRegion &ARegion)
    {
        TOpHash h(21);
        h.Add(int(ARegion.rectCount()));
        for (const QRect &r : ARegion)
            h.Add(QRectF(r));
        return h.Value();
    }

    void AddClip(Qt::ClipOperation AOperation, uint64_t AShapeHash, uint64_t ATransformHash, const QRectF &ABounds)
    {
        // Replacing starts the list afresh and NoClip leaves it empty; another operation adds to
        // what is there.
        if (AOperation == Qt::NoClip || AOperation == Qt::ReplaceClip)
            FClips.clear();
        if (AOperation == Qt::NoClip)
            return;
        // The transform goes in beside the shape, because the same shape under another matrix cuts
        // other pixels.
        TOpHash h(AShapeHash);
        h.Add(ATransformHash);
        h.Add(int(AOperation));
        FClips.push_back({h.Value(), ABounds});
    }

    // The painter's matrix as it stands at the call (the engine may hear of a change only
    // with the call itself).
    void SyncTransform()
    {
        const QTransform &t = painter() ? painter()->deviceTransform() : FTransform;
        const double a[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
        const double b[9] = {FTransform.m11(), FTransform.m12(), FTransform.m13(), FTransform.m21(), FTransform.m22(),
                             FTransform.m23(), FTransform.m31(), FTransform.m32(), FTransform.m33()};
        // Compared by bits, as the hash is: 0.0 and -0.0 count as a change here, although == takes
        // them as equal. An unchanged matrix returns at this point and leaves the cached state
        // hash valid.
        if (FTransformHash != 0 && std::memcmp(a, b, sizeof a) == 0)
            return;
        FTransform = t;
        TOpHash h;
        h.Add(FTransform);
        FTransformHash = h.Value();
        FReach = StrokeReach(FPen, FTransform);
        FStateDirty = true;
    }

    uint64_t StateHash()
    {
        // The hashes of the parts are joined only after a change, so a run of calls under one
        // state pays for it once.
        if (FStateDirty) {
            TOpHash h(30);
            h.Add(FTransformHash);
            h.Add(FPenHash);
            h.Add(FBrushHash);
            h.Add(FOtherHash);
            h.Add(FFontHash);
            h.Add(int(FClipEnabled));
            // Clips that are switched off cut nothing and stay out of the hash, so a leftover list
            // does not make two calls differ.
            if (FClipEnabled) {
                h.Add(int(FClips.size()));
                for (const TClip &c : FClips)
                    h.Add(c.Hash);
            }
            FStateHash = h.Value();
            FStateDirty = false;
        }
        return FStateHash;
    }

    // ALogical (a control-point box, empty without geometry) in the coordinates of the
    // current transform; bStroked: the pen may draw.
    void Record(TOpHash &AHash, const QRectF &ALogical, bool bStroked, bool bHasGeometry = true)
    {
        // The matrix must be brought up to date first: the state hash, the mapping and the reach
        // all depend on it.
        SyncTransform();
        AHash.Add(StateHash());
        QRectF bounds;
        if (bHasGeometry) {
            bounds = FTransform.mapRect(ALogical);
            // Grown before the clips are applied, since a clip cuts the stroke's fringe as well.
            if (bStroked && FReach > 0.0)
                bounds.adjust(-FReach, -FReach, FReach, FReach);
            // Under a perspective transform the reach, worked out from the linear part alone, is
            // no limit, and overflowing or NaN coordinates give no usable box. Such a call counts
            // as touching whatever its clips let through.
            if (!FTransform.isAffine() || !std::isfinite(bounds.x()) || !std::isfinite(bounds.y()) ||
                !std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
                bounds = Unbounded();
            // A call wholly outside its clips ends with a null rectangle. It is recorded all the
            // same, and the comparison skips its bounds.
            if (FClipEnabled)
                for (const TClip &c : FClips)
                    bounds = bounds.intersected(c.Bounds);
        }
        Ops.push_back({AHash.Value(), bounds});
    }
};

// ---------------------------------------------------------------------------------
// The device

GpPaintRecorder::GpPaintRecorder(const QPaintDevice *AStandIn)
    : FStandIn(AStandIn), FEngine(std::make_unique<GpRecordingEngine>())
{
}

GpPaintRecorder::~GpPaintRecorder() = default;

QPaintEngine *GpPaintRecorder::paintEngine() const
{
    return FEngine.get();
}

GpPaintOpList GpPaintRecorder::TakeOps()
{
    // The swap leaves the engine with an empty list, so the next recording starts afresh and this
    // one is not copied.
    GpPaintOpList ops;
    ops.swap(FEngine->Ops);
    return ops;
}

int GpPaintRecorder::metric(PaintDeviceMetric AMetric) const
{
    const QPaintDevice *d = FStandIn;
    switch (AMetric) {
    case PdmWidth:
        return d ? d->width() : 1;
    case PdmHeight:
        return d ? d->height() : 1;
    case PdmWidthMM:
        return d ? d->widthMM() : 1;
    case PdmHeightMM:
        return d ? d->heightMM() : 1;
    case PdmNumColors:
        return d ? d->colorCount() : 0;
    case PdmDepth:
        return d ? d->depth() : 32;
    case PdmDpiX:
        return d ? d->logicalDpiX() : 96;
    case PdmDpiY:
        return d ? d->logicalDpiY() : 96;
    case PdmPhysicalDpiX:
        return d ? d->physicalDpiX() : 96;
    case PdmPhysicalDpiY:
        return d ? d->physicalDpiY() : 96;
    case PdmDevicePixelRatio:
        return d ? int(d->devicePixelRatio()) : 1;
    case PdmDevicePixelRatioScaled:
        // Qt passes fractional ratios as whole numbers scaled by 65536: 1.5 becomes 98304, where
        // the unscaled metric above gives 1.
        return int(std::lround((d ? d->devicePixelRatio() : 1.0) * devicePixelRatioFScale()));
    default:
        return QPaintDevice::metric(AMetric);
    }
}

// ---------------------------------------------------------------------------------
// The difference

std::vector<QRect> GpPaintOps_ChangedRects(const GpPaintOpList &AOld, const GpPaintOpList &ANew, const QRect &ADevice,
                                           int AGrow, int AMaxRects)
{
    // 1. Pair the k-th call of a hash in the old list with its k-th call in the new one.
    struct TKey
    {
        uint64_t Hash;
        int32_t Index;
    };
    auto keys = [](const GpPaintOpList &AOps) {
        std::vector<TKey> k(AOps.size());
        for (size_t i = 0; i < AOps.size(); ++i)
            k[i] = {AOps[i].Hash, int32_t(i)};
        std::sort(k.begin(), k.end(),
                  [](const TKey &a, const TKey &b) { return a.Hash != b.Hash ? a.Hash < b.Hash : a.Index < b.Index; });
        return k;
    };
    const std::vector<TKey> oldKeys = keys(AOld), newKeys = keys(ANew);
    std::vector<int32_t> partnerOfNew(ANew.size(), -1);
    // Both lists are sorted by hash and then by place, so one walk pairs them. For old A B A and
    // new A A, the new calls get the old indexes 0 and 2, and B is left without a partner.
    for (size_t i = 0, j = 0; i < oldKeys.size() && j < newKeys.size();) {
        if (oldKeys[i].Hash < newKeys[j].Hash)
            ++i;
        else if (newKeys[j].Hash < oldKeys[i].Hash)
            ++j;
        else
            partnerOfNew[size_t(newKeys[j++].Index)] = oldKeys[i++].Index;
    }

    // 2. Of the pairs, the longest run in the same order in both lists (longest increasing
    // subsequence of the old indexes taken in new order).
    std::vector<int32_t> tailNew;     // per length, the new index ending the best run
    std::vector<int32_t> previous(ANew.size(), -1);
    for (int32_t j = 0; j < int32_t(ANew.size()); ++j) {
        const int32_t o = partnerOfNew[size_t(j)];
        if (o < 0)
            continue;
        // The old indexes at the run ends in tailNew rise, so a binary search finds the longest
        // run that j can extend. Old A B C against new C A B gives the old indexes 2, 0, 1: 2
        // starts a run, 0 takes its place, 1 extends it. A and B are kept, while C, now drawn in
        // another order, is repainted.
        const auto at = std::lower_bound(tailNew.begin(), tailNew.end(), o, [&](int32_t ANewIndex, int32_t AOld) {
            return partnerOfNew[size_t(ANewIndex)] < AOld;
        });
        previous[size_t(j)] = at == tailNew.begin() ? -1 : *(at - 1);
        if (at == tailNew.end())
            tailNew.push_back(j);
        else
            *at = j;
    }
    std::vector<char> keptNew(ANew.size(), 0), keptOld(AOld.size(), 0);
    // Walks the longest run from its end to its start. The index -1 stops it, at once when nothing
    // was paired.
    for (int32_t j = tailNew.empty() ? -1 : tailNew.back(); j >= 0; j = previous[size_t(j)]) {
        keptNew[size_t(j)] = 1;
        keptOld[size_t(partnerOfNew[size_t(j)])] = 1;
    }

    // 3. The bounds of every call not kept.
    std::vector<QRect> rects;
    auto add = [&](const QRectF &ABounds) {
        // Nothing was drawn, or all of it was clipped away. Without this test AGrow would turn the
        // null rectangle into a patch around (0, 0).
        if (ABounds.isEmpty() && ABounds.width() <= 0.0 && ABounds.height() <= 0.0 && ABounds.isNull())
            return;
        const QRectF grown = ABounds.adjusted(-AGrow, -AGrow, AGrow, AGrow);
        // The test is a negation so that a NaN size is dropped too. A flat line of height 0 gets
        // past it when AGrow is positive.
        if (!(grown.width() > 0.0 && grown.height() > 0.0))
            return;
        // Cutting to the device first also keeps the casts to int below in range, even for
        // unbounded calls.
        const QRectF cut = grown.intersected(QRectF(ADevice));
        if (cut.isEmpty())
            return;
        // Rounded outward to whole pixels. QRect's right and bottom are inclusive, hence the - 1:
        // edges at 2.3 and 5.0 give the pixels 2 to 4.
        const QRect r(QPoint(int(std::floor(cut.left())), int(std::floor(cut.top()))),
                      QPoint(int(std::ceil(cut.right())) - 1, int(std::ceil(cut.bottom())) - 1));
        if (!r.isEmpty())
            rects.push_back(r);
    };
    for (size_t i = 0; i < AOld.size(); ++i)
        if (!keptOld[i])
            add(AOld[i].Bounds);
    for (size_t j = 0; j < ANew.size(); ++j)
        if (!keptNew[j])
            add(ANew[j].Bounds);
    if (rects.empty())
        return rects;

    // 4. Few rectangles: those that meet (or nearly: every rectangle has a cost of its own)
    // become their bounding rectangle until none meet; then the two whose union adds the
    // least area join until few are left. Hundreds of rectangles come in when a keystroke
    // moves every lyric of the screen, so the pairs are tested on plain numbers and each
    // rectangle keeps its best partner, asked again only when that partner is gone.
    constexpr int NearGap = 8;
    struct TEdges
    {
        int L, T, R, B; // inclusive, as QRect's
    };
    auto edges = [](const QRect &r) { return TEdges{r.left(), r.top(), r.right(), r.bottom()}; };
    auto intersects = [](const TEdges &a, const TEdges &b) {
        return a.L <= b.R && b.L <= a.R && a.T <= b.B && b.T <= a.B;
    };
    auto meet = [](const TEdges &a, const TEdges &b) {
        // With a gap of 8, a right edge at 10 meets a left edge at 18 but not one at 19.
        return a.L - NearGap <= b.R && b.L <= a.R + NearGap && a.T - NearGap <= b.B && b.T <= a.B + NearGap;
    };
    auto unite = [](const TEdges &a, const TEdges &b) {
        return TEdges{std::min(a.L, b.L), std::min(a.T, b.T), std::max(a.R, b.R), std::max(a.B, b.B)};
    };
    auto area = [](const TEdges &r) { return int64_t(r.R - r.L + 1) * int64_t(r.B - r.T + 1); };
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    std::vector<TEdges> merged;
    for (const QRect &r : rects) {
        TEdges grown = edges(r);
        // A union may reach rectangles already tested, so the search starts over after each join.
        // Once it finds none, no two entries of merged meet.
        for (bool bJoined = true; bJoined;) {
            bJoined = false;
            for (size_t i = 0; i < merged.size(); ++i)
                if (meet(merged[i], grown)) {
                    grown = unite(grown, merged[i]);
                    merged.erase(merged.begin() + std::ptrdiff_t(i));
                    bJoined = true;
                    break;
                }
        }
        merged.push_back(grown);
    }

    // The rectangles in places that keep their order; a union takes a new place after all
    // others. Of two pairs that add the same area the earlier joins.
    const size_t maxRects = size_t(std::max(AMaxRects, 1));
    // Drawing this many more pixels costs about what another rectangle costs: two whose
    // union adds less become one.
    constexpr int64_t PassArea = 8000;
    constexpr int64_t NoCost = std::numeric_limits<int64_t>::max();
    std::vector<TEdges> parts = std::move(merged);
    std::vector<char> alive(parts.size(), 1);
    std::vector<int64_t> bestCost(parts.size(), NoCost);
    std::vector<int32_t> bestWith(parts.size(), -1);
    auto cost = [&](size_t a, size_t b) {
        // The pixels a union adds. Two 10 x 10 squares on one row, with left edges at 0 and 100,
        // give 110 * 10 - 100 - 100 = 900. That is below PassArea, so they may be joined even when
        // the count is already low enough.
        return area(unite(parts[a], parts[b])) - area(parts[a]) - area(parts[b]);
    };
    auto findBest = [&](size_t a) {
        bestCost[a] = NoCost;
        bestWith[a] = -1;
        // Only later places are searched, so a pair belongs to its earlier member. The strict
        // comparison below keeps the first of equal costs.
        for (size_t b = a + 1; b < parts.size(); ++b)
            if (alive[b]) {
                const int64_t c = cost(a, b);
                if (c < bestCost[a]) {
                    bestCost[a] = c;
                    bestWith[a] = int32_t(b);
                }
            }
    };
    for (size_t a = 0; a < parts.size(); ++a)
        findBest(a);
    size_t count = parts.size();
    while (count >= 2) {
        size_t bestA = 0;
        int64_t best = NoCost;
        for (size_t a = 0; a < parts.size(); ++a)
            if (alive[a] && bestCost[a] < best) {
                best = bestCost[a];
                bestA = a;
            }
        // Above the limit the cheapest pair is joined whatever it costs; within it, only while the
        // union adds less than PassArea.
        if (count <= maxRects && best >= PassArea)
            break;
        // With at least two rectangles alive, the earlier one has a partner, so the index is not
        // -1 here.
        const size_t bestB = size_t(bestWith[bestA]);
        TEdges joined = unite(parts[bestA], parts[bestB]);
        alive[bestA] = alive[bestB] = 0;
        // Both members leave the count. Their union is counted further down, after it has
        // swallowed what it overlaps.
        count -= 2;
        // The union may now meet others.
        for (bool bJoined = true; bJoined;) {
            // This tests true overlap, not nearness as in the first merge: a near neighbour joins
            // only when its cost calls for it.
            bJoined = false;
            for (size_t i = 0; i < parts.size(); ++i)
                if (alive[i] && intersects(parts[i], joined)) {
                    joined = unite(joined, parts[i]);
                    alive[i] = 0;
                    --count;
                    bJoined = true;
                    break;
                }
        }
        const size_t added = parts.size();
        // The four lists grow together and before the loop below, because findBest reads parts and
        // alive up to the new place.
        parts.push_back(joined);
        alive.push_back(1);
        bestCost.push_back(NoCost);
        bestWith.push_back(-1);
        ++count;
        for (size_t a = 0; a < added; ++a) {
            if (!alive[a])
                continue;
            // A lost partner calls for a full search, which covers the new union as well. Where
            // the partner is still alive, or there was none, comparing with the union is enough,
            // as nothing else was added.
            if (bestWith[a] >= 0 && !alive[size_t(bestWith[a])])
                findBest(a);
            else if (const int64_t c = cost(a, added); c < bestCost[a]) {
                bestCost[a] = c;
                bestWith[a] = int32_t(added);
            }
        }
    }
    std::vector<QRect> answer;
    // Places that were joined into others are skipped. The rectangles left do not overlap, since
    // each union took in those it intersected.
    for (size_t i = 0; i < parts.size(); ++i)
        if (alive[i])
            answer.push_back(QRect(QPoint(parts[i].L, parts[i].T), QPoint(parts[i].R, parts[i].B)));
    return answer;
}

} // namespace plat::gp
