// Each drop-down menu of the tool bars open, drawn over the main window where a button's
// arrow would drop it; the notes menu also with its pitch submenu open.
#include "KvDialogShot.h"

#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

// Makes one picture for each tool bar menu: a main window is built and shown, the named menu is
// popped up, and window and menu are grabbed separately and painted together.
// SamplesDropdownMenus_Open does this work and hands the pixmap over in this label; the samples
// made by the macro only pass it a menu name. The pitch sample first looks up a submenu caption in
// a window of its own and then takes the same path.
class SamplesDropdownMenus_Picture : public QLabel
{
public:
    explicit SamplesDropdownMenus_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    // Not read again after construction; it is held so that the window is destroyed together with
    // the label that shows its picture.
    std::unique_ptr<TFormVyx4Main> FForm;
};

// The menu of that name open at the window's top left, and the submenu of that caption
// (none when empty) open beside it.
std::unique_ptr<QWidget> SamplesDropdownMenus_Open(const char *AMenuName, const QString &ASubMenu = QString())
{
    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(1000, 760);
    form->show();
    // Lets the pending show and layout events run, so that the position mapping and the grabs
    // below see the laid-out window.
    QApplication::processEvents();
    QMenu *menu = form->DropdownMenus().MenuByName(QLatin1String(AMenuName));
    if (!menu)
        return nullptr;
    // Used twice, mapped to the screen for the popup and unmapped as the painting position, so the
    // menu is drawn exactly where it was opened.
    const QPoint local(40, 60);
    menu->popup(form->mapToGlobal(local));
    QApplication::processEvents();
    const QPixmap menuShot = menu->grab();
    QPixmap subShot;
    QPoint subAt;
    if (!ASubMenu.isEmpty())
        for (QAction *a : menu->actions())
            if (a->menu() && a->text() == ASubMenu) {
                const QRect r = menu->actionGeometry(a);
                // A grabbed pixmap measures its width in device pixels, so it is divided by the
                // ratio first. A menu 400 pixels wide at ratio 2 is 200 units wide, less 4 for the
                // overlap gives 196, and with the 40 of the menu's own position the submenu starts
                // at x 236.
                subAt = local + QPoint(menuShot.width() / menuShot.devicePixelRatio() - 4, r.top());
                a->menu()->popup(form->mapToGlobal(subAt));
                QApplication::processEvents();
                subShot = a->menu()->grab();
                a->menu()->hide();
            }
    // The grab renders the window and its child widgets, not the popups, which are windows of
    // their own; that is why their pictures are painted in afterwards.
    QPixmap shot = form->grab();
    {
        // The enclosing block ends the painter before the pixmap is used again below.
        QPainter p(&shot);
        p.drawPixmap(local, menuShot);
        if (!subShot.isNull())
            p.drawPixmap(subAt, subShot);
    }
    menu->hide();
    auto picture = std::make_unique<SamplesDropdownMenus_Picture>(std::move(form));
    picture->setPixmap(shot);
    // Back from device pixels to widget units: 2000 by 1520 pixels at ratio 2 make a label of 1000
    // by 760.
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}

} // namespace

// Menu has to be a string literal, because it is joined with the literals around it to form the
// description. Ident is pasted behind Dropdown, so Meters gives DropdownMeters.
#define KV_DROPDOWN_SAMPLE(Ident, Menu, File)                                                   \
    KV_DIALOGSHOT_SAMPLE(Dropdown##Ident, File, "the drop-down menu " Menu " open")            \
    {                                                                                           \
        return SamplesDropdownMenus_Open(Menu);                                                 \
    }

KV_DROPDOWN_SAMPLE(Meters, "DropdownMenu_Meters", "dropdown-meters")
KV_DROPDOWN_SAMPLE(Barlines, "DropdownMenu_Barlines", "dropdown-barlines")
KV_DROPDOWN_SAMPLE(Notes, "DropdownMenu_Notes", "dropdown-notes")
KV_DROPDOWN_SAMPLE(GraceAndChord, "DropdownMenu_GraceAndChord", "dropdown-grace-and-chord")
KV_DROPDOWN_SAMPLE(ArcAndFangiZi, "DropdownMenu_ArcAndFangiZi", "dropdown-arc-and-volta")
KV_DROPDOWN_SAMPLE(Lyric, "DropdownMenu_Lyric", "dropdown-lyric")
KV_DROPDOWN_SAMPLE(Text, "DropdownMenu_Text", "dropdown-text")
KV_DROPDOWN_SAMPLE(AttachBranch, "DropdownMenu_AttachBranch", "dropdown-attach-branch")
KV_DROPDOWN_SAMPLE(Brace, "DropdownMenu_Brace", "dropdown-brace")
KV_DROPDOWN_SAMPLE(Articulations, "DropdownMenu_Articulations", "dropdown-articulations")
KV_DROPDOWN_SAMPLE(Force, "DropdownMenu_Force", "dropdown-force")
KV_DROPDOWN_SAMPLE(AttachArc, "DropdownMenu_AttachArc", "dropdown-attach-arc")
KV_DROPDOWN_SAMPLE(AttachFangZi, "DropdownMenu_AttachFangZi", "dropdown-attach-volta")
KV_DROPDOWN_SAMPLE(AttachText, "DropdownMenu_AttachText", "dropdown-attach-text")
KV_DROPDOWN_SAMPLE(AttachExtend, "DropdownMenu_AttachExtend", "dropdown-attach-extend")
KV_DROPDOWN_SAMPLE(HorzSpacingFavorite, "DropdownMenu_HorzSpacingFavorite", "dropdown-spacing-favourites")
KV_DROPDOWN_SAMPLE(AdjustRightlineSpacing, "DropdownMenu_AdjustRightlineSpacing", "dropdown-rightline-gaps")
KV_DROPDOWN_SAMPLE(TitleBlock, "DropdownMenu_TitleBlock", "dropdown-title-block")
KV_DROPDOWN_SAMPLE(AdjustFontSize, "DropdownMenu_AdjustFontSize", "dropdown-font-size")
KV_DROPDOWN_SAMPLE(HighlightedModeGroup, "DropdonwMenu_HighlightedModeGroup", "dropdown-coloured-display")

KV_DIALOGSHOT_SAMPLE(DropdownNotesPitch, "dropdown-notes-pitch", "the notes menu with its pitch submenu open")
{
    // The submenu's caption is the first pitch item's heading in the notes menu.
    auto form = std::make_unique<TFormVyx4Main>();
    QString caption;
    // The submenu is recognised by its size: 11 actions qualify, 10 do not. The loop runs to the
    // end, so a later match replaces an earlier one, and without a match the caption stays empty
    // and only the notes menu is drawn.
    for (QAction *a : form->DropdownMenus().DropdownMenu_Notes()->actions())
        if (a->menu() && a->menu()->actions().size() > 10)
            caption = a->text();
    // Frees this window before the call below builds another one; the caption is a string of its
    // own and survives.
    form.reset();
    return SamplesDropdownMenus_Open("DropdownMenu_Notes", caption);
}
