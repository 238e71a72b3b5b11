// The key and tempo finder with a key marked, the slider moved and a tempo measured.
#include "KvDialogShot.h"

#include "platform/time/TickCount.h"
#include "tools/playback/frmCalcKeyAndTempo.h"

#include <QSlider>

KV_DIALOGSHOT_SAMPLE(PianoCalcKeyAndTempo, "TVyx4FormCalcKeyAndTempo",
                     "the key and tempo finder: slider at 5, the black key C sharp held, 120 beats a minute")
{
    auto form = std::make_unique<TVyx4FormCalcKeyAndTempo>();
    TrecVyx4FormInfo_CalcKeyAndTempo info;
    form->SetHMIFromInfo(info);
    form->trkTranspose->setValue(5);
    form->SoundKey(13);
    const bool bFake = plat::FakeClock_Installed();
    if (!bFake)
        plat::FakeClock_Install(100000);
    for (int i = 0; i < 4; ++i) {
        form->TempoTap();
        plat::FakeClock_Advance(500);
    }
    if (!bFake)
        plat::FakeClock_Remove();
    return form;
}
