// Transposing that keeps every note's sound. The player reads a digit as a degree of the
// key in force, a key change at the nearest octave of the key before (so a tritone may go
// either way), an accidental as lasting to the end of its measure for its digit and octave,
// a tie's held note at the pitch of its first end, grace notes in the note's key without
// a carry, and a branch in the key of its measure's first note. Rather than guess how it
// will read the moved keys, the plan writes the key texts first, compiles that score and
// reads each note's key back; the digits then move by whatever the key moved.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "model/Vyx4.DVGroup.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.TitleBlock.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace {

// Above the line, starting where the note starts (so one at a line's start stays inside
// the margin), clear of the digits and of the octave dots above them, as a reader expects
// a key change.
const TGPPointF TransposeKeyMarkOffsetCoef(2.5f, -2.6f);

// The pitch AValue semitones from "1" of the middle octave, spelled so that it sounds just
// that after the sharps and flats AWritten carries: a plain digit a carried accidental
// would move takes a natural. False when no digit is written that high or low.
bool Transpose_Spell(int32_t AValue, const TVyx4MeasureAccidentals &AWritten, TrecVyx4Pitch &APitch)
{
    APitch = TrecVyx4Pitch();
    if (AValue < -36 || AValue > 47 || !APitch.FromMidiNote(60 + AValue))
        return false;
    if (APitch.Accidental == ssNone && AWritten.Carried(APitch) != 0)
        APitch.Accidental = ssNatural;
    return true;
}

// Pitches that take no carry (grace notes) ASemitones higher, each spelled from what it
// sounds; a written natural is dropped, having nothing to cancel.
bool Transpose_MoveFree(TVyx4Pitches &APitches, int32_t ASemitones)
{
    const TVyx4MeasureAccidentals none{};
    for (TrecVyx4Pitch &p : APitches) {
        if (!p.IsValid() || p.IsDrum() || p.Digit < Digit1 || p.Digit > Digit7)
            continue;
        if (!Transpose_Spell(int32_t(p.ToMidiNote(0)) - 60 + ASemitones, none, p))
            return false;
        if (p.Accidental == ssNatural)
            p.Accidental = ssNone;
    }
    return true;
}

// The key named AOffset semitones lower than AKey, written as AKey is ("1=", "5=").
TrecVyx4KeySignature Transpose_MovedKey(const TrecVyx4KeySignature &AKey, int32_t AOffset)
{
    TrecVyx4KeySignature k = AKey;
    k.FromKey12(AKey.ToKey12() - AOffset);
    return k;
}

// The item that renames the key AKey written in the text range ARange (a key-and-meters
// group: "{" then the key, then "," "}" or a space) to the key AOffset semitones lower.
// False when the key is not written there exactly once in that form.
bool Transpose_RenameKey(const QString &AText, const TQvRange &ARange, const TrecVyx4KeySignature &AKey,
                         int32_t AOffset, TVyx4ABCTextReplaceItems &AItems)
{
    if (!ARange.IsNonEmpty() || ARange.GetEndIndex() >= AText.size())
        return false;
    const QString name = AKey.ToABCString(false);
    const QStringView view = QStringView(AText).mid(ARange.StartIndex, ARange.Length);
    qsizetype found = -1;
    int32_t count = 0;
    for (qsizetype at = view.indexOf(name); at >= 0 && !name.isEmpty(); at = view.indexOf(name, at + 1)) {
        qsizetype before = at - 1;
        while (before >= 0 && view.at(before) == u' ')
            --before;
        const qsizetype after = at + name.size();
        if (before >= 0 && view.at(before) == u'{' && after < view.size() &&
            (view.at(after) == u',' || view.at(after) == u'}' || view.at(after) == u' ')) {
            found = at;
            ++count;
        }
    }
    if (count != 1)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(TQvRange::Create(ARange.StartIndex + int32_t(found), int32_t(name.size())),
                    Transpose_MovedKey(AKey, AOffset).ToABCString(false));
    ABC_TextReplaceItems_Add(AItems, item);
    return true;
}

