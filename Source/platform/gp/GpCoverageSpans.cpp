#include "platform/gp/GpCoverageSpans.h"

#include <QtGui/private/qdrawhelper_p.h>
#include <QtGui/private/qpaintengine_raster_p.h>
#include <QtGui/private/qrasterdefs_p.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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

// Outlines this short are mostly rectangles and lines, which the engine fills by its own
// quicker roads.
constexpr int CoverageSpansMinElements = 8;

// Far inside the engine's coordinate limit, so that it would not have clipped the outline.
constexpr double CoverageSpansCoordLimit = double(1 << 20);

// An outline as the engine rasterises it: its points in 1/64 device pixel relative to the
// pixel its box starts in, each with a bit that says whether it starts a figure, and its
// fill rule.
struct TSpansKey
{
    std::vector<int32_t> Words;
    uint64_t Hash = 0;
    friend bool operator==(const TSpansKey &A, const TSpansKey &B) { return A.Hash == B.Hash && A.Words == B.Words; }
};

struct TSpansKeyHash
{
    size_t operator()(const TSpansKey &K) const { return size_t(K.Hash); }
};

struct TSpansEntry
{
    const TSpansKey *Key = nullptr;
    std::vector<QT_FT_Span> Spans; // relative to the pixel the outline's box starts in
};

// The engine's rounding of a device coordinate to 1/64 pixel.
inline int32_t CoverageSpans_Fixed(double AValue) { return int32_t(qRound(AValue * 64)); }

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
    // AUse(the spans held for AKey), the store's lock held while it runs; false when none
    // are held.
    template <class TUse>
    bool UseHeld(const TSpansKey &AKey, TUse AUse)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        auto found = FIndex.find(AKey);
        if (found == FIndex.end())
            return false;
        FEntries.splice(FEntries.begin(), FEntries, found->second);
        AUse(found->second->Spans);
        return true;
    }
    // Whether an outline of this hash was asked for before (a first time is only noted):
    // the spans of an outline filled once (a zoom step draws every glyph anew) are not
    // worth keeping, those of one filled again are.
    bool SeenBefore(uint64_t AHash)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        if (FSeen.size() > CoverageSpansCapacity)
            FSeen.clear();
        return !FSeen.insert(AHash).second;
    }
    void Add(TSpansKey &&AKey, std::vector<QT_FT_Span> &&ASpans)
    {
        if (ASpans.size() > CoverageSpansCapacity)
            return;
        std::lock_guard<std::mutex> lock(FMutex);
        if (FIndex.count(AKey))
            return;
        TSpansEntry entry;
        entry.Spans = std::move(ASpans);
        FEntries.push_front(std::move(entry));
        const auto inserted = FIndex.emplace(std::move(AKey), FEntries.begin()).first;
        FEntries.front().Key = &inserted->first;
        FHeld += FEntries.front().Spans.size();
        while (FHeld > CoverageSpansCapacity) {
            TSpansEntry &last = FEntries.back();
            FHeld -= last.Spans.size();
            FIndex.erase(*last.Key);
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
        FHeld = 0;
    }

private:
    std::mutex FMutex;
    std::list<TSpansEntry> FEntries; // the outline used last first
    std::unordered_map<TSpansKey, std::list<TSpansEntry>::iterator, TSpansKeyHash> FIndex;
    std::unordered_set<uint64_t> FSeen;
    size_t FHeld = 0;
};

TCoverageSpansStore &CoverageSpansStore()
{
    static TCoverageSpansStore store;
    return store;
}

} // namespace

