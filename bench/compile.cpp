// How long a whole compile takes: the parse of the score text and every build step of the
// score model, as the editor does after every keystroke, so it must fit in one frame.
//
// The score is generated for a page count and compiles at the default options to exactly
// that many pages: one part under a title block, eight lines a page (four paragraphs
// of two lines each, broken by width, the last one ending the page with a page break),
// sixteenths to whole notes with dots, slurs, ties, triplets and articulations, two
// verses of Chinese lyrics and a few attachments a page. A score that does not come out
// at its page count stops the benchmark with an error.
//
//   compile_warm/N    parse and build of N pages, the text compiled once before (freeing
//                     them is not timed)
//   compile_multipart/N  the same for the multi-part score: systems of three braced
//                     parts, lyrics under the first, auto-aligned branches
//   compile_realshape/N  the same for the real-shape score: chord names, repeats, about a
//                     hundred attachments a page; per_page at 80 pages should stay near 5's
//   compile_cold/20   the same after the music font's caches are cleared
//   model_destroy/20  freeing the model
//   compile_steps/20  the warm compile split by the build's profiling marks (ms each)
//   model_memory/N    the heap the score model of N pages holds once built, in bytes
//                     a page and a symbol (not timed)
#include "BenchMain.h"
#include "CompileScore.h"
#include "RealShapeScore.h"
#include "core/MyUtils.FineTimer.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QRegularExpression>
#include <QStringList>

#include <malloc.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using kvbench::GenerateScore;

using TGenerator = QString (*)(int APages);

// The score of a page count, checked once: false (with the reason) when it does not
// compile to that many pages.
const QString *Score(int APages, std::string &AError, TGenerator AGenerate = GenerateScore)
{
    static std::map<std::pair<TGenerator, int>, QString> cache;
    auto it = cache.find({AGenerate, APages});
    if (it == cache.end()) {
        QString text = AGenerate(APages);
        TVyx4ABCBuffer buffer(text);
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        if (model.GetPagesCount() != APages) {
            AError = "the generated score of " + std::to_string(APages) + " pages compiles to " +
                     std::to_string(model.GetPagesCount()) + " pages (" + std::to_string(model.GetLinesCount()) +
                     " lines)";
            return nullptr;
        }
        it = cache.emplace(std::make_pair(AGenerate, APages), std::move(text)).first;
    }
    return &it->second;
}

void CompileOnce(const QString &AText)
{
    TVyx4ABCBuffer buffer(AText);
    TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
    benchmark::DoNotOptimize(model.Basic_GetCount());
}

// One timed compile: the parse and the build; freeing them is left out of the time
// (model_destroy measures it).
void TimedCompile(benchmark::State &state, const QString &AText)
{
    auto buffer = std::make_unique<TVyx4ABCBuffer>(AText);
    auto model = std::make_unique<TVyx4SimpleBuffer>(buffer.get(), nullptr, Playback_Compile);
    benchmark::DoNotOptimize(model->Basic_GetCount());
    state.PauseTiming();
    model.reset();
    buffer.reset();
    state.ResumeTiming();
}

