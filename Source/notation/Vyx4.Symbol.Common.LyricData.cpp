#include "notation/Vyx4.Symbol.Common.LyricData.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SectionLyrics.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <algorithm>

void TrecVyx4LyricExtraData::SetToDefault()
{
    // The compression drawn is always the document's (the score model copies the
    // document option into every lyric it makes); the record's default is no compression.
    *this = TrecVyx4LyricExtraData();
}

bool TrecVyx4LyricExtraData::IsDefault() const
{
    return bOcupy && FontUsage == fuLyric && Math_SameValue(0.01f, 1.0f, Scale) && CompressType == lctNormal;
}

QString TrecVyx4LyricExtraData::ToABCText(bool bOmitDefault) const
{
    if (bOmitDefault && IsDefault())
        return QString();
    return QStringLiteral("(") + DataToText_Boolean(bOcupy) + u',' + DataToText_FontUsage(FontUsage) + u',' +
           FormatFixed(double(Scale), 2) + u',' + QString::number(int(CompressType)) + u')';
}

void TrecVyx4LyricExtraData::UpdateCommpressTypeFromDocOptions() { CompressType = DocOptions().Param_Lyric.CompressType; }

// ---------------------------------------------------------------------------------
// Lyric words

namespace {

bool IsAsciiLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }

// The count array as it would be after CheckUnderlineArray, without changing the record.
int32_t CountAt(const TrecVyx4SymbolPureLyricData &AData, int32_t AIndex)
{
    if (AData.TextUnderlineCountArray.size() != size_t(AData.Text.size()) || AIndex < 0 ||
        size_t(AIndex) >= AData.TextUnderlineCountArray.size())
        return 0;
    return AData.TextUnderlineCountArray[size_t(AIndex)];
}

// The eight marks AddBiaoDian puts at a word's end, indexes 1 to 8.
constexpr char16_t BiaoDianMarks[8] = {u'\xFF0C', u'\x3002', u'\xFF01', u'\xFF1B', u',', u'.', u'!', u';'};

} // namespace

QString TrecVyx4SymbolPureLyricData::GetPrefixText() const
{
    return IsValid() ? Text.left(TextCenteredRange.StartIndex) : QString();
}

QString TrecVyx4SymbolPureLyricData::GetCenteredText() const
{
    return IsValid() ? Text.mid(TextCenteredRange.StartIndex, TextCenteredRange.Length) : QString();
}

QString TrecVyx4SymbolPureLyricData::GetPostfixText() const
{
    return IsValid() ? Text.mid(TextCenteredRange.GetEndIndex() + 1) : QString();
}

QString TrecVyx4SymbolPureLyricData::GetLyricText() const
{
    return IsValid() ? Text.mid(TextCenteredRange.StartIndex) : QString();
}

char16_t TrecVyx4SymbolPureLyricData::GetLastChar() const { return Text.isEmpty() ? 0 : Text.back().unicode(); }

int32_t TrecVyx4SymbolPureLyricData::GetPrefixTextCharCount() const
{
    return IsValid() ? TextCenteredRange.StartIndex : 0;
}

int32_t TrecVyx4SymbolPureLyricData::GetCenteredTextCharCount() const
{
    return IsValid() ? TextCenteredRange.Length : 0;
}

int32_t TrecVyx4SymbolPureLyricData::GetPostfixTextCharCount() const
{
    return IsValid() ? int32_t(Text.size()) - TextCenteredRange.GetEndIndex() - 1 : 0;
}

int32_t TrecVyx4SymbolPureLyricData::GetLyricTextCharCount() const
{
    return IsValid() ? int32_t(Text.size()) - TextCenteredRange.StartIndex : 0;
}

int32_t TrecVyx4SymbolPureLyricData::GetUnderlineMaxCount() const
{
    if (!IsValid())
        return 0;
    int32_t m = 0;
    for (int32_t i = TextCenteredRange.StartIndex; i < int32_t(Text.size()); ++i)
        m = std::max(m, CountAt(*this, i));
    return m;
}

bool TrecVyx4SymbolPureLyricData::PrefixIsLeftBiaoDian() const
{
    const QString p = GetPrefixText();
    return p.size() == 1 && ABC_IsLeftBiaoDian(p.at(0).unicode());
}

bool TrecVyx4SymbolPureLyricData::PostfixIsRightBiaoDian() const
{
    const QString p = GetPostfixText();
    if (p.isEmpty())
        return false;
    for (QChar c : p)
        if (!ABC_IsRightBiaoDian(c.unicode()))
            return false;
    return true;
}

