/*
 * Edits the brace held in an attachment record and draws it as the user works. SetHMIFromInfo
 * spreads the record over the controls, and GetInfoFromHMI writes them back over the same record,
 * leaving its old value where a control gives none. The preview uses that same way back on a fresh
 * default record, so it depends on the controls and FShownDirection and not on the caller's
 * record. The arrow buttons go through Step, which asks Check first and then changes the text of
 * one field.
 */
#include "dialogs/frmEditAttachBrace.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

namespace {
// The arrows stop at 5 while typing allows anything above 4, so 4.5 can be entered by hand but not
// reached by stepping down from 5.0.
constexpr float AttachBrace_MinStepLength = 5.0f;
constexpr float AttachBrace_MinLength = 4.0f; // a length must be greater
// Keeps float rounding from refusing a step that lands on the bound itself.
constexpr float AttachBrace_Tolerance = 0.01f;
// Used negated as the lower bound of the offsets. Taking the tolerance from so large a float
// leaves it unchanged, so no finite offset falls below it.
constexpr float AttachBrace_NoBound = std::numeric_limits<float>::max();
constexpr int AttachBrace_StyleWithoutExtraLine = 1; // "花括号" draws no extra line
} // namespace

TVyx4FormEditAttachBrace::TVyx4FormEditAttachBrace(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachBrace"));
    setWindowTitle(QStringLiteral("修改连谱号"));
    setFixedSize(470, 400);

    rdgStyle = new KvRadioGroup(QStringLiteral("rdgStyle"), QStringLiteral("类型"), this);
    rdgStyle->SetItems({QStringLiteral("直括号"), QStringLiteral("花括号"), QStringLiteral("花括号2"),
                        QStringLiteral("花括号3")});
    rdgStyle->setGeometry(8, 4, 100, 112);
    rdgStyle->SetItemIndex(0);
    rdgDirection = new KvRadioGroup(QStringLiteral("rdgDirection"), QStringLiteral("方向"), this);
    rdgDirection->SetItems({QStringLiteral("左"), QStringLiteral("右")});
    rdgDirection->setGeometry(116, 4, 80, 70);
    // Index 1 is the right side, which agrees with the starting value of FShownDirection.
    rdgDirection->SetItemIndex(1);

    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X："), 210, 8, 72, 60);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y："), 210, 38, 72, 60);
    ledLength = KvMakeNumField(this, QStringLiteral("ledLength"), QStringLiteral("UpDownLength"),
                               QStringLiteral("长度(mm):"), 210, 68, 72, 60);
    ledExtraLineLength = KvMakeNumField(this, QStringLiteral("ledExtraLineLength"),
                                        QStringLiteral("UpDownExtraLineLength"), QStringLiteral("出头(mm):"), 210,
                                        98, 72, 60);
    // The starting values go in before the signals are connected, so they cause no redraw.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, 0.0f, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, 0.0f, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLength.Edit, 15.0f, 1);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledExtraLineLength.Edit, 0.0f, 1);
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(116, 80, 80, 22);
    cbHide = new QCheckBox(QStringLiteral("隐藏"), this);
    cbHide->setObjectName(QStringLiteral("cbHide"));
    cbHide->setGeometry(116, 104, 80, 22);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(362, 4, 100, 126);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 80, 96, gbPreview);
    imgPreview->move(10, 22);

    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setGeometry(8, 136, 454, 214);
    memoRemark = new QPlainTextEdit(gbRemark);
    memoRemark->setObjectName(QStringLiteral("memoRemark"));
    memoRemark->setReadOnly(true);
    memoRemark->setGeometry(8, 20, 438, 186);
    memoRemark->setPlainText(QStringList{
        QStringLiteral("连谱号是一种Attachments符号，并且还是一种线条符号："), QString(),
        QStringLiteral("(1) 在标准模式和扩展模式下，双击连谱号将会弹出“修改连谱号”"), QStringLiteral("对话框进行修改和删除。"),
        QStringLiteral("(2) 在扩展模式下，鼠标拖动中间部位可以移动位置，拖动两端可"),
        QStringLiteral("以调整长短；按上下左右方向键可移动位置；按Delete键可删除"), QStringLiteral("； 还可以复制粘贴。"),
        QStringLiteral("(3) 如果关联到行首符号，那么该连谱号覆盖的行将作为多声部来"), QStringLiteral("识别处理。")}
                                  .join(QLatin1Char('\n')));

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 364, 75, 25);
    PlaceButtons(462, 364);

    // The extra line field is switched before the preview, because UpdatePreview ignores a field
    // that is disabled. The other way round, an unreadable extra line would still block the
    // drawing when the style without one is chosen.
    connect(rdgStyle, &KvRadioGroup::ItemIndexChanged, this, [this] {
        UpdateExtraLineControls();
        UpdatePreview();
    });
    connect(rdgDirection, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
    connect(ledLength.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledExtraLineLength.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    // The offsets are stepped but not connected to the preview: they lie in the record's header,
    // and the preview is built from the brace alone. The two lengths are part of the brace, so
    // their text changes redraw it.
    ledOffsetCoefX.UpDown->OnClick = [this](bool bUp) { Step(ledOffsetCoefX, bUp, 0.2f, 2, -AttachBrace_NoBound); };
    ledOffsetCoefY.UpDown->OnClick = [this](bool bUp) { Step(ledOffsetCoefY, bUp, 0.2f, 2, -AttachBrace_NoBound); };
    ledLength.UpDown->OnClick = [this](bool bUp) { Step(ledLength, bUp, 0.5f, 1, AttachBrace_MinStepLength); };
    ledExtraLineLength.UpDown->OnClick = [this](bool bUp) { Step(ledExtraLineLength, bUp, 0.5f, 1, 0.0f); };
    UpdateExtraLineControls();
}

// Moves one field by ADelta and writes it back with ADigits decimals. For the length, 5.5 down
// gives 5.0 and is taken, while 5.0 down gives 4.5, which is below 5.0 - 0.01, and the text stays.
// AMin limits the arrows only, not what is typed.
void TVyx4FormEditAttachBrace::Step(KvNumField &AField, bool bUp, float ADelta, int ADigits, float AMin)
{
    // The whole form must pass, not just the field being stepped: a length of 3 stops the offset
    // arrows as well.
    if (!Check())
        return;
    float v = 0.0f;
    if (!TQvMyUtilsVCL::TryReadValue(AField.Edit->text(), v))
        return;
    v += bUp ? ADelta : -ADelta;
    // A step that would leave the bound is not taken at all.
    if (v < AMin - AttachBrace_Tolerance)
        return;
    AField.Edit->setText(TQvMyUtilsVCL::FormatValue(v, ADigits));
}

// Only the control is switched. GetInfoFromHMI reads the field whatever the style, so disabling it
// does not clear the length.
void TVyx4FormEditAttachBrace::UpdateExtraLineControls()
{
    ledExtraLineLength.SetEnabled(rdgStyle->ItemIndex() != AttachBrace_StyleWithoutExtraLine);
}

void TVyx4FormEditAttachBrace::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsBrace())
        return;
    SetCaptionByEditType(QStringLiteral("添加连谱号"), QStringLiteral("修改连谱号"), QStringLiteral("删除连谱号"));
    const TrecVyx4SymbolAttachBrace &rec = AInfo.Value.Brace;
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLength.Edit, rec.Length, 1);
    // The record keeps shape and hidden state in one style value. It is split here into the radio
    // index and the check box, and GetInfoFromHMI joins the two again.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgStyle->Buttons(), int(BraceStyle_ToVisible(rec.Style)));
    TQvMyUtilsVCL::CheckBox_SetChecked(cbHide, BraceStyle_IsHide(rec.Style));
    FShownDirection = rec.Direction;
    const bool bSide = rec.Direction == abdLeft || rec.Direction == abdRight;
    // Maps left to 0 and right to 1, which needs abdRight to follow abdLeft directly in the enum.
    // GetInfoFromHMI relies on the same order when it adds the index to abdLeft.
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgDirection->Buttons(), bSide ? int(rec.Direction) - int(abdLeft) : -1);
    // One box stands for both sides: it is read from the left bit and written as left and right
    // together.
    TQvMyUtilsVCL::CheckBox_SetChecked(cbOcupy, (rec.Ocupy & OcupySet(atotLeft)) != 0);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledExtraLineLength.Edit, rec.Length_ExtraLine, 1);
    // Called outright, so that the enabled state and the picture do not depend on the setters
    // above raising signals.
    UpdateExtraLineControls();
    UpdatePreview();
}

