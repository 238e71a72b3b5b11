// The play window idle and playing (on the fake clock, no device), and the play options
// dialog with sample data.
#include "KvDialogShot.h"

#include "core/Vyx4.Basic.Common.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"
#include "tools/playback/frmEditPlayOptions.h"
#include "tools/playback/frmPlay.h"

KV_DIALOGSHOT_SAMPLE(PlayOptions, "TVyx5FormPlayOptions",
                     "the play options: strings for part 2, part 3 solo, no repeats, melody volume 90")
{
    auto form = std::make_unique<TVyx5FormPlayOptions>();
    TrecVyx5MakeBufferOptions o;
    o.SetToDefault(true);
    o.InitVoice.SetPartVoice(1, 48);
    o.PartIndexOfSolo = 2;
    o.bWithRepeat = false;
    o.VelocityForMelody = 90;
    form->SetHMIFromInfo(o);
    return form;
}

KV_DIALOGSHOT_SAMPLE(PlayWindowIdle, "TVyx4FormPlay", "the play window before a play")
{
    KvDialogShot_HostFixture(QStringLiteral("two-pages.vyxabc"));
    PlayOptions().SetToDefault(true);
    return std::make_unique<TVyx4FormPlay>();
}

KV_DIALOGSHOT_SAMPLE(PlayWindowPlaying, "TVyx4FormPlay.Playing",
                     "the play window three seconds into a play at 1.25 (fake clock, no sound)")
{
    TVyx4SimpleBuffer *model = KvDialogShot_HostFixture(QStringLiteral("two-pages.vyxabc"));
    if (!model)
        return nullptr;
    PlayOptions().SetToDefault(true);
    if (!Melody())
        Melody() = std::make_unique<TVyx4Melody>();
    plat::FakeClock_Install(1000);
    auto form = std::make_unique<TVyx4FormPlay>();
    form->SetSpeedRatio(1.25f);
    form->sbtnPlayClick();
    for (int i = 0; i < 600 && Metronome(); ++i) {
        plat::FakeClock_Advance(5);
        Metronome()->HighTimer->HandleTick();
    }
    form->Timer1Timer();
    // The clock and the player are process-wide: they go with the picture's window, before
    // the application that their timers belong to.
    QObject::connect(form.get(), &QObject::destroyed, [] {
        Metronome().reset();
        Melody().reset();
        plat::FakeClock_Remove();
    });
    return form;
}
