// Songs of the score model (their ranges and the values they start with) and the
// accompaniment ranges of each song.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "support/GeomExpect.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

// A Return whose options start a new section.
const char *const NewSong = "$(False,0,1,False,False,True)";

// Fixture that compiles a score text and renders the model's song and accompaniment ranges as
// short strings, so a case table can hold a voice beside its expected result. Basic and measure
// indices run from 0 through the whole score and do not restart at a new song.
class SongsAndAccompTest : public kvtest::CompiledModelTest
{
protected:
    // Replaces the fixture's model with one built from ADoc, then runs the shared invariant check,
    // so every voice compiled here is also tested for a consistent model. It may be called
    // repeatedly in one test; pointers taken from Model should not be kept across calls.
    void Compile(const kvtest::ModelDocText &ADoc)
    {
        CompileText(ADoc.ToText());
        ExpectModelInvariants(ADoc.Voice);
    }

    // Fills in the voice alone and leaves title and options untouched, so songs compiled this way
    // start from default values.
    void CompileVoice(const QString &AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        Compile(doc);
    }

    // "basic start-end/measure start-end" of every song.
    QString Songs() const
    {
        // Both ends are inclusive: "0-4/0-1" means symbols 0 to 4 and measures 0 to 1. A song
        // without a measure has an invalid measure range, written as "-" so that its meaningless
        // indices never reach the expected text.
        QStringList out;
        for (int32_t s = 0; s < Model->SectionInfo_GetCount(); ++s) {
            const TQvRange b = Model->SectionInfo_Get_BasicIndexRange(s);
            const TQvRange m = Model->SectionInfo_Get_MeasureIndexRange(s);
            out << QStringLiteral("%1-%2/%3").arg(b.StartIndex).arg(b.GetEndIndex())
                       .arg(m.IsValid() ? QStringLiteral("%1-%2").arg(m.StartIndex).arg(m.GetEndIndex()) : QStringLiteral("-"));
        }
        return out.join(u' ');
    }

    // Writes "start-end" for each range, ends inclusive, as basic indices of the score. The model
    // keeps one list for all songs, so the text does not show which song a range belongs to.
    QString AccompRanges() const
    {
        QStringList out;
        for (const TQvRange &r : Model->AccompMarkerRangeArray)
            out << QStringLiteral("%1-%2").arg(r.StartIndex).arg(r.GetEndIndex());
        return out.join(u' ');
    }
};

TEST_F(SongsAndAccompTest, ReturnsThatStartANewSectionCutTheScoreIntoSongs)
{
    const QString n = QString::fromLatin1(NewSong);
    struct Case
    {
        QString voice;
        const char *songs;
    };
    // Every token of the voice is one basic symbol, bar lines and Returns included. In "1 2 | 3 4"
    // the bar line is symbol 2, which gives 0-4. In the case with three songs no bar line is
    // written, yet each new-section Return also ends the measure, so the songs get measures 0, 1
    // and 2.
    const Case cases[] = {
        {QStringLiteral("1 2 | 3 4"), "0-4/0-1"},
        // A plain Return ends a paragraph, not a song.
        {QStringLiteral("1 | $ 2 | 3"), "0-5/0-2"},
        // The new-section Return belongs to the song it ends; the next starts after it.
        {QStringLiteral("1 | ") + n + QStringLiteral(" 2 | 3"), "0-2/0-0 3-5/1-2"},
        {QStringLiteral("1 2 ") + n + QStringLiteral(" 3 ") + n + QStringLiteral(" 4"), "0-2/0-0 3-4/1-1 5-5/2-2"},
        // A score that ends with one has no empty song after it.
        {QStringLiteral("1 2 ") + n, "0-2/0-0"},
        // A song of a Return alone has no measure.
        {n + QStringLiteral(" 1"), "0-0/- 1-1/0-0"},
    };
    for (const Case &c : cases) {
        CompileVoice(c.voice);
        EXPECT_TRUE(Model->BuildStatus().bSongs);
        EXPECT_EQ(Songs(), QString::fromLatin1(c.songs)) << c.voice.toStdString();
    }
}

TEST_F(SongsAndAccompTest, AnEmptyScoreHasNoSong)
{
    CompileVoice(QString());
    EXPECT_EQ(Model->SectionInfo_GetCount(), 0);
    // With no song at all the score still counts as a single song, so a caller must not take this
    // answer as proof that song 0 exists.
    EXPECT_TRUE(Model->SectionInfo_IsSingleSong());
    EXPECT_EQ(Model->SectionInfo_GetItemPtr(0), nullptr);
    EXPECT_FALSE(Model->SectionInfo_Get_BasicIndexRange(0).IsValid());
    // A song index that does not exist yields invalid values, not the 4/4 default, so a caller can
    // tell the two apart.
    EXPECT_FALSE(Model->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(0).MeterIsValid());
    EXPECT_TRUE(Model->AccompMarkerRangeArray.empty());
}

