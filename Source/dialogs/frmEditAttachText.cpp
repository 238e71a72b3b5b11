/*
 * Builds the special-text dialog in code and carries one text attachment between its fields and
 * the caller's record. SetHMIFromInfo turns the stored text into its readable form and fills the
 * fields; GetInfoFromHMI escapes and cuts it again and writes the rest back. Both do nothing for a
 * record that is not a text item. Almost every change of a field ends in UpdatePreview, which
 * reads the fields into a scratch record and draws that beside the anchor found through FModel and
 * FAttachTo. The menu commands and function keys replace the text with the answer of another
 * dialog.
 */
#include "dialogs/frmEditAttachText.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "dialogs/frmDetectABCText.h"
#include "dialogs/frmEditAttachText_GetABCText.h"
#include "dialogs/frmVyx4EditAttachFangZi.h"
#include "gui/KvDialogHost.h"
#include "gui/KvIcons.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Keyboard.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SectionFonts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

using namespace plat::shell::vk;

namespace {

// Limit of the steppers and arrow buttons, on the negative side too for offsets and angle. Scales
// stop at the minimum below instead, so stepping cannot bring them to 0.
constexpr float AttachTextForm_MaxValue = 9999.9f;
constexpr float AttachTextForm_MinScale = 0.1f;
// Limit for the text as stored, that is with its escapes, not for what the user sees in the field.
constexpr int AttachTextForm_MaxRecordText = 1000;

// The spelling of a comma inside a record. AttachText_TextToShown searches for exactly this
// string, so a comma escaped in another spelling would stay visible as its code.
QString AttachTextForm_CommaEscape() { return ABC_EscapeChar(u',', false, true, true); }

} // namespace

QString AttachText_TextToRecord(const QString &AShown)
{
    // The special volta's text is an item value of the same list, with the same rule.
    return AttachFangZi_TextToRecord(AShown);
}

// Gives a record text within the limit by shortening the shown text and escaping it anew, never by
// cutting the escaped text. A cut in the escaped text could fall inside an escape and leave half
// of it behind.
QString AttachText_TextToRecordCut(const QString &AShown)
{
    // A first cut only to keep the loop short after a very long paste; escaping can still push the
    // result over the limit.
    QString shown = AShown.left(AttachTextForm_MaxRecordText);
    QString record = AttachText_TextToRecord(shown);
    // If an escape took 6 characters, 1000 shown characters with 2 commas near the start would
    // give 998 + 12 = 1010. Ten passes then each drop one plain character from the end, and the
    // record fits with exactly 1000.
    while (record.size() > AttachTextForm_MaxRecordText) {
        shown.chop(1);
        record = AttachText_TextToRecord(shown);
    }
    return record;
}

// Undoes the escaping of commas only. Other codes in the record stay as written, so they can be
// read and edited as codes.
QString AttachText_TextToShown(const QString &ARecord)
{
    QString s = ARecord;
    s.replace(AttachTextForm_CommaEscape(), QStringLiteral(","));
    return s;
}

