/*
 * Turns a string of inline element notation into one path and one box, for the text symbol itself
 * and for callers of the static layout functions. The record's two queries run the same chain,
 * once to measure and once to draw: the string is parsed into elements, a loop walks them with a
 * running x, and a dispatcher builds each one at that x on the middle line. Each query parses
 * anew, so box and path agree only while both use the same string, point and font usage. Boxes
 * come back through out parameters that are zeroed first, so a string that yields no elements
 * leaves an empty box and a null path.
 */
#include "notation/Vyx4.Symbol.Text.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.Basic.PureNote.Glyph.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.KeySignature.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------
// The record

void TrecVyx4SymbolText::SetToDefault()
{
    NoteStyleIndex = TrecVyx4NoteStyleIndex();
    Text_ABC.clear();
    FontUsage = fuText;
    Scale = 1.0f;
    ControlOptions.SetToDefault();
}

void TrecVyx4SymbolText::Initialize(const QString &AText)
{
    // The reset has to come first: it clears Text_ABC, so in the other order the new text would be
    // lost.
    SetToDefault();
    Text_ABC = AText;
}

namespace {

// The y axis points down, so the negative value lies above the origin: a digit height of 4 gives
// (0, -2). GetBounds and GetPathes both take their point from here, which keeps the measured box
// and the drawn path in the same place.
TGPPointF LeftMiddleOf(const TrecVyx4NoteStyleIndex &AIndex)
{
    return TGPPointF(0.0f, -AIndex.GetDigitSize().Height / 2.0f);
}

} // namespace

void TrecVyx4SymbolText::GetBounds(TGPRectF &ABounds) const
{
    // With the last argument true the layout only measures and returns null, so the result is
    // dropped. A string that yields no elements leaves the zero box at the origin, not at the
    // left-middle point.
    TVyx4SymbolText::CreatePath_Text_FromABCText(Text_ABC, LeftMiddleOf(NoteStyleIndex), FontUsage, ABounds, true);
}

void TrecVyx4SymbolText::GetPathes(TVyx4SymbolPathItems &AItems) const
{
    // The layout always reports a box, but here only the path is wanted. The path is null when the
    // string yields no elements, and an empty path object when they are all blanks or gaps.
    TGPRectF r;
    IGPGraphicsPath p =
        TVyx4SymbolText::CreatePath_Text_FromABCText(Text_ABC, LeftMiddleOf(NoteStyleIndex), FontUsage, r, false);
    SymbolPathes_InitFill(p, AItems);
}

QString TrecVyx4SymbolText::ToABCText(bool bWithSpaces) const
{
    // The control options belong to the token: a text rewritten without them would lose
    // a locked width or a hide level.
    QString s = u'"' + Text_ABC + u'"' + ControlOptions.ToABCText();
    return bWithSpaces ? u' ' + s + u' ' : s;
}

// ---------------------------------------------------------------------------------
// The symbol

void TVyx4SymbolText::CalcBounds(TGPRectF &ABounds)
{
    SymbolRec.GetBounds(ABounds);
    // The layout box must be stored before the update call below, which is handed no box and can
    // only work from what CalcInfo already holds.
    CalcInfo.Bounds_Self.Layout = ABounds;
    CalcInfo.Update_Bounds_Total(false, false);
}

void TVyx4SymbolText::BuildElements()
{
    // The items come from a fresh parse and layout of SymbolRec, so the path does not depend on
    // anything CalcBounds stored.
    TVyx4SymbolPathItems items;
    SymbolRec.GetPathes(items);
    AddElementsFromSymbolPathes(items);
}

TVyx4SymbolTextPtr SymbolText_CreateFromRec(const TrecVyx4SymbolText &ARec)
{
    auto s = std::make_unique<TVyx4SymbolText>();
    s->Init(ARec);
    return s;
}

TVyx4TextElementArray TVyx4SymbolText::GetElementArray_FromABCText(const QString &Text_ABC)
{
    return ABC_ParseTextElements(Text_ABC);
}

