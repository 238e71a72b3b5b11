// The dynamic attachment: the hairpin, a crescendo or diminuendo wedge hung at a host
// symbol through an item of the ".Attachments" section. Its length is stored in the
// item; a hairpin split across a line end is drawn as a partial wedge that neither
// closes to a point nor opens fully.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <memory>

struct TrecVyx4SymbolAttachDynamic
{
    TrecVyx4NoteStyleIndex NoteStyleIndex; // its digit height sizes the wedge
    float Length = 15.0f;                  // mm
    bool bJianRuo = false;                 // diminuendo (closing to the right)
    bool bPartial = false;
    bool bOcupy = false; // takes room above and below the host
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;

    // Colour: the page's normal-mode foreground colour.
    void Initialize(bool AbJianRuo, bool AbPartial, bool AbOcupy, float ALength);
    // A 15 mm crescendo.
    void SetToDefault() { Initialize(false, false, false, 15.0f); }
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // Half and 0.07 of the digit height.
    void GetHeightAndThickness(float &AHeight, float &AThickness) const;
    // From -height/2 to height/2 about the host's baseline, 0 to Length.
    TGPRectF GetBounds() const;
    void GetPathes(TVyx4SymbolPathItems &AItems) const;

    // The values of a "Dynamic" item: "length, diminuendo, partial, occupy, colour,
    // auto colour".
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }
};

class TVyx4SymbolAttachDynamic : public TVyx4SymbolKind<TrecVyx4SymbolAttachDynamic, sbstAttachDynamic>
{
public:
    TVyx4SymbolAttachDynamic() = default;

    bool IsRight() const { return SymbolRec.bPartial; }
    TVyx4AttachmentsOcupyTypes Ocupy() const override
    {
        return SymbolRec.bOcupy ? TVyx4AttachmentsOcupyTypes(OcupySet(atotUp) | OcupySet(atotDown)) : 0;
    }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.bOcupy = AValue != 0; }
    TGPColor GetRecordColor() const override { return SymbolRec.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }

    // Lines stroked solid AThickness wide: a whole crescendo opens from a point to the
    // full height at its right end, a partial one from half; a whole diminuendo closes
    // to a point, a partial one to half.
    static void CreatePathces_Dynamic(bool AbJianRuo, bool AbPartial, TVyx4SymbolPathItems &AItems, float ALength,
                                      float AHeight, float AThickness);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = SymbolRec.GetBounds(); }
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &) override {}
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle) override {}
};

using TVyx4SymbolAttachDynamicPtr = std::unique_ptr<TVyx4SymbolAttachDynamic>;

TVyx4SymbolAttachDynamicPtr SymbolAttachDynamic_CreateFromRec(const TrecVyx4SymbolAttachDynamic &ARec);
