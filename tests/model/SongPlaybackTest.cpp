// What playback asks of a song (first note, pickup, closing ritardando, the change events
// of meter, key, tempo, voice and transposition, the start parameters) and the MIDI note
// numbers every note gets on each compile.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class SongPlaybackTest : public kvtest::CompiledModelTest
{
protected:
    // The play options are reset at the start of every compile; AOptions sets them
    // while the build runs, before the change events are made.
    void Compile(const kvtest::ModelDocText &ADoc, std::function<void(TrecVyx5MakeBufferOptions &)> AOptions = {})
    {
        CompileText(ADoc.ToText(), [AOptions](TVyx4SimpleBuffer *) {
            if (AOptions)
                AOptions(PlayOptions());
        });
        ExpectModelInvariants(ADoc.Voice);
    }

    void CompileVoice(const QString &AVoice, const QStringList &ATitle = {}, const QStringList &AAttachments = {})
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        doc.Title = ATitle;
        doc.Attachments = AAttachments;
        Compile(doc);
    }

    // The MIDI numbers of every note in basic order: a note's numbers joined by "+".
    std::string Midi() const
    {
        QStringList out;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
            const TVyx4Symbol *s = Model->Basic_GetSymbol(i);
            if (!s->IsNote())
                continue;
            QStringList n;
            for (uint8_t b : s->CalcInfo.MidiNotes)
                n << QString::number(b);
            out << n.join(u'+');
        }
        return out.join(u' ').toStdString();
    }

    // The key offsets of every note.
    std::string Keys() const
    {
        QStringList out;
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_IsNote(i))
                out << QString::number(Model->Basic_GetSymbol(i)->CalcInfo.Key);
        return out.join(u' ').toStdString();
    }

    // "pos:meter,key,tempo" of every event item of the song.
    std::string Events(int32_t ASong = 0) const
    {
        QStringList out;
        if (ASong >= int32_t(Model->EventArray_MeterAndKeyAndTempoChange.size()))
            return "none";
        for (const TrecMeterAndKeyAndTempoChangeEventItem &e : Model->EventArray_MeterAndKeyAndTempoChange[size_t(ASong)])
            out << QStringLiteral("%1:%2,%3,%4")
                       .arg(e.Pos)
                       .arg(e.Value.Meter.ToABCString(false), KeyName(e.Value.Key))
                       .arg(e.Value.Tempo);
        return out.join(u' ').toStdString();
    }

    // The key without an "n=" prefix of the text it came from.
    static QString KeyName(const TrecVyx4KeySignature &AKey)
    {
        TrecVyx4KeySignature k = AKey;
        k.bWithOneIs = false;
        return k.ToABCString(false);
    }
};

// ---------------------------------------------------------------------------------
// MIDI note numbers

TEST_F(SongPlaybackTest, NoteNumbersFollowTheKeyTheOctaveDotsAndTheAccidentals)
{
    struct Case
    {
        const char *key; // title key, none for the default 1=C
        const char *voice;
        const char *midi;
    };
    const Case cases[] = {
        {nullptr, "1 5g 7d", "60 79 59"},
        {"1=A", "1 2 3", "57 59 61"},
        {"1=bE", "1 #4 b7", "63 69 73"},
        // Chords give one number per pitch.
        {nullptr, "[135] 1", "60+64+67 60"},
        // Rests are 0 and drum notes 127, whatever the key.
        {"1=D", "0 X 1", "0 127 62"},
    };
    for (const Case &c : cases) {
        QStringList title;
        if (c.key)
            title << QStringLiteral("Title = t") << QStringLiteral("KeyAndMeters = {%1,4/4}").arg(QLatin1String(c.key));
        CompileVoice(QString::fromLatin1(c.voice), title);
        EXPECT_TRUE(Model->BuildStatus().bMidiNotes);
        EXPECT_EQ(Midi(), c.midi) << c.voice;
    }
}

