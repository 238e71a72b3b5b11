// The special volta dialog: a volta bracket (whole or one half) or a bracket-like line
// attached to one basic symbol. It edits only a volta item of the shared attachment
// record; a record of another kind comes back untouched.
//
// The text is one value of the item's comma list, so the dialog keeps a comma outside a
// brace group as the escape "\00044" in the record and shows it as ",".
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QComboBox;

// The record's text of a text as typed, and back.
QString AttachFangZi_TextToRecord(const QString &AShown);
// The same, within the record's 300 characters: the typed text is cut by whole characters.
QString AttachFangZi_TextToRecordCut(const QString &AShown);
QString AttachFangZi_TextToShown(const QString &ARecord);

class TVyx4FormEditAttachFangZi : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachFangZi(QWidget *AParent = nullptr);

    KvRadioGroup *rdgContinueStyle = nullptr;
    QComboBox *cbbText = nullptr;
    KvNumField ledLength;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    QCheckBox *cbOcupy = nullptr;
    QCheckBox *cbAutoAlign = nullptr;
    QPushButton *btnPreview = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAttachFangZi>(AInfo);
    }

private:
    bool IsHalf() const { return rdgContinueStyle->ItemIndex() == 1 || rdgContinueStyle->ItemIndex() == 2; }
    void rdgContinueStyleClick();
    void UpdateLengthEnabled();
    void Step(KvNumField &AField, bool bUp, float ADelta, float AMin);
};
