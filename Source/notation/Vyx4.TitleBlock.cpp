/*
 * Reads and writes the item lines of a title section and holds its seven texts and their positions
 * in one buffer. An item parsed by FromABCText enters the buffer through UpdateFromItem, and the
 * two ToABCText forms write the buffer out as lines or as one line. Meter, key and tempo are not
 * stored: each query parses the key or expression text again, so a changed text needs no refresh.
 * ChangeFirstKey and ChangeInitTempo edit those texts in place and refuse a result that exceeds
 * the room of an item.
 */
#include "notation/Vyx4.TitleBlock.h"

#include "core/KvNumberText.h"
#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <tuple>

namespace {
// Indexed by the item type. LinePos must stay behind the seven texts, because the parser takes
// each index below tbitLinePos for a text item.
const QStringView TitleItemNames[Vyx4SectionTitleItemTypeCount] = {
    u"Intro", u"Title", u"SubTitle", u"SubTitle2", u"KeyAndMeters", u"WordsByAndMusicBy", u"Expression", u"LinePos"};

// Positions are written with one decimal, so finer values are rounded when the text is read back.
// Just the seven positions that belong to texts are written.
QString LinePosText(const TVyx4TitleLinePosArray &APositions)
{
    QString s = QStringLiteral("LinePos = ");
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        if (i > 0)
            s += QStringLiteral(", ");
        s += FormatFixed(double(APositions[i]), 1);
    }
    return s;
}

// The title text read as an unquoted text of a text symbol; false when it does not read.
bool ReadTitleText(const QString &AText, TrecVyx4ABCParseInfo_Text &AInfo)
{
    int32_t end = -1;
    // An empty text counts as unreadable without being parsed; the checks for key and tempo at the
    // end depend on that to accept it.
    return !AText.isEmpty() && ABC_ParseText(AText, TQvRange::Create(0, int32_t(AText.size())), false, AInfo, end);
}

// The first element of the text that is not a blank, with its range; nullptr when there
// is none (also for a text that does not read).
const TrecVyx4ABCParseInfo_TextElement *FirstInkElement(const TrecVyx4ABCParseInfo_Text &AInfo)
{
    for (const TrecVyx4ABCParseInfo_TextElement &e : AInfo.ElementArrayWithParseInfo)
        if (e.Element.aType != stetWhiteSpace && e.Element.aType != stetInvalid)
            return &e;
    return nullptr;
}

// Control characters such as tabs and line ends count as blank here, whereas Trim removes spaces
// alone.
bool IsBlankText(const QString &S)
{
    for (QChar c : S)
        if (c.unicode() > u' ')
            return false;
    return true;
}

} // namespace

TABCKeywordTable ABC_GetTitleItemNames() { return TABCKeywordTable(TitleItemNames); }

// ---------------------------------------------------------------------------------
// Item lines

void TrecVYx4SectionTitleItem::InitializeToText(TVyx4SectionTitleItemType AType, const QString &AText)
{
    ItemType = AType;
    ABCText = CharArray1_FromString(AText);
}

void TrecVYx4SectionTitleItem::InitializeToLinePos(const TVyx4TitleLinePosArray &APositions)
{
    ItemType = tbitLinePos;
    LinePosArray = APositions;
}

