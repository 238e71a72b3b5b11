// Line breaking, justification and horizontal positions: which measures make each line
// (the 0.2 mm tolerance, Returns, over-wide measures), how justified paragraphs scale
// their lines, where symbols and attach symbols stand, the line edges, the symbol under
// a point of a line, and the line queries and song line ranges over lines the breaking
// made.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/ModelTestSymbols.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr float LayoutWidth = 170.0f; // the default paper less both margins, mm
const char *const Justified = "$(True,0,1)";

class LineBreakTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // The new-document text with its voice line replaced; AOptions changes the document
    // options once the ".Options" section is read.
    void Compile(const QString &AVoice, const std::function<void(TrecVyx4DocOptions &)> &AOptions = nullptr)
    {
        TVyx4SimpleBuffer::TNotifyEvent handler;
        if (AOptions)
            handler = [AOptions](TVyx4SimpleBuffer *) { AOptions(DocOptions()); };
        CompileText(DocWithVoice(AVoice), handler);
        ASSERT_TRUE(Model->BuildStatus().bLines);
        ExpectModelInvariants();
    }

    // A layout width of AWidth mm, the margins kept.
    static std::function<void(TrecVyx4DocOptions &)> Width(float AWidth)
    {
        return [AWidth](TrecVyx4DocOptions &o) {
            o.Param_Paper.Width = o.Param_Paper.MarginLeft + o.Param_Paper.MarginRight + AWidth;
        };
    }

    TVyx4Symbol *S(int32_t AIndex) const { return Model->Basic_GetSymbol(AIndex); }
    const TrecVyx4LineInfoItem &Line(int32_t AIndex) const { return Model->LineInfoArray.at(size_t(AIndex)); }

    // "basic start-end, measures start-end, R" per line ("x" for an invalid range).
    QString LinesText() const { return LinesText(*Model); }
    static QString LinesText(const TVyx4SimpleBuffer &M)
    {
        QStringList lines;
        for (const TrecVyx4LineInfoItem &l : M.LineInfoArray)
            lines << QStringLiteral("%1 %2%3")
                         .arg(RangeText(l.BasicIndexRange), RangeText(l.MeasureIndexRange),
                              l.bWithReturn ? QStringLiteral(" R") : QString());
        return lines.join(QStringLiteral(" / "));
    }

    static QString RangeText(const TQvRange &R)
    {
        return R.IsValid() ? QStringLiteral("%1-%2").arg(R.StartIndex).arg(R.GetEndIndex()) : QStringLiteral("x");
    }

    // The lines of the measure-by-measure rule run as written: the whole open line is
    // measured again each time a measure joins it.
    static QString ReferenceLinesText(TVyx4SimpleBuffer &m, float AWidth)
    {
        QStringList lines;
        const int32_t count = m.Basic_GetCount();
        TQvRange open = TQvRange::Invalid();
        auto add = [&lines](const TQvRange &AMeasures, const TQvRange &ABasic, bool bReturn) {
            lines << QStringLiteral("%1 %2%3").arg(RangeText(ABasic), RangeText(AMeasures),
                                                   bReturn ? QStringLiteral(" R") : QString());
        };
        int32_t i = 0;
        while (i < count) {
            if (m.Basic_IsReturn(i)) {
                if (open.IsValid())
                    add(open, TQvRange::Create2(m.Measure_GetFirstBasicIndex(open.StartIndex), i), true);
                else
                    add(TQvRange::Invalid(), TQvRange::Create(i, 1), true);
                open = TQvRange::Invalid();
                ++i;
                continue;
            }
            const int32_t mi = m.GetMeasureIndexFromBasicIndex(i);
            open = open.IsValid() ? TQvRange::Create2(open.StartIndex, mi) : TQvRange::Create(mi, 1);
            const bool over = m._GetTotalWidthFromMeasureIndexRange(open) - AWidth > 0.2f;
            if (over || mi == m.GetMeasuresCount() - 1) {
                if (over && open.Length > 1)
                    --open.Length;
                TQvRange basic = TQvRange::Create2(m.Measure_GetFirstBasicIndex(open.StartIndex),
                                                   m.Measure_GetLastBasicIndex(open.GetEndIndex()));
                const bool bReturn = m.Basic_IsReturn(basic.GetEndIndex() + 1);
                if (bReturn)
                    ++basic.Length;
                add(open, basic, bReturn);
                open = TQvRange::Invalid();
                i = basic.GetEndIndex() + 1;
            } else
                i = m.Measure_GetLastBasicIndex(mi) + 1;
        }
        return lines.join(QStringLiteral(" / "));
    }

    // The natural width of a run of measures in the compiled model.
    float MeasuresWidth(int32_t AFirst, int32_t ALast)
    {
        return Model->_GetTotalWidthFromMeasureIndexRange(TQvRange::Create2(AFirst, ALast));
    }
};

