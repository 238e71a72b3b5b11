/*
 * Draws a hairpin wedge from a record of length and flags, and writes that record out as text.
 * BuildElements asks the record for its paths, the record passes its values to the static
 * CreatePathces_Dynamic, and the stroked lines that come back become the symbol's elements. Height
 * and stroke thickness are not stored: bounds and paths both derive them from the digit size, so
 * the two stay in step.
 */
#include "notation/Vyx4.Symbol.AttachDynamic.h"

#include "core/KvNumberText.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"

void TrecVyx4SymbolAttachDynamic::Initialize(bool AbJianRuo, bool AbPartial, bool AbOcupy, float ALength)
{
    NoteStyleIndex = TrecVyx4NoteStyleIndex();
    bJianRuo = AbJianRuo;
    bPartial = AbPartial;
    bOcupy = AbOcupy;
    Length = ALength;
    // This is only a snapshot; while bAutoColor is true, GetColor reads the option again and
    // ignores it.
    Color = ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

TGPColor TrecVyx4SymbolAttachDynamic::GetColor() const
{
    return bAutoColor ? ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

void TrecVyx4SymbolAttachDynamic::GetHeightAndThickness(float &AHeight, float &AThickness) const
{
    const float DH = GetDigitSize().Height;
    AHeight = DH * 0.5f;
    AThickness = DH * 0.07f;
}

TGPRectF TrecVyx4SymbolAttachDynamic::GetBounds() const
{
    float h = 0.0f, t = 0.0f;
    GetHeightAndThickness(h, t);
    return TGPRectF(0.0f, -h / 2.0f, Length, h);
}

void TrecVyx4SymbolAttachDynamic::GetPathes(TVyx4SymbolPathItems &AItems) const
{
    float h = 0.0f, t = 0.0f;
    GetHeightAndThickness(h, t);
    TVyx4SymbolAttachDynamic::CreatePathces_Dynamic(bJianRuo, bPartial, AItems, Length, h, t);
}

void TrecVyx4SymbolAttachDynamic::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    // The colour is written even when it is automatic, so each value keeps its position in the
    // list.
    AText = FormatFixed(Length, 2) + sep + DataToText_Boolean(bJianRuo) + sep + DataToText_Boolean(bPartial) + sep +
            DataToText_Boolean(bOcupy) + sep + DataToText_Color(Color) + sep + DataToText_Boolean(bAutoColor);
}

void TVyx4SymbolAttachDynamic::CreatePathces_Dynamic(bool AbJianRuo, bool AbPartial, TVyx4SymbolPathItems &AItems,
                                                     float ALength, float AHeight, float AThickness)
{
    AItems.clear();
    const float L = ALength, h = AHeight;
    IGPGraphicsPath path = GpPath::create();
    if (!AbPartial) {
        // One polyline through the tip, so both arms join there.
        if (!AbJianRuo)
            path->addLines({TGPPointF(L, -h / 2.0f), TGPPointF(0.0f, 0.0f), TGPPointF(L, h / 2.0f)});
        else
            path->addLines({TGPPointF(0.0f, -h / 2.0f), TGPPointF(L, 0.0f), TGPPointF(0.0f, h / 2.0f)});
    } else if (!AbJianRuo) {
        // With L 15 and h 2, the upper arm runs from (15, -1) to (0, -0.5), leaving a gap of half
        // the height at the left.
        path->addLine(L, -h / 2.0f, 0.0f, -h / 4.0f);
        // Without a new figure, the next addLine would be joined to the end of the upper arm.
        path->startFigure();
        path->addLine(L, h / 2.0f, 0.0f, h / 4.0f);
    } else {
        path->addLine(L, -h / 4.0f, 0.0f, -h / 2.0f);
        path->startFigure();
        path->addLine(L, h / 4.0f, 0.0f, h / 2.0f);
    }
    SymbolPathes_InitStroke_Solid(path, AItems, AThickness);
}

void TVyx4SymbolAttachDynamic::BuildElements()
{
    TVyx4SymbolPathItems items;
    SymbolRec.GetPathes(items);
    AddElementsFromSymbolPathes(items);
}

TVyx4SymbolAttachDynamicPtr SymbolAttachDynamic_CreateFromRec(const TrecVyx4SymbolAttachDynamic &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachDynamic>();
    symbol->Init(ARec);
    return symbol;
}
