#include "gui/KvPopupSeam.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

#include <utility>

namespace {

KvPopupRunner &PopupSeam_Runner()
{
    static KvPopupRunner runner;
    return runner;
}

// Whether a click on the menu could have chosen the action: one of its enabled items,
// also inside a sub-menu.
bool PopupSeam_CanChoose(const QMenu &AMenu, const QAction *AAction)
{
    for (QAction *a : AMenu.actions()) {
        if (!a->isEnabled() || !a->isVisible())
            continue;
        if (a == AAction)
            return !a->isSeparator() && !a->menu();
        if (const QMenu *sub = a->menu(); sub && PopupSeam_CanChoose(*sub, AAction))
            return true;
    }
    return false;
}

} // namespace

QAction *KvPopupMenu(QMenu &AMenu, const QPoint &AGlobalPos)
{
    const KvPopupRunner &runner = PopupSeam_Runner();
    if (!runner)
        return AMenu.exec(AGlobalPos); // triggers the chosen action itself
    QAction *chosen = runner(AMenu, AGlobalPos);
    if (!chosen || !PopupSeam_CanChoose(AMenu, chosen))
        return nullptr;
    chosen->trigger();
    return chosen;
}

void KvSetPopupRunner(KvPopupRunner ARunner)
{
    PopupSeam_Runner() = std::move(ARunner);
}
