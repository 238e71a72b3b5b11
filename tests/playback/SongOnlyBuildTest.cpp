// A song-only build (what kv-export builds for a MIDI file alone) plays exactly as the whole
// build: over every demonstration song, every score fixture and a dense score with chord
// names, texts and marks on every bar, every song's check, repeat symbols, play order and
// events (time, channel, bytes, the note each plays and its text), and the Standard MIDI
// File, are the same from both builds; so are the files the tools write. A document whose
// song reads the page layout (a brace, a page's title block) is built whole. Lyrics of a
// song-only build have no ink, yet every box the line breaks and the play read is the
// whole build's.
#include "model/CompiledModelTest.h"
#include "support/ScoreFixtures.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.Faceless.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/Vyx4.Buffer.SimpleBuffer.SongScope.h"
#include "notation/Vyx4.ABC.SectionLyrics.h"
#include "notation/Vyx4.Symbol.Lyric.h"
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
#include <QProcessEnvironment>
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

QString SongOnly_Number(float AValue) { return QString::number(double(AValue), 'g', 9); }

QString SongOnly_Rect(const TGPRectF &R)
{
    return QStringLiteral("(%1 %2 %3 %4)")
        .arg(SongOnly_Number(R.X), SongOnly_Number(R.Y), SongOnly_Number(R.Width), SongOnly_Number(R.Height));
}

// What the line breaks and the play read of a build's lyrics, one line each: every line's
// symbols; every lyric note's advance width and lyric box; every lyric's note, offset and
// box; every verse's lyrics, first note and verse count; the verse rows and each song's
// verse count.
QStringList SongOnly_LyricFacts(TVyx4SimpleBuffer &AModel)
{
    QStringList out;
    for (const TrecVyx4LineInfoItem &line : AModel.LineInfoArray)
        out << QStringLiteral("line %1-%2")
                   .arg(line.BasicIndexRange.StartIndex)
                   .arg(line.BasicIndexRange.GetEndIndex());
    for (int32_t i = 0; i < AModel.Basic_GetCount(); ++i) {
        TVyx4Symbol *s = AModel.BasicBuffer[size_t(i)].get();
        if (s->WithLyric())
            out << QStringLiteral("note %1 aw %2 lyrics %3")
                       .arg(i)
                       .arg(SongOnly_Number(s->AW()))
                       .arg(SongOnly_Rect(s->GetLyricBounds()));
    }
    for (int32_t k = 0; k < AModel.Attach_GetCount(); ++k) {
        if (!AModel.Attach_IsLyric(k))
            continue;
        TVyx4Symbol *s = AModel.AttachBuffer[size_t(k)].get();
        const TGPPointF at = s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        out << QStringLiteral("lyric %1 on %2 at %3 %4 box %5")
                   .arg(k)
                   .arg(AModel.Attach_GetBasicIndex(k))
                   .arg(SongOnly_Number(at.X), SongOnly_Number(at.Y), SongOnly_Rect(s->Bounds()));
    }
    for (int32_t v = 0; v < AModel.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        out << QStringLiteral("verse %1 lyrics %2+%3 from %4 count %5")
                   .arg(v)
                   .arg(verse->AttachIndexRange.StartIndex)
                   .arg(verse->AttachIndexRange.Length)
                   .arg(verse->FromBasicIndex)
                   .arg(verse->VersePrefix.Value.VertInfo.VerseCount);
    }
    out << QStringLiteral("rows %1").arg(AModel.Lyric_GetSectionCalcInfoPtr()->TotalVerseCount);
    for (const TrecVyx4SectionInfoItem &song : AModel.SectionInfoArray)
        out << QStringLiteral("song verses %1").arg(AModel.GetLyricVerseCountFromBasicIndexRange(song.BasicIndexRange));
    return out;
}

// The lyrics of the build that carry ink.
int32_t SongOnly_InkedLyrics(const TVyx4SimpleBuffer &AModel)
{
    int32_t n = 0;
    for (int32_t k = 0; k < AModel.Attach_GetCount(); ++k)
        if (AModel.Attach_IsLyric(k) && AModel.AttachBuffer[size_t(k)]->ElementsCount() > 0)
            ++n;
    return n;
}