// The items that move every key change written at the basic symbol AIndex (a text of the
// voice, attached texts) AOffset semitones lower. False when the symbol changes the key
// in a way none of them writes (a page's title block).
bool Transpose_RenameKeysAt(const TVyx4SimpleBuffer &M, int32_t AIndex, int32_t AOffset,
                            TVyx4ABCTextReplaceItems &AItems)
{
    TrecVyx4KeySignature change;
    if (!M.Basic_WithKeyChange(AIndex, change))
        return true;
    const QString &text = M.GetABCBuffer()->GetABCText();
    bool bRenamed = false;
    if (const auto *t = Symbol_As<TVyx4SymbolText>(M.Basic_GetSymbol(AIndex))) {
        TrecVyx5MeterAndKeyAndTempo v;
        t->GetMeterAndKeyAndTempo(v);
        if (v.KeyIsValid()) {
            if (!Transpose_RenameKey(text, M.GetABCTextRangeFromBasicIndex(AIndex, true), v.Key, AOffset, AItems))
                return false;
            bRenamed = true;
        }
    }
    for (const int32_t a : M.Basic_GetSymbol(AIndex)->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray) {
        TrecVyx5MeterAndKeyAndTempo v;
        M.Attach_GetMeterAndKeyAndTempo(a, v);
        if (!v.KeyIsValid())
            continue;
        if (!Transpose_RenameKey(text, M.GetABCTextRangeFromAttachIndex(a, TGPPointF()), v.Key, AOffset, AItems))
            return false;
        bRenamed = true;
    }
    return bRenamed;
}

// A score built on the side sets the process-wide document and play options and the
// rhythm-pattern catalogue to its own: the editor's are put back once it is gone.
class TTransposeSideBuildGuard
{
public:
    TTransposeSideBuildGuard() : FDoc(DocOptions()), FPlay(PlayOptions()), FCatalogue(DVGroupItems()) {}
    ~TTransposeSideBuildGuard()
    {
        DocOptions() = FDoc;
        PureNoteStyle_SetupAll();
        PlayOptions() = FPlay;
        DVGroupItems_Set(FCatalogue);
    }
    TTransposeSideBuildGuard(const TTransposeSideBuildGuard &) = delete;
    TTransposeSideBuildGuard &operator=(const TTransposeSideBuildGuard &) = delete;

private:
    TrecVyx4DocOptions FDoc;
    TrecVyx5MakeBufferOptions FPlay;
    TVyx4DVGroupItems *FCatalogue;
};

// The key each note is played in (its MIDI key offset) once the key texts of AKeyItems are
// written; empty when that score does not build to the same symbols.
std::vector<int32_t> Transpose_KeysAfter(const TVyx4SimpleBuffer &M, const TVyx4ABCTextReplaceItems &AKeyItems)
{
    QString text = M.GetABCBuffer()->GetABCText();
    ABC_TextReplaceItems_Apply(text, AKeyItems);
    const TTransposeSideBuildGuard guard;
    try {
        TVyx4ABCBuffer buffer(text);
        const TVyx4SimpleBuffer after(&buffer, nullptr, Playback_Compile);
        if (after.Basic_GetCount() != M.Basic_GetCount())
            return {};
        std::vector<int32_t> keys(size_t(M.Basic_GetCount()), 0);
        for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
            if (after.Basic_IsNote(i) != M.Basic_IsNote(i))
                return {};
            if (M.Basic_IsNote(i))
                keys[size_t(i)] = after.Basic_GetSymbol(i)->CalcInfo.Key;
        }
        return keys;
    } catch (const std::exception &) {
        // A score that does not build is one the plan must not write.
        return {};
    }
}

// The grace groups written in the note token (before the note, after it behind ";", or
// both in one group, or a group after the note), ASemitones higher. A group in another
// form is left as it stands.
bool Transpose_MoveGraceGroups(const TVyx4SimpleBuffer &M, int32_t AIndex, int32_t ASemitones,
                               TVyx4ABCTextReplaceItems &AItems)
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(M.Basic_GetSymbol(AIndex));
    if (!note || !note->SymbolRec.WithGrace())
        return true;
    const TQvRange token = M.GetABCTextRangeFromBasicIndex(AIndex, true);
    const QString &text = M.GetABCBuffer()->GetABCText();
    if (!token.IsNonEmpty() || token.GetEndIndex() >= text.size())
        return true;
    const auto write = [](const TVyx4Pitches &ABefore, const TVyx4Pitches &AAfter, bool bSemicolon) {
        return bSemicolon ? u'{' + Pitches_ToABCText(ABefore) + u';' + Pitches_ToABCText(AAfter) + u'}'
                          : DataToText_GracePitches(ABefore);
    };
    for (int32_t open = token.StartIndex; open <= token.GetEndIndex(); ++open) {
        if (text.at(open) != u'{')
            continue;
        int32_t close = open + 1;
        while (close <= token.GetEndIndex() && text.at(close) != u'}' && text.at(close) != u'{')
            ++close;
        if (close > token.GetEndIndex() || text.at(close) != u'}' || close - open < 2)
            continue;
        const TQvRange group = TQvRange::Create2(open, close);
        TVyx4Pitches before, after;
        if (!ABC_ScanGracePitches(text, TQvRange::Create2(open + 1, close - 1), before, after))
            continue;
        const QStringView was = QStringView(text).mid(group.StartIndex, group.Length);
        const bool bSemicolon = was.contains(u';');
        if (write(before, after, bSemicolon) != was)
            continue;
        if (!Transpose_MoveFree(before, ASemitones) || !Transpose_MoveFree(after, ASemitones))
            return false;
        TrecVyx4ABCTextReplaceItem item;
        item.Initialize(group, write(before, after, bSemicolon));
        ABC_TextReplaceItems_Add(AItems, item);
        open = close;
    }
    return true;
}

