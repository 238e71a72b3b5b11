// How long building a song's MIDI events takes: Melody_MakeBuffer_FromSongOfCaret with
// the default play options (repeats, ornaments, clicks, shortening and slurs) on the
// generated score of bench/CompileScore.h, compiled once beforehand and not timed. The
// build runs when the user starts a play, so 20 pages should take at most 20 ms on one
// core, and 40 pages at most 2.3 times as long.
//
//   playback_build/N   the events of N pages built into the melody player's buffer
//                      (no MIDI device), then its Update
#include "BenchMain.h"
#include "CompileScore.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/midi/MidiDevices.h"
#include "playback/MyUtils.Melody.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <memory>

namespace {

void BM_PlaybackBuild(benchmark::State &state)
{
    const int pages = int(state.range(0));
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    PlayOptions().SetToDefault(true);
    TVyx4ABCBuffer doc(kvbench::GenerateScore(pages));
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
    Melody().reset();
}

} // namespace

BENCHMARK(BM_PlaybackBuild)->Name("playback_build")->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return KvRunBenchmarks(argc, argv);
}
