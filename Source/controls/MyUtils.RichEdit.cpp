/*
 * Reads and changes the text, selection, scroll positions and look of a QPlainTextEdit through
 * free functions that keep no state of their own. Positions are character offsets in which a line
 * break counts as one; text goes in with its breaks as paragraph separators and comes out with
 * them as CR. Replacing text runs through the control's cursor: the range is selected first, then
 * the new text is inserted over it. Setting a range's look first reads what its characters show,
 * so that an unneeded edit can be skipped, while the default look lives in the document's default
 * font and the control's palette.
 */
#include "controls/MyUtils.RichEdit.h"

#include "platform/gp/FontRegistry.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// An empty document counts one character and gives 0; "ab", a break and "cd" count six and give 5.
// The result is also the highest position a cursor can take.
int32_t RichEditUtil_TextLength(const QPlainTextEdit *ARichEdit)
{
    // The document always ends with one paragraph separator of its own that no cursor
    // can pass.
    return int32_t(std::max(0, ARichEdit->document()->characterCount() - 1));
}

// The position comes in as 64 bits so that callers can add a start and a length without
// overflowing before the limit is applied. ALength must not be negative, which
// RichEditUtil_TextLength guarantees.
int32_t RichEditUtil_Clamp(int64_t APos, int32_t ALength)
{
    return int32_t(std::clamp<int64_t>(APos, 0, ALength));
}

// Red goes into the lowest byte and blue into the third: (255, 128, 0) becomes 0x000080FF. Alpha
// is dropped.
TColor RichEditUtil_ToTColor(const QColor &C)
{
    return TColor(C.red()) | (TColor(C.green()) << 8) | (TColor(C.blue()) << 16);
}

// The top byte is ignored, so a system colour would lose its meaning here: 0xFF000008 would come
// out as a nearly black red. Callers test for the matching system colour before converting.
QColor RichEditUtil_ToQColor(TColor C)
{
    return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

// QFont::bold() is true for weights above medium, so a demi-bold font reads as bold too.
TGPFontStyle RichEditUtil_StyleOf(const QFont &F)
{
    TGPFontStyle s = FontStyleRegular;
    if (F.bold())
        s |= FontStyleBold;
    if (F.italic())
        s |= FontStyleItalic;
    if (F.underline())
        s |= FontStyleUnderline;
    if (F.strikeOut())
        s |= FontStyleStrikeout;
    return s;
}

// The look one character shows: its own format, then the highlighter's formats over it.
TQvRichEditTextAttribute RichEditUtil_AttributeAt(const QPlainTextEdit *ARichEdit, const QTextBlock &ABlock,
                                                  int32_t APosInBlock)
{
    // Stays empty when the position lies in no fragment, as on a block's line break; the default
    // font and the two system colours then come out below.
    QTextCharFormat fmt;
    for (QTextBlock::iterator it = ABlock.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        // Fragment positions count from the start of the document, APosInBlock from the start of
        // the block. In a block at 10, a fragment at 14 with length 3 covers 4 to 6.
        const int32_t start = int32_t(frag.position() - ABlock.position());
        if (APosInBlock >= start && APosInBlock < start + frag.length()) {
            fmt = frag.charFormat();
            break;
        }
    }
    if (const QTextLayout *layout = ABlock.layout()) {
        // These ranges already count from the block start. Where several cover the character, the
        // later one wins for the properties both set.
        for (const QTextLayout::FormatRange &r : layout->formats())
            if (APosInBlock >= r.start && APosInBlock < r.start + r.length)
                fmt.merge(r.format);
    }
    // Properties that the format leaves open are filled from the document's default font, so
    // family and size are known even for unformatted text.
    const QFont font = fmt.font().resolve(ARichEdit->document()->defaultFont());
    TQvRichEditTextAttribute a;
    a.Name = font.family();
    a.Size = int32_t(font.pointSize());
    a.Style = RichEditUtil_StyleOf(font);
    // A missing brush is reported as the system colour and not as the palette's present colour, so
    // that writing the attribute back names no fixed colour.
    a.Color = fmt.hasProperty(QTextFormat::ForegroundBrush) ? RichEditUtil_ToTColor(fmt.foreground().color())
                                                            : clRichEditWindowText;
    a.BackColor = fmt.hasProperty(QTextFormat::BackgroundBrush) ? RichEditUtil_ToTColor(fmt.background().color())
                                                                : clRichEditWindow;
    return a;
}

} // namespace

