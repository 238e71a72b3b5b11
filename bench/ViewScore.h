// The compile benchmark's generated score, compiled once and laid out as the score view
// shows it (pages side by side), for the benchmarks that work on a whole laid-out score
// in the view: hit testing and repainting.
#pragma once

#include "CompileScore.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <memory>
#include <string>

namespace kvbench {

// The view's room between pages and around them, mm.
constexpr float ViewPageGap = 5.0f;

struct TViewScore
{
    QString Text;
    std::unique_ptr<TVyx4ABCBuffer> Buffer;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

using TScoreGenerator = QString (*)(int APages);

// Lays a compiled model's pages out as the view does, side by side.
inline void ViewScore_SetPageRects(TVyx4SimpleBuffer &AModel)
{
    const TGPSizeF paper = DocOptions().Param_Paper.GetSize();
    AModel.PageRectArray_View.clear();
    for (int32_t i = 0; i < AModel.GetPagesCount(); ++i)
        AModel.PageRectArray_View.push_back(
            TGPRectF(ViewPageGap + float(i) * (paper.Width + ViewPageGap), ViewPageGap, paper.Width, paper.Height));
}

// The APages-page score of a generator (the compile benchmark's by default) with its
// page rectangles in the view; nullptr (with the reason) when it does not come out at its
// page count. The last score asked for is kept.
inline TViewScore *ViewScore(int APages, std::string &AError, TScoreGenerator AGenerate = GenerateScore)
{
    static std::unique_ptr<TViewScore> score;
    static TScoreGenerator generator = nullptr;
    if (!score || generator != AGenerate || score->Model->GetPagesCount() != APages) {
        score = std::make_unique<TViewScore>();
        generator = AGenerate;
        score->Text = AGenerate(APages);
        score->Buffer = std::make_unique<TVyx4ABCBuffer>(score->Text);
        score->Model = std::make_unique<TVyx4SimpleBuffer>(score->Buffer.get(), nullptr, Playback_Compile);
        TVyx4SimpleBuffer &m = *score->Model;
        if (m.GetPagesCount() != APages) {
            AError = "the generated score compiles to " + std::to_string(m.GetPagesCount()) + " pages";
            score.reset();
            return nullptr;
        }
        ViewScore_SetPageRects(m);
    }
    return score.get();
}

} // namespace kvbench
