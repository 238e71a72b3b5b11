/*
 * Lets the user choose whether an accompaniment marker is a start or an end, with a preview.
 * SetHMIFromInfo loads the choice, and a change of the radio group redraws the picture.
 * GetInfoFromHMI serves both the caller and CreatePreviewSymbol, so the preview is built from the
 * same values that the dialog returns.
 */
#include "dialogs/frmVyx4EditAccompMarker.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QGroupBox>
#include <QPushButton>

TVyx4FormEditAccompMarker::TVyx4FormEditAccompMarker(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAccompMarker"));
    setWindowTitle(QStringLiteral("编辑伴奏记号"));
    setFixedSize(300, 170);
    rdgType = new KvRadioGroup(QStringLiteral("rdgType"), QStringLiteral("类型"), this);
    rdgType->SetItems({QStringLiteral("伴奏开始"), QStringLiteral("伴奏结束")});
    rdgType->setGeometry(8, 4, 105, 80);
    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(120, 4, 173, 90);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 157, 59, gb);
    imgPreview->move(8, 22);
    btnRemove->hide();
    PlaceButtons(292, 136);
    connect(rdgType, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
}

void TVyx4FormEditAccompMarker::SetHMIFromInfo(const TrecVyx4FormInfo_EditAccompMarker &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入伴奏记号"), QStringLiteral("修改伴奏记号"), QStringLiteral("删除伴奏记号"));
    // Item 0 is the start and item 1 the end; a type other than sctEnd selects the start, and
    // GetInfoFromHMI maps an index other than 1 back the same way.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgType->Buttons(), AInfo.Value.aType == sctEnd ? 1 : 0);
    UpdatePreview();
}

void TVyx4FormEditAccompMarker::GetInfoFromHMI(TrecVyx4FormInfo_EditAccompMarker &AInfo)
{
    AInfo.SetToDefault();
    // Has to follow the reset, which sets the edit type to setAdd and would turn a change into an
    // insertion.
    AInfo.EditType = FEditType;
    AInfo.Value.aType = rdgType->ItemIndex() == 1 ? sctEnd : sctStart;
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditAccompMarker::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolAccompMarker>(info.Value);
}

void TVyx4FormEditAccompMarker::UpdatePreview()
{
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
