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
    if (ARequest.bFolder)
        return QFileDialog::getExistingDirectory(AParent, ARequest.Caption, ARequest.Folder);
    const QString start = DialogSeam_StartPath(ARequest);
    return ARequest.bSave ? QFileDialog::getSaveFileName(AParent, ARequest.Caption, start, ARequest.Filter)
                          : QFileDialog::getOpenFileName(AParent, ARequest.Caption, start, ARequest.Filter);
}

void KvSetModalRunner(KvModalRunner ARunner)
{
    DialogSeam_Runner() = std::move(ARunner);
}

void KvSetFileNameAsker(KvFileNameAsker AAsker)
{
    DialogSeam_Asker() = std::move(AAsker);
}
