/*
 * Asks for a folder through the dialog seam and returns it in one normalised form.
 */
#include "tools/files/MyUtils.SelectFolder.h"

#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"

#include <QDir>

bool SelectFolder(QString &AFolder)
{
    KvFileDialogRequest request;
    request.bFolder = true;
    request.Caption = QStringLiteral("选择文件夹");
    request.Folder = AFolder;
    const QString chosen = KvAskFileName(KvDialogParent(), request);
    if (chosen.isEmpty())
        return false;
    // cleanPath drops a trailing "/" except at a root, hence the test before adding one.
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    if (!folder.endsWith(u'/'))
        folder += u'/';
    AFolder = folder;
    return true;
}
