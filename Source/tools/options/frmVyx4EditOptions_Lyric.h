// The lyric options dialog: the smallest gaps between lyric syllables (any, and English),
// punctuation compression and how lyrics that do not fit are squeezed.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QCheckBox;
class QComboBox;

struct TrecVyx4FormInfo_EditOptions_Lyric
{
    TrecVyx4DocOptionsParam_Lyric Value;

    // The document's current lyric options (the built-in ones are Value.SetToDefault()).
    void SetToDefault() { Value = DocOptions().Param_Lyric; }
};

class TVyx4FormEditOptions_Lyric : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_Lyric(QWidget *AParent = nullptr);

    KvOptionValue lblGapBetweenLyrics;
    KvOptionValue lblGapBetweenEnglishLyrics;
    QCheckBox *chkCompressBiaoDian = nullptr;
    QComboBox *cmbCompressType = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    static const QString PreviewVoiceText;
    static const QString PreviewLyricsText;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_Lyric &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_Lyric &AInfo);
    void btnSetToDefaultClick();
    void btnPreviewClick();

    static bool Execute(TrecVyx4FormInfo_EditOptions_Lyric &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_Lyric>(AInfo);
    }
};
