// Lyric verses in the score model: verses of the ".Words" section becoming lyric symbols
// on their notes (relative and absolute starts, failures, the end of a song, verse
// numbers), the verse queries, the search for a lyric's next note, the widening of
// colliding lyrics, the verse rows under a line with compound verses moved to the middle
// row, and the overlays.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/ModelTestSymbols.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <limits>

namespace {

using Ints = std::vector<int32_t>;

// Compiles to a symbol of its own inside a voice line, so it takes a basic index: in "1 2 | $(...)
// 3 4 |" the barline is 2, this symbol 3 and the note 3 stands at index 4.
const char *const LyricsNewSong = "$(False,0,1,False,False,True)";

// Tests compile a small document and then read Model through two index spaces. A basic index
// counts the symbols of the voice, barlines included: in "1 2 3 4 | 5 6 7 1' |" the notes are 0 to
// 3 and 5 to 8, the barlines 4 and 9. An attach index counts the lyrics hung on them, verse after
// verse. Verse buffer indexes and verse numbers are zero-based too, and differ as soon as one
// verse is written for several numbers.
class LyricVersesTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // The new-document text with its voice line and its verse lines (prefix lines and
    // word lines, each without its line end); AOptions may change the document options
    // once the ".Options" section is read.
    void Compile(const QString &AVoice, const QStringList &AWords, TVyx4SimpleBuffer::TNotifyEvent AOptions = nullptr)
    {
        // The verse lines go in by replacing the section header with itself plus the lines, so the
        // header must match exactly, line ends included; otherwise the text would compile without
        // any verses. An empty list only adds a blank line, which is how tests get a score without
        // lyrics.
        QString text = DocWithVoice(AVoice);
        text.replace(QStringLiteral("\r\n.Words\r\n"),
                     QStringLiteral("\r\n.Words\r\n") + AWords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        CompileText(text, std::move(AOptions));
        ExpectModelInvariants();
        // A fatal assertion leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(Model->BuildStatus().bLyrics);
    }

    // Lines as the line breaking makes them, replacing what the build has.
    void UseLines(const std::vector<TQvRange> &ARanges)
    {
        // Both arrays are rebuilt together and stay parallel: entry i of the first holds a line's
        // basic indexes, entry i of the second its measures. Vertical offsets are not worked out
        // here; a test that needs rows has to call the layout steps afterwards.
        Model->LineInfoArray.clear();
        Model->LineRangeArray.clear();
        for (const TQvRange &r : ARanges) {
            TrecVyx4LineInfoItem line;
            line.BasicIndexRange = r;
            line.MeasureIndexRange = Model->GetMeasureRangeFromBasicIndexRange(r);
            line.bWithReturn = Model->Basic_IsReturn(r.GetEndIndex());
            Model->LineInfoArray.push_back(line);
            Model->LineRangeArray.push_back(line.MeasureIndexRange);
        }
    }

    // The verse rows of a score that fits one line: the build's when it broke lines,
    // else those of one hand-made line over the whole score.
    void LayOutRowsOnOneLine()
    {
        // Lines from the build already carry their offsets, so they are left alone.
        if (Model->GetLinesCount() > 0)
            return;
        // The order matters. The symbols' top and bottom come first, the first row is placed from
        // that bottom, and only then can the lyrics be moved to their rows.
        UseLines({TQvRange::Create(0, Model->Basic_GetCount())});
        Model->LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
        Model->LineInfoArray_Get_VertOffset_FirstLyricLine();
        Model->AdjustLyricsVertPos();
    }

    // The lookup returns null for an index outside the buffer, and the result is dereferenced
    // unchecked, so pass only verses the compiled text really has.
    const TrecVyx4ABCParseInfo_Lyrics_Verse &Verse(int32_t v) const
    {
        return *Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    }
    const TVyx4SymbolLyric *Lyric(int32_t k) const { return Symbol_As<TVyx4SymbolLyric>(Model->Attach_GetSymbol(k)); }
    float OffsetY(int32_t k) const { return Model->Attach_GetOffset(k).Y; }
    // The notes of a verse's lyrics in order.
    Ints VerseNotes(int32_t v) const
    {
        // A verse that could not be placed has an invalid attach range and gives an empty list.
        // GetEndIndex is the last index itself, hence the "<=" in the loop.
        Ints notes;
        const TQvRange r = Verse(v).AttachIndexRange;
        for (int32_t k = r.StartIndex; r.IsNonEmpty() && k <= r.GetEndIndex(); ++k)
            notes.push_back(Model->Attach_GetBasicIndex(k));
        return notes;
    }
    // Read from the document options at each call, so call it after Compile, which may change
    // them.
    static float RowSpacing() { return DocOptions().GetLyricTextLineTotalSpacing(); }
};

// ---------------------------------------------------------------------------------
// Creation

TEST_F(LyricVersesTest, ARelativeVerseStartsAtTheNoteReachedFromTheLastLyricBefore)
{
    // Verse 2 counts one barline on from the last note of verse 1; verse 3 starts at the
    // second note of measure 2.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1:"), kvtest::U("天 地 人"), QStringLiteral("W2|:"), kvtest::U("春 夏"),
             QStringLiteral("W3@2,2:"), kvtest::U("山 水")});
    // Verse 2's single "|" leads from note 2, the last of verse 1, over the barline at 4 to note
    // 5. Verse 3 counts from the start of the score: measure 2, note 2 is index 6.
    ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 3);
    EXPECT_EQ(VerseNotes(0), (Ints{0, 1, 2}));
    EXPECT_EQ(VerseNotes(1), (Ints{5, 6}));
    EXPECT_EQ(VerseNotes(2), (Ints{6, 7}));
    // Create takes a start and a count, Create2 a start and a last index. The lyrics of a verse
    // lie side by side in the attach buffer: 0 to 2, then 3 and 4, then 5 and 6.
    EXPECT_EQ(Verse(0).AttachIndexRange, TQvRange::Create(0, 3));
    EXPECT_EQ(Verse(1).AttachIndexRange, TQvRange::Create(3, 2));
    EXPECT_EQ(Verse(2).AttachIndexRange, TQvRange::Create(5, 2));
    EXPECT_EQ(Verse(0).FromBasicIndex, 0);
    EXPECT_EQ(Verse(1).FromBasicIndex, 5);
    EXPECT_EQ(Verse(2).FromBasicIndex, 6);

    // Each symbol knows its verse, its place there and whether it opens the verse.
    for (int32_t k = 0; k < Model->Attach_GetCount(); ++k) {
        ASSERT_NE(Lyric(k), nullptr) << k;
        int32_t v = -1, pos = -1;
        ASSERT_TRUE(Model->Lyric_GetVerseIndexAndBufferPosFromAttachIndex(k, v, pos));
        EXPECT_EQ(k, Verse(v).AttachIndexRange.StartIndex + pos);
        EXPECT_EQ(Model->Attach_GetSymbol(k)->CalcInfo.bIsLyricVerseStart, pos == 0) << k;
        // Addresses are compared, not contents: the lookup has to lead to the entry in the verse's
        // own array. Attach index 4, for example, is position 1 of verse buffer 1.
        EXPECT_EQ(Model->Lyric_GetParseInfoPtrFromAttachIndex(k), &Verse(v).LyricsArray[size_t(pos)]);
        EXPECT_EQ(Lyric(k)->SymbolRec.Data, Verse(v).LyricsArray[size_t(pos)].Text.Data);
    }
    // Note 6 carries a lyric of verse 2 and one of verse 3, in that order.
    EXPECT_EQ(Model->Basic_GetSymbol(6)->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray, (TVyx4AttachIndexArray{4, 5}));
    // Only the symbols that carry lyrics hold attachment groups: the lyrics themselves and the
    // notes and barlines without any hold none.
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
        EXPECT_EQ(Model->Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo_IfAny() != nullptr,
                  Model->Basic_GetSymbol(i)->WithLyric())
            << i;
    for (int32_t k = 0; k < Model->Attach_GetCount(); ++k)
        EXPECT_EQ(Model->Attach_GetSymbol(k)->CalcInfo.AttachmentsInfo_IfAny(), nullptr) << k;
    // Verses hang a row apart: their offsets differ by the lyric row spacing.
    EXPECT_NEAR(OffsetY(4) - OffsetY(1), RowSpacing(), 1e-4);
    // Attach indexes 4 and 5 hang on the same note 6, so this row step is what keeps the two words
    // from being drawn over each other.
    EXPECT_NEAR(OffsetY(5) - OffsetY(4), RowSpacing(), 1e-4);
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
    EXPECT_TRUE(Model->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray.empty());
}

