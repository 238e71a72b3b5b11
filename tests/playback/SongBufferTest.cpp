// A song of one part built into the melody player's buffer: the notes with their
// ornaments, ties and dashes, the clicks and the tempo events, in play order. Small
// scores at tempo 120 (a quarter is 500 ms); times and lengths are read back in quarters.
#include "model/CompiledModelTest.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "support/ScoreFixtures.h"

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "playback/MyUtils.Melody.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float SongBufferMsPerQuarter = 500.0f;

QString SongBufferNumber(float AValue)
{
    return QString::number(std::round(AValue * 100.0f) / 100.0f);
}

class SongBufferTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        plat::winmm::MidiBackends_Install({std::make_shared<plat::winmm::TRecordingMidiBackend>()});
        PlayOptions().SetToDefault(true);
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        Melody().reset();
        plat::winmm::MidiBackends_Install({});
        PlayOptions().SetToDefault(true);
        CompiledModelTest::TearDown();
    }

    // The voice in the new document, with the meter and the attachments given.
    void Build(const QString &AVoice, const QString &AMeter = QStringLiteral("4/4"),
               const QStringList &AAttachments = {})
    {
        QString text = DocWithVoice(AVoice);
        text.replace(QStringLiteral("\r\n.Attachments\r\n"), QStringLiteral("\r\n.Attachments\r\n") +
                                                                 AAttachments.join(QStringLiteral("\r\n")) +
                                                                 (AAttachments.isEmpty() ? QString()
                                                                                         : QStringLiteral("\r\n")));
        text.replace(QStringLiteral("\r\nKeyAndMeters = \r\n"),
                     QStringLiteral("\r\nKeyAndMeters = {1=C,%1}\r\n").arg(AMeter));
        if (Tempo > 0)
            text.replace(QStringLiteral("\r\nExpression = \r\n"),
                         QStringLiteral("\r\nExpression = {J=%1}\r\n").arg(Tempo));
        CompileText(text);
        ASSERT_NE(Model, nullptr);
        // The document's options set the play options; the case's own go over them.
        if (Options)
            Options(PlayOptions());
        ASSERT_TRUE(Melody_MakeBuffer_FromSongOfCaret(*Model));
    }

    // The channel's notes in time order: "note@on+length", a rest "r@on#index.dash",
    // with "v" and the velocity when AWithVelocity.
    QStringList Notes(int32_t AChannel, bool AWithVelocity = false, bool AWithIndex = false) const
    {
        std::vector<TMidiEventType> events = Melody()->MidiBuffer->TrackEventList.ChannelEvent[size_t(AChannel)];
        std::stable_sort(events.begin(), events.end(),
                         [](const TMidiEventType &a, const TMidiEventType &b) { return a.time < b.time; });
        QStringList out;
        for (size_t i = 0; i < events.size(); ++i) {
            const TMidiEventType &on = events[i];
            if (!on.IsNoteOn() || on.Data[2] == 0)
                continue;
            const float at = on.time / SongBufferMsPerQuarter;
            if (on.IsRest()) {
                out << QStringLiteral("r@%1#%2.%3").arg(SongBufferNumber(at)).arg(on.Reserved).arg(on.DashNumber);
                continue;
            }
            float off = on.time;
            for (size_t j = i + 1; j < events.size(); ++j)
                if ((events[j].IsNoteOff() || (events[j].IsNoteOn() && events[j].Data[2] == 0)) &&
                    events[j].Data[1] == on.Data[1]) {
                    off = events[j].time;
                    break;
                }
            // Notes let go 5 ms early.
            QString s = QStringLiteral("%1@%2+%3")
                            .arg(on.Data[1])
                            .arg(SongBufferNumber(at))
                            .arg(SongBufferNumber((off + 5.0f - on.time) / SongBufferMsPerQuarter));
            if (AWithVelocity)
                s += QStringLiteral("v%1").arg(on.Data[2]);
            if (AWithIndex)
                s += QStringLiteral("#%1").arg(on.Reserved);
            out << s;
        }
        return out;
    }

    // The click times in quarters.
    QStringList Clicks() const
    {
        QStringList out;
        for (const QString &n : Notes(9))
            out << n.section(u'@', 1).section(u'+', 0, 0);
        return out;
    }

    // The tempo events after the start: tempo as per cent of 120, and time in ms.
    QStringList Tempos() const
    {
        std::vector<TMidiEventType> events = Melody()->MidiBuffer->TrackEventList.MetaEvent;
        std::stable_sort(events.begin(), events.end(),
                         [](const TMidiEventType &a, const TMidiEventType &b) { return a.time < b.time; });
        QStringList out;
        for (const TMidiEventType &e : events)
            if ((e.EventType & metTEMPO) && e.time > 0.0f)
                out << QStringLiteral("%1%@%2")
                           .arg(QString::number(TMidiBuffer::GetTempoFromTempoEvent(e) / 1.2f, 'f', 2))
                           .arg(QString::number(e.time, 'f', 0));
        return out;
    }

    std::function<void(TrecVyx5MakeBufferOptions &)> Options;
    int Tempo = 0; // the title's tempo; 0 leaves the song at 120

    static QString Attach(const char *AKind, int32_t ANote, const char *AText)
    {
        return QStringLiteral("Text@1,%1(0.00,-3.00) = %2, %3, {}, [], $FF000000, True, False")
            .arg(ANote)
            .arg(QLatin1String(AKind))
            .arg(QString::fromUtf8(AText));
    }
};

} // namespace