QStringList SongOnly_ScoreFiles(const QString &AFolder)
{
    QStringList out;
    const QDir dir(AFolder);
    for (const QString &name : dir.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

// Runs a developer tool (with the variables of AEnvironment set); its exit code, or -1
// when it did not finish.
int SongOnly_RunTool(const QString &AName, const QStringList &AArgs, QByteArray *AOutput = nullptr,
                     const QStringList &AEnvironment = {})
{
    QProcess p;
    if (!AEnvironment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &var : AEnvironment)
            env.insert(var.section(u'=', 0, 0), var.section(u'=', 1));
        p.setProcessEnvironment(env);
    }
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

// Scores whose lyrics the song and the line breaks read: the voice, the ".Words" lines,
// and any ".Options" and ".Attachments" lines.
struct TSongOnlyLyricCase
{
    const char *Name;
    const char *Voice;
    std::vector<const char *> Words;
    const char *Options = "";
    const char *Attachments = "";
};

const std::vector<TSongOnlyLyricCase> &SongOnly_LyricCases()
{
    static const std::vector<TSongOnlyLyricCase> cases = {
        {"two verses under every note",
         "1 2 3 4 | 5 6 5 - | 3 3 2 1 | 2 - - - |]",
         {"W1:", "天 地 人 和 春 夏 秋 冬 南 西 北", "W2:", "日 月 星 辰 山 水 风 云 雨 雪 霜"}},
        {"a repeat sung once per verse",
         "M | M |: 1 2 3 4 | 5 6 5 - | 3 2 1 - :| M |]",
         {"W1@3,1:", "天 地 人 和 春 夏 秋 冬 南 西", "W2@3,1:", "日 月 星 辰 山 水 风 云 雨 雪",
          "W3@3,1:", "一 二 三 四 五 六 七 八 九 十"}},
        {"a compound verse parting into three",
         "1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 |]",
         {"W1-3:", "天 地 人 和", "W1@2,1:", "春 夏 秋 冬", "W2@2,1:", "日 月 星 辰", "W3@2,1:", "山 水 风 云"}},
        {"long words widen their notes and move the line breaks",
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | "
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ |]",
         {"W1:", "wonderful everlasting remarkably unbelievable extraordinary magnificent tremendously spectacular "
                 "wonderful everlasting remarkably unbelievable extraordinary magnificent tremendously spectacular "
                 "wonderful everlasting remarkably unbelievable extraordinary magnificent tremendously spectacular "
                 "wonderful everlasting remarkably unbelievable extraordinary magnificent tremendously spectacular"}},
        {"opening marks, closing marks and verse numbers",
         "1 2 3 4 | 5 6 5 - | 3 3 2 1 | 2 - - - |]",
         {"W1(True)@1,1:", "{“[天]} 地， 人。 {（[和]）} {《[春]夏》} 秋 冬 南 西 北 东",
          "W2-2(True)@1,1:", "{“[日]} 月 星 辰 山 水 风 云 雨 雪 霜"}},
        {"scaled words, taking room and not",
         "1 2 3 4 | 5 6 5 - | 3 3 2 1 | 2 - - - |]",
         {"W1@1,1(False,Lyric,1.50,0):", "天 地 人 和 春 夏 秋 冬 南 西 北", "W2@1,1(True,Lyric,0.80,0):",
          "日 月 星 辰 山 水 风 云 雨 雪 霜", "W3@1,1(True,Lyric,2.00,0):", "long words in a verse that takes room"}},
        {"compressed lyrics",
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ |]",
         {"W1:", "天地， 人和。 春夏 秋冬 南北 西东 日月 星辰 山水 风云 雨雪 霜露 一二 三四 五六 七八 "
                 "天地 人和 春夏 秋冬 南北 西东 日月 星辰 山水 风云 雨雪 霜露 一二 三四 五六 七八"},
         "Lyric = True, 0.5, 1.0, 1"},
        {"a brace: the song reads the pages",
         "M |: 1 2 3 4 | 5 6 5 - :| M | $ M | 1 2 3 4 | 5 6 5 - | M |",
         {"W1@2,1:", "天 地 人 和 春 夏 秋", "W2@2,1:", "日 月 星 辰 山 水 风"},
         "",
         "Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []"},
    };
    return cases;
}

