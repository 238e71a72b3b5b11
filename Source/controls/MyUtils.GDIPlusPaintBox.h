// TQvGDIPlusPaintBox: a paint box that draws into an off-screen bitmap through a GDI+
// graphics and shows it in one copy.
//
// The bitmap is one RGB32 image, at least as large as the screen (in the widget's
// logical pixels) and carrying the screen's device-pixel ratio, so that device
// coordinates are the widget's logical pixels on every screen. One painter stays open
// on it for the paint box's life: it is the bitmap's canvas (device-pixel drawing) and
// the device of the GDI+ graphics (millimetres, the view transform).
//
// A picture drawn through RenderChanges is drawn again only where it changes: the drawing
// runs once on a recorder that rasterises nothing, its calls are compared with those of
// the picture the bitmap holds, and only the bands where the two differ are drawn again,
// in one more run of the drawing clipped to them (GpGraphics' device limit and the
// canvas' clip).
//
// Painting the widget only copies the picture and lays the overlay (the caret) over
// it: a repaint of the same picture never renders it again. Only when the picture is
// stale (nothing drawn yet, or the bitmap had to grow) does a paint first ask the
// owner to render (OnRender).
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPaintRecorder.h"
#include "platform/gp/GpTypes.h"
#include "platform/shell/Keyboard.h"

#include <QImage>
#include <QWidget>

#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

class TQvGDIPlusPaintBox : public QWidget
{
public:
    using TPaintBoxNotify = std::function<void(TQvGDIPlusPaintBox *Sender)>;
    using TPaintBoxOverlay = std::function<void(TQvGDIPlusPaintBox *Sender, QPainter &AScreenCanvas)>;

    explicit TQvGDIPlusPaintBox(QWidget *AOwner);
    ~TQvGDIPlusPaintBox() override;

    // The off-screen bitmap (read it; draw on it through the canvas or the graphics).
    const QImage &MemBitmap() const { return FMemBitmap; }
    QPainter *MemBitmapCanvas() const { return FMemBitmapCanvas.get(); }
    const IGPGraphics &MemBitmapGraphics() const { return FMemBitmapGraphics; }

    // The bitmap's size in logical pixels.
    QSize MemBitmapSize() const;

    // The client rectangle (0, 0, width, height) in world units of the graphics.
    TGPRectF GetWorldRect() const;

    // Shows the bitmap's client part; the picture counts as current from now on (and,
    // drawn without RenderChanges, the next RenderChanges draws it whole).
    void UpdateToScreen();
    // The same for the part ARegion (logical pixels) only: the rest of the screen already
    // shows what the bitmap holds.
    void UpdateToScreen(const QRegion &ARegion);

    // Draws the picture with ADraw where it differs from the one the bitmap holds (see
    // above); all of it when bWhole, or when the bitmap holds no recorded picture of the
    // current size. The part drawn again, in logical pixels (empty when nothing changed).
    QRegion RenderChanges(const std::function<void()> &ADraw, bool bWhole);
    // While RenderChanges draws the bands again: the bands (logical pixels), which no
    // drawing may pass; null otherwise. Code that sets the canvas' clip itself keeps
    // within them.
    const QRegion *RenderLimit() const { return FHasLimit ? &FLimit : nullptr; }
    // The next RenderChanges draws the whole picture.
    void ForgetRecordedPicture() { FRecordedValid = false; }

    // A larger bitmap when the client area outgrows it; the graphics keeps its state.
    void EnsureMemBitmapCovers(const QSize &AClientSize);

    // Whether the bitmap holds the picture of the current size.
    bool PictureIsValid() const { return FPictureValid && FPictureSize == size(); }
    void InvalidatePicture()
    {
        FPictureValid = false;
        FRecordedValid = false;
    }

    // Asked to draw the picture into the bitmap when a paint finds it stale.
    TPaintBoxNotify OnRender;
    // Drawn over the copied picture on the screen at every paint (never into the bitmap).
    TPaintBoxOverlay OnPaintOverlay;
    // Mouse handlers of the class library's paint box (device point, logical pixels).
    std::function<void(TQvGDIPlusPaintBox *Sender, Qt::MouseButton AButton, TShiftState AShift, int32_t X, int32_t Y)>
        OnMouseDown, OnMouseUp;
    std::function<void(TQvGDIPlusPaintBox *Sender, TShiftState AShift, int32_t X, int32_t Y)> OnMouseMove;
    TPaintBoxNotify OnDblClick;

    // The bitmap's pixel at a device point (logical pixels), 0 outside it.
    TGPColor MemBitmapPixel(int32_t X, int32_t Y) const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void SetPictureValid();
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void MousePress(QMouseEvent *AEvent, bool bDouble);

private:
    QImage FMemBitmap;
    std::unique_ptr<QPainter> FMemBitmapCanvas;
    IGPGraphics FMemBitmapGraphics;
    bool FPictureValid = false;
    QSize FPictureSize; // the client size the picture was drawn for
    // The calls that drew the picture the bitmap holds, for the client size and ratio.
    std::vector<plat::gp::GpPaintOp> FRecorded;
    bool FRecordedValid = false;
    QSize FRecordedSize;
    qreal FRecordedRatio = 1.0;
    bool FHasLimit = false;
    QRegion FLimit;

    // Makes the bitmap (screen-sized, or AMinSize when larger) with the painter open on it.
    void CreateMemBitmap(const QSize &AMinSize);
};