// The start is the lower end whichever side the caret is on, so the direction of the selection is
// not part of the result.
TQvRange RichEdit_GetSelection(const QPlainTextEdit *ARichEdit)
{
    const QTextCursor c = ARichEdit->textCursor();
    return TQvRange::Create(int32_t(c.selectionStart()), int32_t(c.selectionEnd() - c.selectionStart()));
}

void RichEdit_SetSelection(QPlainTextEdit *ARichEdit, const TQvRange &ARange)
{
    const int32_t n = RichEditUtil_TextLength(ARichEdit);
    // The end is counted from the limited start: in a text of 10 characters, start 8 with length 5
    // selects 8 to 10, and start 12 gives a caret at 10. A negative length counts as 0.
    const int32_t start = RichEditUtil_Clamp(ARange.StartIndex, n);
    const int32_t end = RichEditUtil_Clamp(int64_t(start) + std::max(0, ARange.Length), n);
    // textCursor() returns a copy, so the moves take effect in the control with setTextCursor().
    // The anchor ends up at the start and the caret at the end.
    QTextCursor c = ARichEdit->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    ARichEdit->setTextCursor(c);
}

// The caret goes to the lower end of the selection, even when it stood at the upper one. Without a
// selection it stays in place.
void RichEdit_CollapseSelection(QPlainTextEdit *ARichEdit)
{
    QTextCursor c = ARichEdit->textCursor();
    c.setPosition(c.selectionStart());
    ARichEdit->setTextCursor(c);
}

QString RichEdit_ControlText(const QString &AText)
{
    // A paragraph separator is what the control takes for a line break without doubt.
    QString s = ABC_AdjustLineBreak(AText);
    // Only CR is exchanged here, so the other kinds of line break must have become CR in the step
    // before.
    s.replace(u'\r', QChar::ParagraphSeparator);
    return s;
}

void RichEdit_SetSelText(QPlainTextEdit *ARichEdit, const QString &AText)
{
    QTextCursor c = ARichEdit->textCursor();
    // insertText() removes the selected text first and leaves the cursor behind the new text. Each
    // paragraph separator starts a new block.
    c.insertText(RichEdit_ControlText(AText));
    ARichEdit->setTextCursor(c);
}

// Works through the control's own selection: what was selected before is lost, and the caret ends
// behind the inserted text.
void RichEdit_ReplaceRangeText(QPlainTextEdit *ARichEdit, const TQvRange &ARange, const QString &AText)
{
    RichEdit_SetSelection(ARichEdit, ARange);
    RichEdit_SetSelText(ARichEdit, AText);
}

QString RichEdit_GetSelText(const QPlainTextEdit *ARichEdit)
{
    // selectedText() keeps every character and gives a line break as U+2029.
    QString s = ARichEdit->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, u'\r');
    return s;
}

QString RichEdit_GetText(const QPlainTextEdit *ARichEdit)
{
    // toPlainText() would turn a no-break space into a space and a line separator into a
    // line break, changing the document's characters; the raw text keeps them.
    QString s = ARichEdit->document()->toRawText();
    s.replace(QChar::ParagraphSeparator, u'\r');
    return s;
}

// Goes through a cursor edit because setPlainText() would also clear the undo history. The caret
// ends behind the new text.
void RichEdit_SetText(QPlainTextEdit *ARichEdit, const QString &AText)
{
    RichEdit_ReplaceRangeText(ARichEdit, TQvRange::Create(0, RichEditUtil_TextLength(ARichEdit)), AText);
}

