/*
 * Turns the application's key presses and releases into piano notes for two key groups. While
 * enabled, the object filters the application's events: a key message is remapped to a code that
 * tells keypad and arrow keys apart, looked up in the left and then the right table, recorded as
 * down or up, and reported through a callback. The row in a table is also the key index and the
 * place of the key's flag, so tables and flags must keep the same order and size.
 */
#include "playback/MyUtils.QuavixKey.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>

using namespace plat::shell::vk;

namespace {

// Keys are unique within a table but notes are not: 48 is on both the comma key and A.
struct TQuavixKeyRow
{
    uint16_t Key;
    uint8_t Note;
};

// The main keyboard: bottom, home, top and digit rows.
constexpr std::array<TQuavixKeyRow, TQuavixKey::LeftKBKeyCount> QuavixLeftTable = {{
    {'Z', 36}, {'X', 38}, {'C', 40}, {'V', 41}, {'B', 43}, {'N', 45}, {'M', 47},
    {VK_OEM_COMMA, 48}, {VK_OEM_PERIOD, 50}, {VK_OEM_2, 52},
    {'A', 48}, {'S', 50}, {'D', 52}, {'F', 53}, {'G', 55}, {'H', 57}, {'J', 59}, {'K', 60}, {'L', 62},
    {VK_OEM_1, 64}, {VK_OEM_7, 65},
    {'Q', 60}, {'W', 62}, {'E', 64}, {'R', 65}, {'T', 67}, {'Y', 69}, {'U', 71}, {'I', 72}, {'O', 74}, {'P', 76},
    {VK_OEM_4, 78}, {VK_OEM_6, 80},
    {'1', 72}, {'2', 74}, {'3', 76}, {'4', 77}, {'5', 79}, {'6', 81}, {'7', 83}, {'8', 84}, {'9', 86}, {'0', 88},
    {VK_OEM_MINUS, 89}, {VK_OEM_PLUS, 91},
}};

// The keypad side, by the codes after the remapping: the arrow block, then the keypad.
constexpr std::array<TQuavixKeyRow, TQuavixKey::RightKBKeyCount> QuavixRightTable = {{
    {QuavixKeyCode::ArrowLeft, 48}, {QuavixKeyCode::ArrowDown, 50}, {QuavixKeyCode::ArrowRight, 52},
    {QuavixKeyCode::ArrowUp, 53},
    {VK_NUMPAD0, 55}, {VK_DECIMAL, 57}, {QuavixKeyCode::KeypadEnter, 59},
    {VK_NUMPAD1, 60}, {VK_NUMPAD2, 62}, {VK_NUMPAD3, 64}, {VK_NUMPAD4, 65}, {VK_NUMPAD5, 67}, {VK_NUMPAD6, 69},
    {VK_NUMPAD7, 71}, {VK_NUMPAD8, 72}, {VK_NUMPAD9, 74},
    {VK_ADD, 76}, {VK_NUMLOCK, 77}, {VK_DIVIDE, 79}, {VK_MULTIPLY, 81}, {VK_SUBTRACT, 83},
}};

// A static array, so the state is shared by all TQuavixKey objects.
std::array<bool, TQuavixKey::LeftKBKeyCount> &QuavixLeftDown()
{
    static std::array<bool, TQuavixKey::LeftKBKeyCount> down{};
    return down;
}

std::array<bool, TQuavixKey::RightKBKeyCount> &QuavixRightDown()
{
    static std::array<bool, TQuavixKey::RightKBKeyCount> down{};
    return down;
}

// Returns the row, or -1 for a key that is not in the table; callers use that as the sign of a key
// without a note.
template <size_t N>
int32_t QuavixFindRow(const std::array<TQuavixKeyRow, N> &ATable, uint16_t AKey)
{
    for (size_t i = 0; i < N; ++i)
        if (ATable[i].Key == AKey)
            return int32_t(i);
    return -1;
}

// Gives the held key with the lowest row, not the one pressed last; -1 when nothing is down.
template <size_t N>
int32_t QuavixFirstDown(const std::array<bool, N> &ADown)
{
    for (size_t i = 0; i < N; ++i)
        if (ADown[i])
            return int32_t(i);
    return -1;
}

} // namespace

