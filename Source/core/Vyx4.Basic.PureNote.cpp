/*
 * Works out where each mark of a numbered note lies around its digit and how large the whole glyph
 * is. The duration and pitch give the number of marks, the style gives sizes and gaps in
 * millimetres, and the options hold the right-hand spacing in digit widths.
 * GetElementCountAndBoundsInfo brings the three together, and the box getters read its result,
 * recomputing it on each call because nothing is cached. Setting the duration resets the options,
 * so spacing is adjusted after it. The closing functions work on the finished path slots.
 */
#include "core/Vyx4.Basic.PureNote.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>

namespace {

TGPRectF FromEdges(float ALeft, float ATop, float ARight, float ABottom)
{
    return TGPRectF(ALeft, ATop, ARight - ALeft, ABottom - ATop);
}

// Expresses a box in digit widths and heights, so W and H must not be zero. A bare digit, from
// -W/2 to W/2 and -H to 0, becomes X -0.5, Y -1, width 1, height 1.
TGPRectF ToCoef(const TGPRectF &R, float W, float H)
{
    return TGPRectF(R.X / W, R.Y / H, R.Width / W, R.Height / H);
}

// How far a first right dot moves out: half the advance width, only a fifth of it
// beyond the default place.
float RightDotCoefFromAWCoef(float AAWCoef)
{
    // With a default place of 0.8, a coefficient of 1.0 gives 0.5 unchanged, while 2.0 gives h =
    // 1.0 and so 0.8 + 0.2 * 0.2 = 0.84.
    const float h = AAWCoef * 0.5f;
    const float d = DocOptions().RightDot_DefaultPosCoef.X;
    return h < d ? h : d + (h - d) * 0.2f;
}

} // namespace

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &AArray) { AArray.fill(0.0f); }

void RightLineSpacingCoefArray_MakeEven(int32_t ACount, TRightLineSpacingCoefArray &AArray, float AAWCoef)
{
    // Clearing first means a rejected count or coefficient leaves zeros and not the former
    // spacing. For two marks and a coefficient of 1.5 each entry is 0.5, which puts the marks at
    // 0.5 and 1.0 and leaves 0.5 free after the last.
    RightLineSpacingCoefArray_Clear(AArray);
    if (AAWCoef >= 0.0f && ACount >= 1)
        AArray.fill(AAWCoef / float(ACount + 1));
}

// ---------------------------------------------------------------------------------
// Options

void TrecVyx4PureNoteOptions::SetToDefault(bool bWithRightDot)
{
    // The style index is reset together with the spacing, so a style chosen before this call is
    // lost.
    StyleIndex.SetToDefault();
    const TrecVyx4DocOptions &doc = DocOptions();
    RightLineSpacingCoefArray.fill(bWithRightDot ? doc.RightDot_DefaultPosCoef.X : doc.RightLine_SpacingCoef_Default);
}

float TrecVyx4PureNoteOptions::GetRightLinePosCoefX_Center(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= int32_t(RightLineSpacingCoefArray.size()))
        return 0.0f;
    // Entries are distances between neighbours, so a position is their running sum: with 0.5 and
    // 0.4 in front, mark 1 lies at 0.9.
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

// ---------------------------------------------------------------------------------
// The note

void TrecVyx4PureNote::Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration)
{
    MusicNote.Initialize(APitch, ADuration);
    // Must come after the note is set, because WithRightDot reads the new duration to choose
    // between dot and line spacing.
    Options.SetToDefault(WithRightDot());
}

void TrecVyx4PureNote::SetToDefault()
{
    MusicNote.SetToDefault();
    Options.SetToDefault(WithRightDot());
}

void TrecVyx4PureNote::SetDuration(TVyx4Duration ADuration)
{
    MusicNote.SetDuration(ADuration);
    Options.SetToDefault(WithRightDot());
}

bool TrecVyx4PureNote::SetPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    return MusicNote.SetPitch(ADigit, AOctave, AAccidental);
}

int32_t TrecVyx4PureNote::GetOctaveDotCount() const { return Octave_GetDotCount(MusicNote.Pitch.Octave); }
int32_t TrecVyx4PureNote::GetOctaveDotHighCount() const { return Octave_GetHighDotCount(MusicNote.Pitch.Octave); }
int32_t TrecVyx4PureNote::GetOctaveDotLowCount() const { return Octave_GetLowDotCount(MusicNote.Pitch.Octave); }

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

