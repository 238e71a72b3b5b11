#include "platform/gp/GpFontFamily.h"

#include "platform/gp/GpFaceStore.h"
#include "platform/gp/GpFastShaping.h"
#include "platform/gp/GpLineCursor.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace plat::gp {

namespace {

// Installed faces are shaped at this many pixels per em: large enough that Qt's
// fixed-point positions (1/64 px) vanish after scaling to millimetres.
constexpr int kReferencePixelSize = 1000;

QFont MakeReferenceFont(const QString &Face, TGPFontStyle Style)
{
    QFont f;
    if (!Face.isEmpty())
        f.setFamilies({Face});
    f.setPixelSize(kReferencePixelSize);
    f.setWeight((Style & FontStyleBold) ? QFont::Bold : QFont::Normal);
    f.setItalic((Style & FontStyleItalic) != 0);
    // GDI+ applies no pair kerning; hinting would tie advances to a pixel grid.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// What the first compile of a score spends beyond the next ones is nearly all shaping
// and glyph outlines: every text measured and outlined for the first time is laid out by
// Qt (which reads each glyph's metrics from the face again for every layout) and every
// glyph of it decomposed from the face. The shaped texts and the outlines of glyphs are
// kept, so that a text is shaped once for its measure and its outline, and a glyph is
// decomposed once, whatever texts and places it is drawn in. Both give exactly what a
// fresh shaping or decomposition gives. They serve the thread of the application only
// (Qt's font engines belong to the thread that made them) and are emptied when the
// application goes, before its fonts do, and when they grow past their bound.
constexpr qsizetype kShapeCacheMax = 4096;
constexpr qsizetype kGlyphOutlineCacheMax = 8192;

struct GlyphOutlineKey
{
    QRawFont Font;
    quint32 Glyph = 0;
    bool operator==(const GlyphOutlineKey &AOther) const { return Glyph == AOther.Glyph && Font == AOther.Font; }
};

size_t qHash(const GlyphOutlineKey &AKey, size_t ASeed = 0) noexcept
{
    return qHashMulti(ASeed, AKey.Font, AKey.Glyph);
}

class ShapedLayout;

// A paragraph shaped by Qt's layout, or by the fast road for a simple text.
struct ShapedParagraph
{
    std::shared_ptr<const ShapedLayout> Layout;
    std::shared_ptr<const GpFastShaped> Fast;
};

struct FontFamilyCaches
{
    QHash<QString, ShapedParagraph> Shaped; // face, style, road and text
    QHash<GlyphOutlineKey, QPainterPath> Outlines;
    // The reference font of each face and style (face, style): a font Qt has resolved
    // finds its engines at once, where a new one of the same kind is looked up in Qt's
    // font cache again.
    QHash<QString, QFont> Fonts;
    QCoreApplication *App = nullptr; // the application the caches are emptied with
};

FontFamilyCaches &FontFamilyCaches_Instance()
{
    // Never destroyed: emptied with the application, the caches hold nothing at exit.
    static FontFamilyCaches *caches = new FontFamilyCaches;
    return *caches;
}

void FontFamilyCaches_Clear()
{
    FontFamilyCaches &c = FontFamilyCaches_Instance();
    c.Shaped.clear();
    c.Outlines.clear();
    c.Fonts.clear();
    c.App = nullptr;
}

// The caches, on the application's thread; nullptr elsewhere or without an application.
FontFamilyCaches *FontFamilyCaches_ForThisThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    FontFamilyCaches &c = FontFamilyCaches_Instance();
    if (c.App != app) {
        // What an earlier application left (its exit routine emptied it, unless none ran).
        FontFamilyCaches_Clear();
        c.App = app;
        qAddPostRoutine(FontFamilyCaches_Clear);
    }
    return &c;
}

} // namespace

QPainterPath GpGlyphOutline_Kept(const QRawFont &Font, quint32 Glyph)
{
    FontFamilyCaches *caches = FontFamilyCaches_ForThisThread();
    if (!caches)
        return Font.pathForGlyph(Glyph);
    GlyphOutlineKey key{Font, Glyph};
    auto it = caches->Outlines.constFind(key);
    if (it == caches->Outlines.constEnd()) {
        if (caches->Outlines.size() >= kGlyphOutlineCacheMax)
            caches->Outlines.clear();
        // An installed face's outlines are kept across processes too: a glyph of a CFF
        // face costs FreeType's charstring interpreter tens of thousands of instructions.
        QPainterPath outline;
        if (!GpFaceStore_FindOutline(Font, Glyph, outline)) {
            outline = Font.pathForGlyph(Glyph);
            GpFaceStore_KeepOutline(Font, Glyph, outline);
        }
        it = caches->Outlines.insert(std::move(key), std::move(outline));
    }
    return it.value();
}

