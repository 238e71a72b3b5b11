// Lining up the lines of a part group: the checks and their messages, and the alignment
// plan applied to the text and compiled again.
#include "editing/planners/PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AlignLines.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <cmath>
#include <map>

namespace {

using kvtest::PlanTest;

QString AlignErrorsText(TVyx4AlignLinesError AErrors)
{
    static const char *names[] = {"NoSelection",      "FirstLineIsEmpty",    "NoEnoughLines", "NotSamePage",
                                  "JustifyHorz",      "NoReturn",            "NotSameSymbolTypeAtStart",
                                  "NoBarlineAtEnd",   "MeasureCountNotSame", "MeasureDVSumNotSame", "OverWidth"};
    QStringList out;
    for (int i = 0; i <= alrOverWidth; ++i)
        if (AErrors.Has(TVyx4AlignLinesErrorItem(i)))
            out << QString::fromLatin1(names[i]);
    return out.join(u',');
}

class AlignLinesTest : public PlanTest
{
protected:
    void SelectLines(int32_t AFirst, int32_t ALast)
    {
        const TQvRange r = TQvRange::Create2(Model->Line_GetFirstBasicIndex(AFirst), Model->Line_GetLastBasicIndex(ALast));
        Model->GetSelectionForBasicIndexRange(r, Model->InternalStatus.Selection);
    }

    std::vector<int32_t> AllLines() const
    {
        std::vector<int32_t> lines;
        AlignLines_GetLinesFromLineRange(*Model, TQvRange::Create(0, Model->GetLinesCount()), lines);
        return lines;
    }

    // Plans the alignment of every non-empty line, applies it and compiles; the errors.
    TVyx4AlignLinesError AlignAll(bool bForceIndent = false, float AIndent = 0.0f)
    {
        TVyx4AlignLinesError errors;
        const std::vector<int32_t> lines = AllLines();
        EXPECT_TRUE(Edit([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4AllLineAlignInfo info;
            return CanAlignLines_NewMethod(M, lines, info, I, errors, bForceIndent, AIndent);
        }));
        return errors;
    }

    // For every beat of the lines (notes, and right lines of notes), the X of each line
    // that has something there.
    std::map<int, std::map<int32_t, float>> BeatColumns() const
    {
        std::map<int, std::map<int32_t, float>> columns;
        for (int32_t l : AllLines()) {
            const TQvRange r = Model->Line_GetBasicIndexRange_NoReturn(l);
            float at = 0.0f;
            for (int32_t b = r.StartIndex; b <= r.GetEndIndex(); ++b) {
                const TVyx4Symbol *s = Model->Basic_GetSymbol(b);
                if (const auto *note = Symbol_As<TVyx4SymbolNote>(s)) {
                    columns[int(std::lround(at * 100))][l] = s->Pos().X;
                    for (int32_t k = 0; k < note->RightlineCount(); ++k)
                        columns[int(std::lround((at + float(k + 1)) * 100))][l] = s->Pos().X + note->GetRighlineOffsetX(k);
                }
                at += s->GetDV();
            }
        }
        return columns;
    }

