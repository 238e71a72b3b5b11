/*
 * Turns drawn paths into line-by-line text and compares such text with stored files.
 * DumpNoteElements collects the fill paths of a symbol, DumpSlots heads each with its name and
 * box, and DumpPath splits the path data into figures and points. Coordinates pass through
 * DumpNumber on the way, so that equal drawings give equal text. The match functions take the
 * finished text and either compare it with the golden file or, in update mode, overwrite that
 * file.
 */
#include "support/PathDump.h"

#include "core/KvNumberText.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <QFile>

#include <cstdlib>

namespace kvtest {

namespace {

QString PointText(const TGPPointF &APoint) { return DumpNumber(APoint.X) + u' ' + DumpNumber(APoint.Y); }

QString RectText(const TGPRectF &ARect)
{
    return u'(' + DumpNumber(ARect.X) + QStringLiteral(", ") + DumpNumber(ARect.Y) + QStringLiteral(", ") +
           DumpNumber(ARect.Width) + QStringLiteral(", ") + DumpNumber(ARect.Height) + u')';
}

// The tight box of one figure (curves, not their control points).
TGPRectF FigureBox(const std::vector<TGPPathPoint> &AFigure)
{
    GpPath p;
    // A curve uses the point before it and three entries of its own, so S C C C takes i from 1 to
    // 4 in one step. A Bézier entry with fewer than two entries after it is joined by a line
    // instead of being read past the end.
    for (size_t i = 1; i < AFigure.size();) {
        if ((AFigure[i].Type & 0x07) == PathPointTypeBezier && i + 2 < AFigure.size()) {
            p.addBezier(AFigure[i - 1].Pt, AFigure[i].Pt, AFigure[i + 1].Pt, AFigure[i + 2].Pt);
            i += 3;
        } else {
            p.addLine(AFigure[i - 1].Pt, AFigure[i].Pt);
            ++i;
        }
    }
    // A lone point adds no segment to the path, so its box is built from the point itself, with no
    // width or height.
    if (AFigure.size() == 1)
        return TGPRectF(AFigure[0].Pt.X, AFigure[0].Pt.Y, 0.0f, 0.0f);
    return p.getBounds();
}

} // namespace

QString DumpNumber(float AValue)
{
    QString s = FormatFixed(double(AValue), 3);
    // A value such as -0.0002 rounds to "-0.000"; the sign would make two equal drawings differ in
    // the dump.
    if (s == QStringLiteral("-0.000"))
        s = QStringLiteral("0.000");
    return s;
}

QString DumpPath(const IGPGraphicsPath &APath, const QString &AIndent)
{
    QString out;
    if (!APath)
        return out;
    const std::vector<TGPPathPoint> data = APath->getPathData();
    std::vector<std::vector<TGPPathPoint>> figures;
    for (const TGPPathPoint &pt : data) {
        // The low three bits hold the point's kind and the higher ones flags such as the closing
        // mark, hence the mask. The empty test gives back() a figure to work on even when the data
        // does not begin with a start point.
        if ((pt.Type & 0x07) == PathPointTypeStart || figures.empty())
            figures.emplace_back();
        figures.back().push_back(pt);
    }
    for (size_t f = 0; f < figures.size(); ++f) {
        const std::vector<TGPPathPoint> &fig = figures[f];
        const bool closed = (fig.back().Type & PathPointTypeCloseSubpath) != 0;
        out += AIndent + QStringLiteral("figure ") + QString::number(f) + (closed ? QStringLiteral(" closed") : QString())
               + QStringLiteral(", box ") + RectText(FigureBox(fig)) + u'\n';
        for (const TGPPathPoint &pt : fig) {
            const uint8_t kind = pt.Type & 0x07;
            const QChar letter = kind == PathPointTypeStart ? u'S' : kind == PathPointTypeBezier ? u'C' : u'L';
            out += AIndent + QStringLiteral("  ") + letter + u' ' + PointText(pt.Pt) + u'\n';
        }
    }
    return out;
}

QString DumpSlots(const std::vector<IGPGraphicsPath> &ASlots, const std::vector<QString> &ANames)
{
    QString out;
    for (size_t i = 0; i < ASlots.size(); ++i) {
        out += QStringLiteral("slot ") + QString::number(i);
        if (i < ANames.size())
            out += u' ' + ANames[i];
        const IGPGraphicsPath &p = ASlots[i];
        if (!p || p->isEmpty()) {
            out += QStringLiteral(": empty\n");
            continue;
        }
        out += QStringLiteral(": box ") + RectText(p->getBounds()) + u'\n';
        out += DumpPath(p);
    }
    return out;
}

QString DumpNoteElements(const TVyx4Symbol &ASymbol)
{
    std::vector<IGPGraphicsPath> slotPaths;
    for (int32_t i = 0; i < ASymbol.ElementsCount(); ++i) {
        const auto *fill = dynamic_cast<const TVyx4SymbolElementFillPath *>(ASymbol.ReadElement(i));
        // An element that is no fill path keeps its place as a null slot, which DumpSlots prints
        // as empty; leaving it out would shift the names of those after it.
        slotPaths.push_back(fill ? fill->Path() : nullptr);
    }
    static const std::vector<QString> names = {
        QStringLiteral("digit"),      QStringLiteral("accidental"),  QStringLiteral("octave dots"),
        QStringLiteral("underlines"), QStringLiteral("right dots"),  QStringLiteral("right lines"),
        QStringLiteral("grace notes"),
    };
    return QStringLiteral("elements: ") + QString::number(ASymbol.ElementsCount()) + u'\n' + DumpSlots(slotPaths, names);
}

::testing::AssertionResult MatchesGoldenFile(const QString &APath, const QString &AText)
{
    const QString path = QStringLiteral(KV_SOURCE_DIR) + QLatin1Char('/') + APath;
    const char *update = std::getenv("KV_UPDATE_GOLDENS");
    if (update && QByteArray(update) == "1") {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        f.write(AText.toUtf8());
        return ::testing::AssertionSuccess();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden " << path.toStdString()
                                             << " (run with KV_UPDATE_GOLDENS=1 to write it)";
    const QString expected = QString::fromUtf8(f.readAll());
    if (expected == AText)
        return ::testing::AssertionSuccess();
    const QStringList e = expected.split(u'\n'), a = AText.split(u'\n');
    // Running to the longer of the two lets a missing or surplus line show up against "<end>".
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = i < e.size() ? e[i] : QStringLiteral("<end>");
        const QString al = i < a.size() ? a[i] : QStringLiteral("<end>");
        if (el != al)
            return ::testing::AssertionFailure() << APath.toStdString() << " line " << (i + 1) << ": expected \""
                                                 << el.toStdString() << "\", drawn \"" << al.toStdString()
                                                 << "\" (KV_UPDATE_GOLDENS=1 rewrites the golden)";
    }
    return ::testing::AssertionFailure() << APath.toStdString() << " differs";
}

::testing::AssertionResult MatchesGolden(const QString &AName, const QString &AText)
{
    return MatchesGoldenFile(QStringLiteral("tests/notation/golden/") + AName, AText);
}

} // namespace kvtest
