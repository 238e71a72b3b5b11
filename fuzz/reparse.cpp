// Fuzz target for the parse that takes over the last parse's attachment items.
//
// Input: one byte, then the score text as UTF-16LE. The byte seeds the edit made to the
// text: a line deleted, written twice, moved or swapped with another, a character put in
// or a run of characters taken out, a line's first character changed. Checks: the parse of
// the edited text given the parse before the edit holds exactly what a fresh parse of the
// edited text holds (every attachment item, its ranges and tokens, every line's type),
// and nothing crashes, leaks or reads freed items, edit after edit (the edited text is
// edited again, taking over from the parse that took over).
#include "../tests/support/AttachmentParseLines.h"
#include "FuzzChecks.h"

#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The lines of AText with their CR (the last one may have none).
std::vector<QString> SplitKeepingCR(const QString &AText)
{
    std::vector<QString> lines;
    qsizetype start = 0;
    while (start < AText.size()) {
        qsizetype end = AText.indexOf(u'\r', start);
        end = end < 0 ? AText.size() : end + 1;
        lines.push_back(AText.mid(start, end - start));
        start = end;
    }
    return lines;
}

QString JoinLines(const std::vector<QString> &ALines)
{
    QString out;
    for (const QString &l : ALines)
        out += l;
    return out;
}

struct TReparseRandom
{
    uint32_t State;
    uint32_t Next(uint32_t ABound)
    {
        State = State * 1664525u + 1013904223u;
        return ABound == 0 ? 0 : (State >> 8) % ABound;
    }
};

QString EditedText(const QString &AText, TReparseRandom &R)
{
    std::vector<QString> lines = SplitKeepingCR(AText);
    const uint32_t n = uint32_t(lines.size());
    if (n == 0)
        return QStringLiteral("\r");
    const uint32_t k = R.Next(n), j = R.Next(n);
    switch (R.Next(7)) {
    case 0:
        lines.erase(lines.begin() + k);
        break;
    case 1:
        lines.insert(lines.begin() + j, lines[k]);
        break;
    case 2:
        std::swap(lines[k], lines[j]);
        break;
    case 3: {
        const QString moved = lines[k];
        lines.erase(lines.begin() + k);
        lines.insert(lines.begin() + (j > lines.size() ? lines.size() : j), moved);
        break;
    }
    case 4: {
        QString t = JoinLines(lines);
        const qsizetype at = qsizetype(R.Next(uint32_t(t.size()) + 1));
        static const char16_t kChars[] = u"\r@,.1|\"{}[]:;/ a";
        t.insert(at, QChar(kChars[R.Next(sizeof(kChars) / sizeof(kChars[0]) - 1)]));
        return t;
    }
    case 5: {
        QString t = JoinLines(lines);
        const qsizetype at = qsizetype(R.Next(uint32_t(t.size())));
        t.remove(at, qsizetype(1 + R.Next(8)));
        return t;
    }
    default:
        if (!lines[k].isEmpty())
            lines[k][0] = lines[k][0] == u'/' ? QChar(u'a') : QChar(u'/');
        break;
    }
    return JoinLines(lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    kvfuzz::TargetName() = "reparse";
    if (Size < 1 || Size > 64 * 1024)
        return 0;
    QString text = kvfuzz::InputText(Data, Size);
    TReparseRandom random{uint32_t(Data[0]) * 2654435761u + uint32_t(text.size())};
    auto previous = std::make_unique<TVyx4ABCBuffer>(text);
    for (int round = 0; round < 3; ++round) {
        const QString edited = EditedText(text, random);
        auto taken = std::make_unique<TVyx4ABCBuffer>(edited, previous.get());
        previous.reset();
        const TVyx4ABCBuffer fresh(edited);
        const QStringList got = kvtest::AttachmentsParseLines(*taken);
        const QStringList want = kvtest::AttachmentsParseLines(fresh);
        if (got != want) {
            for (qsizetype i = 0; i < got.size() || i < want.size(); ++i) {
                const QString a = i < got.size() ? got[i] : QString(), b = i < want.size() ? want[i] : QString();
                if (a != b) {
                    std::fprintf(stderr, "record %lld: taken over [%s] fresh [%s]\n", static_cast<long long>(i),
                                 qPrintable(a), qPrintable(b));
                    break;
                }
            }
            kvfuzz::Fail("the parse that took over differs from a fresh parse");
        }
        previous = std::move(taken);
        text = edited;
    }
    return 0;
}
