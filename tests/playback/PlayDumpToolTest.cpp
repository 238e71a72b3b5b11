// kv-play-dump: the song's check, repeat symbols, play order and events as JSON, for a
// score with a repeat written here, for the fixtures, and for bad input.
#include "support/ScoreFixtures.h"

#include "notation/Vyx4.ABC.Buffer.h"

#include <QFile>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

kvtest::ToolJsonResult PlayDumpRun(const QStringList &AArgs)
{
    return kvtest::RunJsonTool(QStringLiteral("kv-play-dump"), AArgs);
}

// The new document with its voice line replaced, written to APath.
bool PlayDumpWriteScore(const QString &APath, const QString &AVoice)
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
    QFile f(APath);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

} // namespace

TEST(PlayDumpToolTest, ASongWithARepeatIsDumpedInPlayOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("repeat.vyxabc"));
    ASSERT_TRUE(PlayDumpWriteScore(path, QStringLiteral("1 2 3 4 :| 5 6 7 1 |")));
    const kvtest::ToolJsonResult d = PlayDumpRun({path});
    ASSERT_EQ(d.ExitCode, 0);
    EXPECT_EQ(d.Root[QStringLiteral("check")].toInt(), 0);
    EXPECT_TRUE(d.Root[QStringLiteral("built")].toBool());
    const QJsonArray symbols = d.Root[QStringLiteral("repeatSymbols")].toArray();
    ASSERT_FALSE(symbols.isEmpty());
    EXPECT_EQ(d.Root[QStringLiteral("playOrder")].toArray(),
              (QJsonArray{QJsonArray{0, 0}, QJsonArray{0, 0}, QJsonArray{1, 1}}));

    // The notes of channel 0 in the order played, with their times in ticks.
    QStringList played;
    double lastMs = -1.0;
    bool metaFirst = true;
    for (const QJsonValue &v : d.Root[QStringLiteral("events")].toArray()) {
        const QJsonObject e = v.toObject();
        EXPECT_GE(e[QStringLiteral("ms")].toDouble(), lastMs);
        if (e[QStringLiteral("ms")].toDouble() == lastMs && e[QStringLiteral("channel")].toInt() < 0)
            metaFirst = metaFirst && lastMs < 0.0;
        lastMs = e[QStringLiteral("ms")].toDouble();
        if (e[QStringLiteral("channel")].toInt() != 0 || !e.contains(QStringLiteral("basicIndex")))
            continue;
        played << QStringLiteral("%1@%2").arg(e[QStringLiteral("basicIndex")].toInt()).arg(e[QStringLiteral("ticks")].toInt());
        const QJsonArray range = e[QStringLiteral("textRange")].toArray();
        EXPECT_GT(range.at(1).toInt(), 0);
        EXPECT_TRUE(e[QStringLiteral("sent")].toBool());
    }
    EXPECT_EQ(played.join(u' ').toStdString(),
              "0@0 1@480 2@960 3@1440 0@1920 1@2400 2@2880 3@3360 5@3840 6@4320 7@4800 8@5280");
}

TEST(PlayDumpToolTest, EveryFixtureIsDumped)
{
    const QStringList fixtures = QDir(kvtest::FixturePath(QString()))
                                     .entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(fixtures.isEmpty());
    for (const QString &name : fixtures) {
        SCOPED_TRACE(name.toStdString());
        const kvtest::ToolJsonResult d = PlayDumpRun({kvtest::FixturePath(name)});
        EXPECT_EQ(d.ExitCode, 0);
        EXPECT_TRUE(d.Root[QStringLiteral("events")].isArray());
    }
}

