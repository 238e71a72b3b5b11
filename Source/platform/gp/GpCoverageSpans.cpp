#include "platform/gp/GpCoverageSpans.h"
#include "platform/gp/GpOpHash.h"

#include <QtGui/private/qdrawhelper_p.h>
#include <QtGui/private/qpaintengine_raster_p.h>
#include <QtGui/private/qrasterdefs_p.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat::gp {

namespace {

// About 16 MB of spans (16 bytes each); a whole screen of a dense score at 100 % holds
// some two hundred thousand.
constexpr size_t CoverageSpansCapacity = size_t(1) << 20;

// About 16 MB of rounding steps (two per point); a zoom step makes a set of its own.
constexpr size_t CoverageStepsCapacity = size_t(1) << 21;

// Outlines this short are mostly rectangles and lines, which the engine fills by its own
// quicker roads.
constexpr int CoverageSpansMinElements = 8;

// Far inside the engine's coordinate limit, so that it would not have clipped the outline.
constexpr double CoverageSpansCoordLimit = double(1 << 20);

// How near (in 1/64 pixel) a translation's phase may come to a point's rounding step
// before the arithmetic could round that point either way; the engine's own sums are off
// by less than a millionth of that.
constexpr double CoverageStepMargin = 1e-6;

// An outline at one scale, the engine's rounding of its points to 1/64 pixel read as a
// function of the translation. A point at p (device units before the translation d)
// lands on floor(64 p + 0.5 + 64 d): with 64 d = N + f (N whole, 0 <= f < 1) that is
// N + floor(64 p + 0.5) + (f >= its step), its step being 1 - frac(64 p + 0.5). So the
// rounded points relative to a whole 64 N depend only on how many steps f has passed,
// and relative to the pixel the box starts in only on that and N mod 64: the kept spans
// of an outline are found from those few numbers instead of from every point.
struct TScaledOutline
{
    std::vector<double> StepsX, StepsY; // sorted, each in (0, 1]
    bool bUsable = false;               // lines only, within the coordinate limit
};

struct TScaledKey
{
    uint64_t Outline = 0;
    uint64_t ScaleX = 0, ScaleY = 0;
    bool operator==(const TScaledKey &) const = default;
};

struct TScaledKeyHash
{
    size_t operator()(const TScaledKey &K) const
    {
        TOpHash h(K.Outline);
        h.Add(K.ScaleX);
        h.Add(K.ScaleY);
        return size_t(h.Value());
    }
};

// The kept spans of an outline at one scale, one phase and one count of passed steps.
struct TSpansKey
{
    TScaledKey Scaled;
    int32_t PhaseX = 0, StepsX = 0, PhaseY = 0, StepsY = 0;
    bool operator==(const TSpansKey &) const = default;
    uint64_t Hash() const
    {
        TOpHash h(TScaledKeyHash()(Scaled));
        h.Add(uint64_t(uint32_t(PhaseX)) | uint64_t(uint32_t(StepsX)) << 32);
        h.Add(uint64_t(uint32_t(PhaseY)) | uint64_t(uint32_t(StepsY)) << 32);
        return h.Value();
    }
};

struct TSpansKeyHash
{
    size_t operator()(const TSpansKey &K) const { return size_t(K.Hash()); }
};

struct TSpansEntry
{
    TSpansKey Key;
    // The pixel the outline's box starts in, less the whole pixels of 64 N / 64, and the
    // box's size in pixels.
    int32_t OriginX = 0, OriginY = 0, Width = 0, Height = 0;
    // Placed where the outline was filled last (its box starting in pixel PlacedX,
    // PlacedY): a repaint of the same view hands them to an unclipped blend as they are.
    std::vector<QT_FT_Span> Spans;
    int32_t PlacedX = 0, PlacedY = 0;
};

// The engine's rounding of a device coordinate to 1/64 pixel.
inline int32_t CoverageSpans_Fixed(double AValue) { return int32_t(qRound(AValue * 64)); }

uint64_t CoverageSpans_Bits(double AValue)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &AValue, sizeof bits);
    return bits;
}

// 1 - frac(64 p + 0.5): where in the phase of the translation the point's rounding steps.
// A point on a half 1/64 pixel exactly (a curve's midpoint often is) steps at 1 exactly;
// one whose sum only came out whole by rounding steps just short of 1, so that a phase of
// 0 is not taken for safe beside it.
inline double CoverageSpans_Step(double AScaled)
{
    const double t = AScaled * 64 + 0.5;
    const double step = 1.0 - (t - std::floor(t));
    if (step == 1.0 && t - 0.5 != AScaled * 64)
        return std::nextafter(1.0, 0.0);
    return step;
}

