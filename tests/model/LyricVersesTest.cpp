// Lyric verses in the score model: verses of the ".Words" section becoming lyric symbols
// on their notes (relative and absolute starts, failures, the end of a song, verse
// numbers), the verse queries, the search for a lyric's next note, the widening of
// colliding lyrics, the verse rows under a line with compound verses moved to the middle
// row, and the overlays.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/ModelInvariants.h"
#include "model/ModelTestSymbols.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "symbols/Vyx4.Symbol.Lyric.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Ints = std::vector<int32_t>;

const char *const LyricsNewSong = "$(False,0,1,False,False,True)";

class LyricVersesTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        PureNoteStyle_SetupAll();
    }

    // The new-document text with its voice line and its verse lines (prefix lines and
    // word lines, each without its line end); AOptions may change the document options
    // once the ".Options" section is read.
    void Compile(const QString &AVoice, const QStringList &AWords, TVyx4SimpleBuffer::TNotifyEvent AOptions = nullptr)
    {
        QString text = TVyx4ABCBuffer::CreateEmptyDoc();
        text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
        text.replace(QStringLiteral("\r\n.Words\r\n"),
                     QStringLiteral("\r\n.Words\r\n") + AWords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(text);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), std::move(AOptions));
        const QStringList errors = kvtest::SimpleBuffer_CheckInvariants(*Model);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        ASSERT_TRUE(Model->BuildStatus().bLyrics);
    }

    // Lines as the line breaking makes them, replacing what the build has.
    void UseLines(const std::vector<TQvRange> &ARanges)
    {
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
        if (Model->GetLinesCount() > 0)
            return;
        UseLines({TQvRange::Create(0, Model->Basic_GetCount())});
        Model->LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
        Model->LineInfoArray_Get_VertOffset_FirstLyricLine();
        Model->AdjustLyricsVertPos();
    }

    const TrecVyx4ABCParseInfo_Lyrics_Verse &Verse(int32_t v) const
    {
        return *Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    }
    const TVyx4SymbolLyric *Lyric(int32_t k) const
    {
        return Symbol_As<TVyx4SymbolLyric>(Model->Attach_GetSymbol(k));
    }
    float OffsetY(int32_t k) const { return Model->Attach_GetOffset(k).Y; }
    // The notes of a verse's lyrics in order.
    Ints VerseNotes(int32_t v) const
    {
        Ints notes;
        const TQvRange r = Verse(v).AttachIndexRange;
        for (int32_t k = r.StartIndex; r.IsNonEmpty() && k <= r.GetEndIndex(); ++k)
            notes.push_back(Model->Attach_GetBasicIndex(k));
        return notes;
    }
    static float RowSpacing() { return DocOptions().GetLyricTextLineTotalSpacing(); }

    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

QString U8(const char *AText) { return QString::fromUtf8(AText); }

// ---------------------------------------------------------------------------------
// Creation

TEST_F(LyricVersesTest, ARelativeVerseStartsAtTheNoteReachedFromTheLastLyricBefore)
{
    // Verse 2 counts one barline on from the last note of verse 1; verse 3 starts at the
    // second note of measure 2.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1:"), U8("天 地 人"), QStringLiteral("W2|:"), U8("春 夏"), QStringLiteral("W3@2,2:"),
             U8("山 水")});
    ASSERT_EQ(Model->Lyric_GetVerseBufferCount(), 3);
    EXPECT_EQ(VerseNotes(0), (Ints{0, 1, 2}));
    EXPECT_EQ(VerseNotes(1), (Ints{5, 6}));
    EXPECT_EQ(VerseNotes(2), (Ints{6, 7}));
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
        EXPECT_EQ(Model->Lyric_GetParseInfoPtrFromAttachIndex(k), &Verse(v).LyricsArray[size_t(pos)]);
        EXPECT_EQ(Lyric(k)->SymbolRec.Data, Verse(v).LyricsArray[size_t(pos)].Text.Data);
    }
    // Note 6 carries a lyric of verse 2 and one of verse 3, in that order.
    EXPECT_EQ(Model->Basic_GetSymbol(6)->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray, (Ints{4, 5}));
    // Verses hang a row apart: their offsets differ by the lyric row spacing.
    EXPECT_NEAR(OffsetY(4) - OffsetY(1), RowSpacing(), 1e-4);
    EXPECT_NEAR(OffsetY(5) - OffsetY(4), RowSpacing(), 1e-4);
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
    EXPECT_TRUE(Model->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray.empty());
}

