#include "gui/KvIcons.h"

#include "core/Vyx4.Basic.MusicFont.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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

// A picture drawn into a square of 100 by 100 units.
using IconsDraw = std::function<void(QPainter &)>;

int Icons_Drawn = 0;

// A pixmap an icon holds: its size in pixels and its device pixel ratio.
struct IconsEntry
{
    QSize Pixels;
    int Ratio = 1;
};

// Which of its pixmaps an icon of plain pixmaps (Qt's own) takes for a request of ASize
// pixels at ratio AScale. It walks them in the order they were given, keeping the better
// of the next one and the one kept: of two ratios the one nearer the ratio asked for (the
// kept one on a tie); of one ratio the smallest that still covers the size asked for, else
// the larger.
int Icons_Choose(const std::vector<IconsEntry> &AEntries, const QSize &ASize, qreal AScale)
{
    const auto area = [](const QSize &s) { return qint64(s.width()) * s.height(); };
    const qint64 wanted = area(ASize);
    int kept = 0;
    for (int next = 1; next < int(AEntries.size()); ++next) {
        const IconsEntry &a = AEntries[size_t(next)];
        const IconsEntry &b = AEntries[size_t(kept)];
        if (a.Ratio != b.Ratio) {
            if (qAbs(a.Ratio - AScale) < qAbs(b.Ratio - AScale))
                kept = next;
            continue;
        }
        const qint64 x = area(a.Pixels), y = area(b.Pixels);
        if ((std::min(x, y) >= wanted ? std::min(x, y) : std::max(x, y)) == x)
            kept = next;
    }
    return kept;
}

// An icon whose pixmaps are each made the first time they are needed, answering what an
// icon given all of them at once answers: the same pixmap chosen for a request, scaled
// down and given its disabled, active or selected look the same way. Copies share the
// pixmaps made.
class Icons_DeferredEngine final : public QIconEngine
{
public:
    using MakeProc = std::function<QPixmap(int AEntry)>;

    Icons_DeferredEngine(std::vector<IconsEntry> AEntries, MakeProc AMake) : FPictures(std::make_shared<Pictures>())
    {
        FPictures->Entries = std::move(AEntries);
        FPictures->Make = std::move(AMake);
        FPictures->Made.resize(FPictures->Entries.size());
    }

    QPixmap pixmap(const QSize &ASize, QIcon::Mode AMode, QIcon::State AState) override
    {
        return scaledPixmap(ASize, AMode, AState, 1.0);
    }

    QPixmap scaledPixmap(const QSize &ASize, QIcon::Mode AMode, QIcon::State AState, qreal AScale) override
    {
        // Once the pixmap is chosen, what Qt makes of it depends on the size asked for
        // alone: an icon of that pixmap only gives it scaled and in its look.
        return Entry(Icons_Choose(FPictures->Entries, ASize, AScale)).pixmap(ASize, 1.0, AMode, AState);
    }

    void paint(QPainter *APainter, const QRect &ARect, QIcon::Mode AMode, QIcon::State AState) override
    {
        const QPaintDevice *device = APainter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        APainter->drawPixmap(ARect, scaledPixmap(ARect.size() * ratio, AMode, AState, ratio));
    }

    QSize actualSize(const QSize &ASize, QIcon::Mode, QIcon::State) override
    {
        // In pixels at ratio 1, from the pixmap chosen for ratio 1; nothing is drawn.
        QSize size = FPictures->Entries[size_t(Icons_Choose(FPictures->Entries, ASize, 1.0))].Pixels;
        if (size.width() > ASize.width() || size.height() > ASize.height())
            size.scale(ASize, Qt::KeepAspectRatio);
        return size;
    }

    QList<QSize> availableSizes(QIcon::Mode AMode, QIcon::State AState) override
    {
        QList<QSize> sizes;
        if (AMode == QIcon::Normal && AState == QIcon::Off)
            for (const IconsEntry &e : FPictures->Entries)
                sizes.push_back(e.Pixels);
        return sizes;
    }

    QString key() const override { return QStringLiteral("KvIconsDeferred"); }
    QIconEngine *clone() const override { return new Icons_DeferredEngine(*this); }
    bool isNull() override { return FPictures->Entries.empty(); }

private:
    struct Pictures
    {
        std::vector<IconsEntry> Entries;
        MakeProc Make;
        // Each entry's pixmap as an icon of its own, once made.
        std::vector<QIcon> Made;
    };
    std::shared_ptr<Pictures> FPictures;

    const QIcon &Entry(int AEntry)
    {
        QIcon &icon = FPictures->Made[size_t(AEntry)];
        if (icon.isNull()) {
            icon.addPixmap(FPictures->Make(AEntry));
            ++Icons_Drawn;
        }
        return icon;
    }
};

