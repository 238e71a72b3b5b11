/*
 * Keeps two replaceable callbacks, one that runs modal dialogs and one that asks for file names.
 * KvExecModal and KvAskFileName look at their callback on each call and fall back to Qt while it
 * is empty. The setters replace the callback for the whole process, so it stays in force until set
 * again.
 */
#include "gui/KvDialogSeam.h"

#include <QDialog>
#include <QFileDialog>

#include <utility>

namespace {

KvModalRunner &DialogSeam_Runner()
{
    static KvModalRunner runner;
    return runner;
}

KvFileNameAsker &DialogSeam_Asker()
{
    static KvFileNameAsker asker;
    return asker;
}

QString DialogSeam_StartPath(const KvFileDialogRequest &ARequest)
{
    if (ARequest.FileName.isEmpty())
        return ARequest.Folder;
    if (ARequest.Folder.isEmpty())
        return ARequest.FileName;
    // Adds a slash only where the folder lacks one: "a/b" and "c.txt" give "a/b/c.txt", as does
    // "a/b/".
    return ARequest.Folder + (ARequest.Folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + ARequest.FileName;
}

} // namespace

int KvExecModal(QDialog &ADialog)
{
    if (const KvModalRunner &runner = DialogSeam_Runner())
        return runner(ADialog);
    return ADialog.exec();
}

QString KvAskFileName(QWidget *AParent, const KvFileDialogRequest &ARequest)
{
    if (const KvFileNameAsker &asker = DialogSeam_Asker())
        return asker(AParent, ARequest);
    // A folder request uses only the caption and the starting folder; the name, filters and
    // suffixes play no part.
    if (ARequest.bFolder)
        return QFileDialog::getExistingDirectory(AParent, ARequest.Caption, ARequest.Folder);
    const QString start = DialogSeam_StartPath(ARequest);
    // Qt's static calls suffice only when no type, suffix or object name has to be set or reported
    // back.
    if (ARequest.SelectedFilter.isEmpty() && !ARequest.pSelectedFilter && ARequest.DefaultSuffixes.isEmpty() &&
        ARequest.ObjectName.isEmpty())
        return ARequest.bSave ? QFileDialog::getSaveFileName(AParent, ARequest.Caption, start, ARequest.Filter)
                              : QFileDialog::getOpenFileName(AParent, ARequest.Caption, start, ARequest.Filter);
    // Qt's own dialog: the platform's would not tell a change of type as it happens.
    QFileDialog dialog(AParent, ARequest.Caption, start, ARequest.Filter);
    dialog.setObjectName(ARequest.ObjectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(ARequest.bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(ARequest.bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = dialog.nameFilters();
    // Pairs type and suffix by position: with suffixes "x" and "y", choosing the second filter
    // gives index 1 and so "y". A type beyond the list leaves the suffix as it was.
    const auto followType = [&dialog, &ARequest, filters](const QString &AFilter) {
        const qsizetype i = filters.indexOf(AFilter);
        if (i >= 0 && i < ARequest.DefaultSuffixes.size())
            dialog.setDefaultSuffix(ARequest.DefaultSuffixes[i]);
    };
    if (!ARequest.SelectedFilter.isEmpty())
        dialog.selectNameFilter(ARequest.SelectedFilter);
    // Sets the suffix for the starting type, before any change of type is signalled.
    followType(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
    // On cancel the caller's pSelectedFilter target stays untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (ARequest.pSelectedFilter)
        *ARequest.pSelectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void KvSetModalRunner(KvModalRunner ARunner)
{
    DialogSeam_Runner() = std::move(ARunner);
}

void KvSetFileNameAsker(KvFileNameAsker AAsker)
{
    DialogSeam_Asker() = std::move(AAsker);
}
