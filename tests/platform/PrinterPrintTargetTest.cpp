#include "platform/print/PrinterPrintTarget.h"
#include "platform/print/PrinterSetup.h"

#include "support/PdfFile.h"
#include "support/QtPrinters.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace plat::print;

// A PDF page is a whole number of points: the paper is met to half a point.
constexpr double kHalfPointMm = 0.5 * 25.4 / 72.0 + 1e-6;

void DrawABox(const IGPGraphics &g)
{
    GpPath p;
    p.addRectangle({20, 20, 40, 30});
    g->fillPath(GpBrush(0xFF000000), p);
}

// A printer that prints to a PDF file, as a user's "print to file" does.
struct FilePrinter
{
    QTemporaryDir tmp;
    QString name = tmp.path() + "/printed.pdf";
    QPrinter printer{QPrinter::HighResolution};
    FilePrinter()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
    }
};

TEST(PrinterPrintTarget, NoPrinterNoJob)
{
    // A printer without a print service or a file: what Qt gives where no printer is set up.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString());
    PrinterPrintTarget target(printer);
    EXPECT_FALSE(target.Begin(QStringLiteral("Kelvora - a.vyxabc"), 210, 297));
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(target.Graphics(), nullptr);
    EXPECT_FALSE(target.End());

    // The program's own printer, where the system has none (as on a build machine): never
    // send a test page to a real printer.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    PrinterPrintTarget programTarget;
    EXPECT_EQ(&programTarget.Device(), &Printer());
    EXPECT_FALSE(programTarget.Begin(QStringLiteral("Kelvora - a.vyxabc"), 210, 297));
    EXPECT_FALSE(programTarget.IsActive());
}

TEST(PrinterPrintTarget, FullPageHighResolutionPagesWithTheJobTitleAndPaper)
{
    FilePrinter fp;
    fp.printer.setFullPage(false);
    PrinterPrintTarget target(fp.printer);
    ASSERT_TRUE(target.Begin(QStringLiteral("Kelvora - 歌.vyxabc"), 297, 210));
    EXPECT_TRUE(fp.printer.fullPage());
    EXPECT_EQ(fp.printer.docName(), QStringLiteral("Kelvora - 歌.vyxabc"));
    EXPECT_EQ(fp.printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(fp.printer.pageLayout().orientation(), QPageLayout::Landscape);

    const IGPGraphics first = target.Graphics();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPageUnit(), UnitMillimeter);
    EXPECT_EQ(first->getDpiX(), float(fp.printer.resolution()));
    EXPECT_EQ(first->getDpiX(), 1200.0f);
    // Full page: millimetres from the paper's corner, the device is the whole paper (to
    // the whole point that a PDF page size is).
    EXPECT_NEAR(first->worldToDevice({0, 0}).X, 0.0, 1e-3);
    EXPECT_NEAR(first->worldToDevice({0, 0}).Y, 0.0, 1e-3);
    EXPECT_NEAR(fp.printer.width() * 25.4 / 1200.0, 297.0, kHalfPointMm);
    EXPECT_NEAR(fp.printer.height() * 25.4 / 1200.0, 210.0, kHalfPointMm);
    DrawABox(first);
    ASSERT_TRUE(target.NewPage());
    DrawABox(target.Graphics());
    EXPECT_TRUE(first->isMeasuringOnly());
    ASSERT_TRUE(target.End());

    const std::vector<kvtest::PdfPageSize> pages = kvtest::PdfPages(fp.name);
    ASSERT_EQ(pages.size(), 2u);
    for (const kvtest::PdfPageSize &p : pages) {
        EXPECT_NEAR(p.Width, 297.0, kHalfPointMm);
        EXPECT_NEAR(p.Height, 210.0, kHalfPointMm);
    }
}

TEST(PrinterPrintTarget, APaperThePrinterRefusesOrAnAbortedJobLeavesNothing)
{
    FilePrinter fp;
    PrinterPrintTarget target(fp.printer);
    EXPECT_FALSE(target.Begin(QStringLiteral("t"), 0, 297));
    EXPECT_FALSE(target.IsActive());
    EXPECT_FALSE(QFileInfo::exists(fp.name));

    ASSERT_TRUE(target.Begin(QStringLiteral("t"), 182, 257));
    DrawABox(target.Graphics());
    ASSERT_TRUE(target.NewPage());
    target.Abort();
    EXPECT_FALSE(target.IsActive());
    EXPECT_FALSE(target.End());
    EXPECT_FALSE(QFileInfo::exists(fp.name));
}

} // namespace