void GpFontFamily_ClearCaches()
{
    if (!FontFamilyCaches_ForThisThread())
        return;
    FontFamilyCaches &c = FontFamilyCaches_Instance();
    c.Shaped.clear();
    c.Outlines.clear();
    c.Fonts.clear();
}

namespace {

// A paragraph laid out by Qt on one line, with Qt's glyph fallback.
class ShapedLayout
{
public:
    ShapedLayout(const QString &Text, const QFont &Font) : FLayout(Text, Font)
    {
        QTextOption opt;
        opt.setWrapMode(QTextOption::NoWrap);
        // Every text starts at the left of its line, also one of right-to-left words only:
        // its runs are still laid out right to left within it.
        opt.setTextDirection(Qt::LeftToRight);
        FLayout.setTextOption(opt);
        FLayout.setCacheEnabled(true);
        FLayout.beginLayout();
        QTextLine line;
        if (GpLineCursor_LayOutOneLine(FLayout)) {
            line = FLayout.lineAt(0);
        } else {
            line = FLayout.createLine();
            if (line.isValid())
                line.setPosition(QPointF(0.0, 0.0));
        }
        FLayout.endLayout();
        // The line is measured only once the layout is complete.
        if (line.isValid())
            FAscent = line.ascent();

        if (line.isValid() && GpLineCursor_HasRightToLeft(FLayout))
            FCursorX = VisualPrefixExtents(Text.size());
        else if (line.isValid())
            FCursorX = GpLineCursorPositions(FLayout);
        else
            FCursorX.assign(size_t(Text.size()) + 1, 0.0);
    }

    // Whether the pen positions are the visual extents of the text's beginnings (a text
    // with right-to-left runs) rather than Qt's cursor positions.
    bool bidi() const { return FBidi; }

    const QTextLayout &layout() const { return FLayout; }
    double ascent() const { return FAscent; }
    const std::vector<double> &cursorX() const { return FCursorX; }

private:
    // For each index i, how far from the line's left the glyphs of the characters before
    // i reach (the right edge of the rightmost of them). Qt's cursor positions go right to
    // left inside a right-to-left run, so their differences would give such a run a
    // negative width and place it left of where it stands; these grow with i, end at the
    // line's width and make a whole line start at its left edge.
    std::vector<double> VisualPrefixExtents(qsizetype ALength)
    {
        FBidi = true;
        std::vector<double> x(size_t(ALength) + 1, 0.0);
        double right = 0.0;
        for (qsizetype i = 0; i < ALength; ++i) {
            for (const QGlyphRun &run : FLayout.glyphRuns(int(i), 1)) {
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
                for (qsizetype g = 0; g < std::min({glyphs.size(), positions.size(), advances.size()}); ++g)
                    right = std::max(right, positions[g].x() + advances[g].x());
            }
            x[size_t(i) + 1] = right;
        }
        return x;
    }

    QTextLayout FLayout;
    double FAscent = 0.0;
    std::vector<double> FCursorX;
    bool FBidi = false;
};

// The glyphs of one run, as a line of Qt's layout gives them, placed for drawing.
void ShapedRun_Place(GpGlyphRunList &Runs, const QRawFont &Font, const QList<quint32> &Glyphs,
                     const QList<QPointF> &Positions, double X0, double Ascent, double OriginX, double BaselineY,
                     double Scale)
{
    GpGlyphRun placed;
    placed.Font = Font;
    const qsizetype n = std::min(Glyphs.size(), Positions.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (Glyphs[i] == 0)
            continue; // a character no face has: nothing to draw
        placed.Glyphs.push_back(Glyphs[i]);
        placed.Positions.emplace_back(OriginX + (Positions[i].x() - X0) * Scale,
                                      BaselineY + (Positions[i].y() - Ascent) * Scale);
    }
    if (!placed.Glyphs.empty())
        Runs.push_back(std::move(placed));
}

class LayoutShapedText final : public GpShapedText
{
public:
    explicit LayoutShapedText(ShapedParagraph AShaped) : FShaped(std::move(AShaped))
    {
        ReferenceSize = kReferencePixelSize;
        CursorX = FShaped.Fast ? FShaped.Fast->CursorX : FShaped.Layout->cursorX();
    }