TEST_F(SongPlaybackTest, AKeyChangeMovesToTheNearestOctave)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *keys; // of the notes before and after the change
    };
    const Case cases[] = {
        {"1=G", "1=C", "7 7 12 12"},  // 0 - 7 = -7: an octave up
        {"1=F", "1=B", "5 5 -1 -1"},  // -6: kept
        {"1=E", "1=B", "4 4 -1 -1"},  // -5: kept
        {"1=C", "1=bA", "0 0 -4 -4"}, // 8 > 6: an octave down
        {"1=C", "1=D", "0 0 2 2"},
        // Another spelling of the same key is still a change: the notes after it keep
        // getting numbers.
        {"1=bD", "1=#C", "1 1 1 1"},
    };
    for (const Case &c : cases) {
        CompileVoice(QStringLiteral("1 2 \"{%1}\" 1 2 |").arg(QLatin1String(c.to)),
                     {QStringLiteral("Title = t"), QStringLiteral("KeyAndMeters = {%1,4/4}").arg(QLatin1String(c.from))});
        EXPECT_EQ(Keys(), c.keys) << c.from << " -> " << c.to;
    }
    // Without a title the score starts in 1=C; each change is taken from the offset
    // before it, so G lies below C and the later C and F follow on from there.
    CompileVoice(QStringLiteral("1 \"{1=G}\" 1 \"{1=C}\" 1 \"{1=F}\" 1 |"));
    EXPECT_EQ(Keys(), "0 -5 0 5");
    EXPECT_EQ(Midi(), "60 55 60 65");
}

TEST_F(SongPlaybackTest, AnAccidentalHoldsForTheRestOfItsMeasure)
{
    struct Case
    {
        const char *voice;
        const char *midi;
    };
    const Case cases[] = {
        {"#4 4 4 | 4", "66 66 66 65"},
        // A natural cancels it; the next measure starts fresh.
        {"#4 4 #b4 4 | 4", "66 66 65 65 65"},
        {"b7 7 | 7", "70 70 71"},
        // Another octave, or another digit, is not affected.
        {"#4 4g 4d 5", "66 77 53 67"},
        // A later accidental of the same pitch replaces the earlier one.
        {"#4 b4 4", "66 64 64"},
        // A chord's pitch carries like a single note's.
        {"[#46] 4", "66+69 66"},
        // Accidentals on rests and drum notes change nothing.
        {"b0 0 1", "0 0 60"},
        {"b0 7", "0 71"},
    };
    for (const Case &c : cases) {
        CompileVoice(QString::fromLatin1(c.voice));
        EXPECT_EQ(Midi(), c.midi) << c.voice;
    }
    // The carry works on the numbers of the key in force.
    CompileVoice(QStringLiteral("#4 4 |"), {QStringLiteral("Title = t"), QStringLiteral("KeyAndMeters = {1=D,4/4}")});
    EXPECT_EQ(Midi(), "68 68");
}

TEST_F(SongPlaybackTest, NumbersAreTheSameOnEveryCompileAndEveryRun)
{
    const QString voice = QStringLiteral("#4 4 \"{1=G}\" b7 7 #b7 7 | 4 [#46] 4");
    CompileVoice(voice);
    const std::string first = Midi();
    const std::string keys = Keys();
    // The accidental carry edits the numbers in place: running the step again must not
    // carry twice.
    UpdateMidiNotes_AllSong(*Model);
    EXPECT_EQ(Midi(), first);
    CompileVoice(voice);
    EXPECT_EQ(Midi(), first);
    EXPECT_EQ(Keys(), keys);
}

TEST_F(SongPlaybackTest, EachSongStartsFromItsOwnKey)
{
    // The title's key holds for the first song only; a later song starts in 1=C.
    CompileVoice(QStringLiteral("1 2 | $(False,0,1,False,False,True) 1 2 |"),
                 {QStringLiteral("Title = t"), QStringLiteral("KeyAndMeters = {1=F,4/4}")});
    ASSERT_EQ(Model->GetSongsCount(), 2);
    EXPECT_EQ(Midi(), "65 67 60 62");
    EXPECT_EQ(Events(1), "4:4/4,C,120");
}

// ---------------------------------------------------------------------------------
// Change events and song queries

TEST_F(SongPlaybackTest, ATitleTempoGivesOneItemAtTheFirstNote)
{
    CompileVoice(QStringLiteral("| 1 2 3 4 | 5 6 7 1 |"),
                 {QStringLiteral("Title = t"), QStringLiteral("Expression = {J=96}")});
    EXPECT_EQ(Events(), "1:4/4,C,96");
    EXPECT_EQ(Song_GetFirstNote(*Model, 0), 1);
    EXPECT_EQ(Song_GetNoteCount(*Model, 0), 8);
    for (int32_t i = 1; i < Model->Basic_GetCount(); ++i)
        EXPECT_EQ(Song_GetTempoFromBasicIndex(*Model, 0, i), 96) << i;
    // Before the first note, and for a song that does not exist: 120.
    EXPECT_EQ(Song_GetTempoFromBasicIndex(*Model, 0, 0), 120);
    EXPECT_EQ(Song_GetTempoFromBasicIndex(*Model, 1, 3), 120);
    EXPECT_EQ(EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(*Model, 0, 1), 0);
    EXPECT_EQ(EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(*Model, 0, 2), -1);
}

