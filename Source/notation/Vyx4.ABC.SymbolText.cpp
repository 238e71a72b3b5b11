/*
 * Splits a text into elements (runs of blanks, plain words and brace groups) and writes several of
 * the coded elements back. ABC_ParseText and ABC_ParseTextElements both go through
 * ReadTextElements, which calls ABC_ParseTextElement at one position after another until the range
 * is used up. A brace group is handed to ReadBracedContent, which asks the notation readers in a
 * fixed order; what none of them takes stays plain text. The coded readers replace the element
 * only once their values have read, so a refusal leaves it ready for the next reader.
 * ABC_GetMeterAndKeyAndTempoFromText runs the same parse and picks out what concerns playing.
 */
#include "notation/Vyx4.ABC.SymbolText.h"

#include "core/KvNumberText.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolKeySignature.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "notation/Vyx4.Basic.PureNote.h"

namespace {

TQvRange Span(int32_t AFirst, int32_t ALast) { return TQvRange::Create2(AFirst, ALast); }

// The list is cleared before the one token is added, so a header that is filled again still lists
// a single item over exactly its own range.
void InitHeader(TrecVyx4ABCParseInfo_SymbolHeader &AHeader, TVyx4ABCParseInfoType AType, TVyx4ABCTokenType AToken,
                const TQvRange &ARange)
{
    AHeader.aType = AType;
    AHeader.ABCTextRange = ARange;
    AHeader.TokenItems.clear();
    ABC_TokenItems_Add(AHeader.TokenItems, AToken, ARange);
}

// The header kind and colouring of each element kind.
void HeaderKindOf(TVyx4TextElementType AType, TVyx4ABCParseInfoType &AKind, TVyx4ABCTokenType &AToken)
{
    AToken = ttString;
    switch (AType) {
    case stetWhiteSpace: AKind = pitText_WhiteSpace; break;
    case stetGap:
        AKind = pitText_Gap;
        AToken = ttNumber;
        break;
    case stetKeyAndMeters: AKind = pitText_KeyAndMeters; break;
    case stetPureNote: AKind = pitText_PureNote; break;
    case stetTempo:
        AKind = pitText_Tempo;
        AToken = ttNumber;
        break;
    case stetGrace: AKind = pitText_Grace; break;
    case stetChord: AKind = pitText_Chord; break;
    // The three line kinds report the kind of a bar number, and below four other kinds report that
    // of an arc. The header kind therefore does not identify an element; Element.aType does.
    case stetBarNumber:
    case stetWaveLine:
    case stetSolidLine:
    case stetGeneralLine: AKind = pitText_BarNumber; break;
    case stetRectangle: AKind = pitText_Rectangle; break;
    case stetEllipse: AKind = pitText_Ellipse; break;
    case stetArc:
    case stetInsideMeasure:
    case stetChordName:
    case stetNoteWithCircle:
    case stetScatterText: AKind = pitText_Arc; break;
    default: AKind = pitText_Text; break;
    }
}

// The code of a coded element at the range start (any case), and the range after it.
bool MatchCode(const QString &AText, const TQvRange &ARange, QStringView ACode, int32_t AMinLength, TQvRange &AValues)
{
    AValues = TQvRange::Invalid();
    // AMinLength counts the code as well. With a code of four characters, 5 means that at least
    // one must follow, so "gap:" alone is no gap; the 7 of the general lines asks for three, as in
    // "0,5". The length is tested before the comparison, which keeps the comparison inside the
    // range.
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < AMinLength ||
        !ABC_RangeEqualsText(AText, TQvRange::Create(ARange.StartIndex, int32_t(ACode.size())), ACode, true))
        return false;
    AValues = Span(ARange.StartIndex + int32_t(ACode.size()), ARange.GetEndIndex());
    return true;
}

TArrayOfTQvRange SplitValues(const QString &AText, const TQvRange &AValues)
{
    if (!ABC_IsValidRange(AText, AValues))
        return {};
    return ABC_SplitRange(AText, AValues, u',', true, true);
}

// A part that is missing, invalid or unreadable gives false alike, so a caller cannot tell an
// absent value from a bad one. Callers refuse the element when the value is required and put in a
// default when it is optional.
bool PartFloat(const QString &AText, const TArrayOfTQvRange &AParts, size_t AIndex, float &AValue)
{
    int32_t e = -1;
    return AIndex < AParts.size() && AParts[AIndex].IsValid() && ABC_ScanFloat(AText, AParts[AIndex], false, AValue, e);
}

bool PartInteger(const QString &AText, const TArrayOfTQvRange &AParts, size_t AIndex, int32_t &AValue)
{
    int32_t e = -1;
    return AIndex < AParts.size() && AParts[AIndex].IsValid() && ABC_ScanInteger(AText, AParts[AIndex], AValue, e);
}

bool PartBoolean(const QString &AText, const TArrayOfTQvRange &AParts, size_t AIndex, bool &AValue)
{
    int32_t e = -1;
    // The Boolean has to fill its part, which the two number helpers above do not ask. A part "1x"
    // gives false: as the third value of a box it refuses the box, as the fourth it only means
    // "not filled".
    return AIndex < AParts.size() && AParts[AIndex].IsValid() && ABC_ScanBoolean(AText, AParts[AIndex], true, AValue, e) &&
           e == AParts[AIndex].GetEndIndex();
}

QString PartText(const QString &AText, const TArrayOfTQvRange &AParts, size_t AIndex)
{
    // An index past the last part gives an empty string, which is how a general line written
    // without a text gets an empty one.
    return AIndex < AParts.size() ? ABC_GetRangeText(AText, AParts[AIndex]) : QString();
}