// Creates the menus and controls, sets the neutral values, and connects the signals at the end.
// The order matters: UpdatePreview reads nearly all the controls, so it must not be started by a
// default value while some are still null.
TVyx4FormEditAttachText::TVyx4FormEditAttachText(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachText"));
    setWindowTitle(QStringLiteral("编辑特殊文字"));
    setFixedSize(620, 440);

    PopupMenu_Text = new QMenu(this);
    PopupMenu_Text->setObjectName(QStringLiteral("PopupMenu_Text"));
    // Adds one command that calls the given member function. The key behind the tab is only shown
    // in the menu; FormKeyDown is what acts on it, so a change of key has to be made in both
    // places.
    auto item = [this](const char *AName, const QString &ACaption, const QString &AKey, void (TVyx4FormEditAttachText::*AClick)()) {
        QAction *a = PopupMenu_Text->addAction(AKey.isEmpty() ? ACaption : ACaption + u'\t' + AKey);
        a->setObjectName(QString::fromLatin1(AName));
        connect(a, &QAction::triggered, this, [this, AClick] { (this->*AClick)(); });
    };
    item("miText_SelectABCText", QStringLiteral("设置ABC代码…"), QStringLiteral("F1"),
         &TVyx4FormEditAttachText::miText_SelectABCTextClick);
    PopupMenu_Text->addSeparator();
    item("miText_DetectABCText", QStringLiteral("自动更正…"), QStringLiteral("F2"),
         &TVyx4FormEditAttachText::miText_DetectABCTextClick);
    PopupMenu_Text->addSeparator();
    item("miText_ShellExecute_CharMap", QStringLiteral("字符映射程序…"), QString(),
         &TVyx4FormEditAttachText::miText_ShellExecute_CharMapClick);
    item("miText_ShellExecute_EudcEdit", QStringLiteral("造字程序…"), QString(),
         &TVyx4FormEditAttachText::miText_ShellExecute_EudcEditClick);

    auto *lblText = new QLabel(QStringLiteral("文字(或代码)："), this);
    lblText->setGeometry(12, 10, 100, 22);
    btnedText = new QLineEdit(this);
    btnedText->setObjectName(QStringLiteral("btnedText"));
    btnedText->setGeometry(112, 10, 496, 24);
    QAction *dropDown = btnedText->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(dropDown, &QAction::triggered, this,
            [this] { PopupMenu_Text->popup(btnedText->mapToGlobal(QPoint(0, btnedText->height()))); });

    const int col1 = 12, col2 = 190;
    auto *lblFont = new QLabel(QStringLiteral("字体："), this);
    lblFont->setGeometry(col1, 44, 50, 22);
    cbbFontUsage = new QComboBox(this);
    cbbFontUsage->setObjectName(QStringLiteral("cbbFontUsage"));
    // Starts at 1, so usage 0 is not offered and item 0 stands for usage 1. SetHMIFromInfo
    // subtracts this 1 and GetInfoFromHMI adds it again; the items must stay in the order of the
    // enumeration.
    for (int usage = 1; usage < Vyx4FontUsageCount; ++usage)
        cbbFontUsage->addItem(ABC_GetFontUsageDisplayName(TVyx4FontUsage(usage)));
    cbbFontUsage->setCurrentIndex(0);
    cbbFontUsage->setGeometry(col1 + 50, 44, 110, 22);
    auto *lblColor = new QLabel(QStringLiteral("颜色："), this);
    lblColor->setGeometry(col2, 44, 50, 22);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), this);
    ColorBox->setGeometry(col2 + 50, 44, 120, 22);

    auto *gbPos = new QGroupBox(QStringLiteral("位置"), this);
    gbPos->setGeometry(col1, 74, 170, 84);
    ledOffsetCoefX = KvMakeNumField(gbPos, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X："), 8, 22, 56, 70);
    ledOffsetCoefY = KvMakeNumField(gbPos, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y："), 8, 52, 56, 70);
    auto *gbScale = new QGroupBox(QStringLiteral("缩放"), this);
    gbScale->setGeometry(col2, 74, 170, 84);
    ledScaleX = KvMakeNumField(gbScale, QStringLiteral("ledScaleX"), QStringLiteral("UpDownScaleX"),
                               QStringLiteral("比例X："), 8, 22, 56, 70);
    ledScaleY = KvMakeNumField(gbScale, QStringLiteral("ledScaleY"), QStringLiteral("UpDownScaleY"),
                               QStringLiteral("比例Y："), 8, 52, 56, 70);
    auto *gbRotate = new QGroupBox(this);
    gbRotate->setObjectName(QStringLiteral("gbRotate"));
    gbRotate->setGeometry(col1, 162, 170, 52);
    ledRotateAngle = KvMakeNumField(gbRotate, QStringLiteral("ledRotateAngle"), QStringLiteral("UpDownRotateAngle"),
                                    QStringLiteral("旋转角度："), 8, 16, 64, 50);
    sbtnRotateAngle = new QToolButton(gbRotate);
    sbtnRotateAngle->setObjectName(QStringLiteral("sbtnRotateAngle"));
    sbtnRotateAngle->setText(QStringLiteral("…"));
    sbtnRotateAngle->setGeometry(140, 16, 24, 22);
    PopupMenu_RotateAngle = new QMenu(this);
    PopupMenu_RotateAngle->setObjectName(QStringLiteral("PopupMenu_RotateAngle"));
    // Each action gets its own object name with the angle in it, such as miRotateAngle-45.
    // Choosing one only sets the text; the redraw follows from the textChanged connection below.
    for (int angle : {-270, -180, -90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90, 180, 270}) {
        QAction *a = PopupMenu_RotateAngle->addAction(QString::number(angle));
        a->setObjectName(QStringLiteral("miRotateAngle%1").arg(angle));
        connect(a, &QAction::triggered, this, [this, angle] {
            ledRotateAngle.Edit->setText(TQvMyUtilsVCL::FormatValue(float(angle), 0));
        });
    }
    // Through the pop-up seam, as every menu of the program: a test or the monkey picks the
    // angle instead of a real menu waiting for a click.
    connect(sbtnRotateAngle, &QToolButton::clicked, this, [this] {
        KvPopupMenu(*PopupMenu_RotateAngle, sbtnRotateAngle->mapToGlobal(QPoint(0, sbtnRotateAngle->height())));
    });
    // Neutral values, set while nothing is connected yet: no shift, natural size, no rotation.
    // Offsets and scales show two decimals, the angle none.
    for (QLineEdit *e : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit})
        TQvMyUtilsVCL::LabeledEdit_SetValue(e, 0.0f, 2);
    for (QLineEdit *e : {ledScaleX.Edit, ledScaleY.Edit})
        TQvMyUtilsVCL::LabeledEdit_SetValue(e, 1.0f, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle.Edit, 0.0f, 0);

    const auto makeCheck = [](QWidget *AParent, const char *AName, const QString &ACaption, int ALeft, int ATop,
                              int AWidth) {
        auto *c = new QCheckBox(ACaption, AParent);
        c->setObjectName(QString::fromLatin1(AName));
        c->setGeometry(ALeft, ATop, AWidth, 22);
        return c;
    };
    auto *gbTransform = new QGroupBox(QStringLiteral("变形"), this);
    gbTransform->setGeometry(col2, 162, 170, 52);
    cbItalic = makeCheck(gbTransform, "cbItalic", QStringLiteral("倾斜"), 10, 20, 60);
    cbMirror = makeCheck(gbTransform, "cbMirror", QStringLiteral("镜像"), 86, 20, 60);
    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    gbOcupy->setGeometry(col1, 218, 348, 50);
    cbOcupyUp = makeCheck(gbOcupy, "cbOcupyUp", QStringLiteral("上"), 10, 20, 50);
    cbOcupyDown = makeCheck(gbOcupy, "cbOcupyDown", QStringLiteral("下"), 70, 20, 50);
    cbOcupyLeft = makeCheck(gbOcupy, "cbOcupyLeft", QStringLiteral("左"), 130, 20, 50);
    cbOcupyRight = makeCheck(gbOcupy, "cbOcupyRight", QStringLiteral("右"), 190, 20, 50);
    cbHide = makeCheck(this, "cbHide", QStringLiteral("隐藏"), col1, 274, 80);

    gbHorzLocation = new QGroupBox(QStringLiteral("关联位置"), this);
    gbHorzLocation->setObjectName(QStringLiteral("gbHorzLocation"));
    gbHorzLocation->setGeometry(col1, 302, 348, 52);
    // The position is shown for information only: the group is disabled and GetInfoFromHMI does
    // not read it, so the stored location stays as it came.
    gbHorzLocation->setEnabled(false);
    auto spin = [this](const char *AName, int ALeft) {
        auto *s = new QSpinBox(gbHorzLocation);
        s->setObjectName(QString::fromLatin1(AName));
        // 0 is kept for "no absolute position"; real measures and notes count from 1. A spin box
        // clamps what it is given, so a position above 2000 shows as 2000.
        s->setRange(0, 2000);
        s->setGeometry(ALeft, 20, 60, 22);
        return s;
    };
    (new QLabel(QStringLiteral("第"), gbHorzLocation))->setGeometry(10, 20, 20, 22);
    speMeasurePos = spin("speMeasurePos", 30);
    (new QLabel(QStringLiteral("小节，第"), gbHorzLocation))->setGeometry(96, 20, 60, 22);
    speNotePos = spin("speNotePos", 158);
    (new QLabel(QStringLiteral("个音符"), gbHorzLocation))->setGeometry(224, 20, 60, 22);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(372, 44, 240, 310);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 220, 200, gbPreview);
    imgPreview->move(10, 22);
    cbZoomIn = makeCheck(gbPreview, "cbZoomIn", QStringLiteral("放大"), 10, 228, 60);
    // The preview starts enlarged, at the factor 2 that UpdatePreview takes from this box.
    cbZoomIn->setChecked(true);
    cbAuxLine = makeCheck(gbPreview, "cbAuxLine", QStringLiteral("辅助线"), 70, 228, 70);
    cbAuxLine->setChecked(true);
    const auto makeArrow = [gbPreview](const char *AName, const char *AIcon, int ALeft, int ATop) {
        auto *b = new QToolButton(gbPreview);
        b->setObjectName(QString::fromLatin1(AName));
        b->setIcon(KvIcons::get(QString::fromLatin1(AIcon)));
        b->setStyleSheet(QStringLiteral("background-color: white;"));
        b->setGeometry(ALeft, ATop, 24, 24);
        return b;
    };
    sbtnPreview_Up = makeArrow("sbtnPreview_Up", "arrow-up", 180, 226);
    sbtnPreview_Left = makeArrow("sbtnPreview_Left", "arrow-left", 156, 252);
    sbtnPreview_Right = makeArrow("sbtnPreview_Right", "arrow-right", 204, 252);
    sbtnPreview_Down = makeArrow("sbtnPreview_Down", "arrow-down", 180, 278);
    auto *lblFine = new QLabel(QStringLiteral("按下Shift点击为细调"), gbPreview);
    lblFine->setGeometry(10, 256, 140, 22);

    auto makeButton = [this](const char *AName, const QString &ACaption, int ALeft) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        // In a dialog, an auto-default button can be pressed by Enter; without this, Enter could
        // open the help or fill in the sample text.
        b->setAutoDefault(false);
        b->setGeometry(ALeft, 402, 75, 25);
        return b;
    };
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"), 8);
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"), 88);
    bntSample = makeButton("bntSample", QStringLiteral("示范填写"), 168);
    PlaceButtons(612, 402);

    connect(btnedText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    // All five number fields redraw while they are typed, so the picture may be drawn from a
    // half-typed number; GetInfoFromHMI then uses its default for a field it cannot read.
    for (QLineEdit *e : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit, ledRotateAngle.Edit})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    // Only the boxes that change the look of the preview or of the glyphs are connected. The
    // occupy and hide boxes are read with the next redraw.
    for (QCheckBox *c : {cbItalic, cbMirror, cbZoomIn, cbAuxLine})
        connect(c, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(cbbFontUsage, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(ColorBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(bntSample, &QPushButton::clicked, this, [this] {
        btnedText->setText(QStringLiteral("特殊文字功能很强大！"));
        // Setting the same text again emits no textChanged, so the redraw is asked for explicitly.
        UpdatePreview();
    });
    // Equips one up/down control with its step, decimals and lower limit. `edit` is captured as a
    // pointer by value, since the parameters here no longer exist when the click comes.
    const auto stepper = [this](KvNumField &AField, float ADelta, int ADigits, float AMin) {
        QLineEdit *edit = AField.Edit;
        AField.UpDown->OnClick = [this, edit, ADelta, ADigits, AMin](bool bUp) {
            // A field that holds no number is named before any step: a step would leave it
            // as it is while the preview draws it as 0.
            if (!CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit, edit}))
                return;
            // The flag means "decrease", the opposite of bUp. An angle of 0 goes to 5 on up and to
            // -5 on down; a scale of 0.10 stays there on down.
            TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, ADelta, ADigits, !bUp, AMin, AttachTextForm_MaxValue);
            UpdatePreview();
        };
    };
    stepper(ledOffsetCoefX, 0.05f, 2, -AttachTextForm_MaxValue);
    stepper(ledOffsetCoefY, 0.05f, 2, -AttachTextForm_MaxValue);
    stepper(ledScaleX, 0.05f, 2, AttachTextForm_MinScale);
    stepper(ledScaleY, 0.05f, 2, AttachTextForm_MinScale);
    stepper(ledRotateAngle, 5.0f, 0, -AttachTextForm_MaxValue);
    const std::pair<QToolButton *, int> arrows[] = {
        {sbtnPreview_Up, 1}, {sbtnPreview_Down, 2}, {sbtnPreview_Left, 3}, {sbtnPreview_Right, 4}};
    for (const auto &[button, direction] : arrows)
        connect(button, &QToolButton::clicked, this,
                [this, d = direction] { sbtnPreview_DirectionClick(d, plat::shell::GetShiftState()); });
}

