// One numbered note as a glyph: the digit (or drum letter) with its accidental, octave
// dots, underlines and the right-hand duration marks (augmentation dots and the dashes
// of half and whole notes). Sizes come from the note style table; coordinates are
// millimetres, y downwards, with the reference point in the middle of the digit's
// bottom edge.
//
// A glyph is drawn in seven path slots, always in this order: digit, accidental,
// octave dots, underlines, right dots, right lines, grace notes. Symbols hide and fade
// slot by slot, so an empty slot stays in place as a null path.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "symbols/Vyx4.Symbol.Common.h"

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

struct TrecPureNoteElementCountInfo
{
    int32_t OctaveDotHighCount = 0;
    int32_t OctaveDotLowCount = 0;
    int32_t OctaveDotCount = 0;
    int32_t AccidentalCount = 0;
    int32_t UnderlineCount = 0;
    int32_t RightDotCount = 0;
    int32_t RightLineCount = 0;
};

struct TrecPureNoteBoundsInfo
{
    float X_Left = 0.0f;
    float X_DigitLeft = 0.0f;
    float X_DigitRight = 0.0f;
    float X_Right = 0.0f;
    float Y_Top = 0.0f;
    float Y_Accidental = 0.0f;
    float Y_OctaveDotHigh = 0.0f;
    float Y_DigitTop = 0.0f;
    float Y_DigitBottom = 0.0f;
    float Y_FirstUnderline = 0.0f;
    float Y_Bottom = 0.0f;
    TGPRectF Bounds;
    TGPRectF Bounds_NoAccidental;
    TGPRectF Bounds_Basic; // without accidental and right-hand marks
    // The same in digit widths (X) and heights (Y).
    TGPRectF Bounds_Coef;
    TGPRectF Bounds_NoAccidental_Coef;
    TGPRectF Bounds_Basic_Coef;
};

// Spacing of the right-hand marks in digit widths: entry 0 from the digit centre to the
// first mark, entry k from mark k-1 to mark k.
void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &AArray);
// AAWCoef / (ACount + 1) in every entry, so the marks share the advance width evenly;
// all zero for a negative coefficient or no marks.
void RightLineSpacingCoefArray_MakeEven(int32_t ACount, TRightLineSpacingCoefArray &AArray, float AAWCoef);

struct TrecVyx4PureNoteOptions
{
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{};
    TrecVyx4NoteStyleIndex StyleIndex;

    // Default style, and the document's default spacing for right dots or right lines.
    void SetToDefault(bool bWithRightDot);
    // Distance of mark AIndex from the digit centre; 0 outside 0 to 6.
    float GetRightLinePosCoefX_Center(int32_t AIndex) const;
    float GetRightLinePosX_Center(int32_t AIndex) const;
    TGPPointF GetAccidentalPos() const { return GetStylePtr()->GetAccidentalPos(); }
    PVyx4PureNoteStyle GetStylePtr() const { return StyleIndex.GetStylePtr(); }
};

struct TrecVyx4PureNote
{
    TrecVyx4MusicPureNote MusicNote;
    TrecVyx4PureNoteOptions Options;

    void Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration);
    void SetToDefault();
    // A new duration also resets the right-hand spacing to the new kind's default.
    void SetDuration(TVyx4Duration ADuration);
    void SetPitch(const TrecVyx4Pitch &APitch) { MusicNote.Pitch = APitch; }
    // False, nothing changed, when the values are out of range.
    bool SetPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    void SetOctave(TVyx4Octave AOctave) { MusicNote.Pitch.Octave = AOctave; }
    void SetMainStyle(TVyx4NoteMainStyle AValue) { Options.StyleIndex.MainStyle = AValue; }
    void SetSubStyle(TVyx4NoteSubStyle AValue) { Options.StyleIndex.SubStyle = AValue; }
    void SetStyleIndex(const TrecVyx4NoteStyleIndex &AValue) { Options.StyleIndex = AValue; }

    TVyx4Duration GetDuration() const { return MusicNote.Duration; }
    TVyx4Accidental GetAccidental() const { return MusicNote.Pitch.Accidental; }
    TVyx4NoteMainStyle GetMainStyle() const { return Options.StyleIndex.MainStyle; }
    TrecVyx4NoteStyleIndex GetStyleIndex() const { return Options.StyleIndex; }
    PVyx4PureNoteStyle GetStylePtr() const { return Options.GetStylePtr(); }
    TGPSizeF GetDigitSize() const { return GetStylePtr()->GetDigitSize(); }
    float GetDigitWidth() const { return GetStylePtr()->GetDigitWidth(); }
    float GetDigitHeight() const { return GetStylePtr()->GetDigitHeight(); }
    int32_t GetOctaveDotCount() const;
    int32_t GetOctaveDotHighCount() const;
    int32_t GetOctaveDotLowCount() const;
    int32_t GetUnderlineCount() const { return MusicNote.GetUnderlineCount(); }
    int32_t GetRightDotCount() const { return MusicNote.GetRightDotCount(); }
    int32_t GetRightLineCount() const { return MusicNote.GetRightLineCount(); }
    bool IsDrum() const { return MusicNote.IsDrum(); }
    bool IsHighTune() const { return MusicNote.Pitch.Octave > 0; }
    bool WithAccidental() const { return GetAccidental() != ssNone; }
    bool WithUnderline() const { return MusicNote.WithUnderline(); }
    bool WithRightDot() const { return MusicNote.WithRightDot(); }
    bool WithRightLine() const { return MusicNote.WithRightLine(); }
    bool WithRightDuration() const { return MusicNote.WithRightDuration(); }

    void GetElementCountInfo(TrecPureNoteElementCountInfo &AInfo) const;
    void GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo &ACountInfo,
                                      TrecPureNoteBoundsInfo &ABoundsInfo) const;
    // The glyph's box; without the accidental, and with the right edge at the digit's
    // (right-hand marks left out), as asked.
    void GetBounds(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ABounds) const;
    float GetLeft() const;
    float GetRight() const;
    float GetBottom() const;
    float GetWidth() const;
    float GetUnderlineBottom() const;
    void GetAccidentalPos(TGPPointF &APos) const { APos = Options.GetAccidentalPos(); }

    // All zero for an index without a mark.
    void GetBounds_Underline(int32_t AIndex, TGPRectF &ABounds) const;
    void GetBounds_RightDot(int32_t AIndex, TGPRectF &ABounds) const;
    void GetBounds_RightLine(int32_t AIndex, TGPRectF &ABounds) const;
    float GetRightLinePosCoefX(int32_t AIndex) const { return Options.GetRightLinePosCoefX_Center(AIndex); }
    float GetRightLinePosX(int32_t AIndex) const;

    // Spacing of the right-hand marks from an advance-width coefficient: lines share it
    // evenly; a first dot moves out with half of it, slowly beyond the default place.
    void AutoSetRightLineSpacing(float AAWCoef);
    void AutoSetRightDotSpacing(float AAWCoef);
};

// The seven slots joined into one path (null slots add nothing).
void Pathes_Join(const TVyx4PureNotePathes &APathes, IGPGraphicsPath &APath);
// All zero when nothing is drawn.
void Pathes_GetBounds(const TVyx4PureNotePathes &APathes, TGPRectF &ABounds);
void Pathes_Translate(const TVyx4PureNotePathes &APathes, const TGPPointF &ADelta);