// The grace notes written in the texts attached to the note ("{hyy:3#4}" after it,
// "{qyy:…}" before it), ASemitones higher.
bool Transpose_MoveAttachedGraces(const TVyx4SimpleBuffer &M, int32_t AIndex, int32_t ASemitones,
                                  TVyx4ABCTextReplaceItems &AItems)
{
    const QString &text = M.GetABCBuffer()->GetABCText();
    for (const int32_t a : M.Basic_GetSymbol(AIndex)->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray) {
        if (!Symbol_As<TVyx4SymbolAttachText>(M.Attach_GetSymbol(a)))
            continue;
        const TQvRange r = M.GetABCTextRangeFromAttachIndex(a, TGPPointF());
        if (!r.IsNonEmpty() || r.GetEndIndex() >= text.size())
            continue;
        const QStringView view = QStringView(text).mid(r.StartIndex, r.Length);
        for (qsizetype at = view.indexOf(u'{'); at >= 0; at = view.indexOf(u'{', at + 1)) {
            const qsizetype close = view.indexOf(u'}', at + 1);
            if (close < 0)
                break;
            const QStringView head = view.mid(at + 1, 4);
            if (head.compare(u"hyy:", Qt::CaseInsensitive) != 0 && head.compare(u"qyy:", Qt::CaseInsensitive) != 0)
                continue;
            const int32_t from = r.StartIndex + int32_t(at) + 1;
            bool bRight = false, b8th = false;
            int32_t end = -1;
            TVyx4Pitches pitches;
            if (!ABC_ScanTextElement_Grace(text, TQvRange::Create2(from, r.StartIndex + int32_t(close) - 1), bRight,
                                           end, pitches, b8th) ||
                end < from + 4)
                continue;
            if (!Transpose_MoveFree(pitches, ASemitones))
                return false;
            TrecVyx4ABCTextReplaceItem item;
            item.Initialize(TQvRange::Create2(from + 4, end), Pitches_ToABCText(pitches));
            ABC_TextReplaceItems_Add(AItems, item);
        }
    }
    return true;
}

// The item that writes the note's pitches.
bool Transpose_WritePitches(const TVyx4SimpleBuffer &M, int32_t AIndex, const TVyx4SymbolNote *ANote,
                            const TVyx4Pitches &APitches, TVyx4ABCTextReplaceItems &AItems)
{
    TrecVyx4ABCTextReplaceItem item;
    if (ANote->IsChord() || APitches.size() > 1 ? !CanChangeNote_Pitches(M, AIndex, APitches, item)
                                                : APitches.empty() || !CanChangeNote_Pitch(M, AIndex, APitches.front(), item))
        return false;
    ABC_TextReplaceItems_Add(AItems, item);
    return true;
}

// Whether two lists of pitches are written alike (a natural is not the plain digit here,
// though it sounds the same).
bool Transpose_WrittenAlike(const TVyx4Pitches &A, const TVyx4Pitches &B)
{
    if (A.size() != B.size())
        return false;
    for (size_t k = 0; k < A.size(); ++k)
        if (A[k].ToABCText() != B[k].ToABCText())
            return false;
    return true;
}

// Whether the end written AEnd still reads as a tie from the start written AStart: the
// same pitches, or a sharp or flat on the start and the plain digit at the end.
bool Transpose_StillTied(const TVyx4Pitches &AStart, const TVyx4Pitches &AEnd)
{
    if (AStart.size() != AEnd.size())
        return false;
    for (size_t k = 0; k < AStart.size(); ++k)
        if (!AStart[k].IsSamePitchTo_AccidentalWithinMeasure(AEnd[k]))
            return false;
    return true;
}

// For every note ending a tie, the note that starts it.
std::map<int32_t, int32_t> Transpose_TieStarts(const TVyx4SimpleBuffer &M)
{
    std::map<int32_t, int32_t> starts;
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray)
        if (arc.bTie && arc.BasicIndexRange.IsNonEmpty() && M.Basic_CheckIndex(arc.BasicIndexRange)) {
            const int32_t a = arc.BasicIndexRange.StartIndex;
            const int32_t b = arc.BasicIndexRange.GetEndIndex();
            if (a < b && M.Basic_IsNote(a) && M.Basic_IsNote(b))
                starts.emplace(b, a);
        }
    return starts;
}

