// The parse-dump tool on the score fixtures: what it reports must agree with the parsed
// document, and its voice report must account for every character of every voice token.
#include "support/GlobalState.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

using DumpResult = kvtest::ToolJsonResult;

// Runs the dump tool with the given arguments. The tests read only ExitCode and the JSON in Root,
// so each one checks the exit code before it trusts a value from Root.
DumpResult RunDump(const QStringList &AArgs) { return kvtest::RunJsonTool(QStringLiteral("kv-parse-dump"), AArgs); }

// Turns a JSON pair of start and length into a range. A missing or non-integer element reads as
// -9, not as toInt's usual 0, so an absent range is not mistaken for one that starts at 0 with
// length 0.
TQvRange RangeOf(const QJsonValue &V)
{
    const QJsonArray a = V.toArray();
    return TQvRange::Create(a.at(0).toInt(-9), a.at(1).toInt(-9));
}

class ParseDumpToolTest : public kvtest::GlobalStateTest
{
};

// Reads each fixture twice, once through the tool and once into a TVyx4ABCBuffer in this process,
// and takes the buffer as the reference. No expected numbers are written here, so a fixture can
// change without a change to this test.
TEST_F(ParseDumpToolTest, AgreesWithTheParsedDocument)
{
    for (const char *name : {"empty-doc.vyxabc", "sections-mixed.vyxabc", "no-sections.vyxabc", "words-verses.vyxabc"}) {
        // The checks below are shared by all the fixtures, so the name is added to each failure
        // message. A failed ASSERT leaves the whole test, and the fixtures after it are then not
        // checked.
        SCOPED_TRACE(name);
        const QString fileName = QString::fromUtf8(name);
        const DumpResult d = RunDump({kvtest::FixturePath(fileName)});
        ASSERT_EQ(d.ExitCode, 0);
        TVyx4ABCBuffer b(kvtest::LoadScoreFixture(fileName));

        EXPECT_EQ(d.Root[QStringLiteral("text")].toObject()[QStringLiteral("lines")].toInt(), b.ABCLinesCount());
        EXPECT_EQ(d.Root[QStringLiteral("noKeyWord")].toBool(), b.NoKeyWord());
        const QJsonArray types = d.Root[QStringLiteral("lineTypes")].toArray();
        // This has to stop the test on a mismatch, because the loop runs to the tool's count and
        // uses it to index the buffer's array.
        ASSERT_EQ(types.size(), qsizetype(b.LineTypeArray.size()));
        for (qsizetype i = 0; i < types.size(); ++i)
            EXPECT_EQ(types[i].toInt(), int(b.LineTypeArray[size_t(i)])) << i;

        const QJsonObject sections = d.Root[QStringLiteral("sections")].toObject();
        // Indexed by the section enum's value, so the order must follow the enum from astOptions
        // to astPage. A section added within that range needs its JSON key here at the same
        // position.
        const char *names[] = {"Options", "Fonts", "Title", "Voice", "Words", "Attachments", "Page"};
        for (int s = astOptions; s <= astPage; ++s) {
            const QJsonObject o = sections[QString::fromUtf8(names[s])].toObject();
            EXPECT_EQ(RangeOf(o[QStringLiteral("all")]), b.GetSectionABCTextRange(TVyx4ABCSectionType(s))) << names[s];
            EXPECT_EQ(RangeOf(o[QStringLiteral("lines")]), b.GetLineIndexRange_Section(TVyx4ABCSectionType(s)))
                << names[s];
        }

        // Voice: the records by kind add up, and every character of every voice token
        // is either a record's or reported as skipped, never both.
        const QJsonObject voice = sections[QStringLiteral("Voice")].toObject();
        const int records = voice[QStringLiteral("records")].toInt();
        EXPECT_EQ(records, b.Section_Voice.GetCount());
        // Summed over whatever kinds the tool reports, so a new kind needs no change here, but a
        // record counted under two kinds or under none breaks the total.
        int byKind = 0;
        for (const QJsonValue &v : voice[QStringLiteral("recordsByKind")].toObject())
            byKind += v.toInt();
        EXPECT_EQ(byKind, records);
        const QJsonArray tokens = d.Root[QStringLiteral("voiceTokens")].toArray();
        EXPECT_EQ(tokens.size(), records);
        // Text positions claimed so far, shared by the tokens and the skipped ranges.
        // insert().second is false for a position already present, so an overlap within either
        // list or between the two fails. Both lists must be entered before the voice lines are
        // checked against the set.
        std::set<int32_t> covered;
        for (const QJsonValue &v : tokens) {
            const QJsonObject t = v.toObject();
            const QString rt = t[QStringLiteral("roundTrip")].toString();
            // All three results pass, since this checks only that the tool gives a known answer,
            // not that the token was written back unchanged. A new result string has to be added
            // here.
            EXPECT_TRUE(rt == QStringLiteral("same") || rt == QStringLiteral("different") ||
                        rt == QStringLiteral("writer not built"))
                << rt.toStdString();
            const TQvRange r = RangeOf(t[QStringLiteral("range")]);
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
                EXPECT_TRUE(covered.insert(i).second);
        }
        for (const QJsonValue &v : d.Root[QStringLiteral("skippedVoiceText")].toArray()) {
            const TQvRange r = RangeOf(v.toObject()[QStringLiteral("range")]);
            // The tool's ranges count characters as the buffer's own text does, so the same range
            // must cut out the same string from the buffer.
            EXPECT_EQ(v.toObject()[QStringLiteral("text")].toString(), b.GetABCTextFromRange(r));
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
                EXPECT_TRUE(covered.insert(i).second);
        }
        const QString &text = b.ABCText();
        // This range counts lines, not characters: its indexes go into LineTypeArray. IsValid in
        // the loop condition keeps the loop from running when the range is not valid.
        const TQvRange lines = b.Section_Voice.ABCTextRange_Line;
        for (int32_t i = lines.StartIndex; lines.IsValid() && i <= lines.GetEndIndex(); ++i) {
            const TVyx4ABCLineType t = b.LineTypeArray[size_t(i)];
            // Only lines of these three types must be covered in full. Other lines within the
            // range, such as the section's heading, hold no voice tokens to account for.
            if (t != altSectionVoice_Continue && t != altSectionVoice_Prefix_Start &&
                t != altSectionVoice_Prefix_Continue)
                continue;
            // Comments are left out by walking only the non-comment ranges of the line. Their
            // positions count from the start of the whole text, so p can be compared with the set
            // directly.
            for (const TQvRange &seg : b.NonCommentRangesArrayArray[size_t(i)])
                for (int32_t p = seg.StartIndex; seg.IsNonEmpty() && p <= seg.GetEndIndex(); ++p) {
                    // Separators may lie outside every token and skipped range, so they are not
                    // required to be in the set.
                    if (!ABC_IsSeparatorChar(text.at(p).unicode())) {
                        EXPECT_TRUE(covered.count(p)) << p;
                    }
                }
        }

        // Words: one entry per verse with its item count.
        const QJsonArray verses = sections[QStringLiteral("Words")].toObject()[QStringLiteral("verses")].toArray();
        // Guards the index into VerseBuffer below, which runs to the tool's count.
        ASSERT_EQ(verses.size(), qsizetype(b.Section_Lyrics.VerseBuffer.size()));
        for (qsizetype i = 0; i < verses.size(); ++i)
            EXPECT_EQ(verses[i].toObject()[QStringLiteral("items")].toInt(),
                      int(b.Section_Lyrics.VerseBuffer[size_t(i)].LyricsArray.size()));
    }
}