bool TVyx4SymbolText::EndsWithNumber() const
{
    // Walks from the end. Blanks and gaps leave no ink and are passed over; the first other
    // element decides. A word "12" followed by a blank gives true, "12a" gives false, and a chord
    // name or small note at the end gives false whatever digits it shows.
    const TVyx4TextElementArray elements = GetElementArray_FromABCText(Text());
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        switch (it->aType) {
        case stetWhiteSpace:
        case stetGap: continue;
        case stetTempo:
        case stetBarNumber: return true;
        case stetNormalText: {
            const QString text = it->GetNormalText();
            // An empty word decides too, as false, instead of passing the question to the element
            // before it. The emptiness test must stay in front because back() needs at least one
            // character. isDigit accepts the decimal digits of other scripts as well as 0 to 9.
            return !text.isEmpty() && text.back().isDigit();
        }
        default: return false;
        }
    return false;
}

IGPGraphicsPath TVyx4SymbolText::CreatePath_Text_FromABCText(const QString &Text_ABC, const TGPPointF &Pt_LeftMiddle,
                                                             TVyx4FontUsage AFontUsage, TGPRectF &ABounds,
                                                             bool bOnlyCalc)
{
    // Zeroed here as well as in the element-array form, because the early return below never
    // reaches that one.
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const TVyx4TextElementArray elements = GetElementArray_FromABCText(Text_ABC);
    if (elements.empty())
        return nullptr;
    return CreatePath_Text_FromElementArray(elements, Pt_LeftMiddle, AFontUsage, ABounds, bOnlyCalc);
}

namespace {

// One strong right-to-left letter, or one right-to-left embedding, override or isolate mark, is
// enough, so a mixed word counts. Arabic-Indic digits have a direction class of their own that is
// not listed, so a word made only of them does not count.
bool Text_HasRightToLeft(const QString &AText)
{
    for (const QChar c : AText)
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: break;
        }
    return false;
}

bool Text_IsRightToLeftWord(const TRecVyx4TextElement &AElement)
{
    return AElement.aType == stetNormalText && Text_HasRightToLeft(AElement.GetNormalText());
}

// The elements with each run of words of a right-to-left script, and the blanks and
// words between them, joined into one word: laid out element by element from left to
// right they would stand in the order they are written, not read; as one text they are
// put in reading order by the bidirectional layout. False (AOut untouched) when the text
// has no such word.
bool Text_JoinRightToLeftWords(const TVyx4TextElementArray &AElements, TVyx4TextElementArray &AOut)
{
    // Ordinary text costs one scan and no copy: the caller then goes on with its own array.
    if (std::none_of(AElements.begin(), AElements.end(), Text_IsRightToLeftWord))
        return false;
    AOut.clear();
    size_t i = 0;
    while (i < AElements.size()) {
        if (!Text_IsRightToLeftWord(AElements[i])) {
            AOut.push_back(AElements[i++]);
            continue;
        }
        // The scan runs on over words and blanks, but last only moves when it meets another
        // right-to-left word, so whatever trails the run stays separate. With R for such a word
        // and L for another, the sequence R blank L blank R blank L joins the first five elements
        // and leaves the last two. Any other element type, even a gap, ends the scan.
        size_t last = i;
        for (size_t j = i + 1;
             j < AElements.size() && (AElements[j].aType == stetNormalText || AElements[j].aType == stetWhiteSpace); ++j)
            if (Text_IsRightToLeftWord(AElements[j]))
                last = j;
        // A blank element becomes as many space characters as its count, and none for a negative
        // count. From here on the width of these spaces comes from the text layout, not from the
        // quarter em used in the layout loop.
        QString text;
        for (size_t k = i; k <= last; ++k)
            text += AElements[k].aType == stetWhiteSpace ? QString(std::max(AElements[k].WhiteSpaceCount, 0), u' ')
                                                         : AElements[k].GetNormalText();
        // Copying the first word's element keeps its type and other fields; only the text is
        // replaced.
        TRecVyx4TextElement joined = AElements[i];
        joined.SetNormalText(text);
        AOut.push_back(joined);
        i = last + 1;
    }
    return true;
}

} // namespace

