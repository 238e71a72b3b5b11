// Developer tool: renders title blocks (Chinese song names spread or plain, subtitles,
// key-and-meters marks, credits in name columns with their roles, multi-line credits, an
// expression with a tempo mark) to a PNG for people to look at. Each block shows its
// layout rectangle's top as a blue line, its item rectangles in grey and its bounds in red.
//   titleblockgallery out.png [zoom [left top]]   (a zoomed part: zoom 3, the part from left, top mm)
#include "model/KvEngineState.h"
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.TitleBlock.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

struct TitleBlockSample
{
    const char *Texts[Vyx4SectionTitleTextCount];
    bool bNewFileVersion;
};

// Lays one block out in the layout rectangle and draws it; returns the bounds' bottom.
float DrawBlock(const IGPGraphics &g, const TitleBlockSample &ASample, const TGPRectF &ALayout)
{
    ViewStatus().bNewFileVersion = ASample.bNewFileVersion;
    TrecVyx4SectionTitleBuffer buffer;
    buffer.SetToDefault();
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i)
        buffer.SetText(TVyx4SectionTitleItemType(i), QString::fromUtf8(ASample.Texts[i]));
    TGPRectF bounds;
    TVyx4TitleBlockPathes pathes;
    TVyx4TitleBlockItemRects rects;
    TitleBlock_GetPathesAndBounds(ALayout, buffer, bounds, pathes, false, rects);
    TQvGDIPlusPath::PathFill(g, TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(ALayout.X, ALayout.Y), ALayout.Width,
                                                                       0.08f, false),
                             MakeColor(60, 90, 220));
    for (const TGPRectF &r : rects)
        if (r.Width > 0.0f || r.Height > 0.0f)
            TQvGDIPlusPath::PathStroke_Rectangle(g, r, MakeColor(185, 185, 185), 0.06f);
    TQvGDIPlusPath::PathStroke_Rectangle(g, bounds, MakeColor(220, 60, 60), 0.08f);
    for (const std::vector<IGPGraphicsPath> &line : pathes)
        for (const IGPGraphicsPath &p : line) {
            p->setFillMode(FillModeWinding);
            TQvGDIPlusPath::PathFill(g, p, MakeColor(0, 0, 0));
        }
    return bounds.GetBottom();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("titleblockgallery.png");
    KvResetEngineState();
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    const float dpi = 200.0f;
    QImage image;
    IGPGraphics g = kvgallery::NewPage(image, 210.0f, 250.0f, dpi);
    kvgallery::ApplyZoom(g, argc, argv, 2);

    const TitleBlockSample samples[] = {
        {{"献给远方的朋友", "{茉莉花}", "江苏民歌", "", "{1=D,2/4}", "{张三,李四}", "{J=72} 中速 优美地"}, true},
        {{"", "{浏阳河}", "湖南民歌 独唱曲", "（女声独唱）", "{1=bE,3/4,2/4}", "{{唐璧光,徐叔华}作词,朱立奇}",
          "{J.=60} 稍慢"},
         true},
        {{"", "{山 歌}", "", "", "{1=G,4/4}", "{王五,赵六,孙七}", "深情地"}, true},
        {{"", "我的祖国", "电影《上甘岭》插曲", "", "{1=F,4/4}", "{乔羽 词\\n刘炽 曲}", "{J=66}"}, true},
        {{"", "{Jasmine Flower}", "older file version", "", "{1=C,3/4}", "{Ann,Bob}", "Moderato"}, false},
    };
    float y = 12.0f;
    for (const TitleBlockSample &s : samples) {
        const float bottom = DrawBlock(g, s, TGPRectF(15.0f, y, 180.0f, 0.0f));
        y = std::max(bottom, y) + 12.0f;
    }
    return kvgallery::SavePng(g, image, out) ? 0 : 1;
}