// An icon of one picture at every size and ratio, each drawn when first needed.
QIcon Icons_AtEverySize(const IconsDraw &ADraw)
{
    std::vector<IconsEntry> entries;
    for (int ratio : KvIcons::Ratios)
        for (int size : KvIcons::Sizes)
            entries.push_back({QSize(size * ratio, size * ratio), ratio});
    auto draw = [entries, ADraw](int AEntry) {
        const IconsEntry &e = entries[size_t(AEntry)];
        QPixmap pixmap(e.Pixels);
        pixmap.setDevicePixelRatio(e.Ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double size = double(e.Pixels.width()) / e.Ratio;
        p.scale(size / 100.0, size / 100.0);
        ADraw(p);
        p.end();
        return pixmap;
    };
    return QIcon(new Icons_DeferredEngine(std::move(entries), std::move(draw)));
}

// The outline of one code point of the music font; empty when the font lacks it.
QPainterPath Icons_Glyph(char16_t ACode)
{
    const QRawFont &font = Icons_MusicFont();
    if (!font.isValid() || ACode == 0)
        return QPainterPath();
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(ACode)));
    if (glyphs.size() != 1 || glyphs[0] == 0)
        return QPainterPath();
    return font.pathForGlyph(glyphs[0]);
}

// Fills the path scaled to fit the box (keeping its shape), centred in it.
void Icons_FillFitted(QPainter &p, const QPainterPath &APath, const QRectF &ABox, const QColor &AColor = Qt::black)
{
    const QRectF box = APath.boundingRect();
    if (box.isEmpty())
        return;
    const double scale = std::min(ABox.width() / box.width(), ABox.height() / box.height());
    p.save();
    p.translate(ABox.center());
    p.scale(scale, scale);
    p.translate(-box.center());
    p.fillPath(APath, AColor);
    p.restore();
}

QIcon Icons_MusicSign(const QString &AShortName)
{
    const PVyx4CoreFontSymbolInfoItem info = Vyx4CoreFontSymbolInfo_ByShortName(AShortName);
    if (!info)
        return QIcon();
    const QPainterPath path = Icons_Glyph(info->Unicode);
    if (path.boundingRect().isEmpty())
        return QIcon();
    return Icons_AtEverySize([path](QPainter &p) { Icons_FillFitted(p, path, QRectF(2, 2, 96, 96)); });
}

// --- the notation signs put together

QPainterPath Icons_Digit(int ADigit)
{
    return Icons_Glyph(Vyx4NoteDigitCodePoint(TVyx4Digit(ADigit), dfFace0));
}

void Icons_Dot(QPainter &p, double AX, double AY, double AR = 6.5)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(AX, AY), AR, AR);
}

