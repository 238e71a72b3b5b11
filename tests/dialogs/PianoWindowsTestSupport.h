#pragma once
// What the tests of the windows played through the computer-keyboard piano share: a
// recording MIDI device as the only device, the fake clock, a dialog host that remembers
// what the windows ask of the main window, and key events sent as the window system
// sends them.
#include "gui/KvDialogHost.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/MyUtils.MidiRecorder.h"
#include "playback/MyUtils.QuavixKey.h"
#include "playback/QvMetronome.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvtest_piano {

// Remembers what the windows ask of the main window.
class PianoTestHost : public KvDialogHost
{
public:
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return nullptr; }
    void TestMidiFile() override { ++MidiFileTests; }
    bool EditTitleBlock_ChangeKey(int32_t AKey) override
    {
        Keys.push_back(AKey);
        return true;
    }
    bool EditTitleBlock_ChangeTempo(float ATempo) override
    {
        Tempos.push_back(ATempo);
        return true;
    }
    int MidiFileTests = 0;
    std::vector<int32_t> Keys;
    std::vector<float> Tempos;
};

class PianoWindowsTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Device = std::make_shared<plat::winmm::TRecordingMidiBackend>();
        plat::winmm::MidiBackends_Install({Device});
        plat::FakeClock_Install(100000);
        MidiOutStatus().Reset();
        TQuavixKey::KeyStatus_Clear_All();
    }
    void TearDown() override
    {
        Metronome().reset();
        Melody().reset();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        MidiOutStatus().Reset();
        TQuavixKey::KeyStatus_Clear_All();
        ShellTest::TearDown();
    }

    void MakeMelody()
    {
        Melody() = std::make_unique<TVyx4Melody>();
        Melody_RecordedAdvice().clear();
    }

    // The note-ons sent since record AFrom, as (channel, note).
    std::vector<std::pair<int, int>> NoteOnsSince(size_t AFrom) const
    {
        std::vector<std::pair<int, int>> out;
        for (size_t i = AFrom; i < Device->Records.size(); ++i) {
            const auto &r = Device->Records[i];
            if (r.Kind == plat::winmm::TRecordingMidiBackend::rkShort && (r.Message & 0xF0) == 0x90 &&
                ((r.Message >> 16) & 0x7F) > 0)
                out.emplace_back(int(r.Message & 0x0F), int((r.Message >> 8) & 0x7F));
        }
        return out;
    }

    std::shared_ptr<plat::winmm::TRecordingMidiBackend> Device;
    PianoTestHost Host;
};

// A key press or release as the window system delivers it to the window.
inline void PianoKeyEvent(QWidget &AWindow, QEvent::Type AType, int AQtKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
{
    QKeyEvent e(AType, AQtKey, AMods);
    QApplication::sendEvent(AWindow.focusWidget() ? AWindow.focusWidget() : &AWindow, &e);
}

inline void PianoKey(QWidget &AWindow, int AQtKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
{
    PianoKeyEvent(AWindow, QEvent::KeyPress, AQtKey, AMods);
    PianoKeyEvent(AWindow, QEvent::KeyRelease, AQtKey, AMods);
}

// The clock moves on and the metronome takes a tick.
inline void PianoTick(uint32_t AMs)
{
    plat::FakeClock_Advance(AMs);
    if (TMetronome *m = Metronome().get())
        m->HighTimer->HandleTick();
}

// A take on the keypad: Enter starts, then every 500 ms a tap on Space and a keypad key
// held for 400 ms; the clock stands 500 ms after the last tap at the end.
inline void PianoPlayTake(QWidget &AWindow, const std::vector<int> &AKeypadDigits, int ATaps)
{
    PianoKey(AWindow, Qt::Key_Return);
    PianoTick(0);
    for (int i = 0; i < ATaps; ++i) {
        PianoKey(AWindow, Qt::Key_Space);
        const bool bNote = size_t(i) < AKeypadDigits.size();
        const int key = bNote ? Qt::Key_0 + AKeypadDigits[size_t(i)] : 0;
        if (bNote)
            PianoKeyEvent(AWindow, QEvent::KeyPress, key, Qt::KeypadModifier);
        PianoTick(400);
        if (bNote)
            PianoKeyEvent(AWindow, QEvent::KeyRelease, key, Qt::KeypadModifier);
        PianoTick(100);
    }
}

inline QString PianoLabel(QDialog &ADialog, const char *AName)
{
    auto *l = kvtest::DialogControlAs<QLabel>(ADialog, QString::fromLatin1(AName));
    return l ? l->text() : QString();
}

} // namespace kvtest_piano
