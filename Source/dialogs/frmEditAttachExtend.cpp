/*
 * Builds the extend-symbol dialog in code and carries one attachment record between its fields and
 * the caller. Execute opens it, SetHMIFromInfo fills the fields and GetInfoFromHMI reads them
 * back; both leave at once when the record is not an extend item. UpdatePreview runs
 * GetInfoFromHMI on a scratch record, so the picture goes through the same conversions as the
 * caller's record. FModel and FAttachTo, set through Execute, pick the anchor of the preview;
 * without a valid pair the symbol is drawn with no anchor. Two free functions put the braces round
 * the code and take them off again.
 */
#include "dialogs/frmEditAttachExtend.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "dialogs/frmGetABCTextOfAttachExtend.h"
#include "gui/KvDialogHost.h"
#include "gui/KvIcons.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {
// The steppers and the arrow buttons stop here, at the negative value too for offsets and angle; a
// scale stops at the minimum below, so stepping down cannot bring it to 0.
constexpr float AttachExtendForm_MaxValue = 9999.9f;
constexpr float AttachExtendForm_MinScale = 0.1f;
// Counts both braces, which leaves 998 characters for the code itself.
constexpr int AttachExtendForm_MaxRecordText = 1000;
constexpr uint16_t AttachExtendForm_VkF1 = 112;
} // namespace

// Returns the code in braces, whole when it fits and otherwise cut after the last complete unit
// that fits. The cut is made before the closing brace is added, so the result stays balanced at
// any length.
QString AttachExtendForm_CodeToRecordText(const QString &ACode)
{
    const int room = AttachExtendForm_MaxRecordText - 2;
    // 998 characters still pass whole and give a record of exactly 1000; from 999 on the code is
    // cut.
    if (ACode.size() <= room)
        return u'{' + ACode + u'}';
    // Whole characters and escapes only: half an escape would read as another text.
    int32_t end = 0;
    const int32_t n = int32_t(ACode.size());
    // Walks the code unit by unit, where a unit is one plain character or one complete escape.
    // `end` stands just behind the last unit known to fit.
    while (end < n) {
        char16_t c = 0;
        int32_t last = end;
        // `last` is the final index of the unit read, so the next one starts at last + 1. When
        // nothing can be read, or `last` lies before the start, one character is taken as it is;
        // the walk therefore moves on in each pass and must end.
        const int32_t next =
            ABC_ReadChar(ACode, TQvRange::Create(end, n - end), c, last) && last >= end ? last + 1 : end + 1;
        // An escape of 6 characters starting at 996 has its last one at 1001, so next is 1002 and
        // exceeds 998. The loop stops with end at 996 and the record has 998 characters: shorter
        // than the limit, but with no broken escape.
        if (next > room)
            break;
        end = next;
    }
    return u'{' + ACode.left(end) + u'}';
}

// Removes one outer pair only, and only when both braces are there: "{{a}}" becomes "{a}", "{}"
// becomes empty, and "{a" comes back unchanged.
QString AttachExtendForm_RecordTextToCode(const QString &ARecordText)
{
    QString s = ARecordText;
    if (s.startsWith(u'{') && s.endsWith(u'}') && s.size() >= 2)
        s = s.mid(1, s.size() - 2);
    return s;
}

