#include "notation/Vyx4.Symbol.Lyric.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"


#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

bool bLyricPathWithUnderlines = false;

namespace {

bool ScaleIsOne(float AScale) { return std::fabs(AScale - 1.0f) < 0.01f; }

bool RectIsEmpty(const TGPRectF &R) { return R.Width <= 0.0f && R.Height <= 0.0f; }

// The union of the rectangles that are not empty.
void UnionInto(TGPRectF &AInto, bool &bAny, const TGPRectF &R)
{
    if (RectIsEmpty(R))
        return;
    AInto = bAny ? TGPRectF::Union(AInto, R) : R;
    bAny = true;
}

float WinAscentOf(const IGPFont &AFont) { return AFont ? TQvGDIPlusFont::GetFontMetrics_WinAscent(AFont) : 0.0f; }

// Measured words of one font on one graphics: a score repeats its words many times, and
// measuring a word shapes its text anew. The cache follows the font and graphics objects
// it was filled with (weakly, so it neither keeps them alive nor mistakes a new object at
// a freed one's address for it) and the punctuation option; anything else empties it.
// A word is looked up by a view of its text, so that a look-up copies no string.
struct TLyricMeasure_Key
{
    QString Text;
    int32_t StartIndex = 0;
    int32_t Length = 0;
};

struct TLyricMeasure_Probe
{
    QStringView Text;
    int32_t StartIndex = 0;
    int32_t Length = 0;
};

struct TLyricMeasure_Hash
{
    using is_transparent = void;
    // FNV-1a over the characters and the centred range: the words are a few characters.
    static size_t Of(QStringView AText, int32_t AStartIndex, int32_t ALength)
    {
        constexpr uint64_t Prime = 1099511628211ull;
        uint64_t h = 14695981039346656037ull;
        for (const QChar c : AText)
            h = (h ^ c.unicode()) * Prime;
        h = (h ^ uint32_t(AStartIndex)) * Prime;
        h = (h ^ uint32_t(ALength)) * Prime;
        return size_t(h);
    }
    size_t operator()(const TLyricMeasure_Key &K) const { return Of(K.Text, K.StartIndex, K.Length); }
    size_t operator()(const TLyricMeasure_Probe &K) const { return Of(K.Text, K.StartIndex, K.Length); }
};

struct TLyricMeasure_Equal
{
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A &X, const B &Y) const
    {
        return X.StartIndex == Y.StartIndex && X.Length == Y.Length && QStringView(X.Text) == QStringView(Y.Text);
    }
};

// A word's outline with its top-left corner at the origin and its ink box, shared by
// every lyric of that word: a lyric's drawing is the outline moved to its place, and its
// ink box the stored one moved alike, so that neither the glyphs nor the curves' extent
// are worked out again.
struct TLyricOutline
{
    IGPGraphicsPath Path;
    TGPRectF BlackBox;
};
using TLyricOutlinePtr = std::shared_ptr<const TLyricOutline>;

// A measured word: its box with the centred characters centred on x = 0 and its top at
// 0, and the outline of the whole word once a lyric has drawn the word alone. The
// outline lives with the measure so that a lyric finds both with one look-up.
struct TLyricMeasure_Item
{
    TGPRectF Box;
    // The word's box as measured at the origin, before the centring.
    TGPRectF Measured;
    TLyricOutlinePtr Outline;
};

using TLyricMeasure_Items =
    std::unordered_map<TLyricMeasure_Key, TLyricMeasure_Item, TLyricMeasure_Hash, TLyricMeasure_Equal>;

struct TLyricMeasure_Cache
{
    std::weak_ptr<IGPFont::element_type> Font;
    std::weak_ptr<IGPGraphics::element_type> Graphics;
    const void *FontId = nullptr;
    const void *GraphicsId = nullptr;
    bool bCompressBiaoDian = false;
    TLyricMeasure_Items Items; // the word and the centred range
};

TLyricMeasure_Cache &LyricMeasure_Cache()
{
    static TLyricMeasure_Cache Cache;
    return Cache;
}

// The cache for this font and graphics, emptied when they differ from the last ones.
TLyricMeasure_Cache &LyricMeasure_For(const IGPFont &AFont, const IGPGraphics &g, bool bCompress)
{
    TLyricMeasure_Cache &c = LyricMeasure_Cache();
    const bool same = c.FontId == AFont.get() && c.GraphicsId == g.get() && !c.Font.expired() &&
                      !c.Graphics.expired() && c.bCompressBiaoDian == bCompress;
    if (!same || c.Items.size() > 4096) {
        c.Items.clear();
        c.Font = AFont;
        c.Graphics = g;
        c.FontId = AFont.get();
        c.GraphicsId = g.get();
        c.bCompressBiaoDian = bCompress;
    }
    return c;
}

