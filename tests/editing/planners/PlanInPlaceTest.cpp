// In-place edits of the highlighted attachment: steps, limits and the actions a kind
// ignores, as item lines before and after.
#include "PlanFixture.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.InPlace.h"

namespace {

using kvtest::PlanTest;

class PlanInPlaceTest : public PlanTest
{};

TEST_F(PlanInPlaceTest, StepsAndLimitsPerKind)
{
    // A step that would go below a kind's limit ends in one of two ways. Arc lengths of 4 less 5
    // are raised to 3.00, and a volta line of 6 less 5 to 5.00. A scale of 1 less 1, or an upright
    // brace of 4.5 less 5, is refused. The brace of 9.5 shows the same step succeeding, at 4.5.
    const struct
    {
        const char *Name;
        // Trailing fields may be left out or empty here, but a rewritten line spells them out.
        // That is why a short often line comes back with its scale, colour and flag.
        const char *Item;
        TVyx4InlineChangeAction Action;
        const char *After; // the item line; "" when refused; "=" unchanged yet rewritten
    } rows[] = {
        {"arc lengths 4 narrowed by 5", "Arc@@1(0.00,-1.00) = Left, 0, 4.00, 4.00, 0, False, 0, True", aticaSizeX_Narrow_Large,
         "Arc@@1(0.00,-1.00) = Left, 0, 3.00, 3.00, 0, False, 0, True"},
        {"arc moved up a little", "Arc@@1(0.00,-1.00) = Left, 0, 4.00, 4.00, 0, False, 0, True", aticaMoveUp_Small,
         "Arc@@1(0.00,-1.10) = Left, 0, 4.00, 4.00, 0, False, 0, True"},
        {"arc rotated", "Arc@@1(0.00,-1.00) = Left, 0, 4.00, 4.00, 0, False, 0, True", aticaMirror, ""},
        {"volta line 6 narrowed by 5", "FangZi@@1(0.00,0.00) = Full, 6.00, 1., False, True", aticaSizeX_Narrow_Large,
         "FangZi@@1(0.00,0.00) = Full, 5.00, 1., False, True"},
        {"volta line moved right much", "FangZi@@1(0.00,0.00) = Full, 6.00, 1., False, True", aticaMoveRight_Large,
         "FangZi@@1(0.50,0.00) = Full, 6.00, 1., False, True"},
        {"dynamic 15 narrowed by 10 and raised", "Dynamic@@1(-2.50,0.50) = 12.00, False, False, False, $FF000000, True",
         aticaSizeX_Narrow_Large, "Dynamic@@1(-2.50,0.50) = 3.00, False, False, False, $FF000000, True"},
        {"often scale 1 narrowed by 1", "Often@@1(0.00,0.00) = HuanQi, {}", aticaSizeXY_Narrow_Large, ""},
        {"often scale 1 narrowed by 0.1", "Often@@1(0.00,0.00) = HuanQi, {}", aticaSizeXY_Narrow_Small,
         "Often@@1(0.00,0.00) = HuanQi, {0.90, 0.90}, [], $FF000000, True"},
        {"often mirrored", "Often@@1(0.00,0.00) = HuanQi, {}", aticaMirror, ""},
        {"extend scale 1 narrowed by 1", "Extend@@1(-2.50,0.00) = {{\\xf00c}}", aticaSizeX_Narrow_Large, ""},
        {"extend turned 180 and mirrored: unchanged", "Extend@@1(-2.50,0.00) = {{\\xf00c}}", aticaRotate180AndMirror,
         "="},
        {"brace opening up: SizeY unchanged", "Brace@@1(-1.00,-1.00) = ZhiKuoHao, Up, 13.0, []", aticaSizeY_Narrow_Large,
         "="},
        {"upright brace 4.5 narrowed by 5", "Brace@@1(-1.00,-1.00) = ZhiKuoHao, Left, 4.5, []", aticaSizeY_Narrow_Large, ""},
        {"upright brace 9.5 narrowed by 5", "Brace@@1(-1.00,-1.00) = ZhiKuoHao, Left, 9.5, []", aticaSizeY_Narrow_Large,
         "Brace@@1(-1.00,-1.00) = ZhiKuoHao, Left, 4.5, []"},
        {"branch scale 0.5 narrowed by 0.5", "Branch@@1(-2.70,0.00) = False, 4, 4, 0, {1}, {}, {0.50, 0.50}, [UD], False",
         aticaSizeXY_Narrow_Large, ""},
        {"branch scale 1 narrowed by 0.5", "Branch@@1(-2.70,0.00) = False, 4, 4, 0, {1}, {}, {}, [UD], False",
         aticaSizeX_Narrow_Large,
         "Branch@@1(-2.70,0.00) = False, 4, 4, 0, {1}, {}, {0.50, 1.00}, [UD], False, SubStyleNormal, Lyric, $FF000000, True"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        const QString before = QString::fromUtf8(row.Item);
        Compile(QStringLiteral(" 12 $ "), {before});
        // The highlight takes an index into the attach list, while 0 is the position in the
        // attachments section, so it has to be converted first. A negative result would mean that
        // the item hangs on no note.
        const int32_t a = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
        ASSERT_GE(a, 0);
        Model->InternalStatus.Highlight.InitializeToAttach(a);
        const TVyx4InlineChangeAction action = row.Action;
        const bool ok = Edit([action](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            bool planned = false;
            // The planners are tried in turn, and the one for the highlighted kind accepts. Once
            // that has happened the planned flag keeps the rest from running, so none of them can
            // overwrite item or the answer.
            for (auto plan : {&CanInlineEditAttachArc_Highlight, &CanInlineEditAttachDynamic_Highlight,
                              &CanInlineEditAttachFangZi_Highlight, &CanInlineEditAttachOften_Highlight,
                              &CanInlineEditAttachText_Highlight, &CanInlineEditAttachExtend_Highlight,
                              &CanInlineEditAttachBranch_Highlight, &CanInlineEditAttachBrace_Highlight})
                if (!planned)
                    planned = plan(M, action, item);
            // These planners fill a single item, while Edit works on a list. The list arrives with
            // the stale entry that Plan puts in, which has to be dropped first.
            I.clear();
            ABC_TextReplaceItems_Add(I, item);
            return planned;
        });
        // This tests the first character of After: an empty string means that a refusal is
        // expected, and "=" still counts as a planned edit.
        EXPECT_EQ(ok, *row.After != 0);
        if (!ok)
            continue;
        ASSERT_EQ(AttachmentLines().size(), 1);
        const QString after = QString::fromUtf8(row.After);
        // For an unchanged item only its survival in the new model is checked, not its text, since
        // the rewrite may spell the line out differently.
        if (after == QStringLiteral("=")) {
            EXPECT_EQ(Model->Attachments_GetCount(), 1);
        } else {
            EXPECT_EQ(AttachmentLines()[0], after);
        }
    }
}

TEST_F(PlanInPlaceTest, TextsTurnMirrorAndScale)
{
    const QString text = QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False");
    Compile(QStringLiteral(" 12 $ "), {text});
    // The index stays good through all the edits below, although each one builds a new model,
    // because the score and its single attachment keep their places.
    const int32_t a = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    auto apply = [&](TVyx4InlineChangeAction AAction) {
        return Edit([a, AAction](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            // This form takes the attachment's index directly, so the edits up to the highlight
            // cases at the end run with nothing highlighted.
            const bool ok = CanInlineEditAttachText(M, a, AAction, item);
            I.clear();
            ABC_TextReplaceItems_Add(I, item);
            return ok;
        });
    };
    ASSERT_TRUE(apply(aticaRotate180AndMirror));
    // The transform is copied, not pointed to, because the next edit replaces the model it came
    // from. The later checks fetch the item anew for the same reason.
    const TrecVyx4SymbolTransform2 t = Model->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Text.Transform;
    EXPECT_TRUE(t.bMirror);
    EXPECT_NEAR(t.Rotate.ToAngle(), 180.0, 0.01);
    // The small step is 15 degrees and adds to the angle already there: 180 becomes 195.
    ASSERT_TRUE(apply(aticaRotate_Clockwise_Small));
    EXPECT_NEAR(Model->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Text.Transform.Rotate.ToAngle(), 195.0, 0.01);
    ASSERT_TRUE(apply(aticaLength_Vert_Enlarge_Small)); // changes nothing, still a replacement
    // The large step would take the vertical scale from 1 to 0 and is refused, which leaves it at
    // 1, so the small step that follows gives 0.9.
    EXPECT_FALSE(apply(aticaSizeY_Narrow_Large));
    ASSERT_TRUE(apply(aticaSizeY_Narrow_Small));
    EXPECT_NEAR(Model->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Text.Transform.Sy, 0.9, 0.001);
    // Not the highlight's kind, or no highlight: refused.
    TrecVyx4ABCTextReplaceItem item;
    // Nothing has been highlighted so far, which is reason enough to refuse. The planner is called
    // directly, since there is no result to apply.
    EXPECT_FALSE(CanInlineEditAttachText_Highlight(*Model, aticaMirror, item));
    Model->InternalStatus.Highlight.InitializeToAttach(a);
    // The same action on the same highlight is refused by the planner for another kind and
    // accepted by the one for texts, so the kind alone makes the difference.
    EXPECT_FALSE(CanInlineEditAttachOften_Highlight(*Model, aticaMoveUp_Small, item));
    EXPECT_TRUE(CanInlineEditAttachText_Highlight(*Model, aticaMoveUp_Small, item));
}

} // namespace
