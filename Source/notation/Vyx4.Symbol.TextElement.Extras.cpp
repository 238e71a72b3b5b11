// The elements that carry a small notation of their own: chord names, notes with a ring
// or brackets around them, and blocks of lines spread to a common width.
#include "notation/Vyx4.Symbol.TextElement.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.TitleBlock.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <cmath>

namespace {

TGPRectF ExtrasEmptyRect() { return TGPRectF(0.0f, 0.0f, 0.0f, 0.0f); }

// The first box replaces ABox instead of being united with it, because a union with the initial
// zero box would stretch the result to the origin. A box with width but no height still counts, so
// text without ink can widen the result; one with neither area nor width is ignored.
void UnionInto(TGPRectF &ABox, bool &bHasBox, const TGPRectF &AOther)
{
    if (GPRect_IsEmptyArea(AOther) && AOther.Width <= 0.0f)
        return;
    ABox = bHasBox ? GPRect_Union(ABox, AOther) : AOther;
    bHasBox = true;
}

// Either side may be null: the destination in measuring mode, the source when nothing was drawn.
// The call then does nothing.
void AddPath(IGPGraphicsPath &ADst, const IGPGraphicsPath &ASrc)
{
    if (ADst && ASrc)
        TQvGDIPlusPath::PathAdd(ADst, ASrc, false, true);
}

// The chord-name walk: a running x on one baseline, the scale of full-size glyphs, and
// the path and box gathered so far (all before the final move to the element's point).
struct TChordNameWriter
{
    // Held by reference, so a writer must not outlive the graphics it was created with.
    const IGPGraphics &g;
    bool bOnlyCalc;
    float s;  // scale of full-size glyphs
    float H;  // height of the core font at scale 1
    float b;  // baseline
    float x = 0.0f;
    IGPGraphicsPath Path;
    TGPRectF Box = ExtrasEmptyRect();
    bool bHasBox = false;

    // Plain text in the chord-name letters of the music font.
    IGPGraphicsPath Text(const QString &AText, float AScale, float ABaseline, float AX, TGPRectF &ABounds) const
    {
        ABounds = ExtrasEmptyRect();
        // The zero box of an empty text is ignored by UnionInto, so x does not move for it.
        if (AText.isEmpty())
            return nullptr;
        return MusicFont().CoreFont_GetTextPath_AtPos_Scale_String(g, AText, TGPPointF(AX, ABaseline), rpLeftBaseline,
                                                                   AScale, AScale, ABounds, 0xF780, bOnlyCalc);
    }

    // Gathers path and box but leaves x alone. That lets BracketGroup stack two parts at the same
    // x before EndSegment moves on.
    void Add(const IGPGraphicsPath &APath, const TGPRectF &ABounds)
    {
        AddPath(Path, APath);
        UnionInto(Box, bHasBox, ABounds);
    }

    void EndSegment()
    {
        // The next segment starts at the right edge of everything gathered so far, which after a
        // stacked pair is the edge of the part reaching further. x never moves back, and it stays
        // at 0 until there is a box.
        if (bHasBox)
            x = std::max(x, Box.GetRight());
    }

    void PlainText(const QString &AText)
    {
        TGPRectF r;
        IGPGraphicsPath p = Text(AText, s, b, x, r);
        Add(p, r);
        EndSegment();
    }

    // CreatePath_CoreFontChar_AtBaseline: one glyph at full size, left-baseline at (x, b).
    void CoreFontChar_AtBaseline(char16_t C)
    {
        TGPRectF r;
        IGPGraphicsPath p = MusicFont().GetTextPath_AtPos_Scale(g, fuCore, QString(QChar(C)), TGPPointF(x, b),
                                                                rpLeftBaseline, s, s, r, bOnlyCalc);
        Add(p, r);
        EndSegment();
    }

