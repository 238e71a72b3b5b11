// The arc dialog: the text-level settings of a standard arc (tuplet number, the total
// duration it refers to, a forced vertical offset, the style of its ends).
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Arc.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

struct TrecVyx4FormInfo_EditArc
{
    TVyx4SymbolEditType EditType = setChange;
    TrecVyx4ArcABCInfo ArcABCInfo;

    // An arc is changed, not added, by default.
    void SetToDefault()
    {
        EditType = setChange;
        ArcABCInfo.SetToDefault();
    }
    bool IsForceVertLocation() const { return ArcABCInfo.ExtraVertOffsetCoef != 0.0f; }
};

class TVyx4FormEditArc : public KvModalForm
{
public:
    explicit TVyx4FormEditArc(QWidget *AParent = nullptr);

    QSpinBox *sedTupletNumber = nullptr;
    QSpinBox *sedDuration = nullptr;
    QCheckBox *cbForceVertLocation = nullptr;
    KvNumField ledVertOffsetCoef;
    QComboBox *cbbArrowStyle = nullptr;
    QPushButton *btnPreview = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditArc &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditArc &AInfo);
    bool Check() override;
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditArc &AInfo) { return KvModalForm::Execute<TVyx4FormEditArc>(AInfo); }

private:
    void UpdateOffsetEnabled();
};