IGPGraphicsPath TVyx4SymbolText::CreatePath_Text_FromElementArray(const TVyx4TextElementArray &AElements,
                                                                  const TGPPointF &Pt_LeftMiddle,
                                                                  TVyx4FontUsage AFontUsage, TGPRectF &ABounds,
                                                                  bool bOnlyCalc)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const IGPGraphics g = GetDestGraphics();
    // A null result marks measuring mode for the rest of the loop. The advances and boxes are
    // computed the same way in both modes, so x moves alike as long as CreatePath_TextElement
    // reports the same box in each.
    IGPGraphicsPath result = bOnlyCalc ? nullptr : GpPath::create();
    float x = Pt_LeftMiddle.X;
    const float y = Pt_LeftMiddle.Y;
    // The box starts where the text starts, not at the origin: blanks before the first ink
    // widen it from the text's left end, and its height comes from the ink alone once
    // there is some (advances alone give a 0.1 mm line on the middle line).
    bool bHasBox = false, bHasInk = false;
    const float em = MusicFont().GetFontSize(AFontUsage);
    TVyx4TextElementArray joined;
    // The reference binds either to joined or to the caller's array, so joined has to live as long
    // as the loop.
    const TVyx4TextElementArray &elements = Text_JoinRightToLeftWords(AElements, joined) ? joined : AElements;
    for (const TRecVyx4TextElement &el : elements) {
        // Types outside the known range are passed over without moving x, as if they were not in
        // the text.
        if (el.aType == stetInvalid || el.aType >= Vyx4TextElementTypeCount)
            continue;
        if (el.aType == stetWhiteSpace || el.aType == stetGap) {
            // A gap may be negative and pull the next element back.
            const float advance = el.aType == stetGap ? el.Gap : float(el.WhiteSpaceCount) * em / 4.0f;
            // A single infinite or NaN advance would carry over into each later x and into the
            // box, so such an element is dropped.
            if (!std::isfinite(advance))
                continue;
            if (!bHasBox) {
                ABounds = TGPRectF(x, y - 0.05f, 0.0f, 0.1f);
                bHasBox = true;
            }
            x += advance;
            if (x > ABounds.GetRight())
                ABounds.Width = x - ABounds.X;
            else if (x < ABounds.X) { // a negative gap reaching back before the start
                // The width must grow before X moves because it uses the old X. A box from 10 to
                // 12 with x falling to 7 gets width 2 + 3 = 5, then starts at 7 and still ends at
                // 12.
                ABounds.Width += ABounds.X - x;
                ABounds.X = x;
            }
            continue;
        }
        TGPRectF r;
        IGPGraphicsPath p = CreatePath_TextElement(g, el, TGPPointF(x, y), AFontUsage, r, bOnlyCalc);
        // Extent in one direction is enough to count as ink, so a line with no thickness in its
        // box still counts. An element with no extent at all leaves x and the box as they were.
        if (!(r.Width <= 0.0f && r.Height <= 0.0f)) {
            if (!bHasBox)
                ABounds = r;
            else if (!bHasInk) {
                // Keep the advances' horizontal reach, take the ink's height.
                const float left = std::min(ABounds.X, r.X), right = std::max(ABounds.GetRight(), r.GetRight());
                // An advance box from 0 to 2 followed by a glyph box from 2 to 5 with height 3
                // becomes a box from 0 to 5, 3 high at the glyph's Y.
                ABounds = TGPRectF(left, r.Y, right - left, r.Height);
            } else
                ABounds = GPRect_Union(ABounds, r);
            bHasBox = bHasInk = true;
            // x follows this element's own box, not the union. After a negative gap the next
            // element therefore continues from where this one was placed, even if earlier ink
            // reaches further right.
            x = r.GetRight();
        }
        if (result && p)
            TQvGDIPlusPath::PathAdd(result, p, false, true);
        // Dots of an ellipsis sit on the baseline; move everything so far to put them on
        // the middle line.
        if (result && el.aType == stetNormalText && ABC_IsEllipsisText(el.GetNormalText()) &&
            !TQvGDIPlusPath::PathIsEmpty(result)) {
            // dy runs from the centre of the path's real outline to the centre of the collected
            // box: with the box centred at -2 and the path at 0, everything moves up by 2. ABounds
            // is not touched, so skipping this step in measuring mode leaves the box the same.
            const TGPRectF pb = result->getBounds();
            const float dy = (ABounds.Y + ABounds.Height / 2.0f) - (pb.Y + pb.Height / 2.0f);
            TQvGDIPlusPath::PathTranslate(result, 0.0f, dy);
        }
    }
    return result;
}

QString TVyx4SymbolText::GetABCText_BarNumber(const QString &strBarNumber, int32_t AFrameType)
{
    return QStringLiteral("{bny:") + strBarNumber + u',' + QString::number(AFrameType) + u'}';
}

