// How long the model build takes for a long score with two lyric verses, one syllable
// on every note: the verses become a symbol per note, layout widens the room between
// colliding lyrics and hangs them in their rows. Set beside the same score without
// verses, the difference is the lyrics' share, which must stay linear in the length of
// the score (every lyric finds its next note by index, never by a pass over the score).
//
// The score is generated: 2000 bars of melody on 250 voice lines, a paragraph every four
// lines; the second verse starts at the second measure, relative to the first verse.
#include "BenchMain.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString GenerateScore(int ABars, bool bWithVerses)
{
    static const char *const Bars[] = {"1 2 3 4", "5_ 6_ 5 3 2", "1' 6 5 -", "3 5 6_ 1'_ 5", "6, 1 2 3"};
    static const char16_t Syllables[] = u"天地人和春夏秋冬山水花月风雨云雪";
    QString voice, verse;
    int syllable = 0;
    for (int bar = 0; bar < ABars; ++bar) {
        const QString notes = QString::fromLatin1(Bars[(bar * 3 + bar / 5) % 5]);
        voice += notes + QStringLiteral(" | ");
        for (QChar c : notes)
            if (c.isDigit() && c != u'0') {
                verse += QChar(Syllables[syllable++ % 16]);
                verse += u' ';
            }
        if (bar % 8 == 7) {
            voice += (bar % 32 == 31) ? QStringLiteral("$\r\n") : QStringLiteral("\r\n");
            verse += QStringLiteral("\r\n");
        }
    }
    if (!verse.endsWith(QStringLiteral("\r\n")))
        verse += QStringLiteral("\r\n");
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + voice + QStringLiteral(" $\r\n"));
    if (bWithVerses)
        text.replace(QStringLiteral("\r\n.Words\r\n"),
                     QStringLiteral("\r\n.Words\r\nW1:\r\n") + verse + QStringLiteral("W2@2,1:\r\n") + verse);
    return text;
}

void BM_BuildModelWithVerses(benchmark::State &state)
{
    TVyx4ABCBuffer buffer(GenerateScore(int(state.range(0)), state.range(1) != 0));
    int32_t lyrics = 0;
    for (auto _ : state) {
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        lyrics = model.Attach_GetCount();
        benchmark::DoNotOptimize(lyrics);
    }
    state.counters["attachSymbols"] = double(lyrics);
}
BENCHMARK(BM_BuildModelWithVerses)
    ->ArgsProduct({{500, 1000, 2000}, {0, 1}})
    ->ArgNames({"bars", "verses"})
    ->Unit(benchmark::kMillisecond);

// A verse of one long word under the first note: N letters; N opening braces, "la" and N
// closing ones (the braces but the first are letters of the word); or N letters each with
// an underline. The word's box, its centre and the box of every underlined letter come
// from layouts of the whole word, so the time must grow as N, not as its square (at N and
// 4N: four times, not sixteen). Each run's word ends in a letter of its own, so that no
// measure of an earlier run is found in the caches.
QString GenerateLongWordScore(int N, int AKind, int ARun)
{
    const QChar own(u'b' + ARun % 24);
    QString word;
    switch (AKind) {
    case 0: word = QString(N, u'a') + own; break;
    case 1: word = QString(N, u'{') + QStringLiteral("la") + own + QString(N, u'}'); break;
    default:
        word = QStringLiteral("{");
        for (int i = 0; i < N; ++i)
            word += QStringLiteral("a_");
        word += own;
        word += u'}';
        break;
    }
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n1 2 3 4 | $\r\n"));
    text.replace(QStringLiteral("\r\n.Words\r\n"), QStringLiteral("\r\n.Words\r\nW1:\r\n") + word + QStringLiteral("\r\n"));
    return text;
}

void BM_BuildModelWithALongLyricWord(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int kind = int(state.range(1));
    int32_t lyrics = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto buffer = std::make_unique<TVyx4ABCBuffer>(GenerateLongWordScore(n, kind, run++));
        state.ResumeTiming();
        TVyx4SimpleBuffer model(buffer.get(), nullptr, Playback_Compile);
        lyrics = model.Attach_GetCount();
        benchmark::DoNotOptimize(lyrics);
    }
    state.counters["attachSymbols"] = double(lyrics);
}
BENCHMARK(BM_BuildModelWithALongLyricWord)
    ->ArgsProduct({{5000, 20000}, {0, 1, 2}})
    ->ArgNames({"N", "kind"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks(argc, argv); }
