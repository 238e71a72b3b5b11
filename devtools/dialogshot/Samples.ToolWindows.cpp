// The drawing-time window, the contact window and the document statistics.
#include "KvDialogShot.h"

#include "tools/windows/frmVyx4Contact.h"
#include "tools/windows/frmVyx4DocInfo.h"
#include "tools/windows/frmVyx4ShowFineTimerResults.h"

// Fills three information windows with fixed figures and addresses, so that they have content
// without a real drawing run or document. Each sample creates its form, passes the data in one
// call and returns the form unshown.
KV_DIALOGSHOT_SAMPLE(ShowFineTimerResults, "TVyx4FormShowFineTimerResults",
                     "the drawing-time window with a short report")
{
    auto form = std::make_unique<TVyx4FormShowFineTimerResults>();
    // The leading spaces carry the nesting. The two inner times add up to 11.012 ms, within the
    // 12.480 ms of the line above them.
    form->Fill({QStringLiteral("[Timer 0]"), QStringLiteral("  Redraw           12.480 ms"),
                QStringLiteral("    Lines           7.910 ms"), QStringLiteral("    Attachments     3.102 ms")},
               214, 96);
    return form;
}

KV_DIALOGSHOT_SAMPLE(Contact, "TVyx4FormContact",
                     "the contact window with a home page and the other addresses not yet published")
{
    auto form = std::make_unique<TVyx4FormContact>();
    // A copy, so the address set next stays in this sample.
    TKvProjectLinks links = KvProjectLinks();
    links[plkHomePage].Address = QStringLiteral("https://kelvora.test/");
    form->Fill(links);
    return form;
}

KV_DIALOGSHOT_SAMPLE(DocInfo, "TVyx4FormDocInfo", "the document statistics of a small song with lyrics")
{
    auto form = std::make_unique<TVyx4FormDocInfo>();
    TrecVyx4FormInfo_DocInfo info;
    TVyx4DocInfo &v = info.Value;
    v.PageCount = 1;
    v.LineCount = 4;
    v.MeasureCount = 16;
    v.System_PartCount = 1;
    v.System_LineCount = 4;
    v.System_MeasureCount = 16;
    v.BasicSymbolCount_Note = 58;
    v.BasicSymbolCount_Barline = 16;
    v.BasicSymbolCount_Meter = 1;
    v.BasicSymbolCount_Return = 3;
    // The totals are typed in, not computed: 58 + 16 + 1 + 3 = 78 here, 52 + 4 = 56 attached, and
    // 78 + 56 + 3 = 137 overall. Change a count and its totals together.
    v.SymbolCount_Basic = 78;
    v.AttachSymbolCount_Lyric = 52;
    v.AttachSymbolCount_Arc = 4;
    v.SymbolCount_Attach = 56;
    v.PageSymbolCount_TitleBlock = 3;
    v.SymbolCount_Page = 3;
    v.SymbolCount_Total = 137;
    form->SetHMIFromInfo(info);
    return form;
}
