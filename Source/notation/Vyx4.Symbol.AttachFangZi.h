// The attached volta and line of the ".Attachments" section: spans a stretch of basic
// symbols and is drawn above them as a volta bracket with text (placed by the user
// rather than by a barline) or as one of four lines (the repeat-without-count sign, a
// dashed, a solid or a wave line).
//
// This unit also holds the builders of the line-like marks that texts and attached lines
// draw: solid, dashed and dotted lines with optional arrow heads, wave lines with
// optional heads, bracket lines with hooks and an inline text, the repeat-without-count
// sign, a horizontal curly brace, and the rectangle, ellipse and arc shapes of text
// elements. Each builder gives one path to fill and its bounds (millimetres, y down);
// with bOnlyCalc only the bounds. ADigitSize (W x H) sizes every mark; p is the left top
// of the bounds and L the length. The line thickness is 0.07 H throughout.
#pragma once

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.FangZi.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <memory>

enum TVyx4AttachFangZiType : uint8_t { afztFangZi, afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine };
constexpr int32_t Vyx4AttachFangZiTypeCount = 5;

struct TrecVyx4SymbolAttachFangZi
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TVyx4AttachFangZiType FangZiType = afztFangZi;
    TVyx4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length = 30.0f; // mm
    TVyx4CharArray1 Text_ABC = CharArray1_FromString(QStringLiteral("1.")); // escapes resolved when drawn
    bool bOcupy = false;      // reserves room above and below for layout
    bool bAutoAlign = false;  // the score model aligns it

    void SetToDefault(TVyx4AttachFangZiType AFangZiType, TVyx4LineSymbolContinueStyle AContinueStyle,
                      bool AbAutoAlign);
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsFangZiType() const { return FangZiType == afztFangZi; }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    QString GetText() const { return CharArray1_ToString(Text_ABC); }
    // The verse numbers of the whole text.
    TVyx4VerseArray GetVerseArray() const { return TrecVyx4SymbolFangZi::GetVerseArrayFromRealText(GetText()); }
    // The values of the ".Attachments" item: "kind, length, text, occupy, auto-align".
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }

    friend bool operator==(const TrecVyx4SymbolAttachFangZi &, const TrecVyx4SymbolAttachFangZi &) = default;
};

class TVyx4SymbolAttachFangZi : public TVyx4SymbolKind<TrecVyx4SymbolAttachFangZi, sbstAttachFangZi>
{
public:
    TVyx4SymbolAttachFangZi() = default;

    float Length() const { return SymbolRec.Length; }
    // Does not ask for a rebuild: the score model sets it before the first update.
    void SetLength(float AValue) { SymbolRec.Length = AValue; }
    TVyx4AttachmentsOcupyTypes Ocupy() const override
    {
        return SymbolRec.bOcupy ? TVyx4AttachmentsOcupyTypes(OcupySet(atotUp) | OcupySet(atotDown)) : 0;
    }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.bOcupy = AValue != 0; }
    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    void SetAutoAlign(bool AValue) { SymbolRec.bAutoAlign = AValue; }
    QString Text() const { return SymbolRec.GetText(); }
    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    bool IsFangZiType() const { return SymbolRec.IsFangZiType(); }
    TVyx4VerseArray GetVerseArray() const { return SymbolRec.GetVerseArray(); }

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = FBounds; }
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }

private:
    TGPRectF FBounds{0.0f, 0.0f, 0.0f, 0.0f};
};

using TVyx4SymbolAttachFangZiPtr = std::unique_ptr<TVyx4SymbolAttachFangZi>;

// ---------------------------------------------------------------------------------
// Line and shape builders

enum TVyx4GeneralLineType : uint8_t {
    gltSolidLine,
    gltDashedLine,
    gltDottedLine,
    gltWaveline,
    gltSolidLine_Arrow,
    gltDashedLine_Arrow,
    gltWaveline_Arrow,
    gltSolidLine_Arrow_SingleSide,
    gltWaveline_tr,
    gltWaveline_Circle,
    gltDashedFangZi_Full,
    gltDashedFangZi_Left,
    gltDashedFangZi_Right,
    gltSolidFangZi_Full,
    gltSolidFangZi_Left,
    gltSolidFangZi_Right,
    gltRepeatNoCount,
    gltDaKuoHao,
};
constexpr int32_t Vyx4GeneralLineTypeCount = 18;

