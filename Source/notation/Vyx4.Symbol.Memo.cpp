/*
 * Turns a memo record, a block of text with font, alignment, layout width and optional frame, into
 * drawable paths, bounds and a line of ABC text. Measuring and drawing share one routine,
 * GetPathes: GetBounds runs it in calculate-only mode, while BuildElements runs it in full and
 * hands the resulting items to the symbol's elements. Because both take the same route through
 * font lookup, line layout and alignment shift, the measured bounds agree with the drawn text.
 */
#include "notation/Vyx4.Symbol.Memo.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"

// Accepts ordinals from matNear to matFar inclusive; for others it returns false and leaves
// AResult untouched, so the caller's earlier value survives.
bool EnumFromOrd(int32_t AValue, TVyx4TextAlignType &AResult)
{
    if (AValue < matNear || AValue > matFar)
        return false;
    AResult = TVyx4TextAlignType(AValue);
    return true;
}

QString DataToText_TextAlign(TVyx4TextAlignType AValue)
{
    switch (AValue) {
    case matCenter: return QStringLiteral("AlignCenter");
    case matFar: return QStringLiteral("AlignRight");
    default: return QStringLiteral("AlignLeft");
    }
}

namespace {

TGPStringAlignment ToStringAlignment(TVyx4TextAlignType AAlign)
{
    switch (AAlign) {
    case matCenter: return StringAlignmentCenter;
    case matFar: return StringAlignmentFar;
    default: return StringAlignmentNear;
    }
}

TGPColor PageForeGnd() { return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(); }

} // namespace

void TrecVyx4SymbolMemoPrivateOptions::SetToDefault()
{
    *this = TrecVyx4SymbolMemoPrivateOptions();
    // Stores the page foreground as it is at the reset; GetColor asks for the current one as long
    // as bAutoColor is set.
    Color = PageForeGnd();
}

TGPColor TrecVyx4SymbolMemoPrivateOptions::GetColor() const { return bAutoColor ? PageForeGnd() : Color; }

void TrecVyx4SymbolMemoPrivateOptions::GetPathes(TGPRectF &ABounds, bool bOnlyCalc,
                                                 TVyx4SymbolPathItems &APathes) const
{
    // Both outputs are reset before the font check, so a missing font gives an empty rectangle and
    // no items instead of stale results.
    APathes.clear();
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const QString text = ABC_UnescapeText(GetABCText());
    const IGPFont font = MusicFont_GetFont(FontUsage);
    if (!font)
        return;
    const IGPGraphicsPath path =
        TQvGDIPlusPath::CreateTextPath_MultiLines(GetDestGraphics(), font, text, TGPPointF(0.0f, 0.0f), LayoutWidth,
                                                  ToStringAlignment(Align), ABounds, bOnlyCalc);
    // The path builder aligns the lines within their widest line; the memo aligns them
    // within its layout width, so the block moves right by the room left over.
    float dx = 0.0f;
    // With a layout width of 100 and a block 60 wide, far alignment shifts by 40 and centre by 20.
    // A zero width, or a block at least as wide as the layout, stays put.
    if (LayoutWidth > 0.0f && ABounds.Width < LayoutWidth) {
        if (Align == matFar)
            dx = LayoutWidth - ABounds.Width;
        else if (Align == matCenter)
            dx = (LayoutWidth - ABounds.Width) / 2.0f;
    }
    // Bounds and path must move by the same amount, or the frame built from the bounds would miss
    // the text.
    if (dx != 0.0f) {
        ABounds.Offset(dx, 0.0f);
        if (path)
            TQvGDIPlusPath::PathTranslate(path, dx, 0.0f);
    }
    if (bOnlyCalc)
        return;
    // A null path is replaced by an empty one, so the fill item always has a path object.
    SymbolPathes_InitFill(path ? path : GpPath::create(), APathes);
    if (bWithFrame) {
        const IGPGraphicsPath frame = GpPath::create();
        // The frame hugs the shifted text block, not the full layout width.
        frame->addRectangle(ABounds);
        SymbolPathes_AddStroke_Solid(APathes, frame, 0.2f);
    }
}

void TrecVyx4SymbolMemoPrivateOptions::GetBounds(TGPRectF &ABounds) const
{
    TVyx4SymbolPathItems none;
    GetPathes(ABounds, true, none);
}

QString TrecVyx4SymbolMemoPrivateOptions::ToABCText() const
{
    // Color is written even when bAutoColor is on, so the stored colour is kept beside the flag.
    return FormatFixed(double(LayoutWidth), 1) + QStringLiteral(", ") + DataToText_FontUsage(FontUsage) +
           QStringLiteral(", ") + DataToText_TextAlign(Align) + QStringLiteral(", ") + DataToText_Boolean(bWithFrame) +
           QStringLiteral(", ") + DataToText_Color(Color) + QStringLiteral(", ") + DataToText_Boolean(bAutoColor) +
           QStringLiteral(", ") + GetABCText();
}

void TVyx4SymbolMemo::BuildElements()
{
    TGPRectF bounds;
    TVyx4SymbolPathItems pathes;
    SymbolRec.GetPathes(bounds, false, pathes);
    AddElementsFromSymbolPathes(pathes);
}

TVyx4SymbolMemoPtr SymbolMemo_Create(const TrecVyx4SymbolMemo &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolMemo>();
    symbol->Init(ARec);
    return symbol;
}
