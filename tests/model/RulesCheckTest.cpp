// The notation rules check and the health checkup report: each rule on small scores that
// break it (and the near miss that does not), the online rules of the build, the report's
// lines, totals and grades, and the finding behind a clicked line.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.Common.Geometry.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

namespace {

// Fixture for tests that compile a small score and then read the rule findings off Model. The
// lists come from two places: the build's own online run inside Compile, and the explicit
// RulesCheck(false) most tests add for the full set. Single rules can also be run again by hand
// after a symbol was moved or resized in place. Lists and indices belong to the score compiled
// last, so fetch them again after another Compile.
class RulesCheckTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // The new-document text with its voice, title items ("Name = value" lines replacing
    // the empty ones), verse lines and attachments.
    void Compile(const QString &AVoice, const QStringList &ATitle = {}, const QStringList &AWords = {},
                 const QStringList &AAttachments = {})
    {
        // The document is made by text replacement, so an item or section the template lacks
        // leaves the text unchanged without an error. A title line is replaced only while it is
        // still empty.
        QString text = DocWithVoice(AVoice);
        for (const QString &item : ATitle) {
            // Section 0 ends at the first equals sign, so "KeyAndMeters = {1=C,4/4}" gives the
            // name KeyAndMeters although its value holds another one.
            const QString name = item.section(u'=', 0, 0).trimmed();
            // The line breaks on both sides make the pattern match a whole line, so a name that is
            // the tail of a longer one is not hit.
            text.replace(QStringLiteral("\r\n%1 = \r\n").arg(name), QStringLiteral("\r\n%1\r\n").arg(item));
        }
        // The new lines go directly below the section heading. With an empty list the join gives
        // nothing and a single blank line is added there.
        text.replace(QStringLiteral("\r\n.Words\r\n"),
                     QStringLiteral("\r\n.Words\r\n") + AWords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        text.replace(QStringLiteral("\r\n.Attachments\r\n"), QStringLiteral("\r\n.Attachments\r\n") +
                                                                 AAttachments.join(QStringLiteral("\r\n")) +
                                                                 QStringLiteral("\r\n"));
        CompileText(text);
        ExpectModelInvariants(AVoice);
        // Several tests read findings straight after Compile without calling RulesCheck, which
        // works only if the build ran the online rules. A failed assertion here leaves this
        // helper, not the calling test.
        ASSERT_TRUE(Model->BuildStatus().bRulesCheck);
    }

    // Walks the symbols from the front, so the first of several wins. The result is -1 when the
    // score has none, which must not be used as an index into BasicBuffer.
    int32_t FirstOf(TVyx4SymbolType AType) const
    {
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_GetSymbolType(i) == AType)
                return i;
        return -1;
    }

    // The tests use four report types: 0 for the title block, 1 for the melody, 2 for the lyrics
    // and 3 for lines, systems and attached symbols. Callers take the first line with value(0),
    // which yields an empty string on an empty list, so a missing report fails the comparison
    // instead of reading past the end.
    QStringList Report(int32_t AType) const { return Model->HealthCheckup_GetResultStringsFromType(AType); }
};