// Creates the controls first, gives them their neutral values, and connects the signals last. With
// that order, setting the defaults does not start UpdatePreview on a form whose controls are only
// partly created.
TVyx4FormEditAttachExtend::TVyx4FormEditAttachExtend(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachExtend"));
    setWindowTitle(QStringLiteral("编辑扩展符号"));
    setFixedSize(600, 410);

    auto *lblCode = new QLabel(QStringLiteral("ABC代码 ："), this);
    lblCode->setGeometry(12, 10, 70, 22);
    ledABCText = new QLineEdit(this);
    ledABCText->setObjectName(QStringLiteral("ledABCText"));
    ledABCText->setGeometry(82, 10, 330, 22);
    sbtnABCText = new QToolButton(this);
    sbtnABCText->setObjectName(QStringLiteral("sbtnABCText"));
    sbtnABCText->setText(QStringLiteral("选择符号 (快捷键F1)"));
    sbtnABCText->setGeometry(418, 9, 170, 24);

    const int col1 = 12, col2 = 190;
    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetX"),
                                    QStringLiteral("偏移X："), col1, 44, 70, 60);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetY"),
                                    QStringLiteral("偏移Y："), col1, 74, 70, 60);
    ledScaleX = KvMakeNumField(this, QStringLiteral("ledScaleX"), QStringLiteral("UpDownScaleX"),
                               QStringLiteral("比例X："), col2, 44, 70, 60);
    ledScaleY = KvMakeNumField(this, QStringLiteral("ledScaleY"), QStringLiteral("UpDownScaleY"),
                               QStringLiteral("比例Y："), col2, 74, 70, 60);
    ledRotateAngle = KvMakeNumField(this, QStringLiteral("ledRotateAngle"), QStringLiteral("UpDownRotateAngle"),
                                    QStringLiteral("旋转角度："), col1, 104, 70, 60);
    // Neutral values: no shift, natural size, no rotation. The last argument is the number of
    // decimals, two for offsets and scales and none for the angle.
    for (QLineEdit *e : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit})
        TQvMyUtilsVCL::LabeledEdit_SetValue(e, 0.0f, 2);
    for (QLineEdit *e : {ledScaleX.Edit, ledScaleY.Edit})
        TQvMyUtilsVCL::LabeledEdit_SetValue(e, 1.0f, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle.Edit, 0.0f, 0);
    sbtnRotateAngle = new QToolButton(this);
    sbtnRotateAngle->setObjectName(QStringLiteral("sbtnRotateAngle"));
    sbtnRotateAngle->setText(QStringLiteral("…"));
    sbtnRotateAngle->setGeometry(col1 + 152, 104, 24, 22);
    PopupMenu_RotateAngle = new QMenu(this);
    PopupMenu_RotateAngle->setObjectName(QStringLiteral("PopupMenu_RotateAngle"));
    for (int angle : {-270, -180, -90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90, 180, 270}) {
        QAction *a = PopupMenu_RotateAngle->addAction(QString::number(angle));
        // Only the text is set here; the redraw follows from the textChanged connection of the
        // angle field further down.
        connect(a, &QAction::triggered, this, [this, angle] {
            ledRotateAngle.Edit->setText(TQvMyUtilsVCL::FormatValue(float(angle), 0));
        });
    }
    // Through the pop-up seam, as every menu of the program: a test or the monkey picks the
    // angle instead of a real menu waiting for a click.
    connect(sbtnRotateAngle, &QToolButton::clicked, this, [this] {
        KvPopupMenu(*PopupMenu_RotateAngle, sbtnRotateAngle->mapToGlobal(QPoint(0, sbtnRotateAngle->height())));
    });

    // A null parent means the form itself, so positions are relative to the form or to the group
    // box passed in.
    const auto makeCheck = [this](QWidget *AParent, const char *AName, const QString &ACaption, int ALeft, int ATop,
                                  int AWidth) {
        auto *c = new QCheckBox(ACaption, AParent ? AParent : this);
        c->setObjectName(QString::fromLatin1(AName));
        c->setGeometry(ALeft, ATop, AWidth, 22);
        return c;
    };
    cbItalic = makeCheck(nullptr, "cbItalic", QStringLiteral("倾斜"), col2 + 12, 104, 60);
    cbMirror = makeCheck(nullptr, "cbMirror", QStringLiteral("镜像"), col2 + 82, 104, 60);

    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    gbOcupy->setGeometry(col1, 136, 338, 48);
    cbOcupyUp = makeCheck(gbOcupy, "cbOcupyUp", QStringLiteral("上"), 10, 20, 60);
    cbOcupyDown = makeCheck(gbOcupy, "cbOcupyDown", QStringLiteral("下"), 90, 20, 60);
    cbOcupyLeft = makeCheck(gbOcupy, "cbOcupyLeft", QStringLiteral("左"), 170, 20, 60);
    cbOcupyRight = makeCheck(gbOcupy, "cbOcupyRight", QStringLiteral("右"), 250, 20, 60);

    auto *lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setGeometry(col1, 196, 50, 22);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), this);
    ColorBox->setGeometry(col1 + 50, 196, 140, 22);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(360, 40, 232, 310);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 212, 196, gbPreview);
    imgPreview->move(10, 22);
    cbAuxLine = makeCheck(gbPreview, "cbAuxLine", QStringLiteral("辅助线"), 10, 224, 70);
    // Checked before the toggled signal is connected, so this does not draw yet.
    cbAuxLine->setChecked(true);
    cbZoomIn = makeCheck(gbPreview, "cbZoomIn", QStringLiteral("放大"), 86, 224, 60);
    const auto makeArrow = [gbPreview](const char *AName, const char *AIcon, int ALeft, int ATop) {
        auto *b = new QToolButton(gbPreview);
        b->setObjectName(QString::fromLatin1(AName));
        b->setIcon(KvIcons::get(QString::fromLatin1(AIcon)));
        b->setStyleSheet(QStringLiteral("background-color: white;"));
        b->setGeometry(ALeft, ATop, 24, 24);
        return b;
    };
    sbtnPreview_Up = makeArrow("sbtnPreview_Up", "arrow-up", 172, 222);
    sbtnPreview_Left = makeArrow("sbtnPreview_Left", "arrow-left", 148, 248);
    sbtnPreview_Right = makeArrow("sbtnPreview_Right", "arrow-right", 196, 248);
    sbtnPreview_Down = makeArrow("sbtnPreview_Down", "arrow-down", 172, 274);
    auto *lblFine = new QLabel(QStringLiteral("按下Shift点击为细调"), gbPreview);
    lblFine->setGeometry(10, 252, 130, 22);

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // In a dialog, an auto-default button can be pressed by Enter; this keeps Enter from starting
    // a preview.
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 372, 70, 25);
    btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    btnHelp->setGeometry(84, 372, 70, 25);
    PlaceButtons(592, 372);

    // Code and angle redraw while they are typed. The offset and scale fields have no such
    // connection: typing there shows up with the next redraw, for example from the preview button,
    // a stepper or an arrow.
    connect(ledABCText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledRotateAngle.Edit, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    for (QCheckBox *c : {cbMirror, cbItalic, cbAuxLine, cbZoomIn})
        connect(c, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(ColorBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(sbtnABCText, &QToolButton::clicked, this, [this] { sbtnABCTextClick(); });
    // Gives the up/down control of one field its step, decimals and lower limit. The handler keeps
    // the edit pointer by value, because the parameters of this lambda are gone by the time a
    // click arrives.
    const auto stepper = [this](KvNumField &AField, float ADelta, int ADigits, float AMin) {
        QLineEdit *edit = AField.Edit;
        AField.UpDown->OnClick = [this, edit, ADelta, ADigits, AMin](bool bUp) {
            // A field that holds no number is named before any step.
            if (!CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit, edit}))
                return;
            // The flag passed on means "decrease", hence !bUp: with a step of 0.05, up takes a
            // scale of 1.00 to 1.05 and down to 0.95.
            TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, ADelta, ADigits, !bUp, AMin, AttachExtendForm_MaxValue);
            UpdatePreview();
        };
    };
    stepper(ledOffsetCoefX, 0.05f, 2, -AttachExtendForm_MaxValue);
    stepper(ledOffsetCoefY, 0.05f, 2, -AttachExtendForm_MaxValue);
    stepper(ledScaleX, 0.05f, 2, AttachExtendForm_MinScale);
    stepper(ledScaleY, 0.05f, 2, AttachExtendForm_MinScale);
    stepper(ledRotateAngle, 5.0f, 0, -AttachExtendForm_MaxValue);
    const std::pair<QToolButton *, int> arrows[] = {
        {sbtnPreview_Up, 1}, {sbtnPreview_Down, 2}, {sbtnPreview_Left, 3}, {sbtnPreview_Right, 4}};
    for (const auto &[button, direction] : arrows)
        connect(button, &QToolButton::clicked, this,
                [this, d = direction] { MovePreview(d, plat::shell::GetShiftState()); });
}

