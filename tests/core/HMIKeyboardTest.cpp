/*
 * Checks how key presses become pitches and how raw key messages are filtered. The pitch tests
 * turn the resulting record into a short text and compare it with a table, for the three-octave
 * and the four-octave layout. The filter test covers the step that swallows repeats and renames
 * keypad keys. The two tables meet at VK_F13: the filter gives that code to the keypad's Enter,
 * and the pitch table maps it to low 7.
 */
#include "core/Vyx4.HMI.Keyboard.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <string>

using namespace plat::shell::vk;

namespace {

// What a key gives: "-" no pitch, "R" a rest, "X" the generic rhythm note, else the digit
// with its octave ("1+1" high 1, "5-1" low 5, "3" middle 3).
std::string HmiKeyboard_PitchText(const TrecVyx4Pitch &P)
{
    // Validity comes first, then the drum note, since a digit and octave mean something only for a
    // pitch that is neither. The texts with "?" mark states that the tables do not expect, so such
    // a pitch fails the comparison.
    if (!P.IsValid())
        return "-";
    if (P.IsDrum())
        return (P.DrumPitch.IsValid() || P.DrumPitch.bUseCoreFont) ? "drum?" : "X";
    if (P.Digit == Digit0)
        return P.Octave == 0 && P.Accidental == ssNone ? "R" : "rest?";
    std::string s = std::to_string(int(P.Digit));
    if (P.Accidental != ssNone)
        s += "#?";
    // A negative number brings its own minus sign, so only the plus is added by hand. Middle
    // octave adds nothing.
    if (P.Octave != 0)
        s += (P.Octave > 0 ? "+" : "") + std::to_string(int(P.Octave));
    return s;
}

struct HmiPitchCase
{
    uint16_t Key;
    TShiftState Shift;
    const char *ThreeOctave;
    const char *FourOctave;
};

// The first four fields make up the incoming message; Result stands for both the code left in it
// and the returned flag.
struct HmiFilterCase
{
    uint16_t Vk;
    bool bExtended;
    bool bAutoRepeat;
    bool bUp;
    uint16_t Result; // 0: swallowed
};

} // namespace

TEST(HMIKeyboardTest, KeyToPitchInBothLayouts)
{
    // With three octaves the digit row and the A row both give the middle octave, with Q above and
    // Z below. With four octaves the rows run 1, Q, A, Z from high to second low. The keypad
    // ignores the layout. NumLock, divide and subtract give a pitch only with Alt, while multiply
    // without Alt is a rest.
    const HmiPitchCase cases[] = {
        {'1', 0, "1", "1+1"},
        {'7', 0, "7", "7+1"},
        {'0', 0, "R", "R"},
        {'8', 0, "X", "X"},
        {'9', 0, "-", "-"},
        {'Q', 0, "1+1", "1"},
        {'U', 0, "7+1", "7"},
        {'A', 0, "1", "1-1"},
        {'J', 0, "7", "7-1"},
        {'Z', 0, "1-1", "1-2"},
        {'M', 0, "7-1", "7-2"},
        {'K', 0, "-", "-"},
        {'I', 0, "-", "-"},
        {VK_NUMPAD1, 0, "1", "1"},
        {VK_NUMPAD7, 0, "7", "7"},
        {VK_NUMPAD0, 0, "5-1", "5-1"},
        {VK_DECIMAL, 0, "6-1", "6-1"},
        {VK_F13, 0, "7-1", "7-1"},
        {VK_RETURN, 0, "-", "-"},
        {VK_NUMPAD8, 0, "1+1", "1+1"},
        {VK_NUMPAD9, 0, "2+1", "2+1"},
        {VK_ADD, 0, "3+1", "3+1"},
        {VK_NUMLOCK, ssAlt, "4+1", "4+1"},
        {VK_NUMLOCK, 0, "-", "-"},
        {VK_DIVIDE, ssAlt, "5+1", "5+1"},
        {VK_MULTIPLY, ssAlt, "6+1", "6+1"},
        {VK_SUBTRACT, ssAlt, "7+1", "7+1"},
        {VK_MULTIPLY, 0, "R", "R"},
        {VK_DIVIDE, 0, "-", "-"},
        {'X', ssShift, "X", "X"},
        {'X', ssShift | ssCtrl, "-", "-"},
        {'A', ssShift, "-", "-"},
        {'A', ssCtrl, "-", "-"},
        {'Q', ssAlt, "-", "-"},
        {'1', ssShift, "-", "-"},
        {VK_NUMPAD4, ssCtrl, "-", "-"},
    };
    for (const HmiPitchCase &c : cases) {
        TrecVyx4Pitch p;
        Keyboard_KeyToPitch(c.Key, c.Shift, false, p);
        EXPECT_EQ(HmiKeyboard_PitchText(p), c.ThreeOctave) << "key 0x" << std::hex << c.Key << " shift " << int(c.Shift);
        // The same p is used again, so the call has to overwrite the whole record: for 'Q' the
        // octave must go from 1 back to 0.
        Keyboard_KeyToPitch(c.Key, c.Shift, true, p);
        EXPECT_EQ(HmiKeyboard_PitchText(p), c.FourOctave) << "key 0x" << std::hex << c.Key << " shift " << int(c.Shift);
    }
}

