// The title of the title block, optionally scatter-aligned.
#pragma once

#include "dialogs/KvModalForm.h"

class QCheckBox;

// Holds the title without the alignment braces; the flag tells ToABCText whether to add them.
struct TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title
{
    QString sTitle;
    bool bScatterAlign = false;

    // Assigning a fresh record restores the member initialisers: an empty title, not scattered.
    void SetToDefault() { *this = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title(); }
    // A braced title is laid out scatter-aligned.
    void ToABCText(QString &S) const;
};

class TVyx4FormEditTitleBlock_SimpleSetup_Title : public KvModalForm
{
public:
    explicit TVyx4FormEditTitleBlock_SimpleSetup_Title(QWidget *AParent = nullptr);

    // Both controls are created in the constructor with the form as parent, which deletes them.
    QLineEdit *ledTitle = nullptr;
    QCheckBox *cbScatterAlign = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo);
    // Overwrites the whole record, so nothing the caller had in it remains.
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo);

    static bool Execute(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_SimpleSetup_Title>(AInfo);
    }
};
