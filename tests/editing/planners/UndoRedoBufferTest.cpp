// The undo ring on its own: counting, wrapping round the slots, dropping the redo part,
// overwriting the oldest snapshot, and what the callback receives.
#include "editing/Vyx4.UndoRedo.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace {

// Ring stays null until a test calls Make or assigns a ring itself. The callback made in Make
// captures this fixture and logs each restored text in Shown, so a test can check both where the
// ring stands and what it handed out on the way.
class UndoRedoBufferTest : public ::testing::Test
{
protected:
    QStringList Shown; // the texts the callback received, in order
    std::unique_ptr<TVyx4UndoRedoBuffer> Ring;

    // Replaces the ring but leaves Shown as it is, so texts logged through an earlier ring remain.
    void Make(int32_t ASlots)
    {
        Ring = std::make_unique<TVyx4UndoRedoBuffer>(
            ASlots, [this](TVyx4UndoRedoBuffer *, const TrecVyx4UndoRedoItem *AItem) { Shown << AItem->ABCText; });
    }
    // The item is a local that dies on return, while the tests read its text later through
    // CurrentItem; they therefore rely on the ring keeping its own copy.
    void Put(const QString &AText)
    {
        TrecVyx4UndoRedoItem item;
        item.Initialize(AText, TrecVyx4Selection(), TrecVyx4Highlight(), TrecVyx4WithinSymbolEditStatusInfo());
        Ring->PutItem(&item);
    }
    // Puts "s0" .. "s(N-1)".
    void PutMany(int ACount)
    {
        for (int i = 0; i < ACount; ++i)
            Put(QStringLiteral("s%1").arg(i));
    }
    // The placeholder lets a comparison fail with a readable text when there is no current item,
    // instead of dereferencing null.
    QString Current() const { return Ring->CurrentItem() ? Ring->CurrentItem()->ABCText : QStringLiteral("<none>"); }
};