TEST_F(RulesCheckTest, MeasureDurationsGiveTheErrorTypeAndScore)
{
    struct Case
    {
        const char *Voice;
        const char *KeyAndMeters;
        TVyx4DVErrorType Type;
        const char *Line; // the melody report's first line
    };
    const Case cases[] = {
        {"1 2 3 |", "", detError, "#01 小节时值不匹配. (1) +10"},
        {"1. 2 3 |", "", detBigError, "#01 小节时值严重错误. (1) +50"},
        // A system meter of that length makes the error only a doubt.
        {"1 2 3 |", "KeyAndMeters = {1=C,4/4,3/4}", detMaybe, "#01 小节时值模糊匹配. (1) +5"},
        {"1. 2 3 |", "KeyAndMeters = {1=C,4/4,7/8}", detMaybe, "#01 小节时值模糊匹配. (1) +5"},
        {"1 2 3 4 |", "", detFine, "正常."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        QStringList title;
        // An empty string means no title item at all, so the template's own KeyAndMeters line
        // stays as it is.
        if (*c.KeyAndMeters)
            title << QString::fromUtf8(c.KeyAndMeters);
        Compile(QString::fromUtf8(c.Voice), title);
        ASSERT_GE(Model->GetMeasuresCount(), 1);
        // The online check alone sets the type: the build ran it.
        EXPECT_EQ(Model->MeasureInfoArray[0].ErrorType, c.Type);
        // The list holds measure indices counted from 0, while the report line prints the same
        // measure as (1).
        if (c.Type == detFine)
            EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
        else
            EXPECT_EQ(Model->RulesCheckResult_ErrorArray_MeasureDVSum, std::vector<int32_t>{0});
        EXPECT_EQ(Report(1).value(0), QString::fromUtf8(c.Line));
    }
}

// Cause 0 is a repeat start at the end of a line, cause 1 two barlines in a row, cause 2 a barline
// that is too narrow. The first two come from the voice text; the third needs a width set by hand
// on the compiled symbol.
TEST_F(RulesCheckTest, BarlinesGiveTheirThreeCauses)
{
    Compile(QStringLiteral("1 2 3 4 |: $ 5 6 7 1 | | 2 3 4 5 |"));
    // The argument false asks for the full set of rules; true would run just the online ones.
    Model->RulesCheck(false);
    const int32_t repeat = FirstOf(sbstBarline);
    ASSERT_GE(repeat, 0);
    std::vector<std::pair<int32_t, int32_t>> found;
    for (const TrecVyx4RulesCheckItem_Barline &b : Model->RulesCheckResult_ErrorArray_Barline)
        found.emplace_back(b.SymbolIndex, b.Cause);
    // The repeat start closes its line; the next line has two barlines in a row.
    const int32_t twin = Model->Basic_FindNextBarline(repeat + 1);
    ASSERT_TRUE(Model->Basic_IsBarline(twin + 1));
    EXPECT_EQ(found, (std::vector<std::pair<int32_t, int32_t>>{{repeat, 0}, {twin, 1}}));
    // The number in brackets is the barline's symbol index as it stands, unlike the leap report
    // further down, which prints symbol 0 as (1).
    EXPECT_EQ(Report(1).value(0), QStringLiteral("#01 小节线用法错误. (%1) +20").arg(repeat));

    // A barline squeezed to an advance width of 0.05 digits inside its line.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    const int32_t bar = FirstOf(sbstBarline);
    // The width is changed on the compiled symbol and the barline rule alone is run again.
    // Compiling again would rebuild the symbols and lose the change.
    Model->BasicBuffer[size_t(bar)]->SetAWCoef_KeepMarks(0.05f);
    Model->RulesCheck_Barline();
    ASSERT_EQ(Model->RulesCheckResult_ErrorArray_Barline.size(), 1u);
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_Barline[0].SymbolIndex, bar);
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_Barline[0].Cause, 2);
    // The line's last barline may be as narrow as it likes.
    Model->BasicBuffer[size_t(bar)]->SetAWCoef_KeepMarks(1.0f);
    // The inner barline has its normal width back at this point, so the closing one is the sole
    // narrow barline left.
    Model->BasicBuffer[size_t(Model->Basic_FindNextBarline(bar + 1))]->SetAWCoef_KeepMarks(0.05f);
    // The rule refills its list from nothing: the finding of the run before must be gone, not kept
    // beside the new result.
    Model->RulesCheck_Barline();
    EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_Barline.empty());
}

// Two neighbouring notes of equal pitch under one slur give a finding, as 5 5 in "(5 5 3)". An
// inner arc over just those two, "((5 5) 3)", is the tie that settles it, and "(5 6 3)" has no
// repeat to tie.
TEST_F(RulesCheckTest, SlursOverRepeatedPitchesWantATie)
{
    struct Case
    {
        const char *Voice;
        size_t Findings;
    };
    const Case cases[] = {
        {"(5 5 3) 2 |", 1}, {"((5 5) 3) 2 |", 0}, {"(5 6 3) 2 |", 0}, {"(0 0 3) 2 |", 0}, // rests repeat freely
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice));
        Model->RulesCheck(false);
        EXPECT_EQ(Model->RulesCheckResult_ErrorArray_Arc.size(), c.Findings);
    }
}

// A leap counts by its size in either direction, and its score is the number of semitones beyond
// 12. From 1 to 2' is 14, so the score is 2; from 1 to 1' is exactly 12 and passes. A rest with a
// right line is cause 1 in the same list, with a fixed 10 in this table.
TEST_F(RulesCheckTest, LeapsBeyondAnOctaveAndRestsWithRightLines)
{
    struct Case
    {
        const char *Voice;
        int32_t Extra; // -1: no finding
        int32_t Cause;
    };
    const Case cases[] = {
        {"1 2' 3 4 |", 2, 0},  // 14 semitones
        {"1 1' 7 6 |", -1, 0}, // an exact octave
        {"2' 1 3 4 |", 2, 0},  // downwards too
        {"0- 3 4 |", 10, 1},   // a rest with a right line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice));
        Model->RulesCheck(false);
        const auto &notes = Model->RulesCheckResult_ErrorArray_Note;
        if (c.Extra < 0) {
            EXPECT_TRUE(notes.empty());
            continue;
        }
        ASSERT_EQ(notes.size(), 1u);
        // A leap is filed under its first note, upwards and downwards alike.
        EXPECT_EQ(notes[0].SymbolIndex, 0);
        EXPECT_EQ(notes[0].Cause, c.Cause);
        EXPECT_EQ(notes[0].GetScore(), c.Extra);
    }
    Compile(QStringLiteral("1 2' 3 4 |"));
    Model->RulesCheck(false);
    EXPECT_EQ(Report(1).value(0), QStringLiteral("#01 警告: 音程大跳超过8度. (1) +2"));
}

