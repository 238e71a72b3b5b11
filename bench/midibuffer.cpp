// How the MIDI event buffer of a song grows: N quarter notes on each of four channels,
// with a tempo change every 32 quarters, added in quarter-note time, then Update (sort,
// merge, totals). Update must stay near N lgN; adding converts every time through the
// tempo changes already added, so it grows with N times the tempo changes.
#include "playback/MidiFile.h"

#include <benchmark/benchmark.h>

namespace {

void FillMidiBenchBuffer(TMidiBuffer &ABuffer, int AN)
{
    ABuffer.AddTempo(120.0f, 0.0f);
    for (int i = 0; i < AN; ++i) {
        if (i % 32 == 31)
            ABuffer.AddTempo(i % 64 == 63 ? 120.0f : 100.0f, float(i));
        for (int ch = 0; ch < 4; ++ch)
            ABuffer.AddNote(ch, 60 + ch * 4 + i % 5, i, 100, 1.0f, float(i));
    }
}

void BM_MidiBufferFill(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        TMidiBuffer b;
        FillMidiBenchBuffer(b, n);
        benchmark::DoNotOptimize(b.TrackEventList.ChannelEvent[0].size());
    }
    state.SetComplexityN(n);
}

void BM_MidiBufferUpdate(benchmark::State &state)
{
    const int n = int(state.range(0));
    TMidiBuffer filled;
    FillMidiBenchBuffer(filled, n);
    for (auto _ : state) {
        state.PauseTiming();
        TMidiBuffer b = filled;
        state.ResumeTiming();
        b.Update();
        benchmark::DoNotOptimize(b.TotalTime());
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_MidiBufferFill)->RangeMultiplier(4)->Range(256, 4096)->Complexity();
BENCHMARK(BM_MidiBufferUpdate)->RangeMultiplier(4)->Range(256, 16384)->Complexity();
BENCHMARK_MAIN();
