// Arc and volta symbols of the voice: where arcs stand (end offsets, length, height over
// the notes and arcs beneath, depth, forced places, parts at a line end), how voltas are
// collected from barline marks, where they meet and stand, how a wrapped one splits; and
// the queries on arcs, voltas and attachment symbols.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/ModelDocText.h"
#include "support/ScoreFixtures.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.FangZi.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <algorithm>

namespace {

constexpr float Dw = 2.4f;
constexpr float Dh = 3.0f;
constexpr float Tol = 1e-3f;

class ArcGeometryTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    void Compile(const QString &AVoice, const QStringList &AAttachments = {})
    {
        kvtest::ModelDocText doc;
        doc.Voice = AVoice;
        doc.Attachments = AAttachments;
        CompileText(doc.ToText());
        ASSERT_TRUE(Model->BuildStatus().bArcGeometry);
        ExpectModelInvariants(AVoice);
    }

    TVyx4Symbol *B(int32_t AIndex) const { return Model->Basic_GetSymbol(AIndex); }
    const TrecVyx4ArcInfoItem &Arc(size_t A) const { return Model->ArcInfoArray.at(A); }
    TVyx4SymbolArc *ArcPart(int32_t AAttachIndex) const
    {
        return Symbol_As<TVyx4SymbolArc>(Model->Attach_GetSymbol(AAttachIndex));
    }
    // The top of a note's digits, where an arc end without articulations measures from.
    float DigitsTop(int32_t AIndex) const
    {
        TGPRectF r;
        Symbol_As<TVyx4SymbolNote>(B(AIndex))->SymbolRec.GetBounds_MainAndChord_Basic(r);
        return r.Y;
    }
    float Height(const TrecVyx4SymbolArc &ARec, int32_t AStart) const
    {
        float h = 0.0f, t = 0.0f;
        TVyx4SymbolArc::GetArcHeightAndThickness(ARec.Style.Shape, ARec.ArcLength_Full, B(AStart)->NoteStyleIndex(), h, t);
        return h;
    }
};

TEST_F(ArcGeometryTest, TheNormalDigitIsTheOneTheseNumbersAssume)
{
    Compile(QStringLiteral("1 |"));
    EXPECT_NEAR(GetNormalDigitSize().Width, Dw, Tol);
    EXPECT_NEAR(GetNormalDigitSize().Height, Dh, Tol);
}

// Ends shared by two arcs keep apart; the length runs between the offset ends.
TEST_F(ArcGeometryTest, EndOffsetsAndLength)
{
    const struct
    {
        const char *Voice;
        size_t Arc;
        float StartX;    // offset of the start from its note
        float LengthAdd; // length less the distance of the two notes
    } cases[] = {
        {"(1{C:3} 2{C:3}) 3{C:3} |", 0, -0.1f * Dw, 0.2f * Dw},
        // The middle note ends one arc and starts the next.
        {"(1{C:3} (2{C:3}) 3{C:3}) |", 0, -0.1f * Dw, 0.0f},
        {"(1{C:3} (2{C:3}) 3{C:3}) |", 1, 0.1f * Dw, 0.0f},
    };
    for (const auto &c : cases) {
        Compile(QString::fromUtf8(c.Voice));
        const TrecVyx4ArcInfoItem &arc = Arc(c.Arc);
        ASSERT_FALSE(arc.bWrap) << c.Voice;
        TVyx4SymbolArc *part = ArcPart(arc.AttachIndex_Full);
        ASSERT_NE(part, nullptr) << c.Voice;
        EXPECT_EQ(Model->Attach_GetBasicIndex(arc.AttachIndex_Full), arc.BasicIndexRange.StartIndex);
        EXPECT_EQ(Model->ArcInfoArray_GetAttachIndexFromItemIndex(int32_t(c.Arc)), arc.AttachIndex_Full);
        EXPECT_NEAR(Model->Attach_GetOffset(arc.AttachIndex_Full).X, c.StartX, Tol) << c.Voice;
        const float distance = B(arc.BasicIndexRange.GetEndIndex())->Pos().X - B(arc.BasicIndexRange.StartIndex)->Pos().X;
        EXPECT_NEAR(part->SymbolRec.ArcLength_Full, distance + c.LengthAdd, Tol) << c.Voice;
        // The arc stands where its note and offset say, once layout has placed it.
        EXPECT_NEAR(part->Pos().X, B(arc.BasicIndexRange.StartIndex)->Pos().X + c.StartX, Tol) << c.Voice;
    }
}

TEST_F(ArcGeometryTest, AnArcIsAtLeastThreeMillimetresLong)
{
    Compile(QStringLiteral("(1{C:0.3} 2) 3 |"));
    ASSERT_EQ(Model->ArcInfoArray.size(), 1u);
    EXPECT_NEAR(ArcPart(Arc(0).AttachIndex_Full)->SymbolRec.ArcLength_Full, 3.0f, Tol);
}

