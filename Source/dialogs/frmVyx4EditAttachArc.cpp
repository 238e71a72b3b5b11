/*
 * Loads the arc item of an attachment record into a modal Qt dialog, lets the user edit it and
 * writes the controls back. SetHMIFromInfo loads and GetInfoFromHMI stores; the preview runs that
 * same store step on a scratch record, so the picture and the saved item come from one reading of
 * the controls. The continue style governs the rest: a half arc locks the tuplet and arrow
 * controls and frees the auto-align box, which then decides whether the length can be edited. Item
 * order in the lists doubles as enum order, so lists and enums must change together.
 */
#include "dialogs/frmVyx4EditAttachArc.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.Symbol.AttachArc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Floor handed to the length's step buttons.
constexpr float AttachArc_MinLength = 2.0f;
// Ceiling for stepping the length and both offsets; its negative is the floor for the offsets.
constexpr float AttachArc_MaxValue = 9999.9f;
} // namespace

TVyx4FormEditAttachArc::TVyx4FormEditAttachArc(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachArc"));
    setWindowTitle(QStringLiteral("修改特殊弧线"));
    setFixedSize(400, 390);

    rdgContinueStyle = new KvRadioGroup(QStringLiteral("rdgContinueStyle"), QStringLiteral("类型"), this);
    // The order is part of the data: IsHalf and GetInfoFromHMI take item 1 as the left half and 2
    // as the right, while SetHMIFromInfo selects by the enum's ordinal.
    rdgContinueStyle->SetItems({QStringLiteral("完整"), QStringLiteral("左半边"), QStringLiteral("右半边")});
    rdgContinueStyle->setGeometry(8, 4, 100, 92);
    rdgShape = new KvRadioGroup(QStringLiteral("rdgShape"), QStringLiteral("形状"), this);
    // Items follow the ordinals of TVyx4SymbolArcShape, because the index is converted to and from
    // that enum.
    rdgShape->SetItems({QStringLiteral("圆顶，尖头"), QStringLiteral("圆顶，粗头"), QStringLiteral("平顶，尖头"),
                        QStringLiteral("平顶，粗头")});
    rdgShape->setGeometry(116, 4, 120, 112);

    lblTupletNumber = new QLabel(QStringLiteral("连音数："), this);
    lblTupletNumber->setGeometry(250, 10, 60, 22);
    sedTupletNumber = new QSpinBox(this);
    sedTupletNumber->setObjectName(QStringLiteral("sedTupletNumber"));
    sedTupletNumber->setRange(0, 16);
    sedTupletNumber->setGeometry(310, 10, 60, 22);
    ledLength = KvMakeNumField(this, QStringLiteral("ledLength"), QStringLiteral("UpDownLength"),
                               QStringLiteral("长度(mm)："), 250, 40, 70, 60);
    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X："), 250, 70, 70, 60);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y："), 250, 100, 70, 60);
    // Starting texts go in before the signals are connected below, so they cannot start a redraw
    // while imgPreview is still null.
    ledLength.Edit->setText(QStringLiteral("10.0"));
    for (QLineEdit *edit : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit})
        edit->setText(QStringLiteral("0.00"));
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(12, 126, 80, 22);
    cbAutoAlign = new QCheckBox(QStringLiteral("自动对齐行边界"), this);
    cbAutoAlign->setObjectName(QStringLiteral("cbAutoAlign"));
    cbAutoAlign->setGeometry(100, 126, 140, 22);
    cbAutoAlign->setChecked(true);

    gbArrowStyle = new QGroupBox(this);
    gbArrowStyle->setObjectName(QStringLiteral("gbArrowStyle"));
    gbArrowStyle->setGeometry(250, 126, 140, 56);
    auto *lblArrow = new QLabel(QStringLiteral("箭头风格："), gbArrowStyle);
    lblArrow->setGeometry(6, 4, 120, 20);
    cbbArrowStyle = new QComboBox(gbArrowStyle);
    cbbArrowStyle->setObjectName(QStringLiteral("cbbArrowStyle"));
    // The index stands for the ordinal of TVyx4ArcArrowStyle, both when loading and when storing.
    cbbArrowStyle->addItems({QStringLiteral("无"), QStringLiteral("箭头"), QStringLiteral("圆点"),
                             QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头(倒勾横线)")});
    cbbArrowStyle->setGeometry(6, 26, 128, 22);
    auto *lblNote = new QLabel(QStringLiteral("注意：半边弧线只能平顶且无连音和箭头"), this);
    lblNote->setGeometry(12, 156, 236, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 190, 384, 96);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 323, 66, gb);
    imgPreview->move(30, 22);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // In a QDialog an auto-default button can take the Enter key; switching it off keeps Enter
    // away from the preview.
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 352, 75, 25);
    PlaceButtons(392, 352);

    // The tuplet number and the occupy box have no handler, so a change there is drawn at the next
    // redraw, for instance through the preview button.
    connect(rdgContinueStyle, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgContinueStyleClick(); });
    connect(rdgShape, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
    connect(cbbArrowStyle, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(ledLength.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateLengthEnabled(); });
    // The length moves by 0.5 and stops at 2.0; the offsets move by 0.1 between -9999.9 and
    // 9999.9.
    ledLength.UpDown->OnClick = [this](bool bUp) { Step(ledLength, bUp, 0.5f, AttachArc_MinLength); };
    ledOffsetCoefX.UpDown->OnClick = [this](bool bUp) { Step(ledOffsetCoefX, bUp, 0.1f, -AttachArc_MaxValue); };
    ledOffsetCoefY.UpDown->OnClick = [this](bool bUp) { Step(ledOffsetCoefY, bUp, 0.1f, -AttachArc_MaxValue); };
}