bool GpCoverageSpans_Fill(QPainter &APainter, const QPainterPath &AFlat, const QBrush &ABrush)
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
    if (matrix.type() > QTransform::TxScale)
        return false;
    const int n = AFlat.elementCount();
    if (n < CoverageSpansMinElements)
        return false;

    // The points as the engine maps and rounds them (QTransform::map's own arithmetic for
    // a transform without rotation), each x with a bit that says whether it starts a
    // figure; a move that ends the path is skipped as the engine skips it.
    const QTransform::TransformationType type = matrix.type();
    const double m11 = type == QTransform::TxScale ? matrix.m11() : 1.0;
    const double m22 = type == QTransform::TxScale ? matrix.m22() : 1.0;
    const double dx = matrix.dx(), dy = matrix.dy();
    thread_local std::vector<int32_t> fixed;
    fixed.clear();
    fixed.reserve(size_t(n) * 2);
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = AFlat.elementAt(i);
        if (e.type == QPainterPath::CurveToElement || e.type == QPainterPath::CurveToDataElement)
            return false;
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
        if (!(std::abs(x) < CoverageSpansCoordLimit && std::abs(y) < CoverageSpansCoordLimit))
            return false;
        const int32_t fx = CoverageSpans_Fixed(x), fy = CoverageSpans_Fixed(y);
        fixed.push_back(fx * 2 + (e.type == QPainterPath::MoveToElement ? 1 : 0));
        fixed.push_back(fy);
        minX = std::min(minX, fx);
        minY = std::min(minY, fy);
        maxX = std::max(maxX, fx);
        maxY = std::max(maxY, fy);
    }
    if (fixed.empty())
        return false;
    // The pixel the box starts in, one pixel of room on each side; the outline must lie
    // wholly inside the device, where the engine clips nothing of it.
    const int32_t originX = (minX >> 6) - 1, originY = (minY >> 6) - 1;
    const int32_t width = (maxX >> 6) - originX + 2, height = (maxY >> 6) - originY + 2;
    if (originX < 0 || originY < 0 || originX + width > buffer->width() || originY + height > buffer->height())
        return false;

    TSpansKey key;
    key.Words.resize(fixed.size() + 1);
    uint64_t hash = 0xCBF29CE484222325ull;
    const int32_t shiftX = originX * 128, shiftY = originY * 64;
    for (size_t i = 0; i < fixed.size(); i += 2) {
        const int32_t x = fixed[i] - shiftX, y = fixed[i + 1] - shiftY;
        key.Words[i] = x;
        key.Words[i + 1] = y;
        hash = (hash ^ (uint64_t(uint32_t(x)) | (uint64_t(uint32_t(y)) << 32))) * 0x100000001B3ull;
    }
    key.Words.back() = AFlat.fillRule() == Qt::WindingFill ? 1 : 0;
    key.Hash = hash ^ uint64_t(key.Words.back());

    // The brush as the engine's fill sets it up; no blend means nothing is drawn.
    engine->updateBrush(ABrush);
    QSpanData &data = state->brushData;
    if (!data.blend)
        return true;
    const bool bHeld = CoverageSpansStore().UseHeld(key, [&](const std::vector<QT_FT_Span> &ASpans) {
        if (ASpans.empty())
            return;
        thread_local std::vector<QT_FT_Span> placed;
        placed.assign(ASpans.begin(), ASpans.end());
        for (QT_FT_Span &s : placed) {
            s.x += originX;
            s.y += originY;
        }
        data.blend(int(placed.size()), placed.data(), &data);
    });
    if (bHeld)
        return true;
    if (!CoverageSpansStore().SeenBefore(key.Hash))
        return false;

    // Not held: the engine fills the outline itself (the brush just set up stays, so the
    // stand-ins stay too), and its spans are kept for the next time.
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
    if (capture.Spans.empty())
        return true;
    for (QT_FT_Span &s : capture.Spans) {
        s.x -= originX;
        s.y -= originY;
        if (s.x < 0 || s.y < 0 || s.x + s.len > width || s.y >= height)
            return true;
    }
    CoverageSpansStore().Add(std::move(key), std::move(capture.Spans));
    return true;
}

size_t GpCoverageSpans_HeldSpans() { return CoverageSpansStore().Held(); }

void GpCoverageSpans_Clear() { CoverageSpansStore().Clear(); }

} // namespace plat::gp