TEST_F(SongBufferTest, NotesSoundTheirOrnamentsShorteningAndSlurs)
{
    struct Case
    {
        const char *Name;
        const char *Voice;
        uint8_t Velocity;
        const char *Head; // the first notes of channel 0
    };
    const Case cases[] = {
        {"a shortened quarter", "1 2 3 4 |", 100, "60@0+0.9 62@1+0.9"},
        {"a slurred quarter overlaps the next note", "(1 2) 3 4 |", 100, "60@0+1.02 62@1+0.9"},
        {"every note but the last of a slur overlaps", "1 (2 3 4) |", 100, "60@0+0.9 62@1+1.02 64@2+1.02 65@3+0.9"},
        {"two grace notes take a quarter of a quarter each", "{21}3 4 5 6 |", 100, "62@0+0.27 60@0.25+0.27 64@0.5+0.4"},
        {"three take an eighth of a quarter", "{123}5 4 5 6 |", 100,
         "60@0+0.15 62@0.13+0.15 64@0.25+0.15 67@0.38+0.52"},
        {"five are dropped", "{12345}6 4 5 6 |", 100, "69@0+0.9 65@1+0.9"},
        {"a mordent on 3 goes a semitone up", "{BoYin}3 4 5 6 |", 100, "64@0+0.18 65@0.16+0.18 64@0.32+0.58"},
        {"a mordent on 5 goes a whole tone up", "{BoYin}5 4 5 6 |", 100, "67@0+0.18 69@0.16+0.18 67@0.32+0.58"},
        {"an accent plays louder for half the length", "{ZhongYin}1 2 3 4 |", 110, "60@0+0.5v127 62@1+0.9v110"},
        {"staccato plays half the length", "{DunYin}1 2 3 4 |", 100, "60@0+0.5v100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Options = [&c](TrecVyx5MakeBufferOptions &AOptions) { AOptions.VelocityForMelody = c.Velocity; };
        Build(QString::fromUtf8(c.Voice));
        const QStringList head = QString::fromLatin1(c.Head).split(u' ');
        const bool velocity = QString::fromLatin1(c.Head).contains(u'v');
        EXPECT_EQ(Notes(0, velocity).mid(0, head.size()).join(u' ').toStdString(), head.join(u' ').toStdString());
    }
}

// Ties and dashes report the notes they stand for without sounding again; a dash carries
// its number beside the note's index.
TEST_F(SongBufferTest, TiesAndDashesReportTheirNotes)
{
    Build(QStringLiteral("(1 (1) 1) 2 | 3-- 4 |"));
    // Basic indexes: 0 1 2 3, barline 4, then 5 and 6.
    const QStringList notes = Notes(0, false, true);
    EXPECT_EQ(notes.join(u' ').toStdString(),
              "60@0+2.6#0 r@1#1.0 r@2#2.0 62@3+0.9#3 64@4+2.6#5 r@5#5.1 r@6#5.2 65@7+0.9#6");
}

TEST_F(SongBufferTest, ClicksFollowTheMeterAndThePickup)
{
    struct Case
    {
        const char *Name;
        const char *Voice;
        const char *Meter;
        const char *Clicks;
        const char *FirstNotes;
    };
    const Case cases[] = {
        {"6/8 clicks every eighth", "1_ 2_ 3_ 4_ 5_ 6_ |", "6/8", "0 0.5 1 1.5 2 2.5", "60@0"},
        {"a 3/4 pickup of a quarter clicks the whole meter from 0", "5 | 1 2 3 |", "3/4", "0 1 2 3 4 5",
         "67@2 60@3"},
        {"a 4/4 pickup of three quarters", "1 2 3 | 4 5 6 7 |", "4/4", "0 1 2 3 4 5 6 7", "60@1 62@2 64@3 65@4"},
        // The second pass through the pickup clicks at its own time, not at 0 once more.
        {"a repeated pickup", "5 | 1 2 3 :| 4 4 4 |", "3/4", "0 1 2 3 4 5 6 7 8 9 10 11 12",
         "67@2 60@3 62@4 64@5 67@6 60@7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Build(QString::fromUtf8(c.Voice), QString::fromLatin1(c.Meter));
        EXPECT_EQ(Clicks().join(u' ').toStdString(), std::string(c.Clicks));
        QStringList onsets;
        for (const QString &n : Notes(0))
            onsets << n.section(u'+', 0, 0);
        const QStringList want = QString::fromLatin1(c.FirstNotes).split(u' ');
        EXPECT_EQ(onsets.mid(0, want.size()).join(u' ').toStdString(), want.join(u' ').toStdString());
    }
}

TEST_F(SongBufferTest, ClosingRitardandoSlowsEveryEighthDownToAFloor)
{
    // On the seventh note: two quarters before the end.
    Build(QStringLiteral("1 2 3 4 | 5 6 7 1 |"), QStringLiteral("4/4"), {Attach("AttachText1", 7, "rit.")});
    QStringList tempos = Tempos();
    ASSERT_EQ(tempos.size(), 4);
    EXPECT_EQ(tempos.front().toStdString(), "92.00%@3000");
    QStringList percents;
    for (const QString &t : tempos)
        percents << t.section(u'@', 0, 0);
    EXPECT_EQ(percents.join(u' ').toStdString(), "92.00% 84.64% 77.87% 71.64%");

    // From the first note of three measures: ten steps, the eleventh would fall below 40 %.
    Build(QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 |"), QStringLiteral("4/4"),
          {Attach("AttachText1", 1, "渐慢")});
    tempos = Tempos();
    ASSERT_EQ(tempos.size(), 9); // the first step sits at the first note, time 0
    EXPECT_EQ(tempos.back().section(u'@', 0, 0).toStdString(), "43.44%");
}

// A key, meter or voice change inside the closing ritardando brings no tempo of its own:
// the ritardando goes on as without it, and every note keeps its time. A change that
// does bring another tempo still sounds.
TEST_F(SongBufferTest, AChangeWithoutATempoLeavesTheRitardandoRunning)
{
    const QString voice = QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |");
    Build(voice, QStringLiteral("4/4"), {Attach("AttachText1", 2, "rit.")});
    const QStringList tempos = Tempos();
    const QStringList notes = Notes(0);
    ASSERT_FALSE(tempos.isEmpty());
    for (const char *change : {"{1=D}", "{1=bB}", "{3/4}", "V:41"}) {
        SCOPED_TRACE(change);
        Build(voice, QStringLiteral("4/4"),
              {Attach("AttachText1", 2, "rit."), Attach("AttachText1", 10, change), Attach("AttachText1", 13, "{1=C}")});
        EXPECT_EQ(Tempos(), tempos);
        QStringList onsets, before;
        for (const QString &n : Notes(0))
            onsets << n.section(u'@', 1);
        for (const QString &n : notes)
            before << n.section(u'@', 1);
        EXPECT_EQ(onsets, before);
    }
    Build(voice, QStringLiteral("4/4"), {Attach("AttachText1", 2, "rit."), Attach("AttachText1", 14, "{J=100}")});
    EXPECT_TRUE(Tempos().join(u' ').contains(QStringLiteral("83.33%"))) << Tempos().join(u' ').toStdString();
}

// A tempo change inside a measure sounds at the onset of the note it is written on, from
// the walk and from the click pass alike.
TEST_F(SongBufferTest, ATempoChangeInAMeasureFallsOnItsNote)
{
    Build(QStringLiteral("1 2 3 4 | 5 6 7 1 |"), QStringLiteral("4/4"), {Attach("AttachText1", 3, "{J=60}")});
    const QStringList tempos = Tempos();
    ASSERT_FALSE(tempos.isEmpty());
    for (const QString &t : tempos)
        EXPECT_EQ(t.toStdString(), "50.00%@1000");
    QStringList onsets;
    for (const QString &n : Notes(0))
        onsets << n.section(u'+', 0, 0);
    // After the change a quarter lasts a second.
    EXPECT_EQ(onsets.mid(2, 3).join(u' ').toStdString(), "64@2 65@4 67@6");
    // Ticks count quarters through the tempo events: the note at 4 quarters sounds at 3 s.
    TMidiBuffer &buffer = *Melody()->MidiBuffer;
    EXPECT_EQ(buffer.ConvertTime_ms_To_Ticks(1000.0f), 960);
    EXPECT_EQ(buffer.ConvertTime_ms_To_Ticks(3000.0f), 1920);
}

// A note's shortening is counted in seconds at the tempo in force at that note: the notes
// right before and after each change, and those of a measure that changes twice, each take
// their own tempo's.
TEST_F(SongBufferTest, EachNoteIsShortenedInSecondsOfTheTempoAtIt)
{
    struct Case
    {
        const char *Name;
        QStringList Attachments;
        const char *Notes; // channel 0, times and lengths in quarters of 500 ms
    };
    const Case cases[] = {
        {"no change", {}, "60@0+0.9 62@1+0.9 64@2+0.9 65@3+0.9 67@4+0.9 69@5+0.9 71@6+0.9 60@7+0.9"},
        {"slower from the third note",
         {Attach("AttachText1", 3, "{J=60}")},
         "60@0+0.9 62@1+0.9 64@2+1.9 65@4+1.9 67@6+1.9 69@8+1.9 71@10+1.9 60@12+1.9"},
        {"slower, then back at the next measure's third note",
         {Attach("AttachText1", 3, "{J=60}"), Attach("AttachText1", 7, "{J=120}")},
         "60@0+0.9 62@1+0.9 64@2+1.9 65@4+1.9 67@6+1.9 69@8+1.9 71@10+0.9 60@11+0.9"},
        {"two changes in one measure",
         {Attach("AttachText1", 2, "{J=60}"), Attach("AttachText1", 4, "{J=240}")},
         "60@0+0.9 62@1+1.9 64@3+1.9 65@5+0.4 67@5.5+0.4 69@6+0.4 71@6.5+0.4 60@7+0.4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Build(QStringLiteral("1 2 3 4 | 5 6 7 1 |"), QStringLiteral("4/4"), c.Attachments);
        EXPECT_EQ(Notes(0).join(u' ').toStdString(), c.Notes);
    }
}

// A long song sets its tempo again and again (each tempo mark, each pass of a repeat):
// a change after the thousandth tempo event still slows the notes after it, in the
// buffer's times and in the ticks of an exported file.
TEST_F(SongBufferTest, ATempoChangeAfterAThousandTempoEventsStillSounds)
{
    // The measures go at 120 and 240 in turn, the last at 60: every measure changes the
    // tempo.
    constexpr int32_t Measures = 1201;
    QString voice;
    QStringList attachments;
    for (int32_t m = 0; m < Measures; ++m) {
        voice += QStringLiteral(" 1 2 3 4 |");
        const char *tempo = m == Measures - 1 ? "{J=60}" : m % 2 == 0 ? "{J=120}" : "{J=240}";
        // On the measure's first note (notes count from 1).
        attachments << Attach("AttachText1", 4 * m + 1, tempo);
    }
    Build(voice, QStringLiteral("4/4"), attachments);
    ASSERT_GT(Tempos().size(), 1000);
    const QStringList notes = Notes(0);
    ASSERT_EQ(notes.size(), 4 * Measures);
    // The onsets of the last two measures, in quarters of 500 ms: a quarter at 240 lasts
    // half of one, at 60 two.
    QStringList steps;
    float previous = -1.0f;
    float last = 0.0f;
    for (const QString &n : notes.mid(notes.size() - 8)) {
        last = n.section(u'+', 0, 0).section(u'@', 1).toFloat();
        if (previous >= 0.0f)
            steps << SongBufferNumber(last - previous);
        previous = last;
    }
    EXPECT_EQ(steps.join(u' ').toStdString(), "0.5 0.5 0.5 0.5 2 2 2");
    // 480 ticks a quarter whatever the tempo: the song's last note starts at the tick of
    // its last quarter.
    TMidiBuffer &buffer = *Melody()->MidiBuffer;
    EXPECT_EQ(buffer.ConvertTime_ms_To_Ticks(last * SongBufferMsPerQuarter), (4 * Measures - 1) * 480);
}

TEST_F(SongBufferTest, TheSongPlaysInPlayOrder)
{
    Build(QStringLiteral("1 2 3 4 :| 5 6 7 1 |"));
    QStringList played;
    for (const QString &n : Notes(0, false, true))
        played << n.section(u'@', 0, 0) + u'#' + n.section(u'#', 1);
    EXPECT_EQ(played.join(u' ').toStdString(), "60#0 62#1 64#2 65#3 60#0 62#1 64#2 65#3 67#5 69#6 71#7 60#8");
    EXPECT_EQ(Clicks().size(), 12);
}

TEST_F(SongBufferTest, ASoloPartSilencesTheOthersWhileTimeGoesOn)
{
    Options = [](TrecVyx5MakeBufferOptions &AOptions) { AOptions.PartIndexOfSolo = 1; };
    Build(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    EXPECT_TRUE(Notes(0).isEmpty());
    EXPECT_EQ(Clicks().join(u' ').toStdString(), "0 1 2 3 4 5 6 7");
}

TEST_F(SongBufferTest, NothingIsBuiltWithoutAPlayerOrANote)
{
    CompileText(DocWithVoice(QStringLiteral("| |")));
    EXPECT_FALSE(Melody_MakeBuffer_FromSongOfCaret(*Model));
    Melody().reset();
    CompileText(DocWithVoice(QStringLiteral("1 2 3 4 |")));
    EXPECT_FALSE(Melody_MakeBuffer_FromSongOfCaret(*Model));
}

// Two parts braced in the first system line, one part in the second.
TEST_F(SongBufferTest, ThePartsOfALineStartTogetherAndTheNextLineAfterTheLongest)
{
    struct Case
    {
        const char *Name;
        const char *Voice;
        int32_t Solo;
        const char *Channel0;
        const char *Channel1;
    };
    const Case cases[] = {
        {"parts of equal length", "1 1 1 1 | 2 2 2 2 | $ 5 5 5 5 | 6 6 6 6 | $ 3 3 3 3 |", -1,
         "60@0 60@1 60@2 60@3 62@4 62@5 62@6 62@7 64@8 64@9 64@10 64@11",
         "67@0 67@1 67@2 67@3 69@4 69@5 69@6 69@7"},
        // The last part ends early: the next line still waits for the first part.
        {"a short last part", "1 1 1 1 | 2 2 2 2 | $ 5 5 | 6 6 | $ 3 3 3 3 |", -1,
         "60@0 60@1 60@2 60@3 62@4 62@5 62@6 62@7 64@8 64@9 64@10 64@11", "67@0 67@1 69@2 69@3"},
        {"a solo part silences the others, time goes on", "1 1 1 1 | 2 2 2 2 | $ 5 5 5 5 | 6 6 6 6 | $ 3 3 3 3 |",
         1, "", "67@0 67@1 67@2 67@3 69@4 69@5 69@6 69@7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Options = [&c](TrecVyx5MakeBufferOptions &AOptions) { AOptions.PartIndexOfSolo = c.Solo; };
        Build(QString::fromLatin1(c.Voice), QStringLiteral("4/4"),
              {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []")});
        ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
        for (int32_t ch = 0; ch < 2; ++ch) {
            QStringList onsets;
            for (const QString &n : Notes(ch))
                onsets << n.section(u'+', 0, 0);
            EXPECT_EQ(onsets.join(u' ').toStdString(), std::string(ch == 0 ? c.Channel0 : c.Channel1)) << ch;
        }
        EXPECT_EQ(Clicks().size(), 12);
    }
}

// A repeat from the middle of a two-part line into a one-part line: the head plays as
// part of its line, the next two-part line whole with both parts together, then the
// one-part line by the one-part walk. (The third brace reaches no line below it: the last
// two lines are lines of one part.)
TEST_F(SongBufferTest, ARepeatFromMidLinePlaysHeadWholeLinesAndOnePartRuns)
{
    const QStringList braces = {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []"),
                                QStringLiteral("Brace@3,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []"),
                                QStringLiteral("Brace@5,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []")};
    Build(QStringLiteral("1 1 1 1 |: 2 2 2 2 | $ 5 5 5 5 | 5 5 5 5 | $ 3 3 3 3 | 3 3 3 3 | $ "
                         "6 6 6 6 | 6 6 6 6 | $ 4 4 4 4 :| 4 4 4 4 | $ 7 7 7 7 | 7 7 7 7 |"),
          QStringLiteral("4/4"), braces);
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    QStringList order;
    for (const TQvRange &r : Song_GetRepeatRangeArray(*Model, 0).RangeArray)
        order << QStringLiteral("%1-%2").arg(r.StartIndex).arg(r.GetEndIndex());
    EXPECT_EQ(order.join(u' ').toStdString(), "0-0 1-4 1-4 5-7");
    // The first note of every measure, per channel.
    for (int32_t ch = 0; ch < 2; ++ch) {
        QStringList heads;
        for (const QString &n : Notes(ch)) {
            const QString at = n.section(u'@', 1).section(u'+', 0, 0);
            if (at.toInt() % 4 == 0 && !at.contains(u'.'))
                heads << n.section(u'+', 0, 0);
        }
        EXPECT_EQ(heads.join(u' ').toStdString(),
                  ch == 0 ? "60@0 62@4 64@8 64@12 65@16 62@20 64@24 64@28 65@32 65@36 71@40 71@44"
                          : "67@0 67@4 69@8 69@12 67@20 69@24 69@28")
            << ch;
    }
}

// The branch a measure plays is found from the measure's own attachments; it must be the
// one the score-wide query gives.
TEST_F(SongBufferTest, TheBranchOfAMeasureIsTheScoreWideQuerysOne)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("multipart-branches.vyxabc")));
    int32_t played = 0;
    for (int32_t m = 0; m < Model->Measure_GetCount(); ++m) {
        EXPECT_EQ(_Melody_GetAttachBranchForPlay(*Model, m), Model->GetAttachBranch_AttachToMeasure_ForPlay(m)) << m;
        played += Model->GetAttachBranch_AttachToMeasure_ForPlay(m) >= 0 ? 1 : 0;
    }
    EXPECT_GT(played, 0);
}

// A repeat that ends in the middle of a two-part line: both parts play the repeated head
// twice together, then the line's tail once, the parts still side by side.
TEST_F(SongBufferTest, ARepeatEndingMidLineInATwoPartLinePlaysBothPartsTogether)
{
    Build(QStringLiteral("1 1 1 1 | 2 2 2 2 :| 3 3 3 3 | $ 5 5 5 5 | 6 6 6 6 | 7 7 7 7 |"), QStringLiteral("4/4"),
          {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []")});
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    QStringList order;
    for (const TQvRange &r : Song_GetRepeatRangeArray(*Model, 0).RangeArray)
        order << QStringLiteral("%1-%2").arg(r.StartIndex).arg(r.GetEndIndex());
    EXPECT_EQ(order.join(u' ').toStdString(), "0-1 0-1 2-2");
    for (int32_t ch = 0; ch < 2; ++ch) {
        QStringList heads;
        for (const QString &n : Notes(ch)) {
            const QString at = n.section(u'@', 1).section(u'+', 0, 0);
            if (!at.contains(u'.') && at.toInt() % 4 == 0)
                heads << n.section(u'+', 0, 0);
        }
        EXPECT_EQ(heads.join(u' ').toStdString(),
                  ch == 0 ? "60@0 62@4 60@8 62@12 64@16" : "67@0 69@4 67@8 69@12 71@16")
            << ch;
    }
}

// A trill or a tremolo whose strokes do not fit the note at the tempo plays fewer strokes,
// the plain note when not even one fits: the note always sounds, from its start to the
// end of its last stroke, and reports its index with the first.
TEST_F(SongBufferTest, TrillsAndTremolosPlayFewerStrokesRatherThanNothing)
{
    const QString tremolo = QStringLiteral("Often@1,1(0.80,0.00) = ZhenYin, {}, [], $FF000000, True");
    struct Case
    {
        const char *Name;
        int Tempo;
        const char *Voice;
        bool Tremolo;
        const char *Strokes; // channel 0's note-ons
        float Sounds;        // quarters from the note's start to the end of its last stroke
    };
    const Case cases[] = {
        {"a trilled quarter at 110: two pairs, not three", 110, "{ChanYin}1 0 0 0 |", false, "60 62 60 62 60", 1.0f},
        {"a trilled quarter at 120: the two pairs fit", 120, "{ChanYin}1 0 0 0 |", false, "60 62 60 62 60", 1.0f},
        {"a trilled quarter at 160: one pair", 160, "{ChanYin}3 0 0 0 |", false, "64 65 64", 1.0f},
        {"a trilled quarter at 300: the plain note", 300, "{ChanYin}1 0 0 0 |", false, "60", 0.0f},
        {"a trilled half note at 110: six pairs fit", 110, "{ChanYin}1- 0 0 |", false,
         "60 62 60 62 60 62 60 62 60 62 60 62 60", 2.0f},
        {"a tremolo on a quarter at 120: four strokes", 120, "5 0 0 0 |", true, "67 67 67 67", 0.8f},
        {"a tremolo on a quarter at 330: one stroke, not two", 330, "5 0 0 0 |", true, "67", 0.55f},
        {"a tremolo on an eighth at 320: the plain note", 320, "5_ 0_ 0 0 0 |", true, "67", 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Tempo = c.Tempo;
        Build(QString::fromLatin1(c.Voice), QStringLiteral("4/4"), c.Tremolo ? QStringList{tremolo} : QStringList{});
        ASSERT_EQ(Model->Basic_IsWithZhenYin(0), c.Tremolo);
        std::vector<TMidiEventType> events = Melody()->MidiBuffer->TrackEventList.ChannelEvent[0];
        std::stable_sort(events.begin(), events.end(),
                         [](const TMidiEventType &a, const TMidiEventType &b) { return a.time < b.time; });
        QStringList strokes;
        int32_t firstIndex = -1;
        float lastOff = 0.0f;
        for (const TMidiEventType &e : events) {
            if (e.IsRest())
                continue;
            if (e.IsNoteOn() && e.Data[2] > 0) {
                if (strokes.isEmpty())
                    firstIndex = e.Reserved;
                strokes << QString::number(e.Data[1]);
            } else if (e.IsNoteOff() || e.IsNoteOn()) {
                lastOff = std::max(lastOff, e.time);
            }
        }
        EXPECT_EQ(strokes.join(u' ').toStdString(), c.Strokes);
        EXPECT_EQ(firstIndex, 0);
        // Notes let go 5 ms early; a plain note is shortened as any other.
        if (c.Sounds > 0.0f) {
            EXPECT_NEAR((lastOff + 5.0f) * float(c.Tempo) / 60000.0f, c.Sounds, 0.02f);
        }
    }
}

// The lines of a system line may hold different numbers of measures: every part plays
// every measure it has, a part that ends early falls silent while the others go on, and
// the next line starts after the longest part.
TEST_F(SongBufferTest, EveryPartPlaysEveryMeasureItHas)
{
    const QString brace = QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []");
    struct Case
    {
        const char *Name;
        const char *Voice;
        const char *Channel0;
        const char *Channel1;
    };
    const Case cases[] = {
        {"the lower part is longer", "1 2 3 4 | 5 6 7 1' | $ 3 4 5 6 | 7 7 7 7 | 1 1 1 1 |]",
         "60@0 62@1 64@2 65@3 67@4 69@5 71@6 72@7", "64@0 65@1 67@2 69@3 71@4 71@5 71@6 71@7 60@8 60@9 60@10 60@11"},
        {"the upper part is longer", "1 2 3 4 | 5 6 7 1' | 1 1 1 1 | $ 3 4 5 6 | 7 7 7 7 |]",
         "60@0 62@1 64@2 65@3 67@4 69@5 71@6 72@7 60@8 60@9 60@10 60@11", "64@0 65@1 67@2 69@3 71@4 71@5 71@6 71@7"},
        {"a short upper part mid-song, then a line of one part", "1 1 1 1 | $ 2 2 2 2 | 3 3 3 3 | $ 5 5 5 5 |]",
         "60@0 60@1 60@2 60@3 67@8 67@9 67@10 67@11", "62@0 62@1 62@2 62@3 64@4 64@5 64@6 64@7"},
        {"a repeat in the shorter upper part", "|: 1 2 3 4 :| $ 5 5 5 5 | 6 6 6 6 |]",
         "60@0 62@1 64@2 65@3 60@4 62@5 64@6 65@7", "67@0 67@1 67@2 67@3 67@4 67@5 67@6 67@7 69@8 69@9 69@10 69@11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Build(QString::fromLatin1(c.Voice), QStringLiteral("4/4"), {brace});
        ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
        for (int32_t ch = 0; ch < 2; ++ch) {
            QStringList onsets;
            for (const QString &n : Notes(ch))
                onsets << n.section(u'+', 0, 0);
            EXPECT_EQ(onsets.join(u' ').toStdString(), std::string(ch == 0 ? c.Channel0 : c.Channel1)) << ch;
        }
    }
}

// The searches a build takes through its own facts (the ends of the music, the repeat and
// often-used signs among a symbol's attachments, the slurs through a note, the tempo marks
// of a measure, the accompaniment markers and branches of a line) play every song as the
// score is written: ties and slurs across barlines, repeats, voltas and jumps, tempo
// changes inside a measure, grace notes, rests and accompaniment. Channel 0's notes with
// the index each reports and its velocity, and the tempo events.
TEST_F(SongBufferTest, TheBuildsSearchesPlayTiesRepeatsJumpsTemposGracesAndRests)
{
    const auto mark = [](const char *AKind, int32_t ANote) {
        return QStringLiteral("Often@1,%1(0.00,1.80) = %2, {}, [], $FF000000, True")
            .arg(ANote)
            .arg(QLatin1String(AKind));
    };
    struct Case
    {
        const char *Name;
        const char *Voice;
        QStringList Attachments;
        const char *Notes;
        const char *Tempos;
    };
    const Case cases[] = {
        {"a tie across a barline",
         "1 2 3 (4 | 4) 5 6 7 |",
         {},
         "60@0+0.9v100#0 62@1+0.9v100#1 64@2+0.9v100#2 65@3+1.7v100#3 r@4#5.0 67@5+0.9v100#6 69@6+0.9v100#7 "
         "71@7+0.9v100#8",
         ""},
        {"a slur across a barline overlaps the next measure's note",
         "1 2 3 (4 | 5) 6 7 1 |",
         {},
         "60@0+0.9v100#0 62@1+0.9v100#1 64@2+0.9v100#2 65@3+1.02v100#3 67@4+0.9v100#5 69@5+0.9v100#6 71@6+0.9v100#7 "
         "60@7+0.9v100#8",
         ""},
        {"a rest, a tied rest and a dash",
         "1 0 2- | 0 3 0 4 |",
         {},
         "60@0+0.9v100#0 r@1#1.0 62@2+1.7v100#2 r@3#2.1 r@4#4.0 64@5+0.9v100#5 r@6#6.0 65@7+0.9v100#7",
         ""},
        {"grace notes before the beat and at a barline",
         "{21}3 4 5 {5}6 | {65}1 2 3 4 |",
         {},
         "62@0+0.27v90#0 60@0.25+0.27v90#0 64@0.5+0.4v100#0 65@1+0.9v100#1 67@2+0.9v100#2 67@3+0.27v90#3 "
         "69@3.25+0.65v100#3 69@4+0.27v90#5 67@4.25+0.27v90#5 60@4.5+0.4v100#5 62@5+0.9v100#6 64@6+0.9v100#7 "
         "65@7+0.9v100#8",
         ""},
        {"a repeat with two voltas",
         "1 |: 2 |[1. 3 :|[2. 4 | 5 |]",
         {},
         "60@3+0.9v100#0 62@4+0.9v100#2 64@5+0.9v100#4 62@6+0.9v100#2 65@7+0.9v100#6 67@8+0.9v100#8",
         ""},
        {"D.C. al Fine",
         "1 | 2 | 3 | 4 |",
         {mark("Repeat-Fine", 2), mark("Repeat-DC", 4)},
         "60@3+0.9v100#0 62@4+0.9v100#2 64@5+0.9v100#4 65@6+0.9v100#6 60@7+0.9v100#0 62@8+0.9v100#2",
         ""},
        {"D.S. al Coda",
         "1 | 2 | 3 | 4 | 5 |",
         {mark("Repeat-Segno", 2), mark("Repeat-Coda", 3), mark("Repeat-Coda", 4), mark("Repeat-DS", 5)},
         "60@3+0.9v100#0 62@4+0.9v100#2 64@5+0.9v100#4 65@6+0.9v100#6 67@7+0.9v100#8 62@8+0.9v100#2 67@9+0.9v100#8",
         ""},
        {"tempo changes inside a repeated measure",
         "|: 1 2 3 4 :| 5 6 7 1 |",
         {Attach("AttachText1", 2, "{J=60}"), Attach("AttachText1", 4, "{J=240}")},
         "60@0+0.9v100#1 62@1+1.9v100#2 64@3+1.9v100#3 65@5+0.4v100#4 60@5.5+0.9v100#1 62@6.5+1.9v100#2 "
         "64@8.5+1.9v100#3 65@10.5+0.4v100#4 67@11+0.4v100#6 69@11.5+0.4v100#7 71@12+0.4v100#8 60@12.5+0.4v100#9",
         "50.00%@500 50.00%@500 200.00%@2500 200.00%@2500 100.00%@2750 50.00%@3250 50.00%@3250 200.00%@5250 "
         "200.00%@5250"},
        {"measures without notes before and after the music",
         "\"abc\" | 1 2 3 4 | \"def\" |",
         {},
         "60@0+0.9v100#2 62@1+0.9v100#3 64@2+0.9v100#4 65@3+0.9v100#5",
         ""},
        {"accompaniment markers",
         "1 ( 2 3 ) 4 | ( 5 | 6 ) 7 1 |",
         {},
         "60@0+0.9v100#0 62@1+0.9v60#2 64@2+0.9v60#3 65@3+0.9v100#5 67@4+0.9v60#8 69@5+0.9v60#10 71@6+0.9v100#12 "
         "60@7+0.9v100#13",
         ""},
        {"a tremolo among other signs",
         "5 3 5 3 |",
         {QStringLiteral("Often@1,3(0.80,0.00) = ZhenYin, {}, [], $FF000000, True"), mark("ZhongYin", 2)},
         "67@0+0.9v100#0 64@1+0.9v100#1 67@2+0.2v100#2 67@2.2+0.2v100#-2 67@2.4+0.2v100#-2 67@2.6+0.2v100#-2 "
         "64@3+0.9v100#3",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Options = [](TrecVyx5MakeBufferOptions &AOptions) {
            AOptions.VelocityForMelody = 100;
            AOptions.VelocityForAccomp = 60;
        };
        Build(QString::fromUtf8(c.Voice), QStringLiteral("4/4"), c.Attachments);
        EXPECT_EQ(Notes(0, true, true).join(u' ').toStdString(), c.Notes);
        EXPECT_EQ(Tempos().join(u' ').toStdString(), c.Tempos);
    }
}

// A measure's branch, asked during a build (through its facts), is the one the score-wide
// query gives, in a score with branches and in one without.
TEST_F(SongBufferTest, TheBranchOfAMeasureDuringABuildIsTheScoreWideQuerysOne)
{
    for (const QString &text : {kvtest::LoadScoreFixture(QStringLiteral("multipart-branches.vyxabc")),
                                DocWithVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"))}) {
        CompileText(text);
        ASSERT_NE(Model, nullptr);
        const TPlaybackBuildMemo memo(*Model);
        for (int32_t m = 0; m < Model->Measure_GetCount(); ++m)
            EXPECT_EQ(_Melody_GetAttachBranchForPlay(*Model, m), Model->GetAttachBranch_AttachToMeasure_ForPlay(m))
                << m;
    }
}
