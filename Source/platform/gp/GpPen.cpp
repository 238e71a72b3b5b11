/*
 * Turns a pen's settings into a Qt pen for drawing or into a stroker for widening. Both routes use
 * the same cap, join and pattern helpers, so a stroke looks alike either way. The dash setters
 * keep style and custom list in step, and getDashPattern resolves them to one list, where empty
 * means solid.
 */
#include "platform/gp/GpPen.h"

#include <QColor>
#include <QList>
#include <QPainterPathStroker>
#include <QPen>

namespace plat::gp {

namespace {

Qt::PenCapStyle qtCap(TGPLineCap cap)
{
    switch (cap) {
    case LineCapSquare:
        return Qt::SquareCap;
    case LineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}

Qt::PenJoinStyle qtJoin(TGPLineJoin join)
{
    switch (join) {
    case LineJoinBevel:
        return Qt::BevelJoin;
    case LineJoinRound:
        return Qt::RoundJoin;
    default:
        return Qt::MiterJoin;
    }
}

// An odd list repeats its last entry: {3, 1, 2} becomes {3, 1, 2, 2}.
QList<qreal> qtPattern(const std::vector<float> &pattern)
{
    QList<qreal> out;
    out.reserve(qsizetype(pattern.size()));
    for (float v : pattern)
        out.append(v);
    // Qt needs pairs of dash and gap.
    if (out.size() % 2 == 1)
        out.append(out.constLast());
    return out;
}

} // namespace

void GpPen::setDashStyle(TGPDashStyle style)
{
    m_dashStyle = style;
    if (style != DashStyleCustom)
        m_customDash.clear();
}

void GpPen::setDashPattern(const std::vector<float> &pattern)
{
    m_customDash.clear();
    // Count and order are kept: {2, 0} is stored as {2, 0.0001}.
    for (float v : pattern)
        m_customDash.push_back(v > 0.0f ? v : 1e-4f);
    m_dashStyle = m_customDash.empty() ? DashStyleSolid : DashStyleCustom;
}

std::vector<float> GpPen::getDashPattern() const
{
    switch (m_dashStyle) {
    case DashStyleDash:
        return {3.0f, 1.0f};
    case DashStyleDot:
        return {1.0f, 1.0f};
    case DashStyleDashDot:
        return {3.0f, 1.0f, 1.0f, 1.0f};
    case DashStyleDashDotDot:
        return {3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    case DashStyleCustom:
        return m_customDash;
    default:
        return {};
    }
}

QPen GpPen::toQPen() const
{
    QPen pen(QColor::fromRgba(m_color));
    // A NaN width lands here too. A cosmetic pen ignores the painter's transform, so 1.0 means one
    // device pixel.
    if (isHairline()) {
        pen.setWidthF(1.0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(m_width);
    }
    pen.setCapStyle(qtCap(m_startCap));
    pen.setJoinStyle(qtJoin(m_join));
    pen.setMiterLimit(m_miterLimit);
    const std::vector<float> dash = getDashPattern();
    if (!dash.empty()) {
        pen.setDashPattern(qtPattern(dash));
        pen.setDashOffset(m_dashOffset);
    }
    return pen;
}

void GpPen::configureStroker(QPainterPathStroker &stroker, float width) const
{
    // The caller's width replaces m_width, and dashes scale with it: {3, 1} at width 2 gives
    // dashes of 6 and gaps of 2.
    stroker.setWidth(width);
    stroker.setCapStyle(qtCap(m_startCap));
    stroker.setJoinStyle(qtJoin(m_join));
    stroker.setMiterLimit(m_miterLimit);
    const std::vector<float> dash = getDashPattern();
    if (!dash.empty()) {
        stroker.setDashPattern(qtPattern(dash));
        stroker.setDashOffset(m_dashOffset);
    }
}

void GpPen::setLineCap(TGPLineCap startCap, TGPLineCap endCap, TGPLineCap dashCap)
{
    m_startCap = startCap;
    m_endCap = endCap;
    m_dashCap = dashCap;
}

} // namespace plat::gp
