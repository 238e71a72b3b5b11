/*
 * Edits a hairpin item of an attachment record: length, direction, half form, occupy flag, colour
 * and offset. SetHMIFromInfo copies the record into the controls and GetInfoFromHMI copies them
 * back, with fallback numbers for fields that hold none. The preview builds its symbol through
 * GetInfoFromHMI on a temporary record, so a new control has to be read there to show up in both
 * the picture and the result. The step buttons first pass Check, which covers the three numeric
 * fields together.
 */
#include "dialogs/frmVyx4EditAttachDynamic.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {
// Stored when the length field holds no number; it matches the "15.0" the constructor puts there.
constexpr float AttachDynamic_DefaultLength = 15.0f;
// Floor for the length's step buttons.
constexpr float AttachDynamic_MinLength = 3.0f;
// The largest finite float, used with either sign where stepping should have no practical limit.
constexpr float AttachDynamic_NoBound = std::numeric_limits<float>::max();
} // namespace

TVyx4FormEditAttachDynamic::TVyx4FormEditAttachDynamic(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachDynamic"));
    setWindowTitle(QStringLiteral("编辑渐强渐弱"));
    setFixedSize(400, 290);

    ledLength = KvMakeNumField(this, QStringLiteral("ledLength"), QStringLiteral("UpDownLength"), QStringLiteral("长度："),
                               12, 10, 50, 70);
    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X:"), 12, 40, 50, 70);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y:"), 12, 70, 50, 70);
    // Set before the length's signal is connected, while imgPreview does not exist yet.
    ledLength.Edit->setText(QStringLiteral("15.0"));
    for (QLineEdit *edit : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit})
        edit->setText(QStringLiteral("0.00"));
    cbJianRuo = new QCheckBox(QStringLiteral("渐弱"), this);
    cbJianRuo->setObjectName(QStringLiteral("cbJianRuo"));
    cbJianRuo->setGeometry(160, 10, 80, 22);
    cbPartial = new QCheckBox(QStringLiteral("半边"), this);
    cbPartial->setObjectName(QStringLiteral("cbPartial"));
    cbPartial->setGeometry(160, 40, 80, 22);
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(160, 70, 80, 22);
    auto *lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setGeometry(12, 102, 50, 22);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), this);
    ColorBox->setGeometry(62, 102, 136, 22);

    auto *gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setGeometry(250, 4, 140, 124);
    auto *lblNote = new QLabel(QStringLiteral("在扩展模式下，\n可以鼠标拖动渐\n强渐弱符号的两\n端来调整长短，\n拖动其中间部位\n移动位置。"),
                               gbNote);
    lblNote->setGeometry(8, 18, 128, 100);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 136, 384, 78);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 219, 48, gb);
    imgPreview->move(82, 22);
    PlaceButtons(392, 254);

    // Typing a length and the two shape boxes redraw; steps, occupy and colour do not.
    connect(ledLength.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(cbJianRuo, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(cbPartial, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    // Text that fails Check in any of the three fields stops the step, even if the length itself
    // is fine. The step is 0.5, which one decimal can hold.
    ledLength.UpDown->OnClick = [this](bool bUp) {
        if (Check())
            TQvMyUtilsVCL::LabeledEdit_AdjustValue(ledLength.Edit, 0.5f, 1, !bUp, AttachDynamic_MinLength,
                                                   AttachDynamic_NoBound);
    };
    for (KvNumField *f : {&ledOffsetCoefX, &ledOffsetCoefY}) {
        // Each handler captures its own copy of the edit pointer, because this loop's locals are
        // gone by the time a click arrives. The step of 0.05 needs the two decimals passed below:
        // with one decimal, 0.05 could not be shown.
        QLineEdit *edit = f->Edit;
        f->UpDown->OnClick = [this, edit](bool bUp) {
            if (Check())
                TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, 0.05f, 2, !bUp, -AttachDynamic_NoBound,
                                                       AttachDynamic_NoBound);
        };
    }
}

void TVyx4FormEditAttachDynamic::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    // For another kind the controls, the caption and the preview all stay as the constructor left
    // them.
    if (!AInfo.Value.IsAttachDynamic())
        return;
    SetCaptionByEditType(QStringLiteral("添加渐强渐弱"), QStringLiteral("修改渐强渐弱"), QStringLiteral("删除渐强渐弱"));
    const TrecVyx4SymbolAttachDynamic &rec = AInfo.Value.ADynamic;
    // The offset belongs to the shared header, not to the hairpin part, so it is loaded and stored
    // apart from the other values.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLength.Edit, rec.Length, 1);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbJianRuo, rec.bJianRuo);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbPartial, rec.bPartial);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbOcupy, rec.bOcupy);
    // The colour and its automatic flag travel as a pair; GetInfoFromHMI fetches both again.
    ColorBox->SetColorSilently(rec.Color, rec.bAutoColor);
    // Redraws once after all values are in, whether or not the setters above caused signals.
    UpdatePreview();
}

void TVyx4FormEditAttachDynamic::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    // Stored ahead of the kind test, where the arc, volta and mark dialogs store it after theirs.
    // Moving the guard up would change what a caller gets back for a record of another kind.
    AInfo.EditType = FEditType;
    if (!AInfo.Value.IsAttachDynamic())
        return;
    TrecVyx4SymbolAttachDynamic &rec = AInfo.Value.ADynamic;
    // A field left without a number reads as its default (Remove closes without Check).
    AInfo.Value.Header.OffsetCoef.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, 0.0f);
    rec.Length = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength.Edit, AttachDynamic_DefaultLength);
    rec.bJianRuo = cbJianRuo->isChecked();
    rec.bPartial = cbPartial->isChecked();
    rec.bOcupy = cbOcupy->isChecked();
    ColorBox->GetColor(rec.Color, rec.bAutoColor);
}

bool TVyx4FormEditAttachDynamic::Check()
{
    // Also the gate for the step handlers above, so a numeric field added to this list starts to
    // block them too.
    return CheckNumericEdits({ledLength.Edit, ledOffsetCoefX.Edit, ledOffsetCoefY.Edit});
}

std::unique_ptr<TVyx4Symbol> TVyx4FormEditAttachDynamic::CreatePreviewSymbol()
{
    TrecVyx4FormInfo_EditAttachments info;
    // Makes the empty record a hairpin, which the kind test in GetInfoFromHMI requires; the
    // defaults are then overwritten from the controls. The edit type and offsets that land in this
    // record are dropped with it.
    info.SetToDefaultForAddDynamic();
    GetInfoFromHMI(info);
    return KvNewPreviewSymbol<TVyx4SymbolAttachDynamic>(info.Value.ADynamic);
}

void TVyx4FormEditAttachDynamic::UpdatePreview()
{
    // The symbol is built inside the callback, so it reflects the controls at the time of the
    // call.
    ShowSymbolPreview(imgPreview, [this] { return CreatePreviewSymbol(); });
}
