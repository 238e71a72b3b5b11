// Time in the score: every note's duration value (tuplets included), the measures cut
// from the voice line at barlines, Returns and its end, each symbol's place within its
// measure and whether that lies on a full beat; and the queries over measures, notes,
// meter, key and tempo changes and the title section that editing, layout and playback
// ask. No query raises: a bad index gives -1, 0, false, an invalid range or meter.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolKeySignature.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <algorithm>
#include <cmath>

namespace {

// Start in eighths, halves to the even whole number.
int32_t EighthCount(float ABeatPos) { return int32_t(std::nearbyint(ABeatPos * 2.0f)); }

} // namespace

// ---------------------------------------------------------------------------------
// Full beats and tuplets

bool TVyx4SimpleBuffer::IsAtFullBeatPos(const TrecVyx4Meter &AMeter, float ABeatPos)
{
    if (ABeatPos < -0.01f)
        return false;
    const float unit = AMeter.GetDurationForDVGroup();
    return unit > 0.0f && Math_IsMultipleOf(0.01f, unit, std::max(ABeatPos, 0.0f));
}

float TVyx4SimpleBuffer::TupletNoteDV(int32_t ATupletNumber, int32_t ADuration, int32_t AUnderlineCount,
                                      float AWrittenDV)
{
    if (ATupletNumber < 1)
        return 0.0f;
    // A negative duration would run time backwards: such a tuplet counts as one without
    // a duration.
    if (ADuration > 0)
        return AWrittenDV * float(ADuration) / float(ATupletNumber);
    if (AUnderlineCount < 0 || AUnderlineCount > 4)
        return 0.0f;
    // N notes last as long as M notes of their own value.
    int32_t m = 16;
    if (ATupletNumber <= 3)
        m = 2;
    else if (ATupletNumber <= 7)
        m = 4;
    else if (ATupletNumber <= 15)
        m = 8;
    const float value = 1.0f / float(1 << AUnderlineCount);
    return value * float(m) / float(ATupletNumber);
}

// ---------------------------------------------------------------------------------
// Build steps

void TVyx4SimpleBuffer::Basic_UpdateDV()
{
    for (const TVyx4SymbolPtr &p : BasicBuffer)
        p->CalcInfo.DV.DV = 0.0f;
    // The tuplets in arc order, up to the first whose range is unusable.
    std::vector<const TrecVyx4ArcInfoItem *> tuplets;
    for (const TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        if (arc.ABCInfo.TupletNumber <= 0)
            continue;
        if (!Basic_CheckIndex(arc.BasicIndexRange))
            break;
        tuplets.push_back(&arc);
    }
    // A note in several tuplets takes the value of the last of them. Going backwards, each
    // note is given its value once: NextFree skips the symbols a later tuplet has taken,
    // so nested tuplets cost no more than one pass.
    std::vector<int32_t> nextFree(size_t(Basic_GetCount()) + 1);
    for (size_t i = 0; i < nextFree.size(); ++i)
        nextFree[i] = int32_t(i);
    auto find = [&nextFree](int32_t i) {
        int32_t root = i;
        while (nextFree[size_t(root)] != root)
            root = nextFree[size_t(root)];
        while (nextFree[size_t(i)] != root) {
            const int32_t next = nextFree[size_t(i)];
            nextFree[size_t(i)] = root;
            i = next;
        }
        return root;
    };
    for (auto it = tuplets.rbegin(); it != tuplets.rend(); ++it) {
        const TrecVyx4ArcInfoItem &arc = **it;
        const int32_t last = arc.BasicIndexRange.GetEndIndex();
        for (int32_t i = find(arc.BasicIndexRange.StartIndex); i <= last; i = find(i)) {
            nextFree[size_t(i)] = i + 1;
            if (const auto *note = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(i)].get()))
                BasicBuffer[size_t(i)]->CalcInfo.DV.DV =
                    TupletNoteDV(arc.ABCInfo.TupletNumber, arc.ABCInfo.Duration, note->UnderlineCount(),
                                 Duration_ToDV(note->GetDuration()));
        }
    }
    for (const TVyx4SymbolPtr &p : BasicBuffer)
        if (p->IsNote() && p->CalcInfo.DV.DV == 0.0f)
            p->CalcInfo.DV.DV = Duration_ToDV(p->GetDuration());
    FBuildStatus.bDV = true;
}

void TVyx4SimpleBuffer::GetMeasureInfoArray()
{
    TrecVyx4Meter meter = GetFirstMeterFromTitleBlock();
    meter.Check();
    TrecVyx4MeasureCutRules rules;
    rules.IsAtFullBeat = &TVyx4SimpleBuffer::IsAtFullBeatPos;
    rules.bMarkFullBeatBefore = true;
    rules.bTextsChangeMeter = true;
    Measures_CutVoiceLine(BasicBuffer, meter, 0.0f, rules, MeasureInfoArray);
    FBuildStatus.bMeasures = true;
}

// ---------------------------------------------------------------------------------
// Meter, key, tempo, voice and transposition changes

namespace {

// Whether an attached text may change what a play reads; most are chord names and bar
// numbers, whose elements are then not read at all.
bool AttachTextMayChangePlay(const TVyx4SymbolAttachText &AText)
{
    return ABC_TextMayChangePlay(AText.SymbolRec.Text_ABC.ToString());
}

// Whether an attach symbol may answer Attach_GetMeterAndKeyAndTempo with a change at all:
// only a text whose characters may hold one. The scans over every symbol ask this first,
// so that no value is set up for the chord names, signs and other texts beside the notes.
bool MeasuresAttachMayChangePlay(const TVyx4SimpleBuffer &M, int32_t AAttach)
{
    const auto *text = Symbol_As<TVyx4SymbolAttachText>(M.Attach_GetSymbol(AAttach));
    return text && AttachTextMayChangePlay(*text);
}

// The meter an attached text changes to, as Attach_GetMeterAndKeyAndTempo reads it: the
// first meter of its first key-and-meters element with valid meters.
bool AttachTextMeter(const TVyx4SymbolAttachText *AText, TrecVyx4Meter &AMeter)
{
    if (!AText || !AttachTextMayChangePlay(*AText))
        return false;
    TrecVyx4KeyAndMeters km;
    if (!AText->IsKeyAndMeters(km) || km.Meters.empty())
        return false;
    AMeter = km.Meters.front();
    return AMeter.IsValid();
}

// Whether an attached text writes a tempo, and that tempo. A tempo counts in quarter notes
// per minute, whatever note value it is written for.
bool AttachTextTempo(const TVyx4SymbolAttachText &AText, int32_t &ATempo)
{
    if (!AttachTextMayChangePlay(AText))
        return false;
    TRecVyx4TextElement tempo;
    tempo.aType = stetTempo;
    if (!AText.IsTempo(tempo.Tempo, tempo.TempoIsType) || tempo.Tempo <= 0)
        return false;
    ATempo = int32_t(DelphiRound(double(tempo.GetTempo_BPM())));
    return true;
}

} // namespace

