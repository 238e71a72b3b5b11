// Brushes: a solid colour or a two-colour linear gradient between two points.
#pragma once

#include "platform/gp/GpTypes.h"

#include <memory>

class QBrush;

namespace plat::gp {

class GpBrush;
using IGPBrush = std::shared_ptr<GpBrush>;

enum TGPBrushType : uint8_t { BrushTypeSolidColor = 0, BrushTypeLinearGradient = 4 };

class GpBrush
{
public:
    explicit GpBrush(TGPColor color) : m_color1(color), m_color2(color) {}
    // Colour c1 at p1 running to c2 at p2; beyond the ends the end colours continue.
    GpBrush(const TGPPointF &p1, const TGPPointF &p2, TGPColor c1, TGPColor c2)
        : m_type(BrushTypeLinearGradient), m_p1(p1), m_p2(p2), m_color1(c1), m_color2(c2)
    {
    }

    static IGPBrush solid(TGPColor color) { return std::make_shared<GpBrush>(color); }
    static IGPBrush linearGradient(const TGPPointF &p1, const TGPPointF &p2, TGPColor c1, TGPColor c2)
    {
        return std::make_shared<GpBrush>(p1, p2, c1, c2);
    }
    IGPBrush clone() const { return std::make_shared<GpBrush>(*this); }

    TGPBrushType getType() const { return m_type; }
    // The solid colour, or the gradient's start colour.
    TGPColor getColor() const { return m_color1; }
    void setColor(TGPColor c) { m_color1 = c; if (m_type == BrushTypeSolidColor) m_color2 = c; }
    TGPColor getEndColor() const { return m_color2; }
    TGPPointF getStartPoint() const { return m_p1; }
    TGPPointF getEndPoint() const { return m_p2; }

    // In world units: the painter's transform carries it to the device.
    QBrush toQBrush() const;

private:
    TGPBrushType m_type = BrushTypeSolidColor;
    TGPPointF m_p1;
    TGPPointF m_p2;
    TGPColor m_color1;
    TGPColor m_color2;
};

} // namespace plat::gp

using plat::gp::GpBrush;
using plat::gp::IGPBrush;
using plat::gp::TGPBrushType;
using enum plat::gp::TGPBrushType;
