// A stand-in symbol of any kind for score-model tests: a plain rectangle as ink and the
// same or another rectangle as layout box, with the room it claims as an attach symbol.
// It lets the buffers be tested with kinds whose own symbols are not needed for it.
#pragma once

#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <memory>

namespace kvtest {

class TTestSymbol : public TVyx4Symbol
{
public:
    TTestSymbol(TVyx4SymbolType AType, const TGPRectF &ABlack, const TGPRectF &ALayout)
        : FType(AType), FBlack(ABlack), FLayout(ALayout)
    {
        Update(true);
    }
    TVyx4SymbolType SymbolType() const override { return FType; }
    bool IsOcupy() const override { return bOcupy; }
    TVyx4AttachmentsOcupyTypes Ocupy() const override { return OcupySides; }

    bool bOcupy = true;
    TVyx4AttachmentsOcupyTypes OcupySides = 0;

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = FLayout; }
    void BuildElements() override
    {
        IGPGraphicsPath path = GpPath::create();
        path->addRectangle(FBlack);
        AddElement_FillPath(path);
    }
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &) override {}
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle) override {}

private:
    TVyx4SymbolType FType;
    TGPRectF FBlack;
    TGPRectF FLayout;
};

inline std::unique_ptr<TTestSymbol> MakeTestSymbol(TVyx4SymbolType AType, const TGPRectF &ABox)
{
    return std::make_unique<TTestSymbol>(AType, ABox, ABox);
}

} // namespace kvtest
