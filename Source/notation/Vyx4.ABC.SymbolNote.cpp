/*
 * Reads a note written as digits and marks into a parse record, and writes such a record back as
 * text. The note parser looks at the next character, hands the rest of the range to the matching
 * scanner and continues after the last character used, while a state tells it whether the pitches
 * have been reached. Brace groups are sorted into kinds by trying the scanners in a fixed order. A
 * finished record can fill a symbol record or yield its pitches; the readers at the end use the
 * same pitch scanners for coded elements inside texts.
 */
#include "notation/Vyx4.ABC.SymbolNote.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Basic.PureNote.h"
#include "notation/Vyx4.Symbol.Note.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include <algorithm>

namespace {

// The note parser uses this test to send a character to ABC_ScanDuration, so both must know the
// same set; a character accepted only here would make the whole note fail.
bool IsDurationChar(char16_t c)
{
    return c == u'-' || c == u'.' || c == u'_' || c == u'f' || c == u'j' || c == u'z';
}

void SetPart(TrecVyx4ABCParseInfo_NotePartHeader &AHeader, TVyx4ABCParseInfoType AType, TVyx4ABCTokenType AToken,
             int32_t AStart, int32_t AEnd)
{
    AHeader.Initialize(AType, AToken, TQvRange::Create2(AStart, AEnd));
}

// One dash gives sd2th, two sd2thDot, three sd1th, and four to seven the sd1thPlus values. The
// clamp keeps the index inside the seven entries, so longer runs stay at sd1thPlus4.
TVyx4Duration DurationFromDashes(int32_t k)
{
    static constexpr TVyx4Duration T[] = {sd2th, sd2thDot, sd1th, sd1thPlus1, sd1thPlus2, sd1thPlus3, sd1thPlus4};
    return T[std::clamp(k, 1, 7) - 1];
}

// u counts the shortening marks and d the dots. Neither may be negative, since d is used as a
// table index. With u 1 and d 1, as in "_.", the result is sd8thDot; with u 0 the dots lengthen a
// quarter, so a lone "." is sd4thDot.
TVyx4Duration DurationFromMarks(int32_t u, int32_t d)
{
    u = std::min(u, 4);
    d = std::min(d, 3);
    switch (u) {
    case 0: {
        static constexpr TVyx4Duration T[] = {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot};
        return T[d];
    }
    case 1: {
        static constexpr TVyx4Duration T[] = {sd8th, sd8thDot, sd8thDotDot, sd8thDotDotDot};
        return T[d];
    }
    case 2: {
        static constexpr TVyx4Duration T[] = {sd16th, sd16thDot, sd16thDotDot, sd16thDotDot};
        return T[d];
    }
    // Dots count for less on the shortest values: with three marks, one or more dots all give
    // sd32thDot, and with four marks they are ignored.
    case 3:
        return d == 0 ? sd32th : sd32thDot;
    default:
        return sd64th;
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Pitches and durations

bool ABC_ScanPitch(const QString &AText, const TQvRange &ARange, TrecVyx4Pitch &APitch, int32_t &AEnd)
{
    // Both outputs get their failure values first and the pitch is built in a local, so a caller
    // does not see a half-read pitch after a failure.
    APitch.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;

    // Accidental marks before the digit; the sum is kept small, whatever the run.
    int32_t marks = 0;
    // Kept apart from the sum because marks that cancel out still count: "#b1" sums to 0 and
    // becomes ssNatural, while "1" also has the sum 0 but gets ssNone. "##1" sums to 2 and is an
    // ordinary ssSharp.
    bool withMarks = false;
    for (; p <= last; ++p) {
        const char16_t c = AText.at(p).unicode();
        if (c != u'#' && c != u'b')
            break;
        marks = std::clamp(marks + (c == u'#' ? 1 : -1), -1000, 1000);
        withMarks = true;
    }
    // Accidentals with nothing after them are no pitch.
    if (p > last)
        return false;

    TrecVyx4Pitch pitch;
    const char16_t c = AText.at(p).unicode();
    // The range check also guards the cast below, which relies on the digit values following
    // Digit0 without a gap.
    if (c >= u'0' && c <= u'7') {
        TVyx4Accidental acc = ssNone;
        if (withMarks)
            acc = marks > 0 ? ssSharp : (marks < 0 ? ssFlat : ssNatural);
        // Initialize_ToNormalPitch with octave 0, which it always takes: set directly, as
        // this runs for every pitch of the score.
        pitch.Digit = TVyx4Digit(Digit0 + (c - u'0'));
        pitch.Octave = 0;
        pitch.Accidental = acc;
        ++p;
    } else if (c == u'X' || c == u'x') {
        // The drum character: an escape, or a character from U+0100 to U+EFFF as itself.
        // Anything else means a drum without character, ending after the letter.
        char16_t drum = 0;
        ++p;
        if (p <= last) {
            // A digit after the letter is not taken as the drum's character, so in "x1" the drum
            // pitch ends at the "x" and the "1" is left to be the next pitch.
            const char16_t d = AText.at(p).unicode();
            int32_t e = -1;
            if (d == u'\\' && ABC_ScanEscape(AText, TQvRange::Create2(p, last), drum, e)) {
                p = e + 1;
            } else if (d >= 0x100 && d <= 0xEFFF) {
                drum = d;
                ++p;
            }
        }
        pitch.Initialize_ToDrumPitch(drum, c == u'x');
    } else {
        return false; // an octave mark or any other character before the digit
    }

    // Octave marks after the digit, summed and limited to the octave range.
    int32_t octave = 0;
    for (; p <= last; ++p) {
        const char16_t o = AText.at(p).unicode();
        if (o == u'\'' || o == u'g')
            octave = std::min(octave + 1, 1000);
        else if (o == u',' || o == u'd')
            octave = std::max(octave - 1, -1000);
        else
            break;
    }
    // A drum still uses up its octave marks, so that they do not remain as stray characters, but
    // its octave is not set from them. For a digit they are summed first and limited afterwards:
    // "1''," ends at octave 1.
    if (!pitch.IsDrum())
        pitch.Octave = TVyx4Octave(std::clamp<int32_t>(octave, Vyx4OctaveMin, Vyx4OctaveMax));
    APitch = pitch;
    AEnd = p - 1;
    return true;
}

bool ABC_ScanPitches(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches, int32_t &AEnd)
{
    APitches.clear();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    // Each successful scan uses at least one character, so the loop ends. A failed scan leaves
    // AEnd at the last complete pitch: in "12#" it stays at the "2", and the "#" is left to the
    // caller.
    while (p <= last) {
        TrecVyx4Pitch pitch;
        int32_t e = -1;
        if (!ABC_ScanPitch(AText, TQvRange::Create2(p, last), pitch, e))
            break;
        APitches.push_back(pitch);
        AEnd = e;
        p = e + 1;
    }
    return !APitches.empty();
}

bool ABC_ScanChordPitches(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches, int32_t &AEnd)
{
    APitches.clear();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'[')
        return false;
    const int32_t close = ABC_FindMatchingClose(AText, ARange, u"[", u"]");
    // The second test refuses "[]", which has no room for an inner range.
    if (close < 0 || close == ARange.StartIndex + 1)
        return false;
    int32_t e = -1;
    if (!ABC_ScanPitches(AText, TQvRange::Create2(ARange.StartIndex + 1, close - 1), APitches, e))
        return false;
    // The chord ends at its bracket and not at e, so the caller continues behind the bracket even
    // when the pitches stop before it.
    AEnd = close;
    return true;
}

bool ABC_ScanDuration(const QString &AText, const TQvRange &ARange, TVyx4Duration &ADuration, int32_t &AEnd)
{
    ADuration = sdNone;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    const char16_t c = AText.at(p).unicode();
    // Dashes (or "z") and the shortening marks are two families that do not mix: of "-_" only the
    // "-" is read. The count stops at 7, but the run is still used up to its end.
    if (c == u'-' || c == u'z') {
        int32_t k = 0;
        while (p <= last && (AText.at(p) == u'-' || AText.at(p) == u'z')) {
            k = std::min(k + 1, 7);
            ++p;
        }
        ADuration = DurationFromDashes(k);
    } else if (c == u'_' || c == u'j' || c == u'.' || c == u'f') {
        // Marks and dots are only counted, so their order does not matter: "_." and "._" both give
        // u 1 and d 1.
        int32_t u = 0, d = 0;
        for (; p <= last; ++p) {
            const char16_t m = AText.at(p).unicode();
            if (m == u'_' || m == u'j')
                u = std::min(u + 1, 4);
            else if (m == u'.' || m == u'f')
                d = std::min(d + 1, 3);
            else
                break;
        }
        ADuration = DurationFromMarks(u, d);
    } else {
        return false;
    }
    AEnd = p - 1;
    return true;
}

// ---------------------------------------------------------------------------------
// Brace groups: arc information, grace notes, articulations

bool ABC_ScanArcABCInfo(const QString &AText, const TQvRange &ARange, TrecVyx4ArcABCInfo &AInfo)
{
    // Just the opening "(" is required. A lone "(" succeeds with the default information, and so
    // does one followed by parts that cannot be read.
    AInfo.SetToDefault();
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'(')
        return false;
    if (ARange.Length == 1)
        return true;
    // The parts count by position: number, offset, end mark. A part that is not valid is passed
    // over without touching its field, and parts after the third are ignored.
    const TArrayOfTQvRange parts =
        ABC_SplitRange(AText, TQvRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()), u',', false, true);
    TrecVyx4ArcABCInfo info;
    // A part that does not read stops the scan but is no failure: done hands over what was
    // collected so far. "(3:" therefore gives tuplet number 3 and leaves the duration at its
    // default.
    auto done = [&] {
        AInfo = info;
        return true;
    };
    // Part 1: tuplet number, optionally ":" and the tuplet's duration.
    if (parts.size() >= 1 && parts[0].IsValid()) {
        int32_t e = -1;
        if (!ABC_ScanInteger(AText, parts[0], info.TupletNumber, e))
            return done();
        const int32_t last = parts[0].GetEndIndex();
        // In "(3:2" e stands on the "3", the colon is at e + 1 and the second number starts at e +
        // 2, which sets TupletNumber to 3 and Duration to 2.
        if (e < last && AText.at(e + 1) == u':') {
            int32_t d = 0;
            if (e + 1 >= last || !ABC_ScanInteger(AText, TQvRange::Create2(e + 2, last), d, e))
                return done();
            info.Duration = d;
        }
    }
    // Part 2: the vertical offset.
    if (parts.size() >= 2 && parts[1].IsValid()) {
        int32_t e = -1;
        if (!ABC_ScanFloat(AText, parts[1], false, info.ExtraVertOffsetCoef, e))
            return done();
    }
    // Part 3: the end mark by its number.
    if (parts.size() >= 3 && parts[2].IsValid()) {
        int32_t v = 0, e = -1;
        if (ABC_ScanInteger(AText, parts[2], v, e))
            EnumFromOrd(v, info.ArrowStyle);
    }
    return done();
}

