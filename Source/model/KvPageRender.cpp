/*
 * Draws one score page into an image through the process-wide destination graphics. Prepare comes
 * first: it sets the view aids and the measuring graphics, which the page drawing replaces for its
 * duration and then puts back.
 */
#include "model/KvPageRender.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"

#include <algorithm>
#include <cmath>

void KvPageRender_Prepare(bool bAids)
{
    if (bAids)
        AuxInfo_SetToDefault(ViewStatus().AuxInfo);
    else
        AuxInfoVisible_SetNone(ViewStatus().AuxInfo);
    SetDestGraphics_Setup(GpGraphics::measuringOnly());
}

QImage KvPageRender_Page(TVyx4SimpleBuffer &AModel, int32_t APage, float ADpi, bool bAids)
{
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    // The paper is in millimetres: a width of 210 at 96 dpi gives 793.7, so 794 pixels.
    const int width = int(std::lround(double(paper.Width) / 25.4 * double(ADpi)));
    const int height = int(std::lround(double(paper.Height) / 25.4 * double(ADpi)));
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(0xFFFFFFFFu);
    IGPGraphics g = GpGraphics::forImage(&image, ADpi, ADpi);
    // The page's graphics is the current one meanwhile: the symbols measure their texts on it.
    const IGPGraphics measuring = GetDestGraphics();
    SetDestGraphics_Setup(g);
    AModel.Draw_PageToPaper(g, APage, nullptr);
    if (bAids) {
        // Every line of the page is in the paint box.
        AModel.ScoreArea = TGPRectF(-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f);
        AModel.Draw_AuxInfo_3(g, APage);
    }
    SetDestGraphics(measuring);
    // The graphics was made on the address of the local image, so it lets go before the image is
    // returned.
    g->detachPainter();
    return image;
}
