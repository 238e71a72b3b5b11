/*
 * Wraps a QImage as a shared bitmap and holds its resolution twice: as floats in m_dpiX and
 * m_dpiY, and as whole dots per metre inside the image. Building from an existing image derives
 * the floats from it, while setResolution writes both. Pixel access checks bounds first, then
 * writes Format_ARGB32 rows directly and leaves other formats to Qt's colour conversion.
 */
#include "platform/gp/GpBitmap.h"

#include <QPainter>
#include <QString>

#include <cmath>

namespace plat::gp {

namespace {

constexpr double kInchPerMetre = 0.0254;

// Whole dots per metre cannot hold a whole dpi exactly (96 dpi is 3779.53): a value that
// lies within the rounding of a whole dpi is read as that dpi.
float dpiFromDotsPerMetre(int dpm)
{
    // An image that states no resolution counts as 96 dpi.
    if (dpm <= 0)
        return 96.0f;
    const double dpi = dpm * kInchPerMetre;
    const double whole = std::round(dpi);
    // Half a dot per metre is 0.0127 dpi: 3780 gives 96.012 and reads as 96, while 3770 gives
    // 95.758 and stays so.
    return float(std::abs(dpi - whole) <= 0.5 * kInchPerMetre + 1e-9 ? whole : dpi);
}

} // namespace

GpBitmap::GpBitmap(int width, int height)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32)
{
    // QImage leaves new pixels uninitialised, so they must be cleared here.
    m_image.fill(0u);
    setResolution(96.0f, 96.0f);
}

GpBitmap::GpBitmap(const QImage &image) : m_image(image)
{
    readResolution();
}

IGPBitmap GpBitmap::fromFile(const QString &fileName)
{
    QImage img;
    if (!img.load(fileName) || img.isNull())
        return nullptr;
    return std::make_shared<GpBitmap>(img);
}

IGPBitmap GpBitmap::fromImage(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    return std::make_shared<GpBitmap>(image);
}

IGPBitmap GpBitmap::cloneAs32bppARGB() const
{
    auto out = std::make_shared<GpBitmap>(m_image.convertToFormat(QImage::Format_ARGB32));
    // The constructor took its dpi from the rounded metres; this restores the exact floats, as
    // 100.3 would otherwise come back as about 100.305.
    out->setResolution(m_dpiX, m_dpiY);
    return out;
}

void GpBitmap::readResolution()
{
    m_dpiX = dpiFromDotsPerMetre(m_image.dotsPerMeterX());
    m_dpiY = dpiFromDotsPerMetre(m_image.dotsPerMeterY());
}

void GpBitmap::setResolution(float dpiX, float dpiY)
{
    // Written as negations so that NaN is refused too; one bad value leaves both axes unchanged.
    if (!(dpiX > 0.0f) || !(dpiY > 0.0f))
        return;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_image.setDotsPerMeterX(int(std::lround(dpiX / kInchPerMetre)));
    m_image.setDotsPerMeterY(int(std::lround(dpiY / kInchPerMetre)));
}

TGPPixelFormat GpBitmap::getPixelFormat() const
{
    switch (m_image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8:
        return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale16:
        return PixelFormat16bppGrayScale;
    case QImage::Format_RGB555:
        return PixelFormat16bppRGB555;
    case QImage::Format_RGB16:
        return PixelFormat16bppRGB565;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return PixelFormat24bppRGB;
    case QImage::Format_RGB32:
        return PixelFormat32bppRGB;
    case QImage::Format_ARGB32:
        return PixelFormat32bppARGB;
    case QImage::Format_ARGB32_Premultiplied:
        return PixelFormat32bppPARGB;
    case QImage::Format_RGBA64:
        return PixelFormat64bppARGB;
    default:
        return PixelFormatUndefined;
    }
}

TGPColor GpBitmap::getPixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return 0;
    return m_image.pixel(x, y);
}

void GpBitmap::setPixel(int x, int y, TGPColor color)
{
    if (!m_image.valid(x, y))
        return;
    // The bounds check above means scanLine32 cannot return nullptr here.
    if (m_image.format() == QImage::Format_ARGB32)
        scanLine32(y)[x] = color;
    else
        m_image.setPixelColor(x, y, QColor::fromRgba(color));
}

uint32_t *GpBitmap::scanLine32(int y)
{
    if (m_image.format() != QImage::Format_ARGB32 || y < 0 || y >= m_image.height())
        return nullptr;
    // scanLine detaches pixels shared with another QImage, so writing through this pointer leaves
    // a clone untouched.
    return reinterpret_cast<uint32_t *>(m_image.scanLine(y));
}

const uint32_t *GpBitmap::scanLine32(int y) const
{
    if (m_image.format() != QImage::Format_ARGB32 || y < 0 || y >= m_image.height())
        return nullptr;
    // constScanLine does not detach, so reading never copies shared pixels.
    return reinterpret_cast<const uint32_t *>(m_image.constScanLine(y));
}

bool GpBitmap::save(const QString &fileName, const char *format) const
{
    return m_image.save(fileName, format);
}

} // namespace plat::gp