    void placeGlyphs(GpGlyphRunList &Runs, int From, int Length, double OriginX, double BaselineY,
                     double Scale) const override
    {
        if (Length <= 0 || From < 0 || From + Length > length())
            return;
        const double x0 = CursorX[size_t(From)];
        if (const GpFastShaped *fast = FShaped.Fast.get()) {
            QList<quint32> glyphs;
            QList<QPointF> positions;
            fast->glyphRun(From, Length, glyphs, positions);
            ShapedRun_Place(Runs, fast->Font, glyphs, positions, x0, fast->Ascent, OriginX, BaselineY, Scale);
            return;
        }
        const double ascent = FShaped.Layout->ascent();
        const QList<QGlyphRun> runs = FShaped.Layout->layout().glyphRuns(From, Length);
        // A part of a text with right-to-left runs starts at its leftmost glyph.
        double left = x0;
        if (FShaped.Layout->bidi() && From > 0) {
            left = std::numeric_limits<double>::infinity();
            for (const QGlyphRun &run : runs)
                for (const QPointF &at : run.positions())
                    left = std::min(left, at.x());
            if (!std::isfinite(left))
                left = x0;
        }
        for (const QGlyphRun &run : runs)
            ShapedRun_Place(Runs, run.rawFont(), run.glyphIndexes(), run.positions(), left, ascent, OriginX,
                            BaselineY, Scale);
    }

private:
    ShapedParagraph FShaped;
};

bool ShapedRun_SameBits(double A, double B) { return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B); }

bool ShapedRun_SameBits(const QList<QPointF> &A, const QList<QPointF> &B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (!ShapedRun_SameBits(A[i].x(), B[i].x()) || !ShapedRun_SameBits(A[i].y(), B[i].y()))
            return false;
    return true;
}

// Whether the fast road shaped a paragraph to the bit as Qt's layout did: the pen
// positions, the line's ascent, and the face, glyphs and places of the glyph runs of the
// whole text, of each character and of each end of it (where the sums of advances that
// place a part of a line begin).
bool ShapedRun_SameAsLayout(const GpFastShaped &AFast, const ShapedLayout &ALayout)
{
    const std::vector<double> &x = ALayout.cursorX();
    if (x.size() != AFast.CursorX.size() || !ShapedRun_SameBits(AFast.Ascent, ALayout.ascent()))
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!ShapedRun_SameBits(x[i], AFast.CursorX[i]))
            return false;
    const int n = AFast.length();
    const auto sameRun = [&](int AFrom, int ALength) {
        const QList<QGlyphRun> runs = ALayout.layout().glyphRuns(AFrom, ALength);
        if (runs.size() != 1 || !(runs.front().rawFont() == AFast.Font))
            return false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        AFast.glyphRun(AFrom, ALength, glyphs, positions);
        return runs.front().glyphIndexes() == glyphs && ShapedRun_SameBits(runs.front().positions(), positions);
    };
    if (!sameRun(0, n))
        return false;
    for (int i = 0; i < n; ++i)
        if (!sameRun(i, 1) || (i > 0 && !sameRun(i, n - i)))
            return false;
    return true;
}

// The paragraph shaped in the face and style, kept for the next request of the same.
ShapedParagraph ShapeInFace(const QString &Paragraph, const QString &Face, TGPFontStyle Style)
{
    FontFamilyCaches *caches = FontFamilyCaches_ForThisThread();
    if (!caches)
        return {std::make_shared<const ShapedLayout>(Paragraph, MakeReferenceFont(Face, Style)), nullptr};
    // Only the bold and italic bits change the reference font. The road is part of the
    // key, so that Qt's layout of a text can be had beside the fast road's.
    const bool bFast = GpFastShaping_Enabled();
    QString key;
    key.reserve(Face.size() + 3 + Paragraph.size());
    key += Face;
    key += QChar(u'\0');
    key += QChar(char16_t(u'0' + (Style & FontStyleBoldItalic)));
    const qsizetype fontKeyLength = key.size();
    key += QChar(bFast ? u'f' : u'q');
    key += Paragraph;
    auto it = caches->Shaped.constFind(key);
    if (it != caches->Shaped.constEnd())
        return it.value();
    if (caches->Shaped.size() >= kShapeCacheMax)
        caches->Shaped.clear();
    ShapedParagraph shaped;
    const QString fontKey = key.left(fontKeyLength);
    auto fontIt = caches->Fonts.constFind(fontKey);
    if (fontIt == caches->Fonts.constEnd())
        fontIt = caches->Fonts.insert(fontKey, MakeReferenceFont(Face, Style));
    const QFont font = fontIt.value();
    if (bFast)
        shaped.Fast = GpFastShaping_Shape(Paragraph, font);
    if (shaped.Fast && GpFastShaping_WantsCheck(*shaped.Fast)) {
        // The first texts of a face and script are laid out by Qt as well: should the two
        // ever differ, Qt's layout is kept and the face goes Qt's way from then on.
        auto layout = std::make_shared<const ShapedLayout>(Paragraph, font);
        const bool bSame = ShapedRun_SameAsLayout(*shaped.Fast, *layout);
        GpFastShaping_Checked(*shaped.Fast, bSame);
        if (!bSame)
            shaped = {std::move(layout), nullptr};
    }
    if (!shaped.Fast && !shaped.Layout)
        shaped.Layout = std::make_shared<const ShapedLayout>(Paragraph, font);
    caches->Shaped.insert(std::move(key), shaped);
    return shaped;
}