void TrecVyx4PureNote::GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo &ACountInfo,
                                                    TrecPureNoteBoundsInfo &ABoundsInfo) const
{
    GetElementCountInfo(ACountInfo);
    const TrecPureNoteElementCountInfo &n = ACountInfo;
    TrecPureNoteBoundsInfo &b = ABoundsInfo;
    const PVyx4PureNoteStyle style = GetStylePtr();
    const float W = style->GetDigitWidth();
    const float H = style->GetDigitHeight();
    const TGPPointF accPos = style->GetAccidentalPos();

    b.X_DigitLeft = -W / 2.0f;
    b.X_DigitRight = W / 2.0f;
    b.X_Right = W / 2.0f;
    // The accidental's position is its right edge in X and its middle in Y, hence the full width
    // taken off here and half the height further down.
    b.X_Left = n.AccidentalCount > 0 ? accPos.X - style->GetAccidentalWidth() : b.X_DigitLeft;
    // Lines take precedence over dots for the right edge. Either way the last mark decides it,
    // since marks run outwards from the digit.
    if (n.RightLineCount > 0)
        b.X_Right = Options.GetRightLinePosX_Center(n.RightLineCount - 1) + style->GetRightLineWidth() / 2.0f;
    else if (n.RightDotCount > 0) {
        TGPRectF dot;
        GetBounds_RightDot(n.RightDotCount - 1, dot);
        b.X_Right = dot.GetRight();
    }

    b.Y_Top = -H;
    b.Y_DigitTop = -H;
    b.Y_Accidental = -H;
    b.Y_DigitBottom = 0.0f;
    b.Y_FirstUnderline = 0.0f;
    b.Y_Bottom = 0.0f;
    if (n.AccidentalCount > 0)
        b.Y_Accidental = accPos.Y - style->GetAccidentalHeight() / 2.0f;
    const float dot = style->GetOctaveDotSize();
    const float dotsGap = style->GetOctaveDotsGap();
    b.Y_OctaveDotHigh = b.Y_DigitTop;
    // The gaps run to dot centres, so half a dot is added to reach the outer edge of the topmost
    // one. Y grows downwards, which makes the sum negative.
    if (n.OctaveDotHighCount > 0)
        b.Y_OctaveDotHigh = -(dot / 2.0f + H + style->GetOctaveDotHigh_Digit_Gap() +
                              float(n.OctaveDotHighCount - 1) * dotsGap);
    b.Y_Top = std::min(b.Y_Accidental, b.Y_OctaveDotHigh);
    if (n.UnderlineCount > 0) {
        b.Y_FirstUnderline = style->GetUnderLine_Digit_Gap();
        // Centre of the lowest underline. With a digit gap of 1.0, a line gap of 0.5 and two
        // underlines it is 1.5; a line height of 0.2 then puts the bottom at 1.6.
        const float g = style->GetUnderLine_Digit_Gap() + float(n.UnderlineCount - 1) * style->GetUnderLinesGap();
        // Low dots hang below the last underline and so replace it as the lowest ink. Without
        // underlines they are measured from the digit with a gap of their own.
        if (n.OctaveDotLowCount > 0)
            b.Y_Bottom = dot / 2.0f + g + style->GetUnderLine_OctaveDotLow_Gap() +
                         float(n.OctaveDotLowCount - 1) * dotsGap;
        else
            b.Y_Bottom = style->GetUnderLineHeight() / 2.0f + g;
    } else if (n.OctaveDotLowCount > 0)
        b.Y_Bottom = dot / 2.0f + style->GetOctaveDotLow_Digit_Gap() + float(n.OctaveDotLowCount - 1) * dotsGap;

    b.Bounds = FromEdges(b.X_Left, b.Y_Top, b.X_Right, b.Y_Bottom);
    // The top comes from the octave dots and not from Y_Top, so an accidental rising above the
    // digit does not enlarge this box.
    b.Bounds_NoAccidental = FromEdges(b.X_DigitLeft, b.Y_OctaveDotHigh, b.X_Right, b.Y_Bottom);
    b.Bounds_Basic = b.Bounds_NoAccidental;
    // The left edge is already -W/2, so a width of W ends the box at the digit's right edge.
    b.Bounds_Basic.Width = W;
    b.Bounds_Coef = ToCoef(b.Bounds, W, H);
    b.Bounds_NoAccidental_Coef = ToCoef(b.Bounds_NoAccidental, W, H);
    b.Bounds_Basic_Coef = ToCoef(b.Bounds_Basic, W, H);
}

