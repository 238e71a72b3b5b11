// The title-block dialog filled by its sample button, with the title picked in the preview
// (red frame), and the same block as a page symbol (size column disabled).
#include "KvDialogShot.h"

#include "dialogs/frmEditTitleBlock.h"

static std::unique_ptr<QWidget> TitleBlockFormSample_Open(bool bForPageSymbol)
{
    TrecVyx4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    info.EditType = setChange;
    auto form = std::make_unique<TVyx4FormEditTitleBlock>();
    form->FEditType = info.EditType;
    form->SetHMIFromInfo(info, bForPageSymbol);
    form->btnSampleClick();
    form->FSelectedItem = tbitTitle;
    form->UpdatePreview(false);
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditTitleBlock, "TVyx4FormEditTitleBlock", "title-block dialog with the sample rows, title picked")
{
    return TitleBlockFormSample_Open(false);
}

KV_DIALOGSHOT_SAMPLE(EditTitleBlockPage, "TVyx4FormEditTitleBlock.Page",
                     "the same as a page symbol: the size column disabled")
{
    return TitleBlockFormSample_Open(true);
}
