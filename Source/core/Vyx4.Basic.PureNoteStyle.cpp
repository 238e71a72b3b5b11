/*
 * Keeps a static 8 by 8 table of note styles and works out note geometry from its entries. Setting
 * up a row reads the document options, builds a base style and scales it into eight sub styles;
 * until then the row's sizes are all zero. Lookups check the index and return pointers straight
 * into the table, so a later setup changes what a held pointer shows. Entries store mostly ratios
 * to the digit, which the getters multiply out on each call.
 */
#include "core/Vyx4.Basic.PureNoteStyle.h"

#include "core/Vyx4.Basic.DocOptions.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

using Row = std::array<TrecVyx4PureNoteStyle, 8>;
std::array<Row, PureNoteMainStyleCount> gTable{};

// Face, height, width ratio, accidental values and right dot position come from the options; the
// rest are fixed proportions. With a digit height of 4 mm, the octave dot size of 0.25 gives 1 mm.
TrecVyx4PureNoteStyle InitBase(const TrecVyx4DocOptions &D)
{
    TrecVyx4PureNoteStyle b;
    b.DigitFace = D.Param_MainDigit.Face;
    b.DigitHeight = D.Param_MainDigit.Height;
    b.DigitWHRatio = D.Param_MainDigit.WHRatio;
    b.bItalic = false;
    b.AccidentalHeightCoef = D.Accidental_HeightCoef;
    b.AccidentalWHRatio = D.Accidental_WHRatio;
    b.AccidentalPosCoef = D.GetAccidentalPosCoef();
    b.OctaveDotSizeCoef = 0.25f;
    b.OctaveDotsGapCoef = 0.33f;
    b.OctaveDotHigh_Digit_GapCoef = 0.30f;
    b.OctaveDotLow_Digit_GapCoef = 0.27f;
    b.UnderLineHeightCoef = 0.07f;
    b.UnderLineWidthCoef = 0.8f;
    b.UnderLinesGapCoef = 0.2f;
    b.UnderLine_Digit_GapCoef = 0.25f;
    b.UnderLine_OctaveDotLow_GapCoef = 0.3f;
    b.RightDotSizeCoef = 0.25f;
    b.RightDotPosCoef = D.RightDot_DefaultPosCoef;
    b.RightDotsGapCoef = 0.53f;
    b.RightLineHeightCoef = 0.15f;
    b.RightLineWidthCoef = 0.8f;
    b.RightLinesGapCoef = 2.0f;
    return b;
}

// Scales the digit by sx across and sy down. The getters multiply by the new height, so a height
// coefficient left alone scales with sy, and one that follows another rule is corrected for sy
// here.
TrecVyx4PureNoteStyle Derive(const TrecVyx4PureNoteStyle &B, float sx, float sy, bool bItalic, bool bFixedLines)
{
    // A scale that is no size at all leaves that direction as it is, rather than filling
    // the table with infinities.
    if (!(sx > 0.0f) || !std::isfinite(sx))
        sx = 1.0f;
    // The negated comparison also catches NaN, for which sy <= 0 would be false.
    if (!(sy > 0.0f) || !std::isfinite(sy))
        sy = 1.0f;
    TrecVyx4PureNoteStyle e = B;
    // Accidentals and dots scale by the geometric mean of both directions. With sx 0.4 and sy 0.9
    // the mean is 0.6 and r is 0.667; the new height 0.9 H times r gives 0.6 H. Equal scales give
    // r = 1.
    const float r = std::sqrt(sx * sy) / sy;
    e.DigitHeight = B.DigitHeight * sy;
    e.DigitWHRatio = B.DigitWHRatio * sx / sy;
    e.bItalic = bItalic;
    e.AccidentalHeightCoef = B.AccidentalHeightCoef * r;
    e.OctaveDotSizeCoef = B.OctaveDotSizeCoef * r;
    e.RightDotSizeCoef = B.RightDotSizeCoef * r;
    // Dividing by sy cancels the changed height: 0.07 at sy 0.5 becomes 0.14, and 0.14 of half the
    // height is the old thickness. The right line coefficients are not divided, so those lines
    // scale with the digit.
    if (bFixedLines) {
        // Underline thickness and gaps keep their millimetres; the length follows the digit.
        e.UnderLineHeightCoef = B.UnderLineHeightCoef / sy;
        e.UnderLinesGapCoef = B.UnderLinesGapCoef / sy;
        e.UnderLine_Digit_GapCoef = B.UnderLine_Digit_GapCoef / sy;
        e.UnderLine_OctaveDotLow_GapCoef = B.UnderLine_OctaveDotLow_GapCoef / sy;
    }
    return e;
}

