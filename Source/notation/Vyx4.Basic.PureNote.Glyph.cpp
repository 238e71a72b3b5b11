#include "notation/Vyx4.Basic.PureNote.Glyph.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"

#include <QHashFunctions>

#include <bit>
#include <iterator>
#include <unordered_map>

namespace {

// Italic glyphs lean by this many degrees.
constexpr float ItalicAngle = 11.3f;
// Script octave dots are smaller than the printed ones.
constexpr float ScriptOctaveDotScale = 0.7f;

// A path holding one ellipse alone, kept by its exact rectangle: a score's dots stand in
// a few places relative to their notes, and the curves of an ellipse cost many times a
// copy. A copy of the kept path is the very path the ellipse would make in an empty one.
struct TDotEllipseKey
{
    uint32_t Bits[4];
    friend bool operator==(const TDotEllipseKey &, const TDotEllipseKey &) = default;
};

struct TDotEllipseHash
{
    size_t operator()(const TDotEllipseKey &AKey) const
    {
        return size_t(qHashRange(std::begin(AKey.Bits), std::end(AKey.Bits)));
    }
};

// More distinct dots than any score places; past it the kept ellipses start afresh.
constexpr size_t DotEllipseCacheMax = 1024;

const IGPGraphicsPath &DotEllipseAlone(const TGPRectF &ARect)
{
    static std::unordered_map<TDotEllipseKey, IGPGraphicsPath, TDotEllipseHash> cache;
    const TDotEllipseKey key{{std::bit_cast<uint32_t>(ARect.X), std::bit_cast<uint32_t>(ARect.Y),
                              std::bit_cast<uint32_t>(ARect.Width), std::bit_cast<uint32_t>(ARect.Height)}};
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    if (cache.size() >= DotEllipseCacheMax)
        cache.clear();
    IGPGraphicsPath path = GpPath::create();
    path->addEllipse(ARect);
    return cache.emplace(key, std::move(path)).first->second;
}

// A dot added to APath; a path still empty and never changed (as GpPath::create makes it)
// becomes a copy of the kept ellipse.
void AddDot(const IGPGraphics &g, IGPGraphicsPath &APath, const TGPRectF &ARect, bool bScript, bool bFresh)
{
    if (bScript)
        TQvGDIPlusPath::PathAdd(APath, MusicFont().CreateScriptDot(g, ARect), false, true);
    else if (bFresh)
        APath = DotEllipseAlone(ARect)->clone();
    else
        APath->addEllipse(ARect);
}

// The note digit's outline as the music font gives it, kept per font cache generation,
// code point and size: the font finds a glyph by a search through its cache, while a
// score asks for the same few digits thousands of times. A copy of the kept path is what
// the font would give (its cache keeps each glyph unchanged until it is cleared, which
// renews the generation). Nothing is kept when the font gives no path.
struct TNoteDigitKey
{
    uint64_t Generation;
    uint32_t Bits[3];
    friend bool operator==(const TNoteDigitKey &, const TNoteDigitKey &) = default;
};

struct TNoteDigitHash
{
    size_t operator()(const TNoteDigitKey &AKey) const
    {
        uint64_t h = (1469598103934665603ull ^ AKey.Generation) * 1099511628211ull;
        for (uint32_t b : AKey.Bits)
            h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};

constexpr size_t NoteDigitCacheMax = 1024;

IGPGraphicsPath NoteDigitPath(const IGPGraphics &g, TVyx4MusicFont &AFont, TVyx4Digit ADigit, TVyx4DigitFace AFace,
                              const TGPSizeF &ASize)
{
    if (!g)
        return AFont.CreatePath_NoteDigit(g, ADigit, AFace, ASize);
    static std::unordered_map<TNoteDigitKey, IGPGraphicsPath, TNoteDigitHash> cache;
    const TNoteDigitKey key{AFont.CachedCoreCharPathArray_Generation(),
                            {uint32_t(Vyx4NoteDigitCodePoint(ADigit, AFace)), std::bit_cast<uint32_t>(ASize.Width),
                             std::bit_cast<uint32_t>(ASize.Height)}};
    if (const auto it = cache.find(key); it != cache.end())
        return it->second->clone();
    IGPGraphicsPath path = AFont.CreatePath_NoteDigit(g, ADigit, AFace, ASize);
    if (!path)
        return path;
    if (cache.size() >= NoteDigitCacheMax)
        cache.clear();
    // The generation may have moved while the font made the glyph (a full cache is
    // cleared before the new glyph goes in): the glyph is kept under the one it is in.
    TNoteDigitKey made = key;
    made.Generation = AFont.CachedCoreCharPathArray_Generation();
    cache.emplace(made, path->clone());
    return path;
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
            APathes[pnpsDigit] = NoteDigitPath(g, font, pitch.Digit, style.GetDigitFace(), style.GetDigitSize());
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
            AddDot(g, p, r, bScript, i == 0);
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
            AddDot(g, p, r, bScript, i == 0);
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
