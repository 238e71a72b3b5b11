// TQvABCSynRichEdit: the score text editor, a view of the open document
// (document/Vyx4.Document.h), which it is given and owns none of. It shows the document's
// text and follows every change of it, hands the user's typing back to the document,
// colours the text by the tokens of the document's parsed text and keeps the caret.
//
// It is a QPlainTextEdit: one character per line break (the positions of the score
// text), fast block layout on long scores, and colours laid over the text by a
// highlighter, which never touches the text, the modified flag or the undo stack.
// The editor's undo stack serves the user's typing in the free-text state only; the
// program's changes of the text clear it.
#pragma once

#include "core/MyUtils.Range.h"
#include "platform/gp/GpTypes.h"
#include "platform/shell/Keyboard.h"
#include "controls/MyUtils.RichEdit.h"
#include "document/Vyx4.Document.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVyx4ABCBuffer;

enum TVyx4ABCSynRichEditEventType : uint8_t {
    asreetSyntaxHighlightFinished,
    asreetKeyDown,
    asreetSelectionChanged,
    asreetReserved,
};

struct TrecVyx4ABCSynRichEditEventInfo
{
    TVyx4ABCSynRichEditEventType aType = asreetReserved;
    uint16_t KeyDown_Key = 0;       // asreetKeyDown: the virtual key code
    TShiftState KeyDown_Shift = 0;  // asreetKeyDown
    TPoint SelectionChanged_CaretPos; // asreetSelectionChanged: column (X) and line (Y)
};
using PABCSynRichEditEventInfo = TrecVyx4ABCSynRichEditEventInfo *;

class TQvABCSynRichEdit;
using TABCSynRichEditEventHandler = std::function<void(TQvABCSynRichEdit *Sender, PABCSynRichEditEventInfo AInfo)>;

// The colours of the compiled state, one list of ranges per line.
struct TrecVyx4ABCSynColourRange
{
    int32_t Start = 0; // within the line
    int32_t Length = 0;
    int32_t FormatIndex = 0;
};

class TQvABCSynHighlighter : public QSyntaxHighlighter
{
public:
    explicit TQvABCSynHighlighter(QTextDocument *ADocument) : QSyntaxHighlighter(ADocument) {}
    std::vector<QTextCharFormat> Formats;
    std::vector<std::vector<TrecVyx4ABCSynColourRange>> LineRanges;

protected:
    void highlightBlock(const QString &AText) override;
};

class TQvABCSynRichEdit : public QPlainTextEdit
{
public:
    static constexpr int ProfileTimer = 0;

    TQvABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AABCSynRichEditEventHandler);
    ~TQvABCSynRichEdit() override;

    TQvRichEditTextAttribute DefaultTextAttribute;

    // --- the document shown (none: an empty editor that compiles nothing)
    void SetDocument(TVyx4Document *ADocument);
    TVyx4Document *Document() const { return FDocument; }

    // --- state
    bool Compiled() const { return FCompiled; }
    // Compiles the document (its status record carried over) and shows the text coloured
    // and read-only (true) or plain and editable (false).
    void SetCompiled(bool Value);
    void SetEventHandler(TABCSynRichEditEventHandler AHandler) { FABCSynRichEditEvent = std::move(AHandler); }

    void EnableChangeEvent() { FChangeEventsEnabled = true; }
    void DisableChangeEvent() { FChangeEventsEnabled = false; }

    // --- text shown
    TQvRange GetSelection() const;
    void SetSelection(const TQvRange &ASelection);

    // --- colouring
    void SyntaxHighlight_Full() { DoSyntaxHighlight(true); }
    void SyntaxHighlight_Reset();
    void DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    // A paste reaches the editor by keys, the menus and drops; a source without text is
    // refused on every road (the application's paste guard sees only the keys and clicks).
    bool canInsertFromMimeData(const QMimeData *ASource) const override;
    void insertFromMimeData(const QMimeData *ASource) override;
    // Behind the score tab the caret is placed without being brought into view: the
    // control would lay out every line between the top of its view and the caret to
    // scroll there, on every keystroke typed in the score. The caret itself is placed at
    // once (the status bar and the score tab read it); it is brought into view, from the
    // view the user last saw, when the editor shows again.
    void doSetTextCursor(const QTextCursor &ACursor) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    TABCSynRichEditEventHandler FABCSynRichEditEvent;
    TVyx4Document *FDocument = nullptr;
    // How the document tells this editor of its changes (registered with SetDocument).
    TVyx4DocumentView FDocumentView;
    bool FCompiled = false;
    bool FChangeEventsEnabled = true;
    int FProgramChange = 0; // > 0 while the program changes the text or its look
    TQvABCSynHighlighter *FHighlighter = nullptr; // owned by the QTextDocument
    // A caret placed while the editor was hidden waits to be brought into view; the
    // scroll positions the user last saw, to scroll from.
    bool FCaretViewPending = false;
    int FShownHorzScroll = 0;
    int FShownVertScroll = 0;

    void SendEvent(TrecVyx4ABCSynRichEditEventInfo &AInfo);
    void RichEditChange(int APosition, int ACharsRemoved, int ACharsAdded);
    void RichEditSelectionChange();
    // Runs a change of the text by the program: no change events, no undo record.
    template <typename F> void ProgramEdit(F AEdit);
    // The shown text is the document's again, whole (after a change the two did not make
    // alike).
    void ShowDocumentText();
    // The document's changes: its whole text was set, or a list of replacements applied
    // (one change of a span of it).
    void DocumentTextSet(const QString &AText);
    void DocumentTextChanged(const TrecVyx4ABCTextChange &AChange);
    void BuildColourTable(bool bFirstChangeAllToDefaultTextAttribute);
};
