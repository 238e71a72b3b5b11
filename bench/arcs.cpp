// How the model build grows with nested arcs and tuplets: N tuplets opened on the first
// note and closed one by one on the last N notes, around N measures of plain notes, so
// that every arc spans most of the voice. Pairing, depths, ties, arc passages and tuplet
// durations must stay linear in N (the reported complexity should read N or N lgN).
#include "BenchMain.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

QString NestedScore(int AN)
{
    QString voice;
    for (int i = 0; i < AN; ++i)
        voice += QStringLiteral("{(3}");
    voice += QStringLiteral("1_ ");
    for (int i = 0; i < AN; ++i)
        voice += QStringLiteral("2 | ");
    for (int i = 0; i < AN; ++i)
        voice += QStringLiteral("3_) ");
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + voice + QStringLiteral(" $\r\n"));
    return text;
}

void BM_BuildNestedArcs(benchmark::State &state)
{
    const int n = int(state.range(0));
    TVyx4ABCBuffer buffer(NestedScore(n));
    size_t arcs = 0;
    for (auto _ : state) {
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        arcs = model.ArcInfoArray.size();
        benchmark::DoNotOptimize(arcs);
    }
    state.counters["arcs"] = double(arcs);
    state.SetComplexityN(n);
}
BENCHMARK(BM_BuildNestedArcs)->RangeMultiplier(2)->Range(250, 4000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
