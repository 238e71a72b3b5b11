// The computer keyboard as a piano: which key plays which note, what reaches the owner
// and what reaches nobody else while it plays.
#include "playback/MyUtils.QuavixKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace plat::shell::vk;

namespace {

// One call to a sound-key callback, with its arguments in the order the callbacks pass them. The
// defaulted comparison covers every field, so whole vectors of these can be checked at once.
struct QuavixHeard
{
    bool bDown = true;
    int32_t Note = -1;
    uint16_t Key = 0;
    bool bLeft = false;
    int32_t Row = -1;
    int32_t NewNote = 0;
    bool operator==(const QuavixHeard &) const = default;
};

// A piano whose owner writes down what it hears; other keys apart.
struct QuavixListener
{
    // The callbacks set in the constructor capture this, so a listener has to stay where it was
    // built: a copy's piano would still write into the original's lists.
    TQuavixKey Piano;
    std::vector<QuavixHeard> Heard;
    std::vector<uint16_t> Others;

    QuavixListener()
    {
        Piano.OnSoundKeyDown = [this](int32_t N, uint16_t K, bool L, int32_t R, int32_t New) {
            Heard.push_back({true, N, K, L, R, New});
        };
        Piano.OnSoundKeyUp = [this](int32_t N, uint16_t K, bool L, int32_t R, int32_t New) {
            Heard.push_back({false, N, K, L, R, New});
        };
        Piano.OnOtherKey = [this](uint16_t K) { Others.push_back(K); };
    }
};

// Counts the key events that get past the filters in front of it.
class QuavixBehind : public QObject
{
public:
    // It returns false for every event, so it only counts and never stops delivery. Qt runs the
    // filter installed last first, so this one has to be installed before a piano is enabled to
    // stand behind it.
    int Keys = 0;
    int Overrides = 0;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::KeyRelease)
            ++Keys;
        else if (AEvent->type() == QEvent::ShortcutOverride)
            ++Overrides;
        return false;
    }
};

// The extended flag tells apart keys that share a virtual key code, such as the arrow keys and the
// keypad's navigation keys, or the two Enter keys.
plat::shell::TKeyMessage QuavixMsg(uint16_t AVk, bool bExtended = false, bool bUp = false)
{
    plat::shell::TKeyMessage m;
    m.Vk = AVk;
    m.bExtended = bExtended;
    m.bUp = bUp;
    return m;
}

// A key event as the window system delivers it, sent to a plain receiver: the
// application's event filters see it first.
bool QuavixSend(QEvent::Type AType, int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier,
                bool bAutoRepeat = false)
{
    // sendEvent delivers synchronously, so the filters have finished when it returns and the
    // event's accepted flag can be read straight away.
    QObject receiver;
    QKeyEvent e(AType, AQtKey, AModifiers, QString(), bAutoRepeat);
    QCoreApplication::sendEvent(&receiver, &e);
    return e.isAccepted();
}

class QuavixKeyTest : public ::testing::Test
{
protected:
    // The record of held keys is static, shared by all pianos and not tied to a listener's
    // lifetime. Some tests press keys without releasing them, so it is cleared on both sides of
    // each test.
    void SetUp() override { TQuavixKey::KeyStatus_Clear_All(); }
    void TearDown() override { TQuavixKey::KeyStatus_Clear_All(); }
};

