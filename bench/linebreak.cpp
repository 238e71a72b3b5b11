// How breaking a score into lines grows with its length: N measures of four notes in a
// few long paragraphs (a Return after every 256 measures, so a paragraph runs over many
// lines), and the same with every paragraph justified. Breaking measures the open line
// each time a measure joins it; kept as running sums, each symbol is read at most twice
// (once more when its measure moves down to the next line), so the cost follows that of
// one walk over the symbols (BM_WalkAdvanceWidths) at every N.
#include "BenchMain.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <benchmark/benchmark.h>

namespace {

QString LineBreakScore(int AN, bool bJustify)
{
    QString voice;
    for (int i = 0; i < AN; ++i) {
        voice += QStringLiteral("1 #2_ 3_ 5- | ");
        if (i % 256 == 255)
            voice += bJustify ? QStringLiteral("$(True,0,1) ") : QStringLiteral("$ ");
    }
    voice += bJustify ? QStringLiteral("$(True,0,1)") : QStringLiteral("$");
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + voice + QStringLiteral("\r\n"));
    return text;
}

// Breaking alone, on the coefficients of the compiled model (unjustified, so every run
// breaks the same widths).
void BM_GetLineRangeArray(benchmark::State &state)
{
    const int n = int(state.range(0));
    TVyx4ABCBuffer buffer(LineBreakScore(n, false));
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    for (auto _ : state) {
        model.GetLineRangeArray();
        benchmark::DoNotOptimize(model.GetLinesCount());
    }
    state.counters["lines"] = double(model.GetLinesCount());
    state.SetComplexityN(n);
}
BENCHMARK(BM_GetLineRangeArray)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

// Breaking, paragraphs learning their lines, justification and positions, as the layout
// runs them.
void BM_BreakJustifyAndPlace(benchmark::State &state)
{
    const int n = int(state.range(0));
    TVyx4ABCBuffer buffer(LineBreakScore(n, true));
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    for (auto _ : state) {
        state.PauseTiming();
        model.AutoSetAWCoef();
        state.ResumeTiming();
        model.GetLineRangeArray();
        model.GetParagraphInfoArray();
        model.AdjustAWCoefToFitLayoutWidth();
        model.UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
        benchmark::DoNotOptimize(model.GetLinesCount());
    }
    state.counters["lines"] = double(model.GetLinesCount());
    state.SetComplexityN(n);
}
BENCHMARK(BM_BreakJustifyAndPlace)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

// The floor to compare with: one read of every symbol's advance width. Symbols live
// apart on the heap, so even this walk slows per symbol once the score outgrows the
// caches; breaking should stay within a small factor of it at every size.
void BM_WalkAdvanceWidths(benchmark::State &state)
{
    const int n = int(state.range(0));
    TVyx4ABCBuffer buffer(LineBreakScore(n, false));
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    for (auto _ : state) {
        double sum = 0.0;
        for (const TVyx4SymbolPtr &s : model.BasicBuffer)
            sum += double(s->AW());
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_WalkAdvanceWidths)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