// A relative start needs the last lyric of the verse before it. Measure 9 does not exist, so verse
// 1 places nothing and verse 2 has nowhere to count from, while verse 3 finds its note without
// either.
TEST_F(LyricVersesTest, AFailedVerseFailsTheRelativeOneAfterItButNotAnAbsoluteOne)
{
    Compile(QStringLiteral("1 2 | 3 4 |"), {QStringLiteral("W1@9,1:"), kvtest::U("天 地"), QStringLiteral("W2|:"),
                                            kvtest::U("人"), QStringLiteral("W3@1,2:"), kvtest::U("和 春")});
    for (int32_t v : {0, 1}) {
        EXPECT_FALSE(Verse(v).AttachIndexRange.IsValid()) << v;
        EXPECT_EQ(Verse(v).FromBasicIndex, -1) << v;
        EXPECT_EQ(Model->Lyric_GetBasicIndexOfVerseStart(v), -1) << v;
        EXPECT_FALSE(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsValid()) << v;
    }
    // Measure 1, note 2 is index 1; the second word passes the barline at 2 and lands on note 3.
    EXPECT_EQ(VerseNotes(2), (Ints{1, 3}));
    EXPECT_EQ(Model->Attach_GetCount(), 2);
    // The verse rows count every sound verse, placed or not.
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
}

// Words left over when the notes run out are dropped; they do not run on into the next song.
TEST_F(LyricVersesTest, AVerseStopsAtTheLastNoteOfItsSongOrOfTheScore)
{
    Compile(QStringLiteral("1 2 | ") + QString::fromLatin1(LyricsNewSong) + QStringLiteral(" 3 4 |"),
            {QStringLiteral("W1:"), kvtest::U("天 地 人 和"), QStringLiteral("W2@2,1:"), kvtest::U("春 夏 秋")});
    // Four words meet two notes in the first song, so the last two words get no lyric.
    EXPECT_EQ(VerseNotes(0), (Ints{0, 1}));
    // The new-song symbol holds index 3, so measure 2 starts with the note at 4. The third word
    // finds no note after 5.
    EXPECT_EQ(VerseNotes(1), (Ints{4, 5}));
    EXPECT_EQ(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(1), TQvRange::Create2(4, 5));
}

TEST_F(LyricVersesTest, EachWordStandsWhereItsSkipMarksLeadFromTheWordBefore)
{
    // Notes at 0 1 2 3 | 5 6 7 8 | 10 11 |: skipped notes ("/"), barlines ("|"), both, and
    // a skip past the last note, which ends the verse there.
    const struct
    {
        // Marks behind a word say how to reach the next one. From note 0 a "/" passes note 1 and
        // gives 2; from there "//" passes 3 and 5 and gives 6. With "|/" after note 1, the barline
        // leads to 5 and the slash one note on, to 6. Marks behind the last word have no effect.
        // Nine slashes after note 1 run past the eight notes left, and three barlines leave no
        // note behind them.
        const char *words;
        Ints notes;
    } cases[] = {
        {"天 地 人", {0, 1, 2}},
        {"天/ 地// 人", {0, 2, 6}},
        {"天| 地 人||", {0, 5, 6}},
        {"天 地|/ 人 和", {0, 1, 6, 7}},
        {"天 地///////// 人", {0, 1}},
        {"天||| 地", {0}},
    };
    for (const auto &c : cases) {
        Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' | 2 3 |"), {QStringLiteral("W1:"), kvtest::U(c.words)});
        EXPECT_EQ(VerseNotes(0), c.notes) << c.words;
        // Each move is the one the horizontal location of the word's skip marks gives.
        const Ints notes = VerseNotes(0);
        // The first note comes from the verse's start, not from a mark, so the comparison begins
        // at the second word and uses the marks of the word before it.
        for (size_t i = 1; i < notes.size(); ++i)
            EXPECT_EQ(notes[i], Model->GetBasicIndexFromHorzLocation(
                                    Verse(0).LyricsArray[i - 1].RightLocation.ToHorzLocation(), notes[i - 1]))
                << c.words << " " << i;
    }
}

// The start has to be a note. When it resolves to another symbol, the verse fails as a whole and
// does not slide on to the next note.
TEST_F(LyricVersesTest, AVerseThatDoesNotStartOnANoteMakesNothing)
{
    // "@@3" names the barline; a verse without words is no verse either.
    Compile(QStringLiteral("1 2 | 3"), {QStringLiteral("W1@@3:"), kvtest::U("天 地"), QStringLiteral("W2:")});
    EXPECT_EQ(Model->Attach_GetCount(), 0);
    EXPECT_FALSE(Verse(0).AttachIndexRange.IsValid());
    EXPECT_EQ(Verse(0).FromBasicIndex, -1);
    // Verse 1 has words and is counted although it was not placed; verse 2 has none and is not.
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 1);
    EXPECT_FALSE(Model->Basic_GetSymbol(0)->WithLyric());
}

TEST_F(LyricVersesTest, TheFirstLyricShowsTheVerseNumbers)
{
    // Each prefix is compiled on its own, with the label expected on the first lyric.
    struct Case
    {
        const char *prefix;
        const char *text;
    };
    // The number after the dash is how many verses share the words, not the last verse: "W2-3"
    // starts at verse 2 and spans three, giving "2-4.". Two verses are listed one by one, three
    // are joined by a dash. Without the "True" in brackets no number is shown.
    const Case cases[] = {{"W1(True)@1,1:", "1."},
                          {"W1-2(True)@1,1:", "1.2."},
                          {"W1-3(True)@1,1:", "1-3."},
                          {"W2-3(True)@1,1:", "2-4."},
                          {"W1:", ""}};
    for (const Case &c : cases) {
        Compile(QStringLiteral("1 2 |"), {QString::fromLatin1(c.prefix), kvtest::U("天 地")});
        ASSERT_EQ(Model->Attach_GetCount(), 2) << c.prefix;
        EXPECT_EQ(Lyric(0)->SymbolRec.VerseNumberText, QString::fromLatin1(c.text)) << c.prefix;
        // Later lyrics of the verse carry no label, so the number is drawn once.
        EXPECT_TRUE(Lyric(1)->SymbolRec.VerseNumberText.isEmpty()) << c.prefix;
    }
}

