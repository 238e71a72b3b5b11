// Where the program runs its modal dialogs and asks for file names. Every command runs
// them through here, so that tests answer a dialog without a window waiting for a click:
// a test installs a runner, and an empty runner restores the real dialogs. Pop-up menus
// have a seam of their own beside it (KvPopupSeam.h).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// What a file dialog is asked.
struct KvFileDialogRequest
{
    bool bSave = false; // a save dialog, else an open dialog
    bool bFolder = false; // a folder, not a file: the answer is the folder chosen
    QString Caption;
    QString Folder;     // where it starts
    QString FileName;   // the name it proposes
    QString Filter;     // Qt's form: "Name (*.ext);;Other (*.x)"
    // The type selected at the start (one of Filter's, empty for the first). When
    // pSelectedFilter is set, the type chosen is written there on OK.
    QString SelectedFilter;
    QString *pSelectedFilter = nullptr;
    // The extension (no dot) a name typed without one gets, one for each type of Filter in
    // its order: the one of the type selected, following every change of type. Empty: none.
    QStringList DefaultSuffixes;
    // The dialog's object name (its handlers tell dialogs apart by it).
    QString ObjectName;
};

// Runs a modal dialog: its result code (QDialog::Accepted or Rejected).
using KvModalRunner = std::function<int(QDialog &ADialog)>;
// The chosen file name; empty when cancelled.
using KvFileNameAsker = std::function<QString(QWidget *AParent, const KvFileDialogRequest &ARequest)>;

int KvExecModal(QDialog &ADialog);
QString KvAskFileName(QWidget *AParent, const KvFileDialogRequest &ARequest);

void KvSetModalRunner(KvModalRunner ARunner);
void KvSetFileNameAsker(KvFileNameAsker AAsker);
