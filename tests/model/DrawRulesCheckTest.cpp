// The rules-check indicators at 96 dpi: bar numbers in the colour of their measure's error
// at the view's offset, the line under a symbol and the dashed frames, and the red frame
// of the finding clicked in the health checkup, which stops at a rectangle of another page.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.Common.Positions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/DrawTestCanvas.h"
#include "model/ModelDocText.h"

#include <gtest/gtest.h>

namespace {

using TRulesDrawCanvas = kvtest::DrawTestCanvas;

constexpr TGPColor RulesDraw_Blue = 0xFF0000FFu;
constexpr TGPColor RulesDraw_Green = 0xFF00C000u;
constexpr TGPColor RulesDraw_Red = 0xFFFF0000u;

bool RulesDraw_IsBlue(QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; }
bool RulesDraw_IsGreen(QRgb c) { return qGreen(c) > 120 && qRed(c) < 100 && qBlue(c) < 100; }
bool RulesDraw_IsRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 140 && qBlue(c) < 140; }

class DrawRulesCheckTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
        AuxInfo_SetToDefault(aux);
        aux.Color_BarNumber = {RulesDraw_Blue, RulesDraw_Green, RulesDraw_Red};
        aux.Color_RulesCheckMarker = RulesDraw_Blue;
    }

    void Compile(const QString &AVoice, const QString &AKeyAndMeters = QString())
    {
        QString text = DocWithVoice(AVoice);
        if (!AKeyAndMeters.isEmpty())
            text.replace(QStringLiteral("\r\nKeyAndMeters = \r\n"),
                         QStringLiteral("\r\nKeyAndMeters = %1\r\n").arg(AKeyAndMeters));
        CompileText(text);
        ASSERT_TRUE(Model->BuildStatus().bRulesCheck);
    }
};

TEST_F(DrawRulesCheckTest, BarNumbersTakeTheColourOfTheirMeasureAtTheOffset)
{
    // Fine, a doubt (3/4 is a system meter) and an error of 3.5 quarters.
    Compile(QStringLiteral("1 2 3 4 | 1 2 3 | 1. 2 3 |"), QStringLiteral("{1=C,4/4,3/4}"));
    ASSERT_EQ(Model->GetMeasuresCount(), 3);
    const TVyx4DVErrorType types[] = {detFine, detMaybe, detBigError};
    const std::function<bool(QRgb)> colours[] = {RulesDraw_IsBlue, RulesDraw_IsGreen, RulesDraw_IsRed};
    const TGPSizeF digit = GetNormalDigitSize();
    const TGPPointF offset = ViewStatus().AuxInfo.BarNumberOffsetCoef;
    for (int32_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(Model->MeasureInfoArray[size_t(m)].ErrorType, types[m]);
        TRulesDrawCanvas canvas(210.0f, 80.0f);
        Model->Draw_RulesCheckIndicator_BarNumber(canvas.G, m);
        canvas.Finish();
        const TGPPointF first = Model->Basic_GetSymbol(Model->Measure_GetFirstBasicIndex(m))->Pos();
        const TGPPointF at(first.X + offset.X * digit.Width, first.Y + offset.Y * digit.Height);
        // The number's text starts at the offset point and reaches right and down of it.
        const TGPRectF box = canvas.Box(colours[m]);
        ASSERT_FALSE(GPRect_IsEmptyArea(box));
        EXPECT_NEAR(box.X, at.X, 0.8f);
        EXPECT_GE(box.Y, at.Y - 0.5f);
        EXPECT_LT(box.Y, at.Y + digit.Height);
        for (int32_t other = 0; other < 3; ++other)
            // (The big error's frame is in the indicator colour, blue here.)
            if (other != m && !(types[m] == detBigError && other == 0)) {
                EXPECT_EQ(canvas.Count(colours[other]), 0) << other;
            }
    }
    // A big error frames the measure's notes in the indicator colour too, a small one not.
    TRulesDrawCanvas canvas(210.0f, 80.0f);
    Model->Draw_RulesCheckIndicator_BarNumber(canvas.G, 2);
    canvas.Finish();
    const TGPRectF notes = Model->Measure_GetBounds_Note(2);
    EXPECT_GT(canvas.Count(TGPRectF(notes.X - 1.3f, notes.Y, 0.6f, notes.Height), RulesDraw_IsBlue), 0);
    EXPECT_EQ(canvas.Count(TGPRectF(notes.X - 0.5f, notes.Y + 0.5f, notes.Width + 1.0f, notes.Height - 1.0f),
                           RulesDraw_IsBlue),
              0);
}

