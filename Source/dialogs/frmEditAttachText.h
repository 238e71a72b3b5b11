// The special-text dialog: an attach text hung on one basic symbol, with its font usage,
// offset, scale, rotation, mirror, italic, occupied sides, colour and hide flag. The text
// may be plain or a code from the code builder (F1) or the auto-correct dialog (F2). The
// preview shows it with the anchor and the anchor's attachments from the current model.
// It edits only a text item of the shared attachment record.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QSpinBox;
class QToolButton;
class TVyx4SimpleBuffer;

// The item separates its values at commas outside brace groups, so only those are
// escaped; a comma inside a group belongs to its code ("{1=C,2/4}").
QString AttachText_TextToRecord(const QString &AShown);
// Cut by whole typed characters so that the record holds at most 1000 characters.
QString AttachText_TextToRecordCut(const QString &AShown);
QString AttachText_TextToShown(const QString &ARecord);

class TVyx4FormEditAttachText : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachText(QWidget *AParent = nullptr);

    QLineEdit *btnedText = nullptr;
    QMenu *PopupMenu_Text = nullptr;
    QComboBox *cbbFontUsage = nullptr;
    KvColorBox *ColorBox = nullptr;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    KvNumField ledScaleX;
    KvNumField ledScaleY;
    KvNumField ledRotateAngle;
    QToolButton *sbtnRotateAngle = nullptr;
    QMenu *PopupMenu_RotateAngle = nullptr;
    QCheckBox *cbItalic = nullptr;
    QCheckBox *cbMirror = nullptr;
    QCheckBox *cbOcupyUp = nullptr;
    QCheckBox *cbOcupyDown = nullptr;
    QCheckBox *cbOcupyLeft = nullptr;
    QCheckBox *cbOcupyRight = nullptr;
    QCheckBox *cbHide = nullptr;
    QGroupBox *gbHorzLocation = nullptr;
    QSpinBox *speMeasurePos = nullptr;
    QSpinBox *speNotePos = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QToolButton *sbtnPreview_Up = nullptr;
    QToolButton *sbtnPreview_Down = nullptr;
    QToolButton *sbtnPreview_Left = nullptr;
    QToolButton *sbtnPreview_Right = nullptr;
    QCheckBox *cbZoomIn = nullptr;
    QCheckBox *cbAuxLine = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *bntSample = nullptr;

    // The anchor of the preview and the model that holds its attachments (may be null).
    TVyx4SimpleBuffer *FModel = nullptr;
    int32_t FAttachTo = -1;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override { return Check(true); }
    bool Check(bool bShowMessage);
    bool Check_Main() const;
    bool Check_Others();
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;
    void UpdatePreview();
    // A direction button: 1 up, 2 down, 3 left, 4 right; fine steps with Shift alone.
    void sbtnPreview_DirectionClick(int ADirection, TShiftState AShift);
    void miText_SelectABCTextClick();
    void miText_DetectABCTextClick();
    void miText_ShellExecute_CharMapClick();
    void miText_ShellExecute_EudcEditClick();
    void btnHelpClick();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo);
};
