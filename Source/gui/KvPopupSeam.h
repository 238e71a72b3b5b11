// Where the program shows its pop-up menus. A menu shown at a point waits for a click;
// tests install a runner that picks the item instead, as they answer a dialog, and an
// empty runner restores the real menu.
#pragma once

#include <functional>

class QAction;
class QMenu;
class QPoint;

// Picks an item of the menu shown at a global point: the chosen action, or nullptr when
// the menu is closed without a choice.
using KvPopupRunner = std::function<QAction *(QMenu &AMenu, const QPoint &AGlobalPos)>;

// Shows the menu at the global point and returns the chosen action (nullptr: none).
// The chosen action is triggered, as a click on the real menu triggers it; an action
// that is disabled or not the menu's own is neither chosen nor triggered.
QAction *KvPopupMenu(QMenu &AMenu, const QPoint &AGlobalPos);

void KvSetPopupRunner(KvPopupRunner ARunner);
