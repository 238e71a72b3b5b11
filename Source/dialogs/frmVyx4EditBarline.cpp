/*
 * Builds the barline dialog and carries one value, the barline style, between the record and a
 * radio list. The list's row index and the style's number are the same thing, so the form is
 * filled and read by plain casts. A change of row redraws the preview from a fresh record that is
 * read back off the form.
 */
#include "dialogs/frmVyx4EditBarline.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TVyx4FormEditBarline::TVyx4FormEditBarline(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditBarline"));
    setWindowTitle(QStringLiteral("编辑小节线"));
    setFixedSize(300, 250);
    rdgStyle = new KvRadioGroup(QStringLiteral("rdgStyle"), QString(), this);
    // The order of these captions is binding: a row's index is cast to and from TVyx4BarlineStyle,
    // so they must follow the enum.
    rdgStyle->SetItems({QStringLiteral("普通"), QStringLiteral("反复-开始"), QStringLiteral("反复-结束"),
                        QStringLiteral("终止"), QStringLiteral("双细线"), QStringLiteral("虚线"),
                        QStringLiteral("反复-双向"), QStringLiteral("不可见")});
    rdgStyle->setGeometry(8, 4, 170, 200);
    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(186, 4, 105, 110);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 83, 76, gb);
    imgPreview->move(11, 22);
    // The Remove button is not offered: a barline is removed by deleting its text.
    btnRemove->hide();
    PlaceButtons(292, 216);
    connect(rdgStyle, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
}

void TVyx4FormEditBarline::SetHMIFromInfo(const TrecVyx4FormInfo_EditBarline &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入小节线"), QStringLiteral("修改小节线"), QStringLiteral("删除小节线"));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgStyle->Buttons(), int(AInfo.Value.BarlineStyle));
    UpdatePreview();
}

void TVyx4FormEditBarline::GetInfoFromHMI(TrecVyx4FormInfo_EditBarline &AInfo)
{
    AInfo.EditType = FEditType;
    const int index = rdgStyle->ItemIndex();
    // An index outside the styles leaves the style already in AInfo as it was.
    if (index >= 0 && index < Vyx4BarlineStyleCount)
        AInfo.Value.BarlineStyle = TVyx4BarlineStyle(index);
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditBarline::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditBarline info;
    // Needed first: GetInfoFromHMI fills in only the edit type and the style.
    info.SetToDefault();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolBarline>(info.Value);
}

void TVyx4FormEditBarline::UpdatePreview()
{
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