// Nine verses counted on from 2147483647 would pass the range of int32_t. The total must stop at
// the largest value and not wrap round to a negative one.
TEST_F(LyricVersesTest, VerseNumbersNearThe32BitLimitCountAtTheLimit)
{
    Compile(QStringLiteral("1 2 |"), {QStringLiteral("W2147483647-9:"), kvtest::U("天 地")});
    ASSERT_EQ(Model->Attach_GetCount(), 2);
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, std::numeric_limits<int32_t>::max());
    LayOutRowsOnOneLine();
    // The row offset grows with the verse number, so a number that had wrapped to a negative one
    // would show up here as an offset that is not positive.
    EXPECT_GT(OffsetY(0), 0.0f);
}

// Two sources meet in one lyric: the scale 0.80 is taken from the verse prefix, the compression
// type from the document options. The options are set in the callback because the lyric symbols
// are made during the build.
TEST_F(LyricVersesTest, TheDocumentDecidesTheCompressionOfEveryLyric)
{
    Compile(QStringLiteral("1 2 |"), {QStringLiteral("W1@1,1(True,Lyric,0.80,0):"), kvtest::U("天 地")},
            [](TVyx4SimpleBuffer *) { DocOptions().Param_Lyric.CompressType = lctCompressX; });
    ASSERT_EQ(Model->Attach_GetCount(), 2);
    EXPECT_EQ(Lyric(0)->SymbolRec.ExtraData.CompressType, lctCompressX);
    EXPECT_NEAR(Lyric(0)->SymbolRec.ExtraData.Scale, 0.8f, 1e-6);
}

// Both models read the same Doc, so links left from the first build must not leak into the second:
// the placed verse begins at attach index 0 again and the failed one stays without a range.
TEST_F(LyricVersesTest, RebuildingFromTheSameDocumentGivesTheSameLinks)
{
    Compile(QStringLiteral("1 2 3 |"),
            {QStringLiteral("W1@9,1:"), kvtest::U("天"), QStringLiteral("W2@1,2:"), kvtest::U("地 人")});
    // Kept as a copy because the assignment below destroys the model it was read from.
    const TQvRange first = Verse(1).AttachIndexRange;
    // A second model of the same parsed document starts its verses afresh.
    Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
    EXPECT_EQ(Verse(1).AttachIndexRange, first);
    EXPECT_FALSE(Verse(0).AttachIndexRange.IsValid());
    EXPECT_EQ(Model->Attach_GetCount(), 2);
}

// Hiding a note neither takes it out of the run of lyric notes nor passes its hide level on: the
// first word still hangs on note 0 and stays visible itself.
TEST_F(LyricVersesTest, AHiddenNotesLyricKeepsItsOwnHideLevel)
{
    Compile(QStringLiteral("1{C:0,None} 2"), {QStringLiteral("W1:"), kvtest::U("天 地")});
    ASSERT_TRUE(Model->Basic_IsHided(0));
    ASSERT_EQ(Model->Attach_GetCount(), 2);
    EXPECT_EQ(Model->Attach_GetSymbol(0)->HideLevel(), shlNone);
}

// ---------------------------------------------------------------------------------
// Verse queries

TEST_F(LyricVersesTest, VerseSetsByStartNoteAndByCoveredIndex)
{
    // Verse buffers 0, 1 and 2 cover notes 0 to 2, 5 to 6 and 6 to 7, so note 6 belongs to two
    // verses.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1:"), kvtest::U("天 地 人"), QStringLiteral("W2|:"), kvtest::U("春 夏"),
             QStringLiteral("W3@2,2:"), kvtest::U("山 水")});
    // One array serves all the queries, which also checks that each of them replaces the old
    // content: the empty results follow on filled ones.
    Ints a;
    Model->Lyric_GetVerseArrayFromStartNote(5, a);
    EXPECT_EQ(a, Ints{1});
    // Verse buffer 1 has a lyric here as well, but it began at note 5 and does not count as
    // starting.
    Model->Lyric_GetVerseArrayFromStartNote(6, a);
    EXPECT_EQ(a, Ints{2});
    Model->Lyric_GetVerseArrayFromStartNote(1, a); // lyrics, but no verse starts there
    EXPECT_TRUE(a.empty());
    Model->Lyric_GetVerseArrayFromStartNote(4, a); // the barline
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(Model->Lyric_GetVerseCountFromStartNote(0), 1);
    // Here being covered is enough, so both verses are found, in buffer order.
    Model->Lyric_GetVerseArray_IncludeBasicIndex(6, a);
    EXPECT_EQ(a, (Ints{1, 2}));
    Model->Lyric_GetVerseArray_IncludeBasicIndex(4, a);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(Model->Lyric_GetVerseCount_IncludeBasicIndex(2), 1);
    EXPECT_EQ(Model->Lyric_GetVerseCount_IncludeBasicIndex(-1), 0);

    // The second argument filters by zero-based verse number; -1 lets every number through.
    Model->Lyric_GetVerseArray(TQvRange::Create(0, Model->Basic_GetCount()), -1, a);
    EXPECT_EQ(a, (Ints{0, 1, 2}));
    Model->Lyric_GetVerseArray(TQvRange::Create(0, Model->Basic_GetCount()), 1, a);
    EXPECT_EQ(a, Ints{1});
    // Touching is enough: the range 3 to 5 holds only the first of the verse's two notes.
    Model->Lyric_GetVerseArray(TQvRange::Create2(3, 5), -1, a);
    EXPECT_EQ(a, Ints{1});
    Model->Lyric_GetVerseArray(TQvRange::Invalid(), -1, a);
    EXPECT_TRUE(a.empty());

    // Verse number ranges are a zero-based start and a count, so "W3" gives start 2, count 1.
    EXPECT_EQ(Model->Lyric_GetVerseNumberRangeFromVerseBufferIndex(2), TQvRange::Create(2, 1));
    EXPECT_EQ(Model->Lyric_GetVerseNumberRangeFromAttachIndex(3), TQvRange::Create(1, 1));
    // Indexes outside the buffers are answered with an invalid range, null or -1, so callers can
    // ask first and check the answer.
    EXPECT_FALSE(Model->Lyric_GetVerseNumberRangeFromVerseBufferIndex(7).IsValid());
    EXPECT_EQ(Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(-1), nullptr);
    EXPECT_EQ(Model->Lyric_GetVerseBufferIndexFromAttachIndex(99), -1);
}