TQuavixKey::TQuavixKey() = default;

TQuavixKey::~TQuavixKey() { SetEnabled(false); }

// A repeated call with the same value returns early; installing the filter again would move it
// ahead of filters installed since.
void TQuavixKey::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The application asks the filter installed last first; removing it leaves the
    // others in the order they stood.
    if (AValue)
        app->installEventFilter(this);
    else
        app->removeEventFilter(this);
}

int32_t TQuavixKey::FindKey_LeftKB(uint16_t AKey) { return QuavixFindRow(QuavixLeftTable, AKey); }

int32_t TQuavixKey::FindKey_RightKB(uint16_t AKey) { return QuavixFindRow(QuavixRightTable, AKey); }

// Out-of-range indices, including the -1 of a failed search, give -1, so search results can be
// passed in unchecked.
int32_t TQuavixKey::GetNoteIndexFromKeyIndex_LeftKB(int32_t AKeyIndex)
{
    return AKeyIndex >= 0 && AKeyIndex < LeftKBKeyCount ? QuavixLeftTable[size_t(AKeyIndex)].Note : -1;
}

int32_t TQuavixKey::GetNoteIndexFromKeyIndex_RightKB(int32_t AKeyIndex)
{
    return AKeyIndex >= 0 && AKeyIndex < RightKBKeyCount ? QuavixRightTable[size_t(AKeyIndex)].Note : -1;
}

// Returns 0 for an index outside the table.
uint16_t TQuavixKey::GetKeyFromKeyIndex_LeftKB(int32_t AKeyIndex)
{
    return AKeyIndex >= 0 && AKeyIndex < LeftKBKeyCount ? QuavixLeftTable[size_t(AKeyIndex)].Key : 0;
}

uint16_t TQuavixKey::GetKeyFromKeyIndex_RightKB(int32_t AKeyIndex)
{
    return AKeyIndex >= 0 && AKeyIndex < RightKBKeyCount ? QuavixRightTable[size_t(AKeyIndex)].Key : 0;
}

void TQuavixKey::KeyStatus_Clear_All()
{
    KeyStatus_Clear_LeftKB();
    KeyStatus_Clear_RightKB();
}

// Resets the flags only; OnSoundKeyUp is not called for keys that were held.
void TQuavixKey::KeyStatus_Clear_LeftKB() { QuavixLeftDown().fill(false); }

void TQuavixKey::KeyStatus_Clear_RightKB() { QuavixRightDown().fill(false); }

int32_t TQuavixKey::KeyStatus_FindKeyDown_LeftKB() { return QuavixFirstDown(QuavixLeftDown()); }

int32_t TQuavixKey::KeyStatus_FindKeyDown_RightKB() { return QuavixFirstDown(QuavixRightDown()); }

