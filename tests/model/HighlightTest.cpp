// The highlight (queries, setters, the last non-empty highlight, moves, the marks on the
// symbols), the check of caret and highlight in standard mode, within-symbol edit
// positions with the edit cursor, and the colours of the highlighted display mode.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/FakeScoreView.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// L0  0..11  1 2 "rit." 3 4 | 5 6 7 1 | $     the text stands among notes
// L1 12..13  "abc" $                          a line of text only
// L2 14..18  1 2 3 4 |
const char *const HighlightVoice = "1 2 \"rit.\" 3 4 | 5 6 7 1 | $\r\n"
                                   "\"abc\" $\r\n"
                                   "1 2 3 4 |";

// One item of every attachments-section kind (attach 0 is the staccato of note 1).
const char *const HighlightAttachments[] = {
    "Text@1,1(-2.50,0.00) = AttachText1, abc, {}, [], $FF000000, True, False",
    "Dynamic@1,3(-2.50,0.50) = 15.00, False, False, False, $FF000000, True",
    "Often@1,4(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True",
    "Extend@2,1(-2.50,0.00) = {{\\xf00c}}",
    "Branch@2,2(-2.70,0.00) = True, 3, 8, 2, {1 {21}2 | 3}, {W1: a b}, {0.50, 0.80}, [lr], true, "
    "SubStyleZip, LyricPrefix, $80FF0000, True",
    "Brace@2,3(-0.50,-1.50) = ZhiKuoHao, Right, 15.0, []",
};

