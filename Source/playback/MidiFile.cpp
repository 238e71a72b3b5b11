#include "playback/MidiFile.h"

#include "core/KvSortedSearch.h"
#include "playback/QvMetronome.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString PlayTimerNotifyName = QStringLiteral("PlayTimer");

TEventType MidiFileTypeOfStatus(uint8_t AStatus)
{
    switch (AStatus & 0xF0) {
    case 0x80: return metMIDI | metNOTEOFF;
    case 0x90: return metMIDI | metNOTEON;
    case 0xA0: return metMIDI | metKEYAFTERTOUCH;
    case 0xB0: return metMIDI | metCONTROLLER;
    case 0xC0: return metMIDI | metPROGRAM;
    case 0xD0: return metMIDI | metCHANNELAFTERTOUCH;
    case 0xE0: return metMIDI | metPITCHWHEEL;
    default: return metMIDI | metMIDIOTHERS;
    }
}

// The rank of an event among events of the same time: meta events first, then channel
// events that are not notes (program and controller changes), then note-offs, then
// note-ons.
int MidiFileRankAtEqualTime(const TMidiEventType &AEvent)
{
    if (!AEvent.IsChannelEvent())
        return 0;
    if (AEvent.IsNoteOff())
        return 2;
    if (AEvent.IsNoteOn())
        return 3;
    return 1;
}

void MidiFileSortEvents(std::vector<TMidiEventType> &AList)
{
    const auto before = [](const TMidiEventType &a, const TMidiEventType &b) {
        if (a.time != b.time)
            return a.time < b.time;
        return MidiFileRankAtEqualTime(a) < MidiFileRankAtEqualTime(b);
    };
    // A song's events come nearly in time order: a note's note-off and a measure's clicks
    // are added a little ahead of the events that follow them. One pass moves each event
    // back past the later events just before it, which keeps the list in the cache where
    // a merge sort would sweep a long song's list (larger than the cache) many times over.
    // Moving an event only past strictly later ones keeps equal events in the order they
    // were added, as the stable sort does. A list far out of order (more moves than a few
    // per event) goes on to the stable sort, which orders what this pass left exactly as it
    // would have ordered the list as added.
    const size_t budget = 8 * AList.size();
    size_t moves = 0;
    for (size_t i = 1; i < AList.size() && moves <= budget; ++i) {
        if (!before(AList[i], AList[i - 1]))
            continue;
        const TMidiEventType e = AList[i];
        size_t j = i;
        do {
            AList[j] = AList[j - 1];
            --j;
        } while (j > 0 && before(e, AList[j - 1]));
        AList[j] = e;
        moves += i - j;
    }
    if (moves <= budget)
        return;
    // Stable: equal events keep the order they were added in.
    std::stable_sort(AList.begin(), AList.end(), before);
}

bool MidiFileIsTempoEvent(const TMidiEventType &AEvent)
{
    return (AEvent.EventType & metMETA) && (AEvent.EventType & metTEMPO);
}

// A channel event of AType, made in place at the end of its channel's list (the low four
// bits of its status). The callers that know the kind pass it, so that the type is not
// worked out from the status for every note.
inline void MidiFileAppendChannelEvent(TTrackEventListType &ALists, uint8_t AStatus, TEventType AType, uint8_t AData1,
                                       int32_t AReserved, uint8_t AData2, float AAtTime, int32_t ADashNumber)
{
    TMidiEventType &e = ALists.ChannelEvent[AStatus & 0x0F].emplace_back();
    e.time = AAtTime;
    e.EventType = AType;
    e.Data = {AStatus, AData1, AData2};
    e.Reserved = AReserved;
    e.DashNumber = ADashNumber;
}

} // namespace

void TMidiBufferInitStatus::Initialize(int32_t ATranspose, const TTact &ATact, uint8_t AVoice, float ATempo)
{
    Transpose = ATranspose;
    Tact = ATact;
    Voices.fill(AVoice);
    Tempo = ATempo;
}

void TMidiBufferInitStatus::Initialize(int32_t ATranspose, const TTact &ATact, const std::vector<int32_t> &AVoices,
                                       float ATempo)
{
    Transpose = ATranspose;
    Tact = ATact;
    for (size_t i = 0; i < AVoices.size() && i < Voices.size(); ++i)
        if (AVoices[i] >= 0)
            Voices[i] = uint8_t(AVoices[i]);
    Tempo = ATempo;
}

// ---------------------------------------------------------------------------------
// Construction and reset

