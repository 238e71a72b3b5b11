#include "notation/Vyx4.ABC.SectionLyrics.h"

#include "notation/Vyx4.ABC.Common.h"

#include <array>
#include <utility>

namespace {

inline TQvRange LyricsSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }


char16_t At(const QString &AText, int32_t AIndex) { return AText.at(AIndex).unicode(); }

// A character from U+3040 to U+FEFF (kana, ideographs, Hangul...): none of the
// separators, escapes, braces, skip marks, opening or closing marks or Western word
// characters lies there, so the plain reader takes such a character alone as a whole
// word. Nearly every word of a Chinese verse is one.
constexpr bool LyricsIsWideWordChar(char16_t C) { return C >= 0x3040 && C < 0xFF00; }

inline bool LyricsIsLineBreakChar(char16_t C) { return C == u'\r' || C == u'\n'; }

// The blanks after a word, up to the last one inside the range; true when a line break
// is among them.
inline bool LyricsSkipBlanks(const QString &AText, int32_t &APos, int32_t AEnd)
{
    bool bLineBreak = false;
    while (APos + 1 <= AEnd) {
        const char16_t c = At(AText, APos + 1);
        if (!ABC_IsSeparatorChar(c))
            break;
        ++APos;
        bLineBreak = bLineBreak || LyricsIsLineBreakChar(c);
    }
    return bLineBreak;
}

bool LyricsHasSpace(const QString &AText)
{
    for (const QChar c : AText)
        if (c == u' ')
            return true;
    return false;
}

// Most words of a verse are a single character, and a verse repeats its characters: the
// text of a recent one is shared (a copy of a QString shares its characters) rather than
// allocated anew for every word.
inline const QString &LyricsSingleCharText(char16_t C)
{
    thread_local std::array<QString, 256> recent;
    QString &s = recent[C & 0xFF];
    // Read through at(): a non-const access would detach the shared text.
    if (s.size() != 1 || s.at(0).unicode() != C)
        s = QString(QChar(C));
    return s;
}

