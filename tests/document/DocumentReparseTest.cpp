// A compile after an edit takes over from the last parse the attachment items of the lines
// the edit left as they were. Whatever the edit, the document's parse and model must be
// those a fresh document makes from the same text, on every fixture and demo song, edit
// after edit.
#include "document/Vyx4.Document.h"

#include "core/KvTextFile.h"
#include "modeldump/KvModelDump.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/AttachmentParseLines.h"
#include "support/ScoreFixtures.h"
#include "model/CompiledModelTest.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using kvtest::AttachmentsParseLines;

// The first attachment item line's start, or -1.
int32_t FirstAttachmentLineStart(const TVyx4ABCBuffer &ADoc)
{
    const auto &items = ADoc.Section_Attachments.Buffer;
    return items.empty() ? -1 : items.front().ParseInfo.ABCTextRange.StartIndex;
}

// The whole line (its CR included) of the attachment item AIndex (negative: from the end),
// or an invalid range.
TQvRange AttachmentLine(const QString &AText, const TVyx4ABCBuffer &ADoc, int32_t AIndex)
{
    const auto &items = ADoc.Section_Attachments.Buffer;
    const int32_t count = int32_t(items.size());
    // With five items, -1 gives 4, the last one; -6 gives -1, which the check below turns into an
    // invalid range.
    const int32_t index = AIndex < 0 ? count + AIndex : AIndex;
    if (index < 0 || index >= count)
        return TQvRange::Invalid();
    const int32_t at = items[size_t(index)].ParseInfo.ABCTextRange.StartIndex;
    // The item may start after its line does, so the line's start is sought backwards. With no CR
    // before it, lastIndexOf gives -1 and the start becomes 0. Position 0 is handled apart because
    // lastIndexOf takes -1 as a search from the end of the text.
    const int32_t start = at <= 0 ? 0 : int32_t(AText.lastIndexOf(u'\r', at - 1)) + 1;
    const int32_t end = int32_t(AText.indexOf(u'\r', at));
    if (end < 0)
        return TQvRange::Invalid();
    // The second argument is a length that counts the CR: a start of 10 and a CR at 25 give 16
    // characters.
    return TQvRange::Create(start, end + 1 - start);
}

// One step of the edit sequence. Plan only fills the list, and it adds nothing when it returns
// false; the test applies the items and compiles.
struct TReparseEdit
{
    const char *Name;
    // The edit on the text as the editor holds it and its parse; false: it does not apply.
    std::function<bool(const QString &, const TVyx4ABCBuffer &, TVyx4ABCTextReplaceItems &)> Plan;
};

TrecVyx4ABCTextReplaceItem InsertAt(int32_t AAt, const QString &AText)
{
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForInsert(AAt, AText);
    return item;
}

// An empty AText deletes the range.
TrecVyx4ABCTextReplaceItem ReplaceAt(int32_t AAt, int32_t ALength, const QString &AText)
{
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(TQvRange::Create(AAt, ALength), AText);
    return item;
}

