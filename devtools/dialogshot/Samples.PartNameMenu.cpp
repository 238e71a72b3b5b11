// The part-name menu over the main window, as the popup item opens it under the right
// bottom corner of a highlighted part name, with the names of the application options.
#include "KvDialogShot.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"
#include "gui/KvPopupSeam.h"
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

// Writes a small score to a file, loads it into a real main window, highlights its part name and
// has the window open the menu by its own code. That code calls the popup runner set here, which
// takes the picture instead of waiting for a choice. The picture label then takes over the window,
// which lives as long as the label does.
class SamplesPartName_Picture : public QLabel
{
public:
    explicit SamplesPartName_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    std::unique_ptr<TFormVyx4Main> FForm;
};

} // namespace

KV_DIALOGSHOT_SAMPLE(PartNameListMenu, "FPopupMenuForPartNameList",
                     "the part-name menu at a highlighted part name: the names of the options, one an item")
{
    ApplicationOptions().System.PartNameList =
        CharArray2_FromString(QString::fromUtf8("女高音\r\n女中音\r\n男高音\r\n男低音\r\n钢琴"));
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    // QString::replace changes nothing when the text is not found, so these patterns must match
    // the empty document exactly, line ends included.
    text.replace(QStringLiteral(".Voice\r\n $ \r\n"), QStringLiteral(".Voice\r\n1 2 3 4 | 5 6 7 1' |\r\n"));
    text.replace(QStringLiteral(".Attachments\r\n"),
                 QStringLiteral(".Attachments\r\n") +
                     QString::fromUtf8("Text@@1(-6.00,0.00) = PartName, 女高音, {}, [], $FF000000, True, False\r\n"));
    // Static, because the directory is deleted with its object: the file stays in place after this
    // function returns.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("partname.vyxabc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(text.toUtf8());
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
    int32_t partName = -1;
    QString name;
    // The second condition ends the loop at the first part name found.
    for (int32_t a = 0; a < m->Attach_GetCount() && partName < 0; ++a)
        if (m->Attach_IsAttachText_PartName(a, name))
            partName = a;
    if (partName < 0)
        return nullptr;
    TrecVyx4Highlight h;
    h.InitializeToAttach(partName);
    form->SetHighlight(h);
    form->Redraw_Fast(false);
    QApplication::processEvents();

    QPixmap shot;
    // A popup menu is a window of its own and is missing from the form's grab, so it is painted on
    // at the same point. Returning null means that no item was chosen.
    KvSetPopupRunner([&](QMenu &AMenu, const QPoint &AGlobalPos) -> QAction * {
        AMenu.popup(AGlobalPos);
        QApplication::processEvents();
        shot = form->grab();
        QPainter p(&shot);
        p.drawPixmap(form->mapFromGlobal(AGlobalPos), AMenu.grab());
        AMenu.hide();
        return nullptr;
    });
    form->Menus().PartNameList_CreateAndPopupMenu_Highlight();
    // The runner refers to local variables, so it must be gone before they are.
    KvSetPopupRunner(nullptr);
    if (shot.isNull())
        return nullptr;
    auto picture = std::make_unique<SamplesPartName_Picture>(std::move(form));
    picture->setPixmap(shot);
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}
