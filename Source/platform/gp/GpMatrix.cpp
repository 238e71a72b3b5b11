/*
 * Affine arithmetic on a single QTransform, behind an interface of floats. The calls that add an
 * operation build a QTransform for it and hand it to combine, which alone decides the side of the
 * product. Points are mapped through the matrix as it stands at that moment, so the order of calls
 * matters.
 */
#include "platform/gp/GpMatrix.h"

namespace plat::gp {

GpMatrix::GpMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : m_t(m11, m12, m21, m22, dx, dy)
{
}

void GpMatrix::setElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    m_t.setMatrix(m11, m12, 0.0, m21, m22, 0.0, dx, dy, 1.0);
}

// QTransform composes left to right in the order the point meets the matrices, so
// "op first, then this" is op * this.
void GpMatrix::combine(const QTransform &op, TGPMatrixOrder order)
{
    m_t = (order == MatrixOrderAppend) ? m_t * op : op * m_t;
}

void GpMatrix::translate(float offsetX, float offsetY, TGPMatrixOrder order)
{
    combine(QTransform::fromTranslate(offsetX, offsetY), order);
}

void GpMatrix::scale(float scaleX, float scaleY, TGPMatrixOrder order)
{
    combine(QTransform::fromScale(scaleX, scaleY), order);
}

void GpMatrix::rotate(float angle, TGPMatrixOrder order)
{
    QTransform r;
    r.rotate(angle); // exact for multiples of 90 degrees
    combine(r, order);
}

void GpMatrix::rotateAt(float angle, const TGPPointF &center, TGPMatrixOrder order)
{
    QTransform r;
    // Each call on r prepends, so a point meets them in reverse: centre to origin, turn, back.
    // Turning (11, 0) by 90 degrees about (10, 0) gives (1, 0), then (0, 1), then (10, 1).
    r.translate(center.X, center.Y);
    r.rotate(angle);
    r.translate(-center.X, -center.Y);
    combine(r, order);
}

void GpMatrix::shear(float shearX, float shearY, TGPMatrixOrder order)
{
    combine(QTransform(1.0, shearY, shearX, 1.0, 0.0, 0.0), order);
}

void GpMatrix::multiply(const GpMatrix &m, TGPMatrixOrder order)
{
    combine(m.m_t, order);
}

bool GpMatrix::invert()
{
    bool ok = false;
    const QTransform inv = m_t.inverted(&ok);
    // For a singular matrix inverted() returns the identity, which must not replace the old value.
    if (ok)
        m_t = inv;
    return ok;
}

TGPPointF GpMatrix::transformPoint(const TGPPointF &pt) const
{
    return TGPPointF::fromQt(m_t.map(pt.toQt()));
}

void GpMatrix::transformPoints(TGPPointF *pts, int count) const
{
    for (int i = 0; i < count; ++i)
        pts[i] = transformPoint(pts[i]);
}

void GpMatrix::transformPoints(std::vector<TGPPointF> &pts) const
{
    transformPoints(pts.data(), int(pts.size()));
}

void GpMatrix::transformVectors(TGPPointF *pts, int count) const
{
    for (int i = 0; i < count; ++i) {
        // Both coordinates are read before the point is overwritten, as y' needs the old x too.
        const double x = pts[i].X, y = pts[i].Y;
        pts[i] = {float(m_t.m11() * x + m_t.m21() * y), float(m_t.m12() * x + m_t.m22() * y)};
    }
}

void GpMatrix::getElements(float elements[6]) const
{
    elements[0] = m11();
    elements[1] = m12();
    elements[2] = m21();
    elements[3] = m22();
    elements[4] = dx();
    elements[5] = dy();
}

} // namespace plat::gp
