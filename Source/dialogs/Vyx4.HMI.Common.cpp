/*
 * Draws dialog previews of symbols, score snippets, title items and texts into images, working in
 * millimetres and reporting rectangles in pixels. A routine makes a graphics on the image, lays
 * the symbol out, derives its position from its bounds and the wanted point, and paints unless
 * bOnlyCalc asks for the measurement alone. Layout depends on global state in DocOptions,
 * ViewStatus and bLyricPathWithUnderlines; local guard objects save it and put it back. The
 * graphics borrows the image, so its painter is detached before the routine returns.
 */
#include "dialogs/Vyx4.HMI.Common.h"

#include "core/Vyx4.Basic.Common.Positions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpBrush.h"
#include "platform/gp/GpPen.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.TitleBlock.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <functional>

void TVyx4HMICommon::GeneralSetupForCreatingModalForm(QDialog *AForm)
{
    if (!AForm)
        return;
    AForm->setModal(true);
    // Replaces all window flags, which leaves out the context help button. Qt hides a visible
    // window when its flags change, so this belongs before the form is shown.
    AForm->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog font is 11 pixels high; the family goes through the alias table.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    AForm->setFont(font);
}

namespace {

// Whether a number written into the score text (with up to four decimals) reads back as
// written: finite, its whole part within the 32 bits the reader takes.
bool HMICommon_IsReadableFloat(float AValue)
{
    if (!std::isfinite(AValue))
        return false;
    // Fixed notation keeps exponents out of the text. 1e10 becomes "10000000000.0000", whose whole
    // part is beyond 32 bits. Infinity and NaN are rejected before this, as they have no digits to
    // write.
    const QString text = QString::number(double(AValue), 'f', 4);
    float read = 0.0f;
    int32_t end = -1;
    return ABC_ScanFloat(text, TQvRange::Create(0, int32_t(text.size())), true, read, end);
}

} // namespace

// Stops at the first bad number. Null and disabled edits are skipped, so a field that is switched
// off may hold anything, and an empty list passes.
bool TVyx4HMICommon::CheckAllLabledEditsOfForm(const QWidget *AForm, std::initializer_list<QLineEdit *> AEdits)
{
    (void)AForm;
    for (QLineEdit *edit : AEdits) {
        if (!edit || !edit->isEnabled())
            continue;
        float v = 0.0f;
        // A number the score text cannot hold would read back as something else.
        if (!TQvMyUtilsVCL::TryReadValue(edit->text(), v) || !HMICommon_IsReadableFloat(v))
            return false;
    }
    return true;
}

namespace {

// The device rectangle (pixels) of a world rectangle.
TGPRectF HMICommon_ToDevice(const IGPGraphics &AGraphics, const TGPRectF &AWorld)
{
    // Converts two opposite corners, which is enough while the transform only scales and moves; a
    // rotated one would need all four.
    const TGPPointF a = AGraphics->worldToDevice(TGPPointF(AWorld.X, AWorld.Y));
    const TGPPointF b = AGraphics->worldToDevice(TGPPointF(AWorld.X + AWorld.Width, AWorld.Y + AWorld.Height));
    return TGPRectF(a.X, a.Y, b.X - a.X, b.Y - a.Y);
}

} // namespace

// An inch is 25.4 mm, so FormPixelsPerInch pixels give exactly 25.4.
float TVyx4HMICommon::Pixel2mm(int Length_Pixel)
{
    return float(Length_Pixel) * 25.4f / FormPixelsPerInch;
}

// Takes the point and returns the bounds in pixels, while the glyph itself is measured and drawn
// in world units. The bounds follow the glyph's own left-top, which need not lie at APt_LT. A null
// picture leaves them zero.
void TVyx4HMICommon::DrawFontCharToBmp(TVyx4FontUsage AFontUsage, QImage *ABitmap, QChar AChar,
                                       const TGPPointF &APt_LT, TGPColor AColor, float AScale, TGPRectF &ABounds,
                                       bool bOnlyCalc)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!ABitmap || ABitmap->isNull())
        return;
    IGPGraphics g = HMI_GraphicsForImage(*ABitmap);
    // The music font measures on this picture's graphics for the call.
    const IGPGraphics now = DocOptions().DestGraphics_Now;
    const IGPGraphics old = DocOptions().DestGraphics_Old;
    // Restoring in a destructor covers exceptions too. The glyph routines of the symbol pages
    // catch std::exception and carry on, and by then the picture this graphics draws on is going
    // away.
    struct TRestoreDest
    {
        IGPGraphics Now, Old;
        ~TRestoreDest()
        {
            DocOptions().DestGraphics_Now = Now;
            DocOptions().DestGraphics_Old = Old;
        }
    } restore{now, old};
    SetDestGraphics_Setup(g);
    TGPPointF w;
    g->deviceToWorld(APt_LT, w);
    IGPGraphicsPath path;
    TGPRectF glyph;
    MusicFont_GetTextPath_AtPos_NoCached(AFontUsage, QString(AChar), TGPPointF(0.0f, 0.0f), path, false, glyph,
                                         rpLeftTop);
    // One matrix moves both the corners and the outline, so the reported bounds fit what is
    // filled.
    GpMatrix m;
    m.translate(w.X, w.Y);
    m.scale(AScale, AScale);
    TGPPointF corners[2] = {TGPPointF(glyph.X, glyph.Y), TGPPointF(glyph.X + glyph.Width, glyph.Y + glyph.Height)};
    m.transformPoints(corners, 2);
    const TGPRectF world(corners[0].X, corners[0].Y, corners[1].X - corners[0].X, corners[1].Y - corners[0].Y);
    ABounds = HMICommon_ToDevice(g, world);
    if (!bOnlyCalc && path) {
        // The thin translucent rectangle of the bounds is drawn first and lies under the glyph.
        GpPen pen(0x400000FF, 0.01f);
        g->drawRectangle(pen, world);
        path->transform(m);
        g->fillPath(GpBrush(AColor), *path);
    }
    g->detachPainter();
}

