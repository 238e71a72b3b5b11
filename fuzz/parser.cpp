// Fuzz target for the parsed document.
//
// Input: byte 0 picks the section edits to try, the rest is the score text as UTF-16LE.
// Checks: nothing crashes or hangs; the normalised text holds no LF; the line ranges tile
// the text; the comment ranges are sorted, disjoint and inside the text; every range the
// document stores lies inside the text (or inside the line list); the voice parse records
// stand in strictly increasing text order; and every section edit, applied and read
// again, leaves its new line as a line of its own inside its section (and an item that
// replaces an old one stays outside comments, inside its section); every text,
// often-used, extend, brace, arc, hairpin and volta item written back reads as one item of its
// kind that writes the same line again.
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "parser fuzz check failed: %s\n", what);
    std::abort();
}

void Check(bool cond, const char *what)
{
    if (!cond)
        Fail(what);
}

// Inside the text; invalid ranges (start -1) are allowed where a field may be unset.
void CheckRange(const QString &T, const TQvRange &R, bool bAllowInvalid, const char *what)
{
    if (R.StartIndex < 0) {
        Check(bAllowInvalid && R.Length == 0, what);
        return;
    }
    Check(R.Length >= 0 && R.EndIndex64() < T.size() && (R.Length > 0 || R.StartIndex <= T.size()), what);
}

void CheckTokens(const QString &T, const TVyx4ABCTokenInfoItems &AItems, const char *what)
{
    for (const TrecVyx4ABCTokenInfoItem &t : AItems)
        CheckRange(T, t.ABCTextRange, false, what);
}

void CheckLineRange(const TVyx4ABCBuffer &B, const TQvRange &R, const char *what)
{
    if (R.StartIndex < 0)
        return;
    Check(R.Length > 0 && R.EndIndex64() < B.GetABCLinesCount(), what);
}

