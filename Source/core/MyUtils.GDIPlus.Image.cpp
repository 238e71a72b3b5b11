/*
 * Copies an image to a 32-bit ARGB bitmap and rewrites the alpha of such a bitmap in place, so a
 * picture in another format goes through ConvertToBmp32 first.
 */
#include "core/MyUtils.GDIPlus.Image.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Common.h"

#include <cmath>

void TQvGDIPlusImage::ConvertToBmp32(const IGPImage &AImage, IGPBitmap &Result)
{
    Result = AImage ? AImage->cloneAs32bppARGB() : nullptr;
}

bool TQvGDIPlusImage::SetGpBitmapTransparency(const IGPBitmap &ABitmap, bool bUseTransparentColor,
                                              TColor TransparentColor, float ATransparency)
{
    if (!ABitmap || ABitmap->getPixelFormat() != PixelFormat32bppARGB)
        return false;
    // A transparency outside 0..1 (or NaN) would give an alpha outside one byte.
    const float t = std::isnan(ATransparency) ? 1.0f : std::clamp(ATransparency, 0.0f, 1.0f);
    // 0.5 gives 127.5, rounded to the even 128, so the alpha byte is 0x80.
    const uint32_t alpha = uint32_t(DelphiRound(double(t) * 255.0)) << 24;
    const uint32_t transparent = TQvGDIPlusCommon::VCLColorToGPColor(TransparentColor);
    const int w = ABitmap->getWidth();
    for (int y = 0; y < ABitmap->getHeight(); ++y) {
        uint32_t *row = ABitmap->scanLine32(y);
        for (int x = 0; x < w; ++x) {
            // All 32 bits are compared, so a pixel of the right colour that is not opaque does not
            // match and gets the common alpha.
            if (bUseTransparentColor && row[x] == transparent)
                row[x] &= 0x00FFFFFFu;
            else
                row[x] = (row[x] & 0x00FFFFFFu) | alpha;
        }
    }
    return true;
}
