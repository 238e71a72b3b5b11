// The attached text of the ".Attachments" section: one inline text in the element
// notation hung on a basic symbol (a word, a chord name, a bar number, a tempo or key
// change, a part name, a line, a box, a long-rest bar, a voice change ...). It is laid
// out like a text symbol, centred on its attachment point, then scaled, mirrored,
// slanted or rotated by its own transform. What kind of mark it is follows only from its
// text: the kind tests read the text and look at its elements.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.TextElement.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

struct TrecVyx4SymbolAttachText
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TVyx4FontUsage FontUsage = fuAttachText1;
    TVyx4CharArray2 Text_ABC{}; // element notation, escapes kept
    TrecVyx4SymbolTransform2 Transform;
    TVyx4AttachmentsOcupyTypes Ocupy = 0;
    TGPColor Color = 0xFF000000; // used when bAutoColor is false
    bool bAutoColor = true;      // the page's foreground colour
    bool bHide = false;

    // Colour: the page's normal-mode foreground colour.
    void SetToDefault();
    TGPColor GetColor() const;

    QString GetABCText() const { return CharArray2_ToString(Text_ABC); }
    // Stored as given, cut to the longest beginning whose written form fits the 1000
    // characters (DataToText_ItemTextKept), so that writing the item and reading it
    // again keeps the same text.
    void SetABCText(const QString &AText);
    void SetABCTextFromEscapedText(const QString &AEscapedText) { SetABCText(AEscapedText); }
    // A plain text, escaped first.
    void SetABCTextFromRealText(const QString &AText) { SetABCText(ABC_EscapeText(AText)); }

    // Each starts from the defaults.
    void InitializeToNormalText(const QString &AText, TVyx4FontUsage AFontUsage, TVyx4AttachmentsOcupyTypes AOcupy);
    // At least two digits.
    void InitializeToBarNumber(int32_t ABarNumber, int32_t AFrameType, TVyx4AttachmentsOcupyTypes AOcupy);
    void InitializeToRightGrace(const TVyx4Pitches &APitches, TVyx4AttachmentsOcupyTypes AOcupy);

    // The text becomes one coded element.
    void SetABCTextToArc(float ALength, int32_t AStyle);
    void SetABCTextToGeneralLine(TVyx4GeneralLineType AType, bool bVert, float ALength, const QString &AText,
                                 TVyx4FangZiTextPos ATextPos);
    // The four-value form only with a text.
    static QString GetABCTextOfGeneralLine(TVyx4GeneralLineType AType, bool bVert, float ALength, const QString &AText,
                                           TVyx4FangZiTextPos ATextPos);
    void SetABCTextToInsideMeasure(int32_t AType, float ALength, const QString &AText);
    void SetABCTextToRectangle(const TGPSizeF &ASize, bool AbDashed, bool AbFilled);
    void SetABCTextToScatterText(float ALength, const QStringList &AStrings);
    void SetABCTextToSolidLine(bool bVert, float ALength);
    void SetABCTextToWaveLine(bool bVert, float ALength);

    // The values of a "Text" item: "font usage, text, {transform}, [sides], colour,
    // auto colour, hidden". The text is written so that it reads back as one value and
    // no comment starts inside it (see DataToText_ItemText).
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }

    // Nothing drawn for the text in fuDefault.
    bool PathIsEmpty() const;
    // Every element a normal text; also true when the text does not read.
    bool IsNormalTextOnly() const;
    // A single rectangle or ellipse element that is not filled: drawn as an outline
    // 0.1 normal digit widths wide, dashed as the element says.
    bool IsStroke(float &APenWidth, bool &AbDashed) const;

    // The text centred on the origin (its middle line through it), after the transform.
    void GetBounds(TGPRectF &ABounds) const;
    void GetPathes(TVyx4SymbolPathItems &AItems, TGPRectF &ABounds) const;
    // The same from the elements of this record's text, read beforehand.
    void GetBounds(const TVyx4TextElementArray &AElements, TGPRectF &ABounds) const;
    void GetPathes(const TVyx4TextElementArray &AElements, TVyx4SymbolPathItems &AItems, TGPRectF &ABounds) const;
    static bool IsStroke(const TVyx4TextElementArray &AElements, float &APenWidth, bool &AbDashed);
};

