/*
 * Keeps the record of a note or chord consistent while its pitches, duration and octave change,
 * and derives glyph positions and text from it. A chord is built on the main note: pitch 0 carries
 * the dots and underlines of the duration, and the further pitches are stacked on it by the
 * coefficients in NoteSpacingCoefArray. CheckChord brings the main pitch, those coefficients and
 * the offset of the common right marks into step. The geometry methods build temporary pure notes
 * from the record and unite their bounds. A grace group is measured on its own first and then
 * placed against the edges of the main note or chord.
 */
#include "notation/Vyx4.Symbol.Note.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------
// Record operations

void TrecVyx4SymbolNote::SetToDefault()
{
    const TrecVyx4DocOptions &D = DocOptions();
    MainNote.SetToDefault();
    ChordNote.Pitches.clear();
    ChordNote.Options.NoteSpacingCoefArray.clear();
    ChordNote.Options.bUseCommonRightDuration = D.Param_Chord.bUseCommonRightDuration;
    ChordNote.Options.ExtraOffsetYForCommonRightDuration = 10.0f;
    GraceNote.Pitches.clear();
    GraceNote.Options.GapCoef = D.GetGracePosCoef();
    GraceNote.Options.bRight = false;
    GraceNote.Options.b8th = false;
    ControlOptions.SetToDefault();
    Options.bUnderlineConnection = false;
}

void TrecVyx4SymbolNote::SetDuration(TVyx4Duration ADuration)
{
    // The new duration has to be in place first, because the offset computed below asks the main
    // note whether it has right lines or a dot.
    MainNote.SetDuration(ADuration);
    // The offset of the common marks depends on whether there are dots or lines; left as
    // it was, a chord that gains right lines would draw them at the wrong height.
    if (IsChord())
        AutoSetChordNoteExtraOffsetYForCommonRightDuration();
}

void TrecVyx4SymbolNote::SetMainNotePitch(const TrecVyx4Pitch &APitch)
{
    MainNote.SetPitch(APitch);
    if (!IsChord())
        ChordNote.Pitches = {APitch};
}

void TrecVyx4SymbolNote::SetMainNotePitch(TVyx4Digit ADigit, TVyx4Accidental AAccidental, TVyx4Octave AOctave)
{
    MainNote.SetPitch(ADigit, AAccidental, AOctave);
}

void TrecVyx4SymbolNote::SetPitches_Main(const TVyx4Pitches &APitches, bool bSort)
{
    // An empty list changes nothing, so the note keeps the pitches it had and cannot lose its last
    // one here.
    if (APitches.empty())
        return;
    ChordNote.Pitches = APitches;
    // The old coefficients belong to the old pitches. CheckChord fills the array again for a
    // chord, while a single pitch leaves it empty.
    ChordNote.Options.NoteSpacingCoefArray.clear();
    CheckChord(bSort);
}

void TrecVyx4SymbolNote::CheckChord(bool bSort)
{
    if (ChordNote.Pitches.empty())
        return;
    if (IsChord()) {
        // Sorting comes before the rest because the first pitch becomes the main pitch and the
        // spacing is stored by index. Without sorting, the first pitch as given becomes the main
        // one.
        if (bSort)
            Pitches_Sort(ChordNote.Pitches);
        MainNote.SetPitch(ChordNote.Pitches.front());
        AutoSetChordNoteSpacingArray();
        // This must follow the spacing: the offset depends on the height of the stack, which
        // GetChordNotePosY sums from the new coefficients.
        AutoSetChordNoteExtraOffsetYForCommonRightDuration();
    } else {
        MainNote.SetPitch(ChordNote.Pitches.front());
    }
}

// Unlike SetPitches_Main, an empty list is accepted here and removes the group. Gap, side and note
// value return to their defaults each time, so a caller who wants others sets them afterwards.
void TrecVyx4SymbolNote::SetGrace(const TVyx4Pitches &APitches)
{
    GraceNote.Pitches = APitches;
    GraceNote.Options.GapCoef = DocOptions().GetGracePosCoef();
    GraceNote.Options.bRight = false;
    GraceNote.Options.b8th = false;
}