TEST_F(SongPlaybackTest, AChangeTakesEffectAtTheNextNoteAndOnlyWhenSomethingChanges)
{
    struct Case
    {
        const char *voice;
        const char *events;
    };
    const Case cases[] = {
        // A tempo text between notes 3 and 4 makes an item at note 4, not at the text.
        {"1 2 3 \"{J=80}\" 4 |", "0:4/4,C,120 4:4/4,C,80"},
        // A second text of the same tempo makes none.
        {"1 2 3 \"{J=80}\" 4 \"{J=80}\" 5 |", "0:4/4,C,120 4:4/4,C,80"},
        // Texts before the first note count at the first note.
        {"\"{1=D}\" \"{J=60}\" 1 2 |", "2:4/4,D,60"},
        // A key and a tempo at one place make one item.
        {"1 \"{1=G}{J=100}\" 2 3 |", "0:4/4,C,120 2:4/4,G,100"},
        // A meter symbol is a change like any other.
        {"1 2 3 4 | 3/4 1 2 3 |", "0:4/4,C,120 6:3/4,C,120"},
        // Returning to the values before makes an item again.
        {"1 \"{J=80}\" 2 \"{J=120}\" 3 |", "0:4/4,C,120 2:4/4,C,80 4:4/4,C,120"},
    };
    for (const Case &c : cases) {
        CompileVoice(QString::fromLatin1(c.voice));
        EXPECT_EQ(Events(), c.events) << c.voice;
    }
}

TEST_F(SongPlaybackTest, FindingTheNextKeyChangeSkipsItemsOfTheSameKey)
{
    CompileVoice(QStringLiteral("1 \"{J=80}\" 2 \"{1=G}\" 3 \"{J=90}\" 4 \"{1=C}\" 5 |"));
    ASSERT_EQ(Events(), "0:4/4,C,120 2:4/4,C,80 4:4/4,G,80 6:4/4,G,90 8:4/4,C,90");
    const int32_t expected[] = {2, 2, 4, 4, -1};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(*Model, 0, i), expected[i]) << i;
    EXPECT_EQ(EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(*Model, 0, 5), -1);
    EXPECT_EQ(EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(*Model, 0, -1), -1);
    // Tempo items keep the key's numbers; the key items change them.
    EXPECT_EQ(Keys(), "0 0 -5 -5 0");
}

TEST_F(SongPlaybackTest, VoiceAndTranspositionChangesComeFromAttachedTexts)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 1 |");
    doc.Attachments << QStringLiteral("Text@1,3(0.00,-2.00) = AttachText1, V:41, {}, [], $FF000000, True, False")
                    << QStringLiteral("Text@2,2(0.00,-2.00) = AttachText1, O:-2, {}, [], $FF000000, True, False");
    Compile(doc, [](TrecVyx5MakeBufferOptions &o) { o.InitVoice.SetMelodyFromVoice_AllChannel(5); });
    ASSERT_EQ(Model->EventArray_MeterAndKeyAndTempoChange.size(), 1u);
    const auto &items = Model->EventArray_MeterAndKeyAndTempoChange[0];
    ASSERT_EQ(items.size(), 3u) << Events();
    // The first item carries the voice of the play options.
    EXPECT_EQ(items[0].Value.Voice.GetPartVoice(0), 5);
    EXPECT_EQ(items[1].Value.Voice.GetPartVoice(0), 40);
    EXPECT_EQ(items[1].Value.ExtraTranspose, 0);
    EXPECT_EQ(items[2].Value.Voice.GetPartVoice(0), 40);
    EXPECT_EQ(items[2].Value.ExtraTranspose, -2);
    EXPECT_EQ(items[2].Pos - items[1].Pos, 4) << Events();
    EXPECT_TRUE(AttachBufferIncludeVoiceChange(*Model, 0));

    CompileVoice(QStringLiteral("1 2 3 4 |"));
    EXPECT_FALSE(AttachBufferIncludeVoiceChange(*Model, 0));
    EXPECT_FALSE(AttachBufferIncludeVoiceChange(*Model, 3));
}

