// The computer keyboard as a piano. While enabled it stands first among the application's
// event filters and takes every key press and release before any window sees it (and
// every shortcut override, so that no menu shortcut fires while it plays): a key of the
// main keyboard or of the keypad side (keypad and arrow keys) is a note, reported as a
// sound key going down or up; any other key going down is reported as an other key. It
// makes no sound of its own. The speed-entry window and the key and tempo finder each own
// one.
//
// The keypad plays the same notes whatever the Num Lock state: its navigation keys (Num
// Lock off) are taken for the digits they stand on, and the separate arrow keys are notes
// of their own (codes 128 to 131). Tab, Enter, Space and keypad Enter get codes of their
// own too (126, 125, 127, 124).
#pragma once

#include "platform/shell/Keyboard.h"

#include <QObject>

#include <cstdint>
#include <functional>

// NoteIndex: the MIDI note; Key: the key code after the remapping; bAtLeftKB: a key of
// the main keyboard; KeyIndex: its row in its table; NewNoteIndex: on a release of a
// piano for a speaker, the note of the first key of the same side still down (-1 none),
// else 0 on a press and -1 on a release.
using TQuavixSoundKeyEvent =
    std::function<void(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB, int32_t KeyIndex, int32_t NewNoteIndex)>;
using TQuavixOtherKeyEvent = std::function<void(uint16_t Key)>;

namespace QuavixKeyCode {
constexpr uint16_t Tab = 126;
constexpr uint16_t MainEnter = 125;
constexpr uint16_t KeypadEnter = 124;
constexpr uint16_t Space = 127;
constexpr uint16_t ArrowUp = 128;
constexpr uint16_t ArrowDown = 129;
constexpr uint16_t ArrowLeft = 130;
constexpr uint16_t ArrowRight = 131;
} // namespace QuavixKeyCode

class TQuavixKey : public QObject
{
public:
    static constexpr int32_t LeftKBKeyCount = 45;
    static constexpr int32_t RightKBKeyCount = 21;

    TQuavixKey();
    ~TQuavixKey() override;
    TQuavixKey(const TQuavixKey &) = delete;
    TQuavixKey &operator=(const TQuavixKey &) = delete;

    TQuavixSoundKeyEvent OnSoundKeyDown;
    TQuavixSoundKeyEvent OnSoundKeyUp;
    TQuavixOtherKeyEvent OnOtherKey;
    // A release reports the note still held on the same side.
    bool FForSpeaker = false;

    bool Enabled() const { return FEnabled; }
    // True puts this piano in front of the application's event filters, false takes it
    // out again: whatever stood behind it gets the keys once more.
    void SetEnabled(bool AValue);

    // The row of a key (a code after the remapping) in the main keyboard's table or the
    // keypad side's; -1 when it is not there.
    static int32_t FindKey_LeftKB(uint16_t AKey);
    static int32_t FindKey_RightKB(uint16_t AKey);
    // The note of a row; -1 outside the table.
    static int32_t GetNoteIndexFromKeyIndex_LeftKB(int32_t AKeyIndex);
    static int32_t GetNoteIndexFromKeyIndex_RightKB(int32_t AKeyIndex);
    // The key code of a row (the tables' first column); 0 outside.
    static uint16_t GetKeyFromKeyIndex_LeftKB(int32_t AKeyIndex);
    static uint16_t GetKeyFromKeyIndex_RightKB(int32_t AKeyIndex);

    // Which keys are down, shared by every piano of the process.
    static void KeyStatus_Clear_All();
    static void KeyStatus_Clear_LeftKB();
    static void KeyStatus_Clear_RightKB();
    // The first row that is down; -1 when none is.
    static int32_t KeyStatus_FindKeyDown_LeftKB();
    static int32_t KeyStatus_FindKeyDown_RightKB();

    // The window system tells no Num Lock state to a program and lets none set it; the
    // remapping makes the piano independent of it, so it reads false and ignores writes.
    bool NumLockOn() const { return false; }
    void SetNumLockOn(bool AValue) { (void)AValue; }

    // The code a key message is looked up by.
    static uint16_t RemapKey(const plat::shell::TKeyMessage &AMessage);
    // One key going down or up (an auto-repeat is dropped), as the filter hands it on.
    void HandleKeyMessage(const plat::shell::TKeyMessage &AMessage);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool FEnabled = false;
};
