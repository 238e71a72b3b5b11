// What one typed note costs before it shows: the plan of the insertion, its replacements
// applied to the score text editor's control (offscreen, the score tab in front, so the
// text is not coloured), the compile of the new text, and the repaint of one screen of
// the score view at 100 % (a 1920 x 1080 view from its top-left corner): the view's own
// Redraw, answered as the main window answers it, which records the new picture and
// draws again only where it differs from the one shown.
//
// The score is the real-shape score (chord names, repeats, about a hundred attachments a
// page) and the note goes in at its very start, the worst place: every attachment after
// it is re-anchored, one replacement each. Each iteration starts from the same text (put
// back untimed).
//
//   keystroke_dense/pages:N/middle:M  the dense score (five folk tunes a page, lyrics under
//                 every note, chord names and marks: about 250 basic symbols and 130
//                 attachments a page), opening on a repeat sign with every attachment
//                 anchored after it, the note typed as the key handler types it (at the
//                 caret, the lyrics moved on, the line break checked on the new model, in
//                 plan_ms) before the first barline (M = 0: a new first measure, so every
//                 attachment is anchored anew) or inside a bar in the middle (M = 1) of the
//                 score as that first note left it (every attachment after the caret is
//                 anchored anew), the view showing the page it goes in at
//
//   apply_transpose/N  the whole dense score of N pages transposed up a tone (its plan
//                 made untimed): the plan applied to the document and the editor's control,
//                 one replacement for every note and key text; onebyone_ms as above
//
//   keystroke/N   N pages; the counters split the CPU time: plan_ms, apply_ms, compile_ms,
//                 repaint_ms, and the number of replacements the plan holds; untimed
//                 besides: repaint_full_ms, the same screen drawn whole (what a scroll or
//                 zoom costs, and what every keystroke cost before), repaint_area_pct,
//                 the share of the screen the keystroke drew again, and onebyone_ms, the
//                 plan applied to the text one replacement at a time over the whole text
//                 (the tests' reference; what the document's apply cost before it made the
//                 text in one pass)
//   apply_itemwise/N  for comparison, the same plan applied one replacement at a time
//                 through the control's own cursor, each selecting its range and
//                 inserting (what applying a plan cost before it became one edit)
#include "../tests/support/OneByOneApply.h"
#include "BenchMain.h"
#include "DenseScore.h"
#include "RealShapeScore.h"
#include "ViewScore.h"
#include "controls/MyUtils.RichEdit.h"
#include "controls/Vyx4.Component.ABCSynRichEdit.h"
#include "controls/Vyx4.Component.ScorePanel.h"
#include "core/Vyx4.Basic.Common.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <memory>

#include <ctime>
#include <string>

namespace {

constexpr int KeystrokeWidth = 1920;
constexpr int KeystrokeHeight = 1080;

// The phases are timed on the thread's own CPU clock, as the benchmark's CPU column is, so
// that a busy machine does not swell them.
struct TClock
{
    using time_point = double; // ms
    static time_point now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
};

double Ms(TClock::time_point A, TClock::time_point B) { return B - A; }

// The score view of the main window: a TQvScorePanel whose requests are answered as the
// main window answers them, on the editor's current model.
class TBenchScoreView
{
public:
    explicit TBenchScoreView(TQvABCSynRichEdit &AEdit) : FEdit(AEdit)
    {
        FPanel = std::make_unique<TQvScorePanel>(nullptr, [this](TQvScorePanel *p, PScorePanelEventInfo i) {
            Answer(p, i);
        });
        FPanel->resize(KeystrokeWidth, KeystrokeHeight);
        FPanel->show();
        QApplication::processEvents();
    }
    TQvScorePanel &Panel() { return *FPanel; }
    // What the main window does after a compile: the view laid out for the page count and
    // drawn again. The share of the paint box drawn again, in percent.
    double Redraw()
    {
        TVyx4SimpleBuffer *m = FEdit.Document()->SimpleBuffer();
        FPanel->Redraw(m ? m->GetPagesCount() : 1);
        return FPanel->LastDrawnArea() * 100.0 /
               double(std::max(1, FPanel->PaintBox->width() * FPanel->PaintBox->height()));
    }

private:
    TQvABCSynRichEdit &FEdit;
    std::unique_ptr<TQvScorePanel> FPanel;

