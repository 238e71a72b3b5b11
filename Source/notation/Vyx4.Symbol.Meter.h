// The meter (time signature) of the voice line: numerator digits over a bar over a
// denominator digit in the music font's general digits, or the free-meter glyph for a
// numerator of 0. The same builder draws the meters of key-and-meters groups.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.MusicFont.h"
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

struct TrecVyx4SymbolMeter
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f; // multiplies the glyphs (not the gaps)
    TrecVyx4Meter Meter;
    TrecVyx4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecVyx4SymbolMeter(); }
    void Initialize(const TrecVyx4Meter &AMeter, float AScale);
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // Measured and built on the current graphics.
    void GetBounds(TGPRectF &ABounds) const;
    void GetPathes(TVyx4SymbolPathItems &APathes) const;
    // "%d/%d" and the control options; with bWithBlank between two blanks.
    QString ToABCText(bool bWithBlank = false) const;

    friend bool operator==(const TrecVyx4SymbolMeter &A, const TrecVyx4SymbolMeter &B)
    {
        return A.NoteStyleIndex == B.NoteStyleIndex && A.Scale == B.Scale && A.Meter.FenZi == B.Meter.FenZi &&
               A.Meter.FenMu == B.Meter.FenMu && A.ControlOptions == B.ControlOptions;
    }
};

class TVyx4SymbolMeter : public TVyx4SymbolBasicKind<TrecVyx4SymbolMeter, sbstMeter>
{
public:
    TVyx4SymbolMeter() = default;

    const TrecVyx4Meter &Meter() const { return SymbolRec.Meter; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { SymbolRec.GetBounds(ABounds); }
    void BuildElements() override;
};

using TVyx4SymbolMeterPtr = std::unique_ptr<TVyx4SymbolMeter>;

// A meter of the record; not yet updated.
TVyx4SymbolMeterPtr SymbolMeter_Create(const TrecVyx4SymbolMeter &ARec);

// Whether the builder draws the meter: numerator 0 to 99, denominator 0 to 9.
bool Meter_IsDrawable(const TrecVyx4Meter &AMeter);

// The meter's path (nil with bOnlyCalc or when it is not drawable) and bounds: the left
// end of the fraction bar (or of the free-meter glyph) at x = 0 and its middle at half the
// digit height above the baseline, which is ACentreY.
IGPGraphicsPath CreatePath_Meter(const IGPGraphics &g, const TrecVyx4SymbolMeter &ARec, TGPRectF &ABounds,
                                 float &ACentreY, bool bOnlyCalc);

// ---------------------------------------------------------------------------------
// Music-font glyphs by name, shared by the meter, key and tempo builders.

// The table entry of that short name with its code point raised by ARaise (the digits,
// keys and tempo notes stand one after the other in the font); nullptr without an entry.
bool CoreFontEntry_Raised(const QString &AShortName, int32_t ARaise, TrecVyx4CoreFontSymbolInfoItem &AEntry);
// The glyph at its design box size times AUnit (mm per design unit), its reference point
// at APos; ABounds is its box there.
IGPGraphicsPath CoreFontChar_AtDesignScale(const IGPGraphics &g, const TrecVyx4CoreFontSymbolInfoItem &AEntry,
                                           float AUnit, const TGPPointF &APos, TGPRectF &ABounds, bool bOnlyCalc);
// Appends ASrc to ADst (made when still nil).
void Path_Append(IGPGraphicsPath &ADst, const IGPGraphicsPath &ASrc);

// How a voice line is cut into measures: the full-beat test of a place within a measure
// (in quarter notes), whether a symbol's place before it is tested too, and whether a text
// that announces a meter makes it the current meter.
struct TrecVyx4MeasureCutRules
{
    bool (*IsAtFullBeat)(const TrecVyx4Meter &AMeter, float APos) = nullptr;
    bool bMarkFullBeatBefore = false;
    bool bTextsChangeMeter = false;
};

// Cuts the symbols into measures under AInitMeter (the first measure starting AStartPos
// into its measure): a barline closes a measure that holds anything and else opens one, a
// Return closes the measure before it, a meter symbol changes the meter from itself on,
// and what is left at the end makes the last measure unless it ends with a Return. Each
// symbol gets its duration sums within its measure before and after it and whether
// after it (and, as the rules say, before it) is a full beat; the notes' duration values
// must be set.
void Measures_CutVoiceLine(const std::vector<TVyx4SymbolPtr> &ASymbols, const TrecVyx4Meter &AInitMeter,
                           float AStartPos, const TrecVyx4MeasureCutRules &ARules,
                           std::vector<TrecVyx4MeasureInfoItem> &AMeasures);