bool TVyx4SimpleBuffer::Attach_GetTempo(int32_t AAttachIndex, int32_t &ATempo) const
{
    const auto *text = Symbol_As<TVyx4SymbolAttachText>(Attach_GetSymbol(AAttachIndex));
    return text && AttachTextTempo(*text, ATempo);
}

const TrecVyx4PlaySymbolFacts &TVyx4SimpleBuffer::PlaySymbolFacts() const
{
    if (FPlaySymbolFacts)
        return *FPlaySymbolFacts;
    auto facts = std::make_unique<TrecVyx4PlaySymbolFacts>();
    // The symbols are separate objects: each is asked for some symbols ahead, so that
    // their reads from memory overlap instead of following one another.
    constexpr size_t Ahead = 8;
    const size_t count = BasicBuffer.size();
    facts->KindOfSymbol.resize(count, sbstNone);
    facts->BarlineStyleOfSymbol.resize(count, 0);
    facts->AttachmentsFrom.resize(count + 1, 0);
    facts->ArcOfSymbol.resize(count, 0);
    facts->ArticulationsOfSymbol.resize(count, 0);
    facts->MidiNotesFrom.resize(count + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        if (i + Ahead < count)
            __builtin_prefetch(BasicBuffer[i + Ahead].get());
        if (i + Ahead / 2 < count)
            if (const TVyx4Symbol *next = BasicBuffer[i + Ahead / 2].get())
                __builtin_prefetch(&next->CalcInfo.AttachmentsInfo());
        facts->AttachmentsFrom[i] = int32_t(facts->Attachments.size());
        facts->MidiNotesFrom[i] = int32_t(facts->MidiNotes.size());
        const TVyx4Symbol *s = BasicBuffer[i].get();
        if (!s)
            continue;
        facts->KindOfSymbol[i] = s->SymbolType();
        facts->ArcOfSymbol[i] = s->CalcInfo.Arc.PassTypes;
        for (const TrecVyx4ArticulationInfoItem &item : s->ABCAttachmentsInfo().Articulations)
            if (item.Articulation < TrecVyx4PlaySymbolFacts::ArticulationBits)
                facts->ArticulationsOfSymbol[i] |= uint8_t(1u << item.Articulation);
        facts->MidiNotes.insert(facts->MidiNotes.end(), s->CalcInfo.MidiNotes.begin(), s->CalcInfo.MidiNotes.end());
        if (const auto *barline = Symbol_As<TVyx4SymbolBarline>(s))
            facts->BarlineStyleOfSymbol[i] = uint8_t(barline->Style());
        const TVyx4AttachIndexArray &group = s->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray;
        facts->Attachments.insert(facts->Attachments.end(), group.begin(), group.end());
    }
    facts->AttachmentsFrom[count] = int32_t(facts->Attachments.size());
    facts->MidiNotesFrom[count] = int32_t(facts->MidiNotes.size());
    // The notes, from the last: each knows where the note after it starts.
    facts->NoteOfSymbol.resize(count);
    const TrecVyx4Pitch *nextStart = nullptr;
    for (size_t i = count; i-- > 0;)
        if (const auto *note = Symbol_As<TVyx4SymbolNote>(BasicBuffer[i].get())) {
            facts->NoteOfSymbol[i] = PlayFacts_Note(*note, nextStart);
            nextStart = &PlayFacts_StartOf(*note);
        }
    // Every attach symbol's kind, and for the texts what they change for a play: the texts
    // are read here, in one pass with their kinds, where each is asked for some places
    // ahead. Only the few whose characters may hold a change have their elements read.
    const size_t attachCount = AttachBuffer.size();
    facts->KindOfAttach.resize(attachCount, sbstNone);
    facts->OftenTypeOfAttach.resize(attachCount, 0);
    facts->ChangeOfText.resize(attachCount);
    for (size_t a = 0; a < attachCount; ++a) {
        if (a + Ahead < attachCount)
            __builtin_prefetch(AttachBuffer[a + Ahead].get());
        if (a + Ahead / 2 < attachCount)
            if (const auto *text = Symbol_As<TVyx4SymbolAttachText>(AttachBuffer[a + Ahead / 2].get()))
                text->PrefetchElements();
        const TVyx4Symbol *symbol = AttachBuffer[a].get();
        if (!symbol)
            continue;
        facts->KindOfAttach[a] = symbol->SymbolType();
        if (const auto *often = Symbol_As<TVyx4SymbolAttachOften>(symbol)) {
            facts->OftenTypeOfAttach[a] = uint8_t(often->GetType());
        } else if (const auto *text = Symbol_As<TVyx4SymbolAttachText>(symbol);
                   text && AttachTextMayChangePlay(*text)) {
            TrecVyx4PlaySymbolFacts::TTextChange &change = facts->ChangeOfText[a];
            int32_t tempo = 0;
            change.Tempo = AttachTextTempo(*text, tempo) && tempo > 0 ? tempo : 0;
            TrecVyx5Voice voice;
            change.Voice = text->IsVoice(voice) && voice.IsValid();
        }
    }
    facts->PlayOrderOfSong.resize(size_t(std::max(SectionInfo_GetCount(), 0)));
    FPlaySymbolFacts = std::move(facts);
    return *FPlaySymbolFacts;
}

TrecVyx4PlaySymbolFacts::TNote TVyx4SimpleBuffer::PlayFacts_Note(const TVyx4SymbolNote &ANote,
                                                                   const TrecVyx4Pitch *ANextStart)
{
    using TNote = TrecVyx4PlaySymbolFacts::TNote;
    const TrecVyx4SymbolNote &rec = ANote.SymbolRec;
    TNote out;
    out.DV = ANote.CalcInfo.DV.DV;
    out.RightLines = rec.MainNote.GetRightLineCount();
    out.Flags = uint8_t((rec.IsChord() ? TNote::Chord : 0) | (rec.IsRest() ? TNote::Rest : 0) |
                        (rec.IsDrum() ? TNote::Drum : 0) | (rec.WithGrace() ? TNote::Grace : 0) |
                        (rec.GetDigit() == Digit3 || rec.GetDigit() == Digit7 ? TNote::SemitoneAbove : 0) |
                        (ANextStart && rec.GetMainNotePitch().CompareTo(*ANextStart) != 0 ? TNote::NextStartsElsewhere
                                                                                           : 0));
    return out;
}

const TrecVyx4Pitch &TVyx4SimpleBuffer::PlayFacts_StartOf(const TVyx4SymbolNote &ANote)
{
    const TVyx4Pitches &grace = ANote.SymbolRec.GetGracePitches();
    return grace.empty() ? ANote.SymbolRec.GetMainNotePitch() : grace.front();
}

