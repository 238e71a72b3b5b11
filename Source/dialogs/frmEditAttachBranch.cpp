/*
 * Edits a temporary voice part: its melody and lyrics as ABC text, the starting meter and beat,
 * note style, colour, offset and scale. SetHMIFromInfo fills the controls from the record, and
 * GetInfoFromHMI writes them back into it. The lyrics change form on the way, with slashes on
 * screen where the record has full-width spaces for an indent. UpdatePreview runs GetInfoFromHMI
 * on a default record of its own, so drawing does not touch the caller's data. The in-place edit
 * button closes the form with a flag that travels back in the record.
 */
#include "dialogs/frmEditAttachBranch.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Binds the arrow buttons only. The tolerance lets a step that lands on 0.10 pass although float
// rounding may put it slightly lower.
constexpr float AttachBranchForm_MinScale = 0.1f;
constexpr float AttachBranchForm_Tolerance = 0.01f;
// Used twice: as the input limit of both text fields and again as a cut when the record is
// written.
constexpr int AttachBranchForm_MaxText = 1000;

// True for empty text and for text of nothing but spaces and control characters. A full-width
// space (0x3000) lies above the limit and counts as content.
bool AttachBranchForm_IsBlank(const QString &S)
{
    for (QChar c : S)
        if (c.unicode() > 0x20)
            return false;
    return true;
}
} // namespace