// Saves the switches but changes none; the holder sets those it needs afterwards. It has to be a
// named local, because a temporary would restore them at the end of its own statement.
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

// Supplies a graphics for measuring when none is current, so text can be laid out with no view
// being painted. An existing one is kept. Guards may nest: an inner one finds the outer one's
// graphics, leaves it in place and restores the same pair, and the outer one then restores the
// original state.
TKvPreviewMeasuringGraphics::TKvPreviewMeasuringGraphics()
    : FNow(DocOptions().DestGraphics_Now), FOld(DocOptions().DestGraphics_Old)
{
    if (!FNow)
        SetDestGraphics_Setup(GpGraphics::measuringOnly());
}

TKvPreviewMeasuringGraphics::~TKvPreviewMeasuringGraphics()
{
    DocOptions().DestGraphics_Now = FNow;
    DocOptions().DestGraphics_Old = FOld;
}

// World units are millimetres from here on. The graphics paints straight into AImage, which must
// outlive it or at least stay alive until detachPainter.
IGPGraphics HMI_GraphicsForImage(QImage &AImage)
{
    IGPGraphics g = GpGraphics::forImage(&AImage, TVyx4HMICommon::FormPixelsPerInch,
                                         TVyx4HMICommon::FormPixelsPerInch);
    SetupGraphics_Millimeter(g, 1.0f);
    return g;
}

// Draws with the two marker colours set to zero for this one call; the guard brings them back even
// if Draw throws. No layout is done here, so the symbol must have been updated and positioned
// before.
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
    // Dividing the picture by the scale gives its size in scaled units, in which the frame is
    // centred. A picture of 80 x 40 with bounds of 20 x 20 and factor 0.9 gives min(4, 2) * 0.9 =
    // 1.8 and a frame at x = (44.4 - 20) / 2 = 12.2, which is 22 mm on the picture. Width and
    // height must be above zero, which the callers check. Without fitting, a thing larger than the
    // picture gets a negative origin and sticks out equally on both sides.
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

// Expects a symbol that is already laid out and leaves it at its new position. Without usable
// bounds the picture is not even cleared, so a caller wanting a blank one fills it beforehand.
void HMI_DrawSymbolToImage(QImage *AImage, TVyx4Symbol *ASymbol, bool bFit, bool bDrawFrame, float AFitFactor)
{
    if (!AImage || AImage->isNull() || !ASymbol)
        return;
    const TGPRectF bounds = ASymbol->Bounds();
    // Written as a negated comparison so that NaN is turned away as well as zero and negative
    // sizes.
    if (!(bounds.Width > 0.0f) || !(bounds.Height > 0.0f))
        return;
    AImage->fill(0xFFFFFFFF);
    const float w = TVyx4HMICommon::Pixel2mm(AImage->width());
    const float h = TVyx4HMICommon::Pixel2mm(AImage->height());
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    float s = 1.0f;
    TGPRectF frame;
    HMICommon_PlaceCentred(w, h, bounds, bFit, AFitFactor, s, frame);
    // The frame was computed in scaled units, so the scale must be in force before anything is
    // drawn.
    g->scaleTransform(s, s);
    if (bDrawFrame)
        HMICommon_DrawRedFrame(g, frame, s);
    // Bounds count from the symbol's position. With bounds.X = -2 and frame.X = 12 the position
    // becomes 14, and the left edge falls on 12.
    ASymbol->SetPos(TGPPointF(frame.X - bounds.X, frame.Y - bounds.Y));
    HMI_DrawSymbolUnmarked(*ASymbol, g, TGPPointF(1.0f, 1.0f));
    g->detachPainter();
}

// The counterpart of HMI_DrawSymbolToImage for a bare outline, whose bounds the caller supplies.
// They must match the path, as both scale and centring are derived from them.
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
    // Transforms the caller's path itself, not a copy, so it stays moved after the call.
    APath->transform(m);
    g->fillPath(GpBrush(AColor), *APath);
    g->detachPainter();
}

void HMI_DrawTitleItemToImage(QImage *AImage, int AItemIndex, const QString &AText, bool bFit, bool bDrawFrame,
                              TGPColor AColor, float AFitFactor)
{
    // Spaces and control characters count as blank, and so does an empty text, since all_of is
    // true for an empty range. The picture is then left as it was.
    const bool bBlank = std::all_of(AText.begin(), AText.end(), [](QChar c) { return c.unicode() <= u' '; });
    if (bBlank || AItemIndex < 0 || AItemIndex >= Vyx4SectionTitleTextCount)
        return;
    const TKvPreviewMeasuringGraphics measuring;
    IGPGraphicsPath path;
    TGPRectF bounds;
    TitleBlock_GetItemPathAtPoint(TVyx4SectionTitleItemType(AItemIndex), AText, TGPPointF(0.0f, 0.0f), path, false,
                                  bounds);
    HMI_DrawPathToImage(AImage, path.get(), bounds, bFit, bDrawFrame, AColor, AFitFactor);
}

