// The score model's time structure: arcs paired from their marks, their depths, ties and
// passages; note durations with tuplets; measures and places within them; articulations
// from the note text; and the queries over them.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class MeasuresAndArcsTest : public kvtest::CompiledModelTest
{
protected:
    // With a key-and-meters item in the parsed title section when one is given.
    void Compile(const QString &AVoice, const QString &AKeyAndMeters = QString())
    {
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(DocWithVoice(AVoice));
        if (!AKeyAndMeters.isEmpty()) {
            TrecVYx4SectionTitleItem item;
            item.InitializeToText(tbitKeyAndMeters, AKeyAndMeters);
            Doc->Section_Title.Buffer.UpdateFromItem(item);
        }
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
        ExpectModelInvariants(AVoice);
    }

    // "start-end" of every measure.
    QString Measures() const
    {
        QStringList out;
        for (const TrecVyx4MeasureInfoItem &m : Model->MeasureInfoArray)
            out << QStringLiteral("%1-%2").arg(m.BasicIndexRange.StartIndex).arg(m.BasicIndexRange.GetEndIndex());
        return out.join(u' ');
    }

    // "start-end:depthStart/depthEnd" of every arc, with "t" for a tie.
    QString Arcs() const
    {
        QStringList out;
        for (const TrecVyx4ArcInfoItem &a : Model->ArcInfoArray)
            out << QStringLiteral("%1-%2:%3/%4%5")
                       .arg(a.BasicIndexRange.StartIndex)
                       .arg(a.BasicIndexRange.GetEndIndex())
                       .arg(a.Depth_Start)
                       .arg(a.Depth_End)
                       .arg(a.bTie ? QStringLiteral("t") : QString());
        return out.join(u' ');
    }

    std::vector<float> NoteDVs() const
    {
        std::vector<float> out;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_IsNote(i))
                out.push_back(Model->Basic_GetDV(i));
        return out;
    }
};

// ---------------------------------------------------------------------------------
// Pairing

// The pairing as a rescan: after every pair the scan starts again from the first item,
// pairing the first end that has an unmatched start strictly before it with the nearest
// such start.
TArrayOfTQvRange PairByRescanning(std::vector<TrecVyx4ArcMarkCount> AItems)
{
    TArrayOfTQvRange result;
    for (;;) {
        bool paired = false;
        for (size_t e = 0; e < AItems.size() && !paired; ++e) {
            if (AItems[e].EndCount <= 0)
                continue;
            for (size_t s = e; s-- > 0;) {
                if (AItems[s].StartCount <= 0)
                    continue;
                result.push_back(TQvRange::Create2(AItems[s].BasicIndex, AItems[e].BasicIndex));
                --AItems[s].StartCount;
                --AItems[e].EndCount;
                paired = true;
                break;
            }
        }
        if (!paired)
            return result;
    }
}

TEST(ArcPairing, OnePassGivesTheRescanningPairsInTheirOrder)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 2000; ++round) {
        std::vector<TrecVyx4ArcMarkCount> items;
        const int count = int(random() % 12);
        int32_t index = 0;
        for (int k = 0; k < count; ++k) {
            index += 1 + int32_t(random() % 3);
            items.push_back(TrecVyx4ArcMarkCount{index, int32_t(random() % 3), int32_t(random() % 3)});
        }
        const TArrayOfTQvRange expected = PairByRescanning(items);
        const TArrayOfTQvRange got = SimpleBuffer_PairArcMarks(items);
        ASSERT_EQ(got.size(), expected.size()) << "round " << round;
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_TRUE(got[i] == expected[i]) << "round " << round << " pair " << i;
    }
}

TEST(ArcPairing, EndsPairOnlyWithEarlierStarts)
{
    // One symbol that ends and starts an arc: its end closes the earlier start, its start
    // waits for a later end.
    const TArrayOfTQvRange r = SimpleBuffer_PairArcMarks({{0, 1, 0}, {2, 1, 1}, {5, 0, 1}});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0] == TQvRange::Create2(0, 2));
    EXPECT_TRUE(r[1] == TQvRange::Create2(2, 5));
    // A symbol's own start never closes its own end.
    EXPECT_TRUE(SimpleBuffer_PairArcMarks({{3, 1, 1}}).empty());
}

// ---------------------------------------------------------------------------------
// Arcs

