// Font families of the drawing layer: an installed family reached through Qt's font
// database (with Qt's glyph fallback for characters the face lacks), and a family
// loaded from memory that is private to its collection (no fallback, nothing
// registered process-wide). Families are immutable and shared.
#pragma once

#include "platform/gp/GpFontTables.h"
#include "platform/gp/GpGlyphRuns.h"
#include "platform/gp/GpTypes.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainterPath;
class QRawFont;

namespace plat::gp {

class GpFontFamily;
using IGPFontFamily = std::shared_ptr<const GpFontFamily>;

// A glyph's outline as its face gives it. On the application's thread the outline is
// decomposed once and kept (the first compile of a score would otherwise decompose every
// glyph again for every text it appears in); elsewhere it is decomposed afresh.
QPainterPath GpGlyphOutline_Kept(const QRawFont &Font, quint32 Glyph);
// Empties what the application's thread keeps of installed faces in front of the face
// store (shaped texts, fonts and glyph outlines), as a new process finds them: tests start
// afresh with it.
void GpFontFamily_ClearCaches();

// One paragraph (no line breaks) shaped at the family's reference size: no hinting,
// no kerning, left to right.
class GpShapedText
{
public:
    virtual ~GpShapedText();

    // Pixels per em of the shaping; CursorX is in these pixels.
    double ReferenceSize = 0.0;
    // Pen position before UTF-16 index i, for i = 0 .. length.
    std::vector<double> CursorX;

    int length() const { return int(CursorX.size()) - 1; }

    // Appends the glyph outlines of the characters [From, From + Length): the pen
    // position of From lands on (OriginX, baseline BaselineY), everything scaled by
    // Scale (world units per reference pixel).
    void appendOutline(QPainterPath &Dst, int From, int Length, double OriginX, double BaselineY,
                       double Scale) const;
    // The glyphs of the same characters as appendOutline places them, a run per face in
    // drawing order: Positions in world units (where each glyph's outline, scaled by Scale,
    // is put), Map left as the identity.
    virtual void placeGlyphs(GpGlyphRunList &Runs, int From, int Length, double OriginX, double BaselineY,
                             double Scale) const = 0;
};

class GpFontFamily
{
public:
    virtual ~GpFontFamily();
    GpFontFamily(const GpFontFamily &) = delete;
    GpFontFamily &operator=(const GpFontFamily &) = delete;

    // The name the program knows the family by. For a stand-in of a Windows family
    // this is the Windows name that was asked for.
    const QString &name() const { return FName; }
    // The face really used to draw ("Liberation Sans" for "Arial").
    virtual QString faceName() const = 0;
    virtual bool isPrivate() const = 0;

    // Whether a font of this style can be made (bold and italic bits only).
    virtual bool isStyleAvailable(TGPFontStyle Style) const = 0;
    // Em height, cell ascent and descent and line spacing in design units. Always
    // those of this family, whatever faces the glyphs fall back to.
    virtual GpDesignMetrics designMetrics(TGPFontStyle Style) const = 0;
    // Underline and strikeout strokes in design units.
    virtual GpDecorationMetrics decorationMetrics(TGPFontStyle Style) const;
    // Shapes one paragraph.
    virtual std::unique_ptr<GpShapedText> shape(const QString &Paragraph, TGPFontStyle Style) const = 0;

protected:
    explicit GpFontFamily(QString Name) : FName(std::move(Name)) {}

private:
    QString FName;
};

// An installed family. Name is what the program asked for, Face the installed family
// that stands in for it (the same for a family found under its own name). An empty
// Face leaves the choice to the font database (last resort when nothing matches).
class SystemFontFamily final : public GpFontFamily
{
public:
    static IGPFontFamily create(const QString &Name, const QString &Face);

    QString faceName() const override { return FFace; }
    bool isPrivate() const override { return false; }
    bool isStyleAvailable(TGPFontStyle Style) const override;
    GpDesignMetrics designMetrics(TGPFontStyle Style) const override;
    GpDecorationMetrics decorationMetrics(TGPFontStyle Style) const override;
    std::unique_ptr<GpShapedText> shape(const QString &Paragraph, TGPFontStyle Style) const override;

    SystemFontFamily(const QString &Name, const QString &Face); // use create()

private:
    QString FFace;
    mutable std::array<std::optional<GpDesignMetrics>, 4> FMetrics;
};

// A face loaded from font file bytes, one design unit per pixel.
class MemoryFontFamily final : public GpFontFamily
{
public:
    // nullptr when the bytes are not a usable font.
    static IGPFontFamily create(const QByteArray &FontData);

    QString faceName() const override { return name(); }
    bool isPrivate() const override { return true; }
    bool isStyleAvailable(TGPFontStyle Style) const override;
    GpDesignMetrics designMetrics(TGPFontStyle Style) const override;
    GpDecorationMetrics decorationMetrics(TGPFontStyle Style) const override;
    std::unique_ptr<GpShapedText> shape(const QString &Paragraph, TGPFontStyle Style) const override;

    MemoryFontFamily(const QString &Name, const QRawFont &Raw, const GpDesignMetrics &Metrics,
                     TGPFontStyle FaceStyle, const QByteArray &FontData); // use create()
    ~MemoryFontFamily() override;

private:
    std::unique_ptr<QRawFont> FRaw;
    std::shared_ptr<const GpMemoryFaceFile> FFile;
    GpDesignMetrics FMetrics;
    TGPFontStyle FFaceStyle; // bold and italic bits of the face itself
};

} // namespace plat::gp

using plat::gp::GpFontFamily;
using plat::gp::IGPFontFamily;
