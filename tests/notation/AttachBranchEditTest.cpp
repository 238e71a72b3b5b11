// The planners of edits inside a branch: each gives text replacements of the branch's
// voice text which, applied and rebuilt, give the intended branch; what a planner refuses
// it refuses without a plan. Edit positions count a note's right lines as positions.
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds a branch from a short voice text, asks its data for an edit plan, and checks the text
// that results when the plan is applied. The table test runs many planners through one loop:
// build, plan, apply, compare, build again. Two further tests check how edit positions map to
// symbols and how right-line spacing changes a note's width. The fixture sets up a measuring-only
// graphics and keeps the latest built record in Rec, which Build replaces on every call.
class AttachBranchEditTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the graphics assigned after it is the one in place when a
        // test body starts.
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
    // The previous record is destroyed here, so Rec matches only the text of the last call. The
    // data returned comes from the new record, and callers check it against nullptr where a failed
    // build would matter.
    PVyx4AttachBranchData Build(const QString &AVoice)
    {
        Rec = std::make_unique<TrecVyx4SymbolAttachBranch>();
        Rec->SetABCText_Voice(AVoice);
        return Rec->GetDataPtr(true);
    }
    // Held by the fixture rather than by Build, so the record outlives the call that made it.
    // EditPositions relies on this when it initialises a drawable symbol from it.
    std::unique_ptr<TrecVyx4SymbolAttachBranch> Rec;
};

using TPlanner = std::function<bool(const TrecVyx4AttachBranchData &, TVyx4ABCTextReplaceItems &)>;

// Adapts a planner that fills a single replacement to the list form the table uses. On refusal the
// list is left untouched; on success it is replaced, not appended to, so it holds exactly one
// item.
TPlanner One(std::function<bool(const TrecVyx4AttachBranchData &, TrecVyx4ABCTextReplaceItem &)> AOne)
{
    return [AOne](const TrecVyx4AttachBranchData &D, TVyx4ABCTextReplaceItems &AItems) {
        TrecVyx4ABCTextReplaceItem item;
        if (!AOne(D, item))
            return false;
        AItems = {item};
        return true;
    };
}

TrecVyx4Pitch Pitch(int32_t ADigit, int32_t AOctave = 0)
{
    TrecVyx4Pitch p;
    p.Digit = TVyx4Digit(ADigit);
    p.Octave = TVyx4Octave(AOctave);
    return p;
}

