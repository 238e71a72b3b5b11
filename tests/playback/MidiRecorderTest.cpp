// The recorder of the speed entry: taps and keys in, score text out.
#include "playback/MyUtils.MidiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Times are in milliseconds on the same scale as the taps. They may be negative, for a key pressed
// before the first tap at 0.
struct RecorderNote
{
    int32_t Ch;
    int32_t Note;
    float On;
    float Off;
};

// A performance in manual-tap mode: the taps, the notes and the end, added in time order
// as the speed entry adds them.
struct RecorderTake
{
    // The meter is FenZi over FenMu, 4/4 unless a test changes it.
    int32_t FenZi = 4;
    int32_t FenMu = 4;
    TResolutionMode Resolution = rmAuto;
    bool bHalf = false;
    std::vector<float> Taps;
    std::vector<RecorderNote> Notes;
    float End = 0.0f;

    // Taps every AEvery ms from 0, ACount of them.
    RecorderTake &TapEvery(float AEvery, int ACount)
    {
        // The first tap is at 0, so 500 and 6 give taps from 0 to 2500.
        for (int i = 0; i < ACount; ++i)
            Taps.push_back(AEvery * float(i));
        return *this;
    }
    // Returns the take itself so that calls can be chained. Channel 0 is the melody, and channel 1
    // the main keyboard, which is kept out of the text.
    RecorderTake &Note(int32_t ANote, float AOn, float AOff, int32_t ACh = 0)
    {
        Notes.push_back({ACh, ANote, AOn, AOff});
        return *this;
    }

    // Merges taps and keys into one time line, feeds it to a new buffer and processes it. Nothing
    // in the take changes, so Run and Text can both be called on it.
    TrecMidiRecordEventBuffer Run() const
    {
        struct Timed
        {
            float T;
            int Order;
            TrecMidiRecordEvent E;
        };
        std::vector<Timed> all;
        int order = 0;
        for (float t : Taps) {
            TrecMidiRecordEvent e;
            e.AType = mretManualTap;
            e.AtTime_ms = t;
            all.push_back({t, order++, e});
        }
        for (const RecorderNote &n : Notes) {
            TrecMidiRecordEvent on;
            on.AType = mretNoteOn;
            on.ch_NoteOn = uint8_t(n.Ch);
            on.note_NoteOn = uint8_t(n.Note);
            on.vel = 100;
            on.AtTime_ms = n.On;
            all.push_back({n.On, order++, on});
            TrecMidiRecordEvent off;
            off.AType = mretNoteOff;
            off.ch_NoteOff = uint8_t(n.Ch);
            off.note_NoteOff = uint8_t(n.Note);
            off.AtTime_ms = n.Off;
            all.push_back({n.Off, order++, off});
        }
        // The sort must be stable: taps were added first, so a tap at 500 ms still comes before a
        // key at 500 ms.
        std::stable_sort(all.begin(), all.end(), [](const Timed &a, const Timed &b) { return a.T < b.T; });
        TrecMidiRecordEventBuffer r;
        // Defaults come first, or they would overwrite the mode, meter and resolution set below.
        r.SetToDefault();
        r.RecordMode = rmManualTap;
        r.InitMeter_FenZi = FenZi;
        r.InitMeter_FenMu = FenMu;
        r.ResolutionMode = Resolution;
        r.bHalfBeatPerTap = bHalf;
        for (const Timed &t : all)
            r.AddEvent(t.E);
        // The end is added after the last tap and key, and Process then works on the finished
        // recording.
        r.AddEvent_End(3.0f, End);
        r.Process();
        return r;
    }
    QString Text() const
    {
        QString text;
        Run().NoteArray_ToString(text);
        return text;
    }
};

