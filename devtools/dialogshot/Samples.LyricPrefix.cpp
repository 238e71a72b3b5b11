// The lyric prefix menu over the main window, as the command pops it up at the right
// bottom corner of a highlighted lyric in a score whose lyrics carry prefixes of their own.
#include "KvDialogShot.h"

#include "controls/Vyx4.Component.ScorePanel.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// Shows the lyric prefix menu where the program's own command opens it. A small score is written
// to a file and loaded into a main window, and a lyric in it is highlighted. The command then runs
// with a popup runner installed that opens the menu, paints it into a picture of the window and
// closes it again. This label carries the picture and keeps the window alive.
class SamplesLyricPrefix_Picture : public QLabel
{
public:
    explicit SamplesLyricPrefix_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    std::unique_ptr<TFormVyx4Main> FForm;
};

} // namespace

KV_DIALOGSHOT_SAMPLE(LyricPrefixMenu, "FPopMenu_LyricPrefix",
                     "the lyric prefix menu at a highlighted lyric: built-in prefixes, the score's own, delete, set")
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    // Both replacements rely on the empty document holding exactly these texts; where one is not
    // found, replace leaves the document as it was.
    text.replace(QStringLiteral(".Voice\r\n $ \r\n"), QStringLiteral(".Voice\r\n1 2 3 4 | 5 6 7 1' |\r\n"));
    text.replace(QStringLiteral(".Words\r\n"),
                 QStringLiteral(".Words\r\nW1:\r\n") + QString::fromUtf8("{(领)[春]} {(领)[风]} {(众)[吹]} 又 生\r\n"));
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("prefix.vyxabc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(text.toUtf8());
    // Closed before loading, so that the whole text is on disk when the window reads it.
    file.close();

    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(1000, 600);
    form->show();
    QApplication::processEvents();
    if (!form->Files().LoadFile(path, QString(), false))
        return nullptr;
    form->SetEditMode(emExtend);
    TVyx4SimpleBuffer *m = form->GetSimpleBuffer();
    if (!m)
        return nullptr;
    int32_t lyric = -1;
    // Stops at the first lyric found, as the condition fails once the index is set. Index 0 is
    // passed over even if it is a lyric.
    for (int32_t a = 0; a < m->Attach_GetCount() && lyric < 0; ++a)
        if (m->Attach_IsLyric(a) && a > 0)
            lyric = a;
    if (lyric < 0)
        return nullptr;
    TrecVyx4Highlight h;
    h.InitializeToAttach(lyric);
    form->SetHighlight(h);
    form->Redraw_Fast(false);
    QApplication::processEvents();

    QPixmap shot;
    // Takes the place of the blocking menu loop, which would wait for a user. Returning null means
    // that no item was chosen.
    KvSetPopupRunner([&](QMenu &AMenu, const QPoint &AGlobalPos) -> QAction * {
        AMenu.popup(AGlobalPos);
        QApplication::processEvents();
        shot = form->grab();
        QPainter p(&shot);
        // The menu's screen position is mapped back into the window, whose picture starts at its
        // top left corner.
        p.drawPixmap(form->mapFromGlobal(AGlobalPos), AMenu.grab());
        AMenu.hide();
        return nullptr;
    });
    form->Commands().Operation_Lyric_AddPrefix_Highlight();
    // The runner refers to local variables, so it must be gone before the window is moved out of
    // form and this function returns.
    KvSetPopupRunner(nullptr);
    // Still null when the command did not open a menu.
    if (shot.isNull())
        return nullptr;
    auto picture = std::make_unique<SamplesLyricPrefix_Picture>(std::move(form));
    picture->setPixmap(shot);
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}
