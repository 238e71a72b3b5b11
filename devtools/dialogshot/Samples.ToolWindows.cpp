// The drawing-time window and the contact window.
#include "KvDialogShot.h"

#include "tools/frmVyx4Contact.h"
#include "tools/frmVyx4ShowFineTimerResults.h"

KV_DIALOGSHOT_SAMPLE(ShowFineTimerResults, "TVyx4FormShowFineTimerResults",
                     "the drawing-time window with a short report")
{
    auto form = std::make_unique<TVyx4FormShowFineTimerResults>();
    form->Fill({QStringLiteral("[Timer 0]"), QStringLiteral("  Redraw           12.480 ms"),
                QStringLiteral("    Lines           7.910 ms"), QStringLiteral("    Attachments     3.102 ms")},
               214, 96);
    return form;
}

KV_DIALOGSHOT_SAMPLE(Contact, "TVyx4FormContact",
                     "the contact window with a home page and the other addresses not yet published")
{
    auto form = std::make_unique<TVyx4FormContact>();
    TKvProjectLinks links = KvProjectLinks();
    links[plkHomePage].Address = QStringLiteral("https://kelvora.test/");
    form->Fill(links);
    return form;
}