TEST(MidiRecorderTest, TooFewTapsOrNotesGiveNoText)
{
    struct Case
    {
        const char *Name;
        RecorderTake Take;
    };
    // Each case falls short in one way. In the third, two of the three notes start before the tap
    // at 0, which leaves one that counts.
    const Case cases[] = {
        {"two taps", RecorderTake().TapEvery(500, 2).Note(60, 0, 400).Note(62, 500, 900).Note(64, 1000, 1400)},
        {"two notes", RecorderTake().TapEvery(500, 4).Note(60, 0, 400).Note(62, 500, 900)},
        {"notes before the first tap",
         RecorderTake().TapEvery(500, 4).Note(60, -800, -600).Note(62, -400, -300).Note(64, 500, 900)},
    };
    for (const Case &c : cases) {
        RecorderTake take = c.Take;
        take.End = 2000;
        EXPECT_TRUE(take.Text().isEmpty()) << c.Name;
    }
    // Three notes after the first tap are enough.
    RecorderTake enough = RecorderTake().TapEvery(500, 4).Note(60, 0, 400).Note(62, 500, 900).Note(64, 1000, 1400);
    enough.End = 2000;
    EXPECT_FALSE(enough.Text().isEmpty());
}

TEST(MidiRecorderTest, ANoteHeldOverABarLineIsTwoTiedSegments)
{
    RecorderTake take = RecorderTake().TapEvery(500, 6);
    take.Note(60, 0, 900).Note(62, 1000, 1400).Note(64, 1500, 2400).Note(65, 2500, 2700);
    take.End = 3000;
    // A measure lasts 2000 ms. The third note runs from 1500 to 2400, so one beat stands before
    // the bar line and one after it, tied by the parentheses.
    EXPECT_EQ(take.Text(), QStringLiteral("1-  2  (3  |  3)  4  "));
}

TEST(MidiRecorderTest, ALateFirstNoteGetsALeadingRest)
{
    struct Case
    {
        float FirstOn;
        bool bRest;
    };
    // With beats of 500 ms, a first note at 300 ms leaves a gap worth writing, while one at 150 ms
    // is taken as the start.
    for (const Case c : {Case{300, true}, Case{150, false}}) {
        RecorderTake take = RecorderTake().TapEvery(500, 8);
        take.Resolution = rm16th;
        take.Note(60, c.FirstOn, 900).Note(62, 1000, 1400).Note(64, 1500, 1900);
        take.End = 2000;
        const TrecMidiRecordEventBuffer r = take.Run();
        ASSERT_FALSE(r.NoteArray_Raw.empty());
        // Note number 0 stands for a rest in the raw array.
        EXPECT_EQ(r.NoteArray_Raw.front().NoteIndex == 0, c.bRest) << c.FirstOn;
        EXPECT_EQ(take.Text().startsWith(u'0'), c.bRest) << c.FirstOn;
    }
}

TEST(MidiRecorderTest, OfTwoKeysWithin80MsOnlyTheFirstIsKept)
{
    RecorderTake take = RecorderTake().TapEvery(500, 8);
    take.Note(60, 0, 900).Note(67, 50, 900).Note(62, 1000, 1400).Note(64, 1500, 1900);
    take.End = 2000;
    const TrecMidiRecordEventBuffer r = take.Run();
    // Key 67 comes 50 ms after key 60 and is dropped. It would have been written as 5, which the
    // text check looks for.
    ASSERT_EQ(r.NoteArray_Monoed.size(), 3u);
    EXPECT_EQ(r.NoteArray_Monoed[0].NoteIndex, 60);
    const QString text = take.Text();
    EXPECT_FALSE(text.contains(u'5')) << text.toStdString();
    // The three notes fill two, one and one beats, so the measure is full and gets its bar line.
    EXPECT_EQ(text, QStringLiteral("1-  2  3  |  "));
}