TEST_F(SongPlaybackTest, AShortFirstMeasureIsAPickup)
{
    struct Case
    {
        const char *voice;
        bool pickup;
        float rest;
    };
    const Case cases[] = {
        {"1 2 3 | 1 2 3 4 |", true, 1.0f},
        {"1 2 3 4_.. | 1 2 3 4 |", true, 0.125f},
        // Short by a tenth of a quarter or less: no pickup.
        {"1 2 3 4_... | 1 2 3 4 |", false, 0.0625f},
        {"1 2 3 4 | 1 2 3 |", false, 0.0f},
        // The first measure with a note is the one tested.
        {"\"a\" | 1 2 | 1 2 3 4 |", true, 2.0f},
    };
    for (const Case &c : cases) {
        CompileVoice(QString::fromLatin1(c.voice));
        TrecVyx4Melody_PlayInfo_AboutSong_InitParams params;
        ASSERT_TRUE(_Melody_MakeBuffer_UpdateInitParams(*Model, 0, params)) << c.voice;
        const int32_t m = Song_GetFirstMeasureHasNote(*Model, 0);
        EXPECT_EQ(params.MeasureOfFirstNote, m) << c.voice;
        float rest = -1.0f;
        EXPECT_EQ(Song_IsPickupMeasure(*Model, 0, m, rest, params.MeterAndKeyAndTempoOfFirstNote.Meter), c.pickup)
            << c.voice;
        EXPECT_NEAR(rest, c.rest, 1e-4f) << c.voice;
        EXPECT_NEAR(params.AtTimeOfFirstNote, c.pickup ? c.rest : 0.0f, 1e-4f) << c.voice;
        // Only the first measure with a note can be a pickup.
        EXPECT_FALSE(Song_IsPickupMeasure(*Model, 0, m + 1, rest, params.MeterAndKeyAndTempoOfFirstNote.Meter));
        EXPECT_EQ(rest, 0.0f);
    }
}

TEST_F(SongPlaybackTest, TheInitParamsOfASong)
{
    kvtest::ModelDocText doc;
    doc.Title << QStringLiteral("Title = t") << QStringLiteral("KeyAndMeters = {1=D,3/4}")
              << QStringLiteral("Expression = {J=72}");
    doc.Voice = QStringLiteral("1 2 | 3 4 5 | $ 6 7 1 | $(False,0,1,False,False,True) 0 |");
    Compile(doc, [](TrecVyx5MakeBufferOptions &o) { o.InitVoice.SetMelodyFromVoice_AllChannel(24); });
    TrecVyx4Melody_PlayInfo_AboutSong_InitParams p;
    ASSERT_TRUE(_Melody_MakeBuffer_UpdateInitParams(*Model, 0, p));
    EXPECT_EQ(p.BasicIndexRange, Model->SectionInfo_Get_BasicIndexRange(0));
    EXPECT_EQ(p.MeasureRange, Model->SectionInfo_Get_MeasureIndexRange(0));
    EXPECT_EQ(p.FirstNote, 0);
    EXPECT_EQ(p.MeasureOfFirstNote, 0);
    EXPECT_NEAR(p.AtTimeOfFirstNote, 1.0f, 1e-4f);
    EXPECT_EQ(p.MeterAndKeyAndTempoOfFirstNote.Meter.ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(p.MeterAndKeyAndTempoOfFirstNote.Key.ToKey12(), 2);
    EXPECT_EQ(p.MeterAndKeyAndTempoOfFirstNote.Tempo, 72);
    EXPECT_EQ(p.MeterAndKeyAndTempoOfFirstNote.Voice.GetPartVoice(0), 24);
    EXPECT_FALSE(p.bAttachBufferIncludeVoiceChange);
    EXPECT_EQ(p.Note_JianManStart, -1);

    // A song of a rest has a note; a song index that does not exist has none.
    EXPECT_TRUE(_Melody_MakeBuffer_UpdateInitParams(*Model, 1, p));
    EXPECT_FALSE(_Melody_MakeBuffer_UpdateInitParams(*Model, 2, p));
    EXPECT_EQ(p.FirstNote, -1);
    EXPECT_FALSE(_Melody_MakeBuffer_UpdateInitParams(*Model, -1, p));

    // A song without notes has no events and no params.
    CompileVoice(QStringLiteral("| | $(False,0,1,False,False,True) 1 |"));
    ASSERT_EQ(Model->GetSongsCount(), 2);
    EXPECT_TRUE(Song_IsEmpty(*Model, 0));
    EXPECT_EQ(Song_GetFirstNote(*Model, 0), -1);
    EXPECT_EQ(Song_GetFirstMeasureHasNote(*Model, 0), -1);
    EXPECT_FALSE(Song_IsFirstMeasureHasNote(*Model, 0, 0));
    EXPECT_EQ(Events(0), "");
    EXPECT_FALSE(_Melody_MakeBuffer_UpdateInitParams(*Model, 0, p));
    EXPECT_EQ(Song_GetNoteOfJianManStart(*Model, 0), -1);
    EXPECT_FALSE(Song_IsEmpty(*Model, 1));
}

TEST_F(SongPlaybackTest, TheClosingRitardandoIsFoundOnTheLastLineWithNotesOnly)
{
    const QString voice = QStringLiteral("1 2 | 3 4 | $ 5 6 | 7 1 |");
    // Measures 1 and 2 on the first line, 3 and 4 on the second.
    struct Case
    {
        const char *item;
        int32_t expected;
    };
    const Case cases[] = {
        {"Text@3,2(0.00,-2.00) = AttachText1, rit., {}, [], $FF000000, True, False", 8},
        {"Text@4,1(0.00,-2.00) = AttachText1, 渐慢, {}, [], $FF000000, True, False", 10},
        {"Text@3,1(0.00,-2.00) = AttachText1, rit, {}, [], $FF000000, True, False", 7},
        {"Often@4,2(0.00,-2.00) = rit, {}, [], $FF000000, True", 11},
        // The comparison is exact.
        {"Text@3,1(0.00,-2.00) = AttachText1, Rit., {}, [], $FF000000, True, False", -1},
        {"Text@3,1(0.00,-2.00) = AttachText1, rit.., {}, [], $FF000000, True, False", -1},
        // An earlier line is not searched.
        {"Text@1,2(0.00,-2.00) = AttachText1, rit., {}, [], $FF000000, True, False", -1},
        {"Often@2,1(0.00,-2.00) = rit, {}, [], $FF000000, True", -1},
    };
    for (const Case &c : cases) {
        CompileVoice(voice, {}, {QString::fromUtf8(c.item)});
        ASSERT_EQ(Model->Attach_GetCount(), 1) << c.item;
        EXPECT_EQ(Song_GetNoteOfJianManStart(*Model, 0), c.expected) << c.item;
        TrecVyx4Melody_PlayInfo_AboutSong_InitParams p;
        ASSERT_TRUE(_Melody_MakeBuffer_UpdateInitParams(*Model, 0, p));
        EXPECT_EQ(p.Note_JianManStart, c.expected) << c.item;
    }
    // Two marks on the last line: the later one.
    CompileVoice(voice, {},
                 {QStringLiteral("Often@3,1(0.00,-2.00) = rit, {}, [], $FF000000, True"),
                  QStringLiteral("Often@4,1(0.00,-2.00) = rit, {}, [], $FF000000, True")});
    EXPECT_EQ(Song_GetNoteOfJianManStart(*Model, 0), 10);
}

} // namespace

