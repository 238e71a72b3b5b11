// An image of a part of the plane in millimetres at 96 dpi, white, with a graphics on it
// made the current graphics while it draws; pixel counts and boxes for drawing tests.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kvtest {

struct DrawTestCanvas
{
    static constexpr float Dpi = 96.0f;
    QImage Image;
    IGPGraphics G;
    IGPGraphics Measuring;

    DrawTestCanvas(float AWidthMm, float AHeightMm)
    {
        Image = QImage(int(std::ceil(AWidthMm / 25.4f * Dpi)), int(std::ceil(AHeightMm / 25.4f * Dpi)),
                       QImage::Format_ARGB32);
        Image.fill(0xFFFFFFFFu);
        G = GpGraphics::forImage(&Image, Dpi, Dpi);
        Measuring = GetDestGraphics();
        SetDestGraphics_Setup(G);
    }
    ~DrawTestCanvas() { Finish(); }
    DrawTestCanvas(const DrawTestCanvas &) = delete;
    DrawTestCanvas &operator=(const DrawTestCanvas &) = delete;

    void Finish()
    {
        if (!G)
            return;
        G->detachPainter();
        G.reset();
        SetDestGraphics(Measuring);
    }

    static int Px(float AMm) { return int(std::floor(AMm / 25.4f * Dpi)); }
    static bool IsInk(QRgb c) { return (c & 0xFFFFFFu) != 0xFFFFFFu; }

    // The pixels of the rectangle (mm) that satisfy the test.
    int Count(const TGPRectF &AMm, const std::function<bool(QRgb)> &ATest) const
    {
        int n = 0;
        for (int y = std::max(Px(AMm.Y), 0); y <= std::min(Px(AMm.GetBottom()), Image.height() - 1); ++y)
            for (int x = std::max(Px(AMm.X), 0); x <= std::min(Px(AMm.GetRight()), Image.width() - 1); ++x)
                n += ATest(Image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    // The pixels of the whole image that satisfy the test.
    int Count(const std::function<bool(QRgb)> &ATest) const
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                n += ATest(Image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    int Ink(const TGPRectF &AMm) const
    {
        return Count(AMm, [](QRgb c) { return qRed(c) < 250 || qGreen(c) < 250 || qBlue(c) < 250; });
    }
    // The bounding box (mm) of every pixel that satisfies the test; empty when none does.
    TGPRectF Box(const std::function<bool(QRgb)> &ATest) const
    {
        int l = Image.width(), t = Image.height(), r = -1, b = -1;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (ATest(Image.pixel(x, y))) {
                    l = std::min(l, x);
                    r = std::max(r, x);
                    t = std::min(t, y);
                    b = std::max(b, y);
                }
        if (r < 0)
            return TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
        const float mm = 25.4f / Dpi;
        return TGPRectF(float(l) * mm, float(t) * mm, float(r - l + 1) * mm, float(b - t + 1) * mm);
    }
    // The bounding box (mm) of every non-white pixel.
    TGPRectF InkBox() const { return Box(IsInk); }
};

} // namespace kvtest
