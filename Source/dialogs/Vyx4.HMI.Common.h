// What every dialog shares beyond its frame: the form set-up, the check of numeric
// fields, pixels to millimetres, and the painters that draw a symbol or a path into a
// dialog's picture box. A painter leaves the process-wide drawing switches it touches
// (the marking colours of the view, the document's automatic beaming, the lyric
// underline switch) as it found them, also when the symbol throws.
#pragma once

#include "platform/gp/GpFont.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"

#include "core/Vyx4.Basic.Common.Fonts.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class KvPictureBox;
class QDialog;
class QImage;
class QLineEdit;
class QWidget;
class TVyx4Symbol;
class TVyx4SymbolAttachBranch;
struct TrecVyx4SymbolAttachBranch;
struct TrecVyx4SymbolAttachExtend;
struct TrecVyx4SymbolAttachText;
struct TrecVyx4SymbolLyric;

class TVyx4HMICommon
{
public:
    // Dialog border, centred on the parent, the dialog font, key preview.
    static void GeneralSetupForCreatingModalForm(QDialog *AForm);
    // False at the first enabled edit whose text is no number, or a number the score text
    // cannot hold; disabled edits are skipped. Shows no message.
    static bool CheckAllLabledEditsOfForm(const QWidget *AForm, std::initializer_list<QLineEdit *> AEdits);
    // Dialogs are laid out at 96 pixels per inch, and their pictures drawn at it.
    static constexpr float FormPixelsPerInch = 96.0f;
    static float Pixel2mm(int Length_Pixel);
    // One character of the music font's usage drawn into the picture with its glyph's
    // left-top at APt_LT (pixels), scaled by AScale, in AColor, inside a faint blue box;
    // ABounds its device rectangle. With bOnlyCalc only ABounds.
    static void DrawFontCharToBmp(TVyx4FontUsage AFontUsage, QImage *ABitmap, QChar AChar, const TGPPointF &APt_LT,
                                  TGPColor AColor, float AScale, TGPRectF &ABounds, bool bOnlyCalc);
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

// Symbols measure their glyphs on the current destination graphics. Before the score
// view has set one (a dialog opened on no document, a test, the picture tool) a preview
// measures on a millimetre graphics of its own; what was current comes back after.
class TKvPreviewMeasuringGraphics
{
public:
    TKvPreviewMeasuringGraphics();
    ~TKvPreviewMeasuringGraphics();
    TKvPreviewMeasuringGraphics(const TKvPreviewMeasuringGraphics &) = delete;
    TKvPreviewMeasuringGraphics &operator=(const TKvPreviewMeasuringGraphics &) = delete;

private:
    IGPGraphics FNow;
    IGPGraphics FOld;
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

// One title-block line (item AItemIndex, a TVyx4SectionTitleItemType) holding AText, laid
// out alone, drawn as HMI_DrawPathToImage does. Nothing for a blank text (no character
// above a space) or an index outside the items.
void HMI_DrawTitleItemToImage(QImage *AImage, int AItemIndex, const QString &AText, bool bFit, bool bDrawFrame,
                              TGPColor AColor, float AFitFactor);
// The preview of a title item in a dialog: the box cleared to white, then AText drawn as the
// item, fitted at 0.9 in opaque black with the item's frame (nothing for a blank text).
void HMI_ShowTitleItemPreview(KvPictureBox *ABox, int AItemIndex, const QString &AText);

// ---- score snippets: a short score text laid out alone as a temporary branch symbol

// The branch of the two texts (cut to 1000 characters) at the scale, in AColor, forced to
// ASubStyle when bForceSubStyle; nullptr without a voice text or when it cannot be built.
std::unique_ptr<TVyx4SymbolAttachBranch> HMI_CreateSnippetBranch(const QString &AVoiceText,
                                                                 const QString &ALyricsText, bool bForceSubStyle,
                                                                 TVyx4NoteSubStyle ASubStyle, TGPColor AColor,
                                                                 float AScale);
// The snippet with the left-top of its bounds at APt_LT (world units); AWorldRect its
// bounds there, APos its position. True when a symbol was built.
bool HMI_DrawScoreSnippetAtLT(const QString &AVoiceText, const QString &ALyricsText, bool bForceSubStyle,
                              TVyx4NoteSubStyle ASubStyle, float AScale, const IGPGraphics &AGraphics,
                              const TGPPointF &APt_LT, TGPColor AColor, TGPRectF &AWorldRect, TGPPointF &APos,
                              bool bOnlyCalc);
// The snippet with its reference point (its position) at ARefPt; true only when drawn.
bool HMI_DrawScoreSnippetAtRefPt(const QString &AVoiceText, const QString &ALyricsText, bool bForceSubStyle,
                                 TVyx4NoteSubStyle ASubStyle, float AScale, const IGPGraphics &AGraphics,
                                 const TGPPointF &ARefPt, TGPColor AColor, TGPRectF &AWorldRect, bool bOnlyCalc);
// The same for a given branch record (nothing for an empty voice text).
bool HMI_DrawBranchRecordAtLT(const TrecVyx4SymbolAttachBranch &ABranchRec, const IGPGraphics &AGraphics,
                              const TGPPointF &APt_LT, TGPColor AColor, TGPRectF &AWorldRect, bool bOnlyCalc);
// The snippet (or a branch record) placed by a device point of the picture (pixels):
// its left-top there, centred on it, or its left edge at its x and centred on its y.
// ARect is the device rectangle; true when a symbol was built.
enum TKvSnippetPlacement : uint8_t { kspLeftTop, kspCentered, kspAtLeft };
bool HMI_DrawScoreSnippetOnImage(QImage *AImage, TKvSnippetPlacement APlacement, const TGPPointF &ADevicePt,
                                 const QString &AVoiceText, const QString &ALyricsText, bool bForceSubStyle,
                                 TVyx4NoteSubStyle ASubStyle, float AScale, TGPColor AColor, TGPRectF &ARect,
                                 bool bOnlyCalc);
bool HMI_DrawBranchRecordOnImage(QImage *AImage, TKvSnippetPlacement APlacement, const TGPPointF &ADevicePt,
                                 const TrecVyx4SymbolAttachBranch &ABranchRec, TGPColor AColor, TGPRectF &ARect,
                                 bool bOnlyCalc);
// The snippet on white in opaque black: left edge at x 5 when bLeftAlign, else centred;
// vertically centred.
void HMI_DrawScoreSnippetToImage(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                 bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle, bool bLeftAlign, float AScale);
// The snippet on white in opaque black with its reference point at the device point, scale 1.
void HMI_DrawScoreSnippetToImageAtPoint(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                        bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle, const TGPPointF &ADevicePt,
                                        TGPRectF &ARect, bool bOnlyCalc);
// The snippet (reference point at the device point, scale 1) with one more symbol placed
// at the snippet's basic symbol ABasicIndex, moved by AOffsetCoef (digit widths and
// heights) and drawn at AZoom; ARect unites both. The symbol keeps its colour.
void HMI_DrawScoreSnippetWithSymbolToImage(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                           bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle,
                                           const TGPPointF &ADevicePt, TVyx4Symbol *ASymbol, int ABasicIndex,
                                           const TGPPointF &AOffsetCoef, const TGPPointF &AZoom, TGPRectF &ARect,
                                           bool bOnlyCalc);
// The same, the whole centred in the picture.
void HMI_DrawScoreSnippetWithSymbolToImage_Centered(QImage *AImage, const QString &AVoiceText,
                                                    const QString &ALyricsText, bool bForceSubStyle,
                                                    TVyx4NoteSubStyle ASubStyle, TVyx4Symbol *ASymbol,
                                                    int ABasicIndex, const TGPPointF &AOffsetCoef,
                                                    const TGPPointF &AZoom, TGPRectF &ARect, bool bOnlyCalc);
// The snippet scaled to fit the picture at 0.9 and centred, in opaque black on white.
void HMI_DrawScoreSnippetToImage_Fit(QImage *AImage, const QString &AVoiceText, const QString &ALyricsText,
                                     bool bForceSubStyle, TVyx4NoteSubStyle ASubStyle);
// A branch record on white, in opaque black: left edge at x 0 when bLeftAlign, else centred;
// vertically centred.
void HMI_DrawBranchRecordToImage(QImage *AImage, const TrecVyx4SymbolAttachBranch &ABranchRec, bool bLeftAlign);

// A text in the font with its left-top at the device point; ARect its device rectangle.
// With bOnlyCalc only ARect.
void HMI_DrawTextAtLT(QImage *AImage, const plat::gp::IGPFont &AFont, const QString &AText, const TGPPointF &ADevicePt,
                      TGPColor AColor, TGPRectF &ARect, bool bOnlyCalc);

// ---- attachment and lyric previews, drawn into a picture at a device point (pixels)
//
// The attachment stands at the anchor ADevicePt, moved by AOffsetCoef (digit widths and
// heights) when bWithOffset; ARect is its device rectangle. With bGuides the anchor's
// cross, the basic symbol and its neighbours AOthers in grey (laid out without automatic
// beaming), the line from anchor to attachment and a red frame are drawn too. With
// bOnlyCalc only ARect is computed. The basic symbol and AOthers keep their colour,
// highlight and position.
void HMI_DrawAttachTextPreview(QImage *AImage, const TrecVyx4SymbolAttachText &ASymbolRec, bool bWithOffset,
                               const TGPPointF &ADevicePt, const TGPPointF &AOffsetCoef, TVyx4Symbol *ABasicSymbol,
                               const std::vector<TVyx4Symbol *> &AOthers, TGPRectF &ARect, bool bGuides, float AZoom,
                               bool bOnlyCalc);
void HMI_DrawAttachExtendPreview(QImage *AImage, const TrecVyx4SymbolAttachExtend &ASymbolRec, bool bWithOffset,
                                 const TGPPointF &ADevicePt, const TGPPointF &AOffsetCoef, TVyx4Symbol *ABasicSymbol,
                                 const std::vector<TVyx4Symbol *> &AOthers, TGPRectF &ARect, bool bGuides,
                                 float AZoom, bool bOnlyCalc);
// One lyric at the anchor, laid out with the underlines of its characters; with bGuides its
// note in grey half a digit height above, the anchor's cross and a red frame.
void HMI_DrawLyricPreview(QImage *AImage, const TrecVyx4SymbolLyric &ALyricRec, const TGPPointF &ADevicePt,
                          TVyx4Symbol *ABasicSymbol, TGPRectF &ARect, bool bGuides, float AZoom, bool bOnlyCalc);