TVyx4Pitches TrecVyx4SymbolNote::GetPitches() const
{
    if (IsChord())
        return ChordNote.Pitches;
    // Taken from the main note and not from ChordNote, whose list may be empty for a single note,
    // and which the three-argument SetMainNotePitch does not update.
    return {GetMainNotePitch()};
}

bool TrecVyx4SymbolNote::WithAccidental() const
{
    if (IsChord())
        return std::any_of(ChordNote.Pitches.begin(), ChordNote.Pitches.end(),
                           [](const TrecVyx4Pitch &p) { return p.WithAccidental(); });
    return MainNote.WithAccidental();
}

bool TrecVyx4SymbolNote::PitchesIsSame(const TrecVyx4SymbolNote &Another) const
{
    // Comparing through GetPitches makes a single note equal to another whether or not its pitch
    // is also held in ChordNote. Duration and grace notes play no part.
    return Pitches_IsEqual(GetPitches(), Another.GetPitches());
}

bool TrecVyx4SymbolNote::CanIncreaseOctave() const
{
    if (IsDrum() || !Pitches_CanIncreaseOctave(GetPitches()))
        return false;
    // The grace group has a veto: if its pitches cannot move, the main pitches stay too.
    // IncreaseOctave asks this before it changes anything, so a refused move leaves the record
    // untouched.
    return !WithGrace() || Pitches_CanIncreaseOctave(GraceNote.Pitches);
}

bool TrecVyx4SymbolNote::CanDecreaseOctave() const
{
    if (IsDrum() || !Pitches_CanDecreaseOctave(GetPitches()))
        return false;
    return !WithGrace() || Pitches_CanDecreaseOctave(GraceNote.Pitches);
}

// The main pitch and the chord pitches move together, so that the main note (whose low
// octave dots a chord draws) never disagrees with pitch 0.
bool TrecVyx4SymbolNote::IncreaseOctave()
{
    if (!CanIncreaseOctave())
        return false;
    if (IsChord()) {
        Pitches_IncreaseOctave(ChordNote.Pitches);
        MainNote.SetPitch(ChordNote.Pitches.front());
    } else {
        Octave_Increase(MainNote.MusicNote.Pitch.Octave);
        // A single note may hold its pitch in ChordNote as well, and that copy has to follow. An
        // empty list stays empty.
        if (ChordNote.Pitches.size() == 1)
            ChordNote.Pitches.front() = GetMainNotePitch();
    }
    Pitches_IncreaseOctave(GraceNote.Pitches);
    return true;
}

bool TrecVyx4SymbolNote::DecreaseOctave()
{
    if (!CanDecreaseOctave())
        return false;
    if (IsChord()) {
        Pitches_DecreaseOctave(ChordNote.Pitches);
        MainNote.SetPitch(ChordNote.Pitches.front());
    } else {
        Octave_Decrease(MainNote.MusicNote.Pitch.Octave);
        if (ChordNote.Pitches.size() == 1)
            ChordNote.Pitches.front() = GetMainNotePitch();
    }
    Pitches_DecreaseOctave(GraceNote.Pitches);
    return true;
}

void TrecVyx4SymbolNote::RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &AArray)
{
    // The spacing is kept in two places, and both are written here. The AutoSet methods and
    // ZoomRightLineSpacing below change only the copy in the main note.
    MainNote.Options.RightLineSpacingCoefArray = AArray;
    ControlOptions.AWCoef.RightLineSpacingCoefArray = AArray;
}

void TrecVyx4SymbolNote::AutoSetRightLineSpacing(float AAWCoef)
{
    const int32_t n = MainNote.GetRightLineCount();
    if (n > 0)
        RightLineSpacingCoefArray_MakeEven(n, MainNote.Options.RightLineSpacingCoefArray, AAWCoef);
}

