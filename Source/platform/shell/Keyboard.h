// Keyboard modifier state as the class library reports it (a set of bits), the virtual-key
// codes, and the key message the editor's key filter and handlers read, made from a Qt key
// event.
#pragma once

#include <Qt>

#include <cstdint>

class QKeyEvent;

namespace plat::shell {

// TShiftState: a set of modifier keys (bits ssShift 1, ssAlt 2, ssCtrl 4); mouse events
// add the buttons held and the double click (ssLeft 8, ssRight 16, ssMiddle 32, ssDouble 64).
using TShiftState = uint8_t;
enum : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

// The set held in Qt's modifier flags. Qt::ControlModifier is the Ctrl key on Linux.
TShiftState ShiftStateFromModifiers(Qt::KeyboardModifiers AModifiers);

// The modifier keys held now, from the window system's keyboard state.
TShiftState GetShiftState();

// Virtual-key codes: letters and digits of the main keyboard are their capitals and digits.
namespace vk {
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12; // Alt
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14; // Caps Lock
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21; // Page Up
constexpr uint16_t VK_NEXT = 0x22;  // Page Down
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_NUMPAD0 = 0x60; // VK_NUMPAD0 + n is keypad n
constexpr uint16_t VK_NUMPAD1 = 0x61;
constexpr uint16_t VK_NUMPAD2 = 0x62;
constexpr uint16_t VK_NUMPAD3 = 0x63;
constexpr uint16_t VK_NUMPAD4 = 0x64;
constexpr uint16_t VK_NUMPAD5 = 0x65;
constexpr uint16_t VK_NUMPAD6 = 0x66;
constexpr uint16_t VK_NUMPAD7 = 0x67;
constexpr uint16_t VK_NUMPAD8 = 0x68;
constexpr uint16_t VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70; // VK_F1 + n - 1 is Fn, to F24
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F6 = 0x75;
constexpr uint16_t VK_F7 = 0x76;
constexpr uint16_t VK_F8 = 0x77;
constexpr uint16_t VK_F9 = 0x78;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F11 = 0x7A;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_F13 = 0x7C;
constexpr uint16_t VK_F24 = 0x87;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;
constexpr uint16_t VK_OEM_1 = 0xBA;      // ; :
constexpr uint16_t VK_OEM_PLUS = 0xBB;   // = +
constexpr uint16_t VK_OEM_COMMA = 0xBC;  // , <
constexpr uint16_t VK_OEM_MINUS = 0xBD;  // - _
constexpr uint16_t VK_OEM_PERIOD = 0xBE; // . >
constexpr uint16_t VK_OEM_2 = 0xBF;      // / ?
constexpr uint16_t VK_OEM_3 = 0xC0;      // ` ~
constexpr uint16_t VK_OEM_4 = 0xDB;      // [ {
constexpr uint16_t VK_OEM_5 = 0xDC;      // \ |
constexpr uint16_t VK_OEM_6 = 0xDD;      // ] }
constexpr uint16_t VK_OEM_7 = 0xDE;      // ' "
} // namespace vk

// One key going down or up as the key filter and the handlers see it.
struct TKeyMessage
{
    uint16_t Vk = 0;
    // The separate navigation keys, keypad Enter and keypad /; a keypad key otherwise.
    bool bExtended = false;
    bool bAutoRepeat = false; // the key was already down
    bool bUp = false;         // a release
    TShiftState Shift = 0;
};

// The key message of a key event. A main-keyboard key is told by its scan code through a
// US-layout table, so Shift+3 is the key "3" whatever the layout prints on it; keypad keys
// (KeypadModifier) and the rest by their Qt key, the keypad's navigation keys (NumLock
// off) as not extended. An event without a scan code (made by a program) is read by its
// Qt key, a shifted symbol giving its key's code ("#" is "3"). Vk is 0 for a key without
// a code.
TKeyMessage KeyMessageOf(const QKeyEvent &AEvent);

// The virtual-key code of a main-keyboard key's X key code (evdev + 8): letters, digits,
// punctuation, Space, Tab, Backspace, Enter, Escape, Caps Lock and F1 to F12; 0 otherwise.
uint16_t VirtualKeyOfScanCode(uint32_t AScanCode);

// The virtual-key code of a Qt key (Qt::Key): letters and digits as their capitals and
// digits, F1 to F24, the editing and navigation keys and the punctuation keys of a US
// layout (a shifted symbol gives its key's code: ":" is the ";" key, "#" the "3" key); 0
// for a key without one. Keypad keys are told by KeyMessageOf.
uint16_t VirtualKeyOf(int AQtKey);

} // namespace plat::shell

using plat::shell::TShiftState;
using plat::shell::ssShift;
using plat::shell::ssAlt;
using plat::shell::ssCtrl;
using plat::shell::ssLeft;
using plat::shell::ssRight;
using plat::shell::ssMiddle;
using plat::shell::ssDouble;