void Icons_Line(QPainter &p, double AX1, double AY1, double AX2, double AY2, double AWidth = 6,
                const QColor &AColor = Qt::black)
{
    p.setPen(QPen(AColor, AWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(AX1, AY1), QPointF(AX2, AY2));
}

// A slur from left to right, bulging up.
void Icons_Arc(QPainter &p, double ALeft, double ARight, double ABase, double AHeight, Qt::PenStyle AStyle = Qt::SolidLine)
{
    QPainterPath arc;
    arc.moveTo(ALeft, ABase);
    arc.cubicTo(ALeft + (ARight - ALeft) * 0.2, ABase - AHeight, ARight - (ARight - ALeft) * 0.2, ABase - AHeight, ARight,
                ABase);
    p.setPen(QPen(Qt::black, 5, AStyle, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
}

// A volta bracket: a hook down at the left, the line along the top, with its number.
void Icons_Volta(QPainter &p, Qt::PenStyle AStyle, bool bNumber)
{
    p.setPen(QPen(Qt::black, 5, AStyle, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(12, 70), QPointF(12, 22), QPointF(90, 22)}));
    if (bNumber) {
        Icons_FillFitted(p, Icons_Digit(1), QRectF(22, 34, 26, 40));
        Icons_Dot(p, 56, 70, 4.5);
    }
}

// The note digit in the middle with its octave dots (AOctave -1, 0, 1).
void Icons_Note(QPainter &p, int ADigit, int AOctave)
{
    Icons_FillFitted(p, Icons_Digit(ADigit), QRectF(26, 18, 48, 64));
    if (AOctave > 0)
        Icons_Dot(p, 50, 8);
    else if (AOctave < 0)
        Icons_Dot(p, 50, 92);
}

void Icons_Meter(QPainter &p, int ANumerator, int ADenominator)
{
    Icons_FillFitted(p, Icons_Digit(ANumerator), QRectF(30, 2, 40, 44));
    Icons_Line(p, 22, 50, 78, 50, 5);
    Icons_FillFitted(p, Icons_Digit(ADenominator), QRectF(30, 54, 40, 44));
}

void Icons_Barline(QPainter &p, bool bThinLeft, bool bThickRight, bool bDotsLeft, bool bDotsRight)
{
    // A thin line, a thick line, or both; dots for the repeats on their side.
    double x = bDotsLeft ? 46 : 36;
    if (bThinLeft) {
        Icons_Line(p, x, 10, x, 90, 5);
        x += 14;
    }
    if (bThickRight) {
        Icons_Line(p, x + 4, 10, x + 4, 90, 14);
        x += 12;
    }
    if (bDotsLeft) {
        Icons_Dot(p, 30, 38, 5.5);
        Icons_Dot(p, 30, 62, 5.5);
    }
    if (bDotsRight) {
        Icons_Dot(p, x + 12, 38, 5.5);
        Icons_Dot(p, x + 12, 62, 5.5);
    }
}

using IconsSignTable = QHash<QString, IconsDraw>;

const IconsSignTable &Icons_Signs()
{
    static const IconsSignTable table = [] {
        IconsSignTable t;
        for (int d = 1; d <= 7; ++d)
            for (int o = 0; o <= 2; ++o)
                t.insert(QStringLiteral("note-%1-%2").arg(d).arg(o), [d, o](QPainter &p) { Icons_Note(p, d, o - 1); });
        t.insert(QStringLiteral("rest"), [](QPainter &p) { Icons_Note(p, 0, 0); });
        t.insert(QStringLiteral("x-note"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Glyph(Vyx4NoteDigitCodePoint(DigitDrum, dfFace0)), QRectF(26, 18, 48, 64));
        });
        t.insert(QStringLiteral("octave-up"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Digit(1), QRectF(14, 30, 36, 56));
            Icons_Dot(p, 32, 16);
            Icons_Line(p, 76, 86, 76, 24, 6);
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(62, 34), QPointF(76, 12), QPointF(90, 34)}));
        });
        t.insert(QStringLiteral("octave-down"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Digit(1), QRectF(14, 14, 36, 56));
            Icons_Dot(p, 32, 84);
            Icons_Line(p, 76, 14, 76, 76, 6);
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(62, 66), QPointF(76, 88), QPointF(90, 66)}));
        });
        t.insert(QStringLiteral("underline"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Digit(5), QRectF(30, 8, 40, 58));
            Icons_Line(p, 22, 76, 78, 76, 5);
            Icons_Line(p, 22, 88, 78, 88, 5);
        });
        t.insert(QStringLiteral("rightline"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Digit(5), QRectF(6, 22, 36, 56));
            Icons_Line(p, 54, 50, 94, 50, 6);
        });
        t.insert(QStringLiteral("rightdot"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Digit(5), QRectF(14, 22, 40, 56));
            Icons_Dot(p, 74, 50, 7);
        });
        const std::pair<const char *, TVyx4Accidental> accidentals[] = {
            {"sharp", ssSharp}, {"flat", ssFlat}, {"natural", ssNatural}};
        for (const auto &[name, value] : accidentals) {
            const char16_t code = Vyx4AccidentalCodePoint(value);
            t.insert(QLatin1String(name), [code](QPainter &p) { Icons_FillFitted(p, Icons_Glyph(code), QRectF(20, 6, 60, 88)); });
        }
        t.insert(QStringLiteral("accidental-none"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Glyph(Vyx4AccidentalCodePoint(ssSharp)), QRectF(20, 6, 60, 88), QColor(150, 150, 150));
            Icons_Line(p, 12, 88, 88, 12, 7, QColor(200, 30, 30));
        });
        t.insert(QStringLiteral("barline-normal"), [](QPainter &p) { Icons_Barline(p, true, false, false, false); });
        t.insert(QStringLiteral("barline-repeat-start"), [](QPainter &p) {
            // Thick, thin, then the dots: drawn mirrored from the repeat end.
            p.translate(100, 0);
            p.scale(-1, 1);
            Icons_Barline(p, true, true, true, false);
        });
        t.insert(QStringLiteral("barline-repeat-end"), [](QPainter &p) { Icons_Barline(p, true, true, true, false); });
        t.insert(QStringLiteral("barline-final"), [](QPainter &p) { Icons_Barline(p, true, true, false, false); });
        t.insert(QStringLiteral("meter-0-4"), [](QPainter &p) {
            const PVyx4CoreFontSymbolInfoItem info = Vyx4CoreFontSymbolInfo_ByShortName(QStringLiteral("拍号-自由节拍"));
            if (info)
                Icons_FillFitted(p, Icons_Glyph(info->Unicode), QRectF(14, 14, 72, 72));
        });
        for (int n = 2; n <= 4; ++n)
            t.insert(QStringLiteral("meter-%1-4").arg(n), [n](QPainter &p) { Icons_Meter(p, n, 4); });
        t.insert(QStringLiteral("arc"), [](QPainter &p) {
            Icons_FillFitted(p, Icons_Digit(3), QRectF(8, 52, 26, 40));
            Icons_FillFitted(p, Icons_Digit(5), QRectF(66, 52, 26, 40));
            Icons_Arc(p, 14, 86, 44, 34);
        });
        t.insert(QStringLiteral("tuplet-arc"), [](QPainter &p) {
            Icons_Arc(p, 8, 92, 74, 46);
            Icons_FillFitted(p, Icons_Digit(3), QRectF(38, 6, 24, 34));
        });
        t.insert(QStringLiteral("volta"), [](QPainter &p) { Icons_Volta(p, Qt::SolidLine, true); });
        t.insert(QStringLiteral("arc-volta"), [](QPainter &p) {
            Icons_Volta(p, Qt::SolidLine, false);
            Icons_Arc(p, 24, 84, 82, 34);
        });
        t.insert(QStringLiteral("arc-special"), [](QPainter &p) {
            Icons_Arc(p, 8, 92, 70, 46, Qt::DashLine);
            Icons_Line(p, 8, 58, 8, 82, 5);
            Icons_Line(p, 92, 58, 92, 82, 5);
        });
        t.insert(QStringLiteral("volta-special"), [](QPainter &p) { Icons_Volta(p, Qt::DashLine, true); });
        t.insert(QStringLiteral("brace"), [](QPainter &p) {
            // The brace before two staves of the system it joins.
            const PVyx4CoreFontSymbolInfoItem info = Vyx4CoreFontSymbolInfo_ByShortName(QStringLiteral("HuaKuoHao"));
            if (info)
                Icons_FillFitted(p, Icons_Glyph(info->Unicode), QRectF(4, 4, 30, 92));
            Icons_Line(p, 36, 8, 36, 92, 5);
            for (const double y : {22.0, 78.0})
                Icons_FillFitted(p, Icons_Digit(5), QRectF(50, y - 16, 22, 32));
            Icons_Line(p, 88, 8, 88, 92, 4);
        });
        t.insert(QStringLiteral("crescendo"), [](QPainter &p) {
            p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(92, 26), QPointF(8, 50), QPointF(92, 74)}));
        });
        t.insert(QStringLiteral("diminuendo"), [](QPainter &p) {
            p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(8, 26), QPointF(92, 50), QPointF(8, 74)}));
        });
        return t;
    }();
    return table;
}

