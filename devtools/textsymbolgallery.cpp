// Developer tool: renders text symbols (words, Chinese text with pinyin and full-width
// punctuation, bar numbers in their 18 frames, measure signs, chord names, circled notes,
// scatter texts, small notes, ellipses) to a PNG for people to look at, each with its
// layout box in grey and its origin as a red cross.
//   textsymbolgallery out.png [zoom [left top]]   (a zoomed part: zoom 3, the part from left, top mm)
#include "model/KvEngineState.h"
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.Text.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

void DrawText(const IGPGraphics &g, const QString &AText, float x, float y)
{
    TrecVyx4SymbolText rec;
    rec.Initialize(AText);
    auto s = SymbolText_CreateFromRec(rec);
    s->Update(false);
    s->SetPos({x, y});
    TQvGDIPlusPath::PathStroke_Rectangle(g, s->BoundsWithPos(), MakeColor(190, 190, 190), 0.05f);
    TQvGDIPlusPath::PathFill(g, TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(x - 0.6f, y), 1.2f, 0.06f, false),
                             MakeColor(220, 0, 0));
    TQvGDIPlusPath::PathFill(g, TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(x, y - 0.6f), 1.2f, 0.06f, true),
                             MakeColor(220, 0, 0));
    s->Draw(g, 1.0f, 1.0f);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("textsymbolgallery.png");
    KvResetEngineState();
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const float dpi = 300.0f;
    QImage image;
    IGPGraphics g = kvgallery::NewPage(image, 200.0f, 240.0f, dpi);
    kvgallery::ApplyZoom(g, argc, argv, 2);

    const char *rows[][5] = {
        {"a b", "中速\\s稍慢", "Jìng yè sī（静夜思）", "...", "床前明月光，疑是地上霜。"},
        {"a...", "   x", "{GAP:4}y", "{ims:0,20,8}", "{ims:1,12,0}"},
        {"{ims:2,10,0}", "{5_.}\\s{#4'}", "{[135]}", "{qyy:12}", "{hyy:3,true}"},
        {"{cnn:C[maj,7]}", "{cnn:C[,7]}", "{cnn:[frame5]Am}", "{cnn:[frame]Am}", "{cnn:G[#][b9]}"},
        {"{nwc:5}", "{nwc:3',1}", "{nwc:b6',2}", "{nwc:1,3}", "{sct:20,作词;作曲}"},
        {"{bny:{6,4},1}", "{first\\nsecond line}", "“引号”、《书名》！", "ǖ ǘ ǚ ǜ ü", "{Coda}{Am}"},
        {"{1=bE,3/4}", "{1=C,2/4,3/4}", "{J.=60}\\s稍快", "{J=120}", "{6/8}"},
        {"{wlh:20}", "{slh:20}x", "{glh:11,25,rit.,0}", "{glh:13,25,1.,2}", "{glh:6,25}"},
        {"{rct:8,4,false}", "{rct:8,4,true}", "{els:8,4,false,true}", "{arc:20,0}", "{arc:20,6}"},
    };
    float y = 12.0f;
    for (const auto &row : rows) {
        float x = 8.0f;
        for (const char *t : row) {
            DrawText(g, QString::fromUtf8(t), x, y);
            x += 38.0f;
        }
        y += 17.0f;
    }
    // Bar numbers in the 18 frames: outline, dashed, and filled with the number cut out.
    for (int frame = 0; frame < 18; ++frame)
        DrawText(g, QStringLiteral("{bny:%1,%2}").arg(frame % 6 == 5 ? 7 : 12).arg(frame), 8.0f + 10.5f * float(frame % 6) + 64.0f * 0.0f,
                 y + 9.0f * float(frame / 6));
    DrawText(g, QStringLiteral("{bny:123,5}"), 80.0f, y);
    DrawText(g, QStringLiteral("{bny:123,17}"), 100.0f, y);
    return kvgallery::SavePng(g, image, out) ? 0 : 1;
}
