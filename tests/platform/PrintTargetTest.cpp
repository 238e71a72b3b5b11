/*
 * Runs PDF print jobs from Begin over NewPage to End or Abort and reads the resulting file back to
 * check page count and paper size. A job hands out one graphics object for each page, and it stops
 * drawing once its page is finished or the job is over. The tests also look at the folder itself,
 * since a failed, aborted or dropped job must leave no file there. The last test covers the
 * process-wide current target, which holds a share of the installed object until the global state
 * is reset.
 */
#include "platform/print/PdfPrintTarget.h"
#include "platform/print/PrintTarget.h"

#include "support/GlobalState.h"
#include "support/PdfFile.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace plat::print;

constexpr TGPColor kInk = 0xFF000000;
// A PDF page is a whole number of points: the paper is met to half a point.
constexpr double kHalfPointMm = 0.5 * 25.4 / 72.0 + 1e-6;

// Puts both a filled shape and a line on the page, so that a job has real content to write or to
// discard.
void DrawSomething(const IGPGraphics &g)
{
    GpPath p;
    p.addRectangle({10, 10, 50, 20});
    g->fillPath(GpBrush(kInk), p);
    g->drawLine(GpPen(kInk, 0.5f), 0, 0, 100, 100);
}

QByteArray ReadAll(const QString &AFileName)
{
    QFile f(AFileName);
    // A file that can't be opened reads as empty, which a comparison with expected content then
    // reports as a mismatch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PdfPrintTarget, TwoPagesOfThePaperSize)
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + "/two.pdf";
    PdfPrintTarget target(name);
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(target.Graphics(), nullptr);

    ASSERT_TRUE(target.Begin(QStringLiteral("Kelvora - 两页.vyxabc"), 210, 297));
    EXPECT_TRUE(target.IsActive());
    // Kept beyond NewPage on purpose: the caller's reference keeps the object alive, so the test
    // can see that it has turned into a measuring-only one.
    const IGPGraphics first = target.Graphics();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isMeasuringOnly());
    EXPECT_EQ(first->getPageUnit(), UnitMillimeter);
    EXPECT_EQ(first->getPageScale(), 1.0f);
    EXPECT_TRUE(first->getTransform().isIdentity());
    EXPECT_EQ(first->getDpiX(), 1200.0f);
    EXPECT_EQ(first->getDpiY(), 1200.0f);
    // No margins: the paper's corner is the device's origin, and the device is the whole
    // paper (to the whole point that a PDF page size is).
    const QPaintDevice *device = first->painter()->device();
    ASSERT_NE(device, nullptr);
    EXPECT_NEAR(first->worldToDevice({0, 0}).X, 0.0, 1e-3);
    EXPECT_NEAR(first->worldToDevice({0, 0}).Y, 0.0, 1e-3);
    // Device pixels at 1200 dpi are turned back into millimetres. A 210 mm width is 595.28 points,
    // so the page gets 595, which is 209.90 mm: 0.10 mm off, within the 0.18 mm allowed.
    EXPECT_NEAR(device->width() * 25.4 / 1200.0, 210.0, kHalfPointMm);
    EXPECT_NEAR(device->height() * 25.4 / 1200.0, 297.0, kHalfPointMm);
    DrawSomething(first);
    first->translateTransform(-5, -5); // a page's changes do not reach the next page

    ASSERT_TRUE(target.NewPage());
    const IGPGraphics second = target.Graphics();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isMeasuringOnly()); // the finished page is out of reach
    EXPECT_TRUE(second->getTransform().isIdentity());
    EXPECT_EQ(second->getPageUnit(), UnitMillimeter);
    DrawSomething(second);
    DrawSomething(first); // draws nothing, and does not crash

    EXPECT_EQ(target.PageCount(), 2);
    EXPECT_EQ(target.JobTitle(), QStringLiteral("Kelvora - 两页.vyxabc"));
    ASSERT_TRUE(target.End());
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(target.Graphics(), nullptr);
    EXPECT_TRUE(second->isMeasuringOnly());

    // The file is parsed only after End has returned true, as End is what completes the job.
    const std::vector<kvtest::PdfPageSize> pages = kvtest::PdfPages(name);
    ASSERT_EQ(pages.size(), 2u);
    for (const kvtest::PdfPageSize &p : pages) {
        EXPECT_NEAR(p.Width, 210.0, kHalfPointMm);
        EXPECT_NEAR(p.Height, 297.0, kHalfPointMm);
    }
    // Nothing of the job is left beside the file.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"two.pdf"});
}

TEST(PdfPrintTarget, PagesKeepTheirWidthAndHeightAsGiven)
{
    struct Case { float w, h; };
    // Width and height are not swapped to make a page upright: 297 x 210 must come out wide. The
    // list also has a fractional width, a long strip and a square.
    const Case cases[] = {{297, 210}, {176, 250}, {150.5f, 200}, {420, 120}, {100, 100}};
    QTemporaryDir tmp;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // Each round prints to the same name, so a job must replace the file of the round before;
        // the single page expected below would show pages being added to it.
        const QString name = tmp.path() + "/paper.pdf";
        PdfPrintTarget target(name);
        ASSERT_TRUE(target.Begin(QStringLiteral("paper"), c.w, c.h));
        EXPECT_EQ(target.PaperWidth(), c.w);
        EXPECT_EQ(target.PaperHeight(), c.h);
        DrawSomething(target.Graphics());
        ASSERT_TRUE(target.End());
        const std::vector<kvtest::PdfPageSize> pages = kvtest::PdfPages(name);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].Width, c.w, kHalfPointMm);
        EXPECT_NEAR(pages[0].Height, c.h, kHalfPointMm);
    }
}

