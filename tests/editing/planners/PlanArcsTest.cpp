// Arcs, ties and tuplets through the edit road: adding and toggling over ranges, adding
// and extending from a note, deleting, the tuplet of the notes just typed, and the arc
// dialog's change and removal.
#include "PlanFixture.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"

namespace {

using kvtest::PlanTest;

// The range and the flag are captured by value, so the planner stays usable after the arguments of
// this call are gone. The selection parameter is left unnamed because a toggle over a given range
// neither reads nor sets it.
PlanTest::TPlanner ArcsToggle(TQvRange ARange, bool bTuplet = false)
{
    return [ARange, bTuplet](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanToggleArc_Range(M, ARange, bTuplet, I);
    };
}

// Adapts a planner that takes only model and items to the three-argument form Edit() expects.
// APlan is copied into a lambda that isn't mutable, so it is called as const: a callable passed
// here must have a const call operator.
template <class TPlan>
PlanTest::TPlanner ArcsItems(TPlan APlan)
{
    return [APlan](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) { return APlan(M, I); };
}

class PlanArcsTest : public PlanTest
{
protected:
    // The tuplet tests write the count through the reference NoteInputCount() returns. It goes
    // back to 0 before the base class tears down, so that no later test starts with notes counted
    // as typed.
    void TearDown() override
    {
        NoteInputCount() = 0;
        PlanTest::TearDown();
    }

    // Folds success and refusal into one string, so a table row needs a single expected value.
    // Each call compiles its own voice and so doesn't depend on the call before; Model then holds
    // the edited state, which lets Arcs() be read right after it.
    QString After(const char *AVoice, const PlanTest::TPlanner &APlanner)
    {
        Compile(QString::fromUtf8(AVoice));
        return Edit(APlanner) ? Voice() : QStringLiteral("refused");
    }

