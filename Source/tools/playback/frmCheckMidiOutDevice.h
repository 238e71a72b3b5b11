// The window that helps with silent playback: the MIDI output devices with the result of
// querying each, how opening the default device went at start-up (the reason the melody
// player kept when it failed), fixed advice, and a button that plays a demonstration
// MIDI file in the external player.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TFormCheckMidioutDevice : public KvModalForm
{
public:
    explicit TFormCheckMidioutDevice(QWidget *AParent = nullptr);

    QPushButton *sbtnOpenMidiFile = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // Shows the window modally; always true.
    static bool Execute();

private:
    void sbtnOpenMidiFileClick();
};

// The memo's lines: the devices, the start-up open's result, the advice.
QStringList CheckMidiOut_MemoLines();