// The new-document text with the case's voice, words, options and attachments.
QString SongOnly_LyricCaseText(const TSongOnlyLyricCase &ACase, bool bWithWords = true)
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    const QString crlf = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n $ \r\n"), crlf + QString::fromUtf8(ACase.Voice) + crlf);
    QStringList words;
    for (const char *line : ACase.Words)
        words << QString::fromUtf8(line);
    if (bWithWords)
        text.replace(QStringLiteral("\r\n.Words\r\n"), QStringLiteral("\r\n.Words\r\n") + words.join(crlf) + crlf);
    text.replace(QStringLiteral(".Options\r\n"),
                 QStringLiteral(".Options\r\n") + QString::fromUtf8(ACase.Options) + crlf);
    text.replace(QStringLiteral(".Attachments\r\n"),
                 QStringLiteral(".Attachments\r\n") + QString::fromUtf8(ACase.Attachments) + crlf);
    return text;
}

// Scores with findings of the rules check (a measure too short or too long in every one)
// under title blocks that take room or not: the ".Title" lines; whether the whole build
// has a title block; whether the song plays otherwise than without a title (the block
// announces a key, meter or tempo, and takes room).
struct TSongOnlyTitleCase
{
    const char *Name;
    std::vector<const char *> Title;
    bool bTitleBlock;
    bool bChangesPlay;
};

const std::vector<TSongOnlyTitleCase> &SongOnly_TitleCases()
{
    static const std::vector<TSongOnlyTitleCase> cases = {
        {"no title", {}, false, false},
        {"blank texts only", {"Title =    ", "KeyAndMeters =  "}, false, false},
        {"a title alone", {"Title = 民歌"}, true, false},
        {"every line, announcing key, meter and tempo",
         {"Intro = 序", "Title = 民歌", "SubTitle = （五首）", "SubTitle2 = 二", "KeyAndMeters = {1=D,3/4}",
          "WordsByAndMusicBy = 民歌", "Expression = {J=100} 中速"},
         true,
         true},
        {"the last line alone, announcing a tempo", {"Expression = {J=72}"}, true, true},
        {"a key announced above the layout top, taking no room",
         {"Title = 民歌", "KeyAndMeters = {1=D,3/4}", "LinePos = -90.0, -90.0, -90.0, -90.0, -90.0, -90.0, -90.0"},
         false,
         false},
        {"the title above the layout top, the key below it",
         {"Title = 民歌", "KeyAndMeters = {1=E,2/4}", "LinePos = -90.0, -90.0, 16.0, 20.0, 16.0, 16.0, 20.0"},
         true,
         true},
    };
    return cases;
}

// Puts ALines in place of the ".Title" section's lines of a new-document text.
void SongOnly_SetTitleLines(QString &AText, const std::vector<const char *> &ALines)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString head = QStringLiteral(".Title") + crlf;
    const qsizetype from = AText.indexOf(head) + head.size();
    const qsizetype to = AText.indexOf(QStringLiteral(".Voice") + crlf);
    QStringList title;
    for (const char *line : ALines)
        title << QString::fromUtf8(line);
    AText.replace(from, to - from, title.join(crlf) + crlf + crlf);
}

// The new-document text with the case's ".Title" lines, a voice with a measure of the
// wrong length and a verse under it.
QString SongOnly_TitleCaseText(const TSongOnlyTitleCase &ACase)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    SongOnly_SetTitleLines(text, ACase.Title);
    text.replace(QStringLiteral("\r\n $ \r\n"), crlf + QStringLiteral("1 2 3 4 | 5 6 | 5 4 3 2 | 1 - - - |]") + crlf);
    text.replace(QStringLiteral("\r\n.Words\r\n"),
                 QStringLiteral("\r\n.Words\r\nW1:\r\n") + QString::fromUtf8("天 地 人 和 春 夏 秋 冬 南 西 北") + crlf);
    return text;
}

// A song's facts without the places of the notes' texts in the score, for comparing the
// play of scores whose texts differ before the voice.
QStringList SongOnly_WithoutTextPlaces(QStringList AFacts)
{
    for (QString &line : AFacts)
        if (const qsizetype place = line.lastIndexOf(QStringLiteral(" [")); place >= 0)
            line.truncate(place);
    return AFacts;
}

// Scores of the marks and forms a song reads, each with whether its song-only build reads
// any measure: the ".Title" lines, the voice and the ".Attachments" lines.
struct TSongOnlyMusicCase
{
    const char *Name;
    std::vector<const char *> Title;
    const char *Voice;
    std::vector<const char *> Attachments;
    bool bMeasuresNothing;
};