TEST_F(AttachBranchEditTest, PlansGiveTheIntendedVoiceText)
{
    // Plan returns false for a refusal. Planners with extra output parameters fold their checks
    // into that same result, so a wrong output value fails the case just as a refusal does.
    struct Case
    {
        const char *Name;
        const char *Before;
        TPlanner Plan;
        const char *After; // nullptr: refused
    };
    // An eighth note on digit 3, which appears as "3_" in the expected texts. The lambdas below
    // capture it by reference, so it has to be declared before the table and live as long as it.
    TrecVyx4MusicPureNote three;
    three.Initialize(Pitch(3), sd8th);
    // Indexes count barlines as symbols: in "1 | 2" the notes are 0 and 2 and the barline is 1.
    // Expected texts are compared exactly, spaces included. Deleting symbol 0 of "(1 2) 3" takes
    // out "(1" and the closing mark but keeps the space, which gives " 2 3".
    const Case cases[] = {
        {"barline before the second note", "1 2", One([](auto &D, auto &I) { return D.CanInsertSymbol_Barline(1, I); }),
         "1  | 2"},
        {"note appended", "1 2", One([&](auto &D, auto &I) { return D.CanInsertSymbol_PureNote(9999, three, I); }),
         "1 23_"},
        {"note before the first", "1 2", One([&](auto &D, auto &I) { return D.CanInsertSymbol_PureNote(0, three, I); }),
         "3_1 2"},
        {"note after a barline", "1 | 2",
         One([&](auto &D, auto &I) { return D.CanInsertSymbol_PureNote(1, three, I); }), "13_ | 2"},
        {"parenthesis before a barline", "| 2",
         One([](auto &D, auto &I) { return D.CanInsertSymbol_AccompMarker(0, false, I); }), " ( | 2"},
        {"final barline toggles to double", "1 |] 2",
         One([](auto &D, auto &I) { return D.CanToggleBarlineStyle(1, I); }), "1 || 2"},
        {"repeat-both toggles to normal", "1 :|: 2",
         One([](auto &D, auto &I) { return D.CanToggleBarlineStyle(1, I); }), "1 | 2"},
        {"barline after a barline toggles it", "1 | 2",
         One([](auto &D, auto &I) {
             // Index 2 is the note after the barline, and the barline at 1 is the one that
             // changes. Both the plan and the flag must be true, so a plan that leaves the flag
             // false fails the case.
             bool bToggled = false;
             return D.CanInsertOrToggleBarline(2, I, bToggled) && bToggled;
         }),
         "1 |: 2"},
        {"delete a note and its arc's other mark", "(1 2) 3",
         [](auto &D, auto &I) { return D.CanDeleteBasicSymbol(0, I); }, " 2 3"},
        {"delete the end of an arc", "(1 2) 3", [](auto &D, auto &I) { return D.CanDeleteBasicSymbol(1, I); }, "1  3"},
        {"the only symbol stays", "1", [](auto &D, auto &I) { return D.CanDeleteBasicSymbol(0, I); }, nullptr},
        {"backspace at home", "1 2",
         [](auto &D, auto &I) {
             // Position -1 stands before the first symbol, so a backspace has nothing to its left
             // to delete.
             int32_t p = 0;
             return D.CanDeleteBasicSymbol_FromEditPos(-1, true, I, p);
         },
         nullptr},
        {"delete at the end", "1 2",
         [](auto &D, auto &I) {
             // Position 1 is the last one in "1 2", so a forward delete has nothing after it.
             int32_t p = 0;
             return D.CanDeleteBasicSymbol_FromEditPos(1, false, I, p);
         },
         nullptr},
        {"backspace at the end", "1 2",
         [](auto &D, auto &I) {
             // p starts at a value other than the expected one, so the case also fails if the
             // planner never writes it.
             int32_t p = 0;
             return D.CanDeleteBasicSymbol_FromEditPos(1, true, I, p) && p == 1;
         },
         "1 "},
        {"delete at home", "1 2",
         [](auto &D, auto &I) {
             int32_t p = 0;
             return D.CanDeleteBasicSymbol_FromEditPos(-1, false, I, p) && p == -1;
         },
         " 2"},
        {"arc over two notes", "1 2", [](auto &D, auto &I) { return D.CanAddArc_Range(TQvRange::Create2(0, 1), I, false); },
         "(1 2)"},
        {"a longer arc goes outside the shorter one", "(1 2) 3",
         [](auto &D, auto &I) { return D.CanAddArc_Range(TQvRange::Create2(0, 2), I, false); }, "((1 2) 3)"},
        {"crossing arcs are refused", "(1 2) 3",
         [](auto &D, auto &I) { return D.CanAddArc_Range(TQvRange::Create2(1, 2), I, false); }, nullptr},
        {"toggle removes an existing arc", "(1 2) 3",
         [](auto &D, auto &I) { return D.CanToggleArc_Range(TQvRange::Create2(0, 1), false, I); }, "1 2 3"},
        {"extend an arc to the next note", "(1 2) 3", [](auto &D, auto &I) { return D.CanExtendArc_From(0, I); },
         "(1 2 3)"},
        {"arc from a note", "1 | 2", [](auto &D, auto &I) { return D.CanAddArc_From(0, I); }, "(1 | 2)"},
        {"triplet", "1_ 1_ 1_",
         [](auto &D, auto &I) { return D.CanAddTupletArc_Range(TQvRange::Create2(0, 2), I, -1); }, "{(3}1_ 1_ 1_)"},
        {"tuplet number clamped to 20", "1_ 1_ 1_",
         [](auto &D, auto &I) { return D.CanAddTupletArc_Range(TQvRange::Create2(0, 2), I, 30); }, "{(20}1_ 1_ 1_)"},
        {"tuplet over a barline refused", "1 | 1",
         [](auto &D, auto &I) { return D.CanAddTupletArc_Range(TQvRange::Create2(0, 2), I, 3); }, nullptr},
        {"duration", "1 2", One([](auto &D, auto &I) { return D.CanChangeNote_SetDuration(0, sd8th, I); }), "1_ 2"},
        {"pitch", "1_ 2", One([](auto &D, auto &I) { return D.CanChangeNote_Pitch(0, Pitch(5), I); }), "5_ 2"},
        {"digit keeps no octave", "1' 2", One([](auto &D, auto &I) { return D.CanChangeNote_Digit(0, 6, I); }), "6 2"},
        {"digit 9 refused", "1 2", One([](auto &D, auto &I) { return D.CanChangeNote_Digit(0, 9, I); }), nullptr},
        {"octave up", "1 2", One([](auto &D, auto &I) { return D.CanChangeNote_Octave_FromEditPos(1, false, I); }),
         "1 2g"},
        {"octave of a rest refused", "0 2",
         One([](auto &D, auto &I) { return D.CanChangeNote_Octave_FromEditPos(0, false, I); }), nullptr},
        {"chord pitch added", "1 2",
         One([](auto &D, auto &I) { return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, Pitch(3), I); }),
         "[13] 2"},
        {"the only chord pitch stays", "1 2",
         One([](auto &D, auto &I) { return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, Pitch(1), I); }),
         nullptr},
        {"accidental cycles", "1 2",
         One([](auto &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(0, I); }), "#1 2"},
        {"grace pitch added", "1 2",
         One([](auto &D, auto &I) { return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(1, Pitch(3), I); }),
         "1 {3}2"},
        {"last grace pitch removed", "1 {3}2",
         One([](auto &D, auto &I) { return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(1, Pitch(3), I); }),
         "1 2"},
        {"a ninth grace pitch refused", "{12345671}2",
         One([](auto &D, auto &I) { return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, Pitch(3), I); }),
         nullptr},
        {"notes to drum strokes", "1 2 | 3 4",
         [](auto &D, auto &I) {
             // The barline takes index 2, so the range 0 to 4 covers all four notes. Only 1 and 3
             // change in the expected text; 2, 4 and the barline stay.
             return D.CanConvertNoteToDrum_Range(TQvRange::Create2(0, 4), QStringLiteral("x/0"), I);
         },
         "X 2 | 0 4"},
        {"transpose a range", "1 | 2",
         [](auto &D, auto &I) { return D.CanTranspose_Range(TQvRange::Create2(0, 2), 1, I, false); }, "2 | 3"},
        {"hide a barline", "1 | 2",
         One([](auto &D, auto &I) { return D.CanChangeHideLevel(1, shlAll, I); }), "1 |{C:0,None} 2"},
        {"zoom 0 gives the smallest width", "1 2",
         [](auto &D, auto &I) { return D.CanZoomAWCoef_All(I, 0.0f); }, "1{C:0.010} 2"},
        {"width set to a value", "1 2",
         One([](auto &D, auto &I) { return D.CanChangeAWCoef(0, nicaAWCoef_SetToValue, I, 2.5f); }),
         "1{C:2.500} 2"},
        {"width unlocked", "1{C:2.000} 2",
         One([](auto &D, auto &I) { return D.CanChangeAWCoef(0, nicaAWCoef_Unlock, I, 0.0f); }), "1 2"},
        {"width zoomed by 0", "1 2",
         One([](auto &D, auto &I) { return D.CanChangeAWCoef(0, nicaAWCoef_Zoom, I, 0.0f); }), "1{C:0.010} 2"},
        {"no action", "1 2", One([](auto &D, auto &I) { return D.CanChangeAWCoef(0, nicaAWCoef_None, I, 1.0f); }),
         nullptr},
        {"right line of a rest-free note only", "1 2",
         One([](auto &D, auto &I) { return D.CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, I, 0); }),
         nullptr},
        {"unlock every width", "1{C:2.000} 2{C:3.000}", [](auto &D, auto &I) { return D.CanUnlockAWCoef_All(I); },
         "1 2"},
    };
    for (const Case &c : cases) {
        const QString before = QString::fromUtf8(c.Before);
        PVyx4AttachBranchData d = Build(before);
        ASSERT_NE(d, nullptr) << c.Name;
        TVyx4ABCTextReplaceItems items;
        const bool ok = c.Plan(*d, items);
        // For a refused case only the return value is checked; the items are not looked at.
        if (!c.After) {
            EXPECT_FALSE(ok) << c.Name;
            continue;
        }
        // A fatal check: applying a plan that was refused would mean nothing. It ends the whole
        // table, while a wrong text further down is reported and the loop goes on.
        ASSERT_TRUE(ok) << c.Name;
        // The plan was made against the original text, so it is applied to a fresh copy of exactly
        // that text.
        QString after = before;
        ABC_TextReplaceItems_Apply(after, items);
        EXPECT_EQ(after.toStdString(), std::string(c.After)) << c.Name;
        // The text builds again.
        EXPECT_NE(Build(after), nullptr) << c.Name;
    }
}

