// Fuzz target for the score-text scanner family.
//
// Input: byte 0 picks a routine, byte 1 holds flags, bytes 2..5 pick a range (which may
// lie partly or wholly outside the text, or be extreme), the rest is the text as
// UTF-16LE. Checks: nothing crashes; a reader that fails reports -1 as its end; a reader
// that succeeds ends inside the text; escaping and unescaping give back the original;
// lines, comments and segments keep their invariants.
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Abort ends the process with a signal, so the fuzzer records the current input as a crash; the
// message on stderr tells which rule failed. The attribute tells the compiler that no path
// returns.
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "scanner fuzz check failed: %s\n", what);
    std::abort();
}

// Unlike assert, this stays active in builds that define NDEBUG, so an optimised target still
// checks its rules.
void Check(bool cond, const char *what)
{
    if (!cond)
        Fail(what);
}

// The end is taken by reference: most calls pass the scan itself as ok, and the order in
// which a call's arguments are evaluated is the compiler's choice, so an end taken by value
// could be read before the scan has written it.
void CheckEnd(const QString &T, bool ok, const int32_t &end, const char *what)
{
    // The end is the index of the last character read, not one past it. In an empty text no index
    // satisfies the first test, so a reader that reports success there fails the check.
    if (ok)
        Check(end >= 0 && end < T.size(), what);
    else
        Check(end == -1, what);
}

// The end is taken in 64 bits because start plus length can pass the int32_t limit and wrap to a
// negative number, which would look like a small end. A range of length 0 passes; a negative
// length does not.
bool InsideText(const QString &T, const TQvRange &R)
{
    return R.StartIndex >= 0 && R.Length >= 0 && R.EndIndex64() < T.size();
}

// This compares with Outer alone, not with the text. Outer may itself reach past the text, so
// callers that need an end inside the text also use CheckEnd.
bool InsideRange(const TQvRange &Outer, const TQvRange &R)
{
    return R.StartIndex >= Outer.StartIndex && R.Length >= 0 && R.EndIndex64() <= Outer.EndIndex64();
}

// An invalid range stands for an item with no text. The caller says whether the routine may return
// such items; if not, the first one fails the check.
void CheckRangesInside(const TArrayOfTQvRange &Rs, const TQvRange &Outer, bool bAllowInvalid, const char *what)
{
    for (const TQvRange &r : Rs) {
        if (!r.IsValid()) {
            Check(bAllowInvalid, what);
            continue;
        }
        Check(InsideRange(Outer, r), what);
    }
}

// Works on the whole text and ignores the fuzzed range. The line ranges are checked first because
// the segment and position checks below rely on them.
void CheckLines(const QString &Raw)
{
    // CR LF shrinks to one CR and a lone LF becomes a CR, so the text can only keep its size or
    // get shorter. For example, "a\r\nb" has four characters before and three after, with two
    // lines both times.
    const QString T = ABC_AdjustLineBreak(Raw);
    Check(T.size() <= Raw.size(), "normalised text grew");
    Check(!T.contains(QChar(u'\n')), "LF left after normalising");
    // Every LF that is not the second half of CR LF became a CR: the line count holds.
    const TArrayOfTQvRange lines = ABC_Scan_GetLineRangeArray(T, true);
    // Holds the index where the next line must start. For "a\rb" the lines are 0..1 and 2..2, so
    // it goes from 0 to 2 to 3, the text's size. A gap, an overlap or an empty line breaks the
    // chain; an empty text has no lines and stays at 0.
    int64_t next = 0;
    for (const TQvRange &l : lines) {
        Check(l.StartIndex == next && l.Length > 0, "lines do not tile the text");
        next = l.EndIndex64() + 1;
    }
    Check(next == T.size(), "lines do not cover the text");
    Check(ABC_Scan_GetLineRangeArray(Raw, true).size() == lines.size(), "normalising changed the line count");

    const TArrayOfTQvRange comments = ABC_Scan_GetCommentRangeArray(T);
    for (size_t i = 0; i < comments.size(); ++i) {
        // Two is the least length, since the opening marker alone takes two characters.
        Check(InsideText(T, comments[i]) && comments[i].Length >= 2, "comment outside the text");
        if (i > 0)
            Check(comments[i].StartIndex > comments[i - 1].EndIndex64(), "comments overlap or are unsorted");
    }
    // The result runs parallel to lines: entry i holds the parts of line i that lie outside
    // comments.
    const TTwoDimArrayOfTQvRange segs = ABC_Scan_GetNonCommentRangeArray(lines, comments, T);
    Check(segs.size() == lines.size(), "one segment list per line");
    for (size_t i = 0; i < segs.size(); ++i) {
        // A line with nothing outside its comments still needs an entry, which is then an invalid
        // range; the loop below skips those.
        Check(!segs[i].empty(), "empty segment list");
        int64_t prevEnd = -1;
        for (const TQvRange &s : segs[i]) {
            if (!s.IsValid())
                continue;
            Check(s.IsNonEmpty() && InsideRange(lines[i], s), "segment outside its line");
            Check(s.StartIndex > prevEnd, "segments out of order");
            // The separator test reads the first and last character, so it comes after the check
            // that the segment is non-empty and within its line.
            Check(!ABC_IsSeparatorAt(T, s.StartIndex) && !ABC_IsSeparatorAt(T, s.GetEndIndex()),
                  "segment not trimmed");
            for (const TQvRange &c : comments)
                Check(!s.IntersectsWith(c), "segment inside a comment");
            prevEnd = s.EndIndex64();
        }
    }
    // Tries both sides of each edge: before the text, its first, middle and last positions, and
    // one past its end. In an empty text these fall together on -1 and 0.
    for (int32_t pos : {-1, 0, int32_t(T.size()) / 2, int32_t(T.size()) - 1, int32_t(T.size())}) {
        int32_t line = 0, col = 0;
        const bool ok = ABC_FindLineOfPos(lines, pos, true, line, col);
        // The lookup must succeed whenever there is a line, even for a position outside the text.
        // The line it names is checked only for positions inside.
        Check(ok == !lines.empty(), "line lookup result");
        if (ok && pos >= 0 && pos < T.size())
            Check(line >= 0 && line < int32_t(lines.size()) && lines[size_t(line)].Include(pos),
                  "position in the wrong line");
    }
}

