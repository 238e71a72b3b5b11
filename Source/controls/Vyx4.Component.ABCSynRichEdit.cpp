#include "controls/Vyx4.Component.ABCSynRichEdit.h"

#include "core/KvTextFile.h"
#include "core/MyUtils.FineTimer.h"
#include "core/Vyx4.Basic.Common.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "controls/KvPasteGuard.h"
#include "controls/Vyx4.ABC.RichEdit.Control.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <exception>

namespace {

// Restores a flag when the scope ends, also when an exception leaves it.
class ABCSynRichEdit_KeepFlag
{
public:
    explicit ABCSynRichEdit_KeepFlag(bool &AFlag) : FFlag(AFlag), FValue(AFlag) {}
    ~ABCSynRichEdit_KeepFlag() { FFlag = FValue; }
    ABCSynRichEdit_KeepFlag(const ABCSynRichEdit_KeepFlag &) = delete;
    ABCSynRichEdit_KeepFlag &operator=(const ABCSynRichEdit_KeepFlag &) = delete;

private:
    bool &FFlag;
    bool FValue;
};

const QString &ABCSynRichEdit_HeaderMark()
{
    static const QString s = QStringLiteral("VYX-ABC");
    return s;
}

} // namespace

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
}

TQvABCSynRichEdit::~TQvABCSynRichEdit()
{
    FreeBuffers();
}

void TQvABCSynRichEdit::FreeBuffers()
{
    // The model refers to the parsed document: it goes first.
    FSimpleBuffer.reset();
    FABCBuffer.reset();
}

void TQvABCSynRichEdit::SendEvent(TrecVyx4ABCSynRichEditEventInfo &AInfo)
{
    if (FABCSynRichEditEvent)
        FABCSynRichEditEvent(this, &AInfo);
}

void TQvABCSynRichEdit::EventHandler_RequestHMIDocOptions_FromSimpleBuffer(TVyx4SimpleBuffer *)
{
    TrecVyx4ABCSynRichEditEventInfo info;
    info.aType = asreetSimpleBufferRequestHMIDocOptions;
    SendEvent(info);
}

void TQvABCSynRichEdit::RichEditChange(int, int ACharsRemoved, int ACharsAdded)
{
    // Only the user's typing reaches here unguarded; the program's own changes and the
    // highlighter's formats run with FProgramChange raised.
    if (FProgramChange == 0 && (ACharsRemoved > 0 || ACharsAdded > 0))
        FModified = true;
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
// Files

QString TQvABCSynRichEdit::FileTextToABCText(const QString &AFileText)
{
    QString s = ABC_AdjustLineBreak(AFileText);
    // A file's lines all end with a break; the last one closes the last line.
    if (s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

QByteArray TQvABCSynRichEdit::ABCTextToFileBytes(const QString &AText)
{
    QString out;
    out.reserve(AText.size() + AText.size() / 16 + 2);
    for (const QString &line : AText.split(u'\r'))
        out += line + QStringLiteral("\r\n");
    return KvEncodeUtf16LEWithBOM(out);
}

bool TQvABCSynRichEdit::LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs)
{
    DisableChangeEvent();
    bool readOk = false;
    bool fromFile = false;
    int32_t lineCount = 0;
    QString firstLine;
    if (!AFileName.isEmpty() && QFileInfo::exists(AFileName)) {
        fromFile = true;
        QString fileText;
        readOk = QFileInfo(AFileName).isFile() && KvReadTextFile(AFileName, fileText);
        const QStringList lines = readOk ? KvSplitTextLines(fileText) : QStringList();
        lineCount = int32_t(lines.size());
        if (!lines.isEmpty())
            firstLine = lines.first();
        SetLinesText(readOk ? FileTextToABCText(fileText) : QString());
        FModified = false;
        FLastLoadResult = !readOk ? asrlrReadError
                                  : (lineCount > 0 && firstLine.contains(ABCSynRichEdit_HeaderMark()) ? asrlrDocument
                                                                                                       : asrlrNoHeader);
    } else if (!FileName_Template.isEmpty() && QFileInfo::exists(FileName_Template)) {
        QString text;
        if (bSaveAs) {
            QString fileText;
            KvReadTextFile(FileName_Template, fileText);
            text = FileTextToABCText(fileText);
        } else {
            text = ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(FileName_Template));
        }
        SetLinesText(text);
        FModified = true;
        FLastLoadResult = asrlrTemplate;
    } else {
        SetLinesText(ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDoc()));
        FModified = false;
        FLastLoadResult = asrlrEmptyDoc;
    }
    EnableChangeEvent();
    return fromFile && FLastLoadResult == asrlrDocument;
}