// ---------------------------------------------------------------------------------
// Breaking

TEST_F(LineBreakTest, ReturnsAndMeasuresMakeTheLines)
{
    struct Case
    {
        const char *voice;
        const char *lines;
    };
    const Case cases[] = {
        // Everything fits: one line closed at the last measure; a trailing Return joins it.
        {"1 2 3 4 | 5 6 7 1 |", "0-9 0-1"},
        {"1 2 3 4 | 5 6 7 1 | $", "0-10 0-1 R"},
        // Two Returns in a row: the second stands alone on an empty line.
        {"1 2 | $ $ 3 4 |", "0-3 0-0 R / 4-4 x R / 5-7 1-1"},
        {"$ 1 |", "0-0 x R / 1-2 0-0"},
        {"1 | $ 2 | $", "0-2 0-0 R / 3-5 1-1 R"},
        // Every Return closes its line, whatever room is left.
        {"1 | 2 | $ 3 | $ $", "0-4 0-1 R / 5-7 2-2 R / 8-8 x R"},
        // A measure wider than the layout keeps a line of its own: 80 digit widths each.
        {"1{C:80} 2{C:80} 3 | 4 |", "0-3 0-0 / 4-5 1-1"},
        {"1 | 2{C:80} 3{C:80} 4 | 5 |", "0-1 0-0 / 2-5 1-1 / 6-7 2-2"},
        {"1 | 2{C:80} 3{C:80} 4 | $ 5 |", "0-1 0-0 / 2-6 1-1 R / 7-8 2-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voice);
        Compile(QString::fromLatin1(c.voice));
        EXPECT_EQ(LinesText().toStdString(), c.lines);
        for (int32_t l = 0; l < Model->GetLinesCount(); ++l)
            EXPECT_EQ(Model->LineRangeArray[size_t(l)], Line(l).MeasureIndexRange) << l;
    }
}

TEST_F(LineBreakTest, AnEmptyScoreHasNoLines)
{
    Compile(QString());
    EXPECT_EQ(Model->GetLinesCount(), 0);
    EXPECT_TRUE(Model->LineRangeArray.empty());
}

TEST_F(LineBreakTest, AMeasureUpToTwoTenthsOfAMillimetreTooWideStaysOnTheLine)
{
    const QString voice = QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 |");
    Compile(voice);
    const float two = MeasuresWidth(0, 1);
    ASSERT_GT(two, MeasuresWidth(0, 0));
    struct Case
    {
        float over; // how much wider than the layout the first two measures are
        const char *lines;
    };
    const Case cases[] = {
        {-1.0f, "0-9 0-1 / 10-12 2-2"},
        {0.1f, "0-9 0-1 / 10-12 2-2"},
        {0.3f, "0-4 0-0 / 5-12 1-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.over);
        Compile(voice, Width(two - c.over));
        EXPECT_EQ(LinesText().toStdString(), c.lines);
    }
}

// The lines must be those of the measure-by-measure rule, which measures the open line
// again each time a measure joins it; here that rule is run as written, over scores of
// many widths, and compared.
TEST_F(LineBreakTest, LinesAgreeWithMeasuringTheWholeOpenLineEachTime)
{
    // Measures of one to six notes of mixed lengths, some with locked widths, in
    // paragraphs of varying length; a small generator keeps the scores the same each run.
    uint32_t seed = 12345u;
    auto next = [&seed](uint32_t AMod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % AMod;
    };
    const char *const notes[] = {"1", "2_", "3__", "4-", "#5", "6'", "[135]", "7,,"};
    for (int32_t round = 0; round < 6; ++round) {
        QString voice;
        for (int32_t measure = 0; measure < 60; ++measure) {
            const uint32_t n = 1 + next(6);
            for (uint32_t k = 0; k < n; ++k) {
                voice += QString::fromLatin1(notes[next(8)]);
                if (next(10) == 0)
                    voice += QStringLiteral("{C:%1}").arg(2 + next(30));
                voice += u' ';
            }
            voice += QStringLiteral("| ");
            if (next(12) == 0)
                voice += QStringLiteral("$ ");
            if (next(40) == 0)
                voice += QStringLiteral("$ ");
        }
        for (const float width : {60.0f, 120.0f, 170.0f}) {
            SCOPED_TRACE(QStringLiteral("round %1, width %2").arg(round).arg(double(width)).toStdString());
            Compile(voice, Width(width));
            // The widths before justification: the paragraphs here are not justified.
            EXPECT_EQ(LinesText().toStdString(), ReferenceLinesText(*Model, width).toStdString());
        }
    }
}

TEST_F(LineBreakTest, ALyricReachingLeftWidensTheLineItStartsAsWhenMeasuredWhole)
{
    // Lyrics reaching far left of their notes: the first symbol of a line takes the room,
    // and a lyric of a measure that moves down still widened the line it was tried on.
    QString voice;
    for (int32_t m = 0; m < 16; ++m)
        voice += QStringLiteral("1 2 3 4 | ");
    const int32_t hosts[] = {5, 16, 30, 41, 60};
    for (const float width : {70.0f, 100.0f, 130.0f}) {
        SCOPED_TRACE(width);
        std::unique_ptr<TVyx4ABCBuffer> docs[2]; // outlive their models
        std::unique_ptr<TVyx4SimpleBuffer> models[2];
        for (int32_t k = 0; k < 2; ++k) {
            Compile(voice, Width(width));
            for (int32_t host : hosts) {
                TrecVyx4AttachBufferItem item;
                item.Symbol = kvtest::MakeTestSymbol(sbstLyric, TGPRectF(-25.0f, 4.0f, 30.0f, 3.0f));
                item.SourceIndex = host;
                ASSERT_GE(Model->Attach_AddItem(std::move(item)), 0);
            }
            models[k] = std::move(Model);
            docs[k] = std::move(Doc);
        }
        models[0]->GetLineRangeArray();
        EXPECT_EQ(LinesText(*models[0]).toStdString(), ReferenceLinesText(*models[1], width).toStdString());
        bool bWidened = false;
        for (int32_t i = 0; i < models[0]->Basic_GetCount(); ++i) {
            const float extra = models[0]->Basic_GetSymbol(i)->CalcInfo.ExtraBoundsForLyric_Left;
            EXPECT_NEAR(extra, models[1]->Basic_GetSymbol(i)->CalcInfo.ExtraBoundsForLyric_Left, 1e-4) << i;
            bWidened = bWidened || extra > 0.0f;
        }
        EXPECT_TRUE(bWidened);
    }
}

// ---------------------------------------------------------------------------------
// Justification

TEST_F(LineBreakTest, AJustifiedParagraphFillsItsLinesToTheLayoutWidth)
{
    // An over-wide measure is compressed; the short last line is stretched.
    Compile(QStringLiteral("1{C:40} 2{C:40} 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | %1").arg(QLatin1String(Justified)));
    ASSERT_EQ(LinesText().toStdString(), "0-4 0-0 / 5-20 1-3 R");
    EXPECT_LT(Line(0).ZoomFactor, 1.0f);
    EXPECT_GT(Line(1).ZoomFactor, 1.0f);
    for (int32_t l = 0; l < 2; ++l) {
        EXPECT_NEAR(Model->Layout_GetTotalWidth(l), LayoutWidth, 1e-3) << l;
        // The symbols stand where the widths say: the last one's right edge at the line's
        // end.
        const TQvRange r = Model->Line_GetBasicIndexRange_NoReturn(l);
        EXPECT_NEAR(S(r.GetEndIndex())->RightPos_Total() - (S(r.StartIndex)->Pos().X - S(r.StartIndex)->LeftWidth()),
                    LayoutWidth, 1e-3)
            << l;
    }
    // Locked coefficients are scaled too by default.
    EXPECT_NEAR(S(0)->AWCoef(), 40.0f * Line(0).ZoomFactor, 1e-3);

    // The same score without justification keeps its natural spacing.
    Compile(QStringLiteral("1{C:40} 2{C:40} 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | $"));
    EXPECT_EQ(Line(0).ZoomFactor, 1.0f);
    EXPECT_EQ(Line(1).ZoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(S(0)->AWCoef(), 40.0f);
    EXPECT_GT(Model->Layout_GetTotalWidth(0), LayoutWidth);
}

TEST_F(LineBreakTest, AStretchReachingTheMaximumFactorKeepsTheNaturalSpacing)
{
    const QString voice = QStringLiteral("1 2 3 4 | 5 6 7 1 | %1").arg(QLatin1String(Justified));
    // The natural widths of the one line, and the layout width a stretch z needs.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1 | $"));
    const float natural = Model->Layout_GetTotalWidth(0);
    const float naturalFixed = Model->Layout_GetFixedWidth(0);
    ASSERT_GT(natural, naturalFixed);
    struct Case
    {
        float zoom;
        bool bStretched;
    };
    const Case cases[] = {{1.5f, true}, {2.98f, true}, {2.995f, false}, {3.0f, false}, {4.0f, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        Compile(voice, Width(naturalFixed + c.zoom * (natural - naturalFixed)));
        if (c.bStretched) {
            EXPECT_NEAR(Line(0).ZoomFactor, c.zoom, 1e-3);
            EXPECT_NEAR(Model->Layout_GetTotalWidth(0), DocOptions().GetLayoutWidth(), 1e-3);
        } else {
            EXPECT_EQ(Line(0).ZoomFactor, 1.0f);
            EXPECT_NEAR(Model->Layout_GetTotalWidth(0), natural, 1e-3);
        }
    }
}

TEST_F(LineBreakTest, TheLastLineIsStretchedOnlyWhenTheOptionAsksForIt)
{
    // Two lines in one justified paragraph: the second is the score's last non-empty line.
    QString voice;
    for (int32_t m = 0; m < 8; ++m)
        voice += QStringLiteral("1 2 3 4 | ");
    voice += QLatin1String(Justified);
    voice += QStringLiteral(" $"); // an empty line after it does not count
    Compile(voice);
    ASSERT_EQ(Model->GetLinesCount(), 3);
    ASSERT_TRUE(Model->Line_IsEmpty(2));
    EXPECT_NEAR(Model->Layout_GetTotalWidth(0), LayoutWidth, 1e-3);
    EXPECT_NEAR(Model->Layout_GetTotalWidth(1), LayoutWidth, 1e-3);
    EXPECT_GT(Line(1).ZoomFactor, 1.0f);

    Compile(voice, [](TrecVyx4DocOptions &o) { o.Param_FitFactor.bFitWidthForLastLine = false; });
    EXPECT_NEAR(Model->Layout_GetTotalWidth(0), LayoutWidth, 1e-3);
    EXPECT_EQ(Line(1).ZoomFactor, 1.0f);
    EXPECT_LT(Model->Layout_GetTotalWidth(1), LayoutWidth - 1.0f);
}

TEST_F(LineBreakTest, ALineOfOneSymbolAdvancesToTheLayoutWidth)
{
    for (const char *voice : {"| $(True,0,1)", "1 $(True,0,1)"}) {
        SCOPED_TRACE(voice);
        // Also on the last line with the option off.
        Compile(QString::fromLatin1(voice),
                [](TrecVyx4DocOptions &o) { o.Param_FitFactor.bFitWidthForLastLine = false; });
        ASSERT_EQ(LinesText().toStdString(), "0-1 0-0 R");
        EXPECT_NEAR(S(0)->AW(), LayoutWidth - S(0)->LeftWidth(), 1e-3);
        EXPECT_EQ(Line(0).ZoomFactor, 1.0f);
        EXPECT_NEAR(S(1)->Pos().X - S(0)->Pos().X, LayoutWidth - S(0)->LeftWidth(), 1e-3);
    }
}

TEST_F(LineBreakTest, LockedCoefficientsAreKeptWhenTheIgnoreOptionIsOff)
{
    const QString voice = QStringLiteral("1{C:3} 2 3 4 | 5 6 7 1 | 2 3 4 5 | %1").arg(QLatin1String(Justified));
    Compile(voice);
    const float zoom = Line(0).ZoomFactor;
    ASSERT_GT(zoom, 1.0f);
    EXPECT_NEAR(S(0)->AWCoef(), 3.0f * zoom, 1e-3);

    Compile(voice, [](TrecVyx4DocOptions &o) { o.HorzSpacing_IgnoreLockedAWCoef = false; });
    EXPECT_FLOAT_EQ(S(0)->AWCoef(), 3.0f);
    EXPECT_GT(Line(0).ZoomFactor, zoom); // the others take the locked one's share
    EXPECT_NEAR(Model->Layout_GetTotalWidth(0), LayoutWidth, 1e-3);
}

TEST_F(LineBreakTest, ALineWithNothingFreeToScaleKeepsItsSpacing)
{
    struct Case
    {
        const char *voice;
        float firstCoef;
        const char *why;
    };
    const Case cases[] = {
        {"1{C:3} 2{C:3} 3{C:3} | $(True,0,1)", 3.0f, "every symbol but the last locked"},
        {"1{C:40} 2{C:40} 3 | $(True,0,1)", 40.0f, "locked widths alone wider than the layout"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Compile(QString::fromLatin1(c.voice), [](TrecVyx4DocOptions &o) { o.HorzSpacing_IgnoreLockedAWCoef = false; });
        ASSERT_EQ(Model->GetLinesCount(), 1);
        EXPECT_EQ(Line(0).ZoomFactor, 1.0f);
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
            EXPECT_TRUE(std::isfinite(S(i)->AW())) << i;
            EXPECT_GE(S(i)->AW(), 0.0f) << i;
            EXPECT_TRUE(std::isfinite(S(i)->Pos().X)) << i;
        }
        EXPECT_FLOAT_EQ(S(0)->AWCoef(), c.firstCoef);
    }
}

// ---------------------------------------------------------------------------------
// Positions and line edges

TEST_F(LineBreakTest, SymbolsStandEndToEndAndAttachSymbolsAtTheirOffsets)
{
    Compile(QStringLiteral("1 2 3 4 | $(True,0,1) 5 6 |"));
    // End to end along each line, which pagination then moves to its place on its page.
    float x = 0.0f;
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
        const int32_t line = Model->GetLineIndexFromBasicIndex(i);
        if (Model->Line_GetFirstBasicIndex(line) == i)
            x = S(i)->Pos().X;
        EXPECT_NEAR(S(i)->Pos().X, x, 1e-4) << i;
        EXPECT_EQ(S(i)->Pos().Y, Model->Line_GetLineBaseY(line)) << i;
        x += S(i)->AW();
    }
    Model->UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(5.0f, 7.0f));
    EXPECT_EQ(S(0)->Pos().X, 5.0f);
    EXPECT_EQ(S(3)->Pos().Y, 7.0f);
    EXPECT_NEAR(S(3)->Pos().X, 5.0f + S(0)->AW() + S(1)->AW() + S(2)->AW(), 1e-4);

    for (const auto &[host, offset] : {std::pair{1, TGPPointF(0.5f, -3.0f)}, std::pair{6, TGPPointF(-1.0f, 4.0f)}}) {
        TrecVyx4AttachBufferItem item;
        item.Symbol = kvtest::MakeTestSymbol(sbstAttachText, TGPRectF(0.0f, 0.0f, 2.0f, 2.0f));
        item.SourceIndex = host;
        item.AttachOffset = offset;
        ASSERT_GE(Model->Attach_AddItem(std::move(item)), 0);
    }
    Model->UpdateAllAttachSymbolsPos();
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
        const TGPPointF basic = Model->Attach_GetBasicSymbol(a)->Pos();
        const TGPPointF offset = Model->Attach_GetOffset(a);
        EXPECT_NEAR(Model->Attach_GetSymbol(a)->Pos().X, basic.X + offset.X, 1e-5) << a;
        EXPECT_NEAR(Model->Attach_GetSymbol(a)->Pos().Y, basic.Y + offset.Y, 1e-5) << a;
    }
}

TEST_F(LineBreakTest, LineEdgesFromTheLastSymbolsRightEdge)
{
    Compile(QStringLiteral("1 2 | 3 4 | $ $ 5 |"));
    ASSERT_EQ(LinesText().toStdString(), "0-6 0-1 R / 7-7 x R / 8-9 2-2");
    const float right = DocOptions().Param_Paper.GetLayoutRight();
    EXPECT_NEAR(Model->Layout_GetLineGapX_Measure(0), right - S(2)->RightPos_Total(), 1e-4);
    EXPECT_NEAR(Model->Layout_GetLineGapX_Measure(1), right - S(5)->RightPos_Total(), 1e-4);
    EXPECT_NEAR(Model->Layout_GetLineGapX_Line(0), Model->Layout_GetLineGapX_Measure(1), 1e-6);
    EXPECT_NEAR(Model->Layout_GetLineRight(0), S(5)->RightPos_Total(), 1e-4);
    EXPECT_NEAR(Model->Layout_GetLineRight(2), S(9)->RightPos_Total(), 1e-4);
    // The empty line has no gap; bad indexes give 0.
    EXPECT_EQ(Model->Layout_GetLineGapX_Line(1), 0.0f);
    EXPECT_EQ(Model->Layout_GetLineRight(1), right);
    for (int32_t bad : {-1, 3}) {
        EXPECT_EQ(Model->Layout_GetLineGapX_Measure(bad), 0.0f);
        EXPECT_EQ(Model->Layout_GetLineGapX_Line(bad), 0.0f);
        EXPECT_EQ(Model->Layout_GetLineLeft(bad), 0.0f);
        EXPECT_EQ(Model->Layout_GetLineRight(bad), 0.0f);
    }
    // The left edge is that of the line's box.
    Model->LineInfoArray[0].Bounds.Layout = TGPRectF(18.5f, 30.0f, 171.0f, 12.0f);
    EXPECT_EQ(Model->Layout_GetLineLeft(0), 18.5f);
}

TEST_F(LineBreakTest, TheSymbolUnderAPointOfALine)
{
    Compile(QStringLiteral("1 2 | 3 $ 4 5 |"));
    ASSERT_EQ(LinesText().toStdString(), "0-4 0-1 R / 5-7 2-2");
    const float x0 = S(0)->Pos().X, x1 = S(1)->Pos().X, x2 = S(2)->Pos().X, x4 = S(4)->Pos().X;
    struct Case
    {
        int32_t line;
        float x;
        int32_t expected;
    };
    const Case cases[] = {
        {0, x0 - 5.0f, 0},            // left of the first symbol
        {0, x0, 0},                   {0, (x0 + x1) / 2.0f, 0},
        {0, x1, 1},                   // the boundary is the right one's X
        {0, (x1 + x2) / 2.0f, 1},     {0, x4, 4}, // the Return counts
        {0, x4 + 50.0f, 4},           // right of the last symbol
        {1, x0, 5},                   {1, S(7)->Pos().X + 1.0f, 7},
    };
    for (const Case &c : cases) {
        bool exactly = true;
        EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, TGPPointF(c.x, 0.0f)), c.line,
                                                              exactly),
                  c.expected)
            << c.line << " at " << c.x;
    }
    // Exactly: within the symbol's bounds where it stands, two device pixels round.
    bool exactly = false;
    const TGPRectF b = S(1)->BoundsWithPos();
    const TGPPointF centre(S(1)->Pos().X + b.Width / 4.0f, b.Y + b.Height / 2.0f); // right of its reference point
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, centre), 0, exactly), 1);
    EXPECT_TRUE(exactly);
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, TGPPointF(centre.X, 40.0f)), 0,
                                                          exactly),
              1);
    EXPECT_FALSE(exactly);
    // Nothing for a bad position or line, or an empty score.
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(-1, centre), 0, exactly), -1);
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, centre), 2, exactly), -1);
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, centre), -1, exactly), -1);
    EXPECT_FALSE(exactly);
    Compile(QString());
    EXPECT_EQ(Model->GetBasicIndexFromPagePosAndLineIndex(TrecVyx4PagePos::Create(0, centre), 0, exactly), -1);
}

