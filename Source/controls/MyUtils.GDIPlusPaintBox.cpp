#include "controls/MyUtils.GDIPlusPaintBox.h"

#include "core/MyUtils.GDIPlus.Transform.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

QScreen *GDIPlusPaintBox_Screen(const QWidget *AWidget)
{
    QScreen *s = AWidget ? AWidget->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

float GDIPlusPaintBox_LogicalDpi(const QWidget *AWidget)
{
    const QScreen *s = GDIPlusPaintBox_Screen(AWidget);
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0.0 && std::isfinite(dpi) ? float(dpi) : 96.0f;
}

int32_t GDIPlusPaintBox_DevicePos(double AValue)
{
    return int32_t(std::floor(AValue));
}

// The keys and the buttons held, as the class library reports a mouse event.
TShiftState GDIPlusPaintBox_MouseShift(const QMouseEvent *AEvent, bool bDouble)
{
    TShiftState s = plat::shell::ShiftStateFromModifiers(AEvent->modifiers());
    const Qt::MouseButtons b = AEvent->buttons();
    if (b & Qt::LeftButton)
        s |= plat::shell::ssLeft;
    if (b & Qt::RightButton)
        s |= plat::shell::ssRight;
    if (b & Qt::MiddleButton)
        s |= plat::shell::ssMiddle;
    if (bDouble)
        s |= plat::shell::ssDouble;
    return s;
}

} // namespace

TQvGDIPlusPaintBox::TQvGDIPlusPaintBox(QWidget *AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("PaintBox"));
    // The picture covers every pixel: nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    CreateMemBitmap(QSize());
}

TQvGDIPlusPaintBox::~TQvGDIPlusPaintBox()
{
    // The graphics first: it must not keep a painter that ends here.
    if (FMemBitmapGraphics)
        FMemBitmapGraphics->detachPainter();
    FMemBitmapGraphics.reset();
    if (FMemBitmapCanvas && FMemBitmapCanvas->isActive())
        FMemBitmapCanvas->end();
}

void TQvGDIPlusPaintBox::CreateMemBitmap(const QSize &AMinSize)
{
    const QScreen *screen = GDIPlusPaintBox_Screen(this);
    QSize size = screen ? screen->size() : QSize(1024, 768);
    size = size.expandedTo(AMinSize).expandedTo(QSize(1, 1));
    const qreal dpr = screen ? std::max<qreal>(screen->devicePixelRatio(), 1.0) : 1.0;

    if (FMemBitmapCanvas && FMemBitmapCanvas->isActive())
        FMemBitmapCanvas->end();
    FMemBitmap = QImage(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
                        QImage::Format_RGB32);
    FMemBitmap.setDevicePixelRatio(dpr);
    FMemBitmap.fill(Qt::white);
    if (!FMemBitmapCanvas)
        FMemBitmapCanvas = std::make_unique<QPainter>();
    FMemBitmapCanvas->begin(&FMemBitmap);
    // The graphics holds the painter, not the image: a new bitmap under the same painter
    // keeps its unit, scale, transform and clip.
    if (!FMemBitmapGraphics) {
        const float dpi = GDIPlusPaintBox_LogicalDpi(this);
        FMemBitmapGraphics = GpGraphics::forPainter(FMemBitmapCanvas.get(), dpi, dpi);
    }
    FPictureValid = false;
    FRecordedValid = false;
}

QSize TQvGDIPlusPaintBox::MemBitmapSize() const
{
    return FMemBitmap.deviceIndependentSize().toSize();
}

void TQvGDIPlusPaintBox::EnsureMemBitmapCovers(const QSize &AClientSize)
{
    const QSize have = MemBitmapSize();
    if (AClientSize.width() <= have.width() && AClientSize.height() <= have.height())
        return;
    CreateMemBitmap(AClientSize.expandedTo(have));
}

TGPRectF TQvGDIPlusPaintBox::GetWorldRect() const
{
    return TQvGDIPlusTransform::DeviceToWorld_Rect(FMemBitmapGraphics,
                                                   TGPRectF(0.0f, 0.0f, float(width()), float(height())));
}

void TQvGDIPlusPaintBox::SetPictureValid()
{
    FPictureValid = true;
    FPictureSize = size();
}

void TQvGDIPlusPaintBox::UpdateToScreen()
{
    SetPictureValid();
    // Drawn some other way than RenderChanges: its recording no longer tells what the
    // bitmap holds.
    FRecordedValid = false;
    update();
}

void TQvGDIPlusPaintBox::UpdateToScreen(const QRegion &ARegion)
{
    SetPictureValid();
    if (!ARegion.isEmpty())
        update(ARegion);
}