bool TrecVyx4SymbolPureLyricData::EndsWithRightBiaoDianOrMinus() const
{
    const char16_t c = GetLastChar();
    return c != 0 && (ABC_IsRightBiaoDian(c) || c == u'-');
}

bool TrecVyx4SymbolPureLyricData::IsEnglishLyric() const
{
    // Valid, the prefix is the characters before the centred ones.
    if (!IsValid() || TextCenteredRange.StartIndex > 0 || !ABC_IsWesternWordChar(Text.at(0).unicode()))
        return false;
    const int32_t n = int32_t(Text.size());
    for (int32_t i = 0; i < n; ++i) {
        const char16_t c = Text.at(i).unicode();
        if (ABC_IsWesternWordChar(c) || c == u' ' || c == u'-')
            continue;
        if (i == n - 1 && ABC_IsRightBiaoDian(c))
            continue;
        return false;
    }
    return true;
}

QString TrecVyx4SymbolPureLyricData::ExtractLyric(bool bAddSpaceAfterLetter) const
{
    QString s = GetLyricText();
    if (bAddSpaceAfterLetter && !s.isEmpty() && IsAsciiLetter(s.back().unicode()))
        s += u' ';
    return s;
}

void TrecVyx4SymbolPureLyricData::CheckUnderlineArray()
{
    if (TextUnderlineCountArray.size() != size_t(Text.size()))
        TextUnderlineCountArray.assign(size_t(Text.size()), 0);
}

void TrecVyx4SymbolPureLyricData::Check()
{
    if (!IsValid())
        return;
    CheckUnderlineArray();
    struct Part
    {
        QString Chars;
        TVyx4LyricUnderlineCounts Counts;
    };
    auto take = [&](int32_t AFrom, int32_t ACount) {
        Part p;
        p.Chars = Text.mid(AFrom, ACount);
        p.Counts.assign(TextUnderlineCountArray.begin() + AFrom, TextUnderlineCountArray.begin() + AFrom + ACount);
        return p;
    };
    auto trimLeft = [](Part &P) {
        while (!P.Chars.isEmpty() && P.Chars.front() == u' ') {
            P.Chars.remove(0, 1);
            P.Counts.erase(P.Counts.begin());
        }
    };
    auto trimRight = [](Part &P) {
        while (!P.Chars.isEmpty() && P.Chars.back() == u' ') {
            P.Chars.chop(1);
            P.Counts.pop_back();
        }
    };
    const int32_t c0 = TextCenteredRange.StartIndex;
    const int32_t cl = TextCenteredRange.Length;
    Part pre = take(0, c0);
    Part mid = take(c0, cl);
    Part post = take(c0 + cl, int32_t(Text.size()) - c0 - cl);
    trimLeft(pre);
    trimRight(pre);
    // A word that is only a space (written "\s") keeps it: trimmed it would be no word.
    Part trimmed = mid;
    trimLeft(trimmed);
    trimRight(trimmed);
    if (!trimmed.Chars.isEmpty())
        mid = trimmed;
    trimRight(post);
    Text = pre.Chars + mid.Chars + post.Chars;
    TextCenteredRange = TQvRange::Create(int32_t(pre.Chars.size()), int32_t(mid.Chars.size()));
    TextUnderlineCountArray = pre.Counts;
    TextUnderlineCountArray.insert(TextUnderlineCountArray.end(), mid.Counts.begin(), mid.Counts.end());
    TextUnderlineCountArray.insert(TextUnderlineCountArray.end(), post.Counts.begin(), post.Counts.end());
}

void TrecVyx4SymbolPureLyricData::CheckForEnglishLyric()
{
    // The last character first: it rules out nearly every word at once.
    if (!EndsWithRightBiaoDianOrMinus() || !IsEnglishLyric())
        return;
    // Only a centred part that reaches the final mark gives it up.
    if (TextCenteredRange.GetEndIndex() == int32_t(Text.size()) - 1 && TextCenteredRange.Length > 1)
        TextCenteredRange.Length -= 1;
}

void TrecVyx4SymbolPureLyricData::CheckCenteredRange()
{
    if (!IsValid())
        return;
    if (Text.size() > 1 && Text.back() == u' ' && TextCenteredRange.Length == int32_t(Text.size()))
        TextCenteredRange.Length -= 1;
}

