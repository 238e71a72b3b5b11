// Cutting a voice line into measures, under the rules of the score model and of the
// branch attachment: where measures start and end, the meter each runs under, and the
// duration sums and full beats of the symbols.
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"
#include "notation/Vyx4.ABC.SymbolReturn.h"
#include "notation/Vyx4.ABC.SymbolText.Create.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

class MeasureCutTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

// The symbols of a voice line written one token a word; each note lasts its written value.
std::vector<TVyx4SymbolPtr> Line(const char *AVoice)
{
    std::vector<TVyx4SymbolPtr> line;
    for (const QString &token : kvtest::U(AVoice).split(u' ', Qt::SkipEmptyParts)) {
        int32_t end = -1;
        const TVyx4ABCVoiceRecordPtr rec = ABC_ParseVoiceSymbol(token, kvtest::All(token), end);
        EXPECT_NE(rec, nullptr) << token.toStdString();
        if (!rec)
            continue;
        TVyx4SymbolPtr s;
        switch (rec->Header.aType) {
        case pitNote: s = ABC_CreateSymbolNote(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(rec.get())); break;
        case pitBarline:
            s = ABC_CreateSymbolBarline(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Barline>(rec.get()));
            break;
        case pitMeter: s = ABC_CreateSymbolMeter(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Meter>(rec.get())); break;
        case pitText: s = ABC_CreateSymbolText(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Text>(rec.get())); break;
        case pitReturn: s = ABC_CreateSymbolReturn(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Return>(rec.get())); break;
        default: break;
        }
        EXPECT_NE(s, nullptr) << token.toStdString();
        if (!s)
            continue;
        s->CalcInfo.DV.DV = s->IsNote() ? Duration_ToDV(s->GetDuration()) : 0.0f;
        line.push_back(std::move(s));
    }
    return line;
}

bool FullBeatFromZero(const TrecVyx4Meter &AMeter, float APos)
{
    return APos >= 0.0f && AMeter.GetDurationForDVGroup() > 0.0f &&
           std::fmod(APos, AMeter.GetDurationForDVGroup()) == 0.0f;
}

// "first-last meter sum" of every measure.
std::string Measures(const std::vector<TrecVyx4MeasureInfoItem> &AMeasures)
{
    std::string s;
    for (const TrecVyx4MeasureInfoItem &m : AMeasures) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(m.BasicIndexRange.StartIndex) + '-' + std::to_string(m.BasicIndexRange.GetEndIndex()) +
             ' ' + m.Meterrr.ToABCString(false).toStdString() + ' ' + QString::number(m.DVSum).toStdString();
    }
    return s;
}

TEST_F(MeasureCutTest, MeasuresAndTheirMeters)
{
    const TrecVyx4Meter m44 = TrecVyx4Meter::Create(4, 4);
    const struct
    {
        const char *voice;
        bool texts;
        float start;
        const char *measures;
    } rows[] = {
        {"1 2 3 4 | 5 6 7 1 |", false, 0.0f, "0-4 4/4 4 5-9 4/4 4"},
        // A barline at the start opens the first measure; what follows the last barline
        // is a measure of its own.
        {"| 1 2 | 3", false, 0.0f, "0-3 4/4 2 4-4 4/4 1"},
        // A Return closes the measure before it and belongs to none; one at the end leaves
        // no measure after it.
        {"1 2 $ 3 4 |", false, 0.0f, "0-1 4/4 2 3-5 4/4 2"},
        {"1 2 | $", false, 0.0f, "0-2 4/4 2"},
        // A meter symbol changes the meter from its own measure on.
        {"1 | 3/4 2 3 4 |", false, 0.0f, "0-1 4/4 1 2-6 3/4 3"},
        // A text that announces a meter does so only under the score model's rules.
        {"\"{2/4}\" 1 2 |", true, 0.0f, "0-3 2/4 2"},
        {"\"{2/4}\" 1 2 |", false, 0.0f, "0-3 4/4 2"},
        // A branch starting within its measure counts from there.
        {"1 | 2", false, 1.5f, "0-1 4/4 2.5 2-2 4/4 1"},
        {"", false, 0.0f, ""},
    };
    for (const auto &r : rows) {
        const std::vector<TVyx4SymbolPtr> line = Line(r.voice);
        TrecVyx4MeasureCutRules rules;
        rules.IsAtFullBeat = &FullBeatFromZero;
        rules.bTextsChangeMeter = r.texts;
        std::vector<TrecVyx4MeasureInfoItem> measures(3); // what was there goes
        Measures_CutVoiceLine(line, m44, r.start, rules, measures);
        EXPECT_EQ(Measures(measures), r.measures) << r.voice;
    }
}

TEST_F(MeasureCutTest, PlacesWithinTheMeasureAndFullBeats)
{
    // Eighths: 1_ ends half a beat in, 2_ on the beat, the barline restarts the count.
    const std::vector<TVyx4SymbolPtr> line = Line("1_ 2_ 3 | 4");
    std::vector<TrecVyx4MeasureInfoItem> measures;
    TrecVyx4MeasureCutRules rules;
    rules.IsAtFullBeat = &FullBeatFromZero;
    for (const bool bBefore : {false, true}) {
        for (const TVyx4SymbolPtr &s : line)
            s->CalcInfo.DV.bAtFullBeat_Before = false;
        rules.bMarkFullBeatBefore = bBefore;
        Measures_CutVoiceLine(line, TrecVyx4Meter::Create(2, 4), 0.0f, rules, measures);
        const struct
        {
            float before, after;
            bool fullBefore, fullAfter;
        } want[] = {
            {0.0f, 0.5f, true, false}, {0.5f, 1.0f, false, true}, {1.0f, 2.0f, true, true},
            {2.0f, 2.0f, true, true}, {0.0f, 1.0f, true, true},
        };
        ASSERT_EQ(line.size(), std::size(want));
        for (size_t i = 0; i < line.size(); ++i) {
            const TrecVyx4CalcInfo_DV &dv = line[i]->CalcInfo.DV;
            EXPECT_FLOAT_EQ(dv.DVSumWithinMeasure_Before, want[i].before) << i;
            EXPECT_FLOAT_EQ(dv.DVSumWithinMeasure_After, want[i].after) << i;
            EXPECT_EQ(dv.bAtFullBeat_After, want[i].fullAfter) << i;
            // Only the model's rules mark the place before a symbol; the branch leaves it.
            EXPECT_EQ(dv.bAtFullBeat_Before, bBefore && want[i].fullBefore) << i << " " << bBefore;
        }
    }
}

} // namespace