TEST_F(QuavixKeyTest, EveryRowOfTheMainKeyboardPlaysItsNote)
{
    struct Row
    {
        uint16_t Vk;
        int32_t Note;
    };
    // The order matters as well as the notes: the index in this list is the row number the
    // callback must report. Some notes occur on two keys, such as 48 on the comma and on A, so the
    // row and key code are compared too.
    const Row rows[] = {
        {'Z', 36}, {'X', 38}, {'C', 40}, {'V', 41}, {'B', 43}, {'N', 45}, {'M', 47}, {VK_OEM_COMMA, 48},
        {VK_OEM_PERIOD, 50}, {VK_OEM_2, 52},
        {'A', 48}, {'S', 50}, {'D', 52}, {'F', 53}, {'G', 55}, {'H', 57}, {'J', 59}, {'K', 60}, {'L', 62},
        {VK_OEM_1, 64}, {VK_OEM_7, 65},
        {'Q', 60}, {'W', 62}, {'E', 64}, {'R', 65}, {'T', 67}, {'Y', 69}, {'U', 71}, {'I', 72}, {'O', 74},
        {'P', 76}, {VK_OEM_4, 78}, {VK_OEM_6, 80},
        {'1', 72}, {'2', 74}, {'3', 76}, {'4', 77}, {'5', 79}, {'6', 81}, {'7', 83}, {'8', 84}, {'9', 86},
        {'0', 88}, {VK_OEM_MINUS, 89}, {VK_OEM_PLUS, 91},
    };
    // A key added to the piano's left table fails here until it gets a row in this list.
    ASSERT_EQ(std::size(rows), size_t(TQuavixKey::LeftKBKeyCount));
    QuavixListener l;
    for (size_t i = 0; i < std::size(rows); ++i) {
        l.Heard.clear();
        l.Piano.HandleKeyMessage(QuavixMsg(rows[i].Vk));
        l.Piano.HandleKeyMessage(QuavixMsg(rows[i].Vk, false, true));
        // A press reports 0 as the new note and a release reports -1, since no other key is held.
        // For Z that is note 36, row 0, with the left flag set both times.
        const std::vector<QuavixHeard> expected{{true, rows[i].Note, rows[i].Vk, true, int32_t(i), 0},
                                                {false, rows[i].Note, rows[i].Vk, true, int32_t(i), -1}};
        EXPECT_EQ(l.Heard, expected) << "row " << i;
    }
    EXPECT_TRUE(l.Others.empty());
}

TEST_F(QuavixKeyTest, EveryRowOfTheKeypadSidePlaysItsNote)
{
    struct Row
    {
        // The callback reports the remapped code and not the one that arrived: VK_LEFT with the
        // extended flag comes out as ArrowLeft, and VK_RETURN with it as KeypadEnter.
        plat::shell::TKeyMessage Message; // as the key arrives
        uint16_t Code;                    // after the remapping
        int32_t Note;
    };
    // As on the left side, the position in the list is the expected row, here counted from 0 again
    // for the keypad side: VK_NUMPAD5 is row 11.
    const Row rows[] = {
        {QuavixMsg(VK_LEFT, true), QuavixKeyCode::ArrowLeft, 48},
        {QuavixMsg(VK_DOWN, true), QuavixKeyCode::ArrowDown, 50},
        {QuavixMsg(VK_RIGHT, true), QuavixKeyCode::ArrowRight, 52},
        {QuavixMsg(VK_UP, true), QuavixKeyCode::ArrowUp, 53},
        {QuavixMsg(VK_NUMPAD0), VK_NUMPAD0, 55},
        {QuavixMsg(VK_DECIMAL), VK_DECIMAL, 57},
        {QuavixMsg(VK_RETURN, true), QuavixKeyCode::KeypadEnter, 59},
        {QuavixMsg(VK_NUMPAD1), VK_NUMPAD1, 60},
        {QuavixMsg(VK_NUMPAD2), VK_NUMPAD2, 62},
        {QuavixMsg(VK_NUMPAD3), VK_NUMPAD3, 64},
        {QuavixMsg(VK_NUMPAD4), VK_NUMPAD4, 65},
        {QuavixMsg(VK_NUMPAD5), VK_NUMPAD5, 67},
        {QuavixMsg(VK_NUMPAD6), VK_NUMPAD6, 69},
        {QuavixMsg(VK_NUMPAD7), VK_NUMPAD7, 71},
        {QuavixMsg(VK_NUMPAD8), VK_NUMPAD8, 72},
        {QuavixMsg(VK_NUMPAD9), VK_NUMPAD9, 74},
        {QuavixMsg(VK_ADD), VK_ADD, 76},
        {QuavixMsg(VK_NUMLOCK), VK_NUMLOCK, 77},
        {QuavixMsg(VK_DIVIDE, true), VK_DIVIDE, 79},
        {QuavixMsg(VK_MULTIPLY), VK_MULTIPLY, 81},
        {QuavixMsg(VK_SUBTRACT), VK_SUBTRACT, 83},
    };
    ASSERT_EQ(std::size(rows), size_t(TQuavixKey::RightKBKeyCount));
    QuavixListener l;
    for (size_t i = 0; i < std::size(rows); ++i) {
        l.Heard.clear();
        // The release is a copy of the press, so it carries the same extended flag and is remapped
        // to the same code. Without the flag an arrow's release would name a keypad key.
        plat::shell::TKeyMessage up = rows[i].Message;
        up.bUp = true;
        l.Piano.HandleKeyMessage(rows[i].Message);
        l.Piano.HandleKeyMessage(up);
        const std::vector<QuavixHeard> expected{{true, rows[i].Note, rows[i].Code, false, int32_t(i), 0},
                                                {false, rows[i].Note, rows[i].Code, false, int32_t(i), -1}};
        EXPECT_EQ(l.Heard, expected) << "row " << i;
    }
    EXPECT_TRUE(l.Others.empty());
}

