// How much the first compile of a process costs beyond a warm one. The window opens on
// a document by compiling it once, with every cache of text outlines, shaped texts and
// font faces of the process still empty; each later compile finds them filled. A first
// compile can only be had once per process, so each iteration of first_compile runs this
// program again (--first-compile-child GENERATOR PAGES [again]): the child starts as the
// program does (the application, the default options and note styles, the music font),
// times one compile of the score (with "again", the second one) and prints the nanoseconds
// and the page faults the compile took. The parent reports the time as manual time and
// the faults as a counter: memory the process touches for the first time costs a fault per
// page, which on some machines (virtual ones) is most of a first compile's time. Under a
// profiler, the child with and without "again" shows what the first compile does beyond a
// warm one (the compile runs in CompileCost).
//
// Which start a child measures is the store of font faces' facts (GpFaceStore: glyph
// outlines and the fast shaping road's facts, kept across processes) it finds. The usual
// start comes after an earlier one: the parent makes a store folder of its own, runs one
// child untimed to fill it and times children that find it filled. The first start on a
// machine (or after the fonts changed) finds none: each of those children gets a new empty
// folder. The parent names the folder in KELVORA_FACE_STORE and keeps the user's store out
// of its own process; a child run by hand uses the user's store as the program does.
//
//   first_compile_dense/N  the first compile of the dense score of N pages in a fresh
//                          process (parse and build), the store filled by an earlier start
//   first_compile_dense_nostore/N  the same in a process that finds the store empty
//   warm_compile_dense/N   the same score compiled again in a process that compiled it once
//   first_compile/N, warm_compile/N  the same for the compile benchmark's score
//   counter page_faults: the faults of the compile timed (minor and major)
//
// Goal: first_compile_dense/20 no more than a quarter above warm_compile_dense/20.
#include "BenchMain.h"
#include "CompileScore.h"
#include "DenseScore.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

using TGenerator = QString (*)(int APages);

TGenerator GeneratorNamed(const char *AName)
{
    return std::strcmp(AName, "dense") == 0 ? &kvbench::GenerateDenseScore : &kvbench::GenerateScore;
}

struct TCompileCost
{
    double Nanoseconds = 0.0;
    long PageFaults = 0;
};

long PageFaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The parse and the build of AText; freeing them is left out.
TCompileCost CompileCost(const QString &AText)
{
    const long faults = PageFaultsSoFar();
    const auto start = std::chrono::steady_clock::now();
    auto buffer = std::make_unique<TVyx4ABCBuffer>(AText);
    auto model = std::make_unique<TVyx4SimpleBuffer>(buffer.get(), nullptr, Playback_Compile);
    benchmark::DoNotOptimize(model->Basic_GetCount());
    const auto end = std::chrono::steady_clock::now();
    return {double(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()),
            PageFaultsSoFar() - faults};
}

// The child: the start of the program up to its first compile, then that compile.
int RunFirstCompileChild(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The window has read its options before it opens a document.
    (void)ApplicationOptions();
    DocOptions().DestGraphics_Now = plat::gp::GpGraphics::measuringOnly();
    PureNoteStyle_SetupAll();
    MusicFont_Create();
    const QString text = GeneratorNamed(argv[2])(std::atoi(argv[3]));
    // "again": the compile timed is the second one (for profiling both the same way).
    if (argc > 4 && std::strcmp(argv[4], "again") == 0)
        CompileCost(text);
    const TCompileCost cost = CompileCost(text);
    std::printf("%.0f %ld\n", cost.Nanoseconds, cost.PageFaults);
    return 0;
}

// A child's first compile with the store of font faces in AStore: its nanoseconds and
// page faults; false when it did not report them.
bool RunChild(const char *AGenerator, const QString &APages, const QString &AStore, double &ANs, double &AFaults)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVORA_FACE_STORE"), AStore);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--first-compile-child"), QString::fromLatin1(AGenerator), APages});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    bool okNs = false, okFaults = false;
    if (fields.size() == 2) {
        ANs = fields[0].toDouble(&okNs);
        AFaults = fields[1].toDouble(&okFaults);
    }
    return okNs && okFaults;
}

// bStoreFilled: the children find the store an earlier start filled; otherwise each finds
// an empty one.
void BM_first_compile(benchmark::State &state, const char *AGenerator, bool bStoreFilled)
{
    const QString pages = QString::number(state.range(0));
    double faults = 0.0;
    QTemporaryDir store;
    double ns = 0.0, childFaults = 0.0;
    if (!store.isValid() || (bStoreFilled && !RunChild(AGenerator, pages, store.path(), ns, childFaults))) {
        state.SkipWithError("the store of font faces could not be filled");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir empty;
        const QString folder = bStoreFilled ? store.path() : empty.path();
        if (folder.isEmpty() || !RunChild(AGenerator, pages, folder, ns, childFaults)) {
            state.SkipWithError("the child process did not report its compile");
            return;
        }
        faults += childFaults;
        state.SetIterationTime(ns / 1e9);
    }
    state.counters["pages"] = double(state.range(0));
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

void BM_warm_compile(benchmark::State &state, const char *AGenerator)
{
    const QString text = GeneratorNamed(AGenerator)(int(state.range(0)));
    CompileCost(text);
    double faults = 0.0;
    for (auto _ : state) {
        const TCompileCost cost = CompileCost(text);
        faults += double(cost.PageFaults);
        state.SetIterationTime(cost.Nanoseconds / 1e9);
    }
    state.counters["pages"] = double(state.range(0));
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_first_compile, dense, "dense", true)
    ->Name("first_compile_dense")
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_compile, dense_nostore, "dense", false)
    ->Name("first_compile_dense_nostore")
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_warm_compile, dense, "dense")
    ->Name("warm_compile_dense")
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_compile, plain, "plain", true)
    ->Name("first_compile")
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_warm_compile, plain, "plain")
    ->Name("warm_compile")
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--first-compile-child") == 0)
        return RunFirstCompileChild(argc, argv);
    // The parent's own compiles neither read nor write the user's store.
    qputenv("KELVORA_FACE_STORE", "");
    return KvRunBenchmarks(argc, argv);
}