void HMI_ShowTitleItemPreview(KvPictureBox *ABox, int AItemIndex, const QString &AText)
{
    if (!ABox)
        return;
    // Cleared here because HMI_DrawTitleItemToImage returns without touching the picture for a
    // blank text or an unknown item; the previous preview would stay visible otherwise.
    ABox->Image.fill(0xFFFFFFFF);
    HMI_DrawTitleItemToImage(&ABox->Image, AItemIndex, AText, true, true, 0xFF000000, 0.9f);
    ABox->Changed();
}

// Builds the snippet as an attached branch, already laid out but not yet placed. The caller owns
// the result. Null means an empty voice text or an exception on the way, so text still being typed
// costs the preview and nothing more. The lyrics may be empty.
std::unique_ptr<TVyx4SymbolAttachBranch> HMI_CreateSnippetBranch(const QString &AVoiceText,
                                                                 const QString &ALyricsText, bool bForceSubStyle,
                                                                 TVyx4NoteSubStyle ASubStyle, TGPColor AColor,
                                                                 float AScale)
{
    if (AVoiceText.isEmpty())
        return nullptr;
    const TKvPreviewMeasuringGraphics measuring;
    try {
        TrecVyx4SymbolAttachBranch rec;
        rec.Initialize(AVoiceText, ALyricsText, AScale, ASubStyle);
        // The sub-style is passed to Initialize in either case; clearing the flag is what stops it
        // from being forced.
        if (!bForceSubStyle)
            rec.bForceUseSubStyle = false;
        auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
        symbol->Init(rec);
        rec.MyDispose();
        // Flags and colour are set between Init and Update so that the layout runs with them in
        // place.
        symbol->bWithinAttachBranch = true;
        symbol->bWithinAttachBranchAndForceSubStyle = bForceSubStyle;
        symbol->SetColor(AColor);
        symbol->Update(false);
        return symbol;
    } catch (...) {
        return nullptr;
    }
}

namespace {

// Places the symbol with its bounds' left-top at APt_LT and draws it unless bOnlyCalc.
void HMICommon_PlaceAtLT(TVyx4Symbol &ASymbol, const IGPGraphics &AGraphics, const TGPPointF &APt_LT,
                         TGPRectF &AWorldRect, TGPPointF &APos, bool bOnlyCalc)
{
    // With bounds starting at -1.5 and a wanted left edge of 10, the position is 11.5 and the
    // world rectangle starts at 10. When measuring, the symbol is not moved.
    const TGPRectF b = ASymbol.Bounds();
    APos = TGPPointF(APt_LT.X - b.X, APt_LT.Y - b.Y);
    AWorldRect = TGPRectF(b.X + APos.X, b.Y + APos.Y, b.Width, b.Height);
    if (bOnlyCalc)
        return;
    ASymbol.SetPos(APos);
    HMI_DrawSymbolUnmarked(ASymbol, AGraphics, TGPPointF(1.0f, 1.0f));
}

} // namespace

// Builds a fresh symbol on each call, so measuring and then drawing lays the text out twice. On
// false, AWorldRect and APos keep the caller's values. APos is the position that puts the left-top
// on the point.
bool HMI_DrawScoreSnippetAtLT(const QString &AVoiceText, const QString &ALyricsText, bool bForceSubStyle,
                              TVyx4NoteSubStyle ASubStyle, float AScale, const IGPGraphics &AGraphics,
                              const TGPPointF &APt_LT, TGPColor AColor, TGPRectF &AWorldRect, TGPPointF &APos,
                              bool bOnlyCalc)
{
    std::unique_ptr<TVyx4SymbolAttachBranch> symbol =
        HMI_CreateSnippetBranch(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, AColor, AScale);
    if (!symbol)
        return false;
    HMICommon_PlaceAtLT(*symbol, AGraphics, APt_LT, AWorldRect, APos, bOnlyCalc);
    return true;
}

// The result says whether something was drawn, so a measuring call returns false even though
// AWorldRect is filled. Callers that measure have to test the rectangle instead.
bool HMI_DrawScoreSnippetAtRefPt(const QString &AVoiceText, const QString &ALyricsText, bool bForceSubStyle,
                                 TVyx4NoteSubStyle ASubStyle, float AScale, const IGPGraphics &AGraphics,
                                 const TGPPointF &ARefPt, TGPColor AColor, TGPRectF &AWorldRect, bool bOnlyCalc)
{
    std::unique_ptr<TVyx4SymbolAttachBranch> symbol =
        HMI_CreateSnippetBranch(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, AColor, AScale);
    if (!symbol)
        return false;
    // Measured at the origin, then moved so that its position falls on the point.
    TGPRectF r;
    TGPPointF pos;
    HMICommon_PlaceAtLT(*symbol, AGraphics, TGPPointF(0.0f, 0.0f), r, pos, true);
    // The difference r - pos is where the bounds start relative to the position. With r.X = 0,
    // pos.X = 1.5 and a point at 20, the rectangle starts at 18.5, and placing its left-top there
    // brings the position back to 20.
    AWorldRect = TGPRectF(r.X - pos.X + ARefPt.X, r.Y - pos.Y + ARefPt.Y, r.Width, r.Height);
    if (bOnlyCalc)
        return false;
    HMICommon_PlaceAtLT(*symbol, AGraphics, TGPPointF(AWorldRect.X, AWorldRect.Y), r, pos, false);
    return true;
}

