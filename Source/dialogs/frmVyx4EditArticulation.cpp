/*
 * Lets the user pick one articulation mark from a radio list and previews it. The item index
 * doubles as the enum ordinal both when SetHMIFromInfo loads the mark and when GetInfoFromHMI
 * reads it back. CreatePreviewSymbol goes through GetInfoFromHMI as well, so the picture shows the
 * mark that would be returned.
 */
#include "dialogs/frmVyx4EditArticulation.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QGroupBox>
#include <QPushButton>

TVyx4FormEditArticulation::TVyx4FormEditArticulation(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditArticulation"));
    setWindowTitle(QStringLiteral("编辑技法记号"));
    setFixedSize(300, 250);
    rdgType = new KvRadioGroup(QStringLiteral("rdgType"), QString(), this);
    // The order has to match the ordinals of TVyx4Articulation: an item put in the middle would
    // shift the later ones to a different mark.
    rdgType->SetItems({QStringLiteral("顿音"), QStringLiteral("重音"), QStringLiteral("保持音"), QStringLiteral("延音"),
                       QStringLiteral("波音"), QStringLiteral("顿音2(空心)"), QStringLiteral("波音2(下波音)"),
                       QStringLiteral("颤音(tr)")});
    rdgType->setGeometry(8, 4, 170, 200);
    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(186, 4, 105, 110);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 83, 76, gb);
    imgPreview->move(11, 22);
    PlaceButtons(292, 216);
    connect(rdgType, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
}

void TVyx4FormEditArticulation::SetHMIFromInfo(const TrecVyx4FormInfo_EditArticulation &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加技法记号"), QStringLiteral("修改技法记号"), QStringLiteral("删除技法记号"));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgType->Buttons(), int(AInfo.Value.Articulation));
    UpdatePreview();
}

void TVyx4FormEditArticulation::GetInfoFromHMI(TrecVyx4FormInfo_EditArticulation &AInfo)
{
    AInfo.EditType = FEditType;
    TVyx4Articulation value = mfsaDunYin;
    // If the index is no valid ordinal, such as -1 for no selection, the caller's mark stays as it
    // was; the initial mfsaDunYin is not written.
    if (EnumFromOrd(rdgType->ItemIndex(), value))
        AInfo.Value.Articulation = value;
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditArticulation::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditArticulation info;
    // Needed because GetInfoFromHMI sets only the edit type and the mark, leaving the rest of the
    // record to these defaults.
    info.SetToDefault();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolArticulation>(info.Value);
}

void TVyx4FormEditArticulation::UpdatePreview()
{
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
