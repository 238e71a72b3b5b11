// The parsed document: normalised text, line types, section ranges, new documents and
// templates.
#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using kvtest::T;

// Copies the enum values out as int, in line order, so they compare directly with the vector<int>
// in the case table and a mismatch prints as plain numbers.
std::vector<int> TypesOf(const TVyx4ABCBuffer &B)
{
    std::vector<int> r;
    for (TVyx4ABCLineType t : B.LineTypeArray)
        r.push_back(int(t));
    return r;
}

struct LineTypeCase
{
    // The document text, in which '|' stands for one line break; T turns it into the CR that the
    // buffer keeps.
    const char *Text;
    std::vector<int> Types;
};

// Adds nothing to its base. The tests share more than the buffer: UpdateFonts changes sizes that
// are read back through the free function MusicFont_GetFontSize.
class ABCBufferTest : public kvtest::GlobalStateTest
{
};

TEST_F(ABCBufferTest, LineTypes)
{
    // Near misses matter as much as hits here. Inside .Options, ".Voice 1 2" stays an ordinary
    // options line because text follows the name, while ".Voice2" stands alone and opens an
    // unknown section. "W1 : la" is no verse prefix, since a space precedes the colon. A block
    // comment may span a break, which leaves its second line as a comment line.
    const LineTypeCase cases[] = {
        // Section names: alone in their line's first segment, any letter case.
        {".voice|1 2", {altSectionVoice_Start, altSectionVoice_Continue}},
        {".VOICE|1 2", {altSectionVoice_Start, altSectionVoice_Continue}},
        {".Options|.Voice 1 2", {altSectionOptions_Start, altSectionOptions_Continue}},
        {".Options|.Voice2|1", {altSectionOptions_Start, altSectionUnknown_Start, altSectionUnknown_Continue}},
        {".Voice // notes|1", {altSectionVoice_Start, altSectionVoice_Continue}},
        {"/* x */ .Voice|1", {altSectionVoice_Start, altSectionVoice_Continue}},
        {".Voice /* x|y */|1", {altSectionVoice_Start, altEmptyOrComment, altSectionVoice_Continue}},
        {". |.x y", {altSectionNone_PrefixNone, altSectionNone_PrefixNone}},
        // Lines before the first section.
        {"V: 1 2|1 2 3|.Voice", {altSectionNone_PrefixVoice_Start, altSectionNone_PrefixNone, altSectionVoice_Start}},
        {"v:", {altSectionNone_PrefixVoice_Start}},
        {"W1: la|W1 : la|.Words|W2:|lo|la", {altSectionNone_LyricsPrefix_Start, altSectionNone_PrefixNone,
                                             altSectionLyrics_Start, altSectionLyrics_Prefix_Start,
                                             altSectionLyrics_Prefix_Continue, altSectionLyrics_Prefix_Continue}},
        {".Words|la|W2: lo", {altSectionLyrics_Start, altSectionLyrics_Continue, altSectionLyrics_Prefix_Start}},
        // Empty and comment lines.
        {"|  |// c|/* a */", {altEmptyOrComment, altEmptyOrComment, altEmptyOrComment, altEmptyOrComment}},
        // A "V:" alone on its line opens prefix lines; with more after it, it is an
        // ordinary voice line.
        {".Voice|V:|1 2|3", {altSectionVoice_Start, altSectionVoice_Prefix_Start, altSectionVoice_Prefix_Continue,
                              altSectionVoice_Prefix_Continue}},
        {".Voice|v: // c|1", {altSectionVoice_Start, altSectionVoice_Prefix_Start, altSectionVoice_Prefix_Continue}},
        {".Voice|V: 1 2", {altSectionVoice_Start, altSectionVoice_Continue}},
        // Every section's ordinary lines.
        {".Fonts|a|.Title|b|.Words|c|.Attachments|d|.Page|e",
         {altSectionFonts_Start, altSectionFonts_Continue, altSectionTitle_Start, altSectionTitle_Continue,
          altSectionLyrics_Start, altSectionLyrics_Continue, altSectionAttachments_Start,
          altSectionAttachments_Continue, altSectionPage_Start, altSectionPage_Continue}},
    };
    for (const LineTypeCase &c : cases) {
        TVyx4ABCBuffer b(T(c.Text));
        // The source text is streamed into the message because the loop would otherwise not show
        // which case failed.
        EXPECT_EQ(TypesOf(b), c.Types) << c.Text;
    }
}

