/*
 * Collects timed note, tap and end events and turns them into numbered score text. Process builds
 * three note arrays, one from another: raw notes paired from on and off events, a single melody
 * line, and that line snapped to a grid. NoteArray_ToString writes out the snapped array, so it
 * has to come after Process. Times are carried both in milliseconds and in measures, linked by the
 * tap list or, in metronome mode, by the tempo. The conversion edits the stored events in place.
 */
#include "playback/MyUtils.MidiRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Events this long before the first tap are played before the recording really starts.
constexpr float MidiRecorder_LeadInMs = 100.0f;
// A first note later than this after the first tap gets a rest before it.
constexpr float MidiRecorder_LeadingRestMs = 200.0f;
// A note closer than this to the one before is a chord note or a grace note.
constexpr float MidiRecorder_MonoGapMs = 80.0f;
// A snapped note this short (in measures) is dropped.
constexpr float MidiRecorder_MinDuration_Measure = 0.01f;
// A line break follows every so many bar lines.
constexpr int MidiRecorder_BarsPerLine = 4;

// Round to nearest, halves to even.
float MidiRecorder_RoundEven(float AValue) { return std::nearbyint(AValue); }

// Rounds instead of truncating because products of float positions can land just under a whole
// count: 16 * 0.49999997 is 7.9999995 and must give 8, not 7.
int64_t MidiRecorder_Round32(double AValue) { return int64_t(std::nearbyint(AValue)); }

} // namespace

// Built on the first call and handed out by reference, so all callers fill and read the same
// events.
TrecMidiRecordEventBuffer &MidiRecordEventBuffer()
{
    static TrecMidiRecordEventBuffer buffer;
    return buffer;
}

// ---------------------------------------------------------------------------------
// Record and events

void TrecMidiRecordEventBuffer::SetToDefault()
{
    InitTempo = 100.0f;
    InitMeter_FenZi = 2;
    InitMeter_FenMu = 4;
    InitPatches.fill(0);
    Clear();
}

// The derived arrays go together with the events, so no text can be written from notes whose
// events are gone. Tempo, meter and modes stay.
void TrecMidiRecordEventBuffer::Clear()
{
    Events.clear();
    ManualTapItemArray.clear();
    NoteArray_Raw.clear();
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
}

// Events have to be added in time order: the conversion takes array order as time order when it
// drops the lead-in and when it looks for the end of a note.
void TrecMidiRecordEventBuffer::AddEvent(const TrecMidiRecordEvent &AEvent)
{
    TrecMidiRecordEvent e = AEvent;
    if (RecordMode == rmManualTap)
        e.AtTime_Measure = 0.0f;
    Events.push_back(e);
}

