// The score text editor control and the document it shows: document files, compiling,
// replacements, line operations, typing and colours.
#include "controls/Vyx4.Component.ABCSynRichEdit.h"

#include "core/KvTextFile.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/ProfileMarks.h"
#include "support/ScoreFixtures.h"
#include "support/ScoreText.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

using kvtest::T;
using kvtest::U;

// Only the part before the first CR LF of the empty document is taken, so the tests use the header
// the program itself writes, without its line break. Callers add their own break before the first
// section.
QString NewDocHeader() { return TVyx4ABCBuffer::CreateEmptyDoc().section(QStringLiteral("\r\n"), 0, 0); }

// A small document with a comment, notes with durations and a Return.
QString ScoreDoc()
{
    // Line breaks are single CR characters, the form in which the document holds its text, so
    // every position counted in this string is also a position in the loaded document. The bars
    // here are real barlines of the score; in texts passed through T() a bar stands for a line
    // break instead.
    return NewDocHeader() + QStringLiteral("\r.Options\r\r.Fonts\r\r.Title\rTitle = T\r\r.Voice\rV:\r"
                                           "// a comment\r1 2_ 3 | $\r5 6 |\r\r.Words\r\r.Attachments\r\r.Page\r");
}

// Joins one document to one editor without a parent and records what both send out: the editor's
// events, and the document's requests for options. Tests change the text through Doc or through
// key events sent to Edit, then compare the two sides or the recorded events.
class ABCSynRichEditTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        // The shell is set up before the editor is made, and TearDown goes the opposite way, so
        // the editor exists only while the shell does.
        ShellTest::SetUp();
        // A failed assert in SetUp skips the test body but not TearDown, which therefore has to
        // cope with an Edit that was never made; reset() on an empty pointer does nothing.
        ASSERT_TRUE(Dir.isValid());
        // The event is copied out of the pointer, because the tests look at the list long after
        // the callback has returned.
        Edit = std::make_unique<TQvABCSynRichEdit>(nullptr, [this](TQvABCSynRichEdit *, PABCSynRichEditEventInfo e) {
            Events.push_back(*e);
        });
        // The count goes up before the throw, so a request that ends in an exception is counted as
        // well. The handler runs in the middle of a compile, which is how a test makes a compile
        // fail at will.
        Doc.SetEventHandler_RequestHMIDocOptions([this](TVyx4SimpleBuffer *) {
            ++DocOptionsRequests;
            if (bThrowOnDocOptions)
                throw std::runtime_error("the document options cannot be had");
        });
        Edit->SetDocument(&Doc);
    }
    void TearDown() override
    {
        // The editor's callback writes into Events, a member declared after Edit and so destroyed
        // before it. Ending the editor here, while all members still live, keeps a late event from
        // reaching a dead list.
        Edit.reset();
        ShellTest::TearDown();
    }

    QString PathOf(const QString &AName) const { return Dir.filePath(AName); }
    // Opening for writing truncates, so a test may use one name again and again. The file is
    // closed when f goes out of scope, so the bytes are on disk before the caller loads them.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString WriteFile(const QString &AName, const QByteArray &ABytes) const
    {
        QFile f(PathOf(AName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABytes);
        return f.fileName();
    }
    // A file that cannot be opened reads as empty, so the caller's check of the first bytes fails
    // instead of this helper.
    static QByteArray ReadBytes(const QString &APath)
    {
        QFile f(APath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Puts a text in as a file the user opened.
    void LoadText(const QString &AText)
    {
        // LoadFile's answer is dropped here; tests that care about it call LoadFile themselves.
        // The text goes through a real file, so line breaks and encoding take the same way as for
        // a file of the user.
        Doc.LoadFile(WriteFile(QStringLiteral("in.vyxabc"), TVyx4Document::ABCTextToFileBytes(AText)),
                       QString(), false);
    }
    int CountEvents(TVyx4ABCSynRichEditEventType AType) const
    {
        int n = 0;
        // The comparison counts as 0 or 1, so n grows by one for each event of the type.
        for (const auto &e : Events)
            n += e.aType == AType;
        return n;
    }
    // The look the layout shows at a position (its first character).
    TQvRichEditTextAttribute LookAt(const TQvRange &ARange, TQvRichEditTextConsistency *AConsistency = nullptr) const
    {
        // The attribute comes from the first character, while the consistency flags tell which
        // properties are the same over the whole range. A test that checks more than one character
        // needs both, hence the optional second result.
        TQvRichEditTextAttribute a;
        TQvRichEditTextConsistency c = 0;
        EXPECT_TRUE(RichEdit_GetTextAttribute(Edit.get(), ARange, a, c));
        if (AConsistency)
            *AConsistency = c;
        return a;
    }

    QTemporaryDir Dir;
    // The document the editor shows, as the main window gives it.
    TVyx4Document Doc;
    // Declared after Doc because it is given a pointer to it: members are destroyed in reverse
    // order, so the editor could not outlive its document even without the reset in TearDown.
    std::unique_ptr<TQvABCSynRichEdit> Edit;
    int DocOptionsRequests = 0;
    std::vector<TrecVyx4ABCSynRichEditEventInfo> Events;
    bool bThrowOnDocOptions = false;
};

// ---------------------------------------------------------------------------------
// Files

TEST_F(ABCSynRichEditTest, LoadTellsDocumentsVersionsAndHeaders)
{
    // The version 6 case depends on this replacement finding its text. If the header's version
    // string changes, nothing is replaced, the file still counts as version 5 and that case fails;
    // this line then has to follow the new header.
    const QString header6 = QString(NewDocHeader()).replace(QStringLiteral("v5.50m"), QStringLiteral("v6.00"));
    struct Case
    {
        // The name is only for the failure trace. The other fields are what LoadFile must return,
        // the version it must find and the reason it must give, each checked separately because a
        // text that is refused still gets a version.
        const char *name;
        QString text;
        bool result;
        int32_t version;
        TVyx4DocumentLoadResult why;
    };
    // Version 4 is the answer for whatever names neither 5 nor 6, with or without a header. The
    // last text begins with a line break, so its header stands on the second line and does not
    // count: only the first line makes a file a document.
    const Case cases[] = {
        {"new document", ScoreDoc(), true, 5, dlrDocument},
        {"program version 6", header6 + T("|.Voice|1"), true, 6, dlrDocument},
        {"neither 5 nor 6", T("// VYX-ABC of long ago|.Voice|1"), true, 4, dlrDocument},
        {"no header", T("hello|.Voice|1 2"), false, 4, dlrNoHeader},
        {"header on line 2", T("|// VYX-ABC"), false, 4, dlrNoHeader},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QStringLiteral("doc.vyxabc"), TVyx4Document::ABCTextToFileBytes(c.text));
        EXPECT_EQ(Doc.LoadFile(path, QString(), false), c.result);
        EXPECT_EQ(Doc.LastLoadResult(), c.why);
        EXPECT_EQ(Doc.GetLinesText(), c.text); // kept also when it is no document
        EXPECT_EQ(Doc.GetVyxFileVersion(), c.version);
        EXPECT_EQ(Doc.IsNewVyxFileVersion(), c.version > 4);
        EXPECT_FALSE(Doc.Modified());
    }
    // No list and a list without lines both give 0, which keeps "nothing to look at" apart from
    // the 4 given to lines that name no known version.
    const QStringList none;
    EXPECT_EQ(TVyx4Document::GetVyxFileVersion_FromStrings(nullptr), 0);
    EXPECT_EQ(TVyx4Document::GetVyxFileVersion_FromStrings(&none), 0);
}

TEST_F(ABCSynRichEditTest, LoadOfEmptyUnreadableAndMissingFiles)
{
    // An empty file is no document.
    EXPECT_FALSE(Doc.LoadFile(WriteFile(QStringLiteral("empty.vyxabc"), QByteArray()), QString(), false));
    EXPECT_EQ(Doc.LastLoadResult(), dlrNoHeader);

    // A file that is there but cannot be read empties the control: told apart from a
    // missing header.
    Doc.SetLinesText(QStringLiteral("old text"));
    // A folder under the file's name exists but cannot be opened as a file, which brings about the
    // read error without changing access rights. The text set before it shows that the failed load
    // really empties the document.
    QDir(Dir.path()).mkdir(QStringLiteral("folder.vyxabc"));
    EXPECT_FALSE(Doc.LoadFile(PathOf(QStringLiteral("folder.vyxabc")), QString(), false));
    EXPECT_EQ(Doc.LastLoadResult(), dlrReadError);
    EXPECT_EQ(Doc.GetLinesText(), QString());

    // No file and no template: the empty new document, unmodified.
    EXPECT_FALSE(Doc.LoadFile(PathOf(QStringLiteral("missing.vyxabc")), QString(), false));
    // LoadFile returns false here although it has filled the document. Its answer only tells
    // whether a file was read as a document; LastLoadResult tells the other outcomes apart.
    EXPECT_EQ(Doc.LastLoadResult(), dlrEmptyDoc);
    // The program's empty document is made with CR LF, while the document holds one CR per break,
    // so the expected text is brought to that form first.
    EXPECT_EQ(Doc.GetLinesText(), ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDoc()));
    EXPECT_FALSE(Doc.Modified());
    EXPECT_EQ(Doc.GetVyxFileVersion(), 5);

    // A template: a new document made from it, modified; for "save as" its text as it is.
    const QString templ = T("// VYX-ABC template|.Options|Digit = 1||.Voice|1 2 3|");
    const QString templPath = WriteFile(QStringLiteral("t.@vyxabc"), TVyx4Document::ABCTextToFileBytes(templ));
    EXPECT_FALSE(Doc.LoadFile(PathOf(QStringLiteral("missing.vyxabc")), templPath, false));
    EXPECT_EQ(Doc.LastLoadResult(), dlrTemplate);
    EXPECT_TRUE(Doc.Modified());
    EXPECT_EQ(Doc.GetLinesText(), ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(templPath)));
    // With the last argument true and no file name, the template's text goes in unchanged, so it
    // is compared with templ itself and not with the new document built from the template. Both
    // ways leave the document modified, as nothing has been saved under a name yet.
    EXPECT_FALSE(Doc.LoadFile(QString(), templPath, true));
    EXPECT_EQ(Doc.GetLinesText(), templ);
    EXPECT_TRUE(Doc.Modified());
}