// Shared fixture of this file's tests. A test compiles a score text, changes the highlight or an
// option through the Model, and compares the status record with the marks that the symbols
// themselves carry.
class HighlightTest : public kvtest::CompiledModelTest
{
protected:
    // Builds the score text, puts AWords into its lyrics section, compiles it and lays out the
    // pages in View. The layout comes last because it takes the page count from the model just
    // compiled.
    void Compile(const kvtest::ModelDocText &ADoc, const QStringList &AWords = {})
    {
        QString text = ADoc.ToText();
        // The words go in directly behind the section header, one per line with CRLF ends. The
        // search includes the CRLF on both sides of the header, so the same letters inside a
        // longer line are not matched.
        if (!AWords.isEmpty())
            text.replace(QStringLiteral("\r\n.Words\r\n"),
                         QStringLiteral("\r\n.Words\r\n") + AWords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        CompileText(text);
        View.LayOutPages(*Model, Model->GetPagesCount());
    }

    void CompileFixture()
    {
        kvtest::ModelDocText doc;
        doc.Voice = QString::fromUtf8(HighlightVoice);
        // The articulation is put in here, in front of note 2 (basic index 1). It becomes attach
        // 0, and it shares the note's token, so the basic indexes listed above HighlightVoice do
        // not shift.
        doc.Voice.replace(QStringLiteral("1 2 \"rit.\""), QStringLiteral("1 {DunYin}2 \"rit.\""));
        for (const char *a : HighlightAttachments)
            doc.Attachments << QString::fromUtf8(a);
        Compile(doc);
    }

    // The indexes of every marked symbol, as "b3 a1 p0".
    std::string Marked() const
    {
        // Reads the flag on each symbol instead of the status record, so a mark left behind on an
        // old symbol shows up as an extra entry. Comparing with a single name therefore also
        // proves that nothing else in the three buffers is marked.
        std::string out;
        auto add = [&](char AKind, const std::vector<TVyx4SymbolPtr> &ABuffer) {
            for (size_t i = 0; i < ABuffer.size(); ++i)
                if (ABuffer[i]->Highlighted())
                    out += (out.empty() ? "" : " ") + std::string(1, AKind) + std::to_string(i);
        };
        add('b', Model->BasicBuffer);
        add('a', Model->AttachBuffer);
        add('p', Model->PageBuffer);
        return out;
    }

    // Gives the first attach symbol of the kind, or -1 when the score has none. Tests use it
    // instead of fixed numbers, so they do not depend on the order in which the attachments are
    // stored.
    int32_t AttachOfKind(TVyx4SymbolType AType) const
    {
        for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
            if (Model->Attach_GetSymbolType(i) == AType)
                return i;
        return -1;
    }

    kvtest::FakeScoreView View;
};

// ---------------------------------------------------------------------------------
// Queries and changes

TEST_F(HighlightTest, EachKindTestHoldsOnlyForItsBufferAndKind)
{
    CompileFixture();
    // One articulation from the voice text plus the six entries of HighlightAttachments. If an
    // entry failed to parse, the count would stop the test here, before its index is looked up.
    ASSERT_EQ(Model->Attach_GetCount(), 7);
    using TTest = bool (TVyx4SimpleBuffer::*)() const;
    // Each row names the one kind test that must hold for its symbol. The articulation lives in
    // the attach buffer but does not come from the attachments section, so its bAttachments is
    // false while Highlight_IsAttach is still true.
    const struct
    {
        const char *What;
        TrecVyx4SymbolBufferIndex Index;
        TVyx4SymbolType Type;
        TTest Test;
        bool bAttachments;
    } cases[] = {
        {"note", {sbtBasic, 0}, sbstNote, &TVyx4SimpleBuffer::Highlight_IsNote, false},
        {"text", {sbtBasic, 2}, sbstText, &TVyx4SimpleBuffer::Highlight_IsText, false},
        {"barline", {sbtBasic, 5}, sbstBarline, &TVyx4SimpleBuffer::Highlight_IsBarline, false},
        {"return", {sbtBasic, 11}, sbstReturn, &TVyx4SimpleBuffer::Highlight_IsReturn, false},
        {"articulation", {sbtAttach, 0}, sbstArticulation, &TVyx4SimpleBuffer::Highlight_IsArticulation, false},
        {"attach text", {sbtAttach, AttachOfKind(sbstAttachText)}, sbstAttachText, &TVyx4SimpleBuffer::Highlight_IsAttachText, true},
        {"dynamic", {sbtAttach, AttachOfKind(sbstAttachDynamic)}, sbstAttachDynamic, &TVyx4SimpleBuffer::Highlight_IsAttachDynamic, true},
        {"often", {sbtAttach, AttachOfKind(sbstAttachOften)}, sbstAttachOften, &TVyx4SimpleBuffer::Highlight_IsAttachOften, true},
        {"extend", {sbtAttach, AttachOfKind(sbstAttachExtend)}, sbstAttachExtend, &TVyx4SimpleBuffer::Highlight_IsAttachExtend, true},
        {"branch", {sbtAttach, AttachOfKind(sbstAttachBranch)}, sbstAttachBranch, &TVyx4SimpleBuffer::Highlight_IsAttachBranch, true},
        {"brace", {sbtAttach, AttachOfKind(sbstAttachBrace)}, sbstAttachBrace, &TVyx4SimpleBuffer::Highlight_IsAttachBrace, true},
    };
    // Holds the eleven tests used in the rows and six more (meter, accompaniment marker, arc,
    // lyric, memo, title block) that have no row and so must answer false every time.
    const TTest allTests[] = {&TVyx4SimpleBuffer::Highlight_IsNote, &TVyx4SimpleBuffer::Highlight_IsText,
                              &TVyx4SimpleBuffer::Highlight_IsBarline, &TVyx4SimpleBuffer::Highlight_IsReturn,
                              &TVyx4SimpleBuffer::Highlight_IsArticulation, &TVyx4SimpleBuffer::Highlight_IsAttachText,
                              &TVyx4SimpleBuffer::Highlight_IsAttachDynamic, &TVyx4SimpleBuffer::Highlight_IsAttachOften,
                              &TVyx4SimpleBuffer::Highlight_IsAttachExtend, &TVyx4SimpleBuffer::Highlight_IsAttachBranch,
                              &TVyx4SimpleBuffer::Highlight_IsAttachBrace, &TVyx4SimpleBuffer::Highlight_IsMeter,
                              &TVyx4SimpleBuffer::Highlight_IsAccompMarker, &TVyx4SimpleBuffer::Highlight_IsArc,
                              &TVyx4SimpleBuffer::Highlight_IsLyric, &TVyx4SimpleBuffer::Highlight_IsMemo,
                              &TVyx4SimpleBuffer::Highlight_IsTitleBlock};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_GE(c.Index.BufferInex, 0);
        // The highlight is not cleared between rows, so the check of Marked below also proves that
        // the setter takes the mark off the previous row's symbol.
        Model->Highlight_SetFromSymbolBufferIndex(c.Index);
        EXPECT_EQ(Model->Highlight_GetSymbolType(), c.Type);
        for (TTest t : allTests)
            EXPECT_EQ((Model.get()->*t)(), t == c.Test);
        const bool attach = c.Index.BufferType == sbtAttach;
        EXPECT_EQ(Model->Highlight_IsAttach(), attach);
        EXPECT_EQ(Model->Highlight_IsAttachments(), c.bAttachments);
        // The two index getters exclude each other: the one for the buffer not in use gives -1.
        // For the barline row they give 5 and -1, for the articulation row -1 and 0.
        EXPECT_EQ(Model->Highlight_GetBasicIndex(), attach ? -1 : c.Index.BufferInex);
        EXPECT_EQ(Model->Highlight_GetAttachIndex(), attach ? c.Index.BufferInex : -1);
        EXPECT_EQ(Marked(), std::string(attach ? "a" : "b") + std::to_string(c.Index.BufferInex));
        TQvRange range;
        Model->Highlight_GetABCTextRange(range);
        EXPECT_EQ(range, attach ? Model->GetABCTextRangeFromAttachIndex(c.Index.BufferInex, TGPPointF(0.0f, 0.0f))
                                : Model->GetABCTextRangeFromBasicIndex(c.Index.BufferInex, false));
    }
    // The attach text is a normal text "abc".
    Model->Highlight_SetToAttach(AttachOfKind(sbstAttachText));
    // Being a normal text, a bar number or a part name are separate answers about an attach text.
    // With a basic symbol highlighted, the normal-text query is false as well.
    EXPECT_TRUE(Model->Highlight_Is_AttachText_NormalText());
    EXPECT_FALSE(Model->Highlight_Is_AttachText_BarNumber());
    EXPECT_FALSE(Model->Highlight_Is_AttachText_PartName());
    Model->Highlight_SetToBasic(0);
    EXPECT_FALSE(Model->Highlight_Is_AttachText_NormalText());
    // No attach text the score text can hold is an ocarina fingering chart.
    for (int32_t a = -1; a <= Model->Attach_GetCount(); ++a)
        EXPECT_FALSE(Model->Attach_IsAttachText_TaoDi(a)) << a;
}

