// kv-dialogshot NAME out.png | --list | --all OUTDIR: draws a window, dialog or tool window
// of the program offscreen with sample data and saves it with grab(). The samples live in
// devtools/dialogshot/; --all writes every one as OUTDIR/NAME.png (the test of the tool).
#include "dialogshot/KvDialogShot.h"

#include "core/KvProcessState.h"
#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

std::vector<TrecKvDialogShotSample> &KvDialogShot_Samples()
{
    static std::vector<TrecKvDialogShotSample> samples;
    return samples;
}

QString KvDialogShot_FixturesDir()
{
#ifdef KV_DIALOGSHOT_FIXTURES
    return QStringLiteral(KV_DIALOGSHOT_FIXTURES);
#else
    return QDir::currentPath();
#endif
}

namespace {

// A compiled fixture kept for the tool's run, as the host of the dialogs drawn over it.
class DialogShot_FixtureHost : public KvDialogHost
{
public:
    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model.get(); }
    QObject *MessageTarget() const override { return nullptr; }
};

} // namespace

TVyx4SimpleBuffer *KvDialogShot_HostFixture(const QString &AFileName)
{
    static std::map<QString, DialogShot_FixtureHost> hosts;
    DialogShot_FixtureHost &host = hosts[AFileName];
    if (!host.Model) {
        QString text;
        if (!KvReadTextFile(QDir(KvDialogShot_FixturesDir()).filePath(AFileName), text))
            return nullptr;
        DocOptions().DestGraphics_Now = plat::gp::GpGraphics::measuringOnly();
        PureNoteStyle_SetupAll();
        host.Doc = std::make_unique<TVyx4ABCBuffer>(text);
        host.Model = std::make_unique<TVyx4SimpleBuffer>(host.Doc.get());
    }
    KvSetDialogHost(&host);
    return host.Model.get();
}

int32_t KvDialogShot_AnchorWithAttachments(const TVyx4SimpleBuffer &AModel, size_t ACount)
{
    for (int32_t i = 0; i < AModel.Basic_GetCount(); ++i) {
        const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(i);
        if (!symbol)
            continue;
        std::vector<int32_t> attached;
        symbol->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(attached);
        if (attached.size() >= ACount)
            return i;
    }
    return -1;
}

namespace {

// Counts the events the application delivers, so the tool can tell when a turn of the
// loop found nothing left to do.
class DialogShot_EventCounter : public QObject
{
public:
    int64_t Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++Count;
        return false;
    }
};

// Polish, layouts and deferred updates come as posted events, and handling them posts
// more: turns the loop until a turn delivers nothing (bounded, for a widget that keeps
// posting).
void DialogShot_Settle()
{
    static DialogShot_EventCounter *counter = [] {
        auto *c = new DialogShot_EventCounter;
        c->setParent(qApp);
        qApp->installEventFilter(c);
        return c;
    }();
    for (int turn = 0; turn < 50; ++turn) {
        const int64_t before = counter->Count;
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        if (counter->Count == before)
            break;
    }
}

bool DialogShot_Save(const TrecKvDialogShotSample &ASample, const QString &AOut)
{
    std::unique_ptr<QWidget> w = ASample.Make();
    if (!w) {
        std::fprintf(stderr, "kv-dialogshot: sample %s made nothing\n", qPrintable(ASample.Name));
        return false;
    }
    w->show();
    DialogShot_Settle();
    const QPixmap shot = w->grab();
    w->hide();
    if (shot.isNull() || !shot.save(AOut, "PNG")) {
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
    QApplication app(argc, argv);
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
    for (const auto &s : samples) {
        if (s.Name == first)
            return DialogShot_Save(s, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    std::fprintf(stderr, "kv-dialogshot: no sample named %s (see --list)\n", qPrintable(first));
    return 1;
}
