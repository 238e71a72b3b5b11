// The articulation (technique mark) dialog: the mark from a list; nothing else of the
// record changes. Remove is offered for a change.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Articulation.h"

class KvPictureBox;
class KvRadioGroup;

struct TrecVyx4FormInfo_EditArticulation
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SymbolArticulation Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditArticulation : public KvModalForm
{
public:
    explicit TVyx4FormEditArticulation(QWidget *AParent = nullptr);

    KvRadioGroup *rdgType = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditArticulation &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditArticulation &AInfo);
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditArticulation &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditArticulation>(AInfo);
    }
};