    // A lone A that names a glyph is drawn at full size on the baseline. Any other lone A becomes
    // small raised text, a lone B small lowered text, and the two together are stacked. With both
    // empty nothing is drawn. The y axis points down, so subtracting from b raises a part.
    void BracketGroup(const QString &A, const QString &B)
    {
        const float small = 0.7f * s;
        if (!A.isEmpty() && B.isEmpty()) {
            const char16_t glyph = GlyphOfName(A);
            if (glyph != 0) {
                CoreFontChar_AtBaseline(glyph);
                return;
            }
            QString t = A;
            // These marks stand for characters inside the group and are replaced only when A
            // stands alone; in a stacked pair A is drawn as written.
            t.replace(QStringLiteral("[o1]"), QStringLiteral("!"), Qt::CaseSensitive);
            t.replace(QStringLiteral("[o2]"), QStringLiteral("\""), Qt::CaseSensitive);
            TGPRectF r;
            IGPGraphicsPath p = Text(t, small, b - 0.35f * H, x, r);
            Add(p, r);
        } else if (A.isEmpty() && !B.isEmpty()) {
            TGPRectF r;
            IGPGraphicsPath p = Text(B, small, b + 0.05f * H, x, r);
            Add(p, r);
        } else if (!A.isEmpty() && !B.isEmpty()) {
            TGPRectF ra, rb;
            // A stacked pair is set further apart than lone parts are from the baseline: 0.55 H up
            // and 0.25 H down put the two baselines 0.8 H apart.
            IGPGraphicsPath pa = Text(A, small, b - 0.55f * H, x, ra);
            IGPGraphicsPath pb = Text(B, small, b + 0.25f * H, x, rb);
            // The narrower part moves right under or over the wider one. A part without
            // width has no shape to move, so it stays.
            const bool aNarrow = ra.Width < rb.Width;
            const float narrow = aNarrow ? ra.Width : rb.Width, wide = aNarrow ? rb.Width : ra.Width;
            if (narrow > 0.0f) {
                // Widths 2 and 4 give 0.4 * 2 * sqrt(4 / 2 - 1) = 0.8, while equal widths give 0.
                // Because of the root the shift grows slowly: widths 2 and 10 give 1.6. The max
                // with 0 keeps rounding from putting a negative number under the root.
                const float shift = 0.4f * narrow * std::sqrt(std::max(wide / narrow - 1.0f, 0.0f));
                TGPRectF &r = aNarrow ? ra : rb;
                // The box moves outside the path test because in measuring mode there is no path,
                // yet the box must come out the same.
                r.X += shift;
                if (IGPGraphicsPath &p = aNarrow ? pa : pb)
                    TQvGDIPlusPath::PathTranslate(p, shift, 0.0f);
            }
            Add(pa, ra);
            Add(pb, rb);
        }
        EndSegment();
    }

    // Returns 0 when the name has no glyph, which sends the caller on to small text. Rows of names
    // lie on consecutive codes, so the index is simply added: "C" is 0xF716 + 2 = 0xF718 and "o3"
    // is 0xF70D + 2 = 0xF70F. Case matters except for the letter o: "b" is 0xF701 but "B" is
    // 0xF717, and "R5" is 0xF721 but "r5" is 0xF728.
    static char16_t GlyphOfName(const QString &A)
    {
        if (A == QStringLiteral("#"))
            return 0xF700;
        if (A == QStringLiteral("b"))
            return 0xF701;
        if (A.size() == 1 && A[0] >= u'A' && A[0] <= u'G')
            return char16_t(0xF716 + (A[0].unicode() - u'A'));
        if (A.size() == 2 && A[1] >= u'1' && A[1] <= u'7') {
            const int n = A[1].unicode() - u'1';
            if (A[0] == u'o' || A[0] == u'O')
                return char16_t(0xF70D + n);
            if (A[0] == u'R')
                return char16_t(0xF71D + n);
            if (A[0] == u'r')
                return char16_t(0xF724 + n);
        }
        return 0;
    }
};

} // namespace

