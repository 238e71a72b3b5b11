/*
 * Checks how a paper size in millimetres becomes a printer setting and how that setting changes a
 * QPrinter. PrinterPaper_FromSize picks a standard paper with an orientation, or a user size in
 * tenths of a millimetre, and PrinterPaper_Apply puts the result into the printer's page layout.
 */
#include "platform/print/PrinterSetup.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using namespace plat::print;

TEST(PrinterPaper, TableOfStandardPapersAndUserSizes)
{
    // tw and tl are the user size in tenths, so 210.5 mm gives 2105; they stay 0 for a standard
    // paper. Only upright A4 expects duplexOff, not A4 on its side. The .25 and .75 sizes are
    // exact in a float, which makes them true ties for the rounding.
    struct Case { float w, h; int32_t paper; bool setOrient, landscape, duplexOff; int32_t tw, tl; };
    const Case cases[] = {
        {210, 297, DMPAPER_A4, true, false, true, 0, 0},
        {297, 210, DMPAPER_A4, true, true, false, 0, 0},
        {297, 420, DMPAPER_A3, true, false, false, 0, 0},
        {420, 297, DMPAPER_A3, true, true, false, 0, 0},
        {176, 250, DMPAPER_B5, true, false, false, 0, 0},
        {250, 176, DMPAPER_B5, true, true, false, 0, 0},
        {210.5f, 297, DMPAPER_USER, false, false, false, 2105, 2970},
        {182, 257, DMPAPER_USER, false, false, false, 1820, 2570},
        // Tenths are rounded half to even: 1002.5 -> 1002, 1007.5 -> 1008.
        {100.25f, 100.75f, DMPAPER_USER, false, false, false, 1002, 1008},
    };
    for (const Case &c : cases) {
        const PrinterPaperSetting s = PrinterPaper_FromSize(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(s.PaperSize, c.paper);
        EXPECT_EQ(s.bSetOrientation, c.setOrient);
        EXPECT_EQ(s.bLandscape, c.landscape);
        EXPECT_EQ(s.bDuplexOff, c.duplexOff);
        EXPECT_EQ(s.PaperWidth, c.tw);
        EXPECT_EQ(s.PaperLength, c.tl);
    }
}

TEST(PrinterPaper, AppliedToAPdfPrinter)
{
    QTemporaryDir tmp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.path() + "/x.pdf");

    ASSERT_TRUE(PrinterPaper_Apply(printer, PrinterPaper_FromSize(297, 210)));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // The same printer is used again, so the landscape set before must be turned back to portrait.
    ASSERT_TRUE(PrinterPaper_Apply(printer, PrinterPaper_FromSize(176, 250)));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::B5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    ASSERT_TRUE(PrinterPaper_Apply(printer, PrinterPaper_FromSize(150.5f, 200)));
    const QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    // The layout has to keep the size as asked: rounded to whole points, 150.5 mm would become 427
    // points, or 150.64 mm, and fail.
    EXPECT_NEAR(mm.width(), 150.5, 1e-6);
    EXPECT_NEAR(mm.height(), 200.0, 1e-6);
}

} // namespace
