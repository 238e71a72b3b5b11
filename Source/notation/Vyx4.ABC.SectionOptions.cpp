/*
 * Reads and writes the option lines of a notation document, "name = value, value, ...", converting
 * between text and typed parameter records. ABC_ParseOptionItem splits a line, finds its name in a
 * table and hands the item to the parser for that option, which resets its record to defaults and
 * builds a list of small value readers for ReadValues to run in order. Unless bParseOnly is set, a
 * record whose values were all accepted is then copied into the shared DocOptions(). ToABCText
 * goes the other way through the DataToText_Option_ writers, so the value order in each writer has
 * to match the reader order in its parser.
 */
#include "notation/Vyx4.ABC.SectionOptions.h"

#include "core/KvNumberText.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include <algorithm>
#include <functional>

namespace {

// Both ends are included: AEnd is the index of the last character, not one past it.
inline TQvRange OptionSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// The comma is what ABC_ParseOptionItem splits values on, so writers must not use another
// separator.
const QString Sep = QStringLiteral(", ");

// One value of an item: scans from the start of the value's range, stores what it read
// when the value passes its test, and gives the last character it consumed.
using TValueReader = std::function<bool(const QString &, const TQvRange &, int32_t &)>;

// Builds a reader for one float. Without a test, whatever number the scanner reads is accepted.
TValueReader Number(float &ADest, std::function<bool(float)> ATest = nullptr)
{
    // The destination is captured by reference and the test by value, so a reader may be used only
    // while the record it fills is alive. The parsers below build their readers and run them
    // within a single call.
    return [&ADest, ATest](const QString &AText, const TQvRange &R, int32_t &AEnd) {
        float v = 0.0f;
        if (!ABC_ScanFloat(AText, R, false, v, AEnd) || (ATest && !ATest(v)))
            return false;
        // Stored only after the scan and the test both pass, so a refused value leaves the default
        // in place.
        ADest = v;
        return true;
    };
}

// The limit itself is accepted: with AMin 0, a value of 0 passes.
TValueReader NumberAtLeast(float &ADest, float AMin)
{
    return Number(ADest, [AMin](float v) { return v >= AMin; });
}

// The limit itself is refused: with AMin 10, a value of 10 fails and 10.5 passes.
TValueReader NumberAbove(float &ADest, float AMin)
{
    return Number(ADest, [AMin](float v) { return v > AMin; });
}

// Both limits are accepted, so 1 and 5 both pass for a range of 1 to 5.
TValueReader NumberBetween(float &ADest, float AMin, float AMax)
{
    return Number(ADest, [AMin, AMax](float v) { return v >= AMin && v <= AMax; });
}

TValueReader Boolean(bool &ADest)
{
    return [&ADest](const QString &AText, const TQvRange &R, int32_t &AEnd) {
        bool v = false;
        if (!ABC_ScanBoolean(AText, R, true, v, AEnd))
            return false;
        ADest = v;
        return true;
    };
}

// An integer that must name a value of the enumeration; anything else is refused.
template <typename TEnum>
TValueReader EnumValue(TEnum &ADest)
{
    return [&ADest](const QString &AText, const TQvRange &R, int32_t &AEnd) {
        int32_t v = 0;
        // Converted into a local first, so that an ordinal without a matching value cannot disturb
        // the default in ADest.
        TEnum e{};
        if (!ABC_ScanInteger(AText, R, v, AEnd) || !EnumFromOrd(v, e))
            return false;
        ADest = e;
        return true;
    };
}

// Reads a style by its name. The index of the matched name is taken as the enumeration's ordinal,
// so the order of DataToText_SubStyleNames() must follow TVyx4NoteSubStyle.
TValueReader SubStyle(TVyx4NoteSubStyle &ADest)
{
    return [&ADest](const QString &AText, const TQvRange &R, int32_t &AEnd) {
        int32_t idx = -1;
        TVyx4NoteSubStyle e{};
        if (!ABC_MatchLongestKeyword(AText, R, DataToText_SubStyleNames(), true, true, AEnd, idx) ||
            !EnumFromOrd(idx, e))
            return false;
        ADest = e;
        return true;
    };
}

// Reads the values in order up to the number of readers. False when fewer than AMin
// values are present; otherwise true, with ABAllAccepted telling whether every value read
// passed (reading stops at the first that does not).
bool ReadValues(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t AMin,
                const std::vector<TValueReader> &AReaders, int32_t &AEnd, bool &ABAllAccepted)
{
    // Cleared first, so that both early returns below report that not all values were accepted.
    ABAllAccepted = false;
    const int32_t n = int32_t(AItem.ValueRanges.size());
    if (n < AMin)
        return false;
    // Values beyond the last reader are ignored: they get no token and do not stop the item from
    // being accepted. Readers beyond the last value do not run, so their fields keep the defaults
    // set by the parser.
    const int32_t count = std::min(n, int32_t(AReaders.size()));
    for (int32_t k = 0; k < count; ++k) {
        const TQvRange r = AItem.ValueRanges[size_t(k)];
        int32_t e = -1;
        // An empty value, a refused one or a reader that consumed nothing ends the reading, yet
        // the result is true because enough values were present. For "Paper = 210, 297, -5, 10"
        // the item keeps 210 and 297, the left margin is refused, the 10 is not looked at, and
        // ABAllAccepted stays false, so the document's options are not changed.
        if (!r.IsNonEmpty() || !AReaders[size_t(k)](AText, r, e) || e < r.StartIndex)
            return true;
        // The token covers just the characters the reader consumed, which can be less than the
        // whole value range.
        AItem.AddTokenItem(ttOptionValue, OptionSpan(r.StartIndex, e));
        // The item's range starts as its name alone and grows with each accepted value. It must
        // therefore be set before an option parser runs, as ABC_ParseOptionItem does.
        if (AItem.Header.ABCTextRange.IsValid() && e > AItem.Header.ABCTextRange.GetEndIndex())
            AItem.Header.ABCTextRange.SetEndIndex(e);
        // Replaces the end the caller passed in, so after at least one accepted value AEnd is the
        // end of the last accepted one, even when refused or surplus values follow it.
        AEnd = e;
    }
    // Reached also when fewer values than readers were given: "Digit = 1, 5.00" sets the face and
    // the height, leaves WHRatio at its default and still counts as fully accepted.
    ABAllAccepted = true;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------
// The item record

void TrecVyx4ABCParseInfo_OptionItem::Initialize_Digit() { ItemType = soitDigit; Param_Digit.SetToDefault(); }
// As with the other Initialize_ methods, the type and its parameter record are set together and
// the other records are left as they are. Parsers call this before reading, because values left
// out of the text rely on these defaults.
void TrecVyx4ABCParseInfo_OptionItem::Initialize_Paper() { ItemType = soitPaper; Param_Paper.SetToDefault(); }
void TrecVyx4ABCParseInfo_OptionItem::Initialize_HorzSpacing_AW()
{
    ItemType = soitHorzSpacing_AW;
    Param_HorzSpacing_AW.SetToDefault();
}
void TrecVyx4ABCParseInfo_OptionItem::Initialize_HorzSpacing_Gap()
{
    ItemType = soitHorzSpacing_Gap;
    Param_HorzSpacing_Gap.SetToDefault();
}
void TrecVyx4ABCParseInfo_OptionItem::Initialize_VertSpacing()
{
    ItemType = soitVertSpacing;
    Param_VertSpacing.SetToDefault();
}
void TrecVyx4ABCParseInfo_OptionItem::Initialize_FitFactor() { ItemType = soitFitFactor; Param_FitFactor.SetToDefault(); }
void TrecVyx4ABCParseInfo_OptionItem::Initialize_Arc() { ItemType = soitArc; Param_Arc.SetToDefault(); }
void TrecVyx4ABCParseInfo_OptionItem::Initialize_Accomp() { ItemType = soitAccomp; Param_Accomp.SetToDefault(); }
void TrecVyx4ABCParseInfo_OptionItem::Initialize_Chord() { ItemType = soitChord; Param_Chord.SetToDefault(); }
void TrecVyx4ABCParseInfo_OptionItem::Initialize_DrumPitchChar()
{
    ItemType = soitDrumPitchChar;
    Param_DrumPitchChar.SetToDefault();
}
void TrecVyx4ABCParseInfo_OptionItem::Initialize_Lyric() { ItemType = soitLyric; Param_Lyric.SetToDefault(); }
void TrecVyx4ABCParseInfo_OptionItem::Initialize_SpecialMeter()
{
    ItemType = soitSpecialMeter;
    Param_SpecialMeter.SetToDefault();
}

// Picks the writer by ItemType and puts the option's name before its values. An empty result means
// that the item needs no line.
QString TrecVyx4ABCParseInfo_OptionItem::ToABCText() const
{
    QString values;
    switch (ItemType) {
    case soitDigit: values = DataToText_Option_Digit(Param_Digit); break;
    case soitPaper: values = DataToText_Option_Paper(Param_Paper); break;
    case soitHorzSpacing_AW: values = DataToText_Option_HorzSpacing_AW(Param_HorzSpacing_AW); break;
    case soitHorzSpacing_Gap: values = DataToText_Option_HorzSpacing_Gap(Param_HorzSpacing_Gap); break;
    case soitVertSpacing: values = DataToText_Option_VertSpacing(Param_VertSpacing); break;
    case soitFitFactor: values = DataToText_Option_FitFactor(Param_FitFactor); break;
    case soitArc: values = DataToText_Option_Arc(Param_Arc); break;
    case soitAccomp: values = DataToText_Option_Accomp(Param_Accomp); break;
    case soitChord: values = DataToText_Option_Chord(Param_Chord); break;
    case soitDrumPitchChar: values = DataToText_Option_DrumPitchChar(Param_DrumPitchChar); break;
    case soitLyric: values = DataToText_Option_Lyric(Param_Lyric); break;
    case soitSpecialMeter: values = DataToText_Option_SpecialMeter(Param_SpecialMeter); break;
    }
    // The values are empty when the writer found only defaults (Paper and Arc do this) or when no
    // case matched. The cast to size_t also turns a negative type into a huge index, so it fails
    // the bounds test.
    const TABCKeywordTable names = ABC_GetOptionItemNames();
    if (values.isEmpty() || size_t(ItemType) >= names.size())
        return QString();
    return names[ItemType].toString() + QStringLiteral(" = ") + values;
}

// ---------------------------------------------------------------------------------
// Reading

TABCKeywordTable ABC_GetOptionItemNames()
{
    // The position in this table is the ordinal of TVyx4SectionOptionItemType: the parser casts
    // the matched index to that type and ToABCText indexes the table with it. A new option needs
    // its name at the position of its enumerator, along with a case in both switches.
    static const QStringView Names[] = {u"Digit",       u"Paper",     u"HorzSpacing_AW", u"HorzSpacing_Gap",
                                        u"VertSpacing", u"FitFactor", u"Arc",            u"Accomp",
                                        u"Chord",       u"DrumChar",  u"Lyric",          u"SpecialMeter"};
    return Names;
}

// Reads one option line. False, with the item invalid and AEnd at -1, when the line does not
// split, the name is unknown or a FitFactor has too few values. With bParseOnly the item is filled
// but DocOptions() is not touched.
bool ABC_ParseOptionItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_OptionItem &AItem,
                         bool bParseOnly, int32_t &AEnd)
{
    AItem.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    TQvRange name;
    int32_t end = -1;
    TArrayOfTQvRange values;
    if (!ABC_ScanItemLine(AText, ARange, u',', u'=', true, true, name, end, values))
        return false;
    int32_t keyEnd = -1, idx = -1;
    if (!ABC_MatchLongestKeyword(AText, name, ABC_GetOptionItemNames(), true, true, keyEnd, idx))
        return false;
    AItem.NameRange = name;
    // The ranges must be in the item before the switch, since ReadValues takes its values from
    // there.
    AItem.ValueRanges = std::move(values);
    AItem.ItemType = TVyx4SectionOptionItemType(idx);
    AItem.Header.aType = pitOption;
    // Only the name so far; ReadValues extends it over the values it accepts.
    AItem.Header.ABCTextRange = name;
    AItem.AddTokenItem(ttOpionName, name);
    // This end stands only when no value is accepted; otherwise ReadValues moves it to the last
    // accepted value.
    AEnd = end;
    // Apart from FitFactor, the parsers' results are not looked at: an item with too few values is
    // still returned as read, with its parameters at their defaults and nothing stored in the
    // document.
    switch (AItem.ItemType) {
    case soitDigit: ABC_ParseOption_Digit(AText, AItem, AEnd, bParseOnly); break;
    case soitPaper: ABC_ParseOption_Paper(AText, AItem, AEnd, bParseOnly); break;
    case soitHorzSpacing_AW: ABC_ParseOption_HorzSpacing_AW(AText, AItem, AEnd, bParseOnly); break;
    case soitHorzSpacing_Gap: ABC_ParseOption_HorzSpacing_Gap(AText, AItem, AEnd, bParseOnly); break;
    case soitVertSpacing: ABC_ParseOption_VertSpacing(AText, AItem, AEnd, bParseOnly); break;
    case soitFitFactor:
        // FitFactor alone turns the whole line down when fewer than four values are present. Four
        // values of which one is refused still give an item, because ReadValues returns true then.
        if (!ABC_ParseOption_FitFactor(AText, AItem, AEnd, bParseOnly)) {
            AItem.SetToInvalid();
            AEnd = -1;
            return false;
        }
        break;
    case soitArc: ABC_ParseOption_Arc(AText, AItem, AEnd, bParseOnly); break;
    case soitAccomp: ABC_ParseOption_Accomp(AText, AItem, AEnd, bParseOnly); break;
    case soitChord: ABC_ParseOption_Chord(AText, AItem, AEnd, bParseOnly); break;
    case soitDrumPitchChar: ABC_ParseOption_DrumPitchChar(AText, AItem, AEnd, bParseOnly); break;
    case soitLyric: ABC_ParseOption_Lyric(AText, AItem, AEnd, bParseOnly); break;
    case soitSpecialMeter: ABC_ParseOption_SpecialMeter(AText, AItem, AEnd, bParseOnly); break;
    }
    return true;
}

// The pattern the other option parsers follow: reset the record, read into it through references,
// and copy it to the document only when each value read was accepted. False means too few values,
// not a bad one.
bool ABC_ParseOption_Digit(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly)
{
    AItem.Initialize_Digit();
    TrecVyx4DocOptionsParam_Digit &p = AItem.Param_Digit;
    bool all = false;
    if (!ReadValues(AText, AItem, 1, {EnumValue(p.Face), NumberAtLeast(p.Height, 0.0f), NumberAtLeast(p.WHRatio, 0.0f)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly) {
        // The store comes first, so that the style setup after it runs with the new digit
        // parameters already in the document's options.
        DocOptions().Param_MainDigit = p;
        PureNoteStyle_SetupAll();
    }
    return true;
}

bool ABC_ParseOption_Paper(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly)
{
    AItem.Initialize_Paper();
    TrecVyx4DocOptionsParam_Paper &p = AItem.Param_Paper;
    bool all = false;
    // Width and height must be above 10, while margins may be 0. With "Paper = 210, 297" the four
    // margin readers do not run, and the default margins are stored along with the new size.
    if (!ReadValues(AText, AItem, 1,
                    {NumberAbove(p.Width, 10.0f), NumberAbove(p.Height, 10.0f), NumberAtLeast(p.MarginLeft, 0.0f),
                     NumberAtLeast(p.MarginRight, 0.0f), NumberAtLeast(p.MarginTop, 0.0f),
                     NumberAtLeast(p.MarginBottom, 0.0f)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_Paper = p;
    return true;
}

bool ABC_ParseOption_HorzSpacing_AW(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                    bool bParseOnly)
{
    AItem.Initialize_HorzSpacing_AW();
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &p = AItem.Param_HorzSpacing_AW;
    // The reference duration: one of three exact texts; any other text is taken as it
    // stands and leaves the default.
    TValueReader refDuration = [&p](const QString &AText, const TQvRange &R, int32_t &AEnd) {
        // The two arrays are matched by index, so an entry added to one needs its partner in the
        // other and a higher loop limit.
        static const QStringView Texts[] = {u"4th", u"8th", u"16th"};
        static const TVyx4Duration Durations[] = {sd4th, sd8th, sd16th};
        for (size_t i = 0; i < 3; ++i)
            if (ABC_RangeEqualsText(AText, R, Texts[i], false))
                p.RefDuration = Durations[i];
        // The whole range counts as consumed even for an unknown text, so the reading goes on to
        // the coefficients.
        AEnd = R.GetEndIndex();
        return true;
    };
    // The fixed values come first and the table entries are appended after them, so the fifth
    // value in the text fills the first table entry. A shorter table in the text leaves the
    // remaining entries at their defaults.
    std::vector<TValueReader> readers{refDuration, NumberBetween(p.RefAWCoef, 1.0f, 5.0f),
                                      NumberBetween(p.PowerFactor, 0.0f, 1.0f), Boolean(p.bUseAWCoefTable)};
    // The loop variable has to be a reference: the reader keeps the address of its destination,
    // and a copy would be gone by the time ReadValues runs.
    for (float &v : p.AWCoefTable)
        readers.push_back(NumberAtLeast(v, 1.0f));
    bool all = false;
    if (!ReadValues(AText, AItem, 1, readers, AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_HorzSpacing_AW = p;
    return true;
}

bool ABC_ParseOption_HorzSpacing_Gap(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                     bool bParseOnly)
{
    AItem.Initialize_HorzSpacing_Gap();
    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &p = AItem.Param_HorzSpacing_Gap;
    bool all = false;
    // Five gap coefficients, then three switches, in the order DataToText_Option_HorzSpacing_Gap
    // writes them.
    if (!ReadValues(AText, AItem, 1,
                    {NumberAtLeast(p.Note_Note, 0.0f), NumberAtLeast(p.Note_Note_FullBeat, 0.0f),
                     NumberAtLeast(p.Note_Note_NonFullBeat_To4th, 0.0f), NumberAtLeast(p.Note_Barline, 0.0f),
                     NumberAtLeast(p.Note_Other, 0.0f), Boolean(p.bNoteBarlineGapIsFixed),
                     Boolean(p.bCompactGraceAndAccidentalGapX), Boolean(p.bCompactAccompMarkerGapX)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_HorzSpacing_Gap = p;
    return true;
}

bool ABC_ParseOption_VertSpacing(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                 bool bParseOnly)
{
    AItem.Initialize_VertSpacing();
    TrecVyx4DocOptionsParam_VertSpacing &p = AItem.Param_VertSpacing;
    bool all = false;
    // No range test applies to these coefficients; one value is enough, and the others then stay
    // at their defaults.
    if (!ReadValues(AText, AItem, 1,
                    {Number(p.GapCoef_TitleBlock_Score), Number(p.GapCoef_Score_Lyric), Number(p.GapCoef_Lyric_Lyric),
                     Number(p.GapCoef_Lyric_Score)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_VertSpacing = p;
    return true;
}

bool ABC_ParseOption_FitFactor(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                               bool bParseOnly)
{
    AItem.Initialize_FitFactor();
    TrecVyx4DocOptionsParam_FitFactor &p = AItem.Param_FitFactor;
    bool all = false;
    // The minimum equals the number of readers, so no value can be left out; the caller rejects
    // the line when this returns false.
    if (!ReadValues(AText, AItem, 4,
                    {Number(p.MaxFactorForFitWidth), Boolean(p.bFitWidthForLastLine), Number(p.MaxFactorForFitHeight),
                     Boolean(p.bFitHeightForLastPage)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_FitFactor = p;
    return true;
}

bool ABC_ParseOption_Arc(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly)
{
    AItem.Initialize_Arc();
    TrecVyx4DocOptionsParam_Arc &p = AItem.Param_Arc;
    bool all = false;
    // A minimum of one value lets the shortened forms of DataToText_Option_Arc read back: the
    // fields it leaves out are those at their defaults.
    if (!ReadValues(AText, AItem, 1,
                    {EnumValue(p.DefaultShape), EnumValue(p.CaseForConvertToFlat),
                     NumberAtLeast(p.MaxLengthForConvertToFlat, 1.0f), NumberAtLeast(p.GapCoefY_Arc_Underlay, 0.0f),
                     NumberAtLeast(p.GapCoefY_Arcs, 0.0f)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_Arc = p;
    return true;
}

bool ABC_ParseOption_Accomp(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly)
{
    AItem.Initialize_Accomp();
    TrecVyx4DocOptionsParam_Accomp &p = AItem.Param_Accomp;
    bool all = false;
    if (!ReadValues(AText, AItem, 1, {SubStyle(p.NoteSubStyle), Boolean(p.bAccompMarkerBreakUnderline)}, AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_Accomp = p;
    return true;
}

bool ABC_ParseOption_Chord(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly)
{
    AItem.Initialize_Chord();
    TrecVyx4DocOptionsParam_Chord &p = AItem.Param_Chord;
    bool all = false;
    // The three NoteSpacing values sit inside the list, before the same-pitch switch.
    // NoteSpacing.ToABCText() has to write exactly those three, in this order, or the switch would
    // be read from the wrong position.
    if (!ReadValues(AText, AItem, 1,
                    {SubStyle(p.NoteSubStyle), Boolean(p.bUseCommonRightDuration), Number(p.CommonRightDurationPosYCoef),
                     Boolean(p.NoteSpacing.bGapMode), Number(p.NoteSpacing.SpacingCoef_GapMode),
                     Number(p.NoteSpacing.SpacingCoef_NonGapMode), Boolean(p.bEnableSamePitch)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_Chord = p;
    return true;
}

bool ABC_ParseOption_DrumPitchChar(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                   bool bParseOnly)
{
    AItem.Initialize_DrumPitchChar();
    TrecVyx4DocOptionsParam_DrumPitchChar &p = AItem.Param_DrumPitchChar;
    bool all = false;
    // All five values are needed. With fewer, the item keeps its defaults and the document is left
    // alone, but ABC_ParseOptionItem still returns true.
    if (!ReadValues(AText, AItem, 5,
                    {Number(p.ExternalFont_OffsetCoef.X), Number(p.ExternalFont_OffsetCoef.Y),
                     Number(p.CoreFont_OffsetCoef.X), Number(p.CoreFont_OffsetCoef.Y), Number(p.CoreFont_Scale)},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_DrumPitchChar = p;
    return true;
}

bool ABC_ParseOption_Lyric(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly)
{
    AItem.Initialize_Lyric();
    TrecVyx4DocOptionsParam_Lyric &p = AItem.Param_Lyric;
    // Any integer reads; a value that names no compress type means the normal one.
    TValueReader compressType = [&p](const QString &AText, const TQvRange &R, int32_t &AEnd) {
        int32_t v = 0;
        if (!ABC_ScanInteger(AText, R, v, AEnd))
            return false;
        // The fallback is assigned after the failed conversion, so the field ends as lctNormal
        // whatever it held before. Only a text that is no integer is refused.
        if (!EnumFromOrd(v, p.CompressType))
            p.CompressType = lctNormal;
        return true;
    };
    bool all = false;
    // The compress type is the one optional value: a line with three values reads fully and leaves
    // the type at its default.
    if (!ReadValues(AText, AItem, 3,
                    {Boolean(p.bCompressBiaoDian), Number(p.GapBetweenLyrics), Number(p.GapBetweenEnglishLyrics),
                     compressType},
                    AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_Lyric = p;
    return true;
}

bool ABC_ParseOption_SpecialMeter(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                  bool bParseOnly)
{
    AItem.Initialize_SpecialMeter();
    TrecVyx4DocOptionsParam_SpecialMeter &p = AItem.Param_SpecialMeter;
    bool all = false;
    if (!ReadValues(AText, AItem, 1, {Boolean(p.bUCDVIs4thDotForMeter38)}, AEnd, all))
        return false;
    if (all && !bParseOnly)
        DocOptions().Param_SpecialMeter = p;
    return true;
}

// ---------------------------------------------------------------------------------
// Writing

QString DataToText_Option_Digit(const TrecVyx4DocOptionsParam_Digit &AParam)
{
    // The face is written as its ordinal, the form EnumValue reads back.
    return QString::number(int32_t(AParam.Face)) + Sep + FormatFixed(AParam.Height, 2) + Sep +
           FormatFixed(AParam.WHRatio, 2);
}

QString DataToText_Option_Paper(const TrecVyx4DocOptionsParam_Paper &AParam)
{
    // An empty text makes ToABCText leave out the whole item.
    if (AParam.IsDefault_All())
        return QString();
    // Sizes and margins are written without decimals, so 210.4 comes out as 210.
    QString s = FormatFixed(AParam.Width, 0) + Sep + FormatFixed(AParam.Height, 0);
    // The margins are written all together or not at all; when they are left out, the parser's
    // reset supplies the defaults.
    if (!AParam.IsDefault_AfterHeight())
        s += Sep + FormatFixed(AParam.MarginLeft, 0) + Sep + FormatFixed(AParam.MarginRight, 0) + Sep +
             FormatFixed(AParam.MarginTop, 0) + Sep + FormatFixed(AParam.MarginBottom, 0);
    return s;
}

QString DataToText_Option_HorzSpacing_AW(const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AParam)
{
    // Any duration other than the 8th and the 4th is written as "16th", since the reader knows
    // just these three texts.
    QString ref = QStringLiteral("16th");
    if (AParam.RefDuration == sd8th)
        ref = QStringLiteral("8th");
    else if (AParam.RefDuration == sd4th)
        ref = QStringLiteral("4th");
    // The table entries are joined with a bare comma, without the blank of Sep; the reader splits
    // on the comma, so each entry is still a value of its own.
    QString table;
    for (size_t i = 0; i < AParam.AWCoefTable.size(); ++i) {
        if (i > 0)
            table += u',';
        table += FormatFixed(AParam.AWCoefTable[i], 3);
    }
    return ref + Sep + FormatFixed(AParam.RefAWCoef, 3) + Sep + FormatFixed(AParam.PowerFactor, 3) + Sep +
           DataToText_Boolean(AParam.bUseAWCoefTable) + Sep + table;
}

QString DataToText_Option_HorzSpacing_Gap(const TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &AParam)
{
    return FormatFixed(AParam.Note_Note, 3) + Sep + FormatFixed(AParam.Note_Note_FullBeat, 3) + Sep +
           FormatFixed(AParam.Note_Note_NonFullBeat_To4th, 3) + Sep + FormatFixed(AParam.Note_Barline, 3) + Sep +
           FormatFixed(AParam.Note_Other, 3) + Sep + DataToText_Boolean(AParam.bNoteBarlineGapIsFixed) + Sep +
           DataToText_Boolean(AParam.bCompactGraceAndAccidentalGapX) + Sep +
           DataToText_Boolean(AParam.bCompactAccompMarkerGapX);
}

QString DataToText_Option_VertSpacing(const TrecVyx4DocOptionsParam_VertSpacing &AParam)
{
    return FormatFixed(AParam.GapCoef_TitleBlock_Score, 2) + Sep + FormatFixed(AParam.GapCoef_Score_Lyric, 2) + Sep +
           FormatFixed(AParam.GapCoef_Lyric_Lyric, 2) + Sep + FormatFixed(AParam.GapCoef_Lyric_Score, 2);
}

QString DataToText_Option_FitFactor(const TrecVyx4DocOptionsParam_FitFactor &AParam)
{
    // All four values are written even at their defaults, because the parser refuses a shorter
    // line.
    return FormatFixed(AParam.MaxFactorForFitWidth, 2) + Sep + DataToText_Boolean(AParam.bFitWidthForLastLine) + Sep +
           FormatFixed(AParam.MaxFactorForFitHeight, 2) + Sep + DataToText_Boolean(AParam.bFitHeightForLastPage);
}

QString DataToText_Option_Arc(const TrecVyx4DocOptionsParam_Arc &AParam)
{
    // The text stops as soon as the remaining fields are at their defaults: nothing, the shape
    // alone, three values or all five. Since values are read by position, only fields at the end
    // may be dropped, and each IsDefault_ test has to cover every field left out after it.
    if (AParam.IsDefault_All())
        return QString();
    QString s = QString::number(int32_t(AParam.DefaultShape));
    if (AParam.IsDefault_After_DefaultShape())
        return s;
    // These two go together: a changed length limit needs the case before it written too, so that
    // it keeps its position as third value.
    s += Sep + QString::number(int32_t(AParam.CaseForConvertToFlat)) + Sep +
         FormatFixed(AParam.MaxLengthForConvertToFlat, 1);
    if (AParam.IsDefault_After_MaxLengthForConvertToFlat())
        return s;
    return s + Sep + FormatFixed(AParam.GapCoefY_Arc_Underlay, 2) + Sep + FormatFixed(AParam.GapCoefY_Arcs, 2);
}

QString DataToText_Option_Accomp(const TrecVyx4DocOptionsParam_Accomp &AParam)
{
    // The sub-style is written by name, not by ordinal, to match the SubStyle reader.
    return DataToText_SubStyle(AParam.NoteSubStyle) + Sep + DataToText_Boolean(AParam.bAccompMarkerBreakUnderline);
}

QString DataToText_Option_Chord(const TrecVyx4DocOptionsParam_Chord &AParam)
{
    return DataToText_SubStyle(AParam.NoteSubStyle) + Sep + DataToText_Boolean(AParam.bUseCommonRightDuration) + Sep +
           FormatFixed(AParam.CommonRightDurationPosYCoef, 2) + Sep + AParam.NoteSpacing.ToABCText() + Sep +
           DataToText_Boolean(AParam.bEnableSamePitch);
}

QString DataToText_Option_DrumPitchChar(const TrecVyx4DocOptionsParam_DrumPitchChar &AParam)
{
    // X comes before Y and the external font before the core font, as the parser reads them;
    // swapping two would go unnoticed there, because all five are plain numbers without a range
    // test.
    return FormatFixed(AParam.ExternalFont_OffsetCoef.X, 2) + Sep + FormatFixed(AParam.ExternalFont_OffsetCoef.Y, 2) +
           Sep + FormatFixed(AParam.CoreFont_OffsetCoef.X, 2) + Sep + FormatFixed(AParam.CoreFont_OffsetCoef.Y, 2) +
           Sep + FormatFixed(AParam.CoreFont_Scale, 2);
}

QString DataToText_Option_Lyric(const TrecVyx4DocOptionsParam_Lyric &AParam)
{
    // The compress type is written even when normal, though the parser could do without it.
    return DataToText_Boolean(AParam.bCompressBiaoDian) + Sep + FormatFixed(AParam.GapBetweenLyrics, 1) + Sep +
           FormatFixed(AParam.GapBetweenEnglishLyrics, 1) + Sep + QString::number(int32_t(AParam.CompressType));
}

QString DataToText_Option_SpecialMeter(const TrecVyx4DocOptionsParam_SpecialMeter &AParam)
{
    return DataToText_Boolean(AParam.bUCDVIs4thDotForMeter38);
}