// The readers of the two-letter line codes share one shape: a number after the code.
bool ScanLength(const QString &AText, const TQvRange &ARange, QStringView AVertCode, QStringView AHorzCode,
                bool &bVert, float &ALength, int32_t &AEnd)
{
    TQvRange values;
    if (MatchCode(AText, ARange, AVertCode, 5, values))
        bVert = true;
    else if (MatchCode(AText, ARange, AHorzCode, 5, values))
        bVert = false;
    else
        return false;
    int32_t e = -1;
    if (!ABC_ScanFloat(AText, values, false, ALength, e))
        return false;
    // The end handed back is the range's last character, not the number's, because a coded element
    // takes up its whole brace group.
    AEnd = ARange.GetEndIndex();
    return true;
}

// The last non-blank character of the range.
int32_t TrimmedEnd(const QString &AText, const TQvRange &ARange)
{
    const TQvRange t = ABC_TrimRange(AText, ARange);
    // A range of nothing but blanks gives -1, which cannot equal the end of a note or tempo mark
    // that was read, so the comparison in ReadBracedContent fails for it.
    return t.IsNonEmpty() ? t.GetEndIndex() : -1;
}

// A key-and-meters list, each item it took read to its end. The key reader stops at the
// key letter, so without this "{Coda}", "{Am}" or "{ARC:10,1}" would be taken for keys.
bool ReadKeyAndMeters(const QString &AText, const TQvRange &AContent, TRecVyx4TextElement &AEl)
{
    TrecVyx4ABCParseInfo_KeyAndMeters info;
    int32_t e = -1;
    if (!ABC_ParseKeyAndMeters(AText, AContent, info, e))
        return false;
    // The content is split again to check what the list reader took: item 0 belongs to the key
    // when there is one, and the meters follow it. For "1=C,2/4" used is 2, item 0 must read as a
    // key up to its "C" and item 1 as a meter up to its "4".
    const TArrayOfTQvRange items = ABC_SplitRange(AText, ABC_RangeInsideBraces(AText, AContent), u',', true, true);
    const bool bKey = info.KeyAndMeters.Key.IsValid();
    const size_t used = (bKey ? 1u : 0u) + info.KeyAndMeters.Meters.size();
    // Zero refuses a content in which neither a key nor a meter was found; the upper limit keeps
    // the indexing of items below within the list.
    if (used == 0 || used > items.size())
        return false;
    if (bKey) {
        TrecVyx4ABCParseInfo_KeySignature key;
        int32_t ke = -1;
        if (!ABC_ParseKeySignature(AText, items[0], key, ke) || ke != items[0].GetEndIndex())
            return false;
    }
    for (size_t i = bKey ? 1 : 0; i < used; ++i) {
        TrecVyx4ABCParseInfo_Meter meter;
        int32_t me = -1;
        if (!ABC_ParseMeter(AText, items[i], meter, me) || me != items[i].GetEndIndex())
            return false;
    }
    // The element is reset only here, after the last check, so a refused content leaves it
    // untouched for the readers that come next.
    AEl.SetToInvalid();
    AEl.aType = stetKeyAndMeters;
    AEl.KeyAndMeters = info.KeyAndMeters;
    return true;
}

// What the first characters of a brace group's content allow. Every reader needs its own
// opening: a code its letters at the very start (any case, compared as the code readers
// compare them), a pure note an accidental, a digit or a drum letter there, a tempo mark
// "J" or "j", a chord "[" and a key-and-meters list a key or meter character after blanks
// (or a brace group of its own). Ruling the others out at once spares a text the dozen
// readers that would each say no; the readers still decide, in their order.
struct TBracedContentStart
{
    char16_t First = 0;      // the first character
    char16_t CodeLetter = 0; // the first character in upper case
    char16_t FirstWord = 0;  // the first character after blanks (0 when there is none)

    // The content must hold at least one character, since the first is fetched without a check;
    // ReadBracedContent tests the range before it builds this.
    TBracedContentStart(const QString &AText, const TQvRange &AContent)
    {
        First = AText.at(AContent.StartIndex).unicode();
        CodeLetter = ABC_UpperCharAt(AText, AContent.StartIndex);
        const int32_t w = ABC_FindNonSeparator(AText, AContent, false);
        FirstWord = w < 0 ? char16_t(0) : AText.at(w).unicode();
    }
    bool MayBeCode(char16_t ALetter) const { return CodeLetter == ALetter; }
    bool MayBeKeyAndMeters() const
    {
        const char16_t c = FirstWord;
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'#' || c == u'b' || (c >= u'A' && c <= u'G') ||
               c == u'{';
    }
    // Only 0 to 7 count here because a pitch has no digit 8 or 9, while a key-and-meters list may
    // well begin with one, as in "9/8".
    bool MayBePureNote() const
    {
        const char16_t c = First;
        return (c >= u'0' && c <= u'7') || c == u'#' || c == u'b' || c == u'X' || c == u'x';
    }
    bool MayBeTempo() const { return First == u'J' || First == u'j'; }
    bool MayBeChord() const { return FirstWord == u'['; }
};