// The step to the upper note the player sounds with a trill or mordent on a pitch: it
// reads the digit alone, a semitone above 3 and 7 and a whole tone above the others.
int32_t Transpose_UpperStep(const TrecVyx4Pitch &APitch)
{
    return APitch.Digit == Digit3 || APitch.Digit == Digit7 ? 1 : 2;
}

// The pitch AValue semitones from "1" of the middle octave written with a sharp or a flat
// on a digit whose upper step is AStep (so a trill on it keeps its upper note). An
// accidental written on the note takes no carry. False when no such spelling exists (a
// pitch with a whole tone to the next degree of the key on both sides).
bool Transpose_SpellWithStep(int32_t AValue, int32_t AStep, TrecVyx4Pitch &APitch)
{
    for (const TVyx4Accidental accidental : {ssSharp, ssFlat})
        for (int32_t octave = -3; octave <= 3; ++octave)
            for (int32_t digit = Digit1; digit <= Digit7; ++digit) {
                TrecVyx4Pitch p;
                if (p.Initialize_ToNormalPitch(TVyx4Digit(digit), octave, accidental) &&
                    int32_t(p.ToMidiNote(0)) - 60 == AValue && Transpose_UpperStep(p) == AStep) {
                    APitch = p;
                    return true;
                }
            }
    return false;
}

// The step to the upper note of the trill or mordent the player sounds on the note at
// AIndex, 0 when it sounds none: a single note (not the held end of a tie) without grace
// notes, accent or staccato, which take the place of the ornament; a trill only on a note
// held a quarter or longer (with the notes its ties hold).
int32_t Transpose_OrnamentStep(const TVyx4SimpleBuffer &M, int32_t AIndex, const std::map<int32_t, int32_t> &ATieStarts,
                               const std::map<int32_t, int32_t> &ATieEnds)
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(M.Basic_GetSymbol(AIndex));
    if (!note || note->IsChord() || !note->Is1To7() || note->WithGrace() || ATieStarts.count(AIndex) ||
        M.Basic_IsWithArticulation(AIndex, mfsaZhongYin) || M.Basic_IsWithArticulation(AIndex, mfsaDunYin))
        return 0;
    const TVyx4Pitches pitches = note->GetPitches();
    if (pitches.size() != 1)
        return 0;
    if (!M.Basic_IsWithArticulation(AIndex, mfsaBoYin)) {
        if (!M.Basic_IsWithArticulation(AIndex, mfsaChanYin))
            return 0;
        int32_t last = AIndex;
        for (auto it = ATieEnds.find(last); it != ATieEnds.end() && it->second > last; it = ATieEnds.find(last))
            last = it->second;
        float held = 0.0f;
        for (int32_t k = AIndex; k <= last; ++k)
            held += M.Basic_IsNote(k) ? M.Basic_GetDV(k) : 0.0f;
        if (held < 1.0f)
            return 0;
    }
    return Transpose_UpperStep(pitches.front());
}

