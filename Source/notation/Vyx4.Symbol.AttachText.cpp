/*
 * Reads an attached text into elements, lays these out as a path with a box, centres and
 * transforms the result, and answers which kind of mark the text is. The record holds the stored
 * values and does the geometry, while the symbol wraps the record, keeps the elements last read
 * and hands finished paths to the drawing side. Measuring and drawing are separate passes over the
 * same elements, and both must shift and transform alike or the box would not fit the ink. Plain
 * kinds of text share one static outline cache among the symbols, and a text that does not qualify
 * is built directly from its record.
 */
#include "notation/Vyx4.Symbol.AttachText.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <QHash>

#include <array>
#include <bit>
#include <unordered_map>

namespace {

// "P:" followed by a whole integer within the limits.
bool AttachTextPrefixedInteger(const QString &AText, QStringView APrefix, int32_t AMin, int32_t AMax, int32_t &AValue)
{
    // Cleared first so that a refused text leaves 0 and not a value from an earlier call.
    AValue = 0;
    // The size test refuses a bare prefix: "V:" has 2 characters, no more than the prefix, so
    // there is nothing left to scan and the range below would be empty.
    if (!AText.startsWith(APrefix) || AText.size() <= APrefix.size())
        return false;
    int32_t v = 0, end = -1;
    const TQvRange rest = TQvRange::Create2(int32_t(APrefix.size()), int32_t(AText.size()) - 1);
    // The scan has to end where the range ends, which refuses trailing characters. With "V:12" the
    // range runs from 2 to 3 and the number fills it; with "V:12a" the scan stops one character
    // short and the text stays an ordinary word.
    if (!ABC_ScanInteger(AText, rest, v, end) || end != rest.GetEndIndex() || v < AMin || v > AMax)
        return false;
    AValue = v;
    return true;
}

// The text of the elements laid out around the origin; no path and an empty box for a
// text without elements.
IGPGraphicsPath AttachTextElementsPath(const TVyx4TextElementArray &AElements, TVyx4FontUsage AFontUsage,
                                       TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (AElements.empty())
        return nullptr;
    return TVyx4SymbolText::CreatePath_Text_FromElementArray(AElements, TGPPointF(0.0f, 0.0f), AFontUsage, ABounds,
                                                             bOnlyCalc);
}

// An attach text made of plain words, blanks, gaps, chord names and bar numbers with a
// solid frame (what real scores hang on nearly every bar) has an outline that depends on
// nothing but the key below: its text, font usage and transform, the fonts (by the music
// font's cache generations and the usage's font), the normal digit size and the graphics'
// unit. The compile builds every such text again on each keystroke, shaping it anew, so
// the outlines are kept by that key, as arcs keep theirs; the elements clone the kept
// paths. Other kinds read more of the options and are built every time.
struct TAttachTextOutlineKey
{
    QString Text;
    QString Family; // the usage's font
    // Numbers are held as 32-bit patterns, so equality is exact and agrees with the hash: two
    // floats that differ in the last bit, or 0.0 and -0.0, make two entries. A difference costs a
    // second build but cannot fetch the wrong outline.
    std::array<uint32_t, 17> Bits{};
    bool operator==(const TAttachTextOutlineKey &) const = default;
};

struct TAttachTextOutlineKeyHash
{
    size_t operator()(const TAttachTextOutlineKey &AKey) const
    {
        // The family hash is shifted by one so that it does not cancel the text hash when both
        // strings are equal. A collision is harmless to the result, since the map still compares
        // whole keys.
        uint64_t h = 1469598103934665603ull ^ uint64_t(qHash(AKey.Text)) ^ (uint64_t(qHash(AKey.Family)) << 1);
        for (uint32_t b : AKey.Bits)
            h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};

// The outline and the measured box are kept apart: the layout measures a text (its box
// built without paths) long before, or without, drawing it.
struct TAttachTextOutline
{
    TVyx4SymbolPathItems Items;
    TGPRectF Bounds;
    // A flag of its own, because an empty item list is a valid result: a text that draws nothing
    // would otherwise be built again at each use.
    bool bHasItems = false;
    TGPRectF MeasuredBounds;
    bool bHasMeasuredBounds = false;
};

// More distinct texts than a long score holds; past it the outlines start afresh.
constexpr size_t AttachTextOutlineCacheMax = 8192;

struct TAttachTextOutlineCache
{
    // An entry stays at its address while others are added, and is lost when the map is cleared.
    std::unordered_map<TAttachTextOutlineKey, TAttachTextOutline, TAttachTextOutlineKeyHash> Map;
    // The generations of the music font's two caches at the time the map was last cleared. A
    // difference from the current ones means the entries are out of date.
    uint64_t CoreGeneration = 0, TextGeneration = 0;
};

// One cache for the whole process, created at the first call. It is read and changed without a
// lock, so its users must run one at a time.
TAttachTextOutlineCache &AttachTextOutlineCache()
{
    static TAttachTextOutlineCache cache;
    return cache;
}

// A single element outside the listed kinds rules out the whole text, and so does an empty list. A
// kind added later falls into the default and is built directly until it is listed here, which
// should wait until its outline is known to depend on the key alone.
bool AttachTextOutlineIsKept(const TVyx4TextElementArray &AElements)
{
    for (const TRecVyx4TextElement &e : AElements)
        switch (e.aType) {
        case stetWhiteSpace:
        case stetGap:
        case stetNormalText:
        case stetChordName: break;
        // Dashed frames are widened through the graphics.
        case stetBarNumber:
            if (e.BarNumber_FrameType >= 6 && e.BarNumber_FrameType <= 11)
                return false;
            break;
        default: return false;
        }
    return !AElements.empty();
}

// False when the text is not kept: another kind of element, or no font or graphics to
// build it right, which may come later.
bool AttachTextOutlineKeyOf(const TrecVyx4SymbolAttachText &r, const TVyx4TextElementArray &AElements,
                            TAttachTextOutlineKey &AKey)
{
    const IGPGraphics g = GetDestGraphics();
    const TrecVyx4CachedFontInfoItem &font = *MusicFont().GetFontInfoPtr(r.FontUsage);
    const TrecVyx4CachedFontInfoItem &core = *MusicFont().GetCoreFont_FontInfoPtr();
    // This test has to stand before the key is filled, because the lines below read through the
    // graphics and both font pointers. A refusal stores nothing, so the next call tries again.
    if (!g || !font.IsAssigned() || !core.IsAssigned() || !AttachTextOutlineIsKept(AElements))
        return false;
    const TGPSizeF digit = GetNormalDigitSize();
    const uint64_t glyphs = MusicFont().CachedCoreCharPathArray_Generation();
    const uint64_t texts = MusicFont().CachedTextPathArray_Generation();
    const TrecVyx4SymbolTransform2 &t = r.Transform;
    AKey.Text = r.GetABCText();
    AKey.Family = font.FamilyName;
    // The third flag word packs mirror in bit 0, italic in bit 1 and the rotation type from bit 2
    // up: mirrored, upright and type 3 gives 1 + 0 + 12 = 13. The 64-bit generations go in as two
    // halves. Colour, sides and the hidden flag are left out because neither GetBounds nor
    // GetPathes reads them; if one of those methods starts to read another field of the record,
    // that field must join the key, and the array size must grow with it.
    AKey.Bits = {uint32_t(r.FontUsage),
                 std::bit_cast<uint32_t>(t.Sx),
                 std::bit_cast<uint32_t>(t.Sy),
                 uint32_t(t.bMirror) | (uint32_t(t.bItalic) << 1) | (uint32_t(t.Rotate.aType) << 2),
                 std::bit_cast<uint32_t>(t.Rotate.Angle),
                 std::bit_cast<uint32_t>(digit.Width),
                 std::bit_cast<uint32_t>(digit.Height),
                 std::bit_cast<uint32_t>(font.Font->size()),
                 uint32_t(font.Font->style()),
                 uint32_t(font.Font->unit()),
                 uint32_t(g->getPageUnit()),
                 std::bit_cast<uint32_t>(core.GetHeight()),
                 uint32_t(glyphs),
                 uint32_t(glyphs >> 32),
                 uint32_t(texts),
                 uint32_t(texts >> 32),
                 uint32_t(core.Font->unit())};
    return true;
}

// The kept entry of the record's text, made empty when new; nil when its outline is not
// kept. A clear of the music font's caches drops the outlines built from them.
TAttachTextOutline *KeptAttachTextOutline(const TrecVyx4SymbolAttachText &r, const TVyx4TextElementArray &AElements)
{
    TAttachTextOutlineKey key;
    if (!AttachTextOutlineKeyOf(r, AElements, key))
        return nullptr;
    TAttachTextOutlineCache &cache = AttachTextOutlineCache();
    const uint64_t glyphs = MusicFont().CachedCoreCharPathArray_Generation();
    const uint64_t texts = MusicFont().CachedTextPathArray_Generation();
    // Tested before the lookup, so the limit works on the map as it stands: once it holds 8192
    // entries, the next call empties it even when its own key is among them. Clearing everything
    // at once needs no record of which text was used last.
    if (cache.CoreGeneration != glyphs || cache.TextGeneration != texts ||
        cache.Map.size() >= AttachTextOutlineCacheMax) {
        cache.Map.clear();
        cache.CoreGeneration = glyphs;
        cache.TextGeneration = texts;
    }
    // A new key gets an entry with both flags false, and an existing key returns its entry
    // untouched. The pointer is meant for immediate use, since a later call may clear the map;
    // filling the entry through the record's methods does not come back here.
    return &cache.Map.try_emplace(std::move(key)).first->second;
}

} // namespace

// ---------------------------------------------------------------------------------
// Record

void TrecVyx4SymbolAttachText::SetToDefault()
{
    *this = TrecVyx4SymbolAttachText();
    // The member's own default is a fixed black. Taking the page's colour here means that a record
    // whose automatic colour is later switched off starts from the colour it was shown in under
    // these settings.
    Color = ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

TGPColor TrecVyx4SymbolAttachText::GetColor() const
{
    // The automatic colour is looked up at each call, so a change of the page's colours reaches
    // the mark without touching the record, and Color keeps its value meanwhile.
    return bAutoColor ? ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

void TrecVyx4SymbolAttachText::InitializeToNormalText(const QString &AText, TVyx4FontUsage AFontUsage,
                                                      TVyx4AttachmentsOcupyTypes AOcupy)
{
    // Has to come first, since it replaces the whole record and would wipe out a field set before
    // it. The same order holds in the two initializers below.
    SetToDefault();
    SetABCTextFromRealText(AText);
    FontUsage = AFontUsage;
    Ocupy = AOcupy;
}

void TrecVyx4SymbolAttachText::InitializeToBarNumber(int32_t ABarNumber, int32_t AFrameType,
                                                     TVyx4AttachmentsOcupyTypes AOcupy)
{
    SetToDefault();
    SetABCText(TVyx4SymbolText::GetABCText_BarNumber(ABarNumber, AFrameType, 2));
    Ocupy = AOcupy;
}

void TrecVyx4SymbolAttachText::InitializeToRightGrace(const TVyx4Pitches &APitches, TVyx4AttachmentsOcupyTypes AOcupy)
{
    SetToDefault();
    SetABCText(ABC_TextElementText_RightGrace(APitches));
    Ocupy = AOcupy;
}

void TrecVyx4SymbolAttachText::SetABCText(const QString &AText)
{
    // The other text setters all end here, so the length limit holds for each of them. A text that
    // is too long is shortened and not refused, and the caller is not told.
    Text_ABC = CharArray2_FromString(DataToText_ItemTextKept(AText, itpListValue, TVyx4CharArray2::Capacity));
}

void TrecVyx4SymbolAttachText::SetABCTextToArc(float ALength, int32_t AStyle)
{
    SetABCText(ABC_TextElementText_Arc(ALength, AStyle));
}

QString TrecVyx4SymbolAttachText::GetABCTextOfGeneralLine(TVyx4GeneralLineType AType, bool bVert, float ALength,
                                                          const QString &AText, TVyx4FangZiTextPos ATextPos)
{
    // Without words there is nothing to position, so ATextPos is not written and cannot be read
    // back from such a line.
    if (AText.isEmpty())
        return ABC_TextElementText_GeneralLine(bVert, AType, ALength);
    return ABC_TextElementText_GeneralLine(bVert, AType, ALength, AText, ATextPos);
}

void TrecVyx4SymbolAttachText::SetABCTextToGeneralLine(TVyx4GeneralLineType AType, bool bVert, float ALength,
                                                       const QString &AText, TVyx4FangZiTextPos ATextPos)
{
    SetABCText(GetABCTextOfGeneralLine(AType, bVert, ALength, AText, ATextPos));
}

void TrecVyx4SymbolAttachText::SetABCTextToInsideMeasure(int32_t AType, float ALength, const QString &AText)
{
    SetABCText(ABC_TextElementText_InsideMeasure(AType, ALength, AText));
}

void TrecVyx4SymbolAttachText::SetABCTextToRectangle(const TGPSizeF &ASize, bool AbDashed, bool AbFilled)
{
    SetABCText(ABC_TextElementText_Rectangle(ASize.Width, ASize.Height, AbDashed, AbFilled));
}

void TrecVyx4SymbolAttachText::SetABCTextToScatterText(float ALength, const QStringList &AStrings)
{
    SetABCText(ABC_TextElementText_ScatterText(ALength, AStrings));
}

void TrecVyx4SymbolAttachText::SetABCTextToSolidLine(bool bVert, float ALength)
{
    SetABCText(ABC_TextElementText_SolidLine(bVert, ALength));
}

void TrecVyx4SymbolAttachText::SetABCTextToWaveLine(bool bVert, float ALength)
{
    SetABCText(ABC_TextElementText_WaveLine(bVert, ALength));
}

void TrecVyx4SymbolAttachText::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    // The values carry no names, so their order is the format and must match what reads the item.
    // Color is written even when the automatic colour is on, which keeps the chosen colour for
    // when it is switched off. NoteStyleIndex is not among the values.
    AText = DataToText_FontUsage(FontUsage) + sep + DataToText_ItemText(GetABCText(), itpListValue) + sep +
            Transform.ToABCText(true) + sep + DataToText_DirectionFlags(Ocupy) + sep + DataToText_Color(Color) + sep +
            DataToText_Boolean(bAutoColor) + sep + DataToText_Boolean(bHide);
}

bool TrecVyx4SymbolAttachText::PathIsEmpty() const
{
    TGPRectF bounds;
    // A real path is asked for, not just a measurement, because the answer lies in the path
    // itself. The record's own font usage and transform play no part, and the box is dropped.
    IGPGraphicsPath path =
        TVyx4SymbolText::CreatePath_Text_FromABCText(GetABCText(), TGPPointF(0.0f, 0.0f), fuDefault, bounds, false);
    return !path || path->isEmpty();
}

bool TrecVyx4SymbolAttachText::IsNormalTextOnly() const
{
    const QString text = GetABCText();
    TrecVyx4ABCParseInfo_Text info;
    int32_t end = -1;
    if (!ABC_ParseText(text, TQvRange::Create(0, int32_t(text.size())), false, info, end))
        return true;
    return info.IsNormalTextOnly();
}

bool TrecVyx4SymbolAttachText::IsStroke(float &APenWidth, bool &AbDashed) const
{
    return IsStroke(TVyx4SymbolText::GetElementArray_FromABCText(GetABCText()), APenWidth, AbDashed);
}

bool TrecVyx4SymbolAttachText::IsStroke(const TVyx4TextElementArray &AElements, float &APenWidth, bool &AbDashed)
{
    APenWidth = 0.0f;
    AbDashed = false;
    // An outline is drawn for a rectangle or ellipse standing alone. Beside a word or a second
    // figure it goes into one path with them, and that path is filled as a whole.
    if (AElements.size() != 1)
        return false;
    TGPSizeF size;
    bool dashed = false, filled = false;
    if (!AElements[0].IsRectangle(size, dashed, filled) && !AElements[0].IsEllipse(size, dashed, filled))
        return false;
    if (filled)
        return false;
    // The width follows the normal digit width: with digits 10 units wide the pen is 1 unit.
    APenWidth = DigitCoefX_ToSize(0.1f);
    AbDashed = dashed;
    return true;
}

void TrecVyx4SymbolAttachText::GetBounds(TGPRectF &ABounds) const
{
    GetBounds(TVyx4SymbolText::GetElementArray_FromABCText(GetABCText()), ABounds);
}

void TrecVyx4SymbolAttachText::GetBounds(const TVyx4TextElementArray &AElements, TGPRectF &ABounds) const
{
    TGPRectF box;
    AttachTextElementsPath(AElements, FontUsage, box, true);
    // The text is laid out rightwards from the origin, so half its width is taken off to centre
    // it: a box at X 0 with width 40 moves to X -20 and spans -20 to 20. This comes before the
    // transform, so that rotation, mirroring and scaling work about the middle of the text.
    // GetPathes makes the same shift.
    box.X -= box.Width / 2.0f;
    ABounds = TQvGDIPlusPath::GetNewBoundsAfterTransform(box, Transform.GetMatrix());
}

void TrecVyx4SymbolAttachText::GetPathes(TVyx4SymbolPathItems &AItems, TGPRectF &ABounds) const
{
    GetPathes(TVyx4SymbolText::GetElementArray_FromABCText(GetABCText()), AItems, ABounds);
}

void TrecVyx4SymbolAttachText::GetPathes(const TVyx4TextElementArray &AElements, TVyx4SymbolPathItems &AItems,
                                         TGPRectF &ABounds) const
{
    // The caller's earlier items are dropped at once, so a text without a path leaves an empty
    // list and not the old drawing.
    AItems.clear();
    TGPRectF box;
    IGPGraphicsPath path = AttachTextElementsPath(AElements, FontUsage, box, false);
    const IGPMatrix matrix = Transform.GetMatrix();
    // Set before the test for a path, so the caller gets a box in either case. It is the box of
    // the laid-out text; the pen width of an outlined figure is not added to it here.
    ABounds = TQvGDIPlusPath::GetNewBoundsAfterTransform(
        TGPRectF(box.X - box.Width / 2.0f, box.Y, box.Width, box.Height), matrix);
    if (!path)
        return;
    // The path moves by the same half width as the box above and then takes the same matrix.
    // Swapping the two steps would turn the text about its left end and part the ink from its
    // bounds.
    TQvGDIPlusPath::PathTranslate(path, -box.Width / 2.0f, 0.0f);
    TQvGDIPlusPath::PathTransform(path, matrix);
    float penWidth = 0.0f;
    bool dashed = false;
    // The pen width is taken after the transform and passed on as it is, so a rectangle enlarged
    // by its transform grows in size but is not given a thicker line.
    if (!IsStroke(AElements, penWidth, dashed))
        SymbolPathes_InitFill(path, AItems);
    else if (dashed)
        SymbolPathes_InitStroke_Dashed(path, AItems, penWidth);
    else
        SymbolPathes_InitStroke_Solid(path, AItems, penWidth);
}

// ---------------------------------------------------------------------------------
// Symbol

void TVyx4SymbolAttachText::CalcBounds(TGPRectF &ABounds)
{
    // Chord names above all are costly to measure: their glyphs are shaped one run at a
    // time, uncached, on every compile.
    TAttachTextOutline *kept = KeptAttachTextOutline(SymbolRec, Elements());
    if (!kept) {
        SymbolRec.GetBounds(Elements(), ABounds);
        return;
    }
    // Measured once per key and shared by the symbols with an equal key. The box saved when the
    // paths are built is not used in its place, so the layout does not depend on whether an equal
    // text happened to be drawn before.
    if (!kept->bHasMeasuredBounds) {
        SymbolRec.GetBounds(Elements(), kept->MeasuredBounds);
        kept->bHasMeasuredBounds = true;
    }
    ABounds = kept->MeasuredBounds;
}

void TVyx4SymbolAttachText::BuildElements()
{
    TAttachTextOutline *kept = KeptAttachTextOutline(SymbolRec, Elements());
    if (!kept) {
        TVyx4SymbolPathItems items;
        TGPRectF bounds;
        SymbolRec.GetPathes(Elements(), items, bounds);
        AddElementsFromSymbolPathes(items);
    } else {
        // The first symbol with this key builds the paths, and later ones go straight to adding
        // them. The entry is shared, so its items must stay as they are after this.
        if (!kept->bHasItems) {
            SymbolRec.GetPathes(Elements(), kept->Items, kept->Bounds);
            kept->bHasItems = true;
        }
        AddElementsFromSymbolPathes(kept->Items);
    }
    // A hidden mark is built like a visible one and differs just in its hide level, which is why
    // two texts that differ in bHide can share an outline.
    SetHideLevel(SymbolRec.bHide ? shlAll : shlNone);
}

// The reference, and a pointer to an element in it, holds until the record's text changes and this
// is called again. Code that changes the text must therefore ask anew and not go on with elements
// it got earlier.
const TVyx4TextElementArray &TVyx4SymbolAttachText::Elements() const
{
    const QString &text = SymbolRec.Text_ABC.ToString();
    // The text kept shares the record's characters until the record's text is changed (a
    // change gives it characters of its own), so the same characters need no comparison.
    const bool bSame = FElementsRead && ((text.constData() == FElementsText.constData() &&
                                          text.size() == FElementsText.size()) ||
                                         text == FElementsText);
    if (!bSame) {
        FElements = TVyx4SymbolText::GetElementArray_FromABCText(SymbolRec.GetABCText());
        // The copy does more than remember the text: it holds on to the shared characters, so
        // their address cannot pass to a different text while it still serves as a sign of
        // sameness.
        FElementsText = text;
        FElementsRead = true;
    }
    return FElements;
}

void TVyx4SymbolAttachText::PrefetchElements() const
{
    // These are hints to the processor that change no result and may be ignored. They fetch the
    // text's characters and the two member objects, but not the storage in which the element list
    // keeps its elements.
    __builtin_prefetch(SymbolRec.Text_ABC.ToString().constData());
    __builtin_prefetch(&FElementsText);
    __builtin_prefetch(&FElements);
}

const TRecVyx4TextElement *TVyx4SymbolAttachText::SingleElement() const
{
    const TVyx4TextElementArray &elements = Elements();
    // A text of two or more elements gives nullptr, just like an empty one. A chord name followed
    // by a blank element is thus no chord name to the single-kind tests, though IsWords still
    // accepts it.
    return elements.size() == 1 ? &elements[0] : nullptr;
}

bool TVyx4SymbolAttachText::IsWords() const
{
    // Blanks and gaps are allowed but do not count as words. A chord name, a blank and a tempo
    // give true, a blank and a gap give false, and a word beside a rectangle gives false as soon
    // as the rectangle is met.
    bool bInk = false;
    for (const TRecVyx4TextElement &e : Elements())
        switch (e.aType) {
        case stetWhiteSpace:
        case stetGap: break;
        case stetNormalText:
        case stetKeyAndMeters:
        case stetTempo:
        case stetChordName:
        case stetBarNumber: bInk = true; break;
        default: return false;
        }
    return bInk;
}

bool TVyx4SymbolAttachText::BoundsArePortrait()
{
    const TGPRectF b = Bounds();
    // The margin keeps rounding from turning a square into an upright shape: 10.005 high and 10
    // wide is not portrait, 10.02 high is. Bounds of equal sides therefore count as lying.
    return Math_GreaterThan(0.01f, b.Height, b.Width);
}

bool TVyx4SymbolAttachText::IsArc(float &ALength, int32_t &AStyle) const
{
    const TRecVyx4TextElement *e = SingleElement();
    ALength = 0.0f;
    AStyle = 0;
    return e && e->IsArc(ALength, AStyle);
}

bool TVyx4SymbolAttachText::IsBarNumber(QString &AText, int32_t &AFrameType) const
{
    const TRecVyx4TextElement *e = SingleElement();
    AText.clear();
    AFrameType = 0;
    return e && e->IsBarNumber(AText, AFrameType);
}

bool TVyx4SymbolAttachText::IsChordName(QString &AText) const
{
    const TRecVyx4TextElement *e = SingleElement();
    AText.clear();
    return e && e->IsChordName(AText);
}

bool TVyx4SymbolAttachText::IsChord_SingleNote(TrecVyx4Pitch &APitch, TVyx4NoteSubStyle &ASubStyle) const
{
    if (const TRecVyx4TextElement *e = SingleElement())
        return e->IsChord_SingleNote(APitch, ASubStyle);
    // With no single element, a default one is asked, so the values left after a miss come from
    // the same method as for an element of another kind. Several tests below do likewise in place
    // of resetting the values themselves.
    return TRecVyx4TextElement().IsChord_SingleNote(APitch, ASubStyle);
}

bool TVyx4SymbolAttachText::IsEllipse(TGPSizeF &ASize, bool &AbDashed, bool &AbFilled) const
{
    if (const TRecVyx4TextElement *e = SingleElement())
        return e->IsEllipse(ASize, AbDashed, AbFilled);
    return TRecVyx4TextElement().IsEllipse(ASize, AbDashed, AbFilled);
}

bool TVyx4SymbolAttachText::IsExtraTranspose(int32_t &AExtraTranspose) const
{
    // 999 lies outside the accepted range, so a miss cannot be taken for a real transposition of
    // 0. "O:0" gives true and 0, while "O:25" gives false and leaves 999.
    AExtraTranspose = 999;
    QString text;
    int32_t v = 0;
    if (!IsNormalText(text) || !AttachTextPrefixedInteger(text, u"O:", -24, 24, v))
        return false;
    AExtraTranspose = v;
    return true;
}

bool TVyx4SymbolAttachText::IsGeneralLine(TVyx4GeneralLineType &AType, bool &AbVert, float &ALength, QString &AText,
                                          TVyx4FangZiTextPos &ATextPos)
{
    const TRecVyx4TextElement *e = SingleElement();
    const bool ok = e ? e->IsGeneralLine(AType, AbVert, ATextPos, AText, ALength)
                                     : TRecVyx4TextElement().IsGeneralLine(AType, AbVert, ATextPos, AText, ALength);
    if (ok)
        AbVert = BoundsArePortrait();
    return ok;
}

bool TVyx4SymbolAttachText::IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const
{
    if (const TRecVyx4TextElement *e = SingleElement())
        return e->IsInsideMeasure(AType, ALength, AText);
    return TRecVyx4TextElement().IsInsideMeasure(AType, ALength, AText);
}

bool TVyx4SymbolAttachText::IsKeyChange(TrecVyx4KeySignature &ANewKeySignature) const
{
    ANewKeySignature.SetToInvalid();
    for (const TRecVyx4TextElement &e : Elements()) {
        TrecVyx4KeyAndMeters km;
        if (e.IsKeyAndMeters(km) && km.Key.IsValid()) {
            ANewKeySignature = km.Key;
            return true;
        }
    }
    return false;
}

bool TVyx4SymbolAttachText::IsKeyAndMeters(TrecVyx4KeyAndMeters &AKeyAndMeters) const
{
    AKeyAndMeters.SetToInvalid();
    // Key and meters are searched for separately, so they may come from two elements: one with
    // just a valid key and a later one with just valid meters give both. One of the two is enough
    // for true, so a caller has to check the part it needs.
    bool found = IsKeyChange(AKeyAndMeters.Key);
    for (const TRecVyx4TextElement &e : Elements()) {
        TrecVyx4KeyAndMeters km;
        if (e.IsKeyAndMeters(km) && !km.Meters.empty() && km.MetersIsValid()) {
            AKeyAndMeters.Meters = km.Meters;
            found = true;
            break;
        }
    }
    return found;
}

bool TVyx4SymbolAttachText::IsLineSymbol(bool &AbVert)
{
    bool vert = false;
    float length = 0.0f;
    int32_t style = 0;
    TVyx4GeneralLineType type = gltSolidLine;
    QString text;
    TVyx4FangZiTextPos pos = fztpStart;
    TGPSizeF size;
    bool dashed = false, solid = false;
    QStringList lines;
    // The tests run until the first match, and the values they fill in are scratch that nobody
    // reads, which is why several kinds can share them. Rectangles count whether filled or not,
    // and ellipses are not in the list.
    const bool line = IsWaveLine(vert, length) || IsSolidLine(vert, length) ||
                      IsGeneralLine(type, vert, length, text, pos) || IsRectangle(size, dashed, solid) ||
                      IsArc(length, style) || IsInsideMeasure(style, length, text) || IsScatterText(length, lines);
    // Set whatever the answer is, so the caller learns the direction of a mark that is not a line
    // as well. The value found by the tests above is not used.
    AbVert = BoundsArePortrait();
    return line;
}

bool TVyx4SymbolAttachText::IsLongRest(int32_t &ARestCount) const
{
    const TRecVyx4TextElement *e = SingleElement();
    ARestCount = 0;
    return e && e->IsLongRest(ARestCount);
}

bool TVyx4SymbolAttachText::IsNormalText(QString &AText) const
{
    const TRecVyx4TextElement *e = SingleElement();
    AText.clear();
    return e && e->IsNormalText(AText);
}

bool TVyx4SymbolAttachText::IsNoteWithCircle(QString &AText) const
{
    const TRecVyx4TextElement *e = SingleElement();
    AText.clear();
    return e && e->IsNoteWithCircle(AText);
}

bool TVyx4SymbolAttachText::IsPartName(QString &APartName) const
{
    APartName.clear();
    // The font usage decides together with the text: the same words in another usage are no part
    // name, and APartName then stays empty.
    return SymbolRec.FontUsage == fuPartName && IsNormalText(APartName);
}

bool TVyx4SymbolAttachText::IsPureNote(TrecVyx4MusicPureNote &APureNote) const
{
    if (const TRecVyx4TextElement *e = SingleElement())
        return e->IsPureNote(APureNote);
    return TRecVyx4TextElement().IsPureNote(APureNote);
}

bool TVyx4SymbolAttachText::IsRectangle(TGPSizeF &ASize, bool &AbDashed, bool &AbSolid) const
{
    if (const TRecVyx4TextElement *e = SingleElement())
        return e->IsRectangle(ASize, AbDashed, AbSolid);
    return TRecVyx4TextElement().IsRectangle(ASize, AbDashed, AbSolid);
}

bool TVyx4SymbolAttachText::IsRightGrace() const
{
    const TRecVyx4TextElement *e = SingleElement();
    return e && e->IsRightGrace();
}

bool TVyx4SymbolAttachText::IsScatterText(float &ALength, QStringList &AStrings)
{
    const TRecVyx4TextElement *e = SingleElement();
    const bool ok =
        e ? e->IsScatterText(ALength, AStrings) : TRecVyx4TextElement().IsScatterText(ALength, AStrings);
    // The length written in the text is replaced by the width of the transformed bounds, so
    // scaling or rotating the mark shows in the length returned.
    if (ok)
        ALength = Bounds().Width;
    return ok;
}

bool TVyx4SymbolAttachText::IsSolidLine(bool &AbVert, float &ALength)
{
    const TRecVyx4TextElement *e = SingleElement();
    const bool ok =
        e ? e->IsSolidLine(AbVert, ALength) : TRecVyx4TextElement().IsSolidLine(AbVert, ALength);
    if (ok)
        AbVert = BoundsArePortrait();
    return ok;
}

bool TVyx4SymbolAttachText::IsWaveLine(bool &AbVert, float &ALength)
{
    const TRecVyx4TextElement *e = SingleElement();
    const bool ok =
        e ? e->IsWaveLine(AbVert, ALength) : TRecVyx4TextElement().IsWaveLine(AbVert, ALength);
    if (ok)
        AbVert = BoundsArePortrait();
    return ok;
}

bool TVyx4SymbolAttachText::IsTempo(int32_t &ATempo, TVyx4TempoIsType &ATempoIsType) const
{
    if (const TRecVyx4TextElement *e = SingleElement())
        return e->IsTempo(ATempo, ATempoIsType);
    return TRecVyx4TextElement().IsTempo(ATempo, ATempoIsType);
}

bool TVyx4SymbolAttachText::IsVoice(TrecVyx5Voice &AVoice) const
{
    AVoice.SetToInvalid();
    QString text;
    int32_t v = 0;
    // The text counts voices from 1 and the voice record from 0: "V:1" gives voice 0 and "V:128"
    // voice 127. "V:0" and "V:129" are refused, and AVoice stays invalid as set above.
    if (!IsNormalText(text) || !AttachTextPrefixedInteger(text, u"V:", 1, 128, v))
        return false;
    AVoice.InitializeForVoiceChange_MainMelody(v - 1);
    return true;
}

TVyx4SymbolAttachTextPtr SymbolAttachText_CreateFromRec(const TrecVyx4SymbolAttachText &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachText>();
    symbol->Init(ARec);
    return symbol;
}
