// The first stage of reading a score text: line breaks, lines, comments and the
// segments of each line that lie outside comments. Comments stay in the text, so every
// range found later is a range of the real text.
#include "notation/Vyx4.ABC.Common.h"

#include <algorithm>

namespace {
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

inline TQvRange LinesSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

int32_t NextLineBreak(const QString &AText, int32_t AFrom)
{
    for (int32_t i = AFrom; i < AText.size(); ++i) {
        const char16_t c = AText.at(i).unicode();
        if (c == kCR || c == kLF)
            return i;
    }
    return -1;
}

// The first "AB" at or after AFrom, -1 when there is none: the same answer as a search
// for the two-character string, but the first character is found by the library's
// vectorised one-character search, several times faster on a long text than its general
// substring search.
qsizetype LinesFindCharPair(const QString &AText, char16_t A, char16_t B, qsizetype AFrom)
{
    const qsizetype n = AText.size();
    while (AFrom < n - 1) {
        const qsizetype o = AText.indexOf(QChar(A), AFrom);
        if (o < 0 || o >= n - 1)
            return -1;
        if (AText.at(o + 1).unicode() == B)
            return o;
        AFrom = o + 1;
    }
    return -1;
}
} // namespace

QString ABC_AdjustLineBreak(const QString &AText)
{
    // A text without LF is already normalised: it is shared, not copied.
    const qsizetype n = AText.size();
    qsizetype lf = n == 0 ? -1 : AText.indexOf(QChar(kLF));
    if (n > 0 && lf < 0)
        return AText;
    if (n == 0)
        return QString();
    // The runs between line feeds are copied whole; the library's vectorised search
    // finds the feeds (a text from disk holds one per line). The copy is allocated at the
    // text's own length, which it never exceeds: a string grown by resize() would take
    // room for half as much again, a megabyte of a long score's text kept for nothing.
    const char16_t *const src = reinterpret_cast<const char16_t *>(AText.constData());
    QString r(n, Qt::Uninitialized);
    char16_t *const dst = reinterpret_cast<char16_t *>(r.data());
    qsizetype k = 0;
    qsizetype from = 0;
    while (lf >= 0) {
        std::copy(src + from, src + lf, dst + k);
        k += lf - from;
        if (lf == 0 || src[lf - 1] != kCR)
            dst[k++] = kCR; // a lone LF; the LF of CR LF is dropped
        from = lf + 1;
        lf = from < n ? AText.indexOf(QChar(kLF), from) : -1;
    }
    std::copy(src + from, src + n, dst + k);
    k += n - from;
    r.truncate(k);
    return r;
}

TArrayOfTQvRange ABC_Scan_GetLineRangeArray(const QString &AText, bool bIncludeLineBreak)
{
    TArrayOfTQvRange lines;
    const int32_t n = int32_t(AText.size());
    // The next CR and the next LF are each found by the vectorised one-character search
    // and kept until passed; a normalised text has no LF, so that search runs once.
    qsizetype nextCR = AText.indexOf(QChar(kCR));
    qsizetype nextLF = AText.indexOf(QChar(kLF));
    int32_t p = 0;
    while (p < n) {
        if (nextCR >= 0 && nextCR < p)
            nextCR = AText.indexOf(QChar(kCR), p);
        if (nextLF >= 0 && nextLF < p)
            nextLF = AText.indexOf(QChar(kLF), p);
        const qsizetype found = nextCR < 0 ? nextLF : nextLF < 0 ? nextCR : std::min(nextCR, nextLF);
        if (found < 0) {
            lines.push_back(LinesSpan(p, n - 1));
            break;
        }
        const int32_t q = int32_t(found);
        const int32_t brk = ABC_IsCRLFAt(AText, q) ? 2 : 1;
        lines.push_back(bIncludeLineBreak ? LinesSpan(p, q + brk - 1) : LinesSpan(p, q - 1));
        p = q + brk;
    }
    return lines;
}

TArrayOfTQvRange ABC_Scan_GetBlockCommentRangeArray(const QString &AText)
{
    TArrayOfTQvRange comments;
    const int32_t n = int32_t(AText.size());
    qsizetype p = 0;
    for (;;) {
        const qsizetype o = LinesFindCharPair(AText, u'/', u'*', p);
        if (o < 0)
            break;
        const int32_t c = ABC_FindMatchingClose(AText, LinesSpan(int32_t(o), n - 1), u"/*", u"*/");
        if (c < 0)
            break; // an unclosed opener: nothing after it is a block comment
        comments.push_back(LinesSpan(int32_t(o), c + 1));
        p = c + 2;
    }
    return comments;
}

