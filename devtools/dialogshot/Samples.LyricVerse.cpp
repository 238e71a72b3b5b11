// The lyric-verse dialog changing the second verse of a score with verses: the preview
// lays the verse under the score's notes from the verse's start.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "dialogs/frmEditLyricVerse.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <QDir>

namespace {

// The compiled fixture, kept for the tool's run: the dialog reads it through the host.
class LyricVerseSample_Host : public KvDialogHost
{
public:
    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model.get(); }
    QObject *MessageTarget() const override { return nullptr; }
};

} // namespace

KV_DIALOGSHOT_SAMPLE(EditLyricVerse, "TVyx4FormEditLyricVerse",
                     "lyric-verse dialog changing the second verse of words-verses.vyxabc, with its preview")
{
    static LyricVerseSample_Host host;
    if (!host.Model) {
        QString text;
        if (!KvReadTextFile(QDir(KvDialogShot_FixturesDir()).filePath(QStringLiteral("words-verses.vyxabc")), text))
            return nullptr;
        DocOptions().DestGraphics_Now = plat::gp::GpGraphics::measuringOnly();
        PureNoteStyle_SetupAll();
        host.Doc = std::make_unique<TVyx4ABCBuffer>(text);
        host.Model = std::make_unique<TVyx4SimpleBuffer>(host.Doc.get());
    }
    KvSetDialogHost(&host);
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
