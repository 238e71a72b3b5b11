// A branch made the melody of the second verse: the verse's part on the branch's line is
// locked lower and the branch, compressed, moves down between the two verses.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "support/ScoreText.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using kvtest::PlanTest;
using kvtest::U;

// Tests turning an attached branch into the melody of the second verse, on a two-line score built
// here with one branch and the given verse lines. One test offers the planner each attach index in
// turn and expects a single grant; the other converts the branch, then looks at its style, its
// offset and the verse prefixes. The words are inserted as given, so AWords must bring its own
// closing \r to keep the next section on a new line.
QString MelodyPlan_Text(const char *AWords)
{
    QString text = kvtest::PlanDocText(
        QStringLiteral(" 1234 | 5671 $ \r 1234 |] $ "),
        {QStringLiteral("Branch@1,1(0.00,-4.00) = False, 4, 4, 0, {3 4 5 6 | 7}, {}, {}, [UD], False")});
    text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + U(AWords));
    return text;
}

// The first verse fills the eight notes of the first line. The second has five words, as many as
// the branch has notes.
const char *const MelodyPlan_TwoVerses = "W1@1,1:\r天 地 人 和 春 夏 秋 冬\rW2@1,1:\r一 二 三 四 五\r";

class PlanMelodyOfSecondVerseTest : public PlanTest
{
protected:
    // Looked up afresh after an edit, because an index found earlier need not fit the rebuilt
    // attach list. Gives the first branch, or -1 when there is none.
    int32_t Branch() const
    {
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attach_IsAttachBranch(a))
                return a;
        return -1;
    }
};

TEST_F(PlanMelodyOfSecondVerseTest, EveryAttachSymbolKeepsThePlanRules)
{
    CompileText(MelodyPlan_Text(MelodyPlan_TwoVerses));
    const int32_t count = Model->Attach_GetCount();
    int32_t granted = 0;
    // Runs from -1 to count inclusive, so an index just outside either end is tried as well and
    // must not be granted.
    for (int32_t a = -1; a <= count; ++a) {
        SCOPED_TRACE(a);
        // A granted plan changes the document, so each index starts from the same fresh score.
        CompileText(MelodyPlan_Text(MelodyPlan_TwoVerses));
        Model->InternalStatus.Highlight.InitializeToAttach(a);
        TrecVyx4Highlight next;
        if (Edit([&next](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                return CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(M, I, next);
            })) {
            ++granted;
            EXPECT_TRUE(next.IsEmpty());
        }
    }
    EXPECT_EQ(granted, 1); // the branch alone
}

TEST_F(PlanMelodyOfSecondVerseTest, TheBranchGoesBetweenTheVersesCompressed)
{
    CompileText(MelodyPlan_Text(MelodyPlan_TwoVerses));
    const int32_t branch = Branch();
    ASSERT_GE(branch, 0);
    // Copied as a number before the edit, since the item it is read from belongs to the old model
    // state.
    const float before = Model->Attachments_GetItemPtr_FromAttachIndex(branch)->Header.OffsetCoef.Y;
    ASSERT_TRUE(Edit([branch](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanConvertAttachBranchToMelodyOfSecondVerse(M, branch, I);
    }));
    const TrecVyx4SectionItem_Attachments *item = Model->Attachments_GetItemPtr_FromAttachIndex(Branch());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Branch->bForceUseSubStyle);
    EXPECT_EQ(item->Branch->SubStyleToForceUse, nssZip);
    EXPECT_EQ(item->Header.OffsetCoef.X, 0.0f);
    // A larger Y lies lower, so the offset has to grow from its starting value.
    EXPECT_GT(item->Header.OffsetCoef.Y, before); // down, below the first verse
    const QString &text = Doc->ABCText();
    EXPECT_TRUE(text.contains(QStringLiteral("W2(")) || text.contains(QStringLiteral("W2@"))) << text.toStdString();

    // With KV_SAVE_SHOTS set, the texts before and after go there for kv-render.
    if (const QString out = qEnvironmentVariable("KV_SAVE_SHOTS"); !out.isEmpty()) {
        // AText is taken by value because replace changes it in place, and the caller's string
        // must keep its bare \r line ends.
        const auto save = [&out](const char *AName, QString AText) {
            QFile f(out + u'/' + QLatin1String(AName));
            if (f.open(QIODevice::WriteOnly))
                f.write(AText.replace(u'\r', QStringLiteral("\r\n")).toUtf8());
        };
        save("melody-before.vyxabc", MelodyPlan_Text(MelodyPlan_TwoVerses));
        save("melody-after.vyxabc", text);
    }

    // No second verse on the line: nothing to do.
    CompileText(MelodyPlan_Text("W1@1,1:\r天 地 人 和\r"));
    // Called without Edit, so the list itself can show that the refusal added no items.
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(CanConvertAttachBranchToMelodyOfSecondVerse(*Model, Branch(), items));
    EXPECT_TRUE(items.empty());
}

} // namespace
