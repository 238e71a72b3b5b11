// The samples' registry and the grab every picture of a window goes through, shared by
// kv-dialogshot and the help documents' builder.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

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

QString KvDialogShot_PracticeSong()
{
    // The fixtures folder is tests/fixtures; the demo documents are resources/demo.
    QDir root(KvDialogShot_FixturesDir());
    root.cdUp();
    root.cdUp();
    return root.filePath(QStringLiteral("resources/demo/") + DemoDoc_List().value(0) + QStringLiteral(".vyxabc"));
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
        host.Model = std::make_unique<TVyx4SimpleBuffer>(host.Doc.get(), nullptr, Playback_Compile);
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

} // namespace

const TrecKvDialogShotSample *KvDialogShot_Find(const QString &AName)
{
    for (const TrecKvDialogShotSample &s : KvDialogShot_Samples())
        if (s.Name == AName)
            return &s;
    return nullptr;
}

QPixmap KvDialogShot_Grab(const TrecKvDialogShotSample &ASample)
{
    std::unique_ptr<QWidget> w = ASample.Make();
    if (!w)
        return QPixmap();
    w->show();
    DialogShot_Settle();
    const QPixmap shot = w->grab();
    w->hide();
    return shot;
}
