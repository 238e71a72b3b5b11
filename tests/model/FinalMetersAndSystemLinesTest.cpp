// Final meters, tuplets in x/8 meters, system lines (braces joining lines into parts),
// system measures, positions within the song and bar numbers.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/ModelDocText.h"
#include "model/ModelInvariants.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <gtest/gtest.h>

namespace {

class FinalMetersAndSystemLinesTest : public kvtest::CompiledModelTest
{
protected:
    void Compile(const kvtest::ModelDocText &ADoc)
    {
        CompileText(ADoc.ToText());
        ExpectModelInvariants();
    }

    void CompileVoice(const QString &AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        Compile(doc);
    }

    // Three lines joined by a brace on the first note of the first line, tall enough to
    // reach the third line's baseline; lines are cut by Returns.
    static kvtest::ModelDocText Braced(const QString &AVoice, float ALength = 26.0f)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        doc.Attachments
            << QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, %1, []").arg(double(ALength), 0, 'f', 1);
        return doc;
    }

    QString FinalMeters() const
    {
        QStringList out;
        for (const TrecVyx4MeasureInfoItem &m : Model->MeasureInfoArray)
            out << m.Meter_Final.ToABCString(false);
        return out.join(u' ');
    }

};

// ---------------------------------------------------------------------------------
// Final meters

TEST_F(FinalMetersAndSystemLinesTest, FinalMetersFollowTheMeterChangesOfTheSong)
{
    kvtest::ModelDocText doc;
    doc.Title << QStringLiteral("Title = 小曲") << QStringLiteral("KeyAndMeters = {1=D,3/4}");
    doc.Voice = QStringLiteral("1 2 3 | 4 5 6 | $ 2/4 1 2 | 3 4 | $(False,0.00,1.00,False,False,True) 1 2 3 4 |");
    Compile(doc);
    ASSERT_EQ(Model->GetMeasuresCount(), 5);
    // The second song starts again from 4/4.
    EXPECT_EQ(FinalMeters(), QStringLiteral("3/4 3/4 2/4 2/4 4/4"));
    EXPECT_TRUE(Model->BuildStatus().bSystemLines);
}

TEST_F(FinalMetersAndSystemLinesTest, AKeyAndMetersTextOfTheAttachmentsChangesTheMeter)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 | 1 2 3 |");
    doc.Attachments << QStringLiteral("Text@2,1(0.00,-3.00) = AttachText1, {1=D,3/4}, {}, [], $FF000000, True, False");
    Compile(doc);
    EXPECT_EQ(FinalMeters(), QStringLiteral("4/4 3/4 3/4"));
    TrecVyx5MeterAndKeyAndTempo v;
    const int32_t text = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_TRUE(Model->Attach_GetMeterAndKeyAndTempo(text, v));
    EXPECT_EQ(v.Key.ToKey12(), 2);
    EXPECT_FALSE(v.TempoIsValid());
    EXPECT_FALSE(Model->Attach_GetMeterAndKeyAndTempo(-1, v));
    EXPECT_FALSE(v.MeterIsValid());
}

