// A print job drawn into pictures: every page becomes an image of the paper at a chosen
// resolution, handed to a sink as soon as the page is done (the image exports encode and
// keep it). Qt Gui only, so that the engine can print to it.
#pragma once

#include "platform/print/PrintTarget.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>

namespace plat::print {

// Pixels of a paper side of AMm millimetres at ADpi: the nearest whole number, ties to even.
int ImagePrintTarget_Pixels(float ADpi, float AMm);
// The pixel size of a page of APaperWidth x APaperHeight mm at ADpi.
QSize ImagePrintTarget_PageSize(float ADpi, float APaperWidth, float APaperHeight);

class ImagePrintTarget : public PrintTarget
{
public:
    // Takes a finished page (0-based index in the job); false fails the job.
    using PageSink = std::function<bool(const QImage &APage, int APageIndex)>;

    // bTransparent: pages start transparent rather than white (the drawing may still fill
    // them).
    ImagePrintTarget(float ADpi, bool bTransparent, PageSink ASink);
    ~ImagePrintTarget() override;

    // False as well when the page's picture cannot be allocated (a paper too big for the
    // resolution) or the resolution is not a positive number.
    bool Begin(const QString &AJobTitle, float APaperWidth, float APaperHeight) override;
    bool IsActive() const override { return FActive; }
    IGPGraphics Graphics() const override { return FGraphics; }
    bool NewPage() override;
    bool End() override;
    void Abort() noexcept override;

    float Dpi() const { return FDpi; }

private:
    void StartPage();
    bool FinishPage();

    float FDpi;
    bool FTransparent;
    PageSink FSink;
    bool FActive = false;
    bool FFailed = false;
    int FPageIndex = 0;
    QImage FImage;
    QPainter FPainter;
    IGPGraphics FGraphics;
};

} // namespace plat::print
