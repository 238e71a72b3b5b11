/*
 * Holds the drawable pieces of a symbol as filled or stroked paths, and turns them into plain path
 * items that can be collected, transformed or merged. An element keeps a path of its own, cloned
 * on construction unless the caller hands over the sole reference. The items it exports refer to
 * that same path object instead of copying it. Changing an exported item's path therefore changes
 * the element as well.
 */
#include "notation/Vyx4.Symbol.Common.Element.h"

#include "core/MyUtils.GDIPlus.Path.h"

namespace {

// A null path stays null, so an element can exist without a shape.
IGPGraphicsPath ClonePath(const IGPGraphicsPath &APath) { return APath ? APath->clone() : IGPGraphicsPath(); }

// Bounds of the path alone: a stroke's pen width is not added. A null path gives an empty box at
// the origin.
TGPRectF BareBounds(const IGPGraphicsPath &APath)
{
    return APath ? APath->getBounds() : TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

// ---------------------------------------------------------------------------------
// Path items

void SymbolPathes_SetOneFill(TVyx4SymbolPathItems &APathes, const IGPGraphicsPath &APath)
{
    // A null path is replaced by an empty one, so the single item has a path to work on.
    // SymbolPathes_InitFill passes null through as it is.
    TrecVyx4SymbolPathItem item;
    item.InitializeToFill(APath ? APath : GpPath::create());
    APathes.assign(1, item);
}

void TrecVyx4SymbolPathItem::InitializeToFill(const IGPGraphicsPath &APath_)
{
    // The pen width and dash fields are left alone; they have meaning only for a stroke.
    AType = spitFill;
    APath = APath_;
}

void TrecVyx4SymbolPathItem::InitializeToStroke_Solid(const IGPGraphicsPath &APath_, float APenWidth)
{
    // Goes through the dashed form to zero the dash pattern. The flag must be cleared afterwards,
    // since that call sets it.
    InitializeToStroke_Dashed(APath_, APenWidth, 0.0f, 0.0f);
    bDashed = false;
}

void TrecVyx4SymbolPathItem::InitializeToStroke_Dashed(const IGPGraphicsPath &APath_, float APenWidth,
                                                       float ADashPatternLength_Solid, float ADashPatternLength_Gap)
{
    AType = spitStroke;
    APath = APath_;
    PenWidth = APenWidth;
    bDashed = true;
    DashPatternLength_Solid = ADashPatternLength_Solid;
    DashPatternLength_Gap = ADashPatternLength_Gap;
}

// ---------------------------------------------------------------------------------
// Fill element

TVyx4SymbolElementFillPath::TVyx4SymbolElementFillPath(const IGPGraphicsPath &APath) : FPath(ClonePath(APath)) {}

// Takes the path over without copying only when no one else holds it. A shared path is cloned,
// because Draw changes the fill rule on the element's own path and other holders must not see
// that.
TVyx4SymbolElementFillPath::TVyx4SymbolElementFillPath(IGPGraphicsPath &&APath)
    : FPath(APath && APath.use_count() == 1 ? std::move(APath) : ClonePath(APath))
{
}

void TVyx4SymbolElementFillPath::GetBlackBox(TGPRectF &ABox) const { ABox = BareBounds(FPath); }

void TVyx4SymbolElementFillPath::Draw(const IGPGraphics &g, TGPColor AColor) const
{
    if (!FPath)
        return;
    // With the winding rule, overlapping figures that run in the same direction stay filled where
    // they overlap; the alternate rule would leave holes there.
    FPath->setFillMode(FillModeWinding);
    TQvGDIPlusPath::PathFill(g, FPath, AColor);
}

void TVyx4SymbolElementFillPath::AddToSymbolPathes(TVyx4SymbolPathItems &AItems) const
{
    TrecVyx4SymbolPathItem item;
    // The item shares FPath, so a caller that wants to transform it independently has to clone it
    // first.
    item.InitializeToFill(FPath);
    AItems.push_back(item);
}

// ---------------------------------------------------------------------------------
// Stroke element

TVyx4SymbolElementStrokePath::TVyx4SymbolElementStrokePath(const IGPGraphicsPath &APath, float APenWidth,
                                                           bool AbDashed, float ADashPatternLength_Solid,
                                                           float ADashPatternLength_Gap)
    : FPath(ClonePath(APath)), FPenWidth(APenWidth), FbDashed(AbDashed),
      FDashPatternLength_Solid(ADashPatternLength_Solid), FDashPatternLength_Gap(ADashPatternLength_Gap)
{
}

std::unique_ptr<TVyx4SymbolElementStrokePath> TVyx4SymbolElementStrokePath::Create_Solid(const IGPGraphicsPath &APath,
                                                                                         float APenWidth)
{
    return std::make_unique<TVyx4SymbolElementStrokePath>(APath, APenWidth, false, 0.0f, 0.0f);
}

std::unique_ptr<TVyx4SymbolElementStrokePath>
TVyx4SymbolElementStrokePath::Create_Dashed(const IGPGraphicsPath &APath, float APenWidth)
{
    // Dashed elements made here share the fixed symbol dash lengths; the constructor accepts
    // others.
    return std::make_unique<TVyx4SymbolElementStrokePath>(APath, APenWidth, true, Vyx4SymbolDashLength_Solid,
                                                          Vyx4SymbolDashLength_Gap);
}

void TVyx4SymbolElementStrokePath::GetBlackBox(TGPRectF &ABox) const { ABox = BareBounds(FPath); }

void TVyx4SymbolElementStrokePath::Draw(const IGPGraphics &g, TGPColor AColor) const
{
    // The dash pattern is read only for dashed strokes, so the zero lengths stored by Create_Solid
    // are never used for drawing.
    if (FbDashed)
        TQvGDIPlusPath::PathStroke_Dashed(g, FPath, AColor, FPenWidth, FDashPatternLength_Solid,
                                          FDashPatternLength_Gap);
    else
        TQvGDIPlusPath::PathStroke_Solid(g, FPath, AColor, FPenWidth);
}

void TVyx4SymbolElementStrokePath::AddToSymbolPathes(TVyx4SymbolPathItems &AItems) const
{
    TrecVyx4SymbolPathItem item;
    // One initialiser serves both kinds because it copies the pattern too. It marks the item as
    // dashed, so the real flag has to be written after it.
    item.InitializeToStroke_Dashed(FPath, FPenWidth, FDashPatternLength_Solid, FDashPatternLength_Gap);
    item.bDashed = FbDashed;
    AItems.push_back(item);
}

// ---------------------------------------------------------------------------------
// Path-item arrays

void SymbolPathes_InitFill(const IGPGraphicsPath &APath, TVyx4SymbolPathItems &AItems)
{
    // Whatever the array held is replaced, leaving exactly one item.
    AItems.assign(1, TrecVyx4SymbolPathItem());
    AItems[0].InitializeToFill(APath);
}

void SymbolPathes_InitStroke_Solid(const IGPGraphicsPath &APath, TVyx4SymbolPathItems &AItems, float APenWidth)
{
    AItems.assign(1, TrecVyx4SymbolPathItem());
    AItems[0].InitializeToStroke_Solid(APath, APenWidth);
}

void SymbolPathes_InitStroke_Dashed(const IGPGraphicsPath &APath, TVyx4SymbolPathItems &AItems, float APenWidth)
{
    AItems.assign(1, TrecVyx4SymbolPathItem());
    AItems[0].InitializeToStroke_Dashed(APath, APenWidth, Vyx4SymbolDashLength_Solid, Vyx4SymbolDashLength_Gap);
}

void SymbolPathes_AddFill(TVyx4SymbolPathItems &AItems, const IGPGraphicsPath &APath)
{
    // An empty path adds nothing, so the array may not grow; callers cannot count on a new last
    // item. The Init functions store their item without this test.
    if (TQvGDIPlusPath::PathIsEmpty(APath))
        return;
    TrecVyx4SymbolPathItem item;
    item.InitializeToFill(APath);
    AItems.push_back(item);
}

void SymbolPathes_AddStroke_Solid(TVyx4SymbolPathItems &AItems, const IGPGraphicsPath &APath, float APenWidth)
{
    if (TQvGDIPlusPath::PathIsEmpty(APath))
        return;
    TrecVyx4SymbolPathItem item;
    item.InitializeToStroke_Solid(APath, APenWidth);
    AItems.push_back(item);
}

// The array is const but the paths it points to are transformed in place. A path shared with an
// element moves there too, and one held by two items is transformed twice.
void SymbolPathes_Transform(const TVyx4SymbolPathItems &AItems, const IGPMatrix &AMatrix)
{
    for (const TrecVyx4SymbolPathItem &item : AItems)
        TQvGDIPlusPath::PathTransform(item.APath, AMatrix);
}

void SymbolPathes_ToPath(const TVyx4SymbolPathItems &AItems, IGPGraphicsPath &APath)
{
    // Starts from a new path, so the one APath referred to before is not altered, and an empty
    // array gives an empty path rather than null.
    APath = GpPath::create();
    // Strokes add only their bare line: pen width, dashes and the difference between fill and
    // stroke are lost in the result.
    for (const TrecVyx4SymbolPathItem &item : AItems)
        TQvGDIPlusPath::PathAdd(APath, item.APath, false, true);
}