// Passes the current model and the anchor index to the new form through the setup callback. The
// preview needs both to draw the anchor with its other attachments.
bool TVyx4FormEditAttachText::Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    return KvModalForm::Execute<TVyx4FormEditAttachText>(AInfo, [&AInfo](TVyx4FormEditAttachText &AForm) {
        AForm.FModel = KvCurrentModel();
        AForm.FAttachTo = AInfo.AttachTo;
    });
}

// Fills the fields from a text record and draws once more at the end, when they all hold their
// final values. The redraws started on the way by single fields may still mix old and new ones.
void TVyx4FormEditAttachText::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsText())
        return;
    SetCaptionByEditType(QStringLiteral("添加特殊文字"), QStringLiteral("修改特殊文字"), QStringLiteral("删除特殊文字"));
    const TrecVyx4HorzLocation &location = AInfo.Value.Header.HorzLocation;
    const bool bAbs = location.IsAbsLocate_BarlineAndNote();
    {
        const QSignalBlocker b1(speMeasurePos), b2(speNotePos);
        speMeasurePos->setValue(bAbs ? location.AbsLocate_BarlineAndNote_BarlinePos + 1 : 0);
        speNotePos->setValue(bAbs ? location.AbsLocate_BarlineAndNote_NotePos + 1 : 0);
    }
    const TrecVyx4SymbolAttachText &rec = AInfo.Value.Text;
    TQvMyUtilsVCL::ButtonedEdit_SetText(btnedText, AttachText_TextToShown(rec.GetABCText()));
    {
        // Blocks the redraw that a change of the selection would start while the fields below
        // still hold their old values.
        const QSignalBlocker block(cbbFontUsage);
        const int index = int(rec.FontUsage) - 1;
        // A usage without an item in the list selects the first one: usage 0, for example, gives
        // index -1 and so falls back to 0.
        cbbFontUsage->setCurrentIndex(index >= 0 && index < cbbFontUsage->count() ? index : 0);
    }
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleX.Edit, rec.Transform.Sx, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleY.Edit, rec.Transform.Sy, 2);
    // Whatever kind of rotation is stored, the field gets it as one angle; GetInfoFromHMI stores
    // it as rtAny.
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledRotateAngle.Edit, rec.Transform.Rotate.ToAngle(), 0);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbItalic, rec.Transform.bItalic);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbMirror, rec.Transform.bMirror);
    KvSetOcupyChecks(rec.Ocupy, cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight);
    ColorBox->SetColorSilently(rec.Color, rec.bAutoColor);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbHide, rec.bHide);
    UpdatePreview();
}

