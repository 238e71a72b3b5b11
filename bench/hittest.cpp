// How long a hit test of a view point takes. The main window runs ViewPosToBufferPos on
// every mouse move over the score view, so one call must stay far below a millisecond.
//
// The score is the compile benchmark's 20-page score, laid out as the view does: pages
// side by side, 5 mm apart. The points form a grid over all pages and their gaps.
//
//   hittest_grid/20   one call per iteration, walking the grid (time per call)
//   hittest_lines/20  the same over the lines only, where most symbols stand
#include "BenchMain.h"
#include "CompileScore.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float HitTestPageGap = 5.0f;
constexpr float HitTestGridStep = 2.5f; // mm

struct THitTestScore
{
    QString Text;
    std::unique_ptr<TVyx4ABCBuffer> Buffer;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

// The compiled score with its pages laid out in the view; nullptr (with the reason) when
// it does not come out at its page count.
THitTestScore *HitTestScore(int APages, std::string &AError)
{
    static std::unique_ptr<THitTestScore> score;
    if (!score || score->Model->GetPagesCount() != APages) {
        score = std::make_unique<THitTestScore>();
        score->Text = kvbench::GenerateScore(APages);
        score->Buffer = std::make_unique<TVyx4ABCBuffer>(score->Text);
        score->Model = std::make_unique<TVyx4SimpleBuffer>(score->Buffer.get());
        TVyx4SimpleBuffer &m = *score->Model;
        if (m.GetPagesCount() != APages) {
            AError = "the generated score compiles to " + std::to_string(m.GetPagesCount()) + " pages";
            score.reset();
            return nullptr;
        }
        const TGPSizeF paper = DocOptions().Param_Paper.GetSize();
        for (int32_t i = 0; i < APages; ++i)
            m.PageRectArray_View.push_back(TGPRectF(HitTestPageGap + float(i) * (paper.Width + HitTestPageGap),
                                                    HitTestPageGap, paper.Width, paper.Height));
    }
    return score.get();
}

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
    THitTestScore *score = HitTestScore(int(state.range(0)), error);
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