// ---------------------------------------------------------------------------------
// Line queries, widths and songs over lines the breaking made

TEST_F(LineBreakTest, JustifiedAndOverWideLinesWithinTwoTenthsOfAMillimetre)
{
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 | %1 5 6 |").arg(QLatin1String(Justified)));
    ASSERT_EQ(LinesText().toStdString(), "0-15 0-2 R / 16-18 3-3");
    // Lines stand end to end until pagination: put the first one at the layout's left
    // edge as the page will.
    const float left = DocOptions().Param_Paper.MarginLeft;
    struct Case
    {
        float shift;
        bool bJustify;
        bool bOverWidth;
    };
    const Case cases[] = {{0.0f, true, false}, {0.15f, true, false}, {-0.15f, true, false},
                          {0.3f, false, true},  {-0.3f, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shift);
        Model->UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(left + S(0)->LeftWidth() + c.shift, 0.0f));
        bool barlineNoJustify = true;
        EXPECT_EQ(Model->Line_IsJustify(0, barlineNoJustify), c.bJustify);
        EXPECT_EQ(Model->Line_IsOverWidth(0), c.bOverWidth);
        TrecVyx4LineAuxInfo aux;
        ASSERT_TRUE(Model->Line_GetAuxInfo(0, aux));
        EXPECT_EQ(aux.bJustify, c.bJustify);
        EXPECT_TRUE(aux.bWithReturn);
        EXPECT_FALSE(aux.bNoBarline);
    }
}

