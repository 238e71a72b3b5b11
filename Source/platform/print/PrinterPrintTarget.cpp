#include "platform/print/PrinterPrintTarget.h"

#include "platform/print/PrinterSetup.h"

#include <QFile>
#include <QPrinter>

namespace plat::print {

namespace {

// A printer prints when it goes to a file, or to a printer the system knows. Qt turns a
// printer without a print service into a PDF printer without a file: that is no printer.
bool printerHasDestination(const QPrinter &APrinter)
{
    if (!APrinter.outputFileName().isEmpty())
        return true;
    return APrinter.outputFormat() == QPrinter::NativeFormat && !APrinter.printerName().isEmpty()
        && APrinter.isValid();
}

} // namespace

PrinterPrintTarget::PrinterPrintTarget() : FPrinter(nullptr) {}

PrinterPrintTarget::PrinterPrintTarget(QPrinter &APrinter) : FPrinter(&APrinter) {}

QPrinter &PrinterPrintTarget::Device() const
{
    return FPrinter ? *FPrinter : Printer();
}

PrinterPrintTarget::~PrinterPrintTarget()
{
    AbortOnDestroy();
}

QPagedPaintDevice *PrinterPrintTarget::OpenDevice(const QString &AJobTitle, float APaperWidth, float APaperHeight)
{
    FAbandoned = false;
    FAborted = false;
    QPrinter &printer = Device();
    if (!printerHasDestination(printer))
        return nullptr;
    printer.setFullPage(true);
    printer.setDocName(AJobTitle);
    if (!PrinterPaper_Apply(printer, PrinterPaper_FromSize(APaperWidth, APaperHeight)))
        return nullptr;
    return &printer;
}

bool PrinterPrintTarget::CloseDevice(bool AOk)
{
    const QPrinter::PrinterState state = Device().printerState();
    return AOk && state != QPrinter::Error && state != QPrinter::Aborted;
}

void PrinterPrintTarget::AbortDevice()
{
    FAbandoned = true;
    FAborted = Device().abort();
}

void PrinterPrintTarget::DiscardDevice()
{
    // A print service that could not stop the job has it now; a file is ours to remove,
    // so that half a document never stands as the printout.
    if (FAbandoned && !FAborted && !Device().outputFileName().isEmpty())
        QFile::remove(Device().outputFileName());
    FAbandoned = false;
    FAborted = false;
}

} // namespace plat::print
