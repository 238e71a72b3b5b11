/*
 * Keeps a document as one string whose lines are separated by CR, and derives the rest from it:
 * the table of line starts, the parsed text and the model. Text comes in by loading, by a whole
 * replacement, by a plan of replacement items or from the attached view, and each way brings it to
 * the same kept form and then calls TextChanged. Compile builds the parsed text and then the model
 * on top of it, so the two are always freed in the opposite order. The line operations change
 * nothing themselves: they work out replacement items and hand them to ReplaceText.
 */
#include "document/Vyx4.Document.h"

#include "core/KvTextFile.h"
#include "core/MyUtils.FineTimer.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <exception>

namespace {

// The profiling timer a compile reports to (the parsed text and the model use the same).
constexpr int DocumentProfileTimer = 0;

// LoadFile looks for this anywhere in a file's first line to tell a document from other text.
const QString &Document_HeaderMark()
{
    static const QString s = QStringLiteral("VYX-ABC");
    return s;
}

// The characters a text view breaks a line at besides CR: the paragraph separator and
// the two frame marks. Kept as CR, so the text is the one a view of it shows.
bool Document_IsViewLineBreak(QChar C)
{
    return C == QChar::ParagraphSeparator || C.unicode() == 0xFDD0 || C.unicode() == 0xFDD1;
}

} // namespace

TVyx4Document::TVyx4Document() = default;

TVyx4Document::~TVyx4Document()
{
    FreeBuffers();
}

void TVyx4Document::FreeBuffers()
{
    // The model refers to the parsed text: it goes first.
    FSimpleBuffer.reset();
    FABCBuffer.reset();
}

QString TVyx4Document::TextAsKept(const QString &AText)
{
    QString s = ABC_AdjustLineBreak(AText);
    // Tested first because replacing through begin() detaches a shared string; text without such
    // characters is spared the copy. Each is exchanged for one CR, so the length and all positions
    // stay the same.
    if (std::any_of(s.cbegin(), s.cend(), Document_IsViewLineBreak))
        std::replace_if(s.begin(), s.end(), Document_IsViewLineBreak, QChar(u'\r'));
    return s;
}

// ---------------------------------------------------------------------------------
// Files

QString TVyx4Document::FileTextToABCText(const QString &AFileText)
{
    // For example, a file of "a", CR LF, "b", CR LF becomes "a", CR, "b". If the last break
    // stayed, each load and save would add an empty line, because ABCTextToFileBytes ends every
    // line with a break.
    QString s = ABC_AdjustLineBreak(AFileText);
    // A file's lines all end with a break; the last one closes the last line.
    if (s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

QByteArray TVyx4Document::ABCTextToFileBytes(const QString &AText)
{
    QString out;
    // Room for one added LF in 16 characters plus the final break; text with shorter lines only
    // makes the string grow.
    out.reserve(AText.size() + AText.size() / 16 + 2);
    // An empty text still splits into one empty line, so its file holds a single CR LF.
    for (const QString &line : AText.split(u'\r'))
        out += line + QStringLiteral("\r\n");
    return KvEncodeUtf16LEWithBOM(out);
}

// Takes the text from the first source that exists: the file, the template, or a built-in empty
// document. True is returned only for a file that was read and has the header mark; after false
// the text has been set all the same, and FLastLoadResult tells which case it was.
bool TVyx4Document::LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs)
{
    bool readOk = false;
    bool fromFile = false;
    int32_t lineCount = 0;
    QString firstLine;
    if (!AFileName.isEmpty() && QFileInfo::exists(AFileName)) {
        fromFile = true;
        QString fileText;
        // An existing path that is not a plain file, such as a folder, ends as a read error with
        // an empty text; it does not fall through to the template.
        readOk = QFileInfo(AFileName).isFile() && KvReadTextFile(AFileName, fileText);
        const QStringList lines = readOk ? KvSplitTextLines(fileText) : QStringList();
        lineCount = int32_t(lines.size());
        if (!lines.isEmpty())
            firstLine = lines.first();
        SetLinesText(readOk ? FileTextToABCText(fileText) : QString());
        // Set after SetLinesText, since that calls the view, and an edit reported back from there
        // would raise the flag.
        FModified = false;
        FLastLoadResult = !readOk ? dlrReadError
                                  : (lineCount > 0 && firstLine.contains(Document_HeaderMark()) ? dlrDocument
                                                                                                : dlrNoHeader);
    } else if (!FileName_Template.isEmpty() && QFileInfo::exists(FileName_Template)) {
        QString text;
        // For saving under another name the template's text is taken as it stands; otherwise a new
        // document is made from it.
        if (bSaveAs) {
            QString fileText;
            KvReadTextFile(FileName_Template, fileText);
            text = FileTextToABCText(fileText);
        } else {
            text = ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(FileName_Template));
        }
        SetLinesText(text);
        // Text from a template counts as modified, as it is not yet stored in a file of its own,
        // whereas the plain empty document below does not.
        FModified = true;
        FLastLoadResult = dlrTemplate;
    } else {
        SetLinesText(ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDoc()));
        FModified = false;
        FLastLoadResult = dlrEmptyDoc;
    }
    return fromFile && FLastLoadResult == dlrDocument;
}

