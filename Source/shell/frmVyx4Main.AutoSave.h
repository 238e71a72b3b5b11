// The main window's safety net: the autosave copy of the document and the usage record
// written by the general timer's ticks, the recovery of the autosave copy after a run
// that did not end through the close, the report of an exception that no handler took,
// and the end asked for from outside (a terminate signal).
//
// The files are written from copies taken on the GUI thread by one writer thread that
// takes them in the order they were handed over, each through a temporary file renamed
// over the target: an older copy never replaces a newer one, and a kill in the middle of
// a write leaves the previous whole file.
#pragma once

#include "shell/KvMainConcern.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QThreadPool;

class TFormVyx4Main_AutoSave : public KvMainConcern
{
public:
    // Ticks between two autosave copies, and between two minutes of the usage record.
    static constexpr int32_t AutoSaveTicks = 113;
    static constexpr int32_t UsageTicks = 60;

    explicit TFormVyx4Main_AutoSave(TFormVyx4Main &AForm);
    ~TFormVyx4Main_AutoSave();

    // The work of the general timer's ATimerCount-th tick.
    void OnGeneralTimerTick(int32_t ATimerCount);
    // Hands a copy of the document text to the writer of "AutoSave.~vyxabc".
    void AutoSaveToFile();
    // Waits until every write handed over so far is done (tests, the end of the run).
    void WaitForWrites();

    // Writes AText in the document file form to AFileName through a temporary file; what
    // the writer thread runs.
    static bool WriteDocumentCopy(const QString &AText, const QString &AFileName);
    static QString AutoSave_FileName();
    // A run killed between a write and its rename leaves the temporary file
    // ("<name>.XXXXXX") beside the target for ever. At start the temporaries of the files
    // written here that are older than StaleTemporaryAge seconds are removed: a younger one
    // may be the write of another running copy. The count removed.
    static constexpr int StaleTemporaryAge = 60;
    static int RemoveStaleTemporaries();

    // --- recovery
    // Copies the autosave file over the recovery copy and loads that; false when there is
    // no autosave file.
    bool OpenAutoSaveFile();
    // The message after the recovery copy was loaded at start-up.
    void ShowAutoSaveRecoveredMessage();
    static QString AutoSaveRecoveredMessage(const QString &AAgeText);
    // The menu command: asks about a modified document first.
    bool mnuOpenAutoSaveFileClick();

    // --- exceptions
    // An exception no handler took: the report on the first one and on every access
    // violation, else the standard box; an access violation ends the run (the marker
    // stays). The document's modified mark is never touched.
    void AppExceptionEvent(const QString &AMessage, const QString &AStackText = QString());
    static QString ExceptionReportMessage(const QString &AMessage, const QString &ATextFile, const QString &ADocFile,
                                          const QString &AImageFile, bool bAccessViolation);
    // Exceptions that reached the handler in this run.
    static int32_t &ExceptionCount();

    // --- the end asked for from outside: the autosave copy is written at once, then the
    // run ends without the close question, the marker staying, so the next start brings
    // back everything that was typed.
    void TerminateRequested();

    // How the run is ended (the application's event loop by default; tests record it).
    std::function<void()> QuitApplication;
    bool QuitRequested() const { return FbQuitRequested; }

    // --- diagnostics: the selection's and the highlight's indexes.
    QString Test_CursorInfoText() const;
    void Test_ShowCursorInfo();

private:
    std::unique_ptr<QThreadPool> FWriter;
    bool FbQuitRequested = false;

    void Quit();
};
