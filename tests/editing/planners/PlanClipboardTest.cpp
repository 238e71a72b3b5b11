// The internal clipboards' planners: what a copy takes (no half arcs, the attachments on
// it, the verses inside it), where a paste puts it, and the attachments of one symbol.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Clipboard.h"
#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::PlanTest;
using kvtest::U;

// Puts the lyric lines straight after the ".Words" heading of the text PlanDocText builds. The
// lines are joined by "\r" and closed by one more, so whatever follows the heading still starts on
// a line of its own.
QString ClipPlan_DocText(const QString &AVoice, const QStringList &AWords, const QStringList &AAttachments = {})
{
    QString text = kvtest::PlanDocText(AVoice, AAttachments);
    // Without this test an empty list would still add its closing "\r", a blank line among the
    // words.
    if (!AWords.isEmpty())
        text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + AWords.join(u'\r') + u'\r');
    return text;
}

class PlanClipboardTest : public PlanTest
{
protected:
    // Takes the lyric lines as well as the voice, which the Compile calls of the other tests leave
    // out.
    void CompileAll(const QString &AVoice, const QStringList &AWords, const QStringList &AAttachments = {})
    {
        CompileText(ClipPlan_DocText(AVoice, AWords, AAttachments));
    }

    // Selects ACount symbols from AFirst: from the left side of the first to the right side of the
    // last, so Select(1, 4) covers indices 1 to 4. ACount has to be at least 1, and nothing here
    // checks the range against the model.
    void Select(int32_t AFirst, int32_t ACount)
    {
        Model->InternalStatus.Selection.CaretPos_Start.Initialize(AFirst, false);
        Model->InternalStatus.Selection.CaretPos_End.Initialize(AFirst + ACount - 1, true);
    }

    // Copies the range into the standard clipboard; the clipboard survives the compiles.
    void Copy(int32_t AFirst, int32_t ACount)
    {
        Select(AFirst, ACount);
        TrecVyx4Selection next;
        // A failed ASSERT leaves only this helper, so the calling test runs on with whatever the
        // clipboard held before.
        ASSERT_TRUE(Model->ClipBoard_StandardMode_CanCopy(next));
        EXPECT_TRUE(next.IsEmpty());
        // The copy only hands back the selection to use next. It is put in here because a paste is
        // refused while symbols are selected.
        Model->InternalStatus.Selection = next;
    }

    // A reference into the model's own state: the next copy changes what it shows, so a test that
    // needs the old content has to take a copy.
    const TrecVyx4ClipBoardData_StandardMode &Clip() const { return Model->InternalStatus.ClipBoardData_StandardMode; }

    bool Paste()
    {
        // The planner only fills the items and the next selection; Edit carries them out, so
        // Voice() and Caret() show the result once this returns true.
        return Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return ClipBoard_StandardMode_CanPaste(M, I, S);
        });
    }

    // The first basic index of every verse.
    std::vector<int32_t> VerseStarts() const
    {
        // Listed in the order of the verse buffers, so a test comparing the list checks that order
        // along with the positions.
        std::vector<int32_t> starts;
        for (int32_t v = 0; v < Model->Lyric_GetVerseBufferCount(); ++v)
            starts.push_back(Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).StartIndex);
        return starts;
    }
};

TEST_F(PlanClipboardTest, ACopyNeverHoldsHalfAnArc)
{
    // First counts symbols from 0. In the first row, 1 and 3 take the notes 2, 3 and 4; the slur
    // opens on index 0, outside the copy, so its ")" after the 3 may not come along.
    const struct {
        const char *Voice;
        int32_t First, Count;
        const char *Copied;
    } cases[] = {
        {" (1 2 3) 4 5 $ ", 1, 3, "2 3 4"},     // the slur ends inside: its end mark goes
        {" (1 2 3 4 5) $ ", 1, 2, "2 3"},       // neither mark inside: the text stays
        {" 1 (2 3 4) 5 $ ", 0, 3, "1 2 3"},     // the slur starts inside: its start mark goes
        {" (1 2) 3 $ ", 0, 2, "(1 2)"},         // wholly inside: kept
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Voice);
        Compile(QString::fromUtf8(c.Voice));
        Copy(c.First, c.Count);
        EXPECT_EQ(Clip().ABCText_VoiceSection, QString::fromUtf8(c.Copied));
        EXPECT_EQ(Clip().BasicSymbolCount, c.Count);
        // Every symbol copied here is a note, so both counts agree; a barline would count as a
        // symbol only.
        EXPECT_EQ(Clip().NoteCount, c.Count);
    }
}