TEST_F(SongsAndAccompTest, SongQueriesByIndex)
{
    CompileVoice(QStringLiteral("1 | ") + QString::fromLatin1(NewSong) + QStringLiteral(" 2 | 3"));
    ASSERT_EQ(Model->SectionInfo_GetCount(), 2);
    EXPECT_FALSE(Model->SectionInfo_IsSingleSong());
    // Symbols 0 to 2 are "1", the bar line and the Return, all in song 0; 3 to 5 are in song 1.
    // Indices from 6 on lie past the end and give -1. The loop also tries -1, which has no entry
    // here and is handled in the expectation itself.
    const int32_t expectBasic[] = {0, 0, 0, 1, 1, 1, -1, -1, -1};
    for (int32_t i = -1; i < 8; ++i)
        EXPECT_EQ(Model->SectionInfo_IndexOf_FromBasicIndex(i), i < 0 ? -1 : expectBasic[i]) << i;
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromMeasureIndex(0), 0);
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromMeasureIndex(2), 1);
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromMeasureIndex(3), -1);
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromMeasureIndex(-1), -1);
    // A line each: the first closed by the Return that starts the second song.
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromLineIndex(0), 0);
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromLineIndex(1), 1);
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromLineIndex(2), -1);
    EXPECT_EQ(Model->SectionInfo_GetItemPtr(-1), nullptr);
    EXPECT_EQ(Model->SectionInfo_GetItemPtr(2), nullptr);
}

TEST_F(SongsAndAccompTest, WithoutATitleBlockEverySongStartsFromTheDefaults)
{
    // The 3/4 symbol opens the second song's voice, yet its start value must stay 4/4: a meter
    // written in the voice is a change within the song, not part of the values it starts with.
    CompileVoice(QStringLiteral("1 | ") + QString::fromLatin1(NewSong) + QStringLiteral(" 3/4 2 | 3"));
    ASSERT_EQ(Model->SectionInfo_GetCount(), 2);
    for (int32_t s = 0; s < 2; ++s) {
        const TrecVyx5MeterAndKeyAndTempo v = Model->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(s);
        EXPECT_EQ(v.Meter.ToABCString(false), QStringLiteral("4/4")) << s;
        TrecVyx4KeySignature key;
        key.SetToDefault();
        EXPECT_EQ(v.Key.ToABCString(false), key.ToABCString(false)) << s;
        EXPECT_EQ(v.Tempo, 120) << s;
        EXPECT_TRUE(v.VoiceIsValid()) << s;
        EXPECT_EQ(v.ExtraTranspose, 0) << s;
    }
}

TEST_F(SongsAndAccompTest, WithATitleBlockTheFirstSongStartsFromTheTitle)
{
    kvtest::ModelDocText doc;
    doc.Title << QStringLiteral("Title = 小曲") << QStringLiteral("KeyAndMeters = {1=D,3/4}")
              << QStringLiteral("Expression = {J=90} 中速");
    doc.Voice = QStringLiteral("1 2 3 | ") + QString::fromLatin1(NewSong) + QStringLiteral(" 1 2 3 4 |");
    Compile(doc);
    ASSERT_TRUE(Model->bWithTitleBlock);
    ASSERT_EQ(Model->SectionInfo_GetCount(), 2);
    const TrecVyx5MeterAndKeyAndTempo first = Model->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(0);
    EXPECT_EQ(first.Meter.ToABCString(false), QStringLiteral("3/4"));
    // ToKey12 counts semitones above C, so D is 2 and the default C of the second song is 0.
    EXPECT_EQ(first.Key.ToKey12(), 2);
    EXPECT_EQ(first.Tempo, 90);
    EXPECT_TRUE(first.VoiceIsValid());
    EXPECT_EQ(first.ExtraTranspose, 0);
    const TrecVyx5MeterAndKeyAndTempo second = Model->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(1);
    EXPECT_EQ(second.Meter.ToABCString(false), QStringLiteral("4/4"));
    EXPECT_EQ(second.Key.ToKey12(), 0);
    EXPECT_EQ(second.Tempo, 120);

    // A title section with texts but no key, meter or tempo: the defaults.
    doc.Title = QStringList{QStringLiteral("Title = 小曲")};
    Compile(doc);
    // One title text is enough for a title block to exist, so this takes the title path and not
    // the one for a score without a title.
    ASSERT_TRUE(Model->bWithTitleBlock);
    const TrecVyx5MeterAndKeyAndTempo plain = Model->SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(0);
    EXPECT_EQ(plain.Meter.ToABCString(false), QStringLiteral("4/4"));
    EXPECT_EQ(plain.Tempo, 120);
}

