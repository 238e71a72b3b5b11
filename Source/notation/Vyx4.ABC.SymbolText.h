// The text token of the voice section and the inline element notation it shares with
// attached texts and title items: the reader that splits a text into elements (plain
// words, blanks, and braced coded elements), the readers of the element codes, the
// checks made on key-and-meters and tempo texts, and the writers of coded elements.
//
// Grammar of a text (inside the quotes of a token, or a whole unquoted value):
//   text     element*
//   element  blank+ | "{" code-or-notation "}" | word
//   word     characters up to the next "{", blank or tab (escapes allowed)
//   code     "GAP:" "qyy:" "hyy:" "bny:" "wlv:" "wlh:" "slv:" "slh:" "glh:" "glv:" "rct:"
//            "els:" "arc:" "ims:" "cnn:" "nwc:" "sct:" (any case) followed by values, or a
//            bare key-and-meters list, pure note, tempo mark or "[chord]"
// A braced group whose content reads as none of these is a plain word, braces included.
// A text holding an escaped line feed "\n" is one element: a right-aligned multi-line
// text when it is wholly braced, else a plain text with line feeds.
#pragma once

#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.Symbol.TextElement.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TrecVyx4ABCParseInfo_TextElement
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TRecVyx4TextElement Element;

    void SetToInvalid();
};

// The header is pitText once a text was read; its range covers the quotes (of a quoted
// text) and trailing control options.
struct TrecVyx4ABCParseInfo_Text final : TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4SymbolText Value;
    std::vector<TrecVyx4ABCParseInfo_TextElement> ElementArrayWithParseInfo;

    TrecVyx4ABCParseInfo_Text() { SetToInvalid(); }
    void SetToInvalid();
    bool IsValid() const { return Header.aType != pitInvalid; }
    void AddElement(const TrecVyx4ABCParseInfo_TextElement &AElement);
    void AddElement(TrecVyx4ABCParseInfo_TextElement &&AElement);
    TVyx4TextElementArray GetElementArray() const;
    // True when every element read is a plain word (so also for a text without elements).
    bool IsNormalTextOnly() const;
    // A text naming a key ("1=") or a meter ("/") must hold a key-and-meters element with
    // that key or a meter.
    bool CheckForKeyAndMeters() const;
    // A text with "j"/"J" and "=" must hold a tempo element.
    bool CheckForTempo() const;
};

// Reads a text at the range start: quoted (the token form, optionally followed at once
// by control options) or the whole range unquoted. AEnd is the last character used. A
// quoted text may be empty ("").
bool ABC_ParseText(const QString &AText, const TQvRange &ARange, bool bQuoted, TrecVyx4ABCParseInfo_Text &AInfo,
                   int32_t &AEnd);
// The elements of a whole text read as an unquoted text, as ABC_ParseText gives them,
// without its parse records (the symbols read their texts this way on every compile);
// none when the text does not read.
TVyx4TextElementArray ABC_ParseTextElements(const QString &AText);
// Whether any element of a whole text may be a key or meter change, a tempo, a voice or a
// transposition: false only when none can be, judged from the characters alone so that
// the elements need not be read. Kept beside the element readers because it follows what
// they accept.
bool ABC_TextMayChangePlay(const QString &AText);
// One element at the range start; the range runs to the end of the text being split.
bool ABC_ParseTextElement(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_TextElement &AInfo,
                          int32_t &AEnd);

// Readers of the element codes: each takes the braced content (without the braces),
// starting at the code, and fills the element's fields of its kind. A reader that fails
// leaves the element invalid.
bool ABC_ScanTextElement_Gap(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                             int32_t &AEnd);
bool ABC_ScanTextElement_BarNumber(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd);
bool ABC_ScanTextElement_WaveLine(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                  int32_t &AEnd);
bool ABC_ScanTextElement_SolidLine(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd);
bool ABC_ScanTextElement_GeneralLine(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                     int32_t &AEnd);
bool ABC_ScanTextElement_Rectangle(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd);
bool ABC_ScanTextElement_Ellipse(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                 int32_t &AEnd);
bool ABC_ScanTextElement_Arc(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                             int32_t &AEnd);
bool ABC_ScanTextElement_InsideMeasure(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                       int32_t &AEnd);
bool ABC_ScanTextElement_ChordName(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd);
bool ABC_ScanTextElement_NoteWithCircle(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                        int32_t &AEnd);
bool ABC_ScanTextElement_ScatterText(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                     int32_t &AEnd);

// Texts the program writes for coded elements.
QString ABC_TextElementText_WaveLine(bool bVert, float ALength);
QString ABC_TextElementText_SolidLine(bool bVert, float ALength);
QString ABC_TextElementText_GeneralLine(bool bVert, int32_t AType, float ALength);
QString ABC_TextElementText_GeneralLine(bool bVert, int32_t AType, float ALength, const QString &AText,
                                        int32_t ATextPos);
QString ABC_TextElementText_Rectangle(float AWidth, float AHeight, bool bDashed, bool bFilled);
QString ABC_TextElementText_Arc(float ALength, int32_t AStyle);
QString ABC_TextElementText_InsideMeasure(int32_t AType, float ALength, const QString &AText);
QString ABC_TextElementText_ScatterText(float AWidth, const QStringList &ALines);
QString ABC_TextElementText_RightGrace(const TVyx4Pitches &APitches);

// The first valid key, the first valid meter and the first tempo of a whole text read as
// an unquoted text, each on its own (the title block and texts tell the score model with
// them where a song starts and with what). Nothing read leaves the part invalid; a text
// that does not read leaves all of it invalid.
void ABC_GetMeterAndKeyAndTempoFromText(const QString &AText, TrecVyx5MeterAndKeyAndTempo &AResult);