TEST_F(HighlightTest, AnIndexOutsideItsBufferClearsTheHighlightAndLeavesNone)
{
    CompileFixture();
    Model->Highlight_SetToBasic(3);
    ASSERT_EQ(Marked(), "b3");
    // The count is one past the last valid index. The setter first drops the old highlight
    // together with its mark on b3 and then finds nothing to set, so a refused index does not
    // leave the former highlight standing.
    Model->Highlight_SetToAttach(Model->Attach_GetCount());
    EXPECT_TRUE(Model->Highlight_IsEmpty());
    EXPECT_EQ(Marked(), "");
    EXPECT_EQ(Model->Highlight_GetSymbol(), nullptr);
    EXPECT_EQ(Model->Highlight_GetSymbolType(), sbstNone);
    TQvRange range;
    Model->Highlight_GetABCTextRange(range);
    EXPECT_FALSE(range.IsValid());

    // Tries one index below the range and one above it. The basic count is 19 here, and the same
    // number is expected to lie outside the page buffer too.
    for (int32_t bad : {-1, Model->Basic_GetCount()}) {
        // A valid highlight is set before each bad call, otherwise the model would already be
        // empty and the check would pass without the setter doing anything.
        Model->Highlight_SetToAttach(1);
        Model->Highlight_SetToBasic(bad);
        EXPECT_TRUE(Model->Highlight_IsEmpty()) << bad;
        Model->Highlight_SetToAttach(1);
        Model->Highlight_SetToPage(bad);
        EXPECT_TRUE(Model->Highlight_IsEmpty()) << bad;
    }
    TrecVyx4SymbolBufferIndex invalid;
    invalid.SetToInvalid();
    // Sets a real highlight again so that the invalid buffer index has something to clear.
    Model->Highlight_SetToBasic(3);
    Model->Highlight_SetFromSymbolBufferIndex(invalid);
    EXPECT_TRUE(Model->Highlight_IsEmpty());
    EXPECT_EQ(Marked(), "");
}

TEST_F(HighlightTest, ClearingAPageHighlightKeepsTheEarlierBasicOrAttachOneAsTheLast)
{
    CompileFixture();
    // SetToAttach and SetToBasic remember nothing themselves; the memory is written when a
    // highlight is cleared. After the next line the remembered one is attach 2, while basic 4 is
    // merely current.
    Model->Highlight_SetToAttach(2);
    Model->Highlight_SetToBasic(4); // clears the attach highlight first: it is the last
    TrecVyx4Highlight page;
    page.InitializeToPage(0);
    // Highlight_Set replaces basic 4 without remembering it, so attach 2 is still the last one.
    // Clearing the page highlight afterwards must not overwrite that memory either.
    Model->Highlight_Set(page); // a page highlight is never remembered
    EXPECT_EQ(TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get().AttachIndex, 2);
    Model->Highlight_Clear();
    const TrecVyx4Highlight last = TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get();
    EXPECT_EQ(last.AttachIndex, 2);
    EXPECT_FALSE(last.IsBasic());
    EXPECT_TRUE(Model->Highlight_IsEmpty());

    // Set remembers a basic highlight at once.
    TrecVyx4Highlight basic;
    basic.InitializeToBasic(7);
    // Unlike SetToBasic, this call stores the highlight as the last one straight away, so index 7
    // is found without any clear in between.
    Model->Highlight_Set(basic);
    EXPECT_EQ(TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 7);
    EXPECT_EQ(Marked(), "b7");
}