TEST_F(LyricVersesTest, AFailedVerseFailsTheRelativeOneAfterItButNotAnAbsoluteOne)
{
    Compile(QStringLiteral("1 2 | 3 4 |"), {QStringLiteral("W1@9,1:"), U8("天 地"), QStringLiteral("W2|:"), U8("人"),
                                             QStringLiteral("W3@1,2:"), U8("和 春")});
    for (int32_t v : {0, 1}) {
        EXPECT_FALSE(Verse(v).AttachIndexRange.IsValid()) << v;
        EXPECT_EQ(Verse(v).FromBasicIndex, -1) << v;
        EXPECT_EQ(Model->Lyric_GetBasicIndexOfVerseStart(v), -1) << v;
        EXPECT_FALSE(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsValid()) << v;
    }
    EXPECT_EQ(VerseNotes(2), (Ints{1, 3}));
    EXPECT_EQ(Model->Attach_GetCount(), 2);
    // The verse rows count every sound verse, placed or not.
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
}

TEST_F(LyricVersesTest, AVerseStopsAtTheLastNoteOfItsSongOrOfTheScore)
{
    Compile(QStringLiteral("1 2 | ") + QString::fromLatin1(LyricsNewSong) + QStringLiteral(" 3 4 |"),
            {QStringLiteral("W1:"), U8("天 地 人 和"), QStringLiteral("W2@2,1:"), U8("春 夏 秋")});
    EXPECT_EQ(VerseNotes(0), (Ints{0, 1}));
    EXPECT_EQ(VerseNotes(1), (Ints{4, 5}));
    EXPECT_EQ(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(1), TQvRange::Create2(4, 5));
}

TEST_F(LyricVersesTest, AVerseThatDoesNotStartOnANoteMakesNothing)
{
    // "@@3" names the barline; a verse without words is no verse either.
    Compile(QStringLiteral("1 2 | 3"), {QStringLiteral("W1@@3:"), U8("天 地"), QStringLiteral("W2:")});
    EXPECT_EQ(Model->Attach_GetCount(), 0);
    EXPECT_FALSE(Verse(0).AttachIndexRange.IsValid());
    EXPECT_EQ(Verse(0).FromBasicIndex, -1);
    EXPECT_EQ(Model->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 1);
    EXPECT_FALSE(Model->Basic_GetSymbol(0)->WithLyric());
}

TEST_F(LyricVersesTest, TheFirstLyricShowsTheVerseNumbers)
{
    struct Case
    {
        const char *prefix;
        const char *text;
    };
    const Case cases[] = {{"W1(True)@1,1:", "1."},     {"W1-2(True)@1,1:", "1.2."}, {"W1-3(True)@1,1:", "1-3."},
                          {"W2-3(True)@1,1:", "2-4."}, {"W1:", ""}};
    for (const Case &c : cases) {
        Compile(QStringLiteral("1 2 |"), {QString::fromLatin1(c.prefix), U8("天 地")});
        ASSERT_EQ(Model->Attach_GetCount(), 2) << c.prefix;
        EXPECT_EQ(Lyric(0)->SymbolRec.VerseNumberText, QString::fromLatin1(c.text)) << c.prefix;
        EXPECT_TRUE(Lyric(1)->SymbolRec.VerseNumberText.isEmpty()) << c.prefix;
    }
}

TEST_F(LyricVersesTest, TheDocumentDecidesTheCompressionOfEveryLyric)
{
    Compile(QStringLiteral("1 2 |"), {QStringLiteral("W1@1,1(True,Lyric,0.80,0):"), U8("天 地")},
            [](TVyx4SimpleBuffer *) { DocOptions().Param_Lyric.CompressType = lctCompressX; });
    ASSERT_EQ(Model->Attach_GetCount(), 2);
    EXPECT_EQ(Lyric(0)->SymbolRec.ExtraData.CompressType, lctCompressX);
    EXPECT_NEAR(Lyric(0)->SymbolRec.ExtraData.Scale, 0.8f, 1e-6);
}

TEST_F(LyricVersesTest, RebuildingFromTheSameDocumentGivesTheSameLinks)
{
    Compile(QStringLiteral("1 2 3 |"), {QStringLiteral("W1@9,1:"), U8("天"), QStringLiteral("W2@1,2:"), U8("地 人")});
    const TQvRange first = Verse(1).AttachIndexRange;
    // A second model of the same parsed document starts its verses afresh.
    Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get());
    EXPECT_EQ(Verse(1).AttachIndexRange, first);
    EXPECT_FALSE(Verse(0).AttachIndexRange.IsValid());
    EXPECT_EQ(Model->Attach_GetCount(), 2);
}

