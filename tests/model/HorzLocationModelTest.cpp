// Horizontal locations in the score model: resolving each kind to a basic index, making
// locations from basic indexes, and their round trip over a fixture.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/ModelDocText.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each test compiles a short voice text into Model and compares indexes or locations with values
// worked out by hand from the symbol order. The helpers build one kind of location each, and
// Resolve turns a location into a basic index, with -1 for a location that names no symbol.
// Location objects carry no link to a score, so the same value can resolve differently after
// another compile. A voice has to be compiled before a test resolves anything, because the lookups
// read the symbols and measures of the current Model.
constexpr int32_t Big = std::numeric_limits<int32_t>::max();

// bLeft picks the opening barline of the measure, otherwise its closing place. The two are not
// symmetric: a missing left barline gives -1, while a missing right one falls back to the last
// index of the measure.
TrecVyx4HorzLocation Barline(int32_t AMeasure, bool bLeft)
{
    TrecVyx4HorzLocation l;
    l.InitializeToAbsLocate_Barline(AMeasure, bLeft);
    return l;
}

// ANote counts from 0 at the first note of AMeasure and may run past the end of that measure, so
// Note(0, 2) and Note(1, 0) both resolve to symbol 4 in the shared voice. Comparing two locations
// is therefore stricter than comparing what they resolve to.
TrecVyx4HorzLocation Note(int32_t AMeasure, int32_t ANote)
{
    TrecVyx4HorzLocation l;
    l.InitializeToAbsLocate_BarlineAndNote(AMeasure, ANote);
    return l;
}

TrecVyx4HorzLocation Basic(int32_t AIndex)
{
    TrecVyx4HorzLocation l;
    l.InitializeToAbsLocate_BasicIndex(AIndex);
    return l;
}

// A relative location means nothing without a starting symbol, which is passed to Resolve as
// AFrom. With ABarlines at 0 the count starts from that symbol; with 1 or more it starts from the
// first note of a later measure.
TrecVyx4HorzLocation Rel(int32_t ABarlines, int32_t ANotes)
{
    TrecVyx4HorzLocation l;
    l.InitializeToRelLocate_BarlineAndNote(ABarlines, ANotes);
    return l;
}

class HorzLocationModelTest : public kvtest::CompiledModelTest
{
protected:
    void CompileVoice(const QString &AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        CompileText(doc.ToText());
    }

    // AFrom matters to relative locations. The default of 0 lets the absolute cases leave it out.
    int32_t Resolve(const TrecVyx4HorzLocation &ALocation, int32_t AFrom = 0) const
    {
        return Model->GetBasicIndexFromHorzLocation(ALocation, AFrom);
    }

};

// 0 | 1 n 2 n 3 | 4 n 5 n 6 | 7 n 8 $ 9 n
// measures: 0 = [0..3], 1 = [4..6], 2 = [7..7], 3 = [9..9]
const char *const Voice = "| 1 2 | 3 4 | 5 $ 6";

