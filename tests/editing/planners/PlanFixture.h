// The road of one edit, as the main window walks it, for tests of the planners: compile a
// score text, set the model's status (caret, selection, highlight), plan on the model,
// apply the plan's replacements to the text as the editor does, compile the changed text
// and set the plan's selection on the new model. Every plan is held to the rules of
// support/PlanRules.h, planning changes neither the text nor the status, and the changed
// text builds a sound model.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/ModelInvariants.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "support/PlanRules.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace kvtest {

// A new document's text (CR line ends) with its voice line " $ " replaced by AVoice
// (which may hold CR) and, when given, the attachments section's item lines.
inline QString PlanDocText(const QString &AVoice, const QStringList &AAttachments = {})
{
    QString text = TVyx4ABCBuffer::CreateEmptyDoc();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QStringLiteral(".Voice\r $ \r"), QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r"));
    if (!AAttachments.isEmpty())
        text.replace(QStringLiteral(".Attachments\r"),
                     QStringLiteral(".Attachments\r") + AAttachments.join(QStringLiteral("\r")) + QStringLiteral("\r"));
    return text;
}

class PlanTest : public CompiledModelTest
{
public:
    // A planner run on a model: its answer, with the items (and selection) it planned.
    using TPlanner = std::function<bool(const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &, TrecVyx4Selection &)>;

protected:
    void Compile(const QString &AVoice, const QStringList &AAttachments = {})
    {
        CompileText(PlanDocText(AVoice, AAttachments));
    }

    // The caret alone, on the left or right side of a symbol.
    void SetCaret(int32_t AIndex, bool bRight) { Model->InternalStatus.Selection.InitializeToEmpty(AIndex, bRight); }

    // Plans on the model and checks the rules every plan keeps; the plan's answer.
    bool Plan(const TPlanner &APlanner, TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &ASelection)
    {
        const QString before = Doc->ABCText();
        const TrecVyx4Selection selection = Model->InternalStatus.Selection;
        const TrecVyx4Highlight highlight = Model->InternalStatus.Highlight;
        AItems.assign(1, TrecVyx4ABCTextReplaceItem{TQvRange::Create(0, 0), QStringLiteral("stale")});
        const bool ok = APlanner(*Model, AItems, ASelection);
        EXPECT_EQ(Doc->ABCText(), before) << "planning changed the text";
        EXPECT_TRUE(PlanSameSelection(Model->InternalStatus.Selection, selection)) << "planning moved the selection";
        EXPECT_TRUE(PlanSameHighlight(Model->InternalStatus.Highlight, highlight)) << "planning moved the highlight";
        EXPECT_EQ(PlanRuleErrors(before, ok, AItems), QStringList());
        return ok;
    }

    // Applies the items as the editor does and builds the model of the changed text; the
    // new model takes the selection (when one is given) and must hold together.
    void ApplyAndCompile(const TVyx4ABCTextReplaceItems &AItems, const TrecVyx4Selection *ASelection)
    {
        QString text = Doc->ABCText();
        ABC_TextReplaceItems_Apply(text, AItems);
        const TrecVyx4SimpleBufferInternalStatus status = Model->InternalStatus;
        CompileText(text);
        Model->InternalStatus.Selection = status.Selection;
        Model->InternalStatus.Highlight = status.Highlight;
        if (ASelection)
            Model->InternalStatus.Selection = *ASelection;
        EXPECT_EQ(SimpleBuffer_CheckInvariants(*Model), QStringList());
    }

    // The whole road; false (nothing changed) when the planner refuses.
    bool Edit(const TPlanner &APlanner)
    {
        TVyx4ABCTextReplaceItems items;
        TrecVyx4Selection selection = Model->InternalStatus.Selection;
        if (!Plan(APlanner, items, selection))
            return false;
        LastItems = items;
        ApplyAndCompile(items, &selection);
        return true;
    }

    // The voice section's lines, without its name and the blank lines after it.
    QString Voice() const
    {
        const QString &text = Doc->ABCText();
        const qsizetype start = text.indexOf(QStringLiteral(".Voice\r"));
        const qsizetype end = text.indexOf(QStringLiteral("\r.Words"));
        if (start < 0 || end < start)
            return QStringLiteral("<no voice section>");
        QString voice = text.mid(start + 7, end - start - 7);
        while (voice.endsWith(u'\r'))
            voice.chop(1);
        return voice;
    }

    // The attachments section's item lines.
    QStringList AttachmentLines() const
    {
        QStringList lines;
        for (const auto &item : Doc->Section_Attachments.Buffer)
            lines << Doc->GetABCTextFromRange(item.ParseInfo.ABCTextRange);
        return lines;
    }

    // The basic index each attachments-section item hangs on, in item order (-1 none).
    std::vector<int32_t> AttachmentAnchors() const
    {
        std::vector<int32_t> anchors;
        for (int32_t i = 0; i < Model->Attachments_GetCount(); ++i)
            anchors.push_back(Model->Attach_GetBasicIndex(Model->Attachments_GetAttachIndexFromAttachmentsIndex(i)));
        return anchors;
    }

    const TrecVyx4CaretPos_Index &Caret() const { return Model->InternalStatus.Selection.CaretPos_End; }

    TVyx4ABCTextReplaceItems LastItems;
};

} // namespace kvtest
