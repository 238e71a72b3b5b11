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

PrinterPrintTarget::PrinterPrintTarget() : FPrinter(Printer()) {}

PrinterPrintTarget::PrinterPrintTarget(QPrinter &APrinter) : FPrinter(APrinter) {}

PrinterPrintTarget::~PrinterPrintTarget()
{
    AbortOnDestroy();
}

QPagedPaintDevice *PrinterPrintTarget::OpenDevice(const QString &AJobTitle, float APaperWidth, float APaperHeight)
{
    FAbandoned = false;
    FAborted = false;
    if (!printerHasDestination(FPrinter))
        return nullptr;
    FPrinter.setFullPage(true);
    FPrinter.setDocName(AJobTitle);
    if (!PrinterPaper_Apply(FPrinter, PrinterPaper_FromSize(APaperWidth, APaperHeight)))
        return nullptr;
    return &FPrinter;
}

bool PrinterPrintTarget::CloseDevice(bool AOk)
{
    return AOk && FPrinter.printerState() != QPrinter::Error && FPrinter.printerState() != QPrinter::Aborted;
}

void PrinterPrintTarget::AbortDevice()
{
    FAbandoned = true;
    FAborted = FPrinter.abort();
}

void PrinterPrintTarget::DiscardDevice()
{
    // A print service that could not stop the job has it now; a file is ours to remove,
    // so that half a document never stands as the printout.
    if (FAbandoned && !FAborted && !FPrinter.outputFileName().isEmpty())
        QFile::remove(FPrinter.outputFileName());
    FAbandoned = false;
    FAborted = false;
}

} // namespace plat::print
