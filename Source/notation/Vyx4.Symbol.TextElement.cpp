/*
 * Hands out the fields of a text element by kind, and builds the outlines and boxes of bar numbers
 * and inside-measure signs. The queries compare aType first and write neutral values on a
 * mismatch, so a caller can try one after another. The builders settle the box first and only then
 * the drawing, so that measuring and drawing agree. A bar number takes its box from a braced size
 * or from its glyphs, then gets its frame, and its glyphs last. The measure signs take their
 * proportions from the normal digit height and share one helper that scales text to a wanted
 * height.
 */
#include "notation/Vyx4.Symbol.TextElement.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.Symbol.Common.Element.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

// ---------------------------------------------------------------------------------
// The record

// The member initialisers and the constructor hold the documented defaults.
void TRecVyx4TextElement::SetToInvalid()
{
    *this = TRecVyx4TextElement();
}

// The kind is tested once and b then picks the field or the neutral value for each output. Nothing
// the caller's variables held before survives a false result, and a length left in a record of
// another kind is not leaked.
bool TRecVyx4TextElement::IsArc(float &ALength, int32_t &AStyle) const
{
    const bool b = aType == stetArc;
    ALength = b ? Arc_Length : 0.0f;
    AStyle = b ? Arc_Style : 0;
    return b;
}

// Frame type 0 is also a real frame, so only the return value tells a bar number from another
// kind.
bool TRecVyx4TextElement::IsBarNumber(QString &AText, int32_t &AFrameType) const
{
    const bool b = aType == stetBarNumber;
    AText = b ? BarNumber_Text : QString();
    AFrameType = b ? BarNumber_FrameType : 0;
    return b;
}

// On a mismatch the sub-style is nssNormal, while a new record holds nssZip in the field. The two
// must not be taken for the same state.
bool TRecVyx4TextElement::IsChord(TVyx4Pitches &APitches, TVyx4NoteSubStyle &ASubStyle) const
{
    const bool b = aType == stetChord;
    APitches = b ? ChordPitches : TVyx4Pitches();
    ASubStyle = b ? ChordSubStyle : nssNormal;
    return b;
}

bool TRecVyx4TextElement::IsChord_SingleNote(TrecVyx4Pitch &APitch, TVyx4NoteSubStyle &ASubStyle) const
{
    // The kind and size tests come before ChordPitches[0] is read. A chord of no pitches or of two
    // gives false here although IsChord gives true for it.
    const bool b = aType == stetChord && ChordPitches.size() == 1;
    APitch = b ? ChordPitches[0] : TrecVyx4Pitch();
    ASubStyle = b ? ChordSubStyle : nssNormal;
    return b;
}

bool TRecVyx4TextElement::IsChordName(QString &AText) const
{
    const bool b = aType == stetChordName;
    AText = b ? ChordName_Text : QString();
    return b;
}

