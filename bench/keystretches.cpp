// How the MIDI numbers of a song of several parts grow with the number of key changes:
// every change opens a stretch of the song's time, and each note takes the key of the
// stretch it lies in. The shape, two parts joined by a brace:
//
//   key_texts/N   part 0: N notes, each after a key text, in turn 1=D and 1=E: N key
//                 changes; part 1: N notes
//
// Each reports the time per thousand key texts; the growth benchmark builds the numbers at
// N and at 4N and reports how many times the time grew (time_x4): linear work stays near
// 4, and must stay at 4.5 or less. Times are the building thread's processor time, so that
// other work on a shared machine does not show as growth.
#include "BenchMain.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

QString Generate(int ACount)
{
    QString part0, part1;
    part0.reserve(ACount * 12 + 64);
    part1.reserve(ACount * 3 + 64);
    for (int i = 0; i < ACount; ++i) {
        part0 += i % 2 ? QStringLiteral(" \"{1=E}\" 1") : QStringLiteral(" \"{1=D}\" 1");
        part1 += QStringLiteral(" 5");
        if (i % 4 == 3) {
            part0 += QStringLiteral(" |");
            part1 += QStringLiteral(" |");
        }
    }
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"),
                 QStringLiteral("\r\n") + part0 + QStringLiteral(" $\r\n") + part1 + QStringLiteral(" $\r\n"));
    text.replace(QStringLiteral("\r\n.Attachments\r\n"),
                 QStringLiteral("\r\n.Attachments\r\nBrace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 15.0, []\r\n"));
    return text;
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct TScore
{
    std::unique_ptr<TVyx4ABCBuffer> Buffer;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

TScore Compile(int ACount)
{
    TScore s;
    s.Buffer = std::make_unique<TVyx4ABCBuffer>(Generate(ACount));
    s.Model = std::make_unique<TVyx4SimpleBuffer>(s.Buffer.get(), nullptr, Playback_Compile);
    return s;
}

double NumbersOnce(TVyx4SimpleBuffer &AModel)
{
    const double start = ThreadSeconds();
    UpdateMidiNotes_AllSong(AModel);
    return ThreadSeconds() - start;
}

void BM_key_texts(benchmark::State &state)
{
    const int count = int(state.range(0));
    TScore score = Compile(count);
    if (!score.Model->SectionInfo_SongIsMultiPart(0)) {
        state.SkipWithError("the two lines are not parts of one song");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        seconds = NumbersOnce(*score.Model);
        state.SetIterationTime(seconds);
    }
    state.counters["items"] = count;
    state.counters["ms_per_1k_items"] = seconds * 1e3 / (count / 1000.0);
}

BENCHMARK(BM_key_texts)->Arg(2000)->Arg(8000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The growth from N to 4N key texts: the best of a few builds of each, so that a stray
// pause of the machine does not count as growth.
void BM_growth_key_texts(benchmark::State &state)
{
    const int count = int(state.range(0));
    TScore small = Compile(count);
    TScore large = Compile(4 * count);
    double timeX4 = 0.0;
    for (auto _ : state) {
        double a = 1e30, b = 1e30;
        for (int run = 0; run < 3; ++run) {
            a = std::min(a, NumbersOnce(*small.Model));
            b = std::min(b, NumbersOnce(*large.Model));
        }
        timeX4 = b / a;
        state.SetIterationTime(a + b);
    }
    state.counters["time_x4"] = timeX4;
}

BENCHMARK(BM_growth_key_texts)->Arg(2000)->Arg(16000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