// Start positions are a running sum of block lengths, so the ranges join without gaps. For "ab", a
// break and "cd" they are (0, 3) and (3, 3), together one more than the text length of 5.
TArrayOfTQvRange RichEdit_GetLineRangeArray(const QPlainTextEdit *ARichEdit)
{
    TArrayOfTQvRange lines;
    const QTextDocument *doc = ARichEdit->document();
    lines.reserve(size_t(doc->blockCount()));
    int32_t start = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int32_t len = int32_t(b.length()); // the characters and the break
        lines.push_back(TQvRange::Create(start, len));
        start += len;
    }
    return lines;
}

int32_t RichEdit_GetLineIndexFromCharIndex(const TArrayOfTQvRange &ALines, int32_t ACharIndex)
{
    // The ranges are contiguous from 0: the first one that ends after the position.
    const auto it = std::upper_bound(ALines.begin(), ALines.end(), ACharIndex,
                                     [](int32_t p, const TQvRange &r) { return p < r.StartIndex + r.Length; });
    if (it == ALines.end() || ACharIndex < it->StartIndex)
        return -1;
    return int32_t(it - ALines.begin());
}

int32_t RichEdit_GetLineIndexFromCharIndex(const QPlainTextEdit *ARichEdit, int32_t ACharIndex)
{
    // The position behind the last character is accepted and belongs to the last line, which
    // matches what the search over the range array gives.
    if (ACharIndex < 0 || ACharIndex > RichEditUtil_TextLength(ARichEdit))
        return -1;
    return int32_t(ARichEdit->document()->findBlock(ACharIndex).blockNumber());
}

TQvRange RichEdit_GetSelectedLineRange(const QPlainTextEdit *ARichEdit)
{
    const TQvRange sel = RichEdit_GetSelection(ARichEdit);
    const int32_t first = RichEdit_GetLineIndexFromCharIndex(ARichEdit, sel.StartIndex);
    // The last selected character decides, so a selection that ends just behind a line break
    // leaves out the following line. With a caret at position 0 this looks up -1 and gets -1.
    const int32_t last = RichEdit_GetLineIndexFromCharIndex(ARichEdit, sel.StartIndex + sel.Length - 1);
    return TQvRange::Create2(first, last);
}

void RichEdit_DisableRedraw(QPlainTextEdit *ARichEdit) { ARichEdit->setUpdatesEnabled(false); }

// The switch is a plain flag and does not count: one call here turns painting on again after
// several calls of RichEdit_DisableRedraw.
void RichEdit_EnableRedraw(QPlainTextEdit *ARichEdit)
{
    ARichEdit->setUpdatesEnabled(true);
    ARichEdit->viewport()->update();
}

namespace {

TQvRichEditScrollInfo RichEditUtil_ScrollInfo(const QScrollBar *ABar)
{
    TQvRichEditScrollInfo i;
    i.Min = ABar->minimum();
    i.Max = ABar->maximum();
    i.Page = ABar->pageStep();
    i.Pos = ABar->value();
    return i;
}

} // namespace

TQvRichEditScrollInfo RichEdit_GetHorzScrollInfo(const QPlainTextEdit *ARichEdit)
{
    return RichEditUtil_ScrollInfo(ARichEdit->horizontalScrollBar());
}

TQvRichEditScrollInfo RichEdit_GetVertScrollInfo(const QPlainTextEdit *ARichEdit)
{
    return RichEditUtil_ScrollInfo(ARichEdit->verticalScrollBar());
}

// The scroll bar itself limits the value to its minimum and maximum, so a position outside them is
// not an error.
void RichEdit_SetHorzScrollPos(QPlainTextEdit *ARichEdit, int32_t APos) { ARichEdit->horizontalScrollBar()->setValue(APos); }

void RichEdit_SetVertScrollPos(QPlainTextEdit *ARichEdit, int32_t APos) { ARichEdit->verticalScrollBar()->setValue(APos); }

int32_t RichEdit_GetFirstVisibleLine(const QPlainTextEdit *ARichEdit)
{
    // The point is in viewport coordinates, its top left corner. The result is a block number, so
    // with line wrapping a long line counts once, however many rows it fills.
    return int32_t(ARichEdit->cursorForPosition(QPoint(0, 0)).blockNumber());
}

