// The popup menus of the four edit modes and of the text tab, and the extend-mode menu's
// submenus, each drawn as it opens.
#include "KvDialogShot.h"

#include "core/Vyx4.Basic.Common.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace {

// Owns the window whose menu it shows.
class SamplesPopupMenus_Picture : public QLabel
{
public:
    explicit SamplesPopupMenus_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    // Held just for its lifetime: the label itself draws from a pixmap, and the window is
    // destroyed together with the label.
    std::unique_ptr<TFormVyx4Main> FForm;
};

// The menu of that objectName (a popup menu or a submenu "<item>Menu") in that mode.
std::unique_ptr<QWidget> SamplesPopupMenus_Shot(TVyx4EditMode AMode, const char *AMenuName)
{
    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(1266, 760);
    // Shown and given its events before the mode changes, so the mode is set on a window that is
    // already laid out.
    form->show();
    QApplication::processEvents();
    form->SetEditMode(AMode);
    // Made on first use: make them all, so that a submenu is found by its name.
    TFormVyx4Main_Menus &menus = form->Menus();
    menus.PopupMenu_StandardMode();
    menus.PopupMenu_ExtendMode();
    menus.PopupMenu_PageMode();
    menus.PopupMenu_LayoutMode();
    menus.PopupMenu_ABCText();
    // Runs after the mode is set and the menus exist, and before the menu opens, so that the
    // picture has the action states of this mode.
    form->Actions().UpdateActions();
    // The search goes down through nested children, so a submenu is found as easily as a top menu.
    // A name that matches nothing gives null, and the sample then returns no widget.
    QMenu *menu = form->findChild<QMenu *>(QLatin1String(AMenuName));
    if (!menu)
        return nullptr;
    // popup() returns at once, where exec() would wait for a choice; the events processed next let
    // the menu lay itself out and paint.
    menu->popup(form->mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    const QPixmap shot = menu->grab();
    // Closed before the window moves into the picture, so no open popup is left holding the input.
    menu->hide();
    auto picture = std::make_unique<SamplesPopupMenus_Picture>(std::move(form));
    picture->setPixmap(shot);
    // The pixmap counts device pixels and the label logical ones: a 200 x 300 menu grabbed at
    // ratio 2 is 400 x 600 pixels, and the division gives 200 x 300 again.
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(PopupStandard, "popup-standard", "the score view's popup menu in standard mode")
{
    return SamplesPopupMenus_Shot(emStandard, "PopupMenu_StandardMode");
}

KV_DIALOGSHOT_SAMPLE(PopupExtend, "popup-extend", "the score view's popup menu in extend mode")
{
    return SamplesPopupMenus_Shot(emExtend, "PopupMenu_ExtendMode");
}

KV_DIALOGSHOT_SAMPLE(PopupPage, "popup-page", "the score view's popup menu in page mode")
{
    return SamplesPopupMenus_Shot(emPage, "PopupMenu_PageMode");
}

KV_DIALOGSHOT_SAMPLE(PopupLayout, "popup-layout", "the score view's popup menu in layout mode")
{
    return SamplesPopupMenus_Shot(emLayout, "PopupMenu_LayoutMode");
}

KV_DIALOGSHOT_SAMPLE(PopupABCText, "popup-abctext", "the text tab's popup menu")
{
    // The text tab's menu belongs to no edit mode of its own, so it is opened in standard mode.
    return SamplesPopupMenus_Shot(emStandard, "PopupMenu_ABCText");
}

KV_DIALOGSHOT_SAMPLE(PopupExtendNote, "popup-extend-note", "extend mode: the highlighted note's submenu")
{
    // The submenu is opened directly by its object name, without its parent menu, so the picture
    // holds the submenu alone.
    return SamplesPopupMenus_Shot(emExtend, "mnuPopExtend_NoteMenu");
}

KV_DIALOGSHOT_SAMPLE(PopupExtendLyric, "popup-extend-lyric", "extend mode: the highlighted lyric's submenu")
{
    return SamplesPopupMenus_Shot(emExtend, "mnuPopExtend_LyricMenu");
}

KV_DIALOGSHOT_SAMPLE(PopupExtendBrace, "popup-extend-brace", "extend mode: the highlighted brace's submenu")
{
    return SamplesPopupMenus_Shot(emExtend, "mnuPopExtend_BraceMenu");
}

KV_DIALOGSHOT_SAMPLE(PopupExtendAttachBranch, "popup-extend-attachbranch",
                     "extend mode: the highlighted attach branch's submenu")
{
    return SamplesPopupMenus_Shot(emExtend, "mnuPopExtend_AttachBranchMenu");
}

KV_DIALOGSHOT_SAMPLE(PopupExtendPartName, "popup-extend-partname", "extend mode: the highlighted part name's submenu")
{
    return SamplesPopupMenus_Shot(emExtend, "mnuPopExtend_PartNameMenu");
}

namespace {

// Thirteen patterns of a beat of four sixteenths and their neighbours, as the catalogue
// offers them after four typed notes.
QStringList SamplesPopupMenus_Patterns()
{
    // Each underscore halves a note and a dot adds half: "5_.5__" is 3/4 + 1/4 = 1 beat. The first
    // seven patterns fill one beat, the next three 1.5 beats and the last three 2 beats.
    return {QStringLiteral("5__5__5__5__"), QStringLiteral("5_5__5__"),   QStringLiteral("5__5__5_"),
            QStringLiteral("5__5_5__"),     QStringLiteral("5_.5__"),     QStringLiteral("5__5_."),
            QStringLiteral("5_5_"),         QStringLiteral("5__5__5_5_"), QStringLiteral("5_5__5__5_"),
            QStringLiteral("5_5_5__5__"),   QStringLiteral("5_.5__5"),    QStringLiteral("5 5_5_"),
            QStringLiteral("5_5_5")};
}

} // namespace

KV_DIALOGSHOT_SAMPLE(PopupSetDVGroup, "PopupMenuForSetDVGroup", "the rhythm-pattern menu with 13 patterns")
{
    return std::make_unique<TVyxPopmenu_SetDVGroup>(nullptr, SamplesPopupMenus_Patterns(), QString(),
                                                    TVyx4DVGroupClickProc());
}

KV_DIALOGSHOT_SAMPLE(PopupSetDVGroup68, "PopupMenuForSetDVGroup_6_8",
                     "the rhythm-pattern menu in a 6/8 measure: each pattern under its meter")
{
    // Each pattern fills one dotted-quarter beat, the unit given to the meter prefix: "5_.5__5_"
    // is 3/4 + 1/4 + 1/2 = 1.5 quarters.
    return std::make_unique<TVyxPopmenu_SetDVGroup>(
        nullptr, QStringList{QStringLiteral("5_5_5_"), QStringLiteral("5 5_"), QStringLiteral("5_5"),
                             QStringLiteral("5_.5__5_")},
        SetDVGroupMenu_MeterPrefix(dvgiuc4thDot), TVyx4DVGroupClickProc());
}
