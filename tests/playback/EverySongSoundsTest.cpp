// No written note is ever silent: over every demonstration song and every score fixture,
// each song built with the default play options (as the play button and the MIDI export
// build it) gives every note that is not a rest and not tied over from an earlier note at
// least one note-on, and the last note of every part sounds; the Standard MIDI File made
// of the same events holds every one of those note-ons.
#include "model/CompiledModelTest.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "support/ScoreFixtures.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MidiFile.h"
#include "playback/MyUtils.Melody.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <QDir>

#include <map>
#include <set>
#include <tuple>

namespace {

// A sounding note-on: channel, key and tick.
using TSoundKey = std::tuple<int, int, int>;

uint32_t EverySong_BE(const QByteArray &A, qsizetype AAt, int ABytes)
{
    uint32_t v = 0;
    for (int i = 0; i < ABytes; ++i)
        v = (v << 8) | uint8_t(A[AAt + i]);
    return v;
}

// The note-ons with a velocity above 0 of a Standard MIDI File, counted by channel, key and
// tick; empty when the file does not read.
std::map<TSoundKey, int> EverySong_SmfNoteOns(const QByteArray &B)
{
    std::map<TSoundKey, int> out;
    if (B.size() < 14 || !B.startsWith("MThd"))
        return {};
    qsizetype at = 14;
    while (at + 8 <= B.size() && B.mid(at, 4) == "MTrk") {
        const qsizetype end = at + 8 + qsizetype(EverySong_BE(B, at + 4, 4));
        at += 8;
        int tick = 0;
        uint8_t status = 0;
        while (at < end) {
            uint32_t delta = 0;
            uint8_t c = 0;
            do {
                c = uint8_t(B[at++]);
                delta = (delta << 7) | (c & 0x7F);
            } while ((c & 0x80) && at < end);
            tick += int(delta);
            uint8_t first = uint8_t(B[at]);
            if (first == 0xFF) {
                const uint8_t len = uint8_t(B[at + 2]);
                at += 3 + len;
                continue;
            }
            if (first & 0x80) {
                status = first;
                ++at;
            }
            const uint8_t kind = status & 0xF0;
            const int dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (kind == 0x90 && uint8_t(B[at + 1]) > 0)
                ++out[{status & 0x0F, uint8_t(B[at]), tick}];
            at += dataBytes;
        }
        at = end;
    }
    return out;
}

class EverySongSoundsTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        plat::winmm::MidiBackends_Install({});
        PlayOptions().SetToDefault(true);
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        Melody().reset();
        PlayOptions().SetToDefault(true);
        CompiledModelTest::TearDown();
    }

    // The notes of the song that must sound: not rests, not tied over from an earlier note.
    std::set<int32_t> NotesThatMustSound(int32_t ASong) const
    {
        std::set<int32_t> tiedOver;
        for (const TrecVyx4ArcInfoItem &arc : Model->ArcInfoArray)
            if (arc.bTie && arc.BasicIndexRange.IsNonEmpty())
                for (int32_t i = arc.BasicIndexRange.StartIndex + 1; i <= arc.BasicIndexRange.GetEndIndex(); ++i)
                    tiedOver.insert(i);
        std::set<int32_t> out;
        const TQvRange r = Model->SectionInfo_Get_BasicIndexRange(ASong);
        for (int32_t i = r.StartIndex; r.IsNonEmpty() && i <= r.GetEndIndex(); ++i) {
            const auto *note = Symbol_As<TVyx4SymbolNote>(Model->Basic_GetSymbol(i));
            if (note && !note->SymbolRec.IsRest() && !tiedOver.count(i))
                out.insert(i);
        }
        return out;
    }

    // The last such note of every part of the song, by part.
    std::map<int32_t, int32_t> LastNoteOfEveryPart(int32_t ASong, const std::set<int32_t> &ASounding) const
    {
        std::map<int32_t, int32_t> out;
        const TQvRange systems = Model->SectionInfo_Get_SystemLineIndexRange(ASong);
        for (int32_t s = systems.StartIndex; systems.IsNonEmpty() && s <= systems.GetEndIndex(); ++s)
            for (int32_t p = 0; p < Model->System_GetPartsCount(s); ++p) {
                const TQvRange r = Model->System_GetBasicIndexRange(s, p);
                for (int32_t i = r.StartIndex; r.IsNonEmpty() && i <= r.GetEndIndex(); ++i)
                    if (ASounding.count(i))
                        out[p] = i;
            }
        return out;
    }

    // Builds every song of the compiled score as the MIDI export does (into a buffer of
    // its own) and checks its notes in the events and in the file made of them.
    void ExpectEveryNoteSounds(const QString &AName)
    {
        for (int32_t song = 0; song < Model->GetSongsCount(); ++song) {
            SCOPED_TRACE(QStringLiteral("%1, song %2").arg(AName).arg(song).toStdString());
            const std::set<int32_t> must = NotesThatMustSound(song);
            if (must.empty())
                continue;
            TMidiBuffer buffer;
            bool built = false;
            {
                const TVyx4Melody::TBuildInto into(*Melody(), buffer);
                built = Melody_MakeBuffer_FromSong(*Model, song, PlayOptions());
            }
            ASSERT_TRUE(built);
            buffer.Update();

            std::set<int32_t> sounded;
            std::map<TSoundKey, int> wanted;
            for (size_t ch = 0; ch < buffer.TrackEventList.ChannelEvent.size(); ++ch)
                for (const TMidiEventType &e : buffer.TrackEventList.ChannelEvent[ch])
                    if (e.IsNoteOn() && e.Data[2] > 0 && !e.IsRest()) {
                        sounded.insert(e.Reserved);
                        ++wanted[{int(ch), e.Data[1], std::max(0, buffer.ConvertTime_ms_To_Ticks(e.time))}];
                    }
            QStringList silent;
            for (int32_t n : must)
                if (!sounded.count(n))
                    silent << QString::number(n);
            EXPECT_TRUE(silent.isEmpty()) << "silent notes: " << silent.join(u' ').toStdString();
            for (const auto &[part, note] : LastNoteOfEveryPart(song, must))
                EXPECT_TRUE(sounded.count(note)) << "the last note of part " << part << " is silent";

            const std::map<TSoundKey, int> file = EverySong_SmfNoteOns(buffer.ToStandardMidiFile());
            int missing = 0;
            for (const auto &[key, count] : wanted) {
                const auto it = file.find(key);
                missing += std::max(0, count - (it == file.end() ? 0 : it->second));
            }
            EXPECT_EQ(missing, 0) << "note-ons missing from the MIDI file";
        }
    }
};

