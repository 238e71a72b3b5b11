// The title block symbol: a free title block placed on a page by a ".Page" item, besides
// the one the ".Title" section puts at the head of the first page. It carries its own
// seven texts and positions and a width, and is laid out by the title block's layout
// between side gaps of the application's title-block gap option.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.TitleBlock.h"

#include <QString>

#include <memory>

struct TrecVyx4SymbolTitleBlock
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float LayoutWidth = 0.0f; // the block's width including its side gaps, mm
    TrecVyx4SectionTitleBuffer TitleBuffer;
    TGPColor Color = 0;
    bool bAutoColor = true; // the page foreground colour

    // The document paper's layout width, a default title buffer, the page foreground colour.
    void SetToDefault();
    TGPColor GetColor() const;
    // The texts laid out between the side gaps, in the symbol's own coordinates from its
    // top; unless only calculating, one fill item per path.
    void GetPathes(TGPRectF &ABounds, bool bOnlyCalc, TVyx4SymbolPathItems &APathes) const;
    void GetBounds(TGPRectF &ABounds) const;
    void GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const
    {
        TitleBuffer.GetMeterAndKeyAndTempo(AValue);
    }
    // "180.0, {t0}, ..., {t6}, p0, ..., p6, $FF000000, True": the value of a title block
    // page item.
    QString ToABCText() const;
};

class TVyx4SymbolTitleBlock : public TVyx4SymbolKind<TrecVyx4SymbolTitleBlock, sbstTitleBlock>
{
public:
    TVyx4SymbolTitleBlock() = default;

    TGPColor GetRecordColor() const override { return SymbolRec.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }
    void GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const { SymbolRec.GetMeterAndKeyAndTempo(AValue); }

protected:
    void CalcBounds(TGPRectF &ABounds) override { SymbolRec.GetBounds(ABounds); }
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

using TVyx4SymbolTitleBlockPtr = std::unique_ptr<TVyx4SymbolTitleBlock>;

// A title block of the record; not yet updated.
TVyx4SymbolTitleBlockPtr SymbolTitleBlock_Create(const TrecVyx4SymbolTitleBlock &ARec);