TEST_F(QuavixKeyTest, TheKeypadPlaysTheSameNotesWithNumLockOff)
{
    // Num Lock off: the keypad sends its navigation keys, not extended.
    struct Case
    {
        uint16_t Vk;
        int32_t Note;
    };
    // These are the codes of the arrows and their neighbours without the extended flag. VK_LEFT
    // plays 65 here, the note of keypad 4, while the extended VK_LEFT of the test above plays 48.
    const Case cases[] = {{VK_INSERT, 55}, {VK_DELETE, 57}, {VK_END, 60},  {VK_DOWN, 62},  {VK_NEXT, 64},
                          {VK_LEFT, 65},   {VK_CLEAR, 67},  {VK_RIGHT, 69}, {VK_HOME, 71}, {VK_UP, 72},
                          {VK_PRIOR, 74}};
    QuavixListener l;
    for (const Case &c : cases) {
        l.Heard.clear();
        // Only presses are sent, so these keys stay held in the shared record until teardown
        // clears it.
        l.Piano.HandleKeyMessage(QuavixMsg(c.Vk));
        ASSERT_EQ(l.Heard.size(), 1u) << c.Vk;
        EXPECT_EQ(l.Heard[0].Note, c.Note) << c.Vk;
        EXPECT_FALSE(l.Heard[0].bLeft);
    }
    EXPECT_FALSE(l.Piano.NumLockOn());
    // Asking for Num Lock leaves the reported state as it was.
    l.Piano.SetNumLockOn(true);
    EXPECT_FALSE(l.Piano.NumLockOn());
}