    // The arcs of the model as "first-last", tuplets with their number.
    QStringList Arcs() const
    {
        QStringList list;
        // GetEndIndex() is the index of the last symbol under the arc, not one past it: " (1 2) 3
        // $ " gives "0-1".
        for (const TrecVyx4ArcInfoItem &arc : Model->ArcInfoArray)
            list << QStringLiteral("%1-%2%3")
                        .arg(arc.BasicIndexRange.StartIndex)
                        .arg(arc.BasicIndexRange.GetEndIndex())
                        .arg(arc.WithTuplet() ? QStringLiteral("/%1").arg(arc.ABCInfo.TupletNumber) : QString());
        // The sort is by text and makes the result independent of the order in ArcInfoArray.
        // Expected lists must be in text order too, where "10-11" comes before "2-3".
        list.sort();
        return list;
    }
};

TEST_F(PlanArcsTest, AnArcIsAddedOnlyBetweenTwoNotesInOrderWithoutACrossing)
{
    const struct
    {
        const char *Voice;
        // A start index and a count of basic symbols, and barlines and the Return count as well.
        // In " 1 | 2 $ " the range (0, 2) therefore ends on the barline, and in " 1 2 $ " the
        // range (1, 3) runs past the last symbol, index 2.
        TQvRange Range;
        const char *After;
    } rows[] = {
        {" 1 2 3 $ ", TQvRange::Create(0, 3), " (1 2 3) $ "},
        {" 123 $ ", TQvRange::Create(1, 2), " 1(23) $ "},
        // Not over a barline end, not one note, not crossing another arc.
        {" 1 | 2 $ ", TQvRange::Create(0, 2), "refused"},
        {" 1 2 $ ", TQvRange::Create(0, 1), "refused"},
        {" (1 2 3) 4 $ ", TQvRange::Create(1, 3), "refused"},
        {" 1 2 $ ", TQvRange::Create(1, 3), "refused"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        // Only the range is copied into the planner, not the whole row.
        EXPECT_EQ(After(row.Voice, ArcsItems([R = row.Range](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
                            return CanAddArc_Range(M, R, I, false);
                        })),
                  QString::fromUtf8(row.After));
    }
    // The test form: an existing pair, a start not before the end.
    Compile(QStringLiteral(" (1 2) 3 $ "));
    // Both start at 0 so that the -1 expected below must have been written by the refused call.
    int32_t endPos = 0, startPos = 0;
    EXPECT_FALSE(CanAddArc(*Model, 0, 1, endPos, startPos));
    EXPECT_EQ(endPos, -1);
    EXPECT_EQ(startPos, -1);
    EXPECT_FALSE(CanAddArc(*Model, 2, 0, endPos, startPos));
    EXPECT_FALSE(CanAddArc(*Model, 1, 1, endPos, startPos));
    // An arc over 0 to 2 shares its start with the existing 0 to 1 and encloses it. That is
    // nesting, not crossing, so it is allowed.
    EXPECT_TRUE(CanAddArc(*Model, 0, 2, endPos, startPos));
}

// Arcs starting on the same note are told apart by length alone: the longest opens first. The text
// doesn't say which opening mark belongs to which closing mark, so the pairs the model reads from
// it are checked as well.
TEST_F(PlanArcsTest, ALongerArcStartsOutsideTheShorterOnes)
{
    EXPECT_EQ(After(" (1 2) 3 $ ", ArcsToggle(TQvRange::Create(0, 3))), QStringLiteral(" ((1 2) 3) $ "));
    EXPECT_EQ(Arcs(), (QStringList{"0-1", "0-2"}));
    // Shorter than the one there: inside it.
    EXPECT_EQ(After(" (1 2 3) $ ", ArcsToggle(TQvRange::Create(0, 2))), QStringLiteral(" ((1 2) 3) $ "));
    EXPECT_EQ(Arcs(), (QStringList{"0-1", "0-2"}));
    // Between a longer and a shorter one.
    EXPECT_EQ(After(" ((1 2) 3 4) $ ", ArcsToggle(TQvRange::Create(0, 3))), QStringLiteral(" (((1 2) 3) 4) $ "));
    EXPECT_EQ(Arcs(), (QStringList{"0-1", "0-2", "0-3"}));
}

// The second toggle must find the arc by the same two end notes and take out exactly what the
// first one wrote. The voices put an inner arc, a brace item and an underline in the way, since
// those are texts an edit could damage.
TEST_F(PlanArcsTest, TogglingTwiceRestoresTheText)
{
    for (const char *voice : {" 1 2 3 $ ", " (1 2) 3 4 $ ", " 1{C:1.5} 2_ 3 $ "})
        for (bool bTuplet : {false, true}) {
            SCOPED_TRACE(testing::Message() << voice << bTuplet);
            Compile(QString::fromUtf8(voice));
            // Read back through Voice(), so both sides of the later comparison come by the same
            // route.
            const QString before = Voice();
            ASSERT_TRUE(Edit(ArcsToggle(TQvRange::Create(0, 3), bTuplet)));
            EXPECT_NE(Voice(), before);
            // The range (0, 3) covers indices 0 to 2, so the new arc is looked up by its end notes
            // 0 and 2.
            EXPECT_EQ(Model->ArcInfoArray_BasicIndexOf(0, 2) >= 0, true);
            ASSERT_TRUE(Edit(ArcsToggle(TQvRange::Create(0, 3), bTuplet)));
            EXPECT_EQ(Voice(), before);
        }
    // A tuplet counts the notes of the range.
    EXPECT_EQ(After(" 1 2 | 3 $ ", ArcsToggle(TQvRange::Create(0, 4), true)), QStringLiteral(" {(3}1 2 | 3) $ "));
}

TEST_F(PlanArcsTest, TheSelectionTogglesAndCollapsesToItsTail)
{
    Compile(QStringLiteral(" 1 2 3 $ "));
    // From the left side of symbol 0 to the right side of symbol 1, which selects exactly the
    // first two notes.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{0, false}, TrecVyx4CaretPos_Index{1, true});
    // This planner needs the full three-argument form, because it also hands back the selection to
    // set after the edit.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanToggleArc_Selection(M, false, I, S);
    }));
    EXPECT_EQ(Voice(), QStringLiteral(" (1 2) 3 $ "));
    EXPECT_TRUE(Model->Selection_IsEmpty());
    EXPECT_EQ(Caret().BasicIndex, 1);
}