QRegion TQvGDIPlusPaintBox::RenderChanges(const std::function<void()> &ADraw, bool bWhole)
{
    QPainter *canvas = FMemBitmapCanvas.get();
    if (!canvas || !ADraw)
        return QRegion();
    const qreal ratio = FMemBitmap.devicePixelRatio();
    const QSize client = size();

    // 1. The calls of the new picture, on the same painter so that the drawing code sees
    // its canvas and graphics as always. The painter goes back to the bitmap however the
    // drawing ends.
    plat::gp::GpPaintRecorder recorder(&FMemBitmap);
    plat::gp::GpPaintOpList ops;
    {
        struct TBackToBitmap
        {
            QPainter *Canvas;
            QImage *Bitmap;
            ~TBackToBitmap()
            {
                if (Canvas->isActive())
                    Canvas->end();
                Canvas->begin(Bitmap);
            }
        } back{canvas, &FMemBitmap};
        canvas->end();
        canvas->begin(&recorder);
        ADraw();
    }
    ops = recorder.TakeOps();

    // 2. Where it differs from the picture the bitmap holds.
    const bool bAll = bWhole || !FRecordedValid || FRecordedSize != client || FRecordedRatio != ratio;
    std::vector<QRect> bands;
    if (!bAll) {
        const QRect device(0, 0, int(std::ceil(client.width() * ratio)), int(std::ceil(client.height() * ratio)));
        bands = plat::gp::GpPaintOps_ChangedRects(FRecorded, ops, device);
    }
    // What the bitmap will hold is only known when the drawing below ends.
    FRecordedValid = false;
    FRecorded = std::move(ops);

    // 3. The drawing again, whole or in one run over all the bands: each call is made once
    // for the bands it meets, clipped to them, so a pixel in a band meets the calls it
    // meets in a whole drawing.
    QRegion drawn;
    if (bAll) {
        ADraw();
        drawn = QRegion(rect());
    } else {
        struct TLimitScope
        {
            TQvGDIPlusPaintBox *Box;
            ~TLimitScope()
            {
                Box->FHasLimit = false;
                Box->FLimit = QRegion();
                if (Box->FMemBitmapGraphics)
                    Box->FMemBitmapGraphics->clearDeviceLimit();
                if (Box->FMemBitmapCanvas && Box->FMemBitmapCanvas->isActive())
                    Box->FMemBitmapCanvas->setClipping(false);
            }
        } scope{this};
        QRegion limit;
        for (const QRect &band : bands) {
            // Device pixels back to logical ones, rounded outwards.
            const QRect logical(QPoint(int(std::floor(band.left() / ratio)), int(std::floor(band.top() / ratio))),
                                QPoint(int(std::ceil((band.right() + 1) / ratio)) - 1,
                                       int(std::ceil((band.bottom() + 1) / ratio)) - 1));
            limit += logical & rect();
        }
        if (!limit.isEmpty()) {
            FLimit = limit;
            FHasLimit = true;
            FMemBitmapGraphics->setDeviceLimit(FLimit);
            canvas->setClipRegion(FLimit, Qt::ReplaceClip);
            ADraw();
            drawn = FLimit;
        }
    }
    FRecordedValid = true;
    FRecordedSize = client;
    FRecordedRatio = ratio;
    return drawn;
}

TGPColor TQvGDIPlusPaintBox::MemBitmapPixel(int32_t X, int32_t Y) const
{
    const qreal dpr = FMemBitmap.devicePixelRatio();
    const int px = int(std::floor(X * dpr)), py = int(std::floor(Y * dpr));
    if (px < 0 || py < 0 || px >= FMemBitmap.width() || py >= FMemBitmap.height())
        return 0;
    return FMemBitmap.pixel(px, py);
}

void TQvGDIPlusPaintBox::paintEvent(QPaintEvent *AEvent)
{
    if (!PictureIsValid() && OnRender) {
        OnRender(this);
        SetPictureValid();
    }
    QPainter screen(this);
    const QRect r = AEvent->rect() & rect();
    const qreal dpr = FMemBitmap.devicePixelRatio();
    screen.drawImage(QRectF(r), FMemBitmap, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    if (OnPaintOverlay)
        OnPaintOverlay(this, screen);
}

void TQvGDIPlusPaintBox::resizeEvent(QResizeEvent *AEvent)
{
    // A picture of another size is stale (PictureIsValid compares the sizes).
    EnsureMemBitmapCovers(size());
    QWidget::resizeEvent(AEvent);
}

void TQvGDIPlusPaintBox::mousePressEvent(QMouseEvent *AEvent)
{
    MousePress(AEvent, false);
}

void TQvGDIPlusPaintBox::MousePress(QMouseEvent *AEvent, bool bDouble)
{
    if (OnMouseDown)
        OnMouseDown(this, AEvent->button(), GDIPlusPaintBox_MouseShift(AEvent, bDouble),
                    GDIPlusPaintBox_DevicePos(AEvent->position().x()), GDIPlusPaintBox_DevicePos(AEvent->position().y()));
    AEvent->accept();
}

void TQvGDIPlusPaintBox::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (OnMouseUp)
        OnMouseUp(this, AEvent->button(), GDIPlusPaintBox_MouseShift(AEvent, false),
                  GDIPlusPaintBox_DevicePos(AEvent->position().x()), GDIPlusPaintBox_DevicePos(AEvent->position().y()));
    AEvent->accept();
}

void TQvGDIPlusPaintBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (OnMouseMove)
        OnMouseMove(this, GDIPlusPaintBox_MouseShift(AEvent, false), GDIPlusPaintBox_DevicePos(AEvent->position().x()),
                    GDIPlusPaintBox_DevicePos(AEvent->position().y()));
    AEvent->accept();
}

void TQvGDIPlusPaintBox::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // As the class library does: the double click, then the second press as a press
    // that carries the double-click flag.
    if (OnDblClick)
        OnDblClick(this);
    MousePress(AEvent, true);
}
