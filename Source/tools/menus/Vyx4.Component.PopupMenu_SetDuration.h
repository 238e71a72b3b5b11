// The duration pop-up menu (TVyxPopmenu_SetDuration): the 21 durations in four columns,
// each drawn as the note it would set (the first pitch of the note at the caret with that
// duration), with its accelerator key and its name. A click or the key calls the owner
// back with the duration; the menu is made anew each time it is needed.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.Basic.Pitches.h"
#include "tools/menus/KvCellPopupMenu.h"

#include <functional>

using TVyx4DurationClickProc = std::function<void(TVyx4Duration ADuration)>;

// The key label of item AIndex with the space bar at ASpaceIndex: "1".."9" for the items
// 0 to 8, a blank for the space item, the letter of code AIndex + 56 for the others up to
// 34 ("A" for 9, "C" for 11 ... "L" for 20), empty otherwise.
QString SetDurationMenu_ItemKeyChar(int AIndex, int ASpaceIndex = 10);
// The same, with "空格" for the space item.
QString SetDurationMenu_ItemKeyText(int AIndex, int ASpaceIndex = 10);
// The name of a duration as the program shows it ("无" for sdNone, "4分", "1分(全音符)" ...).
QString Duration_ToNameText(TVyx4Duration ADuration);

class TVyxPopmenu_SetDuration : public KvCellPopupMenu
{
public:
    static constexpr int ItemCount_Durations = 21;

    TVyxPopmenu_SetDuration(QWidget *AOwner, const TVyx4Pitches &APitches, TVyx4DurationClickProc AOnItemClick);

    // The duration of item AIndex (tag + 1 as an ordinal); sdNone outside the items.
    static TVyx4Duration ItemDuration(int AIndex);
    // The item's caption ("asdf(&%s)" with its key label): its "&" names the accelerator.
    static QString ItemCaption(int AIndex);
    // The score text drawn in the item; empty when nothing is drawn.
    QString ItemABCText(int AIndex) const;

    TVyx4Pitches FPitches;
    TVyx4DurationClickProc Fproc_OnItemClick;

protected:
    void DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot) override;
    void DrawOver(QImage &ACanvas) override;
    void ItemClick(int AIndex, Qt::KeyboardModifiers AModifiers) override;
};

// The hint drawn with the last item, and where.
QString SetDurationMenu_HintText();
QRect SetDurationMenu_HintRect();