bool TVyx4Document::SaveFile(const QString &AFileName, bool bChangeModifed)
{
    // Written whole into a temporary file that replaces the old one only when complete:
    // a failed save leaves the previous file as it was.
    QSaveFile f(AFileName);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = ABCTextToFileBytes(GetLinesText());
        ok = f.write(bytes) == bytes.size();
        // Commits only when every byte was written. Otherwise the temporary file is dropped, and
        // the comma expression makes the result false.
        ok = ok ? f.commit() : (f.cancelWriting(), false);
    }
    // With bChangeModifed false a copy can be written while the document still counts as unsaved.
    if (ok && bChangeModifed)
        FModified = false;
    return ok;
}

// Any line that names neither 5 nor 6, an empty one included, counts as version 4.
int32_t TVyx4Document::GetVyxFileVersion_FromText(const QString &AFirstLine)
{
    if (AFirstLine.contains(QStringLiteral("Kelvora v5")))
        return 5;
    if (AFirstLine.contains(QStringLiteral("Kelvora v6")))
        return 6;
    return 4;
}

int32_t TVyx4Document::GetVyxFileVersion_FromStrings(const QStringList *ALines)
{
    // 0 means that there was no line to judge, unlike the 4 given for an unmarked line.
    if (!ALines || ALines->isEmpty())
        return 0;
    return GetVyxFileVersion_FromText(ALines->first());
}

int32_t TVyx4Document::GetVyxFileVersion() const
{
    const QStringList first{LineText(0)};
    return GetVyxFileVersion_FromStrings(&first);
}

// ---------------------------------------------------------------------------------
// Compiling

void TVyx4Document::Compile()
{
    TQvFineTimer::Pause_Enter(DocumentProfileTimer, QStringLiteral("Enter-RichEdit.Compile"));
    TQvFineTimer::Pause_Enter(DocumentProfileTimer, QStringLiteral("Enter-RichEdit.CreateABCBuffer"));
    // The model refers to the parsed document: it goes first. The last parse hands the new
    // one what it read from the lines the edits since left alone (its list of attachment
    // items is taken over in place, so that the two never hold a copy each), then goes too.
    FSimpleBuffer.reset();
    // Kept alive until the end of the function because the new parse reads from it. If that parse
    // throws, FABCBuffer stays empty and GetABCText returns an empty string.
    std::unique_ptr<TVyx4ABCBuffer> previous = std::move(FABCBuffer);
    FABCBuffer = std::make_unique<TVyx4ABCBuffer>(GetLinesText(), previous.get());
    TQvFineTimer::Pause_Exit(DocumentProfileTimer, QStringLiteral("Exit-RichEdit.CreateABCBuffer"));
    TQvFineTimer::Pause_Enter(DocumentProfileTimer, QStringLiteral("Enter-RichEdit.CreateSimpleBuffer"));
    TQvFineTimer::Pause(DocumentProfileTimer, QStringLiteral("FreeAndNilSimpleBuffer"));
    // The model, with the playback build as its step between layout and rules check.
    FSimpleBuffer = std::make_unique<TVyx4SimpleBuffer>(
        FABCBuffer.get(),
        [this](TVyx4SimpleBuffer *Sender) {
            if (FRequestHMIDocOptions)
                FRequestHMIDocOptions(Sender);
        },
        Playback_Compile);
    TQvFineTimer::Pause_Exit(DocumentProfileTimer, QStringLiteral("Exit-RichEdit.CreateSimpleBuffer"));
    TQvFineTimer::Pause_Exit(DocumentProfileTimer, QStringLiteral("Exit-RichEdit.Compile"));
}

