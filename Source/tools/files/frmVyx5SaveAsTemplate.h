// "存为模板": the name under which the current document is stored as a template. An
// existing name (letter case ignored) is overwritten only after asking, and then the
// existing template's own file is the one written.
#pragma once

#include "dialogs/KvModalForm.h"

class QListWidget;
class QPlainTextEdit;

struct TrecVyx5FormInfo_SaveAsTemplate
{
    QString FileName; // on OK: the template file to write
};

class TVyx5FormSaveAsTemplate : public KvModalForm
{
public:
    explicit TVyx5FormSaveAsTemplate(QWidget *AParent = nullptr);

    QListWidget *lbTemplates = nullptr;
    QLineEdit *edtFileName = nullptr;
    QPlainTextEdit *memHint = nullptr;

    bool Check() override;
    void SetHMIFromInfo(const TrecVyx5FormInfo_SaveAsTemplate &AInfo) { (void)AInfo; }
    void GetInfoFromHMI(TrecVyx5FormInfo_SaveAsTemplate &AInfo);

    static bool Execute(TrecVyx5FormInfo_SaveAsTemplate &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormSaveAsTemplate>(AInfo);
    }

private:
    QString FChosenName; // the name as the file has it, once checked
};
