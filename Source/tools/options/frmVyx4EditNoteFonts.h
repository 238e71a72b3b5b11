// The note font dialog: face, height and width ratio of the note digits, with two
// previews drawn from a note-style table rebuilt for the values tried and rebuilt again
// from the document's own values afterwards.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QComboBox;

struct TrecVyx4FormInfo_EditNoteFonts
{
    TrecVyx4DocOptionsParam_Digit Value;

    // The document's current digits (the built-in ones are Value.SetToDefault()).
    void SetToDefault() { Value = DocOptions().Param_MainDigit; }
};

class TVyx4FormEditNoteFonts : public KvModalForm
{
public:
    explicit TVyx4FormEditNoteFonts(QWidget *AParent = nullptr);

    QComboBox *cmbFace = nullptr;
    KvNumField ledHeight;
    KvNumField ledWHRatio;
    KvPictureBox *imgPreview = nullptr;
    KvPictureBox *imgPreviewDigit = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    static const QString PreviewText;
    static const QString PreviewDigitText;

    bool Check() override;
    void SetHMIFromInfo(const TrecVyx4FormInfo_EditNoteFonts &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditNoteFonts &AInfo);
    void btnSetToDefaultClick();
    void btnPreviewClick();

    static bool Execute(TrecVyx4FormInfo_EditNoteFonts &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditNoteFonts>(AInfo);
    }
};