void CheckDocument(const TVyx4ABCBuffer &B)
{
    const QString &T = B.ABCText();
    Check(!T.contains(u'\n'), "LF left in the text");

    // Lines tile the text.
    int64_t next = 0;
    for (const TQvRange &r : B.LineRangeArray) {
        Check(r.StartIndex == next && r.Length > 0, "line ranges do not tile the text");
        next = r.EndIndex64() + 1;
    }
    Check(next == T.size(), "line ranges do not cover the text");
    Check(B.LineTypeArray.size() == B.LineRangeArray.size(), "one line type per line");
    Check(B.NonCommentRangesArrayArray.size() == B.LineRangeArray.size(), "one segment list per line");
    for (TVyx4ABCLineType t : B.LineTypeArray)
        Check(int32_t(t) < Vyx4ABCLineTypeCount && t != altSectionNone, "line type out of range");

    // Comments sorted, disjoint, inside.
    int64_t lastEnd = -1;
    for (const TQvRange &c : B.CommentRangeArray) {
        CheckRange(T, c, false, "comment outside the text");
        Check(c.Length > 0 && c.StartIndex > lastEnd, "comments overlap or are out of order");
        lastEnd = c.EndIndex64();
    }

    // Segments inside their lines.
    for (size_t i = 0; i < B.NonCommentRangesArrayArray.size(); ++i)
        for (const TQvRange &s : B.NonCommentRangesArrayArray[i]) {
            if (s.StartIndex < 0)
                continue;
            Check(B.LineRangeArray[i].Include(s), "segment outside its line");
        }

    // Sections.
    const struct
    {
        TQvRange Name, All, Lines;
    } sections[] = {
        {B.Section_Options.ABCTextRange_SectionName, B.Section_Options.ABCTextRange_All, B.Section_Options.ABCTextRange_Line},
        {B.Section_Fonts.ABCTextRange_SectionName, B.Section_Fonts.ABCTextRange_All, B.Section_Fonts.ABCTextRange_Line},
        {B.Section_Title.ABCTextRange_SectionName, B.Section_Title.ABCTextRange_All, B.Section_Title.ABCTextRange_Line},
        {B.Section_Voice.ABCTextRange_SectionName, B.Section_Voice.ABCTextRange_All, B.Section_Voice.ABCTextRange_Line},
        {B.Section_Lyrics.ABCTextRange_SectionName, B.Section_Lyrics.ABCTextRange_All, B.Section_Lyrics.ABCTextRange_Line},
        {B.Section_Attachments.ABCTextRange_SectionName, B.Section_Attachments.ABCTextRange_All,
         B.Section_Attachments.ABCTextRange_Line},
        {B.Section_Page.ABCTextRange_SectionName, B.Section_Page.ABCTextRange_All, B.Section_Page.ABCTextRange_Line},
    };
    for (const auto &s : sections) {
        CheckRange(T, s.Name, true, "section name outside the text");
        CheckRange(T, s.All, true, "section text outside the text");
        CheckLineRange(B, s.Lines, "section lines outside the line list");
    }
    CheckTokens(T, B.Section_Title.TokenItems, "title token outside the text");

    // Voice records: inside, in strictly increasing order.
    CheckRange(T, B.Section_Voice.PrefixRange, true, "voice prefix outside the text");
    int64_t prevEnd = -1;
    for (const auto &rec : B.Section_Voice.Buffer) {
        Check(rec && rec->Header.IsValid(), "invalid voice record kept");
        const TrecVyx4ABCParseInfo_SymbolHeader *p = &rec->Header;
        CheckRange(T, p->ABCTextRange, false, "voice record outside the text");
        Check(p->ABCTextRange.Length > 0 && p->ABCTextRange.StartIndex > prevEnd, "voice records out of text order");
        prevEnd = p->ABCTextRange.EndIndex64();
        CheckTokens(T, p->TokenItems, "voice token outside the text");
    }

    for (const TrecVyx4ABCParseInfo_Lyrics_Verse &v : B.Section_Lyrics.VerseBuffer) {
        CheckRange(T, v.ABCTextRange, false, "verse outside the text");
        CheckRange(T, v.VersePrefix.Header.ABCTextRange, false, "verse prefix outside the text");
        for (const TrecVyx4ABCParseInfo_Lyric &l : v.LyricsArray) {
            CheckRange(T, l.Header.ABCTextRange, false, "lyric outside the text");
            CheckTokens(T, l.Header.TokenItems, "lyric token outside the text");
        }
    }
    for (const auto &item : B.Section_Attachments.Buffer) {
        CheckRange(T, item.ParseInfo.ABCTextRange, false, "attachments item outside the text");
        CheckTokens(T, item.ParseInfo.TokenItems, "attachments token outside the text");
    }
    for (const auto &item : B.Section_Page.Buffer) {
        CheckRange(T, item.ParseInfo.ABCTextRange, false, "page item outside the text");
        CheckTokens(T, item.ParseInfo.TokenItems, "page token outside the text");
    }
    for (const auto &item : B.Section_Options.Buffer)
        CheckRange(T, item.Header.ABCTextRange, false, "option item outside the text");
    for (const auto &item : B.Section_Fonts.Buffer)
        CheckRange(T, item.Header.ABCTextRange, false, "font item outside the text");

    // Queries on any position stay quiet.
    int32_t row = 0, col = 0;
    B.GetRowColFromPos(int32_t(T.size()), row, col);
    B.GetLineIndexFromPos(0);
}

