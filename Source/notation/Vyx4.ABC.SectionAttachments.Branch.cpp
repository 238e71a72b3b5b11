/*
 * Turns the pre-split values of one branch item into a parse record: settings in Value, and type,
 * text span and coloured tokens in Header. Reading has two stages. Until the voice has been
 * accepted, a bad field refuses the item; from then on the result is true and a bad field merely
 * costs its own setting. Optional fields are scanned into locals first, so that Value, the token
 * list and AEnd move on only after a successful read.
 */
#include "notation/Vyx4.ABC.SectionAttachments.Branch.h"

#include "notation/Vyx4.Symbol.Note.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <algorithm>

namespace {

// An integer filling the whole field, inside [AMin, AMax].
bool BranchItemScanInt(const QString &AText, const TQvRange &ARange, int32_t AMin, int32_t AMax, int32_t &AValue)
{
    int32_t end = -1;
    // The end test refuses trailing characters: "4x" scans as 4 but stops short of the field's
    // end.
    return ABC_IsValidRange(AText, ARange) && ABC_ScanInteger(AText, ARange, AValue, end) &&
           end == ARange.GetEndIndex() && AValue >= AMin && AValue <= AMax;
}

// The text inside a "{...}" field (nesting counted); false without the closing brace.
bool BranchItemScanBraced(const QString &AText, const TQvRange &ARange, QString &AValue, int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'{')
        return false;
    const int32_t close = ABC_FindMatchingClose(AText, ARange, u"{", u"}");
    if (close < 0)
        return false;
    // AEnd is the closing brace itself. For "{ab}" at 10 the brace is at 13, so two characters are
    // taken from 11. Text after the brace does not fail the field.
    AValue = AText.mid(ARange.StartIndex + 1, close - ARange.StartIndex - 1);
    AEnd = close;
    return true;
}

} // namespace

void TrecVyx4ABCParseInfo_AttachBranch::SetToInvalid()
{
    Header.SetToInvalid();
    // Optional fields that are absent or unreadable rely on these defaults, because the parser
    // writes nothing for them.
    Value.SetToDefault();
}

