// Glyph groups that stand inside texts rather than as symbols of their own: the key
// signature ("1=C", with an optional sharp or flat), the tempo mark (a note-value glyph,
// "=" and the beats per minute) and the key-and-meters group (a key followed by meters).
// Each builder gives one path, its bounds and the y of its vertical centre line.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.ABC.Common.h"

struct TrecVyx4SymbolKeySignature
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TrecVyx4KeySignature Key;

    void Initialize(const TrecVyx4KeySignature &AKey, float AScale)
    {
        *this = TrecVyx4SymbolKeySignature();
        Key = AKey;
        Scale = AScale;
    }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
};

// The key: "n=" when the key carries it, the accidental, a gap of a tenth of a digit
// width and the letter, the letter centred on half the digit height above the baseline
// (ACentreLine). Nothing for a key letter outside C to B.
IGPGraphicsPath CreatePath_KeySignature(const IGPGraphics &g, const TrecVyx4SymbolKeySignature &ARec,
                                        TGPRectF &ABounds, float &ACentreLine, bool bOnlyCalc);

// The tempo mark of 10 to 500 beats per minute (nothing otherwise) at the document's
// normal digit size, its left edge at APoint's x and centred on its y (ACentreLine),
// scaled by the application's tempo scale about that left edge.
IGPGraphicsPath CreatePath_Tempo(const IGPGraphics &g, int32_t ABPM, TVyx4TempoIsType AType, const TGPPointF &APoint,
                                 bool bOnlyCalc, float &ACentreLine, TGPRectF &ABounds);

// The key (when valid) and the meters one normal digit width apart, starting at APoint's
// x, centred on its y, scaled by the application's key-and-meter scale about that start.
IGPGraphicsPath CreatePath_KeyAndMeters(const IGPGraphics &g, const TrecVyx4KeyAndMeters &AKeyAndMeters,
                                        const TGPPointF &APoint, TGPRectF &ABounds, bool bOnlyCalc);