    void ExpectAligned(const char *AContext)
    {
        SCOPED_TRACE(AContext);
        float prev = -1e9f;
        int shared = 0;
        for (const auto &[beat, xs] : BeatColumns()) {
            const float x0 = xs.begin()->second;
            for (const auto &[line, x] : xs)
                EXPECT_NEAR(x, x0, 0.01f) << "beat " << beat << " line " << line;
            if (xs.size() > 1) {
                ++shared;
                EXPECT_GE(x0 - prev, 2.0f - 0.01f) << "beat " << beat;
                prev = x0;
            }
        }
        EXPECT_GE(shared, 2);
        // The barlines of each measure share a column, and the lines end together.
        const std::vector<int32_t> lines = AllLines();
        for (int32_t j = 0; j < Model->Line_GetMeasureCount(lines.front()); ++j) {
            const auto barX = [&](int32_t l) {
                return Model->Basic_GetSymbol(Model->Measure_GetLastBasicIndex(Model->Line_GetMeasureRange(l).StartIndex + j))->Pos().X;
            };
            for (int32_t l : lines)
                EXPECT_NEAR(barX(l), barX(lines.front()), 0.01f) << "measure " << j << " line " << l;
        }
        const auto end = [&](int32_t l) { return Model->Basic_GetSymbol(Model->Line_GetLastBasicIndexExcludeReturn(l))->RightPos_Total(); };
        for (int32_t l : lines)
            EXPECT_NEAR(end(l), end(lines.front()), 0.01f);
    }
};

// Lines of one group: first the checks on a selection, then the checks on lines.
TEST_F(AlignLinesTest, SelectionChecksAndTheirMessages)
{
    const QString group = QStringLiteral(" 1 2 | 3 4 | $ \r 5 6 | 7 1 | $ ");
    struct Case
    {
        const char *Voice;
        int32_t First, Last;
        const char *Process, *NoProcess;
    } cases[] = {
        {" 1 2 | 3 4 | $ \r 5 6 | 7 1 | $ ", 0, 1, "", ""},
        {" 1 2 | 3 4 | $ \r $ \r $ ", 0, 2, "NoEnoughLines", "NoEnoughLines"},
        {" 1 2 | 3 4 | $(False,0.00,1.00,True) \r 5 6 | 7 1 | $ ", 0, 1, "NotSamePage", "NotSamePage"},
        {" 1 2 | 3 4 $ \r 5 6 | 7 1 | 2 2 | $ ", 0, 1, "NoBarlineAtEnd,MeasureCountNotSame", ""},
        {" 1 2 | 3 4 | $ \r 5 6 | 7 1 1 | $ ", 0, 1, "MeasureDVSumNotSame", ""},
        {" 1 2 | 3 4 | $(True) \r 5 6 | 7 1 | $ ", 0, 1, "JustifyHorz", ""},
        {" 1 2 | 3 4 | $ \r | 5 6 | 7 1 | $ ", 0, 1, "NotSameSymbolTypeAtStart", "NotSameSymbolTypeAtStart"},
        {" 1 2 | 3 4 | $ \r 5 6 | 7 1 | ", 0, 1, "NoReturn", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice));
        SelectLines(c.First, c.Last);
        EXPECT_EQ(AlignErrorsText(CheckBeforeAlignLines_Selection(*Model, true)), QString::fromLatin1(c.Process));
        EXPECT_EQ(AlignErrorsText(CheckBeforeAlignLines_Selection(*Model, false)), QString::fromLatin1(c.NoProcess));
    }
    // A selection starting on an empty line says so.
    Compile(QStringLiteral(" $ \r") + group);
    SelectLines(0, 2);
    EXPECT_EQ(AlignErrorsText(CheckBeforeAlignLines_Selection(*Model, false)), QStringLiteral("FirstLineIsEmpty"));
}

TEST_F(AlignLinesTest, MessagesFollowTheErrors)
{
    const QString general =
        QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n\r\n同时需要注意：选区不能跨页！\r\n");
    QString text;
    for (TVyx4AlignLinesErrorItem e : {alrNoSelection, alrFirstLineIsEmpty, alrNoEnoughLines, alrNotSamePage}) {
        TVyx4AlignLinesError errors = TVyx4AlignLinesError::Of(e);
        errors.Include(alrOverWidth);
        errors.Include(alrJustifyHorz);
        AlignLines_GetErrorsMessageFromErrors(errors, text);
        EXPECT_EQ(text, general);
    }
    TVyx4AlignLinesError errors = TVyx4AlignLinesError::Of(alrOverWidth);
    errors.Include(alrNotSameSymbolTypeAtStart);
    errors.Include(alrJustifyHorz);
    AlignLines_GetErrorsMessageFromErrors(errors, text);
    EXPECT_EQ(text, QStringLiteral("错误：选区内存在两端对齐的段落.\r\n\r\n注意：“两端对齐”按钮一定要松开(快捷键是F10).\r\n"
                                   "错误：选区内各行的行首符号的类型不完全相同.\r\n"
                                   "对齐之后至少有一行超宽将导致折行.\r\n"));
    AlignLines_GetErrorsMessageFromErrors(TVyx4AlignLinesError(), text);
    EXPECT_EQ(text, QString());
}

