// What one typed note costs before it shows: the plan of the insertion, its replacements
// applied to the score text editor's control (offscreen, the score tab in front, so the
// text is not coloured), the compile of the new text, and the repaint of one screen of
// the score view at 100 % (1920 x 1080, from the view's top-left corner).
//
// The score is the real-shape score (chord names, repeats, about a hundred attachments a
// page) and the note goes in at its very start, the worst place: every attachment after
// it is re-anchored, one replacement each. Each iteration starts from the same text (put
// back untimed).
//
//   keystroke/N   N pages; the counters split the CPU time: plan_ms, apply_ms, compile_ms,
//                 repaint_ms, and the number of replacements the plan holds
//   apply_itemwise/N  for comparison, the same plan applied one replacement at a time
//                 through the control's own cursor, each selecting its range and
//                 inserting (what applying a plan cost before it became one edit)
#include "BenchMain.h"
#include "RealShapeScore.h"
#include "ViewScore.h"
#include "controls/MyUtils.RichEdit.h"
#include "controls/Vyx4.Component.ABCSynRichEdit.h"
#include "core/Vyx4.Basic.Common.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <QApplication>
#include <QImage>

#include <ctime>
#include <string>

namespace {

constexpr int KeystrokeWidth = 1920;
constexpr int KeystrokeHeight = 1080;

// The phases are timed on the thread's own CPU clock, as the benchmark's CPU column is, so
// that a busy machine does not swell them.
struct TClock
{
    using time_point = double; // ms
    static time_point now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
};

double Ms(TClock::time_point A, TClock::time_point B) { return B - A; }

void RepaintOneScreen(TVyx4SimpleBuffer &AModel, QImage &AImage)
{
    const IGPGraphics measuring = GetDestGraphics();
    {
        IGPGraphics g = GpGraphics::forImage(&AImage, 96.0f, 96.0f);
        SetDestGraphics_Setup(g);
        kvbench::ViewScore_SetPageRects(AModel);
        AModel.ScoreArea = TGPRectF(0.0f, 0.0f, float(KeystrokeWidth) * 25.4f / 96.0f, float(KeystrokeHeight) * 25.4f / 96.0f);
        AModel.ViewPortArea = AModel.ScoreArea;
        AModel.Draw_AllSymbols_ToDisplay_3();
        g->detachPainter();
    }
    SetDestGraphics(measuring);
}

void BM_keystroke(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString text = kvbench::GenerateRealShapeScore(pages);
    TQvABCSynRichEdit edit(nullptr, {});
    edit.resize(800, 600);
    edit.SetLinesText(text);
    edit.SetCompiled(false);
    if (!edit.SimpleBuffer() || edit.SimpleBuffer()->GetPagesCount() != pages) {
        const std::string error = "the real-shape score compiles to " +
                                  std::to_string(edit.SimpleBuffer() ? edit.SimpleBuffer()->GetPagesCount() : 0) +
                                  " pages";
        state.SkipWithError(error.c_str());
        return;
    }
    AuxInfoVisible_SetToDefault(ViewStatus().AuxInfo);
    QImage image(KeystrokeWidth, KeystrokeHeight, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    RepaintOneScreen(*edit.SimpleBuffer(), image);

    TrecVyx4MusicPureNote note;
    note.SetToDefault();
    note.SetPitch(5, 0, 0);
    double plan = 0.0, apply = 0.0, compile = 0.0, repaint = 0.0;
    size_t replacements = 0;
    for (auto _ : state) {
        const TClock::time_point t0 = TClock::now();
        TVyx4ABCTextReplaceItems items;
        if (!CanInsertSymbol_PureNote(*edit.SimpleBuffer(), 0, note, items)) {
            state.SkipWithError("the note cannot go in at the start");
            return;
        }
        const TClock::time_point t1 = TClock::now();
        edit.ReplaceText(items);
        const TClock::time_point t2 = TClock::now();
        edit.SetCompiled(false);
        const TClock::time_point t3 = TClock::now();
        RepaintOneScreen(*edit.SimpleBuffer(), image);
        const TClock::time_point t4 = TClock::now();
        plan += Ms(t0, t1);
        apply += Ms(t1, t2);
        compile += Ms(t2, t3);
        repaint += Ms(t3, t4);
        replacements = items.size();

        state.PauseTiming();
        edit.SetLinesText(text);
        edit.SetCompiled(false);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["replacements"] = double(replacements);
    state.counters["plan_ms"] = plan / n;
    state.counters["apply_ms"] = apply / n;
    state.counters["compile_ms"] = compile / n;
    state.counters["repaint_ms"] = repaint / n;
}
BENCHMARK(BM_keystroke)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_apply_itemwise(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString text = kvbench::GenerateRealShapeScore(pages);
    TQvABCSynRichEdit edit(nullptr, {});
    edit.resize(800, 600);
    edit.SetLinesText(text);
    edit.SetCompiled(false);
    TrecVyx4MusicPureNote note;
    note.SetToDefault();
    note.SetPitch(5, 0, 0);
    TVyx4ABCTextReplaceItems items;
    if (!edit.SimpleBuffer() || !CanInsertSymbol_PureNote(*edit.SimpleBuffer(), 0, note, items)) {
        state.SkipWithError("the note cannot go in at the start");
        return;
    }
    const TVyx4ABCTextReplaceItems sorted = ABC_TextReplaceItems_SortForApply(items);
    for (auto _ : state) {
        for (const TrecVyx4ABCTextReplaceItem &item : sorted)
            RichEdit_ReplaceRangeText(&edit, item.TextRange, item.NewText);
        state.PauseTiming();
        edit.SetLinesText(text);
        state.ResumeTiming();
    }
    state.counters["replacements"] = double(items.size());
}
BENCHMARK(BM_apply_itemwise)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks<QApplication>(argc, argv); }