TEST_F(RulesCheckTest, VoltasWrittenInTheVoiceAreComparedLineByLine)
{
    // The first line has no volta; the second has two, written in the voice.
    Compile(QStringLiteral("1 2 3 4 | $ 1 2 |[1. 3 4 | 5 6 :|[2. 7 1 ||"));
    Model->RulesCheck(false);
    // A line without voltas next to one with two is no fault, as heights are compared among the
    // voltas of one line.
    EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_FangZi.empty());
    std::vector<int32_t> voltas;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        if (Model->Attach_IsFangZi(a))
            voltas.push_back(a);
    ASSERT_EQ(voltas.size(), 2u);
    TVyx4Symbol *second = Model->Attach_GetSymbol(voltas[1]);
    // Both voltas must start at the same height, so that the 0.35 added next is the whole
    // difference the rule measures.
    ASSERT_FLOAT_EQ(second->BoundsWithPos().Y, Model->Attach_GetSymbol(voltas[0])->BoundsWithPos().Y);
    second->SetPos(TGPPointF(second->Pos().X, second->Pos().Y + 0.35f));
    Model->RulesCheck_FangZi();
    ASSERT_EQ(Model->RulesCheckResult_ErrorArray_FangZi.size(), 1u);
    const TrecVyx4RulesCheckItem_FangZi &item = Model->RulesCheckResult_ErrorArray_FangZi[0];
    // The finding names the line and not a volta; the line is looked up from the first volta's
    // attachment index.
    EXPECT_EQ(item.LineIndex, Model->GetLineIndexFromAttachIndex(voltas[0]));
    EXPECT_NEAR(item.Extra, 0.35f, 1e-4f);
    EXPECT_EQ(item.GetScore(), 8);
    // 0.3 apart is still aligned.
    second->SetPos(TGPPointF(second->Pos().X, second->Pos().Y - 0.05f));
    Model->RulesCheck_FangZi();
    EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_FangZi.empty());
}

TEST_F(RulesCheckTest, AnAttachSymbolFarFromItsNote)
{
    Compile(QStringLiteral("1 2 3 4 |"), {}, {},
            {QStringLiteral("Text@1,1(0.00,-3.00) = AttachText1, 渐慢, {}, [], $FF000000, True, False")});
    int32_t text = -1;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        if (Model->Attach_IsAttachText(a))
            text = a;
    ASSERT_GE(text, 0);
    TrecVyx4RulesCheckItem_TooFar item;
    // A zero delta tests the symbol where it stands, and three digit heights above its note is
    // still near.
    EXPECT_FALSE(Model->RulesCheck_TooFar_SingleSymbol(text, TGPPointF(0.0f, 0.0f), item));
    // Its box 20 mm straight below the note's position point.
    TVyx4Symbol *s = Model->Attach_GetSymbol(text);
    const TGPPointF anchor = Model->Attach_GetBasicSymbol(text)->Pos();
    const TGPRectF b = s->BoundsWithPos();
    // The box's left edge goes 0.1 left of the note's position point, so the point lies within the
    // box's width and the sideways distance is zero. The top edge goes 20 below the point, which
    // leaves a purely vertical distance of 20.
    s->SetPos(TGPPointF(s->Pos().X + (anchor.X - b.X) - 0.1f, s->Pos().Y + (anchor.Y + 20.0f - b.Y)));
    ASSERT_TRUE(Model->RulesCheck_TooFar_SingleSymbol(text, TGPPointF(0.0f, 0.0f), item));
    EXPECT_EQ(item.SymbolIndex, text);
    EXPECT_NEAR(item.Extra, 20.0f, 1e-3f);
    EXPECT_EQ(item.GetScore(), 4);
    // Moved back up by the delta (in digit heights) it is near again.
    const float up = -10.0f / s->DigitSize().Height;
    EXPECT_FALSE(Model->RulesCheck_TooFar_SingleSymbol(text, TGPPointF(0.0f, up), item));
    // The delta was only tried out and did not move the symbol, so the full run still finds it 20
    // away.
    Model->RulesCheck(false);
    ASSERT_EQ(Model->RulesCheckResult_ErrorArray_TooFar.size(), 1u);
    // Behind the short line's own finding.
    EXPECT_EQ(Report(3).filter(QStringLiteral("附属符号")),
              QStringList{QStringLiteral("#02 附属符号偏离太远. (%1) +4").arg(text + 1)});
}

