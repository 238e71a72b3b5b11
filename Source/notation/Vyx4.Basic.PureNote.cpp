/*
 * Measures a note's parts and builds the boxes around them, and sets the spacing of its right dots
 * and lines. The origin is the middle of the digit's bottom edge: X runs from -W/2 to W/2 across
 * the digit, and Y is negative upwards, with the digit's top at -H. Element counts come first,
 * edges are worked out from the counts and the style, and the bounds are made from the edges.
 * Nothing is kept between calls, so each getter reflects the note and style as they are at that
 * moment.
 */
#include "notation/Vyx4.Basic.PureNote.h"

#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &AArray)
{
    AArray.fill(0.0f);
}

void RightLineSpacingCoefArray_MakeEven(int32_t ACount, TRightLineSpacingCoefArray &AArray, float AAWCoef)
{
    RightLineSpacingCoefArray_Clear(AArray);
    // N lines leave N + 1 equal gaps: a width of 1.5 digits with 2 lines gives 0.5 each, putting
    // the lines at 0.5 and 1.0. The whole array is filled, not just the first ACount entries. The
    // sum is done in 64 bits so the largest count cannot overflow, and a negative width or a count
    // below 1 leaves zeros.
    if (AAWCoef >= 0.0f && ACount >= 1)
        AArray.fill(AAWCoef / float(int64_t(ACount) + 1));
}

// ---------------------------------------------------------------------------------
// Options

namespace {

// The spacing of right dots or right lines a note starts with.
float DefaultRightSpacingCoef(bool bWithRightDot)
{
    const TrecVyx4DocOptions &D = DocOptions();
    // Dots and lines share one spacing array but have different defaults, so the caller has to say
    // which of them the note has.
    return bWithRightDot ? D.RightDot_DefaultPosCoef.X : D.RightLine_SpacingCoef_Default;
}

} // namespace

void TrecVyx4PureNoteOptions::SetToDefault(bool bWithRightDot)
{
    StyleIndex.SetToDefault();
    RightLineSpacingCoefArray.fill(DefaultRightSpacingCoef(bWithRightDot));
}

float TrecVyx4PureNoteOptions::GetRightLinePosCoefX_Center(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= int32_t(RightLineSpacingCoefArray.size()))
        return 0.0f;
    float sum = 0.0f;
    for (int32_t i = 0; i <= AIndex; ++i)
        sum += RightLineSpacingCoefArray[size_t(i)];
    return sum;
}

float TrecVyx4PureNoteOptions::GetRightLinePosX_Center(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= int32_t(RightLineSpacingCoefArray.size()))
        return 0.0f;
    return GetStylePtr()->GetDigitWidth() * GetRightLinePosCoefX_Center(AIndex);
}

TGPPointF TrecVyx4PureNoteOptions::GetAccidentalPos() const
{
    return GetStylePtr()->GetAccidentalPos();
}

// ---------------------------------------------------------------------------------
// The note

