/*
 * Lets the user choose how bar numbers are placed and styled, and shows the outcome while the
 * settings change. A change of start number, digits, frame, position, scale or the occupying box
 * leads to UpdatePreviews, which reads the controls through GetInfoFromHMI into a fresh record,
 * turns it into text with BarNumberText and draws that text twice. SetHMIFromInfo goes the other
 * way, from record to controls, and ends with the same redraw.
 */
#include "tools/edits/frmVyx4AddBarNumber.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "tools/edits/KvToolDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// UpdatePreviews places the number at basic symbol 1 of this text, so a snippet that begins
// differently may need another index there.
const QString TVyx4FormAddBarNumber::PreviewSnippet = QStringLiteral("| 3_5_ 6_6__5__ |");

namespace {

// A bar number is an ordinary attached text whose content is the "{bny:...}" markup. The caller
// gets a new symbol at each call, so colouring the one for the second preview leaves the first
// preview's symbol alone.
std::unique_ptr<TVyx4Symbol> BarNumber_NewSymbol(const QString &AText)
{
    TrecVyx4SymbolAttachText rec;
    rec.InitializeToNormalText(AText, fuAttachText1, 0);
    return KvNewPreviewSymbol<TVyx4SymbolAttachText>(rec);
}

} // namespace

TVyx4FormAddBarNumber::TVyx4FormAddBarNumber(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormAddBarNumber"));
    setWindowTitle(QStringLiteral("批量添加小节序号"));
    setFixedSize(560, 400);

    auto *gbMode = new QGroupBox(QStringLiteral("模式"), this);
    gbMode->setGeometry(8, 4, 260, 110);
    rbEveryLine = new QRadioButton(QStringLiteral("每行行首"), gbMode);
    rbEveryLine->setObjectName(QStringLiteral("rbEveryLine"));
    rbEveryLine->setGeometry(12, 22, 100, 22);
    rbEveryCount = new QRadioButton(QStringLiteral("每隔"), gbMode);
    rbEveryCount->setObjectName(QStringLiteral("rbEveryCount"));
    rbEveryCount->setGeometry(12, 50, 60, 22);
    // Both radio buttons are children of gbMode, which makes Qt keep them exclusive; checking one
    // clears the other.
    rbEveryCount->setChecked(true);
    sedEveryCount = new QSpinBox(gbMode);
    sedEveryCount->setObjectName(QStringLiteral("sedEveryCount"));
    // The lower bound keeps the interval from being zero; 1 means a number at each measure.
    sedEveryCount->setRange(1, 99);
    sedEveryCount->setValue(5);
    sedEveryCount->setGeometry(72, 50, 56, 22);
    auto *lblMeasures = new QLabel(QStringLiteral("个小节"), gbMode);
    lblMeasures->setGeometry(134, 50, 60, 22);
    auto *lblStart = new QLabel(QStringLiteral("起始："), gbMode);
    lblStart->setGeometry(12, 78, 56, 22);
    sedStart = new QSpinBox(gbMode);
    sedStart->setObjectName(QStringLiteral("sedStart"));
    sedStart->setRange(0, 999);
    sedStart->setValue(1);
    sedStart->setGeometry(72, 78, 56, 22);

    auto *gbStyle = new QGroupBox(QStringLiteral("风格"), this);
    gbStyle->setGeometry(8, 118, 260, 170);
    auto *lblDigits = new QLabel(QStringLiteral("位数："), gbStyle);
    lblDigits->setGeometry(12, 22, 56, 22);
    sedDigitCount = new QSpinBox(gbStyle);
    sedDigitCount->setObjectName(QStringLiteral("sedDigitCount"));
    // A minimum width, not a limit: with 2 digits, 5 becomes 05 and 123 stays 123. Three digits
    // cover the largest start number, 999.
    sedDigitCount->setRange(1, 3);
    sedDigitCount->setValue(2);
    sedDigitCount->setGeometry(72, 22, 56, 22);
    auto *lblFrame = new QLabel(QStringLiteral("边框："), gbStyle);
    lblFrame->setGeometry(12, 50, 56, 22);
    cbbFrameType = new QComboBox(gbStyle);
    cbbFrameType->setObjectName(QStringLiteral("cbbFrameType"));
    // The position in this list is the stored FrameType, so reordering or inserting items changes
    // what existing records mean. Items 0 to 5 are solid and 6 to 11 repeat them dashed: 1 is the
    // slightly rounded rectangle and 7 its dashed form.
    cbbFrameType->addItems({QStringLiteral("矩形"), QStringLiteral("矩形-微圆角"), QStringLiteral("矩形-小圆角"),
                            QStringLiteral("矩形-大圆角"), QStringLiteral("椭圆"), QStringLiteral("圆"),
                            QStringLiteral("矩形-虚线"), QStringLiteral("矩形-微圆角-虚线"),
                            QStringLiteral("矩形-小圆角-虚线"), QStringLiteral("矩形-大圆角-虚线"),
                            QStringLiteral("椭圆-虚线"), QStringLiteral("圆-虚线")});
    cbbFrameType->setCurrentIndex(1);
    cbbFrameType->setGeometry(72, 50, 170, 24);
    lblPosY = KvMakeOptionValue(gbStyle, QStringLiteral("lblPosY"), QStringLiteral("位置："), 12, 80, 60, 0.05f, 2,
                                false, 0.0f, 0.0f, [this] { UpdatePreviews(); });
    lblScaleXY = KvMakeOptionValue(gbStyle, QStringLiteral("lblScaleXY"), QStringLiteral("比例："), 12, 108, 60, 0.05f,
                                   2, false, 0.0f, 0.0f, [this] { UpdatePreviews(); });
    lblPosY.SetValue(-2.0f);
    lblScaleXY.SetValue(1.0f);
    cbOcupy = new QCheckBox(QStringLiteral("占位"), gbStyle);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(12, 136, 80, 22);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(276, 4, 276, 200);
    imgPreview1 = new KvPictureBox(QStringLiteral("imgPreview1"), 100, 70, gbPreview);
    imgPreview1->move(10, 22);
    imgPreview2 = new KvPictureBox(QStringLiteral("imgPreview2"), 256, 96, gbPreview);
    imgPreview2->move(10, 96);

    memoRemark = KvMakeRemarkMemo(this, QRect(276, 208, 276, 150),
                                  {QStringLiteral("1. 本操作针对"), QStringLiteral("选区所在的行"), QStringLiteral("。"),
                                   QString(), QStringLiteral("2. 将会首先删"), QStringLiteral("除已有的小节"),
                                   QStringLiteral("序号。")});
    btnRemove->hide();
    PlaceButtons(552, 366);

    // Connected after the controls exist and hold their first values. UpdatePreviews uses both
    // picture boxes, so a signal from setValue above would otherwise reach it while they are still
    // null. The mode buttons and the interval are not connected, because the previews show just
    // the start number.
    connect(sedStart, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreviews(); });
    connect(sedDigitCount, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePreviews(); });
    connect(cbbFrameType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdatePreviews(); });
    connect(cbOcupy, &QCheckBox::toggled, this, [this] { UpdatePreviews(); });
}

