// The note symbol's record: a single note, a rest, a drum stroke or a chord of stacked
// pitches, with an optional grace group before or after it, the note's control options
// and the spacing and style of its glyphs; its record operations and geometry in
// symbol-local millimetres (reference point at the middle of the main digit's bottom
// edge, Y downwards).
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Basic.PureNote.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TrecVyx4ChordNoteOptions
{
    // Vertical distance from chord pitch i to pitch i+1, in digit heights of the chord
    // style.
    std::vector<float> NoteSpacingCoefArray;
    bool bUseCommonRightDuration = true;
    float ExtraOffsetYForCommonRightDuration = 10.0f; // mm

    friend bool operator==(const TrecVyx4ChordNoteOptions &, const TrecVyx4ChordNoteOptions &) = default;
};

struct TrecVyx4ChordNote
{
    TVyx4Pitches Pitches; // more than one: a chord; a single note keeps its pitch here too (or none)
    TrecVyx4ChordNoteOptions Options;
};

struct TrecVyx4GraceNoteOptions
{
    TGPPointF GapCoef;   // gap to the main note in digit widths, lift in digit heights
    bool bRight = false; // the group follows the main note
    bool b8th = false;   // drawn as eighths (one underline), else as sixteenths

    friend bool operator==(const TrecVyx4GraceNoteOptions &, const TrecVyx4GraceNoteOptions &) = default;
};

struct TrecVyx4GraceNote
{
    TVyx4Pitches Pitches; // in playing order
    TrecVyx4GraceNoteOptions Options;
};

struct TVyx4NoteOptions
{
    bool bUnderlineConnection = false; // joined to the next note's underline (set by beaming)

    friend bool operator==(const TVyx4NoteOptions &, const TVyx4NoteOptions &) = default;
};

struct TrecVyx4SymbolNote
{
    TrecVyx4PureNote MainNote; // for a chord its first (lowest once sorted) pitch
    TrecVyx4ChordNote ChordNote;
    TrecVyx4GraceNote GraceNote;
    TrecVyx4SymbolControlOptions ControlOptions;
    TVyx4NoteOptions Options;

    void SetToDefault();
    void SetDigit(TVyx4Digit ADigit) { MainNote.MusicNote.Pitch.Digit = ADigit; }
    // Resets the right-hand spacing to the default of the new duration's kind; a chord
    // also places its common right-hand marks anew.
    void SetDuration(TVyx4Duration ADuration);
    void SetMainStyle(TVyx4NoteMainStyle AMainStyle) { MainNote.SetMainStyle(AMainStyle); }
    void SetSubStyle(TVyx4NoteSubStyle ASubStyle) { MainNote.SetSubStyle(ASubStyle); }
    void SetNoteStyleIndex(const TrecVyx4NoteStyleIndex &AIndex) { MainNote.SetStyleIndex(AIndex); }
    // The main pitch; a note that is no chord keeps it as its one chord pitch too.
    void SetMainNotePitch(const TrecVyx4Pitch &APitch);
    // Only the main note's pitch.
    void SetMainNotePitch(TVyx4Digit ADigit, TVyx4Accidental AAccidental, TVyx4Octave AOctave);
    // A non-empty list replaces the chord, then CheckChord.
    void SetPitches_Main(const TVyx4Pitches &APitches, bool bSort);
    // A chord is sorted (when asked), takes pitch 0 as its main pitch and gets its spacing
    // and common right-mark offset; a single pitch becomes the main pitch.
    void CheckChord(bool bSort);
    // Grace notes before the note with default options.
    void SetGrace(const TVyx4Pitches &APitches);

