/*
 * Turns key text such as "1=bB", and an enclosed comma-separated list of an optional key followed
 * by meters, into values with their text ranges and token items. The list reader cuts the list
 * into items, offers the first to the key reader and passes the rest to the meter reader. Both
 * readers first reset their outputs, so a failed read leaves an invalid record and an end of -1.
 */
#include "notation/Vyx4.ABC.SymbolKeySignature.h"

#include "notation/Vyx4.ABC.SymbolMeter.h"

#include <string>

bool ABC_ParseKeySignature(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_KeySignature &AInfo,
                           int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    TrecVyx4KeySignature key;
    // Filled locally and copied out only once the letter is reached, so a half-read key never
    // shows in AInfo.
    key.SetToDefault();
    // 0: start, 1: after the digit, 2: after "n=", 3: after the accidental.
    int state = 0;
    int32_t digit = 0;
    // "1=bB" passes states 0, 1, 2, 3 and gives digit 1, accidental -1, MainKey 6. "#F" and "C"
    // also read, but "1C" fails, since a digit needs its "=".
    for (int32_t p = ARange.StartIndex; p <= ARange.GetEndIndex(); ++p) {
        const char16_t c = AText.at(p).unicode();
        if (c >= u'1' && c <= u'7' && state == 0) {
            digit = c - u'0';
            state = 1;
        } else if (c == u'=' && state == 1) {
            key.bWithOneIs = true;
            key.DigitWithinOneIs = digit;
            state = 2;
        } else if ((c == u'#' || c == u'b') && (state == 0 || state == 2)) {
            key.Accidental = c == u'#' ? 1 : -1;
            state = 3;
        } else if (c >= u'A' && c <= u'G' && state != 1) {
            static constexpr char16_t Letters[] = u"CDEFGAB";
            // The position in the scale from C, so C is 0 and B is 6; the range test above
            // guarantees a match.
            key.MainKey = int32_t(std::char_traits<char16_t>::find(Letters, 7, c) - Letters);
            AInfo.KeySignature = key;
            AInfo.Header.aType = pitKey;
            AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, p);
            ABC_TokenItems_Add(AInfo.Header.TokenItems, ttKeyAndMeters, AInfo.Header.ABCTextRange);
            // The letter ends the key; whatever follows it in the range is left unread, and AEnd
            // tells the caller where reading stopped.
            AEnd = p;
            return true;
        } else {
            return false;
        }
    }
    return false;
}

bool ABC_ParseKeyAndMeters(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_KeyAndMeters &AInfo,
                           int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const TQvRange inner = ABC_RangeInsideBraces(AText, ARange);
    if (!inner.IsNonEmpty())
        return false;
    const TArrayOfTQvRange items = ABC_SplitRange(AText, inner, u',', true, true);
    if (items.empty())
        return false;
    AInfo.ABCTextRange = TQvRange::Create(inner.StartIndex, 0);
    size_t next = 0;
    bool bRead = false;
    TrecVyx4ABCParseInfo_KeySignature key;
    int32_t e = -1;
    // The key is optional: when this fails, next stays 0 and the same item is tried as a meter.
    if (ABC_ParseKeySignature(AText, items[0], key, e)) {
        AInfo.KeyAndMeters.Key = key.KeySignature;
        ABC_TokenItems_Add(AInfo.TokenItems, ttKeyAndMeters, key.Header.ABCTextRange);
        AInfo.ABCTextRange = TQvRange::Create2(inner.StartIndex, e);
        AEnd = e;
        next = 1;
        bRead = true;
    }
    for (; next < items.size(); ++next) {
        TrecVyx4ABCParseInfo_Meter meter;
        // The first item that is no meter ends the list, but what was read before it still counts.
        if (!ABC_ParseMeter(AText, items[next], meter, e))
            break;
        AInfo.KeyAndMeters.Meters.push_back(meter.Value.Meter);
        ABC_TokenItems_AddItems(AInfo.TokenItems, meter.Header.TokenItems);
        AInfo.ABCTextRange = TQvRange::Create2(inner.StartIndex, e);
        // Stays on the last item that read, not on the closing brace.
        AEnd = e;
        bRead = true;
    }
    if (!bRead)
        AInfo.SetToInvalid();
    return bRead;
}
