// The brace dialog: a system bracket or one of three curly braces, its side, length, the
// extra line of a bracket, offset, occupied sides and whether it is hidden. It edits only
// a brace item of the shared attachment record.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QPlainTextEdit;

class TVyx4FormEditAttachBrace : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachBrace(QWidget *AParent = nullptr);

    KvRadioGroup *rdgStyle = nullptr;
    KvRadioGroup *rdgDirection = nullptr;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    KvNumField ledLength;
    KvNumField ledExtraLineLength;
    QCheckBox *cbOcupy = nullptr;
    QCheckBox *cbHide = nullptr;
    QPlainTextEdit *memoRemark = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAttachBrace>(AInfo);
    }

private:
    // The direction of the record shown: the radio group offers only left and right, so an
    // up or down brace selects nothing and keeps its direction.
    TVyx4AttachBraceDirection FShownDirection = abdRight;
    void UpdateExtraLineControls();
    void Step(KvNumField &AField, bool bUp, float ADelta, int ADigits, float AMin);
};
