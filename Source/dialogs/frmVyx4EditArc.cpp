/*
 * Edits the text-level settings of an arc and previews them on a sample arc. SetHMIFromInfo moves
 * the record into the controls and GetInfoFromHMI moves it back, also for CreatePreviewSymbol, so
 * preview and result agree. The forced vertical position has no flag of its own: it is read from a
 * non-zero ExtraVertOffsetCoef. The check box, the offset field's enabled state and the stored
 * number therefore have to be kept in step, which UpdateOffsetEnabled and GetInfoFromHMI do
 * together.
 */
#include "dialogs/frmVyx4EditArc.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TVyx4FormEditArc::TVyx4FormEditArc(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditArc"));
    setWindowTitle(QStringLiteral("修改弧线(标准弧线，普通弧线)"));
    setFixedSize(380, 340);

    auto *lblTuplet = new QLabel(QStringLiteral("连音数："), this);
    lblTuplet->setGeometry(12, 10, 70, 22);
    sedTupletNumber = new QSpinBox(this);
    sedTupletNumber->setObjectName(QStringLiteral("sedTupletNumber"));
    sedTupletNumber->setRange(0, 32);
    sedTupletNumber->setGeometry(82, 10, 60, 22);

    auto *lblDuration = new QLabel(QStringLiteral("总时值："), this);
    lblDuration->setGeometry(12, 40, 70, 22);
    sedDuration = new QSpinBox(this);
    sedDuration->setObjectName(QStringLiteral("sedDuration"));
    sedDuration->setRange(0, 128);
    sedDuration->setGeometry(82, 40, 60, 22);
    auto *lblNotes = new QLabel(QStringLiteral("总时值指的是弧线内所有音符的总时\n值,以弧线内最短音符的时值为单位.\n"
                                               "0代表自动识别。\n注意：总时值仅对连音数非零时有效。"),
                                this);
    lblNotes->setGeometry(160, 8, 210, 64);

    cbForceVertLocation = new QCheckBox(QStringLiteral("强制垂直定位"), this);
    cbForceVertLocation->setObjectName(QStringLiteral("cbForceVertLocation"));
    cbForceVertLocation->setGeometry(12, 80, 120, 22);
    ledVertOffsetCoef = KvMakeNumField(this, QStringLiteral("ledVertOffsetCoef"),
                                       QStringLiteral("UpDownVertOffsetCoef"), QStringLiteral("附加偏移(系数)："), 140, 80,
                                       100, 70);
    ledVertOffsetCoef.Edit->setText(QStringLiteral("0.00"));

    auto *lblArrow = new QLabel(QStringLiteral("风格："), this);
    lblArrow->setGeometry(12, 112, 50, 22);
    cbbArrowStyle = new QComboBox(this);
    cbbArrowStyle->setObjectName(QStringLiteral("cbbArrowStyle"));
    cbbArrowStyle->addItems({QStringLiteral("普通"), QStringLiteral("箭头"), QStringLiteral("圆点"),
                             QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头(倒勾横线)")});
    cbbArrowStyle->setGeometry(62, 112, 160, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 142, 363, 118);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 343, 88, gb);
    imgPreview->move(10, 22);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 300, 75, 25);
    PlaceButtons(372, 300);

    // The tuplet number and the style redraw at once. A new duration or a typed offset shows at
    // the next refresh, for which the preview button is there.
    connect(sedTupletNumber, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreview(); });
    connect(cbbArrowStyle, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    // Ticking only switches the field; the preview follows its next refresh.
    connect(cbForceVertLocation, &QCheckBox::toggled, this, [this] { UpdateOffsetEnabled(); });
    ledVertOffsetCoef.UpDown->OnClick = [this](bool bUp) {
        // The step is calculated from the text in the edit, so the text has to pass as a number
        // first; otherwise the click does nothing.
        if (!Check())
            return;
        // Steps by 0.1 with two decimals, so 0.50 goes to 0.60 or 0.40, within -9999.9 and 9999.9.
        TQvMyUtilsVCL::LabeledEdit_AdjustValue(ledVertOffsetCoef.Edit, 0.1f, 2, !bUp, -9999.9f, 9999.9f);
        UpdatePreview();
    };
    // The box starts unticked and toggled has not fired yet, so the field has to be disabled by
    // hand here.
    UpdateOffsetEnabled();
    sedTupletNumber->setFocus();
}