// The finding needs more than one verse: six lyrics in a single verse score 0, while two verses of
// six, 12 lyrics in all, score 140 at the same average of six.
TEST_F(RulesCheckTest, FewLyricsPerVerseScore)
{
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), {}, {QStringLiteral("W1:"), QStringLiteral("一 二 三 四 五 六")});
    Model->RulesCheck(false);
    EXPECT_EQ(Model->RulesCheckResult_Error_Lyric_VerseSizeSocre, 0);
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), {},
            {QStringLiteral("W1:"), QStringLiteral("一 二 三 四 五 六"), QStringLiteral("W2:"),
             QStringLiteral("六 五 四 三 二 一")});
    Model->RulesCheck(false);
    EXPECT_EQ(Model->RulesCheckResult_Error_Lyric_VerseSize.VerseCount, 2);
    EXPECT_EQ(Model->RulesCheckResult_Error_Lyric_VerseSize.LyricCount, 12);
    EXPECT_EQ(Model->RulesCheckResult_Error_Lyric_VerseSizeSocre, 140);
    EXPECT_EQ(Report(2).value(0), QStringLiteral("#01 平均每段歌词字符数量太少！ +140"));
}

TEST_F(RulesCheckTest, OverlappingVersesOfOneNumber)
{
    struct Case
    {
        QStringList Words;
        size_t Overlaps;
    };
    const Case cases[] = {
        {{QStringLiteral("W1:"), QStringLiteral("一 二"), QStringLiteral("W1:"), QStringLiteral("三 四")}, 1},
        {{QStringLiteral("W1:"), QStringLiteral("一 二"), QStringLiteral("W2:"), QStringLiteral("三 四")}, 0},
        // Verse numbers far apart, up to the 32-bit limit, are not walked one by one.
        {{QStringLiteral("W1:"), QStringLiteral("一 二"), QStringLiteral("W2147483647-9:"), QStringLiteral("三 四")},
         0},
        {{QStringLiteral("W2147483647-9:"), QStringLiteral("一 二"), QStringLiteral("W2147483647:"),
          QStringLiteral("三 四")},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Words.join(u' ').toStdString());
        Compile(QStringLiteral("1 2 3 4 |"), {}, c.Words);
        // No RulesCheck call comes before this, so the overlap rule has to be among those the
        // build runs.
        ASSERT_EQ(Model->RulesCheckResult_ErrorArray_LyricOverlap.size(), c.Overlaps);
        if (c.Overlaps == 0)
            continue;
        const TrecVyx4RulesCheckItem_LyricOverlap &o = Model->RulesCheckResult_ErrorArray_LyricOverlap[0];
        // These are positions in the document counted from 0, not verse numbers: the case with
        // W2147483647 gives 0 and 1 as well. The report prints them from 1, hence (1,2).
        EXPECT_EQ(o.VerseIndex1, 0);
        EXPECT_EQ(o.VerseIndex2, 1);
        EXPECT_EQ(Report(2).filter(QStringLiteral("重叠")), QStringList{QStringLiteral("#01 歌词段落重叠. (1,2) +50")});
        // Of the two overlapping cases, the one with W1 goes on to the place check; the other
        // stops here.
        if (c.Words[0] != QStringLiteral("W1:"))
            continue;
        std::vector<TrecVyx4RectAtPage> places;
        Model->_RulesCheck_LyricOverlap_GetTotalBounds_All(o, places);
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0].PageIndex, 0);
        EXPECT_FALSE(GPRect_IsEmptyArea(places[0].Rect));
    }
}

