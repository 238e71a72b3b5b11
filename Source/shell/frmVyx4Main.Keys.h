// The main window's keys: every key pressed in the window comes here first (through the
// key router), is handed to the chain of handlers, and reaches a control only when no
// handler took it. Built so far: the keys common to both tabs and the text tab's keys;
// in the score tab the other keys still go on to the focused control.
#pragma once

#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"

#include <cstdint>

class TFormVyx4Main_Keys : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // Key is a virtual-key code; set to 0 it reaches no control.
    void FormKeyDown(uint16_t &Key, TShiftState Shift);
    void DoKeyDown_Common(uint16_t Key, TShiftState Shift, bool &Handled);
    // The keys of editing inside an attach branch or a note with right lines.
    void DoKeyDown_WithinSymbolEdit(uint16_t Key, TShiftState Shift, bool &Handled);

private:
    // The text tab's keys of the common handler; false for a key they do not know.
    bool DoKeyDown_Common_ABCText(uint16_t Key, TShiftState Shift);
    // Switches to the other tab and runs the tab-change handler once.
    void SwitchTab();
};
