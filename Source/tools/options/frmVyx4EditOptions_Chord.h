// The chord options dialog: the note style of stacked chord notes, how their extension
// lines and dots are shared, how the notes are spaced (fixed gap or fixed distance) and
// whether a chord may repeat a pitch.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

struct TrecVyx4FormInfo_EditOptions_Chord
{
    TrecVyx4DocOptionsParam_Chord Value;

    // The document's current chord options (the built-in ones are Value.SetToDefault()).
    void SetToDefault() { Value = DocOptions().Param_Chord; }
};

class TVyx4FormEditOptions_Chord : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_Chord(QWidget *AParent = nullptr);

    KvRadioGroup *rdgNoteSubStyle = nullptr;
    QComboBox *cmbRightDurationStyle = nullptr;
    QRadioButton *rbGapMode = nullptr;
    QRadioButton *rbNonGapMode = nullptr;
    KvNumField ledSpacingCoef_GapMode;
    KvNumField ledSpacingCoef_NonGapMode;
    QCheckBox *chkEnableSamePitch = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    static const QString PreviewText;

    bool Check() override;
    void SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_Chord &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_Chord &AInfo);
    void btnSetToDefaultClick();
    void btnPreviewClick();

    static bool Execute(TrecVyx4FormInfo_EditOptions_Chord &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_Chord>(AInfo);
    }

private:
    void udSpacingClick(QLineEdit *AEdit, bool bUp);
};
