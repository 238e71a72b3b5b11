// The verse-wide lyric planners: the verses of one verse number in a section merged into
// one line per number, and the highlight stepped from lyric to lyric.
#include "PlanLyricFixture.h"

#include "core/Vyx4.Basic.Common.Positions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LyricVerse.h"

#include <map>

namespace {

using kvtest::U;

// Checks that verses sharing a number are joined into one line while their words stay on their
// notes, and that stepping the highlight follows a verse. The merge tests compile a voice with
// verse lines, record the words by number and note, run the planner through Edit and compare the
// record with the model afterwards. The range and highlight tests call the planners directly on
// the model, so the item list or highlight they fill can be inspected. Compiling comes first,
// because the helpers read whatever Model holds at that moment.
class PlanLyricVerseTest : public kvtest::PlanLyricTest
{
protected:
    // Every lyric's note and word by verse number, in note order.
    std::multimap<int32_t, std::pair<int32_t, QString>> WordsByNumber() const
    {
        // Keyed by verse number and not by verse index, since a merge lowers the number of verses
        // but must keep each lyric's number, note and word. Equal keys keep their insertion order,
        // so comparing two of these maps compares the order of the lyrics too.
        std::multimap<int32_t, std::pair<int32_t, QString>> words;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
            if (!Model->Attach_IsLyric(a))
                continue;
            const TQvRange n = Model->Lyric_GetVerseNumberRangeFromAttachIndex(a);
            words.insert({n.StartIndex, {Model->Attach_GetBasicIndex(a), Model->Lyric_GetPureLyricData(a).Text}});
        }
        return words;
    }

    int32_t VerseCount() const
    {
        int32_t verses = 0, lyrics = 0;
        Model->Lyric_GetInfo(verses, lyrics);
        return verses;
    }

    // Create takes a start and a length, so the range spans the whole score. The result is the
    // planner's verdict as passed on by Edit.
    bool MergeAll()
    {
        return Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanMergeAllVerses_Range(M, I, TQvRange::Create(0, M.Basic_GetCount()));
        });
    }
};

// The first verse puts its words on basic indices 0 and 1, and @2,2 starts the second on index 6.
// Index 4 is the barline, so notes 2, 3 and 5 lie between, which gives the three slashes expected
// below.
TEST_F(PlanLyricVerseTest, TwoVersesOfOneNumberBecomeOneLineWithTheNotesBetweenSkipped)
{
    // The second verse starts three notes after the first one's last lyric.
    CompileWords(QStringLiteral(" 1234 | 5671 | 1234 $ "),
                 {QStringLiteral("W1:"), U("天 地"), QStringLiteral("W1@2,2:"), U("春 夏")});
    ASSERT_EQ(VerseCount(), 2);
    const auto before = WordsByNumber();
    // Without this check two empty maps would compare equal and the test would prove nothing.
    ASSERT_EQ(before.size(), 4u);
    ASSERT_TRUE(MergeAll());
    EXPECT_EQ(VerseCount(), 1);
    EXPECT_EQ(WordsByNumber(), before) << Words().toStdString();
    EXPECT_EQ(Words().count(QStringLiteral("W1")), 1) << Words().toStdString();
    // The lyric before the join steps over the three notes between.
    EXPECT_TRUE(Words().contains(U("地///\r春"))) << Words().toStdString();
}

TEST_F(PlanLyricVerseTest, NumbersOneAndTwoMergeInOnePlan)
{
    // The lines of the two numbers alternate, so each merge has to reach past a line of the other
    // number, and both have to fit in one item list.
    CompileWords(QStringLiteral(" 1234 | 5671 | 1234 $ "),
                 {QStringLiteral("W1:"), U("天 地"), QStringLiteral("W2:"), U("风 雨"), QStringLiteral("W1@2,2:"),
                  U("春 夏"), QStringLiteral("W2@2,2:"), U("秋 冬")});
    ASSERT_EQ(VerseCount(), 4);
    const auto before = WordsByNumber();
    ASSERT_TRUE(MergeAll());
    EXPECT_EQ(VerseCount(), 2);
    EXPECT_EQ(WordsByNumber(), before) << Words().toStdString();
}