// Carries the internal status across the change of model. The status is copied out first because
// Compile frees the model that holds it.
bool TVyx4Document::CompileKeepingStatus()
{
    TrecVyx4SimpleBufferInternalStatus status;
    // The live model's status wins, then the one saved by a failed compile, then a cleared one.
    // After two failures in a row the second finds no model and takes the pending copy, so the
    // status survives both.
    if (FSimpleBuffer)
        status = FSimpleBuffer->InternalStatus;
    else if (FPendingStatus)
        status = *FPendingStatus;
    else
        status.ClearAll();

    try {
        Compile();
    } catch (const std::exception &) {
        // Makes sure that a throwing compile leaves no model, which is what the test below reads
        // as failure.
        FSimpleBuffer.reset();
    }

    if (FSimpleBuffer) {
        FSimpleBuffer->InternalStatus = status;
        FPendingStatus.reset();
        return true;
    }
    // Kept for the next model, so that a failed compile loses no clipboard.
    FPendingStatus = std::make_unique<TrecVyx4SimpleBufferInternalStatus>(status);
    return false;
}

// ---------------------------------------------------------------------------------
// Text

QString TVyx4Document::GetABCText() const { return FABCBuffer ? FABCBuffer->ABCText() : QString(); }

int32_t TVyx4Document::GetTextLength() const { return FABCBuffer ? int32_t(FABCBuffer->ABCText().size()) : 0; }

void TVyx4Document::SetLinesText(const QString &AText)
{
    // The view is handed FText, not AText, so that both sides hold the same characters and
    // positions agree. FModified is left to the caller.
    FText = TextAsKept(AText);
    TextChanged();
    if (FView && FView->TextSet)
        FView->TextSet(FText);
}

bool TVyx4Document::ReplaceText(const TrecVyx4ABCTextReplaceItem &ATextReplaceItem)
{
    return ReplaceText(TVyx4ABCTextReplaceItems{ATextReplaceItem});
}

namespace {

// One guard shared by all documents, unlike FPlanRefused, which belongs to a single one. Being a
// local static, it is created at first use.
TVyx4PlanRefusedHandler &Document_PlanRefusedGuard()
{
    static TVyx4PlanRefusedHandler guard;
    return guard;
}

// A count rather than a flag, so that nested TExpectPlanRefused scopes work: the guard speaks
// again only when the last one has ended.
int &Document_PlanRefusalsExpected()
{
    static int expected = 0;
    return expected;
}

// Gives start, length and at most 40 characters of new text, for example [5, +3) "abc".
QString Document_DescribeItem(const TrecVyx4ABCTextReplaceItem &AItem)
{
    return QStringLiteral("[%1, +%2) \"%3\"")
        .arg(AItem.TextRange.StartIndex)
        .arg(AItem.TextRange.Length)
        .arg(AItem.NewText.left(40));
}

} // namespace

void TVyx4Document::SetPlanRefusedGuard(TVyx4PlanRefusedHandler AGuard)
{
    Document_PlanRefusedGuard() = std::move(AGuard);
}

TVyx4Document::TExpectPlanRefused::TExpectPlanRefused()
{
    ++Document_PlanRefusalsExpected();
}

TVyx4Document::TExpectPlanRefused::~TExpectPlanRefused()
{
    --Document_PlanRefusalsExpected();
}

