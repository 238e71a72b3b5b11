/*
 * Normalises key messages and looks up the pitch a key stands for. Messages need to pass
 * Keyboard_FilterKeyMessage first, because Keyboard_KeyToPitch tests for the keypad digit codes
 * and the VK_F13 that the filter produces. The lookup itself keeps no state: key, modifiers and
 * layout decide the result.
 */
#include "core/Vyx4.HMI.Keyboard.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include <string_view>

using namespace plat::shell::vk;

bool Keyboard_FilterKeyMessage(plat::shell::TKeyMessage &Msg)
{
    const uint16_t vk = Msg.Vk;
    // Only presses are swallowed; a release goes on and gets the same remapping as its press. The
    // range test relies on the four arrow codes being consecutive.
    if (!Msg.bUp && Msg.bAutoRepeat && !(vk >= VK_LEFT && vk <= VK_DOWN)) {
        Msg.Vk = 0;
        return false;
    }
    if (vk == VK_CLEAR) {
        Msg.Vk = VK_NUMPAD5;
        return true;
    }
    // Must come before the extended test below, which would let the keypad Enter through
    // unchanged.
    if (vk == VK_RETURN) {
        if (Msg.bExtended)
            Msg.Vk = VK_F13;
        return true;
    }
    // The separate arrow and navigation keys carry the extended flag and keep their codes; the
    // keypad's come without it.
    if (Msg.bExtended)
        return true;
    switch (vk) {
    case VK_PRIOR: Msg.Vk = VK_NUMPAD9; break;
    case VK_NEXT: Msg.Vk = VK_NUMPAD3; break;
    case VK_END: Msg.Vk = VK_NUMPAD1; break;
    case VK_HOME: Msg.Vk = VK_NUMPAD7; break;
    case VK_LEFT: Msg.Vk = VK_NUMPAD4; break;
    case VK_UP: Msg.Vk = VK_NUMPAD8; break;
    case VK_RIGHT: Msg.Vk = VK_NUMPAD6; break;
    case VK_DOWN: Msg.Vk = VK_NUMPAD2; break;
    case VK_INSERT: Msg.Vk = VK_NUMPAD0; break;
    case VK_DELETE: Msg.Vk = VK_DECIMAL; break;
    default: break;
    }
    return true;
}

void Keyboard_KeyToPitch(uint16_t Key, TShiftState Shift, TrecVyx4Pitch &Pitch)
{
    Keyboard_KeyToPitch(Key, Shift, ApplicationOptions().General.KeyDefine.bNoteKeysHaveFourOctave, Pitch);
}

void Keyboard_KeyToPitch(uint16_t Key, TShiftState Shift, bool bFourOctave, TrecVyx4Pitch &Pitch)
{
    // Set first, so that every path that finds no note leaves Pitch invalid.
    Pitch.SetToInvalid();
    const auto normal = [&Pitch](int32_t ADigit, int32_t AOctave) {
        Pitch.Initialize_ToNormalPitch(ADigit, AOctave, 0);
    };
    const auto rhythmNote = [&Pitch] { Pitch.Initialize_ToDrumPitch(0, false); };
    // The letter rows, high to low; the four-octave layout moves them down by one.
    constexpr std::u16string_view rows[3] = {u"QWERTYU", u"ASDFGHJ", u"ZXCVBNM"};
    const int32_t letterTop = bFourOctave ? 0 : 1;
    if (Shift == ssShift) {
        if (Key == 'X')
            rhythmNote();
        return;
    }
    // Continues the keypad's run: without Alt, 8, 9 and + give 1 to 3 of octave 1, and these keys
    // add 4 to 7.
    if (Shift == ssAlt) {
        switch (Key) {
        case VK_NUMLOCK: normal(4, 1); break;
        case VK_DIVIDE: normal(5, 1); break;
        case VK_MULTIPLY: normal(6, 1); break;
        case VK_SUBTRACT: normal(7, 1); break;
        default: break;
        }
        return;
    }
    if (Shift != 0)
        return;
    if (Key >= '1' && Key <= '7') {
        normal(Key - '0', bFourOctave ? 1 : 0);
        return;
    }
    if (Key >= VK_NUMPAD1 && Key <= VK_NUMPAD7) {
        normal(Key - VK_NUMPAD0, 0);
        return;
    }
    switch (Key) {
    case '0': case VK_MULTIPLY: Pitch.Initialize_ToRest(); return;
    case '8': rhythmNote(); return;
    case VK_NUMPAD0: normal(5, -1); return;
    case VK_DECIMAL: normal(6, -1); return;
    case VK_F13: normal(7, -1); return;
    case VK_NUMPAD8: normal(1, 1); return;
    case VK_NUMPAD9: normal(2, 1); return;
    case VK_ADD: normal(3, 1); return;
    default: break;
    }
    for (int32_t row = 0; row < 3; ++row) {
        const size_t at = rows[row].find(char16_t(Key));
        // Letter key codes equal their capitals. 'D' is at row 1, position 2, so digit 3: octave 0
        // in the three-octave layout, -1 in the four-octave one.
        if (Key >= 'A' && Key <= 'Z' && at != std::u16string_view::npos) {
            normal(int32_t(at) + 1, letterTop - row);
            return;
        }
    }
}
