// The speed entry: a melody entered by playing it. The right hand plays the keypad as a
// piano, the left hand taps the beat on the space bar; when the recording stops the
// recorder turns the performance into score text, shown as text and as a small preview.
// The process's metronome is the time base (made when missing) and runs silent.
//
// While the window is shown the computer-keyboard piano takes every key, so the window is
// driven by the keys it reports: Esc ends a recording and closes with OK, F12 and the
// main Enter start or stop the recording, Tab switches the keypad's voice between piano
// and oboe, Space taps the beat; before a recording the main keyboard's 2, 3, 4, 6 and 9
// choose the meters 2/4, 3/4, 4/4, 6/8 and 9/8.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "dialogs/KvModalForm.h"
#include "playback/MyUtils.MidiRecorder.h"

#include <QString>

#include <memory>

class KvPictureBox;
class KvRadioGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class TQuavixKey;

struct TrecVyx4Info_SpeedEntryByPlay
{
    TrecVyx4Meter Meter;
    bool bHalfBeatPerTap = false;
    TResolutionMode Resoluation = rmAuto;
    QString ABCText; // the recognised notes as score text

    void SetToDefault()
    {
        Meter.SetToDefault();
        bHalfBeatPerTap = false;
        Resoluation = rmAuto;
        ABCText.clear();
    }
};

class TVyx4FormSpeedEntryByPlay : public KvModalForm
{
public:
    explicit TVyx4FormSpeedEntryByPlay(QWidget *AParent = nullptr);
    ~TVyx4FormSpeedEntryByPlay() override;

    QPushButton *sbtnStart = nullptr; // down while recording
    QPushButton *btnExit = nullptr;
    QPushButton *sbtnHelp = nullptr;
    QCheckBox *cbSound = nullptr;
    KvRadioGroup *rdgMeter = nullptr;
    KvRadioGroup *rdgBeatsPerTap = nullptr;
    KvRadioGroup *rdgResolution = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QLabel *lblABCText = nullptr;

    // True on OK; the meter chosen, the tap group, the resolution and the text come back.
    static bool Execute(TrecVyx4Info_SpeedEntryByPlay &AInfo);
    void SetHMIFromInfo(const TrecVyx4Info_SpeedEntryByPlay &AInfo);
    void GetInfoFromHMI(TrecVyx4Info_SpeedEntryByPlay &AInfo);

    bool Recording() const { return bStart; }
    void StartRecording();
    void StopRecording();
    // The meter of the meter group (the caret's meter when none is chosen).
    TrecVyx4Meter ChosenMeter() const;
    // The recognised text shown as text and drawn as notation.
    void ShowText(const QString &AText);

    TRecordMode RecordMode() const { return FRecordMode; }
    void SetRecordMode(TRecordMode AValue);
    bool bPianoVoice() const { return FbPianoVoice; }
    void SetbPianoVoice(bool AValue);
    TQuavixKey &Piano() const { return *MyQuavixKey; }

    // The window's own keys come from the piano only.
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

protected:
    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    void FormActivate();
    void FormDeactivate();
    void SetPianoEnabled(bool AValue);
    void QuavixSoundKeyDown(int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB);
    void QuavixSoundKeyUp(int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB);
    void QuavixOtherKey(uint16_t AKey);
    void rdgMeterClick();
    void sbtnStartClick();
    void btnExitClick();
    void sbtnHelpClick();
    void SetGroupsEnabled(bool AValue);

    TrecVyx4Meter FInitMeter;
    bool bStart = false;
    std::unique_ptr<TQuavixKey> MyQuavixKey;
    bool FQuavixKeyEnabled = false;
    bool FbPianoVoice = false;
    TRecordMode FRecordMode = rmManualTap;
    // The recording started the clock, so it stops it again.
    bool FClockStartedHere = false;
};

// The help lines of the window.
QStringList SpeedEntry_HelpLines();
