// A score played end to end on the fake clock, the accompaniment ranges a song is played
// with, and the scroll that keeps the playing note in view.
#include "model/CompiledModelTest.h"
#include "model/FakeScoreView.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Accomp.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/shell/Messages.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"

#include <QCoreApplication>

namespace {

class PlayEntryE2EReceiver : public QObject
{
public:
    std::vector<intptr_t> NoteOns;
    int32_t Ends = 0;
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        if (m->WParam == MelodyPlayEvent::NoteOn && m->LParam != -2)
            NoteOns.push_back(m->LParam);
        if (m->WParam == MelodyPlayEvent::End)
            ++Ends;
        return true;
    }
};

class PlayEntryEndToEndTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        // No device: the play runs silently and still posts its events.
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Install(1000);
        PlayOptions().SetToDefault(true);
        Melody_RecordedAdvice().clear();
        Melody() = std::make_unique<TVyx4Melody>();
        Melody_SetMessageTarget(&Receiver);
    }
    void TearDown() override
    {
        Melody_SetMessageTarget(nullptr);
        Melody().reset();
        Metronome().reset();
        Melody_RecordedAdvice().clear();
        plat::FakeClock_Remove();
        PlayOptions().SetToDefault(true);
        CompiledModelTest::TearDown();
    }

    void Build(const QString &AVoice, const QStringList &AAttachments = {})
    {
        QString text = DocWithVoice(AVoice);
        if (!AAttachments.isEmpty())
            text.replace(QStringLiteral("\r\n.Attachments\r\n"),
                         QStringLiteral("\r\n.Attachments\r\n") + AAttachments.join(QStringLiteral("\r\n")) +
                             QStringLiteral("\r\n"));
        CompileText(text);
        ASSERT_NE(Model, nullptr);
    }

    // The notes (and rests) of the score in score order.
    std::vector<int32_t> NotesInScoreOrder() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_IsNote(i))
                out.push_back(i);
        return out;
    }

    // "m" for a melody note, "a" for an accompaniment one, in score order; a space
    // between the lines.
    QString AccompMarks() const
    {
        QString out;
        int32_t line = -1;
        for (int32_t i : NotesInScoreOrder()) {
            const int32_t l = Model->GetLineIndexFromBasicIndex(i);
            if (line >= 0 && l != line)
                out += u' ';
            line = l;
            out += Model->Basic_IsAccompForPlay(i) ? u'a' : u'm';
        }
        return out;
    }

    PlayEntryE2EReceiver Receiver;
};

} // namespace

TEST_F(PlayEntryEndToEndTest, ThePostedIndexesAreTheNotesAndRestsInPlayOrder)
{
    Build(QStringLiteral("1 2 |: 3 0 :| 5 6 |"));
    const std::vector<int32_t> n = NotesInScoreOrder();
    ASSERT_EQ(n.size(), 6u);
    ASSERT_TRUE(MakeBufferAndPlay(*Model, PlayOptions(), 1.0f));
    ASSERT_TRUE(Melody_IsPlaying(*Model));
    EXPECT_EQ(Model->BasicBufferIndexOfPlayingNote, -1);
    uint32_t now = 0;
    for (int32_t i = 0; i < 4000 && Melody_IsPlaying(*Model); ++i) {
        plat::FakeClock_Advance(5);
        now += 5;
        Metronome()->HighTimer->HandleTick();
    }
    QCoreApplication::sendPostedEvents(&Receiver, plat::shell::UserMessageEvent::EventType());
    EXPECT_FALSE(Melody_IsPlaying(*Model));
    EXPECT_EQ(Receiver.Ends, 1);
    const std::vector<intptr_t> expected = {n[0], n[1], n[2], n[3], n[2], n[3], n[4], n[5]};
    EXPECT_EQ(Receiver.NoteOns, expected);
    // Six quarters of notes at 120 after a pickup-free start: the end comes after 4 s.
    EXPECT_GE(now, 4000u);
    // A second switch-on while playing is refused; here playing has ended, so it starts.
    EXPECT_TRUE(Melody_SetPlayOn(*Model, true, 1.0f));
    EXPECT_FALSE(Melody_SetPlayOn(*Model, true, 1.0f));
    EXPECT_TRUE(Melody_SetPlayOn(*Model, false, 1.0f));
}