TEST_F(LyricVersesTest, VersesAgainstNotesAndTheRowsARangeNeeds)
{
    // Verse 1 (for verses 1 and 2) on notes 0 to 2, verse 2 (for verse 3) on 5 and 6.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1-2:"), kvtest::U("天 地 人"), QStringLiteral("W3@2,1:"), kvtest::U("春 夏")});
    const TQvRange all = TQvRange::Create(0, Model->Basic_GetCount());
    // Verse numbers are counted, not verse texts: "W1-2" gives two and "W3" one.
    EXPECT_EQ(Model->GetLyricVerseCountFromBasicIndexRange(all), 3);
    // Only "W3" meets these notes. The answer is 1 although its number is the third, so this is
    // not the index of the lowest row.
    EXPECT_EQ(Model->GetLyricVerseCountFromBasicIndexRange(TQvRange::Create2(3, 9)), 1);
    EXPECT_EQ(Model->GetLyricVerseCountFromBasicIndexRange(TQvRange::Create2(3, 4)), 0);
    EXPECT_EQ(Model->Lyric_GetVerseNumberRange(), TQvRange::Create(0, 3));
    EXPECT_FALSE(Model->Lyric_GetVerseNumberRange(TQvRange::Invalid()).IsValid());

    Ints a;
    // The note itself counts as reached: asking from 1 loses the verse that starts at 0, asking
    // from 0 finds it.
    Model->Lyric_GetVerseArray_AfterNote(1, -1, a);
    EXPECT_EQ(a, Ints{1});
    // The filter 1 means the second verse number, which "W1-2" covers; "W3" has number 2 and is
    // left out.
    Model->Lyric_GetVerseArray_AfterNote(0, 1, a);
    EXPECT_EQ(a, Ints{0});
    Model->Lyric_GetVerseArray_AfterNote(99, -1, a);
    EXPECT_TRUE(a.empty());
    Model->Lyric_GetVerseArray_IncludedByBasicIndexRange(TQvRange::Create2(0, 6), a);
    EXPECT_EQ(a, (Ints{0, 1}));
    // Verse buffer 0 begins at note 0, so a range from 1 cuts it and it no longer counts as
    // included.
    Model->Lyric_GetVerseArray_IncludedByBasicIndexRange(TQvRange::Create2(1, 6), a);
    EXPECT_EQ(a, Ints{1});
    // A range reaching past the score finds nothing; it is not shortened to fit.
    Model->Lyric_GetVerseArray_IncludedByBasicIndexRange(TQvRange::Create2(1, 60), a);
    EXPECT_TRUE(a.empty());

    // The answer is an attach index, again with the given note included. The verse's last lyric is
    // on note 2, so from note 3 there is none.
    EXPECT_EQ(Model->Lyric_GetFirstLyricAfterNote(0, 1), 1);
    EXPECT_EQ(Model->Lyric_GetFirstLyricAfterNote(0, 3), -1);
    EXPECT_EQ(Model->Lyric_GetFirstLyricAfterNote(1, 0), 3);
    int32_t v = -1;
    EXPECT_TRUE(Model->Lyric_IsVerseStart_FromAttachIndex(3, v));
    EXPECT_EQ(v, 1);
    // The verse index is filled in even when the answer is false, as long as the lyric exists.
    // Only an attach index outside the buffer sets it to -1.
    EXPECT_FALSE(Model->Lyric_IsVerseStart_FromAttachIndex(4, v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(Model->Lyric_IsVerseStart_FromAttachIndex(9, v));
    EXPECT_EQ(v, -1);
    int32_t verses = 0, lyrics = 0;
    Model->Lyric_GetInfo(verses, lyrics);
    EXPECT_EQ(verses, 2);
    EXPECT_EQ(lyrics, 5);
    EXPECT_EQ(Model->Lyric_GetPureLyricData(4).Text, kvtest::U("夏"));
    // Five lyrics end at attach index 4, so 5 is past the last one and gives plain data without an
    // underline.
    EXPECT_FALSE(Model->Lyric_GetPureLyricData(5).IsWithUnderline());

    // Verse 1 covers notes 5 and 6.
    struct Case
    {
        // The queries run while the array is being filled, the expected refusals negated, so every
        // result should be true; the name tells which one was not.
        const char *name;
        bool result;
    };
    // These ranges lie directly before, on and directly after the verse, so an error of one index
    // at either end shows.
    const TQvRange before = TQvRange::Create2(0, 4), inside = TQvRange::Create2(5, 6), after = TQvRange::Create2(7, 9);
    const Case cases[] = {
        {"starts at 5", Model->Lyric_VerseIsStartFromBasicIndex(1, 5)},
        {"does not start at 6", !Model->Lyric_VerseIsStartFromBasicIndex(1, 6)},
        {"holds 6", Model->Lyric_VerseIsIncludeBasicIndex(1, 6)},
        {"does not hold 7", !Model->Lyric_VerseIsIncludeBasicIndex(1, 7)},
        {"holds 5-6", Model->Lyric_VerseIsIncludeBasicIndexRange(1, inside)},
        {"does not hold 4-6", !Model->Lyric_VerseIsIncludeBasicIndexRange(1, TQvRange::Create2(4, 6))},
        {"after 4", Model->Lyric_VerseIsAfterBasicIndex(1, 4)},
        {"not after 5", !Model->Lyric_VerseIsAfterBasicIndex(1, 5)},
        {"after 0-4", Model->Lyric_VerseIsAfterBasicIndexRange(1, before)},
        {"before 7", Model->Lyric_VerseIsBeforeBasicIndex(1, 7)},
        {"not before 6", !Model->Lyric_VerseIsBeforeBasicIndex(1, 6)},
        {"before 7-9", Model->Lyric_VerseIsBeforeBasicIndexRange(1, after)},
        {"not before an empty range", !Model->Lyric_VerseIsBeforeBasicIndexRange(1, TQvRange::Create(8, 0))},
        {"meets 6-9", Model->Lyric_VerseIntersectsWithBasicIndexRange(1, TQvRange::Create2(6, 9))},
        {"misses 7-9", !Model->Lyric_VerseIntersectsWithBasicIndexRange(1, after)},
        {"not past the buffer", !Model->Lyric_VerseIntersectsWithBasicIndexRange(1, TQvRange::Create2(6, 90))},
        {"no verse 5", !Model->Lyric_VerseIsIncludeBasicIndex(5, 6)},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.result) << c.name;
}

TEST_F(LyricVersesTest, AVersesLyricOnANoteAndItsNeighbours)
{
    // The two word lines form one verse. The slash skips note 1, and the "|" that ends the first
    // line still applies to the first word of the second, carrying it over the barline to note 5.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), {QStringLiteral("W1:"), kvtest::U("天/ 地 人|"), kvtest::U("和")});
    ASSERT_EQ(VerseNotes(0), (Ints{0, 2, 3, 5}));
    // The arguments are a verse buffer index and a basic index, the result an attach index: the
    // lyric on note 2 is the verse's second, index 1.
    EXPECT_EQ(Model->Lyric_Find(0, 2), 1);
    EXPECT_EQ(Model->Lyric_Find(0, 1), -1);
    // Both neighbour searches leave out the given index itself, and it need not carry a lyric:
    // from the empty note 1 the lyric before is that of note 0, from the barline at 4 the one
    // after is that of note 5.
    EXPECT_EQ(Model->Lyric_FindPrev(0, 2), 0);
    EXPECT_EQ(Model->Lyric_FindPrev(0, 1), 0);
    EXPECT_EQ(Model->Lyric_FindPrev(0, 0), -1);
    EXPECT_EQ(Model->Lyric_FindNext(0, 3), 3);
    EXPECT_EQ(Model->Lyric_FindNext(0, 4), 3);
    EXPECT_EQ(Model->Lyric_FindNext(0, 5), -1);
    EXPECT_EQ(Model->Lyric_Find(1, 2), -1);
}

TEST_F(LyricVersesTest, AVersesPartOnALine)
{
    // Measure 1, note 3 is index 2, so the five words fall on 2 and 3 before the line break and on
    // 5, 6 and 7 after it.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1@1,3:"), kvtest::U("天 地 人 和 春"), QStringLiteral("W2@2,2:"), kvtest::U("山")});
    UseLines({TQvRange::Create2(0, 4), TQvRange::Create2(5, 9)});
    TQvRange basic, attach, pos;
    // The three outputs describe the same lyrics as basic indexes, attach indexes and places
    // within the verse. The last two agree here only because this verse comes first in the attach
    // buffer.
    ASSERT_TRUE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 0, basic, attach, pos));
    EXPECT_EQ(basic, TQvRange::Create2(2, 3));
    EXPECT_EQ(attach, TQvRange::Create2(0, 1));
    EXPECT_EQ(pos, TQvRange::Create2(0, 1));
    ASSERT_TRUE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 1, basic, attach, pos));
    EXPECT_EQ(basic, TQvRange::Create2(5, 7));
    EXPECT_EQ(attach, TQvRange::Create2(2, 4));
    EXPECT_EQ(pos, TQvRange::Create2(2, 4));
    // The verse's only word is on note 6, in the other line. The ranges left from the call before
    // must be made invalid.
    EXPECT_FALSE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(1, 0, basic, attach, pos));
    EXPECT_FALSE(basic.IsValid());
    EXPECT_FALSE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 2, basic, attach, pos));
    EXPECT_FALSE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(5, 0, basic, attach, pos));
    EXPECT_TRUE(Model->Lyric_BasicIndexRangeIsIncludeVerse(TQvRange::Create2(2, 9), 0));
    // The verse starts at note 2, so a range from 3 does not hold all of it.
    EXPECT_FALSE(Model->Lyric_BasicIndexRangeIsIncludeVerse(TQvRange::Create2(3, 9), 0));
}

