/*
 * Tests the translation of Qt key events into virtual-key messages: the code, the extended flag,
 * the shift state, and the release and repeat marks. Two routes lead to a code. Keys of the main
 * block go by scan code, so the layout does not change the result, while keypad keys, navigation
 * keys and events without a scan code go by Qt key. The tables drive both the plain key lookup and
 * the full event translation, and the last test pins down which scan codes must yield nothing.
 */
#include "platform/shell/Keyboard.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

using namespace plat::shell::vk;

namespace {

// One row of the plain lookup, which sees neither modifiers nor a scan code. An expected Vk of 0
// means that the key has no virtual-key code.
struct VirtualKeyCase
{
    int QtKey;
    uint16_t Vk;
};

// One row of the event translation: the first fields build the QKeyEvent and the last three are
// what the message must hold.
struct KeyMessageCase
{
    // Printed when a check fails, as the loop over the rows would not otherwise tell which one it
    // was.
    const char *What;
    int QtKey;
    // Carries the keypad mark as well as Shift, Ctrl and Alt. The mark decides between keys that
    // share a Qt key: Key_Left is extended without it and not extended with it.
    Qt::KeyboardModifiers Mods;
    quint32 ScanCode; // X key code; 0 for an event a program made
    uint16_t Vk;
    bool bExtended;
    TShiftState Shift;
};

} // namespace

TEST(KeyboardTest, VirtualKeyOfAQtKey)
{
    // The function keys run on from F1, so F24 is 0x70 + 23 = 0x87, and F25 has no code. Shifted
    // symbols follow the US layout: a left parenthesis gives '9' and a right one '0'.
    const VirtualKeyCase cases[] = {
        {Qt::Key_A, 'A'},           {Qt::Key_Z, 'Z'},          {Qt::Key_0, '0'},           {Qt::Key_9, '9'},
        {Qt::Key_F1, 0x70},         {Qt::Key_F12, 0x7B},       {Qt::Key_F24, 0x87},        {Qt::Key_Backspace, 0x08},
        {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},   {Qt::Key_Return, 0x0D},     {Qt::Key_Enter, 0x0D},
        {Qt::Key_Escape, 0x1B},     {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},     {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},       {Qt::Key_Down, 0x28},      {Qt::Key_Delete, 0x2E},     {Qt::Key_Control, 0x11},
        {Qt::Key_CapsLock, 0x14},   {Qt::Key_NumLock, 0x90},   {Qt::Key_Clear, 0x0C},
        // A shifted symbol is its key's code.
        {Qt::Key_Colon, 0xBA},      {Qt::Key_Plus, 0xBB},      {Qt::Key_Underscore, 0xBD}, {Qt::Key_Question, 0xBF},
        {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Bar, 0xDC},        {Qt::Key_QuoteDbl, 0xDE},
        {Qt::Key_NumberSign, '3'},  {Qt::Key_ParenLeft, '9'},  {Qt::Key_ParenRight, '0'},  {Qt::Key_Exclam, '1'},
        {Qt::Key_At, '2'},          {Qt::Key_Asterisk, '8'},   {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Dollar, '4'},
        // Keys without a code.
        {Qt::Key_Menu, 0},          {Qt::Key_F25, 0},          {Qt::Key_unknown, 0},       {0, 0},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run reports
    // them all.
    for (const VirtualKeyCase &c : cases)
        EXPECT_EQ(plat::shell::VirtualKeyOf(c.QtKey), c.Vk) << "Qt key 0x" << std::hex << c.QtKey;
}

TEST(KeyboardTest, KeyMessageOfAKeyEvent)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, kp = Qt::KeypadModifier, shift = Qt::ShiftModifier;
    // Scan code 12 gives '3' whether Qt reports a number sign or a double quote. Scan code 83
    // gives VK_NUMPAD4 for Key_4 but VK_LEFT for Key_Left, because on the keypad the Qt key
    // carries the NumLock state. Changing the order of these two routes would break one group or
    // the other.
    const KeyMessageCase cases[] = {
        // The main keyboard by scan code: what Qt reports as the key does not matter.
        {"Shift+3 on a US layout", Qt::Key_NumberSign, shift, 12, '3', false, ssShift},
        {"Shift+9", Qt::Key_ParenLeft, shift, 18, '9', false, ssShift},
        {"3 on a layout printing another sign", Qt::Key_QuoteDbl, none, 12, '3', false, 0},
        {"A", Qt::Key_A, none, 38, 'A', false, 0},
        {"Q", Qt::Key_Q, none, 24, 'Q', false, 0},
        {"M", Qt::Key_M, none, 58, 'M', false, 0},
        {"; key", Qt::Key_Semicolon, none, 47, VK_OEM_1, false, 0},
        {"backquote", Qt::Key_QuoteLeft, none, 49, VK_OEM_3, false, 0},
        {"/ key", Qt::Key_Slash, none, 61, VK_OEM_2, false, 0},
        {"Space", Qt::Key_Space, none, 65, VK_SPACE, false, 0},
        {"main Enter", Qt::Key_Return, none, 36, VK_RETURN, false, 0},
        {"Caps Lock", Qt::Key_CapsLock, none, 66, VK_CAPITAL, false, 0},
        {"F1", Qt::Key_F1, none, 67, VK_F1, false, 0},
        {"F12", Qt::Key_F12, none, 96, VK_F12, false, 0},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | shift, 52, 'Z', false, ssCtrl | ssShift},
        // Keypad keys by Qt key: NumLock on gives digits, off the navigation keys, not extended.
        {"keypad 4, NumLock on", Qt::Key_4, kp, 83, VK_NUMPAD4, false, 0},
        {"keypad 4, NumLock off", Qt::Key_Left, kp, 83, VK_LEFT, false, 0},
        {"keypad 5, NumLock off", Qt::Key_Clear, kp, 84, VK_CLEAR, false, 0},
        {"keypad 0, NumLock off", Qt::Key_Insert, kp, 90, VK_INSERT, false, 0},
        {"keypad ., NumLock off", Qt::Key_Delete, kp, 91, VK_DELETE, false, 0},
        {"keypad .", Qt::Key_Period, kp, 91, VK_DECIMAL, false, 0},
        {"keypad Enter", Qt::Key_Enter, kp, 104, VK_RETURN, true, 0},
        {"keypad *", Qt::Key_Asterisk, kp, 63, VK_MULTIPLY, false, 0},
        {"keypad /", Qt::Key_Slash, kp, 106, VK_DIVIDE, true, 0},
        {"keypad -", Qt::Key_Minus, kp, 82, VK_SUBTRACT, false, 0},
        {"keypad +", Qt::Key_Plus, kp, 86, VK_ADD, false, 0},
        {"Alt+NumLock", Qt::Key_NumLock, Qt::AltModifier, 77, VK_NUMLOCK, false, ssAlt},
        // The separate navigation keys are extended.
        {"Left arrow", Qt::Key_Left, none, 113, VK_LEFT, true, 0},
        {"Page Down", Qt::Key_PageDown, none, 117, VK_NEXT, true, 0},
        {"Delete", Qt::Key_Delete, none, 119, VK_DELETE, true, 0},
        // Events made by a program (no scan code) by Qt key, shifted symbols mapped back.
        {"synthetic #", Qt::Key_NumberSign, shift, 0, '3', false, ssShift},
        {"synthetic (", Qt::Key_ParenLeft, shift, 0, '9', false, ssShift},
        {"synthetic 5", Qt::Key_5, none, 0, '5', false, 0},
        {"synthetic Right", Qt::Key_Right, shift, 0, VK_RIGHT, true, ssShift},
        {"synthetic keypad Enter", Qt::Key_Enter, kp, 0, VK_RETURN, true, 0},
        {"synthetic Enter", Qt::Key_Return, none, 0, VK_RETURN, false, 0},
        {"synthetic keypad 4, NumLock off", Qt::Key_Left, kp, 0, VK_LEFT, false, 0},
        {"a key without a code", Qt::Key_Menu, none, 0, 0, false, 0},
    };
    for (const KeyMessageCase &c : cases) {
        // The native virtual key and native modifiers are left at 0, so the expected values have
        // to come from the Qt key, the Qt modifiers and the scan code alone.
        const QKeyEvent e(QEvent::KeyPress, c.QtKey, c.Mods, c.ScanCode, 0, 0);
        const plat::shell::TKeyMessage m = plat::shell::KeyMessageOf(e);
        EXPECT_EQ(m.Vk, c.Vk) << c.What;
        EXPECT_EQ(m.bExtended, c.bExtended) << c.What;
        // An exact comparison: the keypad modifier must add no bit, which is why the keypad rows
        // expect 0.
        EXPECT_EQ(m.Shift, c.Shift) << c.What;
        EXPECT_FALSE(m.bUp) << c.What;
        EXPECT_FALSE(m.bAutoRepeat) << c.What;
    }
}