// What an attached text changes for a play is read from its characters only when they may
// hold a change; chord names, bar numbers and look-alikes of keys, meters and tempi are
// told apart as their elements tell them. Each row: the text on the first note of the
// second measure, the change it gives ("-" for none: meter, key, tempo, voice,
// transposition), the final meters and the tempo the play reads at that note (0: none).
// The change must also be what a full reading of the text's elements finds.
TEST_F(FinalMetersAndSystemLinesTest, AttachedTextsChangeThePlayAsTheirElementsSay)
{
    struct Case
    {
        const char *Text;
        const char *Change;
        const char *Meters;
        int32_t Tempo;
    };
    const Case cases[] = {
        {"{cnn:C}", "-", "4/4 4/4 4/4", 0},
        {"{cnn:Am}", "-", "4/4 4/4 4/4", 0},
        {"{bny:9,1}", "-", "4/4 4/4 4/4", 0},
        {"{3/4}", "3/4,,0,Voice=-1,999", "4/4 3/4 3/4", 0},
        {"{ 3/4}", "3/4,,0,Voice=-1,999", "4/4 3/4 3/4", 0},
        {"{{3/4}}", "3/4,,0,Voice=-1,999", "4/4 3/4 3/4", 0},
        {"{-3/4}", "-", "4/4 4/4 4/4", 0},
        {"{1=D,3/4}", "3/4,1=D,0,Voice=-1,999", "4/4 3/4 3/4", 0},
        {"{bE}", "0/0,bE,0,Voice=-1,999", "4/4 4/4 4/4", 0},
        {"{bEb}", "-", "4/4 4/4 4/4", 0},
        {"{#F}", "0/0,#F,0,Voice=-1,999", "4/4 4/4 4/4", 0},
        {"{C}", "0/0,C,0,Voice=-1,999", "4/4 4/4 4/4", 0},
        {"{Coda}", "-", "4/4 4/4 4/4", 0},
        {"{H}", "-", "4/4 4/4 4/4", 0},
        {"{bny}", "-", "4/4 4/4 4/4", 0},
        {"{J=90}", "0/0,,90,Voice=-1,999", "4/4 4/4 4/4", 90},
        {"{j=90}", "0/0,,90,Voice=-1,999", "4/4 4/4 4/4", 90},
        {"{J.=60}", "0/0,,90,Voice=-1,999", "4/4 4/4 4/4", 90},
        {"{jx=90}", "-", "4/4 4/4 4/4", 0},
        {"rit.{J=72}", "-", "4/4 4/4 4/4", 0},
        {"{cnn:C}{2/4}", "2/4,,0,Voice=-1,999", "4/4 2/4 2/4", 0},
        {"{cnn:G}x{J=100}", "-", "4/4 4/4 4/4", 0},
        {"{cnn:C", "-", "4/4 4/4 4/4", 0},
        {"{}", "-", "4/4 4/4 4/4", 0},
        {"{", "-", "4/4 4/4 4/4", 0},
        {"{\\s3/4}", "-", "4/4 4/4 4/4", 0},
        {"V:41", "0/0,,0,Voice=40,999", "4/4 4/4 4/4", 0},
        {"V:0", "-", "4/4 4/4 4/4", 0},
        {"O:-2", "0/0,,0,Voice=-1,-2", "4/4 4/4 4/4", 0},
        {"\\x0056:41", "0/0,,0,Voice=40,999", "4/4 4/4 4/4", 0},
        {"{V:41}", "-", "4/4 4/4 4/4", 0},
        {"v:41", "-", "4/4 4/4 4/4", 0},
        {"o:3", "-", "4/4 4/4 4/4", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        kvtest::ModelDocText doc;
        doc.Voice = QStringLiteral("1 2 3 4 | 5 6 5 6 | 1 2 3 |");
        doc.Attachments << QStringLiteral("Text@2,1(0.00,-3.00) = AttachText1, %1, {}, [], $FF000000, True, False")
                               .arg(QString::fromUtf8(c.Text));
        Compile(doc);
        const int32_t attach = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        const auto *text = Symbol_As<TVyx4SymbolAttachText>(Model->Attach_GetSymbol(attach));
        ASSERT_NE(text, nullptr);
        TrecVyx5MeterAndKeyAndTempo v;
        const bool changes = Model->Attach_GetMeterAndKeyAndTempo(attach, v);
        EXPECT_EQ((changes ? v.ToText() : QStringLiteral("-")).toStdString(), c.Change);
        TrecVyx4KeyAndMeters km;
        int32_t tempo = 0, transpose = 0;
        TVyx4TempoIsType tempoType = tit4th;
        TrecVyx5Voice voice;
        const bool byElements = text->IsKeyAndMeters(km) || (text->IsTempo(tempo, tempoType) && tempo > 0) ||
                                text->IsVoice(voice) || text->IsExtraTranspose(transpose);
        EXPECT_EQ(changes, byElements);
        EXPECT_EQ(FinalMeters().toStdString(), c.Meters);
        int32_t playTempo = 0;
        const int32_t note = Model->Attach_GetBasicIndex(attach);
        EXPECT_EQ(Model->Basic_WithTempoChange(note, playTempo) ? playTempo : 0, c.Tempo);
        // The play reads the same from the facts it keeps of every attached text.
        const TrecVyx4PlaySymbolFacts::TTextChange &kept = Model->PlaySymbolFacts().ChangeOfText[size_t(attach)];
        EXPECT_EQ(kept.Tempo, c.Tempo);
        EXPECT_EQ(kept.Voice, changes && v.VoiceIsValid());
    }
}

TEST_F(FinalMetersAndSystemLinesTest, ASongWithoutNotesKeepsInvalidFinalMeters)
{
    CompileVoice(QStringLiteral("| | $"));
    for (const TrecVyx4MeasureInfoItem &m : Model->MeasureInfoArray)
        EXPECT_FALSE(m.Meter_Final.IsValid());
    EXPECT_TRUE(Model->GetFinalMeterFromBasicIndex(0).Equal(TrecVyx4Meter::Create(4, 4)));
}

TEST_F(FinalMetersAndSystemLinesTest, MeasureErrorsAgainstTheFinalMeter)
{
    kvtest::ModelDocText doc;
    doc.Title << QStringLiteral("Title = 小曲") << QStringLiteral("KeyAndMeters = {1=C,3/4}");
    doc.Voice = QStringLiteral("1 2 | 1 2 3_ | 1 2 3 | 1 2 3 4 |");
    Compile(doc);
    ASSERT_EQ(Model->GetMeasuresCount(), 4);
    EXPECT_EQ(Model->MeasureInfoArray[0].GetErrorType(), detError);
    EXPECT_EQ(Model->MeasureInfoArray[1].GetErrorType(), detBigError);
    EXPECT_EQ(Model->MeasureInfoArray[2].GetErrorType(), detFine);
    EXPECT_EQ(Model->MeasureInfoArray[3].GetErrorType(), detError);

    // A measure that fills another meter the title lists may be meant so.
    doc.Title = QStringList{QStringLiteral("Title = 小曲"), QStringLiteral("KeyAndMeters = {1=C,3/4,2/4}")};
    Compile(doc);
    ASSERT_EQ(Model->MeasureInfoArray[0].Meters_System.size(), size_t(2));
    EXPECT_EQ(Model->MeasureInfoArray[0].GetErrorType(), detMaybe);
    EXPECT_EQ(Model->MeasureInfoArray[1].GetErrorType(), detBigError);
}

TEST_F(FinalMetersAndSystemLinesTest, TheBeatUnitOfSixEightIsTheDottedQuarter)
{
    CompileVoice(QStringLiteral("6/8 1_ 2_ 3_ 4_ 5_ 6_ | 2/4 1 2 |"));
    EXPECT_EQ(Model->GetUCDV(1), dvgiuc4thDot);
    EXPECT_EQ(Model->GetUCDV(9), dvgiuc4th);
    EXPECT_EQ(Model->GetUCDV(-1), dvgiuc4th);
}

// ---------------------------------------------------------------------------------
// Tuplets in x/8 meters

TEST_F(FinalMetersAndSystemLinesTest, AnEighthTripletInSixEightLastsHalfAQuarterPerNote)
{
    CompileVoice(QStringLiteral("6/8 {(3}1_ 2_ 3_) 4_ 5_ 6_ | {(3}1_ 2_ 3_) 4_ 5_ 6_ |"));
    ASSERT_EQ(Model->GetMeasuresCount(), 2);
    for (int32_t i : {1, 2, 3, 10, 11, 12})
        EXPECT_FLOAT_EQ(Model->Basic_GetDV(i), 0.5f) << i;
    EXPECT_FLOAT_EQ(Model->Measure_GetDVSum(0), 3.0f);
    EXPECT_FLOAT_EQ(Model->Measure_GetDVSum(1), 3.0f);
    EXPECT_FALSE(Model->Measure_IsWithDVError(0));
    EXPECT_FLOAT_EQ(Model->GetBeatPos(4), 1.5f);
    EXPECT_TRUE(Model->BasicBuffer[4]->CalcInfo.DV.bAtFullBeat_Before);

    // An explicit duration and a 4/4 measure keep their values.
    CompileVoice(QStringLiteral("6/8 {(3:2}1_ 2_ 3_) | 4/4 {(3}1_ 2_ 3_) 4 5 6 |"));
    EXPECT_FLOAT_EQ(Model->Basic_GetDV(1), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Model->Basic_GetDV(6), 1.0f / 3.0f);
}

// The positions of every measure the tuplet touches are computed again, not only those
// of the measure of its first note.
TEST_F(FinalMetersAndSystemLinesTest, AnEighthTripletAcrossABarlineRecomputesBothMeasures)
{
    CompileVoice(QStringLiteral("6/8 1_ 2_ 3_ 4_ {(3}5_ 6_ | 7_) 1_ 2_ 3_ 4_ |"));
    ASSERT_EQ(Model->GetMeasuresCount(), 2);
    EXPECT_FLOAT_EQ(Model->Measure_GetDVSum(0), 3.0f);
    EXPECT_FLOAT_EQ(Model->Basic_GetDV(8), 0.5f);
    EXPECT_FLOAT_EQ(Model->Measure_GetDVSum(1), 2.5f);
    EXPECT_FLOAT_EQ(Model->GetBeatPos(9), 0.5f);
    EXPECT_FLOAT_EQ(Model->BasicBuffer[12]->CalcInfo.DV.DVSumWithinMeasure_After, 2.5f);
    EXPECT_TRUE(Model->BasicBuffer[10]->CalcInfo.DV.bAtFullBeat_After);
    EXPECT_FALSE(Model->BasicBuffer[11]->CalcInfo.DV.bAtFullBeat_After);
}

// Deeply nested tuplets share their notes: in 6/8 each note is stretched exactly once
// (half as long again as in 4/4), except where the tuplet that gave it its value (the
// last over it in arc order) has a written duration, and every measure the stretched
// tuplets touch is laid out anew.
TEST_F(FinalMetersAndSystemLinesTest, NestedTupletsInSixEightStretchEachNoteOnce)
{
    struct Case
    {
        const char *name;
        int nested;
        const char *inner; // an innermost tuplet inside the nest, or none
        const char *outer; // an outermost tuplet around the nest, or none
    };
    const Case cases[] = {
        {"a nest of triplets over three measures", 12, "", ""},
        {"an inner tuplet with a written duration", 6, "{(3:2}4_ 5_ 6_) ", ""},
        {"an inner plain triplet", 6, "{(3}4_ 5_ 6_) ", ""},
        {"an outer tuplet with a written duration", 6, "{(3}4_ 5_ 6_) ", "{(3:2}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All tuplets open on the first note and close one by one on the last notes.
        const bool bOuter = *c.outer != 0;
        QString body = QString::fromLatin1(c.outer) + QString(QStringLiteral("{(3}")).repeated(c.nested) +
                       QStringLiteral("1_ 2_ 3_ | ");
        body += QString::fromLatin1(c.inner) + QStringLiteral("1_ | 2_ ");
        for (int i = 0; i < c.nested; ++i)
            body += QStringLiteral("3_) ");
        body += bOuter ? QStringLiteral("4_) |") : QStringLiteral("|");
        CompileVoice(QStringLiteral("4/4 ") + body);
        std::vector<float> plain;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            plain.push_back(Model->Basic_GetDV(i));
        CompileVoice(QStringLiteral("6/8 ") + body);
        ASSERT_EQ(size_t(Model->Basic_GetCount()), plain.size());
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
            if (!Model->Basic_IsNote(i))
                continue;
            // The tuplet that gave the note its value is the last one over it in arc order.
            const TrecVyx4ArcInfoItem *giver = nullptr;
            for (const TrecVyx4ArcInfoItem &arc : Model->ArcInfoArray)
                if (arc.ABCInfo.TupletNumber > 0 && arc.BasicIndexRange.Include(i))
                    giver = &arc;
            const bool bKept = giver && giver->ABCInfo.Duration > 0;
            EXPECT_FLOAT_EQ(Model->Basic_GetDV(i), bKept ? plain[size_t(i)] : plain[size_t(i)] * 1.5f) << i;
        }
        for (int32_t m = 0; m < Model->GetMeasuresCount(); ++m) {
            const TQvRange r = Model->MeasureInfoArray[size_t(m)].BasicIndexRange;
            float sum = 0.0f;
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
                EXPECT_FLOAT_EQ(Model->BasicBuffer[size_t(i)]->CalcInfo.DV.DVSumWithinMeasure_Before, sum) << i;
                sum += Model->Basic_GetDV(i);
            }
            EXPECT_FLOAT_EQ(Model->Measure_GetDVSum(m), sum) << m;
        }
    }
}

