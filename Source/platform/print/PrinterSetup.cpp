/*
 * Turns a page size in millimetres into a paper setting and puts that setting on a QPrinter.
 * PrinterPaper_FromSize searches a table and falls back to a user size; PrinterPaper_Apply
 * translates the result into Qt's page size, orientation and duplex. Printer holds the one shared
 * printer that callers can pass in.
 */
#include "platform/print/PrinterSetup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cmath>
#include <limits>
#include <memory>

namespace plat::print {

namespace {

int32_t TenthsOfMm(float AMm)
{
    const double v = std::nearbyint(double(AMm) * 10.0); // the default mode: halves to even
    // Written as a negation so that NaN ends here too. A side such as 0.04 mm also rounds to 0,
    // which PrinterPaper_Apply refuses.
    if (!(v > 0.0))
        return 0;
    if (v > double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

} // namespace

PrinterPaperSetting PrinterPaper_FromSize(float APaperWidth, float APaperHeight)
{
    struct Row { float W, H; int32_t Paper; bool Landscape; bool DuplexOff; };
    static const Row rows[] = {
        {210.0f, 297.0f, DMPAPER_A4, false, true},  {297.0f, 210.0f, DMPAPER_A4, true, false},
        {297.0f, 420.0f, DMPAPER_A3, false, false}, {420.0f, 297.0f, DMPAPER_A3, true, false},
        {176.0f, 250.0f, DMPAPER_B5, false, false}, {250.0f, 176.0f, DMPAPER_B5, true, false},
    };
    PrinterPaperSetting s;
    for (const Row &r : rows) {
        // Comparing floats with == works because the table's sizes are whole numbers, which a
        // float holds exactly. 210.1 x 297 misses A4 and becomes a user size of 2101 x 2970.
        if (APaperWidth == r.W && APaperHeight == r.H) {
            s.PaperSize = r.Paper;
            s.bSetOrientation = true;
            s.bLandscape = r.Landscape;
            s.bDuplexOff = r.DuplexOff;
            return s;
        }
    }
    s.PaperSize = DMPAPER_USER;
    s.PaperWidth = TenthsOfMm(APaperWidth);
    s.PaperLength = TenthsOfMm(APaperHeight);
    return s;
}

bool PrinterPaper_Apply(QPrinter &APrinter, const PrinterPaperSetting &ASetting)
{
    if (!APrinter.isValid())
        return false;
    QPageSize size;
    switch (ASetting.PaperSize) {
    case DMPAPER_A4: size = QPageSize(QPageSize::A4); break;
    case DMPAPER_A3: size = QPageSize(QPageSize::A3); break;
    case DMPAPER_B5: size = QPageSize(QPageSize::B5); break;
    default:
        if (ASetting.PaperWidth <= 0 || ASetting.PaperLength <= 0)
            return false;
        size = QPageSize(QSizeF(ASetting.PaperWidth / 10.0, ASetting.PaperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
        break;
    }
    if (ASetting.bSetOrientation)
        APrinter.setPageOrientation(ASetting.bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const bool ok = APrinter.setPageSize(size);
    // Duplex is only ever turned off here; for other papers the printer keeps its setting. The
    // result reports the page size alone.
    if (ASetting.bDuplexOff)
        APrinter.setDuplex(QPrinter::DuplexNone);
    return ok;
}

QPrinter &Printer()
{
    // Made at the first call rather than at program start, because a QPrinter needs the
    // application object to exist.
    static std::unique_ptr<QPrinter> printer;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(true);
    }
    return *printer;
}

} // namespace plat::print
