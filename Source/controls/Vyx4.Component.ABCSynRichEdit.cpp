#include "controls/Vyx4.Component.ABCSynRichEdit.h"

#include "core/MyUtils.FineTimer.h"
#include "core/Vyx4.Basic.Common.h"
#include "controls/KvPasteGuard.h"
#include "controls/Vyx4.ABC.RichEdit.Control.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// ---------------------------------------------------------------------------------
// Construction and events

TQvABCSynRichEdit::TQvABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AABCSynRichEditEventHandler)
    : QPlainTextEdit(AOwner), FABCSynRichEditEvent(std::move(AABCSynRichEditEventHandler))
{
    setObjectName(QStringLiteral("ABCSynRichEdit"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(false);
    setReadOnly(false);
    // The program keeps its own undo of the document; the control's serves typing only.
    document()->setUndoRedoEnabled(true);
    DefaultTextAttribute.Initialize(QStringLiteral("Courier New"), 14, FontStyleRegular, 0x000000u, clRichEditWindow);
    RichEdit_SetDefaultTextAttribute(this, DefaultTextAttribute, TQvRichEditTextAttributeMask::All());
    FHighlighter = new TQvABCSynHighlighter(document());
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int p, int r, int a) { RichEditChange(p, r, a); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { RichEditSelectionChange(); });
    FDocumentView.TextSet = [this](const QString &AText) { DocumentTextSet(AText); };
    FDocumentView.TextChanged = [this](const TrecVyx4ABCTextChange &AChange) { DocumentTextChanged(AChange); };
}

TQvABCSynRichEdit::~TQvABCSynRichEdit()
{
    if (FDocument && FDocument->View() == &FDocumentView)
        FDocument->SetView(nullptr);
}

void TQvABCSynRichEdit::SetDocument(TVyx4Document *ADocument)
{
    if (FDocument && FDocument->View() == &FDocumentView)
        FDocument->SetView(nullptr);
    FDocument = ADocument;
    if (FDocument)
        FDocument->SetView(&FDocumentView);
    DisableChangeEvent();
    ShowDocumentText();
    EnableChangeEvent();
}

void TQvABCSynRichEdit::SendEvent(TrecVyx4ABCSynRichEditEventInfo &AInfo)
{
    if (FABCSynRichEditEvent)
        FABCSynRichEditEvent(this, &AInfo);
}

void TQvABCSynRichEdit::RichEditChange(int, int ACharsRemoved, int ACharsAdded)
{
    // Only the user's typing reaches here unguarded; the program's own changes and the
    // highlighter's formats run with FProgramChange raised. The document takes the text
    // as shown, whole: the highlighter may report its own change of the same keystroke
    // before or after this one, and the text shown is right either way. Typing happens
    // only in the free-text state, never on the score's keystrokes.
    if (FProgramChange != 0 || (ACharsRemoved <= 0 && ACharsAdded <= 0) || !FDocument)
        return;
    FDocument->ReplaceTextFromView(0, int32_t(FDocument->GetLinesText().size()), RichEdit_GetText(this));
}

void TQvABCSynRichEdit::ShowDocumentText()
{
    ProgramEdit([&] { RichEdit_SetText(this, FDocument ? FDocument->GetLinesText() : QString()); });
}

void TQvABCSynRichEdit::DocumentTextSet(const QString &)
{
    ShowDocumentText();
}

void TQvABCSynRichEdit::DocumentTextChanged(const TrecVyx4ABCTextChange &AChange)
{
    if (!FDocument)
        return;
    ProgramEdit([&] { ABC_RichEdit_ApplyChange(this, FDocument->GetLinesText(), AChange); });
    // The change is the document's own; should the two texts ever differ in length, the
    // document's text is shown.
    if (FDocument->GetLinesText().size() != std::max(0, document()->characterCount() - 1))
        ShowDocumentText();
}

void TQvABCSynRichEdit::RichEditSelectionChange()
{
    if (!FChangeEventsEnabled)
        return;
    const QTextCursor c = textCursor();
    TrecVyx4ABCSynRichEditEventInfo info;
    info.aType = asreetSelectionChanged;
    info.SelectionChanged_CaretPos.X = int32_t(c.positionInBlock());
    info.SelectionChanged_CaretPos.Y = int32_t(c.blockNumber());
    SendEvent(info);
}

void TQvABCSynRichEdit::keyPressEvent(QKeyEvent *AEvent)
{
    TrecVyx4ABCSynRichEditEventInfo info;
    info.aType = asreetKeyDown;
    info.KeyDown_Key = plat::shell::KeyMessageOf(*AEvent).Vk;
    info.KeyDown_Shift = plat::shell::ShiftStateFromModifiers(AEvent->modifiers());
    SendEvent(info);
    QPlainTextEdit::keyPressEvent(AEvent);
}

bool TQvABCSynRichEdit::canInsertFromMimeData(const QMimeData *ASource) const
{
    return KvPasteGuard_SourceHasText(ASource) && QPlainTextEdit::canInsertFromMimeData(ASource);
}

void TQvABCSynRichEdit::insertFromMimeData(const QMimeData *ASource)
{
    if (KvPasteGuard_SourceHasText(ASource))
        QPlainTextEdit::insertFromMimeData(ASource);
}

namespace {

// A hidden view without height for as long as it lives, then its size back as it was: it
// was never shown at the other size, so no resize is left to report.
class TABCSynFlatHiddenView
{
public:
    explicit TABCSynFlatHiddenView(QWidget *AView)
        : FView(AView), FSize(AView->size()), FResizePending(AView->testAttribute(Qt::WA_PendingResizeEvent))
    {
        FView->resize(FSize.width(), 0);
    }
    ~TABCSynFlatHiddenView()
    {
        FView->resize(FSize);
        FView->setAttribute(Qt::WA_PendingResizeEvent, FResizePending);
    }
    TABCSynFlatHiddenView(const TABCSynFlatHiddenView &) = delete;
    TABCSynFlatHiddenView &operator=(const TABCSynFlatHiddenView &) = delete;

private:
    QWidget *FView;
    QSize FSize;
    bool FResizePending;
};

} // namespace

void TQvABCSynRichEdit::doSetTextCursor(const QTextCursor &ACursor)
{
    QWidget *view = viewport();
    if (isVisible() || ACursor.isNull() || !view || view->height() <= 0) {
        QPlainTextEdit::doSetTextCursor(ACursor);
        return;
    }
    if (!FCaretViewPending) {
        FCaretViewPending = true;
        FShownHorzScroll = horizontalScrollBar()->value();
        FShownVertScroll = verticalScrollBar()->value();
    }
    // To place a caret the control measures where the old and the new one stand, going
    // line by line from the top of its view up to two view heights far, and lays out each
    // line it passes: on a long score, screens of lines on every note typed in the score
    // tab. Hidden, its view starts at the new caret's line and has no height for the
    // move, so it measures little more than the two carets' own lines.
    verticalScrollBar()->setValue(ACursor.block().firstLineNumber());
    const TABCSynFlatHiddenView flat(view);
    QPlainTextEdit::doSetTextCursor(ACursor);
}

void TQvABCSynRichEdit::showEvent(QShowEvent *AEvent)
{
    QPlainTextEdit::showEvent(AEvent);
    if (!FCaretViewPending)
        return;
    FCaretViewPending = false;
    horizontalScrollBar()->setValue(FShownHorzScroll);
    verticalScrollBar()->setValue(FShownVertScroll);
    ensureCursorVisible();
}

namespace {

// While the text shows no colours (no colour table, so no block carries any), the
// highlighter has nothing to lay over the blocks an edit of the program changes: it sits
// the edit out instead of going through every changed block again. A note typed at the
// start of a long score changes a run of blocks from the voice to the last attachment.
// The highlighter follows the document's changes through a slot of its own; when that
// connection cannot be found, it stays as it is.
class TABCSynHighlighterPause
{
public:
    TABCSynHighlighterPause(QTextDocument *ADocument, TQvABCSynHighlighter *AHighlighter)
    {
        if (ADocument && AHighlighter && AHighlighter->LineRanges.empty() && AHighlighter->Formats.empty() &&
            QObject::disconnect(ADocument, SIGNAL(contentsChange(int, int, int)), AHighlighter,
                                SLOT(_q_reformatBlocks(int, int, int)))) {
            FDocument = ADocument;
            FHighlighter = AHighlighter;
        }
    }
    ~TABCSynHighlighterPause()
    {
        if (FHighlighter)
            QObject::connect(FDocument, SIGNAL(contentsChange(int, int, int)), FHighlighter,
                             SLOT(_q_reformatBlocks(int, int, int)));
    }
    TABCSynHighlighterPause(const TABCSynHighlighterPause &) = delete;
    TABCSynHighlighterPause &operator=(const TABCSynHighlighterPause &) = delete;

private:
    QTextDocument *FDocument = nullptr;
    TQvABCSynHighlighter *FHighlighter = nullptr;
};

} // namespace

template <typename F> void TQvABCSynRichEdit::ProgramEdit(F AEdit)
{
    const TABCSynHighlighterPause pause(document(), FHighlighter);
    ++FProgramChange;
    // Switching the undo off clears it: the typing before a change by the program cannot
    // be undone across it, and the change itself is the program's undo's business.
    document()->setUndoRedoEnabled(false);
    try {
        AEdit();
    } catch (...) {
        document()->setUndoRedoEnabled(true);
        --FProgramChange;
        throw;
    }
    document()->setUndoRedoEnabled(true);
    --FProgramChange;
}

// ---------------------------------------------------------------------------------
// Compiling

void TQvABCSynRichEdit::SetCompiled(bool Value)
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-RichEdit.SetCompiled"));
    RichEdit_DisableRedraw(this);
    DisableChangeEvent();
    const TQvRichEditViewState view = RichEdit_SaveViewState(this);

    if (FDocument) {
        const bool modified = FDocument->Modified();
        FDocument->CompileKeepingStatus();
        FDocument->SetModified(modified);
    }

    ++FProgramChange;
    if (Value) {
        SyntaxHighlight_Full();
        setReadOnly(true);
        // Read-only still moves the caret and selects from the keyboard (Home, Shift+End …),
        // so that Ctrl+C has something to copy without a mouse.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        FCompiled = true;
    } else {
        SyntaxHighlight_Reset();
        setReadOnly(false);
        FCompiled = false;
    }
    --FProgramChange;
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("SyntaxHighlight"));
    document()->clearUndoRedoStacks();

    RichEdit_RestoreViewState(this, view);
    EnableChangeEvent();
    RichEdit_EnableRedraw(this);
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-RichEdit.SetCompiled"));
}

// ---------------------------------------------------------------------------------
// Selection

TQvRange TQvABCSynRichEdit::GetSelection() const { return RichEdit_GetSelection(this); }

void TQvABCSynRichEdit::SetSelection(const TQvRange &ASelection)
{
    // An unfocused plain text edit shows its selection already.
    if (ASelection.IsValid())
        RichEdit_SetSelection(this, ASelection);
    else
        RichEdit_CollapseSelection(this);
}