TEST(PdfPrintTarget, BeginFailsWithoutAWritableFileOrAPaperSize)
{
    QTemporaryDir tmp;
    // NaN compares false with every number, so a check written as "size <= 0" alone would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { QString file; float w, h; };
    const Case cases[] = {
        {tmp.path() + "/no/such/folder/x.pdf", 210, 297},
        {tmp.path(), 210, 297}, // a folder
        {QString(), 210, 297},
        {tmp.path() + "/x.pdf", 0, 297},
        {tmp.path() + "/x.pdf", 210, -1},
        {tmp.path() + "/x.pdf", nan, 297},
        {tmp.path() + "/x.pdf", 210, inf},
        {tmp.path() + "/x.pdf", kPrintTargetMaxPaperMm + 1, 297},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file.toStdString() << " " << c.w << " x " << c.h);
        PdfPrintTarget target(c.file);
        EXPECT_FALSE(target.Begin(QStringLiteral("t"), c.w, c.h));
        // After a refused Begin the target must behave as if no job had been asked for, so each
        // call that needs a running job reports failure.
        EXPECT_FALSE(target.IsActive());
        EXPECT_EQ(target.Graphics(), nullptr);
        EXPECT_FALSE(target.NewPage());
        EXPECT_FALSE(target.End());
        target.Abort(); // nothing to give up
    }
    // Several cases name a usable file and fail only for their paper size, so this also shows that
    // a bad size creates no file.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{});
}

TEST(PdfPrintTarget, AbortLeavesNoFileAndKeepsAnEarlierOne)
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + "/job.pdf";

    {
        // The inner scope destroys the target before the folder is looked at, so the check covers
        // what its destructor does after an abort as well.
        PdfPrintTarget target(name);
        ASSERT_TRUE(target.Begin(QStringLiteral("t"), 210, 297));
        const IGPGraphics g = target.Graphics();
        DrawSomething(g);
        ASSERT_TRUE(target.NewPage());
        target.Abort();
        EXPECT_FALSE(target.IsActive());
        EXPECT_EQ(target.Graphics(), nullptr);
        EXPECT_TRUE(g->isMeasuringOnly());
        EXPECT_FALSE(target.End()); // an aborted job is not a printed one
        EXPECT_FALSE(target.NewPage());
        // A second Abort finds no job and must change nothing.
        target.Abort();
    }
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{});

    // A file of the name stays as it was when a job for it is given up; the target takes
    // the next job afresh.
    QFile earlier(name);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    PdfPrintTarget target(name);
    ASSERT_TRUE(target.Begin(QStringLiteral("t"), 210, 297));
    DrawSomething(target.Graphics());
    target.Abort();
    EXPECT_EQ(ReadAll(name), QByteArray("earlier"));

    ASSERT_TRUE(target.Begin(QStringLiteral("t"), 297, 210));
    // The count starts over with each job: the aborted one had a page too, so a count carried over
    // would give 2 here.
    EXPECT_EQ(target.PageCount(), 1);
    ASSERT_TRUE(target.End());
    EXPECT_EQ(kvtest::PdfPages(name).size(), 1u);
}

TEST(PdfPrintTarget, OneJobAtATimeAndADroppedTargetLeavesNoFile)
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + "/job.pdf";
    {
        PdfPrintTarget target(name);
        ASSERT_TRUE(target.Begin(QStringLiteral("t"), 210, 297));
        const IGPGraphics g = target.Graphics();
        // The refused second Begin must leave the running job untouched: same graphics object,
        // same title.
        EXPECT_FALSE(target.Begin(QStringLiteral("again"), 100, 100));
        EXPECT_EQ(target.Graphics(), g);
        EXPECT_EQ(target.JobTitle(), QStringLiteral("t"));
        // The scope ends with the job still running, neither ended nor aborted, so the destructor
        // has to give it up.
        DrawSomething(g);
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{});
}

class PrintTargetCurrent : public kvtest::GlobalStateTest
{
};

TEST_F(PrintTargetCurrent, NoneUntilInstalledAndNoneAfterTheReset)
{
    EXPECT_EQ(PrintTarget_Current(), nullptr);
    QTemporaryDir tmp;
    auto target = std::make_shared<PdfPrintTarget>(tmp.path() + "/x.pdf");
    PrintTarget_SetCurrent(target);
    EXPECT_EQ(PrintTarget_Current(), target);
    kvtest::ResetGlobalState();
    EXPECT_EQ(PrintTarget_Current(), nullptr);
    // Only the local pointer is left, so the reset has released the installed share and not merely
    // hidden the target.
    EXPECT_EQ(target.use_count(), 1);
}

} // namespace