bool ABC_ParseArcStartings(const QString &AText, const TQvRange &ARange, TVyx4ABCArcStartingsInfoItems &AItems,
                           int32_t &AEnd)
{
    AItems.clear();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    // Takes "(" and "{(...}" in any mixture. A brace group without arc information ends the run
    // and is not used up, so grace notes or articulations after the arcs are left for the caller.
    while (p <= last) {
        TrecVyx4ABCArcStartingsInfoItem item;
        const char16_t c = AText.at(p).unicode();
        if (c == u'(') {
            item.TextRange = TQvRange::Create(p, 1);
        } else if (c == u'{') {
            TQvRange inner;
            int32_t close = -1;
            if (!ABC_GetDelimitedRange(AText, TQvRange::Create2(p, last), u"{", u"}", inner, close)
                || !ABC_ScanArcABCInfo(AText, inner, item.ABCInfo))
                break;
            item.TextRange = TQvRange::Create2(p, close);
        } else {
            break;
        }
        AItems.push_back(item);
        AEnd = item.TextRange.GetEndIndex();
        p = AEnd + 1;
    }
    if (AItems.empty()) {
        AEnd = -1;
        return false;
    }
    // The last opened arc is the innermost. Numbered once the run is complete, so that
    // a long run costs no more than its length.
    const size_t n = AItems.size();
    // Three openings get the depths 2, 1 and 0 in text order.
    for (size_t i = 0; i < n; ++i)
        AItems[i].Depth = int32_t(n - 1 - i);
    return true;
}