// A paragraph of a private face: one glyph per code point from the face's own cmap,
// design advances, no fallback.
class RawShapedText final : public GpShapedText
{
public:
    RawShapedText(const QString &Text, const QRawFont &Font, std::shared_ptr<const GpMemoryFaceFile> File)
        : FFont(Font), FFile(std::move(File))
    {
        ReferenceSize = Font.pixelSize();
        const int n = int(Text.size());
        CursorX.assign(size_t(n) + 1, 0.0);
        FGlyphs.assign(size_t(n), 0);
        double x = 0.0;
        int i = 0;
        while (i < n) {
            const int units = (i + 1 < n && Text[i].isHighSurrogate() && Text[i + 1].isLowSurrogate()) ? 2 : 1;
            quint32 glyph = 0;
            int count = 1;
            if (units == 1 && Text[i].isSurrogate())
                glyph = 0; // half a pair draws nothing
            else if (!Font.glyphIndexesForChars(Text.constData() + i, units, &glyph, &count) || count != 1)
                glyph = 0;
            QPointF advance;
            if (glyph != 0)
                Font.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
            FGlyphs[size_t(i)] = glyph;
            CursorX[size_t(i)] = x;
            if (units == 2)
                CursorX[size_t(i) + 1] = x;
            x += advance.x();
            i += units;
        }
        CursorX[size_t(n)] = x;
    }

    void placeGlyphs(GpGlyphRunList &Runs, int From, int Length, double OriginX, double BaselineY,
                     double Scale) const override
    {
        if (Length <= 0 || From < 0 || From + Length > length())
            return;
        const double x0 = CursorX[size_t(From)];
        GpGlyphRun placed;
        placed.Font = FFont;
        placed.File = FFile;
        for (int i = From; i < From + Length; ++i) {
            const quint32 glyph = FGlyphs[size_t(i)];
            if (glyph == 0)
                continue;
            placed.Glyphs.push_back(glyph);
            placed.Positions.emplace_back(OriginX + (CursorX[size_t(i)] - x0) * Scale, BaselineY);
        }
        if (!placed.Glyphs.empty())
            Runs.push_back(std::move(placed));
    }

private:
    QRawFont FFont;
    std::shared_ptr<const GpMemoryFaceFile> FFile;
    std::vector<quint32> FGlyphs; // per code unit; 0 for none and for low surrogates
};

} // namespace

GpShapedText::~GpShapedText() = default;

void GpShapedText::appendOutline(QPainterPath &Dst, int From, int Length, double OriginX, double BaselineY,
                                 double Scale) const
{
    GpGlyphRunList runs;
    placeGlyphs(runs, From, Length, OriginX, BaselineY, Scale);
    for (const GpGlyphRun &run : runs)
        for (size_t i = 0; i < run.Glyphs.size(); ++i)
            GpAppendGlyphOutline(Dst, run.Font, run.Glyphs[i], run.Positions[i].x(), run.Positions[i].y(), Scale);
}
GpFontFamily::~GpFontFamily() = default;

GpDecorationMetrics GpFontFamily::decorationMetrics(TGPFontStyle Style) const
{
    return ParseDecorationMetrics({}, {}, designMetrics(Style).UnitsPerEm);
}

// ---------------------------------------------------------------------------------
// SystemFontFamily

SystemFontFamily::SystemFontFamily(const QString &Name, const QString &Face) : GpFontFamily(Name), FFace(Face) {}

IGPFontFamily SystemFontFamily::create(const QString &Name, const QString &Face)
{
    return std::make_shared<const SystemFontFamily>(Name, Face);
}