// Each end stands 1.2 mm over its digits, the arc clears what lies between by 0.75 mm
// less its own height, and an unwrapped arc is level at the higher of its ends.
TEST_F(ArcGeometryTest, HeightOverTheNotes)
{
    const char *voices[] = {"(1 2) 3 |", "(1 2'') 3 |", "(1'' 2) 3 |", "(1 5'' 1) |", "(1{C:1} 5'''{C:1} 1) |"};
    for (const char *v : voices) {
        Compile(QString::fromUtf8(v));
        const TrecVyx4ArcInfoItem &arc = Arc(0);
        const int32_t s = arc.BasicIndexRange.StartIndex, e = arc.BasicIndexRange.GetEndIndex();
        const TrecVyx4SymbolArc &rec = ArcPart(arc.AttachIndex_Full)->SymbolRec;
        float expected = std::min(DigitsTop(s), DigitsTop(e)) - 0.4f * Dh;
        float between = 0.0f;
        for (int32_t i = s + 1; i < e; ++i)
            between = std::min(between, B(i)->CalcInfo.GetArticulationsTop());
        expected = std::min(expected, between - 0.25f * Dh + Height(rec, s));
        EXPECT_NEAR(Model->Attach_GetOffset(arc.AttachIndex_Full).Y, expected, Tol) << v;
    }
    // A high note between the ends of a short arc is what lifts it.
    Compile(QStringLiteral("(1{C:1} 5'''{C:1} 1) |"));
    EXPECT_LT(Model->Attach_GetOffset(Arc(0).AttachIndex_Full).Y, DigitsTop(0) - 0.4f * Dh - 0.1f);
}

// An outer arc clears the arc inside it, and an arc sharing its start with a shorter one
// stands one arc gap higher.
TEST_F(ArcGeometryTest, OuterArcsStandOverInnerOnes)
{
    Compile(QStringLiteral("((1 2) 3) 4 |"));
    ASSERT_EQ(Model->ArcInfoArray.size(), 2u);
    const TrecVyx4ArcInfoItem &inner = Arc(0);
    const TrecVyx4ArcInfoItem &outer = Arc(1);
    ASSERT_EQ(outer.Depth_Start, 1);
    TVyx4SymbolArc *innerPart = ArcPart(inner.AttachIndex_Full);
    TVyx4SymbolArc *outerPart = ArcPart(outer.AttachIndex_Full);
    const float innerTop = Model->Attach_GetOffset(inner.AttachIndex_Full).Y - innerPart->Bounds().Height;
    float h = 0.0f, t = 0.0f;
    TVyx4SymbolArc::GetArcHeightAndThickness(outerPart->SymbolRec.Style.Shape, outerPart->SymbolRec.ArcLength_Full,
                                             B(0)->NoteStyleIndex(), h, t);
    // Each end is capped by what lies under the arc, then the start rises by its depth.
    const float under = std::min(std::min(B(1)->CalcInfo.GetArticulationsTop(), 0.0f) - 0.25f * Dh + h,
                                 innerTop - 0.25f * Dh + h + t * 0.5f);
    const float start = std::min(DigitsTop(0) - 0.4f * Dh, under) - 0.2f * Dh;
    const float end = std::min(DigitsTop(2) - 0.4f * Dh, under);
    EXPECT_NEAR(Model->Attach_GetOffset(outer.AttachIndex_Full).Y, std::min(start, end), Tol);
    // Its top stands over the inner arc's.
    EXPECT_LT(Model->Attach_GetOffset(outer.AttachIndex_Full).Y - outerPart->Bounds().Height, innerTop);

    // The depth alone: the arc figured again after the build, which leaves out what
    // stands between its ends; the start is its higher end here.
    Compile(QStringLiteral("((1'' 2) 3) 4 |"));
    TrecVyx4ArcInfoItem a = Arc(1), b = Arc(1);
    bool wrap = false;
    float length = 0.0f;
    TGPPointF endA, startA, endB, startB;
    TVyx4SymbolArcShape shape = assEllipseFill;
    a.Depth_Start = 0;
    b.Depth_Start = 2;
    ASSERT_TRUE(Model->_CalcArcBasicInfo(a, wrap, length, endA, startA, shape));
    ASSERT_TRUE(Model->_CalcArcBasicInfo(b, wrap, length, endB, startB, shape));
    EXPECT_NEAR(startB.Y, startA.Y - 2.0f * 0.2f * Dh, Tol);
    EXPECT_NEAR(endB.Y, startB.Y, Tol); // level
}

// A forced place moves the start by digit heights of its note; the end goes with it.
TEST_F(ArcGeometryTest, AForcedPlaceMovesTheArc)
{
    Compile(QStringLiteral("(1 2) 3 |"));
    const float plain = Model->Attach_GetOffset(Arc(0).AttachIndex_Full).Y;
    Compile(QStringLiteral("{(,1.50}1 2) 3 |"));
    EXPECT_NEAR(Model->Attach_GetOffset(Arc(0).AttachIndex_Full).Y, plain + 1.5f * Dh, Tol);

    Compile(QStringLiteral("1 2 {(,-1.00}3 $ 5'') 6 |"));
    const TrecVyx4ArcInfoItem &arc = Arc(0);
    ASSERT_TRUE(arc.bWrap);
    EXPECT_NEAR(Model->Attach_GetOffset(arc.AttachIndex_Right).Y, Model->Attach_GetOffset(arc.AttachIndex_Left).Y,
                Tol);
}

