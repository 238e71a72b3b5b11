// The fit factor dialog: how far a line may be stretched to fill the width and a page to
// fill the height, and whether the last line and the last page are stretched at all.
// It edits the parameter record itself; InitInfo fills it from the document options.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QCheckBox;

class TVyx4FormEditOptions_FitFactor : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_FitFactor(QWidget *AParent = nullptr);

    KvOptionValue lblMaxFactorForFitWidth;
    KvOptionValue lblMaxFactorForFitHeight;
    QCheckBox *chkNotFitWidthForLastLine = nullptr;
    QCheckBox *chkNotFitHeightForLastPage = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    // The document's current fit factor.
    static void InitInfo(TrecVyx4DocOptionsParam_FitFactor &AInfo);
    void SetHMIFromInfo(const TrecVyx4DocOptionsParam_FitFactor &AInfo);
    void GetInfoFromHMI(TrecVyx4DocOptionsParam_FitFactor &AInfo);
    void btnSetToDefaultClick();

    static bool Execute(TrecVyx4DocOptionsParam_FitFactor &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_FitFactor>(AInfo);
    }
};