// Tries the coded and bare notations on the content of a brace group; the first that
// reads wins.
bool ReadBracedContent(const QString &AText, const TQvRange &AContent, TRecVyx4TextElement &AEl)
{
    if (!ABC_IsValidRange(AText, AContent))
        return false;
    const TBracedContentStart start(AText, AContent);
    int32_t e = -1;
    // A letter only admits a reader and does not settle the kind: G and S each open two notations.
    // "glv:0,5" passes this first gate, is refused for lack of "GAP:" and reaches the general-line
    // reader further down.
    if (start.MayBeCode(u'G') && ABC_ScanTextElement_Gap(AText, AContent, AEl, e))
        return true;
    if (start.MayBeCode(u'Q') || start.MayBeCode(u'H')) {
        bool right = false, eighth = false;
        TVyx4Pitches pitches;
        if (ABC_ScanTextElement_Grace(AText, AContent, right, e, pitches, eighth)) {
            // Here and for notes, tempo marks and chords the fields are set without a reset. That
            // relies on an element that arrives invalid, as the one from ABC_ParseTextElement
            // does, and on refused readers having left it so.
            AEl.aType = stetGrace;
            AEl.bGraceIsRight = right;
            AEl.bGraceIs8th = eighth;
            AEl.GracePitches = pitches;
            return true;
        }
    }
    if ((start.MayBeCode(u'B') && ABC_ScanTextElement_BarNumber(AText, AContent, AEl, e)) ||
        (start.MayBeCode(u'W') && ABC_ScanTextElement_WaveLine(AText, AContent, AEl, e)) ||
        (start.MayBeCode(u'S') && ABC_ScanTextElement_SolidLine(AText, AContent, AEl, e)) ||
        (start.MayBeCode(u'G') && ABC_ScanTextElement_GeneralLine(AText, AContent, AEl, e)))
        return true;
    // A content such as "3/4" passes this gate and the pure-note gate below. The list is asked
    // first, and what it refuses can still turn out to be a note.
    if (start.MayBeKeyAndMeters() && ReadKeyAndMeters(AText, AContent, AEl))
        return true;
    // A note, a tempo mark or a chord has to fill the braces: "{3rd}" is a word, not the
    // note 3 with something after it.
    if (start.MayBePureNote()) {
        TrecVyx4PureNote note;
        // The end is compared with the trimmed one, so blanks before the closing brace do not stop
        // a content from being a note.
        if (ABC_ScanTextElement_PureNote(AText, AContent, note, e) && e == TrimmedEnd(AText, AContent)) {
            AEl.aType = stetPureNote;
            AEl.PureNote = note.MusicNote;
            return true;
        }
    }
    if (start.MayBeTempo()) {
        TVyx4TempoIsType type = tit4th;
        int32_t beats = 0;
        if (ABC_ScanTempoMark(AText, AContent, type, beats, e) && e == TrimmedEnd(AText, AContent)) {
            AEl.aType = stetTempo;
            AEl.Tempo = beats;
            AEl.TempoIsType = type;
            return true;
        }
    }
    if (start.MayBeChord()) {
        TVyx4Pitches pitches;
        TVyx4NoteSubStyle sub = nssNormal;
        if (ABC_ScanTextElement_Chord(AText, AContent, pitches, e, sub)) {
            AEl.aType = stetChord;
            AEl.ChordPitches = pitches;
            AEl.ChordSubStyle = sub;
            return true;
        }
    }
    // When the last reader refuses too, false tells ABC_ParseTextElement to keep the group as
    // plain text with its braces, so "{Coda}" is shown as typed.
    return (start.MayBeCode(u'R') && ABC_ScanTextElement_Rectangle(AText, AContent, AEl, e)) ||
           (start.MayBeCode(u'E') && ABC_ScanTextElement_Ellipse(AText, AContent, AEl, e)) ||
           (start.MayBeCode(u'A') && ABC_ScanTextElement_Arc(AText, AContent, AEl, e)) ||
           (start.MayBeCode(u'I') && ABC_ScanTextElement_InsideMeasure(AText, AContent, AEl, e)) ||
           (start.MayBeCode(u'C') && ABC_ScanTextElement_ChordName(AText, AContent, AEl, e)) ||
           (start.MayBeCode(u'N') && ABC_ScanTextElement_NoteWithCircle(AText, AContent, AEl, e)) ||
           (start.MayBeCode(u'S') && ABC_ScanTextElement_ScatterText(AText, AContent, AEl, e));
}

// A backslash followed by "n" anywhere in the text: the escaped line feed, found as a plain
// search for the two characters finds it (the backslash before may itself be escaped).
bool HasEscapedLineFeed(QStringView S)
{
    for (qsizetype i = 0; i + 1 < S.size(); ++i)
        if (S[i] == u'\\' && S[i + 1] == u'n')
            return true;
    return false;
}

void SetNormalTextElement(TRecVyx4TextElement &AEl, const QString &AText)
{
    AEl.SetToInvalid();
    AEl.aType = stetNormalText;
    AEl.SetNormalText(AText);
}

} // namespace

// ---------------------------------------------------------------------------------
// Parse records

void TrecVyx4ABCParseInfo_TextElement::SetToInvalid()
{
    Header.SetToInvalid();
    Element.SetToInvalid();
}

void TrecVyx4ABCParseInfo_Text::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
    ElementArrayWithParseInfo.clear();
}

void TrecVyx4ABCParseInfo_Text::AddElement(const TrecVyx4ABCParseInfo_TextElement &AElement)
{
    ElementArrayWithParseInfo.push_back(AElement);
}

// The readers hand their elements over through this overload, which moves the strings and pitch
// lists instead of copying them.
void TrecVyx4ABCParseInfo_Text::AddElement(TrecVyx4ABCParseInfo_TextElement &&AElement)
{
    ElementArrayWithParseInfo.push_back(std::move(AElement));
}

// The result is a copy without text ranges or token items; changing it does not change the record.
TVyx4TextElementArray TrecVyx4ABCParseInfo_Text::GetElementArray() const
{
    TVyx4TextElementArray a;
    a.reserve(ElementArrayWithParseInfo.size());
    for (const TrecVyx4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo)
        a.push_back(e.Element);
    return a;
}