// The word measured and centred (see TVyx4SymbolLyric::MeasureCenteredText), as the
// cache keeps it; null for a bad range or no font. The entry stays valid until the cache
// is emptied, which only a later measure does.
TLyricMeasure_Item *LyricMeasure_Centered(const QString &AText, const IGPFont &AFont, const TQvRange &ACenteredRange)
{
    if (AText.isEmpty() || !AFont || ACenteredRange.IsInvalidOrEmpty() ||
        ACenteredRange.EndIndex64() >= AText.size())
        return nullptr;
    const TrecVyx4DocOptions &options = DocOptions();
    const IGPGraphics &g = options.DestGraphics_Now;
    const bool bCompress = options.Param_Lyric.bCompressBiaoDian;
    TLyricMeasure_Items &cache = LyricMeasure_For(AFont, g, bCompress).Items;
    if (const auto it = cache.find(TLyricMeasure_Probe{AText, ACenteredRange.StartIndex, ACenteredRange.Length});
        it != cache.end())
        return &it->second;
    const TGPRectF measured = TQvGDIPlusText::MeasureStringAtLT(g, AText, AFont, TGPPointF(0.0f, 0.0f));
    TGPRectF r = measured;
    // A final full-width comma or full stop stands in the left half of its cell: the
    // word is measured without the empty right half.
    const char16_t last = AText.back().unicode();
    if (bCompress && (last == u'\xFF0C' || last == u'\x3002')) {
        const TGPRectF markBox = TQvGDIPlusText::MeasureStringRange(
            g, AText, AFont, TGPPointF(0.0f, 0.0f), TQvRange::Create(int32_t(AText.size()) - 1, 1));
        r.Width -= markBox.Width / 2.0f;
    }
    if (ACenteredRange.StartIndex == 0 && ACenteredRange.Length == int32_t(AText.size())) {
        r.Offset(-r.Width / 2.0f, 0.0f);
    } else {
        const TGPRectF box = TQvGDIPlusText::MeasureStringRange(g, AText, AFont, TGPPointF(0.0f, 0.0f), ACenteredRange);
        r.Offset(-(box.Width / 2.0f + box.X), 0.0f);
    }
    TLyricMeasure_Item item;
    item.Measured = measured;
    item.Box = r;
    return &cache.emplace(TLyricMeasure_Key{AText, ACenteredRange.StartIndex, ACenteredRange.Length}, item)
                .first->second;
}

// The bounds laid out by the last BuildElements, taken by the CalcBounds that follows it
// in the same update rather than laying the word out again; used once. One for all
// lyrics (symbols are updated one at a time, as the measure cache above assumes too)
// rather than a field in each of a score's thousands of lyrics.
struct TLyricBuiltBounds
{
    const TVyx4SymbolLyric *Owner = nullptr;
    TGPRectF Bounds{0.0f, 0.0f, 0.0f, 0.0f};
};

TLyricBuiltBounds &LyricBuiltBounds()
{
    static TLyricBuiltBounds Kept;
    return Kept;
}

// A filled word outline put at a place: the outline stays shared with the cache, and the
// moved copy is made only when the element is drawn or its path is asked for, since most
// lyrics of a long score are laid out and measured many times more often than drawn.
// Every lyric keeps one, so it holds only the outline and the offset: its ink box is the
// outline's moved alike.
class TLyricElement_PlacedOutline : public TVyx4SymbolElement
{
public:
    TLyricElement_PlacedOutline(TLyricOutlinePtr AOutline, const TGPPointF &AOffset)
        : FOutline(std::move(AOutline)), FOffset(AOffset)
    {
    }
    void GetBlackBox(TGPRectF &ABox) const override
    {
        ABox = FOutline->BlackBox;
        ABox.Offset(FOffset.X, FOffset.Y);
    }
    void Draw(const IGPGraphics &g, TGPColor AColor) const override
    {
        const IGPGraphicsPath &path = Placed();
        path->setFillMode(FillModeWinding);
        TQvGDIPlusPath::PathFill(g, path, AColor);
    }
    void AddToSymbolPathes(TVyx4SymbolPathItems &AItems) const override
    {
        TrecVyx4SymbolPathItem item;
        item.InitializeToFill(Placed());
        AItems.push_back(item);
    }

private:
    const IGPGraphicsPath &Placed() const
    {
        if (!FPlaced) {
            FPlaced = FOutline->Path->clone();
            TQvGDIPlusPath::PathTranslate(FPlaced, FOffset.X, FOffset.Y);
        }
        return FPlaced;
    }

