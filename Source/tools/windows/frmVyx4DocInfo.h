// The document statistics ("文档统计"): the counts of the score model, one line each,
// indented by what they are part of.
#pragma once

#include "dialogs/KvModalForm.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Structure.h"

#include <QStringList>

class QPlainTextEdit;

struct TrecVyx4FormInfo_DocInfo
{
    TVyx4DocInfo Value;
};

class TVyx4FormDocInfo : public KvModalForm
{
public:
    explicit TVyx4FormDocInfo(QWidget *AParent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;

    // The memo's 31 lines.
    static QStringList DocInfoLines(const TVyx4DocInfo &AInfo);
    void SetHMIFromInfo(const TrecVyx4FormInfo_DocInfo &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_DocInfo &AInfo) { (void)AInfo; }

    // True when closed with OK (Enter included).
    static bool Execute(TrecVyx4FormInfo_DocInfo &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormDocInfo>(AInfo);
    }
};
