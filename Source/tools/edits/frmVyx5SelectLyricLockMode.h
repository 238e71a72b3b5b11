// The lyric-lock dialog ("设置歌词锁定模式"): how lyrics follow when notes are inserted or
// deleted, with a help text on the three modes. Enter and Esc run OK and Cancel and are
// taken by the dialog.
#pragma once

#include "core/Vyx4.Basic.Common.Positions.h"
#include "dialogs/KvModalForm.h"

#include <QString>

class KvRadioGroup;
class QPushButton;

struct TrecVyx4FormInfo_SelectLyricLockMode
{
    TVyx4LyricLockMode Value = llmAuto;

    void SetToDefault() { Value = llmAuto; }
};

class TVyx5FormSelectLyricLockMode : public KvModalForm
{
public:
    explicit TVyx5FormSelectLyricLockMode(QWidget *AParent = nullptr);

    static const QString HelpText;

    KvRadioGroup *rdgMode = nullptr;
    QPushButton *btnHelp = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_SelectLyricLockMode &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_SelectLyricLockMode &AInfo);
    void btnHelpClick();

    static bool Execute(TrecVyx4FormInfo_SelectLyricLockMode &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormSelectLyricLockMode>(AInfo);
    }
};
