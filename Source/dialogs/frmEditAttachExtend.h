// The extend-symbol dialog: the code of the characters an extend attachment draws (shown
// without its braces), its offset from the anchor, scales, rotation, mirror and italic,
// occupied sides and colour, with a preview of the anchor and its attachments. F1 (or the
// button beside the code) picks a character from the extend-symbol groups. It edits only
// an extend item of the shared attachment record.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;
class TVyx4SimpleBuffer;

// The braced code of the record, at most 1000 characters: a longer code is cut inside the
// braces before a whole character or escape, so the closing brace stays.
QString AttachExtendForm_CodeToRecordText(const QString &ACode);
// The code shown for a record text: its enclosing braces removed.
QString AttachExtendForm_RecordTextToCode(const QString &ARecordText);

class TVyx4FormEditAttachExtend : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachExtend(QWidget *AParent = nullptr);

    QLineEdit *ledABCText = nullptr;
    QToolButton *sbtnABCText = nullptr;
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
    KvColorBox *ColorBox = nullptr;
    QCheckBox *cbAuxLine = nullptr;
    QCheckBox *cbZoomIn = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QToolButton *sbtnPreview_Up = nullptr;
    QToolButton *sbtnPreview_Down = nullptr;
    QToolButton *sbtnPreview_Left = nullptr;
    QToolButton *sbtnPreview_Right = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnHelp = nullptr;

    // The anchor of the preview and the model that holds its attachments (may be null).
    TVyx4SimpleBuffer *FModel = nullptr;
    int32_t FAttachTo = -1;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;
    void UpdatePreview();
    // A direction button: 1 up, 2 down, 3 left, 4 right; fine steps with Shift.
    void MovePreview(int ADirection, TShiftState AShift);
    // Opens the picker on the code and takes its answer.
    void sbtnABCTextClick();
    void btnHelpClick();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo);

private:
    void SetOcupy(TVyx4AttachmentsOcupyTypes AOcupy);
};
