// Words-by and music-by of the title block as two names.
#pragma once

#include "dialogs/KvModalForm.h"

class KvPictureBox;
class QLineEdit;

// Keeps the names apart; they are joined, with comma and braces, in ToABCText.
struct TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy
{
    QString sWordsBy;
    QString sMusicBy;

    // Assigning a fresh record empties both names and would also reset any field added later.
    void SetToDefault() { *this = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(); }
    // Empty unless both names are filled.
    void ToABCText(QString &S) const;
};

class TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy : public KvModalForm
{
public:
    explicit TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy(QWidget *AParent = nullptr);

    // The controls are created in the constructor and belong to the form through Qt's parent
    // ownership.
    QLineEdit *ledWordsBy = nullptr;
    QLineEdit *ledMusicBy = nullptr;
    QPushButton *btnSample = nullptr;
    KvPictureBox *imgPreview = nullptr;

    // Also redraws the preview, so callers need not do it.
    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo);
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy>(AInfo);
    }

private:
    // Replaces both names with sample values, whatever was typed before.
    void btnSampleClick();
};