const std::vector<TSongOnlyMusicCase> &SongOnly_MusicCases()
{
    static const std::vector<TSongOnlyMusicCase> cases = {
        {"chord names and bar numbers",
         {},
         "1 2 3 4 | 5 6 5 - | 3 3 2 1 | 2 - - - |]",
         {"Text@1,1(0.00,-3.20) = AttachText1, {cnn:C}, {}, [], $FF000000, True, False",
          "Text@1,3(0.00,-3.20) = AttachText1, {cnn:Am}, {}, [], $FF000000, True, False",
          "Text@1,1(-1.00,-5.00) = AttachText2, {bny:1,1}, {}, [], $FF000000, True, False",
          "Text@2,1(0.00,-3.20) = AttachText1, {cnn:G7}, {}, [], $FF000000, True, False"},
         true},
        {"tempo marks and tempo texts",
         {},
         "\"{J=72}\" 6_5_ 4_3_ | 2 5, | \"{J=100}\" 1_1_ 5_5_ | 6_6_ 5 |]",
         {"Text@1,1(0.00,-2.90) = AttachText1, 速度变慢, {}, [], $FF0000C0, False, False",
          "Text@3,1(0.00,-2.90) = AttachText1, 回到原速, {}, [], $FF0000C0, False, False"},
         true},
        {"repeats and voltas",
         {},
         "|: 1_1_ 5_5_ | 6_6_ 5 | 4_4_ 3_3_ | 2_2_ 1 | $(True)\r\n"
         "5_5_ 4_4_ | 3_3_ 2 |[1. 5_5_ 4_4_ | 3_3_ 2 :|[2. 1_3_ 5_1'_ | 5- |]",
         {},
         true},
        {"a song of several lines",
         {},
         "1 2 3 4 | 5 6 5 - | $(True)\r\n3 3 2 1 | 2 - - - | $(True)\r\n5 5 6 6 | 5 - 3 - |]",
         {},
         true},
        {"a long line the page wraps",
         {},
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | "
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | "
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1'_ 7_ 6_ 5_ 4_ 3_ 2_ 1_ |]",
         {},
         true},
        {"grace notes, tuplets and chords",
         {},
         "|: {DunYin}1_ {DunYin}3_ {DunYin}5_ {DunYin}1'_ | {ZhongYin}6 5 | {(3}6_ 5_ 4_) {(3}3_ 2_ 1_) | 2- | $(True)\r\n"
         "{5}3_. 5__ {2}3_ 2_ | 1_ 6,_ 5, | [135]_ 0_ [146]_ 0_ | {ChanYin}2- :|",
         {"Often@1,1(0.00,1.60) = Force-mf, {}, [], $FF000000, True",
          "Often@9,1(0.00,1.60) = Force-f, {}, [], $FF000000, True"},
         true},
        {"a plain title taking room, announcing key, meter and tempo",
         {"Title = 民歌联唱", "SubTitle = （五首）", "KeyAndMeters = {1=F,4/4}", "Expression = {J=80} 中速"},
         "1 2 3 4 | 5 6 5 - | 3 3 2 1 | 2 - - - |]",
         {},
         true},
        {"a title in braces", {"Title = {民歌}", "KeyAndMeters = {1=D,3/4}"}, "1 2 3 | 5 6 5 | 3 2 1 |]", {}, false},
        {"a plain title placed above the layout top",
         {"Title = 民歌", "KeyAndMeters = {1=E,2/4}", "LinePos = -90.0, -90.0, -90.0, -90.0, -90.0, -90.0, -90.0"},
         "1 2 | 5 6 | 3 2 |]",
         {},
         false},
        {"a brace",
         {},
         "M |: 1 2 3 4 | 5 6 5 - :| M | $ M | 1 2 3 4 | 5 6 5 - | M |",
         {"Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []"},
         false},
    };
    return cases;
}

