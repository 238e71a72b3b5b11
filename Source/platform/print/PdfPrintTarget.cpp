#include "platform/print/PdfPrintTarget.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSizeF>

namespace plat::print {

namespace {

constexpr int kPdfTargetResolution = 1200;

} // namespace

PdfPrintTarget::PdfPrintTarget(const QString &AFileName) : FFileName(AFileName) {}

PdfPrintTarget::~PdfPrintTarget()
{
    AbortOnDestroy();
}

QPagedPaintDevice *PdfPrintTarget::OpenDevice(const QString &AJobTitle, float APaperWidth, float APaperHeight)
{
    if (FFileName.isEmpty())
        return nullptr;
    // Written beside the file and put in its place at the end, so that a job that breaks
    // off never leaves half a document under the name.
    auto file = std::make_unique<QSaveFile>(FFileName);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(kPdfTargetResolution);
    writer->setTitle(FDocumentTitle.isEmpty() ? AJobTitle : FDocumentTitle);
    writer->setCreator(QStringLiteral("Kelvora"));
    // The size exactly as given (no rounding to a standard paper), portrait so that width
    // stays width.
    const QPageSize size(QSizeF(double(APaperWidth), double(APaperHeight)), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!size.isValid() || !writer->setPageLayout(layout)) {
        writer.reset();
        file->cancelWriting();
        return nullptr;
    }
    FFile = std::move(file);
    FWriter = std::move(writer);
    return FWriter.get();
}

bool PdfPrintTarget::CloseDevice(bool AOk)
{
    FWriter.reset();
    bool ok = false;
    if (FFile) {
        if (AOk)
            ok = FFile->commit();
        else
            FFile->cancelWriting();
    }
    FFile.reset();
    return ok;
}

void PdfPrintTarget::DiscardDevice()
{
    FWriter.reset();
    if (FFile)
        FFile->cancelWriting();
    FFile.reset();
}

} // namespace plat::print