// Over a line end an arc makes a left part on its start note and a right part on its
// end note, each at least 3 mm wide.
TEST_F(ArcGeometryTest, AnArcOverALineEndMakesTwoParts)
{
    Compile(QStringLiteral("1 2 3 (4 $ 5) 6 |"));
    ASSERT_EQ(Model->ArcInfoArray.size(), 1u);
    const TrecVyx4ArcInfoItem &arc = Arc(0);
    EXPECT_TRUE(arc.bWrap);
    EXPECT_EQ(arc.AttachIndex_Full, -1);
    EXPECT_EQ(arc.LineIndex_Start, 0);
    EXPECT_EQ(arc.LineIndex_End, 1);
    TVyx4SymbolArc *left = ArcPart(arc.AttachIndex_Left);
    TVyx4SymbolArc *right = ArcPart(arc.AttachIndex_Right);
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->IsLeft());
    EXPECT_TRUE(right->IsRight());
    EXPECT_EQ(Model->Attach_GetBasicIndex(arc.AttachIndex_Left), 3);
    EXPECT_EQ(Model->Attach_GetBasicIndex(arc.AttachIndex_Right), 5);
    EXPECT_GE(left->SymbolRec.ArcLength_LeftOrRight, 3.0f - Tol);
    EXPECT_GE(right->SymbolRec.ArcLength_LeftOrRight, 3.0f - Tol);
    EXPECT_NEAR(Model->Attach_GetOffset(arc.AttachIndex_Left).X, -0.1f * Dw, Tol);
    EXPECT_NEAR(Model->Attach_GetOffset(arc.AttachIndex_Right).X, 0.1f * Dw, Tol);
    EXPECT_NEAR(Model->Attach_GetOffset(arc.AttachIndex_Right).Y, DigitsTop(5) - 0.4f * Dh, Tol);
    EXPECT_EQ(Model->ArcInfoArray_GetAttachIndexFromItemIndex(0), arc.AttachIndex_Left);

    // A long left part reaches the right edge of the line's last symbol before the Return.
    Compile(QStringLiteral("(1 2 3 4 | $ 5) 6 |"));
    const TrecVyx4ArcInfoItem &long_ = Arc(0);
    ASSERT_TRUE(long_.bWrap);
    TVyx4Symbol *barline = B(4);
    EXPECT_NEAR(ArcPart(long_.AttachIndex_Left)->SymbolRec.ArcLength_LeftOrRight,
                barline->Pos().X + barline->RightWidth() - (B(0)->Pos().X - 0.1f * Dw), Tol);
}

// The lists of arcs starting and ending at each symbol agree with a search of all arcs.
TEST_F(ArcGeometryTest, ArcsStartingAndEndingAtASymbol)
{
    Compile(QStringLiteral("((1 (2) 3) ((4) 5 6)) 7 (1 1) |"));
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
        std::vector<int32_t> starts, ends, wantStarts, wantEnds;
        Model->ArcInfoArray_GetArcArray_StartsFrom(i, starts);
        Model->ArcInfoArray_GetArcArray_EndsFrom(i, ends);
        for (size_t a = 0; a < Model->ArcInfoArray.size(); ++a) {
            if (Arc(a).BasicIndexRange.StartIndex == i)
                wantStarts.push_back(int32_t(a));
            if (Arc(a).BasicIndexRange.GetEndIndex() == i)
                wantEnds.push_back(int32_t(a));
        }
        auto byEnd = [this](int32_t x, int32_t y) {
            return Arc(size_t(x)).BasicIndexRange.GetEndIndex() < Arc(size_t(y)).BasicIndexRange.GetEndIndex();
        };
        auto byStart = [this](int32_t x, int32_t y) {
            return Arc(size_t(x)).BasicIndexRange.StartIndex < Arc(size_t(y)).BasicIndexRange.StartIndex;
        };
        std::stable_sort(wantStarts.begin(), wantStarts.end(), byEnd);
        std::stable_sort(wantEnds.begin(), wantEnds.end(), byStart);
        EXPECT_EQ(starts, wantStarts) << i;
        EXPECT_EQ(ends, wantEnds) << i;
    }
    std::vector<int32_t> none;
    Model->ArcInfoArray_GetArcArray_StartsFrom(-1, none);
    EXPECT_TRUE(none.empty());
    Model->ArcInfoArray_GetArcArray_EndsFrom(Model->Basic_GetCount(), none);
    EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------------------------
// Voltas

TEST_F(ArcGeometryTest, VoltasAreCollectedByMeasures)
{
    const struct
    {
        const char *Voice;
        const char *Voltas; // "first-last:text" of each volta
    } cases[] = {
        {"1 2 |[1. 3 4 :| 5 6 |", "1-1:1."},
        {"1 2 |[1. 3 4 | 5 6 :|[2. 7 1 ||", "1-2:1. 3-3:2."},
        // Never closed by a barline that can end one: nothing.
        {"1 2 |[1. 3 4 | 5 6 |", ""},
        // A second opening before the close replaces the first.
        {"1 |[1. 2 |[2. 3 :|", "2-2:2."},
    };
    for (const auto &c : cases) {
        Compile(QString::fromUtf8(c.Voice));
        QStringList got;
        for (const TrecVyx4FangZiInfoItem &v : Model->FangZiInfoArray)
            got << QStringLiteral("%1-%2:%3")
                       .arg(v.MeasureIndexRange.StartIndex)
                       .arg(v.MeasureIndexRange.GetEndIndex())
                       .arg(v.Text_ABC);
        EXPECT_EQ(got.join(u' ').toStdString(), c.Voltas) << c.Voice;
        int32_t parts = 0;
        for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
            parts += Model->Attach_IsFangZi(i) ? 1 : 0;
        EXPECT_EQ(parts, int32_t(Model->FangZiInfoArray.size())) << c.Voice;
    }
}