TEST_F(ABCBufferTest, NormalisesLineBreaksAndKeepsComments)
{
    // Mixes the three break styles on purpose: CR LF, LF alone and CR alone each become a single
    // CR, so later positions count one character per break.
    TVyx4ABCBuffer b(QStringLiteral(".Voice\r\n1 // c\n2\r3"));
    EXPECT_EQ(b.ABCText(), QStringLiteral(".Voice\r1 // c\r2\r3"));
    ASSERT_EQ(b.ABCLinesCount(), 4);
    EXPECT_EQ(b.LineRangeArray[1], TQvRange::Create(7, 7));
    ASSERT_EQ(b.CommentRangeArray.size(), 1u);
    EXPECT_EQ(b.GetABCTextFromRange(b.CommentRangeArray[0]), QStringLiteral("// c"));
    EXPECT_EQ(b.GetABCTextOfLine(1), QStringLiteral("1 // c\r"));
    // Valid indexes are 0 to 3. An index one past the end gives an empty string, as does a range
    // of length 0.
    EXPECT_EQ(b.GetABCTextOfLine(4), QString());
    EXPECT_EQ(b.GetABCTextFromRange(TQvRange::Create(2, 0)), QString());
    EXPECT_TRUE(b.LineWithCommnet(1));
    EXPECT_FALSE(b.LineWithCommnet(2));
    EXPECT_TRUE(b.LineWithNonCommnet(1));
    // Indexes outside the document count as empty lines, both past the end (7) and below zero
    // (-1).
    EXPECT_TRUE(b.LineIsEmpyOrComment(7));
    EXPECT_FALSE(b.LineIsNonEmpy(-1));
}

TEST_F(ABCBufferTest, PositionsToLines)
{
    TVyx4ABCBuffer withBreak(T("a|bc|"));
    EXPECT_EQ(withBreak.GetLineIndexFromPos(0), 0);
    EXPECT_EQ(withBreak.GetLineIndexFromPos(2), 1);
    // After the final CR: the line after the last one.
    EXPECT_EQ(withBreak.GetLineIndexFromPos(5), 2);
    int32_t row = 0, col = 0;
    // Position 3 is 'c'. Its line starts at 2, so the column is 3 - 2 = 1, counted from zero.
    withBreak.GetRowColFromPos(3, row, col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);

    TVyx4ABCBuffer withoutBreak(T("a|bc"));
    // Position 4 is the end of the text, but with no final CR it still belongs to the last line,
    // unlike position 5 above.
    EXPECT_EQ(withoutBreak.GetLineIndexFromPos(4), 1);

    TVyx4ABCBuffer empty(QString{});
    EXPECT_EQ(empty.GetLineIndexFromPos(0), -1);
    // row and col still hold 1 from the earlier call, so the -1 values show that both outputs are
    // written even when there is no line.
    empty.GetRowColFromPos(0, row, col);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
}

TEST_F(ABCBufferTest, SectionRanges)
{
    // The Options section restarts at its second start line; the second Voice after
    // Words is not read.
    TVyx4ABCBuffer b(T(".Options|a|.options|b||.Voice|1|.Words|.Voice|2"));
    EXPECT_EQ(b.GetLineIndexRange_SectionOptions(), TQvRange::Create(2, 3));
    EXPECT_EQ(b.Section_Options.ABCTextRange_Line, TQvRange::Create(2, 3));
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Options.ABCTextRange_SectionName), QStringLiteral(".options"));
    EXPECT_EQ(b.GetSectionLineIndexRange(astVoice), TQvRange::Create(5, 2));
    EXPECT_EQ(b.GetLineIndexRange_SectionLyrics(), TQvRange::Create(7, 1));
    // astWords gives no range although .Words is present; the lines of that section come from
    // GetLineIndexRange_SectionLyrics.
    EXPECT_FALSE(b.GetSectionLineIndexRange(astWords).IsValid());
    EXPECT_FALSE(b.GetLineIndexRange_SectionPage().IsValid());
    // The text range stops at the last symbol, so the CR after "1" is left out, whereas line
    // ranges count whole lines.
    EXPECT_EQ(b.GetABCTextFromRange(b.GetSectionABCTextRange(astVoice)), QStringLiteral(".Voice\r1"));
    EXPECT_FALSE(b.NoKeyWord());

    // An unknown section ends the one before it.
    TVyx4ABCBuffer u(T(".Page|x|.Other|y"));
    EXPECT_EQ(u.GetLineIndexRange_SectionPage(), TQvRange::Create(0, 2));

    // Without any of the seven names there are no sections at all.
    TVyx4ABCBuffer none(T("1 2 3|.Other|V: 1"));
    EXPECT_TRUE(none.NoKeyWord());
    // Walks the enum by number, so it relies on the section types lying without gaps between
    // astOptions and astPage.
    for (int s = astOptions; s <= astPage; ++s) {
        EXPECT_FALSE(none.GetSectionABCTextRange(TVyx4ABCSectionType(s)).IsValid()) << s;
        EXPECT_FALSE(none.GetLineIndexRange_Section(TVyx4ABCSectionType(s)).IsValid()) << s;
    }
}