bool SystemFontFamily::isStyleAvailable(TGPFontStyle) const
{
    // Missing bold or italic faces are synthesised, as GDI+ does for installed families.
    return true;
}

GpDesignMetrics SystemFontFamily::designMetrics(TGPFontStyle Style) const
{
    auto &slot = FMetrics[size_t(Style & FontStyleBoldItalic)];
    if (!slot) {
        const QFont font = MakeReferenceFont(FFace, Style);
        GpDesignMetrics m;
        if (!ReadDesignMetrics(QRawFont::fromFont(font), m)) {
            const QFontMetricsF fm(font);
            m.UnitsPerEm = kReferencePixelSize;
            m.CellAscent = int32_t(std::lround(fm.ascent()));
            m.CellDescent = int32_t(std::lround(fm.descent()));
            m.LineSpacing = m.CellAscent + m.CellDescent + std::max<int32_t>(0, int32_t(std::lround(fm.leading())));
        }
        slot = m;
    }
    return *slot;
}

GpDecorationMetrics SystemFontFamily::decorationMetrics(TGPFontStyle Style) const
{
    return ReadDecorationMetrics(QRawFont::fromFont(MakeReferenceFont(FFace, Style)),
                                 designMetrics(Style).UnitsPerEm);
}

std::unique_ptr<GpShapedText> SystemFontFamily::shape(const QString &Paragraph, TGPFontStyle Style) const
{
    return std::make_unique<LayoutShapedText>(ShapeInFace(Paragraph, FFace, Style));
}

// ---------------------------------------------------------------------------------
// MemoryFontFamily

MemoryFontFamily::MemoryFontFamily(const QString &Name, const QRawFont &Raw, const GpDesignMetrics &Metrics,
                                   TGPFontStyle FaceStyle, const QByteArray &FontData)
    : GpFontFamily(Name), FRaw(std::make_unique<QRawFont>(Raw)),
      FFile(std::make_shared<const GpMemoryFaceFile>(FontData, Raw)), FMetrics(Metrics), FFaceStyle(FaceStyle)
{
}

MemoryFontFamily::~MemoryFontFamily() = default;

IGPFontFamily MemoryFontFamily::create(const QByteArray &FontData)
{
    if (FontData.isEmpty())
        return nullptr;
    // The face is loaded at one pixel per design unit. Its em is read from the data
    // itself, so that the face is loaded once: every face loaded costs a font engine and
    // its set-up by the system's font configuration. Data whose em cannot be read so is
    // loaded at a small size first for its tables.
    GpDesignMetrics m;
    int32_t unitsPerEm = ReadUnitsPerEm(FontData);
    if (unitsPerEm <= 0) {
        QRawFont probe(FontData, 16.0, QFont::PreferNoHinting);
        if (!probe.isValid() || !ReadDesignMetrics(probe, m) || !m.isValid())
            return nullptr;
        unitsPerEm = m.UnitsPerEm;
    }
    QRawFont raw(FontData, double(unitsPerEm), QFont::PreferNoHinting);
    if (!raw.isValid() || raw.familyName().isEmpty())
        return nullptr;
    // The metrics come from the size-free tables, the same at any size.
    if (!ReadDesignMetrics(raw, m) || !m.isValid() || m.UnitsPerEm != unitsPerEm)
        return nullptr;
    TGPFontStyle faceStyle = FontStyleRegular;
    if (raw.weight() >= QFont::Bold)
        faceStyle |= FontStyleBold;
    if (raw.style() != QFont::StyleNormal)
        faceStyle |= FontStyleItalic;
    return std::make_shared<const MemoryFontFamily>(raw.familyName(), raw, m, faceStyle, FontData);
}

bool MemoryFontFamily::isStyleAvailable(TGPFontStyle Style) const
{
    // A private face has exactly the one style it was made with.
    return (Style & FontStyleBoldItalic) == FFaceStyle;
}

GpDesignMetrics MemoryFontFamily::designMetrics(TGPFontStyle) const { return FMetrics; }

GpDecorationMetrics MemoryFontFamily::decorationMetrics(TGPFontStyle) const
{
    return ReadDecorationMetrics(*FRaw, FMetrics.UnitsPerEm);
}

std::unique_ptr<GpShapedText> MemoryFontFamily::shape(const QString &Paragraph, TGPFontStyle) const
{
    return std::make_unique<RawShapedText>(Paragraph, *FRaw, FFile);
}

} // namespace plat::gp
