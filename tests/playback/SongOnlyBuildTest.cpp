// A song-only build (what kv-export builds for a MIDI file alone) plays exactly as the whole
// build: over every demonstration song, every score fixture and a dense score with chord
// names, texts and marks on every bar, every song's check, repeat symbols, play order and
// events (time, channel, bytes, the note each plays and its text), and the Standard MIDI
// File, are the same from both builds; so are the files the tools write. A document whose
// song reads the page layout (a brace, a page's title block) is built whole.
#include "model/CompiledModelTest.h"
#include "support/ScoreFixtures.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MidiFile.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Everything a song gives: its check, repeat symbols and play order, then every event of
// its buffer and the file made of them, one line each.
QStringList SongOnly_SongFacts(TVyx4SimpleBuffer &AModel, int32_t ASong)
{
    QStringList out;
    out << QStringLiteral("check %1").arg(Melody_Check_BeforePlayMakeBuffer_Song(AModel, ASong));
    for (const TrecVyx5RepeatSymbol &s : Song_ScanRepeatSymbol(AModel, ASong).Value)
        out << QStringLiteral("repeat %1 %2").arg(s.SystemMeasure).arg(int(s.AType));
    for (const TQvRange &r : Song_GetRepeatRangeArray(AModel, ASong).RangeArray)
        out << QStringLiteral("order %1-%2").arg(r.StartIndex).arg(r.GetEndIndex());
    TMidiBuffer buffer;
    bool built = false;
    {
        const TVyx4Melody::TBuildInto into(*Melody(), buffer);
        built = Melody_MakeBuffer_FromSong(AModel, ASong, PlayOptions());
    }
    out << QStringLiteral("built %1").arg(built);
    buffer.Update();
    const auto event = [&](const TMidiEventType &e, int32_t ACh) {
        const TQvRange text =
            e.Reserved >= 0 ? AModel.GetABCTextRangeFromBasicIndex(e.Reserved, true) : TQvRange::Invalid();
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 [%10 %11]")
            .arg(double(e.time), 0, 'g', 9)
            .arg(ACh)
            .arg(e.EventType)
            .arg(e.Data[0])
            .arg(e.Data[1])
            .arg(e.Data[2])
            .arg(e.Reserved)
            .arg(e.DashNumber)
            .arg(buffer.ConvertTime_ms_To_Ticks(e.time))
            .arg(text.StartIndex)
            .arg(text.Length);
    };
    for (const TMidiEventType &e : buffer.TrackEventList.MetaEvent)
        out << event(e, -1);
    for (size_t ch = 0; ch < buffer.TrackEventList.ChannelEvent.size(); ++ch)
        for (const TMidiEventType &e : buffer.TrackEventList.ChannelEvent[ch])
            out << event(e, int32_t(ch));
    out << QStringLiteral("file %1").arg(QString::fromLatin1(buffer.ToStandardMidiFile().toHex()));
    return out;
}

QStringList SongOnly_ScoreFiles(const QString &AFolder)
{
    QStringList out;
    const QDir dir(AFolder);
    for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

// Runs a developer tool; its exit code, or -1 when it did not finish.
int SongOnly_RunTool(const QString &AName, const QStringList &AArgs, QByteArray *AOutput = nullptr)
{
    QProcess p;
    p.start(kvtest::ToolPath(AName), AArgs);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (AOutput)
        *AOutput = p.readAllStandardOutput();
    return p.exitCode();
}

QByteArray SongOnly_ReadFile(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SongOnlyBuildTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        plat::winmm::MidiBackends_Install({});
        PlayOptions().SetToDefault(true);
        Melody() = std::make_unique<TVyx4Melody>();
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override
    {
        Melody().reset();
        PlayOptions().SetToDefault(true);
        CompiledModelTest::TearDown();
    }

    // The demonstration songs, the fixtures and a dense score of two pages.
    QStringList EveryScore()
    {
        QStringList files = SongOnly_ScoreFiles(QStringLiteral(KV_SOURCE_DIR "/resources/demo")) +
                            SongOnly_ScoreFiles(QStringLiteral(KV_SOURCE_DIR "/tests/fixtures"));
        const QString dense = Dir.filePath(QStringLiteral("dense"));
        EXPECT_EQ(SongOnly_RunTool(QStringLiteral("kv-dense-score"), {QStringLiteral("2"), dense}), 0);
        files << dense + QStringLiteral(".vyxabc");
        return files;
    }

    // Every song of AText from a build of the scope, and whether outlines were left out.
    QStringList Facts(const QString &AText, TVyx4BuildScope AScope, bool &AbLeftOut)
    {
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(AText);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile, AScope);
        AbLeftOut = Model->SongOnlyOutlinesLeftOut();
        QStringList out;
        for (int32_t song = 0; song < Model->GetSongsCount(); ++song) {
            out << QStringLiteral("song %1").arg(song);
            out << SongOnly_SongFacts(*Model, song);
        }
        return out;
    }

    QTemporaryDir Dir;
};

