// The pitch selection dialog ("选择音符"): a list of pitches collected by mouse or keys, for
// the pitches of a chord or the grace notes before or after the note at the caret. The 35
// buttons are five octaves (+2 down to -2) of the digits 1 to 7; note keys type pitches as
// in the score; Shift gives a sharp and Ctrl a flat. Every key is the dialog's: Backspace
// empties the list, Enter is OK, Esc Cancel, and a key with no pitch is swallowed.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>

#include <vector>

class KvPictureBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

enum TSelectPitchesMode : uint8_t { spmNormal, spmLeftGrace, spmRightGrace, spmChord };

struct TrecVyx4FormInfo_SelectPitches
{
    TSelectPitchesMode Mode = spmNormal;
    TrecVyx4Pitch MainPitch;  // the note the pitches belong to
    TVyx4Pitches OldPitches;  // before editing
    TVyx4Pitches NewPitches;  // the list edited, and the answer

    void SetToDefault() { *this = TrecVyx4FormInfo_SelectPitches(); }
};

class TVyx4FormSelectPitches : public KvModalForm
{
public:
    explicit TVyx4FormSelectPitches(QWidget *AParent = nullptr);

    static constexpr int ButtonCount = 35;

    QWidget *ButtonGroup = nullptr;
    std::vector<QToolButton *> PitchButtons; // "btnPitch0" .. "btnPitch34"
    QPushButton *btnClear = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPlainTextEdit *memoRemark = nullptr;

    // The form's own copy of the record; the list is FInfo.NewPitches.
    TrecVyx4FormInfo_SelectPitches FInfo;

    void SetHMIFromInfo(const TrecVyx4FormInfo_SelectPitches &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_SelectPitches &AInfo);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    // A click on button AIndex with the modifiers AShift.
    void ClickPitchButton(int AIndex, TShiftState AShift);
    void btnClearClick();
    // Appends a valid pitch and redraws; anything else changes nothing.
    void AddPitch(const TrecVyx4Pitch &APitch);
    void UpdatePreview();

    // The pitch of button AIndex: digit AIndex mod 7 + 1 in octave +2 .. -2 by AIndex div 7,
    // sharp with Shift, flat with Ctrl.
    static TrecVyx4Pitch ButtonPitch(int AIndex, TShiftState AShift);
    // The image of the basic-symbol list a button shows.
    static int ButtonImageIndex(int AIndex);
    // The caption of a mode.
    static QString ModeCaption(TSelectPitchesMode AMode);
    // What the preview draws: the score text of the snippet, or for right grace notes the
    // special text of the symbol; empty when nothing is drawn.
    static QString PreviewText(const TrecVyx4FormInfo_SelectPitches &AInfo);
    // The pitches a chord of the list takes: a repeated pitch once, unless the document
    // allows equal pitches in a chord. The preview shows them and OK answers them.
    static TVyx4Pitches ChordPitches(const TVyx4Pitches &APitches);

    static bool Execute(TrecVyx4FormInfo_SelectPitches &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormSelectPitches>(AInfo);
    }
};
