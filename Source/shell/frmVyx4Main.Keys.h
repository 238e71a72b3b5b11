// The main window's keys: every key pressed in the window comes here first (through the
// key router) and is handed to a chain of handlers: in-place editing when it is on, else
// the keys common to both tabs, then the handler of the edit mode. Each handler only
// decides which command runs; the commands plan, apply and record the edit. In the score
// tab no key reaches a control; in the text tab every key the chain leaves goes to the
// editor.
//
// The handlers of the modes live in shares of their own: frmVyx4Main.Keys.Standard.cpp,
// .Keys.Extend.cpp and .Keys.PageLayout.cpp. A row calls its command directly: a typed
// member of a command share (RowH / RowResult with a lambda that calls it, the key's own
// arguments worked out there) or a row of the action table (RowAction with its id). A
// command named wrongly is a compile error, never a key that silently does nothing.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"
#include "shell/frmVyx4Main.Actions.h"

#include <QChar>
#include <QString>

#include <cstdint>

class TFormVyx4Main_Keys : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // Key is a virtual-key code after the key filter; set to 0 it reaches no control.
    void FormKeyDown(uint16_t &Key, TShiftState Shift);
    // A typed character; set to 0 it reaches no control. The score tab takes every one.
    void FormKeyPress(QChar &Key);
    // A key released (not an auto-repeat): the sounding preview notes end.
    void FormKeyUp(uint16_t Key, TShiftState Shift);

    // Whether the last FormKeyDown met a row of a handler's table, handled or not.
    bool LastKeyMatchedARow() const { return FbRowMatched; }

    // True for the rhythm-pattern key: NumLock always, else Tab or Space by the option.
    static bool IsDVGroupShortCutKey(uint16_t AKey);

    void DoKeyDown_Common(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_WithinSymbolEdit(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_StandardMode(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_ExtendMode(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_PageMode(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_LayoutMode(uint16_t Key, TShiftState Shift, bool &Handled);

    void DoKeyDown_StandardMode_CaretMove(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_StandardMode_Clipboard(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_StandardMode_NoteEdit(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_NoteKeys(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_StandardMode_Symbols(uint16_t Key, TShiftState Shift, bool &Handled);

    void DoKeyDown_ExtendMode_General(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_ExtendMode_BasicSymbol(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_ExtendMode_AttachSymbol(uint16_t Key, TShiftState Shift, bool &Handled);
    // The keys of one kind of highlighted attach symbol (arc, volta bracket, attach arc,
    // lyric, brace, branch): frmVyx4Main.Keys.ExtendKinds.cpp.
    void DoKeyDown_ExtendMode_ByKind(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_ExtendMode_Lyric(uint16_t Key, TShiftState Shift, bool &Handled);

    void DoKeyDown_LayoutMode_CaretMove(uint16_t Key, TShiftState Shift, bool &Handled);
    void DoKeyDown_LayoutMode_Highlight(uint16_t Key, TShiftState Shift, bool &Handled);

private:
    bool FbRowMatched = false;

    // The text tab's keys of the common handler; false for a key they do not know.
    bool DoKeyDown_Common_ABCText(uint16_t Key, TShiftState Shift);
    // Switches to the other tab and runs the tab-change handler once.
    void SwitchTab();
    // A row of a table met the key: remembered for the key lookup of the menus.
    bool Row()
    {
        FbRowMatched = true;
        return true;
    }
    // A row running its command, ARun calling it as a typed member: marked handled
    // whatever the command answers (RowH), or handled by its answer (RowResult).
    template <class TRun> bool RowH(TRun &&ARun)
    {
        Row();
        ARun();
        return true;
    }
    template <class TRun> bool RowResult(TRun &&ARun)
    {
        Row();
        return bool(ARun());
    }
    // A row running a row of the action table, as its menu item does: the action's answer.
    bool RowAction(TVyx4MainAction AId);
    // [ (narrower) or ] (wider) with these modifiers: the spacing and font-size steps, the
    // same in standard and layout mode but for Ctrl+Alt+Shift (the note font keeping the
    // symbols' places in standard mode, the fine horizontal step in layout mode). False
    // for a set of modifiers without a row.
    bool BracketKey(uint16_t Key, TShiftState Shift, bool bLayoutMode);
    // Moves the caret one step when the model can; Shift in the modifiers extends the
    // selection. False when the caret cannot move.
    bool MoveCaret(TVyx4MoveDirection ADirection, TShiftState Shift);
};
