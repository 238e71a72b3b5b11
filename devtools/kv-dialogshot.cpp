// kv-dialogshot NAME out.png | --list | --all OUTDIR: draws a window, dialog or tool window
// of the program offscreen with sample data and saves it with grab(). The samples live in
// devtools/dialogshot/; --all writes every one as OUTDIR/NAME.png (the test of the tool).
#include "dialogshot/KvDialogShot.h"

#include "app/KvApplication.h"

#include "core/KvProcessState.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool DialogShot_Save(const TrecKvDialogShotSample &ASample, const QString &AOut)
{
    const QPixmap shot = KvDialogShot_Grab(ASample);
    if (shot.isNull()) {
        std::fprintf(stderr, "kv-dialogshot: sample %s made nothing\n", qPrintable(ASample.Name));
        return false;
    }
    if (!shot.save(AOut, "PNG")) {
        std::fprintf(stderr, "kv-dialogshot: cannot write %s\n", qPrintable(AOut));
        return false;
    }
    std::printf("%s: %dx%d -> %s\n", qPrintable(ASample.Name), shot.width(), shot.height(), qPrintable(AOut));
    return true;
}

int DialogShot_Usage()
{
    std::fprintf(stderr, "usage: kv-dialogshot NAME out.png | --list | --all OUTDIR\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Private program and settings folders: a sample never reads or writes a person's files.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", home.path().toLocal8Bit());
    TKvApplication app(argc, argv);
    KvResetProcessState();
    if (argc < 2)
        return DialogShot_Usage();

    auto &samples = KvDialogShot_Samples();
    std::stable_sort(samples.begin(), samples.end(),
                     [](const auto &a, const auto &b) { return a.Name < b.Name; });
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (first == QLatin1String("--list")) {
        for (const auto &s : samples)
            std::printf("%-40s %s\n", qPrintable(s.Name), qPrintable(s.About));
        return 0;
    }
    if (first == QLatin1String("--all")) {
        if (argc < 3)
            return DialogShot_Usage();
        const QDir out(QString::fromLocal8Bit(argv[2]));
        if (!QDir().mkpath(out.path()))
            return 1;
        bool ok = true;
        for (const auto &s : samples)
            ok = DialogShot_Save(s, out.filePath(s.Name + QStringLiteral(".png"))) && ok;
        return ok ? 0 : 1;
    }
    if (argc < 3)
        return DialogShot_Usage();
    if (const TrecKvDialogShotSample *s = KvDialogShot_Find(first))
        return DialogShot_Save(*s, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    std::fprintf(stderr, "kv-dialogshot: no sample named %s (see --list)\n", qPrintable(first));
    return 1;
}