    TVyx4Duration GetDuration() const { return MainNote.GetDuration(); }
    TVyx4Digit GetDigit() const { return MainNote.MusicNote.Pitch.Digit; }
    const TrecVyx4Pitch &GetMainNotePitch() const { return MainNote.MusicNote.Pitch; }
    // The chord's pitches, or the main pitch alone.
    TVyx4Pitches GetPitches() const;
    const TVyx4Pitches &GetGracePitches() const { return GraceNote.Pitches; }
    TVyx4NoteMainStyle GetMainStyle() const { return MainNote.GetMainStyle(); }
    bool IsChord() const { return ChordNote.Pitches.size() > 1; }
    bool IsDrum() const { return GetMainNotePitch().IsDrum(); }
    bool IsCharDrum() const { return GetMainNotePitch().IsCharDrum(); }
    bool IsRest() const { return GetDigit() == Digit0; }
    bool Is1To7() const { return GetDigit() >= Digit1 && GetDigit() <= Digit7; }
    bool Is0To7AndX() const { return GetDigit() <= DigitDrum; }
    bool IsRegular() const { return Is0To7AndX() && !IsChord(); }
    bool WithGrace() const { return !GraceNote.Pitches.empty(); }
    // A chord: any of its pitches; else the main note.
    bool WithAccidental() const;
    bool WithUnderline() const { return MainNote.WithUnderline(); }
    bool WithRightline() const { return MainNote.WithRightLine(); }
    bool WithRightDot() const { return MainNote.WithRightDot(); }
    bool PitchesIsSame(const TrecVyx4SymbolNote &Another) const;

    // Octave moves of all pitches and grace pitches together; never for drums.
    bool CanIncreaseOctave() const;
    bool CanDecreaseOctave() const;
    bool IncreaseOctave();
    bool DecreaseOctave();

    const TRightLineSpacingCoefArray &RightLineSpacing_GetCoefArray() const
    {
        return MainNote.Options.RightLineSpacingCoefArray;
    }
    // Into the main note and into the control options' locked spacing.
    void RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &AArray);
    // Right-hand spacing derived from an advance-width coefficient.
    void AutoSetRightLineSpacing(float AAWCoef);
    void AutoSetRightDotSpacing(float AAWCoef);
    void ZoomRightLineSpacing(float AFactor);

    // Geometry.
    PVyx4PureNoteStyle GetNoteStylePtr_Main() const { return MainNote.GetStylePtr(); }
    PVyx4PureNoteStyle GetNoteStylePtr_Chord() const { return GetPureNoteStylePtr_Chord(GetMainStyle()); }
    float GetNoteDigitHeight() const { return GetNoteStylePtr_Main()->GetDigitHeight(); }
    // Chord pitch i as a pure note with the main duration (a quarter for none), the main
    // spacing and style, optionally without dots, underlines, low or high octave dots, and
    // in the chord sub style.
    void GetChordPureNote(int32_t AIndex, bool bNoDots, bool bChordSubStyle, bool bNoLowDots, bool bNoHighDots,
                          bool bNoUnderlines, TrecVyx4PureNote &APureNote) const;
    void GetGracePureNote(int32_t AIndex, TrecVyx4PureNote &APureNote) const;
    // The reference line of chord pitch i above pitch 0 (negative upwards); 0 for a
    // single note.
    float GetChordNotePosY(int32_t AIndex, bool bChordStyle) const;
    float GetNoteLeft() const;
    float GetNoteRight() const;
    void GetBounds(TGPRectF &ARect) const;
    void GetBounds_Chord(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ARect, bool bChordStyle) const;
    void GetBounds_MainAndChord(bool bNoAccidental, bool bRightAtDigit, TGPRectF &ARect, bool bChordStyle) const;
    void GetBounds_MainAndChord_Basic(TGPRectF &ARect) const { GetBounds_MainAndChord(true, true, ARect, true); }
    void GetBounds_Grace(float &ATotalWidth, bool bUnplaced, TGPRectF &ARect) const;
    TGPPointF GetGracePos() const;
    // Underline AIndex of the main duration (all zero without it); a single drum-character
    // note's underlines span the character.
    void GetBounds_Underline(int32_t AIndex, TGPRectF &ARect) const;
    void AutoSetChordNoteSpacingArray();
    void AutoSetChordNoteExtraOffsetYForCommonRightDuration();

    // The note token without arc marks and articulations (which the record does not
    // hold): grace notes, pitches, duration suffix and control options.
    QString ToABCText() const;
};

// The chord text of a chord's pitches, else the main pitch's text.
QString DataToText_NotePitches(const TrecVyx4SymbolNote &ANote);
// The grace group as the note token writes it: "{...}" before the note, "{;...}" for a
// group that follows it, empty without grace notes.
QString DataToText_NoteGracePitches(const TrecVyx4SymbolNote &ANote);