TEST_F(PlanClipboardTest, PasteInsertsTheSymbolsWithABlankEitherSideAndTheCaretAfterThem)
{
    Compile(QStringLiteral(" 1 2 3 4 $ "), {QStringLiteral("Text@1,2(-2.50,0.00) = AttachText1, a")});
    Copy(0, 3);
    ASSERT_EQ(Clip().AttachmentsInfoArray.size(), 1u);
    EXPECT_EQ(Clip().AttachmentsInfoArray[0].BasicIndex, 1);
    SetCaret(3, true);
    ASSERT_TRUE(Paste());
    // Two blanks stand between 4 and 1: the voice's own and the one the paste brings in front.
    EXPECT_EQ(Voice(), QStringLiteral(" 1 2 3 4  1 2 3 $ "));
    // Four notes and the Return make 5, and the paste adds 3. The new notes take indices 4 to 6,
    // so the caret ends on the right of 6.
    EXPECT_EQ(Model->Basic_GetCount(), 8);
    EXPECT_EQ(Caret().BasicIndex, 6);
    EXPECT_TRUE(Caret().bRight);
    // The copied attachment sat one symbol into the copy, so it lands at 4 + 1 = 5, while the
    // original stays at 1.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{1, 5}));

    // In the middle the attachments after the caret move on.
    Compile(QStringLiteral(" 1 2 3 4 $ "), {QStringLiteral("Text@1,4(-2.50,0.00) = AttachText1, a")});
    Copy(0, 2);
    SetCaret(0, true);
    ASSERT_TRUE(Paste());
    EXPECT_EQ(Model->Basic_GetCount(), 7);
    // The text at index 3 lies outside the copy of 0 and 1, so it isn't doubled; two symbols go in
    // before it and it moves to 5.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{5}));
    EXPECT_EQ(Caret().BasicIndex, 2);
}

TEST_F(PlanClipboardTest, OnlyVersesInsideTheCopyArePastedAtThePastePlusTheirOffset)
{
    CompileAll(QStringLiteral(" 1 2 3 4 5 6 $ "),
               {QStringLiteral("W1@1,1:"), U("天 地 人 和 春 秋"), QStringLiteral("W2@1,3:"), U("甲 乙")});
    Copy(1, 4); // notes 2 to 5: the first verse begins before them
    ASSERT_EQ(Clip().LyricsInfoArray.size(), 1u);
    // The offset counts from the start of the copy: the second verse begins at index 2, the copy
    // at 1.
    EXPECT_EQ(Clip().LyricsInfoArray[0].StartOffset, 1);
    SetCaret(5, true);
    ASSERT_TRUE(Paste());
    EXPECT_EQ(Model->Basic_GetCount(), 11);
    EXPECT_EQ(VerseStarts(), (std::vector<int32_t>{0, 2, 7})); // the paste at 6, the verse one on
}

TEST_F(PlanClipboardTest, PasteIntoAnEmptyDocumentAppendsTheVoiceFirst)
{
    Compile(QStringLiteral(" 1 2 3 $ "), {QStringLiteral("Text@1,1(-2.50,0.00) = AttachText1, a")});
    Copy(0, 3);
    // Held by value and put back by hand below, so the test doesn't depend on what compiling an
    // empty text leaves in the clipboard.
    const TrecVyx4ClipBoardData_StandardMode clip = Clip();
    Compile(QString());
    ASSERT_TRUE(Model->Basic_IsEmpty());
    Model->InternalStatus.ClipBoardData_StandardMode = clip;
    ASSERT_TRUE(Paste());
    // Has to stop the test when it fails, since the loop below reads indices 0 to 2.
    ASSERT_GE(Model->Basic_GetCount(), 3); // the voice may gain its closing Return
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Model->Basic_IsNote(i)) << i;
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{0}));
    EXPECT_EQ(Caret().BasicIndex, 2);
    EXPECT_TRUE(Caret().bRight);
}

TEST_F(PlanClipboardTest, RefusalsLeaveTheTextAlone)
{
    Compile(QStringLiteral(" 1 2 3 $ "));
    TrecVyx4Selection next;
    TVyx4ABCTextReplaceItems items;
    SetCaret(0, true);
    EXPECT_FALSE(Model->ClipBoard_StandardMode_CanCopy(next)); // nothing selected
    EXPECT_FALSE(ClipBoard_StandardMode_CanCut(*Model, items, next));
    // Has to come before the Copy below, which fills the clipboard.
    EXPECT_FALSE(ClipBoard_StandardMode_CanPaste(*Model, items, next)); // empty clipboard
    // With the clipboard filled, the selection set next is what is left to refuse the paste.
    Copy(0, 1);
    Select(1, 1);
    EXPECT_FALSE(ClipBoard_StandardMode_CanPaste(*Model, items, next)); // a selection
    TrecVyx4Highlight h;
    // The voice has four symbols, 0 to 3, so 7 names none of them.
    EXPECT_FALSE(Model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(7));
    EXPECT_FALSE(Model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(0)); // no attachments
    EXPECT_FALSE(Model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(h));
    EXPECT_FALSE(Model->CopyAttachBranchToInternalClipboard(0));
}

