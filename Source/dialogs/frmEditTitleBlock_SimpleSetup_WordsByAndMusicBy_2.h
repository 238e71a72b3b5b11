// Words-by and music-by of the title block on any number of lines.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QStringList>

class QCheckBox;
class QPlainTextEdit;

struct TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2
{
    QStringList sText; // one credit line each
    bool bRightAlign = false;

    void SetToDefault() { *this = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2(); }
    // The lines joined by the score text's line-break escape (backslash, "n"); braced when
    // right-aligned.
    void ToABCText(QString &S) const;
};

class TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 : public KvModalForm
{
public:
    explicit TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2(QWidget *AParent = nullptr);

    QPlainTextEdit *memText = nullptr;
    QCheckBox *cbRightAlign = nullptr;
    QPushButton *btnSample = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 &AInfo);
    // Enter alone is a new line of the memo: Ctrl+Enter is OK.
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy_2 &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy_2>(AInfo);
    }

private:
    void btnSampleClick();
};
