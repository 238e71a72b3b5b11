#include "platform/print/PrintTarget.h"

#include <QPagedPaintDevice>

#include <cmath>

namespace plat::print {

namespace {

IPrintTarget &currentPrintTarget()
{
    static IPrintTarget target;
    return target;
}

bool validPaperSide(float AMm) { return std::isfinite(AMm) && AMm > 0.0f && AMm <= kPrintTargetMaxPaperMm; }

} // namespace

IPrintTarget PrintTarget_Current()
{
    return currentPrintTarget();
}

void PrintTarget_SetCurrent(IPrintTarget ATarget)
{
    currentPrintTarget() = std::move(ATarget);
}

PaintDevicePrintTarget::~PaintDevicePrintTarget()
{
    // A subclass has aborted its job already (AbortOnDestroy); end a painter left over
    // without reaching the hooks of a subclass that is gone.
    DropPage();
    if (FPainter.isActive())
        FPainter.end();
}

bool PaintDevicePrintTarget::Begin(const QString &AJobTitle, float APaperWidth, float APaperHeight)
{
    if (IsActive() || !validPaperSide(APaperWidth) || !validPaperSide(APaperHeight))
        return false;
    QPagedPaintDevice *device = OpenDevice(AJobTitle, APaperWidth, APaperHeight);
    if (!device)
        return false;
    if (!FPainter.begin(device)) {
        DiscardDevice();
        return false;
    }
    FDevice = device;
    FFailed = false;
    FJobTitle = AJobTitle;
    FPaperWidth = APaperWidth;
    FPaperHeight = APaperHeight;
    FPageCount = 0;
    StartPage();
    return true;
}

bool PaintDevicePrintTarget::NewPage()
{
    if (!IsActive())
        return false;
    DropPage();
    // The painter keeps its state across pages: each page starts from a clean one.
    FPainter.resetTransform();
    FPainter.setClipping(false);
    if (!FDevice->newPage()) {
        FFailed = true;
        return false;
    }
    StartPage();
    return true;
}

bool PaintDevicePrintTarget::End()
{
    if (!IsActive())
        return false;
    DropPage();
    const bool painted = FPainter.end() && !FFailed;
    FDevice = nullptr;
    return CloseDevice(painted) && painted;
}

void PaintDevicePrintTarget::Abort() noexcept
{
    if (!IsActive())
        return;
    try {
        DropPage();
        AbortDevice();
        if (FPainter.isActive())
            FPainter.end();
        FDevice = nullptr;
        DiscardDevice();
    } catch (...) {
        // Giving a job up must not fail: whatever is left is dropped with the job.
        FDevice = nullptr;
    }
    FFailed = true;
}

void PaintDevicePrintTarget::StartPage()
{
    const float dpiX = float(FDevice->logicalDpiX());
    const float dpiY = float(FDevice->logicalDpiY());
    FGraphics = GpGraphics::forPainter(&FPainter, dpiX, dpiY);
    FGraphics->setPageUnit(UnitMillimeter);
    FGraphics->setPageScale(1.0f);
    ++FPageCount;
}

void PaintDevicePrintTarget::DropPage()
{
    // Whoever still holds the page's graphics (the destination graphics of a drawing) keeps
    // a graphics that only measures, never a painter of a finished page.
    if (FGraphics)
        FGraphics->detachPainter();
    FGraphics.reset();
}

} // namespace plat::print
