// The vertical spacing dialog: the gaps between the title block, score lines and lyric
// lines, in normal digit heights. The lyric-to-score gap is never zero: its step jumps
// over it, and it shows in two labels that always agree.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QPlainTextEdit;

struct TrecVyx4FormInfo_EditOptions_VertSpacing_Value
{
    TrecVyx4DocOptionsParam_VertSpacing VertSpacingParam;

    // The document's current gaps.
    void SetToDefault() { VertSpacingParam = DocOptions().Param_VertSpacing; }
    // The built-in gaps.
    void SetToDefault_Init() { VertSpacingParam.SetToDefault(); }
    // The compact style's gaps.
    void SetToCompact_Init() { VertSpacingParam.SetToCompactStyle(); }
};

struct TrecVyx4FormInfo_EditOptions_VertSpacing
{
    TrecVyx4FormInfo_EditOptions_VertSpacing_Value Value;

    void SetToDefault() { Value.SetToDefault(); }
};

class TVyx4FormEditOptions_VertSpacing : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_VertSpacing(QWidget *AParent = nullptr);

    KvOptionValue lblGapCoef_TitleBlock_Score;
    KvOptionValue lblGapCoef_Score_Lyric;
    KvOptionValue lblGapCoef_Lyric_Lyric;
    KvOptionValue lblGapCoef_Lyric_Score;
    KvOptionValue lblGapCoef_Lyric_Score2;
    QPlainTextEdit *memHint = nullptr;
    QPushButton *btnSetToDefault = nullptr;
    QPushButton *btnSetToCompact = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_VertSpacing &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_VertSpacing &AInfo);
    void btnSetToDefaultClick();
    void btnSetToCompactClick();
    // Both up/down pairs of the lyric-to-score gap.
    void udLyricScoreClick(bool bUp);

    // One step of the lyric-to-score gap from AValue.
    static float StepLyricScoreGap(float AValue, bool bUp);

    static bool Execute(TrecVyx4FormInfo_EditOptions_VertSpacing &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_VertSpacing>(AInfo);
    }
};
