/*
 * Turns a note record into filled paths, one per glyph slot, and manages the spacing of the marks
 * to its right. BuildElements decides from the hide level and auto beaming which slots to leave
 * out, then calls CreatePath_SymbolNote, which picks the single-note or the chord builder and adds
 * the grace group last. The builders work around an origin with y growing downwards, and pieces
 * are translated into place afterwards. The two AtPoint functions fill a temporary record and
 * reuse the same builders.
 */
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <cmath>

namespace {

bool Skips(uint8_t ASkipSlots, TVyx4PureNotePathSlot ASlot) { return (ASkipSlots & PureNoteSlotBit(ASlot)) != 0; }

// Adds a pure note's slots, joined, to APath (made when still null).
void AddJoined(IGPGraphicsPath &APath, const TVyx4PureNotePathes &AGlyph)
{
    IGPGraphicsPath joined;
    Pathes_Join(AGlyph, joined);
    if (TQvGDIPlusPath::PathIsEmpty(joined))
        return;
    if (!APath)
        APath = GpPath::create();
    TQvGDIPlusPath::PathAdd(APath, joined, false, true);
}

// Grows the rectangle by D on every side about the same centre; a negative D shrinks it. A box of
// 5 by 6 with D = 0.5 becomes 6 by 7.
TGPRectF Inflate(const TGPRectF &R, float D) { return TGPRectF(R.X - D, R.Y - D, R.Width + 2 * D, R.Height + 2 * D); }

// Extra lift of a grace arc over an even group whose middle pitch sits low, in normal
// digit heights, by octave -3, -2, -1.
float GraceArcLowOctaveExtra(TVyx4Octave AOctave)
{
    switch (AOctave) {
    case -3:
        return 0.5f;
    case -2:
        return 0.33f;
    case -1:
        return 0.1f;
    default:
        return 0.0f;
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Record geometry that needs the music font

void TrecVyx4SymbolNote::GetBounds_Underline(int32_t AIndex, TGPRectF &ARect) const
{
    MainNote.GetBounds_Underline(AIndex, ARect);
    // A chord, any other kind of note and an index that yields an empty bar keep the plain result.
    if (IsChord() || !IsCharDrum() || GPRect_IsEmptyArea(ARect))
        return;
    IGPGraphicsPath unused;
    TGPRectF text;
    MusicFont_GetTextPath_AtPos(fuDrumPitch, QString(QChar(GetMainNotePitch().DrumPitch.DrumChar)),
                                TGPPointF(0.0f, 0.0f), unused, true, text, rpMiddleBottom);
    // Only the horizontal extent follows the measured letter; the height and vertical position
    // stay those of the normal underline, so stacked underlines keep their spacing.
    ARect.X = text.X;
    ARect.Width = text.Width;
}

// ---------------------------------------------------------------------------------
// The symbol

TVyx4Duration TVyx4SymbolNote::GetDuration() const
{
    const TVyx4Duration d = SymbolRec.GetDuration();
    return d == sdNone ? sd4th : d;
}

void TVyx4SymbolNote::CalcBounds(TGPRectF &ABounds)
{
    SymbolRec.GetBounds(ABounds);
    CalcInfo.Bounds_Self.Layout = ABounds;
    CalcInfo.Update_Bounds_Total(false, false);
}

void TVyx4SymbolNote::BuildElements()
{
    const TVyx4SymbolHideLevel level = HideLevel();
    const bool bAutoBeam = DocOptions().bAutoBeam;
    uint8_t flags = 0;
    // Inside an attach branch the hide level removes slots outright, and auto beaming removes the
    // underlines at every level. Outside it, the underlines are the only slot that can be left out
    // here.
    if (bWithinAttachBranch) {
        flags = HideLevel_GetNoteSlotMask(level);
        if (bAutoBeam)
            flags |= PureNoteSlotBit(pnpsUnderlines);
    } else if (bAutoBeam && !HideLevel_HidesUnderlines(level))
        // The beams are drawn by the score; underlines the level fades stay here so that
        // they can be drawn faded.
        flags |= PureNoteSlotBit(pnpsUnderlines);

    TVyx4PureNotePathes glyph;
    CreatePath_SymbolNote(GetDestGraphics(), SymbolRec, flags, glyph, !bWithinAttachBranchAndForceSubStyle,
                          DocOptions().Param_MainDigit.IsScript());
    // Empty slots are added too, so an element's index equals its slot number.
    for (IGPGraphicsPath &p : glyph)
        AddElement_FillPath(std::move(p));
}

void TVyx4SymbolNote::SetDigit(TVyx4Digit AValue)
{
    SymbolRec.SetDigit(AValue);
    SetNeedUpdate(true);
}

void TVyx4SymbolNote::SetDuration(TVyx4Duration AValue)
{
    SymbolRec.SetDuration(AValue);
    SetNeedUpdate(true);
}

TGPRectF TVyx4SymbolNote::BasicBounds() const
{
    TGPRectF r;
    SymbolRec.GetBounds_MainAndChord_Basic(r);
    return r;
}

void TVyx4SymbolNote::SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue)
{
    SymbolRec.RightLineSpacing_SetCoefArray(AValue);
    // The coefficients place right dots as well as right lines. Never clear the flag: an
    // update asked for by another change must not be dropped.
    if (SymbolRec.MainNote.WithRightDuration())
        SetNeedUpdate(true);
}

bool TVyx4SymbolNote::PitchesIsSame(const TVyx4SymbolNote *Another) const
{
    return Another && SymbolRec.PitchesIsSame(Another->SymbolRec);
}

TGPRectF TVyx4SymbolNote::GetRightlineRect(int32_t RightlineIndex) const
{
    TGPRectF r;
    SymbolRec.MainNote.GetBounds_RightLine(RightlineIndex, r);
    return r;
}

float TVyx4SymbolNote::GetRighlineSpacing(int32_t RightlineIndex) const
{
    const TRightLineSpacingCoefArray &c = RightLineSpacingCoefArray();
    if (RightlineIndex < 0 || RightlineIndex >= int32_t(c.size()))
        return 0.0f;
    return c[size_t(RightlineIndex)] * DigitSize().Width;
}

bool TVyx4SymbolNote::GetDefaultAWCoef(float &AValue) const
{
    // Takes the record's duration, not GetDuration(), so sdNone is passed on without being turned
    // into a quarter.
    AValue = DocOptions().Param_HorzSpacing_AW.GetAWCoef(Duration_ToDV(SymbolRec.GetDuration()));
    return true;
}

void TVyx4SymbolNote::ApplyLockedRightLineSpacing()
{
    const TrecVyx4SymbolControlOptions_AWCoef &aw = SymbolRec.ControlOptions.AWCoef;
    if (aw.RightLineSpacingCoefIsLocked())
        SymbolRec.MainNote.Options.RightLineSpacingCoefArray = aw.RightLineSpacingCoefArray;
}

bool TVyx4SymbolNote::RespaceRightMarks(float AZoomFactor)
{
    // A nonzero factor is applied even to locked spacing; the lock is tested only on the automatic
    // path below. Right lines are scaled by the factor, while dots are set again from AWCoef()
    // whatever its size. The result is false when nothing was respaced.
    if (AZoomFactor != 0.0f) {
        if (SymbolRec.WithRightline())
            SymbolRec.ZoomRightLineSpacing(AZoomFactor);
        else if (SymbolRec.WithRightDot())
            SymbolRec.AutoSetRightDotSpacing(AWCoef());
        else
            return false;
        return true;
    }
    if (SymbolRec.ControlOptions.RightLineSpacingCoefIsLocked())
        return false;
    if (SymbolRec.WithRightline())
        SymbolRec.AutoSetRightLineSpacing(AWCoef());
    else if (SymbolRec.WithRightDot())
        SymbolRec.AutoSetRightDotSpacing(AWCoef());
    else
        return false;
    return true;
}

TVyx4SymbolNotePtr SymbolNote_CreateFromRec(const TrecVyx4SymbolNote &ARec)
{
    auto note = std::make_unique<TVyx4SymbolNote>();
    note->Init(ARec);
    note->Update(true);
    return note;
}

TVyx4SymbolNotePtr SymbolNote_CreateFromPitch(const TrecVyx4Pitch &APitch)
{
    TrecVyx4SymbolNote rec;
    rec.SetToDefault();
    rec.SetMainNotePitch(APitch);
    return SymbolNote_CreateFromRec(rec);
}

// ---------------------------------------------------------------------------------
// Glyph builders

bool SymbolNote_UsesCommonRightDuration(const TrecVyx4SymbolNote &ANote)
{
    switch (DocOptions().Param_Chord.GetChordRightDurationStyle()) {
    case crdsAllNoCommon:
        return false;
    case crdsLineCommon_DotNoCommon:
        // With this setting a chord shares its marks only if it has right lines; dots stay with
        // each pitch.
        return ANote.WithRightline();
    default:
        return true;
    }
}

void CreatePath_SymbolNote(const IGPGraphics &g, const TrecVyx4SymbolNote &ANote, uint8_t ASkipSlots,
                           TVyx4PureNotePathes &APathes, bool bForceChordSubStyle, bool bScript)
{
    APathes.fill(nullptr);
    if (ANote.IsChord()) {
        // A copy, because the sub style is forced for this drawing only; the caller's record, and
        // the grace group built from it below, keep their own style.
        TrecVyx4SymbolNote chord = ANote;
        if (bForceChordSubStyle)
            chord.SetSubStyle(DocOptions().Param_Chord.NoteSubStyle);
        CreatePath_NoteAndChord(g, chord, ASkipSlots, APathes);
    } else
        PureNote_CreatePathes(g, ANote.MainNote, ASkipSlots, APathes, bScript);
    // Comes last because CreatePath_NoteAndChord clears every slot on entry and would drop a grace
    // path stored earlier.
    if (ANote.WithGrace() && !Skips(ASkipSlots, pnpsGrace)) {
        IGPGraphicsPath grace;
        CreatePath_Grace(g, ANote, false, grace);
        APathes[pnpsGrace] = grace;
    }
}

void CreatePath_NoteAndChord(const IGPGraphics &g, const TrecVyx4SymbolNote &ANote, uint8_t ASkipSlots,
                             TVyx4PureNotePathes &APathes)
{
    APathes.fill(nullptr);
    const bool bCommon = SymbolNote_UsesCommonRightDuration(ANote);
    const int32_t count = std::max<int32_t>(1, int32_t(ANote.ChordNote.Pitches.size()));
    TVyx4PureNotePathes glyph;
    TrecVyx4PureNote p;

    if (!Skips(ASkipSlots, pnpsDigit)) {
        IGPGraphicsPath digits;
        // The lowest pitch's low dots go under the common underlines (slot 2).
        ANote.GetChordPureNote(0, bCommon, false, true, false, true, p);
        // Built with no slots skipped and then joined, so whatever a pitch's glyph draws lands in
        // the digit slot and is skipped or faded together with the digits.
        PureNote_CreatePathes(g, p, 0, glyph, false);
        AddJoined(digits, glyph);
        for (int32_t i = 1; i < count; ++i) {
            ANote.GetChordPureNote(i, bCommon, false, false, false, true, p);
            PureNote_CreatePathes(g, p, 0, glyph, false);
            // Each further pitch is built at the origin and then moved to its height in the stack;
            // pitch 0 stays where it was built.
            Pathes_Translate(glyph, TGPPointF(0.0f, ANote.GetChordNotePosY(i, false)));
            AddJoined(digits, glyph);
        }
        APathes[pnpsDigit] = digits;
    }
    const TrecVyx4PureNote &main = ANote.MainNote;
    const int32_t underlines = main.GetUnderlineCount();
    if (!Skips(ASkipSlots, pnpsUnderlines) && underlines > 0) {
        IGPGraphicsPath lines = GpPath::create();
        for (int32_t i = 0; i < underlines; ++i) {
            TGPRectF r;
            ANote.GetBounds_Underline(i, r);
            lines->addRectangle(r);
        }
        APathes[pnpsUnderlines] = lines;
    }
    const int32_t lowDots = main.GetOctaveDotLowCount();
    if (!Skips(ASkipSlots, pnpsOctaveDots) && lowDots > 0) {
        IGPGraphicsPath dots = GpPath::create();
        for (int32_t i = 0; i < lowDots; ++i)
            dots->addEllipse(main.GetStylePtr()->GetBounds_OctaveDotLow(i, underlines));
        APathes[pnpsOctaveDots] = dots;
    }
    if (bCommon && main.WithRightDuration() && !Skips(ASkipSlots, pnpsRightDots)) {
        // Pitch 0 is fetched again with its own right marks, which the digit pass left out; the
        // mask below then removes the rest of its glyph.
        ANote.GetChordPureNote(0, false, false, false, false, false, p);
        const uint8_t onlyRightMarks = PureNoteSlotBit(pnpsDigit) | PureNoteSlotBit(pnpsAccidental) |
                                       PureNoteSlotBit(pnpsOctaveDots) | PureNoteSlotBit(pnpsUnderlines);
        PureNote_CreatePathes(g, p, onlyRightMarks, glyph, false);
        Pathes_Translate(glyph, TGPPointF(0.0f, -ANote.ChordNote.Options.ExtraOffsetYForCommonRightDuration));
        IGPGraphicsPath marks;
        AddJoined(marks, glyph);
        // Dots and lines share this slot in a chord: the right-line slot stays null, and skipping
        // only that slot does not remove the lines.
        APathes[pnpsRightDots] = marks;
    }
}

void CreatePath_Grace(const IGPGraphics &g, const TrecVyx4SymbolNote &ANote, bool bUnplaced, IGPGraphicsPath &APath)
{
    APath = nullptr;
    const int32_t n = int32_t(ANote.GraceNote.Pitches.size());
    if (n <= 0)
        return;
    APath = GpPath::create();
    TrecVyx4PureNote first;
    ANote.GetGracePureNote(0, first);
    const TrecVyx4PureNoteStyle &S = *first.GetStylePtr();

    // The notes side by side, each moved right by the widths of the ones after the first.
    float x = 0.0f;
    TVyx4PureNotePathes glyph;
    for (int32_t i = 0; i < n; ++i) {
        TrecVyx4PureNote note;
        ANote.GetGracePureNote(i, note);
        PureNote_CreatePathes(g, note, PureNoteSlotBit(pnpsUnderlines), glyph, false);
        Pathes_Translate(glyph, TGPPointF(x, 0.0f));
        AddJoined(APath, glyph);
        if (i + 1 < n) {
            TrecVyx4PureNote next;
            ANote.GetGracePureNote(i + 1, next);
            // Adds the width of the next note, not of this one, so x ends as the distance from the
            // first note to the last. Widths of 3, 2 and 2 place the notes at 0, 2 and 4.
            x += next.GetWidth();
        }
    }
    // One set of underlines spans the group.
    TGPRectF line;
    const int32_t underlines = first.GetUnderlineCount();
    for (int32_t i = 0; i < underlines; ++i) {
        line = S.GetBounds_Underline(i, 0);
        line.Width += x;
        APath->addRectangle(line);
    }
    // The arc from under the group's middle towards the note.
    const float half = line.Width / 2.0f;
    // The depth grows with the square root of the count: 0.3 digit heights for one note, 0.6 for
    // four.
    float height = std::sqrt(float(n)) * S.GetDigitHeight() * 0.3f;
    const float thickness = S.GetUnderLineHeight();
    TGPPointF anchor(half - S.GetUnderLineWidth() / 2.0f, 0.0f);
    // With an even count the middle falls between two notes, so the arc starts below the
    // underlines, and the octave of the note just right of the middle (index 2 of 4) can add
    // depth. An odd count starts below the middle note itself, index 1 of 3.
    if (n % 2 == 0) {
        anchor.Y = first.GetUnderlineBottom();
        height += DigitCoefY_ToSize(GraceArcLowOctaveExtra(ANote.GraceNote.Pitches[size_t(n / 2)].Octave));
    } else {
        TrecVyx4PureNote middle;
        ANote.GetGracePureNote(n / 2, middle);
        anchor.Y = middle.GetBottom();
    }
    // Leaves a gap of 0.8 line thicknesses, so the arc does not touch what is above it.
    anchor.Y += 0.8f * thickness;
    IGPGraphicsPath arc;
    CreatePath_GraceArc(g, anchor, ANote.GraceNote.Options.bRight, arc, thickness, height, half);
    TQvGDIPlusPath::PathAdd(APath, arc, false, true);
    if (!bUnplaced)
        TQvGDIPlusPath::PathTranslate(APath, ANote.GetGracePos());
}

void CreatePath_GraceArc(const IGPGraphics &g, const TGPPointF &AAnchor, bool bRight, IGPGraphicsPath &APath,
                         float AThickness, float AHeight, float AHalfWidth)
{
    (void)g;
    const float left = bRight ? AAnchor.X - 2.0f * AHalfWidth : AAnchor.X;
    // The anchor is the ellipse's left end, or its right end with bRight. For an anchor at (2, 4),
    // half width 3 and height 5 without bRight, the box is (2, -1, 6, 10) and the quarter runs
    // from the bottom at (5, 9) to the anchor.
    const TGPRectF ellipse(left, AAnchor.Y - AHeight, 2.0f * AHalfWidth, 2.0f * AHeight);
    const float start = bRight ? 0.0f : 90.0f;
    APath = GpPath::create();
    // Two quarter arcs, half a thickness outside and inside the ideal curve, bound the band. The
    // inner one is reversed so the outline runs out along one and back along the other before
    // closing. AHalfWidth and AHeight must exceed half of AThickness, or the inner box turns
    // negative.
    APath->addArc(Inflate(ellipse, AThickness / 2.0f), start, 90.0f);
    IGPGraphicsPath inner = GpPath::create();
    inner->addArc(Inflate(ellipse, -AThickness / 2.0f), start, 90.0f);
    TQvGDIPlusPath::Path_ReverseAndAddAndClose(APath, inner, true);
}

void CreatePath_Chord_AtPoint(const IGPGraphics &g, const TGPPointF &APoint, TGPRectF &ABounds,
                              TVyx4PureNotePathes &APathes, const TrecVyx4NoteStyleIndex &AStyleIndex,
                              const TVyx4Pitches &APitches)
{
    TrecVyx4SymbolNote rec;
    rec.SetToDefault();
    rec.SetNoteStyleIndex(AStyleIndex);
    rec.SetPitches_Main(APitches, false);
    CreatePath_NoteAndChord(g, rec, 0, APathes);
    Pathes_GetBounds(APathes, ABounds);
    // X aligns the measured left edge; Y is used as it is because the reference line is already at
    // 0. A left edge at -2 and a point at (10, 30) give a shift of (12, 30).
    const TGPPointF delta(APoint.X - ABounds.X, APoint.Y);
    Pathes_Translate(APathes, delta);
    ABounds.X += delta.X;
    ABounds.Y += delta.Y;
}

void CreatePath_Grace_AtPoint(const IGPGraphics &g, const TGPPointF &APoint, TGPRectF &ABounds,
                              IGPGraphicsPath &APath, TVyx4NoteMainStyle AMainStyle, bool bRight, bool b8th,
                              const TVyx4Pitches &AGracePitches)
{
    TrecVyx4SymbolNote rec;
    rec.SetToDefault();
    rec.SetMainStyle(AMainStyle);
    // This host note is not drawn: CreatePath_Grace adds only the grace pitches, their underlines
    // and the arc.
    rec.SetDigit(Digit1);
    rec.SetGrace(AGracePitches);
    rec.GraceNote.Options.bRight = bRight;
    rec.GraceNote.Options.b8th = b8th;
    CreatePath_Grace(g, rec, true, APath);
    // Without a path there are no bounds to ask for, so a zero box is used; it ends up at APoint
    // with no size.
    ABounds = TQvGDIPlusPath::PathIsEmpty(APath) ? TGPRectF(0.0f, 0.0f, 0.0f, 0.0f) : APath->getBounds();
    const TGPPointF delta(APoint.X - ABounds.X, APoint.Y);
    TQvGDIPlusPath::PathTranslate(APath, delta);
    ABounds.X += delta.X;
    ABounds.Y += delta.Y;
}