TEST_F(SongsAndAccompTest, TheInitialValuesAreCompletedAndATranspositionOutOfRangeBecomesZero)
{
    struct Case
    {
        int32_t transpose;
        int32_t expected;
    };
    // The limits of two octaves, 24 and -24, are themselves accepted. One step beyond, 25 or -25
    // is dropped to 0 and not clamped to the limit.
    for (const Case c : {Case{30, 0}, Case{25, 0}, Case{24, 24}, Case{-24, -24}, Case{-25, 0}, Case{999, 0}, Case{0, 0}}) {
        TrecVyx5MeterAndKeyAndTempo title;
        // Everything starts invalid, so only the meter and transposition set below count as given.
        // The tempo of 120 and the valid key must then come from the completion, while the given
        // 3/4 has to survive it.
        title.SetToInvalid();
        title.Meter.Initialize(3, 4);
        title.ExtraTranspose = c.transpose;
        const TrecVyx5MeterAndKeyAndTempo v = TVyx4SimpleBuffer::SectionInfo_GetInitValue(&title);
        EXPECT_EQ(v.ExtraTranspose, c.expected) << c.transpose;
        EXPECT_EQ(v.Meter.ToABCString(false), QStringLiteral("3/4"));
        EXPECT_EQ(v.Tempo, 120);
        EXPECT_TRUE(v.KeyIsValid());
    }
    // A null pointer stands for no title values and gives the full set of defaults.
    const TrecVyx5MeterAndKeyAndTempo none = TVyx4SimpleBuffer::SectionInfo_GetInitValue(nullptr);
    EXPECT_EQ(none.Meter.ToABCString(false), QStringLiteral("4/4"));
    EXPECT_EQ(none.Tempo, 120);
    EXPECT_EQ(none.ExtraTranspose, 0);
}

TEST_F(SongsAndAccompTest, AccompanimentRangesRunFromTheLastStartToTheNextEndWithinASong)
{
    const QString n = QString::fromLatin1(NewSong);
    struct Case
    {
        QString voice;
        const char *ranges;
    };
    // Ranges include both markers: in "( 1 2 ) 3" they are symbols 0 and 3. In the last case the
    // Return is symbol 3, so the second song's range opens at 4 and runs over the bar line at 6 to
    // its end marker at 8.
    const Case cases[] = {
        {QStringLiteral("( 1 2 ) 3"), "0-3"},
        // A second start replaces the open range.
        {QStringLiteral("( ( 1 2 ) 3"), "1-4"},
        {QStringLiteral("( 1 ( 2 ) 3"), "2-4"},
        // An end without a start is ignored.
        {QStringLiteral(") 1 ( 2 ) )"), "2-4"},
        // A range still open at the end of its song is dropped, even when the next song
        // has an end.
        {QStringLiteral("( 1 2"), ""},
        {QStringLiteral("( 1 ") + n + QStringLiteral(" 2 )"), ""},
        {QStringLiteral("( 1 ) ") + n + QStringLiteral(" ( 2 | 3 )"), "0-2 4-8"},
    };
    for (const Case &c : cases) {
        CompileVoice(c.voice);
        // Two cases expect an empty text, which a step that never ran would also produce; the
        // status flag rules that out.
        EXPECT_TRUE(Model->BuildStatus().bAccompMarkerRanges);
        EXPECT_EQ(AccompRanges(), QString::fromLatin1(c.ranges)) << c.voice.toStdString();
    }
}

TEST_F(SongsAndAccompTest, EverySymbolOfARangeTakesTheAccompanimentSubStyle)
{
    kvtest::ModelDocText doc;
    doc.Options << QStringLiteral("Accomp = SubStyleSmallSize, False");
    doc.Voice = QStringLiteral("1 ( 2 | 3 ) 4");
    Compile(doc);
    // The loop and the marker checks below use 1 and 5 as fixed bounds, so the test stops here if
    // the range differs.
    ASSERT_EQ(AccompRanges(), QStringLiteral("1-5"));
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
        TVyx4Symbol *s = Model->Basic_GetSymbol(i);
        // The markers at 1 and 5 and the bar line at 3 take the sub-style too, not just the notes;
        // symbols 0 and 6 outside the range stay normal.
        const bool inside = i >= 1 && i <= 5;
        EXPECT_EQ(s->SubStyle(), inside ? nssSmallSize : nssNormal) << i;
        // The symbol's own bounds are those of its style.
        EXPECT_TRUE(kvtest::SameRect(s->CalcInfo.Bounds_Self.Layout, s->Bounds())) << i;
    }
    EXPECT_TRUE(Model->Basic_IsAccompMarker_Start(1));
    EXPECT_FALSE(Model->Basic_IsAccompMarker_Start(5));
    EXPECT_TRUE(Model->Basic_IsAccompMarker_End(5));
    // An index past the last symbol answers false.
    EXPECT_FALSE(Model->Basic_IsAccompMarker_End(99));
    // A small note is narrower than the normal one beside it.
    EXPECT_LT(Model->Basic_GetSymbol(2)->Bounds().Width, Model->Basic_GetSymbol(0)->Bounds().Width);
}

} // namespace
