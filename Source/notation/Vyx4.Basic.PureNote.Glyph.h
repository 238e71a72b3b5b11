// The seven paths of a note glyph, built from a pure note record with the music font.
// Slots, always in this order: digit, accidental, octave dots, underlines, right dots,
// right lines, grace notes. Symbols hide and fade slot by slot, so a slot with nothing to
// draw stays in its place as a null path.
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Basic.PureNote.h"

#include <array>
#include <cstdint>

constexpr int32_t PureNotePathCount = 7;
enum TVyx4PureNotePathSlot : uint8_t {
    pnpsDigit,
    pnpsAccidental,
    pnpsOctaveDots,
    pnpsUnderlines,
    pnpsRightDots,
    pnpsRightLines,
    pnpsGrace,
};
using TVyx4PureNotePathes = std::array<IGPGraphicsPath, PureNotePathCount>;

// Bit i of a slot mask names slot i.
constexpr uint8_t PureNoteSlotBit(TVyx4PureNotePathSlot ASlot) { return uint8_t(1u << ASlot); }

// Slots 0 to 5 of the note (slot 6 stays null); a set bit of ASkipSlots leaves that slot
// out. bScript draws the marks as hand-written strokes. Italic styles shear every path.
void PureNote_CreatePathes(const IGPGraphics &g, const TrecVyx4PureNote &ANote, uint8_t ASkipSlots,
                           TVyx4PureNotePathes &APathes, bool bScript);
// The glyph placed with its left edge at the point's X and the digit's vertical middle at
// its Y; ABounds is the placed box. bOnlyCalc gives the box alone.
void PureNote_CreatePathes_AtPoint(TGPRectF &ABounds, const IGPGraphics &g, const TrecVyx4PureNote *APNote,
                                   TVyx4PureNotePathes &APathes, bool bOnlyCalc, const TGPPointF &APoint);

// The slots joined into one path (null slots add nothing).
void Pathes_Join(const TVyx4PureNotePathes &APathes, IGPGraphicsPath &APath);
// All zero when nothing is drawn.
void Pathes_GetBounds(const TVyx4PureNotePathes &APathes, TGPRectF &ABounds);
void Pathes_Translate(const TVyx4PureNotePathes &APathes, const TGPPointF &ADelta);