TEST_F(RulesCheckTest, VersesStackedOnTheSameNotesGiveAFindingEach)
{
    // Three verses of one number from the first note: each later verse is found against the
    // earlier one that reaches furthest, which holds every note the others share.
    Compile(QStringLiteral("1 2 3 4 |"), {},
            {QStringLiteral("W1:"), QStringLiteral("一 二 三 四"), QStringLiteral("W1:"), QStringLiteral("一 二"),
             QStringLiteral("W1:"), QStringLiteral("一 二 三")});
    // This is a reference into the model's own list, so it is used only up to the next Compile.
    const auto &found = Model->RulesCheckResult_ErrorArray_LyricOverlap;
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].VerseIndex1, 0);
    EXPECT_EQ(found[0].VerseIndex2, 1);
    // The range holds the notes both verses share, ends included. The first verse covers notes 0
    // to 3 and the second 0 to 1, so they share 0 to 1. The third reaches note 2 and is paired
    // with the first, not with the second, which ends too early.
    EXPECT_EQ(found[0].BasicIndexRange, TQvRange::Create2(0, 1));
    EXPECT_EQ(found[1].VerseIndex1, 0);
    EXPECT_EQ(found[1].VerseIndex2, 2);
    EXPECT_EQ(found[1].BasicIndexRange, TQvRange::Create2(0, 2));
    std::vector<TrecVyx4RulesCheckItem_LyricOverlap> query;
    Model->Lyric_GetOverlayInfoArray(0, query);
    ASSERT_EQ(query.size(), found.size());

    // Many verses on the same notes: as many findings as verses but one, not one for
    // every two of them.
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("W1:") << QStringLiteral("一 二");
    Compile(QStringLiteral("1 2 3 4 |"), {}, words);
    // Forty verses on the same notes would give 40 * 39 / 2 = 780 findings if they were compared
    // pair by pair. Each verse after the first gives one, which makes 39.
    ASSERT_EQ(Model->RulesCheckResult_ErrorArray_LyricOverlap.size(), 39u);
    for (size_t k = 0; k < 39; ++k) {
        // Findings follow the order of the later verse. VerseIndex1 is left unchecked, because the
        // equally long earlier verses all reach the same note.
        EXPECT_EQ(Model->RulesCheckResult_ErrorArray_LyricOverlap[k].VerseIndex2, int32_t(k + 1));
        EXPECT_EQ(Model->RulesCheckResult_ErrorArray_LyricOverlap[k].BasicIndexRange, TQvRange::Create2(0, 1));
    }
}

TEST_F(RulesCheckTest, TheFullCheckOfACleanScore)
{
    // One justified line (a short line keeps its spacing and is reported).
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | $(True)"));
    QString text;
    // The result is true while the total score stays below 50. The text carries the number of
    // findings, the total and the grade.
    EXPECT_TRUE(Model->RulesCheck_Full(text));
    EXPECT_EQ(text, QStringLiteral("问题数量: 0; 疾病指数: 0; 完美无瑕，惊为天人"));
    for (int32_t t = 0; t < 4; ++t)
        EXPECT_EQ(Report(t), QStringList{QStringLiteral("正常.")}) << t;

    // 50 points or more make it fail.
    Compile(QStringLiteral("1. 2 3 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | $(True)"));
    // The dotted first note makes the measure 3.5 quarters long. That single finding scores 50,
    // which is exactly the limit and already fails.
    EXPECT_FALSE(Model->RulesCheck_Full(text));
    EXPECT_EQ(text, QStringLiteral("问题数量: 1; 疾病指数: 50; + 偶有小恙，自行调理"));
}

TEST_F(RulesCheckTest, AnEmptyDocumentIsSpotless)
{
    CompileText(TVyx4ABCBuffer::CreateEmptyDoc());
    QString text;
    EXPECT_TRUE(Model->RulesCheck_Full(text));
    // Starting from -1 shows that the call writes both values even when there is nothing to
    // report.
    int32_t count = -1, scores = -1;
    QString grade;
    Model->HealthCheckup_GetAllItemsCountAndScores(count, scores, grade);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(scores, 0);
    EXPECT_EQ(grade, QStringLiteral("横空出世，一尘不染"));
}