// Two voltas meeting on one barline share its corner: the first ends at X1, the second
// starts at X2; a volta alone at its barlines keeps X0.
TEST_F(ArcGeometryTest, VoltasMeetingOnABarline)
{
    Compile(QStringLiteral("1 2 |[1. 3 4 :|[2. 5 6 ||"));
    ASSERT_EQ(Model->FangZiInfoArray.size(), 2u);
    const TrecVyx4FangZiInfoItem &a = Model->FangZiInfoArray[0];
    const TrecVyx4FangZiInfoItem &b = Model->FangZiInfoArray[1];
    EXPECT_FALSE(a.bFangZiStartWithOtherFangZiEndAtThisLine);
    EXPECT_TRUE(a.bFangZiEndWithOtherFangZiStartAtThisLine);
    EXPECT_TRUE(b.bFangZiStartWithOtherFangZiEndAtThisLine);
    EXPECT_FALSE(b.bFangZiEndWithOtherFangZiStartAtThisLine);
    const int32_t open = a.BasicIndexRange_Full.StartIndex, shared = a.BasicIndexRange_Full.GetEndIndex(),
                  close = b.BasicIndexRange_Full.GetEndIndex();
    ASSERT_EQ(shared, b.BasicIndexRange_Full.StartIndex);
    auto *openBar = Symbol_As<TVyx4SymbolBarline>(B(open));
    auto *sharedBar = Symbol_As<TVyx4SymbolBarline>(B(shared));
    auto *closeBar = Symbol_As<TVyx4SymbolBarline>(B(close));
    ASSERT_TRUE(openBar && sharedBar && closeBar);
    auto *fa = Symbol_As<TVyx4SymbolFangZi>(Model->Attach_GetSymbol(a.AttachIndex_Full));
    auto *fb = Symbol_As<TVyx4SymbolFangZi>(Model->Attach_GetSymbol(b.AttachIndex_Full));
    ASSERT_TRUE(fa && fb);
    EXPECT_NEAR(Model->Attach_GetOffset(a.AttachIndex_Full).X, openBar->FangZiOffetCoefX0() * Dw, Tol);
    EXPECT_NEAR(fa->SymbolRec.FangZiLength,
                (sharedBar->FangZiOffetCoefX1() - openBar->FangZiOffetCoefX0()) * Dw + B(shared)->Pos().X -
                    B(open)->Pos().X,
                Tol);
    EXPECT_NEAR(Model->Attach_GetOffset(b.AttachIndex_Full).X, sharedBar->FangZiOffetCoefX2() * Dw, Tol);
    EXPECT_NEAR(fb->SymbolRec.FangZiLength,
                (closeBar->FangZiOffetCoefX0() - sharedBar->FangZiOffetCoefX2()) * Dw + B(close)->Pos().X -
                    B(shared)->Pos().X,
                Tol);
    EXPECT_EQ(Model->FangZiInfoArray_Find(TQvRange::Create(2, 1)), b.AttachIndex_Full);
    EXPECT_EQ(Model->FangZiInfoArray_Find(TQvRange::Create(1, 2)), -1);
}

// Over the barlines by their height and gap, or over the arcs beneath when they reach
// higher; moved by the text's extra offset.
TEST_F(ArcGeometryTest, VoltaHeight)
{
    const float overBarlines = -(1.6f + 0.3f) * Dh - TVyx4SymbolFangZi::GetFangZiHeight();
    Compile(QStringLiteral("1 2 |[1. 3 4 :|"));
    const int32_t plain = Model->FangZiInfoArray.at(0).AttachIndex_Full;
    EXPECT_NEAR(Model->Attach_GetOffset(plain).Y, overBarlines, Tol);

    Compile(QStringLiteral("1 2 |[1.+A0.50 3 4 :|"));
    EXPECT_NEAR(Model->Attach_GetOffset(Model->FangZiInfoArray.at(0).AttachIndex_Full).Y, overBarlines + 0.5f * Dh,
                Tol);

    // A slur forced high under the volta.
    Compile(QStringLiteral("1 2 |[1. {(,-3.00}3 4) :|"));
    const TrecVyx4FangZiInfoItem &v = Model->FangZiInfoArray.at(0);
    EXPECT_NEAR(v.ArcsTopAtLine_Full, Model->Basic_GetArcsTop(v.BasicIndexRange_Full), Tol);
    EXPECT_LT(v.ArcsTopAtLine_Full - 0.5f * Dh, overBarlines);
    EXPECT_NEAR(Model->Attach_GetOffset(v.AttachIndex_Full).Y, v.ArcsTopAtLine_Full - 0.5f * Dh, Tol);
}

