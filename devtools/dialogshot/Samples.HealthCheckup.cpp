// The health checkup window on a score with findings in every section: the melody
// section as the window opens on it, and the layout section.
#include "KvDialogShot.h"

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "tools/windows/frmHealthCheckup.h"

namespace {

std::unique_ptr<QWidget> HealthCheckupSample_Make(int ACheckType)
{
    // The window reads the score through the host.
    if (!KvDialogShot_HostFixture(QStringLiteral("rules-findings.vyxabc")))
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