// The same scores through the tools, in a suite of its own: it starts four processes a
// score.
class SongOnlyToolsTest : public SongOnlyBuildTest
{
};

} // namespace

TEST_F(SongOnlyBuildTest, EverySongPlaysAsFromTheWholeBuild)
{
    const QStringList files = EveryScore();
    ASSERT_GE(files.size(), 30);
    QStringList leftOut, whole;
    for (const QString &path : files) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(name.toStdString());
        QString text;
        ASSERT_TRUE(KvReadTextFile(path, text));
        bool bWholeLeftOut = true, bSongLeftOut = false;
        const QStringList expected = Facts(text, TVyx4BuildScope::Whole, bWholeLeftOut);
        const QStringList actual = Facts(text, TVyx4BuildScope::Song, bSongLeftOut);
        EXPECT_FALSE(bWholeLeftOut);
        (bSongLeftOut ? leftOut : whole) << name;
        ASSERT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i;
    }
    // The road is taken where it can be (the dense score among them), and not where the
    // song reads the pages: the braced demonstrations.
    EXPECT_TRUE(leftOut.contains(QStringLiteral("dense.vyxabc"))) << leftOut.join(u' ').toStdString();
    EXPECT_GE(leftOut.size(), 20) << whole.join(u' ').toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("Kelvora示范曲-合唱-阳关三叠.vyxabc"))) << whole.join(u' ').toStdString();
}

// The tools on the user's road: kv-export writes the same MIDI file as with --whole, and
// kv-play-dump prints the same dump with and without --song-only.
TEST_F(SongOnlyToolsTest, TheToolsWriteTheSameFilesFromBothBuilds)
{
    const QStringList files = EveryScore();
    ASSERT_GE(files.size(), 30);
    for (const QString &path : files) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(name.toStdString());
        const QString song = Dir.filePath(QStringLiteral("song.mid"));
        const QString all = Dir.filePath(QStringLiteral("whole.mid"));
        QFile::remove(song);
        QFile::remove(all);
        const int songExit = SongOnly_RunTool(QStringLiteral("kv-export"), {path, QStringLiteral("--midi"), song});
        const int wholeExit =
            SongOnly_RunTool(QStringLiteral("kv-export"), {path, QStringLiteral("--midi"), all, QStringLiteral("--whole")});
        ASSERT_EQ(songExit, wholeExit);
        ASSERT_TRUE(songExit == 0 || songExit == 1) << songExit;
        EXPECT_EQ(SongOnly_ReadFile(song), SongOnly_ReadFile(all));

        QByteArray wholeDump, songDump;
        const int dumpExit = SongOnly_RunTool(QStringLiteral("kv-play-dump"), {path}, &wholeDump);
        ASSERT_EQ(SongOnly_RunTool(QStringLiteral("kv-play-dump"), {path, QStringLiteral("--song-only")}, &songDump),
                  dumpExit);
        EXPECT_EQ(songDump, wholeDump);
        if (dumpExit == 0) {
            EXPECT_TRUE(wholeDump.contains("\"events\""));
        }
    }
}