    TLyricOutlinePtr FOutline; // shared, never changed
    TGPPointF FOffset;
    mutable IGPGraphicsPath FPlaced;
};

} // namespace

// ---------------------------------------------------------------------------------
// Record

IGPFont TrecVyx4SymbolLyric::GetFont() const { return MusicFont_GetFont(ExtraData.FontUsage); }

IGPFontFamily TrecVyx4SymbolLyric::GetFontFamily() const { return MusicFont_GetFontFamily(ExtraData.FontUsage); }

TGPSizeF TrecVyx4SymbolLyric::GetScaleForCompress() const
{
    switch (ExtraData.CompressType) {
    case lctCompressX: return TGPSizeF(0.8f, 1.0f);
    case lctCompressY: return TGPSizeF(1.0f, 0.8f);
    default: return TGPSizeF(1.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------------
// Layout

TGPRectF TVyx4SymbolLyric::MeasureCenteredText(const QString &AText, const IGPFont &AFont, const TGPPointF &APoint,
                                               const TQvRange &ACenteredRange)
{
    const TLyricMeasure_Item *item = LyricMeasure_Centered(AText, AFont, ACenteredRange);
    if (!item)
        return TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    TGPRectF r = item->Box;
    r.Offset(APoint.X, APoint.Y);
    return r;
}

namespace {

// The layout of GetTextRects into fresh rects; AWord (when given) receives the cache
// entry of the measured word, or null when the word was not measured.
void LyricRects_Get(const TrecVyx4SymbolLyric &ARec, TVyx4SymbolLyric::TrecTextRects &ARects,
                    TLyricMeasure_Item **AWord)
{
    const TrecVyx4SymbolPureLyricData &d = ARec.Data;
    // The parts of the word as GetLyricText and GetPrefixText give them, checked once; a
    // word without a prefix (nearly all) shares its text.
    int32_t centredCount = 0;
    if (d.IsValid()) {
        const int32_t prefixCount = d.TextCenteredRange.StartIndex;
        centredCount = d.TextCenteredRange.Length;
        if (prefixCount == 0) {
            ARects.LyricText = d.Text;
        } else {
            ARects.LyricText = d.Text.mid(prefixCount);
            ARects.PrefixText = d.Text.left(prefixCount);
        }
    }
    ARects.VerseNumberText = ARec.VerseNumberText;
    ARects.bPrefixIsLeftBiaoDian = !ARects.PrefixText.isEmpty() && d.PrefixIsLeftBiaoDian();

    const IGPFont textFont = ARec.GetFont();
    const float scale = ARec.ExtraData.Scale;

    TLyricMeasure_Item *word = LyricMeasure_Centered(ARects.LyricText, textFont, TQvRange::Create(0, centredCount));
    if (AWord)
        *AWord = word;
    // The kept box is already at the origin.
    ARects.TextRect = word ? word->Box : TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!ScaleIsOne(scale)) {
        const float w = ARects.TextRect.Width;
        const float h = ARects.TextRect.Height;
        ARects.TextRect = TGPRectF(-w * scale / 2.0f, 0.0f, w * scale, h * scale);
    }

    // Most words have neither a prefix nor a verse number: their fonts and the text's
    // baseline are looked up only when needed.
    const bool bPrefix = !ARects.PrefixText.isEmpty();
    const bool bNumber = !ARects.VerseNumberText.isEmpty();
    if (bPrefix || bNumber) {
        const IGPGraphics &g = DocOptions().DestGraphics_Now;
        const float textAscent = WinAscentOf(textFont) * (ScaleIsOne(scale) ? 1.0f : scale);
        if (bPrefix) {
            const IGPFont prefixFont = ARects.bPrefixIsLeftBiaoDian ? textFont : MusicFont_GetFont(fuLyricPrefix);
            if (prefixFont) {
                TGPRectF r =
                    TQvGDIPlusText::MeasureStringAtLT(g, ARects.PrefixText, prefixFont, TGPPointF(0.0f, 0.0f));
                r.Offset(ARects.TextRect.X - r.Width, textAscent - WinAscentOf(prefixFont));
                ARects.PrefixRect = r;
            }
        }
        if (bNumber) {
            const IGPFont numberFont = MusicFont_GetFont(fuLyricVerseIndex);
            if (numberFont) {
                TGPRectF r =
                    TQvGDIPlusText::MeasureStringAtLT(g, ARects.VerseNumberText, numberFont, TGPPointF(0.0f, 0.0f));
                r.Offset(ARects.TextRect.X - ARects.PrefixRect.Width - r.Width,
                         textAscent - WinAscentOf(numberFont));
                ARects.VerseNumberRect = r;
            }
        }
    }
    bool bAny = false;
    UnionInto(ARects.Bounds, bAny, ARects.TextRect);
    UnionInto(ARects.Bounds, bAny, ARects.PrefixRect);
    UnionInto(ARects.Bounds, bAny, ARects.VerseNumberRect);
}

// The drawing of the laid-out word: text, prefix and verse number at their rectangles.
void LyricPath_FromRects(const TrecVyx4SymbolLyric &ARec, const TVyx4SymbolLyric::TrecTextRects &ARects,
                         IGPGraphicsPath &APath)
{
    APath.reset();
    // The first part is taken over whole (a copy of its outline that costs nothing until
    // changed); only further parts are appended outline by outline.
    TGPRectF unused;
    if (!ARects.LyricText.isEmpty()) {
        IGPGraphicsPath text;
        const TGPPointF lt = ARects.TextRect.GetLocation();
        MusicFont_GetTextPath_AtLT(ARec.ExtraData.FontUsage, ARects.LyricText, lt, text, false, unused);
        if (text) {
            if (!ScaleIsOne(ARec.ExtraData.Scale))
                TQvGDIPlusPath::PathScaleAt(text, ARec.ExtraData.Scale, ARec.ExtraData.Scale, lt);
            TQvGDIPlusPath::PathAdd(APath, text, false, true);
        }
    }
    if (!ARects.PrefixText.isEmpty()) {
        IGPGraphicsPath prefix;
        const TVyx4FontUsage usage = ARects.bPrefixIsLeftBiaoDian ? ARec.ExtraData.FontUsage : fuLyricPrefix;
        MusicFont_GetTextPath_AtLT(usage, ARects.PrefixText, ARects.PrefixRect.GetLocation(), prefix, false, unused);
        if (prefix)
            TQvGDIPlusPath::PathAdd(APath, prefix, false, true);
    }
    if (!ARects.VerseNumberText.isEmpty()) {
        IGPGraphicsPath number;
        MusicFont_GetTextPath_AtLT(fuLyricVerseIndex, ARects.VerseNumberText, ARects.VerseNumberRect.GetLocation(),
                                   number, false, unused);
        if (number)
            TQvGDIPlusPath::PathAdd(APath, number, false, true);
    }
    if (!APath)
        APath = GpPath::create();
    if (bLyricPathWithUnderlines)
        for (const TGPRectF &r : TVyx4SymbolLyric::Underline_GetRectArray(ARec))
            APath->addRectangle(r);
}

// The outline of the measured word AText at the origin, as MusicFont_GetTextPath_AtLT
// makes it: the music font measures the word before it outlines it at the measured
// place, and that measure is the one the word's entry holds when the lyric's font is the
// usage's own font and the graphics the entry was measured on. Null, with nothing done,
// where that does not hold.
IGPGraphicsPath LyricOutline_AtMeasuredPlace(const TrecVyx4SymbolLyric &ARec, const QString &AText,
                                             const TLyricMeasure_Item &AWord)
{
    const TrecVyx4CachedFontInfoItem &info = *MusicFont().GetFontInfoPtr(ARec.ExtraData.FontUsage);
    const IGPGraphics &g = DocOptions().DestGraphics_Now;
    const TLyricMeasure_Cache &measured = LyricMeasure_Cache();
    if (!g || !info.IsAssigned() || !info.Font || info.Font.get() != measured.FontId ||
        g.get() != measured.GraphicsId || g->getPageUnit() != info.Font->unit())
        return nullptr;
    float ascent = 0.0f, descent = 0.0f, spacing = 0.0f, k = 0.0f;
    if (!TQvGDIPlusFont::GetFontMetrics(info.Font, ascent, descent, spacing, k, info.Family))
        return nullptr;
    return TQvGDIPlusPath::CreateTextPath_AtLT(info.Font, AText, AWord.Measured.GetLocation(), info.Family);
}

// The outline of the measured word AText in the lyric's font, made once and kept with
// its measure; null where none is made.
const TLyricOutlinePtr &LyricOutline_Of(const TrecVyx4SymbolLyric &ARec, const QString &AText,
                                        TLyricMeasure_Item &AWord)
{
    if (!AWord.Outline) {
        auto outline = std::make_shared<TLyricOutline>();
        outline->Path = LyricOutline_AtMeasuredPlace(ARec, AText, AWord);
        TGPRectF unused;
        if (!outline->Path)
            MusicFont_GetTextPath_AtLT(ARec.ExtraData.FontUsage, AText, TGPPointF(0.0f, 0.0f), outline->Path, false,
                                       unused);
        if (outline->Path) {
            outline->BlackBox = outline->Path->getBounds();
            AWord.Outline = std::move(outline);
        }
    }
    return AWord.Outline;
}

// The element of a lyric that is its word alone, at natural size: the word's outline,
// made once and kept with its measure, put in place. Null where the lyric has more than
// its word or no outline is made.
std::unique_ptr<TVyx4SymbolElement> LyricElement_SharedOutline(const TrecVyx4SymbolLyric &ARec,
                                                               const TVyx4SymbolLyric::TrecTextRects &ARects,
                                                               TLyricMeasure_Item *AWord)
{
    if (!AWord || ARects.LyricText.isEmpty() || !ARects.PrefixText.isEmpty() || !ARects.VerseNumberText.isEmpty() ||
        !DocOptions().DestGraphics_Now)
        return nullptr;
    const TLyricOutlinePtr &outline = LyricOutline_Of(ARec, ARects.LyricText, *AWord);
    if (!outline)
        return nullptr;
    return std::make_unique<TLyricElement_PlacedOutline>(outline, ARects.TextRect.GetLocation());
}

// BuildElements for the common lyric, a word alone at its natural size without prefix or
// verse number: the word is measured and placed straight from the record, as
// LyricRects_Get and LyricElement_SharedOutline would lay it out, without the text copies
// of the full layout. False, with nothing done, for any other lyric.
bool LyricElement_PlainWord(const TrecVyx4SymbolLyric &ARec, TGPRectF &ABounds,
                            std::unique_ptr<TVyx4SymbolElement> &AElement)
{
    const TrecVyx4SymbolPureLyricData &d = ARec.Data;
    if (bLyricPathWithUnderlines || !ScaleIsOne(ARec.ExtraData.Scale) || ARec.IsCompress() ||
        !ARec.VerseNumberText.isEmpty() || !d.IsValid() || d.TextCenteredRange.StartIndex != 0 ||
        !DocOptions().DestGraphics_Now)
        return false;
    TLyricMeasure_Item *word =
        LyricMeasure_Centered(d.Text, ARec.GetFont(), TQvRange::Create(0, d.TextCenteredRange.Length));
    if (!word)
        return false;
    const TLyricOutlinePtr &outline = LyricOutline_Of(ARec, d.Text, *word);
    if (!outline)
        return false;
    // The bounds of the text rectangle alone, as the full layout unites them.
    TGPRectF bounds;
    bool bAny = false;
    UnionInto(bounds, bAny, word->Box);
    ABounds = bounds;
    AElement = std::make_unique<TLyricElement_PlacedOutline>(outline, word->Box.GetLocation());
    return true;
}

// The bounds a lyric's layout gives, before compression, as BuildElements keeps them for
// CalcBounds. A word alone at its natural size (nearly every lyric) is measured straight
// from the record, without the text copies of the full layout.
TGPRectF LyricBounds_Laid(const TrecVyx4SymbolLyric &ARec)
{
    const TrecVyx4SymbolPureLyricData &d = ARec.Data;
    if (d.IsValid() && d.TextCenteredRange.StartIndex == 0 && ARec.VerseNumberText.isEmpty() &&
        ScaleIsOne(ARec.ExtraData.Scale))
        if (const TLyricMeasure_Item *word =
                LyricMeasure_Centered(d.Text, ARec.GetFont(), TQvRange::Create(0, d.TextCenteredRange.Length))) {
            TGPRectF bounds;
            bool bAny = false;
            UnionInto(bounds, bAny, word->Box);
            return bounds;
        }
    TVyx4SymbolLyric::TrecTextRects rects;
    LyricRects_Get(ARec, rects, nullptr);
    return rects.Bounds;
}

// True while UpdateWithoutInk lays a lyric out: its BuildElements keeps the bounds only.
// Symbols are updated one at a time (as the measure cache assumes), so one flag serves.
bool bLyricBuildingWithoutInk = false;

} // namespace

void TVyx4SymbolLyric::GetTextRects(const TrecVyx4SymbolLyric &ARec, TrecTextRects &ARects)
{
    ARects = TrecTextRects();
    LyricRects_Get(ARec, ARects, nullptr);
}

void TVyx4SymbolLyric::CreatePath_Lyric(const TrecVyx4SymbolLyric &ARec, TGPRectF &ABounds, bool bOnlyCalc,
                                        IGPGraphicsPath &APath)
{
    APath.reset();
    TrecTextRects rects;
    GetTextRects(ARec, rects);
    ABounds = rects.Bounds;
    if (!bOnlyCalc)
        LyricPath_FromRects(ARec, rects, APath);
}

// ---------------------------------------------------------------------------------
// The symbol

TVyx4SymbolLyric::~TVyx4SymbolLyric()
{
    // A lyric made later at this address must not take these bounds.
    if (LyricBuiltBounds().Owner == this)
        LyricBuiltBounds().Owner = nullptr;
}

void TVyx4SymbolLyric::CalcBounds(TGPRectF &ABounds)
{
    TLyricBuiltBounds &kept = LyricBuiltBounds();
    if (kept.Owner == this) {
        ABounds = kept.Bounds;
        kept.Owner = nullptr;
    } else {
        TrecTextRects rects;
        GetTextRects(SymbolRec, rects);
        ABounds = rects.Bounds;
    }
    if (SymbolRec.IsCompress()) {
        // About the origin: the note's centre line and the lyric line's top.
        const TGPSizeF s = SymbolRec.GetScaleForCompress();
        ABounds = TGPRectF(ABounds.X * s.Width, ABounds.Y * s.Height, ABounds.Width * s.Width,
                           ABounds.Height * s.Height);
    }
}

void TVyx4SymbolLyric::UpdateWithoutInk()
{
    struct TReset
    {
        ~TReset() { bLyricBuildingWithoutInk = false; }
    } reset;
    bLyricBuildingWithoutInk = true;
    Update(false);
}

void TVyx4SymbolLyric::BuildElements()
{
    if (bLyricBuildingWithoutInk) {
        LyricBuiltBounds() = TLyricBuiltBounds{this, LyricBounds_Laid(SymbolRec)};
        return;
    }
    // The word is laid out once for its drawing and for the bounds the update asks for
    // next.
    {
        TGPRectF bounds;
        std::unique_ptr<TVyx4SymbolElement> element;
        if (LyricElement_PlainWord(SymbolRec, bounds, element)) {
            LyricBuiltBounds() = TLyricBuiltBounds{this, bounds};
            AddElement(std::move(element));
            return;
        }
    }
    TrecTextRects rects;
    TLyricMeasure_Item *word = nullptr;
    LyricRects_Get(SymbolRec, rects, &word);
    LyricBuiltBounds() = TLyricBuiltBounds{this, rects.Bounds};
    // The common lyric, a word alone at its natural size, takes the word's shared outline.
    if (!bLyricPathWithUnderlines && ScaleIsOne(SymbolRec.ExtraData.Scale) && !SymbolRec.IsCompress())
        if (std::unique_ptr<TVyx4SymbolElement> shared = LyricElement_SharedOutline(SymbolRec, rects, word)) {
            AddElement(std::move(shared));
            return;
        }
    IGPGraphicsPath path;
    LyricPath_FromRects(SymbolRec, rects, path);
    if (!path)
        return;
    if (SymbolRec.IsCompress()) {
        const TGPSizeF s = SymbolRec.GetScaleForCompress();
        TQvGDIPlusPath::PathScale(path, s.Width, s.Height);
    }
    AddElement_FillPath(path);
}

TVyx4SymbolLyricPtr SymbolLyric_Create(const TrecVyx4SymbolLyric &ARec)
{
    return SymbolLyric_Create(TrecVyx4SymbolLyric(ARec));
}

TVyx4SymbolLyricPtr SymbolLyric_Create(TrecVyx4SymbolLyric &&ARec)
{
    // Default-initialised, not value-initialised: every member has its own initialiser,
    // and a score makes thousands of lyrics, each of which make_unique would first clear
    // byte by byte.
    TVyx4SymbolLyricPtr symbol(new TVyx4SymbolLyric);
    symbol->InitTaking(std::move(ARec));
    return symbol;
}

TVyx4SymbolLyricPtr SymbolLyric_CreateWord(const TrecVyx4SymbolPureLyricData &AData,
                                           const TrecVyx4LyricExtraData &AExtraData, const QString &AVerseNumberText)
{
    TVyx4SymbolLyricPtr symbol(new TVyx4SymbolLyric);
    symbol->InitWord(AData, AExtraData, AVerseNumberText);
    return symbol;
}

void SymbolLyric_RegisterAttachBufferCreator()
{
    SetAttachBufferLyricCreator([](const TrecVyx4SymbolLyric &ARec) -> TVyx4SymbolPtr { return SymbolLyric_Create(ARec); });
}

// ---------------------------------------------------------------------------------
// Underlines

void TVyx4SymbolLyric::TrecVyx4LyricUnderlineBuffer::Initialize(float ATop, float AHeight, float AGap)
{
    Top_FirstUnderline = ATop;
    UnderlineHeight = AHeight;
    UnderlineGap = AGap;
    Items.clear();
}

bool TVyx4SymbolLyric::TrecVyx4LyricUnderlineBuffer::IsEmpty() const
{
    return std::all_of(Items.begin(), Items.end(), [](const TrecVyx4LyricUnderlineInfoItem &I) { return I.IsEmpty(); });
}

TVyx4SymbolLyric::TConnectRanges TVyx4SymbolLyric::TrecVyx4LyricUnderlineBuffer::ToUnderlineConnectRangeInfoArray()
{
    TConnectRanges result;
    const int32_t n = int32_t(Items.size());
    for (int32_t depth = 0; !IsEmpty(); ++depth) {
        int32_t i = 0;
        while (i < n) {
            if (Items[size_t(i)].IsEmpty()) {
                ++i;
                continue;
            }
            int32_t j = i;
            while (j + 1 < n && !Items[size_t(j + 1)].IsEmpty())
                ++j;
            TrecVyx4LyricUnderlineConnectRangeInfoItem r;
            r.Deepth = depth;
            r.CharIndexRange = TQvRange::Create2(i, j);
            r.X_Left = Items[size_t(i)].CharRect.X;
            r.X_Right = Items[size_t(j)].CharRect.GetRight();
            result.push_back(r);
            for (int32_t k = i; k <= j; ++k)
                Items[size_t(k)].DecCount();
            i = j + 1;
        }
    }
    return result;
}

std::vector<TGPRectF> TVyx4SymbolLyric::TrecVyx4LyricUnderlineBuffer::ToUnderlineRectArray()
{
    const float top = Top_FirstUnderline, gap = UnderlineGap, height = UnderlineHeight;
    return Underline_GetRectArray2(ToUnderlineConnectRangeInfoArray(), top, gap, height);
}

namespace {

// The first underline's top, the gap between underlines and their height, for a word
// laid out at ARects.
void LyricUnderline_CommonParams(const TrecVyx4SymbolLyric &ARec, const TVyx4SymbolLyric::TrecTextRects &ARects,
                                 float &ATop_FirstUnderline, float &AGap, float &AHeight)
{
    const PVyx4PureNoteStyle style = GetPureNoteStylePtr(ARec.NoteStyleIndex);
    ATop_FirstUnderline = ARects.TextRect.GetBottom();
    AHeight = style->GetUnderLineHeight();
    AGap = style->GetUnderLinesGap() - AHeight;
}

} // namespace

float TVyx4SymbolLyric::MissingRoomBetween(const TVyx4Symbol &AFrom, const TVyx4Symbol &ANext, bool AEnglish,
                                           float APresent)
{
    // Western words need a blank between them, which the lyric text does not carry.
    const TrecVyx4DocOptionsParam_Lyric &options = DocOptions().Param_Lyric;
    const float gap =
        AEnglish ? std::max(options.GapBetweenLyrics, options.GapBetweenEnglishLyrics) : options.GapBetweenLyrics;
    const float need = gap + (AFrom.GetLyricBounds().GetRight() - ANext.GetLyricBounds().X);
    return need - APresent;
}

void TVyx4SymbolLyric::Underline_GetCommonParams(const TrecVyx4SymbolLyric &ARec, float &ATop_FirstUnderline,
                                                 float &AGap, float &AHeight)
{
    ATop_FirstUnderline = 0.0f;
    AGap = 0.0f;
    AHeight = 0.0f;
    if (!ARec.IsValid())
        return;
    TrecTextRects rects;
    GetTextRects(ARec, rects);
    LyricUnderline_CommonParams(ARec, rects, ATop_FirstUnderline, AGap, AHeight);
}

TVyx4SymbolLyric::TrecVyx4LyricUnderlineBuffer TVyx4SymbolLyric::Underline_GetBuffer(const TrecVyx4SymbolLyric &ARec)
{
    TrecVyx4LyricUnderlineBuffer buffer;
    if (!ARec.IsValid() || !ARec.IsWithUnderline())
        return buffer;
    // One layout serves the common parameters and the characters' boxes.
    TrecTextRects rects;
    GetTextRects(ARec, rects);
    float top = 0.0f, gap = 0.0f, height = 0.0f;
    LyricUnderline_CommonParams(ARec, rects, top, gap, height);
    buffer.Initialize(top, height, gap);
    TrecVyx4SymbolPureLyricData d = ARec.Data;
    d.CheckUnderlineArray();
    const IGPGraphics g = GetDestGraphics();
    const IGPFont font = ARec.GetFont();
    const float scale = ARec.ExtraData.Scale;
    const int32_t from = d.TextCenteredRange.StartIndex;
    const int32_t n = int32_t(d.Text.size());
    // A final run of closing marks carries no underline.
    const bool bLastIsMarkOnly = d.PostfixIsRightBiaoDian();
    const auto countAt = [&](int32_t i) {
        return (i == n - 1 && bLastIsMarkOnly) ? 0 : d.TextUnderlineCountArray[size_t(i)];
    };
    // The boxes of the underlined characters come from one layout of the word.
    std::vector<TQvRange> underlined;
    if (font)
        for (int32_t i = from; i < n; ++i)
            if (countAt(i) > 0)
                underlined.push_back(TQvRange::Create(i - from, 1));
    const std::vector<TGPRectF> boxes =
        underlined.empty() ? std::vector<TGPRectF>()
                           : TQvGDIPlusText::MeasureStringRanges(g, rects.LyricText, font,
                                                                 rects.TextRect.GetLocation(), underlined);
    size_t next = 0;
    for (int32_t i = from; i < n; ++i) {
        TrecVyx4LyricUnderlineInfoItem item;
        item.UnderlineCount = countAt(i);
        if (item.UnderlineCount > 0 && font) {
            TGPRectF box = boxes[next++];
            if (!ScaleIsOne(scale)) {
                box.Width *= scale;
                box.Height *= scale;
            }
            item.CharRect = box;
        }
        buffer.AddItem(item);
    }
    return buffer;
}

std::vector<TGPRectF> TVyx4SymbolLyric::Underline_GetRectArray2(const TConnectRanges &ARanges, float ATop, float AGap,
                                                                float AHeight)
{
    std::vector<TGPRectF> rects;
    for (const TrecVyx4LyricUnderlineConnectRangeInfoItem &r : ARanges) {
        if (r.CharIndexRange.IsInvalidOrEmpty())
            continue;
        const float y = ATop + float(r.Deepth) * (AGap + AHeight);
        rects.emplace_back(r.X_Left, y, r.X_Right - r.X_Left, AHeight);
    }
    return rects;
}

std::vector<TGPRectF> TVyx4SymbolLyric::Underline_GetRectArray(const TrecVyx4SymbolLyric &ARec)
{
    return Underline_GetBuffer(ARec).ToUnderlineRectArray();
}

TVyx4SymbolLyric::TConnectRanges TVyx4SymbolLyric::Underline_GeConnectRangeInfoArray(const TrecVyx4SymbolLyric &ARec)
{
    return Underline_GetBuffer(ARec).ToUnderlineConnectRangeInfoArray();
}

bool TVyx4SymbolLyric::Underline_FirstCharIsWithUnderline(const TrecVyx4SymbolLyric &ARec)
{
    if (!ARec.IsValid() || !ARec.IsWithUnderline())
        return false;
    TrecVyx4SymbolPureLyricData d = ARec.Data;
    d.CheckUnderlineArray();
    return d.TextUnderlineCountArray[size_t(d.TextCenteredRange.StartIndex)] > 0;
}

bool TVyx4SymbolLyric::Underline_LastCharIsWithUnderline(const TrecVyx4SymbolLyric &ARec)
{
    if (!ARec.IsValid() || !ARec.IsWithUnderline())
        return false;
    TrecVyx4SymbolPureLyricData d = ARec.Data;
    d.CheckUnderlineArray();
    return d.TextUnderlineCountArray.back() > 0 && !d.PostfixIsRightBiaoDian();
}
