// The arc symbol: slurs, ties and tuplet brackets drawn between a start point at the
// local origin and an end point at the same height to its right, whole or as one of the
// two segments of an arc broken at a line end. The path builders are shared with the
// attached arc and the arc element of texts.
#pragma once

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <memory>
#include <vector>

struct TrecVyx4SymbolArcStyle
{
    TVyx4SymbolArcShape Shape = assEllipseFill;
    TVyx4LineSymbolContinueStyle Continue = lscsFull;

    // The document's default shape, whole.
    void SetToDefault();
    void Initialize(TVyx4SymbolArcShape AShape, TVyx4LineSymbolContinueStyle AContinue)
    {
        Shape = AShape;
        Continue = AContinue;
    }

    friend bool operator==(const TrecVyx4SymbolArcStyle &, const TrecVyx4SymbolArcStyle &) = default;
};

// Shorter arcs and segments are drawn at this length (mm).
constexpr float Vyx4Arc_MinLength = 2.0f;

struct TrecVyx4SymbolArc
{
    bool bHorz = false;     // kept with the record, not used by the drawing
    TGPPointF EndPtOffset;  // kept with the record, not used by the drawing
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TrecVyx4ArcABCInfo ABCInfo;
    TrecVyx4SymbolArcStyle Style;
    float ArcLength_Full = 0.0f;        // mm from start to end point of the whole arc
    float ArcLength_LeftOrRight = 0.0f; // mm, the length of a segment
    float ArcRotateAngle_deg = 0.0f;    // not used by the drawing
    float FArcHeight = 0.0f;            // mm above the end points
    float FArcThickness = 0.0f;         // mm

    void SetToDefault();
    bool IsFill() const { return Style.Shape == assEllipseFill || Style.Shape == assFlatFill; }
    bool IsStroke() const { return !IsFill(); }
    bool IsFull() const { return Style.Continue == lscsFull; }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // Segments are flat, without tuplet number or end mark, and twice their length stands
    // for the whole arc; every length is at least 2 mm.
    void Check();
    // Check, then height and thickness from the whole length.
    void GetArcHeightAndThicknessFromArcLength();
};

class TVyx4SymbolArc : public TVyx4SymbolKind<TrecVyx4SymbolArc, sbstArc>
{
public:
    TVyx4SymbolArc() = default;

    // A whole arc; height and thickness follow its length.
    static std::unique_ptr<TVyx4SymbolArc> Create_Full(float AArcLength_Full, const TrecVyx4ArcABCInfo &AABCInfo,
                                                       TVyx4SymbolArcShape AShapeStyle);
    // The segments of an arc broken at a line end. They take the height and thickness of
    // the whole arc (its length AArcLength_Full), so both halves match the arc they split.
    static std::unique_ptr<TVyx4SymbolArc> Create_Left(float AArcLength_Full, float AArcLength_Left,
                                                       float AVertOffsetCoef, TVyx4SymbolArcShape AShapeStyle);
    static std::unique_ptr<TVyx4SymbolArc> Create_Right(float AArcLength_Full, float AArcLength_LeftOrRight,
                                                        float AVertOffsetCoef, TVyx4SymbolArcShape AShapeStyle);

    TrecVyx4ArcABCInfo ABCInfo() const { return SymbolRec.ABCInfo; }
    int32_t TupletNumber() const { return SymbolRec.ABCInfo.TupletNumber; }
    float ExtraVertOffsetCoef() const { return SymbolRec.ABCInfo.ExtraVertOffsetCoef; }
    bool IsForceVertLocation() const { return SymbolRec.ABCInfo.ExtraVertOffsetCoef != 0.0f; }
    TVyx4LineSymbolContinueStyle Continue() const { return SymbolRec.Style.Continue; }
    bool IsFull() const { return SymbolRec.Style.Continue == lscsFull; }
    bool IsLeft() const { return SymbolRec.Style.Continue == lscsLeft; }
    bool IsRight() const { return SymbolRec.Style.Continue == lscsRight; }

    // Height and thickness of an arc of that shape and whole length (at least 2 mm) for
    // the digit height of the note style.
    static void GetArcHeightAndThickness(TVyx4SymbolArcShape ArcShape, float ArcLength_Full,
                                         const TrecVyx4NoteStyleIndex &NoteStyleIndex, float &ArcHeight,
                                         float &Thickness);

