// Attach branches in the score: the measure a branch belongs to, whether it is played,
// the beat-to-page-X mapping and the automatic alignment of branches to the main voice.
#include "editing/planners/PlanFixture.h"

#include "support/ScoreFixtures.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

using kvtest::PlanTest;

// A branch item on basic index AAnchor (0-based) at the offset (in digit sizes).
QString BranchItem(int32_t AAnchor, float AX, float AY, const char *AVoice, bool bAutoAlign = false)
{
    return QStringLiteral("Branch@@%1(%2,%3) = %4, 4, 4, 0, {%5}, {}, {}, [UD], False")
        .arg(AAnchor + 1)
        .arg(double(AX), 0, 'f', 2)
        .arg(double(AY), 0, 'f', 2)
        .arg(bAutoAlign ? QStringLiteral("True") : QStringLiteral("False"), QString::fromUtf8(AVoice));
}

class BranchesInScoreTest : public PlanTest
{
protected:
    std::vector<int32_t> Branches() const
    {
        std::vector<int32_t> out;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attach_IsAttachBranch(a))
                out.push_back(a);
        return out;
    }

    TVyx4SymbolAttachBranch *BranchSymbol(int32_t A) const
    {
        return Symbol_As<TVyx4SymbolAttachBranch>(Model->Attach_GetSymbol(A));
    }

    // The page X of branch symbol i.
    float BranchSymbolX(int32_t A, int32_t I) const
    {
        TVyx4SymbolAttachBranch *b = BranchSymbol(A);
        return b->Pos().X + b->GetBasicSymbolRefPt(I).X;
    }
};

// Line 1: measures 0 to 2 with barlines at basic 2, 5 and 8 (the last ends the line).
const char *const ThreeMeasures = " 1 2 | 3 4 | 5 6 | $ \r 1 2 | 3 4 | 5 6 | $ ";

TEST_F(BranchesInScoreTest, TheMeasureABranchBelongsTo)
{
    struct Case
    {
        int32_t Anchor;
        float X;
        int32_t Measure;
    } cases[] = {
        {2, 1.0f, 1},  // right of a closing barline: the next measure
        {2, -3.0f, 0}, // starting left of it: its own measure
        {1, 1.0f, 0},  // on a note: the note's measure
        {8, 1.0f, 2},  // right of the barline that ends the line: stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Anchor * 100 + int(c.X));
        Compile(QString::fromUtf8(ThreeMeasures), {BranchItem(c.Anchor, c.X, -4.0f, "1 2")});
        ASSERT_EQ(Branches().size(), 1u);
        const int32_t a = Branches().front();
        ASSERT_EQ(Model->Attach_GetBasicIndex(a), c.Anchor);
        EXPECT_EQ(Model->AttachBranch_GetMeasureOfAttachTo(a), c.Measure);
        std::vector<int32_t> on;
        Model->GetAttachBranches_AttachToMeasure(c.Measure, on);
        EXPECT_EQ(on, std::vector<int32_t>{a});
    }
    EXPECT_EQ(Model->AttachBranch_GetMeasureOfAttachTo(-1), -1);
    EXPECT_EQ(Model->AttachBranch_GetMeasureOfAttachTo(Model->Attach_GetCount()), -1);
}

TEST_F(BranchesInScoreTest, OnlyALoneBranchWellAboveItsMeasureIsPlayed)
{
    struct Case
    {
        std::vector<float> Ys;
        bool bPlayed;
    } cases[] = {
        {{-4.0f}, true},
        {{-0.3f}, false},          // less than 3 mm above its anchor
        {{2.0f}, false},           // below
        {{-4.0f, -6.0f}, false},   // two on one measure
    };
    for (const Case &c : cases) {
        QStringList items;
        for (float y : c.Ys)
            items << BranchItem(3, 0.0f, y, "( 1 2 )");
        Compile(QString::fromUtf8(ThreeMeasures), items);
        ASSERT_EQ(Branches().size(), c.Ys.size());
        const int32_t a = Branches().front();
        SCOPED_TRACE(c.Ys.front());
        if (c.Ys.size() == 1) {
            EXPECT_EQ(Model->AttachBranch_AboveBasicSymbol(a),
                      Model->Attach_GetSymbol(a)->Pos().Y + 3.0f < Model->Basic_GetSymbol(3)->Pos().Y);
        }
        EXPECT_EQ(Model->GetAttachBranch_AttachToMeasure_ForPlay(1), c.bPlayed ? a : -1);
        EXPECT_EQ(Model->GetAttachBranch_AttachToMeasure_ForPlay(0), -1);
    }
}