void TrecVyx4SymbolNote::AutoSetRightDotSpacing(float AAWCoef)
{
    // Half the advance width, growing only slowly beyond the default position.
    const float h = AAWCoef * 0.5f;
    const float d = DocOptions().RightDot_DefaultPosCoef.X;
    // Up to the default d the dot follows h directly, beyond it only a fifth of the excess counts.
    // If d were 0.6, a coefficient of 1.0 would give 0.5, and 2.0 would give h = 1.0 and so 0.6 +
    // 0.4 * 0.2 = 0.68. Both branches meet at d, so the dot does not jump.
    MainNote.Options.RightLineSpacingCoefArray[0] = h < d ? h : d + (h - d) * 0.2f;
}

void TrecVyx4SymbolNote::ZoomRightLineSpacing(float AFactor)
{
    for (float &c : MainNote.Options.RightLineSpacingCoefArray)
        c *= AFactor;
}

// ---------------------------------------------------------------------------------
// Geometry

void TrecVyx4SymbolNote::GetChordPureNote(int32_t AIndex, bool bNoDots, bool bChordSubStyle, bool bNoLowDots,
                                          bool bNoHighDots, bool bNoUnderlines, TrecVyx4PureNote &APureNote) const
{
    // An index outside the chord list falls back to the main pitch, so a single note with an empty
    // list can be asked for as well.
    TrecVyx4Pitch pitch = GetMainNotePitch();
    if (AIndex >= 0 && size_t(AIndex) < ChordNote.Pitches.size())
        pitch = ChordNote.Pitches[size_t(AIndex)];
    TVyx4Duration d = GetDuration() == sdNone ? sd4th : GetDuration();
    if (bNoDots)
        Duration_RemoveDots(d);
    if (bNoUnderlines)
        Duration_RemoveUnderlines(d);
    // Clearing the octave removes its dots from the drawing only; pitch is a local copy and the
    // record keeps its octave.
    if ((bNoLowDots && pitch.Octave < 0) || (bNoHighDots && pitch.Octave > 0))
        pitch.Octave = 0;
    APureNote.MusicNote.Initialize(pitch, d);
    APureNote.Options = MainNote.Options;
    if (bChordSubStyle)
        APureNote.SetSubStyle(DocOptions().Param_Chord.NoteSubStyle);
}

void TrecVyx4SymbolNote::GetGracePureNote(int32_t AIndex, TrecVyx4PureNote &APureNote) const
{
    TrecVyx4Pitch pitch;
    if (AIndex >= 0 && size_t(AIndex) < GraceNote.Pitches.size())
        pitch = GraceNote.Pitches[size_t(AIndex)];
    APureNote.Initialize(pitch, GraceNote.Options.b8th ? sd8th : sd16th);
    APureNote.SetStyleIndex(TrecVyx4NoteStyleIndex::Create(GetMainStyle(), nssGrace));
}

float TrecVyx4SymbolNote::GetChordNotePosY(int32_t AIndex, bool bChordStyle) const
{
    const std::vector<float> &c = ChordNote.Options.NoteSpacingCoefArray;
    // Pitch i needs the first i coefficients, so an index equal to the array's size is still
    // valid. Pitch 0 stands on the reference line itself.
    if (!IsChord() || AIndex <= 0 || size_t(AIndex) > c.size())
        return 0.0f;
    float sum = 0.0f;
    for (int32_t i = 0; i < AIndex; ++i)
        sum += c[size_t(i)];
    const float h = (bChordStyle ? GetNoteStylePtr_Chord() : GetNoteStylePtr_Main())->GetDigitHeight();
    // Y points down, so a higher pitch gets a negative value. With coefficients 1.2 and 1.1 and a
    // digit height of 4 mm, pitch 2 stands at -(2.3 * 4) = -9.2 mm.
    return -sum * h;
}

float TrecVyx4SymbolNote::GetNoteLeft() const
{
    if (!IsChord())
        return MainNote.GetLeft();
    const TrecVyx4PureNoteStyle &chord = *GetNoteStylePtr_Chord();
    // One accidental on any pitch moves the left edge of the whole chord outwards. Without one,
    // the edge is half a digit width left of the reference point.
    if (WithAccidental()) {
        TGPPointF acc;
        MainNote.GetAccidentalPos(acc);
        return acc.X - chord.GetAccidentalWidth();
    }
    return -chord.GetDigitWidth() / 2.0f;
}

