/*
 * Lets the user choose a tuplet number and the count of duration lines, and shows what they mean
 * for the selection. SetHMIFromInfo keeps the selection's text and meter in FABCText and FMeter,
 * which the later recalculations read. A change in either spin box runs
 * UpdateTotalDurationAndPreview, which computes the reference duration from the numbers and the
 * meter, then draws the selection's text with the tuplet applied. GetInfoFromHMI hands back the
 * two numbers.
 */
#include "tools/edits/frmVyx4AddTupletArc.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

void TrecVyx4FormInfo_AddTupletArc::SetToDefault()
{
    Meter = TrecVyx4Meter::Create(4, 4);
    UnderlineCount = 1;
    TupletNumber = 3;
    ABCText.clear();
}

TVyx4FormAddTupletArc::TVyx4FormAddTupletArc(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormAddTupletArc"));
    setWindowTitle(QStringLiteral("设置多连音"));
    setFixedSize(470, 250);
    // Gives the duration calculation a plain 4/4 until SetHMIFromInfo supplies the meter of the
    // selection.
    FMeter = TrecVyx4Meter::Create(4, 4);

    // The signal is connected after setRange and setValue, so creating a spin box cannot call the
    // update while the labels and the picture are still null.
    const auto makeSpin = [this](const char *AName, const QString &ACaption, int ATop, int AMin, int AMax, int AValue) {
        auto *caption = new QLabel(ACaption, this);
        caption->setGeometry(12, ATop, 96, 22);
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(AName));
        spin->setRange(AMin, AMax);
        spin->setValue(AValue);
        spin->setGeometry(108, ATop, 60, 22);
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdateTotalDurationAndPreview(); });
        return spin;
    };
    // The ranges 2 to 32 and 0 to 4 match the cases in GetTotalDuration, so the spin boxes never
    // lead to its zero results.
    sedTupletNumber = makeSpin("sedTupletNumber", QStringLiteral("连音数："), 12, 2, 32, 3);
    sedUnderlineCount = makeSpin("sedUnderlineCount", QStringLiteral("减时线数量："), 42, 0, 4, 1);

    auto *lblTotalCaption = new QLabel(QStringLiteral("参考总时值："), this);
    lblTotalCaption->setGeometry(200, 12, 96, 22);
    lblTotalDuration = new QLabel(this);
    lblTotalDuration->setObjectName(QStringLiteral("lblTotalDuration"));
    lblTotalDuration->setGeometry(296, 12, 50, 22);
    auto *lblUnit = new QLabel(QStringLiteral("拍(4th)"), this);
    lblUnit->setGeometry(346, 12, 60, 22);
    auto *lblMeterCaption = new QLabel(QStringLiteral("当前拍号："), this);
    lblMeterCaption->setGeometry(200, 42, 96, 22);
    lblCurrMeter = new QLabel(this);
    lblCurrMeter->setObjectName(QStringLiteral("lblCurrMeter"));
    lblCurrMeter->setGeometry(296, 42, 60, 22);

    auto *gb = new QGroupBox(QStringLiteral("预览"), this);
    gb->setGeometry(8, 74, 454, 130);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 434, 98, gb);
    imgPreview->move(10, 22);
    btnRemove->hide();
    PlaceButtons(462, 216);
}

float TVyx4FormAddTupletArc::GetTotalDuration(int32_t AUnderlineCount, int32_t ATupletNumber,
                                              const TrecVyx4Meter &AMeter)
{
    float base = 0.0f;
    // The note length in quarter notes; each further line halves it. A count outside 0 to 4 ends
    // the calculation with 0.
    switch (AUnderlineCount) {
    case 0: base = 1.0f; break;
    case 1: base = 0.5f; break;
    case 2: base = 0.25f; break;
    case 3: base = 0.125f; break;
    case 4: base = 0.0625f; break;
    default: return 0.0f;
    }
    // The largest power of two not above the number: the notes of the tuplet stand in for
    // that many notes of the written length. 32 is the spin's top and follows the same rule.
    float multiplier = 0.0f;
    if (ATupletNumber >= 2 && ATupletNumber <= 3)
        multiplier = 2.0f;
    else if (ATupletNumber >= 4 && ATupletNumber <= 7)
        multiplier = 4.0f;
    else if (ATupletNumber >= 8 && ATupletNumber <= 15)
        multiplier = 8.0f;
    else if (ATupletNumber >= 16 && ATupletNumber <= 31)
        multiplier = 16.0f;
    else if (ATupletNumber == 32)
        multiplier = 32.0f;
    else
        return 0.0f;
    float total = base * multiplier;
    // Looks at the denominator alone, so 3/8 and 6/8 are treated alike, and a denominator of 16
    // keeps the plain total.
    if (AMeter.FenMu == 8)
        total *= 1.5f;
    return total;
}

QString TVyx4FormAddTupletArc::PreviewText(const QString &AABCText, int32_t AUnderlineCount, int32_t ATupletNumber)
{
    // Starts out empty, so if the helper writes nothing the caller sees an empty text and draws no
    // score.
    QString text;
    ABCText_AddTupletArc_ForPreview(AABCText, AUnderlineCount, text, ATupletNumber);
    return text;
}

void TVyx4FormAddTupletArc::UpdateTotalDurationAndPreview()
{
    const float total = GetTotalDuration(sedUnderlineCount->value(), sedTupletNumber->value(), FMeter);
    lblTotalDuration->setText(QString::asprintf("%.2f", double(total)));
    // Painted white before the text is checked, so an empty text leaves a blank picture and not
    // the previous score.
    imgPreview->Image.fill(0xFFFFFFFF);
    const QString text = PreviewText(FABCText, sedUnderlineCount->value(), sedTupletNumber->value());
    if (!text.isEmpty())
        HMI_DrawScoreSnippetToImage(&imgPreview->Image, text, QString(), false, nssNormal, true, 1.5f);
    // Told last, once the picture's content is final, and also when no score was drawn.
    imgPreview->Changed();
}

void TVyx4FormAddTupletArc::SetHMIFromInfo(const TrecVyx4FormInfo_AddTupletArc &AInfo)
{
    // The text and the meter must be in place before the spin boxes are set, because a changed
    // value can run the update at once, and that would work with the old selection.
    FABCText = AInfo.ABCText;
    FMeter = AInfo.Meter;
    TQvMyUtilsVCL::SpinEdit_SetValue(sedUnderlineCount, AInfo.UnderlineCount);
    TQvMyUtilsVCL::SpinEdit_SetValue(sedTupletNumber, AInfo.TupletNumber);
    lblCurrMeter->setText(QStringLiteral("%1/%2").arg(FMeter.FenZi).arg(FMeter.FenMu));
    // Needed when the record holds the numbers already shown: the spin boxes then send no signal,
    // yet the text and meter may be new.
    UpdateTotalDurationAndPreview();
}

void TVyx4FormAddTupletArc::GetInfoFromHMI(TrecVyx4FormInfo_AddTupletArc &AInfo)
{
    AInfo.SetToDefault();
    AInfo.TupletNumber = sedTupletNumber->value();
    AInfo.UnderlineCount = sedUnderlineCount->value();
}