QString TVyx4SymbolText::GetABCText_BarNumber(int32_t intBarNumber, int32_t AFrameType, int32_t AMinDigitCount)
{
    // The number 7 with frame type 0 and at least 3 digits gives "{bny:007,0}".
    return GetABCText_BarNumber(ABC_IntToStrZeroPad(intBarNumber, AMinDigitCount), AFrameType);
}

QString TVyx4SymbolText::GetABCText_PureNote(const TrecVyx4MusicPureNote &APureNote)
{
    return APureNote.ToABCText(false);
}

// ---------------------------------------------------------------------------------
// One element

namespace {

// The outline of an unfilled box or ellipse, as thick as the frames of bar numbers.
constexpr float ShapeOutlineWidth = 0.2f;

} // namespace

IGPGraphicsPath CreatePath_TextElement(const IGPGraphics &g, const TRecVyx4TextElement &AElement,
                                       const TGPPointF &Pt, TVyx4FontUsage AFontUsage, TGPRectF &ABounds,
                                       bool bOnlyCalc)
{
    // The layout loop takes its next x from this box, so each case has to fill it in measuring
    // mode as well. The grace, chord and arc builders take no bOnlyCalc flag: they build in both
    // modes, and their path is dropped here when only the box is wanted.
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const TRecVyx4TextElement &e = AElement;
    switch (e.aType) {
    case stetNormalText:
        return MusicFont().GetCachedTextPath_AtPos(g, AFontUsage, e.GetNormalText(), Pt, rpLeftMiddle, ABounds,
                                                   bOnlyCalc);
    case stetMultiLineRightAlignText: {
        const IGPFont font = MusicFont().GetFont(AFontUsage);
        // Without a font the box stays zero, so the layout loop neither counts ink nor moves x.
        if (!font)
            return nullptr;
        IGPGraphicsPath p = TQvGDIPlusPath::CreateTextPath_MultiLines(g, font, e.GetMultiLineRightAlignText(), Pt,
                                                                      0.0f, StringAlignmentFar, ABounds, bOnlyCalc);
        return bOnlyCalc ? nullptr : p;
    }
    case stetPureNote: {
        TrecVyx4PureNote note;
        note.SetToDefault();
        note.Initialize(e.PureNote.Pitch, e.PureNote.Duration);
        TVyx4PureNotePathes pathes;
        PureNote_CreatePathes_AtPoint(ABounds, g, &note, pathes, bOnlyCalc, Pt);
        if (bOnlyCalc)
            return nullptr;
        // The note arrives as a set of paths, while the layout loop expects a single path for each
        // element, so they are joined into one.
        IGPGraphicsPath p = GpPath::create();
        Pathes_Join(pathes, p);
        return p;
    }
    case stetGrace: {
        IGPGraphicsPath p = GpPath::create();
        CreatePath_Grace_AtPoint(g, Pt, ABounds, p, DocOptions().NoteMainStyle_Default, e.bGraceIsRight,
                                 e.bGraceIs8th, e.GracePitches);
        return bOnlyCalc ? nullptr : p;
    }
    case stetChord: {
        TVyx4PureNotePathes pathes;
        TrecVyx4NoteStyleIndex style;
        // The main style follows the document's default while the sub style comes from the
        // element, so a change of the document default also changes chords inside texts.
        style.MainStyle = DocOptions().NoteMainStyle_Default;
        style.SubStyle = e.ChordSubStyle;
        CreatePath_Chord_AtPoint(g, Pt, ABounds, pathes, style, e.ChordPitches);
        if (bOnlyCalc)
            return nullptr;
        IGPGraphicsPath p = GpPath::create();
        Pathes_Join(pathes, p);
        return p;
    }
    case stetBarNumber:
        return CreatePath_BarNumber(g, Pt, AFontUsage, e.BarNumber_Text, e.BarNumber_FrameType, ABounds, bOnlyCalc);
    case stetInsideMeasure:
        return CreatePath_InsideMeasure(g, Pt, e.InsideMeasure_type, e.InsideMeasure_Length, e.InsideMeasure_Text,
                                        ABounds, bOnlyCalc);
    case stetChordName: return CreatePath_ChordName(g, Pt, e.ChordName_Text, ABounds, bOnlyCalc);
    case stetNoteWithCircle: return CreatePath_NoteWithCircle(g, Pt, e.NoteWithCircle_Text, ABounds, bOnlyCalc);
    case stetScatterText: return CreatePath_ScatterText(g, Pt, AFontUsage, e.ScatterText, ABounds, bOnlyCalc);
    case stetKeyAndMeters: {
        IGPGraphicsPath p = CreatePath_KeyAndMeters(g, e.KeyAndMeters, Pt, ABounds, bOnlyCalc);
        return bOnlyCalc ? nullptr : p;
    }
    case stetTempo: {
        // The builder's signature asks for a centre; the layout places elements by their
        // left-middle alone and ignores it.
        float centre = 0.0f;
        IGPGraphicsPath p = CreatePath_Tempo(g, e.Tempo, e.TempoIsType, Pt, bOnlyCalc, centre, ABounds);
        return bOnlyCalc ? nullptr : p;
    }
    // Lines, boxes and arcs hang from the point: it is their left-top.
    case stetWaveLine: {
        // The line cases pass the normal digit size and not AFontUsage, so their dimensions do not
        // follow the font of the surrounding text.
        IGPGraphicsPath p;
        CreatePath_WaveLine(GetNormalDigitSize(), Pt, e.WaveLine_bVert, p, bOnlyCalc, ABounds, false, false, false,
                            e.WaveLine_Length);
        return bOnlyCalc ? nullptr : p;
    }
    case stetSolidLine: {
        IGPGraphicsPath p;
        CreatePath_SolidLine(GetNormalDigitSize(), Pt, e.SolidLine_bVert, p, bOnlyCalc, ABounds, false, false,
                             e.SolidLine_Length);
        return bOnlyCalc ? nullptr : p;
    }
    case stetGeneralLine: {
        // The flags are filled in as start, end but handed to the line builder as end, start.
        // Exchanging them there would change which end of the line each one affects.
        bool bStart = false, bEnd = false;
        TextElement_GetGeneralLineEndFlags(e.GeneralLine_Type, e.GeneralLine_Text, e.GeneralLine_TextPos, bStart, bEnd);
        IGPGraphicsPath p;
        CreatePath_GeneralLine(GetNormalDigitSize(), Pt, e.GeneralLine_Type, p, bOnlyCalc, ABounds,
                               e.GeneralLine_TextPos, e.GeneralLine_Text, bEnd, bStart, e.GeneralLine_bVert,
                               e.GeneralLine_Length);
        return bOnlyCalc ? nullptr : p;
    }
    case stetRectangle:
    case stetEllipse: {
        const bool bRect = e.aType == stetRectangle;
        IGPGraphicsPath p;
        if (bRect)
            CreatePath_Rectangle(Pt, e.Rectangle_Size, p, bOnlyCalc, ABounds);
        else
            CreatePath_Ellipse(Pt, e.Ellipse_Size, p, bOnlyCalc, ABounds);
        // ABounds is final at this point in both modes. The widening below changes only the path,
        // so filled, solid and dashed shapes of one size take up the same room in the text.
        if (bOnlyCalc || TQvGDIPlusPath::PathIsEmpty(p))
            return nullptr;
        // An unfilled shape is its outline, solid or dashed.
        if (!(bRect ? e.Rectangle_bFilled : e.Ellipse_bFilled)) {
            if (bRect ? e.Rectangle_bDashed : e.Ellipse_bDashed)
                TQvGDIPlusPath::PathWiden_Dashed(p, ShapeOutlineWidth, g, Vyx4SymbolDashLength_Solid,
                                                 Vyx4SymbolDashLength_Gap);
            else
                TQvGDIPlusPath::PathWiden_Solid(p, ShapeOutlineWidth);
        }
        return p;
    }
    case stetArc: {
        IGPGraphicsPath p;
        CreatePath_ArcElement(Pt, e.Arc_Style, ABounds, p, e.Arc_Length);
        return bOnlyCalc ? nullptr : p;
    }
    // Blanks and gaps would end here with a null path and a zero box; the layout loop handles them
    // itself before it calls this function.
    default: return nullptr;
    }
}

void TVyx4SymbolText::GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const
{
    // Reads the string directly, so it needs no earlier measuring or drawing of the symbol.
    ABC_GetMeterAndKeyAndTempoFromText(SymbolRec.Text_ABC, AValue);
}
