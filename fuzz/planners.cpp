// Fuzz target for the edit planners.
//
// Input: one byte, then the score text as UTF-16LE. The byte picks a basic index (the
// caret stands on its left or right) and one planner whose plan is applied. Checks: no
// planner crashes or hangs on any model; a refused plan leaves no items; every item of a
// plan lies in the text and no two overlap (insertions at one place excepted); planning
// changes neither the text nor the selection and highlight; the text the chosen plan
// makes builds a model that holds together (and, for the voice-text wrapping, the same
// symbols).
#include "../tests/model/ModelInvariants.h"
#include "../tests/support/PlanRules.h"
#include "FuzzChecks.h"

#include "../tests/support/PlannerCatalog.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using kvtest::PlannerCatalog;
using kvtest::PlannerCatalog_WrapIndex;

// Each basic symbol's kind and the text of its own part.
QStringList FuzzPlanners_Symbols(const TVyx4SimpleBuffer &AModel)
{
    QStringList list;
    for (int32_t i = 0; i < AModel.Basic_GetCount(); ++i)
        list << QString::number(int(AModel.Basic_GetSymbolType(i))) + u':' + AModel.GetABCTextFromBasicIndex(i, false);
    return list;
}

// The rules every plan keeps (the planners' tests hold plans to the same).
void FuzzPlanners_CheckPlan(size_t APlanner, const QString &AText, bool AOk, const TVyx4ABCTextReplaceItems &AItems)
{
    const QStringList errors = kvtest::PlanRuleErrors(AText, AOk, AItems);
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "planner %zu of the list:\n%s\n", APlanner, qPrintable(errors.join(u'\n')));
        for (const TrecVyx4ABCTextReplaceItem &item : AItems)
            std::fprintf(stderr, "  [%d, +%d) \"%s\" -> \"%s\"\n", item.TextRange.StartIndex, item.TextRange.Length,
                         qPrintable(AText.mid(item.TextRange.StartIndex, item.TextRange.Length)), qPrintable(item.NewText));
        kvfuzz::Fail("a plan breaks the rules of a plan");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::TargetName() = "planners";
    kvfuzz::StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const QString text = kvfuzz::InputText(Data, Size);
    DocOptions().DestGraphics_Now = kvfuzz::MeasuringGraphics();
    ApplicationOptions().General.bAutoInsertBarline = (Data[0] & 1) != 0;
    ViewStatus().LyricLockMode = TVyx4LyricLockMode(Data[Size - 1] % 3);

    TVyx4ABCBuffer doc(text);
    TVyx4ABCTextReplaceItems chosen;
    bool chosenOk = false;
    QStringList symbolsBefore;
    const size_t pick = size_t(Data[0]) % PlannerCatalog().size();
    {
        TVyx4SimpleBuffer model(&doc, nullptr, Playback_Compile);
        const auto &planners = PlannerCatalog();
        const int32_t count = model.Basic_GetCount();
        const int32_t index = int32_t(Data[0] / 2) % (count + 3) - 1;
        model.InternalStatus.Selection.InitializeToEmpty(index < 0 ? 0 : index, (Data[0] & 2) != 0);
        const TrecVyx4Selection selection = model.InternalStatus.Selection;
        if (pick == PlannerCatalog_WrapIndex())
            symbolsBefore = FuzzPlanners_Symbols(model);
        for (size_t k = 0; k < planners.size(); ++k) {
            TVyx4ABCTextReplaceItems items(1);
            items[0].InitializeForInsert(0, QStringLiteral("stale"));
            const bool ok = planners[k](model, index, items);
            FuzzPlanners_CheckPlan(k, doc.ABCText(), ok, items);
            kvfuzz::Check(kvtest::PlanSameSelection(model.InternalStatus.Selection, selection) &&
                              model.InternalStatus.Highlight.IsEmpty(),
                          "planning changed the status");
            if (k == pick) {
                chosen = items;
                chosenOk = ok;
            }
        }
    }
    if (!chosenOk)
        return 0;
    QString changed = doc.ABCText();
    ABC_TextReplaceItems_Apply(changed, chosen);
    TVyx4ABCBuffer after(changed);
    TVyx4SimpleBuffer rebuilt(&after, nullptr, Playback_Compile);
    const QStringList errors = kvtest::SimpleBuffer_CheckInvariants(rebuilt);
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errors.join(u'\n')));
        kvfuzz::Fail("the planned text builds a model that does not hold together");
    }
    if (pick == PlannerCatalog_WrapIndex()) {
        const QStringList symbolsAfter = FuzzPlanners_Symbols(rebuilt);
        if (symbolsAfter != symbolsBefore) {
            std::fprintf(stderr, "before: %s\nafter:  %s\n", qPrintable(symbolsBefore.join(u" | ")),
                         qPrintable(symbolsAfter.join(u" | ")));
            kvfuzz::Fail("wrapping the voice text changed its symbols");
        }
    }
    return 0;
}