bool TVyx4SimpleBuffer::Attach_GetMeterAndKeyAndTempo(int32_t AAttachIndex, TrecVyx5MeterAndKeyAndTempo &AValue) const
{
    AValue.SetToInvalid();
    const auto *text = Symbol_As<TVyx4SymbolAttachText>(Attach_GetSymbol(AAttachIndex));
    if (!text || !AttachTextMayChangePlay(*text))
        return false;
    TrecVyx4KeyAndMeters km;
    if (text->IsKeyAndMeters(km)) {
        if (!km.Meters.empty())
            AValue.Meter = km.Meters.front();
        if (km.Key.IsValid())
            AValue.Key = km.Key;
    }
    if (int32_t tempo = 0; AttachTextTempo(*text, tempo))
        AValue.Tempo = tempo;
    text->IsVoice(AValue.Voice);
    if (!text->IsExtraTranspose(AValue.ExtraTranspose))
        AValue.ExtraTranspose = 999;
    return AValue.MeterIsValid() || AValue.KeyIsValid() || AValue.TempoIsValid() || AValue.VoiceIsValid() ||
           AValue.ExtraTransposeIsValid();
}

bool TVyx4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(
    int32_t AIndex, TrecVyx5MeterAndKeyAndTempo &AValue) const
{
    AValue.SetToInvalid();
    for (const TrecVyx5PageTitleBlockInfoItem_WithAttachPos &t : PageTitleBlockInfoArray_WithAttachPos)
        if (t.AttachPos_BasicIndex == AIndex) {
            AValue = t.MeterAndKeyAndTempo;
            return true;
        }
    return false;
}

bool TVyx4SimpleBuffer::Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(
    int32_t ALineIndex, TrecVyx5MeterAndKeyAndTempo &AValue) const
{
    AValue.SetToInvalid();
    for (const TrecVyx5PageTitleBlockInfoItem_WithAttachPos &t : PageTitleBlockInfoArray_WithAttachPos)
        if (t.AttachPos_LineIndex == ALineIndex) {
            AValue = t.MeterAndKeyAndTempo;
            return true;
        }
    return false;
}