// The record supplies text, scale and sub-style flag, and is not disposed here. It reports failure
// as HMI_DrawScoreSnippetAtLT does: false for an empty voice text or any exception, with
// AWorldRect left alone.
bool HMI_DrawBranchRecordAtLT(const TrecVyx4SymbolAttachBranch &ABranchRec, const IGPGraphics &AGraphics,
                              const TGPPointF &APt_LT, TGPColor AColor, TGPRectF &AWorldRect, bool bOnlyCalc)
{
    if (ABranchRec.GetABCText_Voice().isEmpty())
        return false;
    const TKvPreviewMeasuringGraphics measuring;
    try {
        auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
        symbol->Init(ABranchRec);
        symbol->bWithinAttachBranch = true;
        symbol->bWithinAttachBranchAndForceSubStyle = ABranchRec.bForceUseSubStyle;
        symbol->SetColor(AColor);
        symbol->Update(false);
        TGPPointF pos;
        HMICommon_PlaceAtLT(*symbol, AGraphics, APt_LT, AWorldRect, pos, bOnlyCalc);
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// Places by a device point with AtLT (world left-top, bOnlyCalc, world rect out).
bool HMICommon_PlaceOnImage(QImage *AImage, TKvSnippetPlacement APlacement, const TGPPointF &ADevicePt,
                            TGPRectF &ARect, bool bOnlyCalc,
                            const std::function<bool(const IGPGraphics &, const TGPPointF &, TGPRectF &, bool)> &AAtLT)
{
    // Zeroed first, so a caller sees an empty rectangle whenever nothing could be built.
    ARect = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!AImage || AImage->isNull())
        return false;
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    TGPPointF lt;
    TGPRectF world;
    TGPPointF device = ADevicePt;
    // The left-top is known at once for kspLeftTop. The other placements depend on the size, so
    // AAtLT runs twice for them, first to measure and then at the derived point.
    if (APlacement != kspLeftTop) {
        // Measured at the device origin first.
        g->deviceToWorld(TGPPointF(0.0f, 0.0f), lt);
        if (!AAtLT(g, lt, world, true)) {
            g->detachPainter();
            return false;
        }
        const TGPRectF r = HMICommon_ToDevice(g, world);
        // Whole pixels and whole halves keep the shift integral. A snippet of 61 x 25 centred on
        // (100, 50) gets its left-top at (70, 38); the remaining placement keeps x = 100 and
        // centres the height alone.
        const int w = int(r.Width), h = int(r.Height);
        device = APlacement == kspCentered ? TGPPointF(ADevicePt.X - float(w / 2), ADevicePt.Y - float(h / 2))
                                           : TGPPointF(ADevicePt.X, ADevicePt.Y - float(h / 2));
    }
    g->deviceToWorld(device, lt);
    const bool bBuilt = AAtLT(g, lt, world, bOnlyCalc);
    if (bBuilt)
        ARect = HMICommon_ToDevice(g, world);
    g->detachPainter();
    return bBuilt;
}

} // namespace

bool HMI_DrawScoreSnippetOnImage(QImage *AImage, TKvSnippetPlacement APlacement, const TGPPointF &ADevicePt,
                                 const QString &AVoiceText, const QString &ALyricsText, bool bForceSubStyle,
                                 TVyx4NoteSubStyle ASubStyle, float AScale, TGPColor AColor, TGPRectF &ARect,
                                 bool bOnlyCalc)
{
    // The lambda may capture by reference because it is called before this function returns. The
    // snippet's position is not needed here and is dropped.
    return HMICommon_PlaceOnImage(
        AImage, APlacement, ADevicePt, ARect, bOnlyCalc,
        [&](const IGPGraphics &g, const TGPPointF &lt, TGPRectF &world, bool bCalc) {
            TGPPointF pos;
            return HMI_DrawScoreSnippetAtLT(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, AScale, g, lt, AColor,
                                            world, pos, bCalc);
        });
}

bool HMI_DrawBranchRecordOnImage(QImage *AImage, TKvSnippetPlacement APlacement, const TGPPointF &ADevicePt,
                                 const TrecVyx4SymbolAttachBranch &ABranchRec, TGPColor AColor, TGPRectF &ARect,
                                 bool bOnlyCalc)
{
    return HMICommon_PlaceOnImage(AImage, APlacement, ADevicePt, ARect, bOnlyCalc,
                                  [&](const IGPGraphics &g, const TGPPointF &lt, TGPRectF &world, bool bCalc) {
                                      return HMI_DrawBranchRecordAtLT(ABranchRec, g, lt, AColor, world, bCalc);
                                  });
}