TEST_F(QuavixKeyTest, KeyEventsReachTheOwnerAsTheyArrive)
{
    QuavixListener l;
    // Enabling puts the piano among the application's event filters, so it hears events addressed
    // to other objects. The tests that call HandleKeyMessage directly do without it.
    l.Piano.SetEnabled(true);
    struct Case
    {
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        int32_t Note; // -1: an other key
        uint16_t Code;
    };
    // The keypad modifier decides between keys with the same Qt code: Key_Up plays 72 with it, as
    // keypad 8, and 53 without it, as the arrow.
    const Case cases[] = {
        {Qt::Key_Up, Qt::KeypadModifier, 72, VK_NUMPAD8}, // keypad 8, Num Lock off
        {Qt::Key_8, Qt::KeypadModifier, 72, VK_NUMPAD8},
        {Qt::Key_Left, Qt::NoModifier, 48, QuavixKeyCode::ArrowLeft},
        {Qt::Key_Down, Qt::NoModifier, 50, QuavixKeyCode::ArrowDown},
        {Qt::Key_Right, Qt::NoModifier, 52, QuavixKeyCode::ArrowRight},
        {Qt::Key_Up, Qt::NoModifier, 53, QuavixKeyCode::ArrowUp},
        {Qt::Key_Enter, Qt::KeypadModifier, 59, QuavixKeyCode::KeypadEnter},
        {Qt::Key_Return, Qt::NoModifier, -1, QuavixKeyCode::MainEnter},
        {Qt::Key_Space, Qt::NoModifier, -1, QuavixKeyCode::Space},
        {Qt::Key_Tab, Qt::NoModifier, -1, QuavixKeyCode::Tab},
        {Qt::Key_Escape, Qt::NoModifier, -1, VK_ESCAPE},
        {Qt::Key_F12, Qt::NoModifier, -1, VK_F12},
    };
    for (const Case &c : cases) {
        l.Heard.clear();
        l.Others.clear();
        EXPECT_TRUE(QuavixSend(QEvent::KeyPress, c.QtKey, c.Modifiers));
        EXPECT_TRUE(QuavixSend(QEvent::KeyRelease, c.QtKey, c.Modifiers));
        if (c.Note < 0) {
            EXPECT_TRUE(l.Heard.empty()) << c.QtKey;
            // A press and a release were sent but the list holds one code, so an other key is
            // reported once per stroke. Both events are still accepted, which keeps them from
            // going further.
            EXPECT_EQ(l.Others, std::vector<uint16_t>{c.Code}) << c.QtKey;
        } else {
            ASSERT_EQ(l.Heard.size(), 2u) << c.QtKey;
            EXPECT_EQ(l.Heard[0].Note, c.Note) << c.QtKey;
            EXPECT_EQ(l.Heard[0].Key, c.Code) << c.QtKey;
            EXPECT_TRUE(l.Others.empty()) << c.QtKey;
        }
    }
}

TEST_F(QuavixKeyTest, HoldingAKeyIsOnePressAndOneRelease)
{
    QuavixListener l;
    l.Piano.SetEnabled(true);
    QuavixSend(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier);
    // X11's repeat: release and press pairs, all marked auto-repeat.
    for (int i = 0; i < 3; ++i) {
        // The repeated releases look like real ones but for the auto-repeat flag. If they were
        // taken as such, the owner would hear four presses and four releases instead of one of
        // each.
        QuavixSend(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier, true);
        QuavixSend(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, true);
    }
    // After the repeats the key must still count as held, and the answer is its row in the keypad
    // table, not its key code.
    EXPECT_EQ(TQuavixKey::KeyStatus_FindKeyDown_RightKB(), TQuavixKey::FindKey_RightKB(VK_NUMPAD5));
    QuavixSend(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier);
    const std::vector<QuavixHeard> expected{{true, 67, VK_NUMPAD5, false, 11, 0},
                                            {false, 67, VK_NUMPAD5, false, 11, -1}};
    EXPECT_EQ(l.Heard, expected);
    EXPECT_EQ(TQuavixKey::KeyStatus_FindKeyDown_RightKB(), -1);
}

TEST_F(QuavixKeyTest, AReleaseForASpeakerNamesTheNoteStillHeld)
{
    QuavixListener l;
    // With this set, a release reports a note that still sounds on the same side in place of -1,
    // so the owner can go back to it.
    l.Piano.FForSpeaker = true;
    l.Piano.HandleKeyMessage(QuavixMsg(VK_NUMPAD1));
    l.Piano.HandleKeyMessage(QuavixMsg(VK_NUMPAD3));
    l.Piano.HandleKeyMessage(QuavixMsg('Q')); // the other side does not count
    l.Piano.HandleKeyMessage(QuavixMsg(VK_NUMPAD3, false, true));
    l.Piano.HandleKeyMessage(QuavixMsg(VK_NUMPAD1, false, true));
    // The first three entries are presses. Releasing keypad 3 leaves keypad 1 held, so entry 3
    // names 60. Releasing keypad 1 leaves only Q, which also plays 60 but is on the left side, so
    // entry 4 gives -1.
    ASSERT_EQ(l.Heard.size(), 5u);
    EXPECT_EQ(l.Heard[3].NewNote, 60);
    EXPECT_EQ(l.Heard[4].NewNote, -1);
}