namespace {

// The page title block attached at AIndex, or null. Read in place: most symbols have none,
// and these queries run for every symbol of a score.
const TrecVyx5MeterAndKeyAndTempo *PageTitleBlockChangeAt(const TVyx4SimpleBuffer &M, int32_t AIndex)
{
    for (const TrecVyx5PageTitleBlockInfoItem_WithAttachPos &t : M.PageTitleBlockInfoArray_WithAttachPos)
        if (t.AttachPos_BasicIndex == AIndex)
            return &t.MeterAndKeyAndTempo;
    return nullptr;
}

// What a text symbol of the voice announces, handed to AUse; false (and AUse not called)
// for any other symbol, without building a value.
template <class TUse>
bool WithTextMeterAndKeyAndTempo(const TVyx4Symbol *s, TUse AUse)
{
    const auto *t = Symbol_As<TVyx4SymbolText>(s);
    if (!t)
        return false;
    TrecVyx5MeterAndKeyAndTempo text;
    t->GetMeterAndKeyAndTempo(text);
    AUse(text);
    return true;
}

// One part of the meter, key and tempo a basic symbol changes, collected from (with
// bMeterKeyTempo) the text symbol itself, then its attachments-section symbols, then (with
// bMeterKeyTempo) the page title block attached there, later sources overwriting earlier
// ones. APick takes the part out of a value when it is valid there. AFound says whether
// the symbol already gave one as a meter symbol.
template <class T, class TPick>
bool CollectChange(const TVyx4SimpleBuffer &M, const TVyx4Symbol *s, int32_t AIndex, bool bMeterKeyTempo, T &AOut,
                   bool AFound, TPick APick)
{
    if (!s)
        return false;
    bool found = AFound;
    if (bMeterKeyTempo)
        WithTextMeterAndKeyAndTempo(s, [&](const TrecVyx5MeterAndKeyAndTempo &text) { found = APick(text, AOut) || found; });
    // An attachment that changes nothing has no valid part to pick.
    for (int32_t a : s->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
        if (MeasuresAttachMayChangePlay(M, a))
            if (TrecVyx5MeterAndKeyAndTempo v; M.Attach_GetMeterAndKeyAndTempo(a, v))
                found = APick(v, AOut) || found;
    if (bMeterKeyTempo)
        if (const TrecVyx5MeterAndKeyAndTempo *page = PageTitleBlockChangeAt(M, AIndex))
            found = APick(*page, AOut) || found;
    return found;
}

} // namespace

bool TVyx4SimpleBuffer::Basic_WithMeterChange(int32_t AIndex, TrecVyx4Meter &AMeter) const
{
    // The sources in the order of CollectChange, but of each attached text only its meter
    // is read: the meter scans ask this of every symbol of every measure.
    AMeter.SetToInvalid();
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return false;
    bool found = false;
    const auto pick = [&AMeter, &found](const TrecVyx4Meter &AMeterOfSource) {
        if (AMeterOfSource.IsValid()) {
            AMeter = AMeterOfSource;
            found = true;
        }
    };
    if (const auto *m = Symbol_As<TVyx4SymbolMeter>(s)) {
        AMeter = m->Meter();
        found = true;
    }
    WithTextMeterAndKeyAndTempo(s, [&pick](const TrecVyx5MeterAndKeyAndTempo &text) { pick(text.Meter); });
    for (int32_t a : s->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
        if (TrecVyx4Meter meter; AttachTextMeter(Symbol_As<TVyx4SymbolAttachText>(Attach_GetSymbol(a)), meter))
            pick(meter);
    if (const TrecVyx5MeterAndKeyAndTempo *page = PageTitleBlockChangeAt(*this, AIndex))
        pick(page->Meter);
    return found;
}

bool TVyx4SimpleBuffer::Basic_WithKeyChange(int32_t AIndex, TrecVyx4KeySignature &AKey) const
{
    AKey.SetToInvalid();
    return CollectChange(*this, Basic_GetSymbol(AIndex), AIndex, true, AKey, false,
                         [](const TrecVyx5MeterAndKeyAndTempo &v, TrecVyx4KeySignature &o) {
                             if (v.KeyIsValid())
                                 o = v.Key;
                             return v.KeyIsValid();
                         });
}

bool TVyx4SimpleBuffer::Basic_WithTempoChange(int32_t AIndex, int32_t &ATempo) const
{
    // The sources in the order of CollectChange, but of each attached text only its tempo
    // is read: the playback asks this of every symbol of the measures it plays, most of
    // which carry chord names, whose meter, key, voice and transposition it would parse
    // for nothing.
    ATempo = 0;
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return false;
    bool found = false;
    const auto pick = [&ATempo, &found](int32_t ATempoOfSource) {
        if (ATempoOfSource > 0) {
            ATempo = ATempoOfSource;
            found = true;
        }
    };
    WithTextMeterAndKeyAndTempo(s, [&pick](const TrecVyx5MeterAndKeyAndTempo &text) {
        pick(text.TempoIsValid() ? text.Tempo : 0);
    });
    for (int32_t a : s->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
        if (int32_t tempo = 0; Attach_GetTempo(a, tempo))
            pick(tempo);
    if (const TrecVyx5MeterAndKeyAndTempo *page = PageTitleBlockChangeAt(*this, AIndex))
        pick(page->TempoIsValid() ? page->Tempo : 0);
    return found;
}

bool TVyx4SimpleBuffer::Basic_WithVoiceChange(int32_t AIndex, TrecVyx5Voice &AVoice) const
{
    AVoice.SetToInvalid();
    return CollectChange(*this, Basic_GetSymbol(AIndex), AIndex, false, AVoice, false, [](const TrecVyx5MeterAndKeyAndTempo &v, TrecVyx5Voice &o) {
        if (v.VoiceIsValid())
            o = v.Voice;
        return v.VoiceIsValid();
    });
}

bool TVyx4SimpleBuffer::Basic_WithExtraTransposeChange(int32_t AIndex, int32_t &AValue) const
{
    AValue = 999;
    return CollectChange(*this, Basic_GetSymbol(AIndex), AIndex, false, AValue, false, [](const TrecVyx5MeterAndKeyAndTempo &v, int32_t &o) {
        if (v.ExtraTransposeIsValid())
            o = v.ExtraTranspose;
        return v.ExtraTransposeIsValid();
    });
}

// All five parts in one pass over the sources, each read once; every part comes out as
// the single-part queries above give it: the meter symbol, then the text symbol, then the
// attachments in order, then the page title block (meter, key and tempo only), later
// valid values overwriting earlier ones.
bool TVyx4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange(int32_t AIndex, TrecVyx5MeterAndKeyAndTempo &AValue) const
{
    AValue.SetToInvalid();
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return false;
    bool found = false;
    const auto pick = [&AValue, &found](const TrecVyx5MeterAndKeyAndTempo &v, bool bWithVoiceAndTranspose) {
        if (v.MeterIsValid())
            AValue.Meter = v.Meter;
        if (v.KeyIsValid())
            AValue.Key = v.Key;
        if (v.TempoIsValid())
            AValue.Tempo = v.Tempo;
        found = found || v.MeterIsValid() || v.KeyIsValid() || v.TempoIsValid();
        if (!bWithVoiceAndTranspose)
            return;
        if (v.VoiceIsValid())
            AValue.Voice = v.Voice;
        if (v.ExtraTransposeIsValid())
            AValue.ExtraTranspose = v.ExtraTranspose;
        found = found || v.VoiceIsValid() || v.ExtraTransposeIsValid();
    };
    // A meter symbol counts as a change even when its meter is not valid.
    if (const auto *m = Symbol_As<TVyx4SymbolMeter>(s)) {
        AValue.Meter = m->Meter();
        found = true;
    }
    WithTextMeterAndKeyAndTempo(s, [&pick](const TrecVyx5MeterAndKeyAndTempo &text) { pick(text, false); });
    for (int32_t a : s->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
        if (MeasuresAttachMayChangePlay(*this, a))
            if (TrecVyx5MeterAndKeyAndTempo v; Attach_GetMeterAndKeyAndTempo(a, v))
                pick(v, true);
    if (const TrecVyx5MeterAndKeyAndTempo *page = PageTitleBlockChangeAt(*this, AIndex))
        pick(*page, false);
    return found;
}

TrecVyx4Meter TVyx4SimpleBuffer::GetMeterFromMeasureIndex_ByScan(const TrecVyx4Meter &AInitMeter,
                                                                  int32_t AMeasureIndex) const
{
    TrecVyx4Meter result = AInitMeter;
    const TQvRange r = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(r))
        return result;
    for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
        TrecVyx4Meter m;
        if (Basic_WithMeterChange(i, m))
            result = m;
    }
    return result;
}

// ---------------------------------------------------------------------------------
// The title section: its texts are read as texts of text symbols.

QString TVyx4SimpleBuffer::GetTitleText() const { return FABCBuffer->Section_Title.Buffer.GetTitleText(); }

std::vector<TrecVyx4Meter> TVyx4SimpleBuffer::GetMetersFromTitleBlock() const
{
    return FABCBuffer->Section_Title.GetMeters();
}

TrecVyx4Meter TVyx4SimpleBuffer::GetFirstMeterFromTitleBlock() const { return FABCBuffer->Section_Title.GetFirstMeter(); }

TrecVyx5MeterAndKeyAndTempo TVyx4SimpleBuffer::GetMeterAndKeyAndTempo_FromTitleBlock() const
{
    TrecVyx5MeterAndKeyAndTempo result;
    FABCBuffer->Section_Title.GetMeterAndKeyAndTempo(result);
    return result;
}

void TVyx4SimpleBuffer::GetMelodyInfo_FromTitleBlock(TrecVyx4Meter &AInitMeter, int32_t &AInitKey,
                                                     int32_t &AInitTempo) const
{
    FABCBuffer->Section_Title.GetMelodyInfo(AInitMeter, AInitKey, AInitTempo);
}

int32_t TVyx4SimpleBuffer::GetInitKey() const { return FABCBuffer->Section_Title.Buffer.GetFirstKey(); }

// ---------------------------------------------------------------------------------
// Measures

bool TVyx4SimpleBuffer::Measure_CheckIndex(const TQvRange &ARange) const
{
    return ARange.IsNonEmpty() && Measure_CheckIndex(ARange.StartIndex) && Measure_CheckIndex(ARange.GetEndIndex());
}

TQvRange TVyx4SimpleBuffer::Measure_GetBasicIndexRange(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[size_t(AIndex)].BasicIndexRange : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::Measure_GetFirstBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[size_t(AIndex)].BasicIndexRange.StartIndex : -1;
}

int32_t TVyx4SimpleBuffer::Measure_GetLastBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[size_t(AIndex)].BasicIndexRange.GetEndIndex() : -1;
}

TQvRange TVyx4SimpleBuffer::Measure_GetBasicIndexRange_NoBarline(int32_t AIndex) const
{
    const TQvRange r = Measure_GetBasicIndexRange(AIndex);
    if (!Basic_CheckIndex(r))
        return TQvRange::Invalid();
    int32_t first = r.StartIndex;
    int32_t last = r.GetEndIndex();
    if (Basic_IsReturn(first))
        ++first;
    if (last > first && Basic_IsBarline(last))
        --last;
    else if (last == first && Basic_IsBarline(last))
        return TQvRange::Create(first, 0);
    return TQvRange::Create2(first, last);
}

int32_t TVyx4SimpleBuffer::Measure_GetFirstNote(int32_t AIndex) const
{
    return Basic_FindFirstNote(Measure_GetBasicIndexRange(AIndex));
}

float TVyx4SimpleBuffer::Measure_GetDVSum(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[size_t(AIndex)].DVSum : 0.0f;
}

bool TVyx4SimpleBuffer::Measure_IsWithDVError(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) && MeasureInfoArray[size_t(AIndex)].bWithDVError();
}

float TVyx4SimpleBuffer::Measure_GetExtraDV(int32_t AIndex, const TrecVyx4Meter &AMeterShouldBe) const
{
    if (!Measure_CheckIndex(AIndex))
        return 0.0f;
    const TrecVyx4MeasureInfoItem &m = MeasureInfoArray[size_t(AIndex)];
    if (m.DVSum == 0.0f)
        return 0.0f;
    if (AMeterShouldBe.IsValidAndNonFreeBeat())
        return m.DVSum - AMeterShouldBe.GetFullDV();
    if (m.Meter_Final.IsValidAndNonFreeBeat())
        return m.DVSum - m.Meter_Final.GetFullDV();
    return 0.0f;
}

