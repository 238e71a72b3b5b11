// What an export of the dense score costs once the score is compiled (the compile has
// benchmarks of its own):
//
//   export_pdf_dense/N   every page of the dense score of N pages printed to a PDF file,
//                        as 输出到PDF does; the counter "KB/page" is the file's size a page
//                        (a dense page should stay within 100 KB)
//   export_midi_dense/N  the first song's events built and written as a Standard MIDI
//                        File, as the MIDI export does
//   text_to_midi_dense/pages:N/song_only:S
//                        the score text read, compiled, its song built and written as a
//                        MIDI file: S 0 the whole build, S 1 the song-only build kv-export
//                        makes for a MIDI file alone
//
// README.md ("Export against other programs") times the whole process, compile
// included, against programs that typeset and play ABC.
#include "BenchMain.h"
#include "DenseScore.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/midi/MidiDevices.h"
#include "platform/print/PdfPrintTarget.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

struct TExportScore
{
    explicit TExportScore(int APages) : Buffer(kvbench::GenerateDenseScore(APages)), Model(&Buffer) {}
    TVyx4ABCBuffer Buffer;
    TVyx4SimpleBuffer Model;
};

void BM_export_pdf_dense(benchmark::State &state)
{
    TExportScore score(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dense.pdf"));
    const int32_t pages = score.Model.GetPagesCount();
    for (auto _ : state) {
        plat::print::PdfPrintTarget target(file);
        if (!score.Model.Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, pages), QStringLiteral("dense"))) {
            state.SkipWithError("the PDF was not written");
            return;
        }
    }
    state.counters["pages"] = pages;
    state.counters["KB/page"] = double(QFileInfo(file).size()) / 1024.0 / std::max(1, pages);
}
BENCHMARK(BM_export_pdf_dense)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_export_midi_dense(benchmark::State &state)
{
    TExportScore score(int(state.range(0)));
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    qint64 bytes = 0;
    for (auto _ : state) {
        TMidiBuffer buffer;
        bool built = false;
        {
            const TVyx4Melody::TBuildInto into(*Melody(), buffer);
            built = Melody_MakeBuffer_FromSongOfCaret(score.Model);
        }
        if (!built) {
            state.SkipWithError("the song was not built");
            break;
        }
        buffer.Update();
        bytes = buffer.ToStandardMidiFile().size();
        benchmark::DoNotOptimize(bytes);
    }
    Melody().reset();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_export_midi_dense)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// The MIDI export from the score text: read, compile and build the song, then write the
// file, as kv-export does for a MIDI file alone. The scope is the second argument: 0 the
// whole build (pages and all), 1 the song-only build, which leaves out the outlines of the
// marks the song does not read.
void BM_text_to_midi_dense(benchmark::State &state)
{
    const QString text = kvbench::GenerateDenseScore(int(state.range(0)));
    const TVyx4BuildScope scope = state.range(1) != 0 ? TVyx4BuildScope::Song : TVyx4BuildScope::Whole;
    plat::winmm::MidiBackends_Install({});
    Melody() = std::make_unique<TVyx4Melody>();
    qint64 bytes = 0;
    bool bLeftOut = false;
    for (auto _ : state) {
        TVyx4ABCBuffer parsed(text);
        TVyx4SimpleBuffer model(&parsed, nullptr, Playback_Compile, scope);
        bLeftOut = model.SongOnlyOutlinesLeftOut();
        TMidiBuffer buffer;
        bool built = false;
        {
            const TVyx4Melody::TBuildInto into(*Melody(), buffer);
            built = Melody_MakeBuffer_FromSongOfCaret(model);
        }
        if (!built) {
            state.SkipWithError("the song was not built");
            break;
        }
        buffer.Update();
        bytes = buffer.ToStandardMidiFile().size();
        benchmark::DoNotOptimize(bytes);
    }
    Melody().reset();
    state.counters["bytes"] = double(bytes);
    state.counters["outlines left out"] = bLeftOut ? 1.0 : 0.0;
}
BENCHMARK(BM_text_to_midi_dense)
    ->ArgsProduct({{5, 20}, {0, 1}})
    ->ArgNames({"pages", "song_only"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return KvRunBenchmarks(argc, argv);
}