// The setup callback hands the new form the current model and the anchor index from the caller's
// record; UpdatePreview looks up the anchor and its attachments with these two.
bool TVyx4FormEditAttachExtend::Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    return KvModalForm::Execute<TVyx4FormEditAttachExtend>(AInfo, [&AInfo](TVyx4FormEditAttachExtend &AForm) {
        AForm.FModel = KvCurrentModel();
        AForm.FAttachTo = AInfo.AttachTo;
    });
}

void TVyx4FormEditAttachExtend::SetOcupy(TVyx4AttachmentsOcupyTypes AOcupy)
{
    KvSetOcupyChecks(AOcupy, cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight);
}

// Fills the fields from the record. The type test comes first because everything below reads the
// extend part of the value.
void TVyx4FormEditAttachExtend::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsExtend())
        return;
    SetCaptionByEditType(QStringLiteral("添加扩展符号"), QStringLiteral("修改扩展符号"), QStringLiteral("删除扩展符号"));
    const TrecVyx4SymbolAttachExtend &rec = AInfo.Value.Extend;
    TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText, AttachExtendForm_RecordTextToCode(rec.GetABCText()));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleX.Edit, rec.Transform.Sx, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleY.Edit, rec.Transform.Sy, 2);
    // ToAngle gives one number whatever kind of rotation is stored; GetInfoFromHMI writes it back
    // as rtAny with that number.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle.Edit, rec.Transform.Rotate.ToAngle(), 0);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbItalic, rec.Transform.bItalic);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbMirror, rec.Transform.bMirror);
    SetOcupy(rec.Ocupy);
    ColorBox->SetColorSilently(rec.Color, rec.bAutoColor);
    // Needed although setting the code may already have drawn: the offsets and scales set after it
    // have no redraw of their own.
    UpdatePreview();
}