TEST_F(UndoRedoBufferTest, AnEmptyRingCountsNothingAndCanNeitherUndoNorRedo)
{
    Make(3);
    EXPECT_EQ(Ring->MaxUndo(), 3);
    EXPECT_EQ(Ring->Count(), 0);
    EXPECT_TRUE(Ring->IsEmpty());
    EXPECT_FALSE(Ring->IsFull());
    EXPECT_FALSE(Ring->CanUndo());
    EXPECT_FALSE(Ring->CanRedo());
    EXPECT_EQ(Ring->CurrentItem(), nullptr);
    // Both calls must return without invoking the callback, as there is no snapshot to hand over.
    Ring->Undo();
    Ring->Redo();
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(UndoRedoBufferTest, CountGrowsUpToTheSlotsAndThenTheOldestIsOverwritten)
{
    Make(3);
    const struct
    {
        int Puts;
        int Count;
        bool Full;
        // With 7 puts into 3 slots, s4, s5 and s6 remain, so the oldest is s(Puts - Count) = s4.
        const char *Oldest; // reached by undoing as far as possible
    } cases[] = {{1, 1, false, "s0"}, {2, 2, false, "s0"}, {3, 3, true, "s0"}, {4, 3, true, "s1"},
                 {5, 3, true, "s2"},  {7, 3, true, "s4"},  {9, 3, true, "s6"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Puts);
        // Each row needs a fresh ring, or the puts of earlier rows would add to its count.
        Make(3);
        PutMany(c.Puts);
        EXPECT_EQ(Ring->Count(), c.Count);
        EXPECT_EQ(Ring->IsFull(), c.Full);
        EXPECT_EQ(Current(), QStringLiteral("s%1").arg(c.Puts - 1));
        // The loop ends only because each Undo moves one step, which takes a callback; Make
        // installs one.
        while (Ring->CanUndo())
            Ring->Undo();
        EXPECT_EQ(Current(), QString::fromLatin1(c.Oldest));
        // The offset counts steps back from the newest snapshot: with three kept, two undos reach
        // the oldest.
        EXPECT_EQ(Ring->UndoRedoOffset(), c.Count - 1);
    }
}

TEST_F(UndoRedoBufferTest, UndoAndRedoHandTheNeighbouringSnapshotsAcrossTheWrap)
{
    Make(4);
    PutMany(6); // slots wrapped: s2 .. s5 are kept
    Ring->Undo();
    Ring->Undo();
    Ring->Undo();
    Ring->Undo(); // nothing: s2 is the oldest
    Ring->Redo();
    Ring->Redo();
    Ring->Redo();
    Ring->Redo(); // nothing: s5 is the newest
    // An undo hands over the snapshot it arrives at, not the one it leaves: from s5 the first
    // gives s4. The fourth undo and the fourth redo add no entry.
    EXPECT_EQ(Shown, (QStringList{"s4", "s3", "s2", "s3", "s4", "s5"}));
    EXPECT_EQ(Current(), QStringLiteral("s5"));
}

TEST_F(UndoRedoBufferTest, ANewSnapshotAfterUndosDropsWhatRedoCouldReach)
{
    Make(4);
    PutMany(4); // full
    Ring->Undo();
    Ring->Undo(); // at s1
    Put(QStringLiteral("n"));
    EXPECT_FALSE(Ring->CanRedo());
    // Putting at s1 discards s2 and s3, leaving s0, s1 and n, so the ring that was full has a free
    // slot again.
    EXPECT_EQ(Ring->Count(), 3);
    EXPECT_FALSE(Ring->IsFull());
    // The two undos above already logged s2 and s1; only the walk below is to be compared.
    Shown.clear();
    while (Ring->CanUndo())
        Ring->Undo();
    EXPECT_EQ(Shown, (QStringList{"s1", "s0"}));
    Ring->Redo();
    Ring->Redo();
    EXPECT_EQ(Current(), QStringLiteral("n"));
}

TEST_F(UndoRedoBufferTest, UndoingBackToTheOldestSlotOfAWrappedRingAndPuttingKeepsTheRingConsistent)
{
    // The head stands at slot 0 after the wrap: dropping the redo part goes below 0.
    Make(3);
    PutMany(3);
    Ring->Undo();
    Ring->Undo();
    Put(QStringLiteral("x"));
    // Two undos lead from s2 to s0, so the put drops s1 and s2 and leaves s0 and x.
    EXPECT_EQ(Ring->Count(), 2);
    EXPECT_EQ(Current(), QStringLiteral("x"));
    Ring->Undo();
    EXPECT_EQ(Current(), QStringLiteral("s0"));
    // Numbering restarts at s0, so after five puts the three slots hold s2, s3 and s4.
    PutMany(5);
    EXPECT_EQ(Ring->Count(), 3);
    EXPECT_EQ(Current(), QStringLiteral("s4"));
}

TEST_F(UndoRedoBufferTest, ClearEmptiesTheRing)
{
    Make(3);
    PutMany(5);
    Ring->Clear();
    EXPECT_TRUE(Ring->IsEmpty());
    EXPECT_FALSE(Ring->CanUndo());
    Put(QStringLiteral("a"));
    EXPECT_EQ(Ring->Count(), 1);
    EXPECT_EQ(Current(), QStringLiteral("a"));
}

TEST_F(UndoRedoBufferTest, ARingOfOneSlotKeepsOnlyTheNewest)
{
    Make(1);
    PutMany(3);
    EXPECT_EQ(Ring->Count(), 1);
    EXPECT_FALSE(Ring->CanUndo());
    EXPECT_EQ(Current(), QStringLiteral("s2"));
    // Fewer than one slot is taken as one.
    Make(0);
    PutMany(2);
    EXPECT_EQ(Ring->MaxUndo(), 1);
    EXPECT_EQ(Current(), QStringLiteral("s1"));
}

TEST_F(UndoRedoBufferTest, WithoutACallbackUndoMovesNothing)
{
    Ring = std::make_unique<TVyx4UndoRedoBuffer>(3, nullptr);
    PutMany(3);
    Ring->Undo();
    // Without a receiver for the snapshot the position must stay on the newest one, although older
    // ones exist.
    EXPECT_EQ(Ring->UndoRedoOffset(), 0);
    EXPECT_EQ(Current(), QStringLiteral("s2"));
}

TEST_F(UndoRedoBufferTest, TheCallbackMayPutASnapshotWhileItRestoresOne)
{
    // A restore that records a step (as the window does when a compile ends typing) must
    // still have received the snapshot it asked for.
    Ring = std::make_unique<TVyx4UndoRedoBuffer>(2, [this](TVyx4UndoRedoBuffer *ASender, const TrecVyx4UndoRedoItem *AItem) {
        Shown << AItem->ABCText;
        TrecVyx4UndoRedoItem other;
        other.ABCText = QStringLiteral("during");
        ASender->PutItem(&other);
        // Logged again after the nested put: if that put changed the item being restored, the
        // second entry would no longer read s0.
        Shown << AItem->ABCText;
    });
    PutMany(2);
    Ring->Undo();
    EXPECT_EQ(Shown, (QStringList{"s0", "s0"}));
    // The nested put decides where the ring ends: Undo must not move the position back to s0 once
    // the callback returns.
    EXPECT_EQ(Current(), QStringLiteral("during"));
}

TEST_F(UndoRedoBufferTest, ASnapshotCarriesTheEditingStatus)
{
    Make(2);
    TrecVyx4UndoRedoItem item;
    TrecVyx4Selection sel;
    sel.InitializeToEmpty(4, true);
    TrecVyx4Highlight h;
    h.InitializeToAttach(7);
    TrecVyx4WithinSymbolEditStatusInfo w;
    w.bEnable = true;
    w.BufferIndex_Branch = 3;
    item.Initialize(QStringLiteral("t"), sel, h, w);
    Ring->PutItem(&item);
    const TrecVyx4UndoRedoItem *c = Ring->CurrentItem();
    // Stops the test here on null, because the checks below dereference the item.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Selection.CaretPos_End.BasicIndex, 4);
    EXPECT_TRUE(c->Selection.CaretPos_End.bRight);
    EXPECT_EQ(c->Highlight.AttachIndex, 7);
    EXPECT_TRUE(c->WithinSymbolEditStatusInfo.bEnable);
    EXPECT_EQ(c->WithinSymbolEditStatusInfo.BufferIndex_Branch, 3);
}

} // namespace