void TVyx4FormEditArc::UpdateOffsetEnabled() { ledVertOffsetCoef.SetEnabled(cbForceVertLocation->isChecked()); }

void TVyx4FormEditArc::SetHMIFromInfo(const TrecVyx4FormInfo_EditArc &AInfo)
{
    SetCaptionByEditType(QStringLiteral("从选区两端添加弧线"), QStringLiteral("修改弧线(标准弧线，普通弧线)"),
                         QStringLiteral("删除弧线"));
    const TrecVyx4ArcABCInfo &arc = AInfo.ArcABCInfo;
    TQvMyUtilsVCL::SpinEdit_SetValue(sedTupletNumber, arc.TupletNumber);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledVertOffsetCoef.Edit, arc.ExtraVertOffsetCoef, 2);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbArrowStyle, int(arc.ArrowStyle));
    TQvMyUtilsVCL::SpinEdit_SetValue(sedDuration, arc.Duration);
    // Derived from the offset: 0.50 ticks the box and 0 clears it. A box ticked with 0.00 left in
    // the field thus comes back unticked the next time.
    TQvMyUtilsVCL::CheckBox_SetChecked(cbForceVertLocation, AInfo.IsForceVertLocation());
    // toggled is not emitted when the box already has the wanted state, so the field is brought
    // into line here in any case.
    UpdateOffsetEnabled();
    UpdatePreview();
}

void TVyx4FormEditArc::GetInfoFromHMI(TrecVyx4FormInfo_EditArc &AInfo)
{
    AInfo.EditType = FEditType;
    // Works on the caller's record without a reset, so settings that have no control in this
    // dialog keep their values.
    TrecVyx4ArcABCInfo &arc = AInfo.ArcABCInfo;
    arc.TupletNumber = sedTupletNumber->value();
    // An unticked box stores 0 even if the disabled field still shows a number; a leftover 0.50
    // would otherwise switch the forced position on again.
    arc.ExtraVertOffsetCoef = cbForceVertLocation->isChecked()
                                  ? TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledVertOffsetCoef.Edit, 0.0f)
                                  : 0.0f;
    arc.Duration = sedDuration->value();
    TVyx4ArcArrowStyle style = aasNone;
    // The combo index serves as the ordinal of the arrow style, so the item order must follow the
    // enum. An index that does not convert, such as -1 for no selection, gives aasNone.
    arc.ArrowStyle = EnumFromOrd(cbbArrowStyle->currentIndex(), style) ? style : aasNone;
}

// The offset is the only free text; the spin boxes keep their values within 0 to 32 and 0 to 128
// by themselves.
bool TVyx4FormEditArc::Check() { return CheckNumericEdits({ledVertOffsetCoef.Edit}); }

std::unique_ptr<TVyx4Symbol> TVyx4FormEditArc::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditArc info;
    // GetInfoFromHMI fills only the fields that have controls, so the others need their defaults
    // first.
    info.SetToDefault();
    GetInfoFromHMI(info);
    TrecVyx4SymbolArc rec;
    rec.SetToDefault();
    rec.ABCInfo = info.ArcABCInfo;
    // A fixed sample length, as the dialog has no real arc to measure. It has to be set before the
    // next call, which works out height and thickness from it.
    rec.ArcLength_Full = 30.0f;
    rec.GetArcHeightAndThicknessFromArcLength();
    return KvNewPreviewSymbol<TVyx4SymbolArc>(rec);
}

void TVyx4FormEditArc::UpdatePreview()
{
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
