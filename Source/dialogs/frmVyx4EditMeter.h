// The meter dialog: a list of the usual meters and two spins for any other. The record
// comes back reset to its defaults with the chosen meter (scale, style and control
// options are not kept).
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Meter.h"

class KvPictureBox;
class KvRadioGroup;
class QSpinBox;

struct TrecVyx4FormInfo_EditMeter
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SymbolMeter Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TVyx4FormEditMeter : public KvModalForm
{
public:
    explicit TVyx4FormEditMeter(QWidget *AParent = nullptr);

    KvRadioGroup *rdgMeters = nullptr;
    QSpinBox *speFenZi = nullptr;
    QSpinBox *speFenMu = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditMeter &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditMeter &AInfo);
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditMeter &AInfo) { return KvModalForm::Execute<TVyx4FormEditMeter>(AInfo); }

private:
    void rdgMetersClick();
    void speChange();
};