TMidiBuffer::TMidiBuffer()
{
    FChannelEmpty.fill(true);
    ChannelFirstNoteTime.fill(-1.0f);
    for (int32_t i = 0; i < 16; ++i)
        FChannelNoForSortNoteOnEventCount[size_t(i)] = i;
}

void TMidiBuffer::Clear()
{
    // The lists keep their room: the next build of the song fills them again without
    // growing them (and copying every event) step by step.
    TrackEventList.SysexEvent.clear();
    TrackEventList.MetaEvent.clear();
    for (std::vector<TMidiEventType> &list : TrackEventList.ChannelEvent)
        list.clear();
    TempoChangeTable.clear();
    FTempoTableMetaCount = size_t(-1);
    NotSaved = true;
    Update();
    for (QString &s : ChannelName)
        s.clear();
}

void TMidiBuffer::InitBuffer(const TMidiBufferInitStatus &AInitStatus)
{
    Clear();
    AddMetaEvent_ChangeTranspose(AInitStatus.Transpose, 0.0f);
    AddMetaEvent_ChangeTact(AInitStatus.Tact, 0.0f);
    AddMetaEvent_ChangeTempo(AInitStatus.Tempo, 0.0f);
    for (int32_t ch = 0; ch < 16; ++ch)
        if (ch != 9)
            AddMidiEvent_ChangeProgram(ch, AInitStatus.Voices[size_t(ch)], 0.0f);
    Update();
}

// ---------------------------------------------------------------------------------
// Adding

void TMidiBuffer::AddEvent(int32_t ACh, const TMidiEventType &AEvent)
{
    if (ACh == -1)
        TrackEventList.MetaEvent.push_back(AEvent);
    else if (ACh >= 0 && ACh < 16)
        TrackEventList.ChannelEvent[size_t(ACh)].push_back(AEvent);
}

void TMidiBuffer::AddMetaEvent_ChangeTact(const TTact &ATact, float AAtTime)
{
    TMidiEventType e;
    e.time = AAtTime;
    e.EventType = metMETA | metTACT;
    e.Data = {uint8_t(ATact.FenZi), uint8_t(ATact.FenMu), 0};
    AddEvent(-1, e);
}

void TMidiBuffer::AddMetaEvent_ChangeTempo(float ANewTempo, float AAtTime)
{
    if (!(ANewTempo > 0.0f))
        return; // no tempo of no speed: the time would never move on
    TMidiEventType e;
    e.time = AAtTime;
    e.EventType = metMETA | metTEMPO;
    GetTempoDataFromTempo(e.Data, ANewTempo);
    AddEvent(-1, e);
}

void TMidiBuffer::AddMetaEvent_ChangeTranspose(int32_t ANewTranspose, float AAtTime)
{
    TMidiEventType e;
    e.time = AAtTime;
    e.EventType = metMETA | metKEY;
    e.Data = {uint8_t(int8_t(SharpsOfTranspose(ANewTranspose))), 0, 0};
    AddEvent(-1, e);
}

void TMidiBuffer::AddMidiEvent(uint8_t AStatus, uint8_t AData1, int32_t AReserved, uint8_t AData2, float AAtTime,
                               int32_t ADashNumber)
{
    MidiFileAppendChannelEvent(TrackEventList, AStatus, MidiFileTypeOfStatus(AStatus), AData1, AReserved, AData2,
                               AAtTime, ADashNumber);
}

void TMidiBuffer::AddMidiEvent_ChangeProgram(int32_t ACh, uint8_t AVoice, float AAtTime)
{
    if (ACh == 9 || ACh < 0 || ACh > 15)
        return;
    MidiFileAppendChannelEvent(TrackEventList, uint8_t(0xC0 + ACh), metMIDI | metPROGRAM, AVoice, -1, 0, AAtTime, 0);
}

void TMidiBuffer::AddMidiEvent_NoteOff(int32_t ACh, uint8_t ANote, float AAtTime)
{
    if (ACh < 0 || ACh > 15)
        return;
    MidiFileAppendChannelEvent(TrackEventList, uint8_t(0x80 + ACh), metMIDI | metNOTEOFF, ANote, -1, 64, AAtTime, 0);
}

void TMidiBuffer::AddMidiEvent_NoteOn(int32_t ACh, uint8_t ANote, int32_t APlayingNoteOfBasicBufferIndex,
                                      uint8_t AVelocity, float AAtTime, int32_t ADashNumber)
{
    if (ACh < 0 || ACh > 15)
        return;
    MidiFileAppendChannelEvent(TrackEventList, uint8_t(0x90 + ACh), metMIDI | metNOTEON, ANote,
                               APlayingNoteOfBasicBufferIndex, AVelocity, AAtTime, ADashNumber);
}