TEST_F(AlignLinesTest, NotesOfOneBeatShareAColumnAfterApplying)
{
    for (const char *voice : {
             // Barlines before notes of one beat, a half note's right line against a quarter.
             " 1 2 | 3 4 | $ \r 5- | 6_ 7_ 1 | $ \r 3 3 | 2- | $ ",
             // Eighths against a dotted note and a meter change in one line only.
             " 1. 2_ | 3 4 | $ \r 5_ 6_ 7_ 1_ | 2/4 3 4 | $ ",
             // Indents 5 and 5 stay.
             " 1 2 3 4 | $(False,5.00) \r 1_ 1_ 2 3- | $(False,5.00) ",
         }) {
        Compile(QString::fromUtf8(voice));
        ASSERT_EQ(AlignAll(), TVyx4AlignLinesError()) << voice;
        ExpectAligned(voice);
        ExpectModelInvariants(QString::fromUtf8(voice));
    }
    for (int32_t p = 0; p < Model->GetParagraphsCount(); ++p)
        EXPECT_FLOAT_EQ(Model->Paragraph_GetIndentValue(p), 5.0f);
}

TEST_F(AlignLinesTest, IndentsOfZeroAreRecomputedFromTheFirstNotes)
{
    struct Case
    {
        const char *Voice, *Words;
    } cases[] = {
        // A long first lyric reaching left of the first line's first note.
        {" 1 2 | 3 4 | $ \r 5 6 | 7 1 | $ ", "W1: Wonderfullylongword b c d"},
        // An accompaniment marker before the first note of one line.
        {" 2/4 1 2 | 3 4 | $ \r 2/4 ( 5 6 | 7 1 ) | $ ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        QString text = kvtest::PlanDocText(QString::fromUtf8(c.Voice));
        if (*c.Words)
            text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + QString::fromUtf8(c.Words) + u'\r');
        CompileText(text);
        TrecVyx4AllLineAlignInfo info;
        TVyx4ABCTextReplaceItems items;
        TVyx4AlignLinesError errors;
        ASSERT_TRUE(CanAlignLines_NewMethod(*Model, AllLines(), info, items, errors, false, 0.0f))
            << AlignErrorsText(errors).toStdString();
        ASSERT_EQ(info.AllLineInfoArray.size(), 2u);
        const TrecVyx4LineAlignInfoItem_Line &first = info.AllLineInfoArray[0];
        const TrecVyx4LineAlignInfoItem_Line &second = info.AllLineInfoArray[1];
        if (*c.Words) // the lyric counts in the first line's reach to the left
            EXPECT_GT(first.GetLeftWidthWithLyric(), second.GetLeftWidthWithLyric() + 1.0f);
        else
            EXPECT_GT(second.GetDistanceBetweenFirstSymbolAndFirstNote(), first.GetDistanceBetweenFirstSymbolAndFirstNote());
        const float m = info.GetMaxDistanceBetweenLineBoundsLeftAndFirstNote();
        for (const TrecVyx4LineAlignInfoItem_Line &line : info.AllLineInfoArray) {
            EXPECT_NEAR(line.Indent_New, m - line.GetDistanceBetweenFirstSymbolAndFirstNote(), 1e-4f);
        }
        AlignAll();
        for (int32_t p = 0; p < 2; ++p)
            EXPECT_NEAR(Model->Paragraph_GetIndentValue(p), info.AllLineInfoArray[size_t(p)].Indent_New, 0.01f);
        ExpectAligned(c.Voice);
    }
}

TEST_F(AlignLinesTest, AnOverWideLineShrinksAndANarrowOneIsNeverStretched)
{
    Compile(QStringLiteral(" 1 2 | 3 4 | $ \r 5 6 | 7 1 | $ "));
    const float width = DocOptions().GetLayoutWidth();
    TrecVyx4AllLineAlignInfo info;
    TVyx4ABCTextReplaceItems items;
    TVyx4AlignLinesError errors;
    // Narrow lines keep their advances: nothing is stretched to the width.
    ASSERT_TRUE(CanAlignLines_NewMethod(*Model, AllLines(), info, items, errors, false, 0.0f));
    EXPECT_FLOAT_EQ(info.AWFactorWhenFitWidth, 1.0f);
    EXPECT_LT(info.AllLineInfoArray[0].GetNewTotalWidth(), width - 1.0f);

    // An indent that pushes the lines past the width: shrunk to the width, with the error,
    // and the replacements still come.
    const float indent = width - 10.0f;
    ASSERT_TRUE(CanAlignLines_NewMethod(*Model, AllLines(), info, items, errors, true, indent));
    EXPECT_TRUE(errors.Has(alrOverWidth));
    EXPECT_LT(info.AWFactorWhenFitWidth, 0.99f);
    EXPECT_GT(info.AWFactorWhenFitWidth, 0.0f);
    for (const TrecVyx4LineAlignInfoItem_Line &line : info.AllLineInfoArray)
        EXPECT_NEAR(line.GetNewTotalWidth(), width, 0.2f);
    EXPECT_FALSE(items.empty());

    // An indent wider than the layout: the fixed part alone is too wide, so the advances
    // stay as aligned (no factor of zero or less) and the error is reported.
    ASSERT_TRUE(CanAlignLines_NewMethod(*Model, AllLines(), info, items, errors, true, width + 5.0f));
    EXPECT_TRUE(errors.Has(alrOverWidth));
    EXPECT_FLOAT_EQ(info.AWFactorWhenFitWidth, 0.0f);
    for (const TrecVyx4LineAlignInfoItem_Line &line : info.AllLineInfoArray)
        for (int32_t i = 0; i + 1 < line.Count(); ++i)
            EXPECT_GE(line.SymbolInfoArray[size_t(i)].AW_New, 0.0f);
    EXPECT_FALSE(items.empty());
}