void TrecMidiRecordEventBuffer::AddEvent_ManualTap(float AAtTime_ms)
{
    TrecMidiRecordEvent e;
    e.AType = mretManualTap;
    e.AtTime_ms = AAtTime_ms;
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::AddEvent_End(float AAtTime_Measure, float AAtTime_ms)
{
    TrecMidiRecordEvent e;
    e.AType = mretEnd;
    e.AtTime_Measure = AAtTime_Measure;
    e.AtTime_ms = AAtTime_ms;
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOn(int32_t ACh, int32_t ANote, int32_t AVel, float AAtTime_Measure,
                                                float AAtTime_ms)
{
    TrecMidiRecordEvent e;
    e.AType = mretNoteOn;
    // Clamped before the narrowing cast, which would otherwise wrap: channel 16 becomes 15 here,
    // not a wrapped value, and -1 becomes 0.
    e.ch_NoteOn = uint8_t(std::clamp(ACh, 0, 15));
    e.note_NoteOn = uint8_t(std::clamp(ANote, 0, 255));
    e.vel = uint8_t(std::clamp(AVel, 0, 127));
    e.AtTime_Measure = AAtTime_Measure;
    e.AtTime_ms = AAtTime_ms;
    AddEvent(e);
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOff(int32_t ACh, int32_t ANote, float AAtTime_Measure, float AAtTime_ms)
{
    TrecMidiRecordEvent e;
    e.AType = mretNoteOff;
    // The same limits as for a note-on, so that a pair with out-of-range values still matches when
    // notes are built.
    e.ch_NoteOff = uint8_t(std::clamp(ACh, 0, 15));
    e.note_NoteOff = uint8_t(std::clamp(ANote, 0, 255));
    e.AtTime_Measure = AAtTime_Measure;
    e.AtTime_ms = AAtTime_ms;
    AddEvent(e);
}

// ---------------------------------------------------------------------------------
// Time scale

int32_t TrecMidiRecordEventBuffer::Get32thPerBeat() const
{
    // A quarter-note beat gives 32 / 4 = 8 and an eighth-note beat 4. The result 0 means there is
    // no usable meter, and callers check for it.
    return InitMeter_FenMu > 0 ? 32 / InitMeter_FenMu : 0;
}

// Multiplies before dividing: 2/4 gives 2 * 32 / 4 = 16 and 6/8 gives 24.
int32_t TrecMidiRecordEventBuffer::Get32thPerMeasure() const
{
    return InitMeter_FenMu > 0 ? InitMeter_FenZi * 32 / InitMeter_FenMu : 0;
}

// Finds the last tap at or before the time and goes on from it at that tap's rate; times after the
// last tap continue at its rate. With taps at 0, 500 and 1100 ms on measures 0, 0.5 and 1, the
// rates are 1000 and 1200 ms, so 800 ms becomes 300 / 1200 + 0.5 = 0.75.
float TrecMidiRecordEventBuffer::MsToMeasure(float AMs) const
{
    if (RecordMode == rmMetronome) {
        const float rate = GetMsPerMeasureAtMeasure(0.0f);
        return rate > 0.0f ? AMs / rate : 0.0f;
    }
    const std::vector<TManualTapItem> &taps = ManualTapItemArray;
    if (taps.empty() || AMs < taps.front().AtTime_ms)
        return 0.0f;
    size_t i = 0;
    while (i + 1 < taps.size() && AMs >= taps[i + 1].AtTime_ms)
        ++i;
    const TManualTapItem &item = taps[i];
    // Two taps at the same millisecond give a rate of 0; the tap's own position is returned
    // instead of dividing by it.
    if (item.MsPerMeasure_WithinTap <= 0.0f)
        return item.AtTime_Measure;
    return (AMs - item.AtTime_ms) / item.MsPerMeasure_WithinTap + item.AtTime_Measure;
}

// The inverse of MsToMeasure over the same tap spans: with the taps of the example there, measure
// 0.75 gives 0.25 * 1200 + 500 = 800 ms. Negative positions give 0.
float TrecMidiRecordEventBuffer::MeasureToMs(float AMeasure) const
{
    if (AMeasure < 0.0f)
        return 0.0f;
    if (RecordMode == rmMetronome)
        return AMeasure * GetMsPerMeasureAtMeasure(0.0f);
    const std::vector<TManualTapItem> &taps = ManualTapItemArray;
    if (taps.empty())
        return 0.0f;
    size_t i = 0;
    while (i + 1 < taps.size() && AMeasure >= taps[i + 1].AtTime_Measure)
        ++i;
    const TManualTapItem &item = taps[i];
    return (AMeasure - item.AtTime_Measure) * item.MsPerMeasure_WithinTap + item.AtTime_ms;
}

float TrecMidiRecordEventBuffer::GetMsPerMeasureAtMeasure(float AMeasure) const
{
    // The metronome rate is the same everywhere, so the position is ignored: 2 beats at tempo 100
    // last 2 * 60000 / 100 = 1200 ms.
    if (RecordMode == rmMetronome)
        return InitTempo > 0.0f ? float(InitMeter_FenZi) * 60000.0f / InitTempo : 0.0f;
    const std::vector<TManualTapItem> &taps = ManualTapItemArray;
    if (taps.empty())
        return 0.0f;
    if (AMeasure <= taps.front().AtTime_Measure)
        return taps.front().MsPerMeasure_WithinTap;
    if (AMeasure >= taps.back().AtTime_Measure)
        return taps.back().MsPerMeasure_WithinTap;
    // The first tap beyond the position closes the span that holds it, so the rate is the one
    // stored in the tap before.
    for (size_t i = 1; i < taps.size(); ++i)
        if (taps[i].AtTime_Measure > AMeasure)
            return taps[i - 1].MsPerMeasure_WithinTap;
    return taps.back().MsPerMeasure_WithinTap;
}

// ---------------------------------------------------------------------------------
// Events into notes

void TrecMidiRecordEventBuffer::NoteArray_AddItem(std::vector<TrecMidiNoteBufferItem> &AArray,
                                                  const TrecMidiNoteBufferItem &AItem) const
{
    AArray.push_back(AItem);
}

// Drops what came before the lead-in, moves the times to the first tap, stretches the last note to
// the end, builds the tap scale and only then pairs note-ons with note-offs. The order matters,
// since each step reads times changed by the earlier ones. NoteArray_Raw stays empty when there
// are fewer than three notes or, outside metronome mode, fewer than three taps.
void TrecMidiRecordEventBuffer::ConvertToMidiNoteBuffer()
{
    NoteArray_Raw.clear();
    if (Events.empty())
        return;
    int32_t noteOns = 0;
    int32_t taps = 0;
    int32_t firstTap = -1;
    for (size_t i = 0; i < Events.size(); ++i) {
        if (Events[i].AType == mretNoteOn)
            ++noteOns;
        else if (Events[i].AType == mretManualTap) {
            if (firstTap < 0)
                firstTap = int32_t(i);
            ++taps;
        }
    }
    if (RecordMode != rmMetronome && taps < 3)
        return;

    // What was played before the first tap does not belong to the recording; a note
    // just before it was meant to start with it.
    const float firstTapMs = firstTap >= 0 ? Events[size_t(firstTap)].AtTime_ms : 0.0f;
    // With the first tap at 1000 ms, events before 900 ms are discarded and a note at 950 ms is
    // kept. The loop stops at the first event inside the lead-in.
    if (firstTap >= 0) {
        for (TrecMidiRecordEvent &e : Events) {
            if (e.AtTime_ms >= firstTapMs - MidiRecorder_LeadInMs)
                break;
            if (e.AType == mretNoteOn)
                --noteOns;
            // Marked invalid and left in the list. A later note-off of a discarded note does no
            // harm, because pairing starts from the note-ons.
            e.AType = mretInvalid;
        }
    }
    // Checked after the lead-in is cut, so that discarded notes do not count towards the three.
    if (noteOns < 3)
        return;

    // The first tap becomes time 0, and a note played up to 100 ms early is pulled onto it by the
    // lower bound.
    if (RecordMode == rmManualTap)
        for (TrecMidiRecordEvent &e : Events)
            e.AtTime_ms = std::max(e.AtTime_ms - firstTapMs, 0.0f);

    // The last note lasts to the end of the recording.
    int32_t end = -1;
    for (int32_t i = int32_t(Events.size()) - 1; i >= 0 && end < 0; --i)
        if (Events[size_t(i)].AType == mretEnd)
            end = i;
    if (end >= 0) {
        // Only the last note-off of channel 0 is moved, the channel the melody line is taken from.
        for (int32_t i = end - 1; i >= 0; --i) {
            TrecMidiRecordEvent &e = Events[size_t(i)];
            if (e.AType == mretNoteOff && e.ch_NoteOff == 0) {
                e.AtTime_ms = Events[size_t(end)].AtTime_ms;
                // Needed in metronome mode, where measures are kept as recorded; in manual-tap
                // mode they are computed again below.
                e.AtTime_Measure = Events[size_t(end)].AtTime_Measure;
                break;
            }
        }
    }

    if (RecordMode == rmManualTap) {
        ManualTapItemArray.clear();
        // The number of taps in a measure: 2 in 2/4, or 4 with half-beat taps, which puts the
        // third tap at 2 / 4 = 0.5. The lower bound of 1 keeps the divisor from being 0.
        const float beatsPerMeasure = float(std::max(InitMeter_FenZi, 1)) * (bHalfBeatPerTap ? 2.0f : 1.0f);
        for (const TrecMidiRecordEvent &e : Events) {
            // The end event counts as one more tap, so the span from the last tap to it gets a
            // rate of its own.
            if (e.AType != mretManualTap && e.AType != mretEnd)
                continue;
            TManualTapItem item;
            item.AtTime_ms = e.AtTime_ms;
            item.AtTime_Measure = float(ManualTapItemArray.size()) / beatsPerMeasure;
            // A span's rate is known only once the next tap is reached: 500 ms over half a measure
            // is 1000 ms per measure. The new item takes the same rate for now, which leaves the
            // last one with a usable value.
            if (!ManualTapItemArray.empty()) {
                TManualTapItem &before = ManualTapItemArray.back();
                before.MsPerMeasure_WithinTap =
                    (item.AtTime_ms - before.AtTime_ms) / (item.AtTime_Measure - before.AtTime_Measure);
                item.MsPerMeasure_WithinTap = before.MsPerMeasure_WithinTap;
            }
            ManualTapItemArray.push_back(item);
        }
        // Done after the whole tap list is built, because the rate of a span depends on the tap
        // that follows it.
        for (TrecMidiRecordEvent &e : Events)
            e.AtTime_Measure = MsToMeasure(e.AtTime_ms);
    }

    bool bFirstOnChannel0 = true;
    for (size_t i = 0; i < Events.size(); ++i) {
        const TrecMidiRecordEvent &on = Events[i];
        if (on.AType != mretNoteOn)
            continue;
        if (on.ch_NoteOn == 0 && bFirstOnChannel0) {
            bFirstOnChannel0 = false;
            // The rest runs from time 0 to the note. Its default note index 0 and channel 0 carry
            // it through the later passes like a note of the melody.
            if (on.AtTime_ms > MidiRecorder_LeadingRestMs) {
                TrecMidiNoteBufferItem rest;
                rest.SetToDefault();
                rest.Duration_ms = on.AtTime_ms;
                rest.Duration_Measure = on.AtTime_Measure;
                NoteArray_AddItem_Raw(rest);
            }
        }
        TrecMidiNoteBufferItem note;
        note.SetToDefault();
        note.AtTime_ms = on.AtTime_ms;
        note.AtTime_Measure = on.AtTime_Measure;
        note.ch = on.ch_NoteOn;
        note.NoteIndex = on.note_NoteOn;
        note.Vel = on.vel;
        // The first matching note-off or the end event, whichever comes first, closes the note.
        // With neither, the duration stays 0.
        for (size_t j = i + 1; j < Events.size(); ++j) {
            const TrecMidiRecordEvent &off = Events[j];
            if (off.AType == mretEnd ||
                (off.AType == mretNoteOff && off.ch_NoteOff == on.ch_NoteOn && off.note_NoteOff == on.note_NoteOn)) {
                note.Duration_ms = off.AtTime_ms - on.AtTime_ms;
                note.Duration_Measure = off.AtTime_Measure - on.AtTime_Measure;
                break;
            }
        }
        NoteArray_AddItem_Raw(note);
    }
}

// Reduces chords and other channels to one line by keeping a note and skipping ahead to the next
// one that qualifies. The gap is measured from the kept note: of notes at 0, 70 and 140 ms, the
// second is dropped and the third stays, with the first lasting 140 ms.
void TrecMidiRecordEventBuffer::NoteArray_Mono()
{
    NoteArray_Monoed.clear();
    if (NoteArray_Raw.empty())
        return;
    size_t current = 0;
    while (true) {
        TrecMidiNoteBufferItem note = NoteArray_Raw[current];
        size_t next = current + 1;
        while (next < NoteArray_Raw.size() &&
               (NoteArray_Raw[next].ch != 0 ||
                NoteArray_Raw[next].AtTime_ms < note.AtTime_ms + MidiRecorder_MonoGapMs))
            ++next;
        // The last note has no successor to set its length, so it keeps the one from its note-off.
        if (next >= NoteArray_Raw.size()) {
            NoteArray_AddItem(NoteArray_Monoed, note);
            return;
        }
        // Legato: the note lasts until the next one of the line starts.
        note.Duration_ms = NoteArray_Raw[next].AtTime_ms - note.AtTime_ms;
        // Set along with the milliseconds, since the snapping works from measures.
        note.Duration_Measure = NoteArray_Raw[next].AtTime_Measure - note.AtTime_Measure;
        NoteArray_AddItem(NoteArray_Monoed, note);
        current = next;
    }
}

// In automatic mode the grid gets coarser as the playing gets faster, judged by how long a 32nd
// lasts at this position. In 2/4, 1200 ms per measure makes 1200 / 16 = 75 ms and picks 2, while
// 1000 ms makes 62.5 ms and picks 4.
int32_t TrecMidiRecordEventBuffer::NoteArray_AutoCalcQuantifyResolution_32th(float AMeasure) const
{
    switch (ResolutionMode) {
    case rm8th: return 4;
    case rm16th: return 2;
    case rm32th: return 1;
    default: break;
    }
    const int32_t perMeasure = Get32thPerMeasure();
    if (perMeasure <= 0)
        return 1;
    const float ms32 = GetMsPerMeasureAtMeasure(AMeasure) / float(perMeasure);
    if (ms32 < 75.0f)
        return 4;
    if (ms32 < 150.0f)
        return 2;
    return 1;
}

// A step of 2 in 2/4 is 2 / 16 = 0.125 measure. The result 0 tells the caller that no grid exists.
float TrecMidiRecordEventBuffer::NoteArray_GetResolution_Measure(float AMeasure) const
{
    const int32_t perMeasure = Get32thPerMeasure();
    return perMeasure > 0 ? float(NoteArray_AutoCalcQuantifyResolution_32th(AMeasure)) / float(perMeasure) : 0.0f;
}

void TrecMidiRecordEventBuffer::NoteArray_Quantify()
{
    NoteArray_Quantified.clear();
    for (const TrecMidiNoteBufferItem &n : NoteArray_Monoed) {
        const float r = NoteArray_GetResolution_Measure(n.AtTime_Measure);
        if (r <= 0.0f)
            continue;
        const float start = r * MidiRecorder_RoundEven(n.AtTime_Measure / r);
        const float end = r * MidiRecorder_RoundEven((n.AtTime_Measure + n.Duration_Measure) / r);
        // Drops notes whose two ends fall on the same grid line.
        if (end - start <= MidiRecorder_MinDuration_Measure)
            continue;
        TrecMidiNoteBufferItem q = n;
        q.AtTime_Measure = start;
        q.Duration_Measure = end - start;
        // Recomputed from the snapped measures so that both time scales describe the same note.
        q.AtTime_ms = MeasureToMs(start);
        q.Duration_ms = MeasureToMs(end) - q.AtTime_ms;
        NoteArray_AddItem(NoteArray_Quantified, q);
    }
}

void TrecMidiRecordEventBuffer::Process()
{
    ConvertToMidiNoteBuffer();
    if (NoteArray_IsEmpty_Raw())
        return;
    NoteArray_Mono();
    NoteArray_Quantify();
}

// ---------------------------------------------------------------------------------
// Notes into text

QString MidiRecorder_NoteName(int32_t ANote)
{
    // Index 0 is the rest and is caught before the tables. Otherwise the remainder of 12 picks the
    // degree and the quotient the octave marks: 60 is "1", 61 is "#1", 72 is "1'" and 42 is
    // "#4,,".
    if (ANote == 0)
        return QStringLiteral("0");
    static const char *const degrees[12] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7"};
    static const char *const octaves[9] = {"", "", ",,,", ",,", ",", "", "'", "''", "'''"};
    QString name = QString::fromLatin1(degrees[((ANote % 12) + 12) % 12]);
    const int32_t octave = ANote / 12;
    if (octave >= 0 && octave < 9)
        name += QString::fromLatin1(octaves[octave]);
    return name;
}

QString MidiRecorder_SegmentText(const QString &AName, int32_t ALength32, bool bRest)
{
    // Keeps the index inside the pattern table, whose entry 0 is null.
    if (ALength32 < 1 || ALength32 > 32)
        return {};
    // These rests are written as one zero per quarter instead of with dashes; other lengths use
    // the table, with "0" as the name.
    if (bRest) {
        switch (ALength32) {
        case 16: return QStringLiteral("0 0");
        case 24: return QStringLiteral("0 0 0");
        case 32: return QStringLiteral("0 0 0 0");
        default: break;
        }
    }
    // The marks after each note of the segment, by length: the first column of a row is
    // the length's whole part (nothing, a dash or two) and the rest the tied tail.
    static const char *const patterns[33] = {
        nullptr,
        "N___", "N__", "N__.", "N_", "N_N___", "N_.", "N_N__N___", "N",
        "NN___", "NN__", "NN__N___", "N.", "NN_N___", "NN_N__", "NN_N__N___", "N-",
        "N-N___", "N-N__", "N-N__N___", "N-N_", "N-N_N___", "N-N_N__", "N-N_N__N___", "N--",
        "N--N___", "N--N__", "N--N__N___", "N--N_", "N--N_N___", "N--N_N__", "N--N_N__N___", "N---",
    };
    QString out;
    // Each N is replaced by the whole name, so length 20 of "#5" becomes "#5-#5_".
    for (const char *p = patterns[ALength32]; *p; ++p) {
        if (*p == 'N')
            out += AName;
        else
            out += QChar::fromLatin1(*p);
    }
    return out;
}

namespace {

// Ties every note of a held note's text to the next: "(" before each note but the last
// (before its accidental), ")" after each but the first.
QString MidiRecorder_AddTies(const QString &AText)
{
    // Where each note starts: a digit, with the "#" or "b" before it.
    std::vector<int> starts;
    // Relies on a note name holding exactly one digit, which is why the octave marks must not
    // contain digits.
    for (int i = 0; i < AText.size(); ++i) {
        if (!AText[i].isDigit())
            continue;
        const bool bAccidental = i > 0 && (AText[i - 1] == u'#' || AText[i - 1] == u'b');
        starts.push_back(bAccidental ? i - 1 : i);
    }
    const size_t n = starts.size();
    if (n < 2)
        return AText;
    std::vector<int> lasts(n);
    for (size_t k = 0; k < n; ++k) {
        // Steps back from the next note over spaces and bar lines, so the closing bracket stands
        // right behind the note: "5-  |  5_" becomes "(5-  |  5_)".
        int last = (k + 1 < n ? starts[k + 1] : int(AText.size())) - 1;
        while (last > starts[k] && (AText[last] == u' ' || AText[last] == u'(' || AText[last] == u')' ||
                                    AText[last] == u'|'))
            --last;
        lasts[k] = last;
    }
    // Brackets are counted per character and inserted in one pass, so the positions found above
    // stay valid. A note in the middle gets both, as in "(5-)".
    std::vector<int> before(size_t(AText.size()), 0), after(size_t(AText.size()), 0);
    for (size_t k = 0; k + 1 < n; ++k)
        ++before[size_t(starts[k])];
    for (size_t k = 1; k < n; ++k)
        ++after[size_t(lasts[k])];
    QString out;
    for (int i = 0; i < AText.size(); ++i) {
        out += QString(before[size_t(i)], u'(');
        out += AText[i];
        out += QString(after[size_t(i)], u')');
    }
    return out;
}

} // namespace

// Cuts the note at bar lines and, where needed, at beats, then ties the pieces. In 2/4 a "5" of
// length 12 starting at 12 has 4 left in its measure and 8 in the next, giving "(5_  |  5)" and
// two spaces.
QString MidiRecorder_NoteText(int32_t ANote, int32_t ALength32, int32_t APos32, int32_t ABeat32, int32_t AMeasure32)
{
    if (ANote < 0 || ANote > 127 || ALength32 <= 0 || ABeat32 <= 0 || AMeasure32 <= 0 || APos32 < 0 ||
        APos32 >= AMeasure32)
        return {};
    const bool bRest = ANote == 0;
    const QString name = MidiRecorder_NoteName(ANote);
    QString text;
    int64_t s = APos32;
    const int64_t end = int64_t(APos32) + ALength32;
    while (s < end) {
        const int64_t measureEnd = (s / AMeasure32 + 1) * AMeasure32;
        const int64_t r = std::min(end, measureEnd) - s;
        int64_t segment;
        // On a beat, the longest of 32, 24 or 16 that fits is taken: 28 remaining gives 24, and
        // the last 4 go to the next round.
        if (r >= 16 && s % ABeat32 == 0)
            segment = r >= 32 ? 32 : (r < 24 ? 16 : 24);
        else if ((r == 12 || r == 8) && s % 4 == 0)
            segment = r;
        else
            segment = std::min((s / ABeat32 + 1) * ABeat32, end) - s;
        const QString piece = MidiRecorder_SegmentText(name, int32_t(segment), bRest);
        if (piece.isEmpty())
            break; // no meter lets a segment outgrow the table; stop rather than loop
        text += piece;
        s += segment;
        // A note ending exactly on the bar writes the bar line itself, so the next note's text
        // begins in the new measure.
        if (s % AMeasure32 == 0)
            text += QStringLiteral("  |  ");
        else if (s % ABeat32 == 0)
            text += QStringLiteral("  ");
    }
    return bRest ? text : MidiRecorder_AddTies(text);
}

void TrecMidiRecordEventBuffer::NoteArray_ToString(QString &AText) const
{
    AText.clear();
    const int32_t perMeasure = Get32thPerMeasure();
    const int32_t perBeat = Get32thPerBeat();
    if (perMeasure <= 0 || perBeat <= 0)
        return;
    for (const TrecMidiNoteBufferItem &n : NoteArray_Quantified) {
        if (n.ch != 0)
            continue;
        // Whole 32nds from the snapped positions: a fraction taken in floats can come out
        // a hair under a bar line and push the note's start onto the next measure's first
        // 32nd, where it would be dropped and every later bar line moved.
        const int64_t start = MidiRecorder_Round32(double(perMeasure) * double(n.AtTime_Measure));
        const int64_t stop = MidiRecorder_Round32(double(perMeasure) * double(n.AtTime_Measure + n.Duration_Measure));
        // Keeps the length within the 32-bit parameter and the position in the measure from being
        // negative.
        if (start < 0 || stop - start > INT32_MAX)
            continue;
        AText += MidiRecorder_NoteText(n.NoteIndex, int32_t(stop - start), int32_t(start % perMeasure), perBeat,
                                       perMeasure);
    }
    // A line break after every fourth bar line.
    QString out;
    int bars = 0;
    for (QChar c : AText) {
        out += c;
        // The counter is raised before the test, so breaks come after bars 4, 8 and so on; the two
        // spaces behind the bar line open the next line.
        if (c == u'|' && ++bars % MidiRecorder_BarsPerLine == 0)
            out += QStringLiteral("\r\n");
    }
    AText = out;
}