void TrecVyx4SymbolPureLyricData::SetPrefixText(const QString &APrefix)
{
    const int32_t oldPrefix = std::clamp(TextCenteredRange.StartIndex, 0, int32_t(Text.size()));
    Text = APrefix + Text.mid(oldPrefix);
    TextCenteredRange.StartIndex = int32_t(APrefix.size());
    if (!TextUnderlineCountArray.empty()) {
        TVyx4LyricUnderlineCounts counts(size_t(APrefix.size()), 0);
        if (size_t(oldPrefix) <= TextUnderlineCountArray.size())
            counts.insert(counts.end(), TextUnderlineCountArray.begin() + oldPrefix, TextUnderlineCountArray.end());
        TextUnderlineCountArray = std::move(counts);
    }
}

void TrecVyx4SymbolPureLyricData::SetUnderlineCount(int32_t ACount)
{
    CheckUnderlineArray();
    const int32_t from = std::max(0, TextCenteredRange.StartIndex);
    for (size_t i = size_t(from); i < TextUnderlineCountArray.size(); ++i)
        TextUnderlineCountArray[i] = ACount;
}

bool TrecVyx4SymbolPureLyricData::AddBiaoDian(int32_t AMarkIndex, bool bCheckOnly)
{
    if (!IsValid() || AMarkIndex < 0 || AMarkIndex > 8)
        return false;
    TrecVyx4SymbolPureLyricData w = *this;
    w.CheckUnderlineArray();
    if (w.Text.back() == u' ' && w.Text.size() > 1) {
        w.Text.chop(1);
        w.TextUnderlineCountArray.pop_back();
    }
    const char16_t last = w.Text.back().unicode();
    bool result = false;
    if (ABC_IsRightBiaoDian(last)) {
        if (AMarkIndex == 0) {
            w.Text.chop(1);
            w.TextUnderlineCountArray.pop_back();
            if (!w.Text.isEmpty() && w.IsEnglishLyric()) {
                w.Text += u' ';
                w.TextUnderlineCountArray.push_back(0);
            }
            result = true;
        } else if (std::find(std::begin(BiaoDianMarks), std::end(BiaoDianMarks), last) != std::end(BiaoDianMarks)) {
            // A replaced mark keeps the count of the mark it replaces.
            w.Text.back() = QChar(BiaoDianMarks[AMarkIndex - 1]);
            result = true;
        }
    } else if (AMarkIndex > 0) {
        w.Text += QChar(BiaoDianMarks[AMarkIndex - 1]);
        w.TextUnderlineCountArray.push_back(0);
        result = true;
    }
    // Removing the mark of a word that is only that mark would leave no word.
    if (result && !w.IsValid())
        return false;
    if (result && !bCheckOnly)
        *this = w;
    return result;
}

void TrecVyx4SymbolPureLyricData::Merge(const TrecVyx4SymbolPureLyricData &AFirst,
                                        const TrecVyx4SymbolPureLyricData &ASecond, int32_t ACount,
                                        TrecVyx4SymbolPureLyricData &AResult)
{
    TrecVyx4SymbolPureLyricData a = AFirst;
    TrecVyx4SymbolPureLyricData b = ASecond;
    a.CheckUnderlineArray();
    b.CheckUnderlineArray();
    a.Check();
    b.Check();
    const bool bEnglish = a.IsEnglishLyric() && b.IsEnglishLyric();
    TrecVyx4SymbolPureLyricData r;
    r.Text = bEnglish ? a.Text + u' ' + b.Text : a.Text + b.Text;
    r.TextCenteredRange = a.TextCenteredRange;
    if (ACount >= 0) {
        r.TextUnderlineCountArray.assign(size_t(r.Text.size()), ACount);
    } else {
        r.TextUnderlineCountArray = a.TextUnderlineCountArray;
        if (bEnglish)
            r.TextUnderlineCountArray.push_back(0);
        r.TextUnderlineCountArray.insert(r.TextUnderlineCountArray.end(), b.TextUnderlineCountArray.begin(),
                                         b.TextUnderlineCountArray.end());
    }
    AResult = r;
}

// ---------------------------------------------------------------------------------
// Text form

bool TrecVyx4SymbolPureLyricData::CanNoDaKuoHao_ForToABCText() const
{
    if (!IsValid() || GetUnderlineMaxCount() > 0)
        return false;
    if (IsEnglishLyric()) {
        const int32_t n = int32_t(Text.size());
        if (TextCenteredRange.StartIndex == 0 && TextCenteredRange.Length == n)
            return true;
        if (TextCenteredRange.StartIndex == 0 && TextCenteredRange.Length == n - 1 && EndsWithRightBiaoDianOrMinus())
            return true;
    }
    return (!IsWithPrefixText() || PrefixIsLeftBiaoDian()) && GetCenteredTextCharCount() == 1 &&
           (!IsWithPostfixText() || PostfixIsRightBiaoDian());
}