void HMI_DrawScoreSnippetToImage(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                 bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle, bool bLeftAlign, float AScale)
{
    // An empty voice text leaves the old picture in place; a text that merely fails to build
    // leaves it white, as the fill comes first.
    if (!AImage || AImage->isNull() || AVoiceText.isEmpty())
        return;
    AImage->fill(0xFFFFFFFF);
    const float y = float(AImage->height() / 2);
    TGPRectF rect;
    // Left alignment keeps a margin of 5 pixels. Both branches centre the height on y.
    if (bLeftAlign)
        HMI_DrawScoreSnippetOnImage(AImage, kspAtLeft, TGPPointF(5.0f, y), AVoiceText, ALyricsText, bForceSubStyle,
                                    ASubStyle, AScale, 0xFF000000, rect, false);
    else
        HMI_DrawScoreSnippetOnImage(AImage, kspCentered, TGPPointF(float(AImage->width() / 2), y), AVoiceText,
                                    ALyricsText, bForceSubStyle, ASubStyle, AScale, 0xFF000000, rect, false);
}

// Puts the snippet's reference position, not its left-top, on the device point. The picture is
// cleared for a measuring call too.
void HMI_DrawScoreSnippetToImageAtPoint(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                        bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle, const TGPPointF &ADevicePt,
                                        TGPRectF &ARect, bool bOnlyCalc)
{
    ARect = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!AImage || AImage->isNull())
        return;
    AImage->fill(0xFFFFFFFF);
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    TGPPointF ref;
    g->deviceToWorld(ADevicePt, ref);
    // Starts at zero because HMI_DrawScoreSnippetAtRefPt leaves it alone on failure; the width
    // test below then tells whether there is a snippet.
    TGPRectF world(0.0f, 0.0f, 0.0f, 0.0f);
    HMI_DrawScoreSnippetAtRefPt(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, 1.0f, g, ref, 0xFF000000, world,
                                bOnlyCalc);
    if (world.Width > 0.0f)
        ARect = HMICommon_ToDevice(g, world);
    g->detachPainter();
}

// Draws a snippet and, on top of it, a symbol anchored to one of the snippet's basic symbols.
// ARect covers both. The symbol is not updated here and must come laid out; it keeps the position
// it is given, also after a measuring call.
void HMI_DrawScoreSnippetWithSymbolToImage(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                           bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle,
                                           const TGPPointF &ADevicePt, TVyx4Symbol *ASymbol, int ABasicIndex,
                                           const TGPPointF &AOffsetCoef, const TGPPointF &AZoom, TGPRectF &ARect,
                                           bool bOnlyCalc)
{
    ARect = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!AImage || AImage->isNull())
        return;
    AImage->fill(0xFFFFFFFF);
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    TGPPointF ref;
    g->deviceToWorld(ADevicePt, ref);
    TGPRectF world(0.0f, 0.0f, 0.0f, 0.0f);
    HMI_DrawScoreSnippetAtRefPt(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, 1.0f, g, ref, 0xFF000000, world,
                                bOnlyCalc);
    if (ASymbol) {
        TGPPointF basicRef(0.0f, 0.0f);
        // A second branch, not placed anywhere, is asked for the anchor, and the answer is used as
        // an offset from ref. If none can be built the offset stays zero, and the symbol hangs on
        // ref itself.
        if (auto branch = HMI_CreateSnippetBranch(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, 0xFF000000, 1.0f)) {
            // The guard inside HMI_CreateSnippetBranch has ended by now, so a new one covers this
            // call.
            const TKvPreviewMeasuringGraphics measuring;
            basicRef = branch->GetBasicSymbolRefPt(ABasicIndex);
        }
        const TGPPointF offset = DigitCoefPt_ToSize(AOffsetCoef);
        const TGPPointF pos(ref.X + basicRef.X + offset.X, ref.Y + basicRef.Y + offset.Y);
        ASymbol->SetPos(pos);
        const TGPRectF b = ASymbol->Bounds();
        // Zooming keeps the symbol's position fixed. With b.X = -2 and a zoom of 1.5, the left
        // edge lies 3 before the position.
        const TGPRectF zoomed(pos.X + b.X * AZoom.X, pos.Y + b.Y * AZoom.Y, b.Width * AZoom.X, b.Height * AZoom.Y);
        // Joins the two rectangles: 10..40 and 5..12 give 5..40. Without a snippet the symbol's
        // rectangle stands alone, because joining it with the zero rectangle would stretch it to
        // the origin.
        if (world.Width > 0.0f || world.Height > 0.0f) {
            const float l = std::min(world.X, zoomed.X), t = std::min(world.Y, zoomed.Y);
            const float r = std::max(world.X + world.Width, zoomed.X + zoomed.Width);
            const float btm = std::max(world.Y + world.Height, zoomed.Y + zoomed.Height);
            world = TGPRectF(l, t, r - l, btm - t);
        } else {
            world = zoomed;
        }
        if (!bOnlyCalc) {
            // The symbol belongs to the caller, so its colour is put back after drawing in black.
            const TGPColor color = ASymbol->Color();
            ASymbol->SetColor(0xFF000000);
            HMI_DrawSymbolUnmarked(*ASymbol, g, AZoom);
            ASymbol->SetColor(color);
        }
    }
    if (world.Width > 0.0f || world.Height > 0.0f)
        ARect = HMICommon_ToDevice(g, world);
    g->detachPainter();
}