TGPRectF Square(const TGPPointF &Center, float Size)
{
    return TGPRectF(Center.X - Size / 2.0f, Center.Y - Size / 2.0f, Size, Size);
}

} // namespace

// ---------------------------------------------------------------------------------------
// TrecVyx4PureNoteStyle

float TrecVyx4PureNoteStyle::GetDigitWidth() const { return DigitHeight * DigitWHRatio; }
TGPSizeF TrecVyx4PureNoteStyle::GetDigitSize() const { return {GetDigitWidth(), DigitHeight}; }
float TrecVyx4PureNoteStyle::GetAccidentalHeight() const { return DigitHeight * AccidentalHeightCoef; }
float TrecVyx4PureNoteStyle::GetAccidentalWidth() const { return GetAccidentalHeight() * AccidentalWHRatio; }
TGPPointF TrecVyx4PureNoteStyle::GetAccidentalPos() const
{
    return {AccidentalPosCoef.X * GetDigitWidth(), AccidentalPosCoef.Y * DigitHeight};
}
float TrecVyx4PureNoteStyle::GetOctaveDotSize() const { return DigitHeight * OctaveDotSizeCoef; }
float TrecVyx4PureNoteStyle::GetOctaveDotsGap() const { return DigitHeight * OctaveDotsGapCoef; }
float TrecVyx4PureNoteStyle::GetOctaveDotHigh_Digit_Gap() const { return DigitHeight * OctaveDotHigh_Digit_GapCoef; }
float TrecVyx4PureNoteStyle::GetOctaveDotLow_Digit_Gap() const { return DigitHeight * OctaveDotLow_Digit_GapCoef; }
float TrecVyx4PureNoteStyle::GetUnderLineHeight() const { return DigitHeight * UnderLineHeightCoef; }
float TrecVyx4PureNoteStyle::GetUnderLineWidth() const { return GetDigitWidth() * UnderLineWidthCoef; }
float TrecVyx4PureNoteStyle::GetUnderLinesGap() const { return DigitHeight * UnderLinesGapCoef; }
float TrecVyx4PureNoteStyle::GetUnderLine_Digit_Gap() const { return DigitHeight * UnderLine_Digit_GapCoef; }
float TrecVyx4PureNoteStyle::GetUnderLine_OctaveDotLow_Gap() const
{
    return DigitHeight * UnderLine_OctaveDotLow_GapCoef;
}
float TrecVyx4PureNoteStyle::GetRightDotSize() const { return DigitHeight * RightDotSizeCoef; }
TGPPointF TrecVyx4PureNoteStyle::GetRightDotPos() const
{
    return {RightDotPosCoef.X * GetDigitWidth(), RightDotPosCoef.Y * DigitHeight};
}
float TrecVyx4PureNoteStyle::GetRightDotsGap() const { return DigitHeight * RightDotsGapCoef; }
float TrecVyx4PureNoteStyle::GetRightLineHeight() const { return DigitHeight * RightLineHeightCoef; }
float TrecVyx4PureNoteStyle::GetRightLineWidth() const { return GetDigitWidth() * RightLineWidthCoef; }
float TrecVyx4PureNoteStyle::GetRightLineY() const { return -DigitHeight / 2.0f; }

TGPRectF TrecVyx4PureNoteStyle::GetBounds_OctaveDotHigh(int32_t AIndex) const
{
    // The gaps run to the dot's centre, not its edge. In the base style with H = 4, dot 0 sits at
    // -4 * 1.30 = -5.2 and dot 1 at -4 * 1.63 = -6.52.
    const float y = -DigitHeight * (1.0f + OctaveDotHigh_Digit_GapCoef + float(AIndex) * OctaveDotsGapCoef);
    return Square(TGPPointF(0.0f, y), GetOctaveDotSize());
}

TGPRectF TrecVyx4PureNoteStyle::GetBounds_OctaveDotLow(int32_t AIndex, int32_t AUnderlineCount) const
{
    float y;
    // With underlines the dots start below the last one. In the base style with H = 4, dot 0 is at
    // 4 * 0.27 = 1.08 without underlines and at 4 * (0.2 + 0.25 + 0.3) = 3.0 with two.
    if (AUnderlineCount <= 0)
        y = DigitHeight * (float(AIndex) * OctaveDotsGapCoef + OctaveDotLow_Digit_GapCoef);
    else
        y = DigitHeight * (float(AUnderlineCount - 1) * UnderLinesGapCoef + UnderLine_Digit_GapCoef
                           + UnderLine_OctaveDotLow_GapCoef + float(AIndex) * OctaveDotsGapCoef);
    return Square(TGPPointF(0.0f, y), GetOctaveDotSize());
}

TGPRectF TrecVyx4PureNoteStyle::GetBounds_RightDot(int32_t AIndex) const
{
    const TGPPointF pos = GetRightDotPos();
    return Square(TGPPointF(pos.X + float(AIndex) * GetRightDotsGap(), pos.Y), GetRightDotSize());
}