// The search walks away from the given note and skips every symbol that can't be the other end:
// barlines, notes whose arc would cross another, and pairs that already have one. It refuses when
// no candidate is left.
TEST_F(PlanArcsTest, AddingFromANoteTakesTheNearestNoteThatCanHaveIt)
{
    auto forward = [](int32_t X) {
        return ArcsItems(
            [X](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) { return CanAddArc_From_Forward(M, X, I); });
    };
    auto backward = [](int32_t X) {
        return ArcsItems(
            [X](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) { return CanAddArc_From_Backward(M, X, I); });
    };
    EXPECT_EQ(After(" 1 | 2 $ ", forward(0)), QStringLiteral(" (1 | 2) $ "));
    // Index 2 is passed over because an arc over 1 to 2 would end on the note where the arc 2 to 3
    // starts. Index 3 works, since that arc encloses the other.
    EXPECT_EQ(After(" 1 2 (3 4) $ ", forward(1)), QStringLiteral(" 1 (2 (3 4)) $ "));
    // The only other note already shares an arc with this one.
    EXPECT_EQ(After(" (1 2) $ ", forward(0)), QStringLiteral("refused"));
    // Behind the last note there is only the Return.
    EXPECT_EQ(After(" 1 2 $ ", forward(1)), QStringLiteral("refused"));
    EXPECT_EQ(After(" 1 | 2 $ ", backward(2)), QStringLiteral(" (1 | 2) $ "));
    EXPECT_EQ(After(" (1 2) 3 $ ", backward(1)), QStringLiteral("refused"));
    // Only a barline stands before the note.
    EXPECT_EQ(After(" | 2 $ ", backward(1)), QStringLiteral("refused"));
}

TEST_F(PlanArcsTest, AnExtensionMovesOneMarkWithItsText)
{
    // The index given is the note the arc starts on; the end mark is what moves.
    auto forward = [](int32_t X) {
        return ArcsItems([X](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            return CanExtendArc_From_Forward(M, X, I);
        });
    };
    // The mirror case: the index given is the note the arc ends on, and the start mark moves.
    auto backward = [](int32_t X) {
        return ArcsItems([X](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            return CanExtendArc_From_Backward(M, X, I);
        });
    };
    // Never blocked by the arc it extends; past barlines and arcs it would cross.
    EXPECT_EQ(After(" (1 2) 3 $ ", forward(0)), QStringLiteral(" (1 2 3) $ "));
    EXPECT_EQ(After(" (1 2) | 3 $ ", forward(0)), QStringLiteral(" (1 2 | 3) $ "));
    // Index 2 would cross the arc 2 to 3, so the end goes on to index 3 and the two arcs nest.
    EXPECT_EQ(After(" (1 2) (3 4) $ ", forward(0)), QStringLiteral(" (1 2 (3 4)) $ "));
    // The arc already ends on the last note.
    EXPECT_EQ(After(" (1 2) $ ", forward(0)), QStringLiteral("refused"));
    // No arc starts on this note, so there is nothing to extend.
    EXPECT_EQ(After(" 1 2 $ ", forward(0)), QStringLiteral("refused"));
    // Backward the start mark moves whole: a tuplet keeps its number, an arc its offset.
    EXPECT_EQ(After(" 1 {(3}2 3) $ ", backward(2)), QStringLiteral(" {(3}1 2 3) $ "));
    EXPECT_EQ(After(" 1 {(,1.50}2 3) $ ", backward(2)), QStringLiteral(" {(,1.50}1 2 3) $ "));
    // No "/" in the entry: a start mark with only an offset doesn't count as a tuplet.
    EXPECT_EQ(Arcs(), (QStringList{"0-2"}));
    EXPECT_EQ(After(" (1 2) $ ", backward(1)), QStringLiteral("refused"));
}

