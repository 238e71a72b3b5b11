/*
 * Implements the document options: paper, spacing, arcs, chords and related parameters, plus the
 * routines that apply them to the current graphics, digit sizes, colours and templates. Most sizes
 * are kept as coefficients of the main digit's width or height and become lengths through
 * GetNormalStyleDigitSize, so changing the digit size moves them all. Advance widths come from a
 * formula or from a table that is filled by the same formula. The free functions read the shared
 * DocOptions() record, whose current graphics is switched by SetDestGraphics and put back by
 * RestoreDestGraphics.
 */
#include "core/Vyx4.Basic.DocOptions.h"

#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/MyUtils.Math.h"
#include "core/MyUtils.Windows.h"
#include "platform/shell/ProgramFolder.h"

#include "core/KvNumberText.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Accepts a stored number only from 0 to Last, so the enum must be numbered from 0 without gaps
// and Last must stay its final value. On false AResult is not written, and the caller's earlier
// value stands.
template <typename E>
bool EnumInRange(int32_t AValue, E Last, E &AResult)
{
    if (AValue < 0 || AValue > int32_t(Last))
        return false;
    AResult = E(AValue);
    return true;
}

// Durations belonging to the entries of AWCoefTable, index by index. They have to rise in value,
// because GetAWCoef_FromTable walks them upward and divides by the distance between neighbours.
constexpr TVyx4Duration kTableDurations[TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::TableCount] = {
    sd16th, sd8th, sd8thDot, sd4th, sd4thDot, sd2th, sd2thDot, sd1th};

} // namespace

