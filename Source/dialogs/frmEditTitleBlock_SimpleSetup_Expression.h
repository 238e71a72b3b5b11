// Tempo and expression of the title block (also the tempo change of the score).
#pragma once

#include "dialogs/KvModalForm.h"

class KvPictureBox;
class QLineEdit;

struct TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression
{
    QString sExpression;
    // Held as text so that "no tempo" can be told from a number; ToABCText does the conversion.
    QString sTempo;
    bool bForTempoChange = false; // only the caption

    // Assigning a fresh record restores the member initialisers, so a new field is reset without a
    // change here.
    void SetToDefault() { *this = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression(); }
    // Replaces S rather than appending to it.
    void ToABCText(QString &S) const;
};

class TVyx4FormEditTitleBlock_SimpleSetup_Expression : public KvModalForm
{
public:
    explicit TVyx4FormEditTitleBlock_SimpleSetup_Expression(QWidget *AParent = nullptr);

    QLineEdit *ledTempo = nullptr;
    QLineEdit *ledExpression = nullptr;
    QPushButton *btnSample = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo);
    // Reads the edits, not a stored record, so it can be called at any time after construction.
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_SimpleSetup_Expression>(AInfo);
    }

private:
    // Set by SetHMIFromInfo and copied out by GetInfoFromHMI.
    bool FForTempoChange = false;
    void btnSampleClick();
};
