// The selection's part made two on a real window: the selected notes hidden and carried by
// an upper and a lower branch, both aligned to the hidden notes; one undo step, the hint
// afterwards by its show mode, and refusals that change nothing.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "support/shell/DialogScript.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "dialogs/frmOperationHint.h"

#include <string_view>
#include <vector>

namespace {

using kvtest::DialogRunner;
using kvtest::MainWindowDoc;

class TwoBranchesCommandTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
    }
    void TearDown() override
    {
        ApplicationOptions().OperationHintShowModeArray = FModes;
        MainWindowTest::TearDown();
    }
    TVyx4OperationHintShowModeArray FModes = ApplicationOptions().OperationHintShowModeArray;

    bool Run() { return Form->Commands().Operation_System_ConvertSelectionToTwoBranches(); }
    // The command with its hint answered.
    bool RunAnswered()
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).OK();
        const bool bResult = Run();
        EXPECT_EQ(runner.Shown.size(), 1u);
        return bResult;
    }
    std::vector<const TrecVyx4SectionItem_Attachments *> Branches()
    {
        std::vector<const TrecVyx4SectionItem_Attachments *> out;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachBranch(a))
                out.push_back(Model().Attachments_GetItemPtr_FromAttachIndex(a));
        return out;
    }
    // The basic symbol the branch (counted among the branches) hangs on.
    int32_t BranchAttachedTo(int32_t AIndexAmongBranches)
    {
        int32_t k = 0;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachBranch(a) && k++ == AIndexAmongBranches)
                return Model().Attach_GetBasicIndex(a);
        return -1;
    }
};

struct TTwoBranchesRow
{
    const char *Name;
    TVyx4EditMode Mode;
    bool bNoAttachmentsSection;
};

// " 1 2 3 | 4 5 6 $ ": 2 3 4 | selected (indices 1..4) in standard and layout mode, and
// once in a document whose attachments section is missing (both branches come in one new
// section).
TEST_F(TwoBranchesCommandTest, TheSelectionIsHiddenAndCarriedByAnUpperAndALowerBranch)
{
    const std::vector<TTwoBranchesRow> rows{
        {"standard", emStandard, false},
        {"layout", emLayout, false},
        {"no attachments section", emStandard, true},
    };
    for (const TTwoBranchesRow &row : rows) {
        SCOPED_TRACE(row.Name);
        QString doc = MainWindowDoc(QStringLiteral(" 1 2 3 | 4 5 6 $ "));
        if (row.bNoAttachmentsSection)
            doc.replace(QStringLiteral("\r.Attachments\r"), QString());
        Load(doc);
        Form->SetEditMode(row.Mode);
        SelectSymbols(1, 4);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        ASSERT_TRUE(RunAnswered());

        EXPECT_EQ(Text().count(QStringLiteral(".Attachments")), 1);
        for (int32_t b = 0; b < Model().Basic_GetCount(); ++b)
            if (Model().Basic_IsNote(b)) {
                EXPECT_EQ(Model().GetHideLevel(b) != shlNone, b >= 1 && b <= 4) << b;
            }
        const auto branches = Branches();
        ASSERT_EQ(branches.size(), 2u);
        int32_t above = 0, below = 0;
        for (size_t i = 0; i < branches.size(); ++i) {
            const TrecVyx4SymbolAttachBranch &branch = *branches[i]->Branch;
            EXPECT_TRUE(branch.bAutoAlign);
            EXPECT_EQ(BranchAttachedTo(int32_t(i)), 1);
            const QString voice = branch.GetABCText_Voice();
            EXPECT_TRUE(voice.contains(u'2') && voice.contains(u'3') && voice.contains(u'4') && voice.contains(u'|'))
                << voice.toStdString();
            const float y = branches[i]->Header.OffsetCoef.Y;
            if (y < 0.0f && branch.Ocupy == OcupySet(atotUp))
                ++above;
            if (y > 0.0f && branch.Ocupy == OcupySet(atotDown))
                ++below;
        }
        EXPECT_EQ(above, 1);
        EXPECT_EQ(below, 1);
        // The selection stays on the hidden notes.
        EXPECT_FALSE(Model().Selection_IsEmpty());
        ExpectOneUndoStep(before, undo);
    }
}

// The hint follows its show mode: never leaves it out, once shows it the first time only;
// the change is made either way.
TEST_F(TwoBranchesCommandTest, TheHintFollowsItsShowMode)
{
    TVyx4OperationHintShowModeArray &modes = ApplicationOptions().OperationHintShowModeArray;
    modes[ofhtConvertSelectionToTwoBranches] = ohosmNever;
    Load(MainWindowDoc(QStringLiteral(" 1 2 | 3 4 $ \r 5 6 | 7 1 $ ")));
    SelectSymbols(0, 1);
    {
        DialogRunner runner;
        EXPECT_TRUE(Run());
        EXPECT_TRUE(runner.Shown.empty());
    }
    EXPECT_EQ(Branches().size(), 2u);

    modes[ofhtConvertSelectionToTwoBranches] = ohosmOnce;
    const int32_t second = Model().Line_GetFirstBasicIndex(1);
    SelectSymbols(second, second + 1);
    EXPECT_TRUE(RunAnswered());
    SelectSymbols(second + 3, second + 4);
    {
        DialogRunner runner;
        EXPECT_TRUE(Run());
        EXPECT_TRUE(runner.Shown.empty());
    }
    EXPECT_EQ(Branches().size(), 6u);
}

// Refusals change nothing, take no undo step and show no hint.
TEST_F(TwoBranchesCommandTest, RefusalsChangeNothing)
{
    struct TRow
    {
        const char *Name;
        TVyx4EditMode Mode;
        int32_t From, To; // -1: no selection; To -2: to the second line's first symbol
    };
    const std::vector<TRow> rows{
        {"no selection", emStandard, -1, -1},
        {"extend mode", emExtend, 0, 1},
        {"over two lines", emStandard, 1, -2},
        {"only a barline", emStandard, 2, 2},
        {"already split", emStandard, 0, 1},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Name);
        Load(MainWindowDoc(QStringLiteral(" 1 2 | 3 4 $ \r 5 6 | 7 1 $ ")));
        if (std::string_view(row.Name) == "already split") {
            SelectSymbols(row.From, row.To);
            ASSERT_TRUE(RunAnswered());
        }
        Form->SetEditMode(row.Mode);
        if (row.From >= 0)
            SelectSymbols(row.From, row.To == -2 ? Model().Line_GetFirstBasicIndex(1) : row.To);
        else
            PlaceCaret(0, false);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        DialogRunner runner;
        EXPECT_FALSE(Run());
        EXPECT_TRUE(runner.Shown.empty());
        ExpectNoChange(before, undo);
    }
}

} // namespace