class TVyx4SymbolAttachText : public TVyx4SymbolStyledKind<TrecVyx4SymbolAttachText, sbstAttachText>
{
public:
    TVyx4SymbolAttachText() = default;

    QString ABCText() const { return SymbolRec.GetABCText(); }
    TVyx4AttachmentsOcupyTypes Ocupy() const override { return SymbolRec.Ocupy; }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    TGPColor GetRecordColor() const override { return SymbolRec.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }

    // ---- kind tests: each reads the text; unless said otherwise exactly one element of
    // the kind. The values are reset when the answer is false.
    bool IsArc(float &ALength, int32_t &AStyle) const;
    bool IsBarNumber(QString &AText, int32_t &AFrameType) const;
    bool IsChordName(QString &AText) const;
    bool IsChord_SingleNote(TrecVyx4Pitch &APitch, TVyx4NoteSubStyle &ASubStyle) const;
    bool IsEllipse(TGPSizeF &ASize, bool &AbDashed, bool &AbFilled) const;
    // A normal text "O:" and an integer -24..24; 999 when false.
    bool IsExtraTranspose(int32_t &AExtraTranspose) const;
    // bVert: the drawn bounds are portrait.
    bool IsGeneralLine(TVyx4GeneralLineType &AType, bool &AbVert, float &ALength, QString &AText,
                       TVyx4FangZiTextPos &ATextPos);
    bool IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const;
    // The first key-and-meters element with a valid key, at any position.
    bool IsKeyChange(TrecVyx4KeySignature &ANewKeySignature) const;
    // That key, and the meters of the first key-and-meters element with valid meters.
    bool IsKeyAndMeters(TrecVyx4KeyAndMeters &AKeyAndMeters) const;
    // Any line-like kind; bVert is the portrait test of the bounds.
    bool IsLineSymbol(bool &AbVert);
    bool IsLongRest(int32_t &ARestCount) const;
    bool IsNormalText(QString &AText) const;
    bool IsNoteWithCircle(QString &AText) const;
    // Font usage fuPartName and one normal text.
    bool IsPartName(QString &APartName) const;
    bool IsPureNote(TrecVyx4MusicPureNote &APureNote) const;
    bool IsRectangle(TGPSizeF &ASize, bool &AbDashed, bool &AbSolid) const;
    bool IsRightGrace() const;
    // ALength: the width of the bounds.
    bool IsScatterText(float &ALength, QStringList &AStrings);
    bool IsSolidLine(bool &AbVert, float &ALength);
    bool IsWaveLine(bool &AbVert, float &ALength);
    bool IsTaoDi() const { return false; }
    bool IsTempo(int32_t &ATempo, TVyx4TempoIsType &ATempoIsType) const;
    // A normal text "V:" and an integer 1..128: a change of the main melody to voice
    // (integer - 1); otherwise AVoice is invalid.
    bool IsVoice(TrecVyx5Voice &AVoice) const;

    // Height exceeds width by more than 0.01.
    bool BoundsArePortrait();

    // A text read as words: plain text, keys and meters, tempo marks, chord names and bar
    // numbers, with blanks and gaps between them. Such a mark must stay readable beside
    // the music; lines, boxes, figures and small notes are drawn over it on purpose.
    bool IsWords() const;

    // Asks for the memory the kind tests read first (the text and the elements last read
    // from it) without waiting for it: a pass over many texts asks a few texts ahead, so
    // that their reads overlap instead of following one another.
    void PrefetchElements() const;

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;

private:
    // The elements of the record's text. The text is read again only when it differs
    // from the one last read: the kind tests ask many times per compile, and the record
    // is open to change from outside, so the text itself is the key.
    const TVyx4TextElementArray &Elements() const;
    // The one element of the text, or nullptr.
    const TRecVyx4TextElement *SingleElement() const;

    mutable QString FElementsText;
    mutable TVyx4TextElementArray FElements;
    mutable bool FElementsRead = false;
};

using TVyx4SymbolAttachTextPtr = std::unique_ptr<TVyx4SymbolAttachText>;

// An attached text of the record (not yet updated).
TVyx4SymbolAttachTextPtr SymbolAttachText_CreateFromRec(const TrecVyx4SymbolAttachText &ARec);