// How many of the sorted steps the phase has passed; false when the phase lies too near a
// step to tell. The phase goes round: a step near 1 lies next to a phase near 0, as one
// near 0 lies next to a phase just short of 1. A step at 1 exactly meets a phase of 0
// exactly without doubt: the point is a whole number of 1/128 pixel and the translation
// one of 1/64 pixel, so the engine's sum is exact.
bool CoverageSpans_PassedSteps(const std::vector<double> &ASteps, double APhase, int32_t &APassed)
{
    if (ASteps.empty())
        return false;
    const auto at = std::upper_bound(ASteps.begin(), ASteps.end(), APhase);
    double before = -1.0;
    if (at != ASteps.begin())
        before = *(at - 1);
    else {
        auto last = ASteps.end();
        if (APhase == 0.0)
            while (last != ASteps.begin() && *(last - 1) == 1.0)
                --last;
        if (last != ASteps.begin())
            before = *(last - 1) - 1.0;
    }
    const double after = at != ASteps.end() ? *at : ASteps.front() + 1.0;
    if (APhase - before < CoverageStepMargin || after - APhase < CoverageStepMargin)
        return false;
    APassed = int32_t(at - ASteps.begin());
    return true;
}

TScaledOutline CoverageSpans_Scale(const QPainterPath &AFlat, double AM11, double AM22)
{
    TScaledOutline out;
    const int n = AFlat.elementCount();
    out.StepsX.reserve(size_t(n));
    out.StepsY.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = AFlat.elementAt(i);
        if (e.type == QPainterPath::CurveToElement || e.type == QPainterPath::CurveToDataElement)
            return {};
        // The engine skips a move that ends the path.
        if (e.type == QPainterPath::MoveToElement && i == n - 1)
            continue;
        const double x = AM11 * e.x, y = AM22 * e.y;
        if (!(std::abs(x) < CoverageSpansCoordLimit && std::abs(y) < CoverageSpansCoordLimit))
            return {};
        out.StepsX.push_back(CoverageSpans_Step(x));
        out.StepsY.push_back(CoverageSpans_Step(y));
    }
    if (out.StepsX.empty())
        return {};
    std::sort(out.StepsX.begin(), out.StepsX.end());
    std::sort(out.StepsY.begin(), out.StepsY.end());
    out.bUsable = true;
    return out;
}

// The engine's own fill with its spans taken on the way: the brush's blend functions are
// stood in for by ones that keep the spans the engine hands them and pass them on. The
// clipped blend hands its part of each span to the unclipped one, which then keeps
// nothing of its own.
struct TCoverageCapture
{
    ProcessSpans Blend = nullptr;
    ProcessSpans Unclipped = nullptr;
    std::vector<QT_FT_Span> Spans;
    bool bInBlend = false;
};

thread_local TCoverageCapture *CoverageCaptureNow = nullptr;

void CoverageSpans_CaptureBlend(int ACount, const QT_FT_Span *ASpans, void *AData)
{
    TCoverageCapture &c = *CoverageCaptureNow;
    c.Spans.insert(c.Spans.end(), ASpans, ASpans + ACount);
    c.bInBlend = true;
    c.Blend(ACount, ASpans, AData);
    c.bInBlend = false;
}

void CoverageSpans_CaptureUnclipped(int ACount, const QT_FT_Span *ASpans, void *AData)
{
    TCoverageCapture &c = *CoverageCaptureNow;
    if (!c.bInBlend)
        c.Spans.insert(c.Spans.end(), ASpans, ASpans + ACount);
    c.Unclipped(ACount, ASpans, AData);
}