TEST_F(BranchesInScoreTest, BracketsAndLineEnds)
{
    struct Case
    {
        const char *Voice;
        int32_t Anchor;
        bool bLeftOnly, bRightOnly, bNone;
        bool bLeftAtEnd, bRightAtStart, bNoneAtStart;
    } cases[] = {
        // One measure long, on the line's second of three measures: m + 1 is the last and
        // m - 1 the first.
        {"( 1 2", 3, true, false, false, true, false, false},
        {"1 2 )", 3, false, true, false, false, true, false},
        {"1 2", 3, false, false, true, false, false, true},
        {"( 1 2 )", 3, false, false, false, false, false, false},
        // Below its measure: not played, so no line end counts it.
        {"( 1 2", 3, true, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        const bool bBelow = &c == &cases[4];
        Compile(QString::fromUtf8(ThreeMeasures), {BranchItem(c.Anchor, 0.0f, bBelow ? 2.0f : -4.0f, c.Voice)});
        const int32_t a = Branches().front();
        ASSERT_EQ(Model->AttachBranch_GetMeasureCount(a), 1);
        EXPECT_EQ(Model->AttachBranch_LeftKuoHaoOnly(a), c.bLeftOnly);
        EXPECT_EQ(Model->AttachBranch_RightKuoHaoOnly(a), c.bRightOnly);
        EXPECT_EQ(Model->AttachBranch_NoKuoHao(a), c.bNone);
        EXPECT_EQ(Model->AttachBranchWithLeftKuoHaoIsAtLineEnd(0), c.bLeftAtEnd);
        EXPECT_EQ(Model->AttachBranchWithRightKuoHaoIsAtLineStart(0), c.bRightAtStart);
        EXPECT_EQ(Model->AttachBranchWithoutKuoHaoIsAtLineStart(0), c.bNoneAtStart);
        EXPECT_FALSE(Model->AttachBranchWithLeftKuoHaoIsAtLineEnd(1));
    }
}

TEST_F(BranchesInScoreTest, PlayItemsTakeTheKeyOfTheMeasure)
{
    Compile(QString::fromUtf8(ThreeMeasures), {BranchItem(3, 0.0f, -4.0f, "1 0 2")});
    const int32_t a = Branches().front();
    std::vector<TrecVyx5AttachBranchPlayInfoItem> items, own;
    Model->AttachBranch_GetPlayInfo(a, items);
    Model->AttachBranch_GetDataPtr(a)->GetPlayInfo(own);
    ASSERT_EQ(items.size(), 3u);
    const int32_t key = Model->Basic_GetCalcInfoPtr(Model->Measure_GetFirstNote(1))->Key;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].bRest, own[i].bRest);
        ASSERT_EQ(items[i].MidiNotes.size(), own[i].MidiNotes.size());
        for (size_t k = 0; k < items[i].MidiNotes.size(); ++k)
            EXPECT_EQ(items[i].MidiNotes[k], own[i].bRest ? own[i].MidiNotes[k] : own[i].MidiNotes[k] + key);
    }
    Model->AttachBranch_GetPlayInfo(-1, items);
    EXPECT_TRUE(items.empty());
}

TEST_F(BranchesInScoreTest, BeatToPageX)
{
    // Measure 0: a half note and two quarters; measure 1: a rest-free quarter pair.
    Compile(QStringLiteral(" 5- 1 2 | 3 4 | $ "));
    const auto *half = Symbol_As<TVyx4SymbolNote>(Model->Basic_GetSymbol(0));
    ASSERT_TRUE(half && half->RightlineCount() == 1);
    const float x = half->Pos().X, w = half->DigitSize().Width;
    const float c0 = half->RightLineSpacingCoefArray()[0];
    const float m = std::max(0.15f * c0, 0.5f);
    EXPECT_FLOAT_EQ(Model->GetPagePosXFromBeatPos(0, 0.0f), x);
    // Inside the first beat of the half note: the beat boundary at 1 takes its gap m.
    EXPECT_NEAR(Model->GetPagePosXFromBeatPos(0, 0.5f), x + w * 0.5f * (c0 - m), 1e-3f);
    // The second beat lands on the dash.
    EXPECT_NEAR(Model->GetPagePosXFromBeatPos(0, 1.0f), x + half->GetRighlineOffsetX(0), 1e-3f);
    EXPECT_NEAR(Model->GetPagePosXFromBeatPos(0, 2.0f), Model->Basic_GetSymbol(1)->Pos().X, 1e-3f);
    // The measure's end: where the last note's advance ends.
    const TVyx4Symbol *last = Model->Basic_GetSymbol(2);
    EXPECT_NEAR(Model->GetPagePosXFromBeatPos(0, 4.0f), last->Pos().X + last->AW(), 1e-3f);
    EXPECT_NEAR(Model->GetPagePosXFromBeatPos(0, 9.0f), last->Pos().X + last->AW(), 1e-3f);
    for (float beat : {-0.5f, -0.001f})
        EXPECT_EQ(Model->GetPagePosXFromBeatPos(0, beat), 0.0f);
    EXPECT_EQ(Model->GetPagePosXFromBeatPos(-1, 0.0f), 0.0f);
    EXPECT_EQ(Model->GetPagePosXFromBeatPos(Model->Measure_GetCount(), 0.0f), 0.0f);
}

