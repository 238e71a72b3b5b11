// "选择模板": picks one of the templates.
#pragma once

#include "dialogs/KvModalForm.h"

class QListWidget;

struct TrecVyx5FormInfo_SelectTemplate
{
    QString FileName; // on OK: the chosen template's file
};

class TVyx5FormSelectTemplate : public KvModalForm
{
public:
    explicit TVyx5FormSelectTemplate(QWidget *AParent = nullptr);

    // Filled once by the constructor, so it shows the templates as they were when the dialog was
    // made.
    QListWidget *lbTemplates = nullptr;

    bool Check() override;
    // The dialog takes no starting choice: AInfo carries only the result, written by
    // GetInfoFromHMI.
    void SetHMIFromInfo(const TrecVyx5FormInfo_SelectTemplate &AInfo) { (void)AInfo; }
    void GetInfoFromHMI(TrecVyx5FormInfo_SelectTemplate &AInfo);

    static bool Execute(TrecVyx5FormInfo_SelectTemplate &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormSelectTemplate>(AInfo);
    }
};