// Every verse written back and read again gives the same words, counts and skip marks:
// the writer escapes whatever would be read as markup, a comment or another word.
void CheckVersesReadBack(const TVyx4ABCBuffer &B)
{
    for (const TrecVyx4ABCParseInfo_Lyrics_Verse &v : B.Section_Lyrics.VerseBuffer) {
        if (v.LyricsArray.empty())
            continue;
        const TVyx4ABCBuffer again(QStringLiteral(".Words\r") + v.ToABCText());
        Check(again.Section_Lyrics.GetBufferItemCount() == 1, "written verse reads as another number of verses");
        const auto &read = again.Section_Lyrics.VerseBuffer[0].LyricsArray;
        Check(read.size() == v.LyricsArray.size(), "written verse reads as another number of words");
        for (size_t i = 0; i < read.size(); ++i) {
            const TrecVyx4SymbolPureLyricData &a = v.LyricsArray[i].Text.Data;
            const TrecVyx4SymbolPureLyricData &b = read[i].Text.Data;
            Check(a.Text == b.Text && a.TextCenteredRange == b.TextCenteredRange &&
                      a.TextUnderlineCountArray == b.TextUnderlineCountArray,
                  "written word reads back changed");
            Check(v.LyricsArray[i].RightLocation.BarlinesCount == read[i].RightLocation.BarlinesCount &&
                      v.LyricsArray[i].RightLocation.NotesCount == read[i].RightLocation.NotesCount,
                  "written skip marks read back changed");
        }
    }
}

// An item written back is one item line again, whatever its text holds (commas, comment
// openers, braces, numbers). Numbers beyond the 32-bit reader and texts at the length
// limit are left out: they cannot come back whole.
void CheckAttachmentsReadBack(const TVyx4ABCBuffer &B)
{
    for (const auto &item : B.Section_Attachments.Buffer) {
        const TrecVyx4SectionItem_Attachments &v = item.Value;
        if (v.IsBranch())
            continue;
        // A volta text written escaped beyond the reader's 300 characters is cut.
        if (v.IsFangZi() && DataToText_ItemText(v.FangZi.GetText(), itpListValue).size() > 300)
            continue;
        const QString line = v.ToABCText();
        if (line.size() > 900 || line.contains(QRegularExpression(QStringLiteral("\\d{10}"))))
            continue;
        const TVyx4ABCBuffer again(QStringLiteral(".Attachments\r") + line);
        Check(again.Section_Attachments.GetCount() == 1, "written attachments item does not read back");
        const TrecVyx4SectionItem_Attachments &back = again.Section_Attachments.Buffer[0].Value;
        Check(back.Header.aType == v.Header.aType, "written attachments item reads as another kind");
        Check(back.ToABCText() == line, "written attachments item writes back changed");
    }
}

// The edited section holds a line whose text outside comments is exactly ALine.
bool SectionHoldsLine(const TVyx4ABCBuffer &B, TVyx4ABCSectionType AType, const QString &ALine)
{
    const TQvRange lines = B.GetLineIndexRange_Section(AType);
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        const TArrayOfLineSegments &segs = B.NonCommentRangesArrayArray[size_t(i)];
        if (segs.size() == 1 && segs[0].IsNonEmpty() && B.GetABCTextFromRange(segs[0]) == ALine)
            return true;
    }
    return false;
}

void CheckEdit(const TVyx4ABCBuffer &B, const TrecVyx4ABCTextReplaceItem &AEdit, TVyx4ABCSectionType AType,
               const QString &ALine, const char *what)
{
    Check(!AEdit.IsInvalid(), what);
    QString text = B.ABCText();
    TVyx4ABCTextReplaceItems list;
    ABC_TextReplaceItems_Add(list, AEdit);
    ABC_TextReplaceItems_Apply(text, list);
    TVyx4ABCBuffer after(text);
    CheckDocument(after);
    Check(SectionHoldsLine(after, AType, ALine), what);
}

