#include "platform/gp/GpFlatOutlines.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpQtPath.h"
#include "support/TestFonts.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace flat_outlines_test {

using kvtest::DejaVuSansBytes;
using plat::gp::GpAddQtPath;
using plat::gp::GpFlatOutline;
using plat::gp::GpFlatOutlines_Capacity;
using plat::gp::GpFlatOutlines_Clear;
using plat::gp::GpFlatOutlines_HeldElements;
using plat::gp::GpQtPath;

constexpr TGPColor kInk = 0xFF000000;

// A text's outline in DejaVu Sans at a size, from the origin.
QPainterPath TextOutline(const QString &AText, double APixelSize)
{
    const QRawFont font(DejaVuSansBytes(), APixelSize);
    QPainterPath path;
    double x = 0.0;
    for (const quint32 glyph : font.glyphIndexesForString(AText)) {
        path.addPath(font.pathForGlyph(glyph).translated(x, 0.0));
        x += font.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
    }
    return path;
}

// Outlines of the kinds the score fills: glyphs, round shapes, curves shorter than one
// unit (the engine measures their flatness another way), a curve that is a point, and a
// figure closed by a curve back to its start.
std::vector<std::pair<std::string, GpPath>> Outlines()
{
    std::vector<std::pair<std::string, GpPath>> out;
    {
        GpPath p(FillModeWinding);
        GpAddQtPath(p, TextOutline(QStringLiteral("Am7#b9 sus4"), 4.0).translated(1.0, 5.0), false);
        out.emplace_back("chord name, 4 units", std::move(p));
    }
    {
        GpPath p(FillModeWinding);
        GpAddQtPath(p, TextOutline(QStringLiteral("@Q8"), 12.0).translated(2.0, 12.0), false);
        out.emplace_back("glyphs, 12 units", std::move(p));
    }
    {
        GpPath p;
        p.addEllipse(2.0f, 3.0f, 20.0f, 11.0f);
        p.addEllipse(5.0f, 5.0f, 6.0f, 4.0f);
        p.addArc(12.0f, 1.0f, 9.0f, 15.0f, 30.0f, 250.0f);
        out.emplace_back("ellipses and an arc, alternate fill", std::move(p));
    }
    {
        GpPath p(FillModeWinding);
        p.addBezier({3.0f, 3.0f}, {3.3f, 3.9f}, {3.6f, 2.7f}, {3.9f, 3.5f});
        p.addBezier({3.9f, 3.5f}, {3.9f, 3.5f}, {3.9f, 3.5f}, {3.9f, 3.5f});
        p.addBezier({3.9f, 3.5f}, {8.0f, 9.0f}, {-1.0f, 9.0f}, {3.0f, 3.0f});
        p.closeFigure();
        const TGPPointF wave[] = {{10, 10}, {12, 2}, {14, 18}, {16, 10}, {18, 2}, {20, 18}, {22, 10}};
        p.addBeziers(wave, 7);
        p.closeFigure();
        out.emplace_back("short, point-like and closing curves", std::move(p));
    }
    return out;
}

// One drawing surface of the score view's kind: an RGB32 image at a device-pixel ratio,
// a painter kept open on it, and the drawing layer on the painter.
struct Surface
{
    QImage Image;
    QPainter Painter;
    IGPGraphics G;
    Surface(double ARatio, float ADpi)
        : Image(int(std::ceil(160 * ARatio)), int(std::ceil(120 * ARatio)), QImage::Format_RGB32)
    {
        Image.setDevicePixelRatio(ARatio);
        Image.fill(Qt::white);
        Painter.begin(&Image);
        G = GpGraphics::forPainter(&Painter, ADpi, ADpi);
    }
};

struct Placement
{
    const char *Name;
    double Ratio;
    TGPUnit Unit;
    float Zoom;
    float Angle;
    bool bSmooth;
};

const Placement kPlacements[] = {
    {"millimetres at 100 %", 1.0, UnitMillimeter, 1.0f, 0.0f, true},
    {"millimetres at 37 %", 1.0, UnitMillimeter, 0.37f, 0.0f, true},
    {"millimetres at 240 %, ratio 2", 2.0, UnitMillimeter, 2.4f, 0.0f, true},
    {"pixels, ratio 1.5", 1.5, UnitPixel, 1.0f, 0.0f, true},
    {"millimetres, turned 33 degrees", 1.0, UnitMillimeter, 1.3f, 33.0f, true},
    {"millimetres, no smoothing", 1.0, UnitMillimeter, 1.0f, 0.0f, false},
};

