// Where a print job goes: a device that takes pages of one paper size, each drawn through
// a graphics in millimetres from the paper's corner. The program prints to the printer
// (PrinterPrintTarget, which needs Qt Print Support); tests and the PDF export print to a
// file (PdfPrintTarget, Qt Gui only). The score model sees only this interface, so it
// builds without Print Support and its widgets.
#pragma once

#include "platform/gp/GpGraphics.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPagedPaintDevice;

namespace plat::print {

class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    // Starts a job named AJobTitle whose pages are APaperWidth x APaperHeight mm. False,
    // with nothing started, when the device cannot take the job (no printer, a file that
    // cannot be written, a paper size that is not a size, a job already running).
    virtual bool Begin(const QString &AJobTitle, float APaperWidth, float APaperHeight) = 0;
    // The title of the document a target writes for the next job (a PDF's Title); a target
    // that writes no such field ignores it, and one given none uses the job's title.
    virtual void SetDocumentTitle(const QString &ATitle) { (void)ATitle; }
    virtual bool IsActive() const = 0;
    // The current page's graphics: page unit millimetre, scale 1, identity world, origin at
    // the paper's top-left corner. Every page gets a graphics of its own, and a page's
    // graphics only measures once the page is done. nullptr outside a job.
    virtual IGPGraphics Graphics() const = 0;
    // Ends the current page and starts the next. False when no job runs or the device
    // refuses; the job then cannot end well any more (End gives false).
    virtual bool NewPage() = 0;
    // Finishes the job. True only when every page reached the device; a failed job leaves
    // no result behind where the target can prevent it.
    virtual bool End() = 0;
    // Gives the job up: nothing of it counts as printed, and a file target leaves no file.
    // Never throws; nothing happens without a job.
    virtual void Abort() noexcept = 0;
};

using IPrintTarget = std::shared_ptr<PrintTarget>;

// The process-wide print target that printing uses: the program installs the printer's,
// tests install their own. None (nullptr) at start-up and after the process-state reset.
IPrintTarget PrintTarget_Current();
void PrintTarget_SetCurrent(IPrintTarget ATarget);

// The largest paper side a target accepts: 200 inches, the largest page PDF readers are
// required to show.
inline constexpr float kPrintTargetMaxPaperMm = 5080.0f;

// A target over one of Qt's paged paint devices (a PDF writer, a printer): a painter on the
// device for the whole job and a graphics per page at the device's resolution. A subclass
// supplies the device for a job and settles it at the end.
class PaintDevicePrintTarget : public PrintTarget
{
public:
    ~PaintDevicePrintTarget() override;

    bool Begin(const QString &AJobTitle, float APaperWidth, float APaperHeight) override;
    bool IsActive() const override { return FDevice != nullptr; }
    IGPGraphics Graphics() const override { return FGraphics; }
    bool NewPage() override;
    bool End() override;
    void Abort() noexcept override;

    // The current or last job: its title, paper size and the pages begun.
    const QString &JobTitle() const { return FJobTitle; }
    float PaperWidth() const { return FPaperWidth; }
    float PaperHeight() const { return FPaperHeight; }
    int PageCount() const { return FPageCount; }

protected:
    PaintDevicePrintTarget() = default;

    // The device set up for the job (title, paper, no margins, origin at the paper's corner),
    // or nullptr when it cannot take the job. The paper size is valid here.
    virtual QPagedPaintDevice *OpenDevice(const QString &AJobTitle, float APaperWidth, float APaperHeight) = 0;
    // The painter has ended; AOk tells whether every page was drawn. True when the job's
    // result is complete where it belongs (a file written, a job handed to the printer).
    virtual bool CloseDevice(bool AOk) = 0;
    // The job is given up while the painter is still active: stop what the device can stop.
    virtual void AbortDevice() {}
    // After the painter has ended on an abandoned job: throw away what was written.
    virtual void DiscardDevice() = 0;

    // Subclasses call it from their destructors: the hooks above are theirs.
    void AbortOnDestroy() noexcept { Abort(); }

private:
    void StartPage();
    void DropPage();

    QPainter FPainter;
    QPagedPaintDevice *FDevice = nullptr;
    IGPGraphics FGraphics;
    bool FFailed = false;
    QString FJobTitle;
    float FPaperWidth = 0.0f;
    float FPaperHeight = 0.0f;
    int FPageCount = 0;
};

} // namespace plat::print
