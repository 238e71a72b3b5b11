// The main window's life: what its creation sets up (FormCreate), the first activation
// that opens the first document (FormActivate), the question before it closes
// (FormCloseQuery) and what goes when it is destroyed (FormDestroy); with them the window
// layout kept in the options, the favourite keys and the document-type association.
//
// Nothing of a document exists after FormCreate: the first activation loads it. The
// marker "VyxLog.txt" exists from the first activation to an accepted close, so a start
// that finds it knows the last run did not end through the close.
#pragma once

#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QObject;
class QTimer;

class TFormVyx4Main_Lifecycle : public KvMainConcern
{
public:
    // A score text kept under a key while the program runs (never written to a file).
    struct TrecVyx4FavoriteKeyItem
    {
        int32_t KeyCode = 0; // virtual-key code: the character of a digit or capital letter
        QString ABCText;
    };
    static constexpr int FavoriteKeyCount = 36;

    // Codes of RegisterDocumentType's result: the old association removed, written for
    // the user, written for the whole machine.
    static constexpr int32_t RegisterCode_Deleted = 1;
    static constexpr int32_t RegisterCode_User = 2;
    static constexpr int32_t RegisterCode_Machine = 8;

    explicit TFormVyx4Main_Lifecycle(TFormVyx4Main &AForm);
    ~TFormVyx4Main_Lifecycle();

    // The program's arguments (without the program's own name); the first activation
    // opens the last of them that is an existing document.
    QStringList CommandLineArguments;

    // --- the form's life
    // Everything the window sets up before it is shown; afterwards the window answers its
    // activation and close itself.
    void FormCreate();
    // The work of the first activation; any later call does nothing.
    void FormActivate();
    // The score view has painted the document the first activation loaded: the sound
    // font starts loading on its own thread and the MIDI output opens once the devices
    // have loaded, so that no load holds back the first picture of the pages and the
    // font is usually ready before the first sound.
    void PagesShown();
    bool PagesWereShown() const { return FbPagesShown; }
    // Whether the window may close; when it may, the layout is kept and the marker goes.
    bool FormCloseQuery();
    // Once the close is accepted: every tool window goes with the main window.
    void CloseToolWindows();
    // What the window owns beyond its widgets is freed; done once.
    void FormDestroy();
    bool Created() const { return FbCreated; }

    // --- start-up steps of the first activation
    // FileName: the recovery copy when it was loaded, else empty. The marker is written
    // again in every case.
    void CheckAbnormalExitAndLoadAutoSave(QString &FileName);
    // The practice song on the first run, else the last document named on the command
    // line, else a new document.
    void OpenStartupFile(QString &FileName);
    // True when the start-work window was run.
    bool ShowStartWorkWindowIfNeeded(bool bNoFileOpened);
    void ShowFirstRunMessage();
    void ShowStartWorkWindow();

    // --- the window layout kept in the options
    void RestoreWindowPosAndSize();
    void RestoreWindowPosAndSize_MainForm();
    void RestoreWindowPosAndSize_FloatToolForm();
    void SaveWindowPosAndSize();
    // The floating tool window exists and is visible.
    bool FloatToolWindowVisible() const;
    bool FloatToolWindowExists() const;

    // --- favourite keys
    void FavoriteKey_InitKeys();
    // The slot 0..35 of the key, -1 when it has none.
    int32_t FavoriteKey_IndexOfKey(int32_t KeyCode) const;
    bool FavoriteKey_SetText(int32_t KeyCode, const QString &Text);
    // Stores the score text of an attachment under the key when Shift alone is held.
    bool FavoriteKey_StoreAttachText(int32_t KeyCode, TShiftState Shift, int32_t AttachIndex);
    bool FavoriteKey_StoreHighlightedAttachText(int32_t KeyCode, TShiftState Shift);

    // --- the document type: associates ".vyxabc" with this program for the user and,
    // when allowed, for every user. Shows the outcome; returns its code (the bits above).
    int32_t RegisterDocumentType();
    // Where the association is written; empty: the desktop's places for the user and for
    // the whole machine, and the user's list of default programs.
    QString AssociationFolder_User;
    QString AssociationFolder_Machine;
    QString AssociationMimeAppsList;

    // --- the general timer: one tick a second from the first activation; the caption is
    // refreshed and the autosave concern gets the tick.
    void tmrGeneralTimer();
    // Message 1115: the run ends at once, without the close question.
    void TerminateRequested();

    bool bFirstRun = false;
    // The first run's practice song really opened (not a recovered autosave, not a file
    // that failed to load).
    bool bPracticeSongOpened = false;
    bool FbOtherVYXRunningWhenFormActive = false;
    std::array<TrecVyx4FavoriteKeyItem, FavoriteKeyCount> FavoriteKeyItemArray;
    QTimer *tmrGeneral = nullptr;
    int32_t TimerCount = 0;

private:
    bool FbCreated = false;
    bool FbDestroyed = false;
    std::unique_ptr<QObject> FFormEvents; // the form's activation and close reach us here
    std::unique_ptr<QObject> FFirstPaint; // the score view's first paint after the load
    bool FbPagesShown = false;
    bool FbActivated = false; // the first activation's work (and its message boxes) is done
    void OpenMidiOutputWhenPagesShown();
};

class TFormVyx4Main;

// The main window as the program's main block makes it: created, its FormCreate run,
// with the program's arguments (without the program's own name).
std::unique_ptr<TFormVyx4Main> MainForm_Create(const QStringList &AArguments);

// The lines of the warning shown when another copy of the program runs.
QStringList MainForm_OtherInstanceWarning();
// The message of a start that found the options file damaged; AKeptFile is where the
// damaged file was kept (empty when it could not be).
QString MainForm_DamagedOptionsMessage(const QString &AKeptFile);