// The common word: one wide character alone, then a blank or the range's end (a closing
// mark after it would join the word). False, with the word untouched, for any other.
inline bool LyricsReadWideWord(const QString &AText, int32_t AStart, int32_t AEnd, TrecVyx4SymbolPureLyricData &AData)
{
    const char16_t c = At(AText, AStart);
    if (!LyricsIsWideWordChar(c) || (AStart < AEnd && !ABC_IsSeparatorChar(At(AText, AStart + 1))))
        return false;
    AData.Text = LyricsSingleCharText(c);
    AData.TextCenteredRange = TQvRange::Create(0, 1);
    AData.TextUnderlineCountArray.assign(1, 0);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------
// Words

bool ABC_ParsePureLyric_Plain(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolPureLyricData &AData,
                              int32_t &AEnd)
{
    AData.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t e = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    if (LyricsReadWideWord(AText, p, e, AData)) {
        AEnd = p;
        return true;
    }
    char16_t c = At(AText, p);
    if (ABC_IsSeparatorChar(c))
        return false;
    // A closing mark standing first is a word by itself.
    if (ABC_IsRightBiaoDian(c)) {
        AData.Text = QString(QChar(c));
        AData.TextCenteredRange = TQvRange::Create(0, 1);
        AData.TextUnderlineCountArray.assign(1, 0);
        AEnd = p;
        return true;
    }
    // The word is a run of the text, but for an escape, which stands for one character:
    // the positions are found first and the word is copied once.
    const int32_t start = p;
    if (ABC_IsLeftBiaoDian(c)) {
        ++p;
        if (p > e)
            return false;
        c = At(AText, p);
        if (ABC_IsSeparatorChar(c) || ABC_IsLeftBiaoDian(c) || ABC_IsRightBiaoDian(c))
            return false;
    }
    const int32_t prefixLen = p - start;
    bool bWesternRun = false;
    char16_t escaped = 0;
    int32_t escEnd = -1;
    if (c == u'\\' && ABC_ScanEscape(AText, LyricsSpan(p, e), escaped, escEnd)) {
        p = escEnd + 1;
    } else if (ABC_IsWesternWordChar(c)) {
        escEnd = -1;
        bWesternRun = true;
        while (p <= e) {
            const char16_t r = At(AText, p);
            if (!ABC_IsWesternWordChar(r) && r != u' ' && r != u'-')
                break;
            ++p;
            if (r == u' ' || r == u'-')
                break;
        }
    } else {
        escEnd = -1;
        ++p;
    }
    while (p <= e && ABC_IsRightBiaoDian(At(AText, p)))
        ++p;
    QString text;
    if (escEnd < 0 && p - start == 1) {
        text = LyricsSingleCharText(At(AText, start));
    } else if (escEnd < 0) {
        text = AText.mid(start, p - start);
    } else {
        const QStringView all(AText);
        text.reserve(prefixLen + 1 + (p - escEnd - 1));
        text += all.mid(start, prefixLen);
        text += QChar(escaped);
        text += all.mid(escEnd + 1, p - escEnd - 1);
    }
    AData.TextCenteredRange =
        bWesternRun ? TQvRange::Create(0, int32_t(text.size())) : TQvRange::Create(prefixLen, 1);
    AData.TextUnderlineCountArray.assign(size_t(text.size()), 0);
    AData.Text = std::move(text);
    AEnd = p - 1;
    return true;
}

bool ABC_ParsePureLyric_Braced(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolPureLyricData &AData,
                               int32_t &AEnd)
{
    AData.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || At(AText, ARange.StartIndex) != u'{')
        return false;
    const int32_t close = ABC_FindMatchingClose(AText, ARange, u"{", u"}");
    if (close < 0 || close <= ARange.StartIndex + 1)
        return false;
    const int32_t e = ARange.GetEndIndex();
    QString text;
    TVyx4LyricUnderlineCounts counts;
    int32_t centredStart = -1;
    int32_t centredLen = -1; // -1 while the centred part is open or absent
    char16_t prevMark = u'{'; // the markup character just read, 0 after a text character
    for (int32_t p = ARange.StartIndex + 1; p <= e; ++p) {
        const char16_t c = At(AText, p);
        if (c == u'[') {
            if (centredStart >= 0)
                return false;
            centredStart = int32_t(text.size());
            prevMark = c;
        } else if (c == u']') {
            if (centredStart < 0 || centredLen >= 0 || int32_t(text.size()) <= centredStart)
                return false;
            centredLen = int32_t(text.size()) - centredStart;
            prevMark = c;
        } else if (c == u'_') {
            if (prevMark == u'{' || prevMark == u'[' || counts.empty())
                return false;
            ++counts.back();
        } else if (c == u'}') {
            if (text.isEmpty() || (centredStart >= 0 && centredLen < 0))
                return false;
            AData.Text = text;
            AData.TextCenteredRange =
                centredStart >= 0 ? TQvRange::Create(centredStart, centredLen) : TQvRange::Create(0, 1);
            AData.TextUnderlineCountArray = counts;
            AEnd = p;
            return true;
        } else {
            // Escapes stand for the characters that would otherwise be markup, end the
            // line or open a comment; the writer puts them there.
            char16_t ch = c;
            int32_t escEnd = -1;
            if (c == u'\\' && ABC_ScanEscape(AText, LyricsSpan(p, e), ch, escEnd))
                p = escEnd;
            else
                ch = c;
            text += QChar(ch);
            counts.push_back(0);
            prevMark = 0;
        }
    }
    return false;
}

