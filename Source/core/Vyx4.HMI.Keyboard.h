// Raw keys turned into what the editor needs: the key filter every key message of the
// score view passes first, and the pitch a note key types in either keyboard layout.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/shell/Keyboard.h"

#include <cstdint>

// Swallows the auto-repeats of every key but the four arrows (Vk becomes 0; answers
// false), so holding a note key types one note while holding an arrow keeps moving. The
// arrow test reads the code before the remapping, so the keypad's arrows (NumLock off)
// repeat too. Then remaps the keypad so that it means the same with NumLock on or off,
// and gives the keypad Enter as VK_F13. True when the message goes on.
bool Keyboard_FilterKeyMessage(plat::shell::TKeyMessage &Msg);

// The pitch of a note key in the layout of the option bNoteKeysHaveFourOctave; invalid
// when the key gives none with that modifier state (which is compared exactly).
void Keyboard_KeyToPitch(uint16_t Key, TShiftState Shift, TrecVyx4Pitch &Pitch);
// The same in the layout chosen here.
void Keyboard_KeyToPitch(uint16_t Key, TShiftState Shift, bool bFourOctave, TrecVyx4Pitch &Pitch);
