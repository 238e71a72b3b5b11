// The voice-text wrapping of the reformat command: every score line becomes one text line
// of the voice section, without changing what the text reads as.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.VoiceWrap.h"

#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"

#include <algorithm>

namespace {

// A character the voice reader keeps inside the token it starts but drops at the start
// of a text line (a control character, a no-break space ...): moving a line break to or
// from the front of one changes what the text reads as ("\0" "3" is skipped text inside
// a line, a note at its start).
bool VoiceWrap_IsOddBlank(const QString &AText, int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= AText.size())
        return false;
    const char16_t c = AText.at(AIndex).unicode();
    return ABC_IsSeparatorChar(c) && c != u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

} // namespace

bool FormatABCText_SectionVoice_Wrap(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &ATextReplaceItems)
{
    ATextReplaceItems.clear();
    TVyx4ABCBuffer *buffer = AModel.ABCBuffer();
    if (!buffer)
        return false;
    const QString &text = buffer->ABCText();
    const TArrayOfTQvRange &comments = buffer->CommentRangeArray;
    const auto inComment = [&comments](int32_t APos) {
        return std::any_of(comments.begin(), comments.end(), [APos](const TQvRange &c) { return c.Include(APos); });
    };
    const int32_t lines = AModel.GetLinesCount();
    for (int32_t line = 0; line < lines; ++line) {
        const TQvRange basic = AModel.Line_GetBasicIndexRange(line);
        const TQvRange range = AModel.GetABCTextRangeFromBasicIndexRange(basic);
        if (!range.IsNonEmpty() || range.GetEndIndex() >= text.size())
            continue;
        // The character that will stand before the next one once the plan is applied, and
        // the braces opened on this text line and not closed yet.
        char16_t before = text.at(range.StartIndex).unicode();
        int32_t braces = before == u'{' ? 1 : 0;
        for (int32_t p = range.StartIndex + 1; p <= range.GetEndIndex(); ++p) {
            const char16_t c = text.at(p).unicode();
            if (c != u'\r') {
                before = c;
                if (!inComment(p)) {
                    if (c == u'{')
                        ++braces;
                    else if (c == u'}' && braces > 0)
                        --braces;
                }
                continue;
            }
            // A break that ends a line comment (or lies in or right after any comment)
            // stays: without it the comment would run on over the symbols after it. So
            // does one after an open brace: a brace group is one token even over blanks,
            // and joined to the closing brace on a later line it would swallow what lies
            // between.
            if (inComment(p) || inComment(p - 1) || braces > 0 || VoiceWrap_IsOddBlank(text, p + 1)) {
                before = c;
                braces = 0;
                continue;
            }
            // A plain deletion would join the tokens on either side ("3/4" and "1" into
            // "3/41") or take the blank from before a "//" that opens a comment; a blank
            // stands in unless one is there already or the next character separates.
            TrecVyx4ABCTextReplaceItem item;
            if (before == u' ' || ABC_IsSeparatorChar(text.at(p + 1).unicode())) {
                item.InitializeForDelete(TQvRange::Create(p, 1));
            } else {
                item.Initialize(TQvRange::Create(p, 1), QStringLiteral(" "));
                before = u' ';
            }
            ABC_TextReplaceItems_Add(ATextReplaceItems, item);
        }
        if (line == lines - 1 || AModel.FormatABCText_SymbolABCTextIsAtABCLineEnd(basic.GetEndIndex()))
            continue;
        // A text line that begins with "." and a name is a section's start line: a break
        // in front of such characters would end the voice section there.
        int32_t next = range.GetEndIndex() + 1;
        while (next < text.size() && (ABC_IsSeparatorChar(text.at(next).unicode()) || inComment(next)))
            ++next;
        if (next < text.size() && text.at(next) == u'.')
            continue;
        // The break goes only where a blank or tab ends the line's last token, and not in
        // front of an odd blank (see VoiceWrap_IsOddBlank): elsewhere it would cut a token.
        const int32_t at = range.GetEndIndex() + 1;
        if (text.at(at) != u' ' && text.at(at) != u'\t')
            continue;
        int32_t after = at;
        while (after < text.size() && (text.at(after) == u' ' || text.at(after) == u'\t'))
            ++after;
        if (VoiceWrap_IsOddBlank(text, after))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForInsert(at, QStringLiteral("\r"));
        ABC_TextReplaceItems_Add(ATextReplaceItems, item);
    }
    return !ATextReplaceItems.empty();
}