TGPRectF TrecVyx4PureNoteStyle::GetBounds_Underline(int32_t AIndex, int32_t ARightDotCount) const
{
    const float t = GetUnderLineHeight();
    const float w = GetUnderLineWidth();
    const float top = float(AIndex) * GetUnderLinesGap() + GetUnderLine_Digit_Gap() - t / 2.0f;
    const float left = -w / 2.0f;
    float width = w;
    // The left edge stays put and the right edge moves to that of the last dot; the plain width no
    // longer counts.
    if (ARightDotCount > 0)
        width = GetBounds_RightDot(ARightDotCount - 1).GetRight() - left;
    return TGPRectF(left, top, width, t);
}

// ---------------------------------------------------------------------------------------
// TrecVyx4NoteStyleIndex

TrecVyx4NoteStyleIndex TrecVyx4NoteStyleIndex::Create(TVyx4NoteMainStyle AMainStyle, TVyx4NoteSubStyle ASubStyle)
{
    TrecVyx4NoteStyleIndex i;
    i.Initialize(AMainStyle, ASubStyle);
    return i;
}

void TrecVyx4NoteStyleIndex::Initialize(TVyx4NoteMainStyle AMainStyle, TVyx4NoteSubStyle ASubStyle)
{
    MainStyle = AMainStyle;
    SubStyle = ASubStyle;
}

void TrecVyx4NoteStyleIndex::SetToDefault() { Initialize(0, nssNormal); }

// The limits must match the table's dimensions, since GetPureNoteStylePtr indexes it on the
// strength of this test alone.
bool TrecVyx4NoteStyleIndex::IsValid() const { return MainStyle <= 7 && uint8_t(SubStyle) <= 7; }

PVyx4PureNoteStyle TrecVyx4NoteStyleIndex::GetStylePtr() const { return GetPureNoteStylePtr(*this); }

TGPSizeF TrecVyx4NoteStyleIndex::GetDigitSize() const { return GetStylePtr()->GetDigitSize(); }

// ---------------------------------------------------------------------------------------
// The table

PVyx4PureNoteStyle GetPureNoteStylePtr(const TrecVyx4NoteStyleIndex &AStyleIndex)
{
    if (!AStyleIndex.IsValid())
        throw std::out_of_range("GetPureNoteStylePtr Assert Failure.");
    return &gTable[AStyleIndex.MainStyle][size_t(AStyleIndex.SubStyle)];
}

PVyx4PureNoteStyle GetPureNoteStylePtr_ByStyles(TVyx4NoteMainStyle AMainStyle, TVyx4NoteSubStyle ASubStyle)
{
    return GetPureNoteStylePtr(TrecVyx4NoteStyleIndex::Create(AMainStyle, ASubStyle));
}

PVyx4PureNoteStyle GetPureNoteStylePtr_Chord(TVyx4NoteMainStyle AMainStyle)
{
    return GetPureNoteStylePtr_ByStyles(AMainStyle, DocOptions().Param_Chord.NoteSubStyle);
}

void PureNoteStyle_SetupMainStyle(TVyx4NoteMainStyle AMainStyle)
{
    if (AMainStyle >= PureNoteMainStyleCount)
        return;
    const TrecVyx4DocOptions &D = DocOptions();
    // The base depends on the options alone; AMainStyle only picks the row, so rows set up from
    // the same options hold the same values.
    const TrecVyx4PureNoteStyle B = InitBase(D);
    const float chordX = D.SubStyleChordScaleX;
    const float chordY = D.SubStyleChordScaleY;
    const float small = D.SubStyleSmallSizeScaleXY;
    const float grace = D.SubStyleGraceScaleXY;
    Row &row = gTable[AMainStyle];
    row[nssNormal] = B;
    row[nssZip] = Derive(B, chordX, chordY, false, true);
    row[nssSmallSize] = Derive(B, small, small, D.bSubStyleSmallSizeIsItalic, true);
    // Both grace styles let their underlines shrink with the digit; the other derived styles keep
    // the underlines' millimetres.
    row[nssGrace] = Derive(B, grace, grace, false, false);
    row[nssItalicNormal] = Derive(B, 1.0f, 1.0f, true, true);
    row[nssItalicZip] = Derive(B, chordX, chordY, true, true);
    row[nssItalicSmallSize] = Derive(B, small, small, true, true);
    row[nssItalicGrace] = Derive(B, grace, grace, true, false);
}

void PureNoteStyle_SetupAll()
{
    for (TVyx4NoteMainStyle m = 0; m < PureNoteMainStyleCount; ++m)
        PureNoteStyle_SetupMainStyle(m);
}