bool ABC_ParseAttachmentsItem_Branch(const QString &AText, const TArrayOfTQvRange &AValues,
                                     TrecVyx4ABCParseInfo_AttachBranch &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 5)
        return false;
    for (size_t i = 0; i < 5; ++i)
        if (!ABC_IsValidRange(AText, AValues[i]))
            return false;
    TrecVyx4SymbolAttachBranch &value = AParseInfo.Value;
    TVyx4ABCTokenInfoItems &tokens = AParseInfo.Header.TokenItems;
    int32_t end = -1;

    bool autoAlign = false;
    if (!ABC_ScanBoolean(AText, AValues[0], true, autoAlign, end))
        return false;
    // The limits apply before anything is stored: 6, 8, 20 passes, while 4, 16, 0 refuses the
    // whole item because the denominator may not exceed 9.
    int32_t fenZi = 0, fenMu = 0, beatPos = 0;
    if (!BranchItemScanInt(AText, AValues[1], 0, 99, fenZi) || !BranchItemScanInt(AText, AValues[2], 0, 9, fenMu) ||
        !BranchItemScanInt(AText, AValues[3], 0, 20, beatPos))
        return false;
    QString voice;
    int32_t voiceEnd = -1;
    if (!BranchItemScanBraced(AText, AValues[4], voice, voiceEnd))
        return false;
    value.SetABCText_Voice(voice);
    // Tested on what the record kept, not on the scanned text. Header is still invalid here, since
    // its tokens and type are set further down.
    if (value.GetABCText_Voice().isEmpty())
        return false;
    value.bAutoAlign = autoAlign;
    // A meter that is no valid meter is kept as written; the build counts it as 4/4.
    value.InitMeter.FenZi = fenZi;
    value.InitMeter.FenMu = fenMu;
    value.InitBeatPos_8thCount = beatPos;
    ABC_TokenItems_Add(tokens, ttAttachBranchAutoAlign, AValues[0]);
    for (size_t i = 1; i <= 3; ++i)
        ABC_TokenItems_Add(tokens, ttGeneral, AValues[i]);
    ABC_TokenItems_Add(tokens, ttAttachBranchVoice, TQvRange::Create2(AValues[4].StartIndex, voiceEnd));
    AEnd = voiceEnd;

    AParseInfo.Header.aType = pitSectionItem_Attachments_Branch;
    // Captures by reference, so the span uses AEnd as it stands at the call: first value at 20 and
    // voice closing at 41 give 20 to 41.
    auto finish = [&]() {
        AParseInfo.Header.ABCTextRange = TQvRange::Create2(AValues[0].StartIndex, AEnd);
        return true;
    };
    auto present = [&](size_t i) { return i < AValues.size() && ABC_IsValidRange(AText, AValues[i]); };

    // Lyrics gate the rest: without a readable sixth field, fields 6 to 12 are not looked at.
    // Those later fields are independent of each other, so one that fails does not stop the next.
    if (!present(5))
        return finish();
    QString lyrics;
    int32_t lyricsEnd = -1;
    if (!BranchItemScanBraced(AText, AValues[5], lyrics, lyricsEnd))
        return finish(); // nothing after an unclosed lyrics field is read
    value.SetABCText_Lyrics(lyrics);
    ABC_TokenItems_Add(tokens, ttAttachBranchLyrics, TQvRange::Create2(AValues[5].StartIndex, lyricsEnd));
    AEnd = lyricsEnd;

    if (present(6)) {
        TrecVyx4SymbolTransform2 transform;
        if (ABC_ScanSymbolTransform2(AText, AValues[6], transform, end, tokens)) {
            value.Transform = transform;
            AEnd = end;
        }
    }
    if (present(7)) {
        TVyx4AttachmentsOcupyTypes ocupy = 0;
        if (ABC_ScanOcupyTypes(AText, AValues[7], ocupy, end)) {
            value.Ocupy = ocupy;
            ABC_TokenItems_Add(tokens, ttOcupy, AValues[7]);
            AEnd = end;
        }
    }
    if (present(8)) {
        bool b = false;
        if (ABC_ScanBoolean(AText, AValues[8], true, b, end)) {
            value.bForceUseSubStyle = b;
            ABC_TokenItems_Add(tokens, ttOcupy, AValues[8]);
            AEnd = end;
        }
    }
    if (present(9)) {
        int32_t index = -1;
        if (ABC_MatchLongestKeyword(AText, AValues[9], DataToText_SubStyleNames(), false, true, end, index) &&
            index >= 0) {
            // The cast holds only while the name table keeps the enumeration's order.
            value.SubStyleToForceUse = TVyx4NoteSubStyle(index);
            ABC_TokenItems_Add(tokens, ttNoteSubStyle, AValues[9]);
            AEnd = end;
        }
    }
    if (present(10)) {
        int32_t index = -1;
        if (ABC_MatchLongestKeyword(AText, AValues[10], ABC_FontUsageKeys(), false, true, end, index) && index >= 0) {
            value.FontUsageForLyric = TVyx4FontUsage(index);
            ABC_TokenItems_Add(tokens, ttFontUsage, AValues[10]);
            AEnd = end;
        }
    }
    if (present(11)) {
        TGPColor color = 0;
        // Only the "$" form is taken; another spelling leaves the default colour.
        if (AText.at(AValues[11].StartIndex) == u'$' && ABC_ScanColor(AText, AValues[11], color, end)) {
            value.Color = color;
            ABC_TokenItems_Add(tokens, ttString, AValues[11]);
            AEnd = end;
        }
    }
    // A colour without this flag leaves bAutoColor at its default, unlike the text item, where a
    // colour as last value switches it off.
    if (present(12)) {
        bool b = true;
        if (ABC_ScanBoolean(AText, AValues[12], true, b, end)) {
            value.bAutoColor = b;
            ABC_TokenItems_Add(tokens, ttString, AValues[12]);
            AEnd = end;
        }
    }
    return finish();
}