void TrecVyx4PureNote::Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration)
{
    // The music note is set first, because WithRightDot on the next line must answer for the new
    // note, not the old one.
    MusicNote.Initialize(APitch, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecVyx4PureNote::SetToDefault()
{
    MusicNote.SetToDefault();
    Options.SetToDefault(WithRightDot());
}

void TrecVyx4PureNote::SetDuration(TVyx4Duration ADuration)
{
    // The spacing is reset after the new duration is in place, as the note may have changed from
    // lines to dots or back. Spacing set by hand is lost here.
    MusicNote.Duration = ADuration;
    // Only the spacing goes back to its default; the style stays.
    Options.RightLineSpacingCoefArray.fill(DefaultRightSpacingCoef(WithRightDot()));
}

void TrecVyx4PureNote::SetPitch(TVyx4Digit ADigit, TVyx4Accidental AAccidental, TVyx4Octave AOctave)
{
    // Duration and options are left alone, so line spacing survives a change of pitch.
    MusicNote.Pitch.Digit = ADigit;
    MusicNote.Pitch.Accidental = AAccidental;
    MusicNote.Pitch.Octave = AOctave;
}

void TrecVyx4PureNote::GetElementCountInfo(TrecPureNoteElementCountInfo &AInfo) const
{
    AInfo.OctaveDotHighCount = GetOctaveDotHighCount();
    AInfo.OctaveDotLowCount = GetOctaveDotLowCount();
    AInfo.OctaveDotCount = GetOctaveDotCount();
    AInfo.AccidentalCount = WithAccidental() ? 1 : 0;
    AInfo.UnderlineCount = GetUnderlineCount();
    AInfo.RightDotCount = GetRightDotCount();
    AInfo.RightLineCount = GetRightLineCount();
}

namespace {

TGPRectF FromEdges(float ALeft, float ATop, float ARight, float ABottom)
{
    return TGPRectF(ALeft, ATop, ARight - ALeft, ABottom - ATop);
}

TGPRectF ToCoef(const TGPRectF &R, float W, float H)
{
    // Divides without a check, so the caller must rule out a zero width or height first.
    return TGPRectF(R.X / W, R.Y / H, R.Width / W, R.Height / H);
}

} // namespace

// The edges of the note's parts and the two bounds made of them into B, which starts out
// default; the copies in digit units are left to the caller that wants them (the layout
// asks for a note's bounds thousands of times a compile and needs neither).
void TrecVyx4PureNote::GetEdgesAndBounds(const TrecPureNoteElementCountInfo &ACountInfo, const TrecVyx4PureNoteStyle &S,
                                         TrecPureNoteBoundsInfo &B) const
{
    const float W = S.GetDigitWidth(), H = S.GetDigitHeight();
    B.X_DigitLeft = -W / 2.0f;
    B.X_DigitRight = W / 2.0f;
    B.X_Right = W / 2.0f;
    const TGPPointF acc = S.GetAccidentalPos();
    // The accidental's X is its right edge, so its width is taken off to reach the left. With X at
    // -6 and a width of 4, the note starts at -10.
    B.X_Left = ACountInfo.AccidentalCount > 0 ? acc.X - S.GetAccidentalWidth() : B.X_DigitLeft;
    // Lines are asked first and dots only when there are none; the last one sets the right edge
    // because positions grow with the index.
    if (ACountInfo.RightLineCount > 0) {
        B.X_Right = GetRightLinePosX(ACountInfo.RightLineCount - 1) + S.GetRightLineWidth() / 2.0f;
    } else if (ACountInfo.RightDotCount > 0) {
        TGPRectF dot;
        GetBounds_RightDot(ACountInfo.RightDotCount - 1, dot);
        B.X_Right = dot.GetRight();
    }

    // Parts that are absent rest on the digit's own edges, so they do not widen the box in the
    // steps below.
    B.Y_Top = B.Y_DigitTop = B.Y_Accidental = -H;
    B.Y_DigitBottom = B.Y_FirstUnderline = B.Y_Bottom = 0.0f;
    if (ACountInfo.AccidentalCount > 0)
        B.Y_Accidental = acc.Y - S.GetAccidentalHeight() / 2.0f;
    B.Y_OctaveDotHigh = B.Y_DigitTop;
    const float dot = S.GetOctaveDotSize();
    if (ACountInfo.OctaveDotHighCount > 0)
        B.Y_OctaveDotHigh = -(dot / 2.0f + H + S.GetOctaveDotHigh_Digit_Gap()
                              + float(ACountInfo.OctaveDotHighCount - 1) * S.GetOctaveDotsGap());
    // The smaller value is the higher one, as Y is negative upwards.
    B.Y_Top = std::min(B.Y_Accidental, B.Y_OctaveDotHigh);

    const int32_t u = ACountInfo.UnderlineCount, n = ACountInfo.OctaveDotLowCount;
    if (u > 0) {
        B.Y_FirstUnderline = S.GetUnderLine_Digit_Gap();
        // The distance to the middle of the last underline. Low octave dots hang from there, not
        // from the digit: gaps of 4 and 3 with two underlines give 7, and one dot of size 2 with a
        // gap of 3 ends at 1 + 7 + 3 = 11.
        const float g = S.GetUnderLine_Digit_Gap() + float(u - 1) * S.GetUnderLinesGap();
        if (n > 0)
            B.Y_Bottom = dot / 2.0f + g + S.GetUnderLine_OctaveDotLow_Gap() + float(n - 1) * S.GetOctaveDotsGap();
        else
            B.Y_Bottom = S.GetUnderLineHeight() / 2.0f + g;
    } else if (n > 0) {
        B.Y_Bottom = dot / 2.0f + S.GetOctaveDotLow_Digit_Gap() + float(n - 1) * S.GetOctaveDotsGap();
    }

    B.Bounds = FromEdges(B.X_Left, B.Y_Top, B.X_Right, B.Y_Bottom);
    // The top is that of the octave dots, not Y_Top, since a tall accidental may have raised
    // Y_Top.
    B.Bounds_NoAccidental = FromEdges(B.X_DigitLeft, B.Y_OctaveDotHigh, B.X_Right, B.Y_Bottom);
}

void TrecVyx4PureNote::GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo &ACountInfo,
                                                    TrecPureNoteBoundsInfo &ABoundsInfo) const
{
    GetElementCountInfo(ACountInfo);
    const TrecVyx4PureNoteStyle &S = *GetStylePtr();
    const float W = S.GetDigitWidth(), H = S.GetDigitHeight();
    TrecPureNoteBoundsInfo &B = ABoundsInfo;
    // Clears whatever the caller's record held: the edge code expects a default record, and the
    // copies in digit units stay default when the digit has no size.
    B = TrecPureNoteBoundsInfo();
    GetEdgesAndBounds(ACountInfo, S, B);
    B.Bounds_Basic = B.Bounds_NoAccidental;
    // Cuts the box to the digit's width, while octave dots and underlines still count in its
    // height.
    B.Bounds_Basic.Width = W;
    if (W != 0.0f && H != 0.0f) {
        B.Bounds_Coef = ToCoef(B.Bounds, W, H);
        B.Bounds_NoAccidental_Coef = ToCoef(B.Bounds_NoAccidental, W, H);
        B.Bounds_Basic_Coef = ToCoef(B.Bounds_Basic, W, H);
    }
}

void TrecVyx4PureNote::GetBounds(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ARect) const
{
    TrecPureNoteElementCountInfo c;
    TrecPureNoteBoundsInfo b;
    GetElementCountInfo(c);
    GetEdgesAndBounds(c, *GetStylePtr(), b);
    ARect = bNoAccidental ? b.Bounds_NoAccidental : b.Bounds;
    if (bRightAtDigit)
        ARect.Width = b.X_DigitRight - ARect.X;
}

float TrecVyx4PureNote::GetLeft() const
{
    // This getter and the ones after it measure the whole note on each call; a caller that needs
    // several edges does better with one GetBounds.
    TGPRectF r;
    GetBounds(false, false, r);
    return r.X;
}

float TrecVyx4PureNote::GetRight() const
{
    TGPRectF r;
    GetBounds(false, false, r);
    return r.GetRight();
}

float TrecVyx4PureNote::GetBottom() const
{
    TGPRectF r;
    GetBounds(false, false, r);
    return r.GetBottom();
}

float TrecVyx4PureNote::GetWidth() const
{
    TGPRectF r;
    GetBounds(false, false, r);
    return r.Width;
}

float TrecVyx4PureNote::GetUnderlineBottom() const
{
    const int32_t u = GetUnderlineCount();
    // Without underlines the answer is 0, which is the digit's bottom edge.
    if (u <= 0)
        return 0.0f;
    return GetStylePtr()->GetBounds_Underline(u - 1, GetRightDotCount()).GetBottom();
}

void TrecVyx4PureNote::GetBounds_Underline(int32_t AIndex, TGPRectF &ARect) const
{
    // Cleared first, so an index outside the underlines gives an empty box, not the caller's old
    // values.
    ARect = TGPRectF();
    if (AIndex < 0 || AIndex >= GetUnderlineCount())
        return;
    ARect = GetStylePtr()->GetBounds_Underline(AIndex, GetRightDotCount());
}

void TrecVyx4PureNote::GetBounds_RightDot(int32_t AIndex, TGPRectF &ARect) const
{
    const TrecVyx4PureNoteStyle &S = *GetStylePtr();
    const float W = S.GetDigitWidth();
    // Only the first spacing entry places the dots; further ones follow at the style's fixed gap.
    // Entry 0.8, gap 0.4 and width 10 put dot 1 at 12. The index is not checked here, so callers
    // must keep it below the dot count.
    const float cx = (Options.RightLineSpacingCoefArray[0] + float(AIndex) * S.GetRightDotsGapCoef()) * W;
    const float cy = S.GetRightDotPos().Y;
    const float d = S.GetRightDotSize();
    ARect = TGPRectF(cx - d / 2.0f, cy - d / 2.0f, d, d);
}

void TrecVyx4PureNote::GetBounds_RightLine(int32_t AIndex, TGPRectF &ARect) const
{
    ARect = TGPRectF();
    if (AIndex < 0 || AIndex >= GetRightLineCount())
        return;
    const TrecVyx4PureNoteStyle &S = *GetStylePtr();
    const float w = S.GetRightLineWidth(), h = S.GetRightLineHeight();
    // Position and Y name the line's centre, so half its size is taken off to get the corner;
    // GetEdgesAndBounds adds the same half width for the note's right edge.
    ARect = TGPRectF(GetRightLinePosX(AIndex) - w / 2.0f, S.GetRightLineY() - h / 2.0f, w, h);
}