TEST_F(BranchesInScoreTest, AutoAlignedBranchNotesStandAtTheirBeats)
{
    const char *const main = " 1 2 3 4 | 5- 6_ 7_ 1 | 2 3 4 5 | $ ";
    // Basic index 0 is the first note of measure 0; 5 the half note of measure 1.
    struct Case
    {
        int32_t Anchor;
        const char *Voice;
    } cases[] = {
        {0, "1_ 2_ 3 4- | 5 6 7 1"},
        {5, "1 2 3_ 4_ 5 | 1 2- 3"},
        {0, "( 1. 2_ 3 4 | 5 6 7 1 )"},
        {5, "5- ) 1 2"}, // a marker after a half note's dash, with a note at the next beat
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(main), {BranchItem(c.Anchor, 0.0f, -4.0f, c.Voice, true)});
        const int32_t a = Branches().front();
        TrecVyx4AttachBranchData *data = Model->AttachBranch_GetDataPtr(a);
        ASSERT_TRUE(data);
        const int32_t measure = Model->GetMeasureIndexFromBasicIndex(c.Anchor);
        for (int32_t i = 0; i < data->Basic_GetCount(); ++i) {
            if (!data->Basic_IsNote(i))
                continue;
            const float beatX =
                Model->GetPagePosXFromBeatPos(measure + data->GetMeasureIndexFromBasicIndex(i), data->GetBeatPos_Before(i));
            EXPECT_NEAR(BranchSymbolX(a, i), beatX, 0.01f) << "branch note " << i;
        }
        // No coefficient runs the branch backwards.
        TrecVyx4AttachBranchAutoAlignInfo info;
        float offset = 0;
        TrecVyx4AttachBranchData *same = nullptr;
        ASSERT_TRUE(Model->GetBranchAlignBranchInfo(a, info, offset, same));
        EXPECT_EQ(info.SymbolCount, data->Basic_GetCount());
        for (int32_t i = 0; i < info.SymbolCount; ++i) {

            EXPECT_GE(info.Symbols[size_t(i)].AWCoef, 0.01f - 1e-6f) << i;
            for (float coef : info.Symbols[size_t(i)].RightLineSpacingCoefArray)
                EXPECT_GE(coef, 0.0f);
        }
        // The open end of the last note shows nowhere: not in the bounds, nor the caret.
        const float pageRight = DocOptions().Param_Paper.GetLayoutRight() + 20.0f;
        TVyx4SymbolAttachBranch *b = BranchSymbol(a);
        EXPECT_LT(b->BoundsWithPos().GetRight(), pageRight);
        EXPECT_LT(b->GetCursorX_FromEditPos(b->GetBasicSymbolCount_WithRightline() - 1), pageRight);
        ExpectModelInvariants(QString::fromUtf8(c.Voice));
    }
}

TEST_F(BranchesInScoreTest, ATargetLeftOfThePreviousOneGivesTheLeastCoefficient)
{
    // The main voice's second note is locked close to the first: the branch's closing
    // marker after the half note's dash lands past the beat of the note after it.
    Compile(QStringLiteral(" 1 2{C:0.300} 3 4 | $ "), {BranchItem(0, 0.0f, -4.0f, "5- ) 1 2", true)});
    ASSERT_NEAR(Model->Basic_GetSymbol(1)->AWCoef(), 0.3f, 1e-4f);
    const int32_t a = Branches().front();
    TrecVyx4AttachBranchAutoAlignInfo info;
    float offset = 0;
    TrecVyx4AttachBranchData *data = nullptr;
    ASSERT_TRUE(Model->GetBranchAlignBranchInfo(a, info, offset, data));
    ASSERT_EQ(info.SymbolCount, 4);
    EXPECT_FLOAT_EQ(info.Symbols[1].AWCoef, 0.01f);
    for (int32_t i = 0; i < info.SymbolCount; ++i)
        EXPECT_GE(info.Symbols[size_t(i)].AWCoef, 0.01f) << i;
    // The branch still runs left to right.
    for (int32_t i = 1; i < data->Basic_GetCount(); ++i)
        EXPECT_GT(BranchSymbolX(a, i), BranchSymbolX(a, i - 1)) << i;
}

