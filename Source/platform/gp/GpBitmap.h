// A bitmap on a QImage. New bitmaps are 32-bit ARGB (QImage::Format_ARGB32, not
// premultiplied, the layout of GDI+'s PixelFormat32bppARGB); loaded files keep their
// own format until converted. The resolution is kept as a float so that 96 dpi stays
// exactly 96 (a QImage stores whole dots per metre).
#pragma once

#include "platform/gp/GpTypes.h"

#include <QImage>

#include <memory>

class QString;

namespace plat::gp {

class GpBitmap;
using IGPBitmap = std::shared_ptr<GpBitmap>;
using IGPImage = IGPBitmap;

// GDI+ pixel format codes.
using TGPPixelFormat = int32_t;
constexpr TGPPixelFormat PixelFormatUndefined = 0;
constexpr TGPPixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr TGPPixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr TGPPixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr TGPPixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr TGPPixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr TGPPixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr TGPPixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr TGPPixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr TGPPixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr TGPPixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr TGPPixelFormat PixelFormat64bppARGB = 0x0034400D;

class GpBitmap
{
public:
    // A transparent bitmap (all pixels 0) at 96 dpi; a size below 1 is raised to 1.
    GpBitmap(int width, int height);
    explicit GpBitmap(const QImage &image);

    static IGPBitmap create(int width, int height) { return std::make_shared<GpBitmap>(width, height); }
    // nullptr when the file cannot be read as an image.
    static IGPBitmap fromFile(const QString &fileName);
    static IGPBitmap fromImage(const QImage &image);
    IGPBitmap clone() const { return std::make_shared<GpBitmap>(*this); }
    // A 32-bit ARGB copy (the image drawn at its own size, as GDI+ converts).
    IGPBitmap cloneAs32bppARGB() const;

    int getWidth() const { return m_image.width(); }
    int getHeight() const { return m_image.height(); }
    TGPPixelFormat getPixelFormat() const;
    float getHorizontalResolution() const { return m_dpiX; }
    float getVerticalResolution() const { return m_dpiY; }
    void setResolution(float dpiX, float dpiY);

    // Any format; out-of-range reads give 0 and writes do nothing.
    TGPColor getPixel(int x, int y) const;
    void setPixel(int x, int y, TGPColor color);
    // Direct access to the rows of a 32-bit ARGB bitmap; nullptr for any other format.
    uint32_t *scanLine32(int y);
    const uint32_t *scanLine32(int y) const;

    bool save(const QString &fileName, const char *format = nullptr) const;

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

private:
    void readResolution();

    QImage m_image;
    float m_dpiX = 96.0f;
    float m_dpiY = 96.0f;
};

} // namespace plat::gp

using plat::gp::GpBitmap;
using plat::gp::IGPBitmap;
using plat::gp::IGPImage;
using plat::gp::TGPPixelFormat;
using plat::gp::PixelFormatUndefined;
using plat::gp::PixelFormat1bppIndexed;
using plat::gp::PixelFormat4bppIndexed;
using plat::gp::PixelFormat8bppIndexed;
using plat::gp::PixelFormat16bppGrayScale;
using plat::gp::PixelFormat16bppRGB555;
using plat::gp::PixelFormat16bppRGB565;
using plat::gp::PixelFormat24bppRGB;
using plat::gp::PixelFormat32bppRGB;
using plat::gp::PixelFormat32bppARGB;
using plat::gp::PixelFormat32bppPARGB;
using plat::gp::PixelFormat64bppARGB;
