// The exact hash of the drawing layer: what two drawing calls (or two outlines) are
// compared by when one stands for the other.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <limits>

namespace plat::gp {

// A 64-bit running hash over exact bit patterns: two calls hash alike only when every
// number that decides their pixels is the same, to the last bit.
class TOpHash
{
public:
    explicit TOpHash(uint64_t ASeed = 0x9E3779B97F4A7C15ull) : FValue(ASeed) {}
    void Add(uint64_t AWord)
    {
        FValue ^= AWord + 0x9E3779B97F4A7C15ull + (FValue << 6) + (FValue >> 2);
        FValue *= 0xFF51AFD7ED558CCDull;
        FValue ^= FValue >> 33;
    }
    void Add(double AValue)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &AValue, sizeof bits);
        Add(bits);
    }
    void Add(int AValue) { Add(uint64_t(uint32_t(AValue)) | uint64_t(0x100000000ull)); }
    void Add(const QPointF &P)
    {
        Add(P.x());
        Add(P.y());
    }
    void Add(const QRectF &R)
    {
        Add(R.x());
        Add(R.y());
        Add(R.width());
        Add(R.height());
    }
    void Add(const QTransform &T)
    {
        Add(T.m11());
        Add(T.m12());
        Add(T.m13());
        Add(T.m21());
        Add(T.m22());
        Add(T.m23());
        Add(T.m31());
        Add(T.m32());
        Add(T.m33());
    }
    void Add(const QString &S)
    {
        Add(int(S.size()));
        for (const QChar c : S)
            Add(int(c.unicode()));
    }
    uint64_t Value() const { return FValue; }

private:
    uint64_t FValue;
};

// Grows a control-point box by a point.
struct TOpBox
{
    double L = std::numeric_limits<double>::infinity(), T = L, R = -L, B = -L;
    void Add(double X, double Y)
    {
        L = std::min(L, X);
        R = std::max(R, X);
        T = std::min(T, Y);
        B = std::max(B, Y);
    }
    bool IsEmpty() const { return !(L <= R && T <= B); }
    QRectF Rect() const { return IsEmpty() ? QRectF() : QRectF(QPointF(L, T), QPointF(R, B)); }
};

// The hash of an outline: its element count, fill rule, and every element's type, x and
// y to the last bit. AEachPoint(x, y) sees every element's point on the way.
//
// The outlines are most of what the drawing layer hashes (a glyph has dozens of points):
// the element types, the x and the y go into three hashes of their own, which the
// processor works on side by side, joined at the end.
template <class TEachPoint>
uint64_t GpPathHash(const QPainterPath &APath, TEachPoint &&AEachPoint)
{
    TOpHash h(1), hx(101), hy(102);
    const int n = APath.elementCount();
    h.Add(n);
    h.Add(int(APath.fillRule()));
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = APath.elementAt(i);
        h.Add(int(e.type));
        hx.Add(e.x);
        hy.Add(e.y);
        AEachPoint(e.x, e.y);
    }
    h.Add(hx.Value());
    h.Add(hy.Value());
    return h.Value();
}

} // namespace plat::gp
