// One numbered-notation note as a glyph record: pitch and duration, the spacing of its
// right-hand marks and its note style; its mark counts, and the bounds of the glyph and
// of each mark in symbol-local millimetres (reference point at the middle of the
// digit's bottom edge, Y downwards). The glyph's seven paths are built from this record
// elsewhere, with the music font.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <cstdint>

// All seven entries 0.
void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &AArray);
// Clears the array, then, for a count of 1 or more and a coefficient of 0 or more, puts
// AWCoef / (count + 1) into all seven entries, which spreads the marks evenly over the
// advance width.
void RightLineSpacingCoefArray_MakeEven(int32_t ACount, TRightLineSpacingCoefArray &AArray, float AAWCoef);

struct TrecVyx4PureNoteOptions
{
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{}; // digit widths
    TrecVyx4NoteStyleIndex StyleIndex;

    // Default style; every coefficient the document's right-dot position X for a note
    // with right dots, else its right-line spacing.
    void SetToDefault(bool bWithRightDot);
    // Sum of the coefficients 0 to AIndex; 0 outside 0 to 6.
    float GetRightLinePosCoefX_Center(int32_t AIndex) const;
    float GetRightLinePosX_Center(int32_t AIndex) const;
    TGPPointF GetAccidentalPos() const;
    PVyx4PureNoteStyle GetStylePtr() const { return StyleIndex.GetStylePtr(); }

    friend bool operator==(const TrecVyx4PureNoteOptions &, const TrecVyx4PureNoteOptions &) = default;
};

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
    TGPRectF Bounds_Basic;
    // The same rectangles with X and width in digit widths and Y and height in digit
    // heights.
    TGPRectF Bounds_Coef;
    TGPRectF Bounds_NoAccidental_Coef;
    TGPRectF Bounds_Basic_Coef;
};

struct TrecVyx4PureNote
{
    TrecVyx4MusicPureNote MusicNote;
    TrecVyx4PureNoteOptions Options;

    void Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration);
    void SetToDefault();
    // A new duration resets the right-hand spacing to the default of its kind.
    void SetDuration(TVyx4Duration ADuration);
    void SetPitch(const TrecVyx4Pitch &APitch) { MusicNote.Pitch = APitch; }
    void SetPitch(TVyx4Digit ADigit, TVyx4Accidental AAccidental, TVyx4Octave AOctave);
    void SetOctave(TVyx4Octave AOctave) { MusicNote.Pitch.Octave = AOctave; }
    void SetMainStyle(TVyx4NoteMainStyle AMainStyle) { Options.StyleIndex.MainStyle = AMainStyle; }
    void SetSubStyle(TVyx4NoteSubStyle ASubStyle) { Options.StyleIndex.SubStyle = ASubStyle; }
    void SetStyleIndex(const TrecVyx4NoteStyleIndex &AIndex) { Options.StyleIndex = AIndex; }

    TVyx4Duration GetDuration() const { return MusicNote.Duration; }
    TVyx4Accidental GetAccidental() const { return MusicNote.Pitch.Accidental; }
    TVyx4NoteMainStyle GetMainStyle() const { return Options.StyleIndex.MainStyle; }
    TrecVyx4NoteStyleIndex GetStyleIndex() const { return Options.StyleIndex; }
    PVyx4PureNoteStyle GetStylePtr() const { return Options.GetStylePtr(); }
    TGPSizeF GetDigitSize() const { return GetStylePtr()->GetDigitSize(); }
    float GetDigitWidth() const { return GetStylePtr()->GetDigitWidth(); }
    float GetDigitHeight() const { return GetStylePtr()->GetDigitHeight(); }
    int32_t GetOctaveDotCount() const { return Octave_GetDotCount(MusicNote.Pitch.Octave); }
    int32_t GetOctaveDotHighCount() const { return Octave_GetHighDotCount(MusicNote.Pitch.Octave); }
    int32_t GetOctaveDotLowCount() const { return Octave_GetLowDotCount(MusicNote.Pitch.Octave); }
    int32_t GetUnderlineCount() const { return MusicNote.GetUnderlineCount(); }
    int32_t GetRightDotCount() const { return MusicNote.GetRightDotCount(); }
    int32_t GetRightLineCount() const { return MusicNote.GetRightLineCount(); }
    bool IsDrum() const { return MusicNote.Pitch.IsDrum(); }
    bool IsHighTune() const { return MusicNote.Pitch.Octave > 0; }
    bool WithAccidental() const { return MusicNote.Pitch.Accidental != ssNone; }
    bool WithUnderline() const { return MusicNote.WithUnderline(); }
    bool WithRightDot() const { return MusicNote.WithRightDot(); }
    bool WithRightLine() const { return MusicNote.WithRightLine(); }
    bool WithRightDuration() const { return MusicNote.WithRightDuration(); }

    void GetElementCountInfo(TrecPureNoteElementCountInfo &AInfo) const;
    void GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo &ACountInfo,
                                      TrecPureNoteBoundsInfo &ABoundsInfo) const;
    // The edge fields, Bounds and Bounds_NoAccidental of ABoundsInfo (which starts out
    // default) for the counts and style of this note.
    void GetEdgesAndBounds(const TrecPureNoteElementCountInfo &ACountInfo, const TrecVyx4PureNoteStyle &AStyle,
                           TrecPureNoteBoundsInfo &ABoundsInfo) const;
    // The whole glyph, or without its accidental; with bRightAtDigit the right edge is the
    // digit's (right dots and lines left out).
    void GetBounds(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ARect) const;
    float GetLeft() const;
    float GetRight() const;
    float GetBottom() const;
    float GetWidth() const;
    float GetUnderlineBottom() const; // 0 without underlines
    void GetAccidentalPos(TGPPointF &APoint) const { APoint = Options.GetAccidentalPos(); }
    // All zeros for an index that is no underline (right line) of the note.
    void GetBounds_Underline(int32_t AIndex, TGPRectF &ARect) const;
    void GetBounds_RightDot(int32_t AIndex, TGPRectF &ARect) const;
    void GetBounds_RightLine(int32_t AIndex, TGPRectF &ARect) const;
    float GetRightLinePosCoefX(int32_t AIndex) const { return Options.GetRightLinePosCoefX_Center(AIndex); }
    float GetRightLinePosX(int32_t AIndex) const { return Options.GetRightLinePosX_Center(AIndex); }

    friend bool operator==(const TrecVyx4PureNote &A, const TrecVyx4PureNote &B)
    {
        return A.MusicNote.Pitch.Digit == B.MusicNote.Pitch.Digit
               && A.MusicNote.Pitch.Accidental == B.MusicNote.Pitch.Accidental
               && A.MusicNote.Pitch.Octave == B.MusicNote.Pitch.Octave
               && A.MusicNote.Pitch.DrumPitch.DrumChar == B.MusicNote.Pitch.DrumPitch.DrumChar
               && A.MusicNote.Pitch.DrumPitch.bUseCoreFont == B.MusicNote.Pitch.DrumPitch.bUseCoreFont
               && A.MusicNote.Duration == B.MusicNote.Duration && A.Options == B.Options;
    }
};
