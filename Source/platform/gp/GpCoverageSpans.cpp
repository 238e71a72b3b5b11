#include "platform/gp/GpCoverageSpans.h"

#include <QImage>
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

// The spans of an outline given by its relative points: filled by the engine itself, with
// no transform, into a mask where each pixel's alpha is its coverage; each run of equal
// coverage on a row is a span, as the engine makes them (pixels it does not cover get no
// span).
std::vector<QT_FT_Span> CoverageSpans_Rasterise(const std::vector<int32_t> &AWords, int32_t AWidth, int32_t AHeight)
{
    QPainterPath path;
    path.setFillRule(AWords.back() != 0 ? Qt::WindingFill : Qt::OddEvenFill);
    const size_t points = (AWords.size() - 1) / 2;
    for (size_t i = 0; i < points; ++i) {
        const int32_t x = AWords[2 * i] >> 1;
        const bool bMove = (AWords[2 * i] & 1) != 0;
        const QPointF p(double(x) / 64.0, double(AWords[2 * i + 1]) / 64.0);
        if (bMove)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    QImage mask(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    mask.fill(0u);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(path, QColor(255, 255, 255));
    }
    std::vector<QT_FT_Span> spans;
    for (int32_t y = 0; y < AHeight; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        int32_t x = 0;
        while (x < AWidth) {
            const int coverage = qAlpha(row[x]);
            int32_t end = x + 1;
            while (end < AWidth && qAlpha(row[end]) == coverage)
                ++end;
            if (coverage != 0)
                spans.push_back(QT_FT_Span{x, end - x, y, static_cast<unsigned char>(coverage)});
            x = end;
        }
    }
    return spans;
}

class TCoverageSpansStore
{
public:
    // The spans of the outline AKey (relative), made when not held; the store's lock is
    // held while AUse runs.
    template <class TUse>
    void Use(TSpansKey &&AKey, int32_t AWidth, int32_t AHeight, TUse AUse)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        auto found = FIndex.find(AKey);
        if (found != FIndex.end()) {
            FEntries.splice(FEntries.begin(), FEntries, found->second);
            AUse(found->second->Spans);
            return;
        }
        TSpansEntry entry;
        entry.Spans = CoverageSpans_Rasterise(AKey.Words, AWidth, AHeight);
        if (entry.Spans.size() > CoverageSpansCapacity) {
            AUse(entry.Spans);
            return;
        }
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
        AUse(FEntries.front().Spans);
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
        FHeld = 0;
    }

private:
    std::mutex FMutex;
    std::list<TSpansEntry> FEntries; // the outline used last first
    std::unordered_map<TSpansKey, std::list<TSpansEntry>::iterator, TSpansKeyHash> FIndex;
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
    CoverageSpansStore().Use(std::move(key), width, height, [&](const std::vector<QT_FT_Span> &ASpans) {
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
    return true;
}

size_t GpCoverageSpans_HeldSpans() { return CoverageSpansStore().Held(); }

void GpCoverageSpans_Clear() { CoverageSpansStore().Clear(); }

} // namespace plat::gp