QIcon Icons_Sign(const QString &AName)
{
    const IconsSignTable &signs = Icons_Signs();
    const auto it = signs.constFind(AName);
    if (it == signs.constEnd() || !Icons_MusicFont().isValid())
        return QIcon();
    return Icons_AtEverySize(it.value());
}

QIcon Icons_Svg(const QString &AName)
{
    const QString file = QStringLiteral(":/icons/%1.svg").arg(AName);
    if (AName.isEmpty() || !QFile::exists(file))
        return QIcon();
    auto renderer = std::make_shared<QSvgRenderer>(file);
    if (!renderer->isValid())
        return QIcon();
    return Icons_AtEverySize([renderer](QPainter &p) { renderer->render(&p, QRectF(0, 0, 100, 100)); });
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

QIcon KvIcons::Deferred(const QSize &ASize, std::function<QPixmap()> AMake)
{
    return QIcon(new Icons_DeferredEngine({{ASize, 1}}, [AMake = std::move(AMake)](int) { return AMake(); }));
}

int KvIcons::DrawnPixmaps() { return Icons_Drawn; }

QStringList KvIcons::SignNames()
{
    QStringList names = Icons_Signs().keys();
    names.sort();
    return names;
}

QIcon KvIcons::get(const QString &AName)
{
    QHash<QString, QIcon> &cache = Icons_Cache();
    if (const auto it = cache.constFind(AName); it != cache.constEnd())
        return it.value();
    const QString music = QString::fromLatin1(MusicPrefix);
    const QString sign = QString::fromLatin1(SignPrefix);
    QIcon icon = AName.startsWith(music)  ? Icons_MusicSign(AName.mid(music.size()))
                 : AName.startsWith(sign) ? Icons_Sign(AName.mid(sign.size()))
                                          : Icons_Svg(AName);
    cache.insert(AName, icon);
    return icon;
}
