// The note token of the voice section: its reader into a parse record that keeps every
// part (arc starts, articulations, grace notes, pitches, duration, control options, arc
// endings) with its own text range and token item, the writer that puts the parts back
// in reading order, the conversion into the note symbol's record, and the smaller
// readers that texts and branch items reuse for notes, chords and grace notes.
//
// Grammar (letters case-sensitive unless stated):
//   note        prefix* pitches [duration] (controls | arc-endings)*
//   prefix      arc-starts | "{" grace "}" | "{" articulations "}" | any other brace group
//   arc-starts  a run of "(" and "{(" arc-info "}"
//   pitches     pitch | "[" pitch+ "]"
//   pitch       ("#" | "b")* (digit 0-7 | ("X" | "x") drum-char) ("'" | "g" | "," | "d")*
//   duration    ("-" | "z")+ | ("_" | "j" | "." | "f")+
//   controls    "{C:" ... "}"
//   arc-endings ")"+
//   grace       pitch+ [";" pitch*] | ";" pitch+   (pitches before, ";" pitches after)
// An empty pair of braces is skipped wherever it stands.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <QString>

#include <cstdint>

struct TrecVyx4SymbolNote;
struct TrecVyx4PureNote;

// The header of one part of a note token: what was read and from which characters. A
// part stands for exactly one token item, of its own token type over its range (the
// note's header lists them all), so it keeps no list of its own: a long score holds
// thousands of notes of seven parts each, made anew on every parse.
struct TrecVyx4ABCParseInfo_NotePartHeader
{
    TVyx4ABCParseInfoType aType = pitInvalid;
    TVyx4ABCTokenType TokenType = ttUnknown;
    TQvRange ABCTextRange = TQvRange::Invalid();

    bool IsValid() const { return aType != pitInvalid; }
    void SetToInvalid() { *this = TrecVyx4ABCParseInfo_NotePartHeader(); }
    void Initialize(TVyx4ABCParseInfoType AType, TVyx4ABCTokenType AToken, const TQvRange &ARange)
    {
        aType = AType;
        TokenType = AToken;
        ABCTextRange = ARange;
    }
    // The part's token item; of type ttUnknown with an invalid range while the part is
    // not read.
    TrecVyx4ABCTokenInfoItem TokenItem() const
    {
        TrecVyx4ABCTokenInfoItem item;
        item.Initialize(TokenType, ABCTextRange);
        return item;
    }
};

// The control-options part of a note token.
struct TrecVyx4ABCParseInfo_SymbolControlOptions
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    TrecVyx4SymbolControlOptions Value;
};

struct TrecVyx4ABCParseInfo_Note_ArcStartings
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    TVyx4ABCArcStartingsInfoItems Value;
};

struct TrecVyx4ABCParseInfo_Note_Articulations
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    TVyx4ArticulationInfoItems Value;
};

struct TrecVyx4ABCParseInfo_Note_Grace
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    TVyx4Pitches Value;  // grace notes before the main note
    TVyx4Pitches Value2; // grace notes after it (written after a ";")
};

struct TrecVyx4ABCParseInfo_Note_Pitches
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    TVyx4Pitches Value;
};

struct TrecVyx4ABCParseInfo_Note_Duration
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    TVyx4Duration Value = sdNone;
};

struct TrecVyx4ABCParseInfo_Note_ArcEndings
{
    TrecVyx4ABCParseInfo_NotePartHeader Header;
    int32_t Value = 0;
};

// The header is pitNote once pitches were read; its range runs from the token's start to
// the last character of the note; its token items are those of the parts read, one per
// part, in text order.
struct TrecVyx4ABCParseInfo_Note final : TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4ABCParseInfo_Note_ArcStartings ArcStartings;
    TrecVyx4ABCParseInfo_Note_Articulations Articulations;
    TrecVyx4ABCParseInfo_Note_Grace Grace;
    TrecVyx4ABCParseInfo_Note_Pitches Pitches;
    TrecVyx4ABCParseInfo_Note_Duration Duration;
    TrecVyx4ABCParseInfo_SymbolControlOptions ControlOptions;
    TrecVyx4ABCParseInfo_Note_ArcEndings ArcEndings;

    void SetToInvalid();
    bool IsValid() const { return Header.aType != pitInvalid; }

    // The whole token, its parts in reading order: arc starts, articulations, grace
    // notes, pitches, duration, control options, arc endings.
    QString ToABCText() const;

    // The note symbol's record: the duration, the pitches sorted into a chord, the grace
    // notes and the control options. Grace notes written only after the ";" become a
    // group that follows the note; with notes on both sides the group before wins.
    void ToSymbolRecNote(TrecVyx4SymbolNote &ARec) const;
};