// ---------------------------------------------------------------------------------
// Quarter notes to milliseconds

void TMidiBuffer::RebuildTempoChangeTable()
{
    const auto &meta = TrackEventList.MetaEvent;
    if (meta.size() == FTempoTableMetaCount && meta.data() == FTempoTableMetaData)
        return;
    // Events only added since the last build, tempos among them no earlier than the
    // table's last: the table grows at its end, so a song of many tempo changes is not
    // sorted again for each one.
    if (FTempoTableMetaCount != size_t(-1) && meta.size() > FTempoTableMetaCount) {
        bool appendable = true;
        float lastTime = TempoChangeTable.empty() ? 0.0f : TempoChangeTable.back().Time;
        for (size_t i = FTempoTableMetaCount; i < meta.size() && appendable; ++i)
            if (MidiFileIsTempoEvent(meta[i])) {
                appendable = meta[i].time >= lastTime;
                lastTime = meta[i].time;
            }
        if (appendable) {
            for (size_t i = FTempoTableMetaCount; i < meta.size(); ++i) {
                if (!MidiFileIsTempoEvent(meta[i]))
                    continue;
                const float prevTempo = TempoChangeTable.empty() ? 120.0f : TempoChangeTable.back().Tempo;
                const float prevTime = TempoChangeTable.empty() ? 0.0f : TempoChangeTable.back().Time;
                const double prevUnits = TempoChangeTable.empty() ? 0.0 : FTempoTableUnits;
                FTempoTableUnits = prevUnits + (double(prevTempo) * 480.0 / 60000.0) * double(meta[i].time - prevTime);
                TempoChangeTable.push_back(
                    {int32_t(MidiFile_Round(FTempoTableUnits)), meta[i].time, GetTempoFromTempoEvent(meta[i])});
            }
            FTempoTableMetaCount = meta.size();
            FTempoTableMetaData = meta.data();
            return;
        }
    }
    FTempoTableMetaCount = meta.size();
    FTempoTableMetaData = meta.data();
    // The tempo events in time order: a closing ritardando adds its tempo changes after
    // items that lie later in the song.
    std::vector<const TMidiEventType *> tempos;
    for (const TMidiEventType &e : TrackEventList.MetaEvent)
        if (MidiFileIsTempoEvent(e))
            tempos.push_back(&e);
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TMidiEventType *a, const TMidiEventType *b) { return a->time < b->time; });
    TempoChangeTable.clear();
    double units = 0.0;
    float prevTempo = 120.0f;
    float prevTime = 0.0f;
    for (const TMidiEventType *e : tempos) {
        units += (double(prevTempo) * 480.0 / 60000.0) * double(e->time - prevTime);
        const float tempo = GetTempoFromTempoEvent(*e);
        // Every tempo event has its entry: a long song sets its tempo thousands of times
        // (each mark, each pass of a repeat), and a change after a capped table's last
        // entry would be timed at that entry's tempo.
        TempoChangeTable.push_back({int32_t(MidiFile_Round(units)), e->time, tempo});
        FTempoTableUnits = units;
        prevTempo = tempo;
        prevTime = e->time;
    }
}

float TMidiBuffer::ConvertAtTime_4th_To_ms(float AAtTime_4th)
{
    // The table's own test, made here first: a build converts every event's times and the
    // table has mostly not changed since the last.
    if (TrackEventList.MetaEvent.size() != FTempoTableMetaCount ||
        TrackEventList.MetaEvent.data() != FTempoTableMetaData)
        RebuildTempoChangeTable();
    const int32_t u = int32_t(MidiFile_Round(480.0 * double(AAtTime_4th)));
    // The last entry whose units are at most u (the table is in time order, so its units
    // only grow); a build converts its times mostly in order.
    const size_t k = KvSorted_UpperBoundFrom(TempoChangeTable, u, FTempoLookupHint,
                                             [](const TTempoChangeTableItem &AItem) { return AItem.Units; });
    const TTempoChangeTableItem *found = k == 0 ? nullptr : &TempoChangeTable[k - 1];
    if (found && found->Units < 0)
        found = nullptr;
    if (!found)
        return float(60000.0 / 120.0 / 480.0 * u);
    return float(60000.0 / double(found->Tempo) / 480.0 * double(u - found->Units) + double(found->Time));
}