// Reads one "Name = value" line. The members are assigned only after everything needed has been
// read, so a failed call leaves the item as it was, with AEnd at -1 and no tokens.
bool TrecVYx4SectionTitleItem::FromABCText(const QString &AText, const TQvRange &ARange, int32_t &AEnd,
                                          TVyx4ABCTokenInfoItems &ATokenItems)
{
    AEnd = -1;
    ATokenItems.clear();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    TQvRange name;
    int32_t end = -1;
    TArrayOfTQvRange values;
    if (!ABC_ScanItemLine(AText, ARange, u',', u'=', true, false, name, end, values))
        return false;
    int32_t nameEnd = -1, index = -1;
    // The longest match matters because "SubTitle" is also the beginning of "SubTitle2".
    if (!ABC_MatchLongestKeyword(AText, name, ABC_GetTitleItemNames(), true, true, nameEnd, index))
        return false;
    TVyx4ABCTokenInfoItems tokens;
    if (index < tbitLinePos) {
        // The text is everything after the "=" but the blanks around it. Reading it as the
        // span of the comma-separated values would lose what follows a trailing comma or
        // precedes a leading one ("a," or ",a"), so the whole written text is kept.
        int32_t k = -1;
        // The first "=" separates name and text, so later ones belong to the text, as in
        // "KeyAndMeters = {1=C,4/4}".
        const int32_t eq = ABC_FindFirstOfChars(AText, ARange, u"=", k);
        const TQvRange text = ABC_TrimRange(AText, TQvRange::Create2(eq + 1, ARange.GetEndIndex()));
        ItemType = TVyx4SectionTitleItemType(index);
        ABC_TokenItems_Add(tokens, ttTitleItemName, name);
        if (text.IsNonEmpty()) {
            ABCText = CharArray1_FromString(ABC_CopyRange(AText, text));
            ABC_TokenItems_Add(tokens, ttTitleItemText, text);
            AEnd = text.GetEndIndex();
        } else {
            // An item with nothing after the "=" is valid and clears the text; the read part then
            // ends at the "=" itself.
            ABCText = CharArray1_FromString(QString());
            AEnd = eq;
        }
        ATokenItems = std::move(tokens);
        return true;
    }
    // Fewer than seven positions fail. Further values are accepted but not read, and AEnd stays at
    // the seventh.
    if (values.size() < size_t(Vyx4SectionTitleTextCount))
        return false;
    // Starts from the present positions so that the array's last entry, which the line does not
    // contain, is kept.
    TVyx4TitleLinePosArray positions = LinePosArray;
    int32_t last = -1;
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        float v = 0.0f;
        int32_t e = -1;
        if (!values[size_t(i)].IsNonEmpty() || !ABC_ScanFloat(AText, values[size_t(i)], true, v, e))
            return false;
        positions[size_t(i)] = v;
        ABC_TokenItems_Add(tokens, ttNumber, values[size_t(i)]);
        last = values[size_t(i)].GetEndIndex();
    }
    ItemType = tbitLinePos;
    LinePosArray = positions;
    ABC_TokenItems_Add(tokens, ttTitleItemName, name);
    ATokenItems = std::move(tokens);
    AEnd = last;
    return true;
}

QString TrecVYx4SectionTitleItem::ToABCText() const
{
    if (ItemType == tbitLinePos)
        return LinePosText(LinePosArray);
    // A type outside the name table gives an empty string instead of reading past its end.
    if (int32_t(ItemType) >= Vyx4SectionTitleItemTypeCount)
        return QString();
    return TitleItemNames[ItemType].toString() + QStringLiteral(" = ") + CharArray1_ToString(ABCText);
}

// ---------------------------------------------------------------------------------
// The buffer

void TrecVyx4SectionTitleBuffer::SetToDefault()
{
    for (TVyx4CharArray1 &t : ABCTextArray)
        t = CharArray1_FromString(QString());
    const float p = ViewStatus().bNewFileVersion ? 16.0f : 13.0f;
    // Eight values in the order of the item types; the eighth belongs to the position item itself
    // and has no text.
    LinePosArray = {0.0f, 0.0f, p, 20.0f, p, p, 20.0f, 0.0f};
}

void TrecVyx4SectionTitleBuffer::InitializeToSingleItem(TVyx4SectionTitleItemType AType, const QString &AText)
{
    SetToDefault();
    SetText(AType, AText);
}

// A position item replaces the whole position array, a text item just its own text, so items may
// arrive in any order and the last of a kind wins.
void TrecVyx4SectionTitleBuffer::UpdateFromItem(const TrecVYx4SectionTitleItem &AItem)
{
    if (AItem.ItemType == tbitLinePos)
        LinePosArray = AItem.LinePosArray;
    else if (int32_t(AItem.ItemType) < Vyx4SectionTitleTextCount)
        ABCTextArray[AItem.ItemType] = AItem.ABCText;
}

QString TrecVyx4SectionTitleBuffer::GetText(TVyx4SectionTitleItemType AType) const
{
    if (int32_t(AType) >= Vyx4SectionTitleTextCount)
        return QString();
    return CharArray1_ToString(ABCTextArray[AType]);
}

void TrecVyx4SectionTitleBuffer::SetText(TVyx4SectionTitleItemType AType, const QString &AText)
{
    if (int32_t(AType) < Vyx4SectionTitleTextCount)
        ABCTextArray[AType] = CharArray1_FromString(AText);
}

// Removes spaces at both ends of each text and writes back just those that change. A text of
// spaces alone becomes empty.
void TrecVyx4SectionTitleBuffer::Trim()
{
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        QString s = GetText(TVyx4SectionTitleItemType(i));
        qsizetype a = 0, b = s.size();
        while (a < b && s.at(a) == u' ')
            ++a;
        while (b > a && s.at(b - 1) == u' ')
            --b;
        if (a > 0 || b < s.size())
            SetText(TVyx4SectionTitleItemType(i), s.mid(a, b - a));
    }
}