// A volta over a line end splits into a part with its text on the first line and one
// on the last; "+D" (no right part) leaves the last line without one.
TEST_F(ArcGeometryTest, AWrappedVolta)
{
    Compile(QStringLiteral("1 2 |[1. 3 4 $ 5 6 :| 7 |"));
    ASSERT_EQ(Model->FangZiInfoArray.size(), 1u);
    const TrecVyx4FangZiInfoItem &v = Model->FangZiInfoArray[0];
    ASSERT_TRUE(v.bWrap);
    EXPECT_EQ(v.AttachIndex_Full, -1);
    auto *left = Symbol_As<TVyx4SymbolFangZi>(Model->Attach_GetSymbol(v.AttachIndex_Left));
    auto *right = Symbol_As<TVyx4SymbolFangZi>(Model->Attach_GetSymbol(v.AttachIndex_Right));
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->IsLeft());
    EXPECT_TRUE(right->IsRight());
    EXPECT_EQ(Model->Attach_GetBasicIndex(v.AttachIndex_Left), v.BasicIndexRange_Full.StartIndex);
    EXPECT_EQ(Model->Attach_GetBasicIndex(v.AttachIndex_Right), v.BasicIndexRange_Full.GetEndIndex());
    EXPECT_EQ(v.BasicIndexRange_Left.GetEndIndex(), Model->Line_GetLastBasicIndexExcludeReturn(0));
    EXPECT_EQ(v.BasicIndexRange_Right.StartIndex, Model->Line_GetFirstBasicIndex(1));
    // The queries lead from either part to the head and its text.
    EXPECT_EQ(Model->GetAttachIndexOfFangZiLeftHeader(v.AttachIndex_Right), v.AttachIndex_Left);
    EXPECT_EQ(Model->GetAttachIndexOfFangZiLeftHeader(v.AttachIndex_Left), v.AttachIndex_Left);
    QString text;
    EXPECT_TRUE(Model->GetFangZiText(v.AttachIndex_Right, text));
    EXPECT_EQ(text, QStringLiteral("1."));
    EXPECT_EQ(Model->FangZiInfoArray_Find(v.MeasureIndexRange), v.AttachIndex_Left);
    EXPECT_EQ(Model->GetAttachIndexOfFangZiLeftHeader(-1), -1);
    EXPECT_FALSE(Model->GetFangZiText(Model->Attach_GetCount(), text));
    EXPECT_TRUE(text.isEmpty());

    Compile(QStringLiteral("1 2 |[1.+D0.00 3 4 $ 5 6 :| 7 |"));
    ASSERT_EQ(Model->FangZiInfoArray.size(), 1u);
    EXPECT_TRUE(Model->FangZiInfoArray[0].bWrap);
    EXPECT_GE(Model->FangZiInfoArray[0].AttachIndex_Left, 0);
    EXPECT_EQ(Model->FangZiInfoArray[0].AttachIndex_Right, -1);
    EXPECT_FALSE(Model->FangZiInfoArray[0].BasicIndexRange_Right.IsValid());
}

// How far a left part runs and where a right part starts, by continue type.
TEST_F(ArcGeometryTest, WrappedVoltaPartEnds)
{
    // Line 0: measures 0..3 (basic 0..7) and the Return (8); line 1: measures 4..6.
    Compile(QStringLiteral("1 | 2 | 3 | 4 | $ 5 | 6 | 7 |"));
    ASSERT_EQ(Model->Line_GetMeasureRange(0), TQvRange::Create(0, 4));
    const int32_t lineEnd = Model->Line_GetLastBasicIndexExcludeReturn(0);
    EXPECT_EQ(lineEnd, 7);
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(0, fzctlLineEnd), lineEnd);
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(0, fzctlOneMeasure), 1);
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(0, fzctlTwoMeasure), 3);
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(2, fzctlOneMeasure), 5);
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(2, fzctlTwoMeasure), lineEnd); // measure 3 is the line's last
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(3, fzctlOneMeasure), lineEnd);
    EXPECT_EQ(Model->_LeftFangZi_GetEndPos(99, fzctlLineEnd), -1);

    const int32_t lineStart = Model->Line_GetFirstBasicIndex(1);
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(6, fzctrLineStart), lineStart);
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(6, fzctrOneMeasure), Model->Measure_GetFirstBasicIndex(6));
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(6, fzctrTwoMeasure), Model->Measure_GetFirstBasicIndex(5));
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(5, fzctrTwoMeasure), lineStart);
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(4, fzctrOneMeasure), lineStart);
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(6, fzctrNone), -1);
    EXPECT_EQ(Model->_RightFangZi_GetStartPos(-1, fzctrLineStart), -1);
}

// ---------------------------------------------------------------------------------
// Attachment queries