TEST_F(AttachBranchEditTest, EditPositions)
{
    PVyx4AttachBranchData d = Build(QStringLiteral("1 2"));
    EXPECT_EQ(d->Basic_GetSymbolCount_WithRightline(), 2);
    // Insert positions are one ahead of edit positions: -1 gives 0 and 0 gives 1. The last
    // position gives 9999, the same value the "note appended" case passes to add at the end.
    EXPECT_EQ(d->EditPosToInsertPos(-1), 0);
    EXPECT_EQ(d->EditPosToInsertPos(1), 9999);
    EXPECT_EQ(d->EditPosToInsertPos(0), 1);
    // A note with two right lines first: positions 0, 1 and 2 belong to it.
    d = Build(QStringLiteral("1-- 2"));
    // The first note takes three positions, one for itself and one for each right line, and the
    // second note takes one: 3 + 1 = 4.
    EXPECT_EQ(d->Basic_GetSymbolCount_WithRightline(), 4);
    for (int32_t p : {0, 1, 2})
        EXPECT_EQ(d->GetBasicIndexFromEditPos(p), 0) << p;
    EXPECT_EQ(d->GetBasicIndexFromEditPos(3), 1);
    EXPECT_EQ(d->GetEditPos_End_OfSameSymbol(1), 2);
    EXPECT_EQ(d->GetEditPos_First_OfSameSymbol(2), 0);
    // Symbol 1 starts at position 3 because symbol 0 fills positions 0 to 2.
    EXPECT_EQ(d->Basic_GetIndexWithRightline_FromNormalIndex(1), 3);
    TrecVyx4NormalIndexAndRightlineIndex pair;
    d->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(2, pair);
    EXPECT_EQ(pair.ASymbolIndex, 0);
    // Here the right-line index is 0 for the note itself and counts lines from 1, so 2 is the
    // second line. GetRightlineRect below counts from 0 and takes 1 for that same line.
    EXPECT_EQ(pair.ARightlineIndex, 2);
    // The caret after a note's second right line stands at that line's right edge.
    auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
    // Rec still holds "1-- 2" from the last Build, so the symbol lays out the same text the
    // positions above were checked on.
    symbol->Init(*Rec);
    symbol->Update(true);
    const auto *note = Symbol_As<TVyx4SymbolNote>(symbol->GetDataPtr(false)->Basic_GetSymbol(0));
    ASSERT_NE(note, nullptr);
    // The line's rectangle is relative to its note, so the note's own X is added before comparing
    // with the caret.
    EXPECT_NEAR(symbol->GetCursorX_FromEditPos(2), note->GetRightlineRect(1).GetRight() + note->Pos().X, 1e-4f);
}