float TrecVyx4SymbolNote::GetNoteRight() const
{
    if (!IsChord())
        return MainNote.GetRight();
    TrecVyx4PureNote p0;
    // Pitch 0 is built with its dots, since it stands for the right-hand marks of the whole chord.
    GetChordPureNote(0, false, true, false, false, false, p0);
    return p0.GetRight();
}

void TrecVyx4SymbolNote::GetBounds_Chord(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ARect,
                                         bool bChordStyle) const
{
    ARect = TGPRectF();
    if (!IsChord())
        return;
    TrecVyx4PureNote p;
    GetChordPureNote(0, false, bChordStyle, false, false, false, p);
    p.GetBounds(bNoAccidental, false, ARect);
    for (int32_t i = 1; i < int32_t(ChordNote.Pitches.size()); ++i) {
        // The upper pitches leave out duration dots and underlines, which are measured once with
        // pitch 0. Their own octave dots still count.
        GetChordPureNote(i, true, bChordStyle, false, false, true, p);
        TGPRectF r;
        p.GetBounds(bNoAccidental, false, r);
        r.Y += GetChordNotePosY(i, bChordStyle);
        ARect = GPRect_Union(ARect, r);
    }
    // Sets the right edge to half a digit width right of the reference point and keeps the left
    // one. With X = -3 and a digit width of 4, the width is 2 + 3 = 5, which ends at 2.
    if (bRightAtDigit)
        ARect.Width = GetNoteStylePtr_Chord()->GetDigitWidth() / 2.0f - ARect.X;
}

void TrecVyx4SymbolNote::GetBounds_MainAndChord(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ARect,
                                                bool bChordStyle) const
{
    if (IsChord())
        GetBounds_Chord(bNoAccidental, bRightAtDigit, ARect, bChordStyle);
    else
        MainNote.GetBounds(bNoAccidental, bRightAtDigit, ARect);
}

void TrecVyx4SymbolNote::GetBounds(TGPRectF &ARect) const
{
    GetBounds_MainAndChord(false, false, ARect, true);
    if (!WithGrace())
        return;
    float width = 0.0f;
    TGPRectF grace;
    GetBounds_Grace(width, false, grace);
    ARect = GPRect_Union(ARect, grace);
}

void TrecVyx4SymbolNote::GetBounds_Grace(float &ATotalWidth, bool bUnplaced, TGPRectF &ARect) const
{
    ATotalWidth = 0.0f;
    ARect = TGPRectF();
    if (!WithGrace())
        return;
    // Note k stands right of note 0 by the widths of notes 1 to k, as the group is drawn.
    float x = 0.0f;
    for (int32_t k = 0; k < int32_t(GraceNote.Pitches.size()); ++k) {
        TrecVyx4PureNote g;
        GetGracePureNote(k, g);
        if (k > 0)
            x += g.GetWidth();
        TGPRectF r;
        g.GetBounds(false, false, r);
        r.X += x;
        ARect = k == 0 ? r : GPRect_Union(ARect, r);
    }
    // This is the distance from note 0 to the last note. Widths of 2, 2.5 and 3 place the notes at
    // 0, 2.5 and 5.5, and the result is 5.5.
    ATotalWidth = x;
    if (!bUnplaced)
        ARect = GPRect_Offset(ARect, GetGracePos());
}

TGPPointF TrecVyx4SymbolNote::GetGracePos() const
{
    const TrecVyx4PureNoteStyle &S = *GetNoteStylePtr_Main();
    const float W = S.GetDigitWidth(), H = S.GetDigitHeight();
    float width = 0.0f;
    TGPRectF r;
    // The bounds must be asked for unplaced: the placed ones call GetGracePos, and the two methods
    // would call each other without end.
    GetBounds_Grace(width, true, r);
    const TGPPointF gap = GraceNote.Options.GapCoef;
    // The group's own bounds are subtracted so that its edge, not its reference point, keeps the
    // gap. With the note's left edge at -2, W = 2, a gap of 0.25 and a group ending at 5, x is -2
    // - 0.5 - 5 = -7.5, and the group ends at -2.5.
    const float x = GraceNote.Options.bRight ? GetNoteRight() + W * gap.X - r.X
                                             : GetNoteLeft() - W * gap.X - r.GetRight();
    return TGPPointF(x, -(H + H * gap.Y));
}

