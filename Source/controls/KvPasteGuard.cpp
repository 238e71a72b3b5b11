/*
 * Stops a paste event on its way to a text control when the clipboard has no text to give. One
 * filter object sits on the application, so it sees key presses and mouse releases before their
 * receivers do. For each it first finds the editable control concerned, then which clipboard the
 * paste would read, then asks KvPasteGuard_SourceHasText about that clipboard's data. The filter
 * holds no state of its own, and the clipboard is only read.
 */
#include "controls/KvPasteGuard.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The text control that takes a paste through AObject: the control itself (keys) or its
// viewport (mouse); null when AObject is neither or the control is read-only.
QWidget *PasteGuard_EditableTextControl(QObject *AObject)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(AObject))
        return plain->isReadOnly() ? nullptr : plain;
    if (auto *rich = qobject_cast<QTextEdit *>(AObject))
        return rich->isReadOnly() ? nullptr : rich;
    return nullptr;
}

// Mouse events of a scroll area arrive at its viewport, a child widget, while keys arrive at the
// control itself; hence this step up to the parent.
QWidget *PasteGuard_EditableTextControlOfViewport(QObject *AObject)
{
    auto *viewport = qobject_cast<QWidget *>(AObject);
    if (!viewport || !viewport->parent())
        return nullptr;
    QWidget *control = PasteGuard_EditableTextControl(viewport->parent());
    // The control has other children, such as its scroll bars; a middle click on those is no paste
    // and must pass.
    if (!control || static_cast<QAbstractScrollArea *>(control)->viewport() != viewport)
        return nullptr;
    return control;
}

bool PasteGuard_ClipboardHasText(QClipboard::Mode AMode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && KvPasteGuard_SourceHasText(clipboard->mimeData(AMode));
}

class PasteGuard_Filter : public QObject
{
public:
    using QObject::QObject;

    // True ends the event here, so the control never sees it; false lets it go on as usual.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::KeyPress: {
            if (!PasteGuard_EditableTextControl(AWatched))
                return false;
            const auto *key = static_cast<const QKeyEvent *>(AEvent);
            if (!key->matches(QKeySequence::Paste))
                return false;
            // Where the control takes the paste from: Ctrl+Shift+Insert takes the
            // selection where the system has one.
            QClipboard::Mode mode = QClipboard::Clipboard;
            if (QGuiApplication::clipboard()->supportsSelection() && key->key() == Qt::Key_Insert &&
                key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
                mode = QClipboard::Selection;
            return !PasteGuard_ClipboardHasText(mode);
        }
        case QEvent::MouseButtonRelease: {
            // The middle click pastes the selection where the system has one.
            const auto *mouse = static_cast<const QMouseEvent *>(AEvent);
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
                !PasteGuard_EditableTextControlOfViewport(AWatched))
                return false;
            return !PasteGuard_ClipboardHasText(QClipboard::Selection);
        }
        default:
            return false;
        }
    }
};

} // namespace

bool KvPasteGuard_SourceHasText(const QMimeData *ASource)
{
    // The order matters: a null source is ruled out before it is asked for anything. Data with
    // only an image format passes the second test and fails the third, so it is refused.
    return ASource && !ASource->formats().isEmpty() && ASource->hasText();
}

void KvPasteGuard_Install(QCoreApplication &AApp)
{
    static const char *const Name = "KvPasteGuard";
    // The filter, found by its name, is itself the mark of an earlier call. Being a child of the
    // application it goes with it, so a later application object gets its own.
    if (AApp.findChild<QObject *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new PasteGuard_Filter(&AApp);
    filter->setObjectName(QLatin1String(Name));
    AApp.installEventFilter(filter);
}