// ---------------------------------------------------------------------------------
// The next note of a lyric

TEST_F(LyricVersesTest, TheNextLyricNoteSkipsTiesSlursAccompanimentAndRests)
{
    // A compiled voice, the basic index to search from, the index expected and how many notes or
    // rests were passed on the way.
    struct Case
    {
        const char *voice;
        int32_t from;
        int32_t next;
        int32_t skipped;
    };
    // The skip count leaves out symbols that are neither notes nor rests. In "(1 2) 0 | 3" the
    // slurred 2 and the rest make two, the barline none, and the next note is index 4. In "1 ( 2 3
    // ) 4" the spaced brackets take indexes 1 and 4, so the next note is 5, yet only 2 and 3 are
    // counted.
    const Case cases[] = {
        {"1 2 3", 0, 1, 0},        {"(1 2 3) 4", 0, 3, 2}, // a slur
        {"(1 1) 2", 0, 2, 1},                              // a tie
        {"{(3}1 2 3) 4", 0, 1, 0},                         // a tuplet is no reason to skip
        {"1 0 0 5", 0, 3, 2},                              // a run of rests
        {"1 ( 2 3 ) 4", 0, 5, 2},                          // an accompaniment span
        {"(1 2) 0 | 3", 0, 4, 2},                          // a slur, then a rest
        {"1 | 2", 1, -1, 0},                               // not from a note
        {"1 2", 1, -1, 0},                                 // nothing after the last note
        {"1 (2 3) 4", 0, 1, 0},                            // a slur that starts later
    };
    for (const Case &c : cases) {
        Compile(QString::fromLatin1(c.voice), {});
        // Starts at a value no case expects, so a search that fails without setting it to 0 is
        // noticed.
        int32_t skipped = -7;
        EXPECT_EQ(Model->FindNextLyricPos(c.from, true, skipped), c.next) << c.voice;
        EXPECT_EQ(skipped, c.skipped) << c.voice;
    }
}

// ---------------------------------------------------------------------------------
// Widening colliding lyrics

// Stand-in lyrics with given boxes (mm, relative to their notes) on a compiled score.
class LyricWideningTest : public LyricVersesTest
{
protected:
    // ALeft and ARight are the edges of the box, not a position and a width. A negative left edge
    // reaches back over the symbols before the note.
    void AddLyric(int32_t ANote, float ALeft, float ARight)
    {
        TrecVyx4AttachBufferItem item;
        item.Initialize(ANote);
        item.Symbol = kvtest::MakeTestSymbol(sbstLyric, TGPRectF(ALeft, 0.0f, ARight - ALeft, 3.0f));
        ASSERT_GE(Model->Attach_AddItem(std::move(item)), 0);
    }
    TVyx4Symbol *S(int32_t i) const { return Model->Basic_GetSymbol(i); }
};

TEST_F(LyricWideningTest, TheSymbolBeforeTheSecondLyricNoteTakesTheMissingWidth)
{
    // The score is compiled afresh for each case, so a width gained in one does not carry over to
    // the next.
    struct Case
    {
        const char *name;
        float gap;
        float widened; // the symbol before the second lyric note, after widening
    };
    // 5 mm between the notes, lyrics reaching 4 mm right of the first and 2 mm left of
    // the second: with a 1 mm gap 2 mm are missing (1 + 4 + 2 - 5), without one 1 mm.
    const Case cases[] = {{"gap", 1.0f, 3.0f + 2.0f}, {"no gap", 0.0f, 3.0f + 1.0f}};
    for (const Case &c : cases) {
        Compile(QStringLiteral("1 2 3 |"), {});
        // Set after the build, so only the direct call below works with this gap. The same goes
        // for the widths given by hand.
        DocOptions().Param_Lyric.GapBetweenLyrics = c.gap;
        S(0)->SetAW(2.0f);
        S(1)->SetAW(3.0f);
        AddLyric(0, -1.0f, 4.0f);
        AddLyric(2, -2.0f, 1.0f);
        // The result tells whether anything was widened. A second pass must return false, or
        // repeated layouts would stretch the score further each time.
        EXPECT_TRUE(Model->Lyric_CheckAllOcupy()) << c.name;
        EXPECT_NEAR(S(0)->AW(), 2.0f, 1e-4) << c.name;
        EXPECT_NEAR(S(1)->AW(), c.widened, 1e-4) << c.name;
        // Once wide enough, nothing more changes.
        EXPECT_FALSE(Model->Lyric_CheckAllOcupy()) << c.name;
        EXPECT_NEAR(S(1)->AW(), c.widened, 1e-4) << c.name;
    }
}

