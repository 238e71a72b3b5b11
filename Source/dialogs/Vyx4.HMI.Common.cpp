#include "dialogs/Vyx4.HMI.Common.h"

#include "core/Vyx4.Basic.Common.Positions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpBrush.h"
#include "platform/gp/GpPen.h"
#include "symbols/Vyx4.Symbol.Common.Symbol.h"
#include "symbols/Vyx4.Symbol.Lyric.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QLineEdit>

#include <algorithm>

void TVyx4HMICommon::GeneralSetupForCreatingModalForm(QDialog *AForm)
{
    if (!AForm)
        return;
    AForm->setModal(true);
    AForm->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog font is 11 pixels high; the family goes through the alias table.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    AForm->setFont(font);
}

bool TVyx4HMICommon::CheckAllLabledEditsOfForm(const QWidget *AForm, std::initializer_list<QLineEdit *> AEdits)
{
    (void)AForm;
    for (QLineEdit *edit : AEdits) {
        if (!edit || !edit->isEnabled())
            continue;
        float v = 0.0f;
        if (!TQvMyUtilsVCL::TryReadValue(edit->text(), v))
            return false;
    }
    return true;
}

float TVyx4HMICommon::Pixel2mm(int Length_Pixel)
{
    return float(Length_Pixel) * 25.4f / FormPixelsPerInch;
}

TKvPreviewSwitchesGuard::TKvPreviewSwitchesGuard()
    : FShowAttachments(ViewStatus().AuxInfo.bShowAttachmentsSymbol),
      FShowPage(ViewStatus().AuxInfo.bShowPageSymbol),
      FColorAttachments(ViewStatus().AuxInfo.Color_AttachmentsSymbol),
      FColorPage(ViewStatus().AuxInfo.Color_PageSymbol),
      FAutoBeam(DocOptions().bAutoBeam),
      FLyricUnderlines(bLyricPathWithUnderlines)
{
}

TKvPreviewSwitchesGuard::~TKvPreviewSwitchesGuard()
{
    TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    aux.bShowAttachmentsSymbol = FShowAttachments;
    aux.bShowPageSymbol = FShowPage;
    aux.Color_AttachmentsSymbol = FColorAttachments;
    aux.Color_PageSymbol = FColorPage;
    DocOptions().bAutoBeam = FAutoBeam;
    bLyricPathWithUnderlines = FLyricUnderlines;
}

IGPGraphics HMI_GraphicsForImage(QImage &AImage)
{
    IGPGraphics g = GpGraphics::forImage(&AImage, TVyx4HMICommon::FormPixelsPerInch,
                                         TVyx4HMICommon::FormPixelsPerInch);
    SetupGraphics_Millimeter(g, 1.0f);
    return g;
}

void HMI_DrawSymbolUnmarked(TVyx4Symbol &ASymbol, const IGPGraphics &AGraphics, const TGPPointF &AScale)
{
    const TKvPreviewSwitchesGuard keep;
    TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    aux.Color_AttachmentsSymbol = 0;
    aux.Color_PageSymbol = 0;
    ASymbol.Draw(AGraphics, AScale.X, AScale.Y);
}

namespace {

// Scale and frame rectangle (world units) of a thing of bounds ABounds centred in a
// picture of AW x AH mm.
void HMICommon_PlaceCentred(float AW, float AH, const TGPRectF &ABounds, bool bFit, float AFitFactor, float &AScale,
                            TGPRectF &AFrame)
{
    AScale = bFit ? AFitFactor * std::min(AW / ABounds.Width, AH / ABounds.Height) : 1.0f;
    AFrame = TGPRectF((AW / AScale - ABounds.Width) / 2.0f, (AH / AScale - ABounds.Height) / 2.0f, ABounds.Width,
                      ABounds.Height);
}

void HMICommon_DrawRedFrame(const IGPGraphics &g, const TGPRectF &AFrame, float AScale)
{
    // One pixel wide whatever the scale.
    GpPen pen(0x60FF0000, TVyx4HMICommon::Pixel2mm(1) / AScale);
    pen.setDashStyle(DashStyleDash);
    g->drawRectangle(pen, AFrame);
}

} // namespace

void HMI_DrawSymbolToImage(QImage *AImage, TVyx4Symbol *ASymbol, bool bFit, bool bDrawFrame, float AFitFactor)
{
    if (!AImage || AImage->isNull() || !ASymbol)
        return;
    const TGPRectF bounds = ASymbol->Bounds();
    if (!(bounds.Width > 0.0f) || !(bounds.Height > 0.0f))
        return;
    AImage->fill(0xFFFFFFFF);
    const float w = TVyx4HMICommon::Pixel2mm(AImage->width());
    const float h = TVyx4HMICommon::Pixel2mm(AImage->height());
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    float s = 1.0f;
    TGPRectF frame;
    HMICommon_PlaceCentred(w, h, bounds, bFit, AFitFactor, s, frame);
    g->scaleTransform(s, s);
    if (bDrawFrame)
        HMICommon_DrawRedFrame(g, frame, s);
    ASymbol->SetPos(TGPPointF(frame.X - bounds.X, frame.Y - bounds.Y));
    HMI_DrawSymbolUnmarked(*ASymbol, g, TGPPointF(1.0f, 1.0f));
    g->detachPainter();
}

void HMI_DrawPathToImage(QImage *AImage, GpPath *APath, const TGPRectF &APathBounds, bool bFit, bool bDrawFrame,
                         TGPColor AColor, float AFitFactor)
{
    if (!AImage || AImage->isNull() || !APath || APath->isEmpty())
        return;
    if (!(APathBounds.Width > 0.0f) || !(APathBounds.Height > 0.0f))
        return;
    AImage->fill(0xFFFFFFFF);
    const float w = TVyx4HMICommon::Pixel2mm(AImage->width());
    const float h = TVyx4HMICommon::Pixel2mm(AImage->height());
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    float s = 1.0f;
    TGPRectF frame;
    HMICommon_PlaceCentred(w, h, APathBounds, bFit, AFitFactor, s, frame);
    g->scaleTransform(s, s);
    if (bDrawFrame)
        HMICommon_DrawRedFrame(g, frame, s);
    GpMatrix m;
    m.translate(frame.X - APathBounds.X, frame.Y - APathBounds.Y);
    APath->transform(m);
    g->fillPath(GpBrush(AColor), *APath);
    g->detachPainter();
}