TEST_F(ABCBufferTest, VoicePrefixLine)
{
    // The prefix is found despite the spaces around it, and its range leaves them out: the name
    // and CR take 0 to 6, two spaces take 7 and 8, so 'V' is at 9.
    TVyx4ABCBuffer b(T(".Voice|  V:  |1 2"));
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Voice.PrefixRange), QStringLiteral("V:"));
    EXPECT_EQ(b.Section_Voice.PrefixRange.StartIndex, 9);
    // The section's text runs from its name over the prefix to the last symbol.
    EXPECT_EQ(b.Section_Voice.ABCTextRange_All, TQvRange::Create2(0, 16));
    // With no notes after it, the prefix itself ends the section text: ':' is at 8, and Create2
    // takes an inclusive end.
    TVyx4ABCBuffer alone(T(".Voice|V:"));
    EXPECT_EQ(alone.Section_Voice.ABCTextRange_All, TQvRange::Create2(0, 8));

    TVyx4ABCBuffer plain(T(".Voice|V: 1 2"));
    EXPECT_FALSE(plain.Section_Voice.PrefixRange.IsValid());

    int32_t end = -1;
    // The scan must begin exactly at the range start and stay inside it. From 1 it reads "v:" and
    // reports the colon's index, 2. With length 1 the colon lies outside, so it fails and resets
    // end to -1. From 2 it meets ':' first and fails.
    const QString s = QStringLiteral("xv:V");
    EXPECT_TRUE(ABC_ScanVoicePrefix(s, TQvRange::Create(1, 3), end));
    EXPECT_EQ(end, 2);
    EXPECT_FALSE(ABC_ScanVoicePrefix(s, TQvRange::Create(1, 1), end));
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(ABC_ScanVoicePrefix(s, TQvRange::Create(2, 2), end));
}

TEST_F(ABCBufferTest, LyricVerses)
{
    // A verse prefix before any section opens a verse too; the lines of ".Words"
    // without a prefix continue it.
    TVyx4ABCBuffer before(T("W1: la|.Voice| $|.Words|lo|W2(True)@3,1: li"));
    ASSERT_EQ(before.Section_Lyrics.GetBufferItemCount(), 2);
    const TrecVyx4ABCParseInfo_Lyrics_Verse &v1 = before.Section_Lyrics.VerseBuffer[0];
    EXPECT_EQ(before.GetABCTextFromRange(v1.VersePrefix.Header.ABCTextRange), QStringLiteral("W1:"));
    // Verse numbers are stored from zero, so "W1" gives 0 and "W2" gives 1.
    EXPECT_EQ(v1.VersePrefix.Value.VertInfo.VerseNumber, 0);
    EXPECT_EQ(v1.FromBasicIndex, -1);
    EXPECT_FALSE(v1.AttachIndexRange.IsValid());
    const TrecVyx4ABCParseInfo_Lyrics_Verse &v2 = before.Section_Lyrics.VerseBuffer[1];
    EXPECT_EQ(before.GetABCTextFromRange(v2.VersePrefix.Header.ABCTextRange), QStringLiteral("W2(True)@3,1:"));
    EXPECT_EQ(v2.VersePrefix.Value.VertInfo.VerseNumber, 1);
    EXPECT_TRUE(v2.VersePrefix.Value.VertInfo.bShowVerseNumber);
    EXPECT_EQ(before.GetABCTextFromRange(before.Section_Lyrics.ABCTextRange_SectionName), QStringLiteral(".Words"));
    EXPECT_EQ(before.Section_Lyrics.ABCTextRange_Line, TQvRange::Create(3, 3));

    // The first lyric line without a prefix opens verse 1 by default, at its line's start.
    TVyx4ABCBuffer implicit(T(".Words|la la|W2: lo"));
    ASSERT_EQ(implicit.Section_Lyrics.GetBufferItemCount(), 2);
    const TrecVyx4ABCParseInfo_Lyrics_Verse &d = implicit.Section_Lyrics.VerseBuffer[0];
    EXPECT_EQ(d.VersePrefix.Header.aType, pitLocationPrefix);
    // The default prefix has no text of its own, so its range has length 0 and sits at 7, just
    // after ".Words" and its CR.
    EXPECT_EQ(d.VersePrefix.Header.ABCTextRange, TQvRange::Create(7, 0));
    EXPECT_EQ(d.VersePrefix.Value.VertInfo.VerseNumber, 0);
    EXPECT_EQ(d.VersePrefix.Value.VertInfo.VerseCount, 1);
    EXPECT_EQ(implicit.Section_Lyrics.ABCTextRange_All.StartIndex, 0);

    // A ".Words" section without lyric lines has no verse.
    TVyx4ABCBuffer none(T(".Words||// c"));
    EXPECT_EQ(none.Section_Lyrics.GetBufferItemCount(), 0);
    // With no verse the last-lyric pointer is null, so callers have to test it before use.
    EXPECT_EQ(none.Section_Lyrics.GetLastLyricPtr(), nullptr);
}

