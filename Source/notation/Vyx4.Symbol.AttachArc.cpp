/*
 * Holds the settings of an attached arc and draws it by translating them into the record of the
 * ordinary arc symbol, whose path builders do the work. A change of length goes through the
 * symbol, which stores it and asks for an update; building then converts the record, checks it and
 * adds the resulting paths. The same settings can also be written out as one line of text.
 */
#include "notation/Vyx4.Symbol.AttachArc.h"

#include "core/KvNumberText.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"

void TrecVyx4SymbolAttachArc::Initialize(TVyx4LineSymbolContinueStyle AContinueStyle, TVyx4SymbolArcShape AShape,
                                         float ALength, int32_t ATupletNumber, bool AbOcupy,
                                         TVyx4ArcArrowStyle AArrowStyle, bool AbAutoAlign)
{
    NoteStyleIndex = TrecVyx4NoteStyleIndex();
    ContinueStyle = AContinueStyle;
    Shape = AShape;
    TupletNumber = ATupletNumber;
    // ALength means the whole arc or just the segment, depending on the style. A segment of 12
    // stores 12 and a whole length of 24, turns an elliptic shape into the flat one of the same
    // fill or stroke kind, and drops the tuplet number.
    if (AContinueStyle == lscsFull) {
        Length_Full = ALength;
        Length_LeftOrRight = 0.0f;
    } else {
        Length_LeftOrRight = ALength;
        Length_Full = 2.0f * ALength;
        if (Shape == assEllipseFill)
            Shape = assFlatFill;
        else if (Shape == assEllipseStroke)
            Shape = assFlatStroke;
        TupletNumber = 0;
    }
    bOcupy = AbOcupy;
    ArrowStyle = AArrowStyle;
    bAutoAlign = AbAutoAlign;
}

void TrecVyx4SymbolAttachArc::SetToDefault(TVyx4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign)
{
    // The 10 mm count as the whole length for a full arc; for a segment they are its own length
    // and the whole becomes 20.
    Initialize(AContinueStyle, assEllipseFill, 10.0f, 0, false, aasNone, true);
    Shape = DocOptions().Param_Arc.DefaultShape;
    bAutoAlign = AbAutoAlign;
}

// A segment stands for half of its arc, so setting 15 makes the whole length 30; a full arc stores
// the same value in both fields.
void TrecVyx4SymbolAttachArc::SetLength(float AValue)
{
    if (IsFull()) {
        Length_Full = AValue;
        Length_LeftOrRight = AValue;
    } else {
        Length_LeftOrRight = AValue;
        Length_Full = 2.0f * AValue;
    }
}

void TrecVyx4SymbolAttachArc::ToSymbolRecArc(TrecVyx4SymbolArc &AArc) const
{
    AArc.SetToDefault();
    AArc.NoteStyleIndex = NoteStyleIndex;
    AArc.ABCInfo.TupletNumber = TupletNumber;
    AArc.ABCInfo.ArrowStyle = ArrowStyle;
    AArc.Style.Initialize(Shape, ContinueStyle);
    AArc.ArcLength_Full = Length_Full;
    AArc.ArcLength_LeftOrRight = Length_LeftOrRight;
    // Has to come last, since height and thickness depend on the shape, note style and lengths
    // copied above.
    AArc.GetArcHeightAndThicknessFromArcLength();
}

void TrecVyx4SymbolAttachArc::GetPathes(TVyx4SymbolPathItems &AItems) const
{
    // Cleared first so that the early return below hands back an empty list and not the caller's
    // old items.
    AItems.clear();
    TrecVyx4SymbolArc arc;
    ToSymbolRecArc(arc);
    arc.Check();
    // A part carrying a tuplet number is no arc anyone drew: nothing.
    if (TupletNumber != 0 && !IsFull())
        return;
    TVyx4SymbolArc::CreatePathes_Arc(arc, AItems);
}

// Eight values in a fixed order. Shape and end mark are written as enum ordinals, so renumbering
// those enums would change the meaning of stored text. Lengths keep two decimals, and the note
// style is not written.
void TrecVyx4SymbolAttachArc::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    AText = DataToText_ContinueStyle(ContinueStyle) + sep + QString::number(int32_t(Shape)) + sep +
            FormatFixed(Length_Full, 2) + sep + FormatFixed(Length_LeftOrRight, 2) + sep +
            QString::number(TupletNumber) + sep + DataToText_Boolean(bOcupy) + sep +
            QString::number(int32_t(ArrowStyle)) + sep + DataToText_Boolean(bAutoAlign);
}

void TVyx4SymbolAttachArc::SetLength(float AValue)
{
    SymbolRec.SetLength(AValue);
    // The elements were built for the old length, so the symbol must be marked for rebuilding.
    SetNeedUpdate(true);
}

void TVyx4SymbolAttachArc::BuildElements()
{
    TVyx4SymbolPathItems items;
    SymbolRec.GetPathes(items);
    AddElementsFromSymbolPathes(items);
}

TVyx4SymbolAttachArcPtr SymbolAttachArc_CreateFromRec(const TrecVyx4SymbolAttachArc &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachArc>();
    symbol->Init(ARec);
    return symbol;
}
