// How long building the parsed document takes for a long score, next to the time to
// merely copy its text. The whole text is parsed again on every change of a document,
// so this is the floor under every edit's response time.
//
// The score is generated: about 20 pages, 2000 bars of melody over 250 voice lines, a
// verse of lyrics with one syllable per note, options, fonts, title, attachments and page
// items, and a few comments; about 40 000 characters.
#include "DenseScore.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <benchmark/benchmark.h>

namespace {

// The whole score, or without its melody or its lyrics, to see what each costs.
QString GenerateScore(bool bWithVoice = true, bool bWithWords = true)
{
    static const char *const Bars[] = {"1 2 3 4", "5_ 6_ 5 3 2", "1' 6 5 -", "3 5 6_ 1'_ 5",
                                       "2 3 5 3_ 2_", "1 - - -", "6, 1 2 3", "5 3 2 1"};
    static const char16_t Syllables[] = u"天地人和春夏秋冬山水花月风雨云雪";
    QString s;
    s += QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************\r\n\r\n");
    s += QStringLiteral(".Options\r\nPaper = 210, 297, 20, 20, 15, 15\r\nDigit = 4.2\r\n\r\n");
    s += QStringLiteral(".Fonts\r\nTitle = 黑体, 7.00, [B]\r\nLyric = 宋体, 3.50\r\n\r\n");
    s += QStringLiteral(".Title\r\nTitle = 长歌\r\nKeyAndMeters = {1=D} {4/4}\r\nExpression = 中速 {J=96}\r\n\r\n");
    s += QStringLiteral(".Voice\r\n");
    QString lyrics;
    int syllable = 0;
    const int barsPerLine = 8;
    for (int bar = 0; bar < 2000; ++bar) {
        const QString notes = QString::fromLatin1(Bars[(bar * 7 + bar / 8) % 8]);
        s += notes;
        s += (bar % barsPerLine == barsPerLine - 1) ? QStringLiteral(" |") : QStringLiteral(" | ");
        int noteCount = 0;
        for (QChar c : notes)
            if (c.isDigit() && c != u'0')
                ++noteCount;
        for (int n = 0; n < noteCount; ++n) {
            lyrics += QChar(Syllables[syllable++ % 16]);
            lyrics += u' ';
        }
        if (bar % barsPerLine == barsPerLine - 1) {
            s += (bar % 32 == 31) ? QStringLiteral(" $\r\n") : QStringLiteral("\r\n");
            lyrics += QStringLiteral("\r\n");
        }
        if (bar % 200 == 199)
            s += QStringLiteral("// rehearsal mark\r\n");
    }
    s += QStringLiteral(" $\r\n\r\n");
    if (!bWithVoice)
        s = s.left(s.indexOf(QStringLiteral(".Voice\r\n")));
    if (bWithWords)
        s += QStringLiteral(".Words\r\nW1:\r\n") + lyrics + QStringLiteral("\r\n");
    s += QStringLiteral(".Attachments\r\n");
    for (int i = 0; i < 40; ++i)
        s += QStringLiteral("Text@") + QString::number(i * 50 + 1) + QStringLiteral(",1(-2.50,0.00) = AttachText1, rit.\r\n");
    s += QStringLiteral("\r\n.Page\r\nMemo@1,20.00,30.00 = 50, Memo1, AlignLeft, False, 作曲\r\n");
    return s;
}

const QString &Score()
{
    static const QString score = GenerateScore();
    return score;
}

void BM_ParseScore(benchmark::State &state)
{
    const QString &text = Score();
    for (auto _ : state) {
        TVyx4ABCBuffer buffer(text);
        benchmark::DoNotOptimize(buffer.LineTypeArray.data());
    }
    state.counters["chars"] = double(text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ParseScore)->Unit(benchmark::kMillisecond);

// The same score without its lyrics, and without its melody: the two long sections,
// each on its own.
void ParsePart(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        TVyx4ABCBuffer buffer(text);
        benchmark::DoNotOptimize(buffer.LineTypeArray.data());
    }
    state.counters["chars"] = double(text.size());
}

void BM_ParseScore_VoiceOnly(benchmark::State &state)
{
    static const QString text = GenerateScore(true, false);
    ParsePart(state, text);
}
BENCHMARK(BM_ParseScore_VoiceOnly)->Unit(benchmark::kMillisecond);

void BM_ParseScore_WordsOnly(benchmark::State &state)
{
    static const QString text = GenerateScore(false, true);
    ParsePart(state, text);
}
BENCHMARK(BM_ParseScore_WordsOnly)->Unit(benchmark::kMillisecond);

// The item lines of the ".Attachments" section of a dense score (chord names, bar
// numbers, marks and texts: about 130 a page, 20 pages), each read as the parse reads
// it. Every compile reads them all; the time per line is the figure.
void BM_ParseAttachmentItems(benchmark::State &state)
{
    static const QString text = kvbench::GenerateDenseScore(20);
    static const TArrayOfTQvRange lines = [] {
        const TVyx4ABCBuffer buffer(text);
        TArrayOfTQvRange items;
        for (size_t i = 0; i < buffer.LineTypeArray.size(); ++i)
            if (buffer.LineTypeArray[i] == altSectionAttachments_Item)
                items.push_back(buffer.LineRangeArray[i]);
        return items;
    }();
    for (auto _ : state) {
        for (const TQvRange &line : lines) {
            TrecVyx4SectiontItemWithParseInfo_Attachments item;
            int32_t end = -1;
            benchmark::DoNotOptimize(ABC_ParseAttachmentsItem(text, line, item, end));
            item.Value.MyDispose();
        }
    }
    state.counters["lines"] = double(lines.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}
BENCHMARK(BM_ParseAttachmentItems)->Unit(benchmark::kMillisecond);

void BM_CopyText(benchmark::State &state)
{
    const QString &text = Score();
    for (auto _ : state) {
        QString copy(text.constData(), text.size()); // a deep copy, not a shared one
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["chars"] = double(text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