bool EnumFromOrd(int32_t AValue, TVyx4PaperSize &AResult) { return EnumInRange(AValue, psOther, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4ChordRightDurationStyle &AResult)
{
    return EnumInRange(AValue, crdsLineCommon_DotNoCommon, AResult);
}
bool EnumFromOrd(int32_t AValue, TVyx4HorzSpacingFavorites &AResult) { return EnumInRange(AValue, hsfSameGap, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4VertSpacingFavorites &AResult) { return EnumInRange(AValue, vsfWidely, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4CaseForArcConvertToFlat &AResult)
{
    return EnumInRange(AValue, cfactfWrapOrOverMeasureAndOverLength, AResult);
}
bool EnumFromOrd(int32_t AValue, TVyx4InlineChangeAction_AWCoef &AResult)
{
    return EnumInRange(AValue, nicaAWCoef_Delta, AResult);
}

// ---------------------------------------------------------------------------------------
// Paper

void TrecVyx4DocOptionsParam_Paper::Initialize(float AWidth, float AHeight, float AMarginLeft, float AMarginRight,
                                               float AMarginTop, float AMarginBottom)
{
    Width = AWidth;
    Height = AHeight;
    MarginLeft = AMarginLeft;
    MarginRight = AMarginRight;
    MarginTop = AMarginTop;
    MarginBottom = AMarginBottom;
}

void TrecVyx4DocOptionsParam_Paper::SetToDefault() { *this = TrecVyx4DocOptionsParam_Paper(); }
TGPSizeF TrecVyx4DocOptionsParam_Paper::GetSize() const { return {Width, Height}; }
TGPRectF TrecVyx4DocOptionsParam_Paper::GetPaperRect() const { return {0.0f, 0.0f, Width, Height}; }
TGPPointF TrecVyx4DocOptionsParam_Paper::GetPaperCenterPt() const { return {Width / 2.0f, Height / 2.0f}; }
float TrecVyx4DocOptionsParam_Paper::GetLayoutLeft() const { return MarginLeft; }
float TrecVyx4DocOptionsParam_Paper::GetLayoutTop() const { return MarginTop; }
float TrecVyx4DocOptionsParam_Paper::GetLayoutRight() const { return Width - MarginRight; }
float TrecVyx4DocOptionsParam_Paper::GetLayoutBottom() const { return Height - MarginBottom; }
float TrecVyx4DocOptionsParam_Paper::GetLayoutWidth() const { return Width - MarginLeft - MarginRight; }
float TrecVyx4DocOptionsParam_Paper::GetLayoutHeight() const { return Height - MarginTop - MarginBottom; }
TGPRectF TrecVyx4DocOptionsParam_Paper::GetLayoutRect() const
{
    return {MarginLeft, MarginTop, GetLayoutWidth(), GetLayoutHeight()};
}
TGPPointF TrecVyx4DocOptionsParam_Paper::GetLayoutCenter() const
{
    // Differs from the paper centre when opposite margins differ: width 200 with margins 30 and 10
    // leaves 160, centred at 30 + 80 = 110 rather than 100.
    return {MarginLeft + GetLayoutWidth() / 2.0f, MarginTop + GetLayoutHeight() / 2.0f};
}

// Margins must be above zero, not just non-negative, and must leave some area: width 210 with two
// margins of 105 leaves 0 and fails. A NaN in any field fails as well, since its comparisons are
// false.
bool TrecVyx4DocOptionsParam_Paper::Check() const
{
    return Width > 0.0f && Height > 0.0f && MarginLeft > 0.0f && MarginRight > 0.0f && MarginTop > 0.0f
           && MarginBottom > 0.0f && GetLayoutWidth() > 0.0f && GetLayoutHeight() > 0.0f;
}

void TrecVyx4DocOptionsParam_Paper::GetPaperSizeAndOrientation(TVyx4PaperSize &PaperSize,
                                                               bool &bOrientationIsLandscape) const
{
    // Each size is listed in both orientations, so the match itself settles landscape or portrait:
    // 297 x 210 is found as psA4, landscape.
    struct Known
    {
        float W, H;
        TVyx4PaperSize Size;
        bool Landscape;
    };
    static constexpr Known kKnown[] = {
        {210, 297, psA4, false}, {297, 210, psA4, true}, {176, 250, psB5, false},
        {250, 176, psB5, true},  {297, 420, psA3, false}, {420, 297, psA3, true},
    };
    for (const Known &k : kKnown)
        if (Math_SameValue(0.01f, Width, k.W) && Math_SameValue(0.01f, Height, k.H)) {
            PaperSize = k.Size;
            bOrientationIsLandscape = k.Landscape;
            return;
        }
    PaperSize = psOther;
    // An unlisted square sheet counts as portrait, because only a width strictly above the height
    // is landscape.
    bOrientationIsLandscape = Width > Height;
}

// The paper tests compare exactly with a freshly built record, so they follow the default member
// values without repeating them here. Even a tiny edit makes a value non-default, unlike the arc
// tests below, which pass 0.01 to Math_SameValue.
bool TrecVyx4DocOptionsParam_Paper::IsDefault_Width() const { return Width == TrecVyx4DocOptionsParam_Paper().Width; }
bool TrecVyx4DocOptionsParam_Paper::IsDefault_Height() const { return Height == TrecVyx4DocOptionsParam_Paper().Height; }
bool TrecVyx4DocOptionsParam_Paper::IsDefault_MarginLeft() const
{
    return MarginLeft == TrecVyx4DocOptionsParam_Paper().MarginLeft;
}
bool TrecVyx4DocOptionsParam_Paper::IsDefault_MarginRight() const
{
    return MarginRight == TrecVyx4DocOptionsParam_Paper().MarginRight;
}
bool TrecVyx4DocOptionsParam_Paper::IsDefault_MarginTop() const
{
    return MarginTop == TrecVyx4DocOptionsParam_Paper().MarginTop;
}
bool TrecVyx4DocOptionsParam_Paper::IsDefault_MarginBottom() const
{
    return MarginBottom == TrecVyx4DocOptionsParam_Paper().MarginBottom;
}
bool TrecVyx4DocOptionsParam_Paper::IsDefault_AfterHeight() const
{
    return IsDefault_MarginLeft() && IsDefault_MarginRight() && IsDefault_MarginTop() && IsDefault_MarginBottom();
}
bool TrecVyx4DocOptionsParam_Paper::IsDefault_All() const
{
    return IsDefault_Width() && IsDefault_Height() && IsDefault_AfterHeight();
}

// ---------------------------------------------------------------------------------------
// Digit

void TrecVyx4DocOptionsParam_Digit::SetToDefault() { *this = TrecVyx4DocOptionsParam_Digit(); }
bool TrecVyx4DocOptionsParam_Digit::IsScript() const { return Face == dfFace3; }

// ---------------------------------------------------------------------------------------
// Advance widths

TVyx4Duration TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::TableDuration(int32_t AIndex)
{
    // An index outside the table takes the nearest end: -1 gives sd16th and 99 gives sd1th.
    return kTableDurations[std::clamp(AIndex, 0, TableCount - 1)];
}

float TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::TableDV(int32_t AIndex) { return Duration_ToDV(TableDuration(AIndex)); }

void TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::SetToDefault()
{
    *this = TrecVyx4DocOptionsParam_HorzSpacing_AWCoef();
    // The table is worked out from the parameters that were just reset, so it has to come after
    // the assignment.
    AutoUpdateAWCoefTable();
}

float TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef(float ADV) const
{
    return bUseAWCoefTable ? GetAWCoef_FromTable(ADV) : GetAWCoef_FromParams(ADV);
}

// Below the reference the coefficient rises in a straight line from 1 at DV 0; from the reference
// on it follows a power curve. Both branches give RefAWCoef at the reference, so the curve has no
// jump there. With RefAWCoef 1.5 and PowerFactor 0.75, half the reference gives 1 + 0.5 * 0.5 =
// 1.25 and twice the reference gives 1.5 * 2^0.75, about 2.52, before the lower limit.
float TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromParams(float ADV) const
{
    const float ref = Duration_ToDV(RefDuration);
    // A reference duration without a value cannot scale anything: the DV itself.
    if (!(ref > 0.0f))
        return ADV;
    const float r = ADV / ref;
    float c;
    if (ADV >= ref)
        c = RefAWCoef * std::pow(r, PowerFactor);
    else
        c = 1.0f + (RefAWCoef - 1.0f) * r;
    // The coefficient is never less than the DV. With reference DV 1, RefAWCoef 1.3 and
    // PowerFactor 0.75, a DV of 8 would get about 6.18 and is raised to 8.
    return std::max(c, ADV);
}

// Reads the table as a line through its points, with its own rule before the first and after the
// last point. The table is not checked here; CheckAWCoefTable does that separately.
float TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromTable(float ADV) const
{
    const float d0 = TableDV(0);
    const float dLast = TableDV(TableCount - 1);
    // Short durations lie on the line from 1 at DV 0 to the first entry: with a first entry of
    // 1.2, half of d0 gives 1.1.
    if (ADV < d0)
        return 1.0f + (AWCoefTable[0] - 1.0f) / d0 * ADV;
    // Past the end, the difference of the last two entries is the growth per unit of DV: with 4.5
    // and 6.0, one unit beyond dLast gives 7.5.
    if (ADV > dLast)
        return AWCoefTable[TableCount - 1] + (AWCoefTable[TableCount - 1] - AWCoefTable[TableCount - 2]) * (ADV - dLast);
    for (int32_t i = 1; i < TableCount; ++i) {
        const float di = TableDV(i);
        if (ADV <= di) {
            const float dp = TableDV(i - 1);
            // Linear between the two neighbouring points: halfway between entries 2.25 and 3.0 the
            // result is 2.625.
            return AWCoefTable[size_t(i - 1)] + (AWCoefTable[size_t(i)] - AWCoefTable[size_t(i - 1)]) * (ADV - dp) / (di - dp);
        }
    }
    return AWCoefTable[0]; // ADV equals d0
}

// Samples the parameter formula at the table durations. Changing RefDuration, RefAWCoef or
// PowerFactor does not reach the table until this runs again, and running it overwrites entries
// set by hand.
void TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::AutoUpdateAWCoefTable()
{
    for (int32_t i = 0; i < TableCount; ++i)
        AWCoefTable[size_t(i)] = GetAWCoef_FromParams(TableDV(i));
}

// A usable table has no entry below 1 and never falls from one entry to the next; equal neighbours
// are allowed, as in the hsfSameGap table. The negated comparison also refuses NaN.
bool TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::CheckAWCoefTable() const
{
    for (int32_t i = 0; i < TableCount; ++i) {
        if (!(AWCoefTable[size_t(i)] >= 1.0f))
            return false;
        if (i > 0 && AWCoefTable[size_t(i)] < AWCoefTable[size_t(i - 1)])
            return false;
    }
    return true;
}

bool TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::IsFullLinear() const { return Math_SameValue(0.01f, PowerFactor, 1.0f); }

void TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::AdjustScale(bool bNarrow, float ZoomFactor)
{
    // Narrowing uses the reciprocal, so narrowing and then widening by the same factor returns to
    // the start, apart from rounding. The factor must be above zero. Only the source now in use,
    // table or parameters, is adjusted.
    const float z = bNarrow ? 1.0f / ZoomFactor : ZoomFactor;
    if (bUseAWCoefTable)
        AdjustForTable(z);
    else
        AdjustForParam(z);
}

// Scales the part of RefAWCoef above 1 and bends the curve to match. A zoom of 4 takes RefAWCoef
// from 1.3 to 2.2 and raises PowerFactor to the power 4^-0.5 = 0.5, so 0.5625 becomes 0.75. A
// PowerFactor of 0 or 1 stays as it is.
void TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::AdjustForParam(float ZoomFactor)
{
    RefAWCoef = 1.0f + (RefAWCoef - 1.0f) * ZoomFactor;
    PowerFactor = std::pow(PowerFactor, std::pow(ZoomFactor, -0.5f));
}

void TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::AdjustForTable(float ZoomFactor)
{
    // Only the excess over 1 is scaled: 1.5 at zoom 2 becomes 2.0, and an entry of 1 stays 1. With
    // a positive zoom a table that passes CheckAWCoefTable still passes it.
    for (float &t : AWCoefTable)
        t = 1.0f + (t - 1.0f) * ZoomFactor;
}

// ---------------------------------------------------------------------------------------
// Gaps, vertical spacing, fitting

void TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef::SetToDefault() { *this = TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef(); }

// Multiplies the five gaps and leaves the on/off settings alone. A gap of 0 stays 0 at any factor.
void TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef::Scale(float AFactor)
{
    Note_Note *= AFactor;
    Note_Note_FullBeat *= AFactor;
    Note_Note_NonFullBeat_To4th *= AFactor;
    Note_Barline *= AFactor;
    Note_Other *= AFactor;
}

void TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef::AdjustScale(bool bNarrow, float ZoomFactor)
{
    Scale(bNarrow ? 1.0f / ZoomFactor : ZoomFactor);
}

void TrecVyx4DocOptionsParam_VertSpacing::SetToDefault() { *this = TrecVyx4DocOptionsParam_VertSpacing(); }

// Overwrites just these four gaps; any other setting of the record stays, so a caller wanting the
// plain compact style calls SetToDefault first.
void TrecVyx4DocOptionsParam_VertSpacing::SetToCompactStyle()
{
    GapCoef_TitleBlock_Score = 0.2f;
    GapCoef_Score_Lyric = 0.1f;
    GapCoef_Lyric_Lyric = 0.1f;
    GapCoef_Lyric_Score = 0.2f;
}

void TrecVyx4DocOptionsParam_FitFactor::SetToDefault() { *this = TrecVyx4DocOptionsParam_FitFactor(); }

// ---------------------------------------------------------------------------------------
// Arcs

void TrecVyx4DocOptionsParam_Arc::SetToDefault() { *this = TrecVyx4DocOptionsParam_Arc(); }
bool TrecVyx4DocOptionsParam_Arc::IsDefault_DefaultShape() const
{
    return DefaultShape == TrecVyx4DocOptionsParam_Arc().DefaultShape;
}
bool TrecVyx4DocOptionsParam_Arc::IsDefault_CaseForConvertToFlat() const
{
    return CaseForConvertToFlat == TrecVyx4DocOptionsParam_Arc().CaseForConvertToFlat;
}
bool TrecVyx4DocOptionsParam_Arc::IsDefault_MaxLengthForConvertToFlat() const
{
    return Math_SameValue(0.01f, MaxLengthForConvertToFlat, TrecVyx4DocOptionsParam_Arc().MaxLengthForConvertToFlat);
}
bool TrecVyx4DocOptionsParam_Arc::IsDefault_GapCoefY_Arc_Underlay() const
{
    return Math_SameValue(0.01f, GapCoefY_Arc_Underlay, TrecVyx4DocOptionsParam_Arc().GapCoefY_Arc_Underlay);
}
bool TrecVyx4DocOptionsParam_Arc::IsDefault_GapCoefY_Arcs() const
{
    return Math_SameValue(0.01f, GapCoefY_Arcs, TrecVyx4DocOptionsParam_Arc().GapCoefY_Arcs);
}
// The combined tests nest: this one covers the two gaps, IsDefault_After_DefaultShape adds the
// length and the case for flattening, and IsDefault_All adds the shape. A new field has to be
// added to one of them, or IsDefault_All will miss it.
bool TrecVyx4DocOptionsParam_Arc::IsDefault_After_MaxLengthForConvertToFlat() const
{
    return IsDefault_GapCoefY_Arc_Underlay() && IsDefault_GapCoefY_Arcs();
}
bool TrecVyx4DocOptionsParam_Arc::IsDefault_After_DefaultShape() const
{
    return IsDefault_After_MaxLengthForConvertToFlat() && IsDefault_MaxLengthForConvertToFlat()
           && IsDefault_CaseForConvertToFlat();
}
bool TrecVyx4DocOptionsParam_Arc::IsDefault_All() const { return IsDefault_After_DefaultShape() && IsDefault_DefaultShape(); }

// Decides whether a curved arc is drawn flat. A wrapped arc goes flat under every setting but
// cfactfNever; the measure and length conditions count only under the settings that name them.
// With a limit of 40, an arc of 50 inside one measure goes flat under cfactfWrapOrOverLength but
// not under cfactfWrapOrOverMeasureAndOverLength.
TVyx4SymbolArcShape TrecVyx4DocOptionsParam_Arc::GetArcShape(bool bWrap, bool bOverMeasure, float AArcLength_Full) const
{
    // The flat counterpart keeps the drawing kind: fill stays fill and stroke stays stroke.
    TVyx4SymbolArcShape flat;
    switch (DefaultShape) {
    case assEllipseFill: flat = assFlatFill; break;
    case assEllipseStroke: flat = assFlatStroke; break;
    default: return DefaultShape; // already flat
    }
    // An arc exactly as long as the limit is not over it.
    const bool overLength = AArcLength_Full > MaxLengthForConvertToFlat;
    const bool toFlat = (bWrap && CaseForConvertToFlat != cfactfNever)
                        || (CaseForConvertToFlat == cfactfWrapOrOverMeasureAndOverLength && bOverMeasure && overLength)
                        || (CaseForConvertToFlat == cfactfWrapOrOverMeasure && bOverMeasure)
                        || (CaseForConvertToFlat == cfactfWrapOrOverLength && overLength);
    return toFlat ? flat : DefaultShape;
}

// ---------------------------------------------------------------------------------------
// Accompaniment, chords, drum characters, lyrics, special meters

void TrecVyx4DocOptionsParam_Accomp::SetToDefault() { *this = TrecVyx4DocOptionsParam_Accomp(); }

void TrecVyx4DocOptionsParam_Chord_NoteSpacing::SetToDefault() { *this = TrecVyx4DocOptionsParam_Chord_NoteSpacing(); }

QString TrecVyx4DocOptionsParam_Chord_NoteSpacing::ToABCText() const
{
    // Writes the mode first and then both coefficients, whichever mode is on, so the value of the
    // unused mode is kept in the text too.
    return DataToText_Boolean(bGapMode) + QStringLiteral(", ") + FormatFixed(SpacingCoef_GapMode, 2)
           + QStringLiteral(", ") + FormatFixed(SpacingCoef_NonGapMode, 2);
}

void TrecVyx4DocOptionsParam_Chord::SetToDefault() { *this = TrecVyx4DocOptionsParam_Chord(); }

// The style is not stored but read from two fields. The flag decides first; without it the
// position coefficient selects by range: 0.5 is crdsAllNoCommon, 1.0 and 1.5 are
// crdsAllCommon_AllBottom, 2.0 is crdsLineCommon_DotNoCommon.
TVyx4ChordRightDurationStyle TrecVyx4DocOptionsParam_Chord::GetChordRightDurationStyle() const
{
    if (bUseCommonRightDuration)
        return crdsAllCommon_AllMiddle;
    if (CommonRightDurationPosYCoef < 1.0f)
        return crdsAllNoCommon;
    if (CommonRightDurationPosYCoef >= 2.0f)
        return crdsLineCommon_DotNoCommon;
    return crdsAllCommon_AllBottom;
}

// Writes for each style a pair that GetChordRightDurationStyle reads back as the same style. The
// limits there and the values here must therefore be changed together.
void TrecVyx4DocOptionsParam_Chord::SetChordRightDurationStyle(TVyx4ChordRightDurationStyle AStyle)
{
    switch (AStyle) {
    case crdsAllNoCommon: bUseCommonRightDuration = false; CommonRightDurationPosYCoef = 0.5f; break;
    case crdsAllCommon_AllBottom: bUseCommonRightDuration = false; CommonRightDurationPosYCoef = 1.0f; break;
    case crdsLineCommon_DotNoCommon: bUseCommonRightDuration = false; CommonRightDurationPosYCoef = 2.0f; break;
    default: bUseCommonRightDuration = true; CommonRightDurationPosYCoef = 0.5f; break;
    }
}

void TrecVyx4DocOptionsParam_DrumPitchChar::SetToDefault() { *this = TrecVyx4DocOptionsParam_DrumPitchChar(); }
void TrecVyx4DocOptionsParam_Lyric::SetToDefault() { *this = TrecVyx4DocOptionsParam_Lyric(); }
void TrecVyx4DocOptionsParam_SpecialMeter::SetToDefault() { *this = TrecVyx4DocOptionsParam_SpecialMeter(); }

// ---------------------------------------------------------------------------------------
// The record

TrecVyx4DocOptions::TrecVyx4DocOptions() { Param_HorzSpacing_AW.AutoUpdateAWCoefTable(); }

void TrecVyx4DocOptions::SetToDefault()
{
    // The graphics fields are the only state that outlives a reset.
    IGPGraphics now = std::move(DestGraphics_Now);
    // Both handles are moved out before the assignment, which would overwrite them with those of
    // the fresh record.
    IGPGraphics old = std::move(DestGraphics_Old);
    *this = TrecVyx4DocOptions();
    DestGraphics_Now = std::move(now);
    DestGraphics_Old = std::move(old);
}

void TrecVyx4DocOptions::SetToDefault_ArticulationScales() { ArticulationScales.fill(1.0f); }

TGPSizeF TrecVyx4DocOptions::GetNormalStyleDigitSize() const
{
    return {Param_MainDigit.Height * Param_MainDigit.WHRatio, Param_MainDigit.Height};
}

TGPPointF TrecVyx4DocOptions::GetAccidentalPosCoef() const
{
    // The compact setting shifts only the x part, by 0.1 here as in GetGracePosCoef; the y part is
    // the same in both cases.
    return {Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX ? -0.5f : -0.6f, -0.8f};
}

TGPPointF TrecVyx4DocOptions::GetGracePosCoef() const
{
    return {Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX ? 0.0f : 0.1f, 0.0f};
}

float TrecVyx4DocOptions::GetArticulationScale(TVyx4Articulation AArticulation) const
{
    // An articulation outside the array gets the neutral scale 1. A negative value is covered too,
    // as it becomes a huge size_t.
    return size_t(AArticulation) < ArticulationScales.size() ? ArticulationScales[size_t(AArticulation)] : 1.0f;
}

TGPRectF TrecVyx4DocOptions::GetLayoutRect() const { return Param_Paper.GetLayoutRect(); }
float TrecVyx4DocOptions::GetLayoutWidth() const { return Param_Paper.GetLayoutWidth(); }
float TrecVyx4DocOptions::GetLayoutHeight() const { return Param_Paper.GetLayoutHeight(); }

TGPRectF TrecVyx4DocOptions::GetLayoutRectForTitleBlock() const
{
    // Insets the layout on the left and right only. Moving X by the gap means the width must lose
    // it twice: with gap 5, a width of 180 becomes 170 and the right edge also moves in by 5.
    TGPRectF r = GetLayoutRect();
    const float gap = ApplicationOptions().General.GapForTitleBlock;
    r.X += gap;
    r.Width -= 2.0f * gap;
    return r;
}

// The preview starts at the origin, without margins or title gap, and its height of 0 leaves only
// the width meaningful.
TGPRectF TrecVyx4DocOptions::GetLayoutRectForTitleBlock_Preview() const { return {0.0f, 0.0f, GetLayoutWidth(), 0.0f}; }

float TrecVyx4DocOptions::GetLyricTextLineSpacing() const
{
    // Goes through the lookup with fallback, so without a lyric font the line spacing of fuDefault
    // is used.
    return MusicFont_GetFontInfoPtr(fuLyric)->LineSpacing;
}

float TrecVyx4DocOptions::GetLyricTextLineExtraSpacing() const
{
    // The extra gap follows the digit height, not the lyric font: a coefficient of 0.1 with digits
    // 5 high adds 0.5.
    return Param_VertSpacing.GapCoef_Lyric_Lyric * GetNormalStyleDigitSize().Height;
}

float TrecVyx4DocOptions::GetLyricTextLineTotalSpacing() const
{
    return GetLyricTextLineSpacing() + GetLyricTextLineExtraSpacing();
}

float TrecVyx4DocOptions::GetLyricTextLineSpacingCoef() const
{
    const float h = GetNormalStyleDigitSize().Height;
    // A zero digit height would make every verse line infinitely far apart.
    return h > 0.0f ? GetLyricTextLineTotalSpacing() / h : 0.0f;
}

// ---------------------------------------------------------------------------------------
// The current graphics

void SetDestGraphics(const IGPGraphics &AGraphics)
{
    // Remembers a single earlier graphics. After setting A, B and then C, RestoreDestGraphics
    // brings back B, and A is no longer held here, so set and restore calls should come in pairs
    // without nesting.
    TrecVyx4DocOptions &d = DocOptions();
    d.DestGraphics_Old = d.DestGraphics_Now;
    d.DestGraphics_Now = AGraphics;
}

void SetDestGraphics_Setup(const IGPGraphics &AGraphics)
{
    // Changes the state of the passed graphics itself; RestoreDestGraphics later switches the
    // current handle back but does not undo these settings. A null handle skips the setup and
    // still becomes the current one.
    SetupGraphics_Millimeter(AGraphics, 1.0f);
    SetDestGraphics(AGraphics);
}

IGPGraphics GetDestGraphics() { return DocOptions().DestGraphics_Now; }

void RestoreDestGraphics()
{
    TrecVyx4DocOptions &d = DocOptions();
    // The old handle is kept, so a second restore in a row changes nothing.
    d.DestGraphics_Now = d.DestGraphics_Old;
}

void SetupGraphics_Millimeter(const IGPGraphics &AGraphics, float PageScale)
{
    if (!AGraphics)
        return;
    AGraphics->setTextRenderingHint(TextRenderingHintAntiAlias);
    AGraphics->setSmoothingMode(SmoothingModeAntiAlias);
    TQvGDIPlusTransform::SetPageTransform(AGraphics, UnitMillimeter, PageScale);
    AGraphics->resetTransform();
}

// ---------------------------------------------------------------------------------------
// Digit sizes

TGPSizeF GetNormalDigitSize() { return DocOptions().GetNormalStyleDigitSize(); }
TGPSizeF GetNormalDigitSize2() { return GetNormalDigitSize(); }
// The conversions from here on read the digit size anew on each call, so lengths worked out before
// a change of digit height or ratio do not match later ones. With a digit 2 wide, a coefficient of
// 1.5 is a length of 3.
float DigitCoefX_ToSize(float x) { return x * GetNormalDigitSize().Width; }
float DigitCoefY_ToSize(float y) { return y * GetNormalDigitSize().Height; }
TGPPointF DigitCoefPt_ToSize(const TGPPointF &P)
{
    const TGPSizeF s = GetNormalDigitSize();
    return {P.X * s.Width, P.Y * s.Height};
}
TGPPointF GPPoint_DigitCoefToSize(const TGPPointF &P) { return DigitCoefPt_ToSize(P); }
// The way back divides by the digit size, so the width, and the height in the y versions, must not
// be zero.
float Size_ToDigitCoefX(float x) { return x / GetNormalDigitSize().Width; }
float Size_ToDigitCoefY(float y) { return y / GetNormalDigitSize().Height; }
TGPPointF SizePt_ToDigitCoef(const TGPPointF &P)
{
    const TGPSizeF s = GetNormalDigitSize();
    return {P.X / s.Width, P.Y / s.Height};
}
float DigitCoefX_ToSize_Ptr(const float &x) { return DigitCoefX_ToSize(x); }
float DigitCoefY_ToSize_Ptr(const float &y) { return DigitCoefY_ToSize(y); }
// The grid is a length, not a coefficient: digit width 2 with a grid factor of 0.5 gives a step of
// 1.
float GetAWCoefGridStep() { return GetNormalDigitSize().Width * ViewStatus().AWCoefGridFactor; }

float GetAWCoefFromDV(float ADV) { return DocOptions().Param_HorzSpacing_AW.GetAWCoef(ADV); }

// Works out the change as a length and returns it as a coefficient, to be added to the present
// value. X is a length on the same scale as the grid step. With step 1 and digit width 2, a large
// increase gives 1 / 2 = 0.5 and a small one 0.2 / 2 = 0.1.
float GetAWCoefDeltaForAction(TVyx4InlineChangeAction_AWCoef Action, float X)
{
    const float step = GetAWCoefGridStep();
    const float width = GetNormalDigitSize().Width;
    // Without a positive step there is no grid to move on, and the width is the divisor at the
    // end. The negated form stops NaN as well.
    if (!(step > 0.0f) || !(width > 0.0f))
        return 0.0f;
    float mm = 0.0f;
    switch (Action) {
    // The grid functions give a target position, so X is taken off to leave the change.
    case nicaAWCoef_SetToNextGrid: mm = Math_NextGridValue(0.01f, step, X) - X; break;
    case nicaAWCoef_SetToPrevGrid: mm = Math_PrevGridValue(0.01f, step, X) - X; break;
    case nicaAWCoef_Increase_Small: mm = step / 5.0f; break;
    case nicaAWCoef_Increase_Large: mm = step; break;
    case nicaAWCoef_Decrease_Small: mm = -step / 5.0f; break;
    case nicaAWCoef_Decrease_Large: mm = -step; break;
    // Actions without a fixed step, nicaAWCoef_Delta among them, change nothing here.
    default: return 0.0f;
    }
    return mm / width;
}

// ---------------------------------------------------------------------------------------
// Colours and hit testing

TGPColor GPColor_SetAlpha(TGPColor AColor, uint8_t AAlpha) { return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24); }

// Mixes channel by channel with weight W out of 255 for B: 0 gives A, 255 gives B, and 100 with
// 200 at W 51 gives (20400 + 10200) / 255 = 120. Fractions are dropped. The alpha of both inputs
// is ignored and the result is opaque.
TGPColor GPColor_Blend(TGPColor A, TGPColor B, uint8_t W)
{
    auto mix = [W](uint8_t a, uint8_t b) {
        return uint8_t(std::min<uint32_t>(255u, (uint32_t(a) * (255u - W) + uint32_t(b) * W) / 255u));
    };
    return MakeColor(255, mix(ColorRed(A), ColorRed(B)), mix(ColorGreen(A), ColorGreen(B)),
                     mix(ColorBlue(A), ColorBlue(B)));
}

bool GPRect_ContainsPt_2Px(const TGPRectF &R, const TGPPointF &P)
{
    const IGPGraphics g = GetDestGraphics();
    // Two device pixels are converted to world units, so the margin for hitting stays the same on
    // screen at any zoom. Without a current graphics there is no scale to convert with, and the
    // margin is 0.
    const float tol = g ? TQvGDIPlusTransform::DeviceToWorld_Width(g, 2.0f) : 0.0f;
    return GPRect_ContainsPt(R, P, tol);
}

// ---------------------------------------------------------------------------------------
// Templates

QString GetTemplateFolder() { return ProgramFolder() + QStringLiteral("template/"); }

QString GetShippedTemplateFolder() { return plat::shell::InstalledDataFolder() + QStringLiteral("template/"); }

QString GetUserTemplateFileName(const QString &AName)
{
    // An empty name gives an empty file name, not a path to a bare extension; GetTemplateFileName
    // relies on this to stop early.
    if (AName.isEmpty())
        return QString();
    return GetTemplateFolder() + AName + QStringLiteral(".@vyxabc");
}

// The user's own file wins over a shipped one of the same name. When neither exists the user's
// path is returned, so a non-empty result does not prove that the file is there.
QString GetTemplateFileName(const QString &AName)
{
    const QString own = GetUserTemplateFileName(AName);
    if (own.isEmpty() || QFileInfo::exists(own))
        return own;
    const QString shipped = GetShippedTemplateFolder() + AName + QStringLiteral(".@vyxabc");
    return QFileInfo::exists(shipped) ? shipped : own;
}

QStringList GetTemplateNameList()
{
    QStringList names;
    // The user's own templates first, then the shipped ones they do not replace.
    for (const QString &folder : {GetTemplateFolder(), GetShippedTemplateFolder()}) {
        const QStringList files = TQvMyUtilsWindows::FindFileType(folder, QStringLiteral(".@vyxabc"));
        for (const QString &f : files) {
            const QString file = QFileInfo(f).fileName();
            // Cuts off just the eight characters of the extension, so further dots in a name
            // survive: "a.b.@vyxabc" becomes "a.b".
            const QString name = file.left(file.size() - int(QStringLiteral(".@vyxabc").size()));
            // A shipped template with the name of a user template is listed once, which matches
            // GetTemplateFileName opening the user's file for that name.
            if (!names.contains(name))
                names << name;
        }
        // When both folders are the same, a second pass would only search the same files again.
        if (GetShippedTemplateFolder() == GetTemplateFolder())
            break;
    }
    return names;
}

// ---------------------------------------------------------------------------------------
// Spacing favourites

void HorzSpacing_AdjustScale(bool bNarrow, TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
                             TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap, float ZoomFactor)
{
    // Both parts get the same direction and factor, so note widths and minimum gaps tighten or
    // widen together.
    AAW.AdjustScale(bNarrow, ZoomFactor);
    AGap.AdjustScale(bNarrow, ZoomFactor);
}

void VertSpacing_SetFavorite(TVyx4VertSpacingFavorites AFavorite, TrecVyx4DocOptionsParam_VertSpacing &AParam)
{
    // Starting from the defaults keeps the choice repeatable: picking vsfWidely twice gives 1.5
    // times the defaults, not 2.25 times.
    AParam.SetToDefault();
    switch (AFavorite) {
    case vsfNarrow: AParam.SetToCompactStyle(); break;
    case vsfNormal: break;
    case vsfWidely:
        AParam.GapCoef_TitleBlock_Score *= 1.5f;
        AParam.GapCoef_Score_Lyric *= 1.5f;
        AParam.GapCoef_Lyric_Lyric *= 1.5f;
        AParam.GapCoef_Lyric_Score *= 1.5f;
        break;
    }
}

void HorzSpacing_SetFavorite(TVyx4HorzSpacingFavorites AFavorite, TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
                             TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap)
{
    // Both records are reset first, so the scaled favourites do not build on an earlier choice,
    // and each case below states only what differs from the default.
    AAW.SetToDefault();
    AGap.SetToDefault();
    auto gaps = [&AGap](float a, float b, float c, float d, float e) {
        AGap.Note_Note = a;
        AGap.Note_Note_FullBeat = b;
        AGap.Note_Note_NonFullBeat_To4th = c;
        AGap.Note_Barline = d;
        AGap.Note_Other = e;
    };
    switch (AFavorite) {
    case hsfVeryNarrow:
        // The formula is switched on because the parameters set below would have no effect while
        // the table is in use.
        AAW.bUseAWCoefTable = false;
        AAW.RefDuration = sd4th;
        AAW.RefAWCoef = 1.3f;
        AAW.PowerFactor = 0.9f;
        gaps(0.0f, 0.3f, 0.15f, 0.25f, 0.1f);
        break;
    case hsfNarrow:
        AAW.bUseAWCoefTable = false;
        AAW.RefDuration = sd8th;
        AAW.RefAWCoef = 1.3f;
        AAW.PowerFactor = 0.75f;
        gaps(0.0f, 0.6f, 0.3f, 0.5f, 0.2f);
        AGap.bNoteBarlineGapIsFixed = true;
        break;
    case hsfNormal: break;
    case hsfWidely: HorzSpacing_AdjustScale(false, AAW, AGap, 1.5f); break;
    case hsfVeryWidely: HorzSpacing_AdjustScale(false, AAW, AGap, 2.0f); break;
    case hsfLinear:
        // With PowerFactor 1 the formula is proportional from the reference on, so twice the DV
        // gives twice the coefficient, and IsFullLinear reports true.
        AAW.PowerFactor = 1.0f;
        AAW.RefAWCoef = 1.1f;
        AGap.bNoteBarlineGapIsFixed = false;
        break;
    case hsfSameGap:
        AAW.bUseAWCoefTable = true;
        AAW.RefDuration = sd16th;
        AAW.RefAWCoef = 1.5f;
        AAW.PowerFactor = 0.0f;
        // Written by hand, because the formula with PowerFactor 0 would stay at 1.5 until the DV
        // itself exceeds it. The entries are level up to sd4th and then grow to 1.5, 2, 3 and 4
        // times 1.5. Calling AutoUpdateAWCoefTable afterwards would replace them.
        AAW.AWCoefTable = {1.5f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
        gaps(0.0f, 0.75f, 0.75f, 0.75f, 0.75f);
        AGap.bNoteBarlineGapIsFixed = true;
        break;
    }
}
