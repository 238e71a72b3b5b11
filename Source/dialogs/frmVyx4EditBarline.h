// The barline dialog: the barline style from a list; nothing else of the record changes.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"

class KvPictureBox;
class KvRadioGroup;

// What the dialog is filled from and writes back to; a new one stands for an insertion.
struct TrecVyx4FormInfo_EditBarline
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SymbolBarline Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditBarline : public KvModalForm
{
public:
    explicit TVyx4FormEditBarline(QWidget *AParent = nullptr);

    KvRadioGroup *rdgStyle = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditBarline &AInfo);
    // Writes the edit type, and the style when a listed row is chosen. The other fields of
    // AInfo.Value keep what the caller put there.
    void GetInfoFromHMI(TrecVyx4FormInfo_EditBarline &AInfo);
    // Built from the form's present state, not from the record it was opened with.
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditBarline &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditBarline>(AInfo);
    }
};