QString TVyx4FormAddBarNumber::BarNumberText(int32_t AStart, int32_t ADigitCount, int32_t AFrameType)
{
    // The precision in "%.*d" pads with zeros on the left: start 7 with 3 digits gives 007. A
    // precision of 0 would print nothing for the number 0, which the lower bound of sedDigitCount
    // rules out for values taken from the dialog.
    return TVyx4SymbolText::GetABCText_BarNumber(QString::asprintf("%.*d", int(ADigitCount), int(AStart)), AFrameType);
}

void TVyx4FormAddBarNumber::SetHMIFromInfo(const TrecVyx4FormInfo_AddBarNumber &AInfo)
{
    TQvMyUtilsVCL::RadioButton_SetChecked(rbEveryLine, AInfo.Mode.bEveryLine);
    TQvMyUtilsVCL::RadioButton_SetChecked(rbEveryCount, !AInfo.Mode.bEveryLine);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedEveryCount, AInfo.Mode.EveryCount);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedStart, AInfo.Mode.Start);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedDigitCount, AInfo.Style.DigitCount);
    lblPosY.SetValue(AInfo.Style.PosYCoef);
    lblScaleXY.SetValue(AInfo.Style.ScaleXY);
    TQvMyUtilsVCL::CheckBox_SetChecked(cbOcupy, AInfo.Style.bOcupy);
    TQvMyUtilsVCL::ComboBox_SetItemIndex(cbbFrameType, AInfo.Style.FrameType);
    // Qt reports a change only when a value really differs, so a record equal to what the controls
    // already show would cause no redraw without this call.
    UpdatePreviews();
}

void TVyx4FormAddBarNumber::GetInfoFromHMI(TrecVyx4FormInfo_AddBarNumber &AInfo)
{
    AInfo.Mode.bEveryLine = rbEveryLine->isChecked();
    AInfo.Mode.EveryCount = sedEveryCount->value();
    AInfo.Mode.Start = sedStart->value();
    AInfo.Style.DigitCount = sedDigitCount->value();
    // Position and scale are read from AInfo as well as written to it, so the caller must pass an
    // initialised record.
    AInfo.Style.PosYCoef = lblPosY.Value(AInfo.Style.PosYCoef);
    AInfo.Style.ScaleXY = lblScaleXY.Value(AInfo.Style.ScaleXY);
    AInfo.Style.bOcupy = cbOcupy->isChecked();
    AInfo.Style.FrameType = cbbFrameType->currentIndex();
}

void TVyx4FormAddBarNumber::UpdatePreviews()
{
    TrecVyx4FormInfo_AddBarNumber info;
    // The defaults come first because GetInfoFromHMI passes the record's present position and
    // scale on to the controls.
    info.SetToDefault();
    GetInfoFromHMI(info);
    const QString text = BarNumberText(info);
    // The lambda borrows text by reference and must not be kept beyond this method.
    ShowSymbolPreview(imgPreview1, [&text] { return BarNumber_NewSymbol(text); });

    // Opaque white wipes the previous picture, which the snippet would otherwise be drawn over.
    imgPreview2->Image.fill(0xFFFFFFFF);
    const TKvPreviewMeasuringGraphics measuring;
    try {
        // Position and scale affect this picture and not the first. With the constructor's values
        // the offset is x 0, y -2.0 and the scale is 1.0 on both axes.
        std::unique_ptr<TVyx4Symbol> symbol = BarNumber_NewSymbol(text);
        symbol->SetColor(0xFF000000);
        TGPRectF rect;
        // Basic symbol 1 is the bar's first note.
        HMI_DrawScoreSnippetWithSymbolToImage_Centered(&imgPreview2->Image, PreviewSnippet, QString(), false,
                                                       nssNormal, symbol.get(), 1, TGPPointF{0.0f, info.Style.PosYCoef},
                                                       TGPPointF{info.Style.ScaleXY, info.Style.ScaleXY}, rect, false);
    } catch (...) {
        // A half-drawn preview would mislead: it stays white.
        imgPreview2->Image.fill(0xFFFFFFFF);
    }
    // Stands after the try block so that the picture box is told of the new image both when the
    // drawing succeeded and when it was wiped.
    imgPreview2->Changed();
}