// Bits 0 to 2 of the flags switch the escaping options, so each combination must be undone by the
// same unescape call, which is not told the options.
void CheckEscapes(const QString &T, uint8_t Flags)
{
    const bool sp = Flags & 1, num = Flags & 2, dec = Flags & 4;
    Check(ABC_UnescapeText(ABC_EscapeText(T, sp, num, dec)) == T, "escape/unescape lost the text");
    const QString user = ABC_EscapeUserText(T, sp, dec);
    Check(ABC_UnescapeText(user) == T, "user-text escape/unescape lost the text");
    // A marker left in user text would be scanned as the start or end of a comment once the text
    // is placed in a score.
    Check(!user.contains(QLatin1String("//")) && !user.contains(QLatin1String("/*")) &&
              !user.contains(QLatin1String("*/")),
          "user text still holds a comment marker");
}

// Builds up to eight edits from four bytes each: start -4..251, length -1..14, and a new text of 0
// to 3 equal letters from a to c. The bytes 6, 3, 2, 1 replace two characters at 2 with "bb".
// Edits may overlap or lie outside the text; applying them must merely not crash.
void CheckReplace(const QString &T, const uint8_t *D, size_t N)
{
    TVyx4ABCTextReplaceItems items;
    for (size_t i = 0; i + 3 < N && items.size() < 8; i += 4) {
        TrecVyx4ABCTextReplaceItem item;
        item.Initialize(TQvRange::Create(int32_t(D[i]) - 4, int32_t(D[i + 1] % 16) - 1),
                        QString(int(D[i + 2] % 4), QChar(char16_t(u'a' + D[i + 3] % 3))));
        ABC_TextReplaceItems_Add(items, item);
    }
    QString t = T;
    ABC_TextReplaceItems_Apply(t, items);
    // Edits are applied from the end of the text backwards, so that one edit does not shift the
    // ranges of those still to come. Equal starts are allowed.
    const TVyx4ABCTextReplaceItems sorted = ABC_TextReplaceItems_SortForApply(items);
    for (size_t i = 1; i < sorted.size(); ++i)
        Check(sorted[i - 1].TextRange.StartIndex >= sorted[i].TextRange.StartIndex, "apply order");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // The six header bytes must be there; exactly six give an empty text.
    if (Size < 6)
        return 0;
    const uint8_t routine = Data[0];
    const uint8_t flags = Data[1];
    const int32_t a = int32_t(Data[2] | (Data[3] << 8));
    const int32_t b = int32_t(Data[4] | (Data[5] << 8));
    QString T;
    // Any 16-bit value goes in, so the scanners also meet NUL characters and unpaired surrogates.
    // An odd last byte is dropped.
    for (size_t i = 6; i + 1 < Size; i += 2)
        T += QChar(char16_t(Data[i] | (Data[i + 1] << 8)));
    const int32_t n = int32_t(T.size());

    // Keeps the range near the text, with a little overhang on both sides. For n = 10 the start is
    // -2..12 and the length -1..13, so negative, empty and overlong ranges all occur.
    TQvRange R = TQvRange::Create(a % (n + 5) - 2, b % (n + 5) - 1);
    // The longest possible length: with a start of 2 or more, the end no longer fits in int32_t.
    if (flags & 0x80)
        R.Length = std::numeric_limits<int32_t>::max();
    // A start at most three below the int32_t limit, used only when bit 7 is clear, so the length
    // keeps its small value. A length of 5 is then enough to push the end past the limit.
    if ((flags & 0xC0) == 0x40)
        R.StartIndex = std::numeric_limits<int32_t>::max() - (a & 3);

    const bool f0 = flags & 1, f1 = flags & 2;
    // Starts at 0 rather than -1, so a reader that fails without writing its end is caught by
    // CheckEnd.
    int32_t end = 0;
    // For example, byte 40 gives 40 % 34 = 6, the font style. The remainders 31 to 33 have no case
    // of their own and run just the escape check at the bottom.
    switch (routine % 34) {
    case 0: {
        // Starts at 1 so that a failed scan must itself store the 0 checked below.
        int32_t v = 1;
        const bool ok = ABC_ScanInteger(T, R, v, end);
        CheckEnd(T, ok, end, "ScanInteger");
        Check(ok || v == 0, "ScanInteger default");
        break;
    }
    case 1: {
        float v = 1;
        const bool ok = ABC_ScanFloat(T, R, f0, v, end);
        CheckEnd(T, ok, end, "ScanFloat");
        // With f0 set the number must fill the range: success with characters left over is a
        // failure here.
        if (ok && f0)
            Check(end == R.GetEndIndex(), "ScanFloat whole range");
        break;
    }
    case 2: {
        bool v = false;
        CheckEnd(T, ABC_ScanBoolean(T, R, f0, v, end), end, "ScanBoolean");
        break;
    }
    case 3: {
        QString v;
        CheckEnd(T, ABC_ScanString(T, R, v, end), end, "ScanString");
        break;
    }
    case 4: {
        uint16_t v = 0;
        CheckEnd(T, ABC_ScanHex4(T, R, v, end), end, "ScanHex4");
        break;
    }
    case 5: {
        uint16_t v = 0;
        CheckEnd(T, ABC_ScanDec5(T, R, v, end), end, "ScanDec5");
        break;
    }
    case 6: {
        TGPFontStyle v = 0;
        const bool ok = ABC_ScanFontStyle(T, R, v, end);
        CheckEnd(T, ok, end, "ScanFontStyle");
        // Checked on failure too, so a failed scan may not leave stray bits behind.
        Check(v >= 0 && v <= 15, "font style bits");
        break;
    }
    case 7: {
        TVyx4AttachmentsOcupyTypes v = 0;
        const bool ok = ABC_ScanOcupyTypes(T, R, v, end);
        CheckEnd(T, ok, end, "ScanOcupyTypes");
        Check(v <= 15, "occupy bits");
        break;
    }
    case 8: {
        TGPColor v = 0;
        CheckEnd(T, ABC_ScanColor(T, R, v, end), end, "ScanColor");
        break;
    }
    case 9: {
        TVyx4TempoIsType k = tit4th;
        int32_t v = 0;
        const bool ok = ABC_ScanTempoMark(T, R, k, v, end);
        CheckEnd(T, ok, end, "ScanTempoMark");
        if (ok)
            Check(k <= tit2thDot && v >= 10 && v <= 500, "tempo values");
        break;
    }
    case 10: {
        char16_t c = 0;
        CheckEnd(T, ABC_ScanEscape(T, R, c, end), end, "ScanEscape");
        break;
    }
    case 11: {
        char16_t c = 0;
        const bool ok = ABC_ReadChar(T, R, c, end);
        CheckEnd(T, ok, end, "ReadChar");
        // CheckEnd accepts an end anywhere in the text; this narrows it to the range that was
        // passed in.
        if (ok)
            Check(end <= R.GetEndIndex(), "ReadChar past its range");
        break;
    }
    case 12: {
        QString v;
        CheckEnd(T, ABC_ScanEscapedText(T, R, v, end), end, "ScanEscapedText");
        (void)ABC_UnescapeRangeText(T, R);
        break;
    }
    case 13: {
        // Several entries begin with another one, such as "|" and "|:", or "J2=" and "J2.=" up to
        // the dot, and two differ only in case, so that length and case both matter to the match.
        static const QStringView table[] = {u"|", u"|:", u":|", u"||", u"J2.=", u"J2=", u"true", u"True", u"a"};
        int32_t idx = 0;
        const bool ok = ABC_MatchLongestKeyword(T, R, table, f0, f1, end, idx);
        CheckEnd(T, ok, end, "MatchLongestKeyword");
        Check(ok ? (idx >= 0 && idx < 9) : idx == -1, "keyword index");
        break;
    }
    case 14: {
        static const QStringView opens[] = {u"{", u"/*", u"\"", u"("};
        static const QStringView closes[] = {u"}", u"*/", u"\"", u")"};
        TQvRange inner;
        // Flag bits 1 and 2 pick the pair; flags of 4 give 2, the quotes, where the opening and
        // closing texts are the same.
        const int k = (flags >> 1) & 3;
        const bool ok = ABC_GetDelimitedRange(T, R, opens[k], closes[k], inner, end);
        CheckEnd(T, ok, end, "GetDelimitedRange");
        if (ok)
            Check(InsideRange(R, inner) && end <= R.GetEndIndex(), "delimited range outside");
        else
            Check(!inner.IsValid(), "delimited range on failure");
        break;
    }
    case 15: {
        const int32_t c = ABC_FindMatchingClose(T, R, u"{", u"}");
        // The first character of the range cannot be the matching close, hence the strict
        // comparison with the start.
        Check(c == -1 || (c > R.StartIndex && c <= R.GetEndIndex()), "matching close outside");
        break;
    }
    case 16: {
        const TArrayOfTQvRange items = ABC_SplitRange(T, R, f1 ? u',' : u' ', f0, flags & 4);
        // The same flag bit goes to the splitter and to this check: invalid items are accepted
        // only when the bit was set for the split.
        CheckRangesInside(items, R, flags & 4, "SplitRange item outside");
        break;
    }
    case 17: {
        const TArrayOfTQvRange tokens = ABC_SplitByWhitespace(T, R, f0);
        CheckRangesInside(tokens, R, false, "SplitByWhitespace token outside");
        int64_t prev = -1;
        for (const TQvRange &t : tokens) {
            Check(t.Length > 0 && t.StartIndex > prev, "token empty or out of order");
            prev = t.EndIndex64();
        }
        break;
    }
    case 18: {
        TQvRange name;
        TArrayOfTQvRange values;
        const bool ok = ABC_ScanItemLine(T, R, u',', u'=', f0, f1, name, end, values);
        CheckEnd(T, ok, end, "ScanItemLine");
        if (ok) {
            Check(name.IsNonEmpty() && InsideRange(R, name), "item name outside");
            // Values may be invalid ranges, while the name above must have text.
            CheckRangesInside(values, R, true, "item value outside");
        }
        break;
    }
    case 19: {
        static const QStringView texts[] = {u" ", u"\t", u",", u"ab"};
        int32_t idx = 0;
        const int32_t p = ABC_FindFirstOfTextsEscaped(T, R, texts, idx, end);
        CheckEnd(T, p >= 0, end, "FindFirstOfTextsEscaped");
        // p is the first character of the match and end its last, so they differ for a longer
        // match such as "ab".
        if (p >= 0)
            Check(p >= R.StartIndex && end >= p && end <= R.GetEndIndex(), "escaped match outside");
        break;
    }
    case 20: {
        const TQvRange t = ABC_TrimRange(T, R);
        // A result is either invalid or has text; a valid range of length 0 is refused.
        Check(!t.IsValid() || (t.IsNonEmpty() && InsideRange(R, t)), "TrimRange");
        const TQvRange w = ABC_GetFirstWordRange(T, R);
        Check(!w.IsValid() || (w.IsNonEmpty() && InsideRange(R, w)), "GetFirstWordRange");
        (void)ABC_GetRangeTextWithoutBraces(T, R);
        (void)ABC_CopyRange(T, R);
        (void)ABC_IsBlankLineRange(T, R);
        (void)ABC_IsLettersOrDigits(T, R);
        break;
    }
    case 21: {
        const int32_t k = ABC_CountLeadingBlanks(T, R, end);
        // A count of zero is treated as failure, so the end must then be -1.
        CheckEnd(T, k > 0, end, "CountLeadingBlanks");
        CheckEnd(T, ABC_IsBlankCharAt(T, R, end), end, "IsBlankCharAt");
        break;
    }
    case 22:
        CheckLines(T);
        break;
    case 23:
        // The edits are read from byte 2 on, so the range bytes and the text's own bytes serve as
        // edit data too.
        CheckReplace(T, Data + 2, Size - 2);
        break;
    case 24:
        (void)ABC_TrimLines(T);
        (void)ABC_SlashIndentToSpaces(T);
        (void)ABC_ResetChordMarkValues(T);
        (void)ABC_RemoveSpacesBetweenNonLetters(T);
        Check(CharArray1_ToString(CharArray1_FromString(T)).size() <= 300, "char array length");
        break;
    case 25: {
        TrecVyx4HorzLocation loc;
        const bool ok = ABC_ScanHorzLocation(T, R, loc, end);
        CheckEnd(T, ok, end, "ScanHorzLocation");
        Check(ok == loc.IsValid(), "location validity");
        if (ok) {
            Check(end <= R.GetEndIndex(), "location past its range");
            // What was read is written back in a form that reads as the same location.
            const QString w = loc.ToABCText();
            TrecVyx4HorzLocation back;
            int32_t we = -1;
            const bool wok = ABC_ScanHorzLocation(w, TQvRange::Create(0, int32_t(w.size())), back, we);
            // Locations of this one type are still written and read back, but need not come back
            // equal.
            if (loc.aType != hltAbsLocate_MeasurePos)
                Check(wok && back == loc && we == w.size() - 1, "location round trip");
        }
        break;
    }
    case 26: {
        TGPPointF p;
        const bool ok = ABC_ScanOffsetPoint(T, R, p, end);
        CheckEnd(T, ok, end, "ScanOffsetPoint");
        if (ok)
            Check(end <= R.GetEndIndex(), "offset past its range");
        break;
    }
    case 27: {
        TrecVyx4Rotate r;
        const bool ok = ABC_ScanRotate(T, R, r, end);
        CheckEnd(T, ok, end, "ScanRotate");
        Check(ok || r.IsDefault(), "rotation default");
        break;
    }
    case 28: {
        TrecVyx4SymbolTransform2 t;
        TVyx4ABCTokenInfoItems tokens;
        const bool ok = ABC_ScanSymbolTransform2(T, R, t, end, tokens);
        CheckEnd(T, ok, end, "ScanSymbolTransform2");
        // A failed scan must not hand out the tokens it had gathered before it failed.
        Check(ok || tokens.empty(), "transform tokens on failure");
        for (const TrecVyx4ABCTokenInfoItem &k : tokens)
            Check(k.ABCTextRange.IsNonEmpty() && InsideRange(R, k.ABCTextRange), "transform token outside");
        break;
    }
    case 29: {
        TrecVyx4LyricVersePrefix_WithParseInfo p;
        const bool ok = ABC_ParseLyricVersePrefix(T, R, p, end);
        CheckEnd(T, ok, end, "ParseLyricVersePrefix");
        Check(ok == p.IsValid(), "prefix validity");
        if (ok) {
            // Reading the character at end relies on CheckEnd having proved that it lies inside
            // the text.
            Check(end <= R.GetEndIndex() && T.at(end) == u':', "prefix must end at its colon");
            Check(p.Header.ABCTextRange == TQvRange::Create2(R.StartIndex, end), "prefix header range");
            const TrecVyx4LyricVersePrefix &v = p.Value;
            // Very large numbers and one location type are left out of the round trip. NaN is left
            // out as well, since its comparison with the limit is false.
            const bool moderate = std::fabs(v.VertInfo.VertLocation_Locked) < 1e6f &&
                                  std::fabs(v.ExtraInfo.Scale) < 1e6f &&
                                  v.HorzLocation.aType != hltAbsLocate_MeasurePos;
            if (moderate) {
                // What the writer makes of it reads again, and writing that gives the same text.
                const QString w = v.ToABCText(flags & 1);
                TrecVyx4LyricVersePrefix_WithParseInfo back;
                int32_t we = -1;
                Check(ABC_ParseLyricVersePrefix(w, TQvRange::Create(0, int32_t(w.size())), back, we) &&
                          we == w.size() - 1,
                      "written prefix does not read");
                // Compares the texts and not the values, so digits lost in the first writing do no
                // harm; writing the value read back must then change nothing.
                Check(back.Value.ToABCText(flags & 1) == w, "prefix text not stable");
            }
        }
        break;
    }
    case 30: {
        TVyx4FontUsage u = fuCore;
        const bool ok = ABC_ScanFontUsage(T, R, u, end);
        CheckEnd(T, ok, end, "ScanFontUsage");
        // A failed scan must give fuDefault, and every result must be below the count of font
        // usages.
        Check(int32_t(u) < Vyx4FontUsageCount && (ok || u == fuDefault), "font usage value");
        break;
    }
    default:
        break;
    }
    // Runs after whichever routine was picked, so every input that has a full header also tests
    // the escaping.
    CheckEscapes(T, flags);
    return 0;
}
