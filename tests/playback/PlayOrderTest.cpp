// The play order of a song from its repeat symbols: small scores of eight measures
// (system measures 0..7), each with the repeat signs of one pattern, and the ranges of
// system measures they are played in.
#include "model/CompiledModelTest.h"

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"

namespace {

// "a-b", or "a" for a single system measure.
QString PlayOrderRangeText(const TQvRange &ARange)
{
    return ARange.StartIndex == ARange.GetEndIndex()
               ? QString::number(ARange.StartIndex)
               : QStringLiteral("%1-%2").arg(ARange.StartIndex).arg(ARange.GetEndIndex());
}

class PlayOrderTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // The voice with every "M" a plain measure of four quarters.
    void CompileVoice(QString AVoice, const QStringList &AAttachments = {}, const QStringList &AWords = {})
    {
        AVoice.replace(QStringLiteral("M"), QStringLiteral("1 1 1 1"));
        QString text = DocWithVoice(AVoice);
        text.replace(QStringLiteral("\r\n.Attachments\r\n"), QStringLiteral("\r\n.Attachments\r\n") +
                                                                 AAttachments.join(QStringLiteral("\r\n")) +
                                                                 QStringLiteral("\r\n"));
        text.replace(QStringLiteral("\r\n.Words\r\n"), QStringLiteral("\r\n.Words\r\n") +
                                                           AWords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        CompileText(text);
        ASSERT_NE(Model, nullptr);
    }

    // The play order as "a-b" per range.
    QStringList PlayOrder() const
    {
        QStringList out;
        const TrecVyx5RepeatRangeArray order = Song_GetRepeatRangeArray(*Model, 0);
        for (const TQvRange &r : order.RangeArray)
            out << PlayOrderRangeText(r);
        return out;
    }
};

} // namespace

// The often-used marks, on the N-th note of the voice: an end-side mark (D.C., D.S., Fine,
// the second Coda) on the last note of its measure, a start-side one (Segno, the first
// Coda) on the first.
namespace {

QString PlayOrderMark(const char *AKind, int32_t ANote)
{
    return QStringLiteral("Often@1,%1(0.00,1.80) = %2, {}, [], $FF000000, True").arg(ANote).arg(QLatin1String(AKind));
}

} // namespace

