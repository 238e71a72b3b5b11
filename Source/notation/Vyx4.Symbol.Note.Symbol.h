// The note symbol: draws its record as exactly seven elements, one per glyph slot
// (digit, accidental, octave dots, underlines, right dots, right lines, grace notes), so
// hide levels can fade each slot; and the glyph builders for notes, chords and grace
// groups that texts reuse.
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "notation/Vyx4.Basic.PureNote.Glyph.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Note.h"

#include <memory>

class TVyx4SymbolNote : public TVyx4SymbolKind<TrecVyx4SymbolNote, sbstNote>
{
public:
    TVyx4SymbolNote() = default;

    TrecVyx4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    // A note without duration marks counts as a quarter.
    TVyx4Duration GetDuration() const override;
    bool WithUnderline() const override { return SymbolRec.WithUnderline(); }
    bool WithRightline() const override { return SymbolRec.WithRightline(); }
    bool WithRightDot() const override { return SymbolRec.WithRightDot(); }
    bool WithLeftExtra() const override { return SymbolRec.WithAccidental() || SymbolRec.WithGrace(); }

    // ---- properties of the note. Writes that change the drawing ask for a rebuild.
    TVyx4Digit Digit() const { return SymbolRec.GetDigit(); }
    // Only the main note's digit.
    void SetDigit(TVyx4Digit AValue);
    TVyx4Duration Duration() const { return GetDuration(); }
    // Resets the right-hand spacing to the default of the new duration's kind.
    void SetDuration(TVyx4Duration AValue);
    int32_t UnderlineCount() const { return SymbolRec.MainNote.GetUnderlineCount(); }
    int32_t RightlineCount() const { return SymbolRec.MainNote.GetRightLineCount(); }
    int32_t RightDotCount() const { return SymbolRec.MainNote.GetRightDotCount(); }
    // The digit box of the note or chord (no accidental, no right-hand marks).
    TGPRectF BasicBounds() const;
    bool UnderlineConnectStatus() const { return SymbolRec.Options.bUnderlineConnection; }
    void SetUnderlineConnectStatus(bool AValue) { SymbolRec.Options.bUnderlineConnection = AValue; }
    TVyx4UnderlineConnectType UnderlineConnectType() const { return SymbolRec.ControlOptions.UnderlineConnectType; }
    void SetUnderlineConnectType(TVyx4UnderlineConnectType AValue)
    {
        SymbolRec.ControlOptions.UnderlineConnectType = AValue;
    }
    bool LockRightlineSpacingCoef() const { return SymbolRec.ControlOptions.RightLineSpacingCoefIsLocked(); }
    const TRightLineSpacingCoefArray &RightLineSpacingCoefArray() const
    {
        return SymbolRec.MainNote.Options.RightLineSpacingCoefArray;
    }
    // Into the main note and the control options' locked spacing; a note with right-hand
    // marks is rebuilt (an update already asked for is kept either way).
    void SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue);

    // ---- queries
    const TrecVyx4Pitch &GetMainNotePitch() const { return SymbolRec.GetMainNotePitch(); }
    // The chord's pitches, else the main pitch alone.
    TVyx4Pitches GetPitches() const { return SymbolRec.GetPitches(); }
    const TVyx4Pitches &GetGracePitches() const { return SymbolRec.GetGracePitches(); }
    bool IsChord() const { return SymbolRec.IsChord(); }
    bool IsDrum() const { return SymbolRec.IsDrum(); }
    bool IsRest() const { return SymbolRec.IsRest(); }
    bool IsDrumOrRest() const { return IsDrum() || IsRest(); }
    bool Is1To7() const { return SymbolRec.Is1To7(); }
    // A chord: any of its pitches.
    bool WithAccidental() const { return SymbolRec.WithAccidental(); }
    bool WithGrace() const { return SymbolRec.WithGrace(); }
    // The same pitches (false without another note).
    bool PitchesIsSame(const TVyx4SymbolNote *Another) const;
    // Right line RightlineIndex from the digit centre: in digit widths, in millimetres, its
    // bar; and the spacing before it in millimetres (0 for an index outside 0 to 6).
    float GetRighlineOffsetCoefX(int32_t RightlineIndex) const
    {
        return SymbolRec.MainNote.GetRightLinePosCoefX(RightlineIndex);
    }
    float GetRighlineOffsetX(int32_t RightlineIndex) const
    {
        return SymbolRec.MainNote.GetRightLinePosX(RightlineIndex);
    }
    TGPRectF GetRightlineRect(int32_t RightlineIndex) const;
    float GetRighlineSpacing(int32_t RightlineIndex) const;

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.SetNoteStyleIndex(AValue); }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.SetMainStyle(AValue); }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.SetSubStyle(AValue); }
    bool GetDefaultAWCoef(float &AValue) const override;
    void ApplyLockedRightLineSpacing() override;
    bool RespaceRightMarks(float AZoomFactor) override;
};

using TVyx4SymbolNotePtr = std::unique_ptr<TVyx4SymbolNote>;

// A note symbol of the record, built (forced update).
TVyx4SymbolNotePtr SymbolNote_CreateFromRec(const TrecVyx4SymbolNote &ARec);
TVyx4SymbolNotePtr SymbolNote_CreateFromPitch(const TrecVyx4Pitch &APitch);

// Whether a chord draws one common set of right dots and lines (the pitches then lose
// their own), by the document's chord setting.
bool SymbolNote_UsesCommonRightDuration(const TrecVyx4SymbolNote &ANote);

// The seven slots of the note; set bits of ASkipSlots leave slots out. With
// bForceChordSubStyle a chord is drawn in the document's chord sub style.
void CreatePath_SymbolNote(const IGPGraphics &g, const TrecVyx4SymbolNote &ANote, uint8_t ASkipSlots,
                           TVyx4PureNotePathes &APathes, bool bForceChordSubStyle, bool bScript);
// A chord: every pitch's glyph in the digit slot, the common underlines, the lowest
// pitch's low octave dots and, when common, one set of right marks in the right-dot slot.
void CreatePath_NoteAndChord(const IGPGraphics &g, const TrecVyx4SymbolNote &ANote, uint8_t ASkipSlots,
                             TVyx4PureNotePathes &APathes);
// The grace group with its underlines and arc; placed beside the note unless bUnplaced.
void CreatePath_Grace(const IGPGraphics &g, const TrecVyx4SymbolNote &ANote, bool bUnplaced, IGPGraphicsPath &APath);
// A quarter-ellipse band of thickness AThickness from the anchor, AHalfWidth sideways
// (towards the note: right, or left with bRight) and AHeight down.
void CreatePath_GraceArc(const IGPGraphics &g, const TGPPointF &AAnchor, bool bRight, IGPGraphicsPath &APath,
                         float AThickness, float AHeight, float AHalfWidth);

// Chords and grace groups inside texts: placed with their left edge at the point's X and
// their reference line at its Y.
void CreatePath_Chord_AtPoint(const IGPGraphics &g, const TGPPointF &APoint, TGPRectF &ABounds,
                              TVyx4PureNotePathes &APathes, const TrecVyx4NoteStyleIndex &AStyleIndex,
                              const TVyx4Pitches &APitches);
void CreatePath_Grace_AtPoint(const IGPGraphics &g, const TGPPointF &APoint, TGPRectF &ABounds,
                              IGPGraphicsPath &APath, TVyx4NoteMainStyle AMainStyle, bool bRight, bool b8th,
                              const TVyx4Pitches &AGracePitches);
