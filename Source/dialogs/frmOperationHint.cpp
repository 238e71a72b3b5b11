/*
 * Shows a modal hint and turns the answer into a bool, or answers by itself when the hint is
 * suppressed. OperationHint_Show looks up the kind's data, weighs its show mode against the flags
 * of this run, then fills and runs the form. The form's combo box writes to the same option array
 * that OperationHint_Show reads, so a new choice governs the next call for that kind. The shown
 * flags are separate from the modes and are shared by the free functions.
 */
#include "dialogs/frmOperationHint.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvDialogSeam.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// All flags start as false. The reference gives callers the one shared array, so writes through it
// last until the reset.
std::array<bool, OperationHintTypeCount> &OperationHint_ShownFlags()
{
    static std::array<bool, OperationHintTypeCount> flags{};
    return flags;
}

// The count itself is out of range: the arrays indexed by kind end at count - 1.
bool OperationHint_InRange(TVyx4OperationHintType AType)
{
    return int(AType) < OperationHintTypeCount;
}

} // namespace

TVyx4FormOperationHint::TVyx4FormOperationHint(QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FormOperationHint"));
    setWindowTitle(QStringLiteral("操作提示"));
    setModal(true);
    setFixedSize(400, 330);

    lblHint = new QLabel(QStringLiteral("此提示："), this);
    lblHint->setGeometry(12, 268, 60, 22);
    gbHint = new QGroupBox(this);
    gbHint->setGeometry(8, 6, 384, 252);
    memHint = new QPlainTextEdit(gbHint);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    auto *layout = new QVBoxLayout(gbHint);
    layout->addWidget(memHint);

    cbbShowMode = new QComboBox(this);
    cbbShowMode->setObjectName(QStringLiteral("cbbShowMode"));
    // The item order has to match the ordinals of the show modes, because the index is converted
    // to a mode and back without a table.
    cbbShowMode->addItems({QStringLiteral("始终显示"), QStringLiteral("仅此一次"), QStringLiteral("不再显示")});
    cbbShowMode->setGeometry(72, 268, 96, 24);
    // activated fires on a user's choice only, so the setCurrentIndex call in SetHMIShowMode does
    // not write the mode back to the options.
    connect(cbbShowMode, qOverload<int>(&QComboBox::activated), this, [this](int) { cbbShowModeSelect(); });

    const auto makeButton = [this](const char *AName, const QString &ACaption) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QString::fromLatin1(AName));
        b->resize(90, 28);
        // Without this a focused button would take Enter as its own click; now the key reaches
        // keyPressEvent, which accepts even while Cancel has the focus.
        b->setAutoDefault(false);
        return b;
    };
    btnCancel = makeButton("btnCancel", QStringLiteral("取消"));
    btnYes = makeButton("btnYes", QStringLiteral("是"));
    btnNo = makeButton("btnNo", QStringLiteral("否"));
    btnOK = makeButton("btnOK", QStringLiteral("确定"));
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TVyx4FormOperationHint::SetHMIFromHintData()
{
    SetHMIShowMode();
    memHint->setPlainText(FOperationHintData.strHint);
    // Centres the 28 high buttons on the 24 high combo box: with the box at y 268 they start at
    // 266, and both have their middle at 280.
    const int top = cbbShowMode->y() - 2;
    const auto place = [top](QPushButton *AButton, int ALeft) {
        AButton->move(ALeft, top);
        AButton->setVisible(true);
    };
    switch (FOperationHintData.Buttons) {
    case ohobYesNo:
        btnCancel->setVisible(false);
        btnOK->setVisible(false);
        place(btnYes, 180);
        place(btnNo, 294);
        break;
    case ohobOkCancel:
        btnNo->setVisible(false);
        btnYes->setVisible(false);
        place(btnOK, 237);
        place(btnCancel, 294);
        break;
    // Shares the default branch, so an unknown button set still leaves one button to close the
    // window.
    case ohobOK:
    default:
        btnCancel->setVisible(false);
        btnYes->setVisible(false);
        btnNo->setVisible(false);
        place(btnOK, 220);
        break;
    }
}

void TVyx4FormOperationHint::SetHMIShowMode()
{
    if (!OperationHint_InRange(FHintType))
        return;
    const int mode = int(ApplicationOptions().OperationHintShowModeArray[FHintType]);
    // An ordinal beyond ohosmNever is displayed as "always", which agrees with the default branch
    // in OperationHint_Show.
    cbbShowMode->setCurrentIndex(mode <= int(ohosmNever) ? mode : int(ohosmAlways));
}

void TVyx4FormOperationHint::cbbShowModeSelect()
{
    TVyx4OperationHintOption_ShowMode mode = ohosmAlways;
    // The option changes only if both tests pass; the initial ohosmAlways is not stored in place
    // of a failed conversion.
    if (OperationHint_InRange(FHintType) && OperationHint_ShowModeFromOrdinal(cbbShowMode->currentIndex(), mode))
        ApplicationOptions().OperationHintShowModeArray[FHintType] = mode;
}

void TVyx4FormOperationHint::keyPressEvent(QKeyEvent *AEvent)
{
    // Enter answers OK (Yes) and Esc Cancel (No), whatever buttons are shown.
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        // This holds for a hint with OK alone too: Esc closes it with Rejected and
        // OperationHint_Show returns false.
        reject();
        return;
    default:
        QDialog::keyPressEvent(AEvent);
    }
}

bool OperationHint_Show(TVyx4OperationHintType AType, const QString &AExtra)
{
    const TrecVyx4OperationHintData *data = OperationHint_GetDataPtr(AType);
    // A kind without data answers false here, before AType is used as an index into the option and
    // flag arrays.
    if (!data)
        return false;
    bool bShow = true;
    switch (ApplicationOptions().OperationHintShowModeArray[AType]) {
    case ohosmOnce:
        // The flag is set by a showing in whatever mode, so a kind seen under "always" and then
        // switched to "once" stays silent for the rest of the run.
        bShow = !OperationHint_ShownFlags()[AType];
        break;
    case ohosmNever:
        bShow = false;
        break;
    default:
        break;
    }
    if (!bShow)
        return data->DefaultModalResult;

    // The extra text has to be in the table before the entry is copied into the form two
    // statements below; the other way round the window would show the earlier text.
    OperationHint_SetData(AType, AExtra);
    TVyx4FormOperationHint form;
    form.FHintType = AType;
    form.FOperationHintData = *OperationHint_GetDataPtr(AType);
    form.SetHMIFromHintData();
    // Set before the window runs, so the kind counts as shown while it is open and also after a
    // Cancel.
    OperationHint_ShownFlags()[AType] = true;
    return KvExecModal(form) == QDialog::Accepted;
}

bool OperationHint_WasShown(TVyx4OperationHintType AType)
{
    return OperationHint_InRange(AType) && OperationHint_ShownFlags()[AType];
}

void OperationHint_ResetShownFlags()
{
    OperationHint_ShownFlags().fill(false);
}