class TCoverageSpansStore
{
public:
    // The counts of steps the phases have passed for the outline at its scale (its steps
    // worked out at its first fill there); false when the outline has no usable steps or a
    // phase lies too near a step.
    bool PassedSteps(const TScaledKey &AKey, const QPainterPath &AFlat, double AM11, double AM22, double APhaseX,
                     double APhaseY, int32_t &APassedX, int32_t &APassedY)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        auto found = FScaled.find(AKey);
        if (found == FScaled.end()) {
            if (FStepsHeld > CoverageStepsCapacity) {
                FScaled.clear();
                FStepsHeld = 0;
            }
            found = FScaled.emplace(AKey, CoverageSpans_Scale(AFlat, AM11, AM22)).first;
            FStepsHeld += found->second.StepsX.size() * 2 + 1;
        }
        const TScaledOutline &scaled = found->second;
        return scaled.bUsable && CoverageSpans_PassedSteps(scaled.StepsX, APhaseX, APassedX) &&
               CoverageSpans_PassedSteps(scaled.StepsY, APhaseY, APassedY);
    }
    // AUse(the entry held for AKey, which it may move), the store's lock held while it
    // runs; false when none is held.
    template <class TUse>
    bool UseHeld(const TSpansKey &AKey, TUse AUse)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        auto found = FIndex.find(AKey);
        if (found == FIndex.end())
            return false;
        FEntries.splice(FEntries.begin(), FEntries, found->second);
        AUse(*found->second);
        return true;
    }
    // Whether an outline of this key was asked for before (a first time is only noted):
    // the spans of an outline filled once (a zoom step draws every glyph anew) are not
    // worth keeping, those of one filled again are.
    bool SeenBefore(uint64_t AHash)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        if (FSeen.size() > CoverageSpansCapacity)
            FSeen.clear();
        return !FSeen.insert(AHash).second;
    }
    void Add(TSpansEntry &&AEntry)
    {
        if (AEntry.Spans.size() > CoverageSpansCapacity)
            return;
        std::lock_guard<std::mutex> lock(FMutex);
        if (FIndex.count(AEntry.Key))
            return;
        FEntries.push_front(std::move(AEntry));
        FIndex.emplace(FEntries.front().Key, FEntries.begin());
        FHeld += FEntries.front().Spans.size();
        while (FHeld > CoverageSpansCapacity) {
            TSpansEntry &last = FEntries.back();
            FHeld -= last.Spans.size();
            FIndex.erase(last.Key);
            FEntries.pop_back();
        }
    }
    size_t Held()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        return FHeld;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FIndex.clear();
        FEntries.clear();
        FSeen.clear();
        FScaled.clear();
        FHeld = 0;
        FStepsHeld = 0;
    }

private:
    std::mutex FMutex;
    std::list<TSpansEntry> FEntries; // the outline used last first
    std::unordered_map<TSpansKey, std::list<TSpansEntry>::iterator, TSpansKeyHash> FIndex;
    std::unordered_set<uint64_t> FSeen;
    std::unordered_map<TScaledKey, TScaledOutline, TScaledKeyHash> FScaled;
    size_t FHeld = 0;
    size_t FStepsHeld = 0;
};

TCoverageSpansStore &CoverageSpansStore()
{
    static TCoverageSpansStore store;
    return store;
}

} // namespace