TVyx4FormEditAttachBranch::TVyx4FormEditAttachBranch(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditAttachBranch"));
    setWindowTitle(QStringLiteral("编辑临时声部"));
    setFixedSize(560, 420);

    const auto makeLabel = [this](const QString &ACaption, int ALeft, int ATop, int AWidth) {
        auto *l = new QLabel(ACaption, this);
        l->setGeometry(ALeft, ATop, AWidth, 22);
        return l;
    };
    makeLabel(QStringLiteral("ABC代码-旋律："), 12, 8, 110);
    ledABCText_Voice = new QLineEdit(this);
    ledABCText_Voice->setObjectName(QStringLiteral("ledABCText_Voice"));
    ledABCText_Voice->setMaxLength(AttachBranchForm_MaxText);
    ledABCText_Voice->setGeometry(122, 8, 426, 22);
    makeLabel(QStringLiteral("ABC代码-歌词："), 12, 36, 110);
    ledABCText_Lyrics = new QLineEdit(this);
    ledABCText_Lyrics->setObjectName(QStringLiteral("ledABCText_Lyrics"));
    ledABCText_Lyrics->setMaxLength(AttachBranchForm_MaxText);
    ledABCText_Lyrics->setGeometry(122, 36, 426, 22);

    makeLabel(QStringLiteral("初始拍号："), 12, 68, 80);
    cbbInitMeter = new QComboBox(this);
    cbbInitMeter->setObjectName(QStringLiteral("cbbInitMeter"));
    // The combo index is the only link to the meter: IndexOf picks the entry and FromIndex reads
    // it back, so the list must keep the order those two use.
    cbbInitMeter->addItems(TrecVyx4Meter::AllMetersList());
    cbbInitMeter->setCurrentIndex(0);
    cbbInitMeter->setGeometry(92, 68, 80, 22);
    makeLabel(QStringLiteral("初始节拍位置(8分音符数量)："), 190, 68, 190);
    sedInitBeatPos_8thCount = new QSpinBox(this);
    sedInitBeatPos_8thCount->setObjectName(QStringLiteral("sedInitBeatPos_8thCount"));
    sedInitBeatPos_8thCount->setRange(0, 20);
    sedInitBeatPos_8thCount->setGeometry(380, 68, 60, 22);

    cbAutoAlign = new QCheckBox(QStringLiteral("自动对齐主声部"), this);
    cbAutoAlign->setObjectName(QStringLiteral("cbAutoAlign"));
    cbAutoAlign->setGeometry(12, 98, 130, 22);
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(150, 98, 60, 22);
    makeLabel(QStringLiteral("音符风格："), 220, 98, 70);
    cbbSubStyleToForceUse = new QComboBox(this);
    cbbSubStyleToForceUse->setObjectName(QStringLiteral("cbbSubStyleToForceUse"));
    // The first entry means that no style is forced. Each later one stands for the
    // TVyx4NoteSubStyle value one below its index, so the captions must follow the order of that
    // enum.
    cbbSubStyleToForceUse->addItems({QStringLiteral("自动"), QStringLiteral("普通"), QStringLiteral("压扁"),
                                     QStringLiteral("缩小"), QStringLiteral("倚音"), QStringLiteral("普通+倾斜"),
                                     QStringLiteral("压扁+倾斜"), QStringLiteral("缩小+倾斜"),
                                     QStringLiteral("倚音+倾斜")});
    cbbSubStyleToForceUse->setCurrentIndex(0);
    cbbSubStyleToForceUse->setGeometry(290, 98, 110, 22);
    makeLabel(QStringLiteral("颜色："), 410, 98, 40);
    ColorBox = new KvColorBox(QStringLiteral("ColorBox"), this);
    ColorBox->setGeometry(450, 98, 98, 22);

    ledOffsetCoefX = KvMakeNumField(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("UpDownOffsetCoefX"),
                                    QStringLiteral("偏移X："), 12, 130, 50, 60);
    ledOffsetCoefY = KvMakeNumField(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("UpDownOffsetCoefY"),
                                    QStringLiteral("偏移Y："), 150, 130, 50, 60);
    ledScaleX = KvMakeNumField(this, QStringLiteral("ledScaleX"), QStringLiteral("UpDownScaleX"),
                               QStringLiteral("比例X："), 290, 130, 50, 60);
    ledScaleY = KvMakeNumField(this, QStringLiteral("ledScaleY"), QStringLiteral("UpDownScaleY"),
                               QStringLiteral("比例Y："), 428, 130, 50, 60);
    for (QLineEdit *edit : {ledOffsetCoefX.Edit, ledOffsetCoefY.Edit})
        TQvMyUtilsVCL::LabeledEdit_SetValue(edit, 0.0f, 2);
    for (QLineEdit *edit : {ledScaleX.Edit, ledScaleY.Edit})
        TQvMyUtilsVCL::LabeledEdit_SetValue(edit, 1.0f, 2);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 162, 544, 206);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 524, 176, gb);
    imgPreview->move(10, 22);

    const auto makeButton = [this](const char *AName, const QString &ACaption, int ALeft, int AWidth) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        b->setAutoDefault(false);
        b->setGeometry(ALeft, 382, AWidth, 25);
        return b;
    };
    btnPreview = makeButton("btnPreview", QStringLiteral("预览"), 8, 60);
    btnHelp = makeButton("btnHelp", QStringLiteral("帮助"), 72, 60);
    btnSample = makeButton("btnSample", QStringLiteral("示范填写"), 136, 76);
    btnWithinSymbolEdit = makeButton("btnWithinSymbolEdit", QStringLiteral("在线编辑"), 216, 76);
    PlaceButtons(552, 382);

    // Connected after the controls have their starting values. The offset and scale fields have no
    // connection to the preview, so a change there is drawn at the next redraw, for example by
    // btnPreview.
    connect(ledABCText_Voice, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledABCText_Lyrics, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(cbbInitMeter, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(sedInitBeatPos_8thCount, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreview(); });
    connect(cbbSubStyleToForceUse, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(ColorBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreview(); });
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { cbAutoAlignClick(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { btnSampleClick(); });
    connect(btnWithinSymbolEdit, &QPushButton::clicked, this, [this] { btnWithinSymbolEditClick(); });
    for (KvNumField *f : {&ledOffsetCoefX, &ledOffsetCoefY}) {
        QLineEdit *edit = f->Edit;
        // The handler keeps its own copy of the edit pointer, so both fields of a pair share one
        // step function.
        f->UpDown->OnClick = [this, edit](bool bUp) { StepOffset(edit, bUp); };
    }
    for (KvNumField *f : {&ledScaleX, &ledScaleY}) {
        QLineEdit *edit = f->Edit;
        f->UpDown->OnClick = [this, edit](bool bUp) { StepScale(edit, bUp); };
    }
    // The box starts unchecked and has sent no signal, so the state of the X offset is set by
    // hand.
    cbAutoAlignClick();
}

QString TVyx4FormEditAttachBranch::LyricsToRecord(const QString &AShown)
{
    return ABC_SlashIndentToSpaces(AShown);
}

QString TVyx4FormEditAttachBranch::LyricsToShown(const QString &ARecord)
{
    // The record's indent of the text and of each escaped line, as ABC_SlashIndentToSpaces
    // wrote it.
    QString r = ARecord;
    bool inRun = true;
    for (qsizetype i = 0; i < r.size();) {
        if (inRun && r.at(i).unicode() == 0x3000) {
            r[i] = u'/';
            ++i;
            continue;
        }
        // The first other character ends the indent, so a full-width space inside a line stays a
        // space.
        inRun = false;
        // The escape is two characters, a backslash and a letter, not a real line break. A
        // backslash at the very end has no letter after it and is passed over as plain text.
        if (r.at(i) == u'\\' && i + 1 < r.size() && (r.at(i + 1) == u'n' || r.at(i + 1) == u'N')) {
            i += 2;
            inRun = true;
            continue;
        }
        ++i;
    }
    return r;
}

// Sets the state from the box each time instead of flipping it, so extra calls do no harm.
void TVyx4FormEditAttachBranch::cbAutoAlignClick()
{
    // The main voice sets the horizontal place of an aligned branch.
    ledOffsetCoefX.SetEnabled(!cbAutoAlign->isChecked());
}

void TVyx4FormEditAttachBranch::SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsBranch())
        return;
    SetCaptionByEditType(QStringLiteral("添加临时声部"), QStringLiteral("修改临时声部"), QStringLiteral("删除临时声部"));
    // The record is read through its own accessor, and GetInfoFromHMI writes through the same one.
    // Whatever has no control here therefore keeps its value in the caller's record.
    const TrecVyx4SymbolAttachBranch &rec = AInfo.Value.Branch.Get();
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbInitMeter, rec.InitMeter.IndexOf());
    TQvMyUtilsVCL::SpinEdit_SetValue(sedInitBeatPos_8thCount, rec.InitBeatPos_8thCount);
    TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText_Voice, rec.GetABCText_Voice());
    TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText_Lyrics, LyricsToShown(rec.GetABCText_Lyrics()));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX.Edit, AInfo.Value.Header.OffsetCoef.X, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY.Edit, AInfo.Value.Header.OffsetCoef.Y, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleX.Edit, rec.Transform.Sx, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledScaleY.Edit, rec.Transform.Sy, 2);
    // One box covers two bits: it is read from the upper one and written as up and down together.
    cbOcupy->setChecked((rec.Ocupy & OcupySet(atotUp)) != 0);
    cbAutoAlign->setChecked(rec.bAutoAlign);
    // setChecked sends toggled only when the state really changes, so the call is repeated here
    // for a box that already had the right state.
    cbAutoAlignClick();
    // Shifts by one for the automatic entry: a forced style with value 2 selects index 3, and an
    // unforced one selects index 0.
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbSubStyleToForceUse,
                                         rec.bForceUseSubStyle ? int(rec.SubStyleToForceUse) + 1 : 0);
    ColorBox->SetColorSilently(rec.Color, rec.bAutoColor);
    // Draws once more with every field in place, whatever signals the setters raised on the way.
    UpdatePreview();
}

