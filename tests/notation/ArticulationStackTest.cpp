// The articulation marks of one symbol stacked away from what they stand over, as the
// score model and the branch attachment both place them.
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.Articulation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ArticulationStackTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TVyx4ArticulationInfoItems Marks(std::initializer_list<TVyx4Articulation> AKinds)
{
    TVyx4ArticulationInfoItems marks;
    for (TVyx4Articulation a : AKinds) {
        TrecVyx4ArticulationInfoItem m;
        m.Articulation = a;
        marks.push_back(m);
    }
    return marks;
}

TEST_F(ArticulationStackTest, EachMarkStandsAGapBeyondTheOneBefore)
{
    const struct
    {
        TVyx4ArticulationInfoItems marks;
        float top, gap;
    } rows[] = {
        {Marks({}), -3.0f, -0.5f},
        {Marks({mfsaDunYin}), -3.0f, -0.5f},
        {Marks({mfsaDunYin, mfsaZhongYin, mfsaYanYin}), -3.0f, -0.5f},
        {Marks({mfsaYanYin, mfsaYanYin}), 0.0f, -1.25f}, // the same mark twice stacks too
        {Marks({mfsaBoYin, mfsaChanYin}), 2.0f, 0.75f},  // a gap the other way
    };
    for (const auto &r : rows) {
        std::vector<TrecVyx4AttachBufferItem> items;
        Articulation_StackMarks(7, r.marks, r.top, r.gap,
                                [&items](TrecVyx4AttachBufferItem &&AItem) { items.push_back(std::move(AItem)); });
        ASSERT_EQ(items.size(), r.marks.size()) << r.top;
        float expected = r.top + r.gap;
        for (size_t k = 0; k < items.size(); ++k) {
            const TrecVyx4AttachBufferItem &item = items[k];
            ASSERT_NE(item.Symbol, nullptr);
            EXPECT_EQ(item.GetSymbolType(), sbstArticulation);
            EXPECT_EQ(item.SourceIndex, 7);
            EXPECT_EQ(item.SourceIndex2, -1);
            EXPECT_FLOAT_EQ(item.AttachOffset.X, 0.0f);
            EXPECT_FLOAT_EQ(item.AttachOffset.Y, expected) << "mark " << k << " of " << items.size();
            // Marks keep their order, so the next one clears this one's whole height.
            EXPECT_EQ(static_cast<const TVyx4SymbolArticulation *>(item.Symbol.get())->Articulation(),
                      r.marks[k].Articulation);
            EXPECT_GT(item.Symbol->Bounds().Height, 0.0f);
            expected = r.gap + expected - item.Symbol->Bounds().Height;
        }
    }
}

} // namespace
