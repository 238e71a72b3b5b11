// kv-dense-score PAGES OUT_STEM [--opening-repeat]
//
// Writes the benchmarks' dense score (bench/DenseScore.h: five folk tunes a page, a lyric
// under every note, chord names and marks; 40 bars a page) of PAGES pages to
// OUT_STEM.vyxabc, and the same music as an ABC tune to OUT_STEM.abc: the same notes and
// lengths in 1=F (K:F), the repeat of the second tune, the chord names, a lyric line
// under every line, the dynamics, articulations, breath marks, fermatas and texts, a bar
// number at the start of every line and a new page where the score starts one. The pair
// times our export against programs that read ABC (abcm2ps for the pages, abc2midi for a
// MIDI file) on one piece of music; bench/README.md gives the recipe. --opening-repeat: the
// first tune repeats its first half as the second of every page does, so the score opens
// on a repeat sign (the keystroke benchmark's score). A dash lengthens the note
// before it, as in jianpu; a mark on a dash goes to that note. Exit codes: 0 done, 1 a
// file that cannot be written, 2 usage.
#include "../bench/DenseScore.h"

#include "core/KvTextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// A jianpu note of the dense tunes (degree, octave marks, underlines, dot) in ABC under
// K:F with L:1/16, without its length.
QString KvDense_AbcPitch(const QString &AToken)
{
    const int degree = AToken.at(0).digitValue();
    int octave = 4 + int(AToken.count(u'\'')) - int(AToken.count(u','));
    // 1=F: degrees 1 to 7 are F G A B(flat by the key) c d e.
    static const char letters[] = "FGABCDE";
    if (degree >= 5)
        ++octave;
    QString name(QChar::fromLatin1(letters[degree - 1]));
    if (octave >= 5) {
        name = name.toLower();
        name += QString(octave - 5, u'\'');
    } else
        name += QString(4 - octave, u',');
    return name;
}

// The length of a token in sixteenths.
int KvDense_Sixteenths(const QString &AToken)
{
    return int(kvbench::DenseTokenLength(AToken) * 4.0 + 0.5);
}

QString KvDense_Abc(int APages, bool bOpeningRepeat)
{
    using namespace kvbench;
    static const char *const dynamics[] = {"!mp!", "!mf!", "!p!", "!f!"};
    static const char *const articulations[] = {"!accent!", "!tenuto!", "!mordent!", "!staccato!"};
    QStringList out;
    out << QStringLiteral("X:1") << QStringLiteral("T:民歌联唱") << QStringLiteral("T:（五首）")
        << QStringLiteral("C:民歌") << QStringLiteral("M:4/4") << QStringLiteral("L:1/16")
        << QStringLiteral("Q:\"中速\" 1/4=80") << QStringLiteral("%%measurenb 0") << QStringLiteral("K:F");
    int measure = 1;
    for (int page = 0; page < APages; ++page) {
        if (page > 0)
            out << QStringLiteral("%%newpage");
        for (int t = 0; t < DenseTuneCount; ++t) {
            const TDenseTune &tune = DenseTunes[t];
            const QString words = QString::fromUtf8(tune.Words);
            int sung = 0;
            QString line;
            QStringList lyric;
            for (int b = 0; b < DenseBarsPerTune; ++b, ++measure) {
                const QStringList tokens = QString::fromLatin1(tune.Bars[b]).split(u' ');
                // What goes before each token: chord names, marks, texts.
                QStringList before(tokens.size());
                auto at = [&](int AToken, const QString &AWhat) {
                    int i = AToken - 1;
                    while (i > 0 && tokens.at(i) == QStringLiteral("-"))
                        --i;
                    before[i] += AWhat;
                };
                if (b == 0 && t == 0)
                    at(1, QStringLiteral("\"^稍慢 深情地\""));
                if (b == 0 && t == 1)
                    at(1, QStringLiteral("\"^欢快地\""));
                for (int c = 0; c < 2; ++c)
                    if (const char *chord = tune.Chords[b][c])
                        at(c == 0 ? 1 : DenseTokenAtBeat(tokens, 2.0), u'"' + QString::fromLatin1(chord) + u'"');
                at(DenseTokenAtBeat(tokens, 1.0), QString::fromLatin1(articulations[(t + b) % 4]));
                if (b % 2 == 0)
                    at(1, QString::fromLatin1(dynamics[(t + b / 2) % 4]));
                if (b == DenseBarsPerTune - 1)
                    at(1, QStringLiteral("!fermata!"));
                const bool repeated = t == 1 || (bOpeningRepeat && page == 0 && t == 0);
                if (repeated && b == 0)
                    line += QStringLiteral("|: ");
                for (int i = 0; i < tokens.size(); ++i) {
                    if (tokens.at(i) == QStringLiteral("-"))
                        continue;
                    int length = KvDense_Sixteenths(tokens.at(i));
                    for (int j = i + 1; j < tokens.size() && tokens.at(j) == QStringLiteral("-"); ++j)
                        length += 4;
                    line += before.at(i) + KvDense_AbcPitch(tokens.at(i)) + QString::number(length) + u' ';
                    lyric << words.at(sung++ % words.size());
                }
                if (b % 2 == 1 && b != DenseBarsPerTune - 1)
                    line += QStringLiteral("!breath!");
                line += repeated && b == 3 ? QStringLiteral(":| ") : QStringLiteral("| ");
                if ((b + 1) % DenseBarsPerParagraph == 0) {
                    out << line.trimmed() << QStringLiteral("w:") + lyric.join(u' ');
                    line.clear();
                    lyric.clear();
                }
            }
        }
    }
    return out.join(u'\n') + u'\n';
}

bool KvDense_Write(const QString &AFileName, const QByteArray &ABytes)
{
    QFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool repeat = argc == 4 && QByteArray(argv[3]) == "--opening-repeat";
    bool ok = argc == 3 || repeat;
    const int pages = ok ? QByteArray(argv[1]).toInt(&ok) : 0;
    if (!ok || pages < 1 || pages > 1000) {
        std::fprintf(stderr, "usage: kv-dense-score PAGES OUT_STEM [--opening-repeat] (PAGES 1 to 1000, 40 bars "
                             "each)\n");
        return 2;
    }
    const QString stem = QString::fromLocal8Bit(argv[2]);
    const QString text = kvbench::GenerateDenseScoreText(pages, repeat);
    if (!KvDense_Write(stem + QStringLiteral(".vyxabc"), KvEncodeUtf16LEWithBOM(text)) ||
        !KvDense_Write(stem + QStringLiteral(".abc"), KvDense_Abc(pages, repeat).toUtf8())) {
        std::fprintf(stderr, "kv-dense-score: cannot write %s.vyxabc or .abc\n", argv[2]);
        return 1;
    }
    std::printf("%s.vyxabc\n%s.abc\n", argv[2], argv[2]);
    return 0;
}
