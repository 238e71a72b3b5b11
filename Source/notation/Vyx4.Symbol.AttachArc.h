// The attached arc: a slur, tie or tuplet bracket written as an item of the
// ".Attachments" section and hung at a host symbol. Its length is stored in the item
// rather than derived from notes, so the user draws and sizes it by hand; an arc split
// across a line end is two items, its left and its right part. It is drawn by the arc
// symbol's path builders on an arc record made from it.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <cstdint>
#include <memory>

struct TrecVyx4SymbolAttachArc
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TVyx4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length_Full = 10.0f;       // mm; for a part twice the part's length
    float Length_LeftOrRight = 0.0f; // mm; 0 for a whole arc
    TVyx4SymbolArcShape Shape = assEllipseFill;
    int32_t TupletNumber = 0; // shown in a gap of a whole elliptic arc
    bool bAutoAlign = true;   // the score model may realign and resize a split arc
    bool bOcupy = false;      // takes room above and below the host
    TVyx4ArcArrowStyle ArrowStyle = aasNone;

    // A part is made flat and loses its tuplet number; its length stands for half the
    // whole arc.
    void Initialize(TVyx4LineSymbolContinueStyle AContinueStyle, TVyx4SymbolArcShape AShape, float ALength,
                    int32_t ATupletNumber, bool AbOcupy, TVyx4ArcArrowStyle AArrowStyle, bool AbAutoAlign);
    // 10 mm in the document's default shape.
    void SetToDefault(TVyx4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign);
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    float GetLength() const { return IsFull() ? Length_Full : Length_LeftOrRight; }
    void SetLength(float AValue);
    void AdjustLength(float ADelta) { SetLength(GetLength() + ADelta); }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // The arc record it is drawn as, height and thickness following its length.
    void ToSymbolRecArc(TrecVyx4SymbolArc &AArc) const;
    void GetPathes(TVyx4SymbolPathItems &AItems) const;

    // The values of an "Arc" item: "part, shape, full length, part length, tuplet,
    // occupy, arrow, auto align".
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }
};

class TVyx4SymbolAttachArc : public TVyx4SymbolKind<TrecVyx4SymbolAttachArc, sbstAttachArc>
{
public:
    TVyx4SymbolAttachArc() = default;

    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    TVyx4LineSymbolContinueStyle Continue() const { return SymbolRec.ContinueStyle; }
    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    float Length() const { return SymbolRec.GetLength(); }
    // Asks for a rebuild.
    void SetLength(float AValue);
    void AdjustLength(float ADelta) { SetLength(Length() + ADelta); }
    TVyx4AttachmentsOcupyTypes Ocupy() const override
    {
        return SymbolRec.bOcupy ? TVyx4AttachmentsOcupyTypes(OcupySet(atotUp) | OcupySet(atotDown)) : 0;
    }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.bOcupy = AValue != 0; }
    TVyx4SymbolArcShape Shape() const { return SymbolRec.Shape; }
    int32_t TupletNumber() const { return SymbolRec.TupletNumber; }

protected:
    // The ink of its elements.
    void CalcBounds(TGPRectF &ABounds) override { ABounds = BlackBox(); }
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &) override {}
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle) override {}
};

using TVyx4SymbolAttachArcPtr = std::unique_ptr<TVyx4SymbolAttachArc>;

TVyx4SymbolAttachArcPtr SymbolAttachArc_CreateFromRec(const TrecVyx4SymbolAttachArc &ARec);
