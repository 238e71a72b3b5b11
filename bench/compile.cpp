// How long a whole compile takes for a long score: the parsed document and then the
// score model built from it, as the editor does after every edit; and the model build
// alone on a document parsed once. Each build step that joins the program adds to the
// second figure, which must stay linear in the length of the score.
//
// The score is generated: 2000 bars of melody on 250 voice lines, a paragraph every
// four lines.
#include "BenchMain.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

QString GenerateScore()
{
    static const char *const Bars[] = {"1 2 3 4", "5_ 6_ 5 3 2", "1' 6 5 -", "3 5 6_ 1'_ 5", "6, 1 2 3"};
    QString voice;
    for (int bar = 0; bar < 2000; ++bar) {
        voice += QString::fromLatin1(Bars[(bar * 3 + bar / 5) % 5]);
        voice += QStringLiteral(" | ");
        if (bar % 8 == 7)
            voice += (bar % 32 == 31) ? QStringLiteral("$\r\n") : QStringLiteral("\r\n");
    }
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + voice + QStringLiteral(" $\r\n"));
    return text;
}

const QString &Score()
{
    static const QString score = GenerateScore();
    return score;
}

void BM_CompileScore(benchmark::State &state)
{
    const QString &text = Score();
    for (auto _ : state) {
        TVyx4ABCBuffer buffer(text);
        TVyx4SimpleBuffer model(&buffer);
        benchmark::DoNotOptimize(model.Basic_GetCount());
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_CompileScore)->Unit(benchmark::kMillisecond);

void BM_BuildModel(benchmark::State &state)
{
    TVyx4ABCBuffer buffer(Score());
    int32_t symbols = 0;
    for (auto _ : state) {
        TVyx4SimpleBuffer model(&buffer);
        symbols = model.Basic_GetCount();
        benchmark::DoNotOptimize(symbols);
    }
    state.counters["symbols"] = double(symbols);
}
BENCHMARK(BM_BuildModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