TEST_F(ArcGeometryTest, WhichAttachmentsAreLines)
{
    const struct
    {
        const char *Item;
        bool Line;
        bool Vert;
    } cases[] = {
        {"Text@1,1(-2.50,0.00) = AttachText1, abc, {}, [], $FF000000, True, False", false, false},
        {"FangZi@1,1(-2.89,0.00) = Full, 20, 1.", true, false},
        {"Arc@1,2(-1.60,0.00) = Full, 0, 10.00, 0.00, 3, True, 1, True", true, false},
        {"Dynamic@1,3(-2.50,0.50) = 15.00, False, False, False, $FF000000, True", true, false},
        {"Often@1,4(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True", false, false},
        {"Branch@2,2(-2.70,0.00) = True, 3, 8, 2, {1 {21}2 | 3}, {W1: a b}, {0.50, 0.80}, [lr], true, "
         "SubStyleZip, LyricPrefix, $80FF0000, False",
         true, false},
        {"Brace@2,3(-0.50,-1.50) = ZhiKuoHao, Right, 15.0, []", true, true},
    };
    QStringList items;
    for (const auto &c : cases)
        items << QString::fromUtf8(c.Item);
    Compile(QStringLiteral("(1 2) 3 4 | 5 6 7 1 |"), items);
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i) {
        const TVyx4Symbol *s = Model->Attach_GetSymbol(Model->Attachments_GetAttachIndexFromAttachmentsIndex(i));
        ASSERT_NE(s, nullptr) << cases[i].Item;
        bool vert = true;
        EXPECT_EQ(Model->Attachments_IsLineSymbol(s, vert), cases[i].Line) << cases[i].Item;
        EXPECT_EQ(vert, cases[i].Vert) << cases[i].Item;
    }
    // A symbol of the voice is no attachments line, not even an arc.
    bool vert = true;
    EXPECT_FALSE(Model->Attachments_IsLineSymbol(Model->Attach_GetSymbol(Arc(0).AttachIndex_Full), vert));
    EXPECT_FALSE(vert);
    EXPECT_FALSE(Model->Attachments_IsLineSymbol(nullptr, vert));

    // -999 asks for every attach symbol; a basic index for those hanging on it.
    std::vector<int32_t> all;
    Model->GetAttachIndexArray(-999, all);
    ASSERT_EQ(int32_t(all.size()), Model->Attach_GetCount());
    for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
        EXPECT_EQ(all[size_t(i)], i);
    for (int32_t b = 0; b < Model->Basic_GetCount(); ++b) {
        std::vector<int32_t> got, want;
        Model->GetAttachIndexArray(b, got);
        for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
            if (Model->Attach_GetBasicIndex(i) == b)
                want.push_back(i);
        EXPECT_EQ(got, want) << b;
    }
    Model->GetAttachIndexArray(-1, all);
    EXPECT_TRUE(all.empty());

    TrecVyx4SectionItem_Attachments_Header header;
    EXPECT_TRUE(Model->GetAttachmentsHeader(Model->Attachments_GetAttachIndexFromAttachmentsIndex(1), header));
    EXPECT_EQ(header.aType, satitFangZi);
    EXPECT_FALSE(Model->GetAttachmentsHeader(Arc(0).AttachIndex_Full, header));
}

// A new volta half hangs on the barline after (closing) or before (opening) the place,
// else on the line's last symbol before its Return, or its first symbol.
TEST_F(ArcGeometryTest, WhereANewVoltaHalfHangs)
{
    // 0:1 1:2 2:| 3:3 4:4 5:$ 6:5 7:|
    Compile(QStringLiteral("1 2 | 3 4 $ 5 |"));
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(0, true), 2);
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(3, true), 4);
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(4, false), 2);
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(1, false), 0);
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(6, true), 7);
    EXPECT_EQ(Model->GetAttachToFromBasicIndex_ForAddAttachFangZi(-1, true), -1);
}

// ---------------------------------------------------------------------------------
// Attachment arcs and voltas after pagination

// A wrapped part with the auto-align flag reaches its line's edge: a left part the right
// edge, a right part the left edge. Whole ones, and parts without the flag, keep their
// length.
TEST_F(ArcGeometryTest, WrappedAttachmentPartsReachTheirLineEdges)
{
    const QStringList items = {
        QStringLiteral("Arc@1,2(0.00,-1.00) = Left, 0, 10.00, 5.00, 0, False, 0, True"),
        QStringLiteral("Arc@2,1(0.00,-1.00) = Right, 0, 10.00, 5.00, 0, False, 0, True"),
        QStringLiteral("Arc@1,3(0.00,-1.00) = Full, 0, 10.00, 0.00, 0, False, 0, True"),
        QStringLiteral("Arc@1,4(0.00,-1.00) = Left, 0, 10.00, 5.00, 0, False, 0, False"),
        QStringLiteral("FangZi@1,2(0.00,-2.00) = Left, 12.5, 1., False, True"),
        QStringLiteral("FangZi@2,2(0.00,-2.00) = Right, 12.5, , False, True"),
        QStringLiteral("FangZi@1,1(0.00,-2.00) = Full, 12.5, 1., False, True"),
    };
    Compile(QStringLiteral("1 2 3 4 | $ 5 6 7 1 |"), items);
    ASSERT_TRUE(Model->BuildStatus().bPages);
    auto symbolOf = [this](int32_t AItem) {
        return Model->Attach_GetSymbol(Model->Attachments_GetAttachIndexFromAttachmentsIndex(AItem));
    };
    auto lineOf = [this](int32_t AItem) {
        return Model->GetLineIndexFromAttachIndex(Model->Attachments_GetAttachIndexFromAttachmentsIndex(AItem));
    };
    auto arcLength = [&](int32_t AItem) { return Symbol_As<TVyx4SymbolAttachArc>(symbolOf(AItem))->Length(); };
    auto fzLength = [&](int32_t AItem) { return Symbol_As<TVyx4SymbolAttachFangZi>(symbolOf(AItem))->Length(); };
    ASSERT_EQ(lineOf(0), 0);
    ASSERT_EQ(lineOf(1), 1);
    EXPECT_NEAR(arcLength(0), Model->Layout_GetLineRight(0) - symbolOf(0)->Pos().X, Tol);
    EXPECT_NEAR(arcLength(1), symbolOf(1)->Pos().X - Model->Layout_GetLineLeft(1), Tol);
    EXPECT_NEAR(arcLength(2), 10.0f, Tol);
    EXPECT_NEAR(arcLength(3), 5.0f, Tol);
    EXPECT_NEAR(fzLength(4), Model->Layout_GetLineRight(0) - symbolOf(4)->Pos().X, Tol);
    EXPECT_NEAR(fzLength(5), symbolOf(5)->Pos().X - Model->Layout_GetLineLeft(1), Tol);
    EXPECT_NEAR(fzLength(6), 12.5f, Tol);
    // The drawing follows the new length.
    EXPECT_NEAR(symbolOf(4)->Bounds().Width, fzLength(4), 0.2f);
}

