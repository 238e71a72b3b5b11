// How long a hit test of a view point takes. The main window runs ViewPosToBufferPos on
// every mouse move over the score view, so one call must stay far below a millisecond.
//
// The score is the compile benchmark's 20-page score, laid out as the view does: pages
// side by side, 5 mm apart. The points form a grid over all pages and their gaps.
//
//   hittest_grid/20   one call per iteration, walking the grid (time per call)
//   hittest_lines/20  the same over the lines only, where most symbols stand
#include "BenchMain.h"
#include "ViewScore.h"

#include <string>
#include <vector>

namespace {

constexpr float HitTestPageGap = kvbench::ViewPageGap;
constexpr float HitTestGridStep = 2.5f; // mm

// Grid points over every page and the gap after it; with bLinesOnly only those inside a
// line's layout box.
std::vector<TGPPointF> HitTestGrid(const TVyx4SimpleBuffer &AModel, bool bLinesOnly)
{
    std::vector<TGPPointF> points;
    for (size_t p = 0; p < AModel.PageRectArray_View.size(); ++p) {
        const TGPRectF page = AModel.PageRectArray_View[p];
        for (float y = 0.0f; y < page.Height; y += HitTestGridStep)
            for (float x = 0.0f; x < page.Width + HitTestPageGap; x += HitTestGridStep) {
                if (bLinesOnly) {
                    bool inLine = false;
                    const TQvRange lines = AModel.Page_GetLineIndexRange(int32_t(p));
                    for (int32_t l = lines.StartIndex; l >= 0 && l <= lines.GetEndIndex() && !inLine; ++l)
                        inLine = AModel.Line_GetLineRect(l).Contains(TGPPointF(x, y));
                    if (!inLine)
                        continue;
                }
                points.emplace_back(page.X + x, page.Y + y);
            }
    }
    return points;
}

void RunHitTests(benchmark::State &state, bool bLinesOnly)
{
    std::string error;
    kvbench::TViewScore *score = kvbench::ViewScore(int(state.range(0)), error);
    if (!score) {
        state.SkipWithError(error.c_str());
        return;
    }
    const TVyx4SimpleBuffer &model = *score->Model;
    const std::vector<TGPPointF> points = HitTestGrid(model, bLinesOnly);
    TrecVyx4BufferPos pos;
    model.ViewPosToBufferPos(points.front(), pos); // the per-page lists are made on the first call
    size_t next = 0;
    int64_t basicHits = 0, attachHits = 0;
    for (auto _ : state) {
        model.ViewPosToBufferPos(points[next], pos);
        benchmark::DoNotOptimize(pos);
        basicHits += pos.BasicIndex >= 0;
        attachHits += pos.AttachIndex >= 0;
        next = next + 1 < points.size() ? next + 1 : 0;
    }
    state.counters["points"] = double(points.size());
    state.counters["basic_hits"] = benchmark::Counter(double(basicHits), benchmark::Counter::kAvgIterations);
    state.counters["attach_hits"] = benchmark::Counter(double(attachHits), benchmark::Counter::kAvgIterations);
}

void BM_hittest_grid(benchmark::State &state) { RunHitTests(state, false); }
void BM_hittest_lines(benchmark::State &state) { RunHitTests(state, true); }

} // namespace

BENCHMARK(BM_hittest_grid)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_hittest_lines)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return KvRunBenchmarks(argc, argv);
}