    // ---- path builders. S is the start point, L the length, h the height above S, k the
    // shape factor of the ellipse, d the thickness, a the corner angle of a flat arc.

    // The elliptic line from S to (S.x + L, S.y) whose top lies h above them.
    static IGPGraphicsPath CreatePath_Arc_Ellispe_Hair_Full(const TGPPointF &S, float L, float h, float k);
    // The same ellipse, from S only 0.8 of the way to the top (one side of a tuplet arc).
    static IGPGraphicsPath CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(const TGPPointF &S, float L, float h,
                                                                             float k);
    // A stroke: the line; a fill: a crescent d thick at the top and d/2 at the ends.
    static IGPGraphicsPath CreatePath_Arc_Ellispe_Full_NoTuplet(const TGPPointF &S, float L, float h, float d,
                                                                float k, bool bFill);
    // Two circular corners of angle a joined by a straight top; one circular arc through
    // both ends when the arc is too short for the corners.
    static IGPGraphicsPath CreatePath_Arc_Flat_Hair_Full(const TGPPointF &S, float L, float h, float a_deg);
    // The first corner, then straight on to S.x + P.
    static IGPGraphicsPath CreatePath_Arc_Flat_Hair_Left(const TGPPointF &S, float h, float P, float a_deg);
    // A fill is a band of vertical thickness d.
    static IGPGraphicsPath CreatePath_Arc_Flat_Full_NoTuplet(const TGPPointF &S, float L, float h, float d,
                                                             float a_deg, bool bFill);
    static IGPGraphicsPath CreatePath_Arc_Flat_Left_NoTuplet(const TGPPointF &S, float h, float P, float d,
                                                             float a_deg, bool bFill);
    // Built from the end point E, running P to its left and ending in a corner at E.
    static IGPGraphicsPath CreatePath_Arc_Flat_Right_NoTuplet(const TGPPointF &E, float h, float P, float d,
                                                              float a_deg, bool bFill);
    // The arc of the record without tuplet number, start point (right segment: end point)
    // at the origin: a fill item or a stroke item of the arc's thickness.
    static void CreatePathes_Arc_NoTuplet(const TrecVyx4SymbolArc &ARec, TVyx4SymbolPathItems &AItems);
    // The whole drawing of a checked record: the arc, with its tuplet number when it is
    // whole and has one, then the end mark of a whole arc.
    static void CreatePathes_Arc(const TrecVyx4SymbolArc &ARec, TVyx4SymbolPathItems &AItems);
    // A whole arc in two sides with the italic tuplet number in the gap between them;
    // nothing at all when the number is not 1 to 99 or leaves no room for the sides.
    static void CreatePathes_Arc_Ellispe_Full_WithTuplet(const TGPPointF &S, float L, float h, float d,
                                                         const TGPSizeF &ADigitSizeForTupletNumber, float k,
                                                         int32_t ATupletNumber, bool bFill,
                                                         TVyx4SymbolPathItems &AItems);
    // The tuplet number (1 to 99) in digit boxes whose top left is Pt_LT; ABounds are the
    // boxes. Empty path and bounds for other numbers.
    static IGPGraphicsPath CreatePath_TupletNumber(const TGPPointF &Pt_LT, int32_t TupletNumber,
                                                   const TGPSizeF &ADigitSizeForTupletNumber,
                                                   bool bTupletNumberIsItalic, TGPRectF &ABounds);

    // ---- end marks of a whole arc of length L and height h, end point (L, 0)
    // The corners of the arrow head (four with the notch).
    static std::vector<TGPPointF> _CreateArrow(float L, bool bFourCorners);
    static IGPGraphicsPath _CreateArrowPath_Fill(float L);
    static IGPGraphicsPath _CreateDot(float L, float h);
    static IGPGraphicsPath _CreateHorzLine(float L);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

using TVyx4SymbolArcPtr = std::unique_ptr<TVyx4SymbolArc>;

// Shared by the score model and the branch attachment: the arc marks written on the
// symbols of a voice, in basic order (only symbols with marks), and each symbol's arc
// passage (aptStart, aptEnd, aptPass) from an arc list.
std::vector<TrecVyx4ArcMarkCount> Arc_CollectArcMarks(const std::vector<TVyx4SymbolPtr> &ASymbols);
void Arc_SetPassTypes(const std::vector<TVyx4SymbolPtr> &ASymbols, const std::vector<TrecVyx4ArcInfoItem> &AArcs);