// Check looks at all three fields, so one that fails it also blocks stepping the other two. The
// redraw is called here directly and does not depend on a text signal.
void TVyx4FormEditAttachArc::Step(KvNumField &AField, bool bUp, float ADelta, float AMin)
{
    if (!Check())
        return;
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(AField.Edit, ADelta, 2, !bUp, AMin, AttachArc_MaxValue);
    UpdatePreview();
}

void TVyx4FormEditAttachArc::UpdateLengthEnabled()
{
    // Locked in one case: a half arc with auto-align on. A left half gives !true || !true, which
    // is false; unticking the box or choosing the whole arc frees the field.
    ledLength.SetEnabled(!IsHalf() || !cbAutoAlign->isChecked());
}

void TVyx4FormEditAttachArc::rdgContinueStyleClick()
{
    const bool bHalf = IsHalf();
    // A half arc is flat and carries no tuplet number or end mark.
    if (bHalf)
        TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgShape->Buttons(), int(assFlatFill));
    // Disabling leaves the values in place: going back to a whole arc finds the old number and
    // arrow again, and GetInfoFromHMI reads them in either state.
    lblTupletNumber->setEnabled(!bHalf);
    sedTupletNumber->setEnabled(!bHalf);
    gbArrowStyle->setEnabled(!bHalf);
    cbAutoAlign->setEnabled(bHalf);
    UpdateLengthEnabled();
    UpdatePreview();
}

void TVyx4FormEditAttachArc::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsArc())
        return;
    SetCaptionByEditType(QStringLiteral("添加特殊弧线"), QStringLiteral("修改特殊弧线"), QStringLiteral("删除特殊弧线"));
    const TrecVyx4SymbolAttachArc &arc = AInfo.Value.Arc;
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueStyle->Buttons(), int(arc.ContinueStyle));
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgShape->Buttons(), int(arc.Shape));
    // One field serves two record members; which one it shows depends on the style stored in the
    // record.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLength.Edit, arc.IsFull() ? arc.Length_Full : arc.Length_LeftOrRight, 1);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedTupletNumber, arc.TupletNumber);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbOcupy, arc.bOcupy);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbArrowStyle, int(arc.ArrowStyle));
    TQvMyUtilsVCL::CheckBox_SetChecked(cbAutoAlign, arc.bAutoAlign);
    // Set here as well as in rdgContinueStyleClick, so that the box matches the record without
    // relying on the radio group's signal.
    cbAutoAlign->setEnabled(!arc.IsFull());
    // Only a half arc stretches to the line's edge: a whole arc keeps its own length
    // whatever its auto-align flag says.
    UpdateLengthEnabled();
    UpdatePreview();
}

void TVyx4FormEditAttachArc::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsArc())
        return;
    AInfo.EditType = FEditType;
    TrecVyx4SymbolAttachArc &arc = AInfo.Value.Arc;
    const int part = rdgContinueStyle->ItemIndex();
    // With no item selected, or any index other than 1 and 2, the arc is stored as whole.
    arc.ContinueStyle = part == 1 ? lscsLeft : part == 2 ? lscsRight : lscsFull;
    TVyx4SymbolArcShape shape = assEllipseFill;
    // An index outside the enum leaves the record's shape as it was, unlike the arrow style below,
    // which falls back to aasNone.
    if (EnumFromOrd(rdgShape->ItemIndex(), shape))
        arc.Shape = shape;
    // A field left without a number reads as its default (Remove closes without Check).
    const float length = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength.Edit, 10.0f);
    // ContinueStyle has to be stored before this test. A length of 10 gives a whole arc 10 and a
    // half length of 0; for a half arc it gives a half length of 10 and a full length of 20.
    if (arc.IsFull()) {
        arc.Length_Full = length;
        arc.Length_LeftOrRight = 0.0f;
    } else {
        arc.Length_LeftOrRight = length;
        arc.Length_Full = 2.0f * length;
    }
    arc.TupletNumber = sedTupletNumber->value();
    AInfo.Value.Header.OffsetCoef.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, 0.0f);
    arc.bOcupy = cbOcupy->isChecked();
    TVyx4ArcArrowStyle arrow = aasNone;
    arc.ArrowStyle = EnumFromOrd(cbbArrowStyle->currentIndex(), arrow) ? arrow : aasNone;
    arc.bAutoAlign = cbAutoAlign->isChecked();
}

bool TVyx4FormEditAttachArc::Check()
{
    return CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledLength.Edit});
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditAttachArc::CreatePreviewSymbol()
{
    // The scratch record must first be made an arc, or GetInfoFromHMI would return without reading
    // anything. Only the arc part goes on to the symbol, so the offsets, which live in the header,
    // play no part in the preview.
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddArc();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolAttachArc>(info.Value.Arc);
}

void TVyx4FormEditAttachArc::UpdatePreview()
{
    // Hands over a builder instead of a finished symbol; each call reads the controls as they are
    // at that moment.
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