// CanMoveHighlight_BasicSymbol only answers where a move would lead; it takes the current
// highlight from the status record and writes the target to its second argument. With 19 basic
// symbols the last index is 18, so moving left from it gives 17 and moving right is refused.
TEST_F(HighlightTest, OnlyABasicHighlightMovesAndNeverPastEitherEnd)
{
    CompileFixture();
    const int32_t last = Model->Basic_GetLast();
    const struct
    {
        const char *What;
        TrecVyx4Highlight From;
        TVyx4MoveDirection Dir;
        int32_t To; // -1: refused
    } cases[] = {
        {"first left", [] { TrecVyx4Highlight h; h.InitializeToBasic(0); return h; }(), mdLeft, -1},
        {"first right", [] { TrecVyx4Highlight h; h.InitializeToBasic(0); return h; }(), mdRight, 1},
        {"middle left", [] { TrecVyx4Highlight h; h.InitializeToBasic(5); return h; }(), mdLeft, 4},
        {"last right", [&] { TrecVyx4Highlight h; h.InitializeToBasic(last); return h; }(), mdRight, -1},
        {"last left", [&] { TrecVyx4Highlight h; h.InitializeToBasic(last); return h; }(), mdLeft, last - 1},
        {"up", [] { TrecVyx4Highlight h; h.InitializeToBasic(5); return h; }(), mdUp, -1},
        {"attach", [] { TrecVyx4Highlight h; h.InitializeToAttach(1); return h; }(), mdRight, -1},
        {"past the end", [&] { TrecVyx4Highlight h; h.InitializeToBasic(last + 1); return h; }(), mdLeft, -1},
        {"none", TrecVyx4Highlight(), mdRight, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // Written directly into the status record because the setters turn an index past the end
        // into no highlight, and the "past the end" row needs to keep index 19.
        Model->InternalStatus.Highlight = c.From;
        TrecVyx4Highlight moved;
        // Page 9 is a marker value. A refused move must leave it in place, and an accepted one
        // must replace the whole record, so that it no longer counts as a page highlight.
        moved.InitializeToPage(9); // untouched when refused
        EXPECT_EQ(Model->CanMoveHighlight_BasicSymbol(c.Dir, moved), c.To >= 0);
        if (c.To >= 0) {
            EXPECT_EQ(moved.BasicIndex, c.To);
            EXPECT_FALSE(moved.IsPage());
        } else {
            EXPECT_EQ(moved.PageSymbolIndex, 9);
        }
    }
}

TEST_F(HighlightTest, UpdateLeavesOnlyTheNamedSymbolMarkedAlsoInANewModel)
{
    CompileFixture();
    // Marks three symbols behind the status record's back and then names a fourth one in it.
    // Highlight_Update has to sweep the buffers to remove the stray marks, since the record knows
    // nothing of them.
    Model->Basic_GetSymbol(1)->SetHighlighted(true);
    Model->Basic_GetSymbol(6)->SetHighlighted(true);
    Model->Attach_GetSymbol(3)->SetHighlighted(true);
    Model->InternalStatus.Highlight.InitializeToAttach(2);
    Model->Highlight_Update();
    EXPECT_EQ(Marked(), "a2");

    // The status record carried to the next model names the same symbol, which the next
    // update marks there.
    const TrecVyx4SimpleBufferInternalStatus carried = Model->InternalStatus;
    // The copy of the status is taken before this call because compiling gives a score with fresh
    // symbols and no marks. The record holds indexes, not symbols, which is why attach 2 can be
    // found again in the new score.
    CompileFixture();
    EXPECT_EQ(Marked(), "");
    Model->InternalStatus = carried;
    Model->Highlight_Update();
    EXPECT_EQ(Marked(), "a2");
}

// The rows show an order of precedence. Within-symbol editing gives false whatever else is set;
// then a highlight gives true, even with a selection. Without a highlight, only a hidden caret
// with no selection and a view present gives true.
TEST_F(HighlightTest, CheckCaretAndHighlightClearsAHighlightOutsideWithinSymbolEditing)
{
    CompileFixture();
    const struct
    {
        const char *What;
        bool bWithin;
        int32_t Highlight; // basic index, -1 none
        bool bSelection;
        int View;          // 0 none, 1 showing its caret, 2 hiding it
        bool Result;
    } cases[] = {
        {"within-symbol editing", true, 3, false, 2, false},
        {"a highlight", false, 3, false, 1, true},
        {"a highlight and a selection", false, 3, true, 1, true},
        {"the caret hidden", false, -1, false, 2, true},
        {"the caret shown", false, -1, false, 1, false},
        {"a selection, caret hidden", false, -1, true, 2, false},
        {"no view", false, -1, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The answer must be the same for both values. With false the call only reports, with true
        // it also clears the highlight, and it does so only when its result is true: in the
        // within-symbol row the highlight stays.
        for (bool bCorrect : {false, true}) {
            // The whole state is set up again in each round, since the round before may have
            // cleared the highlight or left a selection behind.
            Model->InternalStatus.WithinSymbolEditStatusInfo.bEnable = c.bWithin;
            Model->Highlight_Clear();
            if (c.Highlight >= 0)
                Model->Highlight_SetToBasic(c.Highlight);
            if (c.bSelection)
                Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index::Create(0, false),
                                                           TrecVyx4CaretPos_Index::Create(2, true));
            else
                Model->InternalStatus.Selection.InitializeToEmpty(2, true);
            // Value 2 gives a view that hides its caret and value 0 gives no view at all. The two
            // are different cases: with no highlight or selection, the first yields true and the
            // second false.
            View.bShowCaret = c.View == 1;
            Model->ScorePanel = c.View == 0 ? nullptr : &View;
            EXPECT_EQ(Model->CheckCaretAndHighlight(bCorrect), c.Result);
            const bool cleared = c.Result && bCorrect;
            EXPECT_EQ(Model->Highlight_IsEmpty(), c.Highlight < 0 || cleared);
            EXPECT_EQ(Marked().empty(), c.Highlight < 0 || cleared);
        }
    }
}

// ---------------------------------------------------------------------------------
// Within-symbol editing

class WithinSymbolEditTest : public HighlightTest
{
protected:
    // A note with a branch of AVoice; the branch is highlighted and edited in place.
    void CompileBranch(const char *AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 1 |");
        doc.Attachments << QStringLiteral("Branch@1,2(-2.70,0.00) = True, 3, 8, 2, {%1}, {}, {0.50, 0.80}, [lr], true, "
                                          "SubStyleZip, LyricPrefix, $80FF0000, True")
                               .arg(QString::fromUtf8(AVoice));
        Compile(doc);
        // Looked up after the compile and kept for the test's later checks. The helper returns
        // void because the ASSERT macros, which leave a function early, need that.
        Branch = AttachOfKind(sbstAttachBranch);
        ASSERT_GE(Branch, 0);
        // The edit is valid only while the edited branch is also the highlighted symbol, so the
        // highlight is set along with the status record.
        Model->Highlight_SetToAttach(Branch);
        TrecVyx4WithinSymbolEditStatusInfo &info = Model->InternalStatus.WithinSymbolEditStatusInfo;
        info.bEnable = true;
        info.BufferIndex_Branch = Branch;
        // Position -1 stands before the first symbol, and position p from 0 upwards stands after
        // symbol p.
        info.WithinSymbolPos_Branch = -1;
        // Filling in the record does not touch the symbol; this call carries the edit state over
        // to the branch's own bWithinSymbolEditStatus flag.
        Model->WithinSymbolEdit_UpdataSymbolStatus(true);
    }

    // The number of symbols n sets the range of edit positions, which runs from -1 to n - 1 and so
    // has n + 1 places.
    int32_t Count() const
    {
        return Symbol_As<TVyx4SymbolAttachBranch>(Model->Attach_GetSymbol(Branch))->GetBasicSymbolCount_WithRightline();
    }
    // Returns a reference into the current model's status, so tests can assign to it to place the
    // cursor without going through the move methods. It is looked up anew on every call, which
    // matters because a test may compile again in between.
    int32_t &Pos() { return Model->InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch; }

    int32_t Branch = -1;
};

TEST_F(WithinSymbolEditTest, PositionsRunFromBeforeTheFirstSymbolToAfterTheLast)
{
    CompileBranch("1 2 3 4");
    ASSERT_TRUE(Model->WithinSymbolEdit_IsValid());
    EXPECT_EQ(Model->WithinSymbolEdit_GetSymbol(), Model->Attach_GetSymbol(Branch));
    EXPECT_TRUE(Model->Attach_GetSymbol(Branch)->bWithinSymbolEditStatus);
    const int32_t n = Count();
    ASSERT_EQ(n, 4);
    using TMove = bool (TVyx4SimpleBuffer::*)();
    // With n = 4 the positions are -1 to 3. Starting from 7, past the end, Prev first comes back
    // to the last position 3 and then steps to 2, the same result as starting from 3.
    const struct
    {
        const char *What;
        int32_t From;
        TMove Move;
        int32_t To;
    } cases[] = {
        {"next from the start", -1, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Next, 0},
        {"next", 1, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Next, 2},
        {"next at the end", n - 1, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Next, n - 1},
        {"prev at the end", n - 1, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, n - 2},
        {"prev", 2, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, 1},
        {"prev at the start", -1, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, -1},
        {"prev from past the end", n + 3, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, n - 2},
        {"home", 2, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Home, -1},
        {"end", 0, &TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_End, n - 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Pos() = c.From;
        // True means that the edit is valid, not that the position changed: Next at the end and
        // Prev at the start return true and stay where they are.
        EXPECT_TRUE((Model.get()->*c.Move)());
        EXPECT_EQ(Pos(), c.To);
    }
    // MovePos stores the number as given. There is no limit to the branch's length here, which is
    // how a position past the end can come about.
    EXPECT_TRUE(Model->WithinSymbolEdit_MovePos(17));
    EXPECT_EQ(Pos(), 17);
}

TEST_F(WithinSymbolEditTest, ABranchOfOneSymbolHasTwoPositions)
{
    CompileBranch("5");
    ASSERT_EQ(Count(), 1);
    // With one symbol the places are -1 and 0, so 0 is already the end: Prev can leave it, Next
    // cannot.
    Pos() = 0;
    EXPECT_TRUE(Model->WithinSymbolEdit_MovePos_Prev());
    EXPECT_EQ(Pos(), -1);
    Pos() = 0;
    EXPECT_TRUE(Model->WithinSymbolEdit_MovePos_Next());
    EXPECT_EQ(Pos(), 0);
}

TEST_F(WithinSymbolEditTest, MovesNeedAValidBranchEdit)
{
    CompileBranch("1 2");
    struct Breaker
    {
        const char *What;
        std::function<void(TVyx4SimpleBuffer &)> Break;
    };
    // Each entry breaks one condition of a valid branch edit: the enable flag, the index matching
    // the highlight, the highlight itself, or the edit being one of a branch and not of a note.
    const Breaker breakers[] = {
        {"not enabled", [](TVyx4SimpleBuffer &M) { M.InternalStatus.WithinSymbolEditStatusInfo.bEnable = false; }},
        {"another attach index", [](TVyx4SimpleBuffer &M) { M.InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch += 1; }},
        {"no highlight", [](TVyx4SimpleBuffer &M) { M.InternalStatus.Clear_Highlight(); }},
        {"a note status", [](TVyx4SimpleBuffer &M) {
             M.InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch = -1;
             M.InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_NoteWithRighline = 1;
         }},
    };
    for (const Breaker &b : breakers) {
        SCOPED_TRACE(b.What);
        // Compiles afresh for each entry so that only one condition is broken at a time.
        CompileBranch("1 2");
        b.Break(*Model);
        // Position 0 of a two-symbol branch has room on both sides. Next and End would go to 1,
        // Prev and Home to -1, so a move that wrongly went ahead would show in the check of Pos
        // below.
        Pos() = 0;
        EXPECT_FALSE(Model->WithinSymbolEdit_MovePos_Next());
        EXPECT_FALSE(Model->WithinSymbolEdit_MovePos_Prev());
        EXPECT_FALSE(Model->WithinSymbolEdit_MovePos_Home());
        EXPECT_FALSE(Model->WithinSymbolEdit_MovePos_End());
        EXPECT_EQ(Pos(), 0);
        EXPECT_EQ(Model->WithinSymbolEdit_GetCursorRect_View(), (plat::TRect{0, 0, 0, 0}));
    }
}

TEST_F(WithinSymbolEditTest, DisablingResetsTheStatusAndTheMarkAndForgetsTheHighlight)
{
    CompileBranch("1 2");
    // Ends the edit in three places at once: the status record returns to its defaults, the branch
    // loses its flag, and the highlight is dropped. The default position is 0, not the -1 that an
    // edit starts with.
    EXPECT_TRUE(Model->WithinSymbolEdit_Disable());
    EXPECT_FALSE(Model->WithinSymbolEdit_GetEnable());
    EXPECT_EQ(Model->InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch, -1);
    EXPECT_EQ(Model->InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch, 0);
    EXPECT_FALSE(Model->Attach_GetSymbol(Branch)->bWithinSymbolEditStatus);
    EXPECT_TRUE(Model->Highlight_IsEmpty());
    EXPECT_EQ(Model->WithinSymbolEdit_GetSymbol(), nullptr);
    // The plain clear keeps no memory of the highlight.
    EXPECT_NE(TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get().AttachIndex, Branch);
}

TEST_F(WithinSymbolEditTest, TheCursorIsOnePixelWideBesideTheEditPositionAndAsHighAsTheWidenedBranch)
{
    CompileBranch("1 2 3");
    auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(Model->Attach_GetSymbol(Branch));
    const int32_t page = Model->GetPageIndexFromAttachIndex(Branch);
    TrecVyx4RectAtPage box;
    box.Initialize(page, branch->BoundsWithPos());
    // The branch's bounds are in page coordinates; View turns them into device pixels, from which
    // the cursor's top and bottom are derived.
    const plat::TRect device = View.PageRectToDeviceRect(box);
    for (int32_t p : {-1, 0, 2}) {
        SCOPED_TRACE(p);
        Pos() = p;
        const float x = branch->GetCursorX_FromEditPos(p);
        // The cursor x is relative to the page, so the page's left edge in the view is added
        // before converting to device pixels. Only X is used from the result, hence the zero for
        // y.
        const int32_t deviceX = kvtest::FakeScoreView::ViewToDevice(TGPPointF(x + View.PageRects[size_t(page)].X, 0.0f)).X;
        const plat::TRect r = Model->WithinSymbolEdit_GetCursorRect_View();
        // The cursor stands two pixels left of the position's x before the first symbol and two
        // pixels right of it otherwise. With deviceX = 100 it covers 98 to 99 for position -1 and
        // 102 to 103 for position 0.
        EXPECT_EQ(r.Left, p < 0 ? deviceX - 2 : deviceX + 2);
        EXPECT_EQ(r.Right, r.Left + 1);
        // The height is the branch's device rectangle, extended by five pixels at the top and at
        // the bottom.
        EXPECT_EQ(r.Top, device.Top - 5);
        EXPECT_EQ(r.Bottom, device.Bottom + 5);
    }
    // Without a view: the empty rectangle.
    Model->ScorePanel = nullptr;
    EXPECT_EQ(Model->WithinSymbolEdit_GetCursorRect_View(), (plat::TRect{0, 0, 0, 0}));
}

// Note 0 is written with a line to its right ("1-") and note 1 without. The same status record
// must be valid for the first only because the symbol has lines to edit.
TEST_F(WithinSymbolEditTest, ANoteWithRightLinesIsValidOnlyWithItsLines)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1- 2 3 |");
    Compile(doc);
    TrecVyx4WithinSymbolEditStatusInfo &info = Model->InternalStatus.WithinSymbolEditStatusInfo;
    for (int32_t note : {0, 1}) {
        SCOPED_TRACE(note);
        Model->Highlight_SetToBasic(note);
        // Resets the record first, so that no index from the previous round remains beside the
        // note's.
        info.SetToDefault();
        info.bEnable = true;
        info.BufferIndex_NoteWithRighline = note;
        EXPECT_EQ(Model->WithinSymbolEdit_IsValid(), Model->Basic_GetSymbol(note)->WithRightline());
    }
    // Guards the loop above, which would also pass if neither note had lines and both answers were
    // false.
    EXPECT_TRUE(Model->Basic_GetSymbol(0)->WithRightline());
}

// ---------------------------------------------------------------------------------
// Highlighted display mode

class HighlightedModeTest : public HighlightTest
{
protected:
    // Sets the mode and the colours before a test compiles anything. Tests that change an option
    // afterwards compile again to get symbols coloured under it.
    void SetUp() override
    {
        HighlightTest::SetUp();
        ViewStatus().bHighlightedMode = true;
        // A colour of its own for every element of the group in use.
        for (int e = 0; e < ScoreElementTypeForHilightedModeCount; ++e)
            Colors().HighlightedMode_SetColor(TVyx5ScoreElementTypeForHilightedMode(e), C(TVyx5ScoreElementTypeForHilightedMode(e)));
    }

    static TrecVyx4ApplicationOptions_Page_Color &Colors() { return ApplicationOptions().Page.Color; }
    // Gives each element its own opaque colour by steps of 0x10, so an expected colour points to
    // one element. Element 0 is 0xFF102030, element 1 is 0xFF102040, and element 13 carries over
    // to 0xFF102100.
    static TGPColor C(TVyx5ScoreElementTypeForHilightedMode AElement) { return 0xFF102030u + uint32_t(AElement) * 0x10u; }
    static TGPColor Barline() { return Colors().HighlightedMode_GetColor_Barline(); }

    TGPColor BasicColor(int32_t AIndex) const { return Model->Basic_GetSymbol(AIndex)->Color(); }
    TGPColor AttachColor(int32_t AIndex) const { return Model->Attach_GetSymbol(AIndex)->Color(); }
};

TEST_F(HighlightedModeTest, ASinglePartColoursEachSymbolByItsRole)
{
    CompileFixture();
    EXPECT_TRUE(Model->BuildStatus().bHighlightedMode);
    for (int32_t i : {0, 1, 3, 4, 6, 7, 8, 9, 14, 15})
        EXPECT_EQ(BasicColor(i), C(setMelody)) << i;
    EXPECT_EQ(BasicColor(5), Barline());
    // Without this difference the barline check above could not tell a barline colour from the
    // melody colour.
    EXPECT_NE(Barline(), C(setMelody));
    // A text among notes is accompaniment, a text on a line without notes a text.
    EXPECT_EQ(BasicColor(2), C(setSinglePart_AccompMelody));
    // Makes sure that index 12 is the text standing alone on the second line, since the colour
    // expected next depends on that line having no notes.
    ASSERT_TRUE(Model->Basic_IsText(12));
    EXPECT_EQ(BasicColor(12), C(setText));

    const struct
    {
        TVyx4SymbolType Kind;
        TGPColor Color;
    } attaches[] = {
        {sbstArticulation, C(setSinglePart_OftenSymbol)}, {sbstAttachText, C(setSinglePart_OtherSymbol)},
        {sbstAttachDynamic, C(setSinglePart_OftenSymbol)}, {sbstAttachOften, C(setSinglePart_OftenSymbol)},
        {sbstAttachExtend, C(setSinglePart_OtherSymbol)},  {sbstAttachBranch, C(setSinglePart_AccompMelody)},
        {sbstAttachBrace, C(setMelody)},
    };
    for (const auto &a : attaches)
        EXPECT_EQ(AttachColor(AttachOfKind(a.Kind)), a.Color) << int(a.Kind);

    // Without the melody subdivision the accompaniment and often-used colours are the
    // melody's.
    Colors().HighlightedMode_SetXiFen_Melody(false);
    // Compiled again because the option was changed after the first compile. The attach text keeps
    // its own colour below, as the melody subdivision does not cover that group.
    CompileFixture();
    EXPECT_EQ(BasicColor(2), C(setMelody));
    EXPECT_EQ(AttachColor(AttachOfKind(sbstAttachOften)), C(setMelody));
    EXPECT_EQ(AttachColor(AttachOfKind(sbstAttachText)), C(setSinglePart_OtherSymbol));
}

// The flag right after the colour value decides. It is False here, so the written colour wins; in
// HighlightAttachments it is True and the same kinds take the mode's colours.
TEST_F(HighlightedModeTest, AttachmentsWithTheirOwnColourKeepIt)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 |");
    doc.Attachments << QStringLiteral("Text@1,1(-2.50,0.00) = AttachText1, abc, {}, [], $FF123456, False, False")
                    << QStringLiteral("Often@1,2(-1.00,-0.80) = HuanQi, {}, [], $FF654321, False");
    Compile(doc);
    EXPECT_EQ(AttachColor(AttachOfKind(sbstAttachText)), 0xFF123456u);
    EXPECT_EQ(AttachColor(AttachOfKind(sbstAttachOften)), 0xFF654321u);
    // The attachment's own colour stays with the attachment: the note that carries it still gets
    // the melody colour.
    EXPECT_EQ(BasicColor(0), C(setMelody));
}