TQvRichEditViewState RichEdit_SaveViewState(const QPlainTextEdit *ARichEdit)
{
    TQvRichEditViewState s;
    s.Selection = RichEdit_GetSelection(ARichEdit);
    s.FirstVisibleLine = RichEdit_GetFirstVisibleLine(ARichEdit);
    s.HorzScrollPos = ARichEdit->horizontalScrollBar()->value();
    s.VertScrollPos = ARichEdit->verticalScrollBar()->value();
    return s;
}

// The saved state holds no caret side, so the side is taken from the cursor that the control has
// at the time of the call. Text may have become shorter since saving, which is why the range is
// limited again.
void RichEdit_RestoreViewState(QPlainTextEdit *ARichEdit, const TQvRichEditViewState &AState)
{
    // The cursor first (setting it scrolls it into view), then the scroll positions.
    const QTextCursor c = ARichEdit->textCursor();
    const int32_t n = RichEditUtil_TextLength(ARichEdit);
    QTextCursor r(ARichEdit->document());
    // Without a selection the caret equals the selection start as well, hence the second test. For
    // a range of 5 to 9 with the caret at its start, the anchor goes to 9 and the caret to 5.
    const bool caretAtStart = c.position() == c.selectionStart() && c.hasSelection();
    const int32_t start = RichEditUtil_Clamp(AState.Selection.StartIndex, n);
    const int32_t end = RichEditUtil_Clamp(int64_t(start) + std::max(0, AState.Selection.Length), n);
    // Keep the caret at the end of the selection it was on.
    r.setPosition(caretAtStart ? end : start);
    r.setPosition(caretAtStart ? start : end, QTextCursor::KeepAnchor);
    ARichEdit->setTextCursor(r);
    ARichEdit->horizontalScrollBar()->setValue(AState.HorzScrollPos);
    ARichEdit->verticalScrollBar()->setValue(AState.VertScrollPos);
}

// Takes the first character's look as the answer and compares the later ones with it, one by one,
// so the time needed grows with the length of the range. On false, AAttribute is left as it was
// and AConsistency is 0.
bool RichEdit_GetTextAttribute(const QPlainTextEdit *ARichEdit, const TQvRange &ARange,
                               TQvRichEditTextAttribute &AAttribute, TQvRichEditTextConsistency &AConsistency)
{
    AConsistency = 0;
    const int32_t n = RichEditUtil_TextLength(ARichEdit);
    if (!ARange.IsNonEmpty() || ARange.StartIndex >= n)
        return false;
    const int32_t end = RichEditUtil_Clamp(int64_t(ARange.StartIndex) + ARange.Length, n);
    const QTextDocument *doc = ARichEdit->document();
    // Begins with every bit set; a character that differs takes away the bit of that part, and no
    // bit comes back.
    AConsistency = rtcAll;
    bool first = true;
    for (int32_t p = ARange.StartIndex; p < end; ++p) {
        const QTextBlock b = doc->findBlock(p);
        const TQvRichEditTextAttribute a = RichEditUtil_AttributeAt(ARichEdit, b, int32_t(p - b.position()));
        if (first) {
            AAttribute = a;
            first = false;
            continue;
        }
        if (a.Name != AAttribute.Name)
            AConsistency &= ~uint32_t(rtcFace);
        if (a.Size != AAttribute.Size)
            AConsistency &= ~uint32_t(rtcSize);
        if (a.Color != AAttribute.Color)
            AConsistency &= ~uint32_t(rtcColor);
        // The exclusive or leaves just the styles in which the two differ: bold against bold and
        // italic leaves italic, so the bold bit stays.
        const TGPFontStyle d = a.Style ^ AAttribute.Style;
        if (d & FontStyleBold)
            AConsistency &= ~uint32_t(rtcBold);
        if (d & FontStyleItalic)
            AConsistency &= ~uint32_t(rtcItalic);
        if (d & FontStyleUnderline)
            AConsistency &= ~uint32_t(rtcUnderline);
        if (d & FontStyleStrikeout)
            AConsistency &= ~uint32_t(rtcStrikeOut);
    }
    return true;
}