TArrayOfTQvRange ABC_Scan_GetLineCommentRangeArray(const QString &AText)
{
    TArrayOfTQvRange comments;
    const int32_t n = int32_t(AText.size());
    qsizetype p = 0;
    for (;;) {
        const qsizetype o = LinesFindCharPair(AText, u'/', u'/', p);
        if (o < 0)
            break;
        const char16_t before = o > 0 ? AText.at(o - 1).unicode() : char16_t(0);
        if (o > 0 && before != kCR && before != kLF && before != u' ') {
            p = o + 2;
            continue;
        }
        const int32_t brk = NextLineBreak(AText, int32_t(o));
        const int32_t end = brk < 0 ? n - 1 : brk - 1;
        comments.push_back(LinesSpan(int32_t(o), end));
        p = end + 1;
    }
    return comments;
}

TArrayOfTQvRange ABC_Scan_GetCommentRangeArray(const QString &AText)
{
    TArrayOfTQvRange all = ABC_Scan_GetBlockCommentRangeArray(AText);
    const TArrayOfTQvRange lineComments = ABC_Scan_GetLineCommentRangeArray(AText);
    if (all.empty())
        return lineComments;
    if (lineComments.empty())
        return all;
    all.insert(all.end(), lineComments.begin(), lineComments.end());
    std::sort(all.begin(), all.end(), [](const TQvRange &a, const TQvRange &b) {
        if (a.StartIndex != b.StartIndex)
            return a.StartIndex < b.StartIndex;
        return a.GetEndIndex() < b.GetEndIndex();
    });
    // Ranges that share a character become one (a line comment that holds a "/*" closed
    // on a later line swallows that block comment, and so on transitively).
    TArrayOfTQvRange merged;
    for (const TQvRange &r : all) {
        if (!merged.empty() && r.StartIndex <= merged.back().GetEndIndex()) {
            if (r.GetEndIndex() > merged.back().GetEndIndex())
                merged.back().SetEndIndex(r.GetEndIndex());
        } else {
            merged.push_back(r);
        }
    }
    return merged;
}

TTwoDimArrayOfTQvRange ABC_Scan_GetNonCommentRangeArray(const TArrayOfTQvRange &ALines,
                                                        const TArrayOfTQvRange &AComments, const QString &AText)
{
    TTwoDimArrayOfTQvRange result(ALines.size());
    for (size_t i = 0; i < ALines.size(); ++i)
        result[i].push_back(ABC_TrimRange(AText, ALines[i]));
    for (const TQvRange &c : AComments) {
        int32_t first = -1, last = -1;
        ABC_GetLineIndexRangeOfRange(ALines, c, first, last);
        if (first < 0 || last < 0)
            continue;
        for (int32_t li = first; li <= last && li < int32_t(result.size()); ++li) {
            TQvRange &P = result[size_t(li)].back();
            TQvRange left = TQvRange::Invalid(), right = TQvRange::Invalid();
            if (P.IsNonEmpty())
                TQvRange::Exclude(P, c, left, right); // no overlap: left is P
            const TQvRange rightTrimmed = right.IsNonEmpty() ? ABC_TrimRange(AText, right) : TQvRange::Invalid();
            if (left.IsNonEmpty()) {
                P = ABC_TrimRange(AText, left);
                if (right.IsNonEmpty())
                    result[size_t(li)].push_back(rightTrimmed);
            } else {
                P = rightTrimmed;
            }
        }
    }
    return result;
}

bool ABC_FindLineOfPos(const TArrayOfTQvRange &ALines, int32_t APos, bool bPastEnd, int32_t &ALineIndex,
                       int32_t &AColumn)
{
    ALineIndex = -1;
    AColumn = -1;
    if (ALines.empty())
        return false;
    const TQvRange &lastLine = ALines.back();
    // Past the last character of the last line (its line break included, when the ranges
    // hold breaks): the caller chooses between a new line after it and the last line.
    if (APos > lastLine.GetEndIndex()) {
        if (bPastEnd) {
            ALineIndex = int32_t(ALines.size());
            AColumn = 0;
        } else {
            ALineIndex = int32_t(ALines.size()) - 1;
            AColumn = APos - lastLine.StartIndex;
        }
        return true;
    }
    // The last line that starts at or before the position: with ranges that hold their
    // breaks this is the line containing it; without breaks a position on a break
    // belongs to the line before the break.
    auto it = std::upper_bound(ALines.begin(), ALines.end(), APos,
                               [](int32_t pos, const TQvRange &r) { return pos < r.StartIndex; });
    if (it == ALines.begin())
        return true; // before the first line: no line (-1, -1)
    --it;
    ALineIndex = int32_t(it - ALines.begin());
    AColumn = APos - it->StartIndex;
    return true;
}

void ABC_GetLineIndexRangeOfRange(const TArrayOfTQvRange &ALines, const TQvRange &ARange, int32_t &AFirstLine,
                                  int32_t &ALastLine)
{
    AFirstLine = -1;
    ALastLine = -1;
    int32_t a = -1, b = -1, col = -1;
    ABC_FindLineOfPos(ALines, ARange.StartIndex, false, a, col);
    ABC_FindLineOfPos(ALines, ARange.GetEndIndex(), false, b, col);
    if (a < 0 || b < 0)
        return;
    AFirstLine = a;
    ALastLine = b;
}