// Each limit belongs to the higher grade: 49 and 50 differ, as do 99 and 100, 499 and 500, 999 and
// 1000. The symbol count is varied at score 0 only, where fewer than 20 symbols give the grade of
// an empty document. The function is static and needs no compiled model.
TEST_F(RulesCheckTest, GradesByTotalScore)
{
    struct Case
    {
        int32_t Scores;
        int32_t Symbols;
        const char *Grade;
    };
    const Case cases[] = {
        {0, 19, "横空出世，一尘不染"},       {0, 20, "完美无瑕，惊为天人"},       {1, 0, "璧玉微瑕，无伤大雅"},
        {49, 0, "璧玉微瑕，无伤大雅"},       {50, 0, "+ 偶有小恙，自行调理"},     {99, 0, "+ 偶有小恙，自行调理"},
        {100, 0, "++ 病在肌肤，门诊吃药"},   {200, 0, "+++ 病在肠胃，住院治疗"},  {499, 0, "+++ 病在肠胃，住院治疗"},
        {500, 0, "++++ 病在骨髓，重症监护"}, {999, 0, "++++ 病在骨髓，重症监护"}, {1000, 0, "+++++ 病入膏肓，千疮百孔"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVyx4SimpleBuffer::HealthCheckup_GetGradeText(c.Scores, c.Symbols), QString::fromUtf8(c.Grade))
            << c.Scores;
}

TEST_F(RulesCheckTest, ATempoOnlyTitleFindingAndItsClickedLine)
{
    Compile(QStringLiteral("1 2 3 4 |"), {QStringLiteral("Title = 春"), QStringLiteral("KeyAndMeters = {1=D,4/4}"),
                                          QStringLiteral("Expression = J=90 中速")});
    ASSERT_FALSE(Model->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign);
    ASSERT_FALSE(Model->RulesCheckResult_Error_TitleBlock_KeyAndMeters);
    ASSERT_TRUE(Model->RulesCheckResult_Error_TitleBlock_Tempo);
    int32_t count = 0, index = -1, scores = 0;
    TVyx4RulesCheckResult_ErrorID id = rcreNone;
    const QStringList lines = Model->HealthCheckup_GetResultFromType(0, count, index, id, 0, scores);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("#01 速度表情不规范！ +10"), QString(), QStringLiteral("合计1条，10分")}));
    EXPECT_EQ(id, rcreTitleBlock_Tempo);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(scores, 10);
    // The summary lines name no finding.
    for (int32_t clicked : {1, 2, 5, -1}) {
        // The report has three lines: 1 is the blank one, 2 the total, 5 lies past the end and -1
        // is no line. The first pass starts with the tempo finding still in id and index, so the
        // call has to reset them.
        Model->HealthCheckup_GetItemClickedInfoFromType(0, clicked, index, id);
        EXPECT_EQ(id, rcreNone) << clicked;
        EXPECT_EQ(index, -1) << clicked;
    }
}

TEST_F(RulesCheckTest, TwoFindingsEndWithTheirSumAndAMeasureClickGivesItsListIndex)
{
    // A fine measure between two short ones: the report numbers the measures, the click
    // gives the place in the measure list.
    Compile(QStringLiteral("1 2 3 | 1 2 3 4 | 5 6 7 |"));
    const QStringList lines = Report(1);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("#01 小节时值不匹配. (1) +10"), QStringLiteral("#02 小节时值不匹配. (3) +10"),
                           QString(), QStringLiteral("合计2条，20分")}));
    int32_t index = -1;
    TVyx4RulesCheckResult_ErrorID id = rcreNone;
    Model->HealthCheckup_GetItemClickedInfoFromType(1, 1, index, id);
    EXPECT_EQ(id, rcreMeasureDVSum);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_MeasureDVSum[size_t(index)], 2);
    EXPECT_EQ(Model->HealthCheckup_GetResultItemsCountFromType(1), 2);
    EXPECT_EQ(Model->HealthCheckup_GetResultScoresFromType(1), 20);
}

TEST_F(RulesCheckTest, UnmatchedAccompanimentMarkersAndAwkwardAccidentals)
{
    Compile(QStringLiteral("1 #3 b4 5 | #7 b1 #4 b7 |"));
    Model->RulesCheck(false);
    std::vector<int32_t> found;
    for (const auto &item : Model->RulesCheckResult_ErrorArray_PitchAccidental)
        found.push_back(item.SymbolIndex);
    // The barline takes index 4, so #7 and b1 are symbols 5 and 6. The four found, #3, b4, #7 and
    // b1, sound like the natural notes 4, 3, 1' and 7,; #4 and b7 have no such plain spelling and
    // pass.
    EXPECT_EQ(found, (std::vector<int32_t>{1, 2, 5, 6}));
    EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_AccompMarker.empty());
}

// A bracket set apart by spaces is a symbol with an index of its own, whereas one written against
// a note, as in "(5 5 3)", is a slur. Brackets that pair up are fine; a lone opening or closing
// one is reported by its index, such as 4 for the second opening one in "( 1 ) 2 ( 3 |".
TEST_F(RulesCheckTest, AccompanimentMarkersOutsideEveryMatchedRange)
{
    struct Case
    {
        const char *Voice;
        std::vector<int32_t> Markers;
    };
    const Case cases[] = {
        {"1 ( 2 3 4 |", {1}},
        {"1 ( 2 ) 3 |", {}},
        {"1 2 ) 3 4 |", {2}},
        {"( 1 ) 2 ( 3 |", {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice));
        Model->RulesCheck(false);
        std::vector<int32_t> found;
        for (const auto &item : Model->RulesCheckResult_ErrorArray_AccompMarker)
            found.push_back(item.SymbolIndex);
        EXPECT_EQ(found, c.Markers);
    }
}

