// Developer tool: prints the boxes and outline bounds that the text engine gives for a
// few texts in the Windows families the documents use, so that runs under different
// platform plugins (offscreen, xcb) can be compared line by line.
//   textmetrics [-platform offscreen|xcb]
#include "platform/gp/FontRegistry.h"
#include "platform/gp/GpTextEngine.h"

#include <QGuiApplication>
#include <QPainterPath>

#include <cstdio>

using namespace plat::gp;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString families[] = {QStringLiteral("Arial"), QStringLiteral("微软雅黑"), QStringLiteral("仿宋"),
                                QStringLiteral("楷体"), QStringLiteral("Courier New")};
    const QString texts[] = {QStringLiteral("Ag"), QStringLiteral("AV To."), QStringLiteral("我们的歌  "),
                             QStringLiteral("1=C 4/4"), QStringLiteral("two\nlines")};
    auto typographic = GpStringFormat::genericTypographic();
    GpStringFormat plain;
    plain.setAlignment(StringAlignmentCenter);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    for (const QString &name : families) {
        IGPFontFamily f = FontRegistry::instance().family(name);
        if (!f) {
            std::printf("%s: missing\n", qPrintable(name));
            continue;
        }
        const GpDesignMetrics m = f->designMetrics(FontStyleRegular);
        std::printf("%s -> %s em %d ascent %d descent %d spacing %d\n", qPrintable(name), qPrintable(f->faceName()),
                    m.UnitsPerEm, m.CellAscent, m.CellDescent, m.LineSpacing);
        for (const QString &t : texts) {
            const TGPRectF b = GpTextEngine::measureString(t, *f, FontStyleRegular, 3.5f, {}, *typographic);
            const TGPRectF w = GpTextEngine::measureString(t, *f, FontStyleRegular, 3.5f, TGPRectF(0, 0, 8, 0), plain);
            QPainterPath p;
            GpTextEngine::addString(p, t, *f, FontStyleRegular, 3.5f, {}, *typographic);
            const QRectF pb = p.boundingRect();
            std::printf("  %-12s box %.4f %.4f  wrapped %.4f %.4f %.4f  ink %.4f %.4f %.4f %.4f\n",
                        qPrintable(QString(t).replace(u'\n', u'|')), b.Width, b.Height, w.X, w.Width, w.Height,
                        pb.x(), pb.y(), pb.width(), pb.height());
        }
    }
    return 0;
}
