// The operation hint window: an explanation or confirmation a command shows before or
// after it acts, shown by the kind's show mode (always, once per run, never). The texts,
// buttons and default answers come from the hint table of the core. The window runs
// through the dialog seam, so tests answer it without a click.
#pragma once

#include "core/OperationHint.Data.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TVyx4FormOperationHint : public QDialog
{
public:
    explicit TVyx4FormOperationHint(QWidget *AParent = nullptr);

    QLabel *lblHint = nullptr;
    QGroupBox *gbHint = nullptr;
    QPlainTextEdit *memHint = nullptr;
    QComboBox *cbbShowMode = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnYes = nullptr;
    QPushButton *btnNo = nullptr;
    QPushButton *btnOK = nullptr;

    TVyx4OperationHintType FHintType = ofhtCheckHealthWhenExport;
    TrecVyx4OperationHintData FOperationHintData;

    // Shows FOperationHintData: the kind's show mode, the text and the button layout.
    void SetHMIFromHintData();
    void SetHMIShowMode();
    // The chosen show mode is stored for the kind in the application options at once.
    void cbbShowModeSelect();

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
};

// True when the user answered OK or Yes; the kind's default answer when the hint is not
// shown. AExtra goes into the text of the kinds that carry one.
bool OperationHint_Show(TVyx4OperationHintType AType, const QString &AExtra);

// Whether the kind's window was shown in this run; the flags are never stored.
bool OperationHint_WasShown(TVyx4OperationHintType AType);
// Forgets which kinds were shown, as at program start.
void OperationHint_ResetShownFlags();