// A run of blanks is an element of its own kind, so two words with a space between them already
// give false. A record without elements gives true.
bool TrecVyx4ABCParseInfo_Text::IsNormalTextOnly() const
{
    for (const TrecVyx4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo)
        if (e.Element.aType != stetNormalText)
            return false;
    return true;
}

// Compares what the raw text hints at with what was read: "1=" calls for a valid key and "/" for a
// meter, each in some key-and-meters element. A text without elements passes. One that has
// elements but no brace pair, or neither sign, gives false, whereas CheckForTempo gives true when
// its signs are absent.
bool TrecVyx4ABCParseInfo_Text::CheckForKeyAndMeters() const
{
    const QString &t = Value.Text_ABC;
    if (t.isEmpty() || ElementArrayWithParseInfo.empty())
        return true;
    const bool hasKey = t.contains(QStringLiteral("1=")), hasMeter = t.contains(u'/');
    if (!t.contains(u'{') || !t.contains(u'}') || (!hasKey && !hasMeter))
        return false;
    // Each flag starts out satisfied when its sign is not in the text. For "{2/4}" keyOk is true
    // from the start and only a meter has to be found; for "{1=C,2/4}" both do, and they may come
    // from different elements.
    bool keyOk = !hasKey, meterOk = !hasMeter;
    for (const TrecVyx4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo) {
        if (e.Element.aType != stetKeyAndMeters)
            continue;
        keyOk = keyOk || e.Element.KeyAndMeters.Key.IsValid();
        meterOk = meterOk || !e.Element.KeyAndMeters.Meters.empty();
    }
    return keyOk && meterOk;
}

// One tempo element settles the answer. Without it the text fails only if it holds a "J" in either
// case and a "=" as well, that is, when it looks like a tempo mark that was not read: "J=80" typed
// without braces gives false.
bool TrecVyx4ABCParseInfo_Text::CheckForTempo() const
{
    const QString &t = Value.Text_ABC;
    if (t.isEmpty() || ElementArrayWithParseInfo.empty())
        return true;
    for (const TrecVyx4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo)
        if (e.Element.aType == stetTempo)
            return true;
    return !((t.contains(u'j') || t.contains(u'J')) && t.contains(u'='));
}

// ---------------------------------------------------------------------------------
// The readers

namespace {

// A brace group whose content starts with AFirst (then ASecond) cannot read as a key, a
// meter or a tempo: a key item starts with a digit 1..7, "#" or "b" before a letter C..B,
// or that letter; a meter with a digit or "-"; a tempo with "J" in either case (see
// ReadBracedContent); a content starting with a blank or a brace may find such a start
// further on. Only letters are ruled out, so an escape or any other character counts.
bool BraceContentCannotChangePlay(char16_t AFirst, char16_t ASecond)
{
    // The second character matters only after a "b", which is either a flat before a key letter or
    // the start of a code: "{bB}" has to be read, "{bny:4}" need not be.
    const bool bKeyLetter = ASecond >= u'A' && ASecond <= u'G';
    if (AFirst >= u'a' && AFirst <= u'z')
        return AFirst != u'j' && (AFirst != u'b' || !bKeyLetter);
    // The capitals A to G are left open because they may be key letters. "{Am}" therefore counts
    // as a possible change although ReadKeyAndMeters refuses it later.
    return AFirst >= u'H' && AFirst <= u'Z' && AFirst != u'J';
}

} // namespace

// Looks at the characters without parsing them and leans towards true: true says only that a full
// read may find something, while false has to hold for certain. When a new notation that affects
// playing is added, its opening must be let through here as well.
bool ABC_TextMayChangePlay(const QString &AText)
{
    const qsizetype n = AText.size();
    if (n == 0)
        return false;
    // A QChar holds one UTF-16 unit, so the buffer can be walked directly as char16_t. The pointer
    // is valid only as long as the string is neither changed nor destroyed.
    const char16_t *c = reinterpret_cast<const char16_t *>(AText.constData());
    // A voice or transposition is a text of one element starting "V:" or "O:"; an escape
    // may write either letter.
    if (c[0] == u'V' || c[0] == u'O' || c[0] == u'\\')
        return true;
    // Keys, meters and tempi come only from brace groups.
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (c[i] == u'{' && !BraceContentCannotChangePlay(c[i + 1], i + 2 < n ? c[i + 2] : u'\0'))
            return true;
    return false;
}