TrecVyx4Meter TVyx4SimpleBuffer::Measure_GetMeter(int32_t AIndex) const
{
    TrecVyx4Meter m;
    m.SetToInvalid();
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[size_t(AIndex)].Meterrr : m;
}

TrecVyx4Meter TVyx4SimpleBuffer::Measure_GetFinalMeter(int32_t AIndex) const
{
    TrecVyx4Meter m;
    m.SetToInvalid();
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[size_t(AIndex)].Meter_Final : m;
}

TrecVyx4Meter TVyx4SimpleBuffer::GetFinalMeterFromBasicIndex(int32_t AIndex) const
{
    TrecVyx4Meter m = Measure_GetFinalMeter(GetMeasureIndexFromBasicIndex(AIndex));
    m.Check();
    return m;
}

bool TVyx4SimpleBuffer::Measure_IsLongRest(int32_t AIndex, int32_t &ARestCount) const
{
    ARestCount = 0;
    const TQvRange r = Measure_GetBasicIndexRange(AIndex);
    if (!Basic_CheckIndex(r))
        return false;
    for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        for (int32_t a : BasicBuffer[size_t(i)]->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
            if (const auto *text = Symbol_As<TVyx4SymbolAttachText>(Attach_GetSymbol(a)))
                if (text->IsLongRest(ARestCount))
                    return true;
    ARestCount = 0;
    return false;
}

TQvRange TVyx4SimpleBuffer::MeasureRange_GetBasicIndexRange(const TQvRange &AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return TQvRange::Invalid();
    return TQvRange::Create2(Measure_GetFirstBasicIndex(AMeasureRange.StartIndex),
                             Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex()));
}

TQvRange TVyx4SimpleBuffer::GetMeasureRangeFromBasicIndexRange(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return TQvRange::Invalid();
    int32_t first = ARange.StartIndex;
    int32_t last = ARange.GetEndIndex();
    while (first <= last && Basic_IsReturn(first))
        ++first;
    while (last >= first && Basic_IsReturn(last))
        --last;
    if (first > last)
        return TQvRange::Invalid();
    const int32_t m1 = GetMeasureIndexFromBasicIndex(first);
    const int32_t m2 = GetMeasureIndexFromBasicIndex(last);
    if (m1 < 0 || m2 < 0)
        return TQvRange::Invalid();
    return TQvRange::Create2(m1, m2);
}

TQvRange TVyx4SimpleBuffer::GetMeasureRangeFromLineIndexRange(const TQvRange &ALineRange) const
{
    if (!ALineRange.IsNonEmpty() || ALineRange.GetEndIndex() >= GetLinesCount())
        return TQvRange::Invalid();
    const int32_t first = LineInfoArray[size_t(ALineRange.StartIndex)].BasicIndexRange.StartIndex;
    const int32_t last = LineInfoArray[size_t(ALineRange.GetEndIndex())].BasicIndexRange.GetEndIndex();
    if (first < 0 || last < first)
        return TQvRange::Invalid();
    return GetMeasureRangeFromBasicIndexRange(TQvRange::Create2(first, last));
}

bool TVyx4SimpleBuffer::Measure_IsAtLineStart(int32_t AIndex) const
{
    const int32_t line = GetLineIndexFromBasicIndex(Measure_GetFirstBasicIndex(AIndex));
    return line >= 0 && LineInfoArray[size_t(line)].MeasureIndexRange.IsNonEmpty() &&
           LineInfoArray[size_t(line)].MeasureIndexRange.StartIndex == AIndex;
}

bool TVyx4SimpleBuffer::IsLastMeasureOfLine(int32_t AIndex) const
{
    const int32_t line = GetLineIndexFromBasicIndex(Measure_GetLastBasicIndex(AIndex));
    return line >= 0 && LineInfoArray[size_t(line)].MeasureIndexRange.IsNonEmpty() &&
           LineInfoArray[size_t(line)].MeasureIndexRange.GetEndIndex() == AIndex;
}

bool TVyx4SimpleBuffer::MeasureRange_AtLineStart(const TQvRange &AMeasureRange) const
{
    return Measure_CheckIndex(AMeasureRange) && Measure_IsAtLineStart(AMeasureRange.StartIndex);
}

TQvRange TVyx4SimpleBuffer::MeasureRange_GetLineRange(const TQvRange &AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return TQvRange::Invalid();
    const int32_t first = GetLineIndexFromBasicIndex(Measure_GetFirstBasicIndex(AMeasureRange.StartIndex));
    const int32_t last = GetLineIndexFromBasicIndex(Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex()));
    if (first < 0 || last < first)
        return TQvRange::Invalid();
    return TQvRange::Create2(first, last);
}

bool TVyx4SimpleBuffer::MeasureRange_AtSameLine(const TQvRange &AMeasureRange) const
{
    const TQvRange lines = MeasureRange_GetLineRange(AMeasureRange);
    return lines.IsValid() && lines.Length == 1;
}

TGPRectF TVyx4SimpleBuffer::Measure_GetBounds_Note(int32_t AIndex) const
{
    TGPRectF box(0.0f, 0.0f, 0.0f, 0.0f);
    const TQvRange r = Measure_GetBasicIndexRange(AIndex);
    const int32_t first = Basic_FindFirstNote(r);
    if (first < 0)
        return box;
    const int32_t last = Basic_FindPrevNote(r.GetEndIndex());
    for (int32_t i = first; i <= last; ++i)
        GPRect_UnionWith(box, BasicBuffer[size_t(i)]->BoundsWithPos(), false, false);
    return box;
}

// ---------------------------------------------------------------------------------
// Notes and positions

bool TVyx4SimpleBuffer::IsFirstNoteWithinMeasure(int32_t AIndex) const
{
    if (!Basic_IsNote(AIndex))
        return false;
    for (int32_t i = AIndex - 1; i >= 0; --i) {
        if (Basic_IsBarline(i) || Basic_IsReturn(i))
            return true;
        if (Basic_IsNote(i))
            return false;
    }
    return true;
}

int32_t TVyx4SimpleBuffer::Basic_GetNoteIndexAtMeasure(int32_t AIndex) const
{
    if (!Basic_IsNote(AIndex))
        return -1;
    const int32_t m = GetMeasureIndexFromBasicIndex(AIndex);
    if (m < 0)
        return -1;
    int32_t n = 0;
    for (int32_t i = MeasureInfoArray[size_t(m)].BasicIndexRange.StartIndex; i < AIndex; ++i)
        n += Basic_IsNote(i) ? 1 : 0;
    return n;
}

float TVyx4SimpleBuffer::Basic_GetDV(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? s->CalcInfo.DV.DV : 0.0f;
}