bool TrecVyx4SymbolPureLyricData::CanNoZhongKuoHao_ForToABCText() const
{
    return IsValid() && !IsWithPrefixText() && GetCenteredTextCharCount() == 1;
}

namespace {

// A single centred character that the plain form cannot carry: the reader would take it
// for a separator, an escape, skip marks, a braced word, a comment's edge, a prefix, the
// previous word's postfix, or (after an opening mark) the start of a Western run.
bool IsRiskyPlainChar(char16_t C, bool bAfterPrefix)
{
    return ABC_IsSeparatorChar(C) || C == u'\\' || C == u'/' || C == u'|' || C == u'{' || C == u'*' ||
           ABC_IsLeftBiaoDian(C) || ABC_IsRightBiaoDian(C) || (bAfterPrefix && ABC_IsWesternWordChar(C));
}

// A character inside braces that the braced reader would take for markup, or that
// would end the line or the word: written as an escape.
void AppendBracedChar(QString &AOut, char16_t C)
{
    if (C == u'[' || C == u']' || C == u'_' || C == u'{' || C == u'}' || C == u'\\')
        AOut += ABC_EscapeChar(C, true, true);
    else if (ABC_IsSeparatorChar(C))
        AOut += ABC_EscapeChar(C, true);
    else
        AOut += QChar(C);
}

// Every "/" that forms a comment opener or closer with its neighbour becomes an escape,
// so the word reads back whole instead of being cut by a comment.
QString EscapeCommentSlashes(const QString &S)
{
    QString r;
    r.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i)
        r += ABC_IsCommentSlashAt(S, i) ? ABC_EscapeChar(u'/', true, true) : QString(S.at(i));
    return r;
}

// The plain form reads back as this very word wherever it stands in a verse: its
// centred character is none the reader would take for something else there, it is no
// verse prefix at a line's start, its edges are no blanks that a line's start or end
// would lose (a no-break space), and the plain reader gives the same word (a Western
// run ends after its first space or "-", and an English word does not centre its
// final mark).
bool PlainFormReadsBack(const TrecVyx4SymbolPureLyricData &W)
{
    if (ABC_IsSeparatorChar(W.Text.front().unicode()) || ABC_IsSeparatorChar(W.Text.back().unicode()))
        return false;
    const char16_t centred = W.Text.at(W.TextCenteredRange.StartIndex).unicode();
    if (!W.IsEnglishLyric() && IsRiskyPlainChar(centred, W.IsWithPrefixText()))
        return false;
    const TQvRange all = TQvRange::Create(0, int32_t(W.Text.size()));
    TrecVyx4LyricVersePrefix_WithParseInfo prefix;
    int32_t end = -1;
    if (ABC_ParseLyricVersePrefix(W.Text, all, prefix, end))
        return false;
    TrecVyx4SymbolPureLyricData read;
    if (!ABC_ParsePureLyric_Plain(W.Text, all, read, end) || end != all.GetEndIndex())
        return false;
    read.CheckForEnglishLyric();
    read.Check();
    return read.Text == W.Text && read.TextCenteredRange == W.TextCenteredRange;
}

} // namespace

QString TrecVyx4SymbolPureLyricData::ToABCText(bool bAddSpaceAfterLetter) const
{
    if (!IsValid())
        return QString();
    TrecVyx4SymbolPureLyricData w = *this;
    w.Check();
    w.CheckUnderlineArray();
    if (w.CanNoDaKuoHao_ForToABCText() && PlainFormReadsBack(w)) {
        QString s = w.Text;
        if (bAddSpaceAfterLetter && IsAsciiLetter(s.back().unicode()))
            s += u' ';
        return s;
    }
    auto charWithLines = [&](QString &AOut, int32_t AIndex) {
        AppendBracedChar(AOut, w.Text.at(AIndex).unicode());
        AOut += QString(std::max(0, w.TextUnderlineCountArray[size_t(AIndex)]), u'_');
    };
    QString s = QStringLiteral("{");
    const int32_t n = int32_t(w.Text.size());
    if (w.CanNoZhongKuoHao_ForToABCText()) {
        for (int32_t i = 0; i < n; ++i)
            charWithLines(s, i);
    } else {
        const int32_t c0 = w.TextCenteredRange.StartIndex;
        const int32_t c1 = w.TextCenteredRange.GetEndIndex();
        for (int32_t i = 0; i < n; ++i) {
            if (i == c0)
                s += u'[';
            charWithLines(s, i);
            if (i == c1)
                s += u']';
        }
    }
    s += u'}';
    return EscapeCommentSlashes(s);
}