void TVyx4FormEditAttachBranch::GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo)
{
    if (!AInfo.Value.IsBranch())
        return;
    AInfo.EditType = FEditType;
    // Set by btnWithinSymbolEditClick; it tells the caller to go on with editing in the score.
    AInfo.bWithinSymbolEdit = FWithinSymbolEdit;
    TrecVyx4SymbolAttachBranch &rec = AInfo.Value.Branch.Get();
    const int sub = cbbSubStyleToForceUse->currentIndex();
    TVyx4NoteSubStyle style = nssNormal;
    // Index 0, or -1 for no selection, stops at the first test, so EnumFromOrd is not asked for a
    // negative value. An index that EnumFromOrd refuses also counts as not forced, and the style
    // then falls back to nssNormal. Index 3 asks for value 2.
    rec.bForceUseSubStyle = sub > 0 && EnumFromOrd(sub - 1, style);
    rec.SubStyleToForceUse = rec.bForceUseSubStyle ? style : nssNormal;
    rec.InitMeter = TrecVyx4Meter::FromIndex(cbbInitMeter->currentIndex());
    rec.InitBeatPos_8thCount = sedInitBeatPos_8thCount->value();
    rec.SetABCText_Voice(ledABCText_Voice->text().left(AttachBranchForm_MaxText));
    // The cut comes after the conversion, so the limit holds for the text as it is stored.
    rec.SetABCText_Lyrics(LyricsToRecord(ledABCText_Lyrics->text()).left(AttachBranchForm_MaxText));
    // What is no number (a disabled offset, a field left so by Remove) keeps the record's
    // value: a non-number never reaches the record.
    TGPPointF &offset = AInfo.Value.Header.OffsetCoef;
    offset.X = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX.Edit, offset.X);
    offset.Y = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY.Edit, offset.Y);
    rec.Transform.Sx = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleX.Edit, rec.Transform.Sx);
    rec.Transform.Sy = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleY.Edit, rec.Transform.Sy);
    rec.Ocupy = cbOcupy->isChecked() ? TVyx4AttachmentsOcupyTypes(OcupySet(atotUp) | OcupySet(atotDown)) : 0;
    rec.bAutoAlign = cbAutoAlign->isChecked();
    ColorBox->GetColor(rec.Color, rec.bAutoColor);
}