bool TQvABCSynRichEdit::SaveFile(const QString &AFileName, bool bChangeModifed)
{
    // Written whole into a temporary file that replaces the old one only when complete:
    // a failed save leaves the previous file as it was.
    QSaveFile f(AFileName);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = ABCTextToFileBytes(GetLinesText());
        ok = f.write(bytes) == bytes.size();
        ok = ok ? f.commit() : (f.cancelWriting(), false);
    }
    if (ok && bChangeModifed)
        FModified = false;
    return ok;
}

int32_t TQvABCSynRichEdit::GetVyxFileVersion_FromText(const QString &AFirstLine)
{
    if (AFirstLine.contains(QStringLiteral("Kelvora v5")))
        return 5;
    if (AFirstLine.contains(QStringLiteral("Kelvora v6")))
        return 6;
    return 4;
}

int32_t TQvABCSynRichEdit::GetVyxFileVersion_FromStrings(const QStringList *ALines)
{
    if (!ALines || ALines->isEmpty())
        return 0;
    return GetVyxFileVersion_FromText(ALines->first());
}

int32_t TQvABCSynRichEdit::GetVyxFileVersion() const
{
    const QStringList first{LineText(0)};
    return GetVyxFileVersion_FromStrings(&first);
}

// ---------------------------------------------------------------------------------
// Compiling

void TQvABCSynRichEdit::CreateABCBufferFromRichEditText()
{
    // The model refers to the parsed document: it goes first. The last parse lends the new
    // one what it read from the lines the edits since left alone, then goes too.
    FSimpleBuffer.reset();
    std::unique_ptr<TVyx4ABCBuffer> previous = std::move(FABCBuffer);
    // While the new parse is made the last one is in memory too. An attachment item record
    // is large (its texts are fixed arrays): past a few thousand items the two parses no
    // longer fit in the room the heap keeps at its top, and every compile would take fresh
    // pages from the system and write them whole, which costs more than reading the items
    // again. Such a parse goes first, as before.
    constexpr size_t LendingItemsBytesMax = size_t(24) << 20;
    if (previous &&
        previous->Section_Attachments.Buffer.size() * sizeof(TrecVyx4SectiontItemWithParseInfo_Attachments) >
            LendingItemsBytesMax)
        previous.reset();
    FABCBuffer = std::make_unique<TVyx4ABCBuffer>(GetLinesText(), previous.get());
}

void TQvABCSynRichEdit::CreateSimpleBufferFromABCBuffer()
{
    FSimpleBuffer.reset();
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("FreeAndNilSimpleBuffer"));
    if (!FABCBuffer)
        return;
    FSimpleBuffer = std::make_unique<TVyx4SimpleBuffer>(
        FABCBuffer.get(), [this](TVyx4SimpleBuffer *Sender) { EventHandler_RequestHMIDocOptions_FromSimpleBuffer(Sender); });
}

void TQvABCSynRichEdit::Compile()
{
    ABCSynRichEdit_KeepFlag keepModified(FModified);
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-RichEdit.Compile"));
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-RichEdit.CreateABCBuffer"));
    CreateABCBufferFromRichEditText();
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-RichEdit.CreateABCBuffer"));
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-RichEdit.CreateSimpleBuffer"));
    CreateSimpleBufferFromABCBuffer();
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-RichEdit.CreateSimpleBuffer"));
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-RichEdit.Compile"));
}