TEST_F(ABCSynRichEditTest, SaveWritesUtf16WithCrLfAndLoadsBackTheSameText)
{
    const QString nbsp = QString(QChar(0x00A0));
    // The texts differ mainly in how they end, since the file always gets one closing line break
    // that the text does not have: no break at the end, one, two, a text that is empty and one
    // that is only a break. The last adds characters that a plain-text reading would alter.
    const QString texts[] = {ScoreDoc(), QString(ScoreDoc() + T("|")), T("a|b||"), QString(), T("|"),
                             QString(NewDocHeader() + T("|.Title|Title = A") + nbsp + U("我") + QChar(0x2028) + u'x')};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        Doc.SetLinesText(text);
        Doc.SetModified(true);
        const QString path = PathOf(QStringLiteral("out.vyxabc"));
        ASSERT_TRUE(Doc.SaveFile(path, true));
        EXPECT_FALSE(Doc.Modified());
        const QByteArray bytes = ReadBytes(path);
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        QString onDisk = KvDecodeTextBytes(bytes);
        // Every line ends with CR LF, the last one included; no CR or LF stands alone.
        EXPECT_TRUE(onDisk.endsWith(QStringLiteral("\r\n")));
        // For "a|b||" the text has three breaks and the file must have four. Loading has to drop
        // exactly that one added break, or each save and load would lengthen the text by a line.
        EXPECT_EQ(onDisk.count(QStringLiteral("\r\n")), text.count(u'\r') + 1);
        EXPECT_EQ(onDisk.count(u'\r'), onDisk.count(u'\n'));

        // Another text is put in before loading, so the comparison below can succeed only with
        // what the file gave.
        Doc.SetLinesText(QStringLiteral("something else"));
        Doc.LoadFile(path, QString(), false);
        EXPECT_EQ(Doc.GetLinesText(), text);
    }
}

// The second argument of SaveFile tells whether a successful save clears Modified. The last call
// passes true but names a folder that does not exist, so the write fails and the flag has to stay:
// clearing it would tell the user that unsaved work was saved.
TEST_F(ABCSynRichEditTest, SaveOnlyClearsModifiedWhenAskedAndFailsWithoutTouchingIt)
{
    Doc.SetLinesText(QStringLiteral("x"));
    Doc.SetModified(true);
    EXPECT_TRUE(Doc.SaveFile(PathOf(QStringLiteral("a.vyxabc")), false));
    EXPECT_TRUE(Doc.Modified());
    EXPECT_FALSE(Doc.SaveFile(PathOf(QStringLiteral("no/such/folder/a.vyxabc")), true));
    EXPECT_TRUE(Doc.Modified());
}

TEST_F(ABCSynRichEditTest, Gb18030FileWithoutMarkReads)
{
    const QString text = NewDocHeader() + T("|.Title|Title = ") + U("我们的歌");
    QStringEncoder gb("GB18030");
    // Whether Qt knows this encoding by name depends on how it was built. The test stops here if
    // it does not, since the bytes made below would then mean nothing.
    ASSERT_TRUE(gb.isValid());
    QString crlf = text;
    // The file gets CR LF breaks and no byte order mark, so the load has to recognise the encoding
    // from the bytes alone and then turn each pair into a single CR.
    crlf.replace(u'\r', QStringLiteral("\r\n"));
    const QByteArray bytes = gb(crlf);
    EXPECT_TRUE(Doc.LoadFile(WriteFile(QStringLiteral("gb.vyxabc"), bytes), QString(), false));
    EXPECT_EQ(Doc.GetLinesText(), text);
}