bool ABC_ParseArcEndings(const QString &AText, const TQvRange &ARange, int32_t &ACount, int32_t &AEnd)
{
    ACount = 0;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    while (p <= last && AText.at(p) == u')')
        ++p;
    // No ")" at the start is a failure, not a count of 0. Otherwise the length of the run is the
    // count: with "))" starting at index 4, ACount is 2 and AEnd is 5.
    if (p == ARange.StartIndex)
        return false;
    ACount = p - ARange.StartIndex;
    AEnd = p - 1;
    return true;
}

bool ABC_ScanGracePitches(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches,
                          TVyx4Pitches &APitches2)
{
    APitches.clear();
    APitches2.clear();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    // The place of the ";" that parts the notes before from the notes after. It starts out right
    // for a group such as ";2", which has no notes before; in "2;3" it moves to the place behind
    // the "2".
    int32_t semicolon = ARange.StartIndex;
    if (AText.at(ARange.StartIndex) != u';') {
        int32_t e = -1;
        if (!ABC_ScanPitches(AText, ARange, APitches, e))
            return false;
        // Without a ";" directly after the pitches they all count as notes before, and whatever
        // follows them in the group is not looked at.
        if (e >= last || AText.at(e + 1) != u';')
            return true;
        semicolon = e + 1;
    }
    int32_t e2 = -1;
    // When the ";" is the last character there is nothing to scan after it. "2;" is still accepted
    // for its first list.
    if (semicolon < last)
        ABC_ScanPitches(AText, TQvRange::Create2(semicolon + 1, last), APitches2, e2);
    // Grace notes written only after the ";" follow the note; without any pitch the
    // group is none.
    return !APitches.empty() || !APitches2.empty();
}