// The items that write every note ADigits[i] semitones higher (0 for most), each sounding
// in its new key just what it sounded before. A sharp or flat holds for its digit and
// octave to the end of the measure, so each note is spelled from the pitch it really
// sounded with what the measure carried to it, and writes the accidental that keeps it
// where what the new text carries would move it; a note that does not move writes the
// accidental it sounded with when what reaches it changed. The end of a tie still reads
// as tied to its start, so the note stays held. A moved note with a trill or mordent
// (ASteps[i], the step to its upper note) is spelled with that step where a spelling has
// it, else it is listed in AOrnamentsChanged. AWritten gets every note's pitches as they
// will be written. False (AWhere the note) when a note cannot be written that high or low.
bool Transpose_PlanRespelling(const TVyx4SimpleBuffer &M, const std::vector<int32_t> &ADigits,
                              const std::vector<int32_t> &ASteps, const std::map<int32_t, int32_t> &ATieStarts,
                              const std::map<int32_t, int32_t> &ATieEnds, TVyx4ABCTextReplaceItems &AItems,
                              std::vector<TVyx4Pitches> &AWritten, std::vector<int32_t> &AOrnamentsChanged,
                              int32_t &AWhere)
{
    const std::map<int32_t, int32_t> &tieStarts = ATieStarts;
    const std::map<int32_t, int32_t> &tieEnds = ATieEnds;
    AWritten.assign(size_t(M.Basic_GetCount()), TVyx4Pitches());
    // The pitches each tie start is written with, and whether they changed.
    std::map<int32_t, std::pair<TVyx4Pitches, bool>> startsWritten;
    TVyx4MeasureAccidentals now;  // the measure's carry as written now
    TVyx4MeasureAccidentals then; // and as it will be written
    int32_t measure = -2;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        const auto *note = Symbol_As<TVyx4SymbolNote>(M.Basic_GetSymbol(i));
        if (!note)
            continue;
        const int32_t m = M.GetMeasureIndexFromBasicIndex(i);
        if (m != measure) {
            now.Clear();
            then.Clear();
            measure = m;
        }
        const int32_t digits = ADigits[size_t(i)];
        AWritten[size_t(i)] = note->GetPitches();
        if (note->IsRest() || note->IsDrum()) {
            continue;
        }
        AWhere = i;
        // Only the digits of a measure's notes carry or take an accidental.
        const bool bCarry = m >= 0 && note->Is1To7();
        const TVyx4Pitches pitches = note->GetPitches();
        std::vector<int32_t> sounded; // semitones from "1" of the middle octave of the old key
        std::vector<int32_t> carriedNow;
        for (const TrecVyx4Pitch &p : pitches) {
            const int32_t carried = bCarry ? now.Take(p) : 0;
            carriedNow.push_back(carried);
            sounded.push_back(p.IsValid() && p.Digit >= Digit1 && p.Digit <= Digit7
                                  ? int32_t(p.ToMidiNote(0)) - 60 + carried
                                  : 0);
        }
        TVyx4Pitches written;
        if (digits == 0) {
            written = pitches;
            TVyx4MeasureAccidentals carry = then;
            for (size_t k = 0; bCarry && k < written.size(); ++k) {
                TrecVyx4Pitch &p = written[k];
                if (p.Accidental == ssNone && carry.Carried(p) != carriedNow[k])
                    p.Accidental = carriedNow[k] > 0 ? ssSharp : carriedNow[k] < 0 ? ssFlat : ssNatural;
                carry.Take(p);
            }
        } else {
            std::vector<int32_t> values;
            for (size_t k = 0; k < pitches.size(); ++k) {
                const TrecVyx4Pitch &p = pitches[k];
                if (!p.IsValid() || p.Digit < Digit1 || p.Digit > Digit7)
                    return false;
                values.push_back(sounded[k] + digits);
            }
            // A chord is read back in ascending order, and its pitches carry in that order.
            std::stable_sort(values.begin(), values.end());
            TVyx4MeasureAccidentals carry = then;
            for (const int32_t v : values) {
                TrecVyx4Pitch p;
                if (!Transpose_Spell(v, bCarry ? carry : TVyx4MeasureAccidentals{}, p))
                    return false;
                if (bCarry)
                    carry.Take(p);
                written.push_back(p);
            }
            // A trill or mordent keeps its upper note where a spelling can say it; its own
            // accidental takes no carry, and what it carries on is taken in below.
            const int32_t step = ASteps[size_t(i)];
            if (step != 0 && written.size() == 1 && Transpose_UpperStep(written.front()) != step) {
                TrecVyx4Pitch other;
                if (Transpose_SpellWithStep(values.front(), step, other))
                    written.front() = other;
                else
                    AOrnamentsChanged.push_back(i);
            }
        }
        // The end of a tie whose start moved stays tied to it: where its own spelling no
        // longer reads as the same pitch, it is written as the start.
        if (const auto tie = tieStarts.find(i); tie != tieStarts.end()) {
            const auto start = startsWritten.find(tie->second);
            if (start != startsWritten.end() && (start->second.second || !Transpose_WrittenAlike(written, pitches)) &&
                start->second.first.size() == written.size() &&
                !Transpose_StillTied(start->second.first, written))
                written = start->second.first;
        }
        if (tieEnds.count(i))
            startsWritten[i] = {written, !Transpose_WrittenAlike(written, pitches)};
        if (bCarry)
            for (const TrecVyx4Pitch &p : written)
                then.Take(p);
        AWritten[size_t(i)] = written;
        if (!Transpose_WrittenAlike(written, pitches)) {
            if (!Transpose_WritePitches(M, i, note, written, AItems))
                return false;
        }
        if (digits != 0 &&
            (!Transpose_MoveGraceGroups(M, i, digits, AItems) || !Transpose_MoveAttachedGraces(M, i, digits, AItems)))
            return false;
    }
    AWhere = -1;
    return true;
}

// The items that move the notes of every branch attachment played in a measure whose
// first note's key moved.
bool Transpose_PlanBranches(const TVyx4SimpleBuffer &M, const std::vector<int32_t> &ADigits,
                            TVyx4ABCTextReplaceItems &AItems, int32_t &AWhere)
{
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        if (!M.Attach_IsAttachBranch(a))
            continue;
        const int32_t anchor = M.Attach_GetBasicIndex(a);
        int32_t measure = M.AttachBranch_GetMeasureOfAttachTo(a);
        if (!M.Measure_CheckIndex(measure))
            measure = M.GetMeasureIndexFromBasicIndex(anchor);
        const int32_t first = M.Measure_GetFirstNote(measure);
        if (!M.Basic_CheckIndex(first) || ADigits[size_t(first)] == 0)
            continue;
        TVyx4ABCTextReplaceItems items;
        bool bOutOfRange = false;
        if (CanEditAttachBranch_MovePitches(M, a, ADigits[size_t(first)], items, bOutOfRange)) {
            ABC_TextReplaceItems_AddItems(AItems, items);
        } else if (bOutOfRange) {
            AWhere = anchor;
            return false;
        }
    }
    return true;
}

