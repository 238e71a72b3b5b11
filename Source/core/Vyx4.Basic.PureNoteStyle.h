// The note style table: for each main style (0 to 7) and sub style the digit face and
// size and the sizes and gaps of accidentals, octave dots, underlines, right dots and
// right lines, all recomputed from the document options. Coordinates: the digit's
// baseline is y = 0, its top y = -H, x = 0 its centre, y downwards, millimetres.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"

#include <cstdint>

struct TrecVyx4PureNoteStyle
{
    TVyx4DigitFace DigitFace = dfFace0;
    float DigitHeight = 0.0f;  // H, mm
    float DigitWHRatio = 0.0f; // W / H
    bool bItalic = false;
    float AccidentalHeightCoef = 0.0f;
    float AccidentalWHRatio = 0.0f;
    TGPPointF AccidentalPosCoef;  // X of W, Y of H
    float OctaveDotSizeCoef = 0.0f;
    float OctaveDotsGapCoef = 0.0f;
    float OctaveDotHigh_Digit_GapCoef = 0.0f;
    float OctaveDotLow_Digit_GapCoef = 0.0f;
    float UnderLineHeightCoef = 0.0f;
    float UnderLineWidthCoef = 0.0f; // of W
    float UnderLinesGapCoef = 0.0f;
    float UnderLine_Digit_GapCoef = 0.0f;
    float UnderLine_OctaveDotLow_GapCoef = 0.0f;
    float RightDotSizeCoef = 0.0f;
    TGPPointF RightDotPosCoef;   // X of W, Y of H
    float RightDotsGapCoef = 0.0f;
    float RightLineHeightCoef = 0.0f;
    float RightLineWidthCoef = 0.0f; // of W
    float RightLinesGapCoef = 0.0f;

    TVyx4DigitFace GetDigitFace() const { return DigitFace; }
    bool GetbItalic() const { return bItalic; }
    float GetDigitHeight() const { return DigitHeight; }
    float GetRightDotsGapCoef() const { return RightDotsGapCoef; }
    float GetDigitWidth() const;
    TGPSizeF GetDigitSize() const;
    float GetAccidentalHeight() const;
    float GetAccidentalWidth() const;
    TGPPointF GetAccidentalPos() const;
    float GetOctaveDotSize() const;
    float GetOctaveDotsGap() const;
    float GetOctaveDotHigh_Digit_Gap() const;
    float GetOctaveDotLow_Digit_Gap() const;
    float GetUnderLineHeight() const;
    float GetUnderLineWidth() const;
    float GetUnderLinesGap() const;
    float GetUnderLine_Digit_Gap() const;
    float GetUnderLine_OctaveDotLow_Gap() const;
    float GetRightDotSize() const;
    TGPPointF GetRightDotPos() const;
    float GetRightDotsGap() const;
    float GetRightLineHeight() const;
    float GetRightLineWidth() const;
    float GetRightLineY() const;

    TGPRectF GetBounds_OctaveDotHigh(int32_t AIndex) const;
    TGPRectF GetBounds_OctaveDotLow(int32_t AIndex, int32_t AUnderlineCount) const;
    TGPRectF GetBounds_RightDot(int32_t AIndex) const;
    // Reaches under the note's right dots when it has any.
    TGPRectF GetBounds_Underline(int32_t AIndex, int32_t ARightDotCount) const;
};
using PVyx4PureNoteStyle = const TrecVyx4PureNoteStyle *;

struct TrecVyx4NoteStyleIndex
{
    TVyx4NoteMainStyle MainStyle = 0;
    TVyx4NoteSubStyle SubStyle = nssNormal;

    static TrecVyx4NoteStyleIndex Create(TVyx4NoteMainStyle AMainStyle, TVyx4NoteSubStyle ASubStyle);
    void Initialize(TVyx4NoteMainStyle AMainStyle, TVyx4NoteSubStyle ASubStyle);
    void SetToDefault();
    bool IsValid() const; // main and sub style both 0 to 7
    PVyx4PureNoteStyle GetStylePtr() const;
    TGPSizeF GetDigitSize() const;

    friend bool operator==(const TrecVyx4NoteStyleIndex &, const TrecVyx4NoteStyleIndex &) = default;
};

constexpr int32_t PureNoteMainStyleCount = 8;

// The table entry of the index. An invalid index is a programming error: it throws
// std::out_of_range with the message "GetPureNoteStylePtr Assert Failure.".
PVyx4PureNoteStyle GetPureNoteStylePtr(const TrecVyx4NoteStyleIndex &AStyleIndex);
PVyx4PureNoteStyle GetPureNoteStylePtr_ByStyles(TVyx4NoteMainStyle AMainStyle, TVyx4NoteSubStyle ASubStyle);
// The main style with the document's chord sub style.
PVyx4PureNoteStyle GetPureNoteStylePtr_Chord(TVyx4NoteMainStyle AMainStyle);

// Recomputes the whole table, or one row, from the document options.
void PureNoteStyle_SetupAll();
void PureNoteStyle_SetupMainStyle(TVyx4NoteMainStyle AMainStyle);
