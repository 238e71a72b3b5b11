/*
 * Collects the type, length, angle and text of a line and previews the symbol they give. The line
 * is written as markup by GetABCText, and GetSymbolRec wraps that in an attached text and adds the
 * rotation. Edits in the dialog reach UpdatePreview through Qt signals; the step handlers and the
 * angle menu merely write new text into an edit and let its textChanged signal do the rest.
 * GetInfoFromHMI is the one place where controls become a record, so the preview follows the same
 * fallbacks as the result.
 */
#include "tools/edits/frmVyx4AddGeneralLineSymbol.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "gui/KvPopupSeam.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "tools/edits/KvToolDialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The limits bind the up-down steps in StepLength and StepRotateAngle. The default length stands
// in when the length edit holds no number, and matches the 20.0 the edit starts with.
constexpr float GeneralLine_MinLength = 5.0f;
constexpr float GeneralLine_MaxLength = 9999.9f;
constexpr float GeneralLine_MaxAngle = 9999.9f;
constexpr float GeneralLine_DefaultLength = 20.0f;

} // namespace

QString TrecVyx4FormInfo_AddGeneralLineSymbol::GetABCText() const
{
    // The angle has no place in this text; GetSymbolRec carries it separately.
    return TrecVyx4SymbolAttachText::GetABCTextOfGeneralLine(AType, false, ALength, AText, ATextPos);
}

void TrecVyx4FormInfo_AddGeneralLineSymbol::GetSymbolRec(TrecVyx4SymbolAttachText &ARec) const
{
    ARec.InitializeToNormalText(GetABCText(), fuAttachText1, 0);
    // Set after the initialisation, so that setting up the record cannot overwrite the rotation.
    ARec.Transform.FromRotateAngle(ARotateAngle);
}