void TVyx4FormEditAttachBrace::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsBrace())
        return;
    AInfo.EditType = FEditType;
    TrecVyx4SymbolAttachBrace &rec = AInfo.Value.Brace;
    // A field without a number (Remove closes without the check) keeps the record's value.
    AInfo.Value.Header.OffsetCoef.X =
        TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X);
    AInfo.Value.Header.OffsetCoef.Y =
        TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y);
    rec.Length = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength.Edit, rec.Length);
    const int style = rdgStyle->ItemIndex();
    // Taken before rec.Style is overwritten, so that with no style selected the record keeps its
    // own shape and only the hidden state follows the box.
    TVyx4AttachBraceStyle visible = BraceStyle_ToVisible(rec.Style);
    if (style >= 0 && style <= int(absHuaKuoHao3))
        visible = TVyx4AttachBraceStyle(style);
    rec.Style = cbHide->isChecked() ? BraceStyle_ToHide(visible) : visible;
    const int direction = rdgDirection->ItemIndex();
    // With no side selected the direction comes from FShownDirection and not from AInfo. In the
    // preview AInfo is a default record, so its own direction would say nothing about the up or
    // down brace being edited.
    rec.Direction = direction >= 0 ? TVyx4AttachBraceDirection(int(abdLeft) + direction) : FShownDirection;
    rec.Ocupy = cbOcupy->isChecked() ? TVyx4AttachmentsOcupyTypes(OcupySet(atotLeft) | OcupySet(atotRight)) : 0;
    rec.Length_ExtraLine = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledExtraLineLength.Edit, rec.Length_ExtraLine);
}

