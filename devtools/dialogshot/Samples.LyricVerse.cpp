// The lyric-verse dialog changing the second verse of a score with verses: the preview
// lays the verse under the score's notes from the verse's start.
#include "KvDialogShot.h"

#include "dialogs/frmEditLyricVerse.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

KV_DIALOGSHOT_SAMPLE(EditLyricVerse, "TVyx4FormEditLyricVerse",
                     "lyric-verse dialog changing the second verse of words-verses.vyxabc, with its preview")
{
    // The dialog reads the score through the host.
    if (!KvDialogShot_HostFixture(QStringLiteral("words-verses.vyxabc")))
        return nullptr;
    TrecVyx4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.VertInfo.VerseNumber = 1;
    info.Value.VertInfo.bShowVerseNumber = true;
    info.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 0);
    info.Value.ABCText_Lyrics = QStringLiteral("hel- lo {天_[地_]，} 爱|/ 你");
    auto form = std::make_unique<TVyx4FormEditLyricVerse>();
    form->FEditType = info.EditType;
    form->SetHMIFromInfo(info);
    form->setWindowModality(Qt::NonModal);
    return form;
}
