// TQvGDIPlusImage: an image as a 32-bit ARGB bitmap, and the transparency of such a
// bitmap (the page background picture is made with them).
#pragma once

#include "platform/gp/GpBitmap.h"

struct TQvGDIPlusImage
{
    // Result: none for no image, else a new 32-bit ARGB bitmap of the image's size with
    // the image's pixels.
    static void ConvertToBmp32(const IGPImage &AImage, IGPBitmap &Result);

    // Only for a 32-bit ARGB bitmap (false and nothing changed otherwise): every pixel's
    // alpha becomes ATransparency x 255 rounded half to even (ATransparency is clamped
    // to 0..1), except that with bUseTransparentColor a pixel equal to TransparentColor
    // (a Windows colour taken as opaque) gets alpha 0.
    static bool SetGpBitmapTransparency(const IGPBitmap &ABitmap, bool bUseTransparentColor, TColor TransparentColor,
                                        float ATransparency);
};
