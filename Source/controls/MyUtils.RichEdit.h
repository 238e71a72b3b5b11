// Routines over the score text editor's text control (a QPlainTextEdit): selections,
// scroll positions, the whole text and the look of stretches of text.
//
// Inside the control a line break is one character, so every position and range here
// counts it as one, like the score text does (CR). The text is read with the block
// separators turned into CR and every other character kept as it is: a no-break space
// or a line separator inside a line stays what it was.
#pragma once

#include "core/MyUtils.Range.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <cstdint>

class QPlainTextEdit;

// The system colours that the control shows as its own text and background colour.
constexpr TColor clRichEditWindow = 0xFF000005u;
constexpr TColor clRichEditWindowText = 0xFF000008u;

// The look of a stretch of text. Style: FontStyleBold, FontStyleItalic, FontStyleUnderline
// and FontStyleStrikeout combined; Color and BackColor are RGB colours (0x00BBGGRR) or
// the two system colours above.
struct TQvRichEditTextAttribute
{
    QString Name;
    int32_t Size = 0; // points
    TGPFontStyle Style = FontStyleRegular;
    TColor Color = clRichEditWindowText;
    TColor BackColor = clRichEditWindow;

    void Initialize(const QString &AName, int32_t ASize, TGPFontStyle AStyle, TColor AColor, TColor ABackColor)
    {
        Name = AName;
        Size = ASize;
        Style = AStyle;
        Color = AColor;
        BackColor = ABackColor;
    }
    friend bool operator==(const TQvRichEditTextAttribute &, const TQvRichEditTextAttribute &) = default;
};

// Which parts of an attribute are to be set.
struct TQvRichEditTextAttributeMask
{
    bool bName = false;
    bool bSize = false;
    bool bStyle = false;
    bool bColor = false;
    bool bBackColor = false;

    void Initialize(bool AName, bool ASize, bool AStyle, bool AColor, bool ABackColor)
    {
        bName = AName;
        bSize = ASize;
        bStyle = AStyle;
        bColor = AColor;
        bBackColor = ABackColor;
    }
    static TQvRichEditTextAttributeMask All()
    {
        TQvRichEditTextAttributeMask m;
        m.Initialize(true, true, true, true, true);
        return m;
    }
};

// Which parts of a read attribute are the same over the whole range.
enum : uint32_t {
    rtcBold = 1,
    rtcColor = 2,
    rtcFace = 4,
    rtcItalic = 8,
    rtcSize = 16,
    rtcStrikeOut = 32,
    rtcUnderline = 64,
    rtcProtected = 128,
    rtcAll = 255,
};
using TQvRichEditTextConsistency = uint32_t;

struct TQvRichEditViewState
{
    TQvRange Selection = TQvRange::Invalid();
    int32_t FirstVisibleLine = 0;
    int32_t HorzScrollPos = 0;
    int32_t VertScrollPos = 0;
};

struct TQvRichEditScrollInfo
{
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Page = 0;
    int32_t Pos = 0;
};

// --- selections and text
TQvRange RichEdit_GetSelection(const QPlainTextEdit *ARichEdit);
// An empty range places the caret; the range is clamped to the text.
void RichEdit_SetSelection(QPlainTextEdit *ARichEdit, const TQvRange &ARange);
void RichEdit_CollapseSelection(QPlainTextEdit *ARichEdit);
// CR LF, CR and LF of the text each become one line break of the control.
void RichEdit_SetSelText(QPlainTextEdit *ARichEdit, const QString &AText);
// The text as the control holds it: CR LF, CR and LF each one paragraph separator.
QString RichEdit_ControlText(const QString &AText);
void RichEdit_ReplaceRangeText(QPlainTextEdit *ARichEdit, const TQvRange &ARange, const QString &AText);
QString RichEdit_GetSelText(const QPlainTextEdit *ARichEdit);
QString RichEdit_GetText(const QPlainTextEdit *ARichEdit);
void RichEdit_SetText(QPlainTextEdit *ARichEdit, const QString &AText);

// --- lines
// One range per line: its characters and its break (the last line counts one more too).
TArrayOfTQvRange RichEdit_GetLineRangeArray(const QPlainTextEdit *ARichEdit);
int32_t RichEdit_GetLineIndexFromCharIndex(const QPlainTextEdit *ARichEdit, int32_t ACharIndex);
int32_t RichEdit_GetLineIndexFromCharIndex(const TArrayOfTQvRange &ALines, int32_t ACharIndex);
// From the line of the selection start to the line of its last character (start and end
// index): a caret at a line start gives an empty range.
TQvRange RichEdit_GetSelectedLineRange(const QPlainTextEdit *ARichEdit);

// --- redrawing and scrolling
void RichEdit_DisableRedraw(QPlainTextEdit *ARichEdit);
void RichEdit_EnableRedraw(QPlainTextEdit *ARichEdit);
TQvRichEditScrollInfo RichEdit_GetHorzScrollInfo(const QPlainTextEdit *ARichEdit);
TQvRichEditScrollInfo RichEdit_GetVertScrollInfo(const QPlainTextEdit *ARichEdit);
void RichEdit_SetHorzScrollPos(QPlainTextEdit *ARichEdit, int32_t APos);
void RichEdit_SetVertScrollPos(QPlainTextEdit *ARichEdit, int32_t APos);
int32_t RichEdit_GetFirstVisibleLine(const QPlainTextEdit *ARichEdit);
TQvRichEditViewState RichEdit_SaveViewState(const QPlainTextEdit *ARichEdit);
// Selection and both scroll positions (the first visible line follows from them).
void RichEdit_RestoreViewState(QPlainTextEdit *ARichEdit, const TQvRichEditViewState &AState);

// --- the look of text
// A range's look is what the characters show: their own format with the formats that
// the control's highlighter lays over them. The default look is the control's font and
// colours.
void RichEdit_SetTextAttribute(QPlainTextEdit *ARichEdit, const TQvRange &ARange,
                               const TQvRichEditTextAttribute &AAttribute, const TQvRichEditTextAttributeMask &AMask);
void RichEdit_SetTextAttribute(QPlainTextEdit *ARichEdit, const TQvRichEditTextAttribute &AAttribute,
                               const TQvRichEditTextAttributeMask &AMask);
// The look of the range's first character and which parts are the same over the range;
// false for an invalid or empty range.
bool RichEdit_GetTextAttribute(const QPlainTextEdit *ARichEdit, const TQvRange &ARange,
                               TQvRichEditTextAttribute &AAttribute, TQvRichEditTextConsistency &AConsistency);
void RichEdit_GetTextAttribute(const QPlainTextEdit *ARichEdit, TQvRichEditTextAttribute &AAttribute);
void RichEdit_SetRangeTextAttribute(QPlainTextEdit *ARichEdit, const TQvRange &ARange,
                                    const TQvRichEditTextAttribute &AAttribute);
void RichEdit_SetDefaultTextAttribute(QPlainTextEdit *ARichEdit, const TQvRichEditTextAttribute &AAttribute,
                                      const TQvRichEditTextAttributeMask &AMask);
