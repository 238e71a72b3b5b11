// The hide-level dialog ("隐藏选区符号"): what of the selected notes stays visible, as a
// row of the note group and whether the other symbols hide too.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Common.h"

class KvPictureBox;
class KvRadioGroup;
class QCheckBox;
class QPlainTextEdit;

struct TrecVyx4FormInfo_HideLevel
{
    TVyx4SymbolHideLevel Value = shlNone;
    void SetToDefault() { Value = shlNone; }
};

// The level of a row (0 "不隐藏" .. 3 "仅隐藏唱名") with or without the other symbols, and
// back; false for a row outside 0..3 or a level outside the eight.
bool HideLevel_FromControls(int ARow, bool bHideOther, TVyx4SymbolHideLevel &ALevel);
bool HideLevel_ToControls(TVyx4SymbolHideLevel ALevel, int &ARow, bool &AbHideOther);

class TVyx4FormEditHideLevel : public KvModalForm
{
public:
    explicit TVyx4FormEditHideLevel(QWidget *AParent = nullptr);

    KvRadioGroup *rdgNote = nullptr;
    QCheckBox *cbHideOtherSymbol = nullptr;
    QPlainTextEdit *memRemark = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_HideLevel &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_HideLevel &AInfo);
    // The sample voice text the preview draws for the chosen level.
    QString PreviewABCText() const;
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_HideLevel &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditHideLevel>(AInfo);
    }
};