// Serves both the caller's record and the scratch record of the preview, so what is drawn and what
// is stored go through the same conversions. It does not refuse bad input: an unreadable offset or
// angle counts as 0 and an unreadable scale as 1. Refusing is the task of Check.
void TVyx4FormEditAttachText::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsText())
        return;
    AInfo.EditType = FEditType;
    TrecVyx4SymbolAttachText &rec = AInfo.Value.Text;
    // Commas are escaped here because the text is one item value in a list, where a bare comma
    // would end it; the same call keeps the record within its limit.
    rec.SetABCTextFromEscapedText(AttachText_TextToRecordCut(btnedText->text()));
    // With nothing selected currentIndex() is -1; max lifts that to 0, which gives usage 1, the
    // first in the list.
    rec.FontUsage = TVyx4FontUsage(std::max(0, cbbFontUsage->currentIndex()) + 1);
    AInfo.Value.Header.OffsetCoef.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, 0.0f);
    // No scale of 0: the text would vanish for good.
    const auto scale = [](QLineEdit *AEdit) {
        const float v = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 1.0f);
        // Only 0 itself is replaced; a small or negative scale typed by hand is passed on as it
        // is.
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
    rec.bHide = cbHide->isChecked();
}

// True when the text holds at least one character above the space. Blanks, tabs and other control
// characters alone count as empty.
bool TVyx4FormEditAttachText::Check_Main() const
{
    for (QChar c : btnedText->text())
        if (c.unicode() > 0x20)
            return true;
    return false;
}

