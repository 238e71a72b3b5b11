/*
 * Holds the running options on trial values just long enough to draw two previews of the main
 * digits. A change of face, height or width ratio leads to btnPreviewClick, which reads the
 * controls through GetInfoFromHMI, writes the result into DocOptions() and rebuilds the note-style
 * table before drawing. The options and the table are shared with the rest of the program, so
 * local guard objects bring both back when the drawing ends, and their order of declaration
 * matters. SetHMIFromInfo goes the other way, from a record to the controls.
 */
#include "tools/options/frmVyx4EditNoteFonts.h"

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// The longer text is drawn into the 246 by 80 box, the single digit into the 80 by 80 one.
const QString TVyx4FormEditNoteFonts::PreviewText = QStringLiteral("1dd._2d__ 3__4g__5gg__6gg__ 7-");
const QString TVyx4FormEditNoteFonts::PreviewDigitText = QStringLiteral("3");

namespace {
// Rebuilds the note-style table when it ends: declared before the options guard, it runs
// after the options are back, so the table follows the document's own digits again.
class TNoteFonts_TableRebuild
{
public:
    // Declaring the copy constructor, even as deleted, suppresses the implicit default
    // constructor, so it has to be asked for here.
    TNoteFonts_TableRebuild() = default;
    ~TNoteFonts_TableRebuild()
    {
        // A destructor is noexcept by default: an exception leaving it would end the program, also
        // while another one is already unwinding out of the preview.
        try {
            PureNoteStyle_SetupAll();
        } catch (...) {
        }
    }
    // A copy would rebuild the table at its own end too, perhaps while the trial values are still
    // in the options.
    TNoteFonts_TableRebuild(const TNoteFonts_TableRebuild &) = delete;
    TNoteFonts_TableRebuild &operator=(const TNoteFonts_TableRebuild &) = delete;
};
} // namespace

TVyx4FormEditNoteFonts::TVyx4FormEditNoteFonts(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditNoteFonts"));
    setWindowTitle(QStringLiteral("设置音符字体"));
    setFixedSize(470, 250);

    auto *gbFace = new QGroupBox(QStringLiteral("字型"), this);
    gbFace->setGeometry(8, 4, 180, 56);
    cmbFace = new QComboBox(gbFace);
    cmbFace->setObjectName(QStringLiteral("cmbFace"));
    // The item order has to follow the ordinals of TVyx4DigitFace, because the face is cast to an
    // index and the index turned back into a face.
    cmbFace->addItems({QStringLiteral("标准"), QStringLiteral("典雅"), QStringLiteral("端庄"), QStringLiteral("手写")});
    cmbFace->setGeometry(8, 22, 160, 24);
    ledHeight = KvMakeNumField(this, QStringLiteral("ledHeight"), QStringLiteral("udHeight"), QStringLiteral("大小："),
                               12, 72, 60, 80);
    ledWHRatio = KvMakeNumField(this, QStringLiteral("ledWHRatio"), QStringLiteral("udWHRatio"),
                                QStringLiteral("宽高比："), 12, 104, 60, 80);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(196, 4, 266, 196);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 246, 80, gb);
    imgPreview->move(10, 22);
    imgPreviewDigit = new KvPictureBox(QStringLiteral("imgPreviewDigit"), 80, 80, gb);
    imgPreviewDigit->move(93, 108);

    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 214, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    PlaceButtons(462, 214);

    // Connected last on purpose: adding the first item to an empty combo box already changes its
    // index, and btnPreviewClick uses both picture boxes without a null check.
    const auto redraw = [this] { btnPreviewClick(); };
    connect(cmbFace, qOverload<int>(&QComboBox::currentIndexChanged), this, redraw);
    connect(ledHeight.Edit, &QLineEdit::textChanged, this, redraw);
    connect(ledWHRatio.Edit, &QLineEdit::textChanged, this, redraw);
    // An arrow works in steps of 0.05 with two decimals between 2.0 and 6.0. Check looks at both
    // fields, so bad text in the ratio also stops the height arrow.
    ledHeight.UpDown->OnClick = [this](bool bUp) {
        if (!Check())
            return;
        TQvMyUtilsVCL::LabeledEdit_AdjustValue(ledHeight.Edit, 0.05f, 2, !bUp, 2.0f, 6.0f);
        // Drawn explicitly, so the preview does not depend on the helper making the edit emit
        // textChanged.
        btnPreviewClick();
    };
    ledWHRatio.UpDown->OnClick = [this](bool bUp) {
        if (!Check())
            return;
        TQvMyUtilsVCL::LabeledEdit_AdjustValue(ledWHRatio.Edit, 0.05f, 2, !bUp, 0.5f, 1.5f);
        btnPreviewClick();
    };
}

