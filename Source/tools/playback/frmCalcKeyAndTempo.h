// The key and tempo finder: finding a tune's key and tempo by ear. The upper half shows
// a four-octave piano keyboard that sounds by mouse or through the computer-keyboard
// piano, with a transposition slider: once the user hears which scale degree a sounded
// note is, a function key (F1 to F7 for degrees 1 to 7) sets the transposition that makes
// it that degree. The lower half measures the tempo from taps on the space bar or on a
// large button. Two buttons (F9, F10) write the key and the tempo into the title block
// through the main window.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QString>

#include <cstdint>
#include <memory>

class KvPictureBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class TQuavixKey;

struct TrecVyx4FormInfo_CalcKeyAndTempo
{
    int32_t Key = 0;
    float Tempo = 120.0f;

    void SetToDefault()
    {
        Key = 0;
        Tempo = 120.0f;
    }
};

// The keyboard picture: 29 white keys of 24 pixels (four octaves from the lowest C and
// the C above), black keys 12 pixels wide and 70 high.
namespace CalcKeyAndTempoKeyboard {
constexpr int WhiteKeyCount = 29;
constexpr int WhiteKeyWidth = 24;
constexpr int WhiteKeyHeight = 105;
constexpr int BlackKeyLeft = 18; // past the left edge of its white key
constexpr int BlackKeyWidth = 12;
constexpr int BlackKeyHeight = 70;
constexpr int Width = WhiteKeyCount * WhiteKeyWidth; // 696
constexpr int Height = 110;
constexpr int KeyCount = 49; // key index 0 is the lowest C, 48 the top C
} // namespace CalcKeyAndTempoKeyboard

// The key index under a point of the picture; -1 off the keys.
int32_t CalcKeyAndTempo_KeyIndexAt(int AX, int AY);
// Whether a key index is a black key.
bool CalcKeyAndTempo_IsBlackKey(int32_t AKeyIndex);
// "C", "#C(bD)" ... by note mod 12.
QString CalcKeyAndTempo_NoteName(int32_t ANote);
// "大字三组" ... "小字三组" by note div 12; empty above the seventh.
QString CalcKeyAndTempo_OctaveName(int32_t ANote);

class TVyx4FormCalcKeyAndTempo : public KvModalForm
{
public:
    explicit TVyx4FormCalcKeyAndTempo(QWidget *AParent = nullptr);
    ~TVyx4FormCalcKeyAndTempo() override;

    QPushButton *btnInsertKey = nullptr;
    QPushButton *btnInsertTempo = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnResetTranspose = nullptr;
    QGroupBox *gbKey = nullptr;
    KvPictureBox *imgKeyboard = nullptr;
    QLabel *lblNoteName = nullptr;
    QLabel *lblTranspose = nullptr;
    QSlider *trkTranspose = nullptr;
    QGroupBox *gbTempo = nullptr;
    QLabel *lblTempo = nullptr;
    QPushButton *sbtnClickMe = nullptr;

    static bool Execute(TrecVyx4FormInfo_CalcKeyAndTempo &AInfo);
    void SetHMIFromInfo(const TrecVyx4FormInfo_CalcKeyAndTempo &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_CalcKeyAndTempo &AInfo);

    int32_t Transpose() const { return FTranspose; }
    float TempoInstant() const { return FTempo_Instant; }
    float TempoAverage() const { return FTempo_Average; }
    int32_t SoundingNoteIndexByMouse() const { return FSoundingNoteIndex_ByMouse; }
    TQuavixKey &Piano() const { return *MyQuavixKey; }

    // The keyboard picture drawn anew, with the key AMarked marked (-1 none).
    void DrawKeyboard(int32_t AMarked);
    // A key of the picture sounds (with the transposition) and is marked; its release.
    void SoundKey(int32_t AKeyIndex);
    void ReleaseKey();
    // A tap of the tempo (Space or the large button) at the playback clock's time.
    void TempoTap();
    void InsertKey();
    void InsertTempo();

protected:
    bool event(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void FormActivate();
    void SetPianoEnabled(bool AValue);
    void QuavixSoundKeyDown(int32_t ANoteIndex, bool bAtLeftKB, int32_t AKeyIndex);
    void QuavixSoundKeyUp(bool bAtLeftKB, int32_t AKeyIndex);
    void QuavixOtherKey(uint16_t AKey);
    void trkTransposeChange();
    void btnHelpClick();

    uint32_t FAtTickCount_Prev = 0;
    uint32_t FAtTickCount_Start = 0;
    int32_t FTapCount = 0;
    uint32_t Ftime_TickCount_Prev = 0; // the interval of the tap before
    int32_t FTranspose = 0;
    float FTempo_Instant = 0.0f;
    float FTempo_Average = 0.0f;
    int32_t FSoundingNoteIndex_ByMouse = 0;
    int32_t FMarkedKey = -1;
    std::unique_ptr<TQuavixKey> MyQuavixKey;
    bool FQuavixKeyEnabled = false;
};

QStringList CalcKeyAndTempo_HelpLines();