// ---------------------------------------------------------------------------------
// Meter insertion and songs of several parts, on a compiled model whose final meters and
// system lines are set here, so that these rules are seen apart from the steps that
// derive them.

class SongPlaybackStructureTest : public SongPlaybackTest
{
protected:
    // Every measure without a final meter takes the meter in force when it closed.
    void SetFinalMetersFromVoice()
    {
        for (TrecVyx4MeasureInfoItem &m : Model->MeasureInfoArray)
            if (!m.Meter_Final.IsValid())
                m.Meter_Final = m.Meterrr;
    }

    // The lines of the first song stacked as the parts of one system line, each part
    // starting at the song's start, then the song's events and numbers made again.
    void MakeOneSystemLineOfAllLines()
    {
        const int32_t lines = Model->GetLinesCount();
        TrecVyx4SystemLineInfoItem system;
        system.LineIndexRange = TQvRange::Create(0, lines);
        int32_t maxMeasures = 0;
        for (int32_t l = 0; l < lines; ++l) {
            if (Model->Line_IsEmpty(l))
                continue;
            system.NonEmptyLineArray.push_back(l);
            maxMeasures = std::max(maxMeasures, Model->Line_GetMeasureCount(l));
            float pos = 0.0f;
            const TQvRange r = Model->Line_GetBasicIndexRange(l);
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
                TrecVyx4CalcInfo_DV &dv = Model->Basic_GetSymbol(i)->CalcInfo.DV;
                dv.DVPosWithinSong = pos;
                pos += dv.DV;
            }
        }
        system.MaxMeasureCount_Line = maxMeasures;
        system.MeasureIndexRange_System = TQvRange::Create(0, maxMeasures);
        Model->SystemLineInfoArray = {system};
        Model->SectionInfoArray[0].SystemLineIndexRange = TQvRange::Create(0, 1);
        Model->SectionInfoArray[0].SystemMeasureIndexRange = TQvRange::Create(0, maxMeasures);
        EventArray_MeterAndKeyAndTempoChange_Update_AllSong(*Model);
        UpdateMidiNotes_AllSong(*Model);
    }
};