// The attachments item of the key-change text to the key AKey12 semitones above C.
TrecVyx4SectionItem_Attachments Transpose_KeyChangeItem(int32_t AKey12)
{
    TrecVyx4KeySignature key;
    key.SetToDefault();
    key.FromKey12(AKey12);
    key.bWithOneIs = true;
    key.DigitWithinOneIs = 1;
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForText();
    value.Header.OffsetCoef = TransposeKeyMarkOffsetCoef;
    value.Text.InitializeToNormalText(QStringLiteral("转 ") + key.ToABCString(true), fuAttachText1, 0);
    return value;
}

} // namespace

TGPPointF KeyChangeText_OffsetCoef()
{
    return TransposeKeyMarkOffsetCoef;
}


namespace {

// The pitch the player hears a note start with, as written now or (bNew) as the plan writes
// it: its first grace note, else its main note. False when the plan's is not known (a moved
// chord, whose main note is one of its pitches written anew).
bool Transpose_StartPitch(const TVyx4SimpleBuffer &M, int32_t AIndex, bool bNew, bool bWithGrace,
                          const std::vector<int32_t> &ADigits, const std::vector<TVyx4Pitches> &AWritten,
                          TrecVyx4Pitch &APitch)
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(M.Basic_GetSymbol(AIndex));
    if (!note)
        return false;
    const int32_t digits = ADigits[size_t(AIndex)];
    if (bWithGrace && note->WithGrace()) {
        TVyx4Pitches grace = note->SymbolRec.GetGracePitches();
        if (bNew && digits != 0 && !Transpose_MoveFree(grace, digits))
            return false;
        APitch = grace.front();
        return true;
    }
    if (!bNew) {
        APitch = note->SymbolRec.GetMainNotePitch();
        return true;
    }
    const TVyx4Pitches &written = AWritten[size_t(AIndex)];
    if (written.size() != 1 && digits != 0)
        return false;
    APitch = written.size() == 1 ? written.front() : note->SymbolRec.GetMainNotePitch();
    return true;
}

// The arcs (first and last basic index) whose notes, written as AWritten, would play
// otherwise than they play now: an arc over two notes is a tie when both are written alike
// (or a sharp or flat on the first carries to a plain second), a slur otherwise; and under a
// slur a note is held into the next one only when the next starts at another written pitch.
std::vector<std::pair<int32_t, int32_t>> Transpose_ArcsReadOtherwise(const TVyx4SimpleBuffer &M,
                                                                      const std::vector<int32_t> &ADigits,
                                                                      const std::vector<TVyx4Pitches> &AWritten)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray) {
        if (!arc.BasicIndexRange.IsNonEmpty() || !M.Basic_CheckIndex(arc.BasicIndexRange))
            continue;
        const int32_t a = arc.BasicIndexRange.StartIndex;
        const int32_t b = arc.BasicIndexRange.GetEndIndex();
        if (a >= b || !M.Basic_IsNote(a) || !M.Basic_IsNote(b) || size_t(b) >= AWritten.size())
            continue;
        const TVyx4Pitches &first = AWritten[size_t(a)];
        const TVyx4Pitches &last = AWritten[size_t(b)];
        const bool bTie = M.GetNoteCount(arc.BasicIndexRange) <= 2 &&
                          (Pitches_IsEqual(first, last) || (!first.empty() && Transpose_StillTied(first, last)));
        if (bTie != arc.bTie) {
            out.emplace_back(a, b);
            continue;
        }
        if (arc.bTie)
            continue;
        for (int32_t i = a; i >= 0 && i < b; i = M.Basic_FindNextNote(i + 1)) {
            const int32_t next = M.Basic_FindNextNote(i + 1);
            if (next < 0 || next > b)
                break;
            TrecVyx4Pitch was, wasNext, will, willNext;
            if (!Transpose_StartPitch(M, i, false, false, ADigits, AWritten, was) ||
                !Transpose_StartPitch(M, next, false, true, ADigits, AWritten, wasNext) ||
                !Transpose_StartPitch(M, i, true, false, ADigits, AWritten, will) ||
                !Transpose_StartPitch(M, next, true, true, ADigits, AWritten, willNext))
                continue;
            if ((was.CompareTo(wasNext) != 0) != (will.CompareTo(willNext) != 0)) {
                out.emplace_back(a, b);
                break;
            }
        }
    }
    return out;
}

} // namespace