IGPGraphicsPath CreatePath_ChordName(const IGPGraphics &g, const TGPPointF &Pt, const QString &AText,
                                     TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = ExtrasEmptyRect();
    const float H = MusicFont().GetCoreFont_FontInfoPtr()->GetHeight();
    const float D = GetNormalDigitSize().Height;
    // The negated comparison also refuses a NaN height. H is the divisor of the scale below, so it
    // must be positive.
    if (!(H > 0.0f) || AText.isEmpty())
        return nullptr;
    // The scale D / H brings the core font to the height of a digit: D 4 and H 8 give 0.5. The
    // baseline half a digit below Pt.Y centres a digit-high glyph on the middle line. The values
    // follow the order of the struct's fields, so the two have to be changed together.
    TChordNameWriter w{g, bOnlyCalc, D / H, H, Pt.Y + D / 2.0f, 0.0f, nullptr, ExtrasEmptyRect(), false};
    if (!bOnlyCalc)
        w.Path = GpPath::create();

    // The frame prefix.
    static const QStringView FrameKeys[] = {u"[frame0]", u"[frame1]", u"[frame2]", u"[frame3]",
                                            u"[frame4]", u"[frame5]", u"[frame]"};
    // frame is the keyword's position in FrameKeys, so the order of that array matters; -1 means
    // no prefix was found.
    int32_t frame = -1, p = 0;
    const int32_t n = int32_t(AText.size());
    {
        int32_t e = -1, idx = -1;
        if (ABC_MatchLongestKeyword(AText, TQvRange::Create(0, n), FrameKeys, false, true, e, idx)) {
            frame = idx;
            p = e + 1;
        }
    }
    // Segments: plain text up to the next "[", or a bracket group to its matching "]".
    while (p < n) {
        if (AText[p] == u'[') {
            const int32_t close = ABC_FindMatchingClose(AText, TQvRange::Create2(p, n - 1), u"[", u"]");
            // A bracket that is never closed turns the rest of the text, bracket included, into
            // plain text and ends the walk.
            if (close < 0) {
                w.PlainText(AText.mid(p));
                break;
            }
            QString A, B;
            // For "[]" the inner range would end before it starts, so it is not split and both
            // parts stay empty. Parts after the second are ignored.
            if (close > p + 1) {
                const TArrayOfTQvRange parts =
                    ABC_SplitRange(AText, TQvRange::Create2(p + 1, close - 1), u',', true, true);
                if (!parts.empty())
                    A = ABC_GetRangeText(AText, parts[0]);
                if (parts.size() >= 2)
                    B = ABC_GetRangeText(AText, parts[1]);
            }
            w.BracketGroup(A, B);
            p = close + 1;
        } else {
            // p is not on a bracket here, so next is at least p + 1 and the loop always moves
            // forward.
            int32_t next = int32_t(AText.indexOf(u'[', p));
            if (next < 0)
                next = n;
            w.PlainText(AText.mid(p, next - p));
            p = next;
        }
    }
    if (!w.bHasBox)
        return nullptr;
    ABounds = w.Box;
    // The walk began at x 0 but on the final baseline, so only a horizontal move is left to do.
    ABounds.X += Pt.X;
    if (w.Path)
        TQvGDIPlusPath::PathTranslate(w.Path, Pt.X, 0.0f);
    // The plain "[frame]" has index 6: it is consumed as a prefix but, like -1, draws no frame.
    if (frame >= 0 && frame <= 5) {
        TGPRectF fr(ABounds.X, w.b - D, ABounds.Width, D);
        // The frame is one digit high and as wide as the text, then grows by 0.7 on each side.
        // With width 10 and D 4 it is 11.4 by 5.4, and after the scaling below 9.69 by 4.59. The
        // reported box comes from this rectangle and not from the path, so measuring and drawing
        // agree.
        fr.Inflate(0.7f, 0.7f);
        if (w.Path) {
            AddPath(w.Path, TQvGDIPlusPath::CreateRoundedRectWithThickness(fr, 0.2f, frame));
            TQvGDIPlusPath::PathScaleAt(w.Path, 0.85f, 0.85f, Pt);
        }
        ABounds = TQvGDIPlusTransform::Rect_ScaleAt(fr, Pt, 0.85f, 0.85f);
    }
    return w.Path;
}

// ---------------------------------------------------------------------------------
// Note with circle

