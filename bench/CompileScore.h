// The score the compile benchmark generates, shared by the benchmarks that need a large
// laid-out score: one part under a title block, eight lines a page (four paragraphs of two
// lines each, broken by width, the last one ending the page with a page break), sixteenths
// to whole notes with dots, slurs, ties, triplets and articulations, two verses of Chinese
// lyrics and a few attachments a page.
#pragma once

#include <QString>
#include <QStringList>

namespace kvbench {

// Bars of 4/4, each four quarters long.
const char *const CompileBars[] = {
    "1 2 3 4",
    "(5_ 6_) 5 {DunYin}3 2",
    "1. 2_ 3 -",
    "{(3}1_ 2_ 3_) 4__ 5__ 6_ (5 5)",
    "6 - - -",
    "3_. 2__ 1 {ZhongYin}2 3",
    "5__ 6__ 5__ 3__ 2 1_ 2_ 3",
    "(1' 7 6) 5",
};
constexpr int CompileBarCount = int(sizeof(CompileBars) / sizeof(CompileBars[0]));
constexpr int CompileParagraphsPerPage = 4;
constexpr int CompileBarsPerParagraph = 6;
constexpr int CompileBarsPerPage = CompileParagraphsPerPage * CompileBarsPerParagraph;

const char *const CompileWords = "天地人和春夏秋冬山水云月风花雪雨江河日星";

inline QString CompileVerse(int ACount, int AShift)
{
    const QString chars = QString::fromUtf8(CompileWords);
    QStringList words;
    for (int i = 0; i < ACount; ++i)
        words << chars.at((i * 7 + AShift) % chars.size());
    return words.join(u' ');
}

inline QString GenerateScore(int APages)
{
    QString voice;
    QStringList attachments;
    int bar = 0;
    int notes = 0;
    for (int page = 0; page < APages; ++page) {
        for (int p = 0; p < CompileParagraphsPerPage; ++p) {
            for (int b = 0; b < CompileBarsPerParagraph; ++b, ++bar) {
                // The bars repeat with the page, so that every page holds the same notes
                // and a score of 4N pages holds exactly four times the content of one of
                // N: the size benchmarks compare the model's cost, not the generator's.
                const int inPage = bar % CompileBarsPerPage;
                const QString text = QString::fromLatin1(CompileBars[(inPage * 5 + inPage / 6) % CompileBarCount]);
                voice += text + QStringLiteral(" | ");
                for (const QString &token : text.split(u' '))
                    notes += token != QStringLiteral("-") ? 1 : 0;
            }
            const bool pageEnd = p == CompileParagraphsPerPage - 1;
            voice += pageEnd ? QStringLiteral("$(True,0.00,1.00,True)\r\n") : QStringLiteral("$(True)\r\n");
        }
        // A few attachments a page: a text over the page's first bar, a dynamic mark on
        // its ninth.
        const int first = page * CompileParagraphsPerPage * CompileBarsPerParagraph + 1;
        attachments
            << QStringLiteral("Text@%1,1(0.00,-3.00) = AttachText1, 渐慢, {}, [], $FF000000, True, False").arg(first);
        attachments
            << QStringLiteral("Dynamic@%1,2(-2.50,0.50) = 15.00, False, False, False, $FF000000, True").arg(first + 8);
    }
    QStringList lines;
    lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
    lines << QStringLiteral(".Options") << QStringLiteral(".Fonts");
    lines << QStringLiteral(".Title") << QStringLiteral("Title = 春江") << QStringLiteral("KeyAndMeters = {1=D,4/4}")
          << QStringLiteral("Expression = {J=90} 中速");
    lines << QStringLiteral(".Voice") << voice;
    lines << QStringLiteral(".Words") << QStringLiteral("W1:") << CompileVerse(notes, 0) << QStringLiteral("W2:")
          << CompileVerse(notes, 3);
    lines << QStringLiteral(".Attachments") << attachments;
    lines << QStringLiteral(".Page");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The multi-part score: systems of three parts, each part one paragraph of three bars
// joined by a brace, lyrics under the first part, and auto-aligned branches on the second
// part of the first two systems of each page; a page break after the page's last system.
constexpr int CompileMultipartSystemsPerPage = 3;
constexpr int CompileMultipartBarsPerPart = 3;

inline QString GenerateMultipartScore(int APages)
{
    QString voice;
    QStringList attachments, words;
    int bar = 0;
    int measure = 1; // 1-based, as the anchors count them
    for (int page = 0; page < APages; ++page) {
        for (int sys = 0; sys < CompileMultipartSystemsPerPage; ++sys) {
            const int systemBar = bar;
            for (int part = 0; part < 3; ++part) {
                int notes = 0;
                const int first = measure;
                for (int b = 0; b < CompileMultipartBarsPerPart; ++b, ++measure) {
                    const QString text = QString::fromLatin1(
                        CompileBars[((systemBar + b) * 5 + part * 3 + (systemBar + b) / 7) % CompileBarCount]);
                    voice += text + QStringLiteral(" | ");
                    for (const QString &token : text.split(u' '))
                        notes += token != QStringLiteral("-") ? 1 : 0;
                }
                const bool pageEnd = sys == CompileMultipartSystemsPerPage - 1 && part == 2;
                voice += pageEnd ? QStringLiteral("$(False,0.00,1.00,True)\r\n") : QStringLiteral("$\r\n");
                if (part == 0) {
                    words << QStringLiteral("W1@%1,1:").arg(first) << CompileVerse(notes, first);
                    attachments << QStringLiteral("Brace@%1,1(-1.00,-1.00) = ZhiKuoHao, Left, 40.0, []").arg(first);
                }
                if (part == 1 && sys < 2)
                    attachments << QStringLiteral("Branch@%1,1(0.00,-4.00) = True, 4, 4, 0, {1_ 2_ 3 4 5 | 6 - 5 3}, "
                                                  "{}, {}, [UD], False")
                                       .arg(first);
            }
            bar += CompileMultipartBarsPerPart;
        }
    }
    QStringList lines;
    lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
    lines << QStringLiteral(".Options") << QStringLiteral(".Fonts");
    lines << QStringLiteral(".Title") << QStringLiteral("Title = 春江") << QStringLiteral("KeyAndMeters = {1=D,4/4}")
          << QStringLiteral("Expression = {J=90} 中速");
    lines << QStringLiteral(".Voice") << voice;
    lines << QStringLiteral(".Words") << words;
    lines << QStringLiteral(".Attachments") << attachments;
    lines << QStringLiteral(".Page");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace kvbench