bool ABC_ScanArticulations(const QString &AText, const TQvRange &ARange, TVyx4ArticulationInfoItems &AItems)
{
    AItems.clear();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    // A name's place in this table is used as the ordinal of its articulation, so the table and
    // the enumeration must keep the same order.
    const TABCKeywordTable names = DataToText_ArticulationNames();
    // Each comma part is matched by itself: one that matches no name is skipped and the others are
    // kept, and a name written twice gives two items. The item also stores the part's text range.
    ABC_ForEachSplitItem(AText, ARange, u',', true, true, [&](const TQvRange &part) {
        for (size_t i = 0; i < names.size(); ++i) {
            TVyx4Articulation a;
            if (ABC_RangeEqualsText(AText, part, names[i], true) && EnumFromOrd(int32_t(i), a)) {
                TrecVyx4ArticulationInfoItem item;
                item.Initialize(a, part);
                AItems.push_back(item);
                break;
            }
        }
    });
    return !AItems.empty();
}

int32_t ABC_ClassifyBraceGroup(const QString &AText, const TQvRange &ARange, int32_t &AClose,
                               TVyx4ArticulationInfoItems *AArticulations)
{
    // AClose stays -1 only with bgkNone. Every other kind, bgkEmpty and bgkOther included, reports
    // the closing brace, so the caller can step over a group it does not use.
    AClose = -1;
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'{')
        return bgkNone;
    TQvRange inner;
    int32_t close = -1;
    if (!ABC_GetDelimitedRange(AText, ARange, u"{", u"}", inner, close))
        return bgkNone;
    AClose = close;
    if (inner.Length <= 0)
        return bgkEmpty;
    // The first scanner that succeeds decides, so the order of these tests matters: a group that
    // two of them would accept gets the earlier kind. Moving a test can change how existing texts
    // are read.
    TrecVyx4ArcABCInfo info;
    if (ABC_ScanArcABCInfo(AText, inner, info))
        return bgkArcInfo;
    TVyx4Pitches g1, g2;
    if (ABC_ScanGracePitches(AText, inner, g1, g2))
        return bgkGrace;
    TVyx4ArticulationInfoItems arts;
    if (ABC_ScanArticulations(AText, inner, arts)) {
        // Handing the list over spares the note parser a second scan. For the other kinds
        // AArticulations is left untouched.
        if (AArticulations)
            *AArticulations = std::move(arts);
        return bgkArticulations;
    }
    TrecVyx4SymbolControlOptions options;
    int32_t e = -1;
    if (ABC_ScanControlOptionsBody(AText, inner, options, e))
        return bgkControlOptions;
    return bgkOther;
}

// ---------------------------------------------------------------------------------
// The note token

void TrecVyx4ABCParseInfo_Note::SetToInvalid()
{
    // Headers tell which parts were read, values what they hold, and both have to be reset:
    // ToSymbolRecNote and ToABCText look at the values alone, so a leftover value would turn up in
    // the next note although its header is invalid.
    Header.SetToInvalid();
    ArcStartings.Header.SetToInvalid();
    ArcStartings.Value.clear();
    Articulations.Header.SetToInvalid();
    Articulations.Value.clear();
    Grace.Header.SetToInvalid();
    Grace.Value.clear();
    Grace.Value2.clear();
    Pitches.Header.SetToInvalid();
    Pitches.Value.clear();
    Duration.Header.SetToInvalid();
    Duration.Value = sdNone;
    ControlOptions.Header.SetToInvalid();
    ControlOptions.Value = TrecVyx4SymbolControlOptions();
    ArcEndings.Header.SetToInvalid();
    ArcEndings.Value = 0;
}

