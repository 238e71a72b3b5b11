// The paragraph mark dialog: the attributes of the paragraph a Return ends (justification,
// indent, gap after it, page and section break). The style, the control options and the
// forced colour of the caller's record pass through untouched.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Return.h"

class QCheckBox;

struct TrecVyx4FormInfo_EditReturn
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SymbolReturn Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditReturn : public KvModalForm
{
public:
    explicit TVyx4FormEditReturn(QWidget *AParent = nullptr);

    QCheckBox *cbJustifyHorz = nullptr;
    KvNumField ledIndent;
    KvNumField ledParagraphGapCoef;
    QCheckBox *cbNewPage = nullptr;
    QCheckBox *cbJustifyVert = nullptr;
    QCheckBox *cbNewSection = nullptr;
    QPushButton *btnRestoreToDefault = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditReturn &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditReturn &AInfo);
    bool Check() override;

    static bool Execute(TrecVyx4FormInfo_EditReturn &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditReturn>(AInfo);
    }

private:
    void cbNewPageClick();
    void btnRestoreToDefaultClick();
    void StepField(QLineEdit *AEdit, float AStep, int AFracDigits, bool bUp);
};