void RichEdit_GetTextAttribute(const QPlainTextEdit *ARichEdit, TQvRichEditTextAttribute &AAttribute)
{
    const QFont f = ARichEdit->document()->defaultFont();
    AAttribute.Name = f.family();
    AAttribute.Size = int32_t(f.pointSize());
    AAttribute.Style = RichEditUtil_StyleOf(f);
    const QPalette pal = ARichEdit->palette();
    // The application's palette for this kind of widget serves as the measure: a colour equal to
    // it is reported as the system colour, even if it was set on purpose.
    const QPalette base = QApplication::palette(ARichEdit);
    AAttribute.Color = pal.color(QPalette::Text) == base.color(QPalette::Text)
                           ? clRichEditWindowText
                           : RichEditUtil_ToTColor(pal.color(QPalette::Text));
    AAttribute.BackColor = pal.color(QPalette::Base) == base.color(QPalette::Base)
                               ? clRichEditWindow
                               : RichEditUtil_ToTColor(pal.color(QPalette::Base));
}

void RichEdit_SetTextAttribute(QPlainTextEdit *ARichEdit, const TQvRange &ARange,
                               const TQvRichEditTextAttribute &AAttribute, const TQvRichEditTextAttributeMask &AMask)
{
    // Reading first also checks the range: an empty one, or one that starts at or behind the end
    // of the text, ends the call here.
    TQvRichEditTextAttribute now;
    TQvRichEditTextConsistency same = 0;
    if (!RichEdit_GetTextAttribute(ARichEdit, ARange, now, same))
        return;
    // Nothing to do when the range shows the wanted look everywhere already.
    const bool styleSame = (same & (rtcBold | rtcItalic | rtcUnderline | rtcStrikeOut)) ==
                           (rtcBold | rtcItalic | rtcUnderline | rtcStrikeOut);
    // A mixed face, size, style or text colour within the range leads on to the edit even when the
    // mask leaves that part out.
    if ((same & rtcFace) && (!AMask.bName || now.Name == AAttribute.Name) && (same & rtcSize) &&
        (!AMask.bSize || now.Size == AAttribute.Size) && styleSame && (!AMask.bStyle || now.Style == AAttribute.Style) &&
        (same & rtcColor) && (!AMask.bColor || now.Color == AAttribute.Color) &&
        (!AMask.bBackColor || now.BackColor == AAttribute.BackColor))
        return;
    // Holds just the properties that the mask asks for, so merging leaves the others of each
    // character untouched.
    QTextCharFormat fmt;
    if (AMask.bName)
        fmt.setFontFamilies(QStringList{AAttribute.Name} + plat::gp::FontRegistry::aliasCandidates(AAttribute.Name));
    if (AMask.bSize)
        fmt.setFontPointSize(qreal(AAttribute.Size));
    // The four styles are set as one: a style missing from AAttribute is switched off, not left as
    // it is.
    if (AMask.bStyle) {
        fmt.setFontWeight((AAttribute.Style & FontStyleBold) ? QFont::Bold : QFont::Normal);
        fmt.setFontItalic((AAttribute.Style & FontStyleItalic) != 0);
        fmt.setFontUnderline((AAttribute.Style & FontStyleUnderline) != 0);
        fmt.setFontStrikeOut((AAttribute.Style & FontStyleStrikeout) != 0);
    }
    // A cursor of its own, so the user's selection and caret do not move.
    QTextCursor c(ARichEdit->document());
    c.setPosition(ARange.StartIndex);
    c.setPosition(RichEditUtil_Clamp(int64_t(ARange.StartIndex) + ARange.Length, RichEditUtil_TextLength(ARichEdit)),
                  QTextCursor::KeepAnchor);
    // The system colours are the control's own: the format then names no colour.
    if (AMask.bColor && AAttribute.Color != clRichEditWindowText)
        fmt.setForeground(RichEditUtil_ToQColor(AAttribute.Color));
    if (AMask.bBackColor && AAttribute.BackColor != clRichEditWindow)
        fmt.setBackground(RichEditUtil_ToQColor(AAttribute.BackColor));
    c.mergeCharFormat(fmt);
    if ((AMask.bColor && AAttribute.Color == clRichEditWindowText) ||
        (AMask.bBackColor && AAttribute.BackColor == clRichEditWindow)) {
        // Merging cannot take a property away: set each fragment's format without it.
        const int32_t from = int32_t(c.selectionStart()), to = int32_t(c.selectionEnd());
        for (QTextBlock b = ARichEdit->document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
            for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                // Limits the fragment to the range: a fragment from 10 to 20 and a range from 15
                // to 30 give 15 to 20.
                const int32_t fs = std::max(from, int32_t(frag.position()));
                const int32_t fe = std::min(to, int32_t(frag.position() + frag.length()));
                if (fs >= fe)
                    continue;
                // setCharFormat() replaces the whole format, so it has to start from the
                // fragment's own one to keep the font and the other colour.
                QTextCharFormat f = frag.charFormat();
                if (AMask.bColor && AAttribute.Color == clRichEditWindowText)
                    f.clearProperty(QTextFormat::ForegroundBrush);
                if (AMask.bBackColor && AAttribute.BackColor == clRichEditWindow)
                    f.clearProperty(QTextFormat::BackgroundBrush);
                QTextCursor fc(ARichEdit->document());
                fc.setPosition(fs);
                fc.setPosition(fe, QTextCursor::KeepAnchor);
                fc.setCharFormat(f);
            }
        }
    }
}

