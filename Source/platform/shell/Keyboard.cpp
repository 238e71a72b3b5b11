/*
 * Turns Qt key events and modifier flags into virtual-key codes and modifier bits. KeyMessageOf is
 * the main path: a keypad key is decided by its Qt key, another key first by its scan code through
 * a US-layout table, and by its Qt key when that gives nothing. Both Qt-key routes end in
 * VirtualKeyOf for keys they share. The functions keep no state, and a code of 0 means that no
 * virtual key was found.
 */
#include "platform/shell/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

namespace plat::shell {

using namespace vk;

// Builds the set bit by bit, so Shift with Ctrl gives 1 + 4 = 5. Other Qt modifiers, such as Meta
// and Keypad, are dropped, and the mouse bits are left for others to add.
TShiftState ShiftStateFromModifiers(Qt::KeyboardModifiers AModifiers)
{
    TShiftState s = 0;
    if (AModifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (AModifiers & Qt::AltModifier)
        s |= ssAlt;
    if (AModifiers & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

TShiftState GetShiftState()
{
    // The keyboard state can be queried only with a GUI application; a console program or a call
    // before the application exists gets an empty set.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    return ShiftStateFromModifiers(QGuiApplication::queryKeyboardModifiers());
}

namespace {

// The main keyboard of a US layout by X key code (the kernel's key code + 8), from 9
// (Escape) to 96 (F12); keypad and navigation keys are left to the Qt key, which tells
// what NumLock made of them.
constexpr uint16_t KeyboardScanFirst = 9;
// The index is the scan code minus 9, so every key needs its slot, and a 0 keeps the place of a
// key left to the Qt key. Example: code 12 is index 3, the key '3', and code 24 is index 15, 'Q'.
constexpr std::array<uint16_t, 88> KeyboardScanTable = {
    VK_ESCAPE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS, VK_BACK, // 9..22
    VK_TAB, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6, VK_RETURN,         // 23..36
    0 /* left Ctrl */, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7, VK_OEM_3,    // 37..49
    0 /* left Shift */, VK_OEM_5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD,    // 50..60
    VK_OEM_2, 0 /* right Shift */, 0 /* keypad * */, 0 /* left Alt */, VK_SPACE, VK_CAPITAL,         // 61..66
    VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10,                           // 67..76
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 /* keypad, NumLock, ScrollLock */,          // 77..94
    VK_F11, VK_F12,                                                                                  // 95..96
};

// The keypad's keys as Qt reports them with KeypadModifier: digits with NumLock on, the
// navigation keys with it off (not extended), the operators and Enter either way.
uint16_t KeyboardKeypadKey(int AQtKey, bool &bExtended)
{
    bExtended = false;
    if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
        return uint16_t(VK_NUMPAD0 + (AQtKey - Qt::Key_0));
    // The operators must be caught here, because VirtualKeyOf takes them for main-keyboard
    // symbols: it would turn * into '8' and + into VK_OEM_PLUS.
    switch (AQtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: bExtended = true; return VK_DIVIDE;
    case Qt::Key_Enter: case Qt::Key_Return: bExtended = true; return VK_RETURN;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    // With NumLock off the keypad sends navigation keys, which get the same codes as the separate
    // ones; bExtended staying false is what tells them apart.
    default: return VirtualKeyOf(AQtKey);
    }
}

bool KeyboardIsNavigationKey(uint16_t AVk)
{
    // The range runs from 0x21 to 0x28: Page Up, Page Down, End, Home and the four arrows. Insert
    // and Delete lie outside it.
    return (AVk >= VK_PRIOR && AVk <= VK_DOWN) || AVk == VK_INSERT || AVk == VK_DELETE;
}

} // namespace

uint16_t VirtualKeyOfScanCode(uint32_t AScanCode)
{
    // The lower bound is tested before the subtraction below, which would wrap round for an
    // unsigned code under 9.
    if (AScanCode < KeyboardScanFirst || AScanCode >= KeyboardScanFirst + KeyboardScanTable.size())
        return 0;
    return KeyboardScanTable[AScanCode - KeyboardScanFirst];
}

TKeyMessage KeyMessageOf(const QKeyEvent &AEvent)
{
    TKeyMessage m;
    m.bUp = AEvent.type() == QEvent::KeyRelease;
    m.bAutoRepeat = AEvent.isAutoRepeat();
    m.Shift = ShiftStateFromModifiers(AEvent.modifiers());
    const int qtKey = AEvent.key();
    // The keypad comes first and returns, since its slots in the scan table are 0 and its
    // bExtended follows rules of its own.
    if (AEvent.modifiers() & Qt::KeypadModifier) {
        m.Vk = KeyboardKeypadKey(qtKey, m.bExtended);
        return m;
    }
    if (const uint32_t scan = AEvent.nativeScanCode(); scan != 0)
        m.Vk = VirtualKeyOfScanCode(scan);
    // This covers an event without a scan code as well as a key the table leaves at 0 or does not
    // reach, such as left Ctrl or the arrows.
    if (m.Vk == 0)
        m.Vk = VirtualKeyOf(qtKey);
    // Qt reports the keypad's Enter with KeypadModifier; a bare Key_Enter is that key too.
    m.bExtended = KeyboardIsNavigationKey(m.Vk) || qtKey == Qt::Key_Enter;
    return m;
}

uint16_t VirtualKeyOf(int AQtKey)
{
    // Qt gives these keys their ASCII values, as the virtual-key codes do, so Key_A is 0x41 in
    // both and a cast is enough.
    if ((AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) || (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9))
        return uint16_t(AQtKey);
    // Both ranges are contiguous: F13 is 0x70 + 12 = 0x7C and F24 is 0x70 + 23 = 0x87.
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24)
        return uint16_t(VK_F1 + (AQtKey - Qt::Key_F1));
    switch (AQtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as Key_Backtab; the Shift itself is carried in the message's Shift set.
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // The shifted digits of a US layout.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    // Both symbols of a punctuation key give one code, so the result does not tell whether Shift
    // was held.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus: case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
    }
}

} // namespace plat::shell
