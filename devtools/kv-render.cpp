// kv-render FILE.vyxabc OUT_DIR [--dpi N] [--pdf] [--aids]
//
// Compiles a score file as the editor does and draws each page as the printer will: the
// page colour under the music, no view aids, no highlight. With --aids the PNG pages also
// carry the score view's aids at their default settings, after a full rules check: bar
// and line numbers and the rules-check marks. Page n goes to
// OUT_DIR/<name>-pNN.png at N dots per inch (150 by default: an A4 page is 1240 x 1754
// pixels); with --pdf the pages also go to OUT_DIR/<name>.pdf, one PDF page per paper.
// OUT_DIR is made when missing. Prints each file written. Exit codes: 0 done, 1 bad
// arguments, a file that cannot be read, a build that fails or a file that cannot be
// written.
#include "model/KvPageRender.h"

#include "core/KvProcessState.h"
#include "core/KvTextFile.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/print/PdfPrintTarget.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr float KvRender_DefaultDpi = 150.0f;
constexpr float KvRender_MaxDpi = 2400.0f;

int KvRender_Usage(const char *AWhy)
{
    std::fprintf(stderr, "kv-render: %s\nusage: kv-render FILE.vyxabc OUT_DIR [--dpi N] [--pdf] [--aids]\n", AWhy);
    return 1;
}

bool KvRender_Png(TVyx4SimpleBuffer &AModel, int32_t APage, float ADpi, const QString &AFileName, bool bAids)
{
    const QImage image = KvPageRender_Page(AModel, APage, ADpi, bAids);
    return !image.isNull() && image.save(AFileName, "PNG");
}

bool KvRender_Pdf(TVyx4SimpleBuffer &AModel, const QString &AName, const QString &AFileName)
{
    // Printed like any print job: every page as it goes to paper, one PDF page each.
    plat::print::PdfPrintTarget target(AFileName);
    return AModel.Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, AModel.GetPagesCount()), AName);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program folder of a fresh start, so that no user's options change the pictures.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", home.path().toLocal8Bit());
    QGuiApplication app(argc, argv);

    QString file, outDir;
    float dpi = KvRender_DefaultDpi;
    bool bPdf = false;
    bool bAids = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--pdf"))
            bPdf = true;
        else if (arg == QStringLiteral("--aids"))
            bAids = true;
        else if (arg == QStringLiteral("--dpi")) {
            if (++i >= argc)
                return KvRender_Usage("--dpi needs a number");
            bool ok = false;
            dpi = QString::fromLocal8Bit(argv[i]).toFloat(&ok);
            if (!ok || !std::isfinite(dpi) || dpi < 1.0f || dpi > KvRender_MaxDpi)
                return KvRender_Usage("the resolution must be a number from 1 to 2400");
        } else if (arg.startsWith(QStringLiteral("--")))
            return KvRender_Usage("unknown option");
        else if (file.isEmpty())
            file = arg;
        else if (outDir.isEmpty())
            outDir = arg;
        else
            return KvRender_Usage("too many arguments");
    }
    if (file.isEmpty() || outDir.isEmpty())
        return KvRender_Usage("a score file and an output folder are needed");

    KvResetProcessState();
    QString text;
    if (!KvReadTextFile(file, text)) {
        std::fprintf(stderr, "kv-render: cannot read %s\n", qPrintable(file));
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "kv-render: cannot make the folder %s\n", qPrintable(outDir));
        return 1;
    }
    // As on paper: no view aid reaches the page, unless asked for.
    KvPageRender_Prepare(bAids);

    const QString name = QFileInfo(file).completeBaseName();
    const QString stem = QDir(outDir).filePath(name);
    try {
        TVyx4ABCBuffer buffer(text);
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        model.Highlight_Set(TrecVyx4Highlight());
        if (bAids)
            model.RulesCheck(false);
        for (int32_t page = 0; page < model.GetPagesCount(); ++page) {
            const QString png = stem + QStringLiteral("-p%1.png").arg(page + 1, 2, 10, QLatin1Char('0'));
            if (!KvRender_Png(model, page, dpi, png, bAids)) {
                std::fprintf(stderr, "kv-render: cannot write %s\n", qPrintable(png));
                return 1;
            }
            std::printf("%s\n", qPrintable(png));
        }
        if (bPdf) {
            const QString pdf = stem + QStringLiteral(".pdf");
            if (!KvRender_Pdf(model, name, pdf)) {
                std::fprintf(stderr, "kv-render: cannot write %s\n", qPrintable(pdf));
                return 1;
            }
            std::printf("%s\n", qPrintable(pdf));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv-render: the score cannot be drawn: %s\n", e.what());
        return 1;
    }
    return 0;
}
