/*
 * Builds a dialog with one check box and redraws its preview picture whenever the box is toggled
 * or a record is loaded. The preview reads the box through GetInfoFromHMI, the same method that
 * hands the result back, so picture and result follow one path.
 */
#include "tools/options/frmVyx5EditOptions_CompoundMeter.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

const QString TVyx5FormEditOptions_SpecialMeter::PreviewText = QStringLiteral("3/8 1_2_3_ | 2_3_4__5__ |");

TVyx5FormEditOptions_SpecialMeter::TVyx5FormEditOptions_SpecialMeter(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx5FormEditOptions_SpecialMeter"));
    setWindowTitle(QStringLiteral("设置特殊拍子"));
    setFixedSize(380, 200);
    chkUCDVIs4thDotForMeter38 = new QCheckBox(QStringLiteral("3/8拍以4分附点为单位进行组合"), this);
    chkUCDVIs4thDotForMeter38->setObjectName(QStringLiteral("chkUCDVIs4thDotForMeter38"));
    chkUCDVIs4thDotForMeter38->setGeometry(12, 8, 350, 22);
    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 36, 364, 116);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 344, 84, gb);
    imgPreview->move(10, 22);
    btnRemove->hide();
    PlaceButtons(372, 164);
    connect(chkUCDVIs4thDotForMeter38, &QCheckBox::toggled, this, [this] { btnPreviewClick(); });
}

void TVyx5FormEditOptions_SpecialMeter::SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_SpecialMeter &AInfo)
{
    TQvMyUtilsVCL::CheckBox_SetChecked(chkUCDVIs4thDotForMeter38, AInfo.Value.bUCDVIs4thDotForMeter38);
    // toggled fires only on a change of state, so a loaded value equal to the box's present one
    // would leave the picture undrawn without this call.
    btnPreviewClick();
}

void TVyx5FormEditOptions_SpecialMeter::GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_SpecialMeter &AInfo)
{
    // Starts from the document's current parameter, so that whatever else it holds is carried over
    // and only the flag is overwritten.
    AInfo.SetToDefault();
    AInfo.Value.bUCDVIs4thDotForMeter38 = chkUCDVIs4thDotForMeter38->isChecked();
}

void TVyx5FormEditOptions_SpecialMeter::btnPreviewClick()
{
    KvOption_DrawSnippetPreview(
        imgPreview,
        [this] {
            TrecVyx4FormInfo_EditOptions_SpecialMeter info;
            GetInfoFromHMI(info);
            DocOptions().Param_SpecialMeter = info.Value;
        },
        PreviewText, QString(), true);
}