bool TrecVyx4SectionTitleBuffer::IsEmpty() const
{
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i)
        if (!IsBlankText(GetText(TVyx4SectionTitleItemType(i))))
            return false;
    return true;
}

// Each item goes out as its own line ended by a carriage return, empty texts included, and the
// positions come last.
QString TrecVyx4SectionTitleBuffer::ToABCText(bool bWithSectionName) const
{
    QString s;
    if (bWithSectionName)
        s += QStringLiteral(".Title\r");
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        TrecVYx4SectionTitleItem item;
        item.ItemType = TVyx4SectionTitleItemType(i);
        item.ABCText = ABCTextArray[size_t(i)];
        s += item.ToABCText() + u'\r';
    }
    return s + LinePosText(LinePosArray) + u'\r';
}

QString TrecVyx4SectionTitleBuffer::ToABCText_SingleLine(bool bBraced) const
{
    QString s;
    // Each text gets its own braces so that commas inside it do not separate values; a key text of
    // "{1=C,4/4}" is written as "{{1=C,4/4}}".
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i)
        s += u'{' + GetText(TVyx4SectionTitleItemType(i)) + QStringLiteral("}, ");
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        if (i > 0)
            s += QStringLiteral(", ");
        s += FormatFixed(double(LinePosArray[size_t(i)]), 1);
    }
    return bBraced ? u'{' + s + u'}' : s;
}

QString TrecVyx4SectionTitleBuffer::GetTitleText() const
{
    return ABC_StripBraces(ABC_RemoveSpacesBetweenNonLetters(GetText(tbitTitle)));
}

// ---------------------------------------------------------------------------------
// Key, meters and tempo

std::vector<TrecVyx4Meter> TrecVyx4SectionTitleBuffer::GetMeters() const
{
    // Collects the meters of each key-and-meters mark in the text, in reading order. An empty or
    // unreadable text gives an empty list.
    std::vector<TrecVyx4Meter> meters;
    TrecVyx4ABCParseInfo_Text info;
    if (!ReadTitleText(GetText(tbitKeyAndMeters), info))
        return meters;
    for (const TRecVyx4TextElement &e : info.GetElementArray()) {
        TrecVyx4KeyAndMeters km;
        if (e.IsKeyAndMeters(km))
            meters.insert(meters.end(), km.Meters.begin(), km.Meters.end());
    }
    return meters;
}

TrecVyx4Meter TrecVyx4SectionTitleBuffer::GetFirstMeter() const
{
    const std::vector<TrecVyx4Meter> meters = GetMeters();
    if (!meters.empty())
        return meters.front();
    TrecVyx4Meter none;
    // An invalid meter tells the caller that the text names none.
    none.SetToInvalid();
    return none;
}

int32_t TrecVyx4SectionTitleBuffer::GetFirstKey() const
{
    TrecVyx4ABCParseInfo_Text info;
    // A text that cannot be read and one without a key mark both give 0.
    if (!ReadTitleText(GetText(tbitKeyAndMeters), info))
        return 0;
    for (const TRecVyx4TextElement &e : info.GetElementArray()) {
        TrecVyx4KeyAndMeters km;
        if (e.IsKeyAndMeters(km))
            return km.Key.ToKey12();
    }
    return 0;
}

int32_t TrecVyx4SectionTitleBuffer::GetFirstTempo() const
{
    TrecVyx4ABCParseInfo_Text info;
    // 120 is the fallback both here and when the text holds no tempo mark.
    if (!ReadTitleText(GetText(tbitExpression), info))
        return 120;
    for (const TRecVyx4TextElement &e : info.GetElementArray())
        if (e.aType == stetTempo)
            return int32_t(DelphiRound(double(e.GetTempo_BPM())));
    return 120;
}

void TrecVyx4SectionTitleBuffer::GetMelodyInfo(TrecVyx4Meter &AMeter, int32_t &AKey, int32_t &ATempo) const
{
    AMeter = GetFirstMeter();
    AKey = GetFirstKey();
    ATempo = GetFirstTempo();
}

void TrecVyx4SectionTitleBuffer::GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const
{
    // Begins with invalid values, not with the fallbacks 0 and 120 of GetFirstKey and
    // GetFirstTempo, then combines what both texts contain.
    AValue.SetToInvalid();
    ABC_GetMeterAndKeyAndTempoFromText(GetText(tbitKeyAndMeters), AValue);
    TrecVyx5MeterAndKeyAndTempo expression;
    ABC_GetMeterAndKeyAndTempoFromText(GetText(tbitExpression), expression);
    AValue.Merge(expression);
}

