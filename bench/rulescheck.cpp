// The full rules check on a large laid-out score, as run after a drag of symbols and
// before an export: every rule, then the health checkup's totals.
//
//   rulescheck_full/N   RulesCheck_Full on the compile benchmark's score of N pages
//                       (the build itself is not timed)
#include "BenchMain.h"
#include "CompileScore.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

namespace {

void BM_rulescheck_full(benchmark::State &state)
{
    const int pages = int(state.range(0));
    TVyx4ABCBuffer buffer(kvbench::GenerateScore(pages));
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    if (model.GetPagesCount() != pages) {
        state.SkipWithError("the generated score does not come out at its page count");
        return;
    }
    QString text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.RulesCheck_Full(text));
        benchmark::DoNotOptimize(text.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_rulescheck_full)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
