// The text symbol: a short text written inline between the notes of the voice line
// (words, chord names, tempo marks, small notes, bar numbers, boxes, lines). Its whole
// content is one score-text string in the inline element notation; the string is read
// into text elements whenever the symbol is measured or drawn, and the elements are laid
// out left to right on one middle line. The same layout serves attached texts and the
// title block's coded texts.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Symbol.TextElement.h"

#include <QString>

#include <memory>

struct TrecVyx4SymbolText
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f; // kept with the record; the layout does not read it
    QString Text_ABC;   // inline element notation, without the surrounding quotes
    TVyx4FontUsage FontUsage = fuText;
    TrecVyx4SymbolControlOptions ControlOptions;

    void SetToDefault();
    void Initialize(const QString &AText);

    // The text's left-middle lies half a digit height above the origin, so a one-line text
    // sits centred on the digits of its line.
    void GetBounds(TGPRectF &ABounds) const;
    void GetPathes(TVyx4SymbolPathItems &AItems) const;

    // The token: the text in double quotes, then the control options when any differs from
    // its default; with bWithSpaces one blank on each side.
    QString ToABCText(bool bWithSpaces) const;
};

class TVyx4SymbolText : public TVyx4SymbolBasicKind<TrecVyx4SymbolText, sbstText>
{
public:
    TVyx4SymbolText() = default;

    const QString &Text() const { return SymbolRec.Text_ABC; }
    // The first key, meter and tempo the text gives (the parts it gives none of invalid).
    void GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const;

    // Whether the text's last ink is a number (a tempo mark, a bar number, a word ending in
    // a digit): beside the digit of a note it would read as one longer number.
    bool EndsWithNumber() const;

    // Reads the whole string as an unquoted text and lays its elements out with the
    // left-middle at the point; a string that does not read gives no path and an empty box.
    static IGPGraphicsPath CreatePath_Text_FromABCText(const QString &Text_ABC, const TGPPointF &Pt_LeftMiddle,
                                                       TVyx4FontUsage AFontUsage, TGPRectF &ABounds, bool bOnlyCalc);
    // The layout loop. Blanks and gaps only advance; every other element is built at the
    // running x on the middle line and the next one starts at its box's right edge. The
    // box covers the advances and the elements' boxes; a text of advances only is 0.1 mm
    // high on the middle line.
    static IGPGraphicsPath CreatePath_Text_FromElementArray(const TVyx4TextElementArray &AElements,
                                                            const TGPPointF &Pt_LeftMiddle, TVyx4FontUsage AFontUsage,
                                                            TGPRectF &ABounds, bool bOnlyCalc);
    // Empty when the string does not read.
    static TVyx4TextElementArray GetElementArray_FromABCText(const QString &Text_ABC);
    // "{bny:text,frame}"; the number form pads with zeros to at least AMinDigitCount digits.
    static QString GetABCText_BarNumber(const QString &strBarNumber, int32_t AFrameType);
    static QString GetABCText_BarNumber(int32_t intBarNumber, int32_t AFrameType, int32_t AMinDigitCount);
    static QString GetABCText_PureNote(const TrecVyx4MusicPureNote &APureNote);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
};

using TVyx4SymbolTextPtr = std::unique_ptr<TVyx4SymbolText>;

// A text symbol of the record (not yet updated).
TVyx4SymbolTextPtr SymbolText_CreateFromRec(const TrecVyx4SymbolText &ARec);

// One element built at the point (the running x on the middle line): its path (nil with
// bOnlyCalc or when it draws nothing) and box. Blanks and gaps give nothing here.
IGPGraphicsPath CreatePath_TextElement(const IGPGraphics &g, const TRecVyx4TextElement &AElement,
                                       const TGPPointF &Pt, TVyx4FontUsage AFontUsage, TGPRectF &ABounds,
                                       bool bOnlyCalc);