// Where a bracket line's text stands: at its start, a quarter, half or three quarters
// along, or at its end.
enum TVyx4FangZiTextPos : uint8_t { fztpStart, fztpLeft, fztpMiddle, fztpRight, fztpEnd };
constexpr int32_t Vyx4FangZiTextPosCount = 5;

// A bar 0.07 H thick (vertical: 0.1 W wide), or with arrow heads: double-sided (a head
// 10 thicknesses long and 5 high at the end) or single-sided (one barb rising at the
// end). Arrows are horizontal only.
void CreatePath_SolidLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bVert, IGPGraphicsPath &APath,
                          bool bOnlyCalc, TGPRectF &ABounds, bool bSingleSide, bool bArrow, float L);
// Dashes 0.6 W long, a full dash at both ends, the gaps (nominally 0.42 W) stretched to
// fit; with an arrow head at the end.
void CreatePath_DashedLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bArrow, IGPGraphicsPath &APath,
                           bool bOnlyCalc, TGPRectF &ABounds, float L);
// Dots 0.14 H across about every half digit width, a dot at both ends.
void CreatePath_DottedLine(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds, IGPGraphicsPath &APath,
                           bool bOnlyCalc, float L);
// Whole wave glyphs side by side, stretched to fill L exactly, their top at p.y.
void CreatePath_WaveSegments(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds,
                             IGPGraphicsPath &APath, bool bOnlyCalc, float L);
// A wave with an optional head (the trill glyph or a ring) and arrow; vertical turns it
// to run downwards inside its bounds.
void CreatePath_WaveLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bVert, IGPGraphicsPath &APath,
                         bool bOnlyCalc, TGPRectF &ABounds, bool bTrill, bool bRing, bool bArrow, float L);
// Two rings between two hooks.
void CreatePath_RepeatNoCount(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds,
                              IGPGraphicsPath &APath, bool bOnlyCalc, float L);
// A curly brace lying on its back, peak up, one digit height high.
void CreatePath_DaKuoHao(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds, IGPGraphicsPath &APath,
                         bool bOnlyCalc, float L);
// Bracket lines with an inline text (a text starting with "H:" keeps its room but is
// not drawn) and optional hooks down at the start and the end.
void CreatePath_SolidFangZi(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bStartHook, IGPGraphicsPath &APath,
                            bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos, const QString &AText,
                            bool bEndHook, float L);
void CreatePath_DashedFangZi(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bStartHook,
                             IGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos,
                             const QString &AText, bool bEndHook, float L);
// One of the general line types; nothing (empty path and bounds) for other values.
void CreatePath_GeneralLine(const TGPSizeF &ADigitSize, const TGPPointF &p, int32_t ALineType, IGPGraphicsPath &APath,
                            bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos, const QString &AText,
                            bool bEndHook, bool bStartHook, bool bVert, float L);
// Nothing for a width or height of 0 or less.
void CreatePath_Rectangle(const TGPPointF &p, const TGPSizeF &ASize, IGPGraphicsPath &APath, bool bOnlyCalc,
                          TGPRectF &ABounds);
void CreatePath_Ellipse(const TGPPointF &p, const TGPSizeF &ASize, IGPGraphicsPath &APath, bool bOnlyCalc,
                        TGPRectF &ABounds);
// A filled whole arc of length L: types 0 to 4 elliptic without end mark, with arrow,
// dot, arrow and dot, bar; 5 to 9 flat likewise (other values as 0). Nothing for L <= 0.
void CreatePath_ArcElement(const TGPPointF &p, int32_t AArcType, TGPRectF &ABounds, IGPGraphicsPath &APath, float L);