bool TVyx4FormEditAttachText::Check_Others()
{
    return TVyx4HMICommon::CheckAllLabledEditsOfForm(
        this, {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit});
}

// Tests the text first and the number fields only when there is a text. Both failures share one
// message, and with bShowMessage false the answer comes without any message box.
bool TVyx4FormEditAttachText::Check(bool bShowMessage)
{
    if (Check_Main() && Check_Others())
        return true;
    if (bShowMessage)
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("存在非法数值！"), windowTitle());
    return false;
}

// Return and Escape go to the base form; of the rest, only F1, F2 and Shift+F1 are acted on here.
// Any other key or combination, such as Ctrl+F1, keeps its value in AKey and is not passed to the
// base form.
void TVyx4FormEditAttachText::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    using namespace plat::shell::vk;
    if (AKey == VK_RETURN || AKey == VK_ESCAPE) {
        KvModalForm::FormKeyDown(AKey, AShift);
        return;
    }
    // A key that opens a dialog is taken, so it does not come back after that dialog.
    const uint16_t key = AKey;
    if (AShift == 0 && key == VK_F1) {
        AKey = 0;
        miText_SelectABCTextClick();
    } else if (AShift == 0 && key == VK_F2) {
        AKey = 0;
        miText_DetectABCTextClick();
    } else if (AShift == ssShift && key == VK_F1) {
        AKey = 0;
        btnHelpClick();
    }
}