// The order matters, because each document goes through these edits in turn and every plan sees
// the text the earlier ones left. The last edit finds its heading only if the one before it
// renamed it. Plans with two items list the one further on in the text first, so applying it does
// not shift the position of the other.
const TReparseEdit ReparseEdits[] = {
    {"a note typed before every attachment moves them all",
     [](const QString &AText, const TVyx4ABCBuffer &, TVyx4ABCTextReplaceItems &AItems) {
         // The CRs on both sides make this match only a whole line. The insertion at voice + 1
         // lands after the first CR, so the new line stands directly above the heading.
         const int32_t voice = int32_t(AText.indexOf(QStringLiteral("\r.Voice\r")));
         if (voice < 0)
             return false;
         AItems.push_back(InsertAt(voice + 1, QStringLiteral("// a line above the voice\r")));
         return true;
     }},
    {"an attachment line written twice",
     [](const QString &AText, const TVyx4ABCBuffer &ADoc, TVyx4ABCTextReplaceItems &AItems) {
         const int32_t at = FirstAttachmentLineStart(ADoc);
         if (at < 0)
             return false;
         const int32_t end = int32_t(AText.indexOf(u'\r', at));
         // The copy includes the CR, so it forms a complete line in front of the original.
         AItems.push_back(InsertAt(at, AText.mid(at, end + 1 - at)));
         return true;
     }},
    {"an attachment's location changed in place",
     [](const QString &AText, const TVyx4ABCBuffer &ADoc, TVyx4ABCTextReplaceItems &AItems) {
         const int32_t at = FirstAttachmentLineStart(ADoc);
         const int32_t sign = at < 0 ? -1 : int32_t(AText.indexOf(u'@', at));
         if (sign < 0)
             return false;
         // Puts a digit in front of the location, so "FangZi@1,1(" becomes "FangZi@11,1(". The
         // line keeps its place, but its text is no longer the one parsed before.
         AItems.push_back(InsertAt(sign + 1, QStringLiteral("1")));
         return true;
     }},
    {"an attachment line cut short by a comment",
     [](const QString &AText, const TVyx4ABCBuffer &ADoc, TVyx4ABCTextReplaceItems &AItems) {
         const int32_t at = FirstAttachmentLineStart(ADoc);
         const int32_t comma = at < 0 ? -1 : int32_t(AText.lastIndexOf(u',', AText.indexOf(u'\r', at)));
         if (comma < at)
             return false;
         // The last comma of the line is turned into the start of a comment: "= Full, 20, 1."
         // becomes "= Full, 20//, 1.", and the item loses its last value while its line remains.
         AItems.push_back(ReplaceAt(comma, 1, QStringLiteral("//,")));
         return true;
     }},
    {"the first attachment line deleted: every later item moves to the front",
     [](const QString &AText, const TVyx4ABCBuffer &ADoc, TVyx4ABCTextReplaceItems &AItems) {
         const TQvRange first = AttachmentLine(AText, ADoc, 0);
         if (!first.IsValid())
             return false;
         // The range holds the CR too, so no blank line is left behind.
         AItems.push_back(ReplaceAt(first.StartIndex, first.Length, QString()));
         return true;
     }},
    {"two attachment lines change places",
     [](const QString &AText, const TVyx4ABCBuffer &ADoc, TVyx4ABCTextReplaceItems &AItems) {
         const TQvRange first = AttachmentLine(AText, ADoc, 0);
         const TQvRange last = AttachmentLine(AText, ADoc, -1);
         // With a single item, first and last are the same line and there is nothing to swap.
         if (!first.IsValid() || !last.IsValid() || last.StartIndex <= first.StartIndex)
             return false;
         // Both replacements take their text from AText, which is not changed here, so neither
         // sees the other's result. The two lines may differ in length.
         AItems.push_back(ReplaceAt(last.StartIndex, last.Length, AText.mid(first.StartIndex, first.Length)));
         AItems.push_back(ReplaceAt(first.StartIndex, first.Length, AText.mid(last.StartIndex, last.Length)));
         return true;
     }},
    {"a new line near the start and a line gone further on: items move back, then to the front",
     [](const QString &AText, const TVyx4ABCBuffer &ADoc, TVyx4ABCTextReplaceItems &AItems) {
         const int32_t count = int32_t(ADoc.Section_Attachments.Buffer.size());
         const TQvRange second = AttachmentLine(AText, ADoc, 1);
         // With five lines this is index 3; fewer than three lines give an invalid range, and the
         // edit is skipped.
         const TQvRange later = AttachmentLine(AText, ADoc, count / 2 + 1);
         if (!second.IsValid() || !later.IsValid() || later.StartIndex <= second.StartIndex)
             return false;
         AItems.push_back(ReplaceAt(later.StartIndex, later.Length, QString()));
         // The first line once more, its location moved on: a line read anew.
         QString added = AText.mid(AttachmentLine(AText, ADoc, 0).StartIndex, AttachmentLine(AText, ADoc, 0).Length);
         added.replace(u'@', QStringLiteral("@1"));
         AItems.push_back(InsertAt(second.StartIndex, added));
         return true;
     }},
    {"the attachments heading taken away",
     [](const QString &AText, const TVyx4ABCBuffer &, TVyx4ABCTextReplaceItems &AItems) {
         const int32_t heading = int32_t(AText.indexOf(QStringLiteral("\r.Attachments\r")));
         if (heading < 0)
             return false;
         // The replacement has the same 12 characters as ".Attachments", so the text after it
         // keeps its positions and only the heading's meaning changes.
         AItems.push_back(ReplaceAt(heading + 1, 12, QStringLiteral(".Attachmentz")));
         return true;
     }},
    {"the attachments heading back, every line moved",
     [](const QString &AText, const TVyx4ABCBuffer &, TVyx4ABCTextReplaceItems &AItems) {
         const int32_t heading = int32_t(AText.indexOf(QStringLiteral("\r.Attachmentz\r")));
         if (heading < 0)
             return false;
         AItems.push_back(ReplaceAt(heading + 1, 12, QStringLiteral(".Attachments")));
         // One CR at the very start moves every later position on by one, so the attachment lines
         // come back with unchanged text at new places.
         AItems.push_back(InsertAt(0, QStringLiteral("\r")));
         return true;
     }},
};

class DocumentReparseTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
    }

    // Writes the text to a file and loads it, so the edited document and the fresh one start by
    // the same route. A later call with the same name overwrites the file.
    std::unique_ptr<TVyx4Document> OpenDocument(const QString &AText, const QString &AName)
    {
        auto edit = std::make_unique<TVyx4Document>();
        const QString path = Dir.filePath(AName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TVyx4Document::ABCTextToFileBytes(AText));
        // Closing flushes the buffered bytes to the file before LoadFile reads it.
        f.close();
        edit->LoadFile(path, QString(), false);
        edit->Compile();
        return edit;
    }

    // The document after its edits against a fresh document on the same text.
    void ExpectAsFresh(TVyx4Document &AEdit)
    {
        // Built from the edited document's current text in a new object, so it has no earlier
        // parse to take items from.
        const std::unique_ptr<TVyx4Document> fresh = OpenDocument(AEdit.GetLinesText(), QStringLiteral("fresh.vyxabc"));
        // An edit may leave a text that does not build, but then it must fail for both documents.
        // A failed ASSERT leaves only this helper, and the caller goes on with the next edit.
        ASSERT_EQ(AEdit.ABCBuffer() != nullptr, fresh->ABCBuffer() != nullptr);
        ASSERT_EQ(AEdit.SimpleBuffer() != nullptr, fresh->SimpleBuffer() != nullptr);
        // Both are null here, as the check above has shown, so there is nothing left to compare.
        if (!AEdit.ABCBuffer())
            return;
        // Compared before the model, so a wrong attachment parse shows up on its own and not only
        // as a difference in the dump.
        EXPECT_EQ(AttachmentsParseLines(*AEdit.ABCBuffer()), AttachmentsParseLines(*fresh->ABCBuffer()));
        if (!AEdit.SimpleBuffer())
            return;
        const QByteArray edited = QJsonDocument(KvModelDump(*AEdit.SimpleBuffer())).toJson();
        const QByteArray made = QJsonDocument(KvModelDump(*fresh->SimpleBuffer())).toJson();
        // A plain truth test keeps a failure to this one message; comparing with EXPECT_EQ would
        // print both complete dumps.
        EXPECT_TRUE(edited == made) << "the model differs from a fresh compile";
    }

    QTemporaryDir Dir;
};

// Both folders are listed by name, so the documents come in a stable order.
QStringList ReparseDocuments()
{
    QStringList paths;
    for (const QString &name : QDir(kvtest::FixturePath(QString())).entryList({QStringLiteral("*.vyxabc")}, QDir::Files,
                                                                              QDir::Name))
        paths << kvtest::FixturePath(name);
    const QDir demo(QStringLiteral(KV_SOURCE_DIR) + QStringLiteral("/resources/demo"));
    for (const QString &name : demo.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        paths << demo.filePath(name);
    return paths;
}

TEST_F(DocumentReparseTest, EditAfterEditCompilesAsAFreshDocument)
{
    const QStringList documents = ReparseDocuments();
    // Keeps the test from passing on an empty or nearly empty list if a folder is moved.
    ASSERT_GE(documents.size(), 20);
    // Counts the edits that really ran, since inapplicable ones are skipped silently. With 20
    // documents, the final check asks for 60 of the 180 possible.
    int applied = 0;
    for (const QString &path : documents) {
        SCOPED_TRACE(path.toStdString());
        QString fileText;
        ASSERT_TRUE(KvReadTextFile(path, fileText));
        // This one document takes all the edits, so a parse that already reused items becomes the
        // source for the next reuse, and a mistake carried along can still surface later.
        const std::unique_ptr<TVyx4Document> edit =
            OpenDocument(TVyx4Document::FileTextToABCText(fileText), QStringLiteral("doc.vyxabc"));
        for (const TReparseEdit &e : ReparseEdits) {
            SCOPED_TRACE(e.Name);
            TVyx4ABCTextReplaceItems items;
            // A text that no longer parses leaves no buffer to plan on, so the edit is skipped.
            // Otherwise the plan gets the current text together with the parse of that same text,
            // which holds because every applied edit is compiled before the next one.
            if (!edit->ABCBuffer() || !e.Plan(edit->GetLinesText(), *edit->ABCBuffer(), items))
                continue;
            edit->ReplaceText(items);
            edit->Compile();
            ExpectAsFresh(*edit);
            ++applied;
        }
    }
    // Most documents have attachments: the edits did run.
    EXPECT_GE(applied, 3 * documents.size());
}

} // namespace
