// A score as dense as real songbook pages, for the benchmarks of what a user waits on:
// five folk tunes a page (茉莉花, 凤阳花鼓, 沂蒙山小调, 康定情歌, 孟姜女, written out here
// in 4/4), eighths and sixteenths in most bars, a verse of Chinese lyrics under every note,
// chord names on most bars (two a bar where the harmony moves), and on top of them the
// marks a singer's copy carries: dynamics, breath marks, accents and other articulations,
// a bar number at the start of every line, fermatas at the tunes' ends and a few texts.
// Ten lines a page, each a paragraph of four bars; the page ends with a page break, so a
// score of N pages holds N times one page's content and compiles to exactly N pages.
//
//   kvbench::GenerateDenseScore(APages)   the score text
//   kvbench::GenerateDenseScore_OpeningRepeat(APages)   the same, the first tune's first
//                                         half repeated: the score opens on a repeat sign,
//                                         every attachment anchored after it
//   kvbench::DenseAttachmentsPerPage()    the attachments each page holds
//   kvbench::DenseNotesPerPage()          the notes and dashes each page holds
#pragma once

#include <QString>
#include <QStringList>

namespace kvbench {

// One tune: eight bars of 4/4 (space-separated tokens, a note or a dash each), the chord
// names on the first and third beat of each bar (nullptr: none), and its words, one
// character a note (repeated when the tune has more notes).
struct TDenseTune
{
    const char *Bars[8];
    const char *Chords[8][2];
    const char *Words;
};

const TDenseTune DenseTunes[] = {
    // 茉莉花
    {{"3_ 3__ 5__ 6__ 1'__ 1'__ 6__ 5 5_ 6_", "5 - 3_ 2_ 3_ 5_", "3_ 3__ 5__ 6__ 1'__ 1'__ 6__ 5 5_ 6_",
      "5 - 5 3_ 5_", "6_ 6_ 1'_ 6_ 5 -", "3 2_ 3_ 5 3_ 2_", "1 1_ 2_ 1_ 6,_ 5,_ 6,_", "1 - - -"},
     {{"C", "Am"}, {"C", "G"}, {"C", "Am"}, {"C", nullptr}, {"F", "C"}, {"Am", "G"}, {"F", "G7"}, {"C", nullptr}},
     "好一朵美丽的茉莉花好一朵美丽的茉莉花芬芳美丽满枝桠又香又白人人夸让我来将你摘下送给别人家茉莉花呀茉莉花"},
    // 凤阳花鼓
    {{"5_ 5_ 3_ 5_ 6_ 1'_ 6_ 5_", "6_ 5_ 3_ 5_ 2 -", "3_ 5_ 6_ 1'_ 5_ 6_ 5_ 3_", "2_ 3_ 2_ 1_ 6, -",
      "1_ 2_ 3_ 5_ 3_ 2_ 1_ 2_", "3 - 2_ 3_ 1_ 6,_", "5,_ 6,_ 1_ 2_ 3__ 5__ 3__ 2__ 1", "1 - - -"},
     {{"C", "F"}, {"C", "G"}, {"C", "F"}, {"G", "Am"}, {"C", "G"}, {"C", "Am"}, {"Dm", "G7"}, {"C", nullptr}},
     "左手锣右手鼓手拿着锣鼓来唱歌别的歌儿我也不会唱只会唱个凤阳歌凤阳歌儿哎哎咿呀得儿郎当飘一飘"},
    // 沂蒙山小调
    {{"6,_ 1_ 2_ 3_ 2_ 3_ 5_ 3_", "2_. 3__ 1_ 6,_ 5, -", "1_ 2_ 3_ 5_ 6_ 5_ 3_ 5_", "2 - 3_ 2_ 1_ 2_",
      "3_ 5_ 2_ 3_ 1_ 2_ 6,_ 1_", "5, - 6,_ 1_ 2__ 3__ 2_", "3_ 2_ 1_ 6,_ 5,_ 6,_ 1_ 2_", "6, - - -"},
     {{"Am", "C"}, {"Dm", "G"}, {"C", "Am"}, {"G", nullptr}, {"Am", "Dm"}, {"G", "Em"}, {"F", "E7"}, {"Am", nullptr}},
     "人人那个都说哎沂蒙山好沂蒙那个山上哎好风光青山那个绿水哎多好看风吹那个草低哎见牛羊"},
    // 康定情歌
    {{"3_ 5_ 6_ 6_ 5_ 6_ 3_ 2_", "3_ 5_ 6_ 6_ 5_ 6_ 3", "3_ 5_ 6_ 6_ 5_ 6_ 3_ 2_", "5_ 3_ 2_ 3_ 2 -",
      "2_ 3_ 5_ 3_ 2_ 1_ 6,_ 1_", "2 - 3_ 5_ 3_ 2_", "1_ 2_ 6,_ 1_ 2_ 3_ 2_ 1_", "6, - - -"},
     {{"Am", "C"}, {"Am", "Em"}, {"Am", "C"}, {"G", nullptr}, {"Dm", "Am"}, {"G", "C"}, {"F", "E7"}, {"Am", nullptr}},
     "跑马溜溜的山上一朵溜溜的云哟端端溜溜的照在康定溜溜的城哟月亮弯弯康定溜溜的城哟"},
    // 孟姜女
    {{"3_ 5_ 6_ 1'_ 6_ 5_ 3_ 5_", "2_ 3_ 5_ 3_ 2 -", "1_ 2_ 3_ 5_ 2_ 3_ 1_ 6,_", "5, - 6,_ 1_ 2_ 3_",
      "3_ 5_ 6_ 5_ 3_ 2_ 1_ 2_", "3 - 5_ 3_ 2_ 3_", "1_ 2_ 6,_ 1_ 5,_ 6,_ 1_ 2_", "1 - - -"},
     {{"C", "Am"}, {"Dm", "G"}, {"C", "Am"}, {"G", nullptr}, {"C", "F"}, {"C", "G"}, {"F", "G7"}, {"C", nullptr}},
     "正月里来是新春家家户户点红灯别家夫妻团圆聚孟姜女的丈夫造长城"},
};
constexpr int DenseTuneCount = int(sizeof(DenseTunes) / sizeof(DenseTunes[0]));
constexpr int DenseBarsPerTune = 8;
constexpr int DenseBarsPerParagraph = 4;
constexpr int DenseParagraphsPerPage = DenseTuneCount * DenseBarsPerTune / DenseBarsPerParagraph;

// The length of a token in quarters: a dash or a quarter is one, each underline halves it,
// a dot adds half.
inline double DenseTokenLength(const QString &AToken)
{
    double length = 1.0;
    for (QChar c : AToken)
        if (c == u'_')
            length /= 2.0;
    return AToken.endsWith(u'.') ? length * 1.5 : length;
}

// The 1-based token of a bar that sounds at a beat (0-based quarters from the bar's start).
inline int DenseTokenAtBeat(const QStringList &ATokens, double ABeat)
{
    double at = 0.0;
    for (int i = 0; i < ATokens.size(); ++i) {
        if (at >= ABeat)
            return i + 1;
        at += DenseTokenLength(ATokens.at(i));
    }
    return int(ATokens.size());
}

// The 1-based notes (not dashes) of a bar.
inline QList<int> DenseNotesOf(const QStringList &ATokens)
{
    QList<int> notes;
    for (int i = 0; i < ATokens.size(); ++i)
        if (ATokens.at(i) != QStringLiteral("-"))
            notes << i + 1;
    return notes;
}

// bOpeningRepeat: the first tune of the score repeats its first half as the second tune
// of every page does, so the voice opens on "|:".
inline QString GenerateDenseScoreText(int APages, bool bOpeningRepeat)
{
    static const char *const dynamics[] = {"Force-mp", "Force-mf", "Force-p", "Force-f"};
    static const char *const articulations[] = {"ZhongYin", "BaoChiYin", "BoYin", "DunYin"};
    QString voice;
    QStringList attachments, lyric;
    int measure = 1; // 1-based, as the anchors count them
    for (int page = 0; page < APages; ++page) {
        const int pageFirst = measure;
        for (int t = 0; t < DenseTuneCount; ++t) {
            const TDenseTune &tune = DenseTunes[t];
            const QString words = QString::fromUtf8(tune.Words);
            int sung = 0;
            for (int b = 0; b < DenseBarsPerTune; ++b, ++measure) {
                const QString text = QString::fromLatin1(tune.Bars[b]);
                const QStringList tokens = text.split(u' ');
                const QList<int> notes = DenseNotesOf(tokens);
                // The second tune of a page repeats its first half; the score opens on a
                // note, as most songs do, unless its first tune repeats too.
                const bool repeated = t == 1 || (bOpeningRepeat && page == 0 && t == 0);
                if (repeated && b == 0)
                    voice += QStringLiteral("|: ");
                voice += text;
                voice += repeated && b == 3 ? QStringLiteral(" :| ") : QStringLiteral(" | ");
                if ((b + 1) % DenseBarsPerParagraph == 0) {
                    const bool pageEnd = t == DenseTuneCount - 1 && b == DenseBarsPerTune - 1;
                    voice += pageEnd ? QStringLiteral("$(True,0.00,1.00,True)\r\n") : QStringLiteral("$(True)\r\n");
                }
                for (int i = 0; i < notes.size(); ++i)
                    lyric << words.at(sung++ % words.size());

                for (int c = 0; c < 2; ++c)
                    if (const char *chord = tune.Chords[b][c])
                        attachments << QStringLiteral("Text@%1,%2(0.00,-3.20) = AttachText1, {cnn:%3}, {}, [], "
                                                      "$FF000000, True, False")
                                           .arg(measure)
                                           .arg(c == 0 ? 1 : DenseTokenAtBeat(tokens, 2.0))
                                           .arg(QString::fromLatin1(chord));
                if (b % DenseBarsPerParagraph == 0)
                    attachments << QStringLiteral("Text@%1,1(-1.00,-5.00) = AttachText2, {bny:%2,1}, {}, [], "
                                                  "$FF000000, True, False")
                                       .arg(measure)
                                       .arg(measure);
                // An articulation on the note of the second beat.
                attachments << QStringLiteral("Often@%1,%2(0.00,-1.70) = %3, {}, [], $FF000000, True")
                                   .arg(measure)
                                   .arg(DenseTokenAtBeat(tokens, 1.0))
                                   .arg(QString::fromLatin1(articulations[(t + b) % 4]));
                if (b % 2 == 1 && b != DenseBarsPerTune - 1)
                    attachments << QStringLiteral("Often@%1,%2(0.80,-1.80) = HuanQi, {}, [], $FF000000, True")
                                       .arg(measure)
                                       .arg(notes.last());
                if (b % 2 == 0)
                    attachments << QStringLiteral("Often@%1,1(0.00,1.60) = %2, {}, [], $FF000000, True")
                                       .arg(measure)
                                       .arg(QString::fromLatin1(dynamics[(t + b / 2) % 4]));
                if (b == DenseBarsPerTune - 1)
                    attachments << QStringLiteral("Often@%1,1(0.00,-1.70) = RenYiYanChang, {}, [], $FF000000, True")
                                       .arg(measure);
            }
        }
        attachments << QStringLiteral("Text@%1,1(0.00,-6.50) = AttachText1, 稍慢 深情地, {}, [], $FF000000, True, False")
                           .arg(pageFirst);
        attachments << QStringLiteral("Text@%1,1(0.00,-6.50) = AttachText1, 欢快地, {}, [], $FF000000, True, False")
                           .arg(pageFirst + DenseBarsPerTune);
    }
    QStringList lines;
    lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
    lines << QStringLiteral(".Options") << QStringLiteral(".Fonts");
    lines << QStringLiteral(".Title") << QStringLiteral("Title = 民歌联唱") << QStringLiteral("SubTitle = （五首）")
          << QStringLiteral("KeyAndMeters = {1=F,4/4}") << QStringLiteral("WordsByAndMusicBy = 民歌")
          << QStringLiteral("Expression = {J=80} 中速");
    lines << QStringLiteral(".Voice") << voice;
    lines << QStringLiteral(".Words") << QStringLiteral("W1:") << lyric.join(u' ');
    lines << QStringLiteral(".Attachments") << attachments;
    lines << QStringLiteral(".Page");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

inline QString GenerateDenseScore(int APages) { return GenerateDenseScoreText(APages, false); }
inline QString GenerateDenseScore_OpeningRepeat(int APages) { return GenerateDenseScoreText(APages, true); }

// What one page holds, counted from the tunes as the generator writes them.
inline int DenseAttachmentsPerPage()
{
    int count = 2; // the two texts
    for (const TDenseTune &tune : DenseTunes)
        for (int b = 0; b < DenseBarsPerTune; ++b) {
            count += (tune.Chords[b][0] ? 1 : 0) + (tune.Chords[b][1] ? 1 : 0);
            count += b % DenseBarsPerParagraph == 0 ? 1 : 0;
            count += 1;                                               // articulation
            count += b % 2 == 1 && b != DenseBarsPerTune - 1 ? 1 : 0; // breath
            count += b % 2 == 0 ? 1 : 0;                              // dynamic
            count += b == DenseBarsPerTune - 1 ? 1 : 0;               // fermata
        }
    return count;
}

inline int DenseNotesPerPage()
{
    int count = 0;
    for (const TDenseTune &tune : DenseTunes)
        for (const char *bar : tune.Bars)
            count += int(QString::fromLatin1(bar).split(u' ').size());
    return count;
}

} // namespace kvbench