TEST_F(LyricVersesTest, AHiddenNotesLyricKeepsItsOwnHideLevel)
{
    Compile(QStringLiteral("1{C:0,None} 2"), {QStringLiteral("W1:"), U8("天 地")});
    ASSERT_TRUE(Model->Basic_IsHided(0));
    ASSERT_EQ(Model->Attach_GetCount(), 2);
    EXPECT_EQ(Model->Attach_GetSymbol(0)->HideLevel(), shlNone);
}

// ---------------------------------------------------------------------------------
// Verse queries

TEST_F(LyricVersesTest, VerseSetsByStartNoteAndByCoveredIndex)
{
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1:"), U8("天 地 人"), QStringLiteral("W2|:"), U8("春 夏"), QStringLiteral("W3@2,2:"),
             U8("山 水")});
    Ints a;
    Model->Lyric_GetVerseArrayFromStartNote(5, a);
    EXPECT_EQ(a, Ints{1});
    Model->Lyric_GetVerseArrayFromStartNote(6, a);
    EXPECT_EQ(a, Ints{2});
    Model->Lyric_GetVerseArrayFromStartNote(1, a); // lyrics, but no verse starts there
    EXPECT_TRUE(a.empty());
    Model->Lyric_GetVerseArrayFromStartNote(4, a); // the barline
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(Model->Lyric_GetVerseCountFromStartNote(0), 1);
    Model->Lyric_GetVerseArray_IncludeBasicIndex(6, a);
    EXPECT_EQ(a, (Ints{1, 2}));
    Model->Lyric_GetVerseArray_IncludeBasicIndex(4, a);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(Model->Lyric_GetVerseCount_IncludeBasicIndex(2), 1);
    EXPECT_EQ(Model->Lyric_GetVerseCount_IncludeBasicIndex(-1), 0);

    Model->Lyric_GetVerseArray(TQvRange::Create(0, Model->Basic_GetCount()), -1, a);
    EXPECT_EQ(a, (Ints{0, 1, 2}));
    Model->Lyric_GetVerseArray(TQvRange::Create(0, Model->Basic_GetCount()), 1, a);
    EXPECT_EQ(a, Ints{1});
    Model->Lyric_GetVerseArray(TQvRange::Create2(3, 5), -1, a);
    EXPECT_EQ(a, Ints{1});
    Model->Lyric_GetVerseArray(TQvRange::Invalid(), -1, a);
    EXPECT_TRUE(a.empty());

    EXPECT_EQ(Model->Lyric_GetVerseNumberRangeFromVerseBufferIndex(2), TQvRange::Create(2, 1));
    EXPECT_EQ(Model->Lyric_GetVerseNumberRangeFromAttachIndex(3), TQvRange::Create(1, 1));
    EXPECT_FALSE(Model->Lyric_GetVerseNumberRangeFromVerseBufferIndex(7).IsValid());
    EXPECT_EQ(Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(-1), nullptr);
    EXPECT_EQ(Model->Lyric_GetVerseBufferIndexFromAttachIndex(99), -1);
}

TEST_F(LyricVersesTest, AVersesLyricOnANoteAndItsNeighbours)
{
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), {QStringLiteral("W1:"), U8("天/ 地 人|"), U8("和")});
    ASSERT_EQ(VerseNotes(0), (Ints{0, 2, 3, 5}));
    EXPECT_EQ(Model->Lyric_Find(0, 2), 1);
    EXPECT_EQ(Model->Lyric_Find(0, 1), -1);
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
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
            {QStringLiteral("W1@1,3:"), U8("天 地 人 和 春"), QStringLiteral("W2@2,2:"), U8("山")});
    UseLines({TQvRange::Create2(0, 4), TQvRange::Create2(5, 9)});
    TQvRange basic, attach, pos;
    ASSERT_TRUE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 0, basic, attach, pos));
    EXPECT_EQ(basic, TQvRange::Create2(2, 3));
    EXPECT_EQ(attach, TQvRange::Create2(0, 1));
    EXPECT_EQ(pos, TQvRange::Create2(0, 1));
    ASSERT_TRUE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 1, basic, attach, pos));
    EXPECT_EQ(basic, TQvRange::Create2(5, 7));
    EXPECT_EQ(attach, TQvRange::Create2(2, 4));
    EXPECT_EQ(pos, TQvRange::Create2(2, 4));
    EXPECT_FALSE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(1, 0, basic, attach, pos));
    EXPECT_FALSE(basic.IsValid());
    EXPECT_FALSE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 2, basic, attach, pos));
    EXPECT_FALSE(Model->Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(5, 0, basic, attach, pos));
    EXPECT_TRUE(Model->Lyric_BasicIndexRangeIsIncludeVerse(TQvRange::Create2(2, 9), 0));
    EXPECT_FALSE(Model->Lyric_BasicIndexRangeIsIncludeVerse(TQvRange::Create2(3, 9), 0));
}

} // namespace