// The text is read with every character as it is: reading it the plain-text way would
// turn a no-break space into a space and a line separator into a line break.
TEST_F(ABCSynRichEditTest, NoBreakSpaceAndLineSeparatorSurviveLoadCompileAndSave)
{
    const QString nbsp(QChar(0x00A0)), ls(QChar(0x2028));
    const QString text = ScoreDoc() + T("|// ") + nbsp + u'a' + ls + u'b';
    LoadText(text);
    EXPECT_EQ(Doc.GetLinesText(), text);
    // Shows that this text is one the two ways of reading disagree on. Were they equal here, the
    // checks around this line would prove nothing about the special characters.
    EXPECT_NE(Edit->toPlainText().replace(u'\n', u'\r'), text); // what the fault would read
    Edit->SetCompiled(true);
    ASSERT_NE(Doc.ABCBuffer(), nullptr);
    EXPECT_EQ(Doc.GetABCText(), text);
    EXPECT_EQ(Doc.GetTextLength(), text.size());
    const QString path = PathOf(QStringLiteral("nbsp.vyxabc"));
    ASSERT_TRUE(Doc.SaveFile(path, true));
    EXPECT_TRUE(KvDecodeTextBytes(ReadBytes(path)).contains(nbsp + u'a' + ls + u'b'));
}

// ---------------------------------------------------------------------------------
// Replacements

TEST_F(ABCSynRichEditTest, ListIsAppliedHighestStartFirst)
{
    Doc.SetLinesText(QStringLiteral("0123456789abcdef"));
    // All positions refer to the text before the edit. Deleting two characters at 10 first leaves
    // position 5 where it was; the two inserts at 5 then appear in the order of the list, "x"
    // before "a", which gives 01234xa56789cdef.
    TVyx4ABCTextReplaceItems items(3);
    items[0].InitializeForInsert(5, QStringLiteral("x"));
    items[1].InitializeForDelete(TQvRange::Create(10, 2));
    items[2].InitializeForInsert(5, QStringLiteral("a"));
    EXPECT_FALSE(Doc.Modified());
    Doc.ReplaceText(items);
    EXPECT_EQ(Doc.GetLinesText(), QStringLiteral("01234xa56789cdef"));
    EXPECT_TRUE(Doc.Modified());
}

TEST_F(ABCSynRichEditTest, ALongListIsOneEditWithOneCaretMove)
{
    // What typing a note at the start of a long score plans: the note, and every later
    // attachment's anchor rewritten, one item each, some across line breaks.
    QString text;
    for (int i = 0; i < 600; ++i)
        text += QStringLiteral("Text@%1,1(0.00,-3.00) = AttachText1, {cnn:C}\r").arg(i + 1);
    Doc.SetLinesText(text);
    // The selection starts near the end of the text, far from the caret's expected place after the
    // edit, so a caret that was simply left alone would be noticed.
    Edit->SetSelection(TQvRange::Create(int32_t(text.size()) - 3, 2));
    TVyx4ABCTextReplaceItems items;
    int32_t at = 0;
    for (int i = 0; i < 600; ++i) {
        TrecVyx4ABCTextReplaceItem item;
        // The four characters of "Text" are skipped. The range then covers the at sign, the number
        // and ",1", which is the number of digits plus 3: in the first line "@1,1", four
        // characters, becomes "@@2". The position is always that in the old text, however much
        // earlier items change the length.
        item.Initialize(TQvRange::Create(at + 4, QString::number(i + 1).size() + 3), QStringLiteral("@@%1").arg(i + 2));
        items.push_back(item);
        at += int32_t(QStringLiteral("Text@%1,1(0.00,-3.00) = AttachText1, {cnn:C}\r").arg(i + 1).size());
    }
    TrecVyx4ABCTextReplaceItem note, joined;
    note.InitializeForInsert(0, QStringLiteral("5 "));
    // After the loop, at is the length of the text, so at - 2 is the closing brace before the last
    // line break. Replacing it with CR LF adds one line: 600 breaks make 601 lines, and this one
    // makes 602.
    joined.Initialize(TQvRange::Create(at - 2, 1), QStringLiteral("\r\n"));
    items.push_back(note);
    items.push_back(joined);
    QString expected = text;
    // The string form of the same replacement gives the expected text, so the document's edit is
    // measured against plain string work and not against a second run of itself.
    ABC_TextReplaceItems_Apply(expected, items);

    int changes = 0;
    // Qt sends contentsChange once for a whole edit block. A count of 1 therefore shows that all
    // 602 items were put in as one edit, where one edit per item would make the layout and the
    // highlighter work 602 times.
    QObject::connect(Edit->document(), &QTextDocument::contentsChange, Edit.get(), [&changes](int, int, int) { ++changes; });
    Events.clear();
    Doc.ReplaceText(items);
    EXPECT_EQ(Doc.GetLinesText(), expected);
    EXPECT_EQ(Doc.LineCount(), 602);
    EXPECT_EQ(changes, 1);
    // The caret once, after the last item applied: the note at the start.
    EXPECT_EQ(Edit->GetSelection(), TQvRange::Create(2, 0));
    EXPECT_LE(CountEvents(asreetSelectionChanged), 2); // the edit moving it, then the caret set
    EXPECT_TRUE(Doc.Modified());
    EXPECT_FALSE(Edit->document()->isUndoAvailable());
}

TEST_F(ABCSynRichEditTest, InvalidItemsChangeNothingAndLineBreaksAreOneCharacter)
{
    Doc.SetLinesText(QStringLiteral("abc"));
    // An empty range with an empty text replaces nothing with nothing. It must leave Modified
    // alone too, whether given singly or in a list, as must a list with no items.
    TrecVyx4ABCTextReplaceItem nothing;
    nothing.Initialize(TQvRange::Create(1, 0), QString());
    Doc.ReplaceText(nothing);
    Doc.ReplaceText(TVyx4ABCTextReplaceItems{});
    Doc.ReplaceText(TVyx4ABCTextReplaceItems{nothing});
    EXPECT_EQ(Doc.GetLinesText(), QStringLiteral("abc"));
    EXPECT_FALSE(Doc.Modified());

    TrecVyx4ABCTextReplaceItem breaks;
    // CR LF, a lone LF and a lone CR each become one break, so three breaks go in and "abc" ends
    // up as four lines.
    breaks.InitializeForInsert(1, QStringLiteral("1\r\n2\n3\r"));
    Doc.ReplaceText(breaks);
    EXPECT_EQ(Doc.GetLinesText(), T("a1|2|3|bc"));
    EXPECT_EQ(Doc.LineCount(), 4);
    EXPECT_TRUE(Doc.Modified());
}