// The test below writes to the application options, which outlive it, hence a fixture for global
// state instead of a plain TEST.
class HMIKeyboardOptionTest : public kvtest::GlobalStateTest
{
};

TEST_F(HMIKeyboardOptionTest, KeyToPitchFollowsTheLayoutOption)
{
    // A reference, so the assignments below change the live option. The overload without a layout
    // argument has to read it anew on each call.
    bool &option = ApplicationOptions().General.KeyDefine.bNoteKeysHaveFourOctave;
    TrecVyx4Pitch p;
    option = true;
    Keyboard_KeyToPitch('A', 0, p);
    EXPECT_EQ(HmiKeyboard_PitchText(p), "1-1");
    option = false;
    Keyboard_KeyToPitch('A', 0, p);
    EXPECT_EQ(HmiKeyboard_PitchText(p), "1");
}

TEST(HMIKeyboardTest, FilterSwallowsRepeatsButArrowsAndRemapsTheKeypad)
{
    // The repeat check has to look at the code as it arrives, before the keypad is renamed. A held
    // keypad Left comes in as VK_LEFT and passes as VK_NUMPAD4, but a held VK_NUMPAD4 is
    // swallowed. The extended flag tells the separate navigation keys from the keypad's, and for
    // Enter it marks the keypad's key.
    const HmiFilterCase cases[] = {
        // Holding a key gives one press; the arrows, the keypad's too, keep repeating.
        {'A', false, true, false, 0},
        {VK_NUMPAD4, false, true, false, 0},
        {VK_RETURN, false, true, false, 0},
        {VK_RIGHT, true, true, false, VK_RIGHT},
        {VK_LEFT, false, true, false, VK_NUMPAD4},
        {VK_HOME, false, true, false, 0},
        // A release is never swallowed.
        {'A', false, true, true, 'A'},
        {'A', false, false, false, 'A'},
        // The keypad with NumLock off means what it means with NumLock on.
        {VK_CLEAR, false, false, false, VK_NUMPAD5},
        {VK_RETURN, true, false, false, VK_F13},
        {VK_RETURN, false, false, false, VK_RETURN},
        {VK_PRIOR, false, false, false, VK_NUMPAD9},
        {VK_NEXT, false, false, false, VK_NUMPAD3},
        {VK_END, false, false, false, VK_NUMPAD1},
        {VK_HOME, false, false, false, VK_NUMPAD7},
        {VK_LEFT, false, false, false, VK_NUMPAD4},
        {VK_UP, false, false, false, VK_NUMPAD8},
        {VK_RIGHT, false, false, false, VK_NUMPAD6},
        {VK_DOWN, false, false, false, VK_NUMPAD2},
        {VK_INSERT, false, false, false, VK_NUMPAD0},
        {VK_DELETE, false, false, false, VK_DECIMAL},
        {VK_DELETE, false, false, true, VK_DECIMAL},
        // The separate navigation keys keep their codes.
        {VK_PRIOR, true, false, false, VK_PRIOR},
        {VK_LEFT, true, false, false, VK_LEFT},
        {VK_DELETE, true, false, false, VK_DELETE},
        {VK_NUMPAD4, false, false, false, VK_NUMPAD4},
    };
    for (const HmiFilterCase &c : cases) {
        // The filter rewrites Vk in place, so each case needs its own message.
        plat::shell::TKeyMessage m;
        m.Vk = c.Vk;
        m.bExtended = c.bExtended;
        m.bAutoRepeat = c.bAutoRepeat;
        m.bUp = c.bUp;
        EXPECT_EQ(Keyboard_FilterKeyMessage(m), c.Result != 0) << "vk 0x" << std::hex << c.Vk;
        // A swallowed message must also have its code cleared to 0, not just return false.
        EXPECT_EQ(m.Vk, c.Result) << "vk 0x" << std::hex << c.Vk << " ext " << c.bExtended << " repeat "
                                  << c.bAutoRepeat << " up " << c.bUp;
    }
}
