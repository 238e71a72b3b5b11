// How long the score view's foreground takes: the main window answers every repaint of
// the view by drawing the whole score (Draw_AllSymbols_ToDisplay_3), so one call must stay
// well within a frame.
//
// The score is the compile benchmark's 20-page score, its pages side by side 5 mm apart as
// the view lays them out, drawn into a 1920 x 1080 RGB32 image (96 dpi) showing the view
// from its top-left corner, with the view's aids at their defaults.
//
//   repaint/100   at 100 % (two pages and a part of the third are visible)
//   repaint/25    at 25 % (about nine pages are visible)
//   repaint_realshape/N  the real-shape score of N pages (chord names, repeats, about a
//                 hundred attachments a page) at 100 %: the same screen whatever the
//                 score's length, so 80 pages should cost what 5 do
//   repaint_dense/N  the dense score of N pages (four folk tunes a page, lyrics under every
//                 note, chord names and marks: about 250 basic symbols and 130
//                 attachments a page) at 100 %: what a scroll costs on real music
//   repaint_newzoom/N  repaint/N with the drawing layer's flattened outlines and kept
//                 coverage forgotten before each repaint: what the first repaint at a
//                 zoom costs (a zoom step), where every glyph is flattened and rasterised
//                 again
//   repaint_dense_newzoom/N  repaint_dense/N with the same forgetting before each repaint:
//                 a zoom step on real music
//   repaint_longtoken/N  one voice line of N thousand glued digits, which reaches far past
//                 the paper: the screen shows the same start of it, so 160 should cost
//                 what 10 do
#include "BenchMain.h"
#include "DenseScore.h"
#include "RealShapeScore.h"
#include "ViewScore.h"
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpCoverageSpans.h"
#include "platform/gp/GpFlatOutlines.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QImage>

#include <string>

namespace {

constexpr int RepaintPages = 20;
constexpr int RepaintWidth = 1920;
constexpr int RepaintHeight = 1080;

// Repaints one screen of the score at a zoom (percent), the first repaint untimed.
void RepaintScreen(benchmark::State &state, TVyx4SimpleBuffer &model, int AZoomPercent, bool bNewZoom = false)
{
    const float scale = float(AZoomPercent) / 100.0f;
    AuxInfoVisible_SetToDefault(ViewStatus().AuxInfo);

    QImage image(RepaintWidth, RepaintHeight, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    const IGPGraphics measuring = GetDestGraphics();
    {
        IGPGraphics g = GpGraphics::forImage(&image, 96.0f, 96.0f);
        SetDestGraphics_Setup(g);
        // The view transform: view millimetres at the zoom, from the view's corner.
        g->scaleTransform(scale, scale);
        model.ScoreArea = TGPRectF(0.0f, 0.0f, float(RepaintWidth) / scale * 25.4f / 96.0f,
                                   float(RepaintHeight) / scale * 25.4f / 96.0f);
        model.ViewPortArea = model.ScoreArea;
        // The first drawing builds what the symbols cache; the view has drawn before.
        model.Draw_AllSymbols_ToDisplay_3();
        for (auto _ : state) {
            if (bNewZoom) {
                state.PauseTiming();
                plat::gp::GpFlatOutlines_Clear();
                plat::gp::GpCoverageSpans_Clear();
                state.ResumeTiming();
            }
            model.Draw_AllSymbols_ToDisplay_3();
            benchmark::ClobberMemory();
        }
        g->detachPainter();
    }
    SetDestGraphics(measuring);
}

// The compile benchmark's score at the zoom the benchmark's argument gives.
void RepaintViewScore(benchmark::State &state, bool bNewZoom)
{
    std::string error;
    kvbench::TViewScore *score = kvbench::ViewScore(RepaintPages, error);
    if (!score) {
        state.SkipWithError(error.c_str());
        return;
    }
    RepaintScreen(state, *score->Model, int(state.range(0)), bNewZoom);
    state.counters["zoom_percent"] = double(state.range(0));
}

void BM_repaint(benchmark::State &state) { RepaintViewScore(state, false); }

void BM_repaint_newzoom(benchmark::State &state) { RepaintViewScore(state, true); }

void BM_repaint_realshape(benchmark::State &state)
{
    std::string error;
    kvbench::TViewScore *score = kvbench::ViewScore(int(state.range(0)), error, kvbench::GenerateRealShapeScore);
    if (!score) {
        state.SkipWithError(error.c_str());
        return;
    }
    RepaintScreen(state, *score->Model, 100);
    state.counters["pages"] = double(state.range(0));
}

void RepaintDenseScore(benchmark::State &state, bool bNewZoom)
{
    std::string error;
    kvbench::TViewScore *score = kvbench::ViewScore(int(state.range(0)), error, kvbench::GenerateDenseScore);
    if (!score) {
        state.SkipWithError(error.c_str());
        return;
    }
    RepaintScreen(state, *score->Model, 100, bNewZoom);
    state.counters["pages"] = double(state.range(0));
}

void BM_repaint_dense(benchmark::State &state) { RepaintDenseScore(state, false); }

void BM_repaint_dense_newzoom(benchmark::State &state) { RepaintDenseScore(state, true); }

// N thousand digits glued into one token of one voice line.
QString GenerateLongToken(int AThousands)
{
    const int count = AThousands * 1000;
    QString token(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        token[i] = QChar(char16_t(u'1' + i % 7));
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n ") + token + QStringLiteral(" $\r\n"));
    return text;
}

void BM_repaint_longtoken(benchmark::State &state)
{
    // One line, however long: the score keeps whatever page count it comes out at.
    kvbench::TViewScore score;
    score.Text = GenerateLongToken(int(state.range(0)));
    score.Buffer = std::make_unique<TVyx4ABCBuffer>(score.Text);
    score.Model = std::make_unique<TVyx4SimpleBuffer>(score.Buffer.get(), nullptr, Playback_Compile);
    kvbench::ViewScore_SetPageRects(*score.Model);
    RepaintScreen(state, *score.Model, 100);
    state.counters["thousand_digits"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_repaint)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_repaint_newzoom)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_repaint_realshape)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_repaint_dense)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_repaint_dense_newzoom)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_repaint_longtoken)->Arg(10)->Arg(160)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return KvRunBenchmarks(argc, argv);
}
