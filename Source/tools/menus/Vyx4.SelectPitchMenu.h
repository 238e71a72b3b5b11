// The pitch pop-up menu (TVyx4SelectPitchMenu): the digits 1 to 7 in seven columns, each
// from two octaves up to two down, drawn in the score's notation. There is one for the
// process, with its callback, the caller's user data and the key-label flag beside it;
// a caller sets those, pops it up and gets the chosen pitch through the callback (Shift
// held makes it sharp, Alt flat).
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "tools/menus/KvCellPopupMenu.h"

#include <functional>

using TVyx4SelectPitchProc = std::function<void(int32_t AUserData, const TrecVyx4Pitch &APitch)>;

class TVyx4SelectPitchMenu : public KvCellPopupMenu
{
public:
    static constexpr int ItemCount_Pitches = 35;

    explicit TVyx4SelectPitchMenu(QWidget *AOwner = nullptr);

    // Item i: the digit i div 5 + 1 in the octave +2, +1, 0, -1, -2 by i mod 5, with the
    // accidental given (none outside the items gives an invalid pitch).
    static TrecVyx4Pitch ItemPitch(int AIndex, TVyx4Accidental AAccidental = ssNone);
    // The item's key character ("8", "1", "Q" ...); empty for the two items without one.
    static QString ItemKeyChar(int AIndex);
    // "asdf&%s" with the key character; empty without one.
    static QString ItemCaption(int AIndex);

protected:
    void DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot) override;
    void ItemClick(int AIndex, Qt::KeyboardModifiers AModifiers) override;
};

// The process-wide menu, made on first use and freed as the application ends.
TVyx4SelectPitchMenu &SelectPitchMenu();
// Its state: the callback (none at start), the user data passed back (0) and whether the
// items show their key labels (false).
extern TVyx4SelectPitchProc SelectPitchMenu_OnSelectPitch;
extern int32_t SelectPitchMenu_UserData;
extern bool SelectPitchMenu_bShowKeyLabels;
