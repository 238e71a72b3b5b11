// The words-by and music-by text picked from ready-made formats and edited; F1 puts a
// full-width space at the caret (the blank the scatter-aligned formats use).
#pragma once

#include "dialogs/KvTitleItemTextBuilder.h"

struct TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

class TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText : public KvTitleItemTextBuilder
{
public:
    explicit TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(QWidget *AParent = nullptr);

    static const std::vector<TrecKvTitleItemFormat> &Formats();

    void SetHMIFromInfo(const TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo) { SetTextToHMI(AInfo.ABCText); }
    void GetInfoFromHMI(TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo)
    {
        AInfo.SetToDefault();
        AInfo.ABCText = TextFromHMI();
    }
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo) { return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText>(AInfo); }
};
