/*
 * Cuts the curves of a path into lines and keeps the results in one process-wide store, ordered by
 * last use. A path without curves goes straight back and never reaches the store. For the others
 * the transform is reduced to a tolerance, which together with the path's hash forms the key, so
 * transforms that give the same tolerance share an entry. A list holds the entries and a map
 * points into it; one mutex guards both and stays held while a missing outline is flattened.
 */
#include "platform/gp/GpFlatOutlines.h"
#include "platform/gp/GpOpHash.h"

#include <QPolygonF>
#include <QtGui/private/qbezier_p.h>
#include <QtGui/private/qdatabuffer_p.h>
#include <QtGui/private/qoutlinemapper_p.h>

#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

namespace plat::gp {

namespace {

// About 25 MB of elements (24 bytes each); a whole screen of a dense score at 100 %
// holds some forty thousand.
constexpr size_t FlatOutlinesCapacity = size_t(1) << 20;

// The raster engine's tolerance for a transform: a quarter of a device pixel, in the
// outline's own units.
double CurveThreshold(const QTransform &ADeviceTransform)
{
    // At scale 2 the tolerance is 0.125 units, a quarter pixel once drawn; a scale of 0 takes 0.25
    // instead of dividing by zero.
    qreal scale = 0.0;
    qt_scaleForTransform(ADeviceTransform, &scale);
    return scale == 0.0 ? 0.25 : 0.25 / scale;
}

bool HasCurves(const QPainterPath &APath)
{
    for (int i = 0, n = APath.elementCount(); i < n; ++i)
        if (APath.elementAt(i).type == QPainterPath::CurveToElement)
            return true;
    return false;
}

// Each figure a polygon: its points, and every curve cut where the engine cuts it.
QPainterPath Flatten(const QPainterPath &APath, double AThreshold)
{
    QPainterPath flat;
    flat.setFillRule(APath.fillRule());
    QPolygonF figure;
    QDataBuffer<QPointF> cut(16);
    auto endFigure = [&flat, &figure] {
        if (!figure.isEmpty())
            flat.addPolygon(figure);
        figure.clear();
    };
    const int n = APath.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = APath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            endFigure();
            // The engine skips a move that ends the path.
            if (i < n - 1)
                figure << QPointF(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            figure << QPointF(e.x, e.y);
            break;
        case QPainterPath::CurveToElement: {
            // A curve takes its start from the figure's last point and its other points from
            // elements i to i + 2. A path lacking either is returned whole, curves included.
            if (figure.isEmpty() || i + 2 >= n)
                return APath;
            const QBezier bezier = QBezier::fromPoints(figure.constLast(), QPointF(e.x, e.y),
                                                       QPointF(APath.elementAt(i + 1)), QPointF(APath.elementAt(i + 2)));
            cut.reset();
            bezier.addToPolygon(cut, AThreshold);
            for (int k = 0; k < cut.size(); ++k)
                figure << cut.at(k);
            // The two data elements belong to this curve; with the loop's own step, i moves on by
            // three.
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    endFigure();
    return flat;
}

// Threshold holds the bit pattern of the tolerance, so two tolerances match only when they are
// identical to the bit.
struct TFlatKey
{
    uint64_t Hash;
    uint64_t Threshold;
    bool operator==(const TFlatKey &) const = default;
};

struct TFlatKeyHash
{
    size_t operator()(const TFlatKey &K) const { return size_t(K.Hash ^ (K.Threshold * 0x9E3779B97F4A7C15ull)); }
};

struct TFlatEntry
{
    TFlatKey Key;
    QPainterPath Flat;
    size_t Elements;
};

class TFlatStore
{
public:
    QPainterPath Get(const QPainterPath &APath, double AThreshold, uint64_t *AIdentity)
    {
        uint64_t thresholdBits = 0;
        std::memcpy(&thresholdBits, &AThreshold, sizeof thresholdBits);
        const TFlatKey key{GpPathHash(APath, [](double, double) {}), thresholdBits};
        if (AIdentity) {
            TOpHash identity(key.Hash);
            identity.Add(thresholdBits);
            *AIdentity = identity.Value();
        }
        std::lock_guard lock(FMutex);
        if (const auto it = FIndex.find(key); it != FIndex.end()) {
            // Splicing relinks the node without moving it, so the iterator kept in the index stays
            // valid.
            FEntries.splice(FEntries.begin(), FEntries, it->second);
            return it->second->Flat;
        }
        TFlatEntry entry{key, Flatten(APath, AThreshold), 0};
        entry.Elements = size_t(entry.Flat.elementCount());
        QPainterPath flat = entry.Flat;
        // An outline larger than the whole store is handed out but not kept; storing it would push
        // out every entry, itself included.
        if (entry.Elements > FlatOutlinesCapacity)
            return flat;
        FEntries.push_front(std::move(entry));
        FIndex.emplace(key, FEntries.begin());
        FHeld += FEntries.front().Elements;
        // The newest entry fits by itself, so the loop stops before reaching it. The index entry
        // goes first, because its key is read from the list node.
        while (FHeld > FlatOutlinesCapacity) {
            FHeld -= FEntries.back().Elements;
            FIndex.erase(FEntries.back().Key);
            FEntries.pop_back();
        }
        return flat;
    }
    size_t Held()
    {
        std::lock_guard lock(FMutex);
        return FHeld;
    }
    void Clear()
    {
        std::lock_guard lock(FMutex);
        FIndex.clear();
        FEntries.clear();
        FHeld = 0;
    }

private:
    std::mutex FMutex;
    std::list<TFlatEntry> FEntries; // the outline used last first
    std::unordered_map<TFlatKey, std::list<TFlatEntry>::iterator, TFlatKeyHash> FIndex;
    size_t FHeld = 0;
};

TFlatStore &Store()
{
    static TFlatStore store;
    return store;
}

} // namespace

QPainterPath GpFlatOutline(const QPainterPath &APath, const QTransform &ADeviceTransform, uint64_t *AIdentity)
{
    // With no curves the tolerance plays no part, so the path's hash alone names the result.
    if (!HasCurves(APath)) {
        if (AIdentity)
            *AIdentity = GpPathHash(APath, [](double, double) {});
        return APath;
    }
    return Store().Get(APath, CurveThreshold(ADeviceTransform), AIdentity);
}

size_t GpFlatOutlines_HeldElements() { return Store().Held(); }

size_t GpFlatOutlines_Capacity() { return FlatOutlinesCapacity; }

void GpFlatOutlines_Clear() { Store().Clear(); }

} // namespace plat::gp