bool GpCoverageSpans_Fill(QPainter &APainter, const QPainterPath &AFlat, uint64_t AOutline, const QBrush &ABrush)
{
    QPaintEngine *paintEngine = APainter.paintEngine();
    if (!paintEngine || paintEngine->type() != QPaintEngine::Raster || ABrush.style() != Qt::SolidPattern)
        return false;
    auto *engine = static_cast<QRasterPaintEngine *>(paintEngine);
    QRasterPaintEngineState *state = engine->state();
    QRasterBuffer *buffer = engine->rasterBuffer();
    if (!state || !buffer || !state->flags.antialiased)
        return false;
    const QTransform &matrix = state->matrix;
    const QTransform::TransformationType type = matrix.type();
    if (type > QTransform::TxScale)
        return false;
    const int n = AFlat.elementCount();
    if (n < CoverageSpansMinElements)
        return false;

    // The engine maps a point as QTransform::map does for a transform without rotation:
    // m11 x + dx (x + dx without a scale).
    const double m11 = type == QTransform::TxScale ? matrix.m11() : 1.0;
    const double m22 = type == QTransform::TxScale ? matrix.m22() : 1.0;
    const double dx = type == QTransform::TxNone ? 0.0 : matrix.dx();
    const double dy = type == QTransform::TxNone ? 0.0 : matrix.dy();
    if (!(std::abs(dx) < CoverageSpansCoordLimit && std::abs(dy) < CoverageSpansCoordLimit))
        return false;
    const double wholeX = std::floor(dx * 64), wholeY = std::floor(dy * 64);
    const int32_t shiftX = int32_t(wholeX), shiftY = int32_t(wholeY);

    TSpansKey key;
    key.Scaled = TScaledKey{AOutline, CoverageSpans_Bits(m11), CoverageSpans_Bits(m22)};
    key.PhaseX = shiftX & 63;
    key.PhaseY = shiftY & 63;
    if (!CoverageSpansStore().PassedSteps(key.Scaled, AFlat, m11, m22, dx * 64 - wholeX, dy * 64 - wholeY,
                                          key.StepsX, key.StepsY))
        return false;

    // The brush as the engine's fill sets it up; no blend means nothing is drawn.
    engine->updateBrush(ABrush);
    QSpanData &data = state->brushData;
    if (!data.blend)
        return true;
    bool bInside = true;
    const bool bHeld = CoverageSpansStore().UseHeld(key, [&](TSpansEntry &AEntry) {
        // The outline must lie wholly inside the device, where the engine clips nothing
        // of it.
        const int32_t originX = (shiftX >> 6) + AEntry.OriginX, originY = (shiftY >> 6) + AEntry.OriginY;
        if (originX < 0 || originY < 0 || originX + AEntry.Width > buffer->width() ||
            originY + AEntry.Height > buffer->height()) {
            bInside = false;
            return;
        }
        if (AEntry.Spans.empty())
            return;
        if (originX != AEntry.PlacedX || originY != AEntry.PlacedY) {
            const int32_t moveX = originX - AEntry.PlacedX, moveY = originY - AEntry.PlacedY;
            for (QT_FT_Span &s : AEntry.Spans) {
                s.x = int(s.x + moveX);
                s.y = int(s.y + moveY);
            }
            AEntry.PlacedX = originX;
            AEntry.PlacedY = originY;
        }
        // A clipped blend cuts the spans it is handed in place: it gets a copy.
        if (data.blend == data.unclipped_blend) {
            data.blend(int(AEntry.Spans.size()), AEntry.Spans.data(), &data);
            return;
        }
        thread_local std::vector<QT_FT_Span> clipped;
        clipped.assign(AEntry.Spans.begin(), AEntry.Spans.end());
        data.blend(int(clipped.size()), clipped.data(), &data);
    });
    if (bHeld)
        return bInside;
    if (!CoverageSpansStore().SeenBefore(key.Hash()))
        return false;

    // Not held: the points as the engine rounds them, and the pixel their box starts in
    // with a pixel of room on each side.
    // Each must be where the steps put it, or the spans are not kept.
    const double phaseX = dx * 64 - wholeX, phaseY = dy * 64 - wholeY;
    auto stepped = [](int32_t AShift, double AScaled, double APhase) {
        return AShift + int32_t(std::floor(AScaled * 64 + 0.5)) + (CoverageSpans_Step(AScaled) <= APhase ? 1 : 0);
    };
    bool bAsStepped = true;
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = AFlat.elementAt(i);
        if (e.type == QPainterPath::MoveToElement && i == n - 1)
            continue;
        double x = e.x, y = e.y;
        if (type == QTransform::TxScale) {
            x = m11 * x + dx;
            y = m22 * y + dy;
        } else if (type == QTransform::TxTranslate) {
            x = x + dx;
            y = y + dy;
        }
        const int32_t fx = CoverageSpans_Fixed(x), fy = CoverageSpans_Fixed(y);
        bAsStepped = bAsStepped && fx == stepped(shiftX, m11 * e.x, phaseX) && fy == stepped(shiftY, m22 * e.y, phaseY);
        minX = std::min(minX, fx);
        minY = std::min(minY, fy);
        maxX = std::max(maxX, fx);
        maxY = std::max(maxY, fy);
    }
    TSpansEntry entry;
    const int32_t originX = (minX >> 6) - 1, originY = (minY >> 6) - 1;
    entry.Width = (maxX >> 6) - originX + 2;
    entry.Height = (maxY >> 6) - originY + 2;
    if (originX < 0 || originY < 0 || originX + entry.Width > buffer->width() ||
        originY + entry.Height > buffer->height())
        return false;
    entry.OriginX = originX - (shiftX >> 6);
    entry.OriginY = originY - (shiftY >> 6);

    // The engine fills the outline itself (the brush just set up stays, so the stand-ins
    // stay too), and its spans are kept for the next time.
    TCoverageCapture capture;
    capture.Blend = data.blend;
    capture.Unclipped = data.unclipped_blend;
    CoverageCaptureNow = &capture;
    data.blend = &CoverageSpans_CaptureBlend;
    data.unclipped_blend = &CoverageSpans_CaptureUnclipped;
    APainter.fillPath(AFlat, ABrush);
    data.blend = capture.Blend;
    data.unclipped_blend = capture.Unclipped;
    CoverageCaptureNow = nullptr;
    // Spans the stand-ins did not see (the engine set its brush up again) are not kept.
    if (capture.Spans.empty() || !bAsStepped)
        return true;
    for (const QT_FT_Span &s : capture.Spans)
        if (s.x < originX || s.y < originY || s.x + s.len > originX + entry.Width || s.y >= originY + entry.Height)
            return true;
    entry.PlacedX = originX;
    entry.PlacedY = originY;
    entry.Key = key;
    entry.Spans = std::move(capture.Spans);
    CoverageSpansStore().Add(std::move(entry));
    return true;
}

size_t GpCoverageSpans_HeldSpans() { return CoverageSpansStore().Held(); }

void GpCoverageSpans_Clear() { CoverageSpansStore().Clear(); }

} // namespace plat::gp
