// The note ranges a rhythm pattern of the catalogue applies to: the walk back over the
// notes before a place against the catalogue, the typed-note count rule without a match,
// and the full-beat and all-quarters conditions. Measures count in quarters here.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

class RhythmPatternRangeTest : public kvtest::CompiledModelTest
{
protected:
    void TearDown() override
    {
        Model.reset();
        TypedNoteCount() = 0;
        CompiledModelTest::TearDown();
    }

    void CompileVoice(const QString &AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        CompileText(doc.ToText());
    }

    QString Range(int32_t AFrom, bool bAllNotesMustBe4th, bool bStartAtFullBeat) const
    {
        const TQvRange r = Model->GetNoteRangeForDVGroup_from(AFrom, bAllNotesMustBe4th, bStartAtFullBeat);
        return r.IsValid() ? QStringLiteral("%1-%2").arg(r.StartIndex).arg(r.GetEndIndex()) : QStringLiteral("-");
    }
};

TEST_F(RhythmPatternRangeTest, NoteRangesForPatterns)
{
    struct Case
    {
        const char *voice;
        int32_t from;
        int32_t typed;       // notes typed one after another
        bool lookBack;       // the view status' pattern matching
        bool all4th;         // bAllNotesMustBe4th
        bool fullBeat;       // bStartAtFullBeat
        const char *range;
        const char *what;
    };
    const Case cases[] = {
        {"1 2_ 3_", 2, 0, true, false, true, "1-2", "two eighths end at From"},
        {"1 2 3_ 4__ 5__", 4, 0, true, false, true, "2-4", "an eighth and two sixteenths"},
        {"1 2_ 3_ |", 3, 5, true, false, false, "-", "From is no note"},
        // Two eighths starting off the beat: the match is dropped under the full-beat rule.
        {"1_ 2_ 3_", 2, 0, true, false, true, "-", "a match off the beat is dropped"},
        {"1_ 2_ 3_", 2, 0, true, false, false, "1-2", "without the full-beat rule it stands"},
        // Then the typed notes decide; the first of them starts on the beat.
        {"1_ 2_ 3_", 2, 3, true, false, true, "0-2", "the typed notes after a dropped match"},
        {"1_ 2_ 3_", 2, 3, true, true, true, "-", "typed notes that are not quarters"},
        // No pattern: the quarters typed one after another.
        {"1 2 3 4", 3, 3, true, false, true, "1-3", "at most the typed notes"},
        {"1 2 3 4", 3, 1, true, false, true, "-", "fewer notes than any pattern has"},
        {"1 2 3 4", 3, 0, true, false, true, "-", "nothing typed"},
        {"1_ 2 3 4", 3, 4, true, true, false, "1-3", "only quarters"},
        {"1_ 2 3 4", 3, 4, true, false, false, "0-3", "any notes"},
        // The range's first note must start on a beat under the full-beat rule.
        {"1_ 2 3", 2, 2, true, false, true, "-", "typed notes starting off the beat"},
        {"1_ 2 3", 2, 2, true, false, false, "1-2", "typed notes without the full-beat rule"},
        // The walk stops at a symbol that is no note.
        {"1 2_ | 3_", 3, 0, true, false, true, "-", "a barline ends the walk"},
        // Without pattern matching only the typed notes count.
        {"1 2_ 3_", 2, 0, false, false, true, "-", "no matching, nothing typed"},
        {"1 2_ 3_", 2, 2, false, false, true, "1-2", "no matching, two typed"},
    };
    for (const Case &c : cases) {
        CompileVoice(QString::fromLatin1(c.voice));
        TypedNoteCount() = c.typed;
        ViewStatus().bDVGroupLookBack = c.lookBack;
        EXPECT_EQ(Range(c.from, c.all4th, c.fullBeat), QString::fromLatin1(c.range))
            << c.what << ": " << c.voice << " from " << c.from;
    }
}

TEST_F(RhythmPatternRangeTest, PatternInfoOfARange)
{
    CompileVoice(QStringLiteral("1 2_ 3_ | 4_ 5_"));
    int32_t index = -2;
    std::vector<int32_t> items;
    std::vector<TVyx4Pitches> pitches;
    TVyx4DurationArray durations;
    TVyx4UCDV ucdv = dvgiuc8th;
    ASSERT_TRUE(Model->GetDVGroupInfo_Range(TQvRange::Create2(1, 2), index, items, pitches, durations, ucdv, true));
    EXPECT_EQ(ucdv, dvgiuc4th);
    EXPECT_EQ(durations, TVyx4DurationArray({sd8th, sd8th}));
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_EQ(pitches[1].front().Digit, 3);
    ASSERT_GE(index, 0);
    const TrecVyx4DVGroupItem item = Model->GetDVGroupItems()->GetItem(items[size_t(index)]);
    EXPECT_TRUE(item.SameWith(dvgiuc4th, durations));
    int32_t often = 0;
    EXPECT_EQ(items, Model->GetDVGroupItems()->FindItems(dvgiuc4th, 2, often));

    // Two quarter-unit notes of no catalogue pattern: the list, but no position in it.
    ASSERT_TRUE(Model->GetDVGroupInfo_Range(TQvRange::Create2(0, 1), index, items, pitches, durations, ucdv, true));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(items.empty());

    // A range with a barline, or off the beat under the full-beat rule, has no pattern.
    EXPECT_FALSE(Model->GetDVGroupInfo_Range(TQvRange::Create2(2, 4), index, items, pitches, durations, ucdv, false));
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(Model->GetDVGroupInfo_Range(TQvRange::Create2(2, 2), index, items, pitches, durations, ucdv, true));
    EXPECT_FALSE(Model->GetDVGroupInfo_Range(TQvRange::Invalid(), index, items, pitches, durations, ucdv, false));

    EXPECT_TRUE(Model->GetPitchesAndDuration_Range(TQvRange::Create2(0, 4), pitches, durations));
    EXPECT_EQ(durations, TVyx4DurationArray({sd4th, sd8th, sd8th, sd8th}));
    EXPECT_FALSE(Model->GetPitchesAndDuration_Range(TQvRange::Create2(3, 1), pitches, durations));
    EXPECT_TRUE(pitches.empty());
    // An index in no measure counts in quarters.
    EXPECT_EQ(Model->GetUCDV(-1), dvgiuc4th);
}

} // namespace