TEST_F(LineBreakTest, LineQueriesOverBrokenLines)
{
    Compile(QStringLiteral("1 2 3 4 | \"D.C.\" $ $ 5 6 | 7 1 $ 2 |"));
    ASSERT_EQ(LinesText().toStdString(), "0-6 0-1 R / 7-7 x R / 8-13 2-3 R / 14-15 4-4");
    // A line ending in a text is not missing its barline; one ending in a note is.
    EXPECT_FALSE(Model->Line_IsNotEndsWithBarline(0));
    EXPECT_FALSE(Model->Line_EndWithBarline(0));
    EXPECT_TRUE(Model->Line_IsNotEndsWithBarline(2));
    EXPECT_FALSE(Model->Line_IsNotEndsWithBarline(1));
    EXPECT_TRUE(Model->Line_EndWithBarline(3));

    // Bad lines: the start and end forms give 0, the others -1.
    for (int32_t bad : {-1, 4}) {
        EXPECT_EQ(Model->Line_GetBasicIndex_LineStart(bad), 0);
        EXPECT_EQ(Model->Line_GetBasicIndex_LineEnd(bad), 0);
        EXPECT_EQ(Model->Line_GetFirstBasicIndex(bad), -1);
        EXPECT_EQ(Model->Line_GetLastBasicIndex(bad), -1);
    }
    EXPECT_EQ(Model->Line_GetBasicIndex_LineStart(2), 8);
    EXPECT_EQ(Model->Line_GetBasicIndex_LineEnd(2), 13);
    EXPECT_EQ(Model->Line_GetLastBasicIndexExcludeReturn(2), 12);

    // A measure's line is never the line of a lone Return.
    const int32_t measureLines[] = {0, 0, 2, 2, 3};
    for (int32_t m = 0; m < 5; ++m)
        EXPECT_EQ(Model->GetLineIndexFromMeasureIndex(m), measureLines[m]) << m;
    EXPECT_EQ(Model->GetLineIndexFromMeasureIndex(5), -1);
    EXPECT_EQ(Model->GetLineIndexFromBasicIndex(7), 1);
    EXPECT_EQ(Model->Line_GetMeasureCount(2), 2);
    EXPECT_EQ(Model->Line_GetMeasureCount(1), 0);
    EXPECT_TRUE(Model->Line_IsEmpty(1));
    EXPECT_EQ(Model->Line_GetLastNonEmptyLine(), 3);
    EXPECT_EQ(Model->Line_FindNextNonEmptyLine(0, false), 2);

    // Paragraphs learn their lines again once lines exist.
    EXPECT_EQ(Model->Paragraph_GetLineIndexRange(1), TQvRange::Create(1, 1));
    EXPECT_EQ(Model->Paragraph_GetLineIndexRange(2), TQvRange::Create(2, 1));
    EXPECT_EQ(Model->GetParagraphIndexFromLineIndex(3), 3);
    EXPECT_TRUE(Model->Line_IsParagraphEnd(2));

    TrecVyx4LineAuxInfo aux;
    ASSERT_TRUE(Model->Line_GetAuxInfo(1, aux));
    EXPECT_TRUE(aux.bIsEmpty);
    EXPECT_TRUE(aux.bWithReturn);
    ASSERT_TRUE(Model->Line_GetAuxInfo(3, aux));
    EXPECT_FALSE(aux.bWithReturn);
    EXPECT_FALSE(aux.bNoBarline);
    EXPECT_FALSE(aux.bWithAWLockedSymbol);
    EXPECT_FALSE(Model->Line_GetAuxInfo(4, aux));
}