int32_t TVyx4SimpleBuffer::Basic_GetNoteOffset(int32_t AOldPos, int32_t ANewPos) const
{
    // Positions may lie anywhere (the caret may stand after the last symbol); only the
    // symbols that exist are counted.
    const int32_t lo = std::max(std::min(AOldPos, ANewPos), 0);
    const int32_t hi = std::min(std::max(AOldPos, ANewPos), Basic_GetLast());
    int32_t n = 0;
    if (ANewPos > AOldPos) {
        for (int32_t i = std::max(AOldPos + 1, lo); i <= hi; ++i)
            n += Basic_IsNote(i) ? 1 : 0;
        return n;
    }
    for (int32_t i = lo; i <= std::min(AOldPos - 1, hi); ++i)
        n += Basic_IsNote(i) ? 1 : 0;
    return -n;
}

float TVyx4SimpleBuffer::GetTotalDuration(const TQvRange &ARange) const
{
    float sum = 0.0f;
    if (!Basic_CheckIndex(ARange))
        return sum;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (Basic_IsNote(i))
            sum += BasicBuffer[size_t(i)]->CalcInfo.DV.DV;
    return sum;
}

int32_t TVyx4SimpleBuffer::GetNoteCount(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return 0;
    // The note list counts the notes before every index once per model: a song's count
    // reads two numbers rather than every symbol of the song.
    return int32_t(NoteIndexes_FirstAtOrAfter(int64_t(ARange.GetEndIndex()) + 1) -
                   NoteIndexes_FirstAtOrAfter(ARange.StartIndex));
}

void TVyx4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(
    int32_t AIndex, TrecVyx4Meter &AInitMeter, int32_t &AInitBeatPos_8thCount) const
{
    AInitMeter.SetToInvalid();
    AInitBeatPos_8thCount = 0;
    if (!Basic_IsNote(AIndex))
        return;
    const int32_t m = GetMeasureIndexFromBasicIndex(AIndex);
    if (m < 0)
        return;
    AInitMeter = MeasureInfoArray[size_t(m)].Meter_Final;
    AInitBeatPos_8thCount = EighthCount(BasicBuffer[size_t(AIndex)]->CalcInfo.DV.DVSumWithinMeasure_Before);
}

int32_t TVyx4SimpleBuffer::FindFullBeatNote_ForAttachBranchPreview(int32_t AFrom, int32_t &ANoteOffset_FullBeat,
                                                                   int32_t &AInitBeatPos_8thCount_FullBeat,
                                                                   TrecVyx4Meter &AInitMeter_FullBeat) const
{
    if (!Basic_IsNote(AFrom)) {
        ANoteOffset_FullBeat = 0;
        return Basic_FindNextNote(AFrom);
    }
    int32_t count = 0;
    for (int32_t i = AFrom; i >= 0 && Basic_IsNote(i); --i, ++count) {
        const TrecVyx4CalcInfo_DV &dv = BasicBuffer[size_t(i)]->CalcInfo.DV;
        if (!dv.bAtFullBeat_Before)
            continue;
        ANoteOffset_FullBeat = count;
        AInitBeatPos_8thCount_FullBeat = EighthCount(dv.DVSumWithinMeasure_Before);
        AInitMeter_FullBeat = Measure_GetFinalMeter(GetMeasureIndexFromBasicIndex(i));
        return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------------
// Pitch comparisons

bool TVyx4SimpleBuffer::PitchesIsEqual(const TVyx4Symbol *ANoteA, const TVyx4Symbol *ANoteB)
{
    const auto *a = Symbol_As<TVyx4SymbolNote>(ANoteA);
    const auto *b = Symbol_As<TVyx4SymbolNote>(ANoteB);
    return a && b && Pitches_IsEqual(a->GetPitches(), b->GetPitches());
}

bool TVyx4SimpleBuffer::PitchesIsEqual(int32_t AIndexA, int32_t AIndexB) const
{
    return PitchesIsEqual(Basic_GetSymbol(AIndexA), Basic_GetSymbol(AIndexB));
}

bool TVyx4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(const TVyx4Symbol *ANoteA, const TVyx4Symbol *ANoteB)
{
    const auto *a = Symbol_As<TVyx4SymbolNote>(ANoteA);
    const auto *b = Symbol_As<TVyx4SymbolNote>(ANoteB);
    if (!a || !b)
        return false;
    const TVyx4Pitches pa = a->GetPitches();
    const TVyx4Pitches pb = b->GetPitches();
    if (pa.size() != pb.size())
        return false;
    for (size_t i = 0; i < pa.size(); ++i)
        if (!pa[i].IsSamePitchTo_AccidentalWithinMeasure(pb[i]))
            return false;
    return true;
}

bool TVyx4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(int32_t AIndexA, int32_t AIndexB) const
{
    return PitchesIsSame_AccidentalWithinMeasure(Basic_GetSymbol(AIndexA), Basic_GetSymbol(AIndexB));
}

// ---------------------------------------------------------------------------------
// Note ranges for rhythm patterns

TVyx4UCDV TVyx4SimpleBuffer::GetUCDV(int32_t ABasicIndex) const
{
    // An index in no measure, or a measure without a final meter, counts in quarters.
    return Measure_GetFinalMeter(GetMeasureIndexFromBasicIndex(ABasicIndex)).GetUCDV();
}

bool TVyx4SimpleBuffer::GetPitchesAndDuration_Range(const TQvRange &ARange, std::vector<TVyx4Pitches> &APitchesArray,
                                                    TVyx4DurationArray &ADurationArray) const
{
    APitchesArray.clear();
    ADurationArray.clear();
    if (!Basic_CheckIndex(ARange))
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (const auto *note = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(i)].get())) {
            APitchesArray.push_back(note->GetPitches());
            ADurationArray.push_back(note->GetDuration());
        }
    return !ADurationArray.empty();
}

bool TVyx4SimpleBuffer::GetDVGroupInfo_Range(const TQvRange &ARange, int32_t &ADVGroupItemIndex,
                                             std::vector<int32_t> &AAllDVGroupItems,
                                             std::vector<TVyx4Pitches> &APitchesArray,
                                             TVyx4DurationArray &ADurationArray, TVyx4UCDV &AUCDV,
                                             bool bStartAtFullBeat) const
{
    ADVGroupItemIndex = -1;
    AAllDVGroupItems.clear();
    APitchesArray.clear();
    ADurationArray.clear();
    AUCDV = dvgiuc4th;
    const TVyx4DVGroupItems *catalogue = GetDVGroupItems();
    if (!catalogue || !Basic_AllIsNote(ARange))
        return false;
    if (bStartAtFullBeat && !BasicBuffer[size_t(ARange.StartIndex)]->CalcInfo.DV.bAtFullBeat_Before)
        return false;
    GetPitchesAndDuration_Range(ARange, APitchesArray, ADurationArray);
    AUCDV = GetUCDV(ARange.StartIndex);
    int32_t often = 0;
    AAllDVGroupItems = catalogue->FindItems(AUCDV, int32_t(ADurationArray.size()), often);
    for (size_t k = 0; k < AAllDVGroupItems.size(); ++k)
        if (catalogue->GetItem(AAllDVGroupItems[k]).SameWith(AUCDV, ADurationArray)) {
            ADVGroupItemIndex = int32_t(k);
            break;
        }
    return !AAllDVGroupItems.empty();
}

