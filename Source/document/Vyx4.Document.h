// TVyx4Document: the open document. It holds the score text, the parsed text and the
// score model built from them; it reads and writes the document file, applies the text
// replacements of every edit and compiles (the parsed text, then the model with its
// playback build). It knows nothing of widgets: a view (the score text editor) shows the
// text and follows every change of it through TVyx4DocumentView, and hands the user's
// own typing back through ReplaceTextFromView. Commands and their tests that need only
// the document use it without a window.
//
// The text is kept as the editor shows it: one CR per line break, every other character
// as the user or the file gave it. Modified is the document's own flag: an applied
// replacement or the user's typing sets it, setting the whole text and compiling leave it.
#pragma once

#include "core/MyUtils.Range.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.TextReplacePlan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVyx4ABCBuffer;
class TVyx4SimpleBuffer;
struct TrecVyx4SimpleBufferInternalStatus;

// Why the last LoadFile gave what it gave.
enum TVyx4DocumentLoadResult : uint8_t {
    dlrDocument,  // the file was read and is a document
    dlrNoHeader,  // read, but empty or its first line lacks "VYX-ABC" (the text is kept)
    dlrReadError, // the file exists but could not be read (the document is emptied)
    dlrTemplate,  // no file: a document made from the template
    dlrEmptyDoc,  // no file and no template: the empty new document
};

// What a view of the document is told: the whole text was set, or a list of replacements
// was applied, as one change of the text (the span from its first item to its last; the
// document's text holds the new characters). The view fills in the two handlers; the
// document calls nothing of the view by name.
struct TVyx4DocumentView {
    std::function<void(const QString &AText)> TextSet;
    std::function<void(const TrecVyx4ABCTextChange &AChange)> TextChanged;
};

// Who hears of a list of replacements the document refused (ABC_TextReplaceItems_Build):
// AWhat names the two items that overlap.
using TVyx4PlanRefusedHandler = std::function<void(const QString &AWhat)>;

class TVyx4Document
{
public:
    using TNotifyEvent = std::function<void(TVyx4SimpleBuffer *Sender)>;

    TVyx4Document();
    ~TVyx4Document();
    TVyx4Document(const TVyx4Document &) = delete;
    TVyx4Document &operator=(const TVyx4Document &) = delete;

    // The one view that follows the text (none: nothing is told).
    void SetView(TVyx4DocumentView *AView) { FView = AView; }
    TVyx4DocumentView *View() const { return FView; }
    // Runs once a compile has read the ".Options" section (the owner may change the options).
    void SetEventHandler_RequestHMIDocOptions(TNotifyEvent AHandler) { FRequestHMIDocOptions = std::move(AHandler); }
    // Runs when ReplaceText refuses a list (the owner tells the user).
    void SetEventHandler_PlanRefused(TVyx4PlanRefusedHandler AHandler) { FPlanRefused = std::move(AHandler); }

    // Every refusal of every document, for the tests: their mains install a guard that
    // fails the running test on a refusal it did not declare it expects (an
    // TExpectPlanRefused alive). Empty: none.
    static void SetPlanRefusedGuard(TVyx4PlanRefusedHandler AGuard);
    class TExpectPlanRefused
    {
    public:
        TExpectPlanRefused();
        ~TExpectPlanRefused();
        TExpectPlanRefused(const TExpectPlanRefused &) = delete;
        TExpectPlanRefused &operator=(const TExpectPlanRefused &) = delete;
    };

    // --- state
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TVyx4ABCBuffer *ABCBuffer() const { return FABCBuffer.get(); }
    TVyx4SimpleBuffer *SimpleBuffer() const { return FSimpleBuffer.get(); }

    // --- files
    bool LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs);
    TVyx4DocumentLoadResult LastLoadResult() const { return FLastLoadResult; }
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
    // The parsed text and the model of the text as it is now; throws when the build fails
    // (then there is no model).
    void Compile();
    // Compile, with the status record (selection, highlight, clipboards) carried over to
    // the new model. A failed build leaves no model at all, never a half-built one; the
    // status waits for the next model, and the text stays. False when it failed.
    bool CompileKeepingStatus();

    // --- text
    // The text the last compile read (empty before the first).
    QString GetABCText() const;
    int32_t GetTextLength() const;
    // The text as it is now, typing included.
    const QString &GetLinesText() const { return FText; }
    // The program sets the whole text (Modified unchanged).
    void SetLinesText(const QString &AText);

    // --- edits (true when something was applied; then Modified is set)
    // One replacement: an invalid item is skipped; the new text's line breaks become one
    // break each; a range is clamped to the text and a start beyond its end is skipped.
    bool ReplaceText(const TrecVyx4ABCTextReplaceItem &ATextReplaceItem);
    // The whole list, as applied one by one highest start first, made in one pass over
    // the text (ABC_TextReplaceItems_Build). A list in which two items touch the same
    // characters is refused: the text stays, the handler and the guard hear of it, and
    // LastPlanRefused says so until the next list.
    bool ReplaceText(const TVyx4ABCTextReplaceItems &ATextReplaceItems);
    bool LastPlanRefused() const { return FLastPlanRefused; }
    // The view's own change (the user typing in it): from APosition, ACharsRemoved
    // characters became AAdded. The view is not told again.
    void ReplaceTextFromView(int32_t APosition, int32_t ACharsRemoved, const QString &AAdded);

    // --- lines
    int32_t LineCount() const;
    QString LineText(int32_t ALineIndex) const;
    // The position of the line's first character (-1 for no such line).
    int32_t LineStart(int32_t ALineIndex) const;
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

    // A text as the document keeps it: every line break of the file or the new text one
    // CR, and the characters a text view takes for a line break as well.
    static QString TextAsKept(const QString &AText);

private:
    QString FText;
    bool FModified = false;
    bool FLastPlanRefused = false;
    TVyx4PlanRefusedHandler FPlanRefused;
    TVyx4DocumentLoadResult FLastLoadResult = dlrEmptyDoc;
    TVyx4DocumentView *FView = nullptr;
    TNotifyEvent FRequestHMIDocOptions;
    std::unique_ptr<TVyx4ABCBuffer> FABCBuffer;
    std::unique_ptr<TVyx4SimpleBuffer> FSimpleBuffer;
    // The status record of the last model, kept while a failed compile left none.
    std::unique_ptr<TrecVyx4SimpleBufferInternalStatus> FPendingStatus;
    // The start of every line, made when first asked after a change of the text.
    mutable std::vector<int32_t> FLineStarts;

    void TextChanged() { FLineStarts.clear(); }
    const std::vector<int32_t> &LineStarts() const;
    void FreeBuffers();
    // Inserts or deletes (lines that have it) the "//" at the start of each line.
    TVyx4ABCTextReplaceItems DoubleSlashItems(const TQvRange &ALineIndexRange, bool bInsert) const;
};