// A return ends the line, so the two notes stand on different lines and their lyrics cannot
// collide, however wide they are.
TEST_F(LyricWideningTest, LyricsOnBothSidesOfAReturnNeverMeet)
{
    Compile(QStringLiteral("1 $ | 2 |"), {});
    DocOptions().Param_Lyric.GapBetweenLyrics = 1.0f;
    // Reaching 40 mm towards each other, these boxes would force a large widening if the return at
    // index 1 were overlooked.
    AddLyric(0, -1.0f, 40.0f);
    AddLyric(3, -40.0f, 1.0f);
    const float barline = S(2)->AW();
    EXPECT_FALSE(Model->Lyric_CheckAllOcupy());
    EXPECT_EQ(S(1)->AW(), 0.0f);
    EXPECT_EQ(S(2)->AW(), barline);
}

TEST_F(LyricWideningTest, ALockedWidthIsNotWidened)
{
    // The "{C:2}" on the first note fixes its width. It is also the symbol directly before the
    // second lyric's note, the one that would have to take the missing width.
    Compile(QStringLiteral("1{C:2} 2 3 |"), {});
    DocOptions().Param_Lyric.GapBetweenLyrics = 1.0f;
    ASSERT_TRUE(S(0)->AWCoefIsLocked());
    const float locked = S(0)->AW();
    AddLyric(0, -1.0f, 4.0f);
    AddLyric(1, -2.0f, 1.0f);
    EXPECT_FALSE(Model->Lyric_CheckAllOcupy());
    EXPECT_EQ(S(0)->AW(), locked);
    // Lyrics far enough apart need nothing.
    int32_t next = -1;
    float delta = 0.0f;
    // The check of one pair does not look at the lock: it reports what is missing, 1 + 4 + 2 less
    // the locked width. Only the pass over all lyrics leaves the symbol as it is.
    EXPECT_TRUE(Model->_Lyric_CheckOcupy(0, next, delta));
    EXPECT_EQ(next, 1);
    EXPECT_NEAR(delta, 7.0f - locked, 1e-4);
    EXPECT_FALSE(Model->_Lyric_CheckOcupy(1, next, delta)); // no lyric note after it
    EXPECT_EQ(next, -1);
    EXPECT_FALSE(Model->_Lyric_CheckOcupy(2, next, delta)); // no lyric on it
}

TEST_F(LyricVersesTest, WesternWordsKeepTheirGapApartInTheBuild)
{
    // Long words on short notes collide; the build widens the first note so that the
    // words stand the English gap apart, whatever the plain lyric gap is.
    Compile(QStringLiteral("1_ 2_ |"), {QStringLiteral("W1:"), QStringLiteral("wonderful beautiful")},
            [](TVyx4SimpleBuffer *) {
                // Set in the callback because here the build itself does the widening; after
                // Compile the values would come too late.
                DocOptions().Param_Lyric.GapBetweenLyrics = 0.5f;
                DocOptions().Param_Lyric.GapBetweenEnglishLyrics = 1.5f;
            });
    ASSERT_EQ(Model->Attach_GetCount(), 2);
    ASSERT_TRUE(Lyric(0)->IsEnglishLyric());
    const TVyx4Symbol *first = Model->Basic_GetSymbol(0);
    // The notes are neighbours, so the first one's width is the whole distance between them: the
    // gap, plus what the first word reaches to the right, plus what the second reaches to the
    // left. X is negative for a word reaching left, hence the subtraction.
    const float need = 1.5f + first->GetLyricBounds().GetRight() - Model->Basic_GetSymbol(1)->GetLyricBounds().X;
    // Makes sure that the words really ask for a wide note, so that the check below cannot be met
    // by an ordinary narrow one.
    ASSERT_GT(need, 4.0f);
    EXPECT_NEAR(first->AW(), need, 1e-3);
}

TEST_F(LyricVersesTest, OneWesternWordOnEitherNoteOrInAnyVerseTakesTheEnglishGap)
{
    // The English gap holds between two lyric notes when a Western word hangs on either
    // of them, in whichever verse.
    struct Case
    {
        // The words of each case, prefix lines included, place a Western word somewhere else in
        // the pair.
        const char *name;
        QStringList words;
    };
    const Case cases[] = {
        {"on the first note", {QStringLiteral("W1:"), QStringLiteral("wonderful ") + kvtest::U("地")}},
        {"on the second note", {QStringLiteral("W1:"), kvtest::U("天 ") + QStringLiteral("beautiful")}},
        {"in the second verse",
         {QStringLiteral("W1:"), kvtest::U("天 地"), QStringLiteral("W2:"), QStringLiteral("wonderful beautiful")}},
    };
    for (const Case &c : cases) {
        Compile(QStringLiteral("1_ 2_ |"), c.words, [](TVyx4SimpleBuffer *) {
            DocOptions().Param_Lyric.GapBetweenLyrics = 0.5f;
            DocOptions().Param_Lyric.GapBetweenEnglishLyrics = 1.5f;
        });
        const TVyx4Symbol *first = Model->Basic_GetSymbol(0);
        // The bounds belong to the notes, not to single lyrics, so in the last case they also take
        // in the long words of the second verse.
        const float need = 1.5f + first->GetLyricBounds().GetRight() - Model->Basic_GetSymbol(1)->GetLyricBounds().X;
        ASSERT_GT(need, 4.0f) << c.name;
        EXPECT_NEAR(first->AW(), need, 1e-3) << c.name;
    }
}

// The first symbol of a line has nothing before it that could be widened, so the room goes into
// its left width. Measuring the line sets that width, and measuring again must give the same
// result, not add the room once more.
TEST_F(LyricVersesTest, ALineFirstLyricReachingLeftWidensTheFirstSymbolOnEveryQuery)
{
    Compile(QStringLiteral("| 1 2 |"), {QStringLiteral("W1:"), QStringLiteral("wonderful beautiful")});
    TVyx4Symbol *barline = Model->Basic_GetSymbol(0);
    const TVyx4Symbol *note = Model->Basic_GetSymbol(1);
    // How far the word sticks out beyond the barline: a word reaching 10 mm left of its note
    // across a barline 2 mm wide would leave 8 mm.
    const float reach = -note->GetLyricBounds().X - barline->AW();
    // The compile has measured the line already; the barline's own left width is what
    // lies beyond the lyric's extra room.
    ASSERT_GT(reach, barline->LeftWidth() - barline->CalcInfo.ExtraBoundsForLyric_Left + 0.5f);
    const TQvRange all = TQvRange::Create(0, Model->Basic_GetCount());
    // The query also updates the symbol, so the widths below have to be read after it.
    const float first = Model->_GetTotalWidth_Range(all);
    EXPECT_NEAR(barline->LeftWidth(), reach, 1e-4);
    EXPECT_GT(barline->CalcInfo.ExtraBoundsForLyric_Left, 0.0f);
    EXPECT_NEAR(Model->_GetTotalWidth_Range(all), first, 1e-4);
    EXPECT_NEAR(Model->_GetTotalWidth_Range(all), first, 1e-4);
    EXPECT_NEAR(barline->LeftWidth(), reach, 1e-4);
}

// ---------------------------------------------------------------------------------
// Overlays

