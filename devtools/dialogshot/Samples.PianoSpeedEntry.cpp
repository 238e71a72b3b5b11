// The speed entry after a take in 4/4, with the recognised text and its preview.
#include "KvDialogShot.h"

#include "playback/MyUtils.MidiRecorder.h"
#include "tools/playback/frmSpeedEntryByPlay.h"

#include <iterator>

KV_DIALOGSHOT_SAMPLE(PianoSpeedEntry, "TVyx4FormSpeedEntryByPlay",
                     "the speed entry after a take in 4/4: the recognised text and its preview")
{
    auto form = std::make_unique<TVyx4FormSpeedEntryByPlay>();
    TrecVyx4Info_SpeedEntryByPlay info;
    info.SetToDefault();
    form->SetHMIFromInfo(info);
    // A take: taps every 500 ms, a melody on the keypad with a note held over a bar line.
    TrecMidiRecordEventBuffer take;
    take.SetToDefault();
    take.InitMeter_FenZi = 4;
    take.InitMeter_FenMu = 4;
    struct Note
    {
        int N;
        float On, Off;
    };
    const Note notes[] = {{60, 0, 400},     {64, 500, 700},   {67, 750, 950},   {72, 1000, 1900},
                          {71, 2000, 2400}, {69, 2500, 2700}, {67, 2750, 2950}, {65, 3000, 4400},
                          {64, 4500, 4900}, {62, 5000, 5400}, {60, 5500, 7800}};
    size_t next = 0;
    for (int tap = 0; tap < 16; ++tap) {
        const float t = float(tap) * 500.0f;
        take.AddEvent_ManualTap(t);
        for (; next < std::size(notes) && notes[next].On < t + 500.0f; ++next) {
            take.AddEvent_NoteOn(0, notes[next].N, 100, 0.0f, notes[next].On);
            take.AddEvent_NoteOff(0, notes[next].N, 0.0f, notes[next].Off);
        }
    }
    take.AddEvent_End(0.0f, 8000.0f);
    take.Process();
    QString text;
    take.NoteArray_ToString(text);
    form->ShowText(text);
    return form;
}
