// The demonstration MIDI file demo/export/测试.mid (the MIDI check window and "TestMidiFile"
// open it) is the program's own MIDI export of the practice song. It must read back as a
// Standard MIDI File, and it must still be what the export makes of that song.
// To write it again after a change of the export:
//   KV_WRITE_DEMO_MIDI=resources/demo/export/测试.mid build/tests/kv_tests_shell --gtest_filter='DemoMidi*'
#include "MainWindowFixture.h"

#include "core/Vyx4.Basic.Common.h"
#include "playback/MyUtils.Melody.h"
#include "shell/frmVyx4Main.PrintExport.h"

#include <QFile>

namespace {

struct TrecDemoMidiReadBack
{
    bool Ok = false;
    int Format = -1;
    int Tracks = 0;
    int Division = 0;
    int NoteOns = 0;     // with a velocity above 0
    int DrumNoteOns = 0; // of them on the drum channel (the beat the export adds)
    QString Why;
};

uint32_t DemoMidi_BE(const QByteArray &A, qsizetype AAt, int ABytes)
{
    uint32_t v = 0;
    for (int i = 0; i < ABytes; ++i)
        v = (v << 8) | uint8_t(A[AAt + i]);
    return v;
}

// Reads the whole file as a Standard MIDI File: the header chunk, every track chunk with
// its events (running status, meta and system-exclusive events) up to its end-of-track
// event, and nothing after the last chunk.
TrecDemoMidiReadBack DemoMidi_Read(const QByteArray &B)
{
    TrecDemoMidiReadBack r;
    if (B.size() < 14 || !B.startsWith("MThd") || DemoMidi_BE(B, 4, 4) != 6) {
        r.Why = QStringLiteral("no header chunk");
        return r;
    }
    r.Format = int(DemoMidi_BE(B, 8, 2));
    const int declared = int(DemoMidi_BE(B, 10, 2));
    r.Division = int(DemoMidi_BE(B, 12, 2));
    qsizetype at = 14;
    while (at < B.size()) {
        if (at + 8 > B.size() || B.mid(at, 4) != "MTrk") {
            r.Why = QStringLiteral("a chunk that is no track at %1").arg(at);
            return r;
        }
        const qsizetype end = at + 8 + qsizetype(DemoMidi_BE(B, at + 4, 4));
        if (end > B.size()) {
            r.Why = QStringLiteral("a track longer than the file");
            return r;
        }
        at += 8;
        uint8_t status = 0;
        bool ended = false;
        const auto varLen = [&](uint32_t &AValue) {
            AValue = 0;
            for (int i = 0; i < 4 && at < end; ++i) {
                const uint8_t c = uint8_t(B[at++]);
                AValue = (AValue << 7) | (c & 0x7F);
                if (!(c & 0x80))
                    return true;
            }
            return false;
        };
        while (at < end && !ended) {
            uint32_t delta = 0, len = 0;
            if (!varLen(delta) || at >= end) {
                r.Why = QStringLiteral("a bad delta time");
                return r;
            }
            uint8_t c = uint8_t(B[at]);
            if (c == 0xFF) {
                if (at + 2 > end) {
                    r.Why = QStringLiteral("a cut meta event");
                    return r;
                }
                const uint8_t type = uint8_t(B[at + 1]);
                at += 2;
                if (!varLen(len) || at + len > end) {
                    r.Why = QStringLiteral("a cut meta event");
                    return r;
                }
                at += len;
                ended = type == 0x2F;
                continue;
            }
            if (c == 0xF0 || c == 0xF7) {
                ++at;
                if (!varLen(len) || at + len > end) {
                    r.Why = QStringLiteral("a cut system-exclusive event");
                    return r;
                }
                at += len;
                continue;
            }
            if (c & 0x80) {
                status = c;
                ++at;
            } else if (!status) {
                r.Why = QStringLiteral("data without a status");
                return r;
            }
            const int kind = status & 0xF0;
            const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (at + dataBytes > end) {
                r.Why = QStringLiteral("a cut channel event");
                return r;
            }
            if (kind == 0x90 && uint8_t(B[at + 1]) > 0) {
                ++r.NoteOns;
                r.DrumNoteOns += (status & 0x0F) == 9 ? 1 : 0;
            }
            at += dataBytes;
        }
        if (!ended || at != end) {
            r.Why = QStringLiteral("a track without its end-of-track event at its end");
            return r;
        }
        ++r.Tracks;
    }
    r.Ok = r.Tracks == declared && r.Tracks > 0;
    if (!r.Ok)
        r.Why = QStringLiteral("%1 tracks where the header says %2").arg(r.Tracks).arg(declared);
    return r;
}

QByteArray DemoMidi_ReadFile(const QString &AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DemoMidiExportTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The program makes the melody player at start-up.
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        Melody().reset();
        MainWindowTest::TearDown();
    }
};

TEST_F(DemoMidiExportTest, TheDemonstrationFileIsTheExportOfThePracticeSongAndReadsBack)
{
    const QString song =
        QStringLiteral(KV_SOURCE_DIR "/resources/demo/") + DemoDoc_List().value(0) + QStringLiteral(".vyxabc");
    ASSERT_TRUE(Form->Files().LoadFile(song, QString(), false));
    const QString exported = Dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(Form->PrintExport().ExportToMidiFile(exported));
    const QByteArray now = DemoMidi_ReadFile(exported);
    if (const QByteArray out = qgetenv("KV_WRITE_DEMO_MIDI"); !out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(now) == now.size());
    }

    const TrecDemoMidiReadBack fresh = DemoMidi_Read(now);
    ASSERT_TRUE(fresh.Ok) << fresh.Why.toStdString();
    const QByteArray committed = DemoMidi_ReadFile(QStringLiteral(KV_SOURCE_DIR "/resources/demo/export/测试.mid"));
    const TrecDemoMidiReadBack file = DemoMidi_Read(committed);
    ASSERT_TRUE(file.Ok) << file.Why.toStdString();
    EXPECT_EQ(file.Format, 1);
    EXPECT_GT(file.Division, 0);
    // The practice song has 67 notes; every one sounds once, beside the beat.
    EXPECT_EQ(file.NoteOns - file.DrumNoteOns, 67);
    EXPECT_EQ(file.NoteOns, fresh.NoteOns);
    EXPECT_EQ(file.DrumNoteOns, fresh.DrumNoteOns);
    EXPECT_EQ(file.Tracks, fresh.Tracks);
    EXPECT_EQ(file.Division, fresh.Division);
}

} // namespace