void TQvABCSynRichEdit::SetCompiled(bool Value)
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-RichEdit.SetCompiled"));
    const bool modified = FModified;
    RichEdit_DisableRedraw(this);
    DisableChangeEvent();
    const TQvRichEditViewState view = RichEdit_SaveViewState(this);

    TrecVyx4SimpleBufferInternalStatus status;
    if (FSimpleBuffer)
        status = FSimpleBuffer->InternalStatus;
    else if (FPendingStatus)
        status = *FPendingStatus;
    else
        status.ClearAll();

    try {
        Compile();
    } catch (const std::exception &) {
        // A failed build leaves no model at all, never a half-built one; the text stays
        // and the next compile tries again.
        FSimpleBuffer.reset();
    }

    ++FProgramChange;
    if (Value) {
        SyntaxHighlight_Full();
        setReadOnly(true);
        FCompiled = true;
    } else {
        SyntaxHighlight_Reset();
        setReadOnly(false);
        FCompiled = false;
    }
    --FProgramChange;
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("SyntaxHighlight"));

    if (FSimpleBuffer) {
        FSimpleBuffer->InternalStatus = status;
        FPendingStatus.reset();
    } else {
        // Kept for the next model, so that a failed compile loses no clipboard.
        FPendingStatus = std::make_unique<TrecVyx4SimpleBufferInternalStatus>(status);
    }
    document()->clearUndoRedoStacks();

    RichEdit_RestoreViewState(this, view);
    EnableChangeEvent();
    RichEdit_EnableRedraw(this);
    FModified = modified;
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-RichEdit.SetCompiled"));
}

// ---------------------------------------------------------------------------------
// Text

QString TQvABCSynRichEdit::GetABCText() const { return FABCBuffer ? FABCBuffer->ABCText() : QString(); }

QString TQvABCSynRichEdit::GetLinesText() const { return RichEdit_GetText(this); }

int32_t TQvABCSynRichEdit::GetTextLength() const { return FABCBuffer ? int32_t(FABCBuffer->ABCText().size()) : 0; }

TQvRange TQvABCSynRichEdit::GetSelection() const { return RichEdit_GetSelection(this); }

void TQvABCSynRichEdit::SetSelection(const TQvRange &ASelection)
{
    // An unfocused plain text edit shows its selection already.
    if (ASelection.IsValid())
        RichEdit_SetSelection(this, ASelection);
    else
        RichEdit_CollapseSelection(this);
}

void TQvABCSynRichEdit::SetLinesText(const QString &AText)
{
    ProgramEdit([&] { RichEdit_SetText(this, AText); });
}

void TQvABCSynRichEdit::ReplaceText(const TrecVyx4ABCTextReplaceItem &ATextReplaceItem)
{
    if (ATextReplaceItem.IsInvalid())
        return;
    ProgramEdit([&] { ABC_RichEdit_ReplaceTextItem(this, ATextReplaceItem); });
    FModified = true;
}

void TQvABCSynRichEdit::ReplaceText(const TVyx4ABCTextReplaceItems &ATextReplaceItems)
{
    if (ATextReplaceItems.empty())
        return;
    bool any = false;
    ProgramEdit([&] { any = ABC_RichEdit_ReplaceText(this, ATextReplaceItems); });
    if (any)
        FModified = true;
}

// ---------------------------------------------------------------------------------
// Lines

int32_t TQvABCSynRichEdit::LineCount() const { return int32_t(document()->blockCount()); }

QString TQvABCSynRichEdit::LineText(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return QString();
    return document()->findBlockByNumber(ALineIndex).text();
}

bool TQvABCSynRichEdit::CheckLineIndex(int32_t ALineIndex) const { return ALineIndex >= 0 && ALineIndex < LineCount(); }

