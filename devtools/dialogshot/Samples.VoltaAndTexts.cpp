// Samples of the volta bracket dialog and the text dialogs.
#include "KvDialogShot.h"

#include "dialogs/frmEditAttachText.h"
#include "dialogs/frmEditAttachText_GetABCText.h"
#include "dialogs/frmEditFangZi.h"
#include "dialogs/frmEditText.h"

#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <QCheckBox>

// Each sample here fills an info record, hands it to a new dialog through SetHMIFromInfo and
// returns the dialog, still unshown, to a caller that then owns it. The record gets its defaults
// first, because resetting it later would undo the values set for the picture. Fields the form
// keeps for itself, such as the edit type, are assigned before SetHMIFromInfo so that they are in
// place while the controls are filled. This template covers a form that needs nothing but the edit
// type; the other samples do the same steps by hand.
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
    // The preview fields are copied onto the form as well as kept in the record, which the shared
    // template does not do.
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
    // The page is chosen by position, so reordering the dialog's pages changes what this sample
    // shows.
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
    // Ticked on the control itself, after the record has filled the form, so the filling cannot
    // overwrite it.
    form->cbLinesAndCurves_WithArrow->setChecked(true);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditAttachText, "TVyx4FormEditAttachText",
                     "special-text dialog changing a red key-and-meter text over the third note, beside its other attachments")
{
    // The returned form still holds this raw pointer, so the model must outlive it. Without a
    // model the sample yields no dialog.
    TVyx4SimpleBuffer *model = KvDialogShot_HostFixture(QStringLiteral("extend-anchor.vyxabc"));
    if (!model)
        return nullptr;
    const int32_t anchor = KvDialogShot_AnchorWithAttachments(*model, 3);
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    info.EditType = setChange;
    info.AttachTo = anchor;
    // The note index counts from zero: 2 is the third note.
    info.Value.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 2);
    info.Value.Header.OffsetCoef = TGPPointF(1.0f, -2.5f);
    info.Value.Text.SetABCTextFromEscapedText(AttachText_TextToRecord(QStringLiteral("转{1=D,3/4}")));
    info.Value.Text.bAutoColor = false;
    // Opaque red as alpha, red, green, blue; automatic colour is switched off above so that this
    // value counts.
    info.Value.Text.Color = 0xFFFF0000;
    auto form = std::make_unique<TVyx4FormEditAttachText>();
    form->FModel = model;
    // Must be the same anchor as in the record's AttachTo.
    form->FAttachTo = anchor;
    form->FEditType = info.EditType;
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}
