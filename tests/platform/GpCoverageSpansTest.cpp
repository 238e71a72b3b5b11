#include "platform/gp/GpCoverageSpans.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpQtPath.h"
#include "support/TestFonts.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace coverage_spans_test {

using kvtest::DejaVuSansBytes;
using plat::gp::GpAddQtPath;
using plat::gp::GpCoverageSpans_Clear;
using plat::gp::GpCoverageSpans_HeldSpans;
using plat::gp::GpQtPath;

QPainterPath ChordOutline(double APixelSize)
{
    const QRawFont font(DejaVuSansBytes(), APixelSize);
    QPainterPath path;
    double x = 0.0;
    for (const quint32 glyph : font.glyphIndexesForString(QStringLiteral("Am7#b9"))) {
        path.addPath(font.pathForGlyph(glyph).translated(x, 0.0));
        x += font.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
    }
    return path;
}

struct Surface
{
    QImage Image;
    QPainter Painter;
    IGPGraphics G;
    explicit Surface(double ARatio) : Image(int(std::ceil(380 * ARatio)), int(std::ceil(300 * ARatio)), QImage::Format_RGB32)
    {
        Image.setDevicePixelRatio(ARatio);
        Image.fill(Qt::white);
        Painter.begin(&Image);
        G = GpGraphics::forPainter(&Painter, 96.0f, 96.0f);
    }
};

// One outline filled again and again, moved by whole device pixels (the kept spans are
// used), by fractions of one (new spans), in a translucent colour, over what was drawn
// before, and partly off the device (the engine's own fill): every pixel is the one the
// engine's own fills give.
TEST(GpCoverageSpans, KeptSpansGiveThePixelsOfTheEnginesOwnFills)
{
    GpCoverageSpans_Clear();
    const QPainterPath outline = ChordOutline(14.0);
    GpPath path(FillModeWinding);
    GpAddQtPath(path, outline, false);
    const struct
    {
        const char *Name;
        double Ratio;
        float Zoom;
    } placements[] = {{"pixels at 100 %", 1.0, 1.0f}, {"pixels at 137 %, ratio 1.5", 1.5, 1.37f}};
    for (const auto &at : placements) {
        SCOPED_TRACE(at.Name);
        Surface layer(at.Ratio), qt(at.Ratio);
        for (Surface *s : {&layer, &qt}) {
            s->G->setPageUnit(UnitPixel);
            s->G->scaleTransform(at.Zoom, at.Zoom);
            s->G->setSmoothingMode(SmoothingModeAntiAlias);
        }
        size_t heldAfterFirstRow = 0;
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col < 8; ++col) {
                // Rows 0-5 repeat the same fractions at whole-pixel steps; the later rows
                // move by a third of a pixel each; the last column runs off the right.
                const float x = float(col) * 50.0f + (row < 6 ? 0.25f : float(row) / 3.0f);
                const float y = 20.0f + float(row) * 22.0f + (row < 6 ? 0.0f : 0.5f);
                const TGPColor color = (row + col) % 3 == 0 ? 0x80C02040u : 0xFF000000u;
                for (Surface *s : {&layer, &qt}) {
                    const GpMatrix keep = s->G->getTransform();
                    s->G->translateTransform(x, y);
                    if (s == &layer) {
                        s->G->fillPath(GpBrush(color), path);
                    } else {
                        s->Painter.setTransform(s->G->deviceTransform());
                        s->Painter.setRenderHint(QPainter::Antialiasing, true);
                        s->Painter.fillPath(outline, QColor::fromRgba(color));
                    }
                    s->G->setTransform(keep);
                }
            }
            if (row == 0)
                heldAfterFirstRow = GpCoverageSpans_HeldSpans();
            if (row > 0 && row < 6 && at.Ratio == 1.0) {
                EXPECT_EQ(GpCoverageSpans_HeldSpans(), heldAfterFirstRow) << "row " << row;
            }
        }
        EXPECT_GT(heldAfterFirstRow, 0u);
        layer.Painter.end();
        qt.Painter.end();
        int inked = 0, differ = 0;
        for (int r = 0; r < qt.Image.height(); ++r)
            for (int c = 0; c < qt.Image.width(); ++c) {
                inked += qt.Image.pixel(c, r) != 0xFFFFFFFFu;
                differ += qt.Image.pixel(c, r) != layer.Image.pixel(c, r);
            }
        EXPECT_GT(inked, 2000);
        EXPECT_EQ(differ, 0);
    }
}

