// The paper dialog: paper kind and orientation, or a size of one's own, and the four
// margins in whole millimetres. The kind items are matched to the paper sizes by name,
// never by position: the items run A4, B5, A3 and the size enumeration A4, A3, B5.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

struct TVyx4FormEditOptions_SetupPaper
{
    TrecVyx4DocOptionsParam_Paper Value;

    // The built-in paper (210 × 297, 20 mm margins); an editing caller copies the
    // document's paper over it.
    void SetToDefault() { Value.SetToDefault(); }
};

class TVyx4FormSetupPaper : public KvModalForm
{
public:
    explicit TVyx4FormSetupPaper(QWidget *AParent = nullptr);

    KvRadioGroup *rdgPaperSize = nullptr;
    KvRadioGroup *rdgOrientation = nullptr;
    QGroupBox *gbPaperSize = nullptr;
    KvNumField ledWidth;
    KvNumField ledHeight;
    KvNumField ledMarginLeft;
    KvNumField ledMarginRight;
    KvNumField ledMarginTop;
    KvNumField ledMarginBottom;

    // The radio item of a paper size and back (by name).
    static int PaperSizeToItem(TVyx4PaperSize ASize);
    static TVyx4PaperSize ItemToPaperSize(int AItem);

    bool Check() override;
    void SetHMIFromInfo(const TVyx4FormEditOptions_SetupPaper &AInfo);
    void GetInfoFromHMI(TVyx4FormEditOptions_SetupPaper &AInfo);

    static bool Execute(TVyx4FormEditOptions_SetupPaper &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormSetupPaper>(AInfo);
    }

private:
    void rdgPaperClick();
    void udMarginClick(QLineEdit *AEdit, bool bUp);
};
