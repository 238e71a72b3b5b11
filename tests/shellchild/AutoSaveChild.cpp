// The program as a child process of the autosave tests, which kill it with SIGKILL.
// Its program and runtime folders come from the environment the test gives it.
//
//   kv_test_autosave_child type DOC      the window as main makes it on DOC; the caret
//       after the first symbol, "567" typed in the score view, the 113th tick of the
//       general timer and its write awaited; prints "READY" and runs until killed.
//   kv_test_autosave_child rewrite       writes the autosave copy again and again, each a
//       large document whose every voice line and last line carry the round's number;
//       prints "WRITING" after the first write.
#include "AutoSaveChildTexts.h"

#include "app/KvApplication.h"
#include "app/KvProgram.h"
#include "controls/Vyx4.Component.ScorePanel.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "gui/KvDialogSeam.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

int AutoSaveChild_Type(TKvApplication &AApp, const QString &ADoc)
{
    std::unique_ptr<TFormVyx4Main> form = KvProgram_CreateMainWindow(AApp, {ADoc});
    QElapsedTimer waited;
    waited.start();
    while (!MainForm_FirstActivated() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!MainForm_FirstActivated())
        return 3;
    form->SetCaretPos(TrecVyx4CaretPos_Index::Create(0, true));
    form->Redraw_Fast(false);
    QTest::keyClicks(form->ScorePanel, QStringLiteral("567"));
    for (int i = 0; i < TFormVyx4Main_AutoSave::AutoSaveTicks; ++i)
        form->Lifecycle().tmrGeneralTimer();
    form->AutoSave().WaitForWrites();
    std::printf("READY\n");
    std::fflush(stdout);
    return KvProgram_Run(AApp, std::move(form));
}

int AutoSaveChild_Rewrite()
{
    const QString name = TFormVyx4Main_AutoSave::AutoSave_FileName();
    for (int round = 0;; ++round) {
        if (!TFormVyx4Main_AutoSave::WriteDocumentCopy(kvtest::AutoSaveChildText(round), name))
            return 4;
        if (round == 0) {
            std::printf("WRITING\n");
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    TKvApplication app(argc, argv);
    // Nobody answers a box or a dialog in the child.
    TQvMyUtilsWindows::SetMessageBoxHandler([](TQvMessageBoxKind, const QString &, const QString &) { return true; });
    KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    const QStringList args = QApplication::arguments();
    if (args.size() >= 3 && args[1] == QStringLiteral("type"))
        return AutoSaveChild_Type(app, args[2]);
    if (args.size() >= 2 && args[1] == QStringLiteral("rewrite"))
        return AutoSaveChild_Rewrite();
    return 2;
}