TEST_F(SongPlaybackStructureTest, AShortMeasureGetsAMeterOfItsLengthAndTheWrittenMeterComesBack)
{
    struct Case
    {
        const char *voice;
        bool insert;
        const char *events;
    };
    const Case cases[] = {
        // 0-3 | 5-7 | 9-12 | 14-15 |
        {"1 2 3 4 | 1 2 3 | 1 2 3 4 | 1 2 |", true, "0:4/4,C,120 5:3/4,C,120 9:4/4,C,120 14:2/4,C,120"},
        {"1 2 3 4 | 1 2 3 | 1 2 3 4 | 1 2 |", false, "0:4/4,C,120"},
        // A pickup keeps its written meter; the full measures after it need nothing.
        {"1 2 3 | 1 2 3 4 |", true, "0:4/4,C,120"},
        // A short measure after another short one of the same length makes no item.
        {"1 2 3 4 | 1 2 3 | 1 2 3 | 1 2 3 4 |", true, "0:4/4,C,120 5:3/4,C,120 13:4/4,C,120"},
        // A written meter ends the inserted one.
        {"1 2 3 4 | 1 2 3 | 2/4 1 2 | 1 2 |", true, "0:4/4,C,120 5:3/4,C,120 10:2/4,C,120"},
        // A measure that is no whole number of beats yields no meter of its own: the
        // written meter comes back there too.
        {"1 2 3 4 | 1 2 3 | 1 2 3_ |", true, "0:4/4,C,120 5:3/4,C,120 9:4/4,C,120"},
    };
    for (const Case &c : cases) {
        CompileVoice(QString::fromLatin1(c.voice));
        SetFinalMetersFromVoice();
        PlayOptions().bInsertMeter = c.insert;
        EventArray_MeterAndKeyAndTempoChange_Update_AllSong(*Model);
        EXPECT_EQ(Events(), c.events) << c.voice << (c.insert ? " (insert)" : "");
    }
}

TEST_F(SongPlaybackStructureTest, OnlyTheFirstPartChangesTheSongsValues)
{
    // Part 1 carries a key text of its own: the song's values stay, and only part 1's
    // notes sound in its key.
    CompileVoice(QStringLiteral("1 2 3 4 | $ \"{1=D}\" 1 2 3 4 |"));
    MakeOneSystemLineOfAllLines();
    ASSERT_TRUE(Song_GetPartCountRange(*Model, 0) == TQvRange::Create2(2, 2));
    EXPECT_EQ(Events(), "0:4/4,C,120");
    EXPECT_EQ(Midi(), "60 62 64 65 62 64 66 67");

    // Part 0's key text changes the key for both parts from its place in time.
    CompileVoice(QStringLiteral("1 2 \"{1=D}\" 3 4 | $ 1 2 3 4 |"));
    MakeOneSystemLineOfAllLines();
    EXPECT_EQ(Events(), "0:4/4,C,120 3:4/4,D,120");
    EXPECT_EQ(Midi(), "60 62 66 67 60 62 66 67");
}

TEST_F(SongPlaybackStructureTest, EveryNoteOfEveryPartInsideAKeyStretchGetsNumbers)
{
    // Part 0: a half note, then the key change on the next note (an attached key text),
    // so the symbol before the change is a note at time 0. Part 1's note at time 1
    // starts after that note but before the change: it belongs to the first stretch.
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1- 1 1 | $ 5 5 5 5 |");
    doc.Attachments << QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, {1=D}, {}, [], $FF000000, True, False");
    Compile(doc);
    MakeOneSystemLineOfAllLines();
    EXPECT_EQ(Events(), "0:4/4,C,120 1:4/4,D,120");
    EXPECT_EQ(Midi(), "60 62 62 67 67 69 69");
    EXPECT_EQ(Keys(), "0 2 2 0 0 2 2");
    // The first measure with a note covers every part's measure at that system measure.
    EXPECT_TRUE(Song_IsFirstMeasureHasNote(*Model, 0, 0));
    EXPECT_TRUE(Song_IsFirstMeasureHasNote(*Model, 0, 1));
}

