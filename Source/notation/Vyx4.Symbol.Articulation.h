// The articulation mark (staccato, accent, tenuto, fermata, mordents, trill ...) that the
// score model stacks over a note: one music-font glyph, sized by the digit width of the
// note style so that marks follow the digits of their note.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <cstdint>
#include <functional>
#include <memory>

struct TrecVyx4SymbolArticulation
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TVyx4Articulation Articulation = mfsaDunYin;

    void SetToDefault() { *this = TrecVyx4SymbolArticulation(); }
    void Initialize(TVyx4Articulation AArticulation, float AScale);
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }

    friend bool operator==(const TrecVyx4SymbolArticulation &, const TrecVyx4SymbolArticulation &) = default;
};

class TVyx4SymbolArticulation : public TVyx4SymbolStyledKind<TrecVyx4SymbolArticulation, sbstArticulation>
{
public:
    TVyx4SymbolArticulation() = default;

    TVyx4Articulation Articulation() const { return SymbolRec.Articulation; }

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
};

using TVyx4SymbolArticulationPtr = std::unique_ptr<TVyx4SymbolArticulation>;

// A mark of that articulation and scale with the default note style; not yet updated.
TVyx4SymbolArticulationPtr SymbolArticulation_Create(TVyx4Articulation AArticulation, float AScale);

// The mark's glyph with its reference point at the origin; ABounds is its ink box. The
// glyph is the music font's design size scaled so that its "Digit0" entry would be as wide
// as the note style's digit, times the record's scale.
IGPGraphicsPath CreatePath_Articulation(const IGPGraphics &g, const TrecVyx4SymbolArticulation &ARec,
                                        TGPRectF &ABounds, bool bOnlyCalc);

// The articulation marks of one basic symbol as attach items, in their order, stacked
// away from ATop (the top of what they stand over): the first at ATop + AGap, each next
// AGap beyond the one before less that one's height. A mark that makes no symbol takes
// no room and is not handed on. AAdd takes each item as soon as it is made (the score
// model and the branch attachment keep their own attach buffers).
void Articulation_StackMarks(int32_t ABasicIndex, const TVyx4ArticulationInfoItems &AMarks, float ATop, float AGap,
                             const std::function<void(TrecVyx4AttachBufferItem &&AItem)> &AAdd);