// ---------------------------------------------------------------------------------
// Braces

TEST_F(ArcGeometryTest, BraceExtentOverOneLine)
{
    Compile(QStringLiteral("1 2 3 4 | $ 5 6 7 1 |"));
    const TrecVyx4LineInfoItem &line = Model->LineInfoArray.at(1);
    float bottom = 0.0f, top = 0.0f;
    ASSERT_TRUE(Model->GetBracePosY_ForAutoPlacement(1, absHuaKuoHao, bottom, top));
    EXPECT_NEAR(top, line.GetBarlineTop(), Tol);
    EXPECT_NEAR(bottom, line.GetBarlineBottom(), Tol);
    // A square bracket's hooks stand out by their depth at both ends.
    const float gap = TVyx4SymbolAttachBrace::GetGapBetweenBarlineAndTop();
    EXPECT_NEAR(gap, 1.7391f, Tol);
    for (TVyx4AttachBraceStyle style : {absZhiKuoHao, absZhiKuoHao_Hide}) {
        ASSERT_TRUE(Model->GetBracePosY_ForAutoPlacement(1, style, bottom, top));
        EXPECT_NEAR(top, line.GetBarlineTop() - gap, Tol);
        EXPECT_NEAR(bottom, line.GetBarlineBottom() + gap, Tol);
    }
    EXPECT_FALSE(Model->GetBracePosY_ForAutoPlacement(2, absZhiKuoHao, bottom, top));
    EXPECT_FALSE(Model->GetBracePosY_ForAutoPlacement(-1, absZhiKuoHao, bottom, top));
}

TEST_F(ArcGeometryTest, AutomaticBracePlacement)
{
    // Lines 0 and 2 hold music; line 1 is a Return of its own; line 3 follows a page break.
    Compile(QStringLiteral("1 2 3 4 | $ $ 5 6 7 1 | $(False,0.00,1.00,True) 2 |"));
    ASSERT_EQ(Model->GetLinesCount(), 4);
    ASSERT_TRUE(Model->IsSamePage(0, 2));
    ASSERT_FALSE(Model->IsSamePage(2, 3));
    TrecVyx4BracePosInfo info;
    ASSERT_TRUE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(0, 2), 0, info, absHuaKuoHao));
    const float top = Model->LineInfoArray[0].GetBarlineTop();
    const float bottom = Model->LineInfoArray[2].GetBarlineBottom();
    EXPECT_EQ(info.FirstBasicIndex, 0);
    EXPECT_NEAR(info.Top, top, Tol);
    EXPECT_NEAR(info.Bottom, bottom, Tol);
    EXPECT_NEAR(info.ExtraLineLength, 0.0f, Tol);
    const float indent = std::max(B(0)->LeftWidth(), Model->Line_GetSymbol_LineStart(2)->LeftWidth());
    EXPECT_NEAR(info.OffsetCoef.X, -(indent / Dw + 1.7f), Tol);
    EXPECT_NEAR(info.OffsetCoef.Y, (top - B(0)->Pos().Y) / Dh, Tol);

    // One line, lines on two pages, or no more lines than parts above the bracket: none.
    EXPECT_FALSE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(0, 1), 0, info, absHuaKuoHao));
    EXPECT_FALSE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(2, 3), 0, info, absHuaKuoHao));
    EXPECT_FALSE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(0, 2), 3, info, absHuaKuoHao));
    EXPECT_FALSE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Invalid(), 0, info, absHuaKuoHao));

    // With a plain line over the first part, the bracket begins at the second part.
    ASSERT_TRUE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(0, 2), 1, info, absZhiKuoHao));
    const float gap = TVyx4SymbolAttachBrace::GetGapBetweenBarlineAndTop();
    const float bracketTop = Model->LineInfoArray[2].GetBarlineTop() - gap;
    EXPECT_NEAR(info.Top, top, Tol);
    EXPECT_NEAR(info.ExtraLineLength, bracketTop - top, Tol);
    EXPECT_NEAR(info.OffsetCoef.Y, (bracketTop - B(0)->Pos().Y) / Dh, Tol);
    EXPECT_NEAR(info.Bottom, bottom + gap, Tol);
    // Two parts, both above the bracket: nothing left for it.
    EXPECT_FALSE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(0, 2), 2, info, absZhiKuoHao));
}