void SetPageCounters(benchmark::State &state, int APages, const QString &AText)
{
    state.counters["pages"] = APages;
    state.counters["chars"] = double(AText.size());
    // Time per page, for the scaling from 5 to 80 pages.
    state.counters["per_page"] =
        benchmark::Counter(double(APages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_compile_warm(benchmark::State &state)
{
    std::string error;
    const int pages = int(state.range(0));
    const QString *text = Score(pages, error);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    CompileOnce(*text);
    for (auto _ : state)
        TimedCompile(state, *text);
    SetPageCounters(state, pages, *text);
}
BENCHMARK(BM_compile_warm)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_compile_multipart(benchmark::State &state)
{
    std::string error;
    const int pages = int(state.range(0));
    const QString *text = Score(pages, error, kvbench::GenerateMultipartScore);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    CompileOnce(*text);
    for (auto _ : state)
        TimedCompile(state, *text);
    SetPageCounters(state, pages, *text);
}
BENCHMARK(BM_compile_multipart)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_compile_realshape(benchmark::State &state)
{
    std::string error;
    const int pages = int(state.range(0));
    const QString *text = Score(pages, error, kvbench::GenerateRealShapeScore);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    CompileOnce(*text);
    for (auto _ : state)
        TimedCompile(state, *text);
    SetPageCounters(state, pages, *text);
}
BENCHMARK(BM_compile_realshape)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_compile_cold(benchmark::State &state)
{
    std::string error;
    const int pages = int(state.range(0));
    const QString *text = Score(pages, error);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MusicFont().CachedTextPathArray_ClearAll();
        MusicFont().CachedCoreCharPathArray_Clear();
        state.ResumeTiming();
        TimedCompile(state, *text);
    }
    SetPageCounters(state, pages, *text);
}
BENCHMARK(BM_compile_cold)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_model_destroy(benchmark::State &state)
{
    std::string error;
    const QString *text = Score(int(state.range(0)), error);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    TVyx4ABCBuffer buffer(*text);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<TVyx4SimpleBuffer>(&buffer, nullptr, Playback_Compile);
        state.ResumeTiming();
        model.reset();
    }
}
BENCHMARK(BM_model_destroy)->Arg(20)->Unit(benchmark::kMillisecond);

// The warm compile of 20 pages split by the profiling marks: the parse, then each mark's
// time since the previous one (an "Enter-" mark counts its whole nested span), averaged
// over the iterations.
void BM_compile_steps(benchmark::State &state)
{
    std::string error;
    const QString *text = Score(int(state.range(0)), error);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    CompileOnce(*text);
    static const QRegularExpression line(QStringLiteral("^(\\s*)(.+?)=([0-9.]+)ms"));
    std::map<std::string, double> sums;
    std::vector<std::string> order;
    int64_t runs = 0;
    for (auto _ : state) {
        TQvFineTimer::Start(0);
        {
            TVyx4ABCBuffer buffer(*text);
            TQvFineTimer::Pause(0, QStringLiteral("Parse"));
            TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
            TQvFineTimer::Pause(0, QStringLiteral("Model"));
        }
        TQvFineTimer::Pause(0, QStringLiteral("Destroy"));
        TQvFineTimer::Stop(0);
        ++runs;
        for (const QString &l : TQvFineTimer::FineTimerResults(0)) {
            const QRegularExpressionMatch m = line.match(l);
            if (!m.hasMatch() || m.captured(2) == QStringLiteral("TotalTime"))
                continue;
            // Nested marks keep their depth in the name, so the split reads as a tree.
            const std::string name = (QString(m.captured(1).size() / 2, u'.') + m.captured(2)).toStdString();
            if (!sums.count(name))
                order.push_back(name);
            sums[name] += m.captured(3).toDouble();
        }
    }
    TQvFineTimer::ResetAll();
    for (const std::string &name : order)
        state.counters[name] = runs > 0 ? sums[name] / double(runs) : 0.0;
}
BENCHMARK(BM_compile_steps)->Arg(20)->Unit(benchmark::kMillisecond);

// The heap bytes in use. The model's symbols and lists come from the heap directly
// (only the parsed text's records are kept in the record pool), so the difference
// around building a model is what the model holds.
double HeapBytesInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// The allocator keeps recently freed small blocks in a per-thread cache, and mallinfo2
// counts them as in use; a build takes them back first, so they would be missing from the
// difference, a fixed amount that makes small models look smaller. Holding a few blocks of
// every cached size empties the cache before the first count.
class TThreadCacheDrain
{
public:
    TThreadCacheDrain()
    {
        FBlocks.reserve(65 * 16); // grown beforehand: a growing list would free blocks into the cache
        for (size_t size = 8; size <= 1032; size += 16)
            for (int i = 0; i < 16; ++i)
                FBlocks.push_back(malloc(size));
    }
    ~TThreadCacheDrain()
    {
        for (void *p : FBlocks)
            free(p);
    }
    TThreadCacheDrain(const TThreadCacheDrain &) = delete;
    TThreadCacheDrain &operator=(const TThreadCacheDrain &) = delete;

private:
    std::vector<void *> FBlocks;
};

void BM_model_memory(benchmark::State &state)
{
    std::string error;
    const int pages = int(state.range(0));
    const QString *text = Score(pages, error);
    if (!text) {
        state.SkipWithError(error.c_str());
        return;
    }
    CompileOnce(*text);
    TVyx4ABCBuffer buffer(*text);
    double modelBytes = 0.0;
    double symbols = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TVyx4SimpleBuffer> model;
        {
            TThreadCacheDrain drain;
            const double before = HeapBytesInUse();
            model = std::make_unique<TVyx4SimpleBuffer>(&buffer, nullptr, Playback_Compile);
            modelBytes = HeapBytesInUse() - before;
        }
        symbols = double(model->Basic_GetCount()) + double(model->Attach_GetCount());
        model.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["bytes_per_page"] = modelBytes / pages;
    state.counters["MB"] = modelBytes / 1e6;
    // Every generated page holds the same notes: per symbol tells the model's own growth
    // from that of the lines and measures around them.
    state.counters["bytes_per_symbol"] = symbols > 0.0 ? modelBytes / symbols : 0.0;
}
BENCHMARK(BM_model_memory)->Arg(5)->Arg(20)->Arg(80)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