// Measures with the reference point at (0, 0), then repeats the call at the point that centres the
// joint rectangle.
void HMI_DrawScoreSnippetWithSymbolToImage_Centered(QImage *AImage, const QString &AVoiceText,
                                                    const QString &ALyricsText, bool bForceSubStyle,
                                                    TVyx4NoteSubStyle ASubStyle, TVyx4Symbol *ASymbol,
                                                    int ABasicIndex, const TGPPointF &AOffsetCoef,
                                                    const TGPPointF &AZoom, TGPRectF &ARect, bool bOnlyCalc)
{
    if (!AImage || AImage->isNull())
        return;
    TGPRectF r;
    HMI_DrawScoreSnippetWithSymbolToImage(AImage, AVoiceText, ALyricsText, bForceSubStyle, ASubStyle,
                                          TGPPointF(0.0f, 0.0f), ASymbol, ABasicIndex, AOffsetCoef, AZoom, r, true);
    const int w = int(r.Width), h = int(r.Height);
    // r.X is how far the left edge lies from the reference point. With a picture 200 wide, r.X =
    // -10 and w = 60, the point is 70 + 10 = 80, so the drawing spans 70..130.
    const TGPPointF at(float((AImage->width() - w) / 2) - r.X, float((AImage->height() - h) / 2) - r.Y);
    HMI_DrawScoreSnippetWithSymbolToImage(AImage, AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, at, ASymbol,
                                          ABasicIndex, AOffsetCoef, AZoom, ARect, bOnlyCalc);
}

// Measures at scale 1 and draws again at the scale that fills 0.9 of the tighter direction. A
// snippet that cannot be built or has no area leaves the picture white, and the area check also
// keeps zero out of the divisions.
void HMI_DrawScoreSnippetToImage_Fit(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                     bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle)
{
    if (!AImage || AImage->isNull())
        return;
    AImage->fill(0xFFFFFFFF);
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    TGPRectF world;
    TGPPointF pos;
    if (!HMI_DrawScoreSnippetAtLT(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, 1.0f, g, TGPPointF(0, 0),
                                  0xFF000000, world, pos, true)) {
        g->detachPainter();
        return;
    }
    const TGPRectF r = HMICommon_ToDevice(g, world);
    if (!(r.Width > 0.0f) || !(r.Height > 0.0f)) {
        g->detachPainter();
        return;
    }
    // For a picture of 300 x 100 and a snippet of 100 x 50 this is min(3, 2) * 0.9 = 1.8, which
    // puts the left-top at (60, 5).
    const float scale = std::min(AImage->width() / r.Width, AImage->height() / r.Height) * 0.9f;
    // Centred: the left-top in pixels, then in world units at that scale.
    const float left = (AImage->width() - r.Width * scale) / 2.0f;
    const float top = (AImage->height() - r.Height * scale) / 2.0f;
    TGPPointF lt;
    // The scale goes into the snippet and not into the graphics, so the pixel point is converted
    // with the plain millimetre transform.
    g->deviceToWorld(TGPPointF(left, top), lt);
    HMI_DrawScoreSnippetAtLT(AVoiceText, ALyricsText, bForceSubStyle, ASubStyle, scale, g, lt, 0xFF000000, world, pos,
                             false);
    g->detachPainter();
}

// The record keeps its own scale, so a large branch may run past the edges. It is measured at the
// origin and then drawn, centred in height; left alignment starts at x = 0 without a margin. An
// empty or failing record gives a white picture.
void HMI_DrawBranchRecordToImage(QImage *AImage, const TrecVyx4SymbolAttachBranch &ABranchRec, bool bLeftAlign)
{
    if (!AImage || AImage->isNull())
        return;
    AImage->fill(0xFFFFFFFF);
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    TGPRectF world;
    if (HMI_DrawBranchRecordAtLT(ABranchRec, g, TGPPointF(0, 0), 0xFF000000, world, true)) {
        const TGPRectF r = HMICommon_ToDevice(g, world);
        const float x = bLeftAlign ? 0.0f : float(AImage->width() / 2) - float(int(r.Width) / 2);
        const float y = float(AImage->height() / 2) - float(int(r.Height) / 2);
        TGPPointF lt;
        g->deviceToWorld(TGPPointF(x, y), lt);
        HMI_DrawBranchRecordAtLT(ABranchRec, g, lt, 0xFF000000, world, false);
    }
    g->detachPainter();
}