// Changes an offset field and redraws, so the number always shows where the arrows have moved the
// text. Left from an X of 1.00 gives 0.50, or 0.90 with Shift.
void TVyx4FormEditAttachText::sbtnPreview_DirectionClick(int ADirection, TShiftState AShift)
{
    // The fine step needs Shift alone: together with Ctrl or Alt the state is no longer equal to
    // ssShift and the step is 0.5.
    const float step = AShift == ssShift ? 0.1f : 0.5f;
    QLineEdit *edit = ADirection <= 2 ? ledOffsetCoefY.Edit : ledOffsetCoefX.Edit;
    // Up and left lower the value, since Y grows downwards and X to the right.
    const bool bDec = ADirection == 1 || ADirection == 3;
    TQvMyUtilsVCL::LabeledEdit_AdjustValue(edit, step, 2, bDec, -AttachTextForm_MaxValue, AttachTextForm_MaxValue);
    UpdatePreview();
}

// The picker starts from its defaults and is not given the present text, so its answer replaces
// the whole field. Cancelling keeps the field.
void TVyx4FormEditAttachText::miText_SelectABCTextClick()
{
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    if (!TFormVyx4GetABCTextOfAttachText::Execute(info))
        return;
    btnedText->setText(info.ABCText);
    UpdatePreview();
}