TEST_F(PlanArcsTest, DeletingArcsByIndexByPlaceAndAllButTheTuplets)
{
    auto all =
        ArcsItems([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) { return CanDeleteArc_All(M, I); });
    EXPECT_EQ(After(" ({(3}1 2 3) 4) (5 6) $ ", all), QStringLiteral(" {(3}1 2 3) 4 5 6 $ "));
    // With nothing but tuplets present there is nothing to delete, and an empty plan is a refusal.
    EXPECT_EQ(After(" {(3}1 2 3) $ ", all), QStringLiteral("refused"));
    // Over a place: the arc passing by that starts last.
    auto at = [](int32_t X) {
        // An arc passes by a place from its start up to, but not including, its last note. At
        // index 1 of " (1 (2 3) 4) $ " both arcs pass and the inner one, starting later, goes; at
        // index 0 only the outer one passes.
        return ArcsItems([X](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            return CanDeleteArc_FromInternalBasicIndex(M, X, I);
        });
    };
    EXPECT_EQ(After(" (1 (2 3) 4) $ ", at(1)), QStringLiteral(" (1 2 3 4) $ "));
    EXPECT_EQ(After(" (1 (2 3) 4) $ ", at(0)), QStringLiteral(" 1 (2 3) 4 $ "));
    EXPECT_EQ(After(" (1 2) 3 $ ", at(1)), QStringLiteral("refused")); // it ends there
    EXPECT_EQ(After(" (1 2) 3 $ ", ArcsItems([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
                        return CanDeleteArc_FromArcInfoIndex(M, 0, I);
                    })),
              QStringLiteral(" 1 2 3 $ "));
    // The voice has no arcs, so even index 0 is out of range.
    EXPECT_EQ(After(" 1 2 3 $ ", ArcsItems([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
                        return CanDeleteArc_FromArcInfoIndex(M, 0, I);
                    })),
              QStringLiteral("refused"));
}

TEST_F(PlanArcsTest, QuarterNotesTypedOnABeatBecomeATuplet)
{
    auto tuplet =
        ArcsItems([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) { return CanAddTupletArc_Caret(M, I); });
    const struct
    {
        const char *Voice;
        // How many notes count as typed in a row. They are taken backwards from the caret: with 2
        // typed and the caret right of index 3, the notes at 2 and 3 join and the 5 before them
        // stays a plain note.
        int32_t Typed;
        int32_t CaretRightOf;
        const char *After;
    } rows[] = {
        {" 567 $ ", 3, 2, " {(3}5_6_7_) $ "},
        // Only the notes typed in a row count.
        {" 1 567 $ ", 2, 3, " 1 5{(2}6_7_) $ "},
        {" 5 6{C:1.5} 7 $ ", 3, 2, " {(3}5_ 6_{C:1.5} 7_) $ "},
        {" 1234 $ ", 4, 3, " {(4}1__2__3__4__) $ "},
        // Fewer than two, not on a beat, not quarters.
        {" 567 $ ", 1, 2, "refused"},
        {" 1_ 567 $ ", 3, 3, "refused"},
        {" 5_6_ $ ", 2, 1, "refused"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Voice);
        NoteInputCount() = row.Typed;
        Compile(QString::fromUtf8(row.Voice));
        // The caret index refers to the model of this row, so it can only be set after the
        // compile. That is why After() isn't used here: it leaves no step between compile and
        // edit.
        SetCaret(row.CaretRightOf, true);
        EXPECT_EQ(Edit(tuplet) ? Voice() : QStringLiteral("refused"), QString::fromUtf8(row.After));
    }
}