TEST_F(ABCBufferTest, UpdateFontsListsUsagesWithoutTheirFamily)
{
    // The section is parsed empty and then filled by hand, so the two entries below are the only
    // ones UpdateFonts sees.
    TVyx4ABCBuffer b(T(".Fonts"));
    TrecVyx4ABCParseInfo_FontInfo missing;
    missing.FontUsage = fuTitle;
    missing.FontInfo.Initialize(QStringLiteral("NoSuchFamilyQq"), 7.0f, 0);
    b.Section_Fonts.AddItem(missing);
    TrecVyx4ABCParseInfo_FontInfo found;
    found.FontUsage = fuLyric;
    found.FontInfo.Initialize(QStringLiteral("Arial"), 4.0f, 0);
    b.Section_Fonts.AddItem(found);
    b.UpdateFonts();
    ASSERT_EQ(b.FontsCheckInfoArray.size(), 1u);
    EXPECT_EQ(b.FontsCheckInfoArray[0].FontUsage, fuTitle);
    EXPECT_EQ(b.FontsCheckInfoArray[0].FamilyName, QStringLiteral("NoSuchFamilyQq"));
    EXPECT_NEAR(MusicFont_GetFontSize(fuLyric), 4.0f, 0.01f);
    // A missing family is reported, but its size is applied all the same.
    EXPECT_NEAR(MusicFont_GetFontSize(fuTitle), 7.0f, 0.01f);

    // Every compile starts again from the default fonts and an empty list.
    TVyx4ABCBuffer plain(T(".Fonts"));
    // Runs after the buffer above on purpose: the 4.0 set there must not carry over into a
    // document that names no fonts.
    plain.UpdateFonts();
    EXPECT_TRUE(plain.FontsCheckInfoArray.empty());
    EXPECT_NEAR(MusicFont_GetFontSize(fuLyric), TrecVyx4FontInfos::GetBuiltInDefault(fuLyric).Size, 0.01f);
}

TEST_F(ABCBufferTest, EmptyDocumentText)
{
    const QString doc = TVyx4ABCBuffer::CreateEmptyDoc();
    const char *expected[] = {
        "// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************",
        "", "", ".Options", "", "", ".Fonts", "", "", ".Title",
        "Intro = ", "Title = ", "SubTitle = ", "SubTitle2 = ", "KeyAndMeters = ", "WordsByAndMusicBy = ",
        "Expression = ", "", "", ".Voice", " $ ", "", "", ".Words", "", "", ".Attachments", "", "", ".Page", "", ""};
    QString joined;
    for (const char *line : expected)
        joined += QString::fromUtf8(line) + QStringLiteral("\r\n");
    EXPECT_EQ(doc, joined);

    TVyx4ABCBuffer b(doc);
    // Each of the 32 lines ends in CR LF, and the final break does not open a 33rd line.
    ASSERT_EQ(b.ABCLinesCount(), 32);
    const int starts[][2] = {{3, altSectionOptions_Start}, {6, altSectionFonts_Start}, {9, altSectionTitle_Start},
                             {19, altSectionVoice_Start},  {23, altSectionLyrics_Start},
                             {26, altSectionAttachments_Start}, {29, altSectionPage_Start}};
    for (const auto &s : starts)
        EXPECT_EQ(int(b.LineTypeArray[size_t(s[0])]), s[1]) << s[0];
    // The lone "$" counts as content, so this line continues the voice section instead of being an
    // empty line.
    EXPECT_EQ(b.LineTypeArray[20], altSectionVoice_Continue);
    for (int i : {0, 1, 2, 4, 5, 7, 8, 17, 18, 21, 22, 24, 25, 27, 28, 30, 31})
        EXPECT_EQ(b.LineTypeArray[size_t(i)], altEmptyOrComment) << i;
    EXPECT_EQ(b.GetSectionLineIndexRange(astPage), TQvRange::Create(29, 3));
    EXPECT_FALSE(b.NoKeyWord());
    EXPECT_TRUE(b.Section_Lyrics.VerseBuffer.empty());
}