// ---------------------------------------------------------------------------------
// System lines

TEST_F(FinalMetersAndSystemLinesTest, LinesOutsideBracesAreSystemLinesOfOnePart)
{
    CompileVoice(QStringLiteral("1 2 3 4 | $ $ 5 6 7 1 | 2 |"));
    ASSERT_EQ(Model->GetLinesCount(), 3);
    // The empty line in the middle belongs to no system line.
    ASSERT_EQ(Model->GetSystemLineCount(), 2);
    EXPECT_EQ(Model->System_GetLineIndexRange(0), TQvRange::Create(0, 1));
    EXPECT_EQ(Model->System_GetLineIndexRange(1), TQvRange::Create(2, 1));
    EXPECT_EQ(Model->SystemLineInfoArray[1].MeasureIndexRange_System, TQvRange::Create(1, 2));
    EXPECT_EQ(Model->GetSystemLineIndexFromLineIndex(1), -1);
    EXPECT_FALSE(Model->IsMultiParts());
    EXPECT_TRUE(Model->SectionInfo_SongIsSinglePart(0));
    EXPECT_EQ(Model->SectionInfo_Get_SystemLineIndexRange(0), TQvRange::Create2(0, 1));
    EXPECT_EQ(Model->SectionInfo_Get_SystemMeasureIndexRange(0), TQvRange::Create2(0, 2));
    EXPECT_EQ(Model->GetBarNumberOfMeasure(0), QStringLiteral("1"));
    EXPECT_EQ(Model->GetBarNumberOfMeasure(2), QStringLiteral("3"));
    EXPECT_EQ(Model->GetBarNumberOfMeasure(3), QString());
    EXPECT_FALSE(Model->IsSinglePartFromLineIndex(1));
    EXPECT_TRUE(Model->IsSinglePartFromLineIndex(2));
}

