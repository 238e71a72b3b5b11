// The extend-symbol dialog over an anchor with attachments, its picker, the brace and
// branch dialogs and the in-place branch editing window.
#include "KvDialogShot.h"

#include "dialogs/frmEditAttachBrace.h"
#include "dialogs/frmEditAttachBranch.h"
#include "dialogs/frmEditAttachExtend.h"
#include "dialogs/frmGetABCTextOfAttachExtend.h"
#include "dialogs/frmWithinSymbolEdit_AttachBranch.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

namespace {

// Opens the dialogs that edit symbols attached to a score, filled from info records. A sample sets
// its record to the defaults for adding, switches the edit type to change and overwrites the
// values it wants to show. For the brace and branch dialogs ExtendSamples_Open then copies the
// edit type into the form, loads the record and makes the form non-modal. The extend dialog takes
// these steps itself, since it also needs a model and an anchor, while the picker has a record
// type of its own and the in-place window gets no record.
template <class TForm>
std::unique_ptr<TForm> ExtendSamples_Open(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    auto form = std::make_unique<TForm>();
    form->FEditType = AInfo.EditType;
    form->SetHMIFromInfo(AInfo);
    form->setWindowModality(Qt::NonModal);
    return form;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(EditAttachExtend, "TVyx4FormEditAttachExtend",
                     "extend dialog changing a folk sign over the third note, its text and often-used mark beside it")
{
    // The dialog keeps this pointer in FModel after the sample has returned, and nothing here
    // deletes the model.
    TVyx4SimpleBuffer *model = KvDialogShot_HostFixture(QStringLiteral("extend-anchor.vyxabc"));
    if (!model)
        return nullptr;
    const int32_t anchor = KvDialogShot_AnchorWithAttachments(*model, 3);
    TrecVyx4FormInfo_EditAttachments info;
    // The defaults come first, because the assignments below replace single fields of the record
    // they leave.
    info.SetToDefaultForAddExtend();
    info.EditType = setChange;
    info.AttachTo = anchor;
    info.Value.Header.OffsetCoef = TGPPointF(1.5f, -3.0f);
    // The doubled backslash keeps the compiler from reading an escape of its own, so the call
    // receives the plain characters {\xf300}.
    info.Value.Extend.SetABCTextFromEscapedText(QStringLiteral("{\\xf300}"));
    info.Value.Extend.Transform.Sx = 1.5f;
    info.Value.Extend.Transform.Sy = 1.5f;
    auto form = std::make_unique<TVyx4FormEditAttachExtend>();
    // Model, anchor and edit type are in place before SetHMIFromInfo loads the record. The anchor
    // is the same index as in the record's AttachTo, so form and record speak of the same symbol.
    form->FModel = model;
    form->FAttachTo = anchor;
    form->FEditType = info.EditType;
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(GetABCTextOfAttachExtend, "TFormVyx4GetABCTextOfAttachExtend",
                     "extend-symbol picker opened by the main window on the page \"音符2\"")
{
    TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = 4;
    info.ABCText = QStringLiteral("\\xf582");
    auto form = std::make_unique<TFormVyx4GetABCTextOfAttachExtend>();
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditAttachBrace, "TVyx4FormEditAttachBrace", "brace dialog changing a hidden left bracket with an extra line")
{
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBrace();
    info.EditType = setChange;
    info.Value.Brace.Style = absZhiKuoHao_Hide;
    info.Value.Brace.Direction = abdLeft;
    info.Value.Brace.Length_ExtraLine = 3.0f;
    return ExtendSamples_Open<TVyx4FormEditAttachBrace>(info);
}

KV_DIALOGSHOT_SAMPLE(EditAttachBranch, "TVyx4FormEditAttachBranch", "branch dialog on a short voice with lyrics")
{
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    info.EditType = setChange;
    info.Value.Branch->SetABCText_Voice(QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
    // The lyrics pass through the dialog's own LyricsToRecord before they are stored, while the
    // voice text above goes in as written.
    info.Value.Branch->SetABCText_Lyrics(TVyx4FormEditAttachBranch::LyricsToRecord(QStringLiteral("/春风吹//绿了江南，")));
    info.Value.Branch->bAutoAlign = true;
    return ExtendSamples_Open<TVyx4FormEditAttachBranch>(info);
}

KV_DIALOGSHOT_SAMPLE(WithinSymbolEdit_AttachBranch, "TVyx4FormWithinSymbolEdit_AttachBranch",
                     "in-place branch editing window with its note buttons")
{
    // No record is loaded, so the window appears as its constructor leaves it.
    auto form = std::make_unique<TVyx4FormWithinSymbolEdit_AttachBranch>();
    form->setWindowModality(Qt::NonModal);
    return form;
}