TEST_F(PlanLyricVerseTest, ARunStopsAtAVerseThatCannotShareALine)
{
    struct Case {
        const char *First;
        const char *Second;
        bool bMerges;
    };
    const Case cases[] = {
        {"W1:", "W1@2,2:", true},
        // locked at another row
        {"W1(False,True,3.0):", "W1@2,2:", false},
        // standing for two verse numbers
        {"W1-2:", "W1@2,2:", false},
        // one verse alone
        {"W1:", "W2@2,2:", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << " " << c.Second);
        CompileWords(QStringLiteral(" 1234 | 5671 | 1234 $ "),
                     {QString::fromLatin1(c.First), U("天 地"), QString::fromLatin1(c.Second), U("春 夏")});
        // Taken before the merge, so that a refused plan can be shown to have left the words
        // section as it was.
        const QString words = Words();
        EXPECT_EQ(MergeAll(), c.bMerges);
        if (!c.bMerges) {
            EXPECT_EQ(Words(), words);
        }
    }
}

TEST_F(PlanLyricVerseTest, RangesOutsideTheScoreAndScoresWithoutVersesAreRefused)
{
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U("天 地"), QStringLiteral("W1@2,2:"), U("春")});
    // Shared by the refused calls below: it must still be empty after the four of them.
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(CanMergeAllVerses_Range(*Model, items, TQvRange::Create(-1, 3)));
    EXPECT_FALSE(CanMergeAllVerses_Range(*Model, items, TQvRange::Create(0, Model->Basic_GetCount() + 1)));
    EXPECT_FALSE(CanMergeAllVerses_Range(*Model, items, TQvRange::Create(0, 0)));
    EXPECT_FALSE(CanMergeAllVersesWithSameVerseNumber(*Model, 1, items, TQvRange::Invalid()));
    EXPECT_TRUE(items.empty());
    // Only the verses starting in the range count.
    EXPECT_FALSE(CanMergeAllVerses_Range(*Model, items, TQvRange::Create(Model->Basic_GetCount() - 1, 1)));
    // An empty list adds no verse line, so the full and otherwise valid range has nothing to
    // merge.
    CompileWords(QStringLiteral(" 1234 $ "), {});
    EXPECT_FALSE(CanMergeAllVerses_Range(*Model, items, TQvRange::Create(0, Model->Basic_GetCount())));
}

TEST_F(PlanLyricVerseTest, TheHighlightStepsAlongTheVerseAndNeedsALyric)
{
    CompileWords(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("W1:"), U("天 地 人")});
    int32_t first = -1;
    for (int32_t a = 0; a < Model->Attach_GetCount() && first < 0; ++a)
        if (Model->Attach_IsLyric(a))
            first = a;
    ASSERT_GE(first, 0);
    TrecVyx4Highlight h;
    EXPECT_FALSE(CanSelectLyricToEdit_Highlight(*Model, mdRight, h)) << "no highlight";
    Model->InternalStatus.Highlight.InitializeToBasic(0);
    EXPECT_FALSE(CanSelectLyricToEdit_Highlight(*Model, mdRight, h)) << "a note highlighted";
    Model->InternalStatus.Highlight.InitializeToAttach(first);
    ASSERT_TRUE(CanSelectLyricToEdit_Highlight(*Model, mdRight, h));
    EXPECT_TRUE(h.IsAttach());
    EXPECT_EQ(Model->Lyric_GetPureLyricData(h.AttachIndex).Text, U("地"));
    // The model's highlight still stands on the first lyric, because the step right only filled h.
    // Left therefore has nowhere to go.
    EXPECT_FALSE(CanSelectLyricToEdit_Highlight(*Model, mdLeft, h)) << "the verse's first lyric";
}

} // namespace