TEST_F(PlanClipboardTest, ACutFillsTheClipboardAlsoWhenItsDeletionIsRefused)
{
    // The closing Return alone cannot go: the cut is refused, the clipboard is filled.
    Compile(QStringLiteral(" 1 2 3 $ "));
    Select(3, 1);
    TrecVyx4Selection next;
    TVyx4ABCTextReplaceItems items;
    // Only a refused cut is held to an empty plan; the clipboard count below is checked either
    // way.
    if (!ClipBoard_StandardMode_CanCut(*Model, items, next)) {
        EXPECT_TRUE(items.empty());
    }
    EXPECT_EQ(Clip().BasicSymbolCount, 1);

    Select(0, 2);
    // Called directly, the cut fills the clipboard and plans, but the text stays as it is; the
    // same cut goes through Edit below to be applied.
    EXPECT_TRUE(ClipBoard_StandardMode_CanCut(*Model, items, next));
    EXPECT_EQ(Clip().ABCText_VoiceSection, QStringLiteral("1 2"));
    EXPECT_EQ(Clip().BasicSymbolCount, 2);
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        // Edit hands out a const buffer, but a cut also writes the clipboard kept inside it.
        return ClipBoard_StandardMode_CanCut(const_cast<TVyx4SimpleBuffer &>(M), I, S);
    }));
    EXPECT_EQ(Voice(), QStringLiteral(" 3 $ "));
}

TEST_F(PlanClipboardTest, OneSymbolsAttachmentsPasteByTheTargetsKind)
{
    const QStringList items = {
        QStringLiteral("Text@1,1(-2.50,0.00) = AttachText1, a"),
        QStringLiteral("Arc@1,1(-1.60,0.00) = Full, 0, 10.00, 0.00, 3, True, 1, True"),
        QStringLiteral("Branch@1,1(0.00,0.00) = False, 4, 4, 0, {1}, {}, {}, [UD], False"),
    };
    // Index counts every symbol, barline and text included: 1, 2, |, 3, "t", 4 are 0 to 5. Pasted
    // is how many of the three items that kind of target takes.
    const struct {
        const char *Target;
        int32_t Index;
        int32_t Pasted;
    } cases[] = {{"note", 3, 3}, {"barline", 2, 2}, {"text", 4, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Target);
        Compile(QStringLiteral(" 1 2 | 3 \"t\" 4 $ "), items);
        ASSERT_TRUE(Model->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(0));
        EXPECT_EQ(Model->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(), 3u);
        Model->InternalStatus.Highlight.InitializeToBasic(c.Index);
        TrecVyx4Highlight next;
        ASSERT_TRUE(Edit([&next](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(M, I, next);
        }));
        EXPECT_EQ(next.BasicIndex, c.Index);
        // The three originals stay on symbol 0, so a barline target ends with 3 + 2 = 5 lines.
        EXPECT_EQ(int32_t(AttachmentLines().size()), 3 + c.Pasted);
        const std::vector<int32_t> anchors = AttachmentAnchors();
        EXPECT_EQ(int32_t(std::count(anchors.begin(), anchors.end(), c.Index)), c.Pasted);
    }

    // Cut deletes every item on the symbol and keeps them in the clipboard.
    Compile(QStringLiteral(" 1 2 | 3 \"t\" 4 $ "), items);
    Model->InternalStatus.Highlight.InitializeToBasic(0);
    size_t held = 0;
    ASSERT_TRUE(Edit([&held](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        TrecVyx4Highlight next;
        auto &m = const_cast<TVyx4SimpleBuffer &>(M);
        const bool ok = ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(m, I, next);
        // Read inside the lambda, straight after planning, so the count is what the cut itself
        // stored.
        held = m.InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size();
        return ok;
    }));
    EXPECT_TRUE(AttachmentLines().isEmpty());
    EXPECT_EQ(held, 3u);
}

TEST_F(PlanClipboardTest, ABranchCopiesAsMainVoiceSymbols)
{
    Compile(QStringLiteral(" 1 2 3 $ "),
            {QStringLiteral("Branch@1,2(0.00,0.00) = False, 4, 4, 0, {5 6 | 7}, {}, {}, [UD], False")});
    // Stays -1 when no attachment is a branch, which the ASSERT below catches before the index is
    // used.
    int32_t branch = -1;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        if (Model->Attach_IsAttachBranch(a))
            branch = a;
    ASSERT_GE(branch, 0);
    Model->InternalStatus.Highlight.InitializeToAttach(branch);
    TrecVyx4Highlight next;
    ASSERT_TRUE(Model->CopyAttachBranchToInternalClipboard_Highlight(next));
    EXPECT_TRUE(next.IsEmpty());
    EXPECT_EQ(Clip().ABCText_VoiceSection, QStringLiteral("5 6 | 7"));
    // The barline counts as a symbol but not as a note: four symbols, three notes.
    EXPECT_EQ(Clip().BasicSymbolCount, 4);
    EXPECT_EQ(Clip().NoteCount, 3);
    EXPECT_EQ(TVyx4SimpleBuffer::ClipBoard_CountNotesOfVoiceText(QStringLiteral("5 6 | 7")), 3);
    Model->InternalStatus.Highlight.Clear();
    SetCaret(2, true);
    ASSERT_TRUE(Paste());
    EXPECT_EQ(Voice(), QStringLiteral(" 1 2 3  5 6 | 7 $ "));
}

} // namespace