// A brace is at least 5 mm long however close its lines' barlines come.
TEST_F(ArcGeometryTest, AShortBraceIsFiveMillimetres)
{
    Compile(QStringLiteral("1 2 3 4 | $ 5 6 7 1 |"));
    TrecVyx4LineInfoItem &second = Model->LineInfoArray.at(1);
    const float oneLine = second.GetBarlineBottom() - second.GetBarlineTop();
    second.BaselineY = Model->LineInfoArray[0].BaselineY + 3.0f - oneLine; // barlines span 3 mm
    TrecVyx4BracePosInfo info;
    ASSERT_TRUE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(TQvRange::Create2(0, 1), 0, info, absHuaKuoHao));
    EXPECT_NEAR(second.GetBarlineBottom() - Model->LineInfoArray[0].GetBarlineTop(), 3.0f, Tol);
    EXPECT_NEAR(info.Bottom - info.Top, 5.0f, Tol);
}

// The drawn brace of a system line against where automatic placement would put it.
TEST_F(ArcGeometryTest, TheBraceOfASystemLine)
{
    Compile(QStringLiteral("1 2 3 4 | $ 5 6 7 1 | $ 1 2 |"),
            {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 26.0, []")});
    const int32_t brace = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_GE(Model->System_GetSystemLineIndexFromBrace(brace), 0);
    const TrecVyx4SystemLineInfoItem &system =
        Model->SystemLineInfoArray[size_t(Model->System_GetSystemLineIndexFromBrace(brace))];
    TrecVyx4BracePosInfo now, automatic, want;
    ASSERT_TRUE(Model->GetBracePosInfo_FromBrace(brace, now, automatic));
    const TGPRectF bounds = Model->Attach_GetSymbol(brace)->BoundsWithPos();
    EXPECT_NEAR(now.Top, bounds.Y, Tol);
    EXPECT_NEAR(now.Bottom, bounds.GetBottom(), Tol);
    EXPECT_NEAR(now.ExtraLineLength, 0.0f, Tol);
    EXPECT_EQ(now.FirstBasicIndex, 0);
    EXPECT_NEAR(now.OffsetCoef.X, -1.0f, Tol);
    EXPECT_NEAR(now.OffsetCoef.Y, -1.0f, Tol);
    ASSERT_TRUE(Model->GetBracePosInfo_ForAutoPlacement_FromLineRange(system.LineIndexRange, 0, want, absZhiKuoHao));
    EXPECT_NEAR(automatic.Top, want.Top, Tol);
    EXPECT_NEAR(automatic.Bottom, want.Bottom, Tol);
    EXPECT_NEAR(automatic.OffsetCoef.X, want.OffsetCoef.X, Tol);

    // Not a brace, or no brace at all.
    EXPECT_FALSE(Model->GetBracePosInfo_FromBrace(-1, now, automatic));
    Compile(QStringLiteral("(1 2) |"));
    EXPECT_FALSE(Model->GetBracePosInfo_FromBrace(Arc(0).AttachIndex_Full, now, automatic));
}

// The dump tool prints where each attach symbol stands, the parts of every arc and the
// voltas.
TEST_F(ArcGeometryTest, TheDumpToolPrintsArcsAndVoltas)
{
    const kvtest::ToolJsonResult d = kvtest::RunJsonTool(QStringLiteral("kv-model-dump"),
                                                         {kvtest::FixturePath(QStringLiteral("model-measures.vyxabc"))});
    ASSERT_EQ(d.ExitCode, 0);
    EXPECT_TRUE(d.Root[QStringLiteral("built")].toObject()[QStringLiteral("arcGeometry")].toBool());
    const QJsonArray arcs = d.Root[QStringLiteral("arcs")].toArray();
    const QJsonArray items = d.Root[QStringLiteral("attachSymbols")].toObject()[QStringLiteral("items")].toArray();
    ASSERT_FALSE(arcs.isEmpty());
    for (const QJsonValue &a : arcs) {
        const QJsonArray parts = a.toObject()[QStringLiteral("attachParts")].toArray();
        ASSERT_EQ(parts.size(), 3);
        const int full = parts[0].toInt();
        ASSERT_TRUE(full >= 0 && full < items.size());
        const QJsonObject symbol = items[full].toObject();
        EXPECT_EQ(symbol[QStringLiteral("kind")].toString(), QStringLiteral("Arc"));
        EXPECT_EQ(symbol[QStringLiteral("basicIndex")].toInt(),
                  a.toObject()[QStringLiteral("basicRange")].toArray()[0].toInt());
        EXPECT_EQ(symbol[QStringLiteral("boundsWithPos")].toArray().size(), 4);
        EXPECT_EQ(symbol[QStringLiteral("offset")].toArray().size(), 2);
        EXPECT_TRUE(symbol[QStringLiteral("y")].isDouble());
    }
    EXPECT_TRUE(d.Root[QStringLiteral("voltas")].isArray());
}

} // namespace
