// The accompaniment options dialog: the note style inside accompaniment markers and
// whether their round brackets break the underlines. It edits the parameter record
// itself; InitInfo fills it from the document options.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

class KvRadioGroup;
class QCheckBox;

class TVyx4FormEditOptions_Accomp : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_Accomp(QWidget *AParent = nullptr);

    KvRadioGroup *rdgNoteSubStyle = nullptr;
    QCheckBox *chkAccompMarkerBreakUnderline = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    static const QString PreviewText;

    static void InitInfo(TrecVyx4DocOptionsParam_Accomp &AInfo);
    void SetHMIFromInfo(const TrecVyx4DocOptionsParam_Accomp &AInfo);
    void GetInfoFromHMI(TrecVyx4DocOptionsParam_Accomp &AInfo);
    void btnSetToDefaultClick();
    void btnPreviewClick();

    static bool Execute(TrecVyx4DocOptionsParam_Accomp &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_Accomp>(AInfo);
    }
};
