// kv-play-dump FILE.vyxabc [--song N] [--song-only]
//
// Compiles a score file as the editor does and builds the MIDI events of one song (song 0
// unless told) with the default play options and no MIDI device (--song-only: from a
// song-only build, as kv-export builds for a MIDI file alone: without the window system
// and without font faces when the song reads no measure). Prints as JSON:
// - "check": the check before a play (0 fine, 1 no note, 2 a quiet velocity, 3 a solo
//   part), of the song dumped;
// - "repeatSymbols" (system measure and kind of each, as scanned), "pattern" (the name of
//   the repeat pattern that makes the play order, from the symbols sorted and checked; null
//   when the song has none or they fit none) and "playOrder" (system-measure ranges
//   [start, end]);
// - "built": whether the song was built, and "events": every event of the buffer after
//   its update, in the player's order (by time; at one time the meta events first, then
//   channels 0 to 15). Each gives its time in ms and in ticks (480 a quarter, through the
//   tempo events), its channel (-1 for a meta event, which adds its kind "meta" and, for a
//   tempo, "tempo"; for a meter, "numerator" and "denominator", its data bytes then being
//   those two), status and data bytes, and whether it is sent to the device (a rest
//   only reports its note). A note-on adds its basic index, dash number and the range of
//   the score text [start, length] of its symbol.
//
// Exit codes: 0 done, 1 the file cannot be read, 2 usage, 3 the build raised an exception.
#include "KvSongOnlyStart.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

QJsonArray PlayDumpRange(const TQvRange &R)
{
    if (!R.IsValid())
        return QJsonArray{-1, 0};
    return QJsonArray{R.StartIndex, R.Length};
}

QString PlayDumpSymbolName(TVyx5RepeatSymbolType AType)
{
    static const char *const Names[] = {"None",    "VoltaStart", "VoltaEnd", "RepeatStart", "RepeatEnd", "Final",
                                        "DS",      "DC",         "Fine",     "Segno",       "CodaStart", "CodaEnd",
                                        "DS1",     "DS2",        "DS3",      "Segno1",      "Segno2",    "Segno3"};
    return size_t(AType) < std::size(Names) ? QString::fromLatin1(Names[AType]) : QStringLiteral("Other");
}

QString PlayDumpPatternName(TVyx5RepeatPatternType AType)
{
    static const char *const Names[] = {"NoRepeat",        "SimpleRepeat",          "SimpleRepeatAndDSDC",
                                        "Volta",           "VoltaAndDSDC",          "VoltaAndSecondEndDSDC",
                                        "VoltaAndEndDC",   "NestedVoltas",          "MultiDS"};
    return size_t(AType) < std::size(Names) ? QString::fromLatin1(Names[AType]) : QStringLiteral("Other");
}

struct PlayDumpEvent
{
    const TMidiEventType *Event = nullptr;
    int32_t Channel = -1; // -1 meta
};

