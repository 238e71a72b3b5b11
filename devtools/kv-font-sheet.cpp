// Renders a contact sheet of the music font: every mapped code point in a cell with its
// number, laid out like a code chart (sixteen code points a row). Guides in each cell: the
// baseline (blue), the line ascent at 500 units (light blue), the glyph origin (grey), the
// advance (green) and the ink box (pink). A cell framed in red holds overlapping contours
// (its winding and alternate fills differ), which a glyph of this font must never have.
//
//   kv-font-sheet [--font FILE.ttf] [--from HEX] [--to HEX] [--scale PX_PER_UNIT] [--cols N]
//                 [OUT.png]
//
// With --cols the glyphs follow one another, N to a row, instead of sixteen code points a row.
// Without --font the built-in music font (":/CoreTTF") is shown; OUT defaults to
// ./vyx4core-sheet.png.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct Options
{
    QString fontFile;
    QString outFile = QStringLiteral("vyx4core-sheet.png");
    uint from = 0;
    uint to = 0xFFFF;
    double scale = 0.11; // pixels per design unit
    int cols = 0;        // 0: rows of sixteen code points as in a code chart
};

bool parseArgs(const QStringList &args, Options &o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        auto next = [&](QString &v) {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return true;
        };
        QString v;
        bool ok = true;
        if (a == QLatin1String("--font")) {
            ok = next(o.fontFile);
        } else if (a == QLatin1String("--from")) {
            ok = next(v) && (o.from = v.toUInt(&ok, 16), ok);
        } else if (a == QLatin1String("--to")) {
            ok = next(v) && (o.to = v.toUInt(&ok, 16), ok);
        } else if (a == QLatin1String("--cols")) {
            ok = next(v) && (o.cols = v.toInt(&ok), ok && o.cols > 0);
        } else if (a == QLatin1String("--scale")) {
            ok = next(v) && (o.scale = v.toDouble(&ok), ok && o.scale > 0.0);
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else {
            o.outFile = a;
        }
        if (!ok)
            return false;
    }
    return o.from <= o.to && o.to <= 0xFFFF;
}