void TrecVyx4SymbolNote::AutoSetChordNoteSpacingArray()
{
    std::vector<float> &c = ChordNote.Options.NoteSpacingCoefArray;
    c.clear();
    const int32_t n = int32_t(ChordNote.Pitches.size());
    if (n < 2)
        return;
    const TrecVyx4DocOptionsParam_Chord_NoteSpacing &sp = DocOptions().Param_Chord.NoteSpacing;
    // The fixed coefficient fills one entry for each pair of neighbours. In gap mode the loop
    // below replaces them all.
    c.assign(size_t(n - 1), sp.SpacingCoef_NonGapMode);
    if (!sp.bGapMode)
        return;
    // The gap between the glyphs, each at its own reference line, in chord digit heights.
    const float h = GetNoteStylePtr_Chord()->GetDigitHeight();
    for (int32_t i = 0; i + 1 < n; ++i) {
        TrecVyx4PureNote lower, upper;
        GetChordPureNote(i, true, true, false, false, true, lower);
        GetChordPureNote(i + 1, true, true, false, false, true, upper);
        TGPRectF top;
        lower.GetBounds(true, false, top);
        // If the lower glyph's top is at -4.5, the upper one's bottom at 0.5, h is 4 and the gap
        // coefficient 0.1, the result is 5 / 4 + 0.1 = 1.35. The upper note then stands at -5.4
        // with its bottom at -4.9, which leaves 0.4 or 0.1 digit heights free.
        c[size_t(i)] = (upper.GetBottom() - top.Y) / h + sp.SpacingCoef_GapMode;
    }
}

void TrecVyx4SymbolNote::AutoSetChordNoteExtraOffsetYForCommonRightDuration()
{
    float &offset = ChordNote.Options.ExtraOffsetYForCommonRightDuration;
    offset = 0.0f;
    if (!IsChord() || !MainNote.WithRightDuration())
        return;
    const TrecVyx4PureNoteStyle &S = *GetNoteStylePtr_Chord();
    const float H = S.GetDigitHeight();
    // D is the height from the reference line of pitch 0 to the top of the highest digit, and E
    // the height at which a single note has its mark. With H = 4 and the top pitch at -5, D is 9
    // and E for lines is 2, so the offset 4.5 - 2 = 2.5 brings the lines to the middle of the
    // stack.
    const float D = H - GetChordNotePosY(int32_t(ChordNote.Pitches.size()) - 1, true);
    const float E = MainNote.WithRightDot() ? -S.GetRightDotPos().Y : H / 2.0f;
    switch (DocOptions().Param_Chord.GetChordRightDurationStyle()) {
    case crdsAllCommon_AllMiddle:
        offset = D / 2.0f - E;
        break;
    case crdsLineCommon_DotNoCommon:
        // In this style only lines are centred on the stack; a dot keeps an offset of 0.
        offset = MainNote.WithRightLine() ? D / 2.0f - E : 0.0f;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------
// Text

QString DataToText_NotePitches(const TrecVyx4SymbolNote &ANote)
{
    if (ANote.IsChord())
        return DataToText_ChordPitches(ANote.ChordNote.Pitches);
    // Read from the main note, which holds the valid pitch even when the chord list is empty.
    return ANote.GetMainNotePitch().ToABCText();
}

QString DataToText_NoteGracePitches(const TrecVyx4SymbolNote &ANote)
{
    if (!ANote.WithGrace())
        return QString();
    if (ANote.GraceNote.Options.bRight)
        return QStringLiteral("{;") + Pitches_ToABCText(ANote.GraceNote.Pitches) + u'}';
    return DataToText_GracePitches(ANote.GraceNote.Pitches);
}

QString TrecVyx4SymbolNote::ToABCText() const
{
    return DataToText_NoteGracePitches(*this) + DataToText_NotePitches(*this) + Duration_ToABCText(GetDuration())
           + ControlOptions.ToABCText();
}