// The layer's fill (flattened outlines on the raster engine) and Qt's own fill of the
// same outline under the same transform.
TEST(GpFlatOutlines, AFillGivesThePixelsOfTheEnginesOwnFill)
{
    for (const Placement &at : kPlacements) {
        for (const auto &[name, path] : Outlines()) {
            SCOPED_TRACE(std::string(at.Name) + ", " + name);
            Surface layer(at.Ratio, 96.0f), qt(at.Ratio, 96.0f);
            for (Surface *s : {&layer, &qt}) {
                s->G->setPageUnit(at.Unit);
                s->G->scaleTransform(at.Zoom, at.Zoom);
                s->G->translateTransform(3.0f, 2.0f);
                s->G->rotateTransform(at.Angle);
                s->G->setSmoothingMode(at.bSmooth ? SmoothingModeAntiAlias : SmoothingModeNone);
            }
            layer.G->fillPath(GpBrush(kInk), path);
            // What the layer sets on the painter for a call, then the painter's own fill.
            qt.Painter.setTransform(qt.G->deviceTransform());
            qt.Painter.setRenderHint(QPainter::Antialiasing, at.bSmooth);
            qt.Painter.fillPath(GpQtPath(path), QColor(Qt::black));
            layer.Painter.end();
            qt.Painter.end();
            int inked = 0, differ = 0;
            for (int row = 0; row < qt.Image.height(); ++row)
                for (int col = 0; col < qt.Image.width(); ++col) {
                    inked += qt.Image.pixel(col, row) != 0xFFFFFFFFu;
                    differ += qt.Image.pixel(col, row) != layer.Image.pixel(col, row);
                }
            EXPECT_GT(inked, 20);
            EXPECT_EQ(differ, 0);
        }
    }
}

// A device that keeps the outlines it is given (as PDF and printers do).
class TOutlineKeeper : public QPaintDevice
{
public:
    std::vector<QPainterPath> Paths;
    QPaintEngine *paintEngine() const override { return &FEngine; }

protected:
    int metric(PaintDeviceMetric AMetric) const override
    {
        switch (AMetric) {
        case PdmWidth:
            return 160;
        case PdmHeight:
            return 120;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TOutlineKeeper &AOwner) : QPaintEngine(AllFeatures), FOwner(AOwner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &APath) override { FOwner.Paths.push_back(APath); }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        Type type() const override { return User; }

    private:
        TOutlineKeeper &FOwner;
    };
    mutable TEngine FEngine{*const_cast<TOutlineKeeper *>(this)};
};

// Devices that keep outlines get the curves themselves, as they would without the store.
TEST(GpFlatOutlines, DevicesThatKeepOutlinesGetTheCurves)
{
    const GpPath path = Outlines()[2].second;
    TOutlineKeeper keeper;
    QPainter painter(&keeper);
    IGPGraphics g = GpGraphics::forPainter(&painter, 96.0f, 96.0f);
    g->setPageUnit(UnitMillimeter);
    g->fillPath(GpBrush(kInk), path);
    painter.end();
    ASSERT_EQ(keeper.Paths.size(), 1u);
    EXPECT_EQ(keeper.Paths[0], GpQtPath(path));
}

TEST(GpFlatOutlines, EachOutlineIsFlattenedOnceAScaleAndTheStoreKeepsItsBound)
{
    GpFlatOutlines_Clear();
    const QPainterPath glyphs = TextOutline(QStringLiteral("Dm7"), 10.0);
    const QTransform atOne = QTransform::fromScale(3.78, 3.78);
    const QPainterPath flat = GpFlatOutline(glyphs, atOne);
    const size_t held = GpFlatOutlines_HeldElements();
    EXPECT_EQ(held, size_t(flat.elementCount()));
    for (int i = 0; i < flat.elementCount(); ++i)
        ASSERT_NE(flat.elementAt(i).type, QPainterPath::CurveToElement);

    // The same outline again, moved by the transform only (a symbol that moved), or a
    // copy of it built anew: nothing more is held.
    GpFlatOutline(glyphs, atOne * QTransform::fromTranslate(250.5, 31.25));
    GpFlatOutline(TextOutline(QStringLiteral("Dm7"), 10.0), atOne);
    EXPECT_EQ(GpFlatOutlines_HeldElements(), held);
    // Zoomed in: finer lines, held beside the first.
    const QPainterPath finer = GpFlatOutline(glyphs, QTransform::fromScale(7.56, 7.56));
    EXPECT_GT(finer.elementCount(), flat.elementCount());
    EXPECT_EQ(GpFlatOutlines_HeldElements(), held + size_t(finer.elementCount()));
    // Outlines without curves are not held.
    QPainterPath box;
    box.addRect(0, 0, 5, 5);
    EXPECT_EQ(GpFlatOutline(box, atOne), box);
    EXPECT_EQ(GpFlatOutlines_HeldElements(), held + size_t(finer.elementCount()));

    // Many outlines: the store drops the ones used longest ago and stays in its bound.
    QPainterPath rings;
    for (int i = 0; i < 40; ++i)
        rings.addEllipse(QRectF(i, i, 200 - 2 * i, 150 - 2 * i));
    size_t filled = 0;
    for (int i = 0; filled <= 2 * GpFlatOutlines_Capacity(); ++i) {
        filled += size_t(GpFlatOutline(rings.translated(0.001 * i, 0.0), QTransform::fromScale(40, 40)).elementCount());
        ASSERT_LE(GpFlatOutlines_HeldElements(), GpFlatOutlines_Capacity());
    }
    GpFlatOutlines_Clear();
    EXPECT_EQ(GpFlatOutlines_HeldElements(), 0u);
}

} // namespace flat_outlines_test