bool TRecVyx4TextElement::IsEllipse(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const
{
    const bool b = aType == stetEllipse;
    // The neutral size is a default TGPSizeF and not the 10 by 8 of a new record.
    ASize = b ? Ellipse_Size : TGPSizeF();
    bDashed = b && Ellipse_bDashed;
    bFilled = b && Ellipse_bFilled;
    return b;
}

// This looks at stetGeneralLine alone. A general line of type gltSolidLine is reported here and
// not by IsSolidLine, which answers for a kind of its own.
bool TRecVyx4TextElement::IsGeneralLine(TVyx4GeneralLineType &AType, bool &bVert, TVyx4FangZiTextPos &ATextPos,
                                        QString &AText, float &ALength) const
{
    const bool b = aType == stetGeneralLine;
    AType = b ? GeneralLine_Type : gltSolidLine;
    bVert = b && GeneralLine_bVert;
    ATextPos = b ? GeneralLine_TextPos : fztpStart;
    AText = b ? GeneralLine_Text : QString();
    ALength = b ? GeneralLine_Length : 0.0f;
    return b;
}

bool TRecVyx4TextElement::IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const
{
    const bool b = aType == stetInsideMeasure;
    // The neutral type 0 is the same number as the long-rest bar, so the result has to be checked
    // before AType is used.
    AType = b ? InsideMeasure_type : 0;
    ALength = b ? InsideMeasure_Length : 0.0f;
    AText = b ? InsideMeasure_Text : QString();
    return b;
}

bool TRecVyx4TextElement::IsKeyAndMeters(TrecVyx4KeyAndMeters &AValue) const
{
    const bool b = aType == stetKeyAndMeters;
    // The reset goes through SetToInvalid, the same call the record's constructor makes for this
    // field.
    if (b)
        AValue = KeyAndMeters;
    else
        AValue.SetToInvalid();
    return b;
}

bool TRecVyx4TextElement::IsLongRest(int32_t &ACount) const
{
    // Cleared before the tests, so that each early return leaves a count of 0.
    ACount = 0;
    if (aType != stetInsideMeasure || InsideMeasure_type != 0)
        return false;
    const QString t = InsideMeasure_Text.trimmed();
    int32_t v = 0, e = -1;
    // The scan must end on the last character: e is the index of the last one read, so " 12 "
    // trims to size 2 and needs e to be 1. Text left over after the digits fails this test, and
    // "0" fails the last one.
    if (!ABC_ScanInteger(t, TQvRange::Create(0, int32_t(t.size())), v, e) || e != int32_t(t.size()) - 1 || v <= 0)
        return false;
    ACount = v;
    return true;
}

bool TRecVyx4TextElement::IsNormalText(QString &AText) const
{
    const bool b = aType == stetNormalText;
    AText = b ? GetNormalText() : QString();
    return b;
}

bool TRecVyx4TextElement::IsNoteWithCircle(QString &AText) const
{
    const bool b = aType == stetNoteWithCircle;
    AText = b ? NoteWithCircle_Text : QString();
    return b;
}

bool TRecVyx4TextElement::IsPureNote(TrecVyx4MusicPureNote &AValue) const
{
    const bool b = aType == stetPureNote;
    // A mismatch hands back the default note, which is a value like another; the return value
    // alone says whether the element held it.
    if (b)
        AValue = PureNote;
    else
        AValue.SetToDefault();
    return b;
}

bool TRecVyx4TextElement::IsRectangle(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const
{
    const bool b = aType == stetRectangle;
    ASize = b ? Rectangle_Size : TGPSizeF();
    bDashed = b && Rectangle_bDashed;
    bFilled = b && Rectangle_bFilled;
    return b;
}

bool TRecVyx4TextElement::IsScatterText(float &AWidth, QStringList &ALines) const
{
    // Both outputs are cleared for the case of another kind. For a scatter text the parser's own
    // answer is returned, so the right kind with unreadable text still gives false.
    AWidth = 0.0f;
    ALines.clear();
    if (aType != stetScatterText)
        return false;
    return ScatterText_Parse(ScatterText, AWidth, ALines);
}

bool TRecVyx4TextElement::IsSolidLine(bool &bVert, float &ALength) const
{
    const bool b = aType == stetSolidLine;
    bVert = b && SolidLine_bVert;
    ALength = b ? SolidLine_Length : 0.0f;
    return b;
}

bool TRecVyx4TextElement::IsTempo(int32_t &ATempo, TVyx4TempoIsType &AType) const
{
    const bool b = aType == stetTempo;
    ATempo = b ? Tempo : 120;
    AType = b ? TempoIsType : tit4th;
    return b;
}

bool TRecVyx4TextElement::IsWaveLine(bool &bVert, float &ALength) const
{
    const bool b = aType == stetWaveLine;
    bVert = b && WaveLine_bVert;
    ALength = b ? WaveLine_Length : 0.0f;
    return b;
}

float TRecVyx4TextElement::GetTempo_BPM() const
{
    if (aType != stetTempo)
        return 0.0f;
    // The factor is the length of the beat note in quarters. A tempo of 80 to the dotted quarter
    // gives 80 * 1.5 = 120, and 60 to the half note also gives 120. A plain quarter falls to the
    // default and keeps 1.
    float f = 1.0f;
    switch (TempoIsType) {
    case tit8th: f = 0.5f; break;
    case tit4thDot: f = 1.5f; break;
    case tit2th: f = 2.0f; break;
    case tit2thDot: f = 3.0f; break;
    default: break;
    }
    return float(Tempo) * f;
}

void TRecVyx4TextElement::SetNormalText(const QString &AText)
{
    // The kind is left as it is, so IsNormalText stays false until the caller also sets aType to
    // stetNormalText.
    NormalText = CharArray2_FromString(AText);
}

// ---------------------------------------------------------------------------------
// General lines

void TextElement_GetGeneralLineEndFlags(TVyx4GeneralLineType AType, const QString &AText, TVyx4FangZiTextPos ATextPos,
                                        bool &AStartHook, bool &AEndHook)
{
    AStartHook = false;
    AEndHook = false;
    switch (AType) {
    case gltDashedFangZi_Left:
    // A text standing at the start takes the place of the hook; an empty text takes no place, so
    // its position is ignored. With fztpStart a text gives no hook and an empty text gives one.
    case gltSolidFangZi_Left: AStartHook = AText.isEmpty() || ATextPos != fztpStart; break;
    case gltDashedFangZi_Right:
    case gltSolidFangZi_Right: AEndHook = AText.isEmpty() || ATextPos != fztpEnd; break;
    case gltDashedFangZi_Full:
    case gltSolidFangZi_Full:
        AStartHook = true;
        AEndHook = true;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------
// Bar numbers

namespace {

constexpr float BarNumberMargin = 0.7f;
// The thickness of the solid frames and of the dashes; the filled frames do not use it.
constexpr float FrameThickness = 0.2f;

TGPRectF EmptyRect() { return TGPRectF(0.0f, 0.0f, 0.0f, 0.0f); }

// Twice the signed area of the path's figures taken as polygons of their points (control
// points included, which keeps the sign of any glyph outline).
double SignedArea(const IGPGraphicsPath &APath)
{
    double sum = 0.0;
    if (!APath)
        return sum;
    const std::vector<TGPPathPoint> pts = APath->getPathData();
    size_t start = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // A figure ends at the last point or where the next point is a start. The mask drops the
        // top bit, which marks the end of a closed figure in GDI+ path data.
        const bool last = i + 1 == pts.size() || (pts[i + 1].Type & 0x7F) == PathPointTypeStart;
        // The last point of a figure is joined to its first, so open figures count as closed.
        const TGPPointF &a = pts[i].Pt, &b = last ? pts[start].Pt : pts[i + 1].Pt;
        // For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, giving 2;
        // the opposite order gives -2. Holes run against their outline and only lessen the sum.
        sum += double(a.X) * double(b.Y) - double(b.X) * double(a.Y);
        if (last)
            start = i + 1;
    }
    return sum;
}

// The start of a bar number's path: a new path with its frame added, and for a filled frame
// whether the frame runs the positive way. A frame depends on nothing but its box and
// type, and the bar numbers of a score have a few widths at the same place (each is built
// at its text's origin and moved later): the start is kept per box and type, exactly as
// built, and handed out as a copy.
struct TBarNumberFrameStart
{
    std::array<uint32_t, 5> Key{}; // the box's X, Y, width and height, and the frame type
    IGPGraphicsPath Path;
    // Measured for the filled frames only; it stays false for types 0 to 5, whose caller does not
    // use it.
    bool bPositive = false;
};

// Turning this off leaves the kept frames where they are. They serve again once it is on, which
// holds because a frame depends on its key alone.
bool BarNumberFramesKeptOn = true;

TBarNumberFrameStart BarNumberFrameStart_Make(const TGPRectF &ABounds, int32_t AFrameType)
{
    TBarNumberFrameStart start;
    start.Path = GpPath::create();
    if (AFrameType >= 0 && AFrameType <= 5) {
        TQvGDIPlusPath::PathAdd(start.Path,
                                TQvGDIPlusPath::CreateRoundedRectWithThickness(ABounds, FrameThickness, AFrameType),
                                false, true);
    } else {
        // The shape is the frame type less 12, so type 14 has the same shape number as type 2. The
        // direction is taken from the frame by itself, before any glyphs join it.
        IGPGraphicsPath frame = TQvGDIPlusPath::CreateRoundedRectWithoutThickness(ABounds, AFrameType - 12);
        start.bPositive = SignedArea(frame) > 0.0;
        TQvGDIPlusPath::PathAdd(start.Path, frame, false, true);
    }
    return start;
}

// For frame types 0 to 5 and 12 to 17.
IGPGraphicsPath BarNumberFrameStart_Of(const TGPRectF &ABounds, int32_t AFrameType, bool &APositive)
{
    if (!BarNumberFramesKeptOn) {
        TBarNumberFrameStart start = BarNumberFrameStart_Make(ABounds, AFrameType);
        APositive = start.bPositive;
        return start.Path;
    }
    // The floats are compared by their bits, so only an exactly equal box is a match. A box that
    // differs in the last bit is built afresh.
    const std::array<uint32_t, 5> key = {std::bit_cast<uint32_t>(ABounds.X), std::bit_cast<uint32_t>(ABounds.Y),
                                         std::bit_cast<uint32_t>(ABounds.Width),
                                         std::bit_cast<uint32_t>(ABounds.Height), uint32_t(AFrameType)};
    // Each thread has its own 16 entries and its own counters, so no lock is needed.
    thread_local std::array<TBarNumberFrameStart, 16> kept;
    thread_local size_t keptCount = 0, keptNext = 0;
    for (size_t i = 0; i < keptCount; ++i)
        if (kept[i].Key == key) {
            APositive = kept[i].bPositive;
            // The caller adds the glyphs to the path it gets. Without the copy, the digits of one
            // bar number would turn up in the next one with the same box.
            return kept[i].Path->clone();
        }
    // The slots are filled in a ring: the 17th frame goes to slot 0 and replaces the one built
    // longest ago, however often that was used.
    TBarNumberFrameStart &fresh = kept[keptNext];
    fresh = BarNumberFrameStart_Make(ABounds, AFrameType);
    // The key is set after the assignment above, which overwrites the whole slot, its key
    // included.
    fresh.Key = key;
    keptNext = (keptNext + 1) % kept.size();
    keptCount = std::min(keptCount + 1, kept.size());
    APositive = fresh.bPositive;
    return fresh.Path->clone();
}

} // namespace

void BarNumber_SetFramesKept(bool bEnabled)
{
    BarNumberFramesKeptOn = bEnabled;
}

bool BarNumber_GetBoxSize(const QString &AText, TGPSizeF &ASize)
{
    ASize = TGPSizeF();
    const TQvRange all = TQvRange::Create(0, int32_t(AText.size()));
    if (!ABC_IsBracedRange(AText, all))
        return false;
    const TQvRange inner = ABC_RangeInsideBraces(AText, all);
    if (!ABC_IsValidRange(AText, inner))
        return false;
    const TArrayOfTQvRange parts = ABC_SplitRange(AText, inner, u',', true, true);
    if (parts.size() != 2)
        return false;
    // The numbers are read into a local array, so that a text whose second number fails leaves
    // ASize at its reset value and not half filled.
    float v[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        int32_t e = -1;
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // sizes.
        if (!parts[size_t(i)].IsValid() || !ABC_ScanFloat(AText, parts[size_t(i)], true, v[i], e) || !(v[i] > 0.0f))
            return false;
    }
    ASize = TGPSizeF(v[0], v[1]);
    return true;
}

IGPGraphicsPath CreatePath_BarNumber(const IGPGraphics &g, const TGPPointF &Pt, TVyx4FontUsage AFontUsage,
                                     const QString &AText, int32_t AFrameType, TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = EmptyRect();
    TGPSizeF box;
    IGPGraphicsPath text;
    if (BarNumber_GetBoxSize(AText, box)) {
        // Y runs downwards and the point is the left-bottom corner, so the top lies a height above
        // it. "{12,8}" at (10, 20) gives X 10, Y 12, width 12 and height 8. No margin is added,
        // and text stays null, so only the frame is drawn.
        ABounds = TGPRectF(Pt.X, Pt.Y - box.Height, box.Width, box.Height);
    } else {
        TGPRectF tb;
        text = MusicFont().GetCachedTextPath_AtPos(g, AFontUsage, AText, TGPPointF(Pt.X + BarNumberMargin, Pt.Y),
                                                   rpLeftBottom, tb, bOnlyCalc);
        ABounds = TGPRectF(tb.X - BarNumberMargin, tb.Y, tb.Width + 2.0f * BarNumberMargin, tb.Height);
        // A circle around a narrow number is a circle of the box's height.
        if ((AFrameType == 5 || AFrameType == 11) && ABounds.Width < ABounds.Height) {
            // Half the added width goes to the left, which keeps the number centred. A box 2.4
            // wide and 4.0 high moves 0.8 left and becomes 4.0 wide.
            ABounds.X -= (ABounds.Height - ABounds.Width) / 2.0f;
            ABounds.Width = ABounds.Height;
        }
    }
    // The box is final here, including the widening for a circle, so a measuring call reports the
    // same box as a drawing call.
    if (bOnlyCalc)
        return nullptr;
    IGPGraphicsPath result;
    if (AFrameType >= 0 && AFrameType <= 5) {
        bool bPositive = false;
        result = BarNumberFrameStart_Of(ABounds, AFrameType, bPositive);
    } else if (AFrameType >= 6 && AFrameType <= 11) {
        result = GpPath::create();
        // The dashed frame starts as a bare outline of shape AFrameType less 6 and is then widened
        // into dashes. The widening takes g, which the key of the kept frames does not cover, so
        // this frame is built on each call.
        IGPGraphicsPath frame = TQvGDIPlusPath::CreateRoundedRectWithoutThickness(ABounds, AFrameType - 6);
        TQvGDIPlusPath::PathWiden_Dashed(frame, FrameThickness, g, Vyx4SymbolDashLength_Solid,
                                         Vyx4SymbolDashLength_Gap);
        TQvGDIPlusPath::PathAdd(result, frame, false, true);
    } else if (AFrameType >= 12 && AFrameType <= 17) {
        // The frame is filled and the number cut out of it. The glyphs must run against
        // the frame for the holes to show under either fill rule (symbols fill by the
        // winding rule); fonts differ in which way their outlines run, so the text is
        // reversed only when it runs with the frame.
        bool bFramePositive = false;
        result = BarNumberFrameStart_Of(ABounds, AFrameType, bFramePositive);
        // True when both run the positive way or neither does. A null text has area 0, but both
        // branches below test text before using it.
        const bool bSameWay = bFramePositive == (SignedArea(text) > 0.0);
        if (text && bSameWay)
            TQvGDIPlusPath::Path_ReverseAndAddAndClose(result, text, false);
        else if (text)
            TQvGDIPlusPath::PathAdd(result, text, false, true);
        // The glyphs are already in the path; going on to the common end would add them a second
        // time.
        return result;
    } else {
        // Any other frame type gives the number without a frame.
        result = GpPath::create();
    }
    if (text)
        TQvGDIPlusPath::PathAdd(result, text, false, true);
    return result;
}

// ---------------------------------------------------------------------------------
// Inside-measure signs

namespace {

// The text path scaled about its reference point to the given height.
IGPGraphicsPath ScaledTextToHeight(const IGPGraphics &g, TVyx4FontUsage AUsage, const QString &AText,
                                   const TGPPointF &APt, TTextRectPos APos, float AHeight, TGPRectF &ABounds,
                                   bool bOnlyCalc)
{
    TGPRectF unscaled;
    // This call only measures, at natural size; the last argument asks for no path.
    MusicFont().GetTextPath_AtPos_NoCached(g, AUsage, AText, APt, APos, unscaled, true);
    // Guards the division below. The caller then gets a null path and an empty box, and has to
    // cope with both.
    if (!(unscaled.Height > 0.0f)) {
        ABounds = EmptyRect();
        return nullptr;
    }
    // A text that measures 4 and should be 6 high gets 1.5. The same factor is used in both
    // directions, which keeps the proportions.
    const float s = AHeight / unscaled.Height;
    return MusicFont().GetTextPath_AtPos_Scale(g, AUsage, AText, APt, APos, s, s, ABounds, bOnlyCalc);
}

} // namespace

IGPGraphicsPath CreatePath_InsideMeasure_LongRest(const IGPGraphics &g, const TGPPointF &Pt, float ALength,
                                                  const QString &AText, TGPRectF &ABounds, bool bOnlyCalc)
{
    const float D = GetNormalDigitSize().Height;
    const float L = ALength;
    const float x0 = Pt.X, y = Pt.Y;
    // Half thicknesses, as they are laid off on both sides of a centre line. With a digit height
    // of 4, the end strokes are 0.2 wide and the bar between them is 1.0 thick.
    const float s = 0.025f * D, b = 0.125f * D;
    ABounds = TGPRectF(x0, y - D / 2.0f, L, D);
    IGPGraphicsPath result = bOnlyCalc ? nullptr : GpPath::create();
    if (result) {
        // One closed outline of twelve points, from the top of the left stroke along the upper
        // side of the bar to the right stroke, and back along the lower side. As a single figure
        // it has no overlapping parts.
        const std::vector<TGPPointF> pts = {
            {x0 - s, y - D / 2}, {x0 + s, y - D / 2},     {x0 + s, y - b},         {x0 + L - s, y - b},
            {x0 + L - s, y - D / 2}, {x0 + L + s, y - D / 2}, {x0 + L + s, y + D / 2}, {x0 + L - s, y + D / 2},
            {x0 + L - s, y + b},     {x0 + s, y + b},         {x0 + s, y + D / 2},     {x0 - s, y + D / 2}};
        result->addPolygon(pts);
    }
    const QString t = AText.trimmed();
    // A blank text or exactly "0" leaves the bar without a number.
    if (!t.isEmpty() && t != QStringLiteral("0")) {
        TGPRectF tb;
        IGPGraphicsPath text =
            ScaledTextToHeight(g, fuText, t, TGPPointF(x0 + L / 2.0f, y), rpMiddleBottom, 1.6f * D, tb, bOnlyCalc);
        // A text without height comes back with an empty box at 0,0, which must not take part in
        // the union and stretch the sign's box towards the origin.
        if (!GPRect_IsEmptyArea(tb))
            ABounds = GPRect_Union(ABounds, tb);
        if (result && text)
            TQvGDIPlusPath::PathAdd(result, text, false, true);
    }
    return result;
}

IGPGraphicsPath CreatePath_InsideMeasure_BracketZero(const IGPGraphics &g, const TGPPointF &Pt, float ALength,
                                                     TGPRectF &ABounds, bool bOnlyCalc)
{
    const float D = GetNormalDigitSize().Height;
    TGPRectF tb;
    IGPGraphicsPath text = ScaledTextToHeight(g, fuText, QStringLiteral(")0("), TGPPointF(Pt.X + ALength / 2.0f, Pt.Y),
                                              rpMiddleMiddle, 1.8f * D, tb, bOnlyCalc);
    // The box takes the full length sideways and only its height from the glyphs, so the sign
    // fills its measure however narrow the text is.
    ABounds = TGPRectF(Pt.X, tb.Y, ALength, tb.Height);
    return text;
}

IGPGraphicsPath CreatePath_InsideMeasure_Glyph(const IGPGraphics &g, const TGPPointF &Pt, float ALength,
                                               TGPRectF &ABounds, bool bOnlyCalc)
{
    const float D = GetNormalDigitSize().Height;
    TGPRectF tb;
    // The glyph is a private-use character and has its meaning only in the font chosen by fuCore.
    // It is centred on the length like the bracketed zero, but at 1.3 digit heights.
    IGPGraphicsPath glyph = ScaledTextToHeight(g, fuCore, QString(QChar(char16_t(0xF008))),
                                               TGPPointF(Pt.X + ALength / 2.0f, Pt.Y), rpMiddleMiddle, 1.3f * D, tb,
                                               bOnlyCalc);
    ABounds = TGPRectF(Pt.X, tb.Y, ALength, tb.Height);
    return glyph;
}

IGPGraphicsPath CreatePath_InsideMeasure(const IGPGraphics &g, const TGPPointF &Pt, int32_t AType, float ALength,
                                         const QString &AText, TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = EmptyRect();
    // A length of 3 is drawn as 5, and 8 stays 8. The minimum is applied here alone, so a direct
    // call to one of the three builders uses its length as given.
    const float L = ALength < 5.0f ? 5.0f : ALength;
    switch (AType) {
    case 0: return CreatePath_InsideMeasure_LongRest(g, Pt, L, AText, ABounds, bOnlyCalc);
    case 1: return CreatePath_InsideMeasure_BracketZero(g, Pt, L, ABounds, bOnlyCalc);
    case 2: return CreatePath_InsideMeasure_Glyph(g, Pt, L, ABounds, bOnlyCalc);
    // An unknown type draws nothing, and its box is the empty one set at the top.
    default: return nullptr;
    }
}
