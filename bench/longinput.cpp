// How the compile (the parse of the score text and every build step of the score model)
// grows with three shapes of long input that once cost the square of their length:
//
//   long_token/N      one voice token of N glued digits, each a note (no blank, no "/")
//   noteless_line/N   one voice line of N barlines and no note
//   lyric_lines/N     N lyric lines, each opening a verse of its own over a short voice,
//                     the verse numbers 1 to 8 in turn: the verses of a number stack on
//                     the same notes
//
// Each reports the time per thousand items and the heap the parsed text and the model
// hold once built, per item. Times are the compiling thread's processor time, so that
// other work on a shared machine does not show as growth. The growth benchmarks compile a shape at N and at 4N and
// report how many times the time and the memory grew (time_x4, memory_x4): linear work
// stays near 4, and must stay at 4.5 or less.
#include "BenchMain.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QString>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <thread>

namespace {

enum TShape { shLongToken, shNotelessLine, shLyricLines };

QString WithVoiceAndWords(const QString &AVoice, const QString &AWords)
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
    if (!AWords.isEmpty())
        text.replace(QStringLiteral("\r\n.Words\r\n"), QStringLiteral("\r\n.Words\r\n") + AWords);
    return text;
}

QString Generate(TShape AShape, int ACount)
{
    switch (AShape) {
    case shLongToken: {
        QString token(ACount, Qt::Uninitialized);
        for (int i = 0; i < ACount; ++i)
            token[i] = QChar(char16_t(u'1' + i % 7));
        return WithVoiceAndWords(QLatin1Char(' ') + token + QStringLiteral(" $"), QString());
    }
    case shNotelessLine: {
        QString line;
        line.reserve(2 * ACount + 4);
        for (int i = 0; i < ACount; ++i)
            line += QStringLiteral(" |");
        return WithVoiceAndWords(line + QStringLiteral(" $"), QString());
    }
    case shLyricLines: {
        QString voice;
        for (int bar = 0; bar < 32; ++bar)
            voice += QStringLiteral(" 1 2 3 4 |");
        QString words;
        words.reserve(ACount * 16);
        for (int i = 0; i < ACount; ++i)
            words += QStringLiteral("W%1:\u5929 \u5730 \u4eba\r\n").arg(i % 8 + 1);
        return WithVoiceAndWords(voice + QStringLiteral(" $"), words);
    }
    }
    return QString();
}

// The heap bytes in use (see compile.cpp): the difference around a compile is what the
// parsed text and the model hold.
double HeapBytesInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

struct TCompileCost
{
    double Seconds = 0.0;
    double Bytes = 0.0;
    int32_t Symbols = 0;
};

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

TCompileCost CompileOnThisThread(const QString &AText)
{
    TCompileCost cost;
    malloc_trim(0);
    const double before = HeapBytesInUse();
    const double start = ThreadSeconds();
    auto buffer = std::make_unique<TVyx4ABCBuffer>(AText);
    auto model = std::make_unique<TVyx4SimpleBuffer>(buffer.get(), nullptr, Playback_Compile);
    cost.Seconds = ThreadSeconds() - start;
    cost.Bytes = HeapBytesInUse() - before;
    cost.Symbols = model->Basic_GetCount() + model->Attach_GetCount();
    model.reset();
    buffer.reset();
    return cost;
}

// The time on this thread, the memory from a second compile on a thread of its own: the
// parse records' pools keep released blocks per thread for the next parse, so a compile
// after another takes some of its records from memory already counted as in use, a fixed
// amount that made a small input look smaller. A fresh thread starts with empty pools and
// frees them when it ends. (Its time is not taken: a new thread's first allocations set up
// an allocator arena of their own, whose cost varies from run to run.)
TCompileCost CompileOnce(const QString &AText)
{
    TCompileCost cost = CompileOnThisThread(AText);
    std::thread([&cost, &AText] { cost.Bytes = CompileOnThisThread(AText).Bytes; }).join();
    return cost;
}

void RunShape(benchmark::State &state, TShape AShape)
{
    const int count = int(state.range(0));
    const QString text = Generate(AShape, count);
    TCompileCost cost;
    for (auto _ : state) {
        cost = CompileOnce(text);
        state.SetIterationTime(cost.Seconds);
    }
    state.counters["items"] = count;
    state.counters["symbols"] = cost.Symbols;
    state.counters["ms_per_1k_items"] = cost.Seconds * 1e3 / (count / 1000.0);
    state.counters["bytes_per_item"] = cost.Bytes / count;
}

void BM_long_token(benchmark::State &state) { RunShape(state, shLongToken); }
void BM_noteless_line(benchmark::State &state) { RunShape(state, shNotelessLine); }
void BM_lyric_lines(benchmark::State &state) { RunShape(state, shLyricLines); }

BENCHMARK(BM_long_token)->Arg(10000)->Arg(40000)->Arg(160000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_noteless_line)->Arg(10000)->Arg(40000)->Arg(160000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lyric_lines)->Arg(2000)->Arg(8000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The growth from N to 4N items: the best of a few compiles of each, so that a stray
// pause of the machine does not count as growth.
void RunGrowth(benchmark::State &state, TShape AShape)
{
    const int count = int(state.range(0));
    const QString small = Generate(AShape, count);
    const QString large = Generate(AShape, 4 * count);
    double timeX4 = 0.0, memoryX4 = 0.0;
    for (auto _ : state) {
        TCompileCost a, b;
        a.Seconds = b.Seconds = 1e30;
        for (int run = 0; run < 3; ++run) {
            const TCompileCost x = CompileOnce(small);
            const TCompileCost y = CompileOnce(large);
            a.Seconds = std::min(a.Seconds, x.Seconds);
            b.Seconds = std::min(b.Seconds, y.Seconds);
            a.Bytes = x.Bytes;
            b.Bytes = y.Bytes;
        }
        timeX4 = b.Seconds / a.Seconds;
        memoryX4 = b.Bytes / a.Bytes;
        state.SetIterationTime(a.Seconds + b.Seconds);
    }
    state.counters["time_x4"] = timeX4;
    state.counters["memory_x4"] = memoryX4;
}

void BM_growth_long_token(benchmark::State &state) { RunGrowth(state, shLongToken); }
void BM_growth_noteless_line(benchmark::State &state) { RunGrowth(state, shNotelessLine); }
void BM_growth_lyric_lines(benchmark::State &state) { RunGrowth(state, shLyricLines); }

BENCHMARK(BM_growth_long_token)->Arg(40000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_growth_noteless_line)->Arg(40000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_growth_lyric_lines)->Arg(8000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