TEST_F(MeasuresAndArcsTest, ArcsNestWithTheirDepthsAndTies)
{
    const struct
    {
        const char *voice;
        const char *arcs;
    } cases[] = {
        {"(1 (2 3) 4)", "1-2:0/0 0-3:0/0"},       // no shared end: both at depth 0
        {"((1 2 3) 4)", "0-2:0/0 0-3:1/0"},       // a shared start raises the outer one
        {"(1 (2 3 4))", "1-3:0/0 0-3:0/1"},       // a shared end likewise
        {"1 2) 3", ""},                           // an end without a start makes nothing
        {"(1 (2 3", ""},                          // starts left open are dropped
        {"1) (2 3)", "1-2:0/0"},                  // ... and the rest still pairs
        {"(1 1)", "0-1:0/0t"},                    // equal pitches on two notes: a tie
        {"(1 2 1)", "0-2:0/0"},                   // three notes: a slur
        {"(1 2)", "0-1:0/0"},                     // two pitches: a slur
        {"(#1 1)", "0-1:0/0t"},                   // the sharp carries on within the measure
        {"(1 #1)", "0-1:0/0"},                    // ... but a sharp is not a plain pitch
        {"(1 | 1)", "0-2:0/0t"},                  // a barline between is no note
        {"([13] [13])", "0-1:0/0t"},              // chords of equal pitches
        {"([13] [135])", "0-1:0/0"},
        {"((1 1))", "0-1:0/0t 0-1:1/1t"},            // two marks on one pair: two arcs
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.voice);
        Compile(QString::fromUtf8(c.voice));
        EXPECT_EQ(Arcs(), QString::fromLatin1(c.arcs));
        EXPECT_EQ(Model->ArcRangeArray.size(), Model->ArcInfoArray.size());
    }
}

TEST_F(MeasuresAndArcsTest, EachSymbolKnowsWhetherArcsStartEndOrPassThere)
{
    Compile(QStringLiteral("(1 (2 3) 4) 5 (6 7)"));
    const struct
    {
        int32_t index;
        bool start, end, pass;
    } cases[] = {
        {0, true, false, false}, {1, true, false, true}, {2, false, true, true}, {3, false, true, false},
        {4, false, false, false}, {5, true, false, false}, {6, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        const TrecVyx4CalcInfo_Arc &a = Model->Basic_GetSymbol(c.index)->CalcInfo.Arc;
        EXPECT_EQ(a.Has(aptStart), c.start);
        EXPECT_EQ(a.Has(aptEnd), c.end);
        EXPECT_EQ(a.Has(aptPass), c.pass);
    }
}

TEST_F(MeasuresAndArcsTest, ArcQueries)
{
    // Arcs 0-1 and 1-2 (two ties through the middle note), and 0-3 over all.
    Compile(QStringLiteral("((1 (1) 1) 2)"));
    EXPECT_EQ(Arcs(), QStringLiteral("0-1:0/0t 1-2:0/0t 0-3:1/0"));
    std::vector<int32_t> list;
    Model->ArcInfoArray_GetArcArray_StartsFrom(0, list);
    EXPECT_EQ(list, (std::vector<int32_t>{0, 2}));
    Model->ArcInfoArray_GetArcArray_EndsFrom(1, list);
    EXPECT_EQ(list, (std::vector<int32_t>{0}));
    Model->ArcInfoArray_GetArcsPassBy(1, list);
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2}));
    Model->ArcInfoArray_GetArcsWithinBasicIndexRange(TQvRange::Create2(0, 2), false, list);
    EXPECT_EQ(list, (std::vector<int32_t>{0, 1}));
    Model->ArcInfoArray_GetArcsWithinBasicIndexRange(TQvRange::Invalid(), false, list);
    EXPECT_TRUE(list.empty());

    EXPECT_EQ(Model->ArcInfoArray_BasicIndexOf(3, 0), 2);
    EXPECT_EQ(Model->ArcInfoArray_BasicIndexOf(TQvRange::Create2(1, 2)), 1);
    EXPECT_EQ(Model->ArcInfoArray_BasicIndexOf(0, 2), -1);
    EXPECT_FALSE(Model->ArcInfoArray_CanAddArc(-1, 2));
    EXPECT_FALSE(Model->ArcInfoArray_CanAddArc(2, 2));
    EXPECT_FALSE(Model->ArcInfoArray_CanAddArc(1, 2)); // exists
    EXPECT_TRUE(Model->ArcInfoArray_CanAddArc(0, 2));  // holds 0-1 and 1-2, inside 0-3
    Compile(QStringLiteral("(1 2 3) 4 5"));
    EXPECT_FALSE(Model->ArcInfoArray_CanAddArc(1, 4)); // would cross 0-2
    EXPECT_TRUE(Model->ArcInfoArray_CanAddArc(3, 4));
    EXPECT_EQ(Model->ArcInfoArray_GetAttachIndexFromItemIndex(0), Model->ArcInfoArray[0].AttachIndex_Full);
    EXPECT_GE(Model->ArcInfoArray_GetAttachIndexFromItemIndex(0), 0);
    EXPECT_EQ(Model->ArcInfoArray_GetAttachIndexFromItemIndex(7), -1);
}

