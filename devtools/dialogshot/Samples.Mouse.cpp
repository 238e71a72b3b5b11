// The main window's own boxes that its services ask with.
#include "KvDialogShot.h"

#include "shell/frmVyx4Main.Messages.h"

#include <QMessageBox>

// Builds a plain-text question box from the lines the main window's message code supplies, joined
// by newlines, and returns it without showing it, with Yes as the default answer.
KV_DIALOGSHOT_SAMPLE(RequestExportFolder, "request-export-folder",
                     "the question before the exported sample scores' folder opens")
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QStringLiteral("询问"));
    box->setTextFormat(Qt::PlainText);
    box->setText(TFormVyx4Main_Messages::RequestExportFolderLines().join(u'\n'));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}
