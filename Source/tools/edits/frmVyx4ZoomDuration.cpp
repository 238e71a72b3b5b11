/*
 * Asks in a modal dialog whether durations are to be doubled or halved and hands the answer back
 * as one byte. The constructor sets two radio buttons beside pictures of one sample passage.
 * SetHMIFromInfo turns the byte into a checked button and GetInfoFromHMI turns the checked button
 * back into a byte; the scaling itself is left to the caller.
 */
#include "tools/edits/frmVyx4ZoomDuration.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "tools/edits/KvToolDialogParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The three texts hold the same notes and must be changed together. A "_" halves a note and a "-"
// adds a beat, so "5-" (two beats) becomes "5---" (four) when doubled and "5" (one) when halved.
const QString TVyx4FormZoomDuration::ExampleOriginal = QStringLiteral("1 2_ 3_ 5-");
const QString TVyx4FormZoomDuration::ExampleIncrease = QStringLiteral("1- 2 3 5---");
const QString TVyx4FormZoomDuration::ExampleDecrease = QStringLiteral("1_ 2__ 3__ 5");

TVyx4FormZoomDuration::TVyx4FormZoomDuration(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormZoomDuration"));
    setWindowTitle(QStringLiteral("调整时值"));
    setFixedSize(470, 350);
    auto *gb = new QGroupBox(QStringLiteral("选择操作"), this);
    gb->setGeometry(8, 4, 454, 196);
    auto *lblOriginal = new QLabel(QStringLiteral("假设原谱是这样："), gb);
    lblOriginal->setGeometry(12, 24, 150, 22);
    rbIncrease = new QRadioButton(QStringLiteral("扩大一倍，变成："), gb);
    rbIncrease->setObjectName(QStringLiteral("rbIncrease"));
    rbIncrease->setGeometry(12, 82, 150, 22);
    // Both radio buttons have gb as parent, so Qt keeps them exclusive and checking one clears the
    // other.
    rbIncrease->setChecked(true);
    rbDecrease = new QRadioButton(QStringLiteral("缩小一倍，变成："), gb);
    rbDecrease->setObjectName(QStringLiteral("rbDecrease"));
    rbDecrease->setGeometry(12, 140, 150, 22);

    // The three pictures are drawn once, from their passages, by the snippet painter.
    const auto makePicture = [gb](const char *AName, int ATop, const QString &AText) {
        auto *box = new KvPictureBox(QString::fromLatin1(AName), 270, 50, gb);
        box->move(172, ATop);
        HMI_DrawScoreSnippetToImage(&box->Image, AText, QString(), false, nssNormal, true, 1.0f);
        box->Changed();
        return box;
    };
    // Each picture shares its centre line with its caption: top 10 plus half of 50 equals top 24
    // plus half of 22, both 35.
    imgOriginal = makePicture("imgOriginal", 10, ExampleOriginal);
    imgIncrease = makePicture("imgIncrease", 68, ExampleIncrease);
    imgDecrease = makePicture("imgDecrease", 126, ExampleDecrease);

    memoRemark = KvMakeRemarkMemo(this, QRect(8, 204, 454, 104),
                                  {QStringLiteral("本功能用于将选区内的所有音符的时值缩短一倍或者扩大一倍."),
                                   QStringLiteral("主要用于记谱用途. "), QString(),
                                   QStringLiteral("注意：无选区时针对整个文档进行操作！")});
    btnRemove->hide();
    PlaceButtons(462, 316);
}

void TVyx4FormZoomDuration::SetHMIFromInfo(const uint8_t &AInfo)
{
    // A byte other than Decrease selects doubling, the same answer InitInfo gives.
    TQvMyUtilsVCL::RadioButton_SetChecked(AInfo == Decrease ? rbDecrease : rbIncrease, true);
}

void TVyx4FormZoomDuration::GetInfoFromHMI(uint8_t &AInfo)
{
    AInfo = rbDecrease->isChecked() ? Decrease : Increase;
}

void TVyx4FormZoomDuration::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    KvEnterEscWithoutTakingKey(*this, AKey);
}