namespace {

// The English rule looks at the word's last character, but a Western run that ended on
// its space has the space last. The space goes anyway (Check trims it), so it is set
// aside first: "rock’ x" centres "rock" as "rock’" at the end of a line does, and a
// written verse reads back as it was whatever follows its words.
void LyricsCheckForEnglishLyric(TrecVyx4SymbolPureLyricData &AData)
{
    const int32_t n = int32_t(AData.Text.size());
    if (n > 1 && AData.Text.back() == u' ' && AData.TextCenteredRange.StartIndex == 0 &&
        AData.TextCenteredRange.Length == n) {
        AData.Text.chop(1);
        AData.TextCenteredRange.Length = n - 1;
        if (AData.TextUnderlineCountArray.size() == size_t(n))
            AData.TextUnderlineCountArray.pop_back();
    }
    AData.CheckForEnglishLyric();
}

// One word and the blanks after it, read into a word still at its defaults (as a new
// item of a list is; ABC_ParsePureLyric resets the word first).
bool LyricsReadWord(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_PureLyric &AWord,
                    int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t s = ARange.StartIndex;
    const int32_t e = ARange.GetEndIndex();
    int32_t wordEnd = s;
    // The word is read into its place: each reader leaves it at its defaults when it
    // fails, so the word stays invalid then.
    TrecVyx4SymbolPureLyricData &data = AWord.Data;
    // A lone wide character is no English word, has no space and a count per character:
    // the checks below have nothing to do for it.
    if (!LyricsReadWideWord(AText, s, e, data)) {
        if (At(AText, s) == u'{') {
            if (!ABC_ParsePureLyric_Braced(AText, ARange, data, wordEnd))
                return false;
        } else {
            if (!ABC_ParsePureLyric_Plain(AText, ARange, data, wordEnd))
                return false;
            LyricsCheckForEnglishLyric(data);
        }
        // Check only trims spaces at the edges of the word's parts (and sizes the
        // counts): a word without any space and with one count per character has
        // nothing to change, and nearly every word is such a one.
        if (data.TextUnderlineCountArray.size() != size_t(data.Text.size()) || LyricsHasSpace(data.Text))
            data.Check();
    }
    const TQvRange wordRange = LyricsSpan(s, wordEnd);
    AWord.Header.aType = pitPureLyric;
    AWord.Header.ABCTextRange = wordRange;
    AWord.Header.TokenItems.clear();
    ABC_TokenItems_Add(AWord.Header.TokenItems, ttPureLyric, wordRange);
    int32_t p = wordEnd;
    if (LyricsSkipBlanks(AText, p, e))
        AWord.bLineBreak = true;
    AEnd = p;
    return true;
}

} // namespace

bool ABC_ParsePureLyric(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_PureLyric &AWord,
                        int32_t &AEnd)
{
    AWord.SetToInvalid();
    return LyricsReadWord(AText, ARange, AWord, AEnd);
}

bool ABC_ParseBarlinesAndNotesToSkip(const QString &AText, const TQvRange &ARange,
                                     TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip &ASkip, int32_t &AEnd)
{
    ASkip.SetToInvalid();
    AEnd = -1;
    // Nearly every word has no skip marks after it: the location reader is left out then.
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    if (const char16_t c = At(AText, ARange.StartIndex); c != u'|' && c != u'/')
        return false;
    TrecVyx4HorzLocation loc;
    int32_t end = -1;
    if (!ABC_ScanHorzLocation(AText, ARange, loc, end) || !loc.IsRelLocate_BarlineAndNote())
        return false;
    const TQvRange r = LyricsSpan(ARange.StartIndex, end);
    ASkip.Header.aType = pitBarlinesAndNotesToSkip;
    ASkip.Header.ABCTextRange = r;
    ABC_TokenItems_Add(ASkip.Header.TokenItems, ttBarlinesAndNotesToSkip, r);
    ASkip.BarlinesCount = loc.RelLocate_BarlineAndNote_BarlinesCount;
    ASkip.NotesCount = loc.RelLocate_BarlineAndNote_NotesCount;
    AEnd = end;
    return true;
}

namespace {

// One lyric item read into an item still at its defaults.
bool LyricsReadItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Lyric &AItem,
                    int32_t &AEnd)
{
    AEnd = -1;
    // The word and its skip marks are read in their places in the item: each reader
    // leaves its part invalid when it fails.
    TrecVyx4ABCParseInfo_PureLyric &word = AItem.Text;
    int32_t end = -1;
    if (!LyricsReadWord(AText, ARange, word, end))
        return false;
    AItem.Header.aType = pitLyric;
    // The item's tokens are the word's one token, then the skip marks'.
    AItem.Header.TokenItems.clear();
    AItem.Header.TokenItems.push_back(word.Header.TokenItems.front());
    const int32_t e = ARange.GetEndIndex();
    // Nearly every word has no skip marks after it: their reader is left out then.
    if (end < e && (At(AText, end + 1) == u'|' || At(AText, end + 1) == u'/')) {
        TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip &skip = AItem.RightLocation;
        int32_t skipEnd = -1;
        if (ABC_ParseBarlinesAndNotesToSkip(AText, LyricsSpan(end + 1, e), skip, skipEnd)) {
            ABC_TokenItems_AddItems(AItem.Header.TokenItems, skip.Header.TokenItems);
            end = skipEnd;
            if (LyricsSkipBlanks(AText, end, e))
                word.bLineBreak = true;
        }
    }
    AItem.Header.ABCTextRange = LyricsSpan(ARange.StartIndex, end);
    AEnd = end;
    return true;
}

} // namespace