TEST_F(DrawRulesCheckTest, BarNumbersStandClearOfTallChordsAndHighNotes)
{
    // A measure opening on a chord of three pitches, one on a high note under a slur, and
    // one on a plain note: every number ends above the ink of the notes under it.
    Compile(QStringLiteral("[1351']--- | (1''_2''_) 3 3 3 | 1 2 3 4 |"));
    ASSERT_EQ(Model->GetMeasuresCount(), 3);
    const TGPSizeF digit = GetNormalDigitSize();
    const TGPPointF offset = ViewStatus().AuxInfo.BarNumberOffsetCoef;
    for (int32_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        TRulesDrawCanvas canvas(210.0f, 80.0f);
        Model->Draw_RulesCheckIndicator_BarNumber(canvas.G, m);
        canvas.Finish();
        const TGPRectF box = canvas.Box(RulesDraw_IsBlue);
        ASSERT_FALSE(GPRect_IsEmptyArea(box));
        const int32_t note = Model->Basic_FindFirstNote(Model->Measure_GetBasicIndexRange(m));
        const TGPRectF ink = Model->Basic_GetSymbol(note)->BoundsWithPos();
        EXPECT_LE(box.GetBottom(), ink.Y);
        // It keeps its column, and a note of the usual height leaves it at its usual place.
        const TGPPointF first = Model->Basic_GetSymbol(Model->Measure_GetFirstBasicIndex(m))->Pos();
        EXPECT_NEAR(box.X, first.X + offset.X * digit.Width, 0.8f);
        if (m == 2) {
            EXPECT_GE(box.Y, first.Y + offset.Y * digit.Height - 0.5f);
        }
    }
}

TEST_F(DrawRulesCheckTest, BarNumbersStandClearOfTheMarksOverTheirMeasure)
{
    // A tie continued from the line before, a trill and a chord name over the first notes
    // of measures: every number ends above the marks under it.
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 (5 | 5) 6 5 3 | 2 3 5 (6 | $(True)\r\n6) 5 3 2 | {ChanYin}1 2 3 5 | 6 5 3 2 |");
    doc.Attachments << QStringLiteral("Text@6,1(0.00,-2.60) = AttachText1, {cnn:Am}, {}, [], $FF000000, True, False");
    CompileText(doc.ToText());
    ASSERT_EQ(Model->GetMeasuresCount(), 6);
    ASSERT_EQ(Model->GetLineIndexFromMeasureIndex(3), 1) << "the tie goes on on the second line";
    int32_t marked = 0;
    for (int32_t m = 0; m < 6; ++m) {
        SCOPED_TRACE(m);
        TRulesDrawCanvas canvas(210.0f, 150.0f);
        Model->Draw_RulesCheckIndicator_BarNumber(canvas.G, m);
        canvas.Finish();
        const TGPRectF box = canvas.Box(RulesDraw_IsBlue);
        ASSERT_FALSE(GPRect_IsEmptyArea(box));
        const TQvRange measure = Model->Measure_GetBasicIndexRange(m);
        for (int32_t i = measure.StartIndex; i <= measure.GetEndIndex(); ++i) {
            const TrecVyx4CalcInfo_AttachmentsInfo &groups = Model->Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo();
            for (const TrecVyx4CalcInfo_AttachmentsInfoItem *g : {&groups.Articulations, &groups.Arcs, &groups.Attachments})
                for (const int32_t a : g->AttachIndexArray) {
                    const TGPRectF mark = Model->Attach_GetSymbol(a)->BoundsWithPos();
                    if (mark.X > box.GetRight() || mark.GetRight() < box.X)
                        continue;
                    ++marked;
                    // (The canvas's pixels reach a little past the ink.)
                    EXPECT_LE(box.GetBottom(), mark.Y + 0.3f) << "mark " << a;
                }
        }
    }
    EXPECT_GE(marked, 3) << "the tie's part, the trill and the chord name lie under numbers";
}