TEST_F(BranchesInScoreTest, TheSameRhythmCopiesTheMainCoefficients)
{
    Compile(QStringLiteral(" 1 2 3 4 | 5- 6 7 | $ "), {BranchItem(0, 0.0f, -4.0f, "3 4 5 6 | 7- 1 2", true)});
    const int32_t a = Branches().front();
    TrecVyx4AttachBranchAutoAlignInfo info;
    float offset = 0;
    TrecVyx4AttachBranchData *data = nullptr;
    ASSERT_TRUE(Model->GetBranchAlignBranchInfo(a, info, offset, data));
    ASSERT_EQ(info.SymbolCount, 8);
    for (int32_t i = 0; i < info.SymbolCount; ++i) {
        const TVyx4Symbol *ms = Model->Basic_GetSymbol(i);
        const float ratio = ms->DigitSize().Width / data->Basic_GetSymbol(i)->DigitSize().Width;
        EXPECT_NEAR(info.Symbols[size_t(i)].AWCoef, ms->AWCoef() * ratio, 1e-4f) << i;
        EXPECT_NEAR(BranchSymbolX(a, i), ms->Pos().X, 0.01f) << i;
    }
}

TEST_F(BranchesInScoreTest, ALongBranchGetsEntriesForItsFirst300Symbols)
{
    QString voice;
    for (int i = 0; i < 160; ++i)
        voice += QStringLiteral("1 2 | ");
    Compile(QStringLiteral(" 1 2 3 4 | $ "), {BranchItem(0, 0.0f, -4.0f, voice.toUtf8().constData(), true)});
    const int32_t a = Branches().front();
    TrecVyx4AttachBranchAutoAlignInfo info;
    float offset = 0;
    TrecVyx4AttachBranchData *data = nullptr;
    ASSERT_TRUE(Model->GetBranchAlignBranchInfo(a, info, offset, data));
    ASSERT_GT(data->Basic_GetCount(), 300);
    EXPECT_EQ(info.SymbolCount, 300);
    ExpectModelInvariants();
}

TEST_F(BranchesInScoreTest, TheModelDumpPrintsEachBranch)
{
    const QString name = QStringLiteral("multipart-branches.vyxabc");
    const kvtest::ToolJsonResult d = kvtest::RunJsonTool(QStringLiteral("kv-model-dump"), {kvtest::FixturePath(name)});
    ASSERT_EQ(d.ExitCode, 0);
    CompileText(kvtest::LoadScoreFixture(name));
    const QJsonArray dumped = d.Root[QStringLiteral("branches")].toArray();
    ASSERT_EQ(size_t(dumped.size()), Branches().size());
    for (int32_t k = 0; k < dumped.size(); ++k) {
        const QJsonObject o = dumped[k].toObject();
        const int32_t a = Branches()[size_t(k)];
        EXPECT_EQ(o[QStringLiteral("attachIndex")].toInt(), a);
        const int32_t measure = Model->AttachBranch_GetMeasureOfAttachTo(a);
        EXPECT_EQ(o[QStringLiteral("measure")].toInt(), measure);
        EXPECT_EQ(o[QStringLiteral("playable")].toBool(), Model->GetAttachBranch_AttachToMeasure_ForPlay(measure) == a);
        EXPECT_EQ(o[QStringLiteral("startsWithBracket")].toBool(), Model->AttachBranch_StartsWithKuoHao(a));
        EXPECT_EQ(o[QStringLiteral("endsWithBracket")].toBool(), Model->AttachBranch_EndsWithKuoHao(a));
        TrecVyx4AttachBranchAutoAlignInfo info;
        float offset = 0;
        TrecVyx4AttachBranchData *data = nullptr;
        ASSERT_TRUE(Model->GetBranchAlignBranchInfo(a, info, offset, data));
        EXPECT_NEAR(o[QStringLiteral("newOffsetCoefX")].toDouble(), offset, 1e-4);
        const QJsonObject align = o[QStringLiteral("alignInfo")].toObject();
        ASSERT_EQ(align[QStringLiteral("symbolCount")].toInt(), info.SymbolCount);
        const QJsonArray symbols = align[QStringLiteral("symbols")].toArray();
        for (int32_t i = 0; i < info.SymbolCount; ++i)
            EXPECT_NEAR(symbols[i].toObject()[QStringLiteral("aw")].toDouble(), info.Symbols[size_t(i)].AWCoef, 1e-4);
    }
    // The first branch holds a half note: its dash spacing is printed.
    bool bRightLines = false;
    for (const QJsonValue &v : dumped[0].toObject()[QStringLiteral("alignInfo")].toObject()[QStringLiteral("symbols")].toArray())
        bRightLines = bRightLines || !v.toObject()[QStringLiteral("rightLines")].toArray().isEmpty();
    EXPECT_TRUE(bRightLines);
}

} // namespace