TEST_F(ABCBufferTest, SectionNamesOfRawLines)
{
    EXPECT_EQ(TVyx4ABCBuffer::GetSectionName(QStringLiteral(".Voice 1 2")), QStringLiteral(".Voice"));
    EXPECT_EQ(TVyx4ABCBuffer::GetSectionName(QStringLiteral(".Page")), QStringLiteral(".Page"));
    EXPECT_EQ(TVyx4ABCBuffer::GetSectionName(QStringLiteral(".Pg")), QString());
    EXPECT_EQ(TVyx4ABCBuffer::GetSectionName(QStringLiteral(" .Voice")), QString());
    // The name is not matched against the known sections: reading stops at '=' and returns
    // ".Voice2x". The name must start the raw line, so a leading space gives an empty result.
    EXPECT_EQ(TVyx4ABCBuffer::GetSectionName(QStringLiteral(".Voice2x=")), QStringLiteral(".Voice2x"));
}

TEST_F(ABCBufferTest, TemplatesKeepOptionsAndFontsAndEmptyTheRest)
{
    // Covers what has to change: a lower-case ".title", a ".Voice" with text behind it, and a
    // title section in which only the LinePos line is to survive.
    const QStringList lines = {
        "// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************",
        ".Options", "Paper = 200", "", ".Fonts", "Title = 黑体, 7.00",
        ".title", "Title = 茉莉花", "LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0", "",
        ".Voice 1 2", "1 2 3 4 | $", ".Words", "W1:", "好 一 朵", ".Attachments", "Text@1,1(-2.50,0.00) = x",
        ".Page", "Memo@1,0.00,0.00 = 50, Memo1, AlignLeft, False, x"};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.@vyxabc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(KvEncodeUtf16LEWithBOM(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // Closed before the call below, which opens the file by its path and needs the written bytes
    // on disk.
    f.close();

    // Options and fonts come through line for line. The other sections are reduced to their
    // standard name and blank lines, except that the title keeps LinePos and the voice gets " $".
    const QStringList expected = {
        "// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************",
        ".Options", "Paper = 200", "", ".Fonts", "Title = 黑体, 7.00",
        ".Title", "LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0", "", "",
        ".Voice", " $", "", "", ".Words", "", "", ".Attachments", "", "", ".Page", "", ""};
    EXPECT_EQ(TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(path), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // The same template as UTF-8 without a byte-order mark, with LF line ends.
    const QString path8 = dir.filePath(QStringLiteral("u.@vyxabc"));
    QFile f8(path8);
    ASSERT_TRUE(f8.open(QIODevice::WriteOnly));
    // This text also lacks a final line break, yet the result is the same and ends in CR LF.
    f8.write(lines.join(QLatin1Char('\n')).toUtf8());
    f8.close();
    EXPECT_EQ(TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(path8), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // A template that cannot be found falls back to the built-in empty document.
    EXPECT_EQ(TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(dir.filePath(QStringLiteral("missing"))),
              TVyx4ABCBuffer::CreateEmptyDoc());
}

TEST_F(ABCBufferTest, ClearSectionOfRawLines)
{
    QStringList lines = {".Title", "Title = x", "", ".Voice", "1 2", ".Words"};
    EXPECT_EQ(TVyx4ABCBuffer::GetSectionLineRange(lines, astVoice), TQvRange::Create(3, 2));
    EXPECT_EQ(TVyx4ABCBuffer::GetTextOfTitleLinePos(lines), QString());
    EXPECT_TRUE(TVyx4ABCBuffer::ClearSection(lines, astTitle));
    // The list is edited in place and may change length. The title had two lines below its name
    // and now has three blank ones, so .Voice moves from index 3 to 4 and a range taken earlier no
    // longer fits.
    EXPECT_EQ(lines, (QStringList{".Title", "", "", "", ".Voice", "1 2", ".Words"}));
    // Returns false when the section does not occur in the list.
    EXPECT_FALSE(TVyx4ABCBuffer::ClearSection(lines, astPage));
}

} // namespace