TEST(PlayDumpToolTest, BadInputGivesTheDumpToolsExitCodes)
{
    struct Case
    {
        const char *Name;
        QStringList Args;
        int ExitCode;
    };
    const QString fixture = kvtest::FixturePath(QStringLiteral("model-notes.vyxabc"));
    const Case cases[] = {
        {"no file", {}, 2},
        {"a file that is not there", {QStringLiteral("/nonexistent/x.vyxabc")}, 1},
        {"a song that is not a number", {fixture, QStringLiteral("--song"), QStringLiteral("x")}, 2},
        {"a song beyond the score", {fixture, QStringLiteral("--song"), QStringLiteral("99")}, 2},
        {"an unknown option", {fixture, QStringLiteral("--sing"), QStringLiteral("0")}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PlayDumpRun(c.Args).ExitCode, c.ExitCode);
    }
}

// --song N dumps that song: its check and its events, not those of the song at the caret.
TEST(PlayDumpToolTest, TheSongAskedForIsCheckedAndBuilt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("songs.vyxabc"));
    // Song 0 has no note (the caret's song when the file opens); song 1 two notes.
    ASSERT_TRUE(PlayDumpWriteScore(path, QStringLiteral("| $(False,0,1,False,False,True) 5 6 |")));
    struct Case
    {
        const char *Song;
        int Check;
        bool Built;
    } cases[] = {{"0", 1, false}, {"1", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Song);
        const kvtest::ToolJsonResult d = PlayDumpRun({path, QStringLiteral("--song"), QString::fromLatin1(c.Song)});
        ASSERT_EQ(d.ExitCode, 0);
        EXPECT_EQ(d.Root[QStringLiteral("song")].toInt(), QString::fromLatin1(c.Song).toInt());
        EXPECT_EQ(d.Root[QStringLiteral("check")].toInt(), c.Check);
        EXPECT_EQ(d.Root[QStringLiteral("built")].toBool(), c.Built);
        int notes = 0;
        for (const QJsonValue &v : d.Root[QStringLiteral("events")].toArray())
            notes += v.toObject().contains(QStringLiteral("basicIndex")) && v.toObject()[QStringLiteral("channel")].toInt() == 0;
        EXPECT_EQ(notes, c.Built ? 2 : 0);
    }
}

// "pattern" names the pattern of the repeat symbols sorted and checked, the one that made
// "playOrder" (the symbols as scanned can fit another: voltas of one measure on the repeat's
// own barlines read as a plain repeat before the check drops their ends); a meter event
// gives its numerator and denominator.
TEST(PlayDumpToolTest, ThePatternMadeThePlayOrderAndAMeterGivesBothNumbers)
{
    const kvtest::ToolJsonResult fixture = PlayDumpRun({kvtest::FixturePath(QStringLiteral("model-locations.vyxabc"))});
    ASSERT_EQ(fixture.ExitCode, 0);
    EXPECT_EQ(fixture.Root[QStringLiteral("pattern")].toString(), QStringLiteral("NoRepeat"));
    EXPECT_EQ(fixture.Root[QStringLiteral("playOrder")].toArray(), (QJsonArray{QJsonArray{0, 4}}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("meters.vyxabc"));
    ASSERT_TRUE(PlayDumpWriteScore(path, QStringLiteral("3/4 1 2 3 :| 2/4 1 2 |")));
    const kvtest::ToolJsonResult d = PlayDumpRun({path});
    ASSERT_EQ(d.ExitCode, 0);
    EXPECT_EQ(d.Root[QStringLiteral("pattern")].toString(), QStringLiteral("SimpleRepeat"));
    QStringList meters;
    for (const QJsonValue &v : d.Root[QStringLiteral("events")].toArray()) {
        const QJsonObject e = v.toObject();
        if (e[QStringLiteral("meta")].toString() != QStringLiteral("meter"))
            continue;
        EXPECT_EQ(e[QStringLiteral("data")].toArray(),
                  (QJsonArray{e[QStringLiteral("numerator")].toInt(), e[QStringLiteral("denominator")].toInt()}));
        meters << QStringLiteral("%1/%2@%3")
                      .arg(e[QStringLiteral("numerator")].toInt())
                      .arg(e[QStringLiteral("denominator")].toInt())
                      .arg(e[QStringLiteral("ticks")].toInt());
    }
    EXPECT_EQ(meters.join(u' ').toStdString(), "3/4@0 3/4@1440 2/4@2880");
}