TVyx4FormAddGeneralLineSymbol::TVyx4FormAddGeneralLineSymbol(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormAddGeneralLineSymbol"));
    setWindowTitle(QStringLiteral("添加通用线条符号"));
    setFixedSize(640, 500);
    rdgType = new KvRadioGroup(QStringLiteral("rdgType"), QStringLiteral("类型"), this);
    // The item index is cast to TVyx4GeneralLineType, so the order must follow that enum. Captions
    // count from 1 and indexes from 0: "05" is index 4.
    rdgType->SetItems({QStringLiteral("01: 直线"), QStringLiteral("02: 虚线"), QStringLiteral("03: 点线"),
                       QStringLiteral("04: 波浪线"), QStringLiteral("05: 直线-带箭头"), QStringLiteral("06: 虚线-带箭头"),
                       QStringLiteral("07: 波浪线-带箭头"), QStringLiteral("08: 直线-带单侧箭头"),
                       QStringLiteral("09: 波浪线-带tr"), QStringLiteral("10: 波浪线-带圆圈"),
                       QStringLiteral("11: 虚线房子-完整"), QStringLiteral("12: 虚线房子-左半边"),
                       QStringLiteral("13: 虚线房子-右半边"), QStringLiteral("14: 实线房子-完整 "),
                       QStringLiteral("15: 实线房子-左半边"), QStringLiteral("16: 实线房子-右半边"),
                       QStringLiteral("17: 无定次反复(眼镜)"), QStringLiteral("18. 大括号")},
                      1);
    rdgType->setGeometry(8, 4, 190, 450);
    rdgType->SetItemIndex(0);

    gbFangZi = new QGroupBox(this);
    gbFangZi->setObjectName(QStringLiteral("gbFangZi"));
    gbFangZi->setGeometry(206, 4, 426, 92);
    auto *lblText = new QLabel(QStringLiteral("内部文字："), gbFangZi);
    lblText->setGeometry(8, 12, 80, 22);
    cbbText = new QComboBox(gbFangZi);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    // The items are suggestions; other text can be typed.
    cbbText->setEditable(true);
    cbbText->addItems({QStringLiteral("8va"), QStringLiteral("高8度"), QStringLiteral("低8度"), QStringLiteral("1."),
                       QStringLiteral("2."), QStringLiteral("结束句"), QStringLiteral("渐慢"), QStringLiteral("rit."),
                       QStringLiteral("H:渐慢")});
    // Filling an empty combo box makes Qt select its first item, so without these two calls the
    // dialog would open with 8va as the text.
    cbbText->setCurrentIndex(-1);
    cbbText->setEditText(QString());
    cbbText->setGeometry(8, 36, 160, 24);
    rdgTextPos = new KvRadioGroup(QStringLiteral("rdgTextPos"), QStringLiteral("文字位置"), gbFangZi);
    // The item index is cast to TVyx4FangZiTextPos; the initial index 2 is the middle.
    rdgTextPos->SetItems({QStringLiteral("开头"), QStringLiteral("左侧"), QStringLiteral("中间"), QStringLiteral("右侧"),
                          QStringLiteral("末尾")},
                         2);
    rdgTextPos->setGeometry(180, 6, 236, 80);
    rdgTextPos->SetItemIndex(2);

    ledLength = KvMakeNumField(this, QStringLiteral("ledLength"), QStringLiteral("UpDownLength"),
                               QStringLiteral("长度(mm)："), 214, 104, 76, 70);
    ledLength.Edit->setText(QStringLiteral("20.0"));
    ledRotateAngle = KvMakeNumField(this, QStringLiteral("ledRotateAngle"), QStringLiteral("UpDownRotateAngle"),
                                    QStringLiteral("旋转角度："), 400, 104, 76, 60);
    ledRotateAngle.Edit->setText(QStringLiteral("0"));
    btnRotateMenu = new QToolButton(this);
    btnRotateMenu->setObjectName(QStringLiteral("btnRotateMenu"));
    btnRotateMenu->setText(QStringLiteral("…"));
    btnRotateMenu->setGeometry(556, 104, 24, 22);
    // The menu has no parent widget, so pmRotate alone owns it.
    pmRotate = std::make_unique<QMenu>();
    for (int angle : RotateMenuAngles) {
        QAction *a = pmRotate->addAction(QString::number(angle));
        a->setData(angle);
        // Captures angle by value because the loop variable is gone by the time an item is chosen.
        // Choosing 90 replaces the edit's text, and textChanged then redraws the preview.
        connect(a, &QAction::triggered, this, [this, angle] {
            ledRotateAngle.Edit->setText(QString::number(angle));
        });
    }

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(206, 134, 426, 150);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 406, 118, gbPreview);
    imgPreview->move(10, 22);

    memoRemark = KvMakeRemarkMemo(
        this, QRect(206, 288, 426, 168),
        {QStringLiteral("(1) 添加了通用线条符号之后，可在扩展模式下，用鼠标拖动其"),
         QStringLiteral("两端调整长度(Ctrl+方向键也可)，拖动其中间部位移动位置。"), QString(),
         QStringLiteral("(2) 注意：通用线条符号本质上是一种特殊文字。所以，双击之"),
         QStringLiteral("后弹出的将会是“修改特殊文字”对话框。可以在其中进行各种修"), QStringLiteral("改设定。"), QString(),
         QStringLiteral("(3) 虚线房子和实线房子可以带有文字。")});

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 466, 75, 25);
    btnRemove->hide();
    PlaceButtons(632, 466);

    // Connected after the controls have their first values, so the set-up above triggers no
    // redraws. The group's enabled state for the initial type therefore needs its own call at the
    // end.
    connect(rdgType, &KvRadioGroup::ItemIndexChanged, this, [this] {
        UpdateFangZiGroup();
        UpdatePreview();
    });
    connect(rdgTextPos, &KvRadioGroup::ItemIndexChanged, this, [this] { UpdatePreview(); });
    connect(cbbText, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    connect(ledLength.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledRotateAngle.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    ledLength.UpDown->OnClick = [this](bool bUp) { StepLength(bUp); };
    ledRotateAngle.UpDown->OnClick = [this](bool bUp) { StepRotateAngle(bUp); };
    connect(btnRotateMenu, &QToolButton::clicked, this, [this] { btnRotateMenuClick(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    UpdateFangZiGroup();
}

// Defined here, where QMenu is a complete type, as std::unique_ptr requires for deleting the menu.
TVyx4FormAddGeneralLineSymbol::~TVyx4FormAddGeneralLineSymbol() = default;

void TVyx4FormAddGeneralLineSymbol::UpdateFangZiGroup()
{
    // The group is disabled, not cleared: the text comes back into use when a house type is chosen
    // again, and GetInfoFromHMI still reads it for the other types.
    gbFangZi->setEnabled(IsFangZiType(rdgType->ItemIndex()));
}

void TVyx4FormAddGeneralLineSymbol::StepLength(bool bUp)
{
    float v = 0.0f;
    // Check tests both edits, so a bad angle stops a length step too.
    if (!Check() || !TQvMyUtilsVCL::TryReadValue(ledLength.Edit->text(), v))
        return;
    // Steps by 1 mm, then clamps: 5.5 stepped down would be 4.5 and becomes 5.0, and a typed 2
    // stepped up also lands on 5.0.
    v = std::clamp(v + (bUp ? 1.0f : -1.0f), GeneralLine_MinLength, GeneralLine_MaxLength);
    ledLength.Edit->setText(TQvMyUtilsVCL::FormatValue(v, 1));
}

void TVyx4FormAddGeneralLineSymbol::StepRotateAngle(bool bUp)
{
    float v = 0.0f;
    if (!Check() || !TQvMyUtilsVCL::TryReadValue(ledRotateAngle.Edit->text(), v))
        return;
    // Steps by 5 degrees without wrapping at a full turn: 0 stepped down gives -5 and 360 stepped
    // up gives 365.
    v = std::clamp(v + (bUp ? 5.0f : -5.0f), -GeneralLine_MaxAngle, GeneralLine_MaxAngle);
    ledRotateAngle.Edit->setText(TQvMyUtilsVCL::FormatValue(v, 0));
}

void TVyx4FormAddGeneralLineSymbol::btnRotateMenuClick()
{
    // The menu opens at the button's lower left corner; popups are placed in screen coordinates,
    // hence mapToGlobal.
    KvPopupMenu(*pmRotate, btnRotateMenu->mapToGlobal(QPoint(0, btnRotateMenu->height())));
}

void TVyx4FormAddGeneralLineSymbol::SetHMIFromInfo(const TrecVyx4FormInfo_AddGeneralLineSymbol &AInfo)
{
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgType->Buttons(), int(AInfo.AType));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledLength.Edit, AInfo.ALength, 1);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle.Edit, AInfo.ARotateAngle, 0);
    TQvMyUtilsVCL::ComboBox_SetText(cbbText, AInfo.AText);
    TQvMyUtilsVCL::RadioGroup_SetItemIndex(rdgTextPos->Buttons(), int(AInfo.ATextPos));
    // Called outright because setting a control to the value it already has sends no change
    // signal.
    UpdateFangZiGroup();
    UpdatePreview();
}

void TVyx4FormAddGeneralLineSymbol::GetInfoFromHMI(TrecVyx4FormInfo_AddGeneralLineSymbol &AInfo)
{
    // Defaults first: with no radio button chosen the index is -1, the range tests below fail, and
    // type and text position keep their default values.
    AInfo.SetToDefault();
    const int type = rdgType->ItemIndex();
    if (type >= 0 && type < Vyx4GeneralLineTypeCount)
        AInfo.AType = TVyx4GeneralLineType(type);
    // While the edit holds no readable number the length counts as 20 and the angle as 0, so a
    // preview drawn in the middle of typing still has values to work with.
    AInfo.ALength = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength.Edit, GeneralLine_DefaultLength);
    AInfo.ARotateAngle = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledRotateAngle.Edit, 0.0f);
    AInfo.AText = cbbText->currentText();
    const int pos = rdgTextPos->ItemIndex();
    if (pos >= 0 && pos < Vyx4FangZiTextPosCount)
        AInfo.ATextPos = TVyx4FangZiTextPos(pos);
}

bool TVyx4FormAddGeneralLineSymbol::Check()
{
    // UpdatePreview does not pass through here; it relies on the fallbacks of GetInfoFromHMI
    // instead, while the step handlers refuse to act on bad input.
    return CheckNumericEdits({ledLength.Edit, ledRotateAngle.Edit});
}

void TVyx4FormAddGeneralLineSymbol::UpdatePreview()
{
    // The controls are read inside the factory, so the symbol reflects their state when
    // ShowSymbolPreview calls it. Both records are locals of that call and leave no state behind
    // between redraws.
    ShowSymbolPreview(imgPreview, [this]() -> std::unique_ptr<TVyx4Symbol> {
        TrecVyx4FormInfo_AddGeneralLineSymbol info;
        GetInfoFromHMI(info);
        TrecVyx4SymbolAttachText rec;
        info.GetSymbolRec(rec);
        return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
    });
}