TEST(KeyboardTest, KeyMessageTellsReleasesAndRepeats)
{
    // The final argument marks the event as an auto-repeat. It is still a press, so bUp has to
    // stay false.
    const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, 0, QStringLiteral("a"), true);
    const plat::shell::TKeyMessage down = plat::shell::KeyMessageOf(repeat);
    EXPECT_TRUE(down.bAutoRepeat);
    EXPECT_FALSE(down.bUp);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38, 0, 0);
    const plat::shell::TKeyMessage up = plat::shell::KeyMessageOf(release);
    EXPECT_TRUE(up.bUp);
    EXPECT_FALSE(up.bAutoRepeat);
    // A release carries the same code as its press, here 'A' from scan code 38, so the two can be
    // matched.
    EXPECT_EQ(up.Vk, 'A');
}

TEST(KeyboardTest, ScanCodesOutsideTheMainKeyboardHaveNoCode)
{
    // The list mixes modifier keys such as 37 and 50, keypad and arrow keys, and numbers beyond a
    // byte, which must not be used as an index unchecked. Codes 83 and 113 give 0 here, yet the
    // event test expects VK_NUMPAD4 and VK_LEFT for them: those come from the Qt key. A code
    // returned here for 83 could hide the NumLock state.
    for (const uint32_t scan : {0u, 8u, 37u, 50u, 64u, 83u, 97u, 113u, 255u, 100000u})
        EXPECT_EQ(plat::shell::VirtualKeyOfScanCode(scan), 0) << scan;
}