TEST_F(LyricVersesTest, LyricsDrawnOverEachOtherOnOneNote)
{
    // Two verses for verse 1 meet on notes 2 and 3; verse 2 stands a row lower.
    Compile(QStringLiteral("1 2 3 |"), {QStringLiteral("W1:"), kvtest::U("天 地 人"), QStringLiteral("W1@1,2:"),
                                        kvtest::U("春 夏"), QStringLiteral("W2@1,2:"), kvtest::U("秋")});
    // The attach indexes follow: 0 to 2 for the first verse, 3 and 4 for the second, 5 for the
    // single word of verse 2.
    ASSERT_EQ(VerseNotes(0), (Ints{0, 1, 2}));
    ASSERT_EQ(VerseNotes(1), (Ints{1, 2}));
    Ints a;
    // Without pages no lyric is known to stand anywhere.
    Model->LineInfoArray.clear();
    // Cleared by hand, since the build may have made lines and pages already.
    Model->PageRangeArray.clear();
    Model->Lyric_GetOverlayLyricArray(1, a);
    EXPECT_TRUE(a.empty());
    UseLines({TQvRange::Create(0, Model->Basic_GetCount())});
    Model->PageRangeArray = {TQvRange::Create(0, 1)};
    // On note 1: the lyrics of verses 1 and 2 of the first row, the shorter verse first;
    // the lyric of the second row is apart.
    Model->Lyric_GetOverlayLyricArray(1, a);
    // Asked about lyric 1, the answer includes that lyric itself. Lyric 3 comes first because its
    // verse has two words against three.
    EXPECT_EQ(a, (Ints{3, 1}));
    Model->Lyric_GetOverlayLyricArray(5, a);
    EXPECT_EQ(a, Ints{5});
    Model->Lyric_GetOverlayLyricArray(0, a);
    EXPECT_EQ(a, Ints{0});
    Model->Lyric_GetOverlayLyricArray(-1, a);
    EXPECT_TRUE(a.empty());

    std::vector<TrecVyx4RulesCheckItem_LyricOverlap> overlaps;
    // The first argument is a zero-based verse number. Neighbouring notes on which the same two
    // verses meet are joined into one entry, here notes 1 to 2.
    Model->Lyric_GetOverlayInfoArray(0, overlaps);
    ASSERT_EQ(overlaps.size(), 1u);
    EXPECT_EQ(overlaps[0].VerseIndex1, 0);
    EXPECT_EQ(overlaps[0].VerseIndex2, 1);
    EXPECT_EQ(overlaps[0].BasicIndexRange, TQvRange::Create2(1, 2));
    // Only one text is written for the second verse number, so nothing overlaps, and the entry
    // from the call before must be gone.
    Model->Lyric_GetOverlayInfoArray(1, overlaps);
    EXPECT_TRUE(overlaps.empty());
}

// ---------------------------------------------------------------------------------
// Verse rows under a line

TEST_F(LyricVersesTest, TheFirstRowHangsBelowTheSymbolsAndEachFurtherRowALineLower)
{
    Compile(QStringLiteral("1 2, 3 |"),
            {QStringLiteral("W1:"), kvtest::U("天 地 人"), QStringLiteral("W2:"), kvtest::U("春 夏 秋")});
    LayOutRowsOnOneLine();
    ASSERT_EQ(Model->GetLinesCount(), 1);
    const TrecVyx4LineInfoItem &line = Model->LineInfoArray[0];
    // Both extremes start at 0, the baseline, so the line's extent includes it even if every
    // symbol stood on one side.
    float bottom = 0.0f, top = 0.0f;
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
        bottom = std::max(bottom, Model->Basic_GetSymbol(i)->Bounds().GetBottom());
        top = std::min(top, Model->Basic_GetSymbol(i)->Bounds().Y);
    }
    EXPECT_NEAR(line.VertOffset_BasicSymbol_Bottom, bottom, 1e-4);
    EXPECT_NEAR(line.VertOffset_BasicSymbol_Top, top, 1e-4);
    // The distance from the lowest symbol down to the first row, in mm.
    EXPECT_NEAR(DigitCoefY_ToSize(0.3f), 0.9f, 1e-4);
    EXPECT_NEAR(line.VertOffset_FirstLyricLine, bottom + 0.9f, 1e-4);
    EXPECT_NEAR(DocOptions().GetLyricTextLineExtraSpacing(), 0.6f, 1e-4);
    // Put together from its two parts and not taken from RowSpacing, so the total used by the
    // layout is checked against them.
    const float spacing = 0.6f + MusicFont_GetFontInfoPtr(fuLyric)->LineSpacing;
    // With three words in each verse, k and k + 3 hang on the same note, in the first and the
    // second row.
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(OffsetY(k), bottom + 0.9f, 1e-4) << k;
        EXPECT_NEAR(OffsetY(k + 3), bottom + 0.9f + spacing, 1e-4) << k;
    }
    EXPECT_NEAR(Model->LineInfoArray_Get_VertOffset(0, 1), bottom + 0.9f + spacing, 1e-4);
    EXPECT_EQ(Model->LineInfoArray_Get_VertOffset(3, 1), 0.0f);
    // The note's lyric box moves with its lyrics.
    const TVyx4Symbol *note = Model->Basic_GetSymbol(1);
    EXPECT_NEAR(note->GetLyricBounds().Y, OffsetY(1) + Model->Attach_GetSymbol(1)->Bounds().Y, 1e-4);
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
}

TEST_F(LyricVersesTest, TheFirstRowCanHangFromTheBaseline)
{
    // With this option the first row is 0.9 mm below the baseline itself; the symbols' bottom is
    // not added, however low they reach.
    Compile(QStringLiteral("1 2 |"), {QStringLiteral("W1:"), kvtest::U("天 地")},
            [](TVyx4SimpleBuffer *) { DocOptions().bFirstLineLyricGapYIsRelToBaseline = true; });
    LayOutRowsOnOneLine();
    EXPECT_NEAR(Model->LineInfoArray[0].VertOffset_FirstLyricLine, 0.9f, 1e-4);
    EXPECT_NEAR(OffsetY(0), 0.9f, 1e-4);
}

// A compound verse for verses 1 to 3 on the first measure, then verses 1, 2 and 3 from
// the first note of the second.
QStringList CompoundThenSplit(const char *ACompoundPrefix, const char *AThirdPrefix)
{
    // In verse buffer order the compound verse is 0 and verses 1, 2 and 3 are 1, 2 and 3. On the
    // eight-note voice used below, the compound verse takes notes 0 to 3 and the others each take
    // 5 and 6. The two prefixes that vary let a test lock a row or change the range of verses.
    return {QString::fromLatin1(ACompoundPrefix),
            kvtest::U("天 地 人 和"),
            QStringLiteral("W1@2,1:"),
            kvtest::U("春 夏"),
            QStringLiteral("W2@2,1:"),
            kvtest::U("秋 冬"),
            QString::fromLatin1(AThirdPrefix),
            kvtest::U("山 水")};
}

