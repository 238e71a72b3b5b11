// The arc options dialog: the default shape of slurs and ties, when a round arc turns
// flat, the length that counts as too long, and the vertical gaps of arcs.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class KvRadioGroup;

struct TrecVyx4FormInfo_EditOptions_Arc
{
    TrecVyx4DocOptionsParam_Arc Value;

    // The document's current arc options (the built-in ones are Value.SetToDefault()).
    void SetToDefault() { Value = DocOptions().Param_Arc; }
};

class TVyx4FormEditOptions_Arc : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_Arc(QWidget *AParent = nullptr);

    KvRadioGroup *rdgDefaultShape = nullptr;
    KvRadioGroup *rdgCaseForConvertToFlat = nullptr;
    KvOptionValue lblMaxLengthForConvertToFlat;
    KvOptionValue lblGapCoefY_Arc_Underlay;
    KvOptionValue lblGapCoefY_Arcs;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    static const QString PreviewText;

    // The case shown by an item of "何时从圆顶转换到平顶" and back; a case without an item
    // shows the first, "从不".
    static int CaseToItem(TVyx4CaseForArcConvertToFlat ACase);
    static TVyx4CaseForArcConvertToFlat ItemToCase(int AItem);

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_Arc &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_Arc &AInfo);
    void btnSetToDefaultClick();
    void btnPreviewClick();

    static bool Execute(TrecVyx4FormInfo_EditOptions_Arc &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_Arc>(AInfo);
    }

private:
    void rdgCaseForConvertToFlatClick();
};