IGPGraphicsPath CreatePath_NoteWithCircle(const IGPGraphics &g, const TGPPointF &Pt, const QString &AText,
                                          TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = ExtrasEmptyRect();
    const int32_t comma = int32_t(AText.indexOf(u','));
    const QString noteText = comma < 0 ? AText : AText.left(comma);
    // The style follows the first comma. A missing or unreadable one means 0, while a number
    // outside 0 to 2 draws nothing.
    int32_t style = 0;
    if (comma >= 0) {
        const QString rest = AText.mid(comma + 1).trimmed();
        int32_t v = 0, e = -1;
        if (ABC_ScanInteger(rest, TQvRange::Create(0, int32_t(rest.size())), v, e))
            style = v;
    }
    if (style < 0 || style > 2)
        return nullptr;
    TVyx4Pitches pitches;
    {
        const QString t = noteText.trimmed();
        int32_t e = -1;
        if (!ABC_ScanPitches(t, TQvRange::Create(0, int32_t(t.size())), pitches, e) || pitches.empty())
            return nullptr;
    }
    // Only the first pitch is used, even if the text gives several.
    TVyx4SymbolNotePtr note = SymbolNote_CreateFromPitch(pitches[0]);
    if (!note)
        return nullptr;
    TGPRectF B = note->Bounds();
    const TGPSizeF digit = note->DigitSize();
    const float DW = digit.Width, DH = digit.Height;
    // Built in measuring mode as well: the emptiness test and the final move and scaling below
    // work on path and box together, and only the return value depends on bOnlyCalc.
    IGPGraphicsPath path = GpPath::create();
    {
        TVyx4SymbolPathItems items;
        note->GetSymbolPathes(items);
        SymbolPathes_ToPath(items, path);
    }
    // The box, digit size and path have all been taken over by now, so the temporary note is no
    // longer needed.
    note.reset();
    // Refuses a zero, negative or NaN height, since style 1 divides by it.
    if (!(B.Height > 0.0f))
        return nullptr;

    TGPRectF box;
    switch (style) {
    case 0: {
        // The axes are diagonals: a digit 3 by 4 gives width 5, and a note box 4 high gives height
        // 5, a circle. A note box 7 high gives sqrt(9 + 49), about 7.6, so the ring grows taller
        // but not wider.
        const float w = std::sqrt(DW * DW + DH * DH), h = std::sqrt(DW * DW + B.Height * B.Height);
        const TGPPointF c = GPRect_GetCenter(B);
        box = TGPRectF(c.X - w / 2.0f, c.Y - h / 2.0f, w, h);
        AddPath(path, TQvGDIPlusPath::CreateEllispeWithThickness(box, 0.2f));
        break;
    }
    case 1: {
        // Squeezes the note to the height of one digit so that a circle over the digit's diagonal
        // fits it: a box 8 high with a digit height of 4 gets the factor 0.5. Path and box must be
        // scaled about the same point, or the circle would be centred off the note.
        const float f = DH / B.Height;
        TQvGDIPlusPath::PathScaleAt(path, 1.0f, f, TGPPointF(0.0f, 0.0f));
        B = TQvGDIPlusTransform::Rect_ScaleAt(B, TGPPointF(0.0f, 0.0f), 1.0f, f);
        const float d = std::sqrt(DW * DW + DH * DH);
        const TGPPointF c = GPRect_GetCenter(B);
        box = TGPRectF(c.X - d / 2.0f, c.Y - d / 2.0f, d, d);
        AddPath(path, TQvGDIPlusPath::CreateCircleWithThickness(c, d / 2.0f, 0.2f));
        break;
    }
    default: {
        box = B;
        const char16_t glyphs[2] = {0xF00D, 0xF00E};
        for (int i = 0; i < 2; ++i) {
            const QString t = QString(QChar(glyphs[i]));
            TGPRectF unit;
            // Measured at scale 1 first, to find the factor that makes the glyph as high as a
            // digit: a height of 8 with DH 4 gives 0.5. A glyph without height would mean dividing
            // by zero and is skipped.
            MusicFont().GetTextPath_AtPos_NoCached(g, fuCore, t, TGPPointF(0.0f, 0.0f), rpLeftBottom, unit, true);
            if (!(unit.Height > 0.0f))
                continue;
            const float o = DH / unit.Height;
            // The first glyph ends 0.25 left of the note and the second starts 0.25 right of it,
            // both with their bottom at y 0. The box grows to include them, so the next element of
            // the text starts after the closing one.
            const TGPPointF at = i == 0 ? TGPPointF(B.X - 0.25f, 0.0f) : TGPPointF(B.GetRight() + 0.25f, 0.0f);
            TGPRectF r;
            IGPGraphicsPath p = MusicFont().GetTextPath_AtPos_Scale(g, fuCore, t, at, i == 0 ? rpRightBottom : rpLeftBottom,
                                                                    o, o, r, false);
            AddPath(path, p);
            box = GPRect_Union(box, r);
        }
        break;
    }
    }
    if (TQvGDIPlusPath::PathIsEmpty(path))
        return nullptr;
    // Puts the left-middle of the whole figure, ring or brackets included, on Pt. The scaling that
    // follows is about Pt, so this point stays put and no second move is needed.
    const TGPPointF delta(Pt.X - box.X, Pt.Y - (box.Y + box.Height / 2.0f));
    TQvGDIPlusPath::PathTranslate_WithBounds(path, delta, box);
    TQvGDIPlusPath::PathScaleAt_WithBounds(path, 0.8f, 0.8f, Pt, box);
    ABounds = box;
    return bOnlyCalc ? nullptr : path;
}

