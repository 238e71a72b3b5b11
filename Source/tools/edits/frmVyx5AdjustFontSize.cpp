/*
 * Shows three font sizes with buttons to change them while the window stays open. A click only
 * posts a numbered message to the host; the new sizes appear when UpdateHMI is called on the
 * window found through the global pointer. Execute therefore sets that pointer and fills the
 * labels before it enters the modal loop, and clears the pointer afterwards.
 */
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

QPointer<TFormVyx5AdjustFontSize> FormVyx5AdjustFontSize;

TFormVyx5AdjustFontSize::TFormVyx5AdjustFontSize(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormVyx5AdjustFontSize"));
    setWindowTitle(QStringLiteral("调整字体大小"));
    setFixedSize(330, 170);

    // The button and label parameters are references to the member pointers, so each call fills
    // three members. Rows are 36 apart starting at 12, which gives tops of 12, 48 and 84 and
    // leaves room for the check box at 124.
    const auto makeRow = [this](int ARow, const char *AUp, const QString &AUpCaption, const char *ADown,
                                const QString &ADownCaption, const char *ALabel, QToolButton *&AUpButton,
                                QToolButton *&ADownButton, QLabel *&ASizeLabel) {
        const int top = 12 + ARow * 36;
        ASizeLabel = new QLabel(this);
        ASizeLabel->setObjectName(QString::fromLatin1(ALabel));
        ASizeLabel->setGeometry(12, top, 130, 26);
        AUpButton = new QToolButton(this);
        AUpButton->setObjectName(QString::fromLatin1(AUp));
        AUpButton->setText(AUpCaption);
        AUpButton->setGeometry(146, top, 82, 26);
        ADownButton = new QToolButton(this);
        ADownButton->setObjectName(QString::fromLatin1(ADown));
        ADownButton->setText(ADownCaption);
        ADownButton->setGeometry(236, top, 82, 26);
    };
    makeRow(0, "sbtnNoteSizeIncrease", QStringLiteral("增大音符"), "sbtnNoteSizeDecrease", QStringLiteral("减小音符"),
            "lblNoteSize", sbtnNoteSizeIncrease, sbtnNoteSizeDecrease, lblNoteSize);
    makeRow(1, "sbtnLyricSizeIncrease", QStringLiteral("增大歌词"), "sbtnLyricSizeDecrease", QStringLiteral("减小歌词"),
            "lblLyricSize", sbtnLyricSizeIncrease, sbtnLyricSizeDecrease, lblLyricSize);
    makeRow(2, "sbtnTitleSizeIncrease", QStringLiteral("增大标题"), "sbtnTitleSizeDecrease", QStringLiteral("减小标题"),
            "lblTitleSize", sbtnTitleSizeIncrease, sbtnTitleSizeDecrease, lblTitleSize);
    cbLockNotePos = new QCheckBox(QStringLiteral("调整音符大小时锁定音符位置"), this);
    cbLockNotePos->setObjectName(QStringLiteral("cbLockNotePos"));
    cbLockNotePos->setGeometry(12, 124, 300, 24);

    // The window is closed by its close box, Enter or Esc; it has no button row.
    btnOK->hide();
    btnRemove->hide();
    btnCancel->hide();

    // The position in this list is the command number the host receives, from 0 for larger notes
    // to 5 for a smaller title. Reordering the list would change what the buttons do. The lambda
    // captures the number by value, so each button keeps its own.
    int button = 0;
    for (QToolButton *b : {sbtnNoteSizeIncrease, sbtnNoteSizeDecrease, sbtnLyricSizeIncrease, sbtnLyricSizeDecrease,
                           sbtnTitleSizeIncrease, sbtnTitleSizeDecrease}) {
        connect(b, &QToolButton::clicked, this, [this, button] { ButtonClick(button); });
        ++button;
    }
}

void TFormVyx5AdjustFontSize::ButtonClick(int AButton)
{
    // The check box is read at the moment of the click, and its state goes along with all six
    // commands, not just the two for notes.
    KvPostToHost(new plat::shell::UserMessageEvent(plat::shell::msg::MyWM_AdjustFontSize_ButtonClick, AButton,
                                                   cbLockNotePos->isChecked() ? 1 : 0));
}

void TFormVyx5AdjustFontSize::UpdateHMI()
{
    // The sizes are read from the shared options on each call and shown with two decimals, so 10.5
    // appears as 10.50.
    lblNoteSize->setText(QStringLiteral("音符大小：%1").arg(double(DocOptions().Param_MainDigit.Height), 0, 'f', 2));
    lblLyricSize->setText(QStringLiteral("歌词大小：%1").arg(double(MusicFont().GetFontSize_Lyric()), 0, 'f', 2));
    lblTitleSize->setText(QStringLiteral("标题大小：%1").arg(double(MusicFont().GetFontSize_TitleTitle()), 0, 'f', 2));
}

void TFormVyx5AdjustFontSize::FormKeyDown(uint16_t &AKey, TShiftState AShift)
{
    (void)AShift;
    // 13 is Enter and 27 is Esc. Both accept, because the clicks have already been posted and
    // there is nothing left to cancel. Zeroing AKey marks the key as taken.
    if (AKey == 13 || AKey == 27) {
        AKey = 0;
        accept();
    }
}

bool TFormVyx5AdjustFontSize::Execute()
{
    TFormVyx5AdjustFontSize form;
    FormVyx5AdjustFontSize = &form;
    // Declared after form, so it is destroyed first: the global pointer is null before the window
    // starts to go, on every way out of this function.
    struct Clear
    {
        ~Clear() { FormVyx5AdjustFontSize = nullptr; }
    } clear;
    form.UpdateHMI();
    return KvModalForm_Run(form) == QDialog::Accepted;
}
