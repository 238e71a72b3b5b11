// A print job on the printer: high resolution, drawing from the paper's corner (full
// page), the job title as the document's name and the paper through the paper table of
// PrinterSetup. Without a printer to print on (none installed, no print service) the job
// does not begin.
#pragma once

#include "platform/print/PrintTarget.h"

class QPrinter;

namespace plat::print {

class PrinterPrintTarget : public PaintDevicePrintTarget
{
public:
    // On the process-wide printer (Printer()), the one the print dialog sets up; it is
    // made at the target's first use, not with the target (the print service's plugin
    // loads with it, which the program's start does not wait for).
    PrinterPrintTarget();
    // On APrinter, which the caller keeps alive for the target's lifetime.
    explicit PrinterPrintTarget(QPrinter &APrinter);
    ~PrinterPrintTarget() override;

    QPrinter &Device() const;

protected:
    QPagedPaintDevice *OpenDevice(const QString &AJobTitle, float APaperWidth, float APaperHeight) override;
    bool CloseDevice(bool AOk) override;
    void AbortDevice() override;
    void DiscardDevice() override;

private:
    QPrinter *FPrinter; // nullptr: the process-wide printer
    bool FAbandoned = false; // the job was given up
    bool FAborted = false;   // and the printer stopped it
};

} // namespace plat::print
