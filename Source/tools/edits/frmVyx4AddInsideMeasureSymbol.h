// The inside-measure symbol dialog ("转换成小节内部符号"): the caret's measure becomes a
// multi-measure rest, a free rest or a measure repeat, written as a special text whose
// count the user picks. Enter and Esc run OK and Cancel and still reach the focused control.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QString>

class KvPictureBox;
class KvRadioGroup;
class QPlainTextEdit;
class QSpinBox;

struct TrecVyx4FormInfo_AddInsideMeasureSymbol
{
    int32_t AType = 0; // 0 multi-measure rest, 1 free rest, 2 measure repeat
    QString AText;     // the count shown in the symbol, as decimal text

    void SetToDefault()
    {
        AType = 0;
        AText.clear();
    }
    // The special text the caller attaches: "{ims:type,20.0,count}".
    QString GetABCText() const;
};

class TVyx4FormAddInsideMeasureSymbol : public KvModalForm
{
public:
    explicit TVyx4FormAddInsideMeasureSymbol(QWidget *AParent = nullptr);

    KvRadioGroup *rdgSelectType = nullptr;
    QSpinBox *sedCount = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;
    QPlainTextEdit *memoRemark = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_AddInsideMeasureSymbol &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_AddInsideMeasureSymbol &AInfo);
    void UpdatePreview();
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(TrecVyx4FormInfo_AddInsideMeasureSymbol &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormAddInsideMeasureSymbol>(AInfo);
    }
};
