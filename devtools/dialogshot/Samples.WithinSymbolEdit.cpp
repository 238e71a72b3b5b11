// The main window while a branch is edited in place: the branch framed, the edit cursor
// after its second symbol, and the in-place window drawn in the lower right corner, clear
// of the score.
#include "KvDialogShot.h"

#include "controls/Vyx4.Component.ScorePanel.h"
#include "dialogs/frmWithinSymbolEdit_AttachBranch.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// Produces a still picture of the main window in the middle of an edit, as a label that owns the
// window and so keeps it alive as long as the picture. The sample writes a small score to a
// temporary file, loads it, highlights its first branch, starts the in-place edit and grabs the
// result. Each step relies on the state left by the one before, and a failed file, load or search
// returns null.
class SamplesWithinSymbolEdit_Picture : public QLabel
{
public:
    explicit SamplesWithinSymbolEdit_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    std::unique_ptr<TFormVyx4Main> FForm;
};

} // namespace

KV_DIALOGSHOT_SAMPLE(WithinSymbolEditMainWindow, "main-window-within-symbol-edit",
                     "the main window editing a branch in place, with the in-place window beside it")
{
    // Set before the window exists, so that whatever runs on showing and activating it already
    // finds the flag true.
    MainForm_FirstActivated() = true;
    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(1100, 700);
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    // The first line of a newly created empty document serves as this score's header.
    const QString header = TVyx4ABCBuffer::CreateEmptyDoc().section(QStringLiteral("\r\n"), 0, 0);
    const QString doc = header + QStringLiteral("\r\r.Options\r\r\r.Fonts\r\r\r.Title\r\r.Voice\r"
                                                "1 2 3 4 | 5 6 5 3 | 2 - 1 - |\r\r.Words\r\r.Attachments\r"
                                                "Branch@@2(0.00,-9.00) = False, 4, 4, 0, {3 4 5 6}, {}, {}, [UD], False\r"
                                                "\r.Page\r");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("branch.vyxabc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(doc.toUtf8());
    // Closing flushes the buffered text to disk before the loader opens the same path.
    file.close();
    if (!form->Files().LoadFile(path, QString(), false))
        return nullptr;
    form->SetEditMode(emExtend);
    TVyx4SimpleBuffer *m = form->GetSimpleBuffer();
    int32_t branch = -1;
    // Stops at the first branch; a null buffer or a score without one leaves -1.
    for (int32_t a = 0; m && a < m->Attach_GetCount() && branch < 0; ++a)
        if (m->Attach_IsAttachBranch(a))
            branch = a;
    if (branch < 0)
        return nullptr;
    TrecVyx4Highlight h;
    h.InitializeToAttach(branch);
    form->SetHighlight(h);
    // The command is given no branch, so the highlight has to be set beforehand.
    form->Commands().WithinSymbolEdit_SetEnabled(true);
    // Two moves through {3 4 5 6} leave the cursor after the 4.
    form->Commands().WithinSymbolEdit_MoveToNext();
    form->Commands().WithinSymbolEdit_MoveToNext();
    QApplication::processEvents();
    QPixmap shot = form->grab();
    TVyx4FormWithinSymbolEdit_AttachBranch window;
    window.adjustSize();
    {
        // The inner scope ends the painter before the pixmap is used again.
        QPainter p(&shot);
        const QPixmap w = window.grab();
        // At a pixel ratio of 1, a 300 by 200 window on the 1100 by 700 form lands at (770, 460).
        p.drawPixmap(QPoint(form->width() - w.width() - 30, form->height() - w.height() - 40), w);
    }
    auto picture = std::make_unique<SamplesWithinSymbolEdit_Picture>(std::move(form));
    picture->setPixmap(shot);
    // Converts device pixels to logical size: 2200 by 1400 at ratio 2 gives 1100 by 700.
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}
