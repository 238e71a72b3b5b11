// The messages other windows post to the main window (platform/shell/Messages), and the
// small services those windows call directly.
//
// Tool windows never change the document themselves: each of their actions arrives here
// as a posted message and runs after the sender's handler has returned. A message in the
// wrong edit mode, or with a value outside the listed ones, does nothing (the ocarina
// fingering buttons say why, and a clicked symbol with nothing to take it asks for a note).
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"

#include <QStringList>

#include <any>
#include <cstdint>

class TFormVyx4Main_Messages : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // Runs the handler of the message number; false for a number this window does not
    // answer. AResult is the message's result (0 unless a handler says otherwise).
    // APayload is what the message carries beside its two numbers, when anything.
    bool Dispatch(uint32_t AMsg, intptr_t WParam, intptr_t LParam, intptr_t &AResult,
                  const std::any *APayload = nullptr);

    // 1147: the melody player's events; only a note-on (low byte 0) moves the mark. The
    // note-on carries the dash number that sounds (an int32_t payload; none means 0).
    void OnMyMsg_UpdateDisplay_WhenPlaying(intptr_t WParam, intptr_t LParam, const std::any *APayload = nullptr);
    // The playing-note mark: -2 changes nothing; else the model's playing note becomes
    // the index and dash and the view is repainted (no compile).
    void UpdatePlayingNote(int32_t PlayingNoteOfBasicBufferIndex, int32_t ADashNumber = 0);

    // --- the floating tool window
    void MyWM_FloatToolPageControlChange(intptr_t WParam);
    // A button of the standard page by its tag: note tags 0..6, 7..13 and 14..20 are the
    // digits 1..7 in octaves -1, 0 and 1 (60..66 and 70..76 octaves -2 and 2); the keys
    // held are read from the keyboard.
    void MyWM_FloatToolPageStandard_Basic_Do(int32_t ATag);
    void MyWM_FloatToolPageExtend_Change_ButtonClick(intptr_t WParam);
    void MyWM_FloatToolPagePage_Change_ButtonClick(intptr_t WParam);
    void MyWM_FloatToolPageLayout_Change_ButtonClick(intptr_t WParam);
    // A character of a special-text page: page 0 or 1 (the fonts of the third and fourth
    // special texts), button index 0..93 (the character being index + 33). It goes onto
    // the highlighted note, or the symbol at the caret, as a special text in that font.
    void MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External(intptr_t WParam, intptr_t LParam);

    // --- other tool windows
    void MyWM_AdjustAW_Mouse(intptr_t WParam);
    void MyWM_AdjustAW_Key(intptr_t WParam, intptr_t LParam);
    void MyWM_TaoDiToolButtonClick(intptr_t WParam, intptr_t LParam);
    void MyWM_TaoDiColorButtonClick(intptr_t LParam);
    // The score has no ocarina fingering-chart symbol: every button of the ocarina tool
    // window says so instead of doing nothing.
    static QString TaoDiNotAvailableText();
    void ShowTaoDiNotAvailable();
    void MyWM_AdjustFontSize_ButtonClick(intptr_t WParam, intptr_t LParam);
    // An item of the health checkup list: the finding's place is framed and the view
    // zoomed to 200 per cent about it; without a place the frame goes.
    void MyWMProc_HealthCheckupForm_ItemClicked(intptr_t WParam, intptr_t LParam);
    // Where the finding of that kind and index stands; invalid for none.
    TrecVyx4RectAtPage HealthCheckup_GetRectOfItem(int32_t AErrorID, int32_t AItemIndex) const;

    // --- in-place branch editing
    // A key of the branch editing window: Ctrl+Z undoes without ever leaving the branch;
    // other keys go to the in-place key handler.
    void MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown(uint16_t AKey, TShiftState Shift);
    // A button of the branch editing window by its tag, with Alt (chord) or Ctrl (grace).
    void MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(int32_t ATag, TShiftState Shift);
    void MyWM_Proc_WithinSymbolEdit_AttachBranch_Close();

    // --- services for tool windows
    // A key fed to the window's key handler as if pressed in it (no key filter).
    void MySendKey(uint16_t AKey, TShiftState Shift);
    // The focus to the score view when the score tab is active.
    void MySetFocus();
    // The input method of the window from the option ImeModeWhenStartup.
    void MySetImeModeFromOptions();
    // Asks "询问" whether to look at the exported sample scores; yes opens the file
    // manager at the program folder's demo/export with that folder selected. The answer.
    static bool RequestExportFolder();
    static QStringList RequestExportFolderLines();

private:
    // Undo that never leaves in-place editing: when undo ended it, redo at once.
    void UndoWithinSymbolEdit();
};