// The cause is a sum of bits: 1 for no barline at the end, 2 for a line that is not justified, 4
// for a locked symbol. Their scores of 20, 10 and 1 add up alike, so cause 6 = 2 + 4 scores 11 and
// cause 7 scores 31.
TEST_F(RulesCheckTest, LinesEndingBadlyOrHoldingALockedWidth)
{
    struct Case
    {
        const char *Voice;
        int32_t Cause; // 0: no finding
        const char *Line;
    };
    const Case cases[] = {
        {"1 2 3 4", 3, "#01 行末未对齐且无小节线. (1) +30"},
        {"1 2 3 4 |", 2, "#01 行末未对齐边界. (1) +10"},
        {"1{C:5.5} 2 3 4 |", 6, "#01 行末未对齐且有锁定符号. (1) +11"},
        {"1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | $(True)", 0, "正常."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice));
        Model->RulesCheck(false);
        const auto &lines = Model->RulesCheckResult_ErrorArray_Line;
        if (c.Cause == 0)
            EXPECT_TRUE(lines.empty());
        else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].Cause, c.Cause);
        }
        EXPECT_EQ(Report(3).value(0), QString::fromUtf8(c.Line));
    }
    // Every cause has its text and score.
    const char *const texts[] = {"",
                                 "行末无小节线. (1) +20",
                                 "行末未对齐边界. (1) +10",
                                 "行末未对齐且无小节线. (1) +30",
                                 "警告：存在锁定的符号. (1) +1",
                                 "行末无小节线且有锁定符号. (1) +21",
                                 "行末未对齐且有锁定符号. (1) +11",
                                 "行末未对齐/无小节线/有锁定. (1) +31"};
    // The empty text at index 0 lets the cause serve directly as the index. Line index 0 is
    // printed as (1).
    for (int32_t cause = 1; cause <= 7; ++cause)
        EXPECT_EQ((TrecVyx4RulesCheckItem_Line{0, 0.0f, cause}).GetDescription(), QString::fromUtf8(texts[cause]));
}

TEST_F(RulesCheckTest, AttachSymbolsOverlaidOrOutsideTheLayout)
{
    const QString text = QStringLiteral("Text@1,1(0.00,-3.00) = AttachText1, 渐慢, {}, [], $FF000000, True, False");
    Compile(QStringLiteral("1 2 3 4 |"), {}, {},
            {text, text, QStringLiteral("Text@1,2(0.00,-40.00) = AttachText1, 远, {}, [], $FF000000, True, False")});
    Model->RulesCheck(false);
    ExpectModelInvariants();
    std::vector<int32_t> texts;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        if (Model->Attach_IsAttachText(a))
            texts.push_back(a);
    ASSERT_EQ(texts.size(), 3u);
    // The two alike texts on one note.
    ASSERT_EQ(Model->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(), 1u);
    // The pair is named in attachment order, the earlier text first.
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[0].AttachIndex1, texts[0]);
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[0].AttachIndex2, texts[1]);
    // The text far above its note sticks out of the layout at the top (on the first line
    // without a title, the near ones a little too).
    const auto &out = Model->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol;
    const auto far = std::find_if(out.begin(), out.end(), [&](const auto &v) { return v.SymbolIndex == texts[2]; });
    ASSERT_NE(far, out.end());
    // Y grows downwards, so a box above the layout has the smaller Y and the difference is the
    // height that sticks out.
    const float overhang =
        DocOptions().Param_Paper.GetLayoutTop() - Model->Attach_GetSymbol(texts[2])->BoundsWithPos().Y;
    EXPECT_NEAR(far->Extra, overhang, 1e-3f);
    EXPECT_GT(far->Extra, 20.0f);
    for (const auto &v : out)
        EXPECT_GT(v.Extra, 0.5f);
    // Two findings come ahead of this list in the report, the short line and the pair of alike
    // texts. The line number is therefore 2 plus the place in the list plus 1, padded to two
    // digits.
    EXPECT_TRUE(Report(3).contains(QStringLiteral("#%1 附属符号超出版心. (%2) +%3")
                                       .arg(int(2 + (far - out.begin()) + 1), 2, 10, QLatin1Char('0'))
                                       .arg(texts[2] + 1)
                                       .arg(far->GetScore())));
}