// Applies all the items as one plan, or none of them. False means that the text is unchanged,
// either because there was nothing to do or because two items overlap; FLastPlanRefused tells
// these apart.
bool TVyx4Document::ReplaceText(const TVyx4ABCTextReplaceItems &ATextReplaceItems)
{
    FLastPlanRefused = false;
    QString text;
    TrecVyx4ABCTextChange change;
    // The result is built in a separate string, so a refused plan leaves FText alone. TextAsKept
    // is passed along so that the new text gets the same line breaks as the rest.
    switch (ABC_TextReplaceItems_Build(FText, ATextReplaceItems, text, &change, &TVyx4Document::TextAsKept)) {
    case atroApplied:
        break;
    case atroNothing:
        return false;
    case atroOverlap: {
        FLastPlanRefused = true;
        const QString what = QStringLiteral("%1 and %2 overlap in a plan of %3 items")
                                 .arg(Document_DescribeItem(change.OverlapA), Document_DescribeItem(change.OverlapB))
                                 .arg(ATextReplaceItems.size());
        // An expected refusal silences only the shared guard; the document's own handler below is
        // still called.
        if (const TVyx4PlanRefusedHandler &guard = Document_PlanRefusedGuard();
            guard && Document_PlanRefusalsExpected() == 0)
            guard(what);
        if (FPlanRefused)
            FPlanRefused(what);
        return false;
    }
    }
    FText = std::move(text);
    TextChanged();
    FModified = true;
    // Told last, when the text, what derives from it and the modified flag already agree, as the
    // view may query the document from here.
    if (FView && FView->TextChanged)
        FView->TextChanged(change);
    return true;
}

// Takes over an edit that the view has already made, so the view is not notified again.
void TVyx4Document::ReplaceTextFromView(int32_t APosition, int32_t ACharsRemoved, const QString &AAdded)
{
    const qsizetype n = FText.size();
    // Positions are forced into the text: with 10 characters, position 8 and 5 removed, only 8 to
    // 10 is replaced. A negative count removes nothing, and the wider type keeps the sum from
    // overflowing.
    const qsizetype from = std::clamp<qsizetype>(APosition, 0, n);
    const qsizetype to = std::clamp<qsizetype>(qsizetype(APosition) + std::max(0, ACharsRemoved), from, n);
    FText.replace(from, to - from, TextAsKept(AAdded));
    TextChanged();
    FModified = true;
}

// ---------------------------------------------------------------------------------
// Lines

const std::vector<int32_t> &TVyx4Document::LineStarts() const
{
    // An empty table means not yet worked out, so it must be emptied whenever FText changes. Once
    // built it holds at least the 0 of the first line: "a", CR, "b", CR gives 0, 2, 4, which is
    // three lines with the last one empty.
    if (FLineStarts.empty()) {
        FLineStarts.push_back(0);
        for (qsizetype i = 0; i < FText.size(); ++i)
            if (FText.at(i) == u'\r')
                FLineStarts.push_back(int32_t(i + 1));
    }
    return FLineStarts;
}

int32_t TVyx4Document::LineCount() const { return int32_t(LineStarts().size()); }

int32_t TVyx4Document::LineStart(int32_t ALineIndex) const
{
    return CheckLineIndex(ALineIndex) ? LineStarts()[size_t(ALineIndex)] : -1;
}

QString TVyx4Document::LineText(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return QString();
    const std::vector<int32_t> &starts = LineStarts();
    const int32_t start = starts[size_t(ALineIndex)];
    const int32_t end =
        size_t(ALineIndex) + 1 < starts.size() ? starts[size_t(ALineIndex) + 1] - 1 : int32_t(FText.size());
    return FText.mid(start, end - start);
}

bool TVyx4Document::CheckLineIndex(int32_t ALineIndex) const { return ALineIndex >= 0 && ALineIndex < LineCount(); }

bool TVyx4Document::CheckLineIndex(const TQvRange &ALineIndexRange) const
{
    // The end index is the last line itself, not one past it: start 2 with length 3 ends at 4. An
    // empty range is refused.
    return ALineIndexRange.IsNonEmpty() && CheckLineIndex(ALineIndexRange.StartIndex) &&
           CheckLineIndex(ALineIndexRange.GetEndIndex());
}

