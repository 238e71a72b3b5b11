/*
 * Draws an articulation mark as a single filled music-font glyph and stacks several marks over one
 * note. A symbol holds just its record; the path is made from that record when the elements are
 * built. Stacking creates each symbol, reads its height to place the next one, and hands the
 * finished item to the caller's callback.
 */
#include "notation/Vyx4.Symbol.Articulation.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"

void TrecVyx4SymbolArticulation::Initialize(TVyx4Articulation AArticulation, float AScale)
{
    SetToDefault();
    Articulation = AArticulation;
    Scale = AScale;
}

void TVyx4SymbolArticulation::CalcBounds(TGPRectF &ABounds)
{
    // The mark takes exactly its ink.
    ABounds = BlackBox();
}

void TVyx4SymbolArticulation::BuildElements()
{
    TGPRectF bounds;
    // The ink box returned here is not kept; without a path the symbol simply gets no element.
    const IGPGraphicsPath path = CreatePath_Articulation(GetDestGraphics(), SymbolRec, bounds, false);
    if (path)
        AddElement_FillPath(path);
}

TVyx4SymbolArticulationPtr SymbolArticulation_Create(TVyx4Articulation AArticulation, float AScale)
{
    TrecVyx4SymbolArticulation rec;
    rec.Initialize(AArticulation, AScale);
    auto symbol = std::make_unique<TVyx4SymbolArticulation>();
    symbol->Init(rec);
    return symbol;
}

IGPGraphicsPath CreatePath_Articulation(const IGPGraphics &g, const TrecVyx4SymbolArticulation &ARec,
                                        TGPRectF &ABounds, bool bOnlyCalc)
{
    // The articulation's ordinal is an offset from cfsiDunYin, so the enum and the run of font
    // entries starting there must keep the same order.
    const PVyx4CoreFontSymbolInfoItem entry = Vyx4CoreFontSymbolInfo(cfsiDunYin + int32_t(ARec.Articulation));
    return MusicFont().CreatePath_CoreFont_Char(g, entry, ARec.GetDigitSize(), ARec.Scale, ABounds, bOnlyCalc);
}

void Articulation_StackMarks(int32_t ABasicIndex, const TVyx4ArticulationInfoItems &AMarks, float ATop, float AGap,
                             const std::function<void(TrecVyx4AttachBufferItem &&AItem)> &AAdd)
{
    float y = ATop;
    float previousHeight = 0.0f;
    for (const TrecVyx4ArticulationInfoItem &mark : AMarks) {
        TrecVyx4AttachBufferItem item;
        item.InitializeForArticulation(ABasicIndex, mark.Articulation);
        // Skipping before y and previousHeight change keeps the gap between the neighbouring marks
        // intact.
        if (!item.Symbol)
            continue;
        // With ATop -10, AGap -1 and heights 3 and 2, the first mark lands at -11 and the second
        // at -1 - 11 - 3 = -15.
        y = AGap + y - previousHeight;
        previousHeight = item.Symbol->Bounds().Height;
        item.AttachOffset = TGPPointF(0.0f, y);
        // The item is moved away here, so its height must have been read already.
        AAdd(std::move(item));
    }
}