// A refusal leaves the buffer unchanged, so callers can report it without restoring anything.
bool TrecVyx4SectionTitleBuffer::SetTextIfItFits(TVyx4SectionTitleItemType AType, const QString &AText)
{
    // An item holds so many characters; a longer text would lose its end unseen.
    if (AText.size() > TVyx4CharArray1::Capacity)
        return false;
    SetText(AType, AText);
    return true;
}

bool TrecVyx4SectionTitleBuffer::ChangeFirstKey(int32_t AKey)
{
    TrecVyx4KeySignature key;
    key.SetToDefault();
    key.FromKey12(AKey);
    // The same key is written twice: as a whole mark to insert, and as the bare name to put into a
    // mark that is already there.
    key.bWithOneIs = true;
    key.DigitWithinOneIs = 1;
    const QString mark = key.ToABCString(true);
    key.bWithOneIs = false;
    const QString name = key.ToABCString(false);

    const QString text = GetText(tbitKeyAndMeters);
    if (IsBlankText(text))
        return SetTextIfItFits(tbitKeyAndMeters, mark);
    qsizetype start = 0;
    while (start < text.size() && text.at(start).unicode() <= u' ')
        ++start;
    // For "{1=C,4/4}" the name runs from 3 up to the comma at 4, so changing to D gives
    // "{1=D,4/4}" and the meters stay.
    if (QStringView(text).mid(start).startsWith(u"{1=")) {
        // Only the key name is replaced: it ends at the first "," (meters follow) or "}".
        const qsizetype from = start + 3;
        qsizetype to = from;
        while (to < text.size() && text.at(to) != u',' && text.at(to) != u'}')
            ++to;
        QString changed = text;
        changed.replace(from, to - from, name);
        return SetTextIfItFits(tbitKeyAndMeters, changed);
    }
    // The text does not begin with a key mark, so one is put in front and the rest is kept.
    return SetTextIfItFits(tbitKeyAndMeters, mark + text);
}

bool TrecVyx4SectionTitleBuffer::ChangeInitTempo(float ABPM)
{
    // The tempo is written without decimals, so 96.4 becomes "{J=96}".
    const QString mark = QStringLiteral("{J=") + FormatFixed(double(ABPM), 0) + u'}';
    const QString text = GetText(tbitExpression);
    if (IsBlankText(text))
        return SetTextIfItFits(tbitExpression, mark);
    TrecVyx4ABCParseInfo_Text info;
    // Just the first element that is not blank is considered for replacement. A tempo further on
    // stays, and the new mark goes in front of the text, where GetFirstTempo finds it first.
    const TrecVyx4ABCParseInfo_TextElement *first = ReadTitleText(text, info) ? FirstInkElement(info) : nullptr;
    if (first && first->Element.aType == stetTempo && first->Header.ABCTextRange.IsValid()) {
        const qsizetype from = first->Header.ABCTextRange.StartIndex;
        const qsizetype close = text.indexOf(u'}', from);
        if (close >= 0) {
            QString changed = text;
            // The old mark is replaced including its closing brace: in "{J=96} Lively" six
            // characters from 0 to 5 go. Without a closing brace the new mark is put in front
            // instead.
            changed.replace(from, close - from + 1, mark);
            return SetTextIfItFits(tbitExpression, changed);
        }
    }
    return SetTextIfItFits(tbitExpression, mark + text);
}

bool TrecVyx4SectionTitleBuffer::CheckForKeyAndMeters() const
{
    TrecVyx4ABCParseInfo_Text info;
    // An empty or unreadable text passes; just a text that reads can fail the check.
    return !ReadTitleText(GetText(tbitKeyAndMeters), info) || info.CheckForKeyAndMeters();
}

bool TrecVyx4SectionTitleBuffer::CheckForTempo() const
{
    TrecVyx4ABCParseInfo_Text info;
    return !ReadTitleText(GetText(tbitExpression), info) || info.CheckForTempo();
}

bool TrecVyx4SectionTitleBuffer::CheckForSongNameScatterAlign() const
{
    const QString s = GetText(tbitTitle);
    // Passes when there is nothing to spread, as in a blank or one-character name, or when braces
    // already ask for spreading.
    return IsBlankText(s) || ABC_IsBracedText(s) || s.size() < 2;
}