// Pins fixed numbers for one fixture, so a mistake shared by the tool and the buffer still shows.
// Editing sections-mixed.vyxabc means updating the line numbers here.
TEST_F(ParseDumpToolTest, ReportsTheFixtureLayout)
{
    const DumpResult d = RunDump({kvtest::FixturePath(QStringLiteral("sections-mixed.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    const QJsonObject sections = d.Root[QStringLiteral("sections")].toObject();
    const QJsonObject voice = sections[QStringLiteral("Voice")].toObject();
    // ".Voice" on line 9, its "V:" line, two music lines with a block comment between,
    // ended by the unknown section on line 14.
    EXPECT_EQ(RangeOf(voice[QStringLiteral("lines")]), TQvRange::Create(9, 5));
    EXPECT_EQ(RangeOf(voice[QStringLiteral("prefix")]).Length, 2);
    EXPECT_EQ(RangeOf(sections[QStringLiteral("Page")].toObject()[QStringLiteral("lines")]), TQvRange::Create(23, 2));
    const QJsonArray types = d.Root[QStringLiteral("lineTypes")].toArray();
    EXPECT_EQ(types[2].toInt(), int(altSectionNone_PrefixVoice_Start));
    // The Voice range starts at 9 with length 5, so its last line is 13 and the unknown section
    // opens on the very next one.
    EXPECT_EQ(types[14].toInt(), int(altSectionUnknown_Start));
    EXPECT_EQ(types[15].toInt(), int(altSectionUnknown_Continue));
    // Only the presence of the array is checked, not its entries.
    EXPECT_TRUE(d.Root[QStringLiteral("fontCheck")].isArray());

    // A file with LF line ends reads the same as with CR LF: three lines, no section.
    const DumpResult lf = RunDump({kvtest::FixturePath(QStringLiteral("no-sections.vyxabc"))});
    ASSERT_EQ(lf.ExitCode, 0);
    EXPECT_EQ(lf.Root[QStringLiteral("text")].toObject()[QStringLiteral("lines")].toInt(), 3);
    EXPECT_TRUE(lf.Root[QStringLiteral("noKeyWord")].toBool());
}

TEST_F(ParseDumpToolTest, ShowsVersesAndTheirSyllables)
{
    const DumpResult d = RunDump({kvtest::FixturePath(QStringLiteral("words-verses.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    const QJsonArray verses =
        d.Root[QStringLiteral("sections")].toObject()[QStringLiteral("Words")].toObject()[QStringLiteral("verses")].toArray();
    ASSERT_EQ(verses.size(), 2);
    // The first verse opens without a prefix and runs over two lines.
    const QJsonArray first = verses[0].toObject()[QStringLiteral("syllables")].toArray();
    // The line break adds no entry of its own: it is a flag on a syllable, so the two lines
    // together still give four.
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[1].toObject()[QStringLiteral("centred")].toString(), QStringLiteral("地"));
    EXPECT_TRUE(first[1].toObject()[QStringLiteral("lineBreak")].toBool());
    EXPECT_EQ(first[3].toObject()[QStringLiteral("postfix")].toString(), QStringLiteral("，"));
    const QJsonObject second = verses[1].toObject();
    EXPECT_EQ(second[QStringLiteral("verseNumberText")].toString(), QStringLiteral("2."));
    const QJsonArray words = second[QStringLiteral("syllables")].toArray();
    ASSERT_EQ(words.size(), 5);
    EXPECT_EQ(words[0].toObject()[QStringLiteral("postfix")].toString(), QStringLiteral("-"));
    const QJsonObject braced = words[2].toObject();
    EXPECT_EQ(braced[QStringLiteral("prefix")].toString(), QStringLiteral("天"));
    // One flag each for prefix, centred text and postfix: in the written form below, an underscore
    // follows 天 and 地 but not the comma. The extra parentheses keep the macro from splitting the
    // braced list at its commas.
    EXPECT_EQ(braced[QStringLiteral("underlines")].toArray(), (QJsonArray{1, 1, 0}));
    EXPECT_EQ(braced[QStringLiteral("written")].toString(), QStringLiteral("{天_[地_]，}"));
    EXPECT_EQ(words[3].toObject()[QStringLiteral("skipBarlines")].toInt(), 1);
    EXPECT_EQ(words[3].toObject()[QStringLiteral("skipNotes")].toInt(), 1);
}

// Voice text that no reader takes makes no record and so no symbol: the dump lists it, with
// its range and text, as the reader kept it, so that nobody checking a score misses it.
TEST_F(ParseDumpToolTest, ListsTheVoiceTextNoReaderTook)
{
    // The directory is deleted when this object goes out of scope, so it must outlive the tool's
    // run.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("skipped.vyxabc"));
    const QString text = QStringLiteral(".Voice\r\n1 =4 2 $\r\n");
    {
        // The inner block closes the file, which flushes it to disk before the tool opens it by
        // path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    const DumpResult d = RunDump({path});
    ASSERT_EQ(d.ExitCode, 0);
    // Parsed from the same string that was written to the file, so both sides see the same
    // characters.
    const TVyx4ABCBuffer b(text);
    ASSERT_EQ(b.Section_Voice.SkippedRanges.size(), 1u);
    // CR LF counts as one character in the parsed text: six for ".Voice", one for the line end and
    // two for "1 " put "=4" at 9, where the raw string has it at 10.
    EXPECT_EQ(b.Section_Voice.SkippedRanges[0], TQvRange::Create(9, 2)); // ".Voice", CR, "1 "
    const QJsonArray skipped = d.Root[QStringLiteral("skippedVoiceText")].toArray();
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_EQ(RangeOf(skipped[0].toObject()[QStringLiteral("range")]), TQvRange::Create(9, 2));
    EXPECT_EQ(skipped[0].toObject()[QStringLiteral("text")].toString(), QStringLiteral("=4"));
    // The tokens on either side are records of their own.
    EXPECT_EQ(d.Root[QStringLiteral("voiceTokens")].toArray().size(), b.Section_Voice.GetCount());
    // The "1" and the "2" must both be records; without this, the comparison above would also hold
    // if both sides had none.
    EXPECT_GE(b.Section_Voice.GetCount(), 2);
}

TEST_F(ParseDumpToolTest, RefusesBadArguments)
{
    // The exit codes tell the two failures apart: 2 for a call with no arguments, 1 for a file
    // that does not exist.
    EXPECT_EQ(RunDump({}).ExitCode, 2);
    EXPECT_EQ(RunDump({kvtest::FixturePath(QStringLiteral("does-not-exist.vyxabc"))}).ExitCode, 1);
}

} // namespace
