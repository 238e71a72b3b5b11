// The tempo-and-expression text picked from ready-made formats and edited.
#pragma once

#include "dialogs/KvTitleItemTextBuilder.h"

struct TrecVyx4FormInfo_GetABCTextOfExpression
{
    QString ABCText;

    // The text is the whole record, so clearing it is a full reset.
    void SetToDefault() { ABCText.clear(); }
};

class TVyx4FormEditTitleBlock_Expression_GetABCText : public KvTitleItemTextBuilder
{
public:
    explicit TVyx4FormEditTitleBlock_Expression_GetABCText(QWidget *AParent = nullptr);

    // Static, so the constructor can pass the list to the base class while this object is still
    // being built.
    static const std::vector<TrecKvTitleItemFormat> &Formats();

    void SetHMIFromInfo(const TrecVyx4FormInfo_GetABCTextOfExpression &AInfo) { SetTextToHMI(AInfo.ABCText); }
    // Resets the record before filling it, so a field added later would not keep a stale value
    // from the caller.
    void GetInfoFromHMI(TrecVyx4FormInfo_GetABCTextOfExpression &AInfo)
    {
        AInfo.SetToDefault();
        AInfo.ABCText = TextFromHMI();
    }

    static bool Execute(TrecVyx4FormInfo_GetABCTextOfExpression &AInfo) { return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_Expression_GetABCText>(AInfo); }
};
