// The accompaniment marker of the voice line: a tall parenthesis that opens or closes a
// stretch of accompaniment notes, centred on the middle of the digit line. The score
// model pairs the markers; this unit draws one.
#pragma once

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

enum TVyx4SymbolAccompMarkerType : uint8_t { sctStart, sctEnd };

struct TrecVyx4SymbolAccompMarker
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f; // multiplies the glyph's size
    TVyx4SymbolAccompMarkerType aType = sctStart;
    TrecVyx4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecVyx4SymbolAccompMarker(); }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // Measured and built on the current graphics.
    void GetBounds(TGPRectF &ABounds) const;
    void GetPathes(TVyx4SymbolPathItems &APathes) const;
    // "(" or ")" and the control options; with bWithBlank between two blanks.
    QString ToABCText(bool bWithBlank = false) const;

    friend bool operator==(const TrecVyx4SymbolAccompMarker &, const TrecVyx4SymbolAccompMarker &) = default;
};

class TVyx4SymbolAccompMarker : public TVyx4SymbolBasicKind<TrecVyx4SymbolAccompMarker, sbstAccompMarker>
{
public:
    TVyx4SymbolAccompMarker() = default;

    bool IsStart() const { return SymbolRec.aType == sctStart; }
    bool IsEnd() const { return SymbolRec.aType == sctEnd; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { SymbolRec.GetBounds(ABounds); }
    void BuildElements() override;
};

using TVyx4SymbolAccompMarkerPtr = std::unique_ptr<TVyx4SymbolAccompMarker>;

// A marker of the record; not yet updated.
TVyx4SymbolAccompMarkerPtr SymbolAccompMarker_Create(const TrecVyx4SymbolAccompMarker &ARec);

// Appends the accompaniment ranges that the markers among ABuffer[ARange] pair into, each
// from its start marker to its end marker: a second start replaces the open range, an
// end without one is ignored, and a range still open at the end of ARange is dropped.
void AccompMarker_AppendRanges(const std::vector<TVyx4SymbolPtr> &ABuffer, const TQvRange &ARange,
                               TArrayOfTQvRange &ARanges);

// The bracket (nil with bOnlyCalc) and its bounds, centred on x = 0 and on half the digit
// height above the baseline; the closing bracket is the opening one mirrored, with the
// same bounds.
IGPGraphicsPath CreatePath_AccompMarker(const IGPGraphics &g, const TrecVyx4SymbolAccompMarker &ARec,
                                        TGPRectF &ABounds, bool bOnlyCalc);
