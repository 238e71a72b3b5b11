#include "core/KvBoxed.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct TBoxedRec
{
    std::string Text = "default";
    int Count = 3;
};

using TBox = TKvBoxed<TBoxedRec>;

// An unused box reads as a default record and stays unused through copies; a used one
// copies its value, and the copies are independent.
TEST(Boxed, ReadsAsDefaultAndCopiesDeep)
{
    TBox a;
    EXPECT_EQ(a.Peek(), nullptr);
    TBox b = a;
    EXPECT_EQ(b.Peek(), nullptr);
    EXPECT_EQ(b->Text, "default");
    EXPECT_EQ(b->Count, 3);
    ASSERT_NE(b.Peek(), nullptr);

    a->Text = "used";
    TBox c = a;
    c->Count = 7;
    EXPECT_EQ(a->Count, 3);
    EXPECT_EQ(c->Text, "used");
    EXPECT_NE(c.Peek(), a.Peek());

    const TBoxedRec &r = c; // read where the record itself is expected
    EXPECT_EQ(r.Count, 7);
}

// Assigning an unused box empties a used one; assigning a record uses the box.
TEST(Boxed, Assignment)
{
    TBox used;
    used->Count = 9;
    used = TBox();
    EXPECT_EQ(used.Peek(), nullptr);
    EXPECT_EQ(used->Count, 3);

    TBox box;
    TBoxedRec rec;
    rec.Text = "given";
    box = rec;
    EXPECT_EQ(box->Text, "given");

    TBox other;
    other->Count = 5;
    box = other;
    EXPECT_EQ(box->Count, 5);
    EXPECT_EQ(box->Text, "default");
    TBox moved = std::move(box);
    EXPECT_EQ(moved->Count, 5);
}

} // namespace