// The new-document text with the case's ".Title" lines, voice and ".Attachments" lines.
QString SongOnly_MusicCaseText(const TSongOnlyMusicCase &ACase)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    if (!ACase.Title.empty())
        SongOnly_SetTitleLines(text, ACase.Title);
    text.replace(QStringLiteral("\r\n $ \r\n"), crlf + QString::fromUtf8(ACase.Voice) + crlf);
    QStringList attachments;
    for (const char *line : ACase.Attachments)
        attachments << QString::fromUtf8(line);
    text.replace(QStringLiteral(".Attachments\r\n"), QStringLiteral(".Attachments\r\n") + attachments.join(crlf) + crlf);
    return text;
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

    // Every song of AText from a build of the scope (without font faces when asked), and
    // whether outlines were left out. The build stays in Model.
    QStringList Facts(const QString &AText, TVyx4BuildScope AScope, bool &AbLeftOut, bool bFaceless = false)
    {
        Model.reset();
        MusicFont_SetFaceless(bFaceless);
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

// Lyrics of a song-only build are measured but carry no ink (no outline, no element), and
// all the song and the line breaks read of them is the whole build's: the lines, each
// lyric's box and place, the widths the lyrics give their notes, the verses' lyrics and
// counts, and every song's play. Where the song reads the pages the lyrics keep their ink.
TEST_F(SongOnlyBuildTest, LyricsWithoutInkLayOutAndPlayAsInTheWholeBuild)
{
    for (const TSongOnlyLyricCase &c : SongOnly_LyricCases()) {
        SCOPED_TRACE(c.Name);
        const QString text = SongOnly_LyricCaseText(c);
        const bool bReadsPages = QByteArray(c.Attachments).contains("Brace");

        bool bWholeLeftOut = true, bSongLeftOut = false;
        const QStringList expected = Facts(text, TVyx4BuildScope::Whole, bWholeLeftOut);
        const QStringList expectedLyrics = SongOnly_LyricFacts(*Model);
        const int32_t wholeInked = SongOnly_InkedLyrics(*Model);
        int32_t lyrics = 0;
        for (int32_t k = 0; k < Model->Attach_GetCount(); ++k)
            lyrics += Model->Attach_IsLyric(k) ? 1 : 0;
        const std::vector<TrecVyx4LineInfoItem> wholeLines = Model->LineInfoArray;
        if (QByteArray(c.Options).contains("Lyric")) {
            // The document's option does compress its lyrics.
            const int32_t first = Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(0)->AttachIndexRange.StartIndex;
            const auto *lyric = Symbol_As<TVyx4SymbolLyric>(Model->AttachBuffer[size_t(first)].get());
            ASSERT_NE(lyric, nullptr);
            EXPECT_EQ(lyric->SymbolRec.ExtraData.CompressType, lctCompressX);
        }

        const QStringList actual = Facts(text, TVyx4BuildScope::Song, bSongLeftOut);
        const QStringList actualLyrics = SongOnly_LyricFacts(*Model);
        EXPECT_FALSE(bWholeLeftOut);
        EXPECT_EQ(bSongLeftOut, !bReadsPages);
        EXPECT_GE(lyrics, 10);
        EXPECT_EQ(wholeInked, lyrics);
        EXPECT_EQ(SongOnly_InkedLyrics(*Model), bReadsPages ? lyrics : 0);
        EXPECT_EQ(actualLyrics.join(u'\n').toStdString(), expectedLyrics.join(u'\n').toStdString());
        EXPECT_EQ(actual.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        EXPECT_GE(Model->GetSongsCount(), 1);

        // The long words do widen their notes: without them the lines break elsewhere.
        if (QByteArray(c.Name).startsWith("long words")) {
            bool unused = false;
            Facts(SongOnly_LyricCaseText(c, false), TVyx4BuildScope::Whole, unused);
            std::vector<TQvRange> plain, worded;
            for (const TrecVyx4LineInfoItem &line : Model->LineInfoArray)
                plain.push_back(line.BasicIndexRange);
            for (const TrecVyx4LineInfoItem &line : wholeLines)
                worded.push_back(line.BasicIndexRange);
            EXPECT_NE(worded, plain);
            EXPECT_GT(wholeLines.size(), 1u);
        }
    }
}

// A song-only build leaves out the rules check, and of the title block all but whether it
// takes room (the first song then starts from the key, meter and tempo it announces):
// every song plays as from the whole build, with findings of the rules check in the
// score, whether the block takes room or not and whichever of its lines do.
TEST_F(SongOnlyBuildTest, TitleBlocksAndRuleFindingsLeftOutPlayAsInTheWholeBuild)
{
    bool unused = false;
    const QStringList untitled = Facts(SongOnly_TitleCaseText(SongOnly_TitleCases().front()), TVyx4BuildScope::Whole,
                                       unused);
    for (const TSongOnlyTitleCase &c : SongOnly_TitleCases()) {
        SCOPED_TRACE(c.Name);
        const QString text = SongOnly_TitleCaseText(c);
        bool bWholeLeftOut = true, bSongLeftOut = false;
        const QStringList expected = Facts(text, TVyx4BuildScope::Whole, bWholeLeftOut);
        EXPECT_FALSE(bWholeLeftOut);
        EXPECT_EQ(Model->bWithTitleBlock, c.bTitleBlock);
        EXPECT_TRUE(Model->BuildStatus().bRulesCheck);
        EXPECT_FALSE(Model->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
        EXPECT_EQ(SongOnly_WithoutTextPlaces(expected) != SongOnly_WithoutTextPlaces(untitled), c.bChangesPlay);

        const QStringList actual = Facts(text, TVyx4BuildScope::Song, bSongLeftOut);
        EXPECT_TRUE(bSongLeftOut);
        EXPECT_EQ(Model->bWithTitleBlock, c.bTitleBlock);
        EXPECT_FALSE(Model->BuildStatus().bRulesCheck);
        EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
        EXPECT_TRUE(Model->TitleBlockPathes.empty());
        EXPECT_EQ(actual.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
}

// A lyric of a song-only build that is changed later (a new style, say) is laid out again
// with its ink: only the build's own update leaves the ink out.
TEST_F(SongOnlyBuildTest, ALyricUpdatedAfterTheBuildGetsItsInk)
{
    const TSongOnlyLyricCase &c = SongOnly_LyricCases().front();
    bool bLeftOut = false;
    Facts(SongOnly_LyricCaseText(c), TVyx4BuildScope::Song, bLeftOut);
    ASSERT_TRUE(bLeftOut);
    const int32_t k = Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(0)->AttachIndexRange.StartIndex;
    TVyx4Symbol *lyric = Model->AttachBuffer[size_t(k)].get();
    ASSERT_TRUE(lyric->IsLyric());
    const TGPRectF bounds = lyric->Bounds();
    EXPECT_EQ(lyric->ElementsCount(), 0);
    EXPECT_TRUE(lyric->BlackBox().IsEmptyArea());
    lyric->Update(true);
    EXPECT_EQ(lyric->ElementsCount(), 1);
    EXPECT_FALSE(lyric->BlackBox().IsEmptyArea());
    EXPECT_EQ(lyric->Bounds(), bounds);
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

// The score AText saved as a user saves it, through the tools: the same MIDI file from
// kv-export with and without --whole, the same dump from kv-play-dump with and without
// --song-only.
void SongOnly_ExpectToolsAgree(const QTemporaryDir &ADir, const QString &AText)
{
    const QString path = ADir.filePath(QStringLiteral("score.vyxabc"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(KvEncodeUtf16LEWithBOM(AText));
    }
    const QString song = ADir.filePath(QStringLiteral("song.mid"));
    const QString all = ADir.filePath(QStringLiteral("whole.mid"));
    QFile::remove(song);
    QFile::remove(all);
    ASSERT_EQ(SongOnly_RunTool(QStringLiteral("kv-export"), {path, QStringLiteral("--midi"), song}), 0);
    ASSERT_EQ(
        SongOnly_RunTool(QStringLiteral("kv-export"), {path, QStringLiteral("--midi"), all, QStringLiteral("--whole")}),
        0);
    EXPECT_FALSE(SongOnly_ReadFile(all).isEmpty());
    EXPECT_EQ(SongOnly_ReadFile(song), SongOnly_ReadFile(all));

    QByteArray wholeDump, songDump;
    ASSERT_EQ(SongOnly_RunTool(QStringLiteral("kv-play-dump"), {path}, &wholeDump), 0);
    ASSERT_EQ(SongOnly_RunTool(QStringLiteral("kv-play-dump"), {path, QStringLiteral("--song-only")}, &songDump), 0);
    EXPECT_TRUE(wholeDump.contains("\"events\""));
    EXPECT_EQ(songDump, wholeDump);
}

// The lyric scores through the tools.
TEST_F(SongOnlyToolsTest, LyricScoresWriteTheSameFilesFromBothBuilds)
{
    for (const TSongOnlyLyricCase &c : SongOnly_LyricCases()) {
        SCOPED_TRACE(c.Name);
        SongOnly_ExpectToolsAgree(Dir, SongOnly_LyricCaseText(c));
    }
}

// The title blocks, taking room or not, over findings of the rules check, through the
// tools.
TEST_F(SongOnlyToolsTest, TitleScoresWriteTheSameFilesFromBothBuilds)
{
    for (const TSongOnlyTitleCase &c : SongOnly_TitleCases()) {
        SCOPED_TRACE(c.Name);
        SongOnly_ExpectToolsAgree(Dir, SongOnly_TitleCaseText(c));
    }
}

// Every score, every lyric and title case and every mark and form a song reads: where the
// parsed score says its song-only build reads no measure, that build made without any
// font face (no font for any usage, the music font's own included) plays every song as
// the whole build does; the fonts are back for the next whole build.
TEST_F(SongOnlyBuildTest, SongsThatReadNoMeasurePlayFromABuildWithoutFonts)
{
    std::vector<std::pair<QString, QString>> scores; // name, text
    for (const QString &path : EveryScore()) {
        QString text;
        EXPECT_TRUE(KvReadTextFile(path, text)) << path.toStdString();
        scores.emplace_back(QFileInfo(path).fileName(), text);
    }
    for (const TSongOnlyLyricCase &c : SongOnly_LyricCases())
        scores.emplace_back(QString::fromUtf8(c.Name), SongOnly_LyricCaseText(c));
    for (const TSongOnlyTitleCase &c : SongOnly_TitleCases())
        scores.emplace_back(QString::fromUtf8(c.Name), SongOnly_TitleCaseText(c));
    for (const TSongOnlyMusicCase &c : SongOnly_MusicCases()) {
        const QString text = SongOnly_MusicCaseText(c);
        EXPECT_EQ(SongOnlyBuildMeasuresNothing(TVyx4ABCBuffer(text)), c.bMeasuresNothing) << c.Name;
        scores.emplace_back(QString::fromUtf8(c.Name), text);
    }

    QStringList faceless, measured;
    for (const auto &[name, text] : scores) {
        SCOPED_TRACE(name.toStdString());
        if (!SongOnlyBuildMeasuresNothing(TVyx4ABCBuffer(text))) {
            measured << name;
            continue;
        }
        faceless << name;
        bool bWholeLeftOut = true, bSongLeftOut = false;
        const QStringList expected = Facts(text, TVyx4BuildScope::Whole, bWholeLeftOut);
        EXPECT_TRUE(MusicFont().GetCoreFont());
        const QStringList actual = Facts(text, TVyx4BuildScope::Song, bSongLeftOut, true);
        EXPECT_FALSE(bWholeLeftOut);
        EXPECT_TRUE(bSongLeftOut);
        EXPECT_FALSE(MusicFont().GetCoreFont());
        for (int32_t u = 0; u < Vyx4FontUsageCount; ++u)
            EXPECT_FALSE(MusicFont().GetFontInfoPtr(TVyx4FontUsage(u))->IsAssigned()) << "usage " << u;
        EXPECT_EQ(actual.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
    // The road is taken by most scores, the dense one and the plain-titled demonstrations
    // among them; not where the song reads the pages or a title's measure.
    EXPECT_TRUE(faceless.contains(QStringLiteral("dense.vyxabc"))) << faceless.join(u' ').toStdString();
    EXPECT_GE(faceless.size(), 30) << measured.join(u' ').toStdString();
    const std::string measuredNames = measured.join(u' ').toStdString();
    EXPECT_TRUE(measured.contains(QStringLiteral("Kelvora示范曲-合唱-阳关三叠.vyxabc"))) << measuredNames;
    EXPECT_TRUE(measured.contains(QStringLiteral("a title in braces"))) << measuredNames;
}

// The marks and forms a song reads, through the tools.
TEST_F(SongOnlyToolsTest, MusicScoresWriteTheSameFilesFromBothBuilds)
{
    for (const TSongOnlyMusicCase &c : SongOnly_MusicCases()) {
        SCOPED_TRACE(c.Name);
        SongOnly_ExpectToolsAgree(Dir, SongOnly_MusicCaseText(c));
    }
}

// A MIDI file alone of a score whose song reads no measure is written without the window
// system (here there is none to be had) and is the file the whole build writes with one;
// a score whose song reads a measure takes the window system for its fonts, and so fails
// where there is none.
TEST_F(SongOnlyToolsTest, AMidiFileThatNeedsNoMeasureIsWrittenWithoutTheWindowSystem)
{
    const QString path = Dir.filePath(QStringLiteral("score.vyxabc"));
    const QString song = Dir.filePath(QStringLiteral("song.mid"));
    const QString all = Dir.filePath(QStringLiteral("whole.mid"));
    for (const TSongOnlyMusicCase &c : SongOnly_MusicCases()) {
        SCOPED_TRACE(c.Name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(KvEncodeUtf16LEWithBOM(SongOnly_MusicCaseText(c)));
        }
        QFile::remove(song);
        QFile::remove(all);
        ASSERT_EQ(
            SongOnly_RunTool(QStringLiteral("kv-export"), {path, QStringLiteral("--midi"), all, QStringLiteral("--whole")}),
            0);
        const int exitCode =
            SongOnly_RunTool(QStringLiteral("kv-export"), {path, QStringLiteral("--midi"), song}, nullptr,
                             {QStringLiteral("QT_QPA_PLATFORM=kv-no-such-platform")});
        if (c.bMeasuresNothing) {
            EXPECT_EQ(exitCode, 0);
            EXPECT_FALSE(SongOnly_ReadFile(all).isEmpty());
            EXPECT_EQ(SongOnly_ReadFile(song), SongOnly_ReadFile(all));
        } else {
            EXPECT_NE(exitCode, 0);
            EXPECT_FALSE(QFile::exists(song));
        }
    }
}

// Whether the title block takes room, where the texts alone tell it, is what the whole
// build measures with its fonts; where they do not tell, the answer is left to the measure
// (and the export keeps the fonts). The ".Title" lines of each case; the answer from the
// texts, -1 for none.
TEST_F(SongOnlyBuildTest, ATitleBlockTakesRoomAsMeasuredWhereItsTextsTell)
{
    struct TCase
    {
        std::vector<const char *> Title;
        int Plain;
    };
    const std::vector<TCase> cases = {
        {{}, 0},
        {{"Title =    ", "SubTitle =  "}, 0},
        {{"Title = 民歌"}, 1},
        {{"Title =   Folk Song 2  "}, 1},
        {{"Intro = 序"}, 1},
        {{"SubTitle2 = 二"}, 1},
        {{"Expression = 中速"}, 1},
        {{"Expression = {J=72}"}, -1},
        {{"Title = {民歌}"}, -1},
        {{"Title = 民歌（一）"}, -1},
        {{"Title = \"民歌\""}, -1},
        {{"Title = 民歌\\n联唱"}, -1},
        {{"Title = 　"}, -1},
        {{"SubTitle = 五首"}, -1},
        {{"WordsByAndMusicBy = 民歌"}, -1},
        {{"KeyAndMeters = {1=D,3/4}"}, -1},
        {{"Title = 民歌", "LinePos = -90.0, -90.0, -90.0, -90.0, -90.0, -90.0, -90.0"}, -1},
        {{"Title = 民歌", "LinePos = 0.0, -0.5, 16.0, 20.0, 16.0, 16.0, 20.0"}, -1},
        {{"Title = 民歌", "LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0"}, 1},
        {{"Title = 民歌", "SubTitle2 = 二", "LinePos = -90.0, -90.0, 16.0, 4.0, 16.0, 16.0, 20.0"}, 1},
        {{"KeyAndMeters = {1=E,2/4}", "Expression = 慢", "LinePos = -90.0, -90.0, -90.0, -90.0, -90.0, -90.0, 2.0"}, 1},
    };
    for (const TCase &c : cases) {
        const TSongOnlyTitleCase titled{"", c.Title, false, false};
        const QString text = SongOnly_TitleCaseText(titled);
        SCOPED_TRACE(text.mid(text.indexOf(QStringLiteral(".Title")), 200).toStdString());
        bool unused = false;
        Facts(text, TVyx4BuildScope::Whole, unused);
        const std::optional<bool> plain = TitleBlockTakesRoom_WithoutMeasuring(Doc->Section_Title.Buffer);
        EXPECT_EQ(plain ? int(*plain) : -1, c.Plain);
        if (plain) {
            EXPECT_EQ(*plain, Model->bWithTitleBlock);
        }
    }
}
