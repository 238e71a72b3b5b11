/*
 * Lets the user pick a ready-made text and edit it, with a drawing of the result beside it.
 * Choosing a format overwrites the field, and a change of the field redraws the picture.
 * SetTextToHMI fills the dialog and TextFromHMI reads it back from the field alone, so edits made
 * by hand are returned unless another format is chosen after them.
 */
#include "dialogs/KvTitleItemTextBuilder.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

KvTitleItemTextBuilder::KvTitleItemTextBuilder(const QString &AObjectName, const QString &ACaption, int ATitleItem,
                                               const std::vector<TrecKvTitleItemFormat> &AFormats,
                                               const QStringList &ATips, QWidget *AParent)
    : KvModalForm(AParent), FTitleItem(ATitleItem), FFormats(AFormats)
{
    setObjectName(AObjectName);
    setWindowTitle(ACaption);
    const int rows = int(FFormats.size());
    const int listHeight = 30 + rows * 22;
    // The right-hand column ends at 184 + 136 = 320, hence the floor. With 10 formats the list is
    // 250 high and the form 370; with 15 it is 360 and the form 410.
    setFixedSize(760, std::max(listHeight, 320) + 50);

    QStringList captions;
    for (const TrecKvTitleItemFormat &f : FFormats)
        captions << QString::fromUtf16(f.Caption);
    rdgFormat = new KvRadioGroup(QStringLiteral("rdgFormat"), QStringLiteral("格式"), this);
    rdgFormat->SetItems(captions, 1);
    rdgFormat->setGeometry(8, 4, 400, listHeight);
    // Chosen before the signals are connected, so the field stays empty until SetTextToHMI runs
    // the handler.
    rdgFormat->SetItemIndex(0);

    (new QLabel(QStringLiteral("ABC代码："), this))->setGeometry(418, 8, 100, 22);
    ledFinalText = new QLineEdit(this);
    ledFinalText->setObjectName(QStringLiteral("ledFinalText"));
    ledFinalText->setGeometry(418, 30, 334, 24);

    auto *gbTips = new QGroupBox(QStringLiteral("说明"), this);
    gbTips->setGeometry(418, 62, 334, 116);
    memTips = new QPlainTextEdit(gbTips);
    memTips->setObjectName(QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setPlainText(ATips.join(QLatin1Char('\n')));
    memTips->setGeometry(8, 20, 318, 88);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(418, 184, 334, 136);
    imgPreview = new KvPictureBox(QStringLiteral("imgPreview"), 314, 104, gbPreview);
    imgPreview->move(10, 22);

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter, which is passed
    // on here, would press it.
    btnPreview->setAutoDefault(false);
    btnRemove->hide();
    PlaceButtons(752, height() - 36);
    btnPreview->setGeometry(418, height() - 36, 75, 25);

    connect(rdgFormat, &KvRadioGroup::ItemIndexChanged, this, [this] { rdgFormatClick(); });
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

void KvTitleItemTextBuilder::rdgFormatClick()
{
    const int index = rdgFormat->ItemIndex();
    const QString text =
        index >= 0 && index < int(FFormats.size()) ? QString::fromUtf16(FFormats[size_t(index)].Text) : QString();
    // An index outside the list clears the field. The preview is redrawn explicitly because
    // QLineEdit sends no textChanged when the new text equals the old.
    TQvMyUtilsVCL::LabeledEdit_SetText(ledFinalText, text);
    UpdatePreview();
}

void KvTitleItemTextBuilder::SetTextToHMI(const QString &AText)
{
    TQvMyUtilsVCL::LabeledEdit_SetText(ledFinalText, AText);
    rdgFormatClick();
}

QString KvTitleItemTextBuilder::TextFromHMI() const { return ledFinalText->text(); }

void KvTitleItemTextBuilder::UpdatePreview() { HMI_ShowTitleItemPreview(imgPreview, FTitleItem, TextFromHMI()); }

void KvTitleItemTextBuilder::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    // The key goes on to the control after the button has run.
    uint16_t key = AKey;
    // The base class zeroes the copy when it takes Enter or Esc, so AKey keeps its value for the
    // caller.
    KvModalForm::FormKeyDown(key, AShift);
}