TEST(MidiRecorderTest, AutomaticResolutionFollowsTheLengthOfA32nd)
{
    struct Case
    {
        float TapEvery;
        int32_t Grid32;
    };
    // In 4/4 a 32nd lasts an eighth of a beat: 62.5, 75, 149, 150 ms.
    for (const Case c : {Case{500, 4}, Case{600, 2}, Case{1192, 2}, Case{1200, 1}}) {
        RecorderTake take = RecorderTake().TapEvery(c.TapEvery, 8);
        take.Note(60, 0, 100).Note(62, c.TapEvery, c.TapEvery + 100).Note(64, 2 * c.TapEvery, 2 * c.TapEvery + 100);
        take.End = 8 * c.TapEvery;
        const TrecMidiRecordEventBuffer r = take.Run();
        EXPECT_EQ(r.NoteArray_AutoCalcQuantifyResolution_32th(0.5f), c.Grid32) << c.TapEvery;
    }
    // With taps every 600 ms a note a sixteenth after the beat stays there.
    RecorderTake take = RecorderTake().TapEvery(600, 8);
    take.Note(60, 0, 100).Note(62, 160, 500).Note(64, 600, 900).Note(65, 1200, 1500);
    take.End = 2400;
    const TrecMidiRecordEventBuffer r = take.Run();
    ASSERT_EQ(r.NoteArray_Quantified.size(), 4u);
    // A beat of 600 ms makes the sixteenth 150 ms and the measure 2400 ms. The note at 160 ms
    // moves to 150, and 150 / 2400 = 1/16.
    EXPECT_FLOAT_EQ(r.NoteArray_Quantified[1].AtTime_Measure, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(r.NoteArray_Quantified[1].AtTime_ms, 150.0f);
}

TEST(MidiRecorderTest, ALineBreakFollowsTheFourthBarLine)
{
    // 2/4 by default: six measures of quarter notes.
    RecorderTake take = RecorderTake().TapEvery(500, 12);
    take.FenZi = 2;
    for (int i = 0; i < 12; ++i)
        take.Note(60 + (i % 2) * 2, float(i) * 500, float(i) * 500 + 400);
    take.End = 6000;
    const QString text = take.Text();
    EXPECT_EQ(text.count(u'|'), 6);
    // Six measures give one break after the fourth; the two left over do not fill another line.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
    const int firstBreak = int(text.indexOf(QStringLiteral("\r\n")));
    EXPECT_EQ(text.left(firstBreak).count(u'|'), 4);
    // The break follows the bar line directly, without the two spaces that stand there within a
    // line.
    EXPECT_TRUE(text.left(firstBreak).endsWith(u'|'));
}

TEST(MidiRecorderTest, TheMainKeyboardsChannelNeverReachesTheText)
{
    RecorderTake take = RecorderTake().TapEvery(500, 8);
    // Keys 79 and 81 would be written as 5 and 6 with an octave mark, so a leak shows up as one of
    // these digits.
    take.Note(60, 0, 400).Note(79, 250, 450, 1).Note(62, 500, 900).Note(81, 700, 800, 1).Note(64, 1000, 1400);
    take.End = 1500;
    const TrecMidiRecordEventBuffer r = take.Run();
    // Recorded, but not in the melody line.
    EXPECT_EQ(std::count_if(r.NoteArray_Raw.begin(), r.NoteArray_Raw.end(),
                            [](const TrecMidiNoteBufferItem &n) { return n.ch == 1; }),
              2);
    QString text;
    r.NoteArray_ToString(text);
    EXPECT_FALSE(text.contains(u'5'));
    EXPECT_FALSE(text.contains(u'6'));
    // Three beats do not fill a 4/4 measure, so there is no bar line.
    EXPECT_EQ(text, QStringLiteral("1  2  3  "));
}

TEST(MidiRecorderTest, EveryBeatOfAThreeFourMeterKeepsItsNote)
{
    // Positions in thirds of a measure are not exact in floats: each note must still land
    // in its own measure and beat, or a note is lost and the bar lines after it move.
    RecorderTake take = RecorderTake().TapEvery(500, 12);
    take.FenZi = 3;
    for (int i = 0; i < 12; ++i)
        take.Note(60 + 2 * (i % 3), float(i) * 500, float(i) * 500 + 300);
    take.End = 6000;
    take.Resolution = rm32th;
    const QString text = take.Text();
    // Each note gives one digit here, so a lost note makes the count too small and a split one too
    // large.
    EXPECT_EQ(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }), 12)
        << text.toStdString();
    EXPECT_EQ(text.count(u'|'), 4);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1  2  3  |  1  2  3  |  ")));
}