TQvRange TVyx4SimpleBuffer::GetNoteRangeForDVGroup_from(int32_t AFrom, bool bAllNotesMustBe4th,
                                                        bool bStartAtFullBeat) const
{
    const TVyx4DVGroupItems *catalogue = GetDVGroupItems();
    if (!catalogue || !Basic_IsNote(AFrom))
        return TQvRange::Invalid();
    const TVyx4UCDV ucdv = GetUCDV(AFrom);
    const int32_t maxCount = catalogue->GetMaxNoteCount(ucdv);
    const int32_t minCount = catalogue->GetMinNoteCount(ucdv);
    auto startsOnBeat = [this](int32_t i) { return BasicBuffer[size_t(i)]->CalcInfo.DV.bAtFullBeat_Before; };

    TQvRange range = TQvRange::Invalid();
    if (ViewStatus().bDVGroupLookBack) {
        // The notes before AFrom, read backwards, against the catalogue's patterns: the
        // first pattern they end is the one to toggle.
        TVyx4DurationArray backwards;
        for (int32_t i = AFrom; i >= 0 && Basic_IsNote(i); --i) {
            const TVyx4Duration d = BasicBuffer[size_t(i)]->GetDuration();
            backwards.push_back(d);
            if (int32_t(backwards.size()) > maxCount)
                break;
            // A lone quarter is where a pattern starts rather than a pattern of its own.
            if (i == AFrom && d == sd4th)
                continue;
            if (catalogue->IndexOf_Invert(ucdv, backwards) < 0)
                continue;
            if (!bStartAtFullBeat || startsOnBeat(i))
                range = TQvRange::Create2(i, AFrom);
            break;
        }
    }
    if (!range.IsValid()) {
        // No pattern: the notes typed one after another, back to the first of them.
        const int32_t limit = std::min(maxCount, TypedNoteCount());
        int32_t first = AFrom + 1;
        for (int32_t i = AFrom; i >= 0 && Basic_IsNote(i) && AFrom - i < limit; --i) {
            if (bAllNotesMustBe4th && BasicBuffer[size_t(i)]->GetDuration() != sd4th)
                break;
            first = i;
        }
        const int32_t count = AFrom - first + 1;
        if (first <= AFrom && count >= minCount)
            range = TQvRange::Create2(first, AFrom);
    }
    if (range.IsValid() && bStartAtFullBeat && !startsOnBeat(range.StartIndex))
        return TQvRange::Invalid();
    return range;
}

// ---------------------------------------------------------------------------------
// Final meters, tuplets in x/8 meters and positions within the song (build steps 15,
// 16 and 18)

void TVyx4SimpleBuffer::MeasureInfo_UpdateFinalMeter_AllSong()
{
    for (int32_t s = 0; s < GetSongsCount(); ++s)
        MeasureInfo_UpdateFinalMeter_FromSongIndex(s);
}

void TVyx4SimpleBuffer::MeasureInfo_UpdateFinalMeter_FromSongIndex(int32_t ASong)
{
    const TrecVyx4SectionInfoItem *song = SectionInfo_GetItemPtr(ASong);
    if (!song || !Basic_CheckIndex(song->BasicIndexRange) || Basic_FindFirstNote(song->BasicIndexRange) < 0)
        return;
    TrecVyx4Meter meter = song->InitMeterAndKeyAndTempo_FromTitleBlock.Meter;
    // Scans the measures of one line from the meter in force; false when the line has no
    // usable measure range.
    auto scanLine = [this, &meter](int32_t ALine) {
        const TQvRange r = LineInfoArray[size_t(ALine)].MeasureIndexRange;
        if (!Measure_CheckIndex(r))
            return false;
        for (int32_t m = r.StartIndex; m <= r.GetEndIndex(); ++m) {
            meter = GetMeterFromMeasureIndex_ByScan(meter, m);
            MeasureInfoArray[size_t(m)].Meter_Final = meter;
        }
        return true;
    };
    if (!SectionInfo_SongIsMultiPart(ASong)) {
        const TQvRange lines = song->LineIndexRange;
        if (!Line_CheckIndex(lines))
            return;
        for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l) {
            if (Line_IsEmpty(l)) {
                TrecVyx5MeterAndKeyAndTempo v;
                if (Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(l, v) && v.MeterIsValid())
                    meter = v.Meter;
                continue;
            }
            if (!scanLine(l))
                return;
        }
        return;
    }
    // Every part follows the first part's meters.
    const TQvRange systems = song->SystemLineIndexRange;
    if (!System_CheckSystemLineRange(systems))
        return;
    for (int32_t s = systems.StartIndex; s <= systems.GetEndIndex(); ++s) {
        const TrecVyx4SystemLineInfoItem &item = SystemLineInfoArray[size_t(s)];
        if (item.NonEmptyLineArray.empty() || !scanLine(item.NonEmptyLineArray[0]))
            continue;
        const TQvRange first = LineInfoArray[size_t(item.NonEmptyLineArray[0])].MeasureIndexRange;
        for (int32_t part = 1; part < item.GetPartsCount(); ++part) {
            const TQvRange r = LineInfoArray[size_t(item.NonEmptyLineArray[size_t(part)])].MeasureIndexRange;
            if (!Measure_CheckIndex(r))
                continue;
            for (int32_t k = 0; k < r.Length; ++k) {
                // Where the first part has no measure at this place, the meter in force at
                // the end of its line governs.
                MeasureInfoArray[size_t(r.StartIndex + k)].Meter_Final =
                    k < first.Length ? MeasureInfoArray[size_t(first.StartIndex + k)].Meter_Final : meter;
            }
        }
    }
}

void TVyx4SimpleBuffer::Measure_RecomputePositions(int32_t AMeasureIndex)
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return;
    TrecVyx4MeasureInfoItem &m = MeasureInfoArray[size_t(AMeasureIndex)];
    if (!Basic_CheckIndex(m.BasicIndexRange))
        return;
    float pos = 0.0f;
    for (int32_t i = m.BasicIndexRange.StartIndex; i <= m.BasicIndexRange.GetEndIndex(); ++i) {
        TrecVyx4CalcInfo_DV &dv = BasicBuffer[size_t(i)]->CalcInfo.DV;
        dv.DVSumWithinMeasure_Before = pos;
        pos += dv.DV;
        dv.DVSumWithinMeasure_After = pos;
        dv.bAtFullBeat_Before = IsAtFullBeatPos(m.Meter_Final, dv.DVSumWithinMeasure_Before);
        dv.bAtFullBeat_After = IsAtFullBeatPos(m.Meter_Final, dv.DVSumWithinMeasure_After);
    }
    m.DVSum = pos;
}