TEST_F(DrawRulesCheckTest, TheLineUnderASymbolAndTheDashedFrame)
{
    Compile(QStringLiteral("1 2 3 4 |"));
    TVyx4Symbol *note = Model->Basic_GetSymbol(0);
    const TGPRectF b = note->BoundsWithPos();
    {
        TRulesDrawCanvas canvas(210.0f, 80.0f);
        Model->_Draw_RulesCheckInicator_FromSymbol(canvas.G, note, false);
        canvas.Finish();
        const TGPRectF box = canvas.Box(RulesDraw_IsBlue);
        ASSERT_FALSE(GPRect_IsEmptyArea(box));
        // 0.5 wide, 1 below the bounds, at least 3 long around the centre.
        const float centre = b.X + 0.5f * b.Width;
        EXPECT_NEAR(box.Y + 0.5f * box.Height, b.GetBottom() + 1.0f, 0.4f);
        EXPECT_LE(box.Height, 0.9f);
        EXPECT_LE(box.X, std::min(b.X, centre - 1.5f) + 0.3f);
        EXPECT_GE(box.GetRight(), std::max(b.GetRight(), centre + 1.5f) - 0.3f);
        EXPECT_EQ(canvas.Count(b, RulesDraw_IsBlue), 0);
    }
    {
        TRulesDrawCanvas canvas(210.0f, 80.0f);
        Model->_Draw_RulesCheckInicator_FromSymbol(canvas.G, note, true);
        canvas.Finish();
        const TGPRectF box = canvas.Box(RulesDraw_IsBlue);
        // The frame is the bounds widened by 1, dashed: gaps along its edges.
        EXPECT_NEAR(box.X, b.X - 1.0f, 0.4f);
        EXPECT_NEAR(box.GetBottom(), b.GetBottom() + 1.0f, 0.4f);
        const TGPRectF top(b.X - 1.0f, b.Y - 1.1f, b.Width + 2.0f, 0.2f);
        const int inked = canvas.Count(top, RulesDraw_IsBlue);
        EXPECT_GT(inked, 0);
        EXPECT_LT(inked, canvas.Count(top, [](QRgb) { return true; }));
        EXPECT_EQ(canvas.Count(TGPRectF(b.X - 0.5f, b.Y - 0.5f, b.Width + 1.0f, b.Height + 1.0f), RulesDraw_IsBlue), 0);
    }
    // An empty rectangle draws nothing.
    TRulesDrawCanvas canvas(210.0f, 80.0f);
    Model->_Draw_RulesCheckIndicator_Bounds(canvas.G, TGPRectF(20.0f, 20.0f, 0.0f, 0.0f), 1.0f);
    canvas.Finish();
    EXPECT_EQ(canvas.Count(TRulesDrawCanvas::IsInk), 0);
}

TEST_F(DrawRulesCheckTest, TheClickedFindingsFrameStopsAtAnotherPage)
{
    Compile(QStringLiteral("1 2 3 4 |"));
    const auto at = [](int32_t APage, float AX) {
        TrecVyx4RectAtPage r;
        r.Initialize(APage, TGPRectF(AX, 30.0f, 10.0f, 10.0f));
        return r;
    };
    const auto redIn = [](const TRulesDrawCanvas &ACanvas, float AX) {
        return ACanvas.Count(TGPRectF(AX - 1.5f, 28.0f, 13.0f, 14.0f), RulesDraw_IsRed);
    };
    Model->HealthCheckup_IndicatorForItemClicked_PageRectArray = {at(0, 20.0f), at(5, 60.0f), at(0, 100.0f)};
    TRulesDrawCanvas canvas(210.0f, 80.0f);
    Model->Draw_HealthCheckupIndicator(canvas.G, 0);
    canvas.Finish();
    // Widened by 1, the half-transparent red of the frame: pink on white.
    const TGPRectF box = canvas.Box(RulesDraw_IsRed);
    EXPECT_NEAR(box.X, 19.0f, 0.4f);
    EXPECT_NEAR(box.GetRight(), 31.0f, 0.5f);
    EXPECT_GT(redIn(canvas, 20.0f), 0);
    EXPECT_EQ(redIn(canvas, 100.0f), 0);
    // Alpha 128 over white: no pixel of the frame is full red.
    EXPECT_EQ(canvas.Count([](QRgb c) { return qRed(c) > 200 && qGreen(c) < 40 && qBlue(c) < 40; }), 0);

    // Another page draws nothing of it; a page outside the score neither.
    Model->HealthCheckup_PageRectArray_SetToSingleRect(at(0, 20.0f));
    TRulesDrawCanvas other(210.0f, 80.0f);
    Model->Draw_HealthCheckupIndicator(other.G, 1);
    other.Finish();
    EXPECT_EQ(other.Count(RulesDraw_IsRed), 0);
}

TEST_F(DrawRulesCheckTest, TheViewsAidsMarkFindingsOnlyWithTheSwitchOn)
{
    // Two barlines in a row: the first is marked by a line under it.
    Compile(QStringLiteral("1 2 3 4 | | 5 6 7 1 |"));
    Model->RulesCheck(false);
    ASSERT_EQ(Model->RulesCheckResult_ErrorArray_Barline.size(), 1u);
    const TGPRectF bar =
        Model->Basic_GetSymbol(Model->RulesCheckResult_ErrorArray_Barline[0].SymbolIndex)->BoundsWithPos();
    const TGPRectF under(bar.X - 2.0f, bar.GetBottom() + 0.5f, bar.Width + 4.0f, 1.0f);
    ViewStatus().AuxInfo.bShowBarNumber = false;
    ViewStatus().AuxInfo.bShowLineNumber = false;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        ViewStatus().AuxInfo.bShowRulesCheckLyricMarker = on;
        Model->ScoreArea = TGPRectF(-1000.0f, -1000.0f, 3000.0f, 3000.0f);
        TRulesDrawCanvas canvas(210.0f, 80.0f);
        Model->Draw_AuxInfo_3(canvas.G, 0);
        canvas.Finish();
        EXPECT_EQ(canvas.Count(under, RulesDraw_IsBlue) > 0, on);
    }
}

} // namespace