bool TVyx4FormEditAttachBranch::Check()
{
    // The scales are checked too: a scale that is no number would otherwise reach the record.
    if (!CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit}))
        return false;
    // Runs only when the numbers are in order, so the user gets one complaint at a time. A voice
    // text in which no symbol is found keeps the form from being accepted.
    if (!AttachBranch_VoiceTextHasSymbols(ledABCText_Voice->text())) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("ABC代码不正确!"), windowTitle());
        return false;
    }
    return true;
}

// Draws the current state without checking it, so it can run at each keystroke without a message
// box. A number that cannot be read falls back to the value of the default record made here.
void TVyx4FormEditAttachBranch::UpdatePreview()
{
    TrecVyx4FormInfo_EditAttachments info;
    // GetInfoFromHMI returns at once for a record that is not a branch, so the default branch has
    // to be made first.
    info.SetToDefaultForAddBranch();
    GetInfoFromHMI(info);
    // A named local, so that it lives until the function ends and covers the drawing. An unnamed
    // temporary would be gone before the next statement.
    const TKvPreviewMeasuringGraphics measuring;
    try {
        HMI_DrawBranchRecordToImage(&imgPreview->Image, info.Value.Branch, true);
    } catch (...) {
        // A voice text the branch cannot lay out leaves an empty preview.
        imgPreview->Image.fill(0xFFFFFFFF);
    }
    // The record is disposed by hand and only after the drawing that uses it. As the handler above
    // takes every exception, this line is also reached when the drawing fails.
    info.Value.MyDispose();
    imgPreview->Changed();
}

// The number half of Check, without the test of the voice text, so the arrows work while the
// melody is still empty.
bool TVyx4FormEditAttachBranch::FieldsHoldNumbers()
{
    return CheckNumericEdits({ledOffsetCoefX.Edit, ledOffsetCoefY.Edit, ledScaleX.Edit, ledScaleY.Edit});
}

// Moves an offset by 0.05 with no limit either way: 0.00 down gives -0.05. An unreadable number in
// another offset or scale field also stops the step.
void TVyx4FormEditAttachBranch::StepOffset(QLineEdit *AEdit, bool bUp)
{
    if (!FieldsHoldNumbers())
        return;
    float v = 0.0f;
    if (TQvMyUtilsVCL::TryReadValue(AEdit->text(), v))
        AEdit->setText(TQvMyUtilsVCL::FormatValue(v + (bUp ? 0.05f : -0.05f), 2));
}