void TVyx4SimpleBuffer::Basic_ModifyTupletDVWhenMeterFenMuIs8()
{
    // The tuplets as the durations took them: in arc order up to the first unusable range,
    // a note in several tuplets having the value of the last. Each note is stretched once,
    // by the tuplet that gave it its value, so nested tuplets are not stretched twice.
    std::vector<const TrecVyx4ArcInfoItem *> tuplets;
    for (const TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        if (arc.ABCInfo.TupletNumber <= 0)
            continue;
        if (!Basic_CheckIndex(arc.BasicIndexRange))
            break;
        tuplets.push_back(&arc);
    }
    if (tuplets.empty())
        return;
    // Nested tuplets share most of their notes: a note taken (or one that is no note) is
    // skipped over by a chain of "next free index" links, shortened as it is followed,
    // so each note is visited once however deep the nesting. The measures to recompute
    // are marked as spans and read back in one sweep.
    const int32_t count = Basic_GetCount();
    std::vector<int32_t> nextFree(size_t(count) + 1);
    for (int32_t i = 0; i <= count; ++i)
        nextFree[size_t(i)] = i < count && !Basic_IsNote(i) ? i + 1 : i;
    const auto findFree = [&nextFree](int32_t i) {
        int32_t root = i;
        while (nextFree[size_t(root)] != root)
            root = nextFree[size_t(root)];
        while (nextFree[size_t(i)] != root) {
            const int32_t next = nextFree[size_t(i)];
            nextFree[size_t(i)] = root;
            i = next;
        }
        return root;
    };
    std::vector<int32_t> measureSpans(MeasureInfoArray.size() + 1, 0);
    bool anyMeasure = false;
    for (auto it = tuplets.rbegin(); it != tuplets.rend(); ++it) {
        const TQvRange r = (*it)->BasicIndexRange;
        const bool stretch = (*it)->ABCInfo.Duration <= 0 &&
                             Measure_GetFinalMeter(GetMeasureIndexFromBasicIndex(r.StartIndex)).FenMuIs8();
        bool changed = false;
        for (int32_t i = findFree(r.StartIndex); i <= r.GetEndIndex(); i = findFree(i + 1)) {
            nextFree[size_t(i)] = i + 1;
            if (stretch) {
                BasicBuffer[size_t(i)]->CalcInfo.DV.DV *= 1.5f;
                changed = true;
            }
        }
        if (!changed)
            continue;
        // Every measure the tuplet touches, not only its first note's: a tuplet written
        // across a barline changes the positions on both sides.
        const TQvRange touched = GetMeasureRangeFromBasicIndexRange(r);
        const int32_t m1 = touched.IsValid() ? touched.StartIndex : GetMeasureIndexFromBasicIndex(r.StartIndex);
        const int32_t m2 = touched.IsValid() ? touched.GetEndIndex() : m1;
        if (m1 < 0 || m2 < m1 || m2 >= int32_t(MeasureInfoArray.size()))
            continue;
        ++measureSpans[size_t(m1)];
        --measureSpans[size_t(m2) + 1];
        anyMeasure = true;
    }
    if (!anyMeasure)
        return;
    int32_t open = 0;
    for (int32_t m = 0; m < int32_t(MeasureInfoArray.size()); ++m) {
        open += measureSpans[size_t(m)];
        if (open > 0)
            Measure_RecomputePositions(m);
    }
}

void TVyx4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_AllSong()
{
    for (int32_t s = 0; s < GetSongsCount(); ++s)
        CalcInfo_UpdateDVPosWithinSong_FromSongIndex(s);
    FBuildStatus.bDVPosWithinSong = true;
}

void TVyx4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_FromSongIndex(int32_t ASong)
{
    // Only multi-part songs: playback reads the positions only there.
    if (!SectionInfo_SongIsMultiPart(ASong))
        return;
    const TQvRange systems = SectionInfo_Get_SystemLineIndexRange(ASong);
    float songPos = 0.0f;
    for (int32_t s = systems.StartIndex; s <= systems.GetEndIndex(); ++s) {
        const TrecVyx4SystemLineInfoItem &item = SystemLineInfoArray[size_t(s)];
        float firstPartLength = 0.0f;
        for (int32_t part = item.GetPartsCount() - 1; part >= 0; --part) {
            const TQvRange r = Line_GetBasicIndexRange(item.NonEmptyLineArray[size_t(part)]);
            float partPos = 0.0f;
            for (int32_t i = r.StartIndex; Basic_CheckIndex(r) && i <= r.GetEndIndex(); ++i) {
                TrecVyx4CalcInfo_DV &dv = BasicBuffer[size_t(i)]->CalcInfo.DV;
                dv.DVPosWithinSong = songPos + partPos;
                partPos += dv.DV;
            }
            if (part == 0)
                firstPartLength = partPos;
        }
        // Every part of the next system line starts where the first part of this one ended.
        songPos += firstPartLength;
    }
}

float TVyx4SimpleBuffer::Basic_GetDVPosWithinSong(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return 0.0f;
    const float pos = s->CalcInfo.DV.DVPosWithinSong;
    if (pos != 0.0f || s->IsNote())
        return pos;
    // The next note of the same song: searched within the song only, so that a symbol
    // with no note after it does not cost a walk to the end of the score.
    const TQvRange song = SectionInfo_Get_BasicIndexRange(GetSongIndexFromBasicIndex(AIndex));
    if (!Basic_CheckIndex(song) || !song.Include(AIndex))
        return pos;
    const int32_t next = Basic_FindFirstNote(TQvRange::Create2(AIndex, song.GetEndIndex()));
    return next >= 0 ? BasicBuffer[size_t(next)]->CalcInfo.DV.DVPosWithinSong : pos;
}

// ---------------------------------------------------------------------------------
// Bar numbers

QString TVyx4SimpleBuffer::GetBarNumberOfMeasure(int32_t AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return QString();
    if (!IsMultiParts())
        return QString::number(AMeasureIndex + 1);
    const int32_t systemMeasure = System_GetSystemMeasureIndexFromMeasureIndex(AMeasureIndex);
    if (systemMeasure < 0)
        return QString();
    return QStringLiteral("%1(%2)").arg(AMeasureIndex + 1).arg(systemMeasure + 1);
}

int32_t TVyx4SimpleBuffer::GetBarNumberOffset_WithLongRest(const TQvRange &ASystemMeasureRange) const
{
    if (!ASystemMeasureRange.IsNonEmpty() || ASystemMeasureRange.StartIndex < 0 ||
        ASystemMeasureRange.EndIndex64() >= GetSystemMeasureCount())
        return 0;
    int32_t bars = 0;
    for (int32_t sm = ASystemMeasureRange.StartIndex; sm <= ASystemMeasureRange.GetEndIndex(); ++sm) {
        int32_t rests = 0;
        bars += Measure_IsLongRest(System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(sm, 0), rests) ? rests : 1;
    }
    return bars;
}

int32_t TVyx4SimpleBuffer::GetBarNumberWithLongRestFromMeasureIndex(int32_t AMeasureIndex) const
{
    int32_t system = -1, within = -1, all = -1, part = -1;
    if (!System_GetSystemInfoFromMeasureIndex(AMeasureIndex, system, within, all, part) || part != 0)
        return -1;
    return all > 0 ? GetBarNumberOffset_WithLongRest(TQvRange::Create(0, all)) : 0;
}