// The length has a range as well as a format, so it is tested first and has its own message. The
// limit is exclusive: 4.0 is refused and 4.1 passes. The other three fields only have to satisfy
// CheckNumericEdits.
bool TVyx4FormEditAttachBrace::Check()
{
    float length = 0.0f;
    const bool bLength = TQvMyUtilsVCL::TryReadValue(ledLength.Edit->text(), length) && length > AttachBrace_MinLength;
    if (bLength)
        return CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledLength.Edit, ledExtraLineLength.Edit});
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    return false;
}

void TVyx4FormEditAttachBrace::UpdatePreview()
{
    // While a number is half typed the last picture stays. Check is not used here, because it
    // would open a message box in the middle of typing. A readable length below the limit is still
    // drawn.
    for (QLineEdit *edit : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledLength.Edit, ledExtraLineLength.Edit}) {
        float v = 0.0f;
        if (edit->isEnabled() && !TQvMyUtilsVCL::TryReadValue(edit->text(), v))
            return;
    }
    ShowSymbolPreview(
        imgPreview,
        [this] {
            TrecVyx4FormInfo_EditAttachments info;
            // Must come before GetInfoFromHMI, which leaves a record alone unless it already holds
            // a brace.
            info.SetToDefaultForAddBrace();
            GetInfoFromHMI(info);
            // A hidden brace is drawn faintly in the score; the preview shows its shape in
            // full black whatever "隐藏" says.
            info.Value.Brace.Style = BraceStyle_ToVisible(info.Value.Brace.Style);
            return KvNewPreviewSymbol<TVyx4SymbolAttachBrace>(info.Value.Brace);
        },
        true, 0.7f);
}
