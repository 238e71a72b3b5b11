// How long building a song's MIDI events takes: Melody_MakeBuffer_FromSongOfCaret with
// the default play options (repeats, ornaments, clicks, shortening and slurs), on a score
// compiled once beforehand and not timed. The build runs when the user starts a play.
//
//   playback_build/N          the generated score of bench/CompileScore.h, N pages: 20
//                             pages should take at most 20 ms on one core, 40 pages at
//                             most 2.3 times as long
//   playback_build_repeats/N  a score of the shape of a real tune, N pages: every
//                             paragraph opens with a repeated stretch (so the play order
//                             holds some 300 stretches at 80 pages), a chord name over
//                             the first two notes of every bar, a text and a dynamic mark
//                             on every bar (about 100 attachments a page). The build must
//                             grow with the score, not with the score times its repeats:
//                             80 pages at most 4.5 times 20 pages on one pinned core
//
// Each builds the events into the melody player's buffer (no MIDI device), then its Update.
#include "BenchMain.h"
#include "CompileScore.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MyUtils.Melody.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <memory>

namespace {

const char *const PlaybackChordNames[] = {"C", "Am", "F", "G[,7]", "Dm", "Em", "C[maj,7]", "A[,7]"};
constexpr int PlaybackChordNameCount = int(sizeof(PlaybackChordNames) / sizeof(PlaybackChordNames[0]));

// Four paragraphs a page, each "|: four bars :| two bars"; the bars and verses are the
// compile benchmark's.
QString PlaybackRepeatScore(int APages)
{
    using namespace kvbench;
    QString voice;
    QStringList attachments;
    int bar = 0;
    int notes = 0;
    for (int page = 0; page < APages; ++page) {
        for (int p = 0; p < CompileParagraphsPerPage; ++p) {
            for (int b = 0; b < CompileBarsPerParagraph; ++b, ++bar) {
                const int inPage = bar % CompileBarsPerPage;
                const QString text = QString::fromLatin1(CompileBars[(inPage * 5 + inPage / 6) % CompileBarCount]);
                voice += (b == 0 ? QStringLiteral("|: ") : QString()) + text +
                         (b == 3 ? QStringLiteral(" :| ") : QStringLiteral(" | "));
                for (const QString &token : text.split(u' '))
                    notes += token != QStringLiteral("-") ? 1 : 0;
                const int measure = bar + 1;
                for (int k = 1; k <= 2; ++k)
                    attachments << QStringLiteral("Text@%1,%2(0.00,-4.00) = AttachText1, {cnn:%3}, {}, [], "
                                                  "$FF000000, True, False")
                                       .arg(measure)
                                       .arg(k)
                                       .arg(
                                           QString::fromLatin1(PlaybackChordNames[(bar + k) % PlaybackChordNameCount]));
                attachments << QStringLiteral(
                                   "Text@%1,3(0.00,-3.00) = AttachText1, 稍快, {}, [], $FF000000, True, False")
                                   .arg(measure);
                attachments << QStringLiteral("Dynamic@%1,2(-2.50,0.50) = 15.00, False, False, False, $FF000000, True")
                                   .arg(measure);
            }
            const bool pageEnd = p == CompileParagraphsPerPage - 1;
            voice += pageEnd ? QStringLiteral("$(True,0.00,1.00,True)\r\n") : QStringLiteral("$(True)\r\n");
        }
    }
    QStringList lines;
    lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
    lines << QStringLiteral(".Options") << QStringLiteral(".Fonts");
    lines << QStringLiteral(".Title") << QStringLiteral("Title = 春江") << QStringLiteral("KeyAndMeters = {1=D,4/4}")
          << QStringLiteral("Expression = {J=90} 中速");
    lines << QStringLiteral(".Voice") << voice;
    lines << QStringLiteral(".Words") << QStringLiteral("W1:") << CompileVerse(notes, 0) << QStringLiteral("W2:")
          << CompileVerse(notes, 3);
    lines << QStringLiteral(".Attachments") << attachments;
    lines << QStringLiteral(".Page");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void PlaybackBuild(benchmark::State &state, const QString &AText)
{
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    PlayOptions().SetToDefault(true);
    TVyx4ABCBuffer doc(AText);
    TVyx4SimpleBuffer model(&doc);
    PlayOptions().SetToDefault(true);
    for (auto _ : state) {
        if (!model.Melody_MakeBuffer_FromSongOfCaret()) {
            state.SkipWithError("the song was not built");
            break;
        }
        Melody()->UpdateBuffer();
        benchmark::DoNotOptimize(Melody()->MidiBuffer->TotalTime());
    }
    state.counters["events"] = double(Melody()->MidiBuffer->TrackEventList.ChannelEvent[0].size());
    state.counters["stretches"] = double(model.Song_GetRepeatRangeArray(0).GetItemsCount());
    Melody().reset();
}

void BM_PlaybackBuild(benchmark::State &state) { PlaybackBuild(state, kvbench::GenerateScore(int(state.range(0)))); }

void BM_PlaybackBuildRepeats(benchmark::State &state)
{
    PlaybackBuild(state, PlaybackRepeatScore(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_PlaybackBuild)->Name("playback_build")->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackBuildRepeats)->Name("playback_build_repeats")->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return KvRunBenchmarks(argc, argv);
}
