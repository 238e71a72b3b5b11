#include "gui/KvIcons.h"

#include "core/Vyx4.Basic.MusicFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// The music font as a raw font, read from its resource once.
const QRawFont &Icons_MusicFont()
{
    static const QRawFont font = [] {
        QFile file(QStringLiteral(":/CoreTTF"));
        if (!file.open(QIODevice::ReadOnly))
            return QRawFont();
        return QRawFont(file.readAll(), 100.0, QFont::PreferNoHinting);
    }();
    return font;
}

// An icon of one picture drawn at every size: ADraw paints a square of the size given.
template <typename F> QIcon Icons_AtEverySize(F ADraw)
{
    QIcon icon;
    for (int size : KvIcons::Sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        ADraw(p, size);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The glyph fills the square but a one-pixel margin, centred, in black.
QIcon Icons_MusicSign(const QString &AShortName)
{
    const PVyx4CoreFontSymbolInfoItem info = Vyx4CoreFontSymbolInfo_ByShortName(AShortName);
    const QRawFont &font = Icons_MusicFont();
    if (!info || !font.isValid())
        return QIcon();
    const QChar ch(info->Unicode);
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(ch));
    if (glyphs.size() != 1 || glyphs[0] == 0)
        return QIcon();
    const QPainterPath path = font.pathForGlyph(glyphs[0]);
    const QRectF box = path.boundingRect();
    if (box.isEmpty())
        return QIcon();
    return Icons_AtEverySize([&](QPainter &p, int size) {
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = (size - 2) / std::max(box.width(), box.height());
        p.translate(size / 2.0, size / 2.0);
        p.scale(scale, scale);
        p.translate(-box.center());
        p.fillPath(path, Qt::black);
    });
}

QIcon Icons_Svg(const QString &AName)
{
    const QString file = QStringLiteral(":/icons/%1.svg").arg(AName);
    if (AName.isEmpty() || !QFile::exists(file))
        return QIcon();
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return QIcon();
    return Icons_AtEverySize([&](QPainter &p, int) { renderer.render(&p); });
}

} // namespace

namespace {

// The pictures go with the application: none outlives it.
QHash<QString, QIcon> &Icons_Cache()
{
    static QHash<QString, QIcon> cache;
    static const bool registered = [] {
        qAddPostRoutine([] { Icons_Cache().clear(); });
        return true;
    }();
    Q_UNUSED(registered);
    return cache;
}

} // namespace

QIcon KvIcons::get(const QString &AName)
{
    QHash<QString, QIcon> &cache = Icons_Cache();
    if (const auto it = cache.constFind(AName); it != cache.constEnd())
        return it.value();
    const QString music = QString::fromLatin1(MusicPrefix);
    QIcon icon = AName.startsWith(music) ? Icons_MusicSign(AName.mid(music.size())) : Icons_Svg(AName);
    cache.insert(AName, icon);
    return icon;
}
