// Vertical layout: the room the title block of the ".Title" section takes above the
// score, which sets the lowest top the first line may start at.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "symbols/Vyx4.TitleBlock.h"
#include "textformat/Vyx4.ABC.Buffer.h"

void TVyx4SimpleBuffer::CreateTitleBlock()
{
    const TrecVyx4DocOptions &o = DocOptions();
    TitleItemsBoundsArray.clear();
    TitleBlockPathes.clear();
    TitleBlockBounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    TVyx4TitleBlockItemRects itemRects{};
    TitleBlock_GetPathesAndBounds(o.GetLayoutRectForTitleBlock(), FABCBuffer->Section_Title.Buffer, TitleBlockBounds,
                                  TitleBlockPathes, false, itemRects);
    TitleItemsBoundsArray.assign(itemRects.begin(), itemRects.end());
    bWithTitleBlock = !TitleBlockBounds.IsEmptyArea();

    float height = 0.0f;
    float gap = 0.0f;
    if (o.TitleBlock_HeightForLayout != 0.0f) {
        // A fixed height reserves its room whether or not the title section says anything.
        height = o.TitleBlock_HeightForLayout;
        gap = DigitCoefY_ToSize(o.Param_VertSpacing.GapCoef_TitleBlock_Score);
    } else if (bWithTitleBlock) {
        height = TitleBlockBounds.GetBottom() - o.Param_Paper.MarginTop;
        gap = DigitCoefY_ToSize(o.Param_VertSpacing.GapCoef_TitleBlock_Score);
    }
    FirstLineTop_Min = o.Param_Paper.MarginTop + height + gap;
}