TrecVyx4KeepSoundTransposePlan PlanTranspose_KeepSound(const TVyx4SimpleBuffer &M, const TQvRange &ARange,
                                                       int32_t AOffset)
{
    TrecVyx4KeepSoundTransposePlan plan;
    const auto refuse = [&plan](TVyx4KeepSoundTranspose AResult, int32_t AWhere) {
        plan.Result = AResult;
        plan.Items.clear();
        plan.OrnamentsChanged.clear();
        plan.ArcsChanged.clear();
        plan.Where = AWhere;
        return plan;
    };
    if (ARange.IsInvalidOrEmpty() || !M.Basic_CheckIndex(ARange) || !M.GetABCBuffer())
        return refuse(kstNoNote, -1);
    if (M.Basic_FindFirstNote(ARange) < 0)
        return refuse(kstNoNote, -1);
    if (AOffset % 12 == 0)
        return refuse(kstNothingToMove, -1);

    const int32_t count = M.Basic_GetCount();
    const std::map<int32_t, int32_t> tieStarts = Transpose_TieStarts(M);
    std::map<int32_t, int32_t> tieEnds;
    for (const auto &[end, start] : tieStarts)
        tieEnds.emplace(start, end);
    int32_t lastOfAll = -1;
    for (int32_t i = count - 1; i >= 0 && lastOfAll < 0; --i)
        if (M.Basic_IsNote(i))
            lastOfAll = i;
    const int32_t firstOfAll = M.Basic_FindFirstNote(TQvRange::Create(0, count));
    std::vector<int32_t> steps(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i)
        if (M.Basic_IsNote(i))
            steps[size_t(i)] = Transpose_OrnamentStep(M, i, tieStarts, tieEnds);

    int32_t from = ARange.StartIndex;
    int32_t to = ARange.GetEndIndex();
    // Each round plans the range; an arc it cuts that would read otherwise (a slur as a tie)
    // widens it, and the next round plans the wider range.
    for (int32_t round = 0;; ++round) {
        // A tie is held across a key change only as one note: a range takes it whole.
        int32_t first = M.Basic_FindFirstNote(TQvRange::Create2(from, to));
        for (auto it = tieStarts.find(first); it != tieStarts.end(); it = tieStarts.find(first)) {
            first = it->second;
            from = std::min(from, first);
        }
        int32_t lastNote = -1;
        for (int32_t i = to; i >= from && lastNote < 0; --i)
            if (M.Basic_IsNote(i))
                lastNote = i;
        for (auto it = tieEnds.find(lastNote); it != tieEnds.end(); it = tieEnds.find(lastNote)) {
            lastNote = it->second;
            to = std::max(to, lastNote);
        }
        const bool bWholeDocument = firstOfAll >= from && lastOfAll <= to;

        // The key texts.
        TVyx4ABCTextReplaceItems keyItems;
        const auto renameKeys = [&](int32_t AFrom, int32_t ATo) {
            for (int32_t i = AFrom; i <= ATo; ++i)
                if (!Transpose_RenameKeysAt(M, i, AOffset, keyItems))
                    return i;
            return -1;
        };
        if (bWholeDocument) {
            TrecVyx4SectionTitleBuffer title = M.GetABCBuffer()->Section_Title.Buffer;
            if (!title.ChangeFirstKey(M.GetInitKey() - AOffset))
                return refuse(kstTitleKeyFull, -1);
            ABC_TextReplaceItems_Add(keyItems, M.GetABCBuffer()->SectionTitle_EditTitleBlock(title));
            if (const int32_t fixed = renameKeys(0, count - 1); fixed >= 0)
                return refuse(kstKeyTextFixed, fixed);
        } else {
            if (const int32_t fixed = renameKeys(from, to); fixed >= 0)
                return refuse(kstKeyTextFixed, fixed);
            TrecVyx4KeySignature change;
            bool bChangeAtStart = false;
            for (int32_t i = from; i <= first && !bChangeAtStart; ++i)
                bChangeAtStart = M.Basic_WithKeyChange(i, change);
            // The key back after the range, unless the music there changes key by itself or
            // another song starts.
            const int32_t next = M.Basic_FindNextNote(to + 1);
            bool bRestore = next >= 0 && M.GetSongIndexFromBasicIndex(next) == M.GetSongIndexFromBasicIndex(first);
            for (int32_t i = to + 1; bRestore && i <= next; ++i)
                if (M.Basic_WithKeyChange(i, change))
                    bRestore = false;
            // Both texts in one edit of the attachments section.
            TVyx4ABCTextReplaceItems marks;
            const auto addMark = [&](int32_t ANote, int32_t AKey12) {
                const TrecVyx4HorzLocation location =
                    M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ANote);
                if (!location.IsValid())
                    return false;
                TrecVyx4SectionItem_Attachments value = Transpose_KeyChangeItem(AKey12);
                value.Header.HorzLocation = location;
                TrecVyx4ABCTextReplaceItem edit;
                edit.TextRange = TQvRange::Invalid();
                edit.NewText = value.ToABCText();
                marks.push_back(edit);
                return true;
            };
            if ((!bChangeAtStart && !addMark(first, M.Basic_GetSymbol(first)->CalcInfo.Key - AOffset)) ||
                (bRestore && !addMark(next, M.Basic_GetSymbol(next)->CalcInfo.Key)))
                return refuse(kstKeyMarkRefused, -1);
            if (!marks.empty()) {
                const TVyx4ABCTextReplaceItems section =
                    M.GetABCBuffer()->SectionItems_EditItemTexts(astAttachments, marks);
                if (section.empty())
                    return refuse(kstKeyMarkRefused, -1);
                ABC_TextReplaceItems_AddItems(keyItems, section);
            }
        }

        // The keys as the player reads them from the new texts, and the notes moved by what
        // their key moved.
        const std::vector<int32_t> keysAfter = Transpose_KeysAfter(M, keyItems);
        if (keysAfter.empty())
            return refuse(kstKeyMarkRefused, -1);
        std::vector<int32_t> digits(size_t(count), 0);
        for (int32_t i = 0; i < count; ++i)
            if (M.Basic_IsNote(i))
                digits[size_t(i)] = M.Basic_GetSymbol(i)->CalcInfo.Key - keysAfter[size_t(i)];
        int32_t where = -1;
        TVyx4ABCTextReplaceItems noteItems;
        std::vector<TVyx4Pitches> written;
        std::vector<int32_t> ornaments;
        if (!Transpose_PlanRespelling(M, digits, steps, tieStarts, tieEnds, noteItems, written, ornaments, where) ||
            !Transpose_PlanBranches(M, digits, noteItems, where))
            return refuse(kstOutOfRange, where);

        // An arc the range cuts whose ends would read otherwise is taken whole: in one key
        // its ends are written as apart as they sound. An arc of a lower part, which takes
        // the range's key marks by its notes' times, is kept inside or outside the times
        // of the range by taking in the notes of the range's line that sound with it.
        // Any other (both ends in the range) is left to the command to ask about.
        const std::vector<std::pair<int32_t, int32_t>> arcs = Transpose_ArcsReadOtherwise(M, digits, written);
        const auto timeOf = [&M](int32_t AIndex) { return M.Basic_GetSymbol(AIndex)->CalcInfo.DV.DVPosWithinSong; };
        bool bWider = false;
        for (const auto &[a, b] : arcs) {
            if (bWholeDocument || round >= 8)
                break;
            if ((a >= from && a <= to) != (b >= from && b <= to)) {
                from = std::min(from, a);
                to = std::max(to, b);
                bWider = true;
                continue;
            }
            if ((a >= from && a <= to) || std::isnan(timeOf(a)) || std::isnan(timeOf(b)))
                continue;
            const float startsAt = timeOf(a), endsAt = timeOf(b);
            if (startsAt < timeOf(first) && timeOf(first) <= endsAt) {
                const TQvRange line = M.Line_GetBasicIndexRange(M.GetLineIndexFromBasicIndex(first));
                for (int32_t i = first - 1; M.Basic_CheckIndex(line) && i >= line.StartIndex; --i)
                    if (M.Basic_IsNote(i) && timeOf(i) <= startsAt) {
                        from = std::min(from, i);
                        bWider = true;
                        break;
                    }
            }
            const int32_t next = M.Basic_FindNextNote(to + 1);
            if (next >= 0 && startsAt < timeOf(next) && timeOf(next) <= endsAt) {
                const TQvRange line = M.Line_GetBasicIndexRange(M.GetLineIndexFromBasicIndex(lastNote));
                for (int32_t i = M.Basic_CheckIndex(line) ? line.GetEndIndex() : -1; i > to; --i)
                    if (M.Basic_IsNote(i) && timeOf(i) <= endsAt) {
                        to = std::max(to, i);
                        bWider = true;
                        break;
                    }
            }
        }
        if (bWider)
            continue;
        plan.Result = kstOK;
        plan.Items = keyItems;
        ABC_TextReplaceItems_AddItems(plan.Items, noteItems);
        plan.OrnamentsChanged = ornaments;
        for (const auto &[a, b] : arcs)
            plan.ArcsChanged.push_back(a);
        return plan;
    }
}