TEST_F(LineBreakTest, LineWidthsAreThoseOfTheirSymbols)
{
    Compile(QStringLiteral("1 2{C:4} 3 | 4 5 | $ 6 |"));
    ASSERT_EQ(LinesText().toStdString(), "0-7 0-1 R / 8-9 2-2");
    const TQvRange noReturn = TQvRange::Create2(0, 6);
    EXPECT_NEAR(Model->Layout_GetTotalWidth(0), Model->_GetTotalWidth_Range(noReturn), 1e-4);
    EXPECT_NEAR(Model->Layout_GetTotalWidth(0), S(6)->RightPos_Total() - (S(0)->Pos().X - S(0)->LeftWidth()), 1e-3);
    EXPECT_NEAR(Model->Layout_GetFixedWidth(0), S(0)->LeftWidth() + S(6)->RightWidth(), 1e-4);
    EXPECT_EQ(Model->Layout_GetTotalWidth(2), 0.0f);
    // Measure widths between barline reference points: the first measure of a line from
    // its first symbol, the next from the closing barline before it.
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(0, 1)),
                S(3)->Pos().X - S(0)->Pos().X, 1e-4);
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(1, 1)),
                S(6)->Pos().X - S(3)->Pos().X, 1e-4);
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(2, 1)),
                S(9)->Pos().X - S(8)->Pos().X, 1e-4);
    EXPECT_NEAR(Model->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(TQvRange::Create(0, 1), false),
                4.0f * S(1)->DigitSize().Width, 1e-4);
    EXPECT_EQ(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(1, 2)), 0.0f);
}

TEST_F(LineBreakTest, EachSongKnowsItsLines)
{
    // The second Return starts a new song.
    Compile(QStringLiteral("1 2 | $ 3 4 | $(False,0,1,False,False,True) $ 5 6 |"));
    ASSERT_EQ(LinesText().toStdString(), "0-3 0-0 R / 4-7 1-1 R / 8-8 x R / 9-11 2-2");
    ASSERT_EQ(Model->GetSongsCount(), 2);
    EXPECT_EQ(Model->SectionInfo_Get_LineIndexRange(0), TQvRange::Create2(0, 1));
    EXPECT_EQ(Model->SectionInfo_Get_LineIndexRange(1), TQvRange::Create2(2, 3));
    EXPECT_EQ(Model->SectionInfo_IndexOf_FromLineIndex(2), 1);
    EXPECT_EQ(Model->SectionInfo_Get_LineIndexRange(2), TQvRange::Invalid());
}

} // namespace
