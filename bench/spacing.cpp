// How horizontal spacing and the paragraph conversions grow with the score: N measures
// of four notes, a Return after every fourth measure. The automatic coefficients, the
// width of every measure and the paragraph of every symbol and measure must stay linear
// in N (the reported complexity should read N or N lgN).
#include "BenchMain.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <benchmark/benchmark.h>

namespace {

QString SpacingScore(int AN)
{
    QString voice;
    for (int i = 0; i < AN; ++i) {
        voice += QStringLiteral("1 #2_ 3_ 5- | ");
        if (i % 4 == 3)
            voice += QStringLiteral("$(True,4.00) ");
    }
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + voice + QStringLiteral(" $\r\n"));
    return text;
}

void BM_AutoSetAWCoef(benchmark::State &state)
{
    const int n = int(state.range(0));
    TVyx4ABCBuffer buffer(SpacingScore(n));
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    for (auto _ : state) {
        model.GetAllSymbolBoundsInfo();
        model.AutoSetAWCoef();
        benchmark::DoNotOptimize(model.Basic_GetAWCoef(0));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_AutoSetAWCoef)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

void BM_MeasureWidthsAndParagraphs(benchmark::State &state)
{
    const int n = int(state.range(0));
    TVyx4ABCBuffer buffer(SpacingScore(n));
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    for (auto _ : state) {
        float total = 0.0f;
        for (int32_t m = 0; m < model.GetMeasuresCount(); ++m) {
            total += model._GetTotalWidthFromMeasureIndexRange(TQvRange::Create(m, 1));
            total += float(model.GetParagraphIndexFromMeasureIndex(m));
        }
        for (int32_t i = 0; i < model.Basic_GetCount(); ++i)
            total += float(model.GetParagraphIndexFromBasicIndex(i));
        benchmark::DoNotOptimize(total);
    }
    state.counters["measures"] = double(model.GetMeasuresCount());
    state.SetComplexityN(n);
}
BENCHMARK(BM_MeasureWidthsAndParagraphs)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