    void Answer(TQvScorePanel *APanel, PScorePanelEventInfo AInfo)
    {
        TVyx4SimpleBuffer *m = FEdit.Document()->SimpleBuffer();
        if (!m)
            return;
        switch (AInfo->aType) {
        case spetBeforeDraw:
            m->PageRectArray_View = APanel->PageRectArray();
            m->ViewPortArea = APanel->GetWorldRect_Panel();
            m->ScoreArea = APanel->GetWorldRect_PaintBox();
            m->MemoryGraphics = APanel->GetMemGraphics();
            m->MemoryCanvas = APanel->GetMemCanvas();
            m->ScorePanel = APanel;
            break;
        case spetRequestSelectionRectArray:
            m->GetSelectionRectArray(APanel->SelectionRectArray());
            break;
        case spetRequestDrawForeGround:
            m->Draw_AllSymbols_ToDisplay_3();
            break;
        case spetRequestDrawHighlight:
            m->Highlight_Update();
            break;
        case spetRequestDrawHighlightSymbolIndicator:
            m->DrawHighlightSymbolIndicator();
            break;
        case spetRequestDrawAWCoefLockedIndicator:
            m->DrawAWCoefLockedIndicator();
            break;
        case spetRequestDrawPageBreakMarker:
            m->DrawPageBreakMarker();
            break;
        case spetRequestDrawWithinSymbolEditStatusIndicator:
            m->DrawWithinSymbolEditStatusIndicator();
            break;
        case spetRequestDrawPlayingNote:
            m->DrawPlayingNoteIndicator();
            break;
        default:
            break;
        }
    }
};

// Where the note goes in.
enum class TKeystrokePlace { Start, Middle };

// The basic index a note is typed at: the very start, or the first note at or after the
// middle of the score that follows a note of its own bar (the caret inside a bar, as
// where a user corrects a tune).
int32_t KeystrokeIndex(const TVyx4SimpleBuffer &AModel, TKeystrokePlace APlace)
{
    if (APlace == TKeystrokePlace::Start)
        return 0;
    for (int32_t i = AModel.Basic_GetCount() / 2; i < AModel.Basic_GetCount(); ++i)
        if (AModel.Basic_IsNote(i) && AModel.Basic_IsNote(i - 1))
            return i;
    return -1;
}

// What one keystroke cost, phase by phase.
struct TKeystrokePhases
{
    double Plan = 0.0, Apply = 0.0, Compile = 0.0, Repaint = 0.0, Area = 0.0;
    TVyx4ABCTextReplaceItems Items;
};

// The timed part of one keystroke: plan, apply, compile, repaint. A function of its own,
// never inlined, so that a profiler can collect it alone (callgrind's --toggle-collect=
// '*KeystrokeTimed*'), without the untimed whole repaint and the text put back. Null, or
// why the note could not go in.
[[gnu::noinline]] const char *KeystrokeTimed(TVyx4Document &doc, TQvABCSynRichEdit &edit, TBenchScoreView &view,
                                             int32_t index, const TrecVyx4MusicPureNote &note, bool bAtCaret,
                                             TKeystrokePhases &phases)
{
    TVyx4SimpleBuffer &model = *doc.SimpleBuffer();
    if (bAtCaret)
        model.InternalStatus.Selection.InitializeToEmpty(index, false);
    const TClock::time_point t0 = TClock::now();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    bool bBarline = false;
    if (bAtCaret ? !CanInsertSymbol_PureNote_Caret(model, note, items, bBarline, selection)
                 : !CanInsertSymbol_PureNote(model, index, note, items))
        return "the note cannot go in";
    const TClock::time_point t1 = TClock::now();
    doc.ReplaceText(items);
    const TClock::time_point t2 = TClock::now();
    edit.SetCompiled(false);
    TClock::time_point t3 = TClock::now();
    if (bAtCaret && doc.SimpleBuffer()) {
        // The handler's check for an over-wide line, on the new model (planned only:
        // the benchmark's lines never overflow).
        TVyx4ABCTextReplaceItems breakItems;
        TrecVyx4Selection breakSelection;
        if (CanInsertReturnIfOverWidth(*doc.SimpleBuffer(), breakItems, breakSelection))
            return "the note made a line over-wide";
        const TClock::time_point t3b = TClock::now();
        phases.Plan += Ms(t3, t3b);
        t3 = t3b;
    }
    phases.Area = view.Redraw();
    const TClock::time_point t4 = TClock::now();
    phases.Plan += Ms(t0, t1);
    phases.Apply = Ms(t1, t2);
    phases.Compile = Ms(t2, t3);
    phases.Repaint = Ms(t3, t4);
    phases.Items = std::move(items);
    return nullptr;
}

// One keystroke, timed phase by phase, on the score AText of APages pages at APlace.
// bAtCaret: planned as the key handler plans it (at the caret, with the lyrics moved on
// and the line break checked on the new model); else the insertion alone at the index.
void KeystrokeRun(benchmark::State &state, const QString &text, int pages, TKeystrokePlace APlace, bool bAtCaret)
{
    TVyx4Document doc;
    TQvABCSynRichEdit edit(nullptr, {});
    edit.SetDocument(&doc);
    edit.resize(800, 600);
    // The view first: its graphics measures every text, as in the program.
    TBenchScoreView view(edit);
    doc.SetLinesText(text);
    edit.SetCompiled(false);
    if (!doc.SimpleBuffer() || doc.SimpleBuffer()->GetPagesCount() != pages) {
        const std::string error = "the score compiles to " +
                                  std::to_string(doc.SimpleBuffer() ? doc.SimpleBuffer()->GetPagesCount() : 0) +
                                  " pages";
        state.SkipWithError(error.c_str());
        return;
    }
    const int32_t index = KeystrokeIndex(*doc.SimpleBuffer(), APlace);
    if (index < 0) {
        state.SkipWithError("no place for the note");
        return;
    }
    AuxInfoVisible_SetToDefault(ViewStatus().AuxInfo);
    view.Redraw();
    // The view shows the page the note goes in at, from its top-left corner, as after the
    // caret went there.
    const int32_t page = doc.SimpleBuffer()->GetPageIndexFromBasicIndex(index);
    if (page > 0) {
        view.Panel().ScrollToLeftTop(TrecVyx4PagePos::Create(page, TGPPointF(0.0f, 0.0f)), true, false);
        view.Redraw();
    }

    TrecVyx4MusicPureNote note;
    note.SetToDefault();
    note.SetPitch(5, 0, 0);
    double plan = 0.0, apply = 0.0, compile = 0.0, repaint = 0.0, full = 0.0, area = 0.0, onebyone = 0.0;
    size_t replacements = 0;
    for (auto _ : state) {
        TKeystrokePhases phases;
        if (const char *error = KeystrokeTimed(doc, edit, view, index, note, bAtCaret, phases)) {
            state.SkipWithError(error);
            return;
        }
        plan += phases.Plan;
        apply += phases.Apply;
        compile += phases.Compile;
        repaint += phases.Repaint;
        area += phases.Area;
        replacements = phases.Items.size();

        state.PauseTiming();
        // The same plan applied one replacement at a time, for comparison.
        const TClock::time_point o0 = TClock::now();
        const QString reference =
            kvtest::ApplyOneByOne(TVyx4Document::TextAsKept(text), phases.Items, &TVyx4Document::TextAsKept);
        onebyone += Ms(o0, TClock::now());
        if (reference != doc.GetLinesText()) {
            state.SkipWithError("the plan made another text than its items one by one");
            return;
        }
        // The same screen drawn whole, for comparison.
        const TClock::time_point f0 = TClock::now();
        view.Panel().ForceWholeDraw();
        view.Redraw();
        full += Ms(f0, TClock::now());
        // Back to the score as it was, on the screen too, for the next keystroke.
        doc.SetLinesText(text);
        edit.SetCompiled(false);
        view.Redraw();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["replacements"] = double(replacements);
    state.counters["plan_ms"] = plan / n;
    state.counters["apply_ms"] = apply / n;
    state.counters["compile_ms"] = compile / n;
    state.counters["repaint_ms"] = repaint / n;
    state.counters["repaint_full_ms"] = full / n;
    state.counters["repaint_area_pct"] = area / n;
    state.counters["onebyone_ms"] = onebyone / n;
}

void BM_keystroke(benchmark::State &state)
{
    const int pages = int(state.range(0));
    KeystrokeRun(state, kvbench::GenerateRealShapeScore(pages), pages, TKeystrokePlace::Start, false);
}
BENCHMARK(BM_keystroke)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

// The dense score that opens on a repeat sign, with a note typed before its first barline
// (untimed): the score a key in the middle goes into once that has happened.
QString KeystrokeDenseAfterFirstNote(int APages, QString &AError)
{
    TVyx4Document doc;
    doc.SetLinesText(kvbench::GenerateDenseScore_OpeningRepeat(APages));
    if (!doc.CompileKeepingStatus()) {
        AError = QStringLiteral("the dense score does not compile");
        return QString();
    }
    TVyx4SimpleBuffer &model = *doc.SimpleBuffer();
    model.InternalStatus.Selection.InitializeToEmpty(0, false);
    TrecVyx4MusicPureNote note;
    note.SetToDefault();
    note.SetPitch(5, 0, 0);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    bool bBarline = false;
    if (!CanInsertSymbol_PureNote_Caret(model, note, items, bBarline, selection) || !doc.ReplaceText(items)) {
        AError = QStringLiteral("no note goes in before the first barline");
        return QString();
    }
    return doc.GetLinesText();
}

// The dense score, before its first barline (0) and in its middle (1), typed as the key
// handler types.
void BM_keystroke_dense(benchmark::State &state)
{
    const int pages = int(state.range(0));
    QString text = kvbench::GenerateDenseScore_OpeningRepeat(pages);
    if (state.range(1) != 0) {
        QString error;
        text = KeystrokeDenseAfterFirstNote(pages, error);
        if (text.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    KeystrokeRun(state, text, pages, state.range(1) == 0 ? TKeystrokePlace::Start : TKeystrokePlace::Middle, true);
    state.counters["middle"] = double(state.range(1));
}
BENCHMARK(BM_keystroke_dense)
    ->ArgsProduct({{5, 20, 80}, {0, 1}})
    ->ArgNames({"pages", "middle"})
    ->Unit(benchmark::kMillisecond);

// The whole dense score transposed: the plan made once, its application timed (the
// document's text and the editor's control; no compile).
void BM_apply_transpose(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString text = kvbench::GenerateDenseScore(pages);
    TVyx4Document doc;
    TQvABCSynRichEdit edit(nullptr, {});
    edit.SetDocument(&doc);
    edit.resize(800, 600);
    doc.SetLinesText(text);
    edit.SetCompiled(false);
    if (!doc.SimpleBuffer()) {
        state.SkipWithError("the dense score does not compile");
        return;
    }
    const TVyx4SimpleBuffer &model = *doc.SimpleBuffer();
    const TrecVyx4KeepSoundTransposePlan plan =
        PlanTranspose_KeepSound(model, TQvRange::Create(0, model.Basic_GetCount()), 2);
    if (plan.Result != kstOK) {
        state.SkipWithError("the score cannot be transposed");
        return;
    }
    double onebyone = 0.0;
    for (auto _ : state) {
        if (!doc.ReplaceText(plan.Items)) {
            state.SkipWithError("the plan was not applied");
            return;
        }
        state.PauseTiming();
        const TClock::time_point o0 = TClock::now();
        const QString reference =
            kvtest::ApplyOneByOne(TVyx4Document::TextAsKept(text), plan.Items, &TVyx4Document::TextAsKept);
        onebyone += Ms(o0, TClock::now());
        if (reference != doc.GetLinesText()) {
            state.SkipWithError("the plan made another text than its items one by one");
            return;
        }
        doc.SetLinesText(text);
        state.ResumeTiming();
    }
    state.counters["onebyone_ms"] = onebyone / double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["replacements"] = double(plan.Items.size());
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_apply_transpose)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_apply_itemwise(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString text = kvbench::GenerateRealShapeScore(pages);
    TVyx4Document doc;
    TQvABCSynRichEdit edit(nullptr, {});
    edit.SetDocument(&doc);
    edit.resize(800, 600);
    doc.SetLinesText(text);
    edit.SetCompiled(false);
    TrecVyx4MusicPureNote note;
    note.SetToDefault();
    note.SetPitch(5, 0, 0);
    TVyx4ABCTextReplaceItems items;
    if (!doc.SimpleBuffer() || !CanInsertSymbol_PureNote(*doc.SimpleBuffer(), 0, note, items)) {
        state.SkipWithError("the note cannot go in at the start");
        return;
    }
    const TVyx4ABCTextReplaceItems sorted = ABC_TextReplaceItems_SortForApply(items);
    for (auto _ : state) {
        for (const TrecVyx4ABCTextReplaceItem &item : sorted)
            RichEdit_ReplaceRangeText(&edit, item.TextRange, item.NewText);
        state.PauseTiming();
        doc.SetLinesText(text);
        state.ResumeTiming();
    }
    state.counters["replacements"] = double(items.size());
}
BENCHMARK(BM_apply_itemwise)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return KvRunBenchmarks<QApplication>(argc, argv); }