namespace {

// Reading states: before the pitches (start, after arc starts, after articulations,
// after grace notes), then after the pitches, the duration, control options and arc
// endings.
enum NoteState { nsStart, nsArcStarts, nsArticulations, nsGrace, nsPitches, nsDuration, nsControls, nsArcEndings };

// A grace group standing after the pitches is taken as grace notes after the note only
// when it plainly belongs to this note: it holds nothing but pitches and nothing but
// control options or arc endings follow it in the token. Otherwise it is the prefix of
// the next note ("1{2}3" is 1, then 3 with grace 2 before it).
bool IsTrailingGraceGroup(const QString &AText, int32_t AOpen, int32_t AClose, int32_t ALast)
{
    TVyx4Pitches pitches;
    int32_t e = -1;
    // The scan must end right before the closing brace, so a group that also holds a ";" is not a
    // trailing one.
    if (AClose - AOpen < 2 || !ABC_ScanPitches(AText, TQvRange::Create2(AOpen + 1, AClose - 1), pitches, e)
        || e != AClose - 1)
        return false;
    // Looks through the rest of the token. Arc endings are stepped over, and a character that
    // opens no brace group is classified as bgkNone and gives false. The group in "1{2})" is
    // therefore a trailing one.
    int32_t p = AClose + 1;
    while (p <= ALast) {
        const char16_t c = AText.at(p).unicode();
        if (c == u')') {
            ++p;
            continue;
        }
        int32_t close = -1;
        const int32_t kind = ABC_ClassifyBraceGroup(AText, TQvRange::Create2(p, ALast), close);
        if (kind != bgkControlOptions && kind != bgkEmpty)
            return false;
        p = close + 1;
    }
    return true;
}

} // namespace

bool ABC_ParseNote(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Note &AInfo, int32_t &AEnd)
{
    // Resetting first lets a caller use the same record again and again. ABC_ParseNote_IntoNew
    // leaves this out and needs a record that is still in its invalid state, because parts missing
    // from the text keep whatever the record came with.
    AInfo.SetToInvalid();
    return ABC_ParseNote_IntoNew(AText, ARange, AInfo, AEnd);
}

