// The element list of a symbol: empty glyph slots share one element, builders hand their
// paths over instead of copying them, and a symbol edited or restyled after it was built
// is built again from its new state.
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SymbolElementList : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        DocOptions().bAutoBeam = false;
    }
};

using kvtest::SameRect;

TVyx4SymbolNotePtr Note(const QString &token)
{
    TrecVyx4SymbolNote rec;
    EXPECT_TRUE(ABC_ParseNoteToSymbolRec(token, rec)) << token.toStdString();
    return SymbolNote_CreateFromRec(rec);
}

const IGPGraphicsPath &SlotPath(const TVyx4Symbol &s, int i)
{
    const auto *fill = dynamic_cast<const TVyx4SymbolElementFillPath *>(s.ReadElement(i));
    EXPECT_NE(fill, nullptr);
    static const IGPGraphicsPath none;
    return fill ? fill->Path() : none;
}

// Which of the seven slots hold a path.
std::string Slots(const TVyx4Symbol &s)
{
    std::string out;
    for (int i = 0; i < s.ElementsCount(); ++i)
        out += SlotPath(s, i) ? 'x' : '-';
    return out;
}

TGPRectF InkOfSlots(const TVyx4Symbol &s)
{
    TGPRectF box(0, 0, 0, 0);
    for (int i = 0; i < s.ElementsCount(); ++i)
        if (const IGPGraphicsPath &p = SlotPath(s, i))
            GPRect_UnionWith(box, p->getBounds(), false, false);
    return box;
}

// Notes freed while others keep theirs: the slots they shared stay empty and usable,
// and every note's box is the ink of its own slots.
TEST_F(SymbolElementList, EmptySlotsOutliveTheNotesThatUsedThem)
{
    auto kept = Note("5");
    {
        auto a = Note("#5'_");
        auto b = Note("3.");
        EXPECT_EQ(Slots(*a), "xxxx---");
        EXPECT_EQ(Slots(*b), "x---x--");
        // The empty slots of different notes are the same element.
        EXPECT_EQ(a->ReadElement(6), b->ReadElement(6));
    }
    EXPECT_EQ(Slots(*kept), "x------");
    TGPRectF empty(1, 1, 1, 1);
    kept->ReadElement(1)->GetBlackBox(empty);
    EXPECT_TRUE(SameRect(empty, {0, 0, 0, 0}, 0));
    TVyx4SymbolPathItems items;
    kept->GetSymbolPathes(items);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[1].APath, nullptr);
    EXPECT_TRUE(SameRect(kept->BlackBox(), InkOfSlots(*kept), 1e-5));
}

// Every rebuild gives the note paths of its own: drawing one (which switches its fill
// rule) or moving one touches no other note, and the font's cached glyphs stay as they
// were for the next note.
TEST_F(SymbolElementList, BuiltPathsBelongToTheirNote)
{
    auto first = Note("5");
    auto second = Note("5");
    const IGPGraphicsPath &a = SlotPath(*first, 0);
    const IGPGraphicsPath &b = SlotPath(*second, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a.use_count(), 1);
    const TGPRectF before = b->getBounds();
    const TGPFillMode rule = b->getFillMode();
    a->setFillMode(rule == FillModeWinding ? FillModeAlternate : FillModeWinding);
    a->addRectangle(100, 100, 1, 1);
    EXPECT_TRUE(SameRect(b->getBounds(), before, 0));
    EXPECT_EQ(b->getFillMode(), rule);
    auto third = Note("5");
    EXPECT_TRUE(SameRect(SlotPath(*third, 0)->getBounds(), before, 0));
}

// A fill element keeps a path someone else still holds as a copy of its own, and takes
// over one handed to it alone.
TEST_F(SymbolElementList, FillElementTakesOnlyAPathNobodyElseHolds)
{
    IGPGraphicsPath shared = GpPath::create();
    shared->addRectangle(0, 0, 2, 1);
    IGPGraphicsPath handed = shared;
    TVyx4SymbolElementFillPath copied(std::move(handed));
    ASSERT_TRUE(copied.Path());
    EXPECT_NE(copied.Path().get(), shared.get());
    shared->addRectangle(5, 5, 1, 1);
    EXPECT_TRUE(SameRect(copied.Path()->getBounds(), {0, 0, 2, 1}, 1e-6));

    IGPGraphicsPath alone = GpPath::create();
    alone->addRectangle(0, 0, 3, 1);
    GpPath *raw = alone.get();
    TVyx4SymbolElementFillPath taken(std::move(alone));
    EXPECT_EQ(taken.Path().get(), raw);
    EXPECT_TRUE(SameRect(taken.Path()->getBounds(), {0, 0, 3, 1}, 1e-6));

    TVyx4SymbolElementFillPath none{IGPGraphicsPath()};
    EXPECT_EQ(none.Path(), nullptr);
}

// A note changed after it was built is built again at the next update: the slots, the
// ink box and the layout box all follow the new record or style, including a slot that
// goes from empty to filled and back.
TEST_F(SymbolElementList, EditedOrRestyledNoteIsBuiltAgain)
{
    auto note = Note("5");
    const TGPRectF plainInk = note->BlackBox();
    const TGPRectF plainBounds = note->Bounds();
    ASSERT_FALSE(note->NeedUpdate());

    note->SetDuration(sd8th);
    note->Update(false);
    EXPECT_EQ(Slots(*note), "x--x---");
    EXPECT_GT(note->BlackBox().GetBottom(), plainInk.GetBottom());
    EXPECT_GT(note->Bounds().GetBottom(), plainBounds.GetBottom());
    EXPECT_TRUE(SameRect(note->BlackBox(), InkOfSlots(*note), 1e-5));
    EXPECT_TRUE(SameRect(note->CalcInfo.Bounds_Self.Layout, note->Bounds(), 0));

    note->SetDuration(sd4th);
    note->Update(false);
    EXPECT_EQ(Slots(*note), "x------");
    EXPECT_TRUE(SameRect(note->BlackBox(), plainInk, 1e-5));
    EXPECT_TRUE(SameRect(note->Bounds(), plainBounds, 1e-5));

    // A smaller sub style shrinks every box; the default brings them back.
    note->SetSubStyle(nssSmallSize);
    ASSERT_TRUE(note->NeedUpdate());
    note->Update(false);
    EXPECT_LT(note->BlackBox().Height, plainInk.Height);
    EXPECT_LT(note->Bounds().Height, plainBounds.Height);
    EXPECT_TRUE(SameRect(note->BlackBox(), InkOfSlots(*note), 1e-5));
    note->UpdateStyleToDefault();
    note->Update(false);
    EXPECT_TRUE(SameRect(note->BlackBox(), plainInk, 1e-5));
    EXPECT_TRUE(SameRect(note->Bounds(), plainBounds, 1e-5));

    // Without a change an update keeps the elements it has.
    const TVyx4SymbolElement *digit = note->ReadElement(0);
    note->Update(false);
    EXPECT_EQ(note->ReadElement(0), digit);
    note->Update(true);
    EXPECT_EQ(note->ElementsCount(), 7);
}

} // namespace
