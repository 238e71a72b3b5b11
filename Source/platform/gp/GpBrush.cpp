#include "platform/gp/GpBrush.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>

namespace plat::gp {

QBrush GpBrush::toQBrush() const
{
    if (m_type == BrushTypeSolidColor)
        return QBrush(QColor::fromRgba(m_color1));
    QLinearGradient g(m_p1.toQt(), m_p2.toQt());
    g.setColorAt(0.0, QColor::fromRgba(m_color1));
    g.setColorAt(1.0, QColor::fromRgba(m_color2));
    // GDI+ tiles the gradient beyond its ends, which leaves a seam of the start colour
    // on the far edge of a rectangle filled edge to edge; padding draws what is meant.
    g.setSpread(QGradient::PadSpread);
    return QBrush(g);
}

} // namespace plat::gp