// Takes one element from the range start and chooses by the first character: blanks, a brace
// group, or a word up to the next brace or blank. In a valid range it always succeeds, and the end
// never lies before the start, which lets ReadTextElements go on at end + 1. "ab {3}" gives the
// word at 0 to 1, one blank at 2 and the group at 3 to 5.
bool ABC_ParseTextElement(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_TextElement &AInfo,
                          int32_t &AEnd)
{
    AInfo.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t p = ARange.StartIndex, last = ARange.GetEndIndex();
    TRecVyx4TextElement &el = AInfo.Element;
    int32_t end = -1;
    char16_t c = 0;
    int32_t ce = -1;
    // c is the character meant and ce the last index it takes up, so an escaped blank is
    // recognized as well. "!" comes right after the space in the character table, so the test
    // below also counts control characters as blanks.
    ABC_ReadChar(AText, ARange, c, ce);
    if (ce >= p && c < u'!') {
        // A run of blanks, escaped ones included.
        int32_t count = 0, q = p;
        while (q <= last) {
            char16_t b = 0;
            int32_t be = -1;
            // The test of be against q ends the run when no character was read; without it q might
            // not move on and the loop would not end.
            if (!ABC_ReadChar(AText, Span(q, last), b, be) || be < q || b >= u'!')
                break;
            ++count;
            end = be;
            q = be + 1;
        }
        el.aType = stetWhiteSpace;
        // The count is of characters meant, not of text positions: an escaped blank takes up more
        // than one position of the range but adds one here.
        el.WhiteSpaceCount = count;
    } else if (AText.at(p) == u'{') {
        const int32_t close = ABC_FindMatchingClose(AText, ARange, u"{", u"}");
        if (close < 0) {
            // The search starts behind the brace, so the element holds at least the "{" and an
            // unclosed one cannot hold up the reading. "{abc def" gives the word "{abc", and the
            // next element starts at the blank.
            int32_t q = p + 1;
            while (q <= last && !ABC_IsSeparatorChar(AText.at(q).unicode()))
                ++q;
            end = q - 1;
            SetNormalTextElement(el, ABC_UnescapeRangeText(AText, Span(p, end)));
        } else if (close == p + 1) {
            // An empty pair has no content to hand to the readers, so it is kept as literal text.
            end = close;
            SetNormalTextElement(el, QStringLiteral("{}"));
        } else {
            end = close;
            // The readers get the content as typed, escapes included, and without the braces. The
            // fallback takes the braces along and resets whatever the element held before.
            if (!ReadBracedContent(AText, Span(p + 1, close - 1), el))
                SetNormalTextElement(el, ABC_UnescapeRangeText(AText, Span(p, close)));
        }
    } else {
        static const QStringView Stops[] = {u"{", u" ", u"\t"};
        int32_t idx = -1, stopEnd = -1;
        const int32_t stop = ABC_FindFirstOfTextsEscaped(AText, ARange, Stops, idx, stopEnd);
        end = stop < 0 ? last : stop - 1;
        if (end < p) // cannot happen for a character that is no blank and no brace
            end = p;
        SetNormalTextElement(el, ABC_UnescapeRangeText(AText, Span(p, end)));
    }
    TVyx4ABCParseInfoType kind = pitText_Text;
    TVyx4ABCTokenType token = ttString;
    // The kind is looked up only now because it follows from the final aType, also for a group
    // that fell back to plain text.
    HeaderKindOf(el.aType, kind, token);
    InitHeader(AInfo.Header, kind, token, Span(p, end));
    AEnd = end;
    return true;
}

namespace {

// Splits the characters AInner of AText (AInnerText holds them on their own) into
// elements, each handed to AOnElement(TrecVyx4ABCParseInfo_TextElement &&) in text order:
// a text holding an escaped line feed is one element, any other is read element after
// element. The end of the last element read, or -1 when none was.
template <typename TOnElement>
int32_t ReadTextElements(const QString &AText, const TQvRange &AInner, const QString &AInnerText,
                         TOnElement &&AOnElement)
{
    // One escaped line feed anywhere makes the whole text a single element, so a brace group
    // inside it is not read as a key, a meter or anything else.
    if (HasEscapedLineFeed(AInnerText)) {
        TrecVyx4ABCParseInfo_TextElement e;
        // A text that stands in braces as a whole becomes right-aligned lines, without those
        // braces: "{a\nb}" gives the lines of "a\nb". A text without them leaves inside empty and
        // stays plain text that contains the line feed.
        const QString inside = ABC_IsBracedText(AInnerText) ? AInnerText.mid(1, AInnerText.size() - 2) : QString();
        if (!inside.isEmpty()) {
            e.Element.aType = stetMultiLineRightAlignText;
            e.Element.MultiLineRightAlignText = CharArray2_FromString(ABC_UnescapeText(inside));
        } else {
            e.Element.aType = stetNormalText;
            e.Element.SetNormalText(ABC_UnescapeText(AInnerText));
        }
        InitHeader(e.Header, pitText_Text, ttString, AInner);
        AOnElement(std::move(e));
        return AInner.GetEndIndex();
    }
    int32_t end = -1;
    int32_t p = AInner.StartIndex;
    const int32_t last = AInner.GetEndIndex();
    while (AInner.Length > 0 && p <= last) {
        TrecVyx4ABCParseInfo_TextElement e;
        int32_t ee = -1;
        // The end must lie within what is left. A smaller one would repeat the same characters
        // without end, a larger one would take in characters beyond the text, such as the closing
        // quote.
        if (!ABC_ParseTextElement(AText, Span(p, last), e, ee) || ee < p || ee > last)
            break;
        AOnElement(std::move(e));
        end = ee;
        p = ee + 1;
    }
    return end;
}

} // namespace

