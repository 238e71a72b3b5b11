// kv-render: a two-page score drawn to one PNG per page at the asked resolution and, on
// request, to a PDF of two paper-sized pages; bad arguments and unreadable files end with
// a message and exit code 1.
#include "support/PdfFile.h"
#include "support/ScoreFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the kv-render program as a separate process and checks its exit code, its messages and the
// files it leaves in a temporary folder. DrawRender_Run waits for the end and packs the outcome
// into this struct, in which -1 stands for a run that did not start or finish in time and -2 for a
// crash, so neither can pass for the tool's own 0 or 1.
struct TRenderRun
{
    int ExitCode = -1;
    QString Out, Err;
};

TRenderRun DrawRender_Run(const QStringList &AArgs)
{
    TRenderRun r;
    QProcess p;
    p.start(kvtest::ToolPath(QStringLiteral("kv-render")), AArgs);
    // The wait is at most two minutes and also fails when the program can't be started; the exit
    // code then stays -1 and both texts stay empty.
    if (!p.waitForFinished(120000))
        return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(DrawRenderToolTest, DrawsEveryPageToPngAndPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("pictures")); // made by the tool
    const TRenderRun run =
        DrawRender_Run({kvtest::FixturePath(QStringLiteral("draw-two-pages.vyxabc")), out, QStringLiteral("--pdf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    const QStringList pngs = QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // Sorting by name puts p01 before p02, so the whole list can be compared at once, which also
    // rules out a third page.
    EXPECT_EQ(pngs, QStringList({QStringLiteral("draw-two-pages-p01.png"), QStringLiteral("draw-two-pages-p02.png")}));
    for (const QString &png : pngs) {
        QImageReader reader(QDir(out).filePath(png));
        // No resolution was passed, and the size is that of A4 at 150 dpi: 210 / 25.4 x 150 =
        // 1240.2 and 297 / 25.4 x 150 = 1753.9, each rounded.
        EXPECT_EQ(reader.size(), QSize(1240, 1754)) << png.toStdString();
    }
    const std::vector<kvtest::PdfPageSize> pages =
        kvtest::PdfPages(QDir(out).filePath(QStringLiteral("draw-two-pages.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    for (const kvtest::PdfPageSize &p : pages) {
        EXPECT_NEAR(p.Width, 210.0, 0.5);
        EXPECT_NEAR(p.Height, 297.0, 0.5);
    }
    EXPECT_TRUE(run.Out.contains(QStringLiteral("draw-two-pages.pdf")));
}

TEST(DrawRenderToolTest, TakesTheResolution)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TRenderRun run = DrawRender_Run({QStringLiteral("--dpi"), QStringLiteral("96"),
                                           kvtest::FixturePath(QStringLiteral("draw-two-pages.vyxabc")), dir.path()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QImageReader reader(dir.filePath(QStringLiteral("draw-two-pages-p02.png")));
    // At 96 dpi A4 gives 793.7 by 1122.5 pixels, rounded to 794 by 1123.
    EXPECT_EQ(reader.size(), QSize(794, 1123));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("draw-two-pages.pdf"))));
}

TEST(DrawRenderToolTest, RefusesBadArgumentsAndUnreadableFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString score = kvtest::FixturePath(QStringLiteral("draw-two-pages.vyxabc"));
    // In order: no arguments, no output folder, one argument too many, --dpi without a value, with
    // a word and with 0, an unknown option, and a score that doesn't exist.
    const QList<QStringList> cases = {
        {},
        {score},
        {score, dir.path(), QStringLiteral("extra")},
        {score, dir.path(), QStringLiteral("--dpi")},
        {score, dir.path(), QStringLiteral("--dpi"), QStringLiteral("lots")},
        {score, dir.path(), QStringLiteral("--dpi"), QStringLiteral("0")},
        {score, dir.path(), QStringLiteral("--colour")},
        {dir.filePath(QStringLiteral("missing.vyxabc")), dir.path()},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const TRenderRun run = DrawRender_Run(args);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_FALSE(run.Err.isEmpty());
    }
    // The cases share one folder, so a single look at the end shows that none of them left a
    // picture there.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
}

} // namespace
