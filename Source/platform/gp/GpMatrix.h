// A 3x2 affine matrix with GDI+'s conventions: points are row vectors
// (x' = m11*x + m21*y + dx, y' = m12*x + m22*y + dy) and every operation is
// prepended unless asked otherwise, so the operation added last acts first on a point.
#pragma once

#include "platform/gp/GpTypes.h"

#include <QTransform>

#include <memory>
#include <vector>

namespace plat::gp {

class GpMatrix;
using IGPMatrix = std::shared_ptr<GpMatrix>;

class GpMatrix
{
public:
    GpMatrix() = default;
    GpMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    explicit GpMatrix(const QTransform &t) : m_t(t) {}

    static IGPMatrix create() { return std::make_shared<GpMatrix>(); }
    static IGPMatrix create(float m11, float m12, float m21, float m22, float dx, float dy)
    {
        return std::make_shared<GpMatrix>(m11, m12, m21, m22, dx, dy);
    }
    IGPMatrix clone() const { return std::make_shared<GpMatrix>(*this); }

    void reset() { m_t.reset(); }
    void setElements(float m11, float m12, float m21, float m22, float dx, float dy);

    void translate(float offsetX, float offsetY, TGPMatrixOrder order = MatrixOrderPrepend);
    void scale(float scaleX, float scaleY, TGPMatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on a y-down device.
    void rotate(float angle, TGPMatrixOrder order = MatrixOrderPrepend);
    void rotateAt(float angle, const TGPPointF &center, TGPMatrixOrder order = MatrixOrderPrepend);
    // x' = x + shearX*y, y' = shearY*x + y.
    void shear(float shearX, float shearY, TGPMatrixOrder order = MatrixOrderPrepend);
    void multiply(const GpMatrix &m, TGPMatrixOrder order = MatrixOrderPrepend);

    // False (and the matrix unchanged) when it is singular.
    bool invert();
    bool isInvertible() const { return m_t.isInvertible(); }
    bool isIdentity() const { return m_t.isIdentity(); }

    TGPPointF transformPoint(const TGPPointF &pt) const;
    void transformPoints(TGPPointF *pts, int count) const;
    void transformPoints(std::vector<TGPPointF> &pts) const;
    // Like transformPoints without the translation.
    void transformVectors(TGPPointF *pts, int count) const;

    float m11() const { return float(m_t.m11()); }
    float m12() const { return float(m_t.m12()); }
    float m21() const { return float(m_t.m21()); }
    float m22() const { return float(m_t.m22()); }
    float dx() const { return float(m_t.dx()); }
    float dy() const { return float(m_t.dy()); }
    // m11, m12, m21, m22, dx, dy.
    void getElements(float elements[6]) const;

    const QTransform &qt() const { return m_t; }
    void setQt(const QTransform &t) { m_t = t; }

    friend bool operator==(const GpMatrix &a, const GpMatrix &b) { return a.m_t == b.m_t; }

private:
    void combine(const QTransform &op, TGPMatrixOrder order);

    QTransform m_t;
};

} // namespace plat::gp

using plat::gp::GpMatrix;
using plat::gp::IGPMatrix;