// Gives a keypad key the same code whether Num Lock is on or off, and separates it from the arrow
// block by the extended flag. VK_LEFT with the flag is the left arrow, note 48; without it, it is
// keypad 4, note 65.
uint16_t TQuavixKey::RemapKey(const plat::shell::TKeyMessage &AMessage)
{
    const uint16_t vk = AMessage.Vk;
    switch (vk) {
    case VK_TAB: return QuavixKeyCode::Tab;
    // Keypad 5 sends this code when Num Lock is off.
    case VK_CLEAR: return VK_NUMPAD5;
    case VK_RETURN: return AMessage.bExtended ? QuavixKeyCode::KeypadEnter : QuavixKeyCode::MainEnter;
    case VK_SPACE: return QuavixKeyCode::Space;
    default: break;
    }
    if (AMessage.bExtended) {
        switch (vk) {
        case VK_LEFT: return QuavixKeyCode::ArrowLeft;
        case VK_UP: return QuavixKeyCode::ArrowUp;
        case VK_RIGHT: return QuavixKeyCode::ArrowRight;
        case VK_DOWN: return QuavixKeyCode::ArrowDown;
        // Other extended keys keep their code, so the separate Home key is not taken for keypad 7.
        default: return vk;
        }
    }
    // The keypad's navigation keys (Num Lock off) are the digits they are printed on.
    switch (vk) {
    case VK_PRIOR: return VK_NUMPAD9;
    case VK_NEXT: return VK_NUMPAD3;
    case VK_END: return VK_NUMPAD1;
    case VK_HOME: return VK_NUMPAD7;
    case VK_LEFT: return VK_NUMPAD4;
    case VK_UP: return VK_NUMPAD8;
    case VK_RIGHT: return VK_NUMPAD6;
    case VK_DOWN: return VK_NUMPAD2;
    case VK_INSERT: return VK_NUMPAD0;
    case VK_DELETE: return VK_DECIMAL;
    default: return vk;
    }
}

// A press sets the key's flag before the callback runs, so the callback already sees the key as
// down. Keys in neither table go to OnOtherKey, on the press only.
void TQuavixKey::HandleKeyMessage(const plat::shell::TKeyMessage &AMessage)
{
    if (AMessage.bAutoRepeat)
        return;
    const uint16_t key = RemapKey(AMessage);
    bool bLeft = true;
    int32_t row = FindKey_LeftKB(key);
    if (row < 0) {
        bLeft = false;
        row = FindKey_RightKB(key);
    }
    // With row -1 the note is -1 too, which is not used, as both branches below test the row
    // first.
    const int32_t note = bLeft ? GetNoteIndexFromKeyIndex_LeftKB(row) : GetNoteIndexFromKeyIndex_RightKB(row);
    if (!AMessage.bUp) {
        if (row >= 0) {
            (bLeft ? QuavixLeftDown()[size_t(row)] : QuavixRightDown()[size_t(row)]) = true;
            if (OnSoundKeyDown)
                OnSoundKeyDown(note, key, bLeft, row, 0);
        } else if (key != 0 && OnOtherKey) {
            OnOtherKey(key);
        }
        return;
    }
    if (row < 0)
        return;
    (bLeft ? QuavixLeftDown()[size_t(row)] : QuavixRightDown()[size_t(row)]) = false;
    int32_t newNote = -1;
    // Offers a note to fall back to from the same side. The released key's flag is already
    // cleared, so it cannot be found: with Z and C held, letting go of C gives 36, and letting go
    // of Z after that gives -1.
    if (FForSpeaker) {
        const int32_t held = bLeft ? KeyStatus_FindKeyDown_LeftKB() : KeyStatus_FindKeyDown_RightKB();
        newNote = bLeft ? GetNoteIndexFromKeyIndex_LeftKB(held) : GetNoteIndexFromKeyIndex_RightKB(held);
    }
    if (OnSoundKeyUp)
        OnSoundKeyUp(note, key, bLeft, row, newNote);
}

// Returning true ends the event's delivery, so while the filter is installed, keys without a note
// do not reach the focused control either.
bool TQuavixKey::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    (void)AWatched;
    switch (AEvent->type()) {
    case QEvent::ShortcutOverride:
        // Taken, so that the shortcut map leaves the key alone; the press follows and is
        // taken here as well.
        AEvent->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        // X11 sends a held key as release and press pairs marked auto-repeat: both halves
        // are dropped, so holding a key is one press and one release.
        HandleKeyMessage(plat::shell::KeyMessageOf(*key));
        key->accept();
        return true;
    }
    default:
        // Everything but key events goes on to its receiver.
        return false;
    }
}
