// How long building a song's MIDI events takes: Melody_MakeBuffer_FromSongOfCaret with
// the default play options (repeats, ornaments, clicks, shortening and slurs), on a score
// compiled once beforehand and not timed. The build runs when the user starts a play.
//
//   playback_build/N          the generated score of bench/CompileScore.h, N pages: 20
//                             pages should take at most 20 ms on one core, 40 pages at
//                             most 2.3 times as long
//   playback_build_repeats/N  the score of the shape of a real tune (bench/RealShapeScore.h:
//                             chord names, repeats with first and second endings, a verse
//                             and some 90 attachments a page), N pages. The build must
//                             grow with the score, not with the score times its repeats:
//                             80 pages at most 4.5 times 20 pages on one pinned core
//
// Each builds the events into the melody player's buffer (no MIDI device), then its Update.
#include "BenchMain.h"
#include "CompileScore.h"
#include "RealShapeScore.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <memory>

namespace {

void PlaybackBuild(benchmark::State &state, const QString &AText)
{
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    PlayOptions().SetToDefault(true);
    TVyx4ABCBuffer doc(AText);
    TVyx4SimpleBuffer model(&doc, nullptr, Playback_Compile);
    PlayOptions().SetToDefault(true);
    for (auto _ : state) {
        if (!Melody_MakeBuffer_FromSongOfCaret(model)) {
            state.SkipWithError("the song was not built");
            break;
        }
        Melody()->UpdateBuffer();
        benchmark::DoNotOptimize(Melody()->MidiBuffer->TotalTime());
    }
    state.counters["events"] = double(Melody()->MidiBuffer->TrackEventList.ChannelEvent[0].size());
    state.counters["stretches"] = double(Song_GetRepeatRangeArray(model, 0).GetItemsCount());
    Melody().reset();
}

void BM_PlaybackBuild(benchmark::State &state) { PlaybackBuild(state, kvbench::GenerateScore(int(state.range(0)))); }

void BM_PlaybackBuildRepeats(benchmark::State &state)
{
    PlaybackBuild(state, kvbench::GenerateRealShapeScore(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_PlaybackBuild)->Name("playback_build")->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackBuildRepeats)->Name("playback_build_repeats")->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return KvRunBenchmarks(argc, argv);
}
