// scoreviewshot [out.png] [scale]: pictures of the score view control as a person sees
// it, with an owner that stands in for the main window: three pages with the margin
// markers, the grid, a few blocks as the foreground, a selection and the caret. Writes
// out.png (caret shown), out-caretoff.png (the next blink) and out-highlighted.png (the
// coloured mode's gradient pages). Runs headless (offscreen) unless a platform is set.
#include "core/KvProcessState.h"
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "controls/Vyx4.Component.ScorePanel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void ScoreViewShot_Owner(TQvScorePanel *Sender, PScorePanelEventInfo AInfo)
{
    switch (AInfo->aType) {
    case spetRequestDrawForeGround: {
        // Blocks where notes would stand, on every page.
        const IGPGraphics &g = Sender->GetMemGraphics();
        for (const TGPRectF &page : Sender->PageRectArray()) {
            for (int row = 0; row < 6; ++row) {
                for (int i = 0; i < 12; ++i) {
                    const TGPRectF r(page.X + 25.0f + float(i) * 14.0f, page.Y + 40.0f + float(row) * 22.0f, 2.4f, 3.0f);
                    TQvGDIPlusDrawing::FillRect_WorldUnit(g, r, 0xFF000000u);
                }
            }
        }
        Sender->DrawPageFrameForPageMode(1);
        break;
    }
    case spetRequestSelectionRectArray:
        Sender->SelectionRectArray() = {{0, TGPRectF(38.0f, 61.0f, 40.0f, 4.0f)}};
        break;
    default:
        break;
    }
}

bool ScoreViewShot_Save(TQvScorePanel &APanel, const QString &APath)
{
    if (!APanel.grab().save(APath)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(APath));
        return false;
    }
    std::printf("%s\n", qPrintable(APath));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    KvResetProcessState();

    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("scoreview.png");
    const float scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toFloat() : 0.5f;
    const QFileInfo fi(out);
    const QString stem = fi.path() + QStringLiteral("/") + fi.completeBaseName();

    TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    aux.bShowGrid = true;
    aux.bShowPageMarginMarker = true;

    MainForm_FirstActivated() = true;
    TQvScorePanel panel(nullptr, ScoreViewShot_Owner);
    panel.resize(760, 560);
    panel.show();
    panel.SetTransformInfo_Scale(scale > 0.0f ? scale : 0.5f);
    panel.Redraw(3);

    TrecVyx4CaretPos_PtAndSize caret;
    caret.PtLT = TrecVyx4PagePos::Create(0, TGPPointF(81.0f, 59.0f));
    caret.Height = 8.0f;
    panel.SetCaretPos_PtAndSize(caret);
    panel.SetShowCaret(true);
    bool ok = ScoreViewShot_Save(panel, out);
    panel.OnCaretTimer();
    ok = ScoreViewShot_Save(panel, stem + QStringLiteral("-caretoff.png")) && ok;

    ViewStatus().bHighlightedMode = true;
    ApplicationOptions().Page.Color.HighlightedMode_SetBackGndIsGradientFill(true);
    aux.bShowGrid = false;
    panel.Redraw(0);
    ok = ScoreViewShot_Save(panel, stem + QStringLiteral("-highlighted.png")) && ok;
    return ok ? 0 : 1;
}