int32_t TMidiBuffer::ConvertTime_ms_To_Ticks(float ATime_ms)
{
    // The table's own test, made here first: a build converts every event's times and the
    // table has mostly not changed since the last.
    if (TrackEventList.MetaEvent.size() != FTempoTableMetaCount ||
        TrackEventList.MetaEvent.data() != FTempoTableMetaData)
        RebuildTempoChangeTable();
    double units = 0.0;
    double tempo = 120.0;
    double from = 0.0;
    // The last entry at or before the time: the table is in time order, and the writer asks
    // for each list's events in turn.
    const size_t k = KvSorted_UpperBoundFrom(TempoChangeTable, ATime_ms, FTicksLookupHint,
                                             [](const TTempoChangeTableItem &AItem) { return AItem.Time; });
    if (k != 0) {
        const TTempoChangeTableItem &item = TempoChangeTable[k - 1];
        units = double(item.Units);
        tempo = double(item.Tempo);
        from = double(item.Time);
    }
    return int32_t(MidiFile_Round(units + tempo * 480.0 / 60000.0 * (double(ATime_ms) - from)));
}

void TMidiBuffer::AddNote(int32_t ACh, int32_t ANote, int32_t APlayingNoteOfBasicBufferIndex, uint8_t AVelocity,
                          float ADuration_4th, float AAtTime_4th, int32_t ADashNumber)
{
    // A transposed note beyond the MIDI range has no key to sound; its low byte would
    // sound some other note.
    if (ANote < 0 || ANote > 127 || ACh < 0 || ACh > 15)
        return;
    const float on = ConvertAtTime_4th_To_ms(AAtTime_4th);
    const float end = ConvertAtTime_4th_To_ms(AAtTime_4th + ADuration_4th);
    if (!(end > on))
        return;
    AddMidiEvent_NoteOn(ACh, uint8_t(ANote), APlayingNoteOfBasicBufferIndex, AVelocity, on, ADashNumber);
    // The note ends 5 ms early so that a repeated note is heard again; a short note keeps
    // 20 ms where it can, and always ends by its own end, so it never sounds on.
    float off = end - 5.0f;
    if (off - on < 20.0f)
        off = std::min(on + 20.0f, end);
    AddMidiEvent_NoteOff(ACh, uint8_t(ANote), off);
}

void TMidiBuffer::AddNotes(int32_t ACh, const std::vector<int32_t> &ANotes, int32_t APlayingNoteOfBasicBufferIndex,
                           uint8_t AVelocity, float ADuration_4th, float AAtTime_4th, int32_t ADashNumber)
{
    for (int32_t note : ANotes)
        AddNote(ACh, note, APlayingNoteOfBasicBufferIndex, AVelocity, ADuration_4th, AAtTime_4th, ADashNumber);
}

void TMidiBuffer::AddProgram(int32_t ACh, int32_t AProgram, float AAtTime_4th)
{
    if (AProgram < 0 || AProgram >= 128 || ACh < 0 || ACh >= 16)
        return;
    AddMidiEvent_ChangeProgram(ACh, uint8_t(AProgram), ConvertAtTime_4th_To_ms(AAtTime_4th));
}

void TMidiBuffer::AddTact(const TTact &ATact, float AAtTime_4th)
{
    AddMetaEvent_ChangeTact(ATact, ConvertAtTime_4th_To_ms(AAtTime_4th));
}

void TMidiBuffer::AddTempo(float ATempo, float AAtTime_4th)
{
    AddMetaEvent_ChangeTempo(ATempo, ConvertAtTime_4th_To_ms(AAtTime_4th));
}

void TMidiBuffer::AddTranspose(int32_t ATranspose, float AAtTime_4th)
{
    AddMetaEvent_ChangeTranspose(ATranspose, ConvertAtTime_4th_To_ms(AAtTime_4th));
}

// ---------------------------------------------------------------------------------
// Meta data

