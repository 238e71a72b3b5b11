// The lyrics of a branch keep the ideographic spaces that open them: each holds a note, so
// the first word stands under a later note (the branch dialog stores leading slashes so).
// Only blanks and control characters around the text are dropped.
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include <gtest/gtest.h>

namespace {

class AttachBranchLyricIndentTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TEST_F(AttachBranchLyricIndentTest, IdeographicSpacesAtTheStartHoldTheirNotes)
{
    const QChar sp(0x3000);
    struct Case
    {
        QString Lyrics;
        int LastWithLyric; // the basic index of the last note with a lyric, -1 none
    };
    const Case cases[] = {
        {QStringLiteral("a b"), 1},
        {QString(sp) + QStringLiteral("a"), 1},
        {QString(sp) + sp + QStringLiteral("a"), 2},
        {QStringLiteral("  \t a "), 0},
        {QStringLiteral(" ") + sp + QStringLiteral("a"), 1},
        {QStringLiteral("   "), -1},
    };
    for (const Case &c : cases) {
        TrecVyx4SymbolAttachBranch rec;
        rec.SetABCText_Voice(QStringLiteral("1 2 3 4"));
        rec.SetABCText_Lyrics(c.Lyrics);
        PVyx4AttachBranchData d = rec.GetDataPtr(true);
        ASSERT_NE(d, nullptr);
        // The spaces are lyrics that show nothing: the word stands after them.
        int last = -1;
        for (int32_t i = 0; i < d->Basic_GetCount(); ++i)
            if (d->Basic_GetSymbol(i)->WithLyric())
                last = i;
        EXPECT_EQ(last, c.LastWithLyric) << c.Lyrics.toStdString();
    }
}

} // namespace
