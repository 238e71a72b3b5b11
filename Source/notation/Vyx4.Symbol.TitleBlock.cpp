/*
 * Holds a title block as a record and turns it into filled paths of a symbol, or only into its
 * box. Measuring and drawing go through the same GetPathes, so the two use the same layout. The
 * record is handed to the symbol by Init, and BuildElements draws from the symbol's copy in
 * SymbolRec.
 */
#include "notation/Vyx4.Symbol.TitleBlock.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"

namespace {

TGPColor TitleBlockSymbolForeGnd() { return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(); }

} // namespace

void TrecVyx4SymbolTitleBlock::SetToDefault()
{
    NoteStyleIndex = TrecVyx4NoteStyleIndex();
    // The width is read from the document's paper once, here; a later change of paper does not
    // reach this record by itself.
    LayoutWidth = DocOptions().Param_Paper.GetLayoutWidth();
    TitleBuffer.SetToDefault();
    Color = TitleBlockSymbolForeGnd();
    bAutoColor = true;
}

// An automatic colour is looked up on each call and so follows the application options, whatever
// Color holds.
TGPColor TrecVyx4SymbolTitleBlock::GetColor() const { return bAutoColor ? TitleBlockSymbolForeGnd() : Color; }

void TrecVyx4SymbolTitleBlock::GetPathes(TGPRectF &ABounds, bool bOnlyCalc, TVyx4SymbolPathItems &APathes) const
{
    APathes.clear();
    const float gap = ApplicationOptions().General.GapForTitleBlock;
    TVyx4TitleBlockPathes pathes;
    TVyx4TitleBlockItemRects rects;
    // The gap is taken off on both sides: a layout width of 180 with a gap of 5 gives a block from
    // 5 that is 170 wide.
    TitleBlock_GetPathesAndBounds(TGPRectF(gap, 0.0f, LayoutWidth - 2.0f * gap, 0.0f), TitleBuffer, ABounds, pathes,
                                  bOnlyCalc, rects);
    if (bOnlyCalc)
        return;
    for (const std::vector<IGPGraphicsPath> &line : pathes)
        for (const IGPGraphicsPath &p : line)
            if (p && !TQvGDIPlusPath::PathIsEmpty(p))
                SymbolPathes_AddFill(APathes, p);
}

void TrecVyx4SymbolTitleBlock::GetBounds(TGPRectF &ABounds) const
{
    TVyx4SymbolPathItems none;
    GetPathes(ABounds, true, none);
}

QString TrecVyx4SymbolTitleBlock::ToABCText() const
{
    // The stored Color is written and not the result of GetColor, with bAutoColor beside it, so
    // both fields are kept in the text.
    return FormatFixed(double(LayoutWidth), 1) + QStringLiteral(", ") + TitleBuffer.ToABCText_SingleLine(false) +
           QStringLiteral(", ") + DataToText_Color(Color) + QStringLiteral(", ") + DataToText_Boolean(bAutoColor);
}

void TVyx4SymbolTitleBlock::BuildElements()
{
    TGPRectF bounds;
    TVyx4SymbolPathItems pathes;
    SymbolRec.GetPathes(bounds, false, pathes);
    AddElementsFromSymbolPathes(pathes);
}

TVyx4SymbolTitleBlockPtr SymbolTitleBlock_Create(const TrecVyx4SymbolTitleBlock &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolTitleBlock>();
    symbol->Init(ARec);
    return symbol;
}
