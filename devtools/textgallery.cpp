// Developer tool: renders texts at their reference points, multi-line texts and the
// frame shapes to a PNG for people to look at.
//   textgallery out.png
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("textgallery.png");
    const float dpi = 200.0f;
    QImage image;
    IGPGraphics g = kvgallery::NewPage(image, 160.0f, 120.0f, dpi);
    const TGPColor black = MakeColor(0, 0, 0), grey = MakeColor(200, 200, 200), red = MakeColor(220, 0, 0);

    // A baseline shared by texts with and without descenders, three reference points.
    const struct
    {
        const char *family;
        float y;
    } rows[] = {{"Arial", 15}, {"微软雅黑", 30}, {"仿宋", 45}, {"楷体", 60}};
    for (const auto &row : rows) {
        IGPFont font = TQvGDIPlusFont::CreateFont(QString::fromUtf8(row.family), 6.0f, FontStyleRegular, UnitMillimeter);
        TQvGDIPlusPath::PathStroke_Solid(g, TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(5, row.y), 150, 0.05f, false), red, 0.05f);
        float x = 10;
        for (const QString &t : {QStringLiteral("Ag"), QStringLiteral("ace"), QStringLiteral("我们的歌"), QStringLiteral("1=C")}) {
            const TGPRectF box = TQvGDIPlusText::MeasureStringAtPos(g, t, font, TGPPointF(x, row.y), rpLeftBaseline, nullptr);
            TQvGDIPlusPath::PathStroke_Rectangle(g, box, grey, 0.1f);
            TQvGDIPlusPath::PathFill(g, TQvGDIPlusPath::CreateTextPath(g, font, t, TGPPointF(x, row.y), rpLeftBaseline), black);
            x += box.Width + 6;
        }
    }
    // A wrapped, centred text in its measured box.
    IGPFont font = TQvGDIPlusFont::CreateFont(QStringLiteral("Arial"), 4.0f, FontStyleRegular, UnitMillimeter);
    TGPRectF bounds;
    IGPGraphicsPath multi = TQvGDIPlusPath::CreateTextPath_MultiLines(
        g, font, QStringLiteral("A longer memo text that wraps at word boundaries\n第二行"), TGPPointF(10, 70), 60,
        StringAlignmentCenter, bounds, false);
    TQvGDIPlusPath::PathStroke_Rectangle(g, bounds, grey, 0.1f);
    TQvGDIPlusPath::PathFill(g, multi, black);
    // Frames 0 to 5.
    for (int type = 0; type <= 5; ++type)
        TQvGDIPlusPath::PathFill(g, TQvGDIPlusPath::CreateRoundedRectWithThickness(TGPRectF(80 + 12 * (type % 3), 72 + 14 * (type / 3), 10, 8), 0.4f, type), black);
    return kvgallery::SavePng(g, image, out) ? 0 : 1;
}
