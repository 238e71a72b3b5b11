// The verse texts the verse dialog previews: a verse's words with their steps worked out
// from the notes, the step between two notes, and the voice text from a verse's start.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "model/CompiledModelTest.h"
#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

class LyricVerseTextsTest : public kvtest::CompiledModelTest
{
protected:
    QString VerseText(const QString &AWords, bool bAuto, int32_t AMeasure = 0, int32_t ANote = 0)
    {
        TrecVyx4LyricVerseInfo info;
        info.SetToDefault();
        info.bAutoRightLocate = bAuto;
        info.HorzLocation.InitializeToAbsLocate_BarlineAndNote(AMeasure, ANote);
        info.ABCText_Lyrics = AWords;
        QString text;
        Model->Lyric_GetABCTextOfVerse(info, true, text);
        return text.trimmed();
    }
};

TEST_F(LyricVerseTextsTest, AutomaticStepsSkipTiesRestsAndLoneSlashes)
{
    struct Case
    {
        const char *Voice;
        const char *Words;
        int32_t Note; // the verse's start, counted over the score
        const char *Text;
    };
    const Case cases[] = {
        // A tie and the rest after it: the second word lands on the fourth note.
        {"(1 1) 0 2 |", "天 地", 0, "天//地"},
        // Slashes typed by hand are ignored, a lone one dropped.
        {"1 2 3 |", "天 / 地/ 人", 0, "天地人"},
        {"1 2 3 4 |", "天\n地", 1, "天  地"}, // the line break kept, as blanks
        // Words beyond the last note keep no step.
        {"1 2 |", "天 地 人", 0, "天地人"},
    };
    for (const Case &c : cases) {
        CompileText(DocWithVoice(QString::fromLatin1(c.Voice)));
        EXPECT_EQ(VerseText(kvtest::U(c.Words), true, 0, c.Note), kvtest::U(c.Text)) << c.Voice << " " << c.Words;
    }
    // Without automatic steps the text comes back as typed, line breaks made blanks.
    CompileText(DocWithVoice(QStringLiteral("1 2 3 |")));
    EXPECT_EQ(VerseText(kvtest::U("天/ 地\r人"), false), kvtest::U("天/ 地 人"));
    // A blank verse has no items.
    TrecVyx4LyricVerseInfo blank;
    blank.SetToDefault();
    blank.ABCText_Lyrics = QStringLiteral(" \r\n ");
    TrecVyx4ABCParseInfo_Lyrics_Verse verse;
    Model->Lyric_MakeVerseParseInfo(blank, verse);
    EXPECT_FALSE(verse.IsValid());
}

TEST_F(LyricVerseTextsTest, StepsBetweenTwoNotesInBarlinesAndNotes)
{
    // Basic indexes: 1 2 3 | 4 -> 0 1 2 (3) 4.
    CompileText(DocWithVoice(QStringLiteral("1 2 3 | 4 |")));
    struct Case
    {
        int32_t From, To;
        bool bOK;
        int32_t Notes, Barlines;
    };
    const Case cases[] = {
        {0, 2, true, 1, 0}, {0, 4, true, 0, 1}, {1, 4, true, 0, 1}, {2, 0, false, -1, -1}, {0, 3, false, -1, -1},
    };
    for (const Case &c : cases) {
        int32_t notes = 7, barlines = 7;
        EXPECT_EQ(Model->Lyrics_GetRightLocation(c.From, c.To, notes, barlines), c.bOK) << c.From << "-" << c.To;
        EXPECT_EQ(notes, c.Notes) << c.From << "-" << c.To;
        EXPECT_EQ(barlines, c.Barlines) << c.From << "-" << c.To;
    }
    EXPECT_EQ(Model->Lyrics_GetSkipNoteCount(0, 4), 2);
    EXPECT_EQ(Model->Lyrics_GetSkipNoteCount(4, 0), -2);
}

TEST_F(LyricVerseTextsTest, ThePreviewVoiceStartsOnTheFullBeatBeforeTheVerse)
{
    CompileText(DocWithVoice(QStringLiteral("1 2_ 3_ 4 5 | 6 7 1' 2' |")));
    struct Case
    {
        int32_t Note;
        int32_t Offset, BeatPos;
        const char *Starts;
    };
    const Case cases[] = {
        {0, 0, 0, "1 2_"},
        {2, 1, 2, "2_ 3_"}, // 3_ is off the beat: from 2_, one note before
        {5, 0, 0, "6 7"},
    };
    for (const Case &c : cases) {
        TrecVyx4HorzLocation from;
        from.InitializeToAbsLocate_BarlineAndNote(0, c.Note);
        QString text;
        int32_t beatPos = -1, offset = -1;
        TrecVyx4Meter meter;
        meter.SetToInvalid();
        Model->LyricVersePreview_GetABCText_FromHorzLocation(from, true, text, beatPos, meter, offset);
        EXPECT_TRUE(text.trimmed().startsWith(QString::fromLatin1(c.Starts))) << c.Note << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2'"))) << c.Note;
        EXPECT_EQ(offset, c.Offset) << c.Note;
        EXPECT_EQ(beatPos, c.BeatPos) << c.Note;
        EXPECT_EQ(meter.FenZi, 4);
        EXPECT_EQ(meter.FenMu, 4);
    }
    // A location past the score gives nothing.
    TrecVyx4HorzLocation past;
    past.InitializeToAbsLocate_BarlineAndNote(5, 0);
    QString text = QStringLiteral("x");
    int32_t beatPos = -1, offset = -1;
    TrecVyx4Meter meter;
    Model->LyricVersePreview_GetABCText_FromHorzLocation(past, true, text, beatPos, meter, offset);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(offset, 0);
}

} // namespace