bool ABC_ParseNote_IntoNew(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Note &AInfo,
                           int32_t &AEnd)
{
    // Success does not mean that the whole range was used: "12" gives the note 1 with AEnd at the
    // "1", and the caller goes on from there.
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t first = ARange.StartIndex;
    const int32_t last = ARange.GetEndIndex();
    // Parts are stored in AInfo as soon as they are read, so a later failure has to wipe the whole
    // record.
    auto fail = [&] {
        AInfo.SetToInvalid();
        AEnd = -1;
        return false;
    };
    auto rest = [&](int32_t p) { return TQvRange::Create2(p, last); };

    NoteState state = nsStart;
    bool withDuration = false;
    int32_t p = first;
    while (p <= last) {
        const char16_t c = AText.at(p).unicode();
        // This test rests on the order of the enumeration: states below nsPitches stand before the
        // pitches. A new state must be placed on the right side of it.
        const bool prefix = state < nsPitches;
        int32_t e = -1;

        if (ABC_IsPitchStartChar(c)) {
            // After the pitches, a pitch character starts the next note. Leaving the loop ends
            // this note with success, whereas fail would throw it away.
            if (!prefix)
                break;
            if (c == u'[') {
                if (!ABC_ScanChordPitches(AText, rest(p), AInfo.Pitches.Value, e))
                    return fail();
            } else {
                // Only one pitch is taken outside brackets. Scanning a run here would turn "12"
                // into a chord instead of two notes.
                TrecVyx4Pitch pitch;
                if (!ABC_ScanPitch(AText, rest(p), pitch, e))
                    return fail();
                AInfo.Pitches.Value.clear();
                AInfo.Pitches.Value.push_back(pitch);
            }
            SetPart(AInfo.Pitches.Header, pitNote_Pithces, ttNote_Pitches, p, e);
            AInfo.Header.aType = pitNote;
            state = nsPitches;
        } else if (c == u'(') {
            // An arc opened after the pitches belongs to the next note, so this one ends before
            // it.
            if (!prefix)
                break;
            if (!ABC_ParseArcStartings(AText, rest(p), AInfo.ArcStartings.Value, e))
                return fail();
            SetPart(AInfo.ArcStartings.Header, pitNote_ArcStartings, ttNote_ArcStartings, p, e);
            state = nsArcStarts;
        } else if (c == u')') {
            // There is no note to close an arc on before the pitches, so a ")" fails there.
            if (prefix || !ABC_ParseArcEndings(AText, rest(p), AInfo.ArcEndings.Value, e))
                return fail();
            SetPart(AInfo.ArcEndings.Header, pitNote_ArcEndings, ttNote_ArcEndings, p, e);
            state = nsArcEndings;
        } else if (IsDurationChar(c)) {
            // Directly after the pitches; a duration typed after the control options or
            // the arc endings of a note that has none yet is kept as well, since nothing
            // else can be meant by it.
            const bool allowed = state == nsPitches || ((state == nsControls || state == nsArcEndings) && !withDuration);
            // The state is tested before the scan, so a refused duration does not overwrite the
            // one already read. "1-_" fails here: the dash is read as the duration, and the "_"
            // then arrives in state nsDuration.
            if (!allowed || !ABC_ScanDuration(AText, rest(p), AInfo.Duration.Value, e))
                return fail();
            SetPart(AInfo.Duration.Header, pitNote_Duration, ttNote_Duration, p, e);
            withDuration = true;
            state = nsDuration;
        } else if (c == u'{') {
            int32_t close = -1;
            TVyx4ArticulationInfoItems articulations;
            const int32_t kind = ABC_ClassifyBraceGroup(AText, rest(p), close, &articulations);
            if (kind == bgkNone)
                return fail();
            // An empty group is stepped over without a change of state, so it may stand before or
            // after the pitches. It still belongs to the note's range: "1{}" ends at the closing
            // brace.
            if (kind == bgkEmpty) {
                p = close + 1;
                continue;
            }
            const TQvRange inner = TQvRange::Create2(p + 1, close - 1);
            if (!prefix) {
                if (kind == bgkControlOptions) {
                    // The classification has already shown that this group reads as control
                    // options, so the result is not checked, and close gives its end.
                    ABC_ScanControlOptions(AText, rest(p), AInfo.ControlOptions.Value, e);
                    SetPart(AInfo.ControlOptions.Header, pitSymbolControlOptions, ttControlOptions, p, close);
                    state = nsControls;
                } else if (kind == bgkGrace && IsTrailingGraceGroup(AText, p, close, last)) {
                    // A trailing group has no ";", so its pitches come out of the first output.
                    // That output is bound to Value2, the notes after the main note, and none
                    // takes the empty second list.
                    TVyx4Pitches none;
                    ABC_ScanGracePitches(AText, inner, AInfo.Grace.Value2, none);
                    AInfo.Grace.Value.clear();
                    SetPart(AInfo.Grace.Header, pitNote_Grace, ttNote_Grace, p, close);
                } else {
                    break; // the note ends before the group
                }
            } else if (kind == bgkArcInfo) {
                // Reads the whole run that starts with this group: "{(3}(" gives two arcs. close
                // is then moved to the end of the run; otherwise the "(" would be read again as a
                // new run and replace both.
                if (!ABC_ParseArcStartings(AText, rest(p), AInfo.ArcStartings.Value, e))
                    return fail();
                SetPart(AInfo.ArcStartings.Header, pitNote_ArcStartings, ttNote_ArcStartings, p, e);
                state = nsArcStarts;
                close = e;
            } else if (kind == bgkGrace) {
                ABC_ScanGracePitches(AText, inner, AInfo.Grace.Value, AInfo.Grace.Value2);
                SetPart(AInfo.Grace.Header, pitNote_Grace, ttNote_Grace, p, close);
                state = nsGrace;
            } else if (kind == bgkArticulations) {
                AInfo.Articulations.Value = std::move(articulations);
                SetPart(AInfo.Articulations.Header, pitNote_Articulations, ttNote_Articulations, p, close);
                state = nsArticulations;
            }
            // Any other group before the pitches is skipped.
            p = close + 1;
            continue;
        } else {
            // Any other character ends a note that has its pitches, but before them it means that
            // no note starts here.
            if (prefix)
                return fail();
            break;
        }
        // Brace groups do not come here: they set p themselves and continue, or leave the loop.
        p = e + 1;
    }
    if (state < nsPitches)
        return fail(); // the range ended before the pitches

    AEnd = p - 1;
    AInfo.Header.aType = pitNote;
    AInfo.Header.ABCTextRange = TQvRange::Create2(first, AEnd);
    // One token item per part read, in the parts' order (written out, as this runs for
    // every note of the score).
    TVyx4ABCTokenInfoItems &items = AInfo.Header.TokenItems;
    items.clear();
    const auto addPart = [&items](const TrecVyx4ABCParseInfo_NotePartHeader &APart) {
        if (APart.IsValid())
            items.push_back(APart.TokenItem());
    };
    addPart(AInfo.ArcStartings.Header);
    addPart(AInfo.Articulations.Header);
    addPart(AInfo.Grace.Header);
    addPart(AInfo.Pitches.Header);
    addPart(AInfo.Duration.Header);
    addPart(AInfo.ControlOptions.Header);
    addPart(AInfo.ArcEndings.Header);
    // The parts are nearly always read in their order already; a stable sort of a sorted
    // list changes nothing, and the check spares its buffer.
    const auto byStart = [](const TrecVyx4ABCTokenInfoItem &A, const TrecVyx4ABCTokenInfoItem &B) {
        return A.ABCTextRange.StartIndex < B.ABCTextRange.StartIndex;
    };
    // Two spellings need the sort. In "1{2}" the grace item starts at index 1 but was added before
    // the pitches item, which starts at 0; and a duration typed after the control options was
    // added before them.
    if (!std::is_sorted(AInfo.Header.TokenItems.begin(), AInfo.Header.TokenItems.end(), byStart))
        std::stable_sort(AInfo.Header.TokenItems.begin(), AInfo.Header.TokenItems.end(), byStart);
    return true;
}