// A star whose points lie on half and quarter 1/64 pixels (as the midpoints of flattened
// curves do), filled three times at each of a run of translations: at whole 1/64 pixels,
// at half and quarter ones, and a hair before and after them, where the engine's rounding
// of some point steps. The third fill of each comes from kept spans where the phase tells
// the points' rounding without doubt; every pixel is the one the engine's own fills give.
TEST(GpCoverageSpans, PhasesAtAndBesideTheRoundingStepsGiveTheEnginesPixels)
{
    GpCoverageSpans_Clear();
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    const double r[] = {9.0 + 1.0 / 128, 4.0 + 3.0 / 256};
    for (int i = 0; i < 10; ++i) {
        const double a = 3.14159265358979 * i / 5;
        // Whole 1/256 pixels, so that some points land on half 1/64 pixels.
        const QPointF pt(std::round((10.0 + r[i % 2] * std::cos(a)) * 256) / 256,
                         std::round((10.0 + r[i % 2] * std::sin(a)) * 256) / 256);
        if (i == 0)
            outline.moveTo(pt);
        else
            outline.lineTo(pt);
    }
    outline.closeSubpath();
    GpPath path(FillModeWinding);
    GpAddQtPath(path, outline, false);
    const double hair = 1e-12;
    const double phases[] = {0.0, 1.0 / 128, 1.0 / 256, 1.0 / 64 - hair, hair, 1.0 / 128 + hair, 1.0 / 128 - hair,
                             1.0 / 512, 3.0 / 512 + 1e-9};
    for (const float zoom : {1.0f, 1.37f}) {
        SCOPED_TRACE(zoom);
        Surface layer(1.0), qt(1.0);
        for (Surface *s : {&layer, &qt}) {
            s->G->setPageUnit(UnitPixel);
            s->G->setSmoothingMode(SmoothingModeAntiAlias);
        }
        int col = 0;
        for (const double phase : phases) {
            for (int time = 0; time < 3; ++time) {
                // The translation in device pixels, whole pixels apart from one fill to the next.
                const double x = 5.0 + 30.0 * col + phase, y = 5.0 + 30.0 * time + phase;
                const QTransform device = QTransform::fromScale(zoom, zoom) * QTransform::fromTranslate(x, y);
                for (Surface *s : {&layer, &qt}) {
                    if (s == &layer) {
                        s->G->setTransform(GpMatrix(device));
                        s->G->fillPath(GpBrush(0xFF000000u), path);
                    } else {
                        s->Painter.setTransform(device);
                        s->Painter.setRenderHint(QPainter::Antialiasing, true);
                        s->Painter.fillPath(outline, Qt::black);
                    }
                }
            }
            ++col;
        }
        EXPECT_GT(GpCoverageSpans_HeldSpans(), 0u);
        layer.Painter.end();
        qt.Painter.end();
        int inked = 0, differ = 0;
        for (int row = 0; row < qt.Image.height(); ++row)
            for (int c = 0; c < qt.Image.width(); ++c) {
                inked += qt.Image.pixel(c, row) != 0xFFFFFFFFu;
                differ += qt.Image.pixel(c, row) != layer.Image.pixel(c, row);
            }
        EXPECT_GT(inked, 1000);
        EXPECT_EQ(differ, 0);
    }
}

// A clip cuts the spans of a fill: an outline filled again and again under a clip that
// cuts it, and then without one, still gives the whole outline.
TEST(GpCoverageSpans, AClippedFillLeavesTheKeptSpansWhole)
{
    GpCoverageSpans_Clear();
    const QPainterPath outline = ChordOutline(14.0);
    GpPath path(FillModeWinding);
    GpAddQtPath(path, outline, false);
    Surface layer(1.0), qt(1.0);
    for (Surface *s : {&layer, &qt}) {
        s->G->setPageUnit(UnitPixel);
        s->G->setSmoothingMode(SmoothingModeAntiAlias);
    }
    // Each row: the same fraction of a pixel, whole pixels apart; the first four rows
    // clipped to the left half of the outline, the last ones not clipped.
    for (int row = 0; row < 7; ++row) {
        const float x = 10.25f + float(row % 2) * 100.0f, y = 20.0f + float(row) * 30.0f;
        // Whole pixels, where a clip path and a clip rectangle take the same pixels.
        const TGPRectF clip(std::floor(x), y - 20.0f, 40.0f, 30.0f);
        for (Surface *s : {&layer, &qt}) {
            s->G->resetTransform();
            if (row < 4)
                s->G->setClip(clip);
            else
                s->G->resetClip();
            s->G->translateTransform(x, y);
            if (s == &layer) {
                s->G->fillPath(GpBrush(0xFF000000u), path);
            } else {
                s->Painter.resetTransform();
                if (row < 4)
                    s->Painter.setClipRect(clip.toQt());
                else
                    s->Painter.setClipping(false);
                s->Painter.setTransform(s->G->deviceTransform());
                s->Painter.setRenderHint(QPainter::Antialiasing, true);
                s->Painter.fillPath(outline, Qt::black);
            }
        }
    }
    EXPECT_GT(GpCoverageSpans_HeldSpans(), 0u);
    layer.Painter.end();
    qt.Painter.end();
    int inked = 0, differ = 0;
    for (int r = 0; r < qt.Image.height(); ++r)
        for (int c = 0; c < qt.Image.width(); ++c) {
            inked += qt.Image.pixel(c, r) != 0xFFFFFFFFu;
            differ += qt.Image.pixel(c, r) != layer.Image.pixel(c, r);
        }
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(differ, 0);
}

} // namespace coverage_spans_test
