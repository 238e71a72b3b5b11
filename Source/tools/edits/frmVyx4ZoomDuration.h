// The duration scaling dialog ("调整时值"): double or halve the durations of the selected
// notes (of all notes without a selection). The answer is one byte, 0 to double and 1 to
// halve. Enter and Esc run OK and Cancel and still reach the focused control.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QString>

#include <cstdint>

class KvPictureBox;
class QPlainTextEdit;
class QRadioButton;

class TVyx4FormZoomDuration : public KvModalForm
{
public:
    explicit TVyx4FormZoomDuration(QWidget *AParent = nullptr);

    static constexpr uint8_t Increase = 0;
    static constexpr uint8_t Decrease = 1;

    QRadioButton *rbIncrease = nullptr;
    QRadioButton *rbDecrease = nullptr;
    KvPictureBox *imgOriginal = nullptr;
    KvPictureBox *imgIncrease = nullptr;
    KvPictureBox *imgDecrease = nullptr;
    QPlainTextEdit *memoRemark = nullptr;

    // The example passage as written, doubled and halved.
    static const QString ExampleOriginal;
    static const QString ExampleIncrease;
    static const QString ExampleDecrease;

    static void InitInfo(uint8_t &AInfo) { AInfo = Increase; }
    void SetHMIFromInfo(const uint8_t &AInfo);
    void GetInfoFromHMI(uint8_t &AInfo);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(uint8_t &AInfo) { return KvModalForm::ExecuteWithoutEditType<TVyx4FormZoomDuration>(AInfo); }
};