TEST_F(QuavixKeyTest, NothingBehindThePianoSeesAKeyWhileItPlays)
{
    // Installed before the piano is enabled, so the piano's filter runs first and any event
    // counted here has got past it.
    QuavixBehind behind;
    QCoreApplication::instance()->installEventFilter(&behind);
    {
        // The inner scope ends the piano's life while it is still enabled, so its destructor has
        // to take the filter out without a SetEnabled(false).
        QuavixListener l;
        l.Piano.SetEnabled(true);
        QuavixSend(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
        // In Qt an accepted ShortcutOverride makes the key arrive as a plain key press instead of
        // setting off a shortcut, so the piano has to accept it as well as swallow the key.
        EXPECT_TRUE(QuavixSend(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier));
        QuavixSend(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QuavixSend(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(behind.Keys, 0);
        EXPECT_EQ(behind.Overrides, 0);
        // Ctrl+S is the key S to the piano.
        ASSERT_EQ(l.Heard.size(), 2u);
        EXPECT_EQ(l.Heard[0].Note, 50);
    }
    // A destroyed piano gives the keys back.
    QuavixSend(QEvent::KeyPress, Qt::Key_S);
    // The count was 0 while the piano lived, so this one is the S sent after its end.
    EXPECT_EQ(behind.Keys, 1);
    QCoreApplication::instance()->removeEventFilter(&behind);
}

TEST_F(QuavixKeyTest, TwoPianosEnabledInTurnEachRestoreWhatTheyFound)
{
    QuavixBehind behind;
    QCoreApplication::instance()->installEventFilter(&behind);
    // The three filters now stand in the order second, first, behind, and an event goes to the
    // nearest one that is enabled.
    QuavixListener first, second;
    first.Piano.SetEnabled(true);
    second.Piano.SetEnabled(true);
    // Enabling does not add up: after this repeated call a single SetEnabled(false) is enough to
    // hand the keys back to the first piano.
    second.Piano.SetEnabled(true); // no change when equal
    QuavixSend(QEvent::KeyPress, Qt::Key_Q);
    EXPECT_EQ(second.Heard.size(), 1u);
    EXPECT_TRUE(first.Heard.empty());

    second.Piano.SetEnabled(false);
    QuavixSend(QEvent::KeyPress, Qt::Key_W);
    // W went to the first piano alone: the second still has only its Q.
    EXPECT_EQ(second.Heard.size(), 1u);
    ASSERT_EQ(first.Heard.size(), 1u);
    EXPECT_EQ(first.Heard[0].Note, 62);
    EXPECT_EQ(behind.Keys, 0);

    first.Piano.SetEnabled(false);
    QuavixSend(QEvent::KeyPress, Qt::Key_E);
    EXPECT_EQ(first.Heard.size(), 1u);
    // With both pianos off, E is the first key to reach the counter, and neither of them hears it.
    EXPECT_EQ(behind.Keys, 1);
    QCoreApplication::instance()->removeEventFilter(&behind);
}

TEST_F(QuavixKeyTest, LookupsOutsideTheTablesAnswerNone)
{
    EXPECT_EQ(TQuavixKey::FindKey_LeftKB(VK_F1), -1);
    EXPECT_EQ(TQuavixKey::FindKey_RightKB('Q'), -1);
    // The left table has 45 keys, numbered 0 to 44, so 45 is the first index past its end. The
    // keypad lookup is tried at the other edge, with -1.
    EXPECT_EQ(TQuavixKey::GetNoteIndexFromKeyIndex_LeftKB(45), -1);
    EXPECT_EQ(TQuavixKey::GetNoteIndexFromKeyIndex_RightKB(-1), -1);
    // No key has been pressed since SetUp cleared the shared record, so there is none to find.
    EXPECT_EQ(TQuavixKey::KeyStatus_FindKeyDown_LeftKB(), -1);
}

} // namespace