void TrecVyx4ABCParseInfo_Note::ToSymbolRecNote(TrecVyx4SymbolNote &ARec) const
{
    // Arc starts, arc endings and articulations are not part of this conversion and have to be
    // taken from the parse record. A note without a written duration passes sdNone on.
    ARec.SetToDefault();
    ARec.SetDuration(Duration.Value);
    ARec.SetPitches_Main(Pitches.Value, true);
    // The record holds one grace group: the notes before the main note, or, when only
    // notes after it were written, those, drawn after the note.
    if (!Grace.Value.empty()) {
        // With both lists filled, as in "{2;3}1", the notes before the main note are taken and the
        // 3 remains in the parse record only.
        ARec.SetGrace(Grace.Value);
    } else if (!Grace.Value2.empty()) {
        ARec.SetGrace(Grace.Value2);
        ARec.GraceNote.Options.bRight = true;
    } else {
        ARec.SetGrace({});
    }
    ARec.ControlOptions = ControlOptions.Value;
}

bool ABC_ParseNoteToSymbolRec(const QString &AText, TrecVyx4SymbolNote &ARec)
{
    TrecVyx4ABCParseInfo_Note info;
    int32_t e = -1;
    // The end is not compared with the text's length, so "12" succeeds with the note 1. When no
    // note can be read, ARec keeps what it held.
    if (!ABC_ParseNote(AText, TQvRange::Create(0, int32_t(AText.size())), info, e))
        return false;
    info.ToSymbolRecNote(ARec);
    return true;
}

void ABC_ParsePitchesFromNoteText(const QString &AText, TVyx4Pitches &APitches)
{
    // Gives the pitches of the first note only, several when it is a chord. The list is empty when
    // the text does not begin with a note.
    APitches.clear();
    TrecVyx4ABCParseInfo_Note info;
    int32_t e = -1;
    if (ABC_ParseNote(AText, TQvRange::Create(0, int32_t(AText.size())), info, e))
        APitches = info.Pitches.Value;
}

// ---------------------------------------------------------------------------------
// Writers

QString TrecVyx4ABCParseInfo_Note::ToABCText() const
{
    // Writes the parts in the order the parser takes them: arcs, articulations and grace notes
    // before the pitches, then duration, control options and arc endings.
    QString s;
    for (const TrecVyx4ABCArcStartingsInfoItem &item : ArcStartings.Value)
        s += item.ABCInfo.ToABCText_ArcStarting();
    TVyx4ArticulationArray arts;
    for (const TrecVyx4ArticulationInfoItem &item : Articulations.Value)
        arts.push_back(item.Articulation);
    s += DataToText_Articulations(arts);
    // Notes after the main note are written in the prefix form with ";", even if they were read
    // from a trailing group: "1{2}" comes out as "{;2}1". Reading that gives an empty first list
    // and the 2 in Value2 again.
    if (!Grace.Value2.empty())
        s += u'{' + Pitches_ToABCText(Grace.Value) + u';' + Pitches_ToABCText(Grace.Value2) + u'}';
    else
        s += DataToText_GracePitches(Grace.Value);
    s += DataToText_ChordPitches(Pitches.Value);
    s += Duration_ToABCText(Duration.Value);
    s += ControlOptions.Value.ToABCText();
    // The count serves as a string length, so a negative one is raised to 0.
    s += QString(std::max(ArcEndings.Value, 0), u')');
    return s;
}

// ---------------------------------------------------------------------------------
// Readers reused by texts