TEST_F(AlignLinesTest, FitToWidthOnOneLine)
{
    // Entries without symbols have no right width: the fixed part is the indent.
    struct Case
    {
        float Indent, Width;
        std::vector<float> AW;
        float Factor;
    } cases[] = {
        {10.0f, 100.0f, {30, 30, 30, 0}, 1.0f},         // narrower: not stretched
        {10.0f, 100.0f, {30, 30, 30.1f, 0}, 1.0f},      // within 0.2 mm
        {10.0f, 100.0f, {40, 40, 10, 0}, 0.5f},          // 100 wide: shrunk
        {100.0f, 100.0f, {40, 40, 0}, 0.0f},            // fixed part fills the width
        {120.0f, 100.0f, {40, 40, 0}, 0.0f},
    };
    for (const Case &c : cases) {
        TrecVyx4LineAlignInfoItem_Line line;
        line.Indent_New = c.Indent;
        for (float aw : c.AW) {
            TrecVyx4LineAlignInfoItem_Symbol e;
            e.AW = e.AW_New = aw;
            line.SymbolInfoArray.push_back(e);
        }
        const float total = line.GetNewTotalWidth();
        const float factor = line.FitToWidth(c.Width, true);
        if (c.Factor == 1.0f || c.Factor == 0.0f) {
            EXPECT_FLOAT_EQ(factor, c.Factor) << c.Indent << " " << total;
            EXPECT_FLOAT_EQ(line.GetNewTotalWidth(), total);
        } else {
            EXPECT_NEAR(factor, (c.Width - c.Indent) / (total - c.Indent), 1e-5f);
            EXPECT_NEAR(line.GetNewTotalWidth(), c.Width, 1e-3f);
        }
    }
}

// Three parts with lyrics under the first and two auto-aligned branches: the selected
// group aligns, and the branches still stand on their beats afterwards.
TEST_F(AlignLinesTest, TheThreePartFixtureAlignsWithItsBranches)
{
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("multipart-branches.vyxabc")));
    ASSERT_EQ(AllLines().size(), 3u);
    SelectLines(0, 2);
    EXPECT_EQ(CheckBeforeAlignLines_Selection(*Model, true), TVyx4AlignLinesError());
    ASSERT_EQ(AlignAll(), TVyx4AlignLinesError());
    ExpectAligned("multipart-branches");
    int32_t branches = 0;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
        auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(Model->Attach_GetSymbol(a));
        if (!branch)
            continue;
        ++branches;
        TrecVyx4AttachBranchData *data = Model->AttachBranch_GetDataPtr(a);
        const int32_t measure = Model->GetMeasureIndexFromBasicIndex(Model->Attach_GetBasicIndex(a));
        for (int32_t i = 0; i < data->Basic_GetCount(); ++i) {
            if (!data->Basic_IsNote(i))
                continue;
            EXPECT_NEAR(branch->Pos().X + branch->GetBasicSymbolRefPt(i).X,
                            Model->GetPagePosXFromBeatPos(measure + data->GetMeasureIndexFromBasicIndex(i),
                                                          data->GetBeatPos_Before(i)),
                            0.01f)
                    << "branch " << a << " note " << i;
        }
    }
    EXPECT_EQ(branches, 2);
}

} // namespace