TEST_F(MeasuresAndArcsTest, TieChainsFollowTiesUpToTheLimit)
{
    Compile(QStringLiteral("(1 (1) 1) (2 3)"));
    int32_t end = 0;
    EXPECT_TRUE(Model->FindTieArc(0, end));
    EXPECT_EQ(end, 2);
    EXPECT_TRUE(Model->FindTieArc(0, end, 1));
    EXPECT_EQ(end, 1);
    EXPECT_FALSE(Model->FindTieArc(2, end));
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(Model->FindTieArc(3, end)); // a slur is no tie
    EXPECT_FALSE(Model->FindTieArc(-4, end));
    EXPECT_EQ(end, -1);
}

TEST_F(MeasuresAndArcsTest, TheStartMarkGivesTheTupletOfItsDepth)
{
    Compile(QStringLiteral("{(3:2}{(5}1 2 3) 4 5)"));
    ASSERT_EQ(Model->ArcInfoArray.size(), 2u);
    // The inner arc (0-2) has depth 0 at its start and takes the mark written last.
    EXPECT_EQ(Model->ArcInfoArray[0].ABCInfo.TupletNumber, 5);
    EXPECT_EQ(Model->ArcInfoArray[1].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(Model->ArcInfoArray[1].ABCInfo.Duration, 2);
}

// ---------------------------------------------------------------------------------
// Durations

TEST(TupletNoteDV, ValuesByNumberDurationAndUnderlines)
{
    const struct
    {
        int32_t n, d, u;
        float written, dv;
    } cases[] = {
        {3, 0, 1, 0.5f, 1.0f / 3.0f}, // eighth triplet
        {5, 0, 2, 0.25f, 0.2f},       // sixteenth quintuplet
        {3, 2, 0, 1.0f, 2.0f / 3.0f}, // "3:2" over quarters
        {3, 0, 1, 0.75f, 1.0f / 3.0f}, // dots are ignored without a duration
        {2, 0, 0, 1.0f, 1.0f},
        {4, 0, 2, 0.25f, 0.25f},
        {7, 0, 0, 1.0f, 4.0f / 7.0f},
        {8, 0, 3, 0.125f, 0.125f},
        {15, 0, 0, 1.0f, 8.0f / 15.0f},
        {16, 0, 4, 0.0625f, 0.0625f},
        {3, 0, 5, 0.0f, 0.0f}, // beyond four underlines
        {0, 0, 1, 0.5f, 0.0f},
        {3, -2, 1, 0.5f, 1.0f / 3.0f}, // a negative duration counts as none
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << ":" << c.d << " u=" << c.u);
        EXPECT_NEAR(TVyx4SimpleBuffer::TupletNoteDV(c.n, c.d, c.u, c.written), c.dv, 1e-6);
    }
}