// Reads a note at the range start; the end is the note's last character, which may lie
// before the range end.
bool ABC_ParseNote(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Note &AInfo, int32_t &AEnd);
// ABC_ParseNote into a record as it is made (every part invalid and empty), which it
// does not reset first: the voice scan reads each note into a new record.
bool ABC_ParseNote_IntoNew(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Note &AInfo,
                           int32_t &AEnd);
// Pitches (a pitch or a chord) can start with this character.
inline bool ABC_IsPitchStartChar(char16_t C)
{
    return C == u'#' || C == u'b' || C == u'X' || C == u'x' || C == u'[' || (C >= u'0' && C <= u'9');
}
// A note can start with this character (a pitch, a chord, an arc start or a brace
// group); ABC_ParseNote refuses every range that starts with any other. Inline: the voice
// scan asks it of every token.
inline bool ABC_IsNoteStartChar(char16_t C) { return ABC_IsPitchStartChar(C) || C == u'(' || C == u'{'; }
// The whole string as a note token, converted; characters after the note are ignored.
bool ABC_ParseNoteToSymbolRec(const QString &AText, TrecVyx4SymbolNote &ARec);
// The pitches of the whole string read as a note token; empty when it is no note.
void ABC_ParsePitchesFromNoteText(const QString &AText, TVyx4Pitches &APitches);

// Building blocks of the note reader.
// Marks typed around a drum stroke are read past but not kept: a drum's text has no
// place for them, so keeping them would draw what the text cannot say.
bool ABC_ScanPitch(const QString &AText, const TQvRange &ARange, TrecVyx4Pitch &APitch, int32_t &AEnd);
bool ABC_ScanPitches(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches, int32_t &AEnd);
bool ABC_ScanChordPitches(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches, int32_t &AEnd);
bool ABC_ScanDuration(const QString &AText, const TQvRange &ARange, TVyx4Duration &ADuration, int32_t &AEnd);
bool ABC_ParseArcStartings(const QString &AText, const TQvRange &ARange, TVyx4ABCArcStartingsInfoItems &AItems,
                           int32_t &AEnd);
// The inside of an arc-information group, which begins with "(".
bool ABC_ScanArcABCInfo(const QString &AText, const TQvRange &ARange, TrecVyx4ArcABCInfo &AInfo);
bool ABC_ParseArcEndings(const QString &AText, const TQvRange &ARange, int32_t &ACount, int32_t &AEnd);
// The inside of a grace group.
bool ABC_ScanGracePitches(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches,
                          TVyx4Pitches &APitches2);
// The inside of an articulations group.
bool ABC_ScanArticulations(const QString &AText, const TQvRange &ARange, TVyx4ArticulationInfoItems &AItems);

enum TVyx4ABCBraceGroupKind : int32_t {
    bgkNone = 0,          // no "{" at the range start, or no matching "}"
    bgkEmpty = 1,         // "{}"
    bgkOther = 2,         // content of no known kind
    bgkGrace = 3,
    bgkArcInfo = 4,
    bgkArticulations = 5,
    bgkControlOptions = 6,
};
// What the brace group at the range start holds; AClose is its "}" (-1 without one).
// With AArticulations, a group of articulations leaves the ones read there (saving the
// caller a second reading); otherwise that list is left as it was.
int32_t ABC_ClassifyBraceGroup(const QString &AText, const TQvRange &ARange, int32_t &AClose,
                               TVyx4ArticulationInfoItems *AArticulations = nullptr);

// Readers reused by texts and branch items.
// One pitch (required) and, when one follows, a duration, into a pure note that starts
// from its defaults.
bool ABC_ScanTextElement_PureNote(const QString &AText, const TQvRange &ARange, TrecVyx4PureNote &APureNote,
                                  int32_t &AEnd);
// "[pitches]" optionally followed by "," and a sub-style keyword (default: the document's
// chord sub style); the end is the range's end.
bool ABC_ScanTextElement_Chord(const QString &AText, const TQvRange &ARange, TVyx4Pitches &APitches, int32_t &AEnd,
                               TVyx4NoteSubStyle &ASubStyle);
// "qyy:" (before the note) or "hyy:" (after it), any case, then the pitches; ",true"
// (any case) anywhere after the code makes the grace notes eighths and ends the pitches.
bool ABC_ScanTextElement_Grace(const QString &AText, const TQvRange &ARange, bool &bGraceIsRight, int32_t &AEnd,
                               TVyx4Pitches &APitches, bool &bGraceIs8th);
// The longest sub-style name (any case) at the range start.
bool ABC_ScanNoteSubStyle(const QString &AText, const TQvRange &ARange, TVyx4NoteSubStyle &ASubStyle, int32_t &AEnd);