// The brace of length 13.0 joins the first two of three lines into one system. Basic 0 to 3 are
// the notes of part 0 and 6 to 9 those of part 1; 4 and 10 are barlines, which keep the barline
// colour with either option value.
TEST_F(HighlightedModeTest, TheSecondPartOfATwoPartSystemTakesTheSecondPartColour)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | $\r\n5 6 7 1 | $\r\n2 3 |");
    doc.Attachments << QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []");
    for (bool bPart : {true, false}) {
        SCOPED_TRACE(bPart);
        Colors().HighlightedMode_SetXiFen_Part(bPart);
        Compile(doc);
        // If the brace did not join the lines, both would be single parts and the colours below
        // would say nothing about parts, so the layout is asserted first.
        ASSERT_EQ(Model->System_GetPartsCount(Model->GetSystemLineIndexFromLineIndex(0)), 2);
        ASSERT_EQ(Model->GetPartIndexFromLineIndex(1), 1);
        for (int32_t i : {0, 1, 2, 3})
            EXPECT_EQ(BasicColor(i), C(setMelody)) << i;
        for (int32_t i : {6, 7, 8, 9})
            EXPECT_EQ(BasicColor(i), bPart ? C(setMultiParts_4Parts_2) : C(setMelody)) << i;
        EXPECT_EQ(BasicColor(4), Barline());
        EXPECT_EQ(BasicColor(10), Barline());
        // The brace on part 0 takes the brace colour.
        EXPECT_EQ(AttachColor(AttachOfKind(sbstAttachBrace)), C(setMelody));
    }
}