bool TVyx4FormEditNoteFonts::Check()
{
    return CheckNumericEdits({ledHeight.Edit, ledWHRatio.Edit});
}

// Setting a control may already trigger a redraw from a mix of old and new values; the closing
// call draws once more with the full set.
void TVyx4FormEditNoteFonts::SetHMIFromInfo(const TrecVyx4FormInfo_EditNoteFonts &AInfo)
{
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cmbFace, int(AInfo.Value.Face));
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledHeight.Edit, AInfo.Value.Height, 2);
    TQvMyUtilsVCL::LabeledEdit_SetValue(ledWHRatio.Edit, AInfo.Value.WHRatio, 2);
    btnPreviewClick();
}

// Starts from the document's digits, so a face index that names no face, such as -1, leaves the
// document's face in place. Height and ratio fall back to the fixed 3.0 and 0.8 instead.
void TVyx4FormEditNoteFonts::GetInfoFromHMI(TrecVyx4FormInfo_EditNoteFonts &AInfo)
{
    AInfo.SetToDefault();
    TVyx4DigitFace face = AInfo.Value.Face;
    if (EnumFromOrd(cmbFace->currentIndex(), face))
        AInfo.Value.Face = face;
    AInfo.Value.Height = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledHeight.Edit, 3.0f);
    AInfo.Value.WHRatio = TQvMyUtilsVCL::LabeledEdit_GetValue_Single(ledWHRatio.Edit, 0.8f);
}

void TVyx4FormEditNoteFonts::btnSetToDefaultClick()
{
    TrecVyx4FormInfo_EditNoteFonts info;
    // Resets Value itself for the built-in digits; info.SetToDefault() would load the document's
    // current ones. Nothing but the controls changes here.
    info.Value.SetToDefault();
    SetHMIFromInfo(info);
}

void TVyx4FormEditNoteFonts::btnPreviewClick()
{
    imgPreview->Image.fill(0xFFFFFFFF);
    imgPreviewDigit->Image.fill(0xFFFFFFFF);
    try {
        // Locals end in reverse order: measuring first, then the options guard, then the rebuild.
        // After an exception they have ended before the catch block runs, so it only has to blank
        // the boxes.
        const TNoteFonts_TableRebuild rebuild;
        const KvDocOptionsPreviewGuard guard;
        const TKvPreviewMeasuringGraphics measuring;
        TrecVyx4FormInfo_EditNoteFonts info;
        GetInfoFromHMI(info);
        DocOptions().Param_MainDigit = info.Value;
        // Has to stand between the assignment and the drawing. With 3.0 in the document and 4.00
        // in the field, this call builds the table for 4.0 and the one in the rebuild object's
        // destructor for 3.0 again.
        PureNoteStyle_SetupAll();
        HMI_DrawScoreSnippetToImage_Fit(&imgPreview->Image, PreviewText, QString(), false, nssNormal);
        HMI_DrawScoreSnippetToImage_Fit(&imgPreviewDigit->Image, PreviewDigitText, QString(), false, nssNormal);
    } catch (...) {
        // Half a drawing would mislead: the boxes stay white and the dialog goes on.
        imgPreview->Image.fill(0xFFFFFFFF);
        imgPreviewDigit->Image.fill(0xFFFFFFFF);
    }
    // Outside the try, so the boxes are told of their new content whether it is a drawing or plain
    // white.
    imgPreview->Changed();
    imgPreviewDigit->Changed();
}
