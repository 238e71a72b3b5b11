// The rhythm-pattern pop-up menu (TVyxPopmenu_SetDVGroup): the patterns that fit the notes
// before the caret, six to a column, each drawn as the small score it would make, with its
// accelerator key. A click or the key calls the owner back with the item's index; the menu
// is made anew each time it is needed.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "tools/menus/KvCellPopupMenu.h"

#include <QStringList>

#include <functional>

using TVyx4DVGroupClickProc = std::function<void(int AItemIndex)>;

class TVyxPopmenu_SetDVGroup : public KvCellPopupMenu
{
public:
    static constexpr int ItemsPerColumn = 6;
    static constexpr int ItemWidth = 140;
    static constexpr int ItemHeight = 50;

    // AABCTexts: each pattern's score text; AMeterPrefix goes before each when drawn (the
    // meter of a compound measure, else empty).
    TVyxPopmenu_SetDVGroup(QWidget *AOwner, const QStringList &AABCTexts, const QString &AMeterPrefix,
                           TVyx4DVGroupClickProc AOnItemClick);

    // "1".."9" for the items 0 to 8, "A".."Z" for 9 to 34; empty after (no key).
    static QString ItemKeyChar(int AIndex);
    // The item's caption ("asdf(&%s)" with its key): its "&" names the accelerator.
    static QString ItemCaption(int AIndex);
    // The score text drawn in the item.
    QString ItemABCText(int AIndex) const;
    // The column the item starts (0 for the first six, 1 for the next six ...).
    static int ItemColumn(int AIndex) { return AIndex / ItemsPerColumn; }

    // Whether an item was chosen since the menu was made.
    bool Chosen() const { return FbChosen; }

    QStringList FABCTexts;
    QString FMeterPrefix;
    TVyx4DVGroupClickProc Fproc_OnItemClick;
    // Called once the open menu closes without a choice (Esc, a click outside).
    std::function<void()> Fproc_OnCloseWithoutChoice;

protected:
    void DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot) override;
    void ItemClick(int AIndex, Qt::KeyboardModifiers AModifiers) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    bool FbChosen = false;
};

// The prefix that draws a pattern under its measure's meter: "6/8{C:0.05,None} " for a
// dotted-quarter beat, "3/8{C:0.05,None} " for an eighth beat, empty for a quarter.
QString SetDVGroupMenu_MeterPrefix(TVyx4UCDV AUCDV);
