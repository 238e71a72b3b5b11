// The dialog host: what a dialog or tool window gets from the window that runs it, and
// the only way it reaches that window. The main window installs itself as the host;
// tests install a fixture of their own, or none. A dialog never reaches into the main
// window's insides, so dialogs build and are tested without it.
#pragma once

#include <QString>
#include <cstdint>

class QEvent;
class QObject;
class QWidget;
class TVyx4SimpleBuffer;

class KvDialogHost
{
public:
    KvDialogHost() = default;
    virtual ~KvDialogHost() = default;
    KvDialogHost(const KvDialogHost &) = delete;
    KvDialogHost &operator=(const KvDialogHost &) = delete;

    // The parent of dialogs and tool windows (may be nullptr).
    virtual QWidget *ParentWindow() const = 0;
    // The score model of the current document: replaced by every compile, so ask again
    // after each change instead of keeping the pointer (nullptr before the first load).
    virtual TVyx4SimpleBuffer *CurrentModel() const = 0;
    // The receiver of the messages that dialogs and tool windows post (may be nullptr).
    virtual QObject *MessageTarget() const = 0;
    // Redraws the score after a change of what it is drawn with (display colours).
    virtual void RedrawMainWindow() {}
    // The path of the open document; empty for a new document or without a window.
    virtual QString OpenedFileName() const { return QString(); }
    // Opens the document and plays the song at its caret at ASpeedRatio; false when either fails.
    virtual bool LoadFileAndPlay(const QString &AFileName, float ASpeedRatio)
    {
        (void)AFileName;
        (void)ASpeedRatio;
        return false;
    }
    // The main window's commands the playback windows ask for: the demonstration MIDI
    // file in the external player; the first key (the transposition, -12..12) and the
    // initial tempo written into the title block (true when the score changed).
    virtual void TestMidiFile() {}
    virtual bool EditTitleBlock_ChangeKey(int32_t AKey)
    {
        (void)AKey;
        return false;
    }
    virtual bool EditTitleBlock_ChangeTempo(float ATempo)
    {
        (void)ATempo;
        return false;
    }
};

// The host installed now; nullptr when none is.
KvDialogHost *KvGetDialogHost();
// Installs a host (nullptr: none) and returns the one it replaces.
KvDialogHost *KvSetDialogHost(KvDialogHost *AHost);

// What the installed host answers; nullptr without a host.
QWidget *KvDialogParent();
TVyx4SimpleBuffer *KvCurrentModel();
// Posts the event to the host's message target, which takes it (delivered after the
// caller returns); without a target the event is deleted. True when it was posted.
bool KvPostToHost(QEvent *AEvent);
// The host's RedrawMainWindow; nothing without a host.
void KvRedrawMainWindow();

// Installs a host for its own lifetime and puts the one before back when it ends.
class KvScopedDialogHost
{
public:
    explicit KvScopedDialogHost(KvDialogHost *AHost) : FPrevious(KvSetDialogHost(AHost)), FHost(AHost) {}
    ~KvScopedDialogHost()
    {
        // Another host installed meanwhile stays: only our own is taken down.
        if (KvGetDialogHost() == FHost)
            KvSetDialogHost(FPrevious);
    }
    KvScopedDialogHost(const KvScopedDialogHost &) = delete;
    KvScopedDialogHost &operator=(const KvScopedDialogHost &) = delete;

private:
    KvDialogHost *FPrevious;
    KvDialogHost *FHost;
};