bool ABC_ParseLyric(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Lyric &AItem, int32_t &AEnd)
{
    AItem.SetToInvalid();
    return LyricsReadItem(AText, ARange, AItem, AEnd);
}

bool ABC_ParseLyric_IntoNewItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Lyric &AItem,
                                int32_t &AEnd)
{
    return LyricsReadItem(AText, ARange, AItem, AEnd);
}

// ---------------------------------------------------------------------------------
// Items and verses

QString TrecVyx4ABCParseInfo_Lyric::ToABCText(bool bHonourLineBreak, bool bCRLF) const
{
    const QString skip = QString(std::max(0, RightLocation.BarlinesCount), u'|') +
                         QString(std::max(0, RightLocation.NotesCount), u'/');
    // The word writer escapes every character that could join the skip marks of the item
    // before it or open a comment, so no text needs mending here afterwards.
    QString s = Text.ToABCText(skip.isEmpty()) + skip;
    if (bHonourLineBreak && Text.bLineBreak)
        s += bCRLF ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return s;
}

QString TrecVyx4ABCParseInfo_Lyrics_Verse::GetVerseNumberText() const
{
    const TrecVyx4LyricVersePrefix_VertInfo &v = VersePrefix.Value.VertInfo;
    if (!v.bShowVerseNumber)
        return QString();
    if (v.VerseCount == 1)
        return QStringLiteral("%1.").arg(v.VerseNumber + 1);
    if (v.VerseCount == 2)
        return QStringLiteral("%1.%2.").arg(v.VerseNumber + 1).arg(v.VerseNumber + 2);
    return QStringLiteral("%1-%2.").arg(v.VerseNumber + 1).arg(v.VerseNumber + v.VerseCount);
}

bool TrecVyx4ABCParseInfo_Lyrics_Verse::AppendToLyricsArray(const QString &AText, const TQvRange &ARange)
{
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    bool bAny = false;
    const int32_t last = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    while (p <= last) {
        TrecVyx4ABCParseInfo_Lyric item;
        int32_t end = -1;
        if (!ABC_ParseLyric(AText, LyricsSpan(p, last), item, end) || end < p || end > last)
            break;
        AddItem(std::move(item));
        if (ABCTextRange.IsInvalidOrEmpty())
            ABCTextRange = LyricsSpan(p, end);
        else if (end > ABCTextRange.GetEndIndex())
            ABCTextRange.SetEndIndex(end);
        bAny = true;
        p = end + 1;
    }
    return bAny;
}

void TrecVyx4ABCParseInfo_Lyrics_Verse::ToABCText_Lyrics(std::vector<TQvRange> &ARanges, QString &AText) const
{
    ARanges.clear();
    AText.clear();
    for (const TrecVyx4ABCParseInfo_Lyric &item : LyricsArray) {
        const QString s = item.ToABCText(true, true);
        if (s.isEmpty())
            continue;
        // The reader runs western word characters (accented and other non-CJK letters
        // too) into one word and takes a hyphen after them into it, and it gives closing
        // punctuation to the word before: a word that starts with one of these needs a
        // blank before it to stay a word of its own. A western run swallows one blank
        // after it and still takes the closing marks that follow, so a closing mark after
        // western letters needs a second blank.
        const char16_t first = s.front().unicode();
        const bool bAfterWestern = !AText.isEmpty() && ABC_IsWesternWordChar(AText.back().unicode());
        if (!AText.isEmpty() &&
            ((bAfterWestern && (ABC_IsWesternWordChar(first) || first == u'-')) || ABC_IsRightBiaoDian(first)))
            AText += u' ';
        if (bAfterWestern && ABC_IsRightBiaoDian(first))
            AText += u' ';
        ARanges.push_back(TQvRange::Create(int32_t(AText.size()), int32_t(s.size())));
        AText += s;
    }
}

QString TrecVyx4ABCParseInfo_Lyrics_Verse::ToABCText() const
{
    std::vector<TQvRange> ranges;
    QString lyrics;
    ToABCText_Lyrics(ranges, lyrics);
    return VersePrefix.Value.ToABCText(true) + u'\r' + lyrics;
}
