// TQvABCSynRichEdit: the control that owns the document. It holds the score text, loads
// and saves the document file, compiles the whole text into a parsed document and a
// score model (both its own), applies the text replacements of every edit, colours the
// text by its tokens and comments lines out.
//
// It is a QPlainTextEdit: one character per line break (the positions of the score
// text), fast block layout on long scores, and colours laid over the text by a
// highlighter, which never touches the text, the modified flag or the undo stack.
// Modified is the control's own flag. The editor's undo stack serves the user's typing
// in the free-text state only; the program's changes of the text clear it.
#pragma once

#include "core/MyUtils.Range.h"
#include "platform/gp/GpTypes.h"
#include "platform/shell/Keyboard.h"
#include "controls/MyUtils.RichEdit.h"
#include "textformat/Vyx4.ABC.Common.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVyx4ABCBuffer;
class TVyx4SimpleBuffer;
struct TrecVyx4SimpleBufferInternalStatus;

enum TVyx4ABCSynRichEditEventType : uint8_t {
    asreetSyntaxHighlightFinished,
    asreetKeyDown,
    asreetSelectionChanged,
    asreetSimpleBufferRequestHMIDocOptions,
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

// Why the last LoadFile gave what it gave.
enum TVyx4ABCSynRichEditLoadResult : uint8_t {
    asrlrDocument,     // the file was read and is a document
    asrlrNoHeader,     // read, but empty or its first line lacks "VYX-ABC" (the text is kept)
    asrlrReadError,    // the file exists but could not be read (the control is emptied)
    asrlrTemplate,     // no file: a document made from the template
    asrlrEmptyDoc,     // no file and no template: the empty new document
};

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

    // --- state
    bool Compiled() const { return FCompiled; }
    void SetCompiled(bool Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TVyx4ABCBuffer *ABCBuffer() const { return FABCBuffer.get(); }
    TVyx4SimpleBuffer *SimpleBuffer() const { return FSimpleBuffer.get(); }
    void SetEventHandler(TABCSynRichEditEventHandler AHandler) { FABCSynRichEditEvent = std::move(AHandler); }

    void EnableChangeEvent() { FChangeEventsEnabled = true; }
    void DisableChangeEvent() { FChangeEventsEnabled = false; }

    // --- files
    bool LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs);
    TVyx4ABCSynRichEditLoadResult LastLoadResult() const { return FLastLoadResult; }
    bool SaveFile(const QString &AFileName, bool bChangeModifed);
    // The document file's bytes for a text: UTF-16LE with FF FE, CR LF after every line.
    static QByteArray ABCTextToFileBytes(const QString &AText);
    // The text of a document file's decoded contents: every line break one CR, the break
    // at the very end dropped.
    static QString FileTextToABCText(const QString &AFileText);

    static int32_t GetVyxFileVersion_FromText(const QString &AFirstLine);
    static int32_t GetVyxFileVersion_FromStrings(const QStringList *ALines);
    int32_t GetVyxFileVersion() const;
    bool IsNewVyxFileVersion() const { return GetVyxFileVersion() > 4; }

    // --- compiling
    void Compile();
    void CreateABCBufferFromRichEditText();
    void CreateSimpleBufferFromABCBuffer();

    // --- text
    QString GetABCText() const;
    QString ABCText() const { return GetABCText(); }
    QString GetLinesText() const;
    int32_t GetTextLength() const;
    TQvRange GetSelection() const;
    void SetSelection(const TQvRange &ASelection);
    // The program sets the whole text (undo of the typing is cleared, Modified unchanged).
    void SetLinesText(const QString &AText);

    // --- edits
    void ReplaceText(const TrecVyx4ABCTextReplaceItem &ATextReplaceItem);
    void ReplaceText(const TVyx4ABCTextReplaceItems &ATextReplaceItems);

    // --- lines
    int32_t LineCount() const;
    QString LineText(int32_t ALineIndex) const;
    bool CheckLineIndex(int32_t ALineIndex) const;
    bool CheckLineIndex(const TQvRange &ALineIndexRange) const;
    bool LineIsStartWithDoubleSlash(int32_t ALineIndex) const;
    bool LineIsStartWithDoubleSlash(const TQvRange &ALineIndexRange) const;
    bool InsertDoubleSlashToLineStart(int32_t ALineIndex);
    bool InsertDoubleSlashToLineStart(const TQvRange &ALineIndexRange);
    bool RemoveDoubleSlashAtLineStart(int32_t ALineIndex);
    bool RemoveDoubleSlashAtLineStart(const TQvRange &ALineIndexRange);
    // "//" off every line when every line has it, else before every line.
    bool ToggleDoubleSlash(const TQvRange &ALineIndexRange);
    // Every run of blank lines keeps its last two lines; true when a line went.
    bool RemoveContinueBlankLines();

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

private:
    TABCSynRichEditEventHandler FABCSynRichEditEvent;
    bool FCompiled = false;
    bool FModified = false;
    bool FChangeEventsEnabled = true;
    int FProgramChange = 0; // > 0 while the program changes the text or its look
    TVyx4ABCSynRichEditLoadResult FLastLoadResult = asrlrEmptyDoc;
    std::unique_ptr<TVyx4ABCBuffer> FABCBuffer;
    std::unique_ptr<TVyx4SimpleBuffer> FSimpleBuffer;
    // The status record of the last model, kept while a failed compile left none.
    std::unique_ptr<TrecVyx4SimpleBufferInternalStatus> FPendingStatus;
    TQvABCSynHighlighter *FHighlighter = nullptr; // owned by the document

    void SendEvent(TrecVyx4ABCSynRichEditEventInfo &AInfo);
    void EventHandler_RequestHMIDocOptions_FromSimpleBuffer(TVyx4SimpleBuffer *Sender);
    void RichEditChange(int APosition, int ACharsRemoved, int ACharsAdded);
    void RichEditSelectionChange();
    // Runs a change of the text by the program: no change events, no undo record.
    template <typename F> void ProgramEdit(F AEdit);
    void FreeBuffers();
    // Inserts or deletes (lines that have it) the "//" at the start of each line.
    TVyx4ABCTextReplaceItems DoubleSlashItems(const TQvRange &ALineIndexRange, bool bInsert) const;
    void BuildColourTable(bool bFirstChangeAllToDefaultTextAttribute);
};