TEST_F(PlayOrderTest, RepeatSignsGiveThePlayOrderOfTheirPattern)
{
    struct Case
    {
        const char *Name;
        const char *Voice;
        QStringList Marks;
        const char *Order;
    };
    const Case cases[] = {
        {"nothing repeats", "M | M | M | M | M | M | M | M |", {}, "0-7"},
        {"start 2, end 4", "M | M |: M | M | M :| M | M | M |", {}, "0-1 2-4 2-4 5-7"},
        {"end 3 without a start; a second lone end is ignored", "M | M | M | M :| M | M | M :| M |", {},
         "0-3 0-3 4-7"},
        {"a start repeat written at the end of a line belongs to the next line's first measure",
         "M | M | M |: $ M | M :| M | M | M |", {}, "0-2 3-4 3-4 5-7"},
        {"an end repeat written at the start of a line belongs to the previous line's last measure",
         "M | M | M | M $ :| M | M | M | M |", {}, "0-3 0-3 4-7"},
        {"end and start in one barline", "M | M :|: M | M :| M | M | M | M |", {}, "0-1 0-1 2-3 2-3 4-7"},
        {"start 2, volta 1 at 5..6, volta 2 at 7", "M | M |: M | M | M |[1. M | M :|[2. M ||", {},
         "0-1 2-6 2-4 7"},
        {"D.C. at 7, Fine at 3", "M | M | M | M | M | M | M | M |",
         {PlayOrderMark("Repeat-Fine", 16), PlayOrderMark("Repeat-DC", 32)}, "0-7 0-3"},
        {"D.S. at 7, Segno at 2, Coda at 4 and 6", "M | M | M | M | M | M | M | M |",
         {PlayOrderMark("Repeat-Segno", 9), PlayOrderMark("Repeat-Coda", 17), PlayOrderMark("Repeat-Coda", 28),
          PlayOrderMark("Repeat-DS", 32)},
         "0-7 2-3 7"},
        {"two Coda signs in one measure skip nothing", "M | M | M | M | M | M | M | M |",
         {PlayOrderMark("Repeat-Segno", 9), PlayOrderMark("Repeat-Coda", 17), PlayOrderMark("Repeat-Coda", 20),
          PlayOrderMark("Repeat-DS", 32)},
         "0-7 2-7"},
        {"a single Coda sign skips nothing", "M | M | M | M | M | M | M | M |",
         {PlayOrderMark("Repeat-Segno", 9), PlayOrderMark("Repeat-Coda", 17), PlayOrderMark("Repeat-DS", 32)},
         "0-7 2-7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        CompileVoice(QString::fromUtf8(c.Voice), c.Marks);
        EXPECT_EQ(PlayOrder().join(u' ').toStdString(), std::string(c.Order));
    }
}

// A repeat barline inside a line ends the measure it closes and starts the next one,
// whatever stands beside it: a text in the voice (a key, tempo or plain text) anywhere
// near a repeat sign, or measures of other widths, give the order of the plain score. The
// end of "4 :|:" has no start after the repeat before it: the rest plays once.
TEST_F(PlayOrderTest, ATextBesideARepeatSignLeavesThePlayOrder)
{
    const char *plain = "1 | 2 |: 3 :| 4 :|: 5 |]";
    const char *order = "0-1 2 2 3-4";
    ASSERT_NO_FATAL_FAILURE(CompileVoice(QString::fromUtf8(plain)));
    EXPECT_EQ(PlayOrder().join(u' ').toStdString(), order);
    const char *voices[] = {
        "1 | 2 |: 3 :| 4 4 4 4 :|: 5 |]",
        "1 1 1 1 | 2 |: 3 :| 4 :|: 5 5 5 5 |]",
        "1 | 2 |: \"{1=D}\" 3 :| 4 :|: 5 |]",
        "1 | 2 |: \"{1=D}{J=90}\" 3 :| 4 :|: 5 |]",
        "1 | 2 \"{1=D}\" |: 3 :| 4 :|: 5 |]",
        "1 | 2 |: 3 \"{1=D}\" :| 4 :|: 5 |]",
        "1 | 2 |: 3 :| \"{1=G}\" 4 \"{1=C}\" :|: \"{1=F}\" 5 |]",
        "1 | 2 |: \"abc\" 3 :| 4 :|: \"{J=60}\" 5 |]",
        "1 | 2 |: \"{1=D}\" 3 :| \"{1=C}\" 4 :|: \"{1=D}\" 5 |]",
        "M | M |: \"{1=D}\" M :| M :|: \"{1=E}\" M |]",
    };
    for (const char *voice : voices) {
        SCOPED_TRACE(voice);
        CompileVoice(QString::fromUtf8(voice));
        EXPECT_EQ(PlayOrder().join(u' ').toStdString(), order);
    }
}

// A repeated stretch plays once per lyric verse it carries, at least twice.
TEST_F(PlayOrderTest, ARepeatPlaysOncePerVerseOfItsStretch)
{
    const QString verse = QStringLiteral("%1 ").repeated(12).trimmed();
    CompileVoice(QStringLiteral("M | M |: M | M | M :| M | M | M |"), {},
                 {QStringLiteral("W1@3,1:"), verse.arg(QChar(0x5929)), QStringLiteral("W2@3,1:"),
                  verse.arg(QChar(0x5730)), QStringLiteral("W3@3,1:"), verse.arg(QChar(0x4EBA))});
    EXPECT_EQ(GetLyricVerseCountFromSystemMeasureRange(*Model, TQvRange::Create2(2, 4)), 3);
    EXPECT_EQ(PlayOrder().join(u' ').toStdString(), "0-1 2-4 2-4 2-4 5-7");
}

// In a stretch of several parts the verses are not counted: its repeat plays twice.
TEST_F(PlayOrderTest, ARepeatOverSeveralPartsPlaysTwice)
{
    const QString verse = QStringLiteral("%1 ").repeated(8).trimmed();
    CompileVoice(QStringLiteral("M |: M | M :| M | $ M | M | M | M |"),
                 {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []")},
                 {QStringLiteral("W1@2,1:"), verse.arg(QChar(0x5929)), QStringLiteral("W2@2,1:"),
                  verse.arg(QChar(0x5730)), QStringLiteral("W3@2,1:"), verse.arg(QChar(0x4EBA))});
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    EXPECT_EQ(GetLyricVerseCountFromSystemMeasureRange(*Model, TQvRange::Create2(1, 2)), 0);
    EXPECT_EQ(PlayOrder().join(u' ').toStdString(), "0 1-2 1-2 3");
}

// The scan takes the repeat signs of the first part only, and only those in the range of
// system measures asked for, wherever the range starts and ends within the system line:
// the lower part's own repeat barlines are no repeats of the song.
TEST_F(PlayOrderTest, TheScanReadsTheFirstPartWithinTheRangeAskedFor)
{
    CompileVoice(QStringLiteral("M |: M | M :| M | $ M |: M :| M |: M :|"),
                 {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []")});
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    const auto scanned = [this](int32_t AFirst, int32_t ALast) {
        const TrecVyx5RepeatSymbolArray a = ScanRepeatSymbol_Range(*Model, TQvRange::Create2(AFirst, ALast));
        QStringList out;
        for (int32_t i = 0; i < a.GetItemsCount(); ++i)
            out << QStringLiteral("%1@%2")
                       .arg(a.GetItem(i).AType == rstRepeatStart ? "start" : "end")
                       .arg(a.GetItem(i).SystemMeasure);
        return out.join(u' ').toStdString();
    };
    const struct
    {
        int32_t First, Last;
        const char *Expected;
    } cases[] = {
        {0, 3, "start@1 end@2"}, {1, 3, "end@2"}, // the start barline closes measure 0
        {2, 3, "end@2"},         {0, 1, "start@1"}, {3, 3, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scanned(c.First, c.Last), c.Expected) << c.First << ".." << c.Last;
}

// The music after the last closed volta is an ending phrase: it plays once, after the
// voltas.
TEST_F(PlayOrderTest, MusicAfterTheLastVoltaIsPlayedOnceAsTheEnding)
{
    CompileVoice(QStringLiteral("M | M |: M | M |[1. M :|[2. M || M | M |"));
    TrecVyx5RepeatSymbolArray a = Song_ScanRepeatSymbol(*Model, 0);
    a.Sort();
    a.Check();
    const TrecVyx5FangZiInfoArray f = a.GetFangZiInfoArray();
    ASSERT_EQ(f.GetItemsCount(), 3);
    EXPECT_EQ(f.GetItem_SystemMeasure(2), 6);
    EXPECT_TRUE(f.IsJieShuJv(2));
    // The repeat end closing the first volta is the volta's own.
    EXPECT_EQ(a.IndexOf(rstRepeatEnd, 0, false), -1);
    EXPECT_EQ(PlayOrder().join(u' ').toStdString(), "0-1 2-4 2-3 5 6-7");
}

namespace {

TrecVyx5RepeatSymbolArray PlayOrderSymbols(int32_t AEnd, std::initializer_list<TrecVyx5RepeatSymbol> AItems)
{
    TrecVyx5RepeatSymbolArray a;
    a.SystemMeasureRange = TQvRange::Create2(0, AEnd);
    for (const TrecVyx5RepeatSymbol &s : AItems)
        a.AddItem(s);
    a.Sort();
    a.Check();
    return a;
}

TrecVyx5RepeatSymbol PlayOrderSymbol(int32_t ASystemMeasure, TVyx5RepeatSymbolType AType,
                                     std::vector<int32_t> AVerses = {})
{
    TrecVyx5RepeatSymbol s;
    s.SystemMeasure = ASystemMeasure;
    s.AType = AType;
    s.VerseArray = std::move(AVerses);
    return s;
}

std::string PlayOrderPieces(const TrecVyx5RepeatPieceArray &APieces)
{
    QStringList out;
    for (const TrecVyx5RepeatPiece &p : APieces.Value) {
        QString s = PlayOrderRangeText(p.SystemMeasureRange);
        if (p.PassCount != 1)
            s += QStringLiteral("x%1").arg(p.PassCount);
        out << s;
    }
    return out.join(u' ').toStdString();
}

} // namespace

// The patterns a plain score of the table above does not reach, on repeat symbols as the
// scan gives them.
TEST(PlayOrderPatternTest, VoltaPatternsWithJumpsNestingAndNumberedSigns)
{
    const auto S = [](int32_t ASystemMeasure, TVyx5RepeatSymbolType AType, std::vector<int32_t> AVerses = {}) {
        return PlayOrderSymbol(ASystemMeasure, AType, std::move(AVerses));
    };
    struct Case
    {
        const char *Name;
        TrecVyx5RepeatSymbolArray Symbols;
        TVyx5RepeatPatternType Pattern;
        const char *Pieces;
    };
    const Case cases[] = {
        {"nested voltas 1, 2, 1, 2",
         PlayOrderSymbols(9, {S(1, rstRepeatStart), S(3, rstFangZiStart, {1}), S(4, rstFangZiStart, {2}),
                              S(6, rstFangZiStart, {1}), S(8, rstFangZiStart, {2})}),
         rptFangZiQianTao, "0 1-3 1-2 4-7 4-5 8-9"},
        {"a D.S. closing the second-to-last volta",
         PlayOrderSymbols(7, {S(1, rstSegno), S(3, rstFangZiStart, {1}), S(4, rstDS), S(5, rstFangZiStart, {2})}),
         rptFangZiAnd2thEndDSDC, "0-4 1-2 5-7"},
        {"a D.S. at the end of the last volta",
         PlayOrderSymbols(7, {S(1, rstSegno), S(3, rstFangZiStart, {1}), S(5, rstFangZiStart, {2}), S(7, rstDS)}),
         rptFangZiAndDSDC, "0-4 0-2 5-7 1-2"},
        {"a D.C. at the end repeats the whole volta form",
         PlayOrderSymbols(7, {S(1, rstRepeatStart), S(3, rstFangZiStart, {1}), S(5, rstFangZiStart, {2}),
                              S(7, rstDC)}),
         rptFangZiAndEndDC, "0 1-4 1-2 5-7 0 1-4 1-2 5-7"},
        {"numbered D.S. marks send each pass to its own Segno",
         PlayOrderSymbols(9, {S(1, rstSegno1), S(2, rstSegno2), S(4, rstFangZiStart, {1}), S(5, rstDS1),
                              S(6, rstFangZiStart, {2}), S(7, rstDS2), S(8, rstFangZiStart, {3})}),
         rptMultiDS, "0-5 1-3 6-7 2-3 8-9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TVyx5RepeatPatternType pattern = rptNoRepeat;
        TrecVyx5RepeatPieceArray pieces;
        ASSERT_TRUE(c.Symbols.GetRepeatPatternAndRepeatPieces(pattern, pieces));
        EXPECT_EQ(pattern, c.Pattern);
        EXPECT_EQ(PlayOrderPieces(pieces), std::string(c.Pieces));
    }
}
