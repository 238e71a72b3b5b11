// The element list of a symbol: empty glyph slots share one element, notes share the kept
// outline of their digit, builders hand their paths over instead of copying them, and a
// symbol edited or restyled after it was built is built again from its new state.
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Basic.PureNote.Glyph.h"
#include "platform/gp/GpBitmap.h"
#include "support/PathDump.h"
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

// Notes of the same digit draw one kept outline instead of a copy each: drawing a note
// (which asks for the winding rule) changes nothing of it, the glyph the font gives for
// the next note, a chord or a grace note stays as it was, and the outline outlives the
// notes that drew it. A note's other slots and a chord's digits remain its own.
TEST_F(SymbolElementList, NotesShareTheKeptOutlineOfTheirDigit)
{
    const IGPGraphics g = GetDestGraphics();
    const auto fresh = [&g] {
        TrecVyx4SymbolNote rec;
        EXPECT_TRUE(ABC_ParseNoteToSymbolRec(QStringLiteral("5"), rec));
        TVyx4PureNotePathes glyph;
        PureNote_CreatePathes(g, rec.MainNote, 0, glyph, false);
        return glyph[pnpsDigit];
    };
    const IGPGraphicsPath before = fresh();
    ASSERT_TRUE(before);
    const TGPFillMode freshRule = before->getFillMode();

    auto first = Note("5");
    auto second = Note("5'_");
    const IGPGraphicsPath &a = SlotPath(*first, 0);
    const IGPGraphicsPath &b = SlotPath(*second, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->getFillMode(), FillModeWinding);
    EXPECT_EQ(kvtest::DumpPath(a), kvtest::DumpPath(before));

    IGPBitmap bmp = GpBitmap::create(60, 60);
    IGPGraphics canvas = GpGraphics::forImage(bmp);
    canvas->setPageUnit(UnitMillimeter);
    first->Draw(canvas, 1.0f, 1.0f);
    EXPECT_EQ(b->getFillMode(), FillModeWinding);
    EXPECT_EQ(kvtest::DumpPath(b), kvtest::DumpPath(before));

    const IGPGraphicsPath after = fresh();
    EXPECT_NE(after.get(), a.get());
    EXPECT_EQ(after->getFillMode(), freshRule);
    EXPECT_EQ(kvtest::DumpPath(after), kvtest::DumpPath(before));

    auto chord = Note("[135]");
    EXPECT_NE(SlotPath(*chord, 0).get(), a.get());

    const QString text = kvtest::DumpPath(a);
    GpPath *const kept = a.get();
    first.reset();
    second.reset();
    auto third = Note("5");
    EXPECT_EQ(SlotPath(*third, 0).get(), kept);
    EXPECT_EQ(kvtest::DumpPath(SlotPath(*third, 0)), text);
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
