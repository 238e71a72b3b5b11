// Pens with GDI+'s defaults (flat caps, miter joins, miter limit 10). Dash patterns are
// in units of the pen width, as in GDI+. A width of zero or below (GDI+'s -1) makes a
// hairline: one device pixel wide at any zoom.
#pragma once

#include "platform/gp/GpTypes.h"

#include <memory>
#include <vector>

class QPen;
class QPainterPathStroker;

namespace plat::gp {

class GpPen;
using IGPPen = std::shared_ptr<GpPen>;

class GpPen
{
public:
    explicit GpPen(TGPColor color, float width = 1.0f) : m_color(color), m_width(width) {}
    static IGPPen create(TGPColor color, float width = 1.0f) { return std::make_shared<GpPen>(color, width); }
    IGPPen clone() const { return std::make_shared<GpPen>(*this); }

    TGPColor getColor() const { return m_color; }
    void setColor(TGPColor c) { m_color = c; }
    float getWidth() const { return m_width; }
    void setWidth(float w) { m_width = w; }
    bool isHairline() const { return !(m_width > 0.0f); }

    TGPDashStyle getDashStyle() const { return m_dashStyle; }
    // Solid clears a custom pattern; the named styles use GDI+'s patterns.
    void setDashStyle(TGPDashStyle style);
    // Entries in pen widths; a pattern makes the style custom. Non-positive entries are
    // raised to a tiny length (GDI+ refuses them), an empty pattern means solid.
    void setDashPattern(const std::vector<float> &pattern);
    // The pattern in effect: the custom one, or the one of the named style.
    std::vector<float> getDashPattern() const;
    float getDashOffset() const { return m_dashOffset; }
    void setDashOffset(float offset) { m_dashOffset = offset; }

    // Qt knows one cap per pen: the start cap stands for both ends.
    void setLineCap(TGPLineCap startCap, TGPLineCap endCap, TGPLineCap dashCap);
    TGPLineCap getStartCap() const { return m_startCap; }
    TGPLineCap getEndCap() const { return m_endCap; }
    TGPLineCap getDashCap() const { return m_dashCap; }
    TGPLineJoin getLineJoin() const { return m_join; }
    void setLineJoin(TGPLineJoin join) { m_join = join; }
    float getMiterLimit() const { return m_miterLimit; }
    void setMiterLimit(float limit) { m_miterLimit = limit < 1.0f ? 1.0f : limit; }

    // The pen for a painter whose transform maps world units to device pixels.
    QPen toQPen() const;
    // Configures a stroker for widening with this pen at the given width (world units).
    void configureStroker(QPainterPathStroker &stroker, float width) const;

private:
    TGPColor m_color;
    float m_width;
    TGPDashStyle m_dashStyle = DashStyleSolid;
    std::vector<float> m_customDash;
    float m_dashOffset = 0.0f;
    TGPLineCap m_startCap = LineCapFlat;
    TGPLineCap m_endCap = LineCapFlat;
    TGPLineCap m_dashCap = LineCapFlat;
    TGPLineJoin m_join = LineJoinMiter;
    float m_miterLimit = 10.0f;
};

} // namespace plat::gp

using plat::gp::GpPen;
using plat::gp::IGPPen;