// Unlike the picker above, this dialog works on the present text: it receives it as the old text,
// and the field takes the new one only when the dialog is confirmed.
void TVyx4FormEditAttachText::miText_DetectABCTextClick()
{
    TrecVyx5FormInfo_DetectABCText info;
    info.SetToDefault();
    info.ABCText_Old = btnedText->text();
    if (!TVyx5FormDetectABCText::Execute(info))
        return;
    btnedText->setText(info.ABCText_New);
    UpdatePreview();
}

void TVyx4FormEditAttachText::miText_ShellExecute_CharMapClick() { TQvMyUtilsWindows::MyShellExec_CharMap(true); }

void TVyx4FormEditAttachText::miText_ShellExecute_EudcEditClick() { TQvMyUtilsWindows::MyShellExec_EudcEdit(true); }

// Redraws from the fields alone and leaves the caller's record untouched. It is called while the
// user types, so an incomplete text, a missing model or an unknown anchor must all end in some
// picture.
void TVyx4FormEditAttachText::UpdatePreview()
{
    imgPreview->Image.fill(0xFFFFFFFF);
    TrecVyx4FormInfo_EditAttachments info;
    // Makes the scratch record a text item; otherwise GetInfoFromHMI would return at once and the
    // fields would not reach the drawing.
    info.SetToDefaultForAddText();
    GetInfoFromHMI(info);
    TVyx4Symbol *basic = nullptr;
    std::vector<TVyx4Symbol *> others;
    // Looked up anew at each redraw. If there is no model, or the index is not valid in it,
    // `basic` stays null and the text is drawn without anchor or neighbours.
    if (FModel && FModel->Basic_CheckIndex(FAttachTo)) {
        basic = FModel->Basic_GetSymbol(FAttachTo);
        std::vector<int32_t> indexes;
        if (basic)
            basic->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(indexes);
        // Indexes the model does not accept are skipped. The symbols still belong to the model;
        // the vector is only a list for this one drawing.
        for (int32_t i : indexes)
            if (FModel->Attach_CheckIndex(i))
                others.push_back(FModel->Attach_GetSymbol(i));
    }
    const bool bAux = cbAuxLine->isChecked();
    // The middle of the picture, computed in floats so that an odd width or height is not rounded
    // down.
    const TGPPointF centre(float(imgPreview->Image.width()) / 2.0f, float(imgPreview->Image.height()) / 2.0f);
    TGPRectF rect;
    try {
        HMI_DrawAttachTextPreview(&imgPreview->Image, info.Value.Text, bAux, centre, info.Value.Header.OffsetCoef,
                                  basic, others, rect, bAux, cbZoomIn->isChecked() ? 2.0f : 1.0f, false);
    } catch (...) {
        // A code that cannot be drawn leaves the box white; the dialog goes on.
        imgPreview->Image.fill(0xFFFFFFFF);
    }
    // Called on success and after a failed drawing alike, since in both cases the image has been
    // rewritten.
    imgPreview->Changed();
}

void TVyx4FormEditAttachText::btnHelpClick()
{
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(
        windowTitle(),
        {QStringLiteral("“特殊文字”编辑窗口帮助"), QStringLiteral("-------------------------------------"), QString(),
         QStringLiteral("特殊文字的功能极为强大：可实现任意文字，任意字体，任意大小，任意颜色，多种变换."),
         QStringLiteral("(1) 可实现任意文字，任意字体，任意大小，任意颜色，多种变换."),
         QStringLiteral("(2) 通过使用ABC代码，还可实现音符、调号、拍号、倚音、和弦、小节序号、和弦标记等等."),
         QStringLiteral("(3) 特殊文字在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."), QString(),
         QStringLiteral("本窗口相关快捷键："), QStringLiteral("(1) F1-->设置ABC代码"),
         QStringLiteral("(2) F2-->自动更正ABC代码"), QString(),
         QStringLiteral("在扩展模式下，点击某个特殊文字，使其高亮(变成蓝底白字)，然后可使用如下快捷:"),
         QStringLiteral("(1) 上下左右方向键移动位置，加按Shift粗调."),
         QStringLiteral("(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."),
         QStringLiteral("(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."),
         QStringLiteral("(4) Alt+上下方向键调整大小. 加按Shift粗调."), QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调.")});
}