TEST_F(PlayEntryEndToEndTest, AccompanimentRangesFollowMarkersLinesAndRepeats)
{
    struct Case
    {
        const char *Name;
        const char *Voice;
        const char *Marks;
    } cases[] = {
        {"a pair on one line", "1 ( 2 3 ) 4 | 5 5 5 5 |", "maammmmm"},
        {"an open marker runs on to the next line's close", "1 ( 2 3 4 | $ 5 6 ) 7 1 |", "maaa aamm"},
        {"an open marker runs through a whole line", "( 1 2 3 4 | $ 5 6 7 1 | $ 2 ) 3 4 5 |", "aaaa aaaa ammm"},
        {"a right repeat closes an open accompaniment", "1 ( 2 3 4 :| 5 6 7 1 |", "maaammmm"},
        {"a close before the repeat wins", "1 ( 2 ) 3 4 :| 5 6 7 1 |", "mammmmmm"},
        {"no markers", "1 2 3 4 | 5 6 7 1 |", "mmmmmmmm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Build(QString::fromUtf8(c.Voice));
        Song_GetAccompRangeArrayForPlay(*Model, 0, true);
        EXPECT_EQ(AccompMarks().toStdString(), c.Marks);
        // The ranges include the markers and lie apart in score order.
        const TArrayOfTQvRange &r = Model->AccompMarkerRangeArrayForPlay;
        for (size_t i = 1; i < r.size(); ++i)
            EXPECT_GT(r[i].StartIndex, r[i - 1].GetEndIndex());
        for (const TQvRange &range : r) {
            if (Model->Basic_IsAccompMarker(range.StartIndex)) {
                EXPECT_TRUE(Model->Basic_IsAccompForPlay(range.StartIndex));
            }
        }
    }
}

TEST_F(PlayEntryEndToEndTest, TheBuildUsesTheAccompanimentVelocity)
{
    Build(QStringLiteral("1 ( 2 ) 3 4 |"));
    PlayOptions().VelocityForMelody = 100;
    PlayOptions().VelocityForAccomp = 60;
    ASSERT_TRUE(Melody_MakeBuffer_FromSongOfCaret(*Model));
    std::vector<int32_t> velocities;
    for (const TMidiEventType &e : Melody()->MidiBuffer->TrackEventList.ChannelEvent[0])
        if (e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest())
            velocities.push_back(e.Data[2]);
    EXPECT_EQ(velocities, (std::vector<int32_t>{100, 60, 100, 100}));
}

TEST_F(PlayEntryEndToEndTest, TheViewScrollsToThePlayingNotesSystemOnlyWhenItIsOutOfView)
{
    Build(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    kvtest::FakeScoreView view;
    view.LayOutPages(*Model, 1);
    const std::vector<int32_t> n = NotesInScoreOrder();
    ASSERT_FALSE(n.empty());

    // No playing note: nothing to do.
    Model->BasicBufferIndexOfPlayingNote = -1;
    EXPECT_FALSE(PlayingNote_ScrollToLeftTop(*Model));
    // In view: no scroll.
    Model->BasicBufferIndexOfPlayingNote = n[4];
    EXPECT_FALSE(PlayingNote_ScrollToLeftTop(*Model));
    EXPECT_EQ(view.ScrollCount, 0);
    // The view far to the right and below: the note's system scrolls in, top-left first.
    view.Visible = TGPRectF(500.0f, 500.0f, 100.0f, 100.0f);
    EXPECT_TRUE(PlayingNote_ScrollToLeftTop(*Model));
    EXPECT_EQ(view.ScrollCount, 1);
    EXPECT_FALSE(PlayingNote_ScrollToLeftTop(*Model));
    EXPECT_EQ(view.ScrollCount, 1);
    // Without a view nothing scrolls.
    Model->ScorePanel = nullptr;
    EXPECT_FALSE(PlayingNote_ScrollToLeftTop(*Model));
}

// A branch with only its left bracket opens the accompaniment right after the measures it
// spans, and only while branches are played.
TEST_F(PlayEntryEndToEndTest, ALeftBracketBranchOpensTheAccompanimentAfterItsSpan)
{
    // Above the first note of measure 1, one measure long.
    Build(QStringLiteral(" 1 2 | 3 4 | 5 6 | 7 1 |"),
          {QStringLiteral("Branch@@4(0.00,-4.00) = False, 4, 4, 0, {( 1 2}, {}, {}, [UD], False")});
    ASSERT_GE(Model->GetAttachBranch_AttachToMeasure_ForPlay(1), 0);
    for (const bool bBranches : {true, false}) {
        SCOPED_TRACE(bBranches);
        Song_GetAccompRangeArrayForPlay(*Model, 0, bBranches);
        EXPECT_EQ(AccompMarks().toStdString(), bBranches ? "mmmmaaaa" : "mmmmmmmm");
    }
}

// A build reads the kinds of the symbols and their attachments once, before its scans, with
// the tempos and voices of the attached texts and the types of the often-used signs. What
// the scans find with that copy (accompaniment ranges, repeat symbols, the branch of each
// measure, a voice change, the play order, the tempo each symbol sets, the tremolos, the
// next note, the first notes of measures, the barlines' styles, the measures with notes,
// the change event and the measure of each symbol asked in any order)
// is what they find reading the symbols themselves.
TEST_F(PlayEntryEndToEndTest, TheScansOfABuildFindWhatTheSymbolsHold)
{
    struct Case
    {
        const char *Name;
        const char *Voice;
        QStringList Attachments;
    } cases[] = {
        {"markers over lines and a right repeat", "1 ( 2 3 4 :| $ 5 6 ) 7 1 | $ ( 2 3 4 5 |", {}},
        {"a left-bracket branch",
         " 1 2 | 3 4 | 5 6 | 7 1 |",
         {QStringLiteral("Branch@@4(0.00,-4.00) = False, 4, 4, 0, {( 1 2}, {}, {}, [UD], False")}},
        {"marks, a voice change and a transposition",
         "1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 |",
         {QStringLiteral("Often@1,12(0.00,1.80) = Repeat-DC, {}, [], $FF000000, True"),
          QStringLiteral("Often@1,7(0.00,1.80) = Repeat-Fine, {}, [], $FF000000, True"),
          QStringLiteral("Text@1,3(0.00,-2.00) = AttachText1, O:-2, {}, [], $FF000000, True, False"),
          QStringLiteral("Text@1,9(0.00,-2.00) = AttachText1, V:41, {}, [], $FF000000, True, False")}},
        {"repeat barlines and no attachments", "1 2 |: 3 4 | 5 6 :| 7 1 |", {}},
        {"slurs, ties, articulations, grace notes, rests and dashes",
         "(1 (1) 1) {ZhongYin}2 | {DunYin}3 (3 4) {BoYin}5 {ChanYin}6 | ({21}3 3) 0 7-- |",
         {}},
        // Two tempos on one note: the later one counts. Chord names beside tempos and
        // tremolos, and a breath mark beside a tremolo.
        {"tempos, tremolos and chord names on notes",
         "1 2 3 4 | 5 6 7 1 | 2 3 4 5 |",
         {QStringLiteral("Text@1,2(0.00,-3.20) = AttachText1, {cnn:C}, {}, [], $FF000000, True, False"),
          QStringLiteral("Text@1,2(0.00,-5.00) = AttachText1, {J=90}, {}, [], $FF000000, True, False"),
          QStringLiteral("Text@1,3(0.00,-5.00) = AttachText1, {J=60}, {}, [], $FF000000, True, False"),
          QStringLiteral("Text@1,3(0.00,-6.00) = AttachText1, {J=70}, {}, [], $FF000000, True, False"),
          QStringLiteral("Often@1,2(0.80,0.00) = ZhenYin, {}, [], $FF000000, True"),
          QStringLiteral("Often@1,5(0.80,-1.80) = HuanQi, {}"),
          QStringLiteral("Often@1,5(0.80,0.00) = ZhenYin, {}, [], $FF000000, True"),
          QStringLiteral("Text@1,6(0.00,-3.20) = AttachText1, {cnn:Am}, {}, [], $FF000000, True, False"),
          QStringLiteral("Often@1,10(0.00,1.80) = Repeat-Segno, {}, [], $FF000000, True"),
          QStringLiteral("Often@1,12(0.00,1.80) = Repeat-DS, {}, [], $FF000000, True")}},
    };
    struct Found
    {
        TArrayOfTQvRange Accomp;
        std::vector<int32_t> Branches;
        std::string Repeats;
        bool bVoice = false;
        std::vector<TQvRange> PlayOrder;
        std::string Tempos, Tremolos, NextNotes, FirstNotes, Barlines, MeasuresWithNotes, EventItems, Measures;
        std::string Arcs, Articulations, MidiNotes, Notes;
    };
    const auto find = [this]() {
        Found f;
        Song_GetAccompRangeArrayForPlay(*Model, 0, true);
        f.Accomp = Model->AccompMarkerRangeArrayForPlay;
        for (int32_t m = 0; m < Model->Measure_GetCount(); ++m)
            f.Branches.push_back(_Melody_GetAttachBranchForPlay(*Model, m));
        const TrecVyx5RepeatSymbolArray r = Song_ScanRepeatSymbol(*Model, 0);
        for (int32_t i = 0; i < r.GetItemsCount(); ++i)
            f.Repeats += std::to_string(int(r.GetItem(i).AType)) + "@" + std::to_string(r.GetItem(i).SystemMeasure) + " ";
        f.bVoice = AttachBufferIncludeVoiceChange(*Model, 0);
        f.PlayOrder = Song_GetRepeatRangeArray(*Model, 0).RangeArray;
        for (int32_t i = -1; i <= Model->Basic_GetCount(); ++i) {
            int32_t tempo = 0;
            if (Playback_TempoChange(*Model, i, tempo))
                f.Tempos += std::to_string(i) + ":" + std::to_string(tempo) + " ";
            if (Playback_IsWithZhenYin(*Model, i))
                f.Tremolos += std::to_string(i) + " ";
            f.NextNotes += std::to_string(Playback_FindNextNote(*Model, i)) + " ";
            f.FirstNotes += Playback_IsFirstNoteWithinMeasure(*Model, i) ? "1" : "0";
            f.Barlines += std::to_string(Playback_BarlineStyle(*Model, i)) + " ";
            f.Arcs += std::to_string(int(Playback_ArcPassTypes(*Model, i))) + " ";
            for (int32_t a = 0; a <= int32_t(mfsaChanYin); ++a)
                f.Articulations += Playback_IsWithArticulation(*Model, i, TVyx4Articulation(a)) ? "1" : "0";
            f.Articulations += " ";
            for (const uint8_t n : Playback_MidiNotes(*Model, i))
                f.MidiNotes += std::to_string(int(n)) + ",";
            f.MidiNotes += " ";
            const TrecVyx4PlaySymbolFacts::TNote note = Playback_Note(*Model, i);
            f.Notes += std::to_string(note.DV) + "/" + std::to_string(note.RightLines) + "/" +
                       std::to_string(int(note.Flags)) + " ";
        }
        for (int32_t m = 0; m < Model->Measure_GetCount(); ++m)
            f.MeasuresWithNotes += Playback_MeasureHasNote(*Model, m) ? "1" : "0";
        // Forward, backward and jumping about, as the passes of a repeat ask.
        std::vector<int32_t> asks;
        for (int32_t i = -1; i <= Model->Basic_GetCount(); ++i)
            asks.push_back(i);
        for (int32_t i = Model->Basic_GetCount(); i >= -1; --i)
            asks.push_back(i);
        for (int32_t i = 0; i <= Model->Basic_GetCount(); i += 3)
            asks.insert(asks.end(), {i, Model->Basic_GetCount() - i});
        for (const int32_t i : asks) {
            for (const bool bExact : {false, true})
                f.EventItems += std::to_string(_Melody_FindEventItem(*Model, 0, i, bExact)) + " ";
            f.Measures += std::to_string(Playback_MeasureOf(*Model, i)) + " ";
        }
        return f;
    };
    const auto ranges = [](const std::vector<TQvRange> &R) {
        std::string out;
        for (const TQvRange &r : R)
            out += std::to_string(r.StartIndex) + "+" + std::to_string(r.Length) + " ";
        return out;
    };
    bool sawTempo = false, sawTremolo = false, sawArcs = false, sawArticulations = false;
    uint8_t sawNoteFlags = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Build(QString::fromUtf8(c.Voice), c.Attachments);
        ASSERT_EQ(TPlaybackBuildMemo::Of(*Model), nullptr);
        const Found direct = find();
        TPlaybackBuildMemo memo(*Model);
        ASSERT_EQ(TPlaybackBuildMemo::Of(*Model), &memo);
        const Found copied = find();
        EXPECT_EQ(ranges(copied.Accomp), ranges(direct.Accomp));
        EXPECT_EQ(copied.Branches, direct.Branches);
        EXPECT_EQ(copied.Repeats, direct.Repeats);
        EXPECT_EQ(copied.bVoice, direct.bVoice);
        EXPECT_EQ(ranges(copied.PlayOrder), ranges(direct.PlayOrder));
        EXPECT_EQ(copied.Tempos, direct.Tempos);
        EXPECT_EQ(copied.Tremolos, direct.Tremolos);
        EXPECT_EQ(copied.NextNotes, direct.NextNotes);
        EXPECT_EQ(copied.FirstNotes, direct.FirstNotes);
        EXPECT_EQ(copied.Barlines, direct.Barlines);
        EXPECT_EQ(copied.MeasuresWithNotes, direct.MeasuresWithNotes);
        EXPECT_EQ(copied.EventItems, direct.EventItems);
        EXPECT_EQ(copied.Measures, direct.Measures);
        EXPECT_EQ(copied.Arcs, direct.Arcs);
        EXPECT_EQ(copied.Articulations, direct.Articulations);
        EXPECT_EQ(copied.MidiNotes, direct.MidiNotes);
        EXPECT_EQ(copied.Notes, direct.Notes);
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            sawNoteFlags |= Playback_Note(*Model, i).Flags;
        sawArcs = sawArcs || direct.Arcs.find_first_not_of("0 -") != std::string::npos;
        sawArticulations = sawArticulations || direct.Articulations.find('1') != std::string::npos;
        sawTempo = sawTempo || !direct.Tempos.empty();
        sawTremolo = sawTremolo || !direct.Tremolos.empty();
        // The symbols' kinds through the copy, and outside the buffer.
        for (int32_t i = -1; i <= Model->Basic_GetCount(); ++i)
            EXPECT_EQ(Playback_SymbolType(*Model, i), Model->Basic_GetSymbolType(i)) << i;
    }
    // The cases hold what the memo answers from its own reads.
    EXPECT_TRUE(sawTempo);
    EXPECT_TRUE(sawTremolo);
    EXPECT_TRUE(sawArcs);
    EXPECT_TRUE(sawArticulations);
    for (const uint8_t flag : {TrecVyx4PlaySymbolFacts::TNote::Grace, TrecVyx4PlaySymbolFacts::TNote::Rest,
                               TrecVyx4PlaySymbolFacts::TNote::NextStartsElsewhere})
        EXPECT_TRUE(sawNoteFlags & flag) << int(flag);
}

// The facts a build reads of every symbol are kept with the model from one press of Play to
// the next: a second play of the same score sounds as the first, and a score edited in
// between (a new model) sounds as edited, though its symbols stand where they stood.
TEST_F(PlayEntryEndToEndTest, PlayingAgainSoundsTheSameAndAnEditedScoreSoundsAsEdited)
{
    const QString voice = QStringLiteral("1 2 |: 3 4 | 5 6 :| 7 1 |");
    const auto attachments = [](const char *ATempo, const char *ASign) {
        return QStringList{
            QStringLiteral("Text@1,4(0.00,-5.00) = AttachText1, {J=%1}, {}, [], $FF000000, True, False").arg(ATempo),
            QStringLiteral("Text@1,8(0.00,-2.00) = AttachText1, V:41, {}, [], $FF000000, True, False"),
            QStringLiteral("Often@1,5(0.80,0.00) = %1, {}, [], $FF000000, True").arg(ASign)};
    };
    int noteOns = 0;
    // Every event of the built buffer, with the time it sounds at.
    const auto play = [this, &noteOns]() {
        EXPECT_TRUE(MakeBufferAndPlay(*Model, PlayOptions(), 1.0f));
        EXPECT_TRUE(Melody_SetPlayOn(*Model, false, 1.0f));
        std::string out;
        noteOns = 0;
        const TTrackEventListType &lists = Melody()->MidiBuffer->TrackEventList;
        for (const TMidiEventType &e : lists.MetaEvent)
            out += "m" + std::to_string(e.time) + ":" + std::to_string(int(e.Data[0])) + "," +
                   std::to_string(int(e.Data[1])) + "," + std::to_string(int(e.Data[2])) + " ";
        for (size_t ch = 0; ch < lists.ChannelEvent.size(); ++ch)
            for (const TMidiEventType &e : lists.ChannelEvent[ch]) {
                out += std::to_string(ch) + "@" + std::to_string(e.time) + ":" + std::to_string(int(e.Data[0])) + "," +
                       std::to_string(int(e.Data[1])) + "," + std::to_string(e.Reserved) + " ";
                noteOns += e.IsNoteOn() && e.Data[2] > 0 ? 1 : 0;
            }
        return out;
    };

    Build(voice, attachments("60", "ZhenYin"));
    const std::string first = play();
    const int firstNoteOns = noteOns;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(play(), first);
    const float slowTotal = Melody()->MidiBuffer->TotalTime();

    // The same symbols with a breath mark where the tremolo was: its strokes are gone.
    Build(voice, attachments("60", "HuanQi"));
    const std::string breath = play();
    EXPECT_LT(noteOns, firstNoteOns);
    EXPECT_EQ(play(), breath);
    // The same symbols at a faster tempo: the song ends sooner.
    Build(voice, attachments("240", "ZhenYin"));
    play();
    EXPECT_LT(Melody()->MidiBuffer->TotalTime(), slowTotal);

    Build(voice, attachments("60", "ZhenYin"));
    EXPECT_EQ(play(), first);
    EXPECT_EQ(noteOns, firstNoteOns);
}