bool ABC_ParseText(const QString &AText, const TQvRange &ARange, bool bQuoted, TrecVyx4ABCParseInfo_Text &AInfo,
                   int32_t &AEnd)
{
    AInfo.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    TQvRange inner = ARange;
    int32_t closeQuote = -1;
    if (bQuoted) {
        if (AText.at(ARange.StartIndex) != u'"')
            return false;
        closeQuote = ABC_FindMatchingClose(AText, ARange, u"\"", u"\"");
        if (closeQuote < 0)
            return false;
        // The length leaves out both quotes: for "ab" in quotes at index 0 the closing quote is at
        // 3, so the inner range starts at 1 with length 2. For an empty pair the length is 0.
        inner = TQvRange::Create(ARange.StartIndex + 1, closeQuote - ARange.StartIndex - 1);
    }
    AInfo.Header.aType = pitText;
    AInfo.Header.ABCTextRange = bQuoted ? Span(ARange.StartIndex, closeQuote) : TQvRange::Create(ARange.StartIndex, 0);
    // The text is kept as typed, with escapes and braces, because CheckForKeyAndMeters and
    // CheckForTempo search it for their signs.
    AInfo.Value.Text_ABC = inner.Length > 0 ? AText.mid(inner.StartIndex, inner.Length) : QString();
    const auto add = [&AInfo](TrecVyx4ABCParseInfo_TextElement &&AElement) { AInfo.AddElement(std::move(AElement)); };
    int32_t end = ReadTextElements(AText, inner, AInfo.Value.Text_ABC, add);
    // An empty quoted text ("") is a text too: the writer puts it out for a text symbol
    // whose text was cleared, so it has to read back.
    const bool bRead = !AInfo.ElementArrayWithParseInfo.empty() || (bQuoted && inner.Length == 0);
    if (!bRead) {
        // This undoes the kind, range and text set above, so a caller does not find a record that
        // looks valid after a failure.
        AInfo.SetToInvalid();
        return false;
    }
    // A quoted text ends at its closing quote, wherever the last element ended; for an empty one
    // end would still be -1.
    if (bQuoted)
        end = closeQuote;
    AInfo.Header.ABCTextRange = Span(ARange.StartIndex, end);
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttText, AInfo.Header.ABCTextRange);
    // Comes after the end and the header are set because it is given both; the final end is handed
    // to the caller only afterwards.
    ABC_ParseTrailingControlOptions(AText, ARange.StartIndex, ARange.GetEndIndex(), end, AInfo.Header,
                                    AInfo.Value.ControlOptions);
    AEnd = end;
    return true;
}

// Reads the string as bare text: quotes are ordinary characters here and trailing control options
// are not looked for. The headers are dropped and only the elements are moved into the result.
TVyx4TextElementArray ABC_ParseTextElements(const QString &AText)
{
    TVyx4TextElementArray elements;
    if (AText.isEmpty())
        return elements;
    ReadTextElements(AText, TQvRange::Create(0, int32_t(AText.size())), AText,
                     [&elements](TrecVyx4ABCParseInfo_TextElement &&AElement) {
                         elements.push_back(std::move(AElement.Element));
                     });
    return elements;
}

// ---------------------------------------------------------------------------------
// Element codes