// Writes the fields into the record, for the caller as well as for the scratch record of
// UpdatePreview. It validates nothing itself: a field without a number falls back to the default
// given with it, 0 for offsets and angle and 1 for scales.
void TVyx4FormEditAttachExtend::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsExtend())
        return;
    AInfo.EditType = FEditType;
    TrecVyx4SymbolAttachExtend &rec = AInfo.Value.Extend;
    // The text goes in with its braces and already cut to the record limit, the reverse of the
    // stripping in SetHMIFromInfo.
    rec.SetABCTextFromEscapedText(AttachExtendForm_CodeToRecordText(ledABCText->text()));
    AInfo.Value.Header.OffsetCoef.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, 0.0f);
    // No scale of 0: the symbol would vanish for good.
    const auto scale = [](QLineEdit *AEdit) {
        const float v = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 1.0f);
        // Only 0 is replaced; other values pass as typed, including those below the lower limit of
        // the steppers.
        return v == 0.0f ? 1.0f : v;
    };
    rec.Transform.Sx = scale(ledScaleX.Edit);
    rec.Transform.Sy = scale(ledScaleY.Edit);
    rec.Transform.Rotate.aType = rtAny;
    rec.Transform.Rotate.Angle = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledRotateAngle.Edit, 0.0f);
    rec.Transform.bItalic = cbItalic->isChecked();
    rec.Transform.bMirror = cbMirror->isChecked();
    rec.Ocupy = KvGetOcupyChecks(cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight);
    ColorBox->GetColor(rec.Color, rec.bAutoColor);
}

// Accepts the form only with a visible code and numbers in the offset and scale fields. A missing
// code and a bad number give the same message.
bool TVyx4FormEditAttachExtend::Check()
{
    bool bMain = false;
    for (QChar c : ledABCText->text())
        if (c.unicode() > 0x20) {
            bMain = true;
            break;
        }
    if (bMain && TVyx4HMICommon::CheckAllLabledEditsOfForm(
                     this, {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit}))
        return true;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    return false;
}

// F1 is consumed with whatever modifiers come with it: alone it opens the picker, with Shift the
// help, and with Ctrl, say, it does nothing. Other keys go on to the base form.
void TVyx4FormEditAttachExtend::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    if (AKey == AttachExtendForm_VkF1) {
        // Cleared before the picker opens, so the key counts as handled however long that dialog
        // stays up.
        AKey = 0;
        if (AShift == 0)
            sbtnABCTextClick();
        else if (AShift == ssShift)
            btnHelpClick();
        return;
    }
    KvModalForm::FormKeyDown(AKey, AShift);
}