TEST_F(ABCSynRichEditTest, RandomListsGiveTheTextTheStringFormGives)
{
    // The seed is fixed and the standard prescribes this generator's sequence, so a round number
    // printed by a failure leads to the same list on the next run.
    std::mt19937 rng(20261214);
    const QString pieces[] = {QString(), QStringLiteral("x"), QStringLiteral("ab"), QStringLiteral("\r\n"),
                              QStringLiteral("q\rr"), QStringLiteral("\n"), QString(QChar(0x00A0))};
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int len = int(rng() % 30);
        for (int i = 0; i < len; ++i)
            text += (rng() % 6 == 0) ? QChar(u'\r') : QChar(u'a' + char16_t(rng() % 26));
        TVyx4ABCTextReplaceItems items(rng() % 6);
        for (auto &item : items) {
            // With len = 10 the start runs from -1 to 12, so lists also hold items that begin
            // before the text or behind its end. The lengths of 0 to 4 often reach over the end or
            // into another item.
            const int32_t start = int32_t(rng() % (len + 4)) - 1;
            const int32_t length = int32_t(rng() % 5);
            item.Initialize(TQvRange::Create(start, length), pieces[rng() % std::size(pieces)]);
        }
        QString expected = text;
        ABC_TextReplaceItems_Apply(expected, items);
        Doc.SetLinesText(text);
        // Random lists often overlap: the document refuses those whole, as the string form
        // leaves its text.
        QString made;
        // Only the answer matters here; the text built into made is not looked at. It tells
        // beforehand whether the items overlap, which decides whether the document must refuse the
        // list.
        const bool bOverlap = ABC_TextReplaceItems_Build(text, items, made) == atroOverlap;
        const TVyx4Document::TExpectPlanRefused refusal;
        Doc.ReplaceText(items);
        // The refusal is compared in both directions: a list with an overlap must be refused, and
        // one without must not be, even when the round before it was.
        ASSERT_EQ(Doc.LastPlanRefused(), bOverlap) << "round " << round;
        ASSERT_EQ(Doc.GetLinesText(), expected) << "round " << round;
    }
}

// ---------------------------------------------------------------------------------
// Line operations

TEST_F(ABCSynRichEditTest, CommentToggleCommentsEveryLineUnlessAllAre)
{
    Doc.SetLinesText(T("a|//b|//c|d|e"));
    // Ranges of lines count from 0, so this one covers "//b", "//c" and "d". Because "d" is no
    // comment, the toggle adds slashes to all three, also to those that have some. The second
    // toggle takes one pair off each line and so brings back the exact text.
    const TQvRange lines2to4 = TQvRange::Create(1, 3);
    EXPECT_FALSE(Doc.LineIsStartWithDoubleSlash(lines2to4));
    EXPECT_TRUE(Doc.ToggleDoubleSlash(lines2to4));
    EXPECT_EQ(Doc.GetLinesText(), T("a|////b|////c|//d|e"));
    EXPECT_TRUE(Doc.Modified());
    EXPECT_TRUE(Doc.ToggleDoubleSlash(lines2to4));
    EXPECT_EQ(Doc.GetLinesText(), T("a|//b|//c|d|e"));

    EXPECT_FALSE(Doc.InsertDoubleSlashToLineStart(TQvRange::Create(4, 2))); // past the last line
    EXPECT_FALSE(Doc.InsertDoubleSlashToLineStart(TQvRange::Create(1, 0)));
    EXPECT_FALSE(Doc.LineIsStartWithDoubleSlash(-1));
    EXPECT_TRUE(Doc.RemoveDoubleSlashAtLineStart(2));
    EXPECT_EQ(Doc.GetLinesText(), T("a|//b|c|d|e"));
}

TEST_F(ABCSynRichEditTest, RunsOfBlankLinesKeepTheirLastTwo)
{
    QString ten;
    for (int i = 0; i < 10; ++i)
        ten += (i % 3 == 0 ? QStringLiteral("   ") : QString()) + u'\r';
    // The two blank lines after "b" are within the limit and stay. After "c" come an empty line,
    // one of a space and a tab, and the empty line behind the last break: three in all, so the
    // first of them goes.
    Doc.SetLinesText(QStringLiteral("a\r") + ten + T("b|||c|| \t|"));
    EXPECT_TRUE(Doc.RemoveContinueBlankLines());
    EXPECT_EQ(Doc.GetLinesText(), QStringLiteral("a\r\r   \rb\r\r\rc\r \t\r"));
    // A second pass finds nothing to remove and must say so, since the answer tells whether the
    // text was changed.
    EXPECT_FALSE(Doc.RemoveContinueBlankLines());
}

// ---------------------------------------------------------------------------------
// Compiling

TEST_F(ABCSynRichEditTest, RecompileCarriesTheStatusAndKeepsModified)
{
    LoadText(ScoreDoc());
    Edit->SetCompiled(false);
    ASSERT_NE(Doc.SimpleBuffer(), nullptr);
    // The indexes 1 and 2 written below must point at existing symbols, or the recompile could
    // rightly drop them.
    ASSERT_GE(Doc.SimpleBuffer()->BasicBuffer.size(), 3u);
    // This reference points into the present model, which the next compile replaces. That is why
    // the values are copied into before, and why after is taken from the document again once the
    // compile is done.
    TrecVyx4SimpleBufferInternalStatus &s = Doc.SimpleBuffer()->InternalStatus;
    s.Selection.CaretPos_Start.BasicIndex = 1;
    s.Selection.CaretPos_End.BasicIndex = 2;
    s.Selection.CaretPos_End.bRight = true;
    s.Highlight.BasicIndex = 2;
    s.CurrPageIndexForPageMode = 1;
    s.WithinSymbolEditStatusInfo.bEnable = true;
    s.WithinSymbolEditStatusInfo.BufferIndex_NoteWithRighline = 2;
    s.ClipBoardData_StandardMode.BasicSymbolCount = 2;
    s.ClipBoardData_StandardMode.ABCText_VoiceSection = QStringLiteral("1 2");
    s.ClipBoardData_ExtendMode.ABCText = QStringLiteral("attach");
    s.ClipBoardData_PageMode.ABCText = QStringLiteral("page");
    s.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.AddItem(TrecVyx4SectionItem_Attachments());
    const TrecVyx4SimpleBufferInternalStatus before = s;
    Doc.SetModified(true);
    Edit->SetSelection(TQvRange::Create(3, 4));

    // Made after the first compile, so that the count covers only the one that follows.
    kvtest::ProfileMarks marks;
    Edit->SetCompiled(true);
    EXPECT_EQ(marks.Count("Enter-RichEdit.Compile"), 1);
    ASSERT_NE(Doc.SimpleBuffer(), nullptr);
    const TrecVyx4SimpleBufferInternalStatus &after = Doc.SimpleBuffer()->InternalStatus;
    EXPECT_EQ(after.Selection.CaretPos_Start.BasicIndex, 1);
    EXPECT_EQ(after.Selection.CaretPos_End.BasicIndex, 2);
    EXPECT_TRUE(after.Selection.CaretPos_End.bRight);
    EXPECT_EQ(after.Highlight.BasicIndex, before.Highlight.BasicIndex);
    EXPECT_EQ(after.CurrPageIndexForPageMode, 1);
    EXPECT_TRUE(after.WithinSymbolEditStatusInfo.bEnable);
    EXPECT_EQ(after.WithinSymbolEditStatusInfo.BufferIndex_NoteWithRighline, 2);
    EXPECT_EQ(after.ClipBoardData_StandardMode.ABCText_VoiceSection, QStringLiteral("1 2"));
    EXPECT_EQ(after.ClipBoardData_ExtendMode.ABCText, QStringLiteral("attach"));
    EXPECT_EQ(after.ClipBoardData_PageMode.ABCText, QStringLiteral("page"));
    EXPECT_EQ(after.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(), 1u);
    EXPECT_TRUE(Doc.Modified());
    EXPECT_TRUE(Edit->Compiled());
    EXPECT_TRUE(Edit->isReadOnly());
    EXPECT_EQ(Edit->GetSelection(), TQvRange::Create(3, 4));
}