bool ABC_ScanTextElement_Gap(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                             int32_t &AEnd)
{
    AEnd = -1;
    TQvRange values;
    float v = 0.0f;
    int32_t e = -1;
    if (!MatchCode(AText, ARange, u"GAP:", 5, values) || !ABC_ScanFloat(AText, values, false, v, e))
        return false;
    // Nothing is written before the code and the number have both read, because ReadBracedContent
    // passes the same element on to other readers after a refusal.
    AElement.SetToInvalid();
    AElement.aType = stetGap;
    AElement.Gap = v;
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanTextElement_BarNumber(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd)
{
    AEnd = -1;
    TQvRange values;
    if (!MatchCode(AText, ARange, u"bny:", 5, values))
        return false;
    const TArrayOfTQvRange parts = SplitValues(AText, values);
    if (parts.empty() || !parts[0].IsValid() || ABC_IsBlankRange(AText, parts[0]))
        return false;
    // The frame type is optional: "bny:12" gives the text "12" with frame 1, "bny:12,3" the same
    // text with frame 3. The default is set again after a failed read so that nothing the reader
    // may have left in the variable is used.
    int32_t frame = 1;
    if (!PartInteger(AText, parts, 1, frame))
        frame = 1;
    AElement.SetToInvalid();
    AElement.aType = stetBarNumber;
    AElement.BarNumber_Text = PartText(AText, parts, 0);
    AElement.BarNumber_FrameType = frame;
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanTextElement_WaveLine(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                  int32_t &AEnd)
{
    AEnd = -1;
    // ScanLength sets the direction before it knows whether the number reads, so both values go to
    // locals first and into the element only on success.
    bool vert = false;
    float len = 0.0f;
    if (!ScanLength(AText, ARange, u"wlv:", u"wlh:", vert, len, AEnd))
        return false;
    AElement.SetToInvalid();
    AElement.aType = stetWaveLine;
    AElement.WaveLine_bVert = vert;
    AElement.WaveLine_Length = len;
    return true;
}

bool ABC_ScanTextElement_SolidLine(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd)
{
    AEnd = -1;
    bool vert = false;
    float len = 0.0f;
    if (!ScanLength(AText, ARange, u"slv:", u"slh:", vert, len, AEnd))
        return false;
    AElement.SetToInvalid();
    AElement.aType = stetSolidLine;
    AElement.SolidLine_bVert = vert;
    AElement.SolidLine_Length = len;
    return true;
}

bool ABC_ScanTextElement_GeneralLine(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                     int32_t &AEnd)
{
    AEnd = -1;
    TQvRange values;
    bool vert = false;
    if (MatchCode(AText, ARange, u"glv:", 7, values))
        vert = true;
    else if (!MatchCode(AText, ARange, u"glh:", 7, values))
        return false;
    const TArrayOfTQvRange parts = SplitValues(AText, values);
    int32_t type = -1;
    float len = 0.0f;
    // The type is tested against the count before it is cast, so the enumeration never gets a
    // value outside its list. Type and length are required, and a bad one refuses the whole
    // element.
    if (parts.size() < 2 || !PartInteger(AText, parts, 0, type) || type < 0 || type >= Vyx4GeneralLineTypeCount ||
        !PartFloat(AText, parts, 1, len))
        return false;
    int32_t pos = 0;
    // The text position is optional, so a missing or impossible one falls back to 0 instead of
    // refusing the line. The text in part 2 is not tested at all.
    if (!PartInteger(AText, parts, 3, pos) || pos < 0 || pos >= Vyx4FangZiTextPosCount)
        pos = 0;
    AElement.SetToInvalid();
    AElement.aType = stetGeneralLine;
    AElement.GeneralLine_bVert = vert;
    AElement.GeneralLine_Type = TVyx4GeneralLineType(type);
    AElement.GeneralLine_Length = len;
    AElement.GeneralLine_Text = PartText(AText, parts, 2);
    AElement.GeneralLine_TextPos = TVyx4FangZiTextPos(pos);
    AEnd = ARange.GetEndIndex();
    return true;
}

namespace {

bool ScanBox(const QString &AText, const TQvRange &ARange, QStringView ACode, TGPSizeF &ASize, bool &bDashed,
             bool &bFilled)
{
    TQvRange values;
    if (!MatchCode(AText, ARange, ACode, 5, values))
        return false;
    const TArrayOfTQvRange parts = SplitValues(AText, values);
    float w = 0.0f, h = 0.0f;
    bool dashed = false, filled = false;
    // Width, height and the dashed flag are required and the filled flag is not: "rct:10,5,0" is a
    // box 10 wide and 5 high, neither dashed nor filled, while "rct:10,5" is refused. Rectangles
    // and ellipses share this rule.
    if (parts.size() < 3 || !PartFloat(AText, parts, 0, w) || !PartFloat(AText, parts, 1, h) ||
        !PartBoolean(AText, parts, 2, dashed))
        return false;
    if (!PartBoolean(AText, parts, 3, filled))
        filled = false;
    // The results are handed out together at the end, so a refused box leaves the caller's
    // variables as they were.
    ASize = TGPSizeF(w, h);
    bDashed = dashed;
    bFilled = filled;
    return true;
}

} // namespace

bool ABC_ScanTextElement_Rectangle(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd)
{
    AEnd = -1;
    TGPSizeF size;
    bool dashed = false, filled = false;
    if (!ScanBox(AText, ARange, u"rct:", size, dashed, filled))
        return false;
    AElement.SetToInvalid();
    AElement.aType = stetRectangle;
    AElement.Rectangle_Size = size;
    AElement.Rectangle_bDashed = dashed;
    AElement.Rectangle_bFilled = filled;
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanTextElement_Ellipse(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                 int32_t &AEnd)
{
    AEnd = -1;
    TGPSizeF size;
    bool dashed = false, filled = false;
    if (!ScanBox(AText, ARange, u"els:", size, dashed, filled))
        return false;
    AElement.SetToInvalid();
    AElement.aType = stetEllipse;
    AElement.Ellipse_Size = size;
    AElement.Ellipse_bDashed = dashed;
    AElement.Ellipse_bFilled = filled;
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanTextElement_Arc(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                             int32_t &AEnd)
{
    AEnd = -1;
    TQvRange values;
    if (!MatchCode(AText, ARange, u"arc:", 5, values))
        return false;
    const TArrayOfTQvRange parts = SplitValues(AText, values);
    float len = 0.0f;
    int32_t style = 0;
    // Both values are needed: "arc:20,1" gives length 20 and style 1, "arc:20" is refused. The
    // style is kept as read; no range is applied to it here.
    if (parts.size() < 2 || !PartFloat(AText, parts, 0, len) || !PartInteger(AText, parts, 1, style))
        return false;
    AElement.SetToInvalid();
    AElement.aType = stetArc;
    AElement.Arc_Length = len;
    AElement.Arc_Style = style;
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanTextElement_InsideMeasure(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                       int32_t &AEnd)
{
    AEnd = -1;
    TQvRange values;
    if (!MatchCode(AText, ARange, u"ims:", 5, values))
        return false;
    const TArrayOfTQvRange parts = SplitValues(AText, values);
    int32_t type = 0;
    float len = 0.0f;
    // The text is a required third part: "1,20" is refused and "1,20,ab" reads. Parts after the
    // third are not looked at.
    if (parts.size() < 3 || !PartInteger(AText, parts, 0, type) || !PartFloat(AText, parts, 1, len))
        return false;
    AElement.SetToInvalid();
    AElement.aType = stetInsideMeasure;
    AElement.InsideMeasure_type = type;
    AElement.InsideMeasure_Length = len;
    AElement.InsideMeasure_Text = PartText(AText, parts, 2);
    AEnd = ARange.GetEndIndex();
    return true;
}

namespace {

// The codes whose value is everything after the code, taken as written.
bool ScanRawText(const QString &AText, const TQvRange &ARange, QStringView ACode, TVyx4TextElementType AType,
                 QString TRecVyx4TextElement::*AField, TRecVyx4TextElement &AElement, int32_t &AEnd)
{
    AEnd = -1;
    TQvRange values;
    if (!MatchCode(AText, ARange, ACode, 5, values))
        return false;
    AElement.SetToInvalid();
    AElement.aType = AType;
    // The value is not split at commas: "sct:20,a;b" leaves "20,a;b" in the field, so whoever uses
    // the element has to take width and lines apart. AField names the string field to fill, which
    // lets three codes share this code.
    AElement.*AField = ABC_GetRangeText(AText, values);
    AEnd = ARange.GetEndIndex();
    return true;
}

} // namespace

bool ABC_ScanTextElement_ChordName(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                   int32_t &AEnd)
{
    return ScanRawText(AText, ARange, u"cnn:", stetChordName, &TRecVyx4TextElement::ChordName_Text, AElement, AEnd);
}

bool ABC_ScanTextElement_NoteWithCircle(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                        int32_t &AEnd)
{
    return ScanRawText(AText, ARange, u"nwc:", stetNoteWithCircle, &TRecVyx4TextElement::NoteWithCircle_Text,
                       AElement, AEnd);
}

bool ABC_ScanTextElement_ScatterText(const QString &AText, const TQvRange &ARange, TRecVyx4TextElement &AElement,
                                     int32_t &AEnd)
{
    return ScanRawText(AText, ARange, u"sct:", stetScatterText, &TRecVyx4TextElement::ScatterText, AElement, AEnd);
}

// ---------------------------------------------------------------------------------
// Writers of coded elements

QString ABC_TextElementText_WaveLine(bool bVert, float ALength)
{
    // The code letters have to stay the ones ABC_ScanTextElement_WaveLine looks for. FormatFixed
    // gets precision 1, so a length with more decimals does not come back exactly; the same holds
    // for the writers below.
    return u'{' + (bVert ? QStringLiteral("wlv:") : QStringLiteral("wlh:")) + FormatFixed(ALength, 1) + u'}';
}

QString ABC_TextElementText_SolidLine(bool bVert, float ALength)
{
    return u'{' + (bVert ? QStringLiteral("slv:") : QStringLiteral("slh:")) + FormatFixed(ALength, 1) + u'}';
}

// Writes only the two values the reader insists on; read back, the line has an empty text and text
// position 0.
QString ABC_TextElementText_GeneralLine(bool bVert, int32_t AType, float ALength)
{
    return u'{' + (bVert ? QStringLiteral("glv:") : QStringLiteral("glh:")) + QString::number(AType) + u',' + FormatFixed(ALength, 1) + u'}';
}

QString ABC_TextElementText_GeneralLine(bool bVert, int32_t AType, float ALength, const QString &AText,
                                        int32_t ATextPos)
{
    // AText goes in as given, with no escaping. The caller has to keep out of it a comma, which
    // would shift the text position to a later part, and a closing brace, which would end the
    // group early.
    return u'{' + (bVert ? QStringLiteral("glv:") : QStringLiteral("glh:")) + QString::number(AType) + u',' + FormatFixed(ALength, 1) + u',' +
           AText + u',' + QString::number(ATextPos) + u'}';
}

QString ABC_TextElementText_Rectangle(float AWidth, float AHeight, bool bDashed, bool bFilled)
{
    // Both flags are written even when false, although the reader could do without the second.
    return QStringLiteral("{rct:") + FormatFixed(AWidth, 1) + u',' + FormatFixed(AHeight, 1) + u',' +
           DataToText_Boolean(bDashed) + u',' + DataToText_Boolean(bFilled) + u'}';
}

QString ABC_TextElementText_Arc(float ALength, int32_t AStyle)
{
    return QStringLiteral("{arc:") + FormatFixed(ALength, 1) + u',' + QString::number(AStyle) + u'}';
}

QString ABC_TextElementText_InsideMeasure(int32_t AType, float ALength, const QString &AText)
{
    return QStringLiteral("{ims:") + QString::number(AType) + u',' + FormatFixed(ALength, 1) + u',' + AText + u'}';
}

QString ABC_TextElementText_ScatterText(float AWidth, const QStringList &ALines)
{
    // The lines are joined with ";" because a "," already sets off the width: width 20 with the
    // lines "a" and "b" ends in "a;b". The reader keeps width and lines together as one string.
    return QStringLiteral("{sct:") + FormatFixed(AWidth, 1) + u',' + ALines.join(u';') + u'}';
}

QString ABC_TextElementText_RightGrace(const TVyx4Pitches &APitches)
{
    // No ",true" is added, so the group reads back as grace notes after the note that are not
    // eighths.
    return QStringLiteral("{hyy:") + Pitches_ToABCText(APitches) + u'}';
}

// Key, meter and tempo are filled independently, each from the first element that has a valid one,
// so they may come from three different groups. Later ones are ignored, and what is not found
// stays invalid. The text is read unquoted, so the caller passes it without quotes.
void ABC_GetMeterAndKeyAndTempoFromText(const QString &AText, TrecVyx5MeterAndKeyAndTempo &AResult)
{
    AResult.SetToInvalid();
    TrecVyx4ABCParseInfo_Text info;
    int32_t end = -1;
    if (AText.isEmpty() ||
        !ABC_ParseText(AText, TQvRange::Create(0, int32_t(AText.size())), false, info, end))
        return;
    for (const TrecVyx4ABCParseInfo_TextElement &item : info.ElementArrayWithParseInfo) {
        const TRecVyx4TextElement &e = item.Element;
        TrecVyx4KeyAndMeters km;
        if (e.IsKeyAndMeters(km)) {
            if (km.Key.IsValid() && !AResult.KeyIsValid())
                AResult.Key = km.Key;
            // Of a group with several meters only the first is used: "{1=C,2/4,3/4}" gives 2/4.
            if (!km.Meters.empty() && !AResult.MeterIsValid())
                AResult.Meter = km.Meters.front();
            continue;
        }
        int32_t tempo = 0;
        TVyx4TempoIsType tempoType = tit4th;
        // A tempo of zero or less is passed over, so a later valid mark can still supply it. The
        // result takes GetTempo_BPM and not the written number, because that number belongs to the
        // beat unit in tempoType.
        if (e.IsTempo(tempo, tempoType) && tempo > 0 && !AResult.TempoIsValid())
            AResult.Tempo = int32_t(DelphiRound(double(e.GetTempo_BPM())));
    }
}