TEST_F(AttachBranchEditTest, RightLineSpacingGrowsTheNote)
{
    // One right line only, so line index 0 is the line itself and 1 is just past the last.
    const QString before = QStringLiteral("1- 2");
    PVyx4AttachBranchData d = Build(before);
    // Copied out as a number before d is replaced; both halves of the test compare against this
    // starting width.
    const float coef = d->Basic_GetSymbol(0)->AWCoef();
    TrecVyx4ABCTextReplaceItem item;
    ASSERT_TRUE(d->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, item, 0));
    QString after = before;
    ABC_TextReplaceItems_Apply(after, {item});
    d = Build(after);
    ASSERT_NE(d, nullptr);
    // The right line moved and the note grew with it; both are locked in the text.
    EXPECT_GT(d->Basic_GetSymbol(0)->AWCoef(), coef) << after.toStdString();
    ASSERT_NE(d->Basic_GetSymbol(0)->GetControlOptionsPtr(), nullptr);
    EXPECT_TRUE(d->Basic_GetSymbol(0)->GetControlOptionsPtr()->RightLineSpacingCoefIsLocked());
    // Past the last right line only the advance changes.
    ASSERT_TRUE(Build(before)->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, item, 1));
    after = before;
    ABC_TextReplaceItems_Apply(after, {item});
    d = Build(after);
    EXPECT_GT(d->Basic_GetSymbol(0)->AWCoef(), coef);
    EXPECT_FALSE(d->Basic_GetSymbol(0)->GetControlOptionsPtr()->RightLineSpacingCoefIsLocked());
}

} // namespace