// With no earlier model there is no status to carry over, so highlight and clipboard must start
// empty. The false state still builds a model but leaves the editor writable; only the true state
// makes it read-only.
TEST_F(ABCSynRichEditTest, FirstCompileStartsFromAClearedStatus)
{
    LoadText(ScoreDoc());
    Edit->SetCompiled(false);
    ASSERT_NE(Doc.SimpleBuffer(), nullptr);
    EXPECT_TRUE(Doc.SimpleBuffer()->InternalStatus.IsEmpty_Highlight());
    EXPECT_TRUE(Doc.SimpleBuffer()->InternalStatus.ClipBoardData_StandardMode.IsEmpty());
    EXPECT_EQ(Doc.GetABCText(), ScoreDoc());
    EXPECT_FALSE(Edit->Compiled());
    EXPECT_FALSE(Edit->isReadOnly());
}

TEST_F(ABCSynRichEditTest, CompileThatThrowsLeavesNoModelAndLosesNoStatus)
{
    LoadText(ScoreDoc());
    Edit->SetCompiled(false);
    ASSERT_NE(Doc.SimpleBuffer(), nullptr);
    Doc.SimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.ABCText = QStringLiteral("kept");
    Doc.SimpleBuffer()->InternalStatus.Highlight.BasicIndex = 1;

    // From here the request for options throws inside the compile. SetCompiled must catch that,
    // end without a model, still switch to the compiled state and leave the text as it is.
    bThrowOnDocOptions = true;
    Edit->SetCompiled(true);
    EXPECT_EQ(Doc.SimpleBuffer(), nullptr);
    EXPECT_TRUE(Edit->Compiled());
    EXPECT_EQ(Doc.GetLinesText(), ScoreDoc());

    bThrowOnDocOptions = false;
    Edit->SetCompiled(true);
    ASSERT_NE(Doc.SimpleBuffer(), nullptr);
    // The model that held this status was gone after the failed compile. The status therefore has
    // to be kept somewhere outside the model until a compile succeeds, or one failure would cost
    // the user the clipboard.
    EXPECT_EQ(Doc.SimpleBuffer()->InternalStatus.ClipBoardData_ExtendMode.ABCText, QStringLiteral("kept"));
    EXPECT_EQ(Doc.SimpleBuffer()->InternalStatus.Highlight.BasicIndex, 1);
}

TEST_F(ABCSynRichEditTest, EveryCompileAsksForTheDocumentOptionsOnce)
{
    LoadText(ScoreDoc());
    kvtest::ProfileMarks marks;
    Edit->SetCompiled(false);
    Edit->SetCompiled(true);
    // Both states compile: each SetCompiled leads to one compile, one pass of the highlighter and
    // one request for options. A second request per compile would mean doing the work twice.
    EXPECT_EQ(marks.Count("Enter-RichEdit.SetCompiled"), 2);
    EXPECT_EQ(marks.Count("Enter-RichEdit.Compile"), 2);
    EXPECT_EQ(marks.Count("SyntaxHighlight"), 2);
    EXPECT_EQ(DocOptionsRequests, 2);
    EXPECT_EQ(CountEvents(asreetSyntaxHighlightFinished), 1); // the free-text state is not coloured
}

// ---------------------------------------------------------------------------------
// Typing, undo and events

TEST_F(ABCSynRichEditTest, TypingSetsModifiedAndTheProgramsChangesClearItsUndo)
{
    LoadText(ScoreDoc());
    Edit->SetCompiled(false);
    EXPECT_FALSE(Doc.Modified());
    Edit->SetSelection(TQvRange::Create(0, 0));
    // The event carries both the key code and the character. The text receives the small "x",
    // while the recorded event must report the key, which is the capital 'X' without a shift
    // state.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Edit.get(), &key);
    EXPECT_TRUE(Doc.GetLinesText().startsWith(u'x'));
    EXPECT_TRUE(Doc.Modified());
    EXPECT_TRUE(Edit->document()->isUndoAvailable());
    ASSERT_FALSE(Events.empty());
    bool sawKey = false;
    for (const auto &e : Events)
        sawKey = sawKey || (e.aType == asreetKeyDown && e.KeyDown_Key == 'X' && e.KeyDown_Shift == 0);
    EXPECT_TRUE(sawKey);

    // The compile keeps the text and Modified but forgets the typing's undo.
    Edit->SetCompiled(false);
    EXPECT_TRUE(Doc.Modified());
    EXPECT_FALSE(Edit->document()->isUndoAvailable());

    QApplication::sendEvent(Edit.get(), &key);
    EXPECT_TRUE(Edit->document()->isUndoAvailable());
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForInsert(0, QStringLiteral("y"));
    // An edit by the program discards the undo steps of the typing before it. Those steps refer to
    // positions in a text that this edit has shifted.
    Doc.ReplaceText(item);
    EXPECT_FALSE(Edit->document()->isUndoAvailable());
    EXPECT_TRUE(Doc.GetLinesText().startsWith(QStringLiteral("yxx")));
}

