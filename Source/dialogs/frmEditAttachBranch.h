// The branch dialog: a temporary voice drawn beside its anchor, with its voice and lyric
// texts, initial meter and beat, offset, scales, auto align, occupied space, a forced
// note style and colour. "在线编辑" closes it for editing the branch in place. It edits
// only a branch item of the shared attachment record.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class TVyx4FormEditAttachBranch : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachBranch(QWidget *AParent = nullptr);

    QLineEdit *ledABCText_Voice = nullptr;
    QLineEdit *ledABCText_Lyrics = nullptr;
    QComboBox *cbbInitMeter = nullptr;
    QSpinBox *sedInitBeatPos_8thCount = nullptr;
    QCheckBox *cbAutoAlign = nullptr;
    QCheckBox *cbOcupy = nullptr;
    QComboBox *cbbSubStyleToForceUse = nullptr;
    KvColorBox *ColorBox = nullptr;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    KvNumField ledScaleX;
    KvNumField ledScaleY;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnWithinSymbolEdit = nullptr;
    QPushButton *btnSample = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAttachBranch>(AInfo);
    }

    // The lyric text as stored: the slashes opening the text and each escaped line become
    // ideographic spaces; and back for the edit.
    static QString LyricsToRecord(const QString &AShown);
    static QString LyricsToShown(const QString &ARecord);

private:
    bool FWithinSymbolEdit = false;
    void cbAutoAlignClick();
    void btnWithinSymbolEditClick();
    void btnSampleClick();
    void btnHelpClick();
    void StepOffset(QLineEdit *AEdit, bool bUp);
    void StepScale(QLineEdit *AEdit, bool bUp);
    bool FieldsHoldNumbers(); // with the message when one holds no number
};