// The brace joins the two lines into one system, and the notes on the same beat must then stand
// under one another. In "1_ 2_ 3 4 4" the two eighths fill the first beat, so the second beat
// falls on the third note there and on the second note above.
TEST_F(RulesCheckTest, PartsOfASystemKeepTheirBeatsUnderOneAnother)
{
    struct Case
    {
        const char *Voice;
        size_t Findings;
    };
    const Case cases[] = {
        {"1 2 3 4 | $ 1 2 3 4 |", 0},
        {"1 2 3 4 | $ 1_ 2_ 3 4 4 |", 1}, // beat 1 falls on another note
        {"1 2 3 4 | $ 1 - 3 4 |", 0},     // a beat without a note of its own is passed over
    };
    const QString brace = QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice), {}, {}, {brace});
        ASSERT_EQ(Model->System_GetSystemLineCount(), 1);
        ASSERT_TRUE(Model->System_IsMultiParts(0));
        Model->RulesCheck(false);
        ExpectModelInvariants();
        const auto &align = Model->RulesCheckResult_ErrorArray_SystemAlign;
        ASSERT_EQ(align.size(), c.Findings);
        // The hand-made brace is shorter than automatic placement makes it.
        ASSERT_EQ(Model->RulesCheckResult_ErrorArray_Brace.size(), 1u);
        const TrecVyx4RulesCheckItem_Brace &b = Model->RulesCheckResult_ErrorArray_Brace[0];
        EXPECT_EQ(b.Cause, 0);
        EXPECT_GT(b.Extra, 0.5f);
        // The score is the missing length rounded to the nearest whole number.
        EXPECT_EQ(b.GetScore(), int32_t(std::nearbyint(b.Extra)));
        // The brace finding turns up in all three cases, so it is checked before the cases without
        // an alignment finding are left.
        if (c.Findings == 0)
            continue;
        EXPECT_EQ(align[0].SystemLineIndex, 0);
        EXPECT_EQ(Report(3).filter(QStringLiteral("多声部没有节拍对齐. (1) +10")).size(), 1);
        // Its place spans both parts' lines.
        TrecVyx4RectAtPage r;
        ASSERT_TRUE(Model->_RulesCheck_GetBounds_RectAtPage_SystemAlign(align[0], r));
        EXPECT_LE(r.Rect.Y, Model->Line_GetLineRect(0).Y + 1e-3f);
        EXPECT_GE(r.Rect.GetBottom(), Model->Line_GetLineRect(1).GetBottom() - 1e-3f);
    }
}

TEST_F(RulesCheckTest, OnlineRunLeavesTheFullListsAsTheLastFullRunFoundThem)
{
    Compile(QStringLiteral("1 2' 3 4 |"));
    // A new model starts with the full lists empty.
    EXPECT_TRUE(Model->RulesCheckResult_ErrorArray_Note.empty());
    Model->RulesCheck(false);
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_Note.size(), 1u);
    Model->RulesCheck(true);
    // The online run must neither clear the leap found by the full run nor add it a second time.
    EXPECT_EQ(Model->RulesCheckResult_ErrorArray_Note.size(), 1u);
}

TEST_F(RulesCheckTest, EveryFindingPlaceLiesOnAPage)
{
    Compile(QStringLiteral("1 2' 3 4 | | #3 1 2 |"));
    Model->RulesCheck(false);
    ExpectModelInvariants();
    TrecVyx4RectAtPage r;
    ASSERT_FALSE(Model->RulesCheckResult_ErrorArray_Note.empty());
    const TrecVyx4RulesCheckItem_Note &note = Model->RulesCheckResult_ErrorArray_Note[0];
    ASSERT_TRUE(Model->_RulesCheck_GetBounds_RectAtPage_Note(note, r));
    EXPECT_EQ(r.PageIndex, 0);
    // The leap's place covers both notes.
    EXPECT_LE(r.Rect.X, Model->BasicBuffer[0]->BoundsWithPos().X);
    // The small tolerance absorbs float rounding when the two note boxes are joined into one.
    EXPECT_GE(r.Rect.GetRight(), Model->BasicBuffer[1]->BoundsWithPos().GetRight() - 1e-3f);
    ASSERT_FALSE(Model->RulesCheckResult_ErrorArray_Barline.empty());
    const TrecVyx4RulesCheckItem_Barline &bar = Model->RulesCheckResult_ErrorArray_Barline[0];
    ASSERT_EQ(bar.Cause, 1);
    ASSERT_TRUE(Model->_RulesCheck_GetBounds_RectAtPage_Barline(bar, r));
    // For two barlines in a row the finding names the first, but its place has to reach over the
    // second as well.
    EXPECT_GE(r.Rect.GetRight(), Model->BasicBuffer[size_t(bar.SymbolIndex + 1)]->BoundsWithPos().GetRight() - 1e-3f);
    // A finding naming nothing has no place.
    EXPECT_FALSE(Model->_RulesCheck_GetBounds_RectAtPage_Barline({9999, 1}, r));
    EXPECT_FALSE(Model->_RulesCheck_GetBounds_RectAtPage_Line({-1, 0.0f, 1}, r));
    // The index is the first value in each of these items: symbol 9999, line -1 and system 42 do
    // not exist in this score, and the call answers false instead of reading out of range.
    EXPECT_FALSE(Model->_RulesCheck_GetBounds_RectAtPage_SystemAlign({42, 10.0f, 0}, r));
}

} // namespace
