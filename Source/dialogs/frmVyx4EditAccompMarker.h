// The accompaniment-marker dialog: the start or the end of an accompaniment passage. The
// record comes back reset to its defaults with the chosen kind.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"

class KvPictureBox;
class KvRadioGroup;

struct TrecVyx4FormInfo_EditAccompMarker
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SymbolAccompMarker Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditAccompMarker : public KvModalForm
{
public:
    explicit TVyx4FormEditAccompMarker(QWidget *AParent = nullptr);

    KvRadioGroup *rdgType = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAccompMarker &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAccompMarker &AInfo);
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAccompMarker &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAccompMarker>(AInfo);
    }
};
