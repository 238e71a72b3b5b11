// The health checkup window on a score with findings in every section: the melody
// section as the window opens on it, and the layout section.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "tools/frmHealthCheckup.h"

#include <QDir>

namespace {

// The compiled fixture, kept for the tool's run: the window reads it through the host.
class HealthCheckupSample_Host : public KvDialogHost
{
public:
    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model.get(); }
    QObject *MessageTarget() const override { return nullptr; }
};

HealthCheckupSample_Host *HealthCheckupSample_Compiled()
{
    static HealthCheckupSample_Host host;
    if (!host.Model) {
        QString text;
        if (!KvReadTextFile(QDir(KvDialogShot_FixturesDir()).filePath(QStringLiteral("rules-findings.vyxabc")), text))
            return nullptr;
        DocOptions().DestGraphics_Now = plat::gp::GpGraphics::measuringOnly();
        PureNoteStyle_SetupAll();
        host.Doc = std::make_unique<TVyx4ABCBuffer>(text);
        host.Model = std::make_unique<TVyx4SimpleBuffer>(host.Doc.get());
    }
    KvSetDialogHost(&host);
    return &host;
}

std::unique_ptr<QWidget> HealthCheckupSample_Make(int ACheckType)
{
    if (!HealthCheckupSample_Compiled())
        return nullptr;
    auto form = std::make_unique<TFormVyx4HealthCheckup>();
    form->SetCheckType(ACheckType);
    HealthCheckup_UpdateWindow();
    return form;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(HealthCheckup, "TFormVyx4HealthCheckup",
                     "the health checkup on a score with findings in every section, melody shown")
{
    return HealthCheckupSample_Make(1);
}

KV_DIALOGSHOT_SAMPLE(HealthCheckupLayout, "TFormVyx4HealthCheckup.Layout", "the same score, layout section shown")
{
    return HealthCheckupSample_Make(3);
}