void TMidiBuffer::GetTempoDataFromTempo(std::array<uint8_t, 3> &AData, float ATempo)
{
    const double us = ATempo > 0.0f ? std::round(60000000.0 / double(ATempo)) : double(0xFFFFFF);
    const uint32_t v = uint32_t(std::clamp(us, 1.0, double(0xFFFFFF)));
    AData = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

float TMidiBuffer::GetTempoFromTempoData(const std::array<uint8_t, 3> &AData)
{
    const uint32_t v = (uint32_t(AData[0]) << 16) | (uint32_t(AData[1]) << 8) | AData[2];
    return v == 0 ? 120.0f : float(60000000.0 / double(v));
}

float TMidiBuffer::GetTempoFromTempoEvent(const TMidiEventType &AEvent)
{
    return GetTempoFromTempoData(AEvent.Data);
}

void TMidiBuffer::GetTactFromTactEvent(const TMidiEventType &AEvent, TTact &ATact)
{
    ATact.Initialize(AEvent.Data[0], AEvent.Data[1]);
}

int32_t TMidiBuffer::GetKeyFromKeyEvent(const TMidiEventType &AEvent)
{
    return int8_t(AEvent.Data[0]);
}

int32_t TMidiBuffer::SharpsOfTranspose(int32_t ATranspose)
{
    static constexpr int32_t table[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    return table[((ATranspose + 24) % 12 + 12) % 12];
}

int32_t TMidiBuffer::TransposeOfSharps(int32_t ASharps)
{
    static constexpr int32_t table[15] = {-1, 6, 1, 8, 3, -2, 5, 0, 7, 2, -3, 4, -1, 6, 1};
    if (ASharps < -7 || ASharps > 7)
        return 0;
    return table[ASharps + 7];
}

// ---------------------------------------------------------------------------------
// Update

void TMidiBuffer::MergeSameEvent_OneChannel(int32_t ACh)
{
    if (ACh < 0 || ACh > 15)
        return;
    std::vector<TMidiEventType> &list = TrackEventList.ChannelEvent[size_t(ACh)];
    if (list.empty())
        return;
    const float lastTime = list.back().time;
    const float firstNoteTime = ChannelFirstNoteTime[size_t(ACh)];
    std::array<int32_t, 16> noteSlots;
    noteSlots.fill(-1);
    std::array<int32_t, 128> lastController;
    lastController.fill(-1);
    int32_t lastProgram = -1;
    // One pass: an event is judged, then kept by moving it up to the kept ones. The look
    // ahead reads events after it, which no move has reached yet.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const TMidiEventType &e = list[i];
        bool drop = false;
        if (!e.IsChannelEvent()) {
            // meta and system events stay
        } else if (e.IsNoteOff()) {
            auto it = std::find(noteSlots.begin(), noteSlots.end(), int32_t(e.Data[1]));
            if (it != noteSlots.end())
                *it = -1;
            else
                drop = true;
        } else if (e.IsNoteOn()) {
            auto it = std::find(noteSlots.begin(), noteSlots.end(), -1);
            if (it != noteSlots.end())
                *it = e.Data[1];
        } else if (e.EventType & metCONTROLLER) {
            const uint8_t number = e.Data[1] & 0x7F;
            bool laterWins = false;
            if (e.time <= firstNoteTime)
                for (size_t j = i + 1; j < list.size() && list[j].time <= firstNoteTime; ++j)
                    if ((list[j].EventType & metCONTROLLER) && (list[j].Data[1] & 0x7F) == number) {
                        laterWins = true;
                        break;
                    }
            if (laterWins || lastController[number] == e.Data[2])
                drop = true;
            else
                lastController[number] = e.Data[2];
        } else if (e.EventType & metPROGRAM) {
            bool followed = false;
            for (size_t j = i + 1; j < list.size() && !list[j].IsNoteOn(); ++j)
                if (list[j].EventType & metPROGRAM) {
                    followed = true;
                    break;
                }
            if (followed || lastProgram == e.Data[1])
                drop = true;
            else
                lastProgram = e.Data[1];
        }
        if (!drop) {
            if (kept != i)
                list[kept] = list[i];
            ++kept;
        }
    }
    list.resize(kept);
    for (int32_t note : noteSlots)
        if (note >= 0) {
            TMidiEventType off;
            off.time = lastTime;
            off.EventType = metMIDI | metNOTEOFF;
            off.Data = {uint8_t(0x80 + ACh), uint8_t(note), 64};
            list.push_back(off);
        }
}

void TMidiBuffer::AdustEvenTimeToZeroBeforeFirstNote_OneChannel(int32_t ACh)
{
    if (ACh < 0 || ACh > 15)
        return;
    std::vector<TMidiEventType> &list = TrackEventList.ChannelEvent[size_t(ACh)];
    const auto firstOn = std::find_if(list.begin(), list.end(), [](const TMidiEventType &e) { return e.IsNoteOn(); });
    const bool hasNote = firstOn != list.end();
    for (auto it = list.begin(); it != firstOn; ++it)
        if (hasNote || it->time < 100.0f)
            it->time = 0.0f;
}

void TMidiBuffer::Update()
{
    // Sorting and merging move and drop events: the tempo table is built afresh.
    FTempoTableMetaCount = size_t(-1);
    std::stable_sort(TrackEventList.SysexEvent.begin(), TrackEventList.SysexEvent.end(),
                     [](const TSysexEventType &a, const TSysexEventType &b) { return a.time < b.time; });
    MidiFileSortEvents(TrackEventList.MetaEvent);

    // A channel's list goes through every step (sort, merge, the times before its first
    // note, the counts and names) before the next list: each step reads that channel's list
    // only, and a long song's lists together are larger than the cache, which would read
    // every list from memory once for each step taken over all of them.
    FFirstNoteTime = -1.0f;
    FFullEmpty = true;
    FTotalTime = 0.0f;
    for (size_t ch = 0; ch < 16; ++ch) {
        auto &list = TrackEventList.ChannelEvent[ch];
        MidiFileSortEvents(list);
        const auto it = std::find_if(list.begin(), list.end(), [](const TMidiEventType &e) { return e.IsNoteOn(); });
        ChannelFirstNoteTime[ch] = it == list.end() ? -1.0f : it->time;
        FFirstNoteTime = std::max(FFirstNoteTime, ChannelFirstNoteTime[ch]);
        MergeSameEvent_OneChannel(int32_t(ch));
        AdustEvenTimeToZeroBeforeFirstNote_OneChannel(int32_t(ch));
        int32_t noteOns = 0;
        QStringList names;
        for (const TMidiEventType &e : list) {
            if (e.IsNoteOn())
                ++noteOns;
            if (ch != 9 && (e.EventType & metPROGRAM))
                names << GM_GetVoiceName(e.Data[1], false);
        }
        FChannelInstrumentName[ch] = ch == 9 ? QStringLiteral("Percuss") : names.join(QStringLiteral(" + "));
        FChannelNoteOnEventCount[ch] = noteOns;
        FChannelEmpty[ch] = noteOns == 0;
        FFullEmpty = FFullEmpty && FChannelEmpty[ch];
        FChannelTime[ch] = list.empty() ? 0.0f : list.back().time;
        FTotalTime = std::max(FTotalTime, FChannelTime[ch]);
    }
    RebuildTempoChangeTable();
    FTotalMeasure = GetMeasureAtTime(FTotalTime);

    std::array<int32_t, 16> counts = FChannelNoteOnEventCount;
    for (int32_t i = 0; i < 16; ++i)
        FChannelNoForSortNoteOnEventCount[size_t(i)] = i;
    for (size_t i = 0; i < 15; ++i)
        for (size_t j = i + 1; j < 16; ++j)
            if (counts[j] < counts[i]) {
                std::swap(counts[i], counts[j]);
                std::swap(FChannelNoForSortNoteOnEventCount[i], FChannelNoForSortNoteOnEventCount[j]);
            }

    FInitTranspose = 0;
    FInitTempo = 120.0f;
    FInitTact.SetToDefault();
    for (const TMidiEventType &e : TrackEventList.MetaEvent) {
        if (FFirstNoteTime >= 0.0f && e.time > FFirstNoteTime)
            break;
        if (e.EventType & metKEY)
            FInitTranspose = TransposeOfSharps(GetKeyFromKeyEvent(e));
        else if (e.EventType & metTEMPO)
            FInitTempo = GetTempoFromTempoEvent(e);
        else if (e.EventType & metTACT)
            GetTactFromTactEvent(e, FInitTact);
    }
}

// ---------------------------------------------------------------------------------
// Queries

float TMidiBuffer::GetMeasureAtTime(float AATime) const
{
    TTact tact;
    float tempo = 120.0f;
    float lastTime = 0.0f;
    float sum = 0.0f;
    for (const TMidiEventType &e : TrackEventList.MetaEvent) {
        if (e.time > AATime || !(e.EventType & (metTEMPO | metTACT)))
            continue;
        sum += GetMeasuresPerMsFromTempoAndTact(tact, tempo) * (e.time - lastTime);
        if (e.EventType & metTEMPO)
            tempo = GetTempoFromTempoEvent(e);
        else
            GetTactFromTactEvent(e, tact);
        lastTime = e.time;
    }
    return sum + GetMeasuresPerMsFromTempoAndTact(tact, tempo) * (AATime - lastTime);
}

void TMidiBuffer::GetTempoAndTactAndKeyInfoAtTime(TTempoAndTactAndKeyInfo &AInfo, float AATime) const
{
    AInfo.SetToDefault();
    for (const TMidiEventType &e : TrackEventList.MetaEvent) {
        if (e.time > AATime)
            continue;
        if (e.EventType & metTEMPO)
            AInfo.Tempo = GetTempoFromTempoEvent(e);
        else if (e.EventType & metTACT)
            GetTactFromTactEvent(e, AInfo.Tact);
        else if (e.EventType & metKEY)
            AInfo.Key = GetKeyFromKeyEvent(e);
    }
}

void TMidiBuffer::GetUsefulChannelStatusAtTime_AllChannel(TUsefulChannelStatus_AllChannel &AStatus,
                                                          float AATime) const
{
    for (size_t ch = 0; ch < 16; ++ch) {
        TUsefulChannelStatus &s = AStatus[ch];
        s = {};
        for (const TMidiEventType &e : TrackEventList.ChannelEvent[ch]) {
            if (e.time > AATime)
                continue;
            if (e.EventType & metCONTROLLER) {
                const uint8_t v = e.Data[2];
                switch (e.Data[1]) {
                case 0: s.Patch[0] = v; break;
                case 32: s.Patch[1] = v; break;
                case 1: s.Modulation = v; break;
                case 7: s.MainVolume = v; break;
                case 10: s.Pan = int8_t(int32_t(v) - 64); break;
                case 11: s.Expression = v; break;
                case 64: s.Sustain = v > 63; break;
                case 91: s.Reverb = v; break;
                case 93: s.Chorus = v; break;
                default: break;
                }
            } else if (e.EventType & metPROGRAM) {
                s.Patch[2] = e.Data[1];
            } else if (e.EventType & metPITCHWHEEL) {
                s.PitchWheel = int32_t(e.Data[2]) * 128 + e.Data[1] - 8192;
            }
        }
    }
}

void TMidiBuffer::GetEventIndexAtTime(TEventIndexAtTime &AIndex, float AATime) const
{
    const auto lastAtOrBefore = [AATime](const auto &AList) {
        int32_t index = 0;
        for (size_t i = 0; i < AList.size(); ++i)
            if (AList[i].time <= AATime)
                index = int32_t(i);
        return index;
    };
    for (size_t ch = 0; ch < 16; ++ch)
        AIndex.ChannelEventIndex[ch] = lastAtOrBefore(TrackEventList.ChannelEvent[ch]);
    AIndex.MetaEventIndex = lastAtOrBefore(TrackEventList.MetaEvent);
    AIndex.SysexEventIndex = lastAtOrBefore(TrackEventList.SysexEvent);
}

// ---------------------------------------------------------------------------------
// Player

TMidiPlay::~TMidiPlay()
{
    if (FPlayOn && Metronome())
        Metronome()->DeleteNotify(PlayTimerNotifyName);
}

void TMidiPlay::ResetPositions()
{
    FChannelPosition.fill(0);
    FMetaPosition = 0;
    FSysexPosition = 0;
    FCurrTimeEscapedWhenPlayOn_Single = 0.0f;
    FCurrMeasureEscapedWhenPlayOn_Single = 0.0f;
}

void TMidiPlay::SetPlayOn(bool AValue)
{
    if (!MidiBuffer || AValue == FPlayOn || MidiBuffer->FullEmpty())
        return;
    TMetronome *m = Metronome().get();
    if (AValue) {
        ResetPositions();
        FPlayOn = true;
        if (m) {
            m->AddNotify_Period_Normal(PlayTimerNotifyName, mneNewTimer,
                                       [this](TMetronome *, TMetronomeNotifyFilter, float ATime, float AMeasure,
                                              const TTact &, int32_t, int32_t, bool &ADelete) {
                                           PlayTimer(ATime, AMeasure, ADelete);
                                       });
            m->SetStart(true);
        }
    } else {
        FPlayOn = false;
        if (m)
            m->DeleteNotify(PlayTimerNotifyName);
        ResetPositions();
        if (m)
            m->SetStart(false);
    }
}

void TMidiPlay::PlayTimer(float ATime, float AMeasure, bool &ADeleteThisNotify)
{
    ADeleteThisNotify = false;
    if (!FPlayOn || !MidiBuffer)
        return;
    TTrackEventListType &lists = MidiBuffer->TrackEventList;

    while (FSysexPosition < int32_t(lists.SysexEvent.size()) && ATime >= lists.SysexEvent[size_t(FSysexPosition)].time) {
        if (OnLongMsgForPlay)
            OnLongMsgForPlay(this, lists.SysexEvent[size_t(FSysexPosition)].Data);
        ++FSysexPosition;
    }

    while (FMetaPosition < int32_t(lists.MetaEvent.size()) && ATime >= lists.MetaEvent[size_t(FMetaPosition)].time) {
        const TMidiEventType e = lists.MetaEvent[size_t(FMetaPosition)];
        ++FMetaPosition;
        if (!OnEventForPlay)
            continue;
        if (e.EventType & metKEY)
            OnEventForPlay(this, etpTranspose,
                           uint8_t(int8_t(TMidiBuffer::TransposeOfSharps(TMidiBuffer::GetKeyFromKeyEvent(e)))), 0, 0,
                           -1, 0);
        else if (e.EventType & metTEMPO)
            OnEventForPlay(this, etpTempo, e.Data[0], e.Data[1], e.Data[2], -1, 0);
        else if (e.EventType & metTACT)
            OnEventForPlay(this, etpTact, e.Data[0], e.Data[1], 0, -1, 0);
    }

    bool noteOnReported = false;
    for (int32_t ch = 0; ch < 16; ++ch) {
        if (MidiBuffer->ChannelEmpty(ch))
            continue;
        const auto &list = lists.ChannelEvent[size_t(ch)];
        int32_t &pos = FChannelPosition[size_t(ch)];
        while (pos < int32_t(list.size()) && ATime >= list[size_t(pos)].time) {
            const TMidiEventType e = list[size_t(pos)];
            ++pos;
            if (!e.IsChannelEvent() || !OnEventForPlay)
                continue;
            int32_t reserved = e.Reserved;
            if (e.IsNoteOn()) {
                // Only the first note of a tick is marked in the score; the buffer keeps
                // every note's index, so a later play from another place marks them.
                if (noteOnReported && !e.IsNoteX() && !e.IsRest())
                    reserved = -2;
                noteOnReported = true;
            }
            OnEventForPlay(this, etpMidiMsg, e.Data[0], e.Data[1], e.Data[2], reserved, e.DashNumber);
            if (!FPlayOn)
                return; // the owner stopped the play from the handler
        }
    }

    FCurrTimeEscapedWhenPlayOn_Single = ATime;
    FCurrMeasureEscapedWhenPlayOn_Single = AMeasure;

    if (ATime > MidiBuffer->TotalTime()) {
        if (OnlyPlayMode && LoopOn) {
            FChannelPosition.fill(0);
            FMetaPosition = 0;
            FSysexPosition = 0;
        } else {
            ADeleteThisNotify = true;
        }
        if (OnEventForPlay)
            OnEventForPlay(this, etpEndPlay, 0, 0, 0, -1, 0);
    }
}

void TMidiPlay::GoToPosFromStart_AtTime(float AATime)
{
    TMetronome *m = Metronome().get();
    if (!FPlayOn || !m || !MidiBuffer)
        return;
    m->SuspendThread();
    if (OnEventForPlay)
        OnEventForPlay(this, etpMuteForForward, 0, 0, 0, -1, 0);
    TUsefulChannelStatus_AllChannel status;
    MidiBuffer->GetUsefulChannelStatusAtTime_AllChannel(status, AATime);
    if (OnEventForPlay)
        OnEventForPlay(&status, etpSetUsefulChannelStatusForForward, 0, 0, 0, -1, 0);
    TTempoAndTactAndKeyInfo info;
    MidiBuffer->GetTempoAndTactAndKeyInfoAtTime(info, AATime);
    if (OnEventForPlay)
        OnEventForPlay(&info, etpSetTempoAndTactAndKeyForForward, 0, 0, 0, -1, 0);
    TEventIndexAtTime index;
    MidiBuffer->GetEventIndexAtTime(index, AATime);
    FChannelPosition = index.ChannelEventIndex;
    FMetaPosition = index.MetaEventIndex;
    FSysexPosition = index.SysexEventIndex;
    m->StartFrom(info.Tact, MidiBuffer->GetMeasureAtTime(AATime), AATime, info.Tempo);
    m->ResumeThread();
}

// ---------------------------------------------------------------------------------

QString TextBeforeFirstBlank(const QString &AText)
{
    const qsizetype i = AText.indexOf(QLatin1Char(' '));
    return i < 0 ? AText : AText.left(i);
}

QString ExtractFileNameWithoutExt(const QString &APath)
{
    QString name = APath;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