TEST_F(LyricVersesTest, ACompoundVerseStandsInTheMiddleRowUpToWhereTheVersesPart)
{
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), CompoundThenSplit("W1-3:", "W3@2,1:"));
    ASSERT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
    ASSERT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray, Ints{0});
    LayOutRowsOnOneLine();
    int32_t compound = -1;
    // The split is the basic index where the separate verses begin, just behind the barline at 4.
    // The compound verse's buffer index comes back with it, or -1 when there is no such place.
    EXPECT_EQ(Model->Lyric_FindBasicIndexPosForVerseSplit(0, compound), 5);
    EXPECT_EQ(compound, 0);
    EXPECT_EQ(Model->Lyric_FindBasicIndexPosForVerseCompound(0, compound), -1);
    EXPECT_EQ(compound, -1);

    const TrecVyx4LineInfoItem &line = Model->LineInfoArray[0];
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
    const float first = line.VertOffset_FirstLyricLine;
    float middle = 0.0f;
    ASSERT_TRUE(Model->Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(0, middle));
    // Three verses take rows 0, 1 and 2, so the middle is one row below the first.
    EXPECT_NEAR(middle, first + RowSpacing(), 1e-4);
    EXPECT_FALSE(Model->Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(0, middle));
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_NEAR(OffsetY(k), first + RowSpacing(), 1e-4) << k;
    // The verses after the split keep their own rows.
    for (int32_t v = 1; v <= 3; ++v)
        EXPECT_NEAR(OffsetY(Verse(v).AttachIndexRange.StartIndex), first + float(v - 1) * RowSpacing(), 1e-4) << v;
    EXPECT_EQ(Model->Lyric_GetActualVerseVertLocation(0, 0), 1.0f);
    EXPECT_EQ(Model->Lyric_GetActualVerseVertLocation(2, 0), 1.0f);
    EXPECT_EQ(Model->Lyric_GetActualVerseVertLocation(3, 0), 2.0f);
    EXPECT_EQ(Model->Lyric_GetActualVerseVertLocation(0, 5), 0.0f);
}

TEST_F(LyricVersesTest, ALockedRowKeepsTheCompoundVerseInPlace)
{
    // A row locked by the user wins over the move, on either side of the split.
    struct Case
    {
        const char *name;
        const char *compound;
        const char *third;
    };
    // The compound verse itself locked to row 1, or a verse that starts at the split.
    const Case cases[] = {{"compound locked", "W1-3(False,True,1)@1,1:", "W3@2,1:"},
                          {"split verse locked", "W1-3:", "W3(False,True,3)@2,1:"}};
    for (const Case &c : cases) {
        Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), CompoundThenSplit(c.compound, c.third));
        ASSERT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray, Ints{0}) << c.name;
        // Checks that the lock was read from the prefix at all; otherwise the missing move could
        // have some other cause.
        ASSERT_TRUE(Verse(0).VersePrefix.Value.VertInfo.bLockVertLocation ||
                    Verse(3).VersePrefix.Value.VertInfo.bLockVertLocation)
            << c.name;
        LayOutRowsOnOneLine();
        const TrecVyx4LineInfoItem &line = Model->LineInfoArray[0];
        // One locked verse calls off the whole move: no relocated verse is noted for the line, and
        // all four words stay in the first row.
        EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1) << c.name;
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_NEAR(OffsetY(k), line.VertOffset_FirstLyricLine, 1e-4) << c.name << k;
        EXPECT_EQ(Model->Lyric_GetActualVerseVertLocation(0, 0), 0.0f) << c.name;
    }
}

TEST_F(LyricVersesTest, AVerseForVersesTwoAndThreeAloneIsNotCompound)
{
    // "W2-2" starts at verse 2 and spans two verses, so verse 1 is not part of it. It is treated
    // as an ordinary verse and keeps the row of its first number.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), CompoundThenSplit("W2-2:", "W3@2,1:"));
    EXPECT_FALSE(Verse(0).IsCompound());
    EXPECT_TRUE(Model->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray.empty());
    LayOutRowsOnOneLine();
    // Starts at 7 so that the -1 for "none" is seen to be written.
    int32_t compound = 7;
    EXPECT_EQ(Model->Lyric_FindBasicIndexPosForVerseSplit(0, compound), -1);
    EXPECT_EQ(compound, -1);
    // Its own row: the second.
    EXPECT_NEAR(OffsetY(0), Model->LineInfoArray[0].VertOffset_FirstLyricLine + RowSpacing(), 1e-4);
}

TEST_F(LyricVersesTest, ACompoundVerseAfterVersesThatJoinStandsInTheMiddleRowFromTheJoin)
{
    // The mirror image of the split: verses 1 to 3 are buffers 0 to 2 on notes 0 to 3, and the
    // compound verse is buffer 3 on notes 5 to 7.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1:"), kvtest::U("天 地 人 和"), QStringLiteral("W2:"), kvtest::U("春 夏 秋 冬"),
             QStringLiteral("W3:"), kvtest::U("山 水 花 月"), QStringLiteral("W1-3@2,1:"), kvtest::U("风 雨 云")});
    ASSERT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray, Ints{3});
    LayOutRowsOnOneLine();
    int32_t compound = -1;
    // The join is where the compound verse begins, the first note behind the barline.
    EXPECT_EQ(Model->Lyric_FindBasicIndexPosForVerseCompound(0, compound), 5);
    EXPECT_EQ(compound, 3);
    const TrecVyx4LineInfoItem &line = Model->LineInfoArray[0];
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, 3);
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    for (int32_t k = Verse(3).AttachIndexRange.StartIndex; k <= Verse(3).AttachIndexRange.GetEndIndex(); ++k)
        EXPECT_NEAR(OffsetY(k), line.VertOffset_FirstLyricLine + RowSpacing(), 1e-4) << k;
    // Before the join the separate verses keep their rows; the third is still two rows below the
    // first.
    EXPECT_NEAR(OffsetY(Verse(2).AttachIndexRange.StartIndex), line.VertOffset_FirstLyricLine + 2.0f * RowSpacing(),
                1e-4);
}

TEST_F(LyricVersesTest, ANoteOfTheMovedZoneWithTwoLyricsHangsThemFromTheFirstRow)
{
    // Besides the compound verse, note 1 carries a one-word verse 2: the compound verse
    // moves to the middle row on notes 0, 2 and 3, and note 1 keeps both lyrics in their
    // own rows under the line rather than over the notes.
    QStringList words = CompoundThenSplit("W1-3:", "W3@2,1:");
    // Added last, so this verse is buffer 4 and the attach indexes of the others stay as they
    // were.
    words << QStringLiteral("W2@1,2:") << kvtest::U("月");
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), words);
    LayOutRowsOnOneLine();
    const TrecVyx4LineInfoItem &line = Model->LineInfoArray[0];
    ASSERT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    const float first = line.VertOffset_FirstLyricLine;
    for (int32_t k : {0, 2, 3})
        EXPECT_NEAR(OffsetY(k), first + RowSpacing(), 1e-4) << k;
    // Moved to the middle row, this word would land on the lone word, which already stands there
    // as verse 2.
    EXPECT_NEAR(OffsetY(1), first, 1e-4);
    const int32_t lone = Verse(4).AttachIndexRange.StartIndex;
    EXPECT_NEAR(OffsetY(lone), first + RowSpacing(), 1e-4);
    // The box around both lyrics of the note has to start below the lowest symbol of the line.
    EXPECT_GT(Model->Basic_GetSymbol(1)->GetLyricBounds().Y, line.VertOffset_BasicSymbol_Bottom);
}

} // namespace