QJsonObject PlayDump(TVyx4SimpleBuffer &M, int32_t ASong)
{
    QJsonObject root;
    root[QStringLiteral("song")] = ASong;
    // The song asked for, not the one at the caret (song 0 when the file is opened).
    root[QStringLiteral("check")] = Melody_Check_BeforePlayMakeBuffer_Song(M, ASong);

    const TrecVyx5RepeatSymbolArray symbols = Song_ScanRepeatSymbol(M, ASong);
    QJsonArray repeat;
    for (const TrecVyx5RepeatSymbol &s : symbols.Value)
        repeat.append(QJsonObject{{QStringLiteral("systemMeasure"), s.SystemMeasure},
                                  {QStringLiteral("kind"), PlayDumpSymbolName(s.AType)}});
    root[QStringLiteral("repeatSymbols")] = repeat;
    // The pattern of the symbols sorted and checked, as the play order is made: the symbols
    // as scanned can fit another one.
    TVyx5RepeatPatternType pattern = rptNoRepeat;
    TrecVyx5RepeatPieceArray pieces;
    root[QStringLiteral("pattern")] = Song_GetRepeatPattern(M, ASong, pattern, pieces)
                                          ? QJsonValue(PlayDumpPatternName(pattern))
                                          : QJsonValue(QJsonValue::Null);
    QJsonArray order;
    for (const TQvRange &r : Song_GetRepeatRangeArray(M, ASong).RangeArray)
        order.append(QJsonArray{r.StartIndex, r.GetEndIndex()});
    root[QStringLiteral("playOrder")] = order;

    TrecVyx5MakeBufferOptions options;
    options.SetToDefault(true);
    const bool built = Melody_MakeBuffer_FromSong(M, ASong, options);
    root[QStringLiteral("built")] = built;
    TMidiBuffer &buffer = *Melody()->MidiBuffer;
    buffer.Update();

    std::vector<PlayDumpEvent> all;
    for (const TMidiEventType &e : buffer.TrackEventList.MetaEvent)
        all.push_back({&e, -1});
    for (int32_t ch = 0; ch < 16; ++ch)
        for (const TMidiEventType &e : buffer.TrackEventList.ChannelEvent[size_t(ch)])
            all.push_back({&e, ch});
    std::stable_sort(all.begin(), all.end(), [](const PlayDumpEvent &a, const PlayDumpEvent &b) {
        if (a.Event->time != b.Event->time)
            return a.Event->time < b.Event->time;
        return a.Channel < b.Channel;
    });
    QJsonArray events;
    for (const PlayDumpEvent &d : all) {
        const TMidiEventType &e = *d.Event;
        QJsonObject o{
            {QStringLiteral("ms"), double(e.time)},
            {QStringLiteral("ticks"), buffer.ConvertTime_ms_To_Ticks(e.time)},
            {QStringLiteral("channel"), d.Channel},
            {QStringLiteral("status"), int(e.Data[0])},
            {QStringLiteral("data"), QJsonArray{int(e.Data[1]), int(e.Data[2])}},
            {QStringLiteral("sent"), d.Channel >= 0 && !e.IsRest()},
        };
        if (d.Channel < 0) {
            // A meta event's bytes mean something only with its kind.
            if (e.EventType & metTEMPO) {
                o[QStringLiteral("meta")] = QStringLiteral("tempo");
                o[QStringLiteral("tempo")] = double(TMidiBuffer::GetTempoFromTempoEvent(e));
            } else if (e.EventType & metTACT) {
                // A meter keeps its numerator and denominator in the first two bytes.
                o[QStringLiteral("meta")] = QStringLiteral("meter");
                o[QStringLiteral("data")] = QJsonArray{int(e.Data[0]), int(e.Data[1])};
                o[QStringLiteral("numerator")] = int(e.Data[0]);
                o[QStringLiteral("denominator")] = int(e.Data[1]);
            } else {
                o[QStringLiteral("meta")] = (e.EventType & metKEY) ? QStringLiteral("key") : QStringLiteral("other");
            }
        }
        if (d.Channel >= 0 && e.IsNoteOn() && e.Data[2] > 0) {
            o[QStringLiteral("basicIndex")] = e.Reserved;
            o[QStringLiteral("dash")] = e.DashNumber;
            o[QStringLiteral("textRange")] =
                PlayDumpRange(e.Reserved >= 0 ? M.GetABCTextRangeFromBasicIndex(e.Reserved, true) : TQvRange::Invalid());
        }
        events.append(o);
    }
    root[QStringLiteral("events")] = events;
    return root;
}

} // namespace

int main(int argc, char **argv)
{
    int32_t song = 0;
    TVyx4BuildScope scope = TVyx4BuildScope::Whole;
    bool ok = argc >= 2;
    for (int i = 2; ok && i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--song-only")
            scope = TVyx4BuildScope::Song;
        else if (arg == "--song" && i + 1 < argc) {
            song = QByteArray(argv[++i]).toInt(&ok);
            ok = ok && song >= 0;
        } else
            ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: kv-play-dump FILE.vyxabc [--song N] [--song-only]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As kv-export: a song-only build starts without the window system, and takes it (for
    // the fonts) only when the parsed score's song reads a measure.
    kvtool::KvSongOnlyStart app(argc, argv, scope == TVyx4BuildScope::Song);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QString text;
    if (!KvReadTextFile(path, text)) {
        std::fprintf(stderr, "kv-play-dump: cannot read %s\n", argv[1]);
        return 1;
    }
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    // No device: the events are built and read, never sounded.
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    QJsonObject root;
    try {
        TVyx4ABCBuffer buffer(text);
        app.ChooseFor(buffer);
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile, scope);
        // Song 0 of a score without songs is dumped empty; any other song must exist.
        if (song > 0 && song >= model.GetSongsCount()) {
            std::fprintf(stderr, "kv-play-dump: the score has %d songs\n", model.GetSongsCount());
            Melody().reset();
            return 2;
        }
        root = PlayDump(model, song);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv-play-dump: the build failed: %s\n", e.what());
        Melody().reset();
        return 3;
    }
    Melody().reset();
    root[QStringLiteral("file")] = path;
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}
