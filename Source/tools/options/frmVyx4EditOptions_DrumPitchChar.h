// The drum character options dialog: where drum characters sit (in digit sizes) for the
// external font and the music font, and the music font's scale. It edits the parameter
// record itself; InitInfo fills it from the document options.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QPlainTextEdit;

class TVyx4FormEditOptions_DrumPitchChar : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_DrumPitchChar(QWidget *AParent = nullptr);

    KvOptionValue lblExternalOffsetX;
    KvOptionValue lblExternalOffsetY;
    KvOptionValue lblCoreOffsetX;
    KvOptionValue lblCoreOffsetY;
    KvOptionValue lblCoreScale;
    QPlainTextEdit *memHint = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    static const QString PreviewText;

    static void InitInfo(TrecVyx4DocOptionsParam_DrumPitchChar &AInfo);
    void SetHMIFromInfo(const TrecVyx4DocOptionsParam_DrumPitchChar &AInfo);
    void GetInfoFromHMI(TrecVyx4DocOptionsParam_DrumPitchChar &AInfo);
    void btnSetToDefaultClick();
    void btnPreviewClick();

    static bool Execute(TrecVyx4DocOptionsParam_DrumPitchChar &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_DrumPitchChar>(AInfo);
    }
};