void TrecVyx4PureNote::GetBounds(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ABounds) const
{
    TrecPureNoteElementCountInfo counts;
    TrecPureNoteBoundsInfo info;
    GetElementCountAndBoundsInfo(counts, info);
    ABounds = bNoAccidental ? info.Bounds_NoAccidental : info.Bounds;
    // The width is counted from the box's own left edge, so an accidental stays included. With a
    // digit width of 4 and a left edge of -3 it is 2 + 3 = 5.
    if (bRightAtDigit)
        ABounds.Width = GetDigitWidth() / 2.0f - ABounds.X;
}

float TrecVyx4PureNote::GetLeft() const
{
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
    const int32_t count = GetUnderlineCount();
    if (count <= 0)
        return 0.0f;
    // Underlines are numbered downwards from the digit, so the last index gives the lowest edge.
    // The right dot count goes along because the style takes it for the underline's box.
    return GetStylePtr()->GetBounds_Underline(count - 1, GetRightDotCount()).GetBottom();
}

void TrecVyx4PureNote::GetBounds_Underline(int32_t AIndex, TGPRectF &ABounds) const
{
    if (AIndex < 0 || AIndex >= GetUnderlineCount())
        ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    else
        ABounds = GetStylePtr()->GetBounds_Underline(AIndex, GetRightDotCount());
}

void TrecVyx4PureNote::GetBounds_RightDot(int32_t AIndex, TGPRectF &ABounds) const
{
    const PVyx4PureNoteStyle style = GetStylePtr();
    const float W = style->GetDigitWidth();
    const float size = style->GetRightDotSize();
    // Only the first dot uses the adjustable spacing; later ones follow at the style's fixed gap.
    // With W = 4, entry 0 at 0.75 and a gap of 0.25, dot 1 is centred at 4.
    const float cx = (Options.RightLineSpacingCoefArray[0] + float(AIndex) * style->GetRightDotsGapCoef()) * W;
    const float cy = style->GetRightDotPos().Y;
    ABounds = TGPRectF(cx - size / 2.0f, cy - size / 2.0f, size, size);
}

void TrecVyx4PureNote::GetBounds_RightLine(int32_t AIndex, TGPRectF &ABounds) const
{
    if (AIndex < 0 || AIndex >= GetRightLineCount()) {
        ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const PVyx4PureNoteStyle style = GetStylePtr();
    const float w = style->GetRightLineWidth();
    const float h = style->GetRightLineHeight();
    ABounds = TGPRectF(GetRightLinePosX(AIndex) - w / 2.0f, style->GetRightLineY() - h / 2.0f, w, h);
}

float TrecVyx4PureNote::GetRightLinePosX(int32_t AIndex) const { return Options.GetRightLinePosX_Center(AIndex); }

void TrecVyx4PureNote::AutoSetRightLineSpacing(float AAWCoef)
{
    const int32_t n = GetRightLineCount();
    // Without lines the array must stay untouched: entry 0 also places the first right dot, and an
    // even spread over no marks would zero it.
    if (n > 0)
        RightLineSpacingCoefArray_MakeEven(n, Options.RightLineSpacingCoefArray, AAWCoef);
}

void TrecVyx4PureNote::AutoSetRightDotSpacing(float AAWCoef)
{
    // Entry 0 is written whatever the duration, and right lines are summed from it too, so this
    // belongs to dotted notes.
    Options.RightLineSpacingCoefArray[0] = RightDotCoefFromAWCoef(AAWCoef);
}

// ---------------------------------------------------------------------------------
// Slot arrays

void Pathes_Join(const TVyx4PureNotePathes &APathes, IGPGraphicsPath &APath)
{
    // The result is a new path, so whatever APath held before is dropped and the slots are added
    // to it in drawing order.
    APath = GpPath::create();
    for (const IGPGraphicsPath &p : APathes)
        TQvGDIPlusPath::PathAdd(APath, p, false, true);
}

void Pathes_GetBounds(const TVyx4PureNotePathes &APathes, TGPRectF &ABounds)
{
    IGPGraphicsPath joined;
    Pathes_Join(APathes, joined);
    // The emptiness test comes first so that a note with nothing drawn gives a zero box without
    // asking the path for its bounds.
    ABounds = TQvGDIPlusPath::PathIsEmpty(joined) ? TGPRectF(0.0f, 0.0f, 0.0f, 0.0f) : joined->getBounds();
}

void Pathes_Translate(const TVyx4PureNotePathes &APathes, const TGPPointF &ADelta)
{
    // The array is const but the paths behind its handles are moved in place, so repeated calls
    // add up.
    for (const IGPGraphicsPath &p : APathes)
        TQvGDIPlusPath::PathTranslate(p, ADelta);
}
