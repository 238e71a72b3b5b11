// A print job written to a PDF file: every page is the paper (to the whole point that a
// PDF page size is in Qt), without margins, drawn from the paper's corner at 1200 dpi. The file appears only when the job ends well; a
// job that fails or is given up leaves an earlier file of that name as it was.
#pragma once

#include "platform/print/PrintTarget.h"

#include <QString>

#include <memory>

class QPdfWriter;
class QSaveFile;

namespace plat::print {

class PdfPrintTarget : public PaintDevicePrintTarget
{
public:
    explicit PdfPrintTarget(const QString &AFileName);
    ~PdfPrintTarget() override;

    const QString &FileName() const { return FFileName; }
    void SetDocumentTitle(const QString &ATitle) override { FDocumentTitle = ATitle; }

protected:
    QPagedPaintDevice *OpenDevice(const QString &AJobTitle, float APaperWidth, float APaperHeight) override;
    bool CloseDevice(bool AOk) override;
    void DiscardDevice() override;

private:
    QString FFileName;
    QString FDocumentTitle;
    std::unique_ptr<QSaveFile> FFile;
    std::unique_ptr<QPdfWriter> FWriter;
};

} // namespace plat::print