TEST_F(MeasuresAndArcsTest, NotesTakeTheirTupletOrWrittenDuration)
{
    const struct
    {
        const char *voice;
        std::vector<float> dvs;
    } cases[] = {
        {"{(3}1_ 2_ 3_)", {1.0f / 3, 1.0f / 3, 1.0f / 3}},
        {"{(5}1__ 2__ 3__ 4__ 5__)", {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {"{(3:2}1 2 3)", {2.0f / 3, 2.0f / 3, 2.0f / 3}},
        {"{(3}1_. 2__ 3_)", {1.0f / 3, 1.0f / 6, 1.0f / 3}},
        {"(1_ 2_ 3_)", {0.5f, 0.5f, 0.5f}}, // a slur is no tuplet
        {"1____ 1___ 1__ 1_ 1 1. 1- 1-- 1--- 1-------", {0.0625f, 0.125f, 0.25f, 0.5f, 1, 1.5f, 2, 3, 4, 8}},
        {"1__. 1_.. 1..", {0.375f, 0.875f, 1.75f}},
        {"{(3:-2}1_ 2_ 3_)", {1.0f / 3, 1.0f / 3, 1.0f / 3}}, // never a negative duration
        // Nested tuplets: the later arc (the outer one, ending later) decides.
        {"{(3}{(5}1 2 3) 4 5) 6", {2.0f / 3, 2.0f / 3, 2.0f / 3, 2.0f / 3, 2.0f / 3, 1}},
        {"{(5}1 {(3}2_ 3_ 4_) 5)", {0.8f, 0.4f, 0.4f, 0.4f, 0.8f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.voice);
        Compile(QString::fromUtf8(c.voice));
        const std::vector<float> dvs = NoteDVs();
        ASSERT_EQ(dvs.size(), c.dvs.size());
        for (size_t i = 0; i < dvs.size(); ++i)
            EXPECT_NEAR(dvs[i], c.dvs[i], 1e-5) << "note " << i;
    }
}

// ---------------------------------------------------------------------------------
// Measures

TEST_F(MeasuresAndArcsTest, MeasuresEndAtBarlinesReturnsAndTheEnd)
{
    const struct
    {
        const char *voice;
        const char *measures;
    } cases[] = {
        {"1 2 | 3 4", "0-2 3-4"},                 // the end closes the last measure
        {"| 1 2 3 4 | 5 6 7 1 |", "0-5 6-10"},    // a leading barline opens the first
        {"1 2 | $ 3 4 |", "0-2 4-6"},             // the Return belongs to no measure
        {"1 2 $ $ 3 |", "0-1 4-5"},               // a line of only a Return has none
        {"1 2 $", "0-1"},
        {"$ 1", "1-1"},
        {"1 | | 2", "0-1 2-3"},                   // a barline after a barline opens the next
        {"$", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.voice);
        Compile(QString::fromUtf8(c.voice));
        EXPECT_EQ(Measures(), QString::fromLatin1(c.measures));
    }
    Compile(QStringLiteral("1 2 | $ 3 4 |"));
    EXPECT_EQ(Model->GetMeasureIndexFromBasicIndex(3), -1);
    EXPECT_EQ(Model->GetMeasureIndexFromBasicIndex(4), 1);
    EXPECT_NEAR(Model->Measure_GetDVSum(0), 2.0f, 1e-6);
}

TEST_F(MeasuresAndArcsTest, AMeterInMidMeasureChangesItsMeterAndTheBeatsAfterIt)
{
    Compile(QStringLiteral("1 2 3/8 3 4 | 5"));
    ASSERT_EQ(Model->GetMeasuresCount(), 2);
    EXPECT_TRUE(Model->Measure_GetMeter(0).Equal(TrecVyx4Meter::Create(3, 8)));
    EXPECT_TRUE(Model->Measure_GetMeter(1).Equal(TrecVyx4Meter::Create(3, 8)));
    // Before the meter the beat is a quarter (the new document's 4/4); after it a dotted
    // quarter (3/8 under the default special-meter option).
    const struct
    {
        int32_t index;
        float before, after;
        bool fullBefore, fullAfter;
    } cases[] = {
        {0, 0, 1, true, true}, {1, 1, 2, true, true},  {2, 2, 2, true, true},
        {3, 2, 3, false, true}, {4, 3, 4, true, false}, {5, 4, 4, false, false},
        {6, 0, 1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        const TrecVyx4CalcInfo_DV &dv = Model->Basic_GetSymbol(c.index)->CalcInfo.DV;
        EXPECT_NEAR(dv.DVSumWithinMeasure_Before, c.before, 1e-6);
        EXPECT_NEAR(dv.DVSumWithinMeasure_After, c.after, 1e-6);
        EXPECT_EQ(dv.bAtFullBeat_Before, c.fullBefore);
        EXPECT_EQ(dv.bAtFullBeat_After, c.fullAfter);
    }
}

TEST_F(MeasuresAndArcsTest, FullBeatUnitsByMeter)
{
    const struct
    {
        int32_t fenZi, fenMu;
        float unit;
    } cases[] = {
        {2, 4, 1.0f}, {3, 4, 1.0f}, {4, 4, 1.0f}, {6, 8, 1.5f}, {9, 8, 1.5f}, {12, 8, 1.5f},
        {3, 8, 1.5f}, {2, 8, 0.5f}, {5, 8, 0.5f}, {7, 8, 0.5f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fenZi << "/" << c.fenMu);
        const TrecVyx4Meter m = TrecVyx4Meter::Create(c.fenZi, c.fenMu);
        EXPECT_TRUE(TVyx4SimpleBuffer::IsAtFullBeatPos(m, 0.0f));
        EXPECT_TRUE(TVyx4SimpleBuffer::IsAtFullBeatPos(m, c.unit));
        EXPECT_TRUE(TVyx4SimpleBuffer::IsAtFullBeatPos(m, 2 * c.unit + 0.005f));
        EXPECT_FALSE(TVyx4SimpleBuffer::IsAtFullBeatPos(m, c.unit * 0.5f));
        EXPECT_FALSE(TVyx4SimpleBuffer::IsAtFullBeatPos(m, -c.unit));
    }
    // Without the special-meter option 3/8 counts in eighths.
    DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    EXPECT_TRUE(TVyx4SimpleBuffer::IsAtFullBeatPos(TrecVyx4Meter::Create(3, 8), 0.5f));
}

TEST_F(MeasuresAndArcsTest, TheTitleGivesTheFirstMeterAndTheKey)
{
    Compile(QStringLiteral("1 2 3 | 4"), QStringLiteral("{1=D,3/4,2/4}"));
    EXPECT_TRUE(Model->GetFirstMeterFromTitleBlock().Equal(TrecVyx4Meter::Create(3, 4)));
    ASSERT_EQ(Model->GetMetersFromTitleBlock().size(), 2u);
    EXPECT_TRUE(Model->GetMetersFromTitleBlock()[1].Equal(TrecVyx4Meter::Create(2, 4)));
    EXPECT_EQ(Model->GetInitKey(), 2);
    EXPECT_TRUE(Model->Measure_GetMeter(0).Equal(TrecVyx4Meter::Create(3, 4)));
    const TrecVyx5MeterAndKeyAndTempo mkt = Model->GetMeterAndKeyAndTempo_FromTitleBlock();
    EXPECT_TRUE(mkt.Meter.Equal(TrecVyx4Meter::Create(3, 4)));
    EXPECT_EQ(mkt.Key.ToKey12(), 2);
    // Without a meter in the title the measures count in 4/4.
    Compile(QStringLiteral("1 2 3 | 4"));
    EXPECT_FALSE(Model->GetFirstMeterFromTitleBlock().IsValid());
    EXPECT_TRUE(Model->Measure_GetMeter(0).Equal(TrecVyx4Meter::Create(4, 4)));
    EXPECT_EQ(Model->GetInitKey(), 0);
}

TEST_F(MeasuresAndArcsTest, MeterKeyAndTempoChangesAtASymbol)
{
    // 0:1 1:2/4 2:| 3:$ 4:3
    Compile(QStringLiteral("1 2/4 | $ 3"));
    TrecVyx4Meter meter;
    EXPECT_TRUE(Model->Basic_WithMeterChange(1, meter));
    EXPECT_TRUE(meter.Equal(TrecVyx4Meter::Create(2, 4)));
    EXPECT_FALSE(Model->Basic_WithMeterChange(0, meter));
    EXPECT_FALSE(meter.IsValid());
    EXPECT_FALSE(Model->Basic_WithMeterChange(-1, meter));
    TrecVyx5MeterAndKeyAndTempo all;
    EXPECT_TRUE(Model->Basic_WithMeterAndKeyAndTempoChange(1, all));
    EXPECT_TRUE(all.Meter.Equal(TrecVyx4Meter::Create(2, 4)));
    EXPECT_FALSE(all.KeyIsValid());
    EXPECT_EQ(all.Tempo, 0);
    EXPECT_EQ(all.ExtraTranspose, 999);
    EXPECT_FALSE(Model->Basic_WithMeterAndKeyAndTempoChange(4, all));

    // A title block of the page section announces its meter, key and tempo at the Return
    // it is attached to, and at that Return's line; the later source wins.
    TrecVyx5PageTitleBlockInfoItem_WithAttachPos t;
    t.AttachPos_BasicIndex = 1;
    t.AttachPos_LineIndex = 4;
    t.MeterAndKeyAndTempo.SetToInvalid();
    t.MeterAndKeyAndTempo.Meter = TrecVyx4Meter::Create(6, 8);
    t.MeterAndKeyAndTempo.Key.FromKey12(7);
    t.MeterAndKeyAndTempo.Tempo = 90;
    Model->PageTitleBlockInfoArray_WithAttachPos.push_back(t);
    EXPECT_TRUE(Model->Basic_WithMeterChange(1, meter));
    EXPECT_TRUE(meter.Equal(TrecVyx4Meter::Create(6, 8)));
    TrecVyx4KeySignature key;
    EXPECT_TRUE(Model->Basic_WithKeyChange(1, key));
    EXPECT_EQ(key.ToKey12(), 7);
    int32_t tempo = 0;
    EXPECT_TRUE(Model->Basic_WithTempoChange(1, tempo));
    EXPECT_EQ(tempo, 90);
    EXPECT_FALSE(Model->Basic_WithTempoChange(0, tempo));
    TrecVyx5Voice voice;
    EXPECT_FALSE(Model->Basic_WithVoiceChange(1, voice)); // title blocks carry no voice
    EXPECT_TRUE(Model->Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(4, all));
    EXPECT_EQ(all.Tempo, 90);
    EXPECT_FALSE(Model->Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(0, all));
    EXPECT_TRUE(Model->GetMeterFromMeasureIndex_ByScan(TrecVyx4Meter::Create(3, 4), 0).Equal(TrecVyx4Meter::Create(6, 8)));
}

TEST_F(MeasuresAndArcsTest, LinePlacesOfMeasures)
{
    // 0:1 1:| 2:2 3:| 4:$ 5:3 6:| 7:4: measures 0-1, 2-3, 5-6, 7-7.
    Compile(QStringLiteral("1 | 2 | $ 3 | 4"));
    ASSERT_EQ(Measures(), QStringLiteral("0-1 2-3 5-6 7-7"));
    // Without lines nothing is at a line start (the line breaking made two; set aside).
    Model->LineInfoArray.clear();
    EXPECT_FALSE(Model->Measure_IsAtLineStart(0));
    EXPECT_FALSE(Model->MeasureRange_GetLineRange(TQvRange::Create2(0, 1)).IsValid());
    // Lines as layout would make them: the paragraph's line, then a line of two measures.
    Model->LineInfoArray.resize(2);
    Model->LineInfoArray[0].BasicIndexRange = TQvRange::Create2(0, 4);
    Model->LineInfoArray[0].MeasureIndexRange = TQvRange::Create2(0, 1);
    Model->LineInfoArray[1].BasicIndexRange = TQvRange::Create2(5, 7);
    Model->LineInfoArray[1].MeasureIndexRange = TQvRange::Create2(2, 3);
    EXPECT_TRUE(Model->Measure_IsAtLineStart(0));
    EXPECT_FALSE(Model->Measure_IsAtLineStart(1));
    EXPECT_TRUE(Model->Measure_IsAtLineStart(2));
    EXPECT_FALSE(Model->Measure_IsAtLineStart(9));
    EXPECT_TRUE(Model->IsLastMeasureOfLine(1));
    EXPECT_FALSE(Model->IsLastMeasureOfLine(2));
    EXPECT_TRUE(Model->IsLastMeasureOfLine(3));
    EXPECT_TRUE(Model->MeasureRange_AtLineStart(TQvRange::Create2(2, 3)));
    EXPECT_FALSE(Model->MeasureRange_AtLineStart(TQvRange::Create2(1, 2)));
    EXPECT_TRUE(Model->MeasureRange_GetLineRange(TQvRange::Create2(1, 2)) == TQvRange::Create2(0, 1));
    EXPECT_TRUE(Model->MeasureRangeIsAtSameLine(TQvRange::Create2(2, 3)));
    EXPECT_FALSE(Model->MeasureRange_AtSameLine(TQvRange::Create2(1, 2)));
    EXPECT_FALSE(Model->MeasureRange_AtSameLine(TQvRange::Create2(3, 4)));
    EXPECT_TRUE(Model->GetMeasureRangeFromLineIndexRange(TQvRange::Create2(1, 1)) == TQvRange::Create2(2, 3));
    EXPECT_TRUE(Model->GetMeasureRangeFromLineIndexRange(TQvRange::Create2(0, 1)) == TQvRange::Create2(0, 3));
    EXPECT_FALSE(Model->GetMeasureRangeFromLineIndexRange(TQvRange::Create2(1, 2)).IsValid());
}

TEST_F(MeasuresAndArcsTest, MeasureQueries)
{
    // 0:| 1:1 2:2 3:| 4:$ 5:3 6:3/4 7:4_ 8:5_ 9:|
    Compile(QStringLiteral("| 1 2 | $ 3 3/4 4_ 5_ |"));
    ASSERT_EQ(Measures(), QStringLiteral("0-3 5-9"));
    EXPECT_TRUE(Model->Measure_CheckIndex(TQvRange::Create2(0, 1)));
    EXPECT_FALSE(Model->Measure_CheckIndex(TQvRange::Create2(0, 2)));
    EXPECT_FALSE(Model->Measure_CheckIndex(2));
    EXPECT_TRUE(Model->Measure_GetBasicIndexRange_NoBarline(0) == TQvRange::Create2(0, 2));
    EXPECT_TRUE(Model->Measure_GetBasicIndexRange_NoBarline(1) == TQvRange::Create2(5, 8));
    EXPECT_FALSE(Model->Measure_GetBasicIndexRange_NoBarline(5).IsValid());
    EXPECT_EQ(Model->Measure_GetFirstNote(1), 5);
    EXPECT_EQ(Model->Measure_GetFirstNote(-1), -1);
    EXPECT_EQ(Model->Measure_GetFirstBasicIndex(1), 5);
    EXPECT_EQ(Model->Measure_GetLastBasicIndex(1), 9);
    EXPECT_EQ(Model->Measure_GetLastBasicIndex(9), -1);
    EXPECT_TRUE(Model->MeasureRange_GetBasicIndexRange(TQvRange::Create2(0, 1)) == TQvRange::Create2(0, 9));
    EXPECT_NEAR(Model->Measure_GetDVSum(1), 2.0f, 1e-6);
    EXPECT_TRUE(Model->Measure_GetMeter(1).Equal(TrecVyx4Meter::Create(3, 4)));
    EXPECT_FALSE(Model->Measure_GetMeter(7).IsValid());
    // Final meters follow the meter changes of the song; the basic query makes a missing
    // one 4/4.
    EXPECT_TRUE(Model->Measure_GetFinalMeter(0).Equal(TrecVyx4Meter::Create(4, 4)));
    EXPECT_TRUE(Model->Measure_GetFinalMeter(1).Equal(TrecVyx4Meter::Create(3, 4)));
    EXPECT_FALSE(Model->Measure_GetFinalMeter(2).IsValid());
    EXPECT_TRUE(Model->GetFinalMeterFromBasicIndex(4).Equal(TrecVyx4Meter::Create(4, 4)));
    EXPECT_NEAR(Model->Measure_GetExtraDV(1, TrecVyx4Meter::Create(3, 4)), -1.0f, 1e-6);
    // A free meter to compare with: the final meter (3/4) serves.
    EXPECT_NEAR(Model->Measure_GetExtraDV(1, TrecVyx4Meter::Create(0, 4)), -1.0f, 1e-6);
    EXPECT_TRUE(Model->GetMeterFromMeasureIndex_ByScan(TrecVyx4Meter::Create(2, 4), 1).Equal(TrecVyx4Meter::Create(3, 4)));
    EXPECT_TRUE(Model->GetMeterFromMeasureIndex_ByScan(TrecVyx4Meter::Create(2, 4), 0).Equal(TrecVyx4Meter::Create(2, 4)));
    int32_t rests = 5;
    EXPECT_FALSE(Model->Measure_IsLongRest(0, rests));
    EXPECT_EQ(rests, 0);

    EXPECT_TRUE(Model->IsFirstNoteWithinMeasure(1));
    EXPECT_FALSE(Model->IsFirstNoteWithinMeasure(2));
    EXPECT_TRUE(Model->IsFirstNoteWithinMeasure(5)); // after the Return
    EXPECT_FALSE(Model->IsFirstNoteWithinMeasure(0));
    EXPECT_EQ(Model->Basic_GetNoteIndexAtMeasure(8), 2);
    EXPECT_EQ(Model->Basic_GetNoteIndexAtMeasure(6), -1);
    EXPECT_EQ(Model->GetNoteCount(TQvRange::Create2(0, 9)), 5);
    EXPECT_EQ(Model->GetNoteCount(TQvRange::Create2(4, 40)), 0);
}

TEST_F(MeasuresAndArcsTest, NoteSearchesOffsetsAndSumsWithBadIndexesAndReturns)
{
    // 0:1 1:| 2:2_ 3:$ 4:3 5:4-
    Compile(QStringLiteral("1 | 2_ $ 3 4-"));
    const struct
    {
        int32_t from, offset, note;
    } finds[] = {
        {0, 0, 0}, {1, 0, 2}, {0, 2, 4}, {3, 0, 4}, {3, -1, 0}, {5, -3, 0}, {5, -4, -1},
        {0, 4, -1}, {-7, 0, 0}, {40, 0, -1}, {40, -1, 4},
    };
    for (const auto &f : finds)
        EXPECT_EQ(Model->Basic_FindNote(f.from, f.offset), f.note) << f.from << " " << f.offset;

    const struct
    {
        int32_t oldPos, newPos, offset;
    } offsets[] = {
        {0, 5, 3}, {5, 0, -3}, {1, 3, 1}, {3, 1, -1}, {2, 2, 0}, {-3, 2, 2}, {6, 0, -4}, {0, 60, 3},
    };
    for (const auto &o : offsets)
        EXPECT_EQ(Model->Basic_GetNoteOffset(o.oldPos, o.newPos), o.offset) << o.oldPos << " " << o.newPos;

    EXPECT_NEAR(Model->GetTotalDuration(TQvRange::Create2(0, 5)), 4.5f, 1e-6);
    EXPECT_NEAR(Model->GetTotalDuration(TQvRange::Create2(2, 4)), 1.5f, 1e-6);
    EXPECT_EQ(Model->GetTotalDuration(TQvRange::Create2(3, 3)), 0.0f);
    EXPECT_EQ(Model->GetTotalDuration(TQvRange::Create2(4, 6)), 0.0f);
    EXPECT_EQ(Model->GetTotalDuration(TQvRange::Invalid()), 0.0f);
    EXPECT_EQ(Model->Basic_GetDV(-1), 0.0f);
    EXPECT_EQ(Model->Basic_GetDV(1), 0.0f);

    EXPECT_TRUE(Model->GetMeasureRangeFromBasicIndexRange(TQvRange::Create2(2, 4)) == TQvRange::Create2(1, 2));
    EXPECT_TRUE(Model->GetMeasureRangeFromBasicIndexRange(TQvRange::Create2(3, 5)) == TQvRange::Create2(2, 2));
    EXPECT_TRUE(Model->GetMeasureRangeFromBasicIndexRange(TQvRange::Create2(0, 3)) == TQvRange::Create2(0, 1));
    EXPECT_FALSE(Model->GetMeasureRangeFromBasicIndexRange(TQvRange::Create2(3, 3)).IsValid());
    EXPECT_FALSE(Model->GetMeasureRangeFromBasicIndexRange(TQvRange::Create2(4, 8)).IsValid());
    EXPECT_FALSE(Model->GetMeasureRangeFromBasicIndexRange(TQvRange::Invalid()).IsValid());
}

TEST_F(MeasuresAndArcsTest, FullBeatNoteForABranchPreview)
{
    // 0:1_ 1:2_ 2:3_ 3:4 4:| 5:5
    Compile(QStringLiteral("1_ 2_ 3_ 4 | 5"));
    int32_t offset = -9, eighths = -9;
    TrecVyx4Meter meter = TrecVyx4Meter::Create(7, 8);
    // From the third eighth (at 1.0, a full beat) itself.
    EXPECT_EQ(Model->FindFullBeatNote_ForAttachBranchPreview(2, offset, eighths, meter), 2);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(eighths, 2);
    // From the second eighth (at 0.5) back one note to the first.
    EXPECT_EQ(Model->FindFullBeatNote_ForAttachBranchPreview(1, offset, eighths, meter), 0);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(eighths, 0);
    // From the quarter at 1.5 back to the third eighth.
    EXPECT_EQ(Model->FindFullBeatNote_ForAttachBranchPreview(3, offset, eighths, meter), 2);
    EXPECT_EQ(offset, 1);
    // Not at a note: the next note, offset 0, the rest untouched.
    eighths = 77;
    EXPECT_EQ(Model->FindFullBeatNote_ForAttachBranchPreview(4, offset, eighths, meter), 5);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(eighths, 77);
    EXPECT_EQ(Model->FindFullBeatNote_ForAttachBranchPreview(60, offset, eighths, meter), -1);

    TrecVyx4Meter init;
    int32_t start = -1;
    Model->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(3, init, start);
    EXPECT_EQ(start, 3);
    Model->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(4, init, start);
    EXPECT_FALSE(init.IsValid());
    EXPECT_EQ(start, 0);
}

TEST_F(MeasuresAndArcsTest, PitchComparisons)
{
    // 0:1 1:1 2:#1 3:1 4:#1' 5:[13] 6:[13] 7:|
    Compile(QStringLiteral("1 1 #1 1 #1' [13] [13] |"));
    EXPECT_TRUE(Model->PitchesIsEqual(0, 1));
    EXPECT_FALSE(Model->PitchesIsEqual(1, 2));
    EXPECT_TRUE(Model->PitchesIsEqual(5, 6));
    EXPECT_FALSE(Model->PitchesIsEqual(0, 5));
    EXPECT_FALSE(Model->PitchesIsEqual(0, 7));
    EXPECT_FALSE(Model->PitchesIsEqual(-1, 0));
    EXPECT_TRUE(Model->PitchesIsSame_AccidentalWithinMeasure(2, 3));
    EXPECT_FALSE(Model->PitchesIsSame_AccidentalWithinMeasure(3, 2));
    EXPECT_FALSE(Model->PitchesIsSame_AccidentalWithinMeasure(2, 4)); // another octave
    EXPECT_TRUE(Model->PitchesIsSame_AccidentalWithinMeasure(5, 6));
    EXPECT_FALSE(Model->PitchesIsSame_AccidentalWithinMeasure(5, 7));
}

// ---------------------------------------------------------------------------------
// Articulations

TEST_F(MeasuresAndArcsTest, ArticulationsStackUpwardOverTheNote)
{
    Compile(QStringLiteral("{DunYin,ZhongYin,BoYin}5 6"));
    const std::vector<int32_t> marks = Model->Attach_GetAttachmentsArray(0, sbstArticulation);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(Model->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo().Articulations.AttachIndexArray,
              TVyx4AttachIndexArray(marks.begin(), marks.end()));
    // The first stands 0.3 digit heights above the digit's top (-3.0 mm for a quarter
    // "5"), each next 0.3 digit heights above the previous mark.
    const float gap = DigitCoefY_ToSize(-0.3f);
    EXPECT_NEAR(Model->Attach_GetOffset(marks[0]).Y, -3.9f, 1e-3);
    for (size_t k = 1; k < marks.size(); ++k) {
        const float prevY = Model->Attach_GetOffset(marks[k - 1]).Y;
        const float prevH = Model->Attach_GetSymbol(marks[k - 1])->Bounds().Height;
        EXPECT_NEAR(Model->Attach_GetOffset(marks[k]).Y, gap + prevY - prevH, 1e-4) << k;
        EXPECT_LT(Model->Attach_GetOffset(marks[k]).Y, prevY);
    }
    EXPECT_TRUE(Model->Attach_GetAttachmentsArray(1, sbstArticulation).empty());
    EXPECT_TRUE(Model->Basic_IsWithArticulation(0, mfsaDunYin));
    EXPECT_TRUE(Model->Basic_IsWithArticulation(0, mfsaBoYin));
    EXPECT_FALSE(Model->Basic_IsWithArticulation(0, mfsaChanYin));
    EXPECT_FALSE(Model->Basic_IsWithArticulation(1, mfsaDunYin));
    EXPECT_FALSE(Model->Basic_IsWithArticulation(9, mfsaDunYin));
}

} // namespace