void TVyx4FormEditAttachBranch::StepScale(QLineEdit *AEdit, bool bUp)
{
    if (!FieldsHoldNumbers())
        return;
    float v = 0.0f;
    if (!TQvMyUtilsVCL::TryReadValue(AEdit->text(), v))
        return;
    v += bUp ? 0.05f : -0.05f;
    // The stepper stops at the least scale; a smaller one may still be typed.
    if (v < AttachBranchForm_MinScale - AttachBranchForm_Tolerance)
        return;
    AEdit->setText(TQvMyUtilsVCL::FormatValue(v, 2));
}

void TVyx4FormEditAttachBranch::btnWithinSymbolEditClick()
{
    // Set before accept(), so that the flag is in place when the controls are read into the
    // record.
    FWithinSymbolEdit = true;
    // In-place editing needs a symbol to stand on: an empty pair of accompaniment brackets.
    if (AttachBranchForm_IsBlank(ledABCText_Voice->text()))
        TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText_Voice, QStringLiteral("(  )"));
    accept();
}

// Replaces both texts without asking, so whatever was typed there is gone. The slash at the start
// of the lyrics shows the indent form that LyricsToRecord converts.
void TVyx4FormEditAttachBranch::btnSampleClick()
{
    TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText_Voice, QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
    TQvMyUtilsVCL::LabeledEdit_SetText(ledABCText_Lyrics, QStringLiteral("/春风吹//绿了江南，"));
    UpdatePreview();
}

// Shows fixed text and changes nothing in the form. The hints describe rules that the code here
// relies on: spaces round a parenthesis separate an accompaniment bracket from a slur, and a lyric
// indent may be typed as slashes or full-width spaces. A change to the notation or to the lyric
// conversion has to be carried over here by hand.
void TVyx4FormEditAttachBranch::btnHelpClick()
{
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(
        windowTitle(),
        {QStringLiteral("临时声部的编辑要点："), QStringLiteral("--------------------"),
         QStringLiteral("(1) (标准模式以及扩展模式下)鼠标双击临时声部即可弹出“修改临时声部”对话框进行编辑。"),
         QStringLiteral("(2) 勾选了“自动对齐主声部”之后，临时声部的内部间距将受控于主声部，只能通过调整相应主声部的音符间隔来间接的调整内部音符间隔。"),
         QStringLiteral("(3) 扩展模式下，可以用上下左右方向键或者鼠标拖动来调整临时声部的位置。注意：如果勾选了“自动对齐主声部”，那么将无法调整水平位置。"),
         QStringLiteral("(4) 临时声部不支持强弱记号等Attachments符号，如果需要请另行添加到主声部上面。"), QString(), QString(),
         QStringLiteral("临时声部的旋律的ABC代码要点："), QStringLiteral("--------------------"),
         QStringLiteral("(1) 5d_  --> 代表8分音符的低音5"), QStringLiteral("(2) 3g.  --> 代表4分附点的高音3"),
         QStringLiteral("(4) #4-- --> 代表3拍的#4"),
         QStringLiteral("(5) 6d_2__3__  --> 代表8分音符的低音6，16分音符的中音2和16分音符的中音3"),
         QStringLiteral("(6) [5d7d2]_  --> 代表8分的和弦，由低音5、低音7、中音2组成"),
         QStringLiteral("(7) |  --> 代表小节线(|的两侧尽量有空格)"),
         QStringLiteral("(8) (和)  --> 代表弧线(圆括号的两侧没有空格)"),
         QStringLiteral("(9) (和)  --> 代表伴奏用的圆括号(圆括号的两侧必须有空格)"),
         QStringLiteral("(10) (2_3_)6d  --> 代表、8分的中音2、8分的中音3、4分的低音6。前两个音之间有连线"),
         QStringLiteral("(11) ( 3- | 2- )  --> 伴奏用左圆括号、2拍的中音3、小节线、2拍的中音2、伴奏用的右圆括号"),
         QStringLiteral("(12) {3}5_  --> 代表8分音符的中音5，带有一个中音3的前倚音"), QString(), QString(),
         QStringLiteral("临时声部的歌词的ABC代码要点："), QStringLiteral("--------------------"),
         QStringLiteral("(1) 歌词之间使用定位符/来代表跳过一个音符。"),
         QStringLiteral("(2) 第一个歌词如果不是对应第一个音符，那么请在第一个歌词之前用若干定位符/或者全角空格补上。")});
}