// Number of pixels that differ between the glyph filled with the winding rule and with the
// alternate rule; non-zero means contours overlap or run the wrong way.
int fillRuleDifference(QPainterPath path, const QTransform &t, QSize size)
{
    QImage a(size, QImage::Format_Grayscale8), b(size, QImage::Format_Grayscale8);
    for (QImage *img : {&a, &b}) {
        img->fill(0);
        path.setFillRule(img == &a ? Qt::WindingFill : Qt::OddEvenFill);
        QPainter p(img);
        p.setTransform(t);
        p.fillPath(path, Qt::white);
    }
    int diff = 0;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *ra = a.constScanLine(y), *rb = b.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            diff += std::abs(int(ra[x]) - int(rb[x])) > 128 ? 1 : 0;
    }
    return diff;
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    Options o;
    if (!parseArgs(app.arguments(), o)) {
        std::fprintf(stderr, "usage: kv-font-sheet [--font FILE.ttf] [--from HEX] [--to HEX] "
                             "[--scale PX_PER_UNIT] [--cols N] [OUT.png]\n");
        return 2;
    }

    QFile file(o.fontFile.isEmpty() ? QStringLiteral(":/CoreTTF") : o.fontFile);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QRawFont font(file.readAll(), 1000, QFont::PreferNoHinting);
    if (!font.isValid()) {
        std::fprintf(stderr, "%s is not a usable font\n", qPrintable(file.fileName()));
        return 1;
    }

    // Code points with a glyph, grouped in rows of sixteen.
    std::map<uint, std::vector<uint>> rows;
    for (uint cp = o.from; cp <= o.to; ++cp) {
        const QChar ch{char16_t(cp)};
        // Qt lends the space glyph to control characters such as the tab: skip them.
        if (ch.category() == QChar::Other_Control || ch.isSurrogate() || !font.supportsCharacter(ch))
            continue;
        const QList<quint32> idx = font.glyphIndexesForString(QString(ch));
        if (idx.isEmpty() || idx[0] == 0)
            continue;
        rows[cp & ~0xFu].push_back(cp);
    }
    if (o.cols > 0) { // regroup: N glyphs a row, keyed by the row's first code point
        std::vector<uint> all;
        for (const auto &r : rows)
            all.insert(all.end(), r.second.begin(), r.second.end());
        rows.clear();
        for (size_t i = 0; i < all.size(); i += size_t(o.cols))
            rows[all[i]].assign(all.begin() + i, all.begin() + std::min(all.size(), i + size_t(o.cols)));
    }
    if (rows.empty()) {
        std::fprintf(stderr, "no glyph in the range\n");
        return 1;
    }

    const double s = o.scale;
    const int cellW = int(1500 * s) + 8, glyphH = int(1450 * s) + 8, labelH = 16, cellH = glyphH + labelH;
    const int rowLabelW = 70;
    const double top = 1000.0, left = -250.0; // design units shown at the cell's top-left
    const int perRow = o.cols > 0 ? o.cols : 16;
    QImage img(rowLabelW + perRow * cellW, int(rows.size()) * cellH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont labelFont;
    labelFont.setPixelSize(11);
    p.setFont(labelFont);

    int row = 0, overlapping = 0, glyphs = 0;
    for (const auto &[base, cps] : rows) {
        const int y0 = row * cellH;
        p.setPen(Qt::black);
        p.drawText(QRect(0, y0, rowLabelW - 4, cellH), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("U+%1").arg(base, 4, 16, QLatin1Char('0')).toUpper());
        for (size_t i = 0; i < cps.size(); ++i) {
            const uint cp = cps[i];
            const int x0 = rowLabelW + (o.cols > 0 ? int(i) : int(cp - base)) * cellW;
            const QRect cell(x0, y0, cellW, cellH);
            const quint32 g = font.glyphIndexesForString(QString(QChar{char16_t(cp)}))[0];
            const QPainterPath path = font.pathForGlyph(g); // y grows downwards
            const QRectF ink = path.boundingRect();
            const qreal advance = font.advancesForGlyphIndexes(QList<quint32>{g})[0].x();

            // Shrink glyphs that do not fit the cell at the common scale.
            double k = s;
            const QRectF span = ink.united(QRectF(0, -500, qMax<qreal>(advance, 1), 500));
            const double needW = (span.right() - qMin(left, span.left())) * k;
            const double needH = (qMax(-span.top(), top) - qMin(span.bottom() * -1, -450.0)) * k;
            double shrink = qMin(1.0, qMin((cellW - 6) / needW, (glyphH - 4) / needH));
            k *= shrink;
            const double ox = x0 + 3 + (qMax(0.0, -qMin(left, span.left())) * k);
            const double oy = y0 + labelH + qMax(top, -span.top()) * k + 2;
            QTransform t;
            t.translate(ox, oy);
            t.scale(k, k);

            p.fillRect(cell.adjusted(1, 1, -1, -1), QColor(250, 250, 250));
            p.setPen(QPen(QColor(255, 190, 200), 1));
            p.drawRect(t.mapRect(ink));
            p.setPen(QPen(QColor(120, 160, 255), 1));
            p.drawLine(QPointF(x0, oy), QPointF(x0 + cellW, oy));
            p.setPen(QPen(QColor(200, 220, 255), 1));
            p.drawLine(QPointF(x0, oy - 500 * k), QPointF(x0 + cellW, oy - 500 * k));
            p.setPen(QPen(QColor(190, 190, 190), 1));
            p.drawLine(QPointF(ox, y0 + labelH), QPointF(ox, y0 + cellH));
            p.setPen(QPen(QColor(120, 210, 120), 1));
            p.drawLine(QPointF(ox + advance * k, y0 + labelH), QPointF(ox + advance * k, y0 + cellH));

            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(t, true);
            p.fillPath(path, Qt::black);
            p.restore();

            const bool overlap =
                fillRuleDifference(path, t * QTransform::fromTranslate(-x0, -y0), QSize(cellW, cellH)) > 2;
            if (overlap) {
                ++overlapping;
                p.setPen(QPen(Qt::red, 2));
                p.drawRect(cell.adjusted(1, 1, -2, -2));
            }
            p.setPen(Qt::darkGray);
            QString label = QStringLiteral("%1").arg(cp, 4, 16, QLatin1Char('0')).toUpper();
            if (shrink < 0.995)
                label += QStringLiteral(" \u00d7%1").arg(shrink, 0, 'f', 2);
            p.drawText(QRect(x0 + 3, y0 + 1, cellW - 4, labelH), Qt::AlignLeft | Qt::AlignVCenter, label);
            p.setPen(QColor(225, 225, 225));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            ++glyphs;
        }
        ++row;
    }
    p.end();
    if (!img.save(o.outFile, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(o.outFile));
        return 1;
    }
    std::printf("%d glyphs, %d with overlapping contours -> %s\n", glyphs, overlapping,
                qPrintable(o.outFile));
    return 0;
}
