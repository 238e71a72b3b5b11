#include "shell/KvMainKeyRouter.h"

#include "core/Vyx4.HMI.Keyboard.h"
#include "platform/shell/Keyboard.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

using namespace plat::shell::vk;

namespace {

// The text tab's keys of the common handler: only they win over a shortcut there.
bool KeyRouter_IsTextTabKey(const plat::shell::TKeyMessage &AKey)
{
    return (AKey.Vk == VK_F1 && AKey.Shift == 0) || (AKey.Vk == VK_OEM_2 && AKey.Shift == ssCtrl) ||
           (AKey.Vk == VK_TAB && AKey.Shift == ssCtrl);
}

// The editor's clipboard keys: in the text tab they stay with the editor even where it
// leaves them unused (read-only), as the main menu's items of these keys copy and paste
// symbols of the score, not text.
bool KeyRouter_IsEditorClipboardKey(const plat::shell::TKeyMessage &AKey)
{
    const TShiftState shift = AKey.Shift & (ssShift | ssAlt | ssCtrl);
    if (shift == ssCtrl)
        return AKey.Vk == 'C' || AKey.Vk == 'X' || AKey.Vk == 'V' || AKey.Vk == VK_INSERT;
    if (shift == ssShift)
        return AKey.Vk == VK_INSERT || AKey.Vk == VK_DELETE;
    return false;
}

} // namespace

KvMainKeyRouter::KvMainKeyRouter(TFormVyx4Main &AForm)
    : KvKeyOnceFilter(AForm, [this](QWidget &, QKeyEvent &AKey) { return KeyPress(AKey); }), FForm(AForm)
{
}

bool KvMainKeyRouter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type == QEvent::KeyPress) {
        if (KvKeyOnceFilter::eventFilter(AWatched, AEvent))
            return true;
        // A press the text tab's editor left unused has travelled up to the window: the
        // main menu's item of that key runs, once per press.
        if (AWatched == &FForm && FForm.PageControlIsABCText()) {
            auto *key = static_cast<QKeyEvent *>(AEvent);
            if (AEvent != FLastUnused || key->timestamp() != FLastUnusedTime) {
                FLastUnused = AEvent;
                FLastUnusedTime = key->timestamp();
                const plat::shell::TKeyMessage msg = plat::shell::KeyMessageOf(*key);
                if (KeyRouter_IsEditorClipboardKey(msg))
                    return false;
                if (FForm.Menus().RunMainMenuItemOfKey(msg.Vk, msg.Shift)) {
                    key->accept();
                    return true;
                }
            }
        }
        return false;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyRelease && type != QEvent::InputMethod)
        return false;
    if (!AWatched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(AWatched);
    if (receiver->window() != &FForm)
        return false;
    const bool bScoreTab = !FForm.PageControlIsABCText();
    switch (type) {
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (!bScoreTab && !KeyRouter_IsTextTabKey(plat::shell::KeyMessageOf(*key)))
            return false;
        key->accept();
        return true;
    }
    case QEvent::KeyRelease:
        return KeyRelease(*receiver, *static_cast<QKeyEvent *>(AEvent));
    default: {
        if (!bScoreTab)
            return false;
        auto *im = static_cast<QInputMethodEvent *>(AEvent);
        TypeChars(im->commitString());
        im->accept();
        return true;
    }
    }
}

void KvMainKeyRouter::TypeChars(const QString &AText)
{
    // The text tab's editor takes the characters from the key event itself, which goes
    // on; what FormKeyPress does with them matters in the score tab only.
    for (QChar c : AText)
        FForm.Keys().FormKeyPress(c);
}

bool KvMainKeyRouter::KeyPress(QKeyEvent &AKey)
{
    const bool bScoreTab = !FForm.PageControlIsABCText();
    // A new press: it may come back to the window unused.
    FLastUnused = nullptr;
    plat::shell::TKeyMessage msg = plat::shell::KeyMessageOf(AKey);
    // The key filter belongs to the score view: the text editor repeats its keys.
    if (bScoreTab && !Keyboard_FilterKeyMessage(msg))
        return true;
    if (msg.Vk != 0) {
        uint16_t key = msg.Vk;
        FForm.Keys().FormKeyDown(key, msg.Shift);
        // A key no handler row met runs the main menu's item of that key (hidden items
        // too); a key a row met, handled or not, never runs it a second time.
        // Alt with a menu title's underlined letter opens that menu, where no row took it.
        if (bScoreTab && !FForm.Keys().LastKeyMatchedARow() &&
            !FForm.Menus().RunMainMenuItemOfKey(msg.Vk, msg.Shift))
            FForm.Menus().OpenMainMenuOfMnemonic(msg.Vk, msg.Shift);
        if (key == 0 && !bScoreTab)
            return true;
    }
    // Characters follow their key, in both tabs; the score tab keeps every key from its
    // controls.
    TypeChars(AKey.text());
    return bScoreTab;
}

bool KvMainKeyRouter::KeyRelease(QWidget &AReceiver, QKeyEvent &AKey)
{
    const bool bScoreTab = !FForm.PageControlIsABCText();
    // A release the focused control leaves unused travels on to its parents.
    const bool bSame = &AKey == FLastRelease && AKey.timestamp() == FLastReleaseTime && FLastReleaseReceiver &&
                       &AReceiver != FLastReleaseReceiver && AReceiver.isAncestorOf(FLastReleaseReceiver);
    if (!bSame) {
        FLastRelease = &AKey;
        FLastReleaseTime = AKey.timestamp();
        FLastReleaseReceiver = &AReceiver;
        // X11 sends an auto-repeat as a release and a press: only the real release counts.
        if (!AKey.isAutoRepeat()) {
            const plat::shell::TKeyMessage msg = plat::shell::KeyMessageOf(AKey);
            FForm.Keys().FormKeyUp(msg.Vk, msg.Shift);
        }
    }
    if (!bScoreTab)
        return false;
    AKey.accept();
    return true;
}