namespace {

// These four are ARGB with the opacity in the top byte: 0x40 is about a quarter opaque and 0x80
// about half, so whatever is drawn below shows through.
constexpr TGPColor HMICommon_GuideGrey = 0x40808080;
constexpr TGPColor HMICommon_GhostGrey = 0x80808080;
constexpr TGPColor HMICommon_OffsetBlue = 0x600000FF;
constexpr TGPColor HMICommon_FrameRed = 0x60FF0000;

void HMICommon_DashedLine(const IGPGraphics &g, const TGPPointF &A, const TGPPointF &B, TGPColor AColor, float AZoom)
{
    // The graphics is already scaled by AZoom, so the width is divided by it to stay one pixel on
    // screen: at zoom 2 the pen is half as wide in world units. AZoom must not be zero.
    GpPen pen(AColor, TVyx4HMICommon::Pixel2mm(1) / AZoom);
    pen.setDashStyle(DashStyleDash);
    g->drawLine(pen, A, B);
}

// Dashed lines across the whole picture through the world point.
void HMICommon_Cross(const IGPGraphics &g, const QImage &AImage, const TGPPointF &A, float AZoom)
{
    // The picture's corners are converted with the current transform, so the lines reach the edges
    // at any zoom.
    TGPPointF lt, rb;
    g->deviceToWorld(TGPPointF(0.0f, 0.0f), lt);
    g->deviceToWorld(TGPPointF(float(AImage.width()), float(AImage.height())), rb);
    HMICommon_DashedLine(g, TGPPointF(lt.X, A.Y), TGPPointF(rb.X, A.Y), HMICommon_GuideGrey, AZoom);
    HMICommon_DashedLine(g, TGPPointF(A.X, lt.Y), TGPPointF(A.X, rb.Y), HMICommon_GuideGrey, AZoom);
}

// A symbol of the score drawn in grey at a point, laid out without automatic beaming;
// its colour, highlight and position come back afterwards.
void HMICommon_DrawGhost(const IGPGraphics &g, TVyx4Symbol &ASymbol, const TGPPointF &APos)
{
    const TGPColor color = ASymbol.Color();
    const bool bHighlighted = ASymbol.Highlighted();
    const TGPPointF pos = ASymbol.Pos();
    // The symbol is part of the score, not a copy, so a destructor puts it back even when layout
    // or drawing throws.
    struct TRestore
    {
        TVyx4Symbol &S;
        TGPColor Color;
        bool bHighlighted;
        TGPPointF Pos;
        ~TRestore()
        {
            S.SetColor(Color);
            S.SetHighlighted(bHighlighted);
            S.SetPos(Pos);
        }
    } restore{ASymbol, color, bHighlighted, pos};
    {
        // The block limits the beaming switch to the layout; it has its old value again before
        // drawing starts. The highlight is cleared before Update so that the layout runs without
        // it.
        const TKvPreviewSwitchesGuard keep;
        DocOptions().bAutoBeam = false;
        ASymbol.SetHighlighted(false);
        ASymbol.Update(true);
    }
    ASymbol.SetColor(HMICommon_GhostGrey);
    ASymbol.SetPos(APos);
    HMI_DrawSymbolUnmarked(ASymbol, g, TGPPointF(1.0f, 1.0f));
}

void HMICommon_FrameWorldRect(const IGPGraphics &g, const TGPRectF &AWorldRect, float AZoom)
{
    GpPen pen(HMICommon_FrameRed, TVyx4HMICommon::Pixel2mm(1) / AZoom);
    pen.setDashStyle(DashStyleDash);
    g->drawRectangle(pen, AWorldRect);
}

// Shared by the text and extend previews. Unlike the snippet routines it does not clear the
// picture, so the caller provides the background. The symbol is updated here, which needs a
// graphics to measure on; both callers hold a TKvPreviewMeasuringGraphics for that.
void HMICommon_AttachPreview(QImage *AImage, TVyx4Symbol &ASymbol, bool bWithOffset, const TGPPointF &ADevicePt,
                             const TGPPointF &AOffsetCoef, TVyx4Symbol *ABasicSymbol,
                             const std::vector<TVyx4Symbol *> &AOthers, TGPRectF &ARect, bool bGuides, float AZoom,
                             bool bOnlyCalc)
{
    ARect = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!AImage || AImage->isNull())
        return;
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    // Applied before the device point is converted, so that the point means the same pixel at
    // every zoom.
    g->scaleTransform(AZoom, AZoom);
    ASymbol.Update(true);
    const TGPRectF b = ASymbol.Bounds();
    TGPPointF a;
    g->deviceToWorld(ADevicePt, a);
    // a is the anchor and p the symbol's position. Without an offset they coincide, and ADevicePt
    // is the position itself.
    TGPPointF p = a;
    if (bWithOffset) {
        const TGPPointF offset = DigitCoefPt_ToSize(AOffsetCoef);
        p = TGPPointF(a.X + offset.X, a.Y + offset.Y);
    }
    const TGPRectF world(b.X + p.X, b.Y + p.Y, b.Width, b.Height);
    // Filled for a measuring call as well, which ends here apart from detaching the painter.
    ARect = HMICommon_ToDevice(g, world);
    if (!bOnlyCalc) {
        // Painted from back to front: guide cross, ghosts of the score, the line from anchor to
        // symbol, the frame, and last the symbol in black. Ghosts and line appear just when an
        // offset is shown.
        if (bGuides && bWithOffset) {
            HMICommon_Cross(g, *AImage, a, AZoom);
            if (ABasicSymbol) {
                // Neighbours keep their distance from the basic symbol. With the basic symbol at x
                // = 50, another at 58 and the anchor at 10, the neighbour's ghost is drawn at 18.
                const TGPPointF basicPos = ABasicSymbol->Pos();
                HMICommon_DrawGhost(g, *ABasicSymbol, a);
                for (TVyx4Symbol *other : AOthers)
                    if (other)
                        HMICommon_DrawGhost(
                            g, *other, TGPPointF(a.X + other->Pos().X - basicPos.X, a.Y + other->Pos().Y - basicPos.Y));
            }
            HMICommon_DashedLine(g, a, p, HMICommon_OffsetBlue, AZoom);
        } else if (bGuides) {
            HMICommon_Cross(g, *AImage, p, AZoom);
        }
        if (bGuides)
            HMICommon_FrameWorldRect(g, world, AZoom);
        ASymbol.SetColor(0xFF000000);
        ASymbol.SetPos(p);
        HMI_DrawSymbolUnmarked(ASymbol, g, TGPPointF(1.0f, 1.0f));
    }
    g->detachPainter();
}

} // namespace

