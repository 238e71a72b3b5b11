/*
 * Draws each page of a job into one reused QImage and hands it to the sink when the page ends.
 * Begin checks the paper, allocates the image and opens the first page. NewPage and End both go
 * through FinishPage, which detaches the graphics, ends the painter and only then calls the sink.
 * FActive marks a running job; FFailed holds a failure until the next Begin, so after a refused
 * page the sink gets no more and End gives false.
 */
#include "platform/print/ImagePrintTarget.h"

#include <cfenv>
#include <cmath>
#include <utility>

namespace plat::print {

int ImagePrintTarget_Pixels(float ADpi, float AMm)
{
    // 25.4 mm to the inch: 210 mm at 300 dpi is 2480.3, which gives 2480 pixels.
    const double pixels = double(ADpi) * double(AMm) / 25.4;
    // The upper bound keeps the cast to int in range. The 0 given here makes Begin refuse the
    // page.
    if (!std::isfinite(pixels) || pixels < 0.0 || pixels > 1.0e9)
        return 0;
    // nearbyint rounds in the current mode; the nearest with ties to even is the default,
    // set it for the call in case someone changed it.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(pixels);
    std::fesetround(old);
    return int(r);
}

QSize ImagePrintTarget_PageSize(float ADpi, float APaperWidth, float APaperHeight)
{
    return {ImagePrintTarget_Pixels(ADpi, APaperWidth), ImagePrintTarget_Pixels(ADpi, APaperHeight)};
}

ImagePrintTarget::ImagePrintTarget(float ADpi, bool bTransparent, PageSink ASink)
    : FDpi(ADpi), FTransparent(bTransparent), FSink(std::move(ASink))
{
}

ImagePrintTarget::~ImagePrintTarget()
{
    Abort();
}

bool ImagePrintTarget::Begin(const QString &, float APaperWidth, float APaperHeight)
{
    if (FActive || !std::isfinite(FDpi) || FDpi <= 0.0f || !std::isfinite(APaperWidth) || !std::isfinite(APaperHeight) ||
        APaperWidth <= 0.0f || APaperHeight <= 0.0f || APaperWidth > kPrintTargetMaxPaperMm ||
        APaperHeight > kPrintTargetMaxPaperMm)
        return false;
    // At 4 bytes a pixel, 5080 mm square at 300 dpi is 60000 x 60000 pixels or 14.4e9 bytes, so it
    // is refused below.
    const QSize size = ImagePrintTarget_PageSize(FDpi, APaperWidth, APaperHeight);
    // QImage keeps its byte count within an int: a larger page gives a null image.
    if (size.width() <= 0 || size.height() <= 0 || double(size.width()) * double(size.height()) * 4.0 > 2147483647.0)
        return false;
    FImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (FImage.isNull())
        return false;
    const int dotsPerMeter = int(std::lround(double(FDpi) / 0.0254));
    FImage.setDotsPerMeterX(dotsPerMeter);
    FImage.setDotsPerMeterY(dotsPerMeter);
    // Set before StartPage, since Abort does nothing while FActive is false and must clean up if
    // the painter fails to start.
    FActive = true;
    FFailed = false;
    FPageIndex = 0;
    StartPage();
    if (!FPainter.isActive()) {
        Abort();
        return false;
    }
    return true;
}

void ImagePrintTarget::StartPage()
{
    // The image still holds the previous page here. Filling detaches it from a copy the sink may
    // have kept, so that copy stays as it was.
    FImage.fill(FTransparent ? Qt::transparent : Qt::white);
    if (!FPainter.begin(&FImage))
        return;
    FPainter.setRenderHint(QPainter::Antialiasing);
    FPainter.setRenderHint(QPainter::TextAntialiasing);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    FGraphics = GpGraphics::forPainter(&FPainter, FDpi, FDpi);
    FGraphics->setPageUnit(UnitMillimeter);
    FGraphics->setPageScale(1.0f);
}

bool ImagePrintTarget::FinishPage()
{
    // Detached while the painter is still active, so that a holder of this graphics cannot reach
    // an ended painter.
    if (FGraphics)
        FGraphics->detachPainter();
    FGraphics.reset();
    if (FPainter.isActive())
        FPainter.end();
    if (FFailed)
        return false;
    // Without a sink each page counts as accepted.
    if (FSink && !FSink(FImage, FPageIndex))
        FFailed = true;
    return !FFailed;
}

bool ImagePrintTarget::NewPage()
{
    if (!FActive || !FinishPage())
        return false;
    ++FPageIndex;
    StartPage();
    if (!FPainter.isActive())
        FFailed = true;
    return !FFailed;
}

bool ImagePrintTarget::End()
{
    if (!FActive)
        return false;
    const bool ok = FinishPage();
    FActive = false;
    FImage = QImage();
    return ok;
}

void ImagePrintTarget::Abort() noexcept
{
    if (!FActive)
        return;
    // Same order as in FinishPage, but the unfinished page does not go to the sink.
    if (FGraphics)
        FGraphics->detachPainter();
    FGraphics.reset();
    if (FPainter.isActive())
        FPainter.end();
    FActive = false;
    FFailed = true;
    FImage = QImage();
}

} // namespace plat::print