// ---------------------------------------------------------------------------------
// Scatter text

bool ScatterText_Parse(const QString &AText, float &AWidth, QStringList &ALines)
{
    // Both results are reset first, so a false return leaves width 0 and no lines. The text
    // "12,ab;cd" gives width 12 and the lines "ab" and "cd".
    AWidth = 0.0f;
    ALines.clear();
    const TQvRange all = TQvRange::Create(0, int32_t(AText.size()));
    if (!ABC_IsValidRange(AText, all))
        return false;
    const TArrayOfTQvRange parts = ABC_SplitRange(AText, all, u',', true, true);
    if (parts.size() < 2 || !parts[0].IsValid())
        return false;
    float w = 0.0f;
    int32_t e = -1;
    if (!ABC_ScanFloat(AText, parts[0], false, w, e))
        return false;
    AWidth = w;
    // split keeps empty entries, so "a;;b" gives three lines with a blank one in the middle.
    ALines = ABC_GetRangeText(AText, parts[1]).split(u';');
    return true;
}

IGPGraphicsPath CreatePath_ScatterText(const IGPGraphics &g, const TGPPointF &Pt, TVyx4FontUsage AFontUsage,
                                       const QString &AText, TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = ExtrasEmptyRect();
    float width = 0.0f;
    QStringList lines;
    if (!g || !ScatterText_Parse(AText, width, lines))
        return nullptr;
    // The lines as the title block stacks a column of names: each spread to the common
    // width (the widest line, at least the width asked for), one font line apart.
    IGPGraphicsPath path;
    TGPRectF box;
    // Laid out at the origin first, because the move to Pt needs the finished box. A negative
    // width is taken as 0, so the widest line then decides.
    TitleBlock_GetTextChordPath(lines, AFontUsage, TGPPointF(0.0f, 0.0f), std::max(width, 0.0f), path, box, bOnlyCalc);
    // Gives up only when the box has no extent in either direction; ABounds then keeps its zero
    // box.
    if (box.Width <= 0.0f && box.Height <= 0.0f)
        return nullptr;
    const TGPPointF delta(Pt.X - box.X, Pt.Y - (box.Y + box.Height / 2.0f));
    box.Offset(delta.X, delta.Y);
    if (path)
        TQvGDIPlusPath::PathTranslate(path, delta);
    ABounds = box;
    // When drawing, a block that has a box also returns a path object, even if it is an empty one.
    return bOnlyCalc ? nullptr : (path ? path : GpPath::create());
}
