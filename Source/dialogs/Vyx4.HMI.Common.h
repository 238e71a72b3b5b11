// What every dialog shares beyond its frame: the form set-up, the check of numeric
// fields, pixels to millimetres, and the painters that draw a symbol or a path into a
// dialog's picture box. A painter leaves the process-wide drawing switches it touches
// (the marking colours of the view, the document's automatic beaming, the lyric
// underline switch) as it found them, also when the symbol throws.
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"

#include <initializer_list>

class QDialog;
class QImage;
class QLineEdit;
class QWidget;
class TVyx4Symbol;

class TVyx4HMICommon
{
public:
    // Dialog border, centred on the parent, the dialog font, key preview.
    static void GeneralSetupForCreatingModalForm(QDialog *AForm);
    // False at the first enabled edit whose text is no number; disabled edits are
    // skipped. Shows no message.
    static bool CheckAllLabledEditsOfForm(const QWidget *AForm, std::initializer_list<QLineEdit *> AEdits);
    // Dialogs are laid out at 96 pixels per inch, and their pictures drawn at it.
    static constexpr float FormPixelsPerInch = 96.0f;
    static float Pixel2mm(int Length_Pixel);
};

// Keeps the process-wide switches a preview changes for its own drawing, and puts them
// back when it ends (exceptions included): the view's marking colours, the document's
// automatic beaming and the lyric underline switch.
class TKvPreviewSwitchesGuard
{
public:
    TKvPreviewSwitchesGuard();
    ~TKvPreviewSwitchesGuard();
    TKvPreviewSwitchesGuard(const TKvPreviewSwitchesGuard &) = delete;
    TKvPreviewSwitchesGuard &operator=(const TKvPreviewSwitchesGuard &) = delete;

private:
    bool FShowAttachments;
    bool FShowPage;
    TGPColor FColorAttachments;
    TGPColor FColorPage;
    bool FAutoBeam;
    bool FLyricUnderlines;
};

// A graphics on the picture in millimetres at page scale 1, anti-aliased, at the form's
// pixels per inch. The picture must outlive it.
IGPGraphics HMI_GraphicsForImage(QImage &AImage);

// Symbol.Draw at the scale with the two marking backgrounds (attachments, page symbols)
// off for the call.
void HMI_DrawSymbolUnmarked(TVyx4Symbol &ASymbol, const IGPGraphics &AGraphics, const TGPPointF &AScale);

// The symbol centred in the picture (white behind it), fitted at AFitFactor when bFit;
// with bDrawFrame a red dashed frame round its bounds. Nothing without a picture or a
// symbol, or for empty bounds. The symbol keeps the position it was drawn at.
void HMI_DrawSymbolToImage(QImage *AImage, TVyx4Symbol *ASymbol, bool bFit, bool bDrawFrame, float AFitFactor);

// The path filled in AColor, centred as a symbol is (the caller's path is moved there).
void HMI_DrawPathToImage(QImage *AImage, GpPath *APath, const TGPRectF &APathBounds, bool bFit, bool bDrawFrame,
                         TGPColor AColor, float AFitFactor);
