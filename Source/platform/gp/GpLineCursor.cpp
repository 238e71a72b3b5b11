#include "platform/gp/GpLineCursor.h"

#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>

namespace plat::gp {

bool GpLineCursorPositions_OnePass(const QTextLayout &ALayout, std::vector<double> &AX)
{
    QTextEngine *eng = ALayout.engine();
    if (!eng || eng->lines.isEmpty())
        return false;
    if (!eng->layoutData)
        eng->itemize();
    const QScriptLine &line = eng->lines.at(0);
    const int n = int(eng->layoutData->string.size());
    // The whole text on the first line, from its start.
    if (n == 0 || line.from != 0 || line.from + line.length + line.trailingSpaces != n)
        return false;
    // Everything is shaped and aligned first: shaping may move the engine's memory, which
    // holds the character attributes and the clusters read below.
    eng->shapeLine(line);
    const QScriptItemArray &items = eng->layoutData->items;
    if (items.isEmpty() || items.at(0).position != 0)
        return false;
    for (int k = 0; k < items.size(); ++k) {
        if (!items.at(k).num_glyphs)
            eng->shape(k);
        // Runs of odd level are counted from their right end; objects other than tabs
        // are placed by their owners.
        const QScriptItem &si = items.at(k);
        if (si.analysis.bidiLevel % 2 != 0 || si.analysis.flags > QScriptAnalysis::Tab)
            return false;
        if (eng->length(k) <= 0)
            return false;
    }
    if (eng->visualCursorMovement() && eng->isRightToLeft())
        return false;
    QFixed itemStart = line.x + eng->alignLine(line) - eng->leadingSpaceWidth(line);
    const QCharAttributes *attributes = eng->attributes();
    if (!attributes)
        return false;

    // Every index counts as the grapheme boundary at or after it, as cursorToX moves it.
    std::vector<int> boundary(size_t(n) + 1, n);
    for (int i = n - 1; i >= 0; --i)
        boundary[size_t(i)] = attributes[i].graphemeBoundary ? i : boundary[size_t(i) + 1];

    // The position of every boundary; the items are in visual order already, as every
    // level is even.
    std::vector<QFixed> atBoundary(size_t(n) + 1);
    std::vector<QFixed> prefix;
    for (int k = 0; k < items.size(); ++k) {
        const QScriptItem &si = items.at(k);
        const int length = eng->length(k);
        const bool bLast = k + 1 == items.size();
        const int last = bLast ? length : length - 1; // the line's end belongs to the last item
        if (si.analysis.flags == QScriptAnalysis::Tab) {
            for (int p = 0; p <= last; ++p)
                atBoundary[size_t(si.position + p)] = itemStart + (p == length ? si.width : QFixed());
            itemStart += si.width;
            continue;
        }
        const unsigned short *logClusters = eng->logClusters(&si);
        const QGlyphLayout glyphs = eng->shapedGlyphs(&si);
        // prefix[g]: the advances of the glyphs from the item's first cluster up to g.
        const int firstGlyph = logClusters[0];
        prefix.assign(size_t(si.num_glyphs) + 1, QFixed());
        for (int g = 0; g < si.num_glyphs; ++g)
            prefix[size_t(g) + 1] = prefix[size_t(g)] + (g >= firstGlyph ? glyphs.effectiveAdvance(g) : QFixed());
        for (int p = 0; p <= last; ++p) {
            const int at = si.position + p;
            if (boundary[size_t(at)] != at)
                continue;
            const int glyphPos = p == length ? si.num_glyphs : logClusters[p];
            atBoundary[size_t(at)] =
                itemStart + prefix[size_t(glyphPos)] + eng->offsetInLigature(&si, p, length, glyphPos);
        }
        itemStart += prefix[size_t(si.num_glyphs)];
    }

    AX.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        AX[size_t(i)] = atBoundary[size_t(boundary[size_t(i)])].toReal();
    return true;
}

bool GpLineCursor_LayOutOneLine(QTextLayout &ALayout)
{
    QTextEngine *eng = ALayout.engine();
    if (!eng || !eng->lines.isEmpty() || !eng->layoutData)
        return false;
    const QString &text = eng->layoutData->string;
    const qsizetype n = text.size();
    // The line's length is a field of 28 bits.
    if (n == 0 || n >= (qsizetype(1) << 26) || eng->isRightToLeft())
        return false;
    if ((eng->option.flags() & (QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators)) != 0)
        return false;
    if (eng->option.wrapMode() != QTextOption::NoWrap || eng->option.alignment() != Qt::AlignLeft)
        return false;
    for (const QScriptItem &si : eng->layoutData->items) {
        if (si.analysis.bidiLevel % 2 != 0)
            return false;
        switch (si.analysis.flags) {
        case QScriptAnalysis::LineOrParagraphSeparator:
        case QScriptAnalysis::Tab:
        case QScriptAnalysis::Object: return false;
        default: break;
        }
    }
    if (text.contains(QChar::SoftHyphen))
        return false;
    // A blank at the end is a trailing space to the breaker, kept out of the line's length.
    const QCharAttributes *attributes = eng->attributes();
    if (!attributes || attributes[n - 1].whiteSpace || text.at(n - 1).isSpace())
        return false;
    QScriptLine line;
    line.from = 0;
    line.length = int(n);
    line.width = QFIXED_MAX; // as a line laid out without a width: left aligned
    eng->lines.append(line);
    return true;
}

bool GpLineCursor_HasRightToLeft(const QTextLayout &ALayout)
{
    QTextEngine *eng = ALayout.engine();
    if (!eng)
        return false;
    if (!eng->layoutData)
        eng->itemize();
    if (!eng->layoutData)
        return false;
    for (const QScriptItem &si : eng->layoutData->items)
        if (si.analysis.bidiLevel % 2 != 0)
            return true;
    return false;
}

std::vector<double> GpLineCursorPositions(const QTextLayout &ALayout)
{
    std::vector<double> x;
    if (GpLineCursorPositions_OnePass(ALayout, x))
        return x;
    const int n = int(ALayout.text().size());
    x.assign(size_t(n) + 1, 0.0);
    const QTextLine line = ALayout.lineAt(0);
    if (line.isValid())
        for (int i = 0; i <= n; ++i)
            x[size_t(i)] = line.cursorToX(i);
    return x;
}

} // namespace plat::gp
