// Samples of the volta bracket dialog and the text dialogs.
#include "KvDialogShot.h"

#include "dialogs/frmEditFangZi.h"

template <class TForm, class TInfo>
static std::unique_ptr<QWidget> VoltaTextSamples_Open(const TInfo &AInfo)
{
    auto form = std::make_unique<TForm>();
    form->FEditType = AInfo.EditType;
    form->SetHMIFromInfo(AInfo);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditFangZi, "TVyx4FormEditFangZi", "volta dialog changing \"2.\" broken after one measure, no right part")
{
    TrecVyx4FormInfo_EditFangZi info;
    info.SetToDefault();
    info.EditType = setChange;
    info.InitializeFromABCText(QStringLiteral("2.+H0.50"));
    return VoltaTextSamples_Open<TVyx4FormEditFangZi>(info);
}