bool ABC_ScanTextElement_PureNote(const QString &AText, const TQvRange &ARange, TrecVyx4PureNote &APureNote,
                                  int32_t &AEnd)
{
    APureNote.SetToDefault();
    AEnd = -1;
    TrecVyx4Pitch pitch;
    int32_t e = -1;
    if (!ABC_ScanPitch(AText, ARange, pitch, e))
        return false;
    APureNote.SetPitch(pitch);
    // Stored before the duration is tried, because e is handed to that scan and becomes -1 when
    // there is none. The pitch alone is then the result, with the duration left at its default.
    AEnd = e;
    TVyx4Duration d = sdNone;
    if (e < ARange.GetEndIndex() && ABC_ScanDuration(AText, TQvRange::Create2(e + 1, ARange.GetEndIndex()), d, e)) {
        APureNote.SetDuration(d);
        AEnd = e;
    }
    return true;
}

bool ABC_ScanTextElement_Chord(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches, int32_t &AEnd,
                               TVyx4NoteSubStyle &ASubStyle)
{
    APitches.clear();
    AEnd = -1;
    // The document's chord setting holds unless the second part names a sub-style. It is set
    // before the checks, so the caller finds it after a failure too.
    ASubStyle = DocOptions().Param_Chord.NoteSubStyle;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length <= 2)
        return false;
    const TArrayOfTQvRange parts = ABC_SplitRange(AText, ARange, u',', true, true);
    if (parts.empty() || !ABC_IsEnclosedRange(AText, parts[0], u'[', u']') || parts[0].Length < 3)
        return false;
    const TQvRange inner = TQvRange::Create2(parts[0].StartIndex + 1, parts[0].GetEndIndex() - 1);
    int32_t e = -1;
    if (!ABC_ScanPitches(AText, inner, APitches, e))
        return false;
    if (parts.size() >= 2 && parts[1].IsValid()) {
        // Scanned into a local because a failed scan leaves nssNormal in its output, which would
        // replace the document's setting.
        TVyx4NoteSubStyle s;
        if (ABC_ScanNoteSubStyle(AText, parts[1], s, e))
            ASubStyle = s;
    }
    // The whole range counts as used, even when further parts follow or the second part names no
    // known sub-style.
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanTextElement_Grace(const QString &AText, const TQvRange &ARange, bool &bGraceIsRight, int32_t &AEnd,
                               TVyx4Pitches &APitches, bool &bGraceIs8th)
{
    bGraceIsRight = false;
    bGraceIs8th = false;
    AEnd = -1;
    APitches.clear();
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 4)
        return false;
    const TQvRange head = TQvRange::Create(ARange.StartIndex, 4);
    if (ABC_RangeEqualsText(AText, head, u"qyy:", true))
        bGraceIsRight = false;
    else if (ABC_RangeEqualsText(AText, head, u"hyy:", true))
        bGraceIsRight = true;
    else
        return false;
    int32_t last = ARange.GetEndIndex();
    const int32_t start = ARange.StartIndex + 4;
    // The prefix alone, without pitches, is no grace element.
    if (start > last) {
        bGraceIsRight = false;
        return false;
    }
    // The flag is a boolean like any other value of a coded element, so its case does
    // not matter (",True" is what a user who copies the writers' booleans types).
    const qsizetype found =
        QStringView(AText).mid(start, last - start + 1).indexOf(u",true", 0, Qt::CaseInsensitive);
    // The flag is cut off before the pitches are scanned, since its comma would read as an octave
    // mark and lower the last pitch. In "qyy:23,true" from index 0, start is 4, found is 2 and
    // eighthEnd is 6, so the pitches lie at 4 to 5.
    const int32_t eighthEnd = found < 0 ? -1 : start + int32_t(found);
    if (eighthEnd >= 0) {
        bGraceIs8th = true;
        last = eighthEnd - 1;
    }
    int32_t e = -1;
    // last falls below start when the flag follows the prefix directly, as in "qyy:,true". The
    // side and the flag are already set by then, so they are put back before failing.
    if (last < start || !ABC_ScanPitches(AText, TQvRange::Create2(start, last), APitches, e)) {
        bGraceIsRight = false;
        bGraceIs8th = false;
        APitches.clear();
        return false;
    }
    // The end is the last pitch read, which lies before the flag.
    AEnd = e;
    return true;
}

bool ABC_ScanNoteSubStyle(const QString &AText, const TQvRange &ARange, TVyx4NoteSubStyle &ASubStyle, int32_t &AEnd)
{
    // When no name matches, ASubStyle stays nssNormal, so a caller with another default must keep
    // its own value. A match's index in the name table is taken as the ordinal, which ties the
    // table to the order of the enumeration.
    ASubStyle = nssNormal;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    int32_t idx = -1, end = -1;
    if (!ABC_MatchLongestKeyword(AText, ARange, DataToText_SubStyleNames(), false, true, end, idx)
        || !EnumFromOrd(idx, ASubStyle))
        return false;
    AEnd = end;
    return true;
}