TEST_F(FinalMetersAndSystemLinesTest, ABraceOverThreeLinesWithAnEmptyMiddleLineMakesTwoParts)
{
    Compile(Braced(QStringLiteral("1 2 3 4 | 5 6 7 1 | $ $ 3/4 1 2 3 | 4 5 6 | 7 1 2 | $ 1 2 3 4 |")));
    ASSERT_EQ(Model->GetLinesCount(), 4);
    ASSERT_GE(Model->GetSystemLineCount(), 1);
    const TrecVyx4SystemLineInfoItem &s = Model->SystemLineInfoArray[0];
    ASSERT_EQ(s.LineIndexRange, TQvRange::Create2(0, 2)) << "brace at " << Model->Line_GetLineBaseY(0);
    EXPECT_EQ(s.GetPartsCount(), 2);
    EXPECT_EQ(s.NonEmptyLineArray, (std::vector<int32_t>{0, 2}));
    EXPECT_GE(s.AttachIndex_Brace, 0);
    EXPECT_EQ(s.MaxMeasureCount_Line, 3);
    EXPECT_EQ(s.MinMeasureCount_Line, 2);
    // The system measures advance by the longest part.
    EXPECT_EQ(s.MeasureIndexRange_System, TQvRange::Create(0, 3));
    ASSERT_EQ(Model->GetSystemLineCount(), 2);
    EXPECT_EQ(Model->SystemLineInfoArray[1].MeasureIndexRange_System, TQvRange::Create(3, 1));
    EXPECT_TRUE(Model->IsMultiParts());
    EXPECT_TRUE(Model->SectionInfo_SongIsMultiPart(0));

    // Measures of the second part share system measures with the first part's.
    EXPECT_EQ(Model->System_GetSystemMeasureIndexFromMeasureIndex(2), 0);
    EXPECT_EQ(Model->System_GetSystemMeasureIndexFromMeasureIndex(4), 2);
    EXPECT_EQ(Model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(1, 1), 3);
    EXPECT_EQ(Model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(2, 0), -1);
    EXPECT_EQ(Model->System_GetMeasureArray(0, 1), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Model->GetPartIndexFromLineIndex(2), 1);
    EXPECT_EQ(Model->GetPartIndexFromLineIndex(1), -1);
    EXPECT_EQ(Model->GetBarNumberOfMeasure(0), QStringLiteral("1(1)"));
    EXPECT_EQ(Model->GetBarNumberOfMeasure(3), QStringLiteral("4(2)"));
    EXPECT_EQ(Model->GetBarNumberOfMeasure(5), QStringLiteral("6(4)"));

    // The second part's meter changes no final meter: its measures take part 0's, and
    // its third measure, where part 0 has none, the meter in force at part 0's end.
    EXPECT_EQ(FinalMeters(), QStringLiteral("4/4 4/4 4/4 4/4 4/4 4/4"));
    EXPECT_EQ(Model->MeasureInfoArray[2].Meter_System.ToABCString(false), QStringLiteral("4/4"));
    EXPECT_TRUE(Model->BuildStatus().bDVPosWithinSong);

    // Each part of a system line starts where part 0 of the previous one ended.
    EXPECT_FLOAT_EQ(Model->Basic_GetDVPosWithinSong(0), 0.0f);
    const int32_t secondPartFirstNote = Model->Measure_GetFirstNote(2);
    EXPECT_FLOAT_EQ(Model->Basic_GetDVPosWithinSong(secondPartFirstNote), 0.0f);
    EXPECT_FLOAT_EQ(Model->Basic_GetDVPosWithinSong(Model->Measure_GetFirstNote(4)), 6.0f);
    EXPECT_FLOAT_EQ(Model->Basic_GetDVPosWithinSong(Model->Measure_GetFirstNote(5)), 8.0f);
}

