// The play window: plays the song at the caret of the current score model (through the
// dialog host), pauses and resumes, stops, sets the speed ratio and the position, the
// melody and accompaniment voices, opens the play options, and keeps a list of favourite
// songs in "FavortieSongs.txt". The window takes its keys through an event filter on
// itself and its children, so that neither the slider, the buttons nor the dialog's own
// Esc see them. It polls the play state every 200 ms.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class KvUpDown;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;

// The favourite songs: one document path a line, UTF-16LE with a byte-order mark and
// CR LF line ends.
namespace PlayFavorites {
QString FileName(); // program folder + "FavortieSongs.txt"
// The built-in list: "播放功能" and nine demo songs, those the demo list holds.
QStringList BuiltIn();
// The file's entries, or the built-in list when there is no file.
QStringList Load();
// An existing ".vyxabc" file (any case) that is not the recovery copy.
bool IsValid(const QString &APath);
// Drops, from the last entry to the first, invalid entries and those with an equal
// entry (a to z without case) before them.
void Clean(QStringList &AList);
// Cleans, then writes the file; false when it cannot be written.
bool Save(QStringList &AList);
} // namespace PlayFavorites

class TVyx4FormPlay : public QDialog
{
public:
    explicit TVyx4FormPlay(QWidget *AParent = nullptr);
    ~TVyx4FormPlay() override;

    // The melody voice groups (name, program) and the accompaniment's two.
    static constexpr int MelodyVoiceGroupCount = 8;

    QToolButton *sbtnPlay = nullptr;
    QToolButton *sbtnStop = nullptr;
    QToolButton *sbtnOptions = nullptr;
    QToolButton *sbtnHelp = nullptr;
    QToolButton *sbtnFavoriteSongs = nullptr;
    QGroupBox *gbSpeed = nullptr;
    QLabel *lblSpeedRatio = nullptr;
    QLabel *lblBPM = nullptr;
    KvUpDown *UpDownSpeedRatio = nullptr;
    QGroupBox *gbPos = nullptr;
    QLabel *lblPos = nullptr;
    QSlider *trkPos = nullptr;
    KvUpDown *UpDownPos_Fine = nullptr;
    KvUpDown *UpDownPos_Coase = nullptr;
    QGroupBox *gbVoice = nullptr;
    QComboBox *cbbMelodyVoice = nullptr;
    QComboBox *cbbAccompVoice = nullptr;
    QTimer *Timer1 = nullptr;

    // The position of UpDownSpeedRatio, 50..200 (per cent).
    int SpeedRatioPosition = 100;
    QStringList FFavoriteSongsList;

    // True when closed by the stop button.
    static bool Execute();
    // Where the window first opens: centred over the main window's frame, 20 pixels below
    // its top.
    static QPoint GetInitPosOfPlayWindow(const QRect &AMainWindowFrame, const QSize &APlayWindowSize);

    void UpdateHMI_FromVoice();
    void SetVoiceGroup2_Melody(int AIndex);
    void SetVoiceGroup2_Accomp(int AIndex);

    void sbtnPlayClick();
    void sbtnStopClick();
    void sbtnOptionsClick();
    void sbtnHelpClick();
    // The popup of the favourites (rebuilt on every use); shown unless bShow is false.
    QMenu *BuildFavoriteSongsMenu();
    void Favorite_AddCurrent();
    void Favorite_RemoveCurrent();
    void Favorite_RestoreDefault();
    void Favorite_Play(const QString &APath);
    void Timer1Timer();
    // A key of the window; true when it was taken.
    bool HandleKey(int AQtKey);

    void Stop();
    void SetSpeedRatio(float AValue);
    // The track bar to APos (clamped), then the jump, while playing and not paused.
    void MovePosition(int APos);
    void UpdateLabels();
    float ShownSpeedRatio() const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void InstallKeyFilter(QObject *AObject);
    void SetupTrackBarAfterStart();
    bool IsPlaying() const;
    bool IsPaused() const;
    void JumpTo(int ASeconds);
    QMenu *FPopupmenu_FavoriteSongs = nullptr;
    bool FbInHandler = false;
};

// The mark that a play ran, cleared when the window saw it end.
bool &PlayWindow_PlayWasRunning();