// The first item of each item section replaced by a new one: the new item opens a line of
// the section outside any comment, whatever comment marks the old item held.
void CheckReplacedItems(const TVyx4ABCBuffer &B)
{
    const struct
    {
        TVyx4ABCSectionType Type;
        TQvRange Old;
        QString Item;
    } edits[] = {
        {astOptions, B.Section_Options.Buffer.empty() ? TQvRange::Invalid() : B.Section_Options.Buffer[0].Header.ABCTextRange,
         QStringLiteral("Paper = 200")},
        {astFonts, B.Section_Fonts.Buffer.empty() ? TQvRange::Invalid() : B.Section_Fonts.Buffer[0].Header.ABCTextRange,
         QStringLiteral("Title = A, 6.00")},
        {astAttachments,
         B.Section_Attachments.Buffer.empty() ? TQvRange::Invalid() : B.Section_Attachments.Buffer[0].ParseInfo.ABCTextRange,
         QStringLiteral("Text@1,1(-2.50,0.00) = x")},
    };
    for (const auto &e : edits) {
        if (!e.Old.IsNonEmpty())
            continue;
        const TrecVyx4ABCTextReplaceItem edit = B.SectionItem_EditItemText(e.Type, e.Old, e.Item);
        Check(!edit.IsInvalid(), "item replacement refused");
        QString text = B.ABCText();
        TVyx4ABCTextReplaceItems list;
        ABC_TextReplaceItems_Add(list, edit);
        ABC_TextReplaceItems_Apply(text, list);
        TVyx4ABCBuffer after(text);
        CheckDocument(after);
        const int32_t line = after.GetLineIndexFromPos(edit.TextRange.StartIndex);
        Check(after.GetLineIndexRange_Section(e.Type).Include(line), "replaced item not in its section");
        const TArrayOfLineSegments &segs = after.NonCommentRangesArrayArray[size_t(line)];
        bool bFound = false;
        for (const TQvRange &s : segs)
            bFound = bFound || (s.IsNonEmpty() && s.StartIndex == edit.TextRange.StartIndex &&
                                after.GetABCTextFromRange(s).startsWith(e.Item));
        Check(bFound, "replaced item not outside comments");
    }
}

void CheckEdits(const TVyx4ABCBuffer &B, uint8_t AMask)
{
    if (AMask & 1)
        CheckEdit(B, B.SectionVoice_AppendSymbol(QStringLiteral("1")), astVoice, QStringLiteral("1 $"),
                  "appended symbol not on a voice line of its own");
    if (AMask & 2) {
        const QString item = QStringLiteral("Text@1,1(-2.50,0.00) = x");
        CheckEdit(B, B.SectionAttachments_AddItemText(item), astAttachments, item,
                  "attachments item not on a line of its own");
    }
    if (AMask & 4) {
        const QString item = QStringLiteral("Memo@1,10.00,20.00 = 50, Memo1, AlignLeft, False, x");
        CheckEdit(B, B.SectionPage_AddItemText(item), astPage, item, "page item not on a line of its own");
    }
    if (AMask & 8) {
        const QString item = QStringLiteral("Paper = 200");
        CheckEdit(B, B.SectionItem_EditItemText(astOptions, TQvRange::Invalid(), item), astOptions, item,
                  "option item not on a line of its own");
    }
    if (AMask & 16)
        CheckEdit(B, B.SectionLyrics_AppendLyricsVerse(QStringLiteral("W9:\rla")), astWords, QStringLiteral("la"),
                  "verse not on lines of its own");
    if (AMask & 64) {
        TrecVyx4SectionTitleBuffer title;
        title.InitializeToSingleItem(tbitTitle, QStringLiteral("x"));
        CheckEdit(B, B.SectionTitle_EditTitleBlock(title), astTitle, QStringLiteral("Title = x"),
                  "title block not on lines of its own");
    }
    if (AMask & 128)
        CheckReplacedItems(B);
    if (AMask & 32) {
        TVyx4ABCTextReplaceItems items;
        B.FormatSectionVoice_RemoveBlankLines(items);
        B.FormatSectionAttachments_RemoveBlankLines(items);
        B.FormatSectionVoice_RemoveComment(items);
        B.SectionVoice_GetInsertPosWhenBufferIsEmtpy();
        B.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1 || Size > 64 * 1024)
        return 0;
    const uint8_t mask = Data[0];
    QString text;
    text.reserve(qsizetype((Size - 1) / 2));
    for (size_t i = 1; i + 1 < Size; i += 2)
        text.append(QChar(char16_t(Data[i] | (Data[i + 1] << 8))));
    TVyx4ABCBuffer buffer(text);
    CheckDocument(buffer);
    CheckVersesReadBack(buffer);
    CheckAttachmentsReadBack(buffer);
    CheckEdits(buffer, mask);
    return 0;
}