TEST_F(FinalMetersAndSystemLinesTest, ABraceOnALaterLineStartsNoSystemThere)
{
    kvtest::ModelDocText doc = Braced(QStringLiteral("1 2 3 4 | $ 5 6 7 1 | $ 1 2 |"));
    doc.Attachments = QStringList{QStringLiteral("Brace@2,1(-1.00,-1.00) = ZhiKuoHao, Left, 3.0, []")};
    Compile(doc);
    ASSERT_EQ(Model->GetLinesCount(), 3);
    EXPECT_EQ(Model->GetSystemLineCount(), 3);
    EXPECT_FALSE(Model->IsMultiParts());
    for (int32_t m = 0; m < Model->GetMeasuresCount(); ++m)
        EXPECT_EQ(Model->GetBarNumberOfMeasure(m), QString::number(m + 1));
}

TEST_F(FinalMetersAndSystemLinesTest, SystemQueriesRefuseBadInput)
{
    CompileVoice(QStringLiteral("1 2 3 4 |"));
    EXPECT_EQ(Model->System_GetLineInfoPtr(-1), nullptr);
    EXPECT_EQ(Model->System_GetLineInfoPtr(1), nullptr);
    EXPECT_EQ(Model->System_GetPartsCount(5), 0);
    EXPECT_FALSE(Model->System_GetLineIndexRange(3).IsValid());
    EXPECT_FALSE(Model->System_GetPartCountRange_FromSystemLineRange(TQvRange::Create(0, 2)).IsValid());
    EXPECT_EQ(Model->System_GetSystemLineIndexFromSystemMeasureIndex(1), -1);
    EXPECT_EQ(Model->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(-3, 0), -1);
    EXPECT_EQ(Model->GetBarNumberOffset_WithLongRest(TQvRange::Create(0, 2)), 0);
    EXPECT_EQ(Model->GetBarNumberOffset_WithLongRest(TQvRange::Create(0, 1)), 1);
    EXPECT_EQ(Model->GetBarNumberWithLongRestFromMeasureIndex(7), -1);
    EXPECT_EQ(Model->GetBarNumberWithLongRestFromMeasureIndex(0), 0);
}

// ---------------------------------------------------------------------------------
// Long rests

TEST_F(FinalMetersAndSystemLinesTest, AnEightBarLongRestCountsSevenBarsMore)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 0 - - - | 5 6 7 1 | 2 - - - |");
    Compile(doc);
    const int32_t before = Model->GetBarNumberWithLongRestFromMeasureIndex(3);
    EXPECT_EQ(before, 3);
    doc.Attachments << QStringLiteral(
        "Text@2,1(0.00,-2.00) = AttachText1, {ims:0,12,8}, {}, [], $FF000000, True, False");
    Compile(doc);
    int32_t rests = 0;
    ASSERT_TRUE(Model->Measure_IsLongRest(1, rests)) << "the long-rest text of the attach text kind";
    EXPECT_EQ(rests, 8);
    EXPECT_EQ(Model->GetBarNumberWithLongRestFromMeasureIndex(3), before + 7);
    EXPECT_EQ(Model->GetBarNumberOffset_WithLongRest(TQvRange::Create(1, 1)), 8);
}

} // namespace
