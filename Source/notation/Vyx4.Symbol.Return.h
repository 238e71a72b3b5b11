// The Return (paragraph mark) of the voice line: it ends a line of the score and carries
// the options of its paragraph (justification, indent, paragraph gap, page break,
// vertical justification, section break, colour), which the score model reads when it
// breaks lines and pages. It draws a small return glyph, shown only while paragraph marks
// are displayed.
#pragma once

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <QString>

#include <memory>

struct TrecVyx4SymbolReturnPrivateOptions
{
    bool bJustifyHorz = false;     // the paragraph's lines are stretched to the full width
    float IndentValue = 0.0f;      // the paragraph's indent
    float ParagraphGapCoef = 1.0f; // a factor on the gap after the paragraph
    bool bPageBreak = false;       // a new page begins after the mark
    bool bJustifyVert = false;     // with bPageBreak: the page's lines fill its height
    bool bNewSection = false;      // a new section begins after the mark
    bool bForceColor = false;      // Color applies
    TGPColor Color = 0xFF000000u;

    void SetToDefault() { *this = TrecVyx4SymbolReturnPrivateOptions(); }
    bool IndentValueIsLocked() const;

    bool IsDefault_bJustifyHorz() const { return !bJustifyHorz; }
    bool IsDefault_IndentValue() const { return !IndentValueIsLocked(); }
    bool IsDefault_ParagraphGapCoef() const;
    bool IsDefault_bPageBreak() const { return !bPageBreak; }
    bool IsDefault_bJustifyVert() const { return !bJustifyVert; }
    bool IsDefault_bNewSection() const { return !bNewSection; }
    bool IsDefault_Color() const { return !bForceColor; }
    bool IsDefault_Color_Only() const { return !bForceColor; }
    bool IsDefault_bNewSection_Color() const { return IsDefault_bNewSection() && IsDefault_Color(); }
    bool IsDefault_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_bJustifyVert() && IsDefault_bNewSection_Color();
    }
    bool IsDefault_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_bPageBreak() && IsDefault_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_ParagraphGapCoef() && IsDefault_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_IndentValue() && IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_All() const
    {
        return IsDefault_bJustifyHorz() && IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }

    // The options up to the last one that is not default, in parentheses; empty when all
    // are default. The colour is written only together with bForceColor.
    QString ToABCText() const;

    friend bool operator==(const TrecVyx4SymbolReturnPrivateOptions &,
                           const TrecVyx4SymbolReturnPrivateOptions &) = default;
};

struct TrecVyx4SymbolReturn
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TrecVyx4SymbolControlOptions ControlOptions;
    TrecVyx4SymbolReturnPrivateOptions PrivateOptions;

    void SetToDefault() { *this = TrecVyx4SymbolReturn(); }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // Measured and built on the current graphics.
    void GetBounds(TGPRectF &ABounds) const;
    void GetPathes(TVyx4SymbolPathItems &APathes) const;
    // "$" and the options; with bWithBlank between two blanks.
    QString ToABCText(bool bWithBlank = false) const;

    friend bool operator==(const TrecVyx4SymbolReturn &, const TrecVyx4SymbolReturn &) = default;
};

class TVyx4SymbolReturn : public TVyx4SymbolBasicKind<TrecVyx4SymbolReturn, sbstReturn>
{
public:
    TVyx4SymbolReturn() = default;

    // Through which the score model reads and the editing commands change the options.
    TrecVyx4SymbolReturnPrivateOptions *GetPrivateOptionsPtr() { return &SymbolRec.PrivateOptions; }
    bool IsNewSection() const { return SymbolRec.PrivateOptions.bNewSection; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { SymbolRec.GetBounds(ABounds); }
    void BuildElements() override;
};

using TVyx4SymbolReturnPtr = std::unique_ptr<TVyx4SymbolReturn>;

// A Return of the record; not yet updated.
TVyx4SymbolReturnPtr SymbolReturn_Create(const TrecVyx4SymbolReturn &ARec);

// The return glyph (the larger section glyph for a new section), placed by its reference
// point at the origin; nil with bOnlyCalc.
IGPGraphicsPath CreatePath_Return(const IGPGraphics &g, const TrecVyx4SymbolReturn &ARec, TGPRectF &ABounds,
                                  bool bOnlyCalc);