TEST_F(HighlightedModeTest, AccompanimentRangesWinOverTheirLine)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 ( 2 | 3 ) 4");
    Compile(doc);
    ASSERT_EQ(Model->AccompMarkerRangeArray.size(), 1u);
    // The range runs from the opening marker at 1 to the closing one at 5, both included, so the
    // markers themselves are coloured as accompaniment. The barline at 3 lies inside the range and
    // still keeps its own colour.
    ASSERT_EQ(Model->AccompMarkerRangeArray[0], TQvRange::Create2(1, 5));
    EXPECT_EQ(BasicColor(0), C(setMelody));
    EXPECT_EQ(BasicColor(6), C(setMelody));
    for (int32_t i : {1, 2, 4, 5})
        EXPECT_EQ(BasicColor(i), C(setSinglePart_AccompMelody)) << i;
    EXPECT_EQ(BasicColor(3), Barline());
}

// Verse numbers count from 0, so W1 is verse 0. With the subdivision on, the second and third
// verses have colours of their own and the fourth returns to the plain lyric colour; with it off,
// all four take that colour.
TEST_F(HighlightedModeTest, LyricVersesTakeTheSubdivisionColoursByVerseNumber)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 |");
    const QStringList words = {QStringLiteral("W1:"), QStringLiteral("a b"), QStringLiteral("W2:"), QStringLiteral("c d"),
                               QStringLiteral("W3:"), QStringLiteral("e f"), QStringLiteral("W4:"), QStringLiteral("g h")};
    for (bool bLyric : {true, false}) {
        SCOPED_TRACE(bLyric);
        Colors().HighlightedMode_SetXiFen_Lyric(bLyric);
        Compile(doc, words);
        const TVyx5ScoreElementTypeForHilightedMode byVerse[] = {setLyric, setSinglePart_Lyric_XiFen_2,
                                                                 setSinglePart_Lyric_XiFen_3, setLyric};
        std::set<int32_t> seen;
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
            if (!Model->Attach_IsLyric(a))
                continue;
            const int32_t v = Model->Lyric_GetVerseNumberRangeFromAttachIndex(a).StartIndex;
            // These two checks stop the test before v is used as an index into the four entries of
            // byVerse.
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 4);
            seen.insert(v);
            EXPECT_EQ(AttachColor(a), bLyric ? C(byVerse[v]) : C(setLyric)) << a;
        }
        // Proves that the loop met lyrics of all four verses; with no lyric symbols the colour
        // checks would be skipped and the test would pass empty.
        EXPECT_EQ(seen.size(), 4u);
    }
}

TEST_F(HighlightedModeTest, TheModeOffLeavesTheColoursAlone)
{
    // Undoes the setting made in SetUp, and has to come before the compile to have an effect on
    // it.
    ViewStatus().bHighlightedMode = false;
    CompileFixture();
    // The build flag is set with the mode off as well, so it cannot be used to find out whether
    // the mode is on.
    EXPECT_TRUE(Model->BuildStatus().bHighlightedMode);
    EXPECT_EQ(BasicColor(0), Colors().NonHighlightedMode_GetColor_ForeGnd());
    // Index 5 is a barline. With the mode off it shares the foreground colour with the notes,
    // whereas the mode gives the two different colours.
    EXPECT_EQ(BasicColor(5), Colors().NonHighlightedMode_GetColor_ForeGnd());
}

} // namespace