bool TVyx4Document::LineIsStartWithDoubleSlash(int32_t ALineIndex) const
{
    return CheckLineIndex(ALineIndex) && LineText(ALineIndex).startsWith(QStringLiteral("//"));
}

bool TVyx4Document::LineIsStartWithDoubleSlash(const TQvRange &ALineIndexRange) const
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    for (int32_t i = ALineIndexRange.StartIndex; i <= ALineIndexRange.GetEndIndex(); ++i)
        if (!LineIsStartWithDoubleSlash(i))
            return false;
    return true;
}

bool TVyx4Document::InsertDoubleSlashToLineStart(int32_t ALineIndex)
{
    return InsertDoubleSlashToLineStart(TQvRange::Create(ALineIndex, 1));
}

// All positions refer to the text before the edit; the items go out as one plan, so none is
// shifted for those before it. The caller must have checked the range.
TVyx4ABCTextReplaceItems TVyx4Document::DoubleSlashItems(const TQvRange &ALineIndexRange, bool bInsert) const
{
    TVyx4ABCTextReplaceItems items;
    for (int32_t i = ALineIndexRange.StartIndex; i <= ALineIndexRange.GetEndIndex(); ++i) {
        // When removing, lines without the slashes are passed over. When inserting, a line that
        // already has them gets a second pair.
        if (!bInsert && !LineIsStartWithDoubleSlash(i))
            continue;
        const int32_t start = LineStart(i);
        TrecVyx4ABCTextReplaceItem item;
        if (bInsert)
            item.InitializeForInsert(start, QStringLiteral("//"));
        else
            item.InitializeForDelete(TQvRange::Create(start, 2));
        items.push_back(item);
    }
    return items;
}

bool TVyx4Document::InsertDoubleSlashToLineStart(const TQvRange &ALineIndexRange)
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    ReplaceText(DoubleSlashItems(ALineIndexRange, true));
    return true;
}

bool TVyx4Document::RemoveDoubleSlashAtLineStart(int32_t ALineIndex)
{
    return RemoveDoubleSlashAtLineStart(TQvRange::Create(ALineIndex, 1));
}

bool TVyx4Document::RemoveDoubleSlashAtLineStart(const TQvRange &ALineIndexRange)
{
    if (!CheckLineIndex(ALineIndexRange))
        return false;
    const TVyx4ABCTextReplaceItems items = DoubleSlashItems(ALineIndexRange, false);
    ReplaceText(items);
    // False when no line in the range began with the slashes.
    return !items.empty();
}

bool TVyx4Document::ToggleDoubleSlash(const TQvRange &ALineIndexRange)
{
    // Removes only if every line has the slashes. A mixed range gets a pair on each line, so a
    // second toggle takes exactly that pair off again and restores the mixture.
    if (LineIsStartWithDoubleSlash(ALineIndexRange))
        return RemoveDoubleSlashAtLineStart(ALineIndexRange);
    return InsertDoubleSlashToLineStart(ALineIndexRange);
}

bool TVyx4Document::RemoveContinueBlankLines()
{
    TVyx4ABCTextReplaceItems items;
    const int32_t n = LineCount();
    int32_t runStart = -1;
    // Runs one step past the last line, where blank is false, so that a run reaching the end of
    // the text is closed like any other.
    for (int32_t i = 0; i <= n; ++i) {
        const bool blank = i < n && ABC_IsBlankText(LineText(i));
        if (blank) {
            if (runStart < 0)
                runStart = i;
            continue;
        }
        if (runStart >= 0 && i - runStart > 2) {
            // Keep the run's last two lines: delete from its first line up to them.
            const int32_t from = LineStart(runStart);
            const int32_t to = LineStart(i - 2);
            TrecVyx4ABCTextReplaceItem item;
            item.InitializeForDelete(TQvRange::Create(from, to - from));
            items.push_back(item);
        }
        runStart = -1;
    }
    ReplaceText(items);
    return !items.empty();
}