void RichEdit_SetTextAttribute(QPlainTextEdit *ARichEdit, const TQvRichEditTextAttribute &AAttribute,
                               const TQvRichEditTextAttributeMask &AMask)
{
    QFont f = ARichEdit->document()->defaultFont();
    // A Windows family goes through its stand-ins.
    if (AMask.bName)
        f.setFamilies(QStringList{AAttribute.Name} + plat::gp::FontRegistry::aliasCandidates(AAttribute.Name));
    // QFont refuses point sizes of 0 and below, so 1 is the least.
    if (AMask.bSize)
        f.setPointSize(std::max(1, AAttribute.Size));
    if (AMask.bStyle) {
        f.setBold((AAttribute.Style & FontStyleBold) != 0);
        f.setItalic((AAttribute.Style & FontStyleItalic) != 0);
        f.setUnderline((AAttribute.Style & FontStyleUnderline) != 0);
        f.setStrikeOut((AAttribute.Style & FontStyleStrikeout) != 0);
    }
    // Characters whose own format names a family, size or style keep it; the default font fills in
    // the rest.
    ARichEdit->document()->setDefaultFont(f);
    if (AMask.bColor || AMask.bBackColor) {
        QPalette pal = ARichEdit->palette();
        const QPalette base = QApplication::palette(ARichEdit);
        // For a system colour the application's own colour is put into the palette. The reading
        // routine finds the two equal and reports the system colour again.
        if (AMask.bColor)
            pal.setColor(QPalette::Text, AAttribute.Color == clRichEditWindowText ? base.color(QPalette::Text)
                                                                                   : RichEditUtil_ToQColor(AAttribute.Color));
        if (AMask.bBackColor)
            pal.setColor(QPalette::Base, AAttribute.BackColor == clRichEditWindow ? base.color(QPalette::Base)
                                                                                   : RichEditUtil_ToQColor(AAttribute.BackColor));
        ARichEdit->setPalette(pal);
    }
}

void RichEdit_SetRangeTextAttribute(QPlainTextEdit *ARichEdit, const TQvRange &ARange,
                                    const TQvRichEditTextAttribute &AAttribute)
{
    RichEdit_SetTextAttribute(ARichEdit, ARange, AAttribute, TQvRichEditTextAttributeMask::All());
}

void RichEdit_SetDefaultTextAttribute(QPlainTextEdit *ARichEdit, const TQvRichEditTextAttribute &AAttribute,
                                      const TQvRichEditTextAttributeMask &AMask)
{
    RichEdit_SetTextAttribute(ARichEdit, AAttribute, AMask);
}