QStringList EverySong_ScoreFiles(const QString &AFolder)
{
    QStringList out;
    const QDir dir(AFolder);
    for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

} // namespace

TEST_F(EverySongSoundsTest, EveryNoteOfTheDemonstrationSongsAndFixturesSounds)
{
    const QStringList files = EverySong_ScoreFiles(QStringLiteral(KV_SOURCE_DIR "/resources/demo")) +
                              EverySong_ScoreFiles(QStringLiteral(KV_SOURCE_DIR "/tests/fixtures"));
    ASSERT_GE(files.size(), 30);
    for (const QString &path : files) {
        QString text;
        ASSERT_TRUE(KvReadTextFile(path, text)) << path.toStdString();
        CompileText(text);
        ASSERT_NE(Model, nullptr);
        ExpectEveryNoteSounds(QFileInfo(path).fileName());
    }
}

// Scores made for the faults that silenced notes: ornaments whose strokes did not fit at
// the tempo, and parts of one system line of different lengths.
TEST_F(EverySongSoundsTest, EveryNoteOfOrnamentedAndUnevenScoresSounds)
{
    const QString brace = QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []");
    const QString tremolo = QStringLiteral("Often@1,1(0.80,0.00) = ZhenYin, {}, [], $FF000000, True");
    struct Case
    {
        const char *Name;
        const char *Tempo;
        const char *Voice;
        QStringList Attachments;
    };
    const Case cases[] = {
        {"a trilled quarter at 110", "{J=110}", "{ChanYin}1 2 3 4 |]", {}},
        {"trills at 160 and 300", "{J=160}", "{ChanYin}1 {ChanYin}2 \"{J=300}\" {ChanYin}3 {ChanYin}4 |]", {}},
        {"a tremolo at 330", "{J=330}", "5 6 5 6 |]", {tremolo}},
        {"the lower part is longer", "", "1 2 3 4 | 5 6 7 1' | $ 3 4 5 6 | 7 7 7 7 | 1 1 1 1 |]", {brace}},
        {"the upper part is longer", "", "1 2 3 4 | 5 6 7 1' | 1 1 1 1 | $ 3 4 5 6 | 7 7 7 7 |]", {brace}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QString text = DocWithVoice(QString::fromUtf8(c.Voice));
        text.replace(QStringLiteral("\r\nExpression = \r\n"),
                     QStringLiteral("\r\nExpression = %1\r\n").arg(QString::fromLatin1(c.Tempo)));
        text.replace(QStringLiteral("\r\n.Attachments\r\n"), QStringLiteral("\r\n.Attachments\r\n") +
                                                                 c.Attachments.join(QStringLiteral("\r\n")) +
                                                                 QStringLiteral("\r\n"));
        CompileText(text);
        ASSERT_NE(Model, nullptr);
        ExpectEveryNoteSounds(QString::fromUtf8(c.Name));
    }
}