// The same rules on models the build derives whole: final meters from the voice, and two
// lines joined by a brace into two parts.
TEST_F(SongPlaybackTest, MeterInsertionOnACompiledScore)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 1 2 3 | 1 2 3 4 | 1 2 3 4 |");
    Compile(doc);
    EXPECT_TRUE(PlayOptions().bInsertMeter);
    EXPECT_EQ(Events(), "0:4/4,C,120 5:3/4,C,120 9:4/4,C,120");
    Compile(doc, [](TrecVyx5MakeBufferOptions &o) { o.bInsertMeter = false; });
    EXPECT_EQ(Events(), "0:4/4,C,120");
}

TEST_F(SongPlaybackTest, TwoPartsJoinedByABrace)
{
    const auto braced = [](const QString &AVoice, const QStringList &AMore) {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        doc.Attachments << QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 15.0, []") << AMore;
        return doc;
    };
    // The key change rides on part 0's second note; part 1's note at time 1 lies between
    // the note before the change and the change.
    Compile(braced(QStringLiteral("1- 1 1 | $ 5 5 5 5 |"),
                   {QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, {1=D}, {}, [], $FF000000, True, False")}));
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0)) << "brace over " << Model->GetLinesCount() << " lines";
    EXPECT_EQ(Events(), "0:4/4,C,120 1:4/4,D,120");
    EXPECT_EQ(Midi(), "60 62 62 67 67 69 69");
    TrecVyx4Melody_PlayInfo_AboutSong_InitParams p;
    ASSERT_TRUE(_Melody_MakeBuffer_UpdateInitParams(*Model, 0, p));
    ASSERT_EQ(p.MeasureRangeArrayForFirstPart.RangeArray.size(), 1u);
    EXPECT_EQ(p.MeasureRangeArrayForFirstPart.RangeArray[0], TQvRange::Create2(0, 0));
    EXPECT_EQ(p.BasicIndexRangeArrayForFirstPart.RangeArray[0], Model->Line_GetBasicIndexRange(0));

    // A key text written only in the second part changes the key of that part alone.
    Compile(braced(QStringLiteral("1 2 3 4 | $ \"{1=D}\" 1 2 3 4 |"), {}));
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    EXPECT_EQ(Events(), "0:4/4,C,120");
    EXPECT_EQ(Midi(), "60 62 64 65 62 64 66 67");
}

// Key changes written in a lower part: each holds for the notes of its part from its
// place on, to the nearest octave of the key the part sounded in, until the part changes
// key again or part 0 does (a change of part 0 holds for every part from its time on).
// Part 0 and the song's change events keep to part 0's own keys.
TEST_F(SongPlaybackTest, AKeyChangeInALowerPartHoldsForThatPartUntilTheNextChange)
{
    const auto braced = [](const QString &AVoice, const QStringList &AMore = {}) {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        doc.Attachments << QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 15.0, []") << AMore;
        return doc;
    };
    struct Case
    {
        const char *What;
        const char *Voice;
        QStringList Attachments;
        const char *Keys;
        const char *Events;
    };
    const Case cases[] = {
        {"a part's change and its way back", "1 2 3 4 | 5 6 7 1 | $ 1 2 \"{1=D}\" 3 4 | 5 \"{1=C}\" 6 7 1 |", {},
         "0 0 0 0 0 0 0 0 0 0 2 2 2 0 0 0", "0:4/4,C,120"},
        {"to the nearest octave: up a fourth", "1 2 3 4 | 1 2 3 4 | $ 1 \"{1=F}\" 2 3 4 | 1 2 3 4 |", {},
         "0 0 0 0 0 0 0 0 0 5 5 5 5 5 5 5", "0:4/4,C,120"},
        {"from the nearest octave of the part's own key", "1 2 3 4 | 1 2 3 4 | $ \"{1=F}\" 1 2 \"{1=B}\" 3 4 | 1 2 3 4 |",
         {}, "0 0 0 0 0 0 0 0 5 5 -1 -1 -1 -1 -1 -1", "0:4/4,C,120"},
        {"part 0's later change ends the part's own", "1 2 3 4 | \"{1=G}\" 1 2 3 4 | $ \"{1=D}\" 1 2 3 4 | 1 2 3 4 |", {},
         "0 0 0 0 -5 -5 -5 -5 2 2 2 2 -5 -5 -5 -5", "0:4/4,C,120 6:4/4,G,120"},
        {"an attached key text in the lower part", "1 2 3 4 | 1 2 3 4 | $ 1 2 3 4 | 1 2 3 4 |",
         {QStringLiteral("Text@3,2(0.00,-2.00) = AttachText1, {1=A}, {}, [], $FF000000, True, False")},
         "0 0 0 0 0 0 0 0 0 -3 -3 -3 -3 -3 -3 -3", "0:4/4,C,120"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Compile(braced(QString::fromUtf8(c.Voice), c.Attachments));
        ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
        EXPECT_EQ(Keys(), c.Keys);
        EXPECT_EQ(Events(), c.Events);
    }
}

// Several key changes in a song of two parts, from key texts in part 0's voice and key
// texts attached to its notes: each note of either part takes the key of the last change
// before it in time. A voice key text and an attached one on the note after it change the
// key once, to the attached one.
TEST_F(SongPlaybackTest, KeyChangesOfTwoPartsEachHoldUntilTheNextInTime)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 \"{1=D}\" 3 4 | 1 2 \"{1=F}\" 3 4 | $ 5 5 5 5 | 5 5 5 5 |");
    doc.Attachments << QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 15.0, []")
                    << QStringLiteral("Text@1,4(0.00,-2.00) = AttachText1, {1=E}, {}, [], $FF000000, True, False")
                    << QStringLiteral("Text@1,7(0.00,-2.00) = AttachText1, {1=G}, {}, [], $FF000000, True, False");
    Compile(doc);
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    EXPECT_EQ(Events(), "0:4/4,C,120 3:4/4,D,120 4:4/4,E,120 9:4/4,G,120");
    EXPECT_EQ(Keys(), "0 0 2 4 4 4 7 7 0 0 2 4 4 4 7 7");
    EXPECT_EQ(Midi(), "60 62 66 69 64 66 71 72 67 67 69 71 71 71 74 74");
}

