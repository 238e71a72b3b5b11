#include "notation/Vyx4.Basic.PureNote.Glyph.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"

namespace {

// Italic glyphs lean by this many degrees.
constexpr float ItalicAngle = 11.3f;
// Script octave dots are smaller than the printed ones.
constexpr float ScriptOctaveDotScale = 0.7f;

void AddDot(const IGPGraphics &g, IGPGraphicsPath &APath, const TGPRectF &ARect, bool bScript)
{
    if (bScript)
        TQvGDIPlusPath::PathAdd(APath, MusicFont().CreateScriptDot(g, ARect), false, true);
    else
        APath->addEllipse(ARect);
}

void AddLine(const IGPGraphics &g, IGPGraphicsPath &APath, const TGPRectF &ARect, bool bScript)
{
    if (bScript)
        TQvGDIPlusPath::PathAdd(APath, MusicFont().CreateScriptLine_Horz(g, ARect), false, true);
    else
        APath->addRectangle(ARect);
}

bool Skips(uint8_t ASkipSlots, TVyx4PureNotePathSlot ASlot) { return (ASkipSlots & PureNoteSlotBit(ASlot)) != 0; }

} // namespace

void PureNote_CreatePathes(const IGPGraphics &g, const TrecVyx4PureNote &ANote, uint8_t ASkipSlots,
                           TVyx4PureNotePathes &APathes, bool bScript)
{
    APathes.fill(nullptr);
    const TrecVyx4PureNoteStyle &style = *ANote.GetStylePtr();
    const TrecVyx4Pitch &pitch = ANote.MusicNote.Pitch;
    TVyx4MusicFont &font = MusicFont();

    if (!Skips(ASkipSlots, pnpsDigit)) {
        if (pitch.IsDrum())
            APathes[pnpsDigit] = font.CreatePath_NoteDigit_Drum(g, &pitch.DrumPitch, style.GetDigitSize());
        else
            APathes[pnpsDigit] = font.CreatePath_NoteDigit(g, pitch.Digit, style.GetDigitFace(), style.GetDigitSize());
    }
    if (!Skips(ASkipSlots, pnpsAccidental) && ANote.WithAccidental()) {
        IGPGraphicsPath p =
            font.CreatePath_Accidental(g, ANote.GetAccidental(), style.GetAccidentalWidth(), style.GetAccidentalHeight());
        TQvGDIPlusPath::PathTranslate(p, style.GetAccidentalPos());
        APathes[pnpsAccidental] = p;
    }
    const int32_t octaveDots = ANote.GetOctaveDotCount();
    if (!Skips(ASkipSlots, pnpsOctaveDots) && octaveDots > 0) {
        IGPGraphicsPath p = GpPath::create();
        const int32_t underlines = ANote.GetUnderlineCount();
        for (int32_t i = 0; i < octaveDots; ++i) {
            TGPRectF r = ANote.IsHighTune() ? style.GetBounds_OctaveDotHigh(i)
                                            : style.GetBounds_OctaveDotLow(i, underlines);
            if (bScript) {
                r.Width *= ScriptOctaveDotScale;
                r.Height *= ScriptOctaveDotScale;
            }
            AddDot(g, p, r, bScript);
        }
        APathes[pnpsOctaveDots] = p;
    }
    const int32_t underlines = ANote.GetUnderlineCount();
    if (!Skips(ASkipSlots, pnpsUnderlines) && underlines > 0) {
        IGPGraphicsPath p = GpPath::create();
        for (int32_t i = 0; i < underlines; ++i)
            AddLine(g, p, style.GetBounds_Underline(i, ANote.GetRightDotCount()), bScript);
        APathes[pnpsUnderlines] = p;
    }
    const int32_t rightDots = ANote.GetRightDotCount();
    if (!Skips(ASkipSlots, pnpsRightDots) && rightDots > 0) {
        IGPGraphicsPath p = GpPath::create();
        for (int32_t i = 0; i < rightDots; ++i) {
            TGPRectF r;
            ANote.GetBounds_RightDot(i, r);
            AddDot(g, p, r, bScript);
        }
        APathes[pnpsRightDots] = p;
    }
    const int32_t rightLines = ANote.GetRightLineCount();
    if (!Skips(ASkipSlots, pnpsRightLines) && rightLines > 0) {
        IGPGraphicsPath p = GpPath::create();
        for (int32_t i = 0; i < rightLines; ++i) {
            TGPRectF r;
            ANote.GetBounds_RightLine(i, r);
            AddLine(g, p, r, bScript);
        }
        APathes[pnpsRightLines] = p;
    }
    if (style.GetbItalic())
        for (const IGPGraphicsPath &p : APathes)
            TQvGDIPlusPath::PathItalic(p, ItalicAngle);
}

void PureNote_CreatePathes_AtPoint(TGPRectF &ABounds, const IGPGraphics &g, const TrecVyx4PureNote *APNote,
                                   TVyx4PureNotePathes &APathes, bool bOnlyCalc, const TGPPointF &APoint)
{
    APathes.fill(nullptr);
    if (!APNote || !g)
        return;
    APNote->GetBounds(false, false, ABounds);
    const TGPPointF delta(APoint.X - ABounds.X, APoint.Y + APNote->GetDigitHeight() / 2.0f);
    ABounds.X += delta.X;
    ABounds.Y += delta.Y;
    if (bOnlyCalc)
        return;
    PureNote_CreatePathes(g, *APNote, 0, APathes, false);
    Pathes_Translate(APathes, delta);
}

void Pathes_Join(const TVyx4PureNotePathes &APathes, IGPGraphicsPath &APath)
{
    APath = GpPath::create();
    for (const IGPGraphicsPath &p : APathes)
        TQvGDIPlusPath::PathAdd(APath, p, false, true);
}

void Pathes_GetBounds(const TVyx4PureNotePathes &APathes, TGPRectF &ABounds)
{
    IGPGraphicsPath joined;
    Pathes_Join(APathes, joined);
    ABounds = TQvGDIPlusPath::PathIsEmpty(joined) ? TGPRectF(0.0f, 0.0f, 0.0f, 0.0f) : joined->getBounds();
}

void Pathes_Translate(const TVyx4PureNotePathes &APathes, const TGPPointF &ADelta)
{
    for (const IGPGraphicsPath &p : APathes)
        TQvGDIPlusPath::PathTranslate(p, ADelta);
}