bool TQvABCSynRichEdit::CheckLineIndex(const TQvRange &ALineIndexRange) const
{
    return ALineIndexRange.IsNonEmpty() && CheckLineIndex(ALineIndexRange.StartIndex) &&
           CheckLineIndex(ALineIndexRange.GetEndIndex());
}

bool TQvABCSynRichEdit::LineIsStartWithDoubleSlash(int32_t ALineIndex) const
{
    return CheckLineIndex(ALineIndex) && LineText(ALineIndex).startsWith(QStringLiteral("//"));
}

bool TQvABCSynRichEdit::LineIsStartWithDoubleSlash(const TQvRange &ALineIndexRange) const
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    for (int32_t i = ALineIndexRange.StartIndex; i <= ALineIndexRange.GetEndIndex(); ++i)
        if (!LineIsStartWithDoubleSlash(i))
            return false;
    return true;
}

bool TQvABCSynRichEdit::InsertDoubleSlashToLineStart(int32_t ALineIndex)
{
    return InsertDoubleSlashToLineStart(TQvRange::Create(ALineIndex, 1));
}

TVyx4ABCTextReplaceItems TQvABCSynRichEdit::DoubleSlashItems(const TQvRange &ALineIndexRange, bool bInsert) const
{
    TVyx4ABCTextReplaceItems items;
    for (int32_t i = ALineIndexRange.StartIndex; i <= ALineIndexRange.GetEndIndex(); ++i) {
        if (!bInsert && !LineIsStartWithDoubleSlash(i))
            continue;
        const int32_t start = int32_t(document()->findBlockByNumber(i).position());
        TrecVyx4ABCTextReplaceItem item;
        if (bInsert)
            item.InitializeForInsert(start, QStringLiteral("//"));
        else
            item.InitializeForDelete(TQvRange::Create(start, 2));
        items.push_back(item);
    }
    return items;
}

bool TQvABCSynRichEdit::InsertDoubleSlashToLineStart(const TQvRange &ALineIndexRange)
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    ReplaceText(DoubleSlashItems(ALineIndexRange, true));
    return true;
}

bool TQvABCSynRichEdit::RemoveDoubleSlashAtLineStart(int32_t ALineIndex)
{
    return RemoveDoubleSlashAtLineStart(TQvRange::Create(ALineIndex, 1));
}

bool TQvABCSynRichEdit::RemoveDoubleSlashAtLineStart(const TQvRange &ALineIndexRange)
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    const TVyx4ABCTextReplaceItems items = DoubleSlashItems(ALineIndexRange, false);
    ReplaceText(items);
    return !items.empty();
}

bool TQvABCSynRichEdit::ToggleDoubleSlash(const TQvRange &ALineIndexRange)
{
    if (LineIsStartWithDoubleSlash(ALineIndexRange))
        return RemoveDoubleSlashAtLineStart(ALineIndexRange);
    return InsertDoubleSlashToLineStart(ALineIndexRange);
}

bool TQvABCSynRichEdit::RemoveContinueBlankLines()
{
    TVyx4ABCTextReplaceItems items;
    const int32_t n = LineCount();
    int32_t runStart = -1;
    for (int32_t i = 0; i <= n; ++i) {
        const bool blank = i < n && ABC_IsBlankText(LineText(i));
        if (blank) {
            if (runStart < 0)
                runStart = i;
            continue;
        }
        if (runStart >= 0 && i - runStart > 2) {
            // Keep the run's last two lines: delete from its first line up to them.
            const int32_t from = int32_t(document()->findBlockByNumber(runStart).position());
            const int32_t to = int32_t(document()->findBlockByNumber(i - 2).position());
            TrecVyx4ABCTextReplaceItem item;
            item.InitializeForDelete(TQvRange::Create(from, to - from));
            items.push_back(item);
        }
        runStart = -1;
    }
    ReplaceText(items);
    return !items.empty();
}
