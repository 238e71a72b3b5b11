/*
 * Renders a built-in SVG picture into a white pixmap at the screen's pixel ratio, and builds a
 * label that shows it. A missing or invalid picture gives a null pixmap and so a label of size 0
 * by 0.
 */
#include "gui/KvPictures.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

QPixmap KvPictures::get(const QString &AName, qreal ADevicePixelRatio)
{
    const QString file = QStringLiteral(":/pictures/%1.svg").arg(AName);
    if (AName.isEmpty() || !QFile::exists(file))
        return QPixmap();
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return QPixmap();
    const qreal ratio = ADevicePixelRatio > 0 ? ADevicePixelRatio : 1.0;
    const QSize size = renderer.defaultSize();
    // Rounded up so that no edge is cut off: 101 units at ratio 1.25 need 126.25 pixels and get
    // 127.
    QPixmap pixmap(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    pixmap.fill(Qt::white);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&p, QRectF(0, 0, pixmap.width(), pixmap.height()));
    }
    // Set only after drawing: the painter above works in raw pixels, and an earlier ratio would
    // scale the picture twice.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QLabel *KvPictures::NewLabel(QWidget *AParent, const QString &AObjectName, const QString &AName, int ALeft, int ATop)
{
    auto *label = new QLabel(AParent);
    label->setObjectName(AObjectName);
    const QPixmap pixmap = get(AName, AParent ? AParent->devicePixelRatioF() : 1.0);
    label->setPixmap(pixmap);
    const QSize size = pixmap.isNull() ? QSize(0, 0) : (pixmap.deviceIndependentSize().toSize());
    label->setGeometry(ALeft, ATop, size.width(), size.height());
    return label;
}