TEST_F(HorzLocationModelTest, AbsoluteLocationsResolve)
{
    CompileVoice(QString::fromLatin1(Voice));
    // The expected values below depend on this division into four measures, so a different count
    // stops the test here instead of failing case after case.
    ASSERT_EQ(Model->GetMeasuresCount(), 4);
    struct Case
    {
        TrecVyx4HorzLocation loc;
        int32_t expected;
        const char *what;
    };
    // Notes sit at 1, 2, 4, 5, 7 and 9. Note(2, 1) starts at 7, the first note of measure 2, and
    // one note on is 9, because the Return at 8 is not counted. The cases with Big check that
    // adding a huge count to a note's place ends in -1 and does not wrap into a valid index.
    const Case cases[] = {
        {Barline(0, true), 0, "a measure that opens with a barline"},
        {Barline(1, true), -1, "a measure that opens with a note has no left barline"},
        {Barline(0, false), 3, "closing barline"},
        {Barline(2, false), 7, "the closing place of a measure without a barline is its last index"},
        {Barline(3, false), 9, "the last measure"},
        {Barline(4, false), -1, "past the last measure"},
        {Barline(-1, false), -1, "a negative measure"},
        {Note(0, 0), 1, "first note"},
        {Note(0, 1), 2, "second note"},
        {Note(0, 2), 4, "notes are counted on past the measure's end"},
        {Note(1, 0), 4, "first note of measure 1"},
        {Note(2, 1), 9, "counting over a Return"},
        {Note(3, 0), 9, "the last note"},
        {Note(3, 1), -1, "the notes run out"},
        {Note(4, 0), -1, "past the last measure"},
        {Note(0, -1), -1, "a negative note count"},
        {Note(0, Big), -1, "a note count at the 32-bit limit"},
        {Note(1, Big - 1), -1, "a note count near the 32-bit limit"},
        {Basic(8), 8, "a valid basic index"},
        {Basic(10), -1, "past the last symbol"},
        {Basic(-1), -1, "a negative basic index"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolve(c.loc), c.expected) << c.what;
    TrecVyx4HorzLocation pos;
    // A position inside a measure and an invalid location have no basic index, so both give -1.
    // They stand outside the table because no helper builds them.
    pos.InitializeToAbsLocate_MeasurePos(1.5f);
    EXPECT_EQ(Resolve(pos), -1);
    TrecVyx4HorzLocation none;
    none.SetToInvalid();
    EXPECT_EQ(Resolve(none), -1);
}

TEST_F(HorzLocationModelTest, RelativeLocationsCountFromTheGivenSymbol)
{
    CompileVoice(QString::fromLatin1(Voice));
    struct Case
    {
        int32_t from;
        int32_t barlines;
        int32_t notes;
        int32_t expected;
        const char *what;
    };
    // Without a barline step, count 0 takes the first note after From, or at From's place onwards
    // when From is no note. A count N of 1 or more goes N + 1 notes past the first note at or
    // after From. From 3 with N = 2, that first note is 4, and three notes further are 5, 7 and 9.
    // From 0 the results for N = 0 and N = 1 are 1 and 4, so symbol 2 is passed over. With a
    // barline step the count is plain: one measure on from 1 with N = 2 gives 4, 5, 7.
    const Case cases[] = {
        {1, 0, 0, 2, "the next note; From itself is a note and is left out"},
        {0, 0, 0, 1, "From is no note: the first note at or after it"},
        {3, 0, 0, 4, "from a closing barline"},
        {7, 0, 0, 9, "over a Return"},
        {9, 0, 0, -1, "no note after the last"},
        {1, 0, 1, 4, "N + 1 notes after the first note at or after From"},
        {0, 0, 1, 4, "from a barline: N + 1 notes after the first note at or after it"},
        {3, 0, 2, 9, "the notes go on over measures"},
        {3, 0, 3, -1, "the notes run out"},
        {1, 1, 0, 4, "the first note of the next measure"},
        {2, 1, 1, 5, "note 1 of the next measure"},
        {1, 1, 2, 7, "notes counted on past that measure"},
        {1, 2, 0, 7, "two measures on"},
        {6, 1, 0, 7, "from a closing barline"},
        {1, 4, 0, -1, "that measure does not exist"},
        {8, 1, 0, -1, "a Return lies in no measure"},
        {-1, 0, 0, -1, "an invalid From"},
        {10, 0, 0, -1, "From past the last symbol"},
        {1, 0, Big, -1, "N + 1 at the 32-bit limit does not wrap round"},
        {1, 0, Big - 1, -1, "N + 1 reaching the 32-bit limit"},
        {1, Big, 0, -1, "a measure plus B past the 32-bit limit"},
        {4, Big - 1, 0, -1, "a measure plus B reaching the 32-bit limit"},
        {1, 1, Big, -1, "a note count at the limit after a measure step"},
        {1, -1, 0, -1, "negative counts name nothing"},
        {1, 0, -1, -1, "negative counts name nothing"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolve(Rel(c.barlines, c.notes), c.from), c.expected)
            << c.what << " (from " << c.from << ", " << c.barlines << " barlines, " << c.notes << " notes)";
}

TEST_F(HorzLocationModelTest, LocationsMadeFromBasicIndexes)
{
    CompileVoice(QString::fromLatin1(Voice));
    // Symbol 0 opens measure 0 and so becomes its left barline. The barlines at 3 and 6 are named
    // as the right side of the measure they close, not as the left side of the next one.
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(0), Barline(0, true));
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(3), Barline(0, false));
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(6), Barline(1, false));
    // A note is named by its own measure and its place there, counted from 0: symbol 5 is the
    // second note of measure 1.
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(2), Note(0, 1));
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(5), Note(1, 1));
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(8).IsValid()); // a Return
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(-1).IsValid());
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(10).IsValid());
    // The form taking a location resolves it from the start of the score.
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Basic(4)), Note(1, 0));
    // Going through the basic index normalizes the location. Note(0, 2) counts past measure 0 to
    // symbol 4, which comes back as the first note of measure 1.
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note(0, 2)), Note(1, 0));
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note(9, 0)).IsValid());

    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(5), Note(1, 1));
    // The Return has no barline or note form, so this variant falls back to the plain index. The
    // fallback covers existing symbols alone: 11 lies past the end and stays invalid.
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(8), Basic(8));
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(11).IsValid());
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndex_BasicIndex(9), Basic(9));
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndex_BasicIndex(-3).IsValid());

    // Note ordinals over the whole score, from the first note of measure 0.
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(-1), -1);
    // The ordinal is that of the last note at or before the given index. Barline 0 has no note
    // before it and gives -1, barline 3 gives 1 for the note at 2, and 99 is past the end and
    // gives the last ordinal, 5.
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(0), -1);
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(1), 0);
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(3), 1);
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(9), 5);
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(99), 5);
    // Symbol 4 has ordinal 2, so offset 1 gives ordinal 3 and offset -2 gives 0. The result is
    // written as a note of measure 0 whatever measure the note lies in.
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(4, 1), Note(0, 3));
    EXPECT_EQ(Model->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(4, -2), Note(0, 0));
    // Ordinal 2 - 3 would be negative. The next two lines cover a start with no note before it,
    // and 5 + Big, which must not overflow into a valid ordinal.
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(4, -3).IsValid());
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(0, 0).IsValid());
    EXPECT_FALSE(Model->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(9, Big).IsValid());
    // The right barline of measure 1 is symbol 6, and the last note before it is symbol 5 with
    // ordinal 3. Measure 1 has no left barline, so the next line has nothing to start from.
    EXPECT_EQ(Model->GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(Barline(1, false), 0), Note(0, 3));
    EXPECT_FALSE(Model->GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(Barline(1, true), 0).IsValid());
}

