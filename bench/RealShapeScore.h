// A score of the shape real tunes have, for the benchmarks of what a user waits on
// (typing, repainting, compiling, playing): a folk tune in 4/4 with a verse of lyrics,
// repeats with first and second endings, and about a hundred attachments a page, most of
// them chord names (two a bar), the others bar numbers, breath marks, dynamics and texts.
// The tune is repeated page by page, each page ending with a page break, so that a score
// of N pages holds N times one page's content and compiles to exactly N pages.
//
//   kvbench::GenerateRealShapeScore(APages)   the score text
//   kvbench::RealShapeAttachmentsPerPage      the attachments each page holds
#pragma once

#include <QString>
#include <QStringList>

namespace kvbench {

// One bar of the tune: its notes (space-separated, one token a note or a dash) and the
// 1-based note of the bar that sounds on its third beat, where its second chord goes.
struct TRealShapeBar
{
    const char *Notes;
    int ThirdBeatNote;
    const char *Chord1;
    const char *Chord2;
};

// Six bars a paragraph, four paragraphs a page.
const TRealShapeBar RealShapeBars[] = {
    {"3 3_ 5_ 6_ 1'_ 1'_ 6_", 6, "C", "Am"},
    {"5 5_ 6_ 5 -", 4, "F", "C"},
    {"3 3_ 5_ 6_ 1'_ 1'_ 6_", 6, "C", "Am"},
    {"5 5_ 6_ 5 -", 4, "Dm", "G7"},
    {"5 5 5 3_ 5_", 4, "C", "Em"},
    {"6 6 5 -", 3, "F", "C"},
    {"3 2_ 3_ 5 (3_ 2_)", 5, "Am", "Em"},
    {"1 1_ 2_ 1 -", 4, "F", "C"},
    {"3_ 2_ 1_ 3_ 2 -", 5, "Dm", "G"},
    {"{DunYin}3 5_ 3_ 2 1_ 6,_", 4, "C", "Am"},
    {"5, 6,_ 1_ 2 3_ 5_", 4, "Dm", "G7"},
    {"1 - - -", 1, "C", "C"},
};
constexpr int RealShapeBarCount = int(sizeof(RealShapeBars) / sizeof(RealShapeBars[0]));
constexpr int RealShapeParagraphsPerPage = 4;
constexpr int RealShapeBarsPerParagraph = 6;
constexpr int RealShapeBarsPerPage = RealShapeParagraphsPerPage * RealShapeBarsPerParagraph;

// A folk song's words, one character a note.
const char *const RealShapeWords = "好一朵美丽的茉莉花芬芳美丽满枝桠又香又白人人夸让我来将你摘下送给别人家";

// Per page: two chord names a bar, a bar number on each paragraph's first and fourth bar,
// a breath mark at the end of each paragraph's bars, a dynamic mark on every third bar and
// two texts.
constexpr int RealShapeAttachmentsPerPage =
    2 * RealShapeBarsPerPage + 2 * RealShapeParagraphsPerPage + RealShapeBarsPerPage + RealShapeBarsPerPage / 3 + 2;

inline QString GenerateRealShapeScore(int APages)
{
    const QString words = QString::fromUtf8(RealShapeWords);
    static const char *const dynamics[] = {"Force-mp", "Force-mf", "Force-p", "Force-f"};
    QString voice;
    QStringList attachments, lyric;
    int measure = 1; // 1-based, as the anchors count them
    int notes = 0;
    for (int page = 0; page < APages; ++page) {
        for (int p = 0; p < RealShapeParagraphsPerPage; ++p) {
            // The first paragraph of a page opens a repeat that the second closes; the
            // last one ends with first and second endings.
            for (int b = 0; b < RealShapeBarsPerParagraph; ++b, ++measure) {
                const int inPage = p * RealShapeBarsPerParagraph + b;
                const TRealShapeBar &bar = RealShapeBars[(inPage + inPage / RealShapeBarCount) % RealShapeBarCount];
                if (b == 0 && p == 0)
                    voice += QStringLiteral("|: ");
                const QString text = QString::fromLatin1(bar.Notes);
                voice += text;
                const bool lastParagraph = p == RealShapeParagraphsPerPage - 1;
                if (lastParagraph && b == RealShapeBarsPerParagraph - 3)
                    voice += QStringLiteral(" |[1. ");
                else if (lastParagraph && b == RealShapeBarsPerParagraph - 2)
                    voice += QStringLiteral(" :|[2. ");
                else if (lastParagraph && b == RealShapeBarsPerParagraph - 1)
                    voice += QStringLiteral(" |] ");
                else if (p == 1 && b == RealShapeBarsPerParagraph - 1)
                    voice += QStringLiteral(" :| ");
                else
                    voice += QStringLiteral(" | ");
                for (const QString &token : text.split(u' '))
                    if (token != QStringLiteral("-"))
                        lyric << words.at(notes++ % words.size());

                attachments << QStringLiteral("Text@%1,1(0.00,-3.20) = AttachText1, {cnn:%2}, {}, [], $FF000000, True, False")
                                   .arg(measure)
                                   .arg(QString::fromLatin1(bar.Chord1));
                attachments << QStringLiteral("Text@%1,%2(0.00,-3.20) = AttachText1, {cnn:%3}, {}, [], $FF000000, True, False")
                                   .arg(measure)
                                   .arg(bar.ThirdBeatNote)
                                   .arg(QString::fromLatin1(bar.Chord2));
                if (b == 0 || b == 3)
                    attachments << QStringLiteral("Text@%1,1(-1.00,-5.00) = AttachText2, {bny:%2,1}, {}, [], $FF000000, True, False")
                                       .arg(measure)
                                       .arg(measure);
                attachments << QStringLiteral("Often@%1,%2(0.80,-1.80) = HuanQi, {}").arg(measure).arg(bar.ThirdBeatNote);
                if (inPage % 3 == 0)
                    attachments << QStringLiteral("Often@%1,1(0.00,1.60) = %2, {}, [], $FF000000, True")
                                       .arg(measure)
                                       .arg(QString::fromLatin1(dynamics[(inPage / 3) % 4]));
            }
            const bool pageEnd = p == RealShapeParagraphsPerPage - 1;
            voice += pageEnd ? QStringLiteral("$(True,0.00,1.00,True)\r\n") : QStringLiteral("$(True)\r\n");
        }
        const int first = measure - RealShapeBarsPerPage;
        attachments << QStringLiteral("Text@%1,1(0.00,-6.50) = AttachText1, 稍慢 深情地, {}, [], $FF000000, True, False")
                           .arg(first);
        attachments << QStringLiteral("Text@%1,1(0.00,-6.50) = AttachText1, 渐快, {}, [], $FF000000, True, False")
                           .arg(first + 2 * RealShapeBarsPerParagraph);
    }
    QStringList lines;
    lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
    lines << QStringLiteral(".Options") << QStringLiteral(".Fonts");
    lines << QStringLiteral(".Title") << QStringLiteral("Title = 茉莉花") << QStringLiteral("SubTitle = （民歌）")
          << QStringLiteral("KeyAndMeters = {1=F,4/4}") << QStringLiteral("WordsByAndMusicBy = 江苏民歌")
          << QStringLiteral("Expression = {J=72} 优美地");
    lines << QStringLiteral(".Voice") << voice;
    lines << QStringLiteral(".Words") << QStringLiteral("W1:") << lyric.join(u' ');
    lines << QStringLiteral(".Attachments") << attachments;
    lines << QStringLiteral(".Page");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace kvbench
