/*
 * Builds the meter dialog, where a list of usual meters and two spin boxes show the same meter and
 * each updates the other. The spin boxes hold the real value: the result and the preview are read
 * from them alone, and the list is a shortcut for filling them. Each change on either side ends in
 * a redrawn preview.
 */
#include "dialogs/frmVyx4EditMeter.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TVyx4FormEditMeter::TVyx4FormEditMeter(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditMeter"));
    setWindowTitle(QStringLiteral("编辑拍号"));
    setFixedSize(390, 250);
    rdgMeters = new KvRadioGroup(QStringLiteral("rdgMeters"), QString(), this);
    rdgMeters->SetItems(TrecVyx4Meter::AllMetersList(), 4);
    rdgMeters->setGeometry(8, 4, 260, 150);
    rdgMeters->SetItemIndex(TrecVyx4Meter::IndexOf(4, 4));

    auto *lblFenZi = new QLabel(QStringLiteral("分子："), this);
    lblFenZi->setGeometry(12, 166, 40, 22);
    speFenZi = new QSpinBox(this);
    speFenZi->setObjectName(QStringLiteral("speFenZi"));
    speFenZi->setRange(0, 99);
    speFenZi->setValue(4);
    speFenZi->setGeometry(52, 166, 60, 22);
    auto *lblFenMu = new QLabel(QStringLiteral("分母："), this);
    lblFenMu->setGeometry(130, 166, 40, 22);
    speFenMu = new QSpinBox(this);
    speFenMu->setObjectName(QStringLiteral("speFenMu"));
    // The meter token holds one digit below the line: a larger denominator would be
    // written as a meter that does not read back.
    speFenMu->setRange(1, 9);
    speFenMu->setValue(4);
    speFenMu->setGeometry(170, 166, 60, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(276, 4, 105, 110);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 85, 77, gb);
    imgPreview->move(10, 22);
    btnRemove->hide();
    PlaceButtons(382, 216);

    // Connected only after the starting values are set and all the controls exist: the handlers
    // use both spins and the preview box, which are null earlier in the constructor.
    connect(rdgMeters, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgMetersClick(); });
    connect(speFenZi, qOverload<int>(&QSpinBox::valueChanged), this, [this] { speChange(); });
    connect(speFenMu, qOverload<int>(&QSpinBox::valueChanged), this, [this] { speChange(); });
}

void TVyx4FormEditMeter::rdgMetersClick()
{
    // Taken once, before a spin is written. Writing the first spin can run speChange and move the
    // list's row, yet the second spin must still get the denominator of the meter that was
    // clicked.
    const TrecVyx4Meter meter = TrecVyx4Meter::FromIndex(rdgMeters->ItemIndex());
    TQvMyUtilsVCL::SpinEdit_SetValue(speFenZi, meter.FenZi);
    TQvMyUtilsVCL::SpinEdit_SetValue(speFenMu, meter.FenMu);
    UpdatePreview();
}

void TVyx4FormEditMeter::speChange()
{
    // Looks up the row for the typed pair, so that the list follows the spins: typing 4 and 4
    // selects the row that the constructor starts with.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeters->Buttons(),
                                           TrecVyx4Meter::IndexOf(speFenZi->value(), speFenMu->value()));
    UpdatePreview();
}

void TVyx4FormEditMeter::SetHMIFromInfo(const TrecVyx4FormInfo_EditMeter &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入拍号"), QStringLiteral("修改拍号"), QStringLiteral("删除拍号"));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeters->Buttons(), AInfo.Value.Meter.IndexOf());
    // The spins are set after the list and straight from the record, so a meter that the list does
    // not offer still shows its own numbers.
    TQvMyUtilsVCL::SpinEdit_SetValue(speFenZi, AInfo.Value.Meter.FenZi);
    TQvMyUtilsVCL::SpinEdit_SetValue(speFenMu, AInfo.Value.Meter.FenMu);
    UpdatePreview();
}

void TVyx4FormEditMeter::GetInfoFromHMI(TrecVyx4FormInfo_EditMeter &AInfo)
{
    AInfo.SetToDefault();
    AInfo.EditType = FEditType;
    // Only the spins are read; the list's row plays no part in the result.
    AInfo.Value.Meter = TrecVyx4Meter::Create(speFenZi->value(), speFenMu->value());
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditMeter::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditMeter info;
    info.SetToDefault();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolMeter>(info.Value);
}

void TVyx4FormEditMeter::UpdatePreview()
{
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