TEST(MidiRecorderTest, TheSegmentTextsOfANoteAndARest)
{
    // Indexed by length in 32nds. A plain 5 is a quarter (8), each underscore halves it, a dot
    // adds half and a dash adds a quarter. So 13 = 8 + 4 + 1 is written 55_5___. Entry 0 is unused
    // because a length of 0 has no text.
    const char *const expected[33] = {
        nullptr,
        "5___", "5__", "5__.", "5_", "5_5___", "5_.", "5_5__5___", "5",
        "55___", "55__", "55__5___", "5.", "55_5___", "55_5__", "55_5__5___", "5-",
        "5-5___", "5-5__", "5-5__5___", "5-5_", "5-5_5___", "5-5_5__", "5-5_5__5___", "5--",
        "5--5___", "5--5__", "5--5__5___", "5--5_", "5--5_5___", "5--5_5__", "5--5_5__5___", "5---",
    };
    for (int len = 1; len <= 32; ++len) {
        EXPECT_EQ(MidiRecorder_SegmentText(QStringLiteral("5"), len, false), QString::fromLatin1(expected[len]))
            << len;
        // Rests follow the same pattern except at two, three and four whole quarters, where the 0
        // is repeated instead of being lengthened by dashes.
        QString rest = QString::fromLatin1(expected[len]).replace(u'5', u'0');
        if (len == 16)
            rest = QStringLiteral("0 0");
        else if (len == 24)
            rest = QStringLiteral("0 0 0");
        else if (len == 32)
            rest = QStringLiteral("0 0 0 0");
        EXPECT_EQ(MidiRecorder_SegmentText(QStringLiteral("0"), len, true), rest) << len;
    }
    // Only lengths from 1 to 32 have a text; the values just outside give an empty one.
    EXPECT_TRUE(MidiRecorder_SegmentText(QStringLiteral("5"), 0, false).isEmpty());
    EXPECT_TRUE(MidiRecorder_SegmentText(QStringLiteral("5"), 33, false).isEmpty());
}

TEST(MidiRecorderTest, NoteNamesAndTiedNotes)
{
    struct Name
    {
        int32_t Note;
        const char *Text;
    };
    // Note 60 is a plain 1 and note 0 a rest. Each octave adds a mark, up to three: 36 is two
    // octaves down, hence two commas. Note 108, four octaves up, is expected without marks.
    for (const Name n : {Name{0, "0"}, Name{60, "1"}, Name{61, "#1"}, Name{71, "7"}, Name{72, "1'"}, Name{59, "7,"},
                         Name{36, "1,,"}, Name{24, "1,,,"}, Name{96, "1'''"}, Name{108, "1"}}) {
        EXPECT_EQ(MidiRecorder_NoteName(n.Note), QString::fromLatin1(n.Text)) << n.Note;
    }
    struct Text
    {
        int32_t Note, Length, Pos;
        const char *Expected;
    };
    // Length and position are in 32nds, with 8 to a beat and 32 to a measure. In the first case 32
    // - 24 = 8 fit before the bar line and 32 follow, which fill the next measure and bring its
    // bar line. The rest from 8 to 32 also ends on the bar line but takes no tie.
    const Text texts[] = {
        {61, 40, 24, "(#1  |  #1---)  |  "}, // cut at the bar line
        {60, 9, 0, "(1  1___)"},            // a beat and a 32nd
        {0, 24, 8, "0 0 0  |  "},
        {128, 8, 0, ""},
        {60, 0, 0, ""},
        {60, 8, 32, ""},
    };
    // The last three cases must give nothing: a note above 127, a length of 0, and a position of
    // 32, which already belongs to the next measure.
    for (const Text &t : texts)
        EXPECT_EQ(MidiRecorder_NoteText(t.Note, t.Length, t.Pos, 8, 32), QString::fromLatin1(t.Expected))
            << t.Note << " " << t.Length << " " << t.Pos;
}

} // namespace