// Handles plain text in a given font, with no symbol involved. The rectangle is measured on the
// picture's own graphics, the one used for drawing, and is filled even if nothing is drawn.
// Without a font it stays zero.
void HMI_DrawTextAtLT(QImage *AImage, const plat::gp::IGPFont &AFont, const QString &AText, const TGPPointF &ADevicePt,
                      TGPColor AColor, TGPRectF &ARect, bool bOnlyCalc)
{
    ARect = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!AImage || AImage->isNull() || !AFont)
        return;
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    TGPPointF lt;
    g->deviceToWorld(ADevicePt, lt);
    ARect = HMICommon_ToDevice(g, TQvGDIPlusText::MeasureStringAtLT(g, AText, AFont, lt));
    if (!bOnlyCalc)
        TQvGDIPlusText::DrawStringAtLT(g, AText, AFont, lt, AColor, false);
    g->detachPainter();
}

void HMI_DrawAttachTextPreview(QImage *AImage, const TrecVyx4SymbolAttachText &ASymbolRec, bool bWithOffset,
                               const TGPPointF &ADevicePt, const TGPPointF &AOffsetCoef, TVyx4Symbol *ABasicSymbol,
                               const std::vector<TVyx4Symbol *> &AOthers, TGPRectF &ARect, bool bGuides, float AZoom,
                               bool bOnlyCalc)
{
    // Declared before the symbol so that it spans Init, layout and drawing, and outlives the
    // symbol.
    const TKvPreviewMeasuringGraphics measuring;
    TVyx4SymbolAttachText symbol;
    symbol.Init(ASymbolRec);
    HMICommon_AttachPreview(AImage, symbol, bWithOffset, ADevicePt, AOffsetCoef, ABasicSymbol, AOthers, ARect, bGuides,
                            AZoom, bOnlyCalc);
}

void HMI_DrawAttachExtendPreview(QImage *AImage, const TrecVyx4SymbolAttachExtend &ASymbolRec, bool bWithOffset,
                                 const TGPPointF &ADevicePt, const TGPPointF &AOffsetCoef, TVyx4Symbol *ABasicSymbol,
                                 const std::vector<TVyx4Symbol *> &AOthers, TGPRectF &ARect, bool bGuides,
                                 float AZoom, bool bOnlyCalc)
{
    // Same order as in HMI_DrawAttachTextPreview: the measuring graphics has to be there before
    // the symbol is initialised.
    const TKvPreviewMeasuringGraphics measuring;
    TVyx4SymbolAttachExtend symbol;
    symbol.Init(ASymbolRec);
    HMICommon_AttachPreview(AImage, symbol, bWithOffset, ADevicePt, AOffsetCoef, ABasicSymbol, AOthers, ARect, bGuides,
                            AZoom, bOnlyCalc);
}

// Follows HMICommon_AttachPreview, but with one ghost and no offset: the lyric's position falls
// straight on the device point. The picture is not cleared here either.
void HMI_DrawLyricPreview(QImage *AImage, const TrecVyx4SymbolLyric &ALyricRec, const TGPPointF &ADevicePt,
                          TVyx4Symbol *ABasicSymbol, TGPRectF &ARect, bool bGuides, float AZoom, bool bOnlyCalc)
{
    ARect = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!AImage || AImage->isNull())
        return;
    const TKvPreviewMeasuringGraphics measuring;
    IGPGraphics g = HMI_GraphicsForImage(*AImage);
    g->scaleTransform(AZoom, AZoom);
    TVyx4SymbolLyric symbol;
    TGPRectF b;
    {
        // Its path then holds the underline bars of its characters.
        const TKvPreviewSwitchesGuard keep;
        bLyricPathWithUnderlines = true;
        symbol.Init(ALyricRec);
        symbol.Update(true);
        // Read inside the block, while the underline switch that the layout used is still set.
        b = symbol.Bounds();
    }
    TGPPointF a;
    g->deviceToWorld(ADevicePt, a);
    const TGPRectF world(b.X + a.X, b.Y + a.Y, b.Width, b.Height);
    ARect = HMICommon_ToDevice(g, world);
    if (!bOnlyCalc) {
        if (bGuides) {
            // The basic symbol is drawn half a digit height above the lyric's point: with digits 4
            // mm high, 2 mm higher. It comes first, so the cross, the frame and the lyric lie over
            // it.
            if (ABasicSymbol)
                HMICommon_DrawGhost(g, *ABasicSymbol, TGPPointF(a.X, a.Y - 0.5f * GetNormalDigitSize().Height));
            HMICommon_Cross(g, *AImage, a, AZoom);
            HMICommon_FrameWorldRect(g, world, AZoom);
        }
        symbol.SetPos(a);
        HMI_DrawSymbolUnmarked(symbol, g, TGPPointF(1.0f, 1.0f));
    }
    g->detachPainter();
}
