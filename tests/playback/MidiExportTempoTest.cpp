// The MIDI file kv-export writes (as the program's MIDI export writes it) holds each tempo
// once: the song's opening tempo, a text that restates the tempo in force and a change
// back to an earlier tempo are read back from the file's meta track, with the ticks of
// every note.
#include "support/ScoreFixtures.h"

#include "document/Vyx4.Document.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

uint32_t MidiTempo_BE(const QByteArray &A, qsizetype AAt, int ABytes)
{
    uint32_t v = 0;
    for (int i = 0; i < ABytes; ++i)
        v = (v << 8) | uint8_t(A.at(AAt + i));
    return v;
}

// What the file's tracks say, one word each: "tempo@TICK=BPM" for the meta track's tempos,
// "note@TICK" for every sounding note-on of the other tracks, in file order. Empty when
// the file is no Standard MIDI File.
QStringList MidiTempo_Read(const QByteArray &AFile)
{
    QStringList out;
    if (!AFile.startsWith("MThd") || AFile.size() < 14)
        return out;
    qsizetype at = 8 + qsizetype(MidiTempo_BE(AFile, 4, 4));
    while (at + 8 <= AFile.size() && AFile.mid(at, 4) == "MTrk") {
        const qsizetype end = at + 8 + qsizetype(MidiTempo_BE(AFile, at + 4, 4));
        if (end > AFile.size())
            return {};
        at += 8;
        int64_t tick = 0;
        uint8_t running = 0;
        while (at < end) {
            uint32_t delta = 0;
            uint8_t b = 0;
            do {
                b = uint8_t(AFile.at(at++));
                delta = (delta << 7) | (b & 0x7F);
            } while ((b & 0x80) && at < end);
            tick += delta;
            uint8_t status = uint8_t(AFile.at(at));
            if (status == 0xFF) {
                const uint8_t type = uint8_t(AFile.at(at + 1));
                const int len = uint8_t(AFile.at(at + 2));
                if (type == 0x51 && len == 3)
                    out << QStringLiteral("tempo@%1=%2")
                               .arg(tick)
                               .arg(std::lround(60000000.0 / MidiTempo_BE(AFile, at + 3, 3)));
                at += 3 + len;
                continue;
            }
            if (status & 0x80)
                ++at;
            else
                status = running;
            running = status;
            const int kind = status & 0xF0;
            const int dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (kind == 0x90 && uint8_t(AFile.at(at + 1)) > 0)
                out << QStringLiteral("note@%1").arg(tick);
            at += dataBytes;
        }
        at = end;
    }
    return out;
}

// The score with that tempo in its title block and that voice, exported to a MIDI file.
QStringList MidiTempo_Export(const QTemporaryDir &ADir, const QString &AExpression, const QString &AVoice)
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\nExpression = \r\n"), QStringLiteral("\r\nExpression = %1\r\n").arg(AExpression));
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
    const QString score = ADir.filePath(QStringLiteral("tempo.vyxabc"));
    const QString midi = ADir.filePath(QStringLiteral("tempo.mid"));
    QFile::remove(midi);
    QFile f(score);
    if (!f.open(QIODevice::WriteOnly) || f.write(TVyx4Document::ABCTextToFileBytes(text)) <= 0)
        return {QStringLiteral("the score was not written")};
    f.close();
    const kvtest::ToolJsonResult r =
        kvtest::RunJsonTool(QStringLiteral("kv-export"), {score, QStringLiteral("--midi"), midi});
    if (r.ExitCode != 0)
        return {QStringLiteral("kv-export ended with %1").arg(r.ExitCode)};
    QFile m(midi);
    if (!m.open(QIODevice::ReadOnly))
        return {QStringLiteral("no MIDI file")};
    return MidiTempo_Read(m.readAll());
}

} // namespace

TEST(MidiExportTempoTest, EachTempoIsWrittenOnceAndEveryChangeStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The melody's track and the metronome's (channel 10), each note on its beat.
    const QString melody = QStringLiteral("note@0 note@480 note@960 note@1440 note@1920 note@2400 note@2880 note@3360");
    const QString notes = melody + u' ' + melody;
    struct Case
    {
        const char *What, *Expression, *Voice, *Tempos;
    } cases[] = {
        {"the title block's tempo", "{J=80}", "1 2 3 4 | 5 6 7 1' |", "tempo@0=80"},
        {"a text restating it at the start", "{J=80}", "\"{J=80}\" 1 2 3 4 | 5 6 7 1' |", "tempo@0=80"},
        {"a text restating it on the way", "{J=80}", "1 2 3 4 | \"{J=80}\" 5 6 7 1' |", "tempo@0=80"},
        {"no tempo: the default once", "", "1 2 3 4 | 5 6 7 1' |", "tempo@0=120"},
        {"a change and a change back", "{J=80}", "1 2 3 4 | \"{J=100}\" 5 6 \"{J=80}\" 7 1' |",
         "tempo@0=80 tempo@1920=100 tempo@2880=80"},
        {"a change back restated by a second text", "{J=80}",
         "1 2 3 4 | \"{J=100}\" 5 6 \"{J=80}\" \"{J=80}\" 7 1' |", "tempo@0=80 tempo@1920=100 tempo@2880=80"},
        {"a change at the start", "{J=80}", "\"{J=90}\" 1 2 3 4 | 5 6 7 1' |", "tempo@0=90"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QStringList words =
            MidiTempo_Export(dir, QString::fromUtf8(c.Expression), QString::fromUtf8(c.Voice));
        QStringList tempos, played;
        for (const QString &w : words)
            (w.startsWith(QStringLiteral("tempo@")) ? tempos : played) << w;
        EXPECT_EQ(tempos.join(u' ').toStdString(), c.Tempos);
        EXPECT_EQ(played.join(u' ').toStdString(), notes.toStdString());
    }
}
