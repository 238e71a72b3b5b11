// The compound meter dialog: whether 3/8 beats group by the dotted quarter. The preview
// draws a 3/8 bar with the value tried, the document's options put back after each draw.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QCheckBox;

struct TrecVyx4FormInfo_EditOptions_SpecialMeter
{
    TrecVyx4DocOptionsParam_SpecialMeter Value;

    // The document's current value (the built-in one is Value.SetToDefault()).
    void SetToDefault() { Value = DocOptions().Param_SpecialMeter; }
};

class TVyx5FormEditOptions_SpecialMeter : public KvModalForm
{
public:
    explicit TVyx5FormEditOptions_SpecialMeter(QWidget *AParent = nullptr);

    QCheckBox *chkUCDVIs4thDotForMeter38 = nullptr;
    KvPictureBox *imgPreview = nullptr;

    static const QString PreviewText;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_SpecialMeter &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_SpecialMeter &AInfo);
    void btnPreviewClick();

    static bool Execute(TrecVyx4FormInfo_EditOptions_SpecialMeter &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormEditOptions_SpecialMeter>(AInfo);
    }
};