TEST_F(HorzLocationModelTest, AnEmptyScoreResolvesNothing)
{
    CompileVoice(QString());
    EXPECT_EQ(Resolve(Note(0, 0)), -1);
    EXPECT_EQ(Resolve(Barline(0, false)), -1);
    // Even the default starting index 0 lies outside a score without symbols, so a relative
    // location cannot start from it.
    EXPECT_EQ(Resolve(Rel(0, 0), 0), -1);
    EXPECT_EQ(Model->Lyrics_GetNoteIndex(0), -1);
}

TEST_F(HorzLocationModelTest, TheSymbolAtAPlaceOfALine)
{
    CompileVoice(QStringLiteral("1 2 | 3"));
    // A line of the symbols 1 .. 3 placed by hand at X 10, 20, 30 and 40, in place of
    // the line the breaking made.
    Model->LineInfoArray.clear();
    TrecVyx4LineInfoItem line;
    // Create2 takes the first and the last index, both included: four symbols, and the two
    // measures that the barline at 2 separates.
    line.BasicIndexRange = TQvRange::Create2(0, 3);
    line.MeasureIndexRange = TQvRange::Create2(0, 1);
    Model->LineInfoArray.push_back(line);
    for (int32_t i = 0; i < 4; ++i)
        Model->Basic_GetSymbol(i)->SetPos(TGPPointF(10.0f * float(i + 1), 0.0f));
    struct Case
    {
        float x;
        int32_t expected;
    };
    // A point belongs to the last symbol whose X is not to its right, so 19.9 still gives 0 while
    // 20.0 gives 1. Points left of the line give its first symbol and points beyond it the last.
    for (const Case c : {Case{5.0f, 0}, Case{10.0f, 0}, Case{19.9f, 0}, Case{20.0f, 1}, Case{25.0f, 1}, Case{39.0f, 2},
                         Case{40.0f, 3}, Case{55.0f, 3}}) {
        bool exactly = true;
        EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, TGPPointF(c.x, 0.0f)), 0,
                                                              exactly),
                  c.expected)
            << c.x;
    }
    // Exactly: within the symbol's own bounds where it stands.
    const TGPRectF box = Model->Basic_GetSymbol(1)->BoundsWithPos();
    bool exactly = false;
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(
                  TrecVyx4PagePos::Create(0, TGPPointF(box.X + box.Width / 2, box.Y + box.Height / 2)), 0, exactly),
              1);
    EXPECT_TRUE(exactly);
    // X 25 still falls to symbol 1, but Y 80 is outside its bounds. The flag was true after the
    // previous call, so the check below shows that the call resets it.
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, TGPPointF(25.0f, 80.0f)), 0,
                                                          exactly),
              1);
    EXPECT_FALSE(exactly);
    // A page index of -1, and further down a line index of 1 where one line exists, find no symbol
    // even though X alone would match.
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(-1, TGPPointF(25.0f, 0.0f)), 0,
                                                          exactly),
              -1);
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, TGPPointF(25.0f, 0.0f)), 1,
                                                          exactly),
              -1);
    EXPECT_FALSE(exactly);
}

// Every note and barline of the fixtures: the location made from it resolves back to it,
// and so does its own basic index as a note ordinal.
TEST_F(HorzLocationModelTest, EveryNoteAndBarlineResolvesBackToItself)
{
    for (const char *name : {"model-locations.vyxabc", "model-measures.vyxabc", "model-notes.vyxabc"}) {
        CompileText(kvtest::LoadScoreFixture(QString::fromLatin1(name)));
        int32_t checked = 0;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
            if (!Model->Basic_IsNoteOrBarline(i))
                continue;
            // The assert below stops at the first symbol that gets no location, since resolving an
            // invalid one would add a second, less clear failure.
            const TrecVyx4HorzLocation loc = Model->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(i);
            ASSERT_TRUE(loc.IsValid()) << name << " symbol " << i;
            EXPECT_EQ(Resolve(loc), i) << name << " symbol " << i << " as " << loc.ToABCText().toStdString();
            if (Model->Basic_IsNote(i)) {
                // Offset 0 writes the note as its ordinal from measure 0. It resolves back because
                // counting from measure 0 runs on over later measures and Returns.
                const TrecVyx4HorzLocation ordinal = Model->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(i, 0);
                EXPECT_EQ(Resolve(ordinal), i) << name << " note " << i;
            }
            ++checked;
        }
        // Guards against a fixture that compiles to few or no symbols, in which case the loop
        // would pass without checking anything.
        EXPECT_GT(checked, 5) << name;
    }
}

} // namespace