// The editor shows its document's text whatever changes it: the program's edits of the
// document (the commands never reach the editor), the user's typing and undo in the
// editor, and another document given to it.
TEST_F(ABCSynRichEditTest, TheEditorAndItsDocumentHoldTheSameText)
{
    // Reads the text back from the editor's own document, so that comparing it with Doc compares
    // two separately held texts.
    const auto shown = [this] { return RichEdit_GetText(Edit.get()); };
    LoadText(ScoreDoc());
    EXPECT_EQ(shown(), ScoreDoc());
    Edit->SetCompiled(true);

    // Line breaks of every kind a new text may bring, at both ends and inside the text.
    const QString breaks = QStringLiteral("a\r\nb\nc") + QChar(0x2029) + QStringLiteral("d") + QChar(0xFDD0) +
                           QStringLiteral("e") + QChar(0xFDD1) + QStringLiteral("f");
    // An insert at a position equal to the length of the text is valid and appends. The string
    // brings CR LF, LF, the paragraph separator and the two characters Qt uses as frame marks in a
    // text document; all of them must come out as one CR each.
    TrecVyx4ABCTextReplaceItem atEnd;
    atEnd.InitializeForInsert(int32_t(Doc.GetLinesText().size()), breaks);
    TrecVyx4ABCTextReplaceItem atStart;
    atStart.InitializeForInsert(0, breaks);
    TrecVyx4ABCTextReplaceItem inside;
    inside.Initialize(TQvRange::Create(10, 7), QStringLiteral("xyz"));
    EXPECT_TRUE(Doc.ReplaceText(TVyx4ABCTextReplaceItems{atEnd, inside, atStart}));
    EXPECT_EQ(shown(), Doc.GetLinesText());
    EXPECT_TRUE(Doc.GetLinesText().endsWith(QStringLiteral("a\rb\rc\rd\re\rf")));
    // One line of the document must match one block of the editor, because positions and line
    // numbers are passed between the two without conversion.
    EXPECT_EQ(Doc.LineCount(), Edit->document()->blockCount());
    for (int32_t i = 0; i < Doc.LineCount(); ++i)
        EXPECT_EQ(Doc.LineText(i), Edit->document()->findBlockByNumber(i).text()) << "line " << i;

    // A range past the end is clamped, a start past the end skipped, alike in both.
    TrecVyx4ABCTextReplaceItem pastEnd;
    // The text ends in a break and "f", so the range starts at that break and its 50 characters
    // are cut to the 2 that exist: "e", break, "f" becomes "e!". The item after it starts behind
    // the end and is left out, without spoiling the rest of the list.
    pastEnd.Initialize(TQvRange::Create(int32_t(Doc.GetLinesText().size()) - 2, 50), QStringLiteral("!"));
    TrecVyx4ABCTextReplaceItem beyond;
    beyond.InitializeForInsert(int32_t(Doc.GetLinesText().size()) + 5, QStringLiteral("?"));
    EXPECT_TRUE(Doc.ReplaceText(TVyx4ABCTextReplaceItems{pastEnd, beyond}));
    EXPECT_TRUE(Doc.GetLinesText().endsWith(QStringLiteral("d\re!")));
    EXPECT_EQ(shown(), Doc.GetLinesText());

    // Typing, pasting lines and undoing them in the free-text state.
    Edit->SetCompiled(false);
    Doc.SetModified(false);
    Edit->SetSelection(TQvRange::Create(3, 0));
    // The Return in the middle splits a block, so the following "w" lands in a new one. The texts
    // are compared after each key, which shows the very step at which they part.
    for (const auto &[key, text] : {std::pair{Qt::Key_Q, "q"}, std::pair{Qt::Key_Return, "\r"}, std::pair{Qt::Key_W, "w"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(Edit.get(), &press);
        EXPECT_EQ(Doc.GetLinesText(), shown());
    }
    EXPECT_TRUE(Doc.Modified());
    Edit->insertPlainText(QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(Doc.GetLinesText(), shown());
    Edit->undo();
    Edit->undo();
    EXPECT_EQ(Doc.GetLinesText(), shown());
    // The first twelve characters hold several line breaks from the insert at the start, so the
    // deletion joins blocks and the document has to follow that too.
    Edit->SetSelection(TQvRange::Create(0, 12));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(Edit.get(), &del);
    EXPECT_EQ(Doc.GetLinesText(), shown());

    // Another document: the editor shows it, and the first one's changes no longer reach it.
    TVyx4Document other;
    other.SetLinesText(QStringLiteral("other\rtext"));
    Edit->SetDocument(&other);
    EXPECT_EQ(shown(), QStringLiteral("other\rtext"));
    EXPECT_EQ(Doc.View(), nullptr);
    Doc.SetLinesText(QStringLiteral("first"));
    EXPECT_EQ(shown(), QStringLiteral("other\rtext"));
    // other is a local of this test and dies before TearDown ends the editor. Taking it out of the
    // editor first leaves no pointer to it behind, and an editor without a document must show an
    // empty text.
    Edit->SetDocument(nullptr);
    EXPECT_EQ(other.View(), nullptr);
    EXPECT_EQ(shown(), QString());
}

// The text goes through both states and back, so colours are laid on, taken off and laid on again.
// Since colours are not content, neither Modified nor the undo list may show a trace of it.
TEST_F(ABCSynRichEditTest, ColouringLeavesModifiedAlone)
{
    LoadText(ScoreDoc());
    Edit->SetCompiled(true);
    Edit->SetCompiled(false);
    Edit->SetCompiled(true);
    EXPECT_FALSE(Doc.Modified());
    EXPECT_FALSE(Edit->document()->isUndoAvailable());
}

TEST_F(ABCSynRichEditTest, ProgramEditsRecolourTheBlocksTheyChangeOnlyWhileTheTextIsColoured)
{
    LoadText(ScoreDoc());
    auto *highlighter = Edit->document()->findChild<TQvABCSynHighlighter *>();
    ASSERT_NE(highlighter, nullptr);
    // Takes the colour ranges of every block in order, so that two states of the whole text can be
    // compared block by block.
    const auto blockFormats = [this] {
        std::vector<QList<QTextLayout::FormatRange>> all;
        for (QTextBlock b = Edit->document()->begin(); b.isValid(); b = b.next())
            all.push_back(b.layout()->formats());
        return all;
    };
    // A new line before a line of the voice, and a note of the line after it rewritten:
    // blocks split and changed, their neighbours coloured. The blocks from the new line to
    // the rewritten one are those the edit changes.
    const auto edit = [this](const QString &ABefore, const QString &ANewLine, const QString &AOld, const QString &ANew) {
        // Both positions are looked up before the edit and the old note must lie behind the
        // insertion. After the edit its place is further on by the new line's length plus one for
        // its break, which is how its block is found for the result.
        const QString text = Doc.GetLinesText();
        const int32_t at = int32_t(text.indexOf(ABefore));
        const int32_t old = int32_t(text.indexOf(AOld));
        EXPECT_GE(at, 0);
        EXPECT_GT(old, at);
        TVyx4ABCTextReplaceItems items(2);
        items[0].InitializeForInsert(at, ANewLine + u'\r');
        items[1].Initialize(TQvRange::Create(old, int32_t(AOld.size())), ANew);
        Doc.ReplaceText(items);
        EXPECT_EQ(Doc.GetLinesText().indexOf(ANewLine + u'\r' + ABefore), at);
        const QTextDocument *doc = Edit->document();
        return std::make_pair(doc->findBlock(at).blockNumber(),
                              doc->findBlock(old + int32_t(ANewLine.size()) + 1).blockNumber());
    };

    // No colours: none come with the edit.
    Edit->SetCompiled(false);
    edit(QStringLiteral("1 2_ 3"), QStringLiteral("3 3 |"), QStringLiteral("5 6 |"), QStringLiteral("5_ 6_ |"));
    for (const auto &formats : blockFormats())
        EXPECT_TRUE(formats.isEmpty());

    // Coloured (also after an edit while it was not): the blocks the edit changes get
    // what colouring the whole text again gives them.
    Edit->SetCompiled(true);
    ASSERT_FALSE(highlighter->LineRanges.empty());
    // The note searched for is the form the first edit left behind, so the two edits depend on
    // their order. This edit also shows that changes made while no colours were shown do not
    // disturb the colouring afterwards.
    const auto [first, last] =
        edit(QStringLiteral("1 2_ 3"), QStringLiteral("7 |"), QStringLiteral("5_ 6_ |"), QStringLiteral("5 6 |"));
    ASSERT_LT(first, last);
    const auto afterEdit = blockFormats();
    // A full pass of the highlighter serves as the measure. The formats after the edit were saved
    // beforehand, since this call overwrites them.
    highlighter->rehighlight();
    const auto recoloured = blockFormats();
    for (int b = first; b <= last; ++b) {
        // Two blocks without colours would be equal as well, so each must first be shown to have
        // some.
        EXPECT_FALSE(recoloured[size_t(b)].isEmpty()) << b;
        EXPECT_TRUE(afterEdit[size_t(b)] == recoloured[size_t(b)]) << b;
    }
}

TEST_F(ABCSynRichEditTest, KeyAndSelectionEvents)
{
    Doc.SetLinesText(T("ab|cde"));
    Events.clear();
    // Position 4 in "ab|cde" lies behind "c": the break takes position 2 and "c" position 3.
    // Column and line are counted from 0, so both are 1.
    Edit->SetSelection(TQvRange::Create(4, 0));
    ASSERT_EQ(CountEvents(asreetSelectionChanged), 1);
    EXPECT_EQ(Events.back().SelectionChanged_CaretPos.X, 1);
    EXPECT_EQ(Events.back().SelectionChanged_CaretPos.Y, 1);

    // While events are switched off the caret still moves, but nothing is reported: the count
    // stays at the 1 from before.
    Edit->DisableChangeEvent();
    Edit->SetSelection(TQvRange::Create(0, 0));
    EXPECT_EQ(CountEvents(asreetSelectionChanged), 1);
    Edit->EnableChangeEvent();

    QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::ControlModifier, QStringLiteral("/"));
    QApplication::sendEvent(Edit.get(), &slash);
    ASSERT_GE(CountEvents(asreetKeyDown), 1);
    bool found = false;
    // The slash key is reported by a key code, 0xBF, and not by the code of its character, and the
    // Ctrl key arrives in the shift state.
    for (const auto &e : Events)
        if (e.aType == asreetKeyDown)
            found = found || (e.KeyDown_Key == 0xBF && e.KeyDown_Shift == ssCtrl);
    EXPECT_TRUE(found);

    // An invalid selection collapses onto the selection's start.
    Edit->SetSelection(TQvRange::Create(1, 3));
    Edit->SetSelection(TQvRange::Invalid());
    EXPECT_EQ(Edit->GetSelection(), TQvRange::Create(1, 0));
}

// ---------------------------------------------------------------------------------
// Colours

TEST_F(ABCSynRichEditTest, CompiledTextIsColouredByItsTokens)
{
    LoadText(ScoreDoc());
    Edit->SetCompiled(true);
    const TVyx4ABCBuffer *doc = Doc.ABCBuffer();
    ASSERT_NE(doc, nullptr);
    const QString text = doc->ABCText();

    // Later tokens overwrite earlier ones, so the last Return and the last duration are used.
    // Starting from invalid ranges lets the asserts below notice when a kind was not found at all.
    TQvRange ret = TQvRange::Invalid(), dur = TQvRange::Invalid();
    for (const auto &rec : doc->Section_Voice.Buffer)
        for (const auto &t : rec->Header.TokenItems) {
            if (t.aType == ttReturn)
                ret = t.ABCTextRange;
            if (t.aType == ttNote_Duration)
                dur = t.ABCTextRange;
        }
    ASSERT_TRUE(ret.IsNonEmpty());
    ASSERT_TRUE(dur.IsNonEmpty());
    EXPECT_EQ(text.mid(dur.StartIndex, dur.Length), QStringLiteral("_"));

    TQvRichEditTextConsistency same = 0;
    const TQvRichEditTextAttribute comment =
        LookAt(TQvRange::Create(int32_t(text.indexOf(QStringLiteral("// a comment"))), 12), &same);
    EXPECT_EQ(comment.Color, 0x008000u);
    EXPECT_EQ(comment.Style, FontStyleItalic);
    // The flags say that colour, italic and bold are the same in all twelve characters of the
    // comment, where the attribute alone would speak only for the first.
    EXPECT_EQ(same & (rtcColor | rtcItalic | rtcBold), uint32_t(rtcColor | rtcItalic | rtcBold));
    EXPECT_EQ(comment.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(comment.Size, 14);

    const TQvRichEditTextAttribute r = LookAt(ret);
    EXPECT_EQ(r.Color, 0x000080u); // maroon
    EXPECT_EQ(r.Style, FontStyleBold);
    const TQvRichEditTextAttribute d = LookAt(dur);
    // Colours keep red in the lowest byte and blue in the third, so this is red 166, green 202,
    // blue 240, or 0xF0CAA6 as one number.
    EXPECT_EQ(d.Color, TColor(166 | (202 << 8) | (240 << 16)));
    EXPECT_EQ(d.Style, FontStyleBold);
    // The space between two notes is in no token.
    const TQvRichEditTextAttribute gap = LookAt(TQvRange::Create(int32_t(text.indexOf(QStringLiteral("1 2_"))) + 1, 1));
    EXPECT_EQ(gap.Color, TColor(192 | (192 << 8) | (192 << 16)));
    EXPECT_EQ(gap.Style, FontStyleRegular);

    // The colours are laid over the text: the document's own formats carry none, and
    // the free-text state shows none.
    int withFormats = 0;
    for (QTextBlock b = Edit->document()->begin(); b.isValid(); b = b.next())
        withFormats += !b.layout()->formats().isEmpty();
    EXPECT_GT(withFormats, 0);
    Edit->SetCompiled(false);
    for (QTextBlock b = Edit->document()->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.layout()->formats().isEmpty()) << b.blockNumber();
    // The range was coloured before, so it now has to fall back to the plain window text colour
    // and the regular style.
    EXPECT_EQ(LookAt(ret).Color, clRichEditWindowText);
    EXPECT_EQ(LookAt(ret).Style, FontStyleRegular);
}

// Opening a long score colours every block as the highlighter would, but lays out none
// of them while the editor is not shown (the text tab sits behind the score): the editor
// lays out the blocks it shows, when it shows them. A compile that changes no colour
// touches no block.
TEST_F(ABCSynRichEditTest, ColoursOfALongTextWaitForTheBlocksToBeShown)
{
    QString voice;
    // Each round gives two lines, a comment and a line of notes, so the score has 800 lines
    // besides its other sections: far more than a screen can show.
    for (int line = 0; line < 400; ++line)
        voice += QStringLiteral("// line %1\r1 2_ 3 {DunYin}4 | 5 6 - - | $\r").arg(line);
    LoadText(NewDocHeader() + QStringLiteral("\r.Options\r\r.Fonts\r\r.Title\rTitle = T\r\r.Voice\rV:\r") + voice +
             QStringLiteral("\r.Words\r\r.Attachments\r\r.Page\r"));
    auto *highlighter = Edit->document()->findChild<TQvABCSynHighlighter *>();
    ASSERT_NE(highlighter, nullptr);
    const auto blockFormats = [this] {
        std::vector<QList<QTextLayout::FormatRange>> all;
        for (QTextBlock b = Edit->document()->begin(); b.isValid(); b = b.next())
            all.push_back(b.layout()->formats());
        return all;
    };
    // A block's layout has no lines until it has been laid out, so counting the blocks with lines
    // tells how many the editor has really worked on.
    const auto laidOut = [this] {
        int n = 0;
        for (QTextBlock b = Edit->document()->begin(); b.isValid(); b = b.next())
            n += b.layout()->lineCount() > 0;
        return n;
    };

    // The editor lays out the few blocks of its first screen, whatever it shows.
    Edit->SetCompiled(true);
    EXPECT_LT(laidOut(), 100);
    const auto coloured = blockFormats();
    ASSERT_GT(coloured.size(), size_t(800));
    // The ten lines before the first note line put the last comment at block 808. A search that
    // finds nothing would give block 0, so the assert below covers that as well.
    const int lastComment = Edit->document()->find(QStringLiteral("// line 399")).blockNumber();
    ASSERT_GT(lastComment, 800);
    // This block lies far below the first screen, yet has its colours: they are stored with the
    // block without laying it out.
    EXPECT_FALSE(coloured[size_t(lastComment)].isEmpty());

    // The same colours as the highlighter's own pass over every block gives.
    highlighter->rehighlight();
    const auto byHighlighter = blockFormats();
    ASSERT_EQ(coloured.size(), byHighlighter.size());
    for (size_t b = 0; b < coloured.size(); ++b)
        EXPECT_TRUE(coloured[b] == byHighlighter[b]) << b;

    // Shown, the editor lays out what it shows, in those colours.
    Edit->resize(600, 400);
    Edit->show();
    // The window paints only when its events are handled, so the blocks on view are laid out in
    // this call and counted after it.
    QApplication::processEvents();
    const int shown = laidOut();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 200);
    const QString text = Doc.GetABCText();
    const TQvRichEditTextAttribute comment =
        LookAt(TQvRange::Create(int32_t(text.indexOf(QStringLiteral("// line 399"))), 11));
    EXPECT_EQ(comment.Color, 0x008000u);
    EXPECT_EQ(comment.Style, FontStyleItalic);

    // Colours taken off and laid on again behind the score: no block is laid out for it.
    Edit->hide();
    Edit->SetCompiled(false);
    Edit->SetCompiled(true);
    // Colours were removed and laid on again while the editor was hidden. The number may fall but
    // not rise, since each further block would be laid out for nobody to see, which is slow in a
    // long score.
    EXPECT_LE(laidOut(), shown);
    EXPECT_TRUE(blockFormats() == coloured);
}

// Each section's tokens in their colours, found by the text they cover.
TEST_F(ABCSynRichEditTest, SectionsAreColouredStepByStep)
{
    Doc.LoadFile(kvtest::FixturePath(QStringLiteral("sections-mixed.vyxabc")), QString(), false);
    Edit->SetCompiled(true);
    const QString text = Doc.GetABCText();
    constexpr TColor navy = 0x800000u, green = 0x008000u, fuchsia = 0xFF00FFu, blue = 0xFF0000u;
    struct Case
    {
        const char *what;   // the text (UTF-8) and
        const char *after;  // the text it follows (its first occurrence after that)
        TColor color;
        TGPFontStyle style;
    };
    // A case with an empty after is searched from the start of the text. The others name a section
    // or a line first, because short pieces such as "1" or "la" may occur earlier in another role
    // and colour.
    const Case cases[] = {
        {".Voice", "", navy, FontStyleBold},
        {"// the music", "", green, FontStyleItalic},
        {"/* a block", "", green, FontStyleItalic},
        {"Paper", "", fuchsia, FontStyleRegular},
        {"茉莉花", ".Title", green, FontStyleBold},
        {"1", "V:\r", blue, FontStyleBold},
        {"|", "V:\r", fuchsia, FontStyleRegular},
        {"la", ".Words", green, FontStyleRegular},
        {".Attachments", "", navy, FontStyleBold},
        {"AttachText1", ".Attachments", fuchsia, FontStyleRegular},
        {"Memo", ".Page", fuchsia, FontStyleRegular},
        {"200", "Paper = ", blue, FontStyleRegular},
    };
    for (const Case &c : cases) {
        const QString what = QString::fromUtf8(c.what);
        // The search for the piece begins at the first character of after, not behind it, so a new
        // case must not use an after that itself contains the piece.
        const qsizetype from = text.indexOf(QString::fromUtf8(c.after));
        ASSERT_GE(from, 0) << c.after;
        const qsizetype at = text.indexOf(what, from);
        ASSERT_GE(at, 0) << c.what;
        TQvRichEditTextConsistency same = 0;
        // The length is that of the converted string, in UTF-16 units as the document counts them.
        // The UTF-8 bytes of the Chinese title would give too long a range.
        const TQvRichEditTextAttribute a = LookAt(TQvRange::Create(int32_t(at), int32_t(what.size())), &same);
        EXPECT_EQ(a.Color, c.color) << c.what;
        EXPECT_EQ(a.Style, c.style) << c.what;
        EXPECT_TRUE(same & rtcColor) << c.what;
    }
}

} // namespace