// Every symbol's changes, read in one pass, are what the queries of each part give alone:
// a meter symbol, texts in the voice, several attached texts on one note (the later one
// wins) and a second song that starts over. The events and final meters of both songs
// follow from them.
TEST_F(SongPlaybackTest, TheChangesOfASymbolAreThoseOfEachPartReadAlone)
{
    const auto text = [](const char *AAt, const char *AText) {
        return QStringLiteral("Text@%1(0.00,-2.00) = AttachText1, %2, {}, [], $FF000000, True, False")
            .arg(QLatin1String(AAt), QString::fromUtf8(AText));
    };
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 \"{1=G}{J=100}\" 3 4 | 3/4 1 2 3 | \"{2/4}\" 1 2 | "
                               "$(False,0,1,False,False,True) 1 2 3 4 | 5 6 7 1 | 1 2 3 4 |");
    doc.Attachments << text("1,2", "{1=D,3/4}") << text("1,2", "{J=90}") << text("1,2", "{1=E}")
                    << text("1,2", "V:41") << text("1,2", "O:-2") << text("2,6", "{1=F,6/8}")
                    << text("2,7", "{J=72}") << text("2,11", "O:3");
    Compile(doc);
    ASSERT_EQ(Model->GetSongsCount(), 2);
    int32_t changes = 0;
    for (int32_t i = -1; i <= Model->Basic_GetCount(); ++i) {
        TrecVyx5MeterAndKeyAndTempo all;
        const bool found = Model->Basic_WithMeterAndKeyAndTempoChange(i, all);
        TrecVyx5MeterAndKeyAndTempo parts;
        parts.SetToInvalid();
        bool partFound = Model->Basic_WithMeterChange(i, parts.Meter);
        partFound = Model->Basic_WithKeyChange(i, parts.Key) || partFound;
        partFound = Model->Basic_WithTempoChange(i, parts.Tempo) || partFound;
        partFound = Model->Basic_WithVoiceChange(i, parts.Voice) || partFound;
        partFound = Model->Basic_WithExtraTransposeChange(i, parts.ExtraTranspose) || partFound;
        EXPECT_EQ(found, partFound) << i;
        EXPECT_EQ(all.ToText(), parts.ToText()) << i;
        EXPECT_EQ(all.Voice.GetPartVoice(0), parts.Voice.GetPartVoice(0)) << i;
        changes += found ? 1 : 0;
    }
    EXPECT_EQ(changes, 7);
    // The second song starts from 4/4, 1=C and 120 again; its last item is the
    // transposition alone.
    EXPECT_EQ(Events(0), "0:4/4,C,120 1:3/4,E,90 3:3/4,G,100 12:2/4,G,100");
    EXPECT_EQ(Events(1), "16:6/8,F,120 17:6/8,F,72 21:8/8,F,72 22:8/8,F,72");
    QStringList finals;
    for (const TrecVyx4MeasureInfoItem &m : Model->MeasureInfoArray)
        finals << m.Meter_Final.ToABCString(false);
    EXPECT_EQ(finals.join(u' ').toStdString(), "3/4 3/4 2/4 6/8 6/8 6/8");
}
