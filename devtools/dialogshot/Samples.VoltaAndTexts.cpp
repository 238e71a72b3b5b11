// Samples of the volta bracket dialog and the text dialogs.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "dialogs/frmEditAttachText.h"
#include "dialogs/frmEditAttachText_GetABCText.h"
#include "dialogs/frmEditFangZi.h"
#include "dialogs/frmEditText.h"

#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <QCheckBox>
#include <QDir>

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

KV_DIALOGSHOT_SAMPLE(EditText, "TVyx4FormEditText", "standard-text dialog changing a text with a key and a meter")
{
    TrecVyx4FormInfo_EditText info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Text_ABC = QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主");
    info.ForPreview_X_Left = 60.0f;
    info.ForPreview_ABCText_Left = QStringLiteral("1 2 3 5 |");
    info.ForPreview_FirstSymbolRefPt = TGPPointF(22.0f, 0.0f);
    auto form = std::make_unique<TVyx4FormEditText>();
    form->FEditType = info.EditType;
    form->ForPreview_X_Left = info.ForPreview_X_Left;
    form->ForPreview_ABCText_Left = info.ForPreview_ABCText_Left;
    form->ForPreview_FirstSymbolRefPt = info.ForPreview_FirstSymbolRefPt;
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(GetABCTextOfAttachText, "TFormVyx4GetABCTextOfAttachText",
                     "special-text code builder from the main window on the framed-text page")
{
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = 5;
    auto form = std::make_unique<TFormVyx4GetABCTextOfAttachText>();
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(GetABCTextOfAttachText_Curves, "TFormVyx4GetABCTextOfAttachText.LinesAndCurves",
                     "special-text code builder on its lines-and-curves test page, a closed curve with an arrow off")
{
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    info.InitPageIndex = TFormVyx4GetABCTextOfAttachText::LinesAndCurvesPageIndex;
    auto form = std::make_unique<TFormVyx4GetABCTextOfAttachText>();
    form->SetHMIFromInfo(info);
    form->cbLinesAndCurves_WithArrow->setChecked(true);
    form->setWindowModality(Qt::NonModal);
    return form;
}

namespace {

class VoltaTextSamples_Host : public KvDialogHost
{
public:
    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model.get(); }
    QObject *MessageTarget() const override { return nullptr; }
};

VoltaTextSamples_Host *VoltaTextSamples_Compiled()
{
    static VoltaTextSamples_Host host;
    if (!host.Model) {
        QString text;
        if (!KvReadTextFile(QDir(KvDialogShot_FixturesDir()).filePath(QStringLiteral("extend-anchor.vyxabc")), text))
            return nullptr;
        DocOptions().DestGraphics_Now = plat::gp::GpGraphics::measuringOnly();
        PureNoteStyle_SetupAll();
        host.Doc = std::make_unique<TVyx4ABCBuffer>(text);
        host.Model = std::make_unique<TVyx4SimpleBuffer>(host.Doc.get());
    }
    KvSetDialogHost(&host);
    return &host;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(EditAttachText, "TVyx4FormEditAttachText",
                     "special-text dialog changing a red key-and-meter text over the third note, beside its other attachments")
{
    VoltaTextSamples_Host *host = VoltaTextSamples_Compiled();
    if (!host)
        return nullptr;
    int32_t anchor = -1;
    for (int32_t i = 0; i < host->Model->Basic_GetCount() && anchor < 0; ++i) {
        std::vector<int32_t> attached;
        host->Model->Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray(attached);
        if (attached.size() >= 3)
            anchor = i;
    }
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    info.EditType = setChange;
    info.AttachTo = anchor;
    info.Value.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 2);
    info.Value.Header.OffsetCoef = TGPPointF(1.0f, -2.5f);
    info.Value.Text.SetABCTextFromEscapedText(AttachText_TextToRecord(QStringLiteral("转{1=D,3/4}")));
    info.Value.Text.bAutoColor = false;
    info.Value.Text.Color = 0xFFFF0000;
    auto form = std::make_unique<TVyx4FormEditAttachText>();
    form->FModel = host->Model.get();
    form->FAttachTo = anchor;
    form->FEditType = info.EditType;
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}