// Moves the symbol by changing the offset field and redrawing, so the buttons and the typed number
// stay in step. From an offset Y of 0.00, up gives -0.50, or -0.10 with Shift; right adds the same
// amounts to X.
void TVyx4FormEditAttachExtend::MovePreview(int ADirection, TShiftState AShift)
{
    // Tests the Shift bit alone, so Shift together with another modifier still gives the fine
    // step.
    const float step = (AShift & ssShift) != 0 ? 0.1f : 0.5f;
    QLineEdit *edit = ADirection <= 2 ? ledOffsetCoefY.Edit : ledOffsetCoefX.Edit;
    // Y grows downwards, so up lowers it just as left lowers X.
    const bool bDec = ADirection == 1 || ADirection == 3;
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, step, 2, bDec, -AttachExtendForm_MaxValue, AttachExtendForm_MaxValue);
    UpdatePreview();
}

void TVyx4FormEditAttachExtend::sbtnABCTextClick()
{
    TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForInternalUsage();
    info.ABCText = ledABCText->text();
    // A cancelled picker leaves the code field as it was.
    if (!TFormVyx4GetABCTextOfAttachExtend::Execute(info))
        return;
    TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText, info.ABCText);
    UpdatePreview();
}

// Draws the current state of the fields, not the record being edited. It runs at nearly every
// change, so it has to cope with half-typed input and with a missing model or anchor.
void TVyx4FormEditAttachExtend::UpdatePreview()
{
    imgPreview->Image.fill(0xFFFFFFFF);
    TrecVyx4FormInfo_EditAttachments info;
    // The scratch record has to be an extend item, or GetInfoFromHMI would return without filling
    // it.
    info.SetToDefaultForAddExtend();
    GetInfoFromHMI(info);
    TVyx4Symbol *basic = nullptr;
    std::vector<TVyx4Symbol *> others;
    // Without a model, or with an anchor index it does not know, such as the initial -1, `basic`
    // stays null and `others` empty, and the symbol is drawn alone.
    if (FModel && FModel->Basic_CheckIndex(FAttachTo)) {
        basic = FModel->Basic_GetSymbol(FAttachTo);
        std::vector<int32_t> indexes;
        if (basic)
            basic->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(indexes);
        // Each index is checked against the model before use. The vector only borrows the symbols;
        // nothing here deletes them.
        for (int32_t i : indexes)
            if (FModel->Attach_CheckIndex(i))
                others.push_back(FModel->Attach_GetSymbol(i));
    }
    const bool bAux = cbAuxLine->isChecked();
    // Halved as floats, so an odd size keeps its half pixel.
    const TGPPointF centre(float(imgPreview->Image.width()) / 2.0f, float(imgPreview->Image.height()) / 2.0f);
    TGPRectF rect;
    try {
        HMI_DrawAttachExtendPreview(&imgPreview->Image, info.Value.Extend, bAux, centre, info.Value.Header.OffsetCoef,
                                    basic, others, rect, bAux, cbZoomIn->isChecked() ? 2.0f : 1.0f, false);
    } catch (...) {
        // A code that cannot be drawn leaves the box white; the dialog goes on.
        imgPreview->Image.fill(0xFFFFFFFF);
    }
    // Comes after both the drawing and the catch, so the box is told about the finished picture or
    // the blank one.
    imgPreview->Changed();
}

void TVyx4FormEditAttachExtend::btnHelpClick()
{
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(
        windowTitle(),
        {QStringLiteral("“扩展符号”编辑窗口帮助"), QStringLiteral("-------------------------------------"), QString(),
         QStringLiteral("(1) 扩展符号在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."), QString(),
         QStringLiteral("本窗口相关快捷键："), QStringLiteral("(1) F1-->选择扩展符号"), QString(),
         QStringLiteral("在扩展模式下，点击某个扩展符号，使其高亮(变成蓝底白字)，然后可使用如下快捷:"),
         QStringLiteral("(1) 上下左右方向键移动位置，加按Shift粗调."),
         QStringLiteral("(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."),
         QStringLiteral("(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."),
         QStringLiteral("(4) Alt+上下方向键调整大小. 加按Shift粗调."), QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调.")});
}
