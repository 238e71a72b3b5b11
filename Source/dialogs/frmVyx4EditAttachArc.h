// The special arc dialog: an arc attached to one basic symbol, with free length, shape
// and offset, whole or one half of an arc broken by a line end. It edits only an arc
// item of the shared attachment record; a record of another kind comes back untouched.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;

class TVyx4FormEditAttachArc : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachArc(QWidget *AParent = nullptr);

    KvRadioGroup *rdgContinueStyle = nullptr;
    KvRadioGroup *rdgShape = nullptr;
    QLabel *lblTupletNumber = nullptr;
    QSpinBox *sedTupletNumber = nullptr;
    KvNumField ledLength;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    QCheckBox *cbOcupy = nullptr;
    QCheckBox *cbAutoAlign = nullptr;
    QGroupBox *gbArrowStyle = nullptr;
    QComboBox *cbbArrowStyle = nullptr;
    QPushButton *btnPreview = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAttachArc>(AInfo);
    }

private:
    bool IsHalf() const { return rdgContinueStyle->ItemIndex() == 1 || rdgContinueStyle->ItemIndex() == 2; }
    void rdgContinueStyleClick();
    void UpdateLengthEnabled();
    void Step(KvNumField &AField, bool bUp, float ADelta, float AMin);
};