TEST_F(PlanArcsTest, ATupletOfMoreNotesThanTheShortestDurationSharesIsRefused)
{
    // Sixteen to 31 notes share a beat as sixty-fourths; there is nothing shorter for 32.
    auto tuplet =
        ArcsItems([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) { return CanAddTupletArc_Caret(M, I); });
    // The counts stand on both sides of the limit: 31 is the last one accepted, 32 the first one
    // refused.
    for (int32_t count : {16, 31, 32, 40}) {
        SCOPED_TRACE(count);
        NoteInputCount() = count;
        Compile(QStringLiteral(" ") + QString(count, u'5') + QStringLiteral(" $ "));
        // The voice holds nothing but notes before the Return, so the last note has index count -
        // 1.
        SetCaret(count - 1, true);
        const bool ok = Edit(tuplet);
        EXPECT_EQ(ok, count <= 31);
        if (ok) {
            // Asks for at least three underlines, not for an exact number.
            EXPECT_TRUE(Voice().contains(QStringLiteral("5___")));
        }
    }
}

TEST_F(PlanArcsTest, TheArcDialogChangesTheStartMarkOrRemovesBothMarks)
{
    Compile(QStringLiteral(" 1 (2 3) 4 $ "));
    // Arcs share the attach index with other attachments, so the first arc is searched for; -1
    // means none was found yet and keeps the loop running.
    int32_t attach = -1;
    for (int32_t k = 0; k < Model->Attach_GetCount() && attach < 0; ++k)
        if (Model->Attach_IsArc(k))
            attach = k;
    ASSERT_GE(attach, 0);
    TrecVyx4ArcABCInfo info;
    info.TupletNumber = 2;
    // The inner planner copies the type, the index and the info, so each planner stands on its
    // own. The index is used again after the change, which works because this voice has one arc
    // and it keeps its place.
    auto edit = [&](TVyx4SymbolEditType AType) {
        return ArcsItems([AType, attach, info](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            return CanEditSymbol_Arc(M, AType, attach, info, I);
        });
    };
    EXPECT_FALSE(Edit(edit(setAdd)));
    ASSERT_TRUE(Edit(edit(setChange)));
    EXPECT_EQ(Voice(), QStringLiteral(" 1 {(2}2 3) 4 $ "));
    ASSERT_TRUE(Edit(edit(setRemove)));
    EXPECT_EQ(Voice(), QStringLiteral(" 1 2 3 4 $ "));
    // A note is no arc.
    Compile(QStringLiteral(" 1 (2 3) 4 $ "));
    // The index -1 names no attachment at all and must be refused before anything is looked up.
    EXPECT_FALSE(Edit(ArcsItems([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
        return CanEditSymbol_Arc(M, setChange, -1, TrecVyx4ArcABCInfo(), I);
    })));
    // The highlighted arc: the highlight goes with the edit.
    Model->InternalStatus.Highlight.InitializeToAttach(attach);
    // Filled by the planner with the highlight to show after the edit. Removing the arc leaves
    // nothing to highlight, hence the check that it is empty.
    TrecVyx4Highlight next;
    ASSERT_TRUE(Edit([&next, info](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanEditSymbol_Arc_Highlight(M, setRemove, info, next, I);
    }));
    EXPECT_TRUE(next.IsEmpty());
    EXPECT_EQ(Voice(), QStringLiteral(" 1 2 3 4 $ "));
}

TEST_F(PlanArcsTest, TheTupletPreviewWritesTheTupletAndItsUnderlines)
{
    QString text;
    // The three notes get the start mark with its number, one underline each and the closing mark.
    ABCText_AddTupletArc_ForPreview(QStringLiteral("1 2 3"), 1, text, 3);
    EXPECT_EQ(text, QStringLiteral("{(3}1_ 2_ 3_)"));
    // With a barline inside and only two notes for a tuplet of 3, the text comes back as it was.
    ABCText_AddTupletArc_ForPreview(QStringLiteral("1 | 3"), 1, text, 3);
    EXPECT_EQ(text, QStringLiteral("1 | 3"));
    // The output still holds "1 | 3" from the call before, so an empty result shows that it is
    // overwritten even for empty input.
    ABCText_AddTupletArc_ForPreview(QString(), 1, text, 3);
    EXPECT_EQ(text, QString());
}

} // namespace
