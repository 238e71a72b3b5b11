// Adding, changing and removing single attachments, voltas on barlines, deleting any
// attach symbol and cycling the highlight through a symbol's attachments.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "notation/Vyx4.Symbol.AttachText.h"

namespace {

using kvtest::PlanTest;

// Anchored on the second voice symbol, basic index 1. OftenLine uses the same anchor, which lets
// the cycling test find two attachments on one note.
const QString TextLine = QStringLiteral("Text@@2(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False");
const QString OftenLine = QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}");

class PlanAttachmentsEditTest : public PlanTest
{
protected:
    int32_t Item(int32_t i) const { return Model->Attachments_GetAttachIndexFromAttachmentsIndex(i); }

    // Runs an item that was planned earlier as the whole plan of one edit. The item's range
    // belongs to the text it was planned on, so it has to be applied before the text changes
    // again.
    bool ApplyOne(const TrecVyx4ABCTextReplaceItem &AItem)
    {
        return Edit([AItem](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            I.assign(1, AItem);
            return true;
        });
    }

    // The item of attachments index i as the model read it.
    TrecVyx4SectionItem_Attachments ItemValue(int32_t i) const
    {
        // Returns a copy, so a test can alter the text or kind without touching the model. The
        // pointer is not checked, so i must be an existing attachments index.
        return *Model->Attachments_GetItemPtr_FromAttachmentsIndex(i);
    }
};

TEST_F(PlanAttachmentsEditTest, AddChangeAndRemoveOneItem)
{
    // The basic indexes here are 1 = 0, 2 = 1, the barline = 2, 3 = 3 and 4 = 4.
    Compile(QStringLiteral(" 12 | 34 $ "), {TextLine});
    TrecVyx4SectionItem_Attachments text = ItemValue(0);
    TrecVyx4ABCTextReplaceItem item;

    // An add hangs the item on the note in the (barline, note) form.
    text.Text.SetABCText(QStringLiteral("new"));
    // An add names its target by basic index and passes -1 for the attach index. Change and remove
    // do it the other way round.
    ASSERT_TRUE(CanEditAttachText(*Model, setAdd, 3, -1, text, item));
    ASSERT_TRUE(ApplyOne(item));
    ASSERT_EQ(Model->Attachments_GetCount(), 2);
    // The old text stays on symbol 1 and the new one sits on symbol 3, the first note after the
    // barline, hence the written anchor 2,1.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(AttachmentLines()[1].startsWith(QStringLiteral("Text@2,1("))) << AttachmentLines()[1].toStdString();

    // A change rewrites the whole item; a remove deletes it.
    text = ItemValue(1);
    text.Text.SetABCText(QStringLiteral("changed"));
    // Planned on the model as it stands after the add, so Item(1) is the attachment that was just
    // written.
    ASSERT_TRUE(CanEditAttachText(*Model, setChange, -1, Item(1), text, item));
    ASSERT_TRUE(ApplyOne(item));
    EXPECT_TRUE(AttachmentLines()[1].contains(QStringLiteral("changed")));
    // A remove still takes an item value, and its kind has to match the attachment that goes, as a
    // refused row below shows.
    ASSERT_TRUE(CanEditAttachText(*Model, setRemove, -1, Item(0), text, item));
    ASSERT_TRUE(ApplyOne(item));
    // Removing the first text leaves the second on its own symbol; anchors do not shift.
    EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{3});

    // By now the model holds one text, on symbol 3, and the rows that need an existing attachment
    // aim at it. Each row builds its own item, so no row depends on the one before.
    const struct
    {
        const char *Name;
        std::function<bool(const TVyx4SimpleBuffer &, TrecVyx4ABCTextReplaceItem &)> Plan;
    } refused[] = {
        {"an arc on a barline",
         [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) { return CanAddAttachArc(M, 2, lscsFull, I); }},
        {"a text that draws nothing",
         [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
             TrecVyx4SectionItem_Attachments t;
             // An empty string is the point of this row: the item is a proper text in kind, yet it
             // would show nothing.
             t.InitializeToText(QString(), fuAttachText1, 0, 1, 1, TGPPointF());
             return CanEditAttachText(M, setAdd, 0, -1, t, I);
         }},
        {"a remove with an item of another kind",
         [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
             TrecVyx4SectionItem_Attachments o;
             o.SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often(0));
             return CanEditAttachText(M, setRemove, -1, M.Attachments_GetAttachIndexFromAttachmentsIndex(0), o, I);
         }},
        {"a change of a symbol of another kind",
         [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
             // Here the item fits the planner, but the attachment at that index is a text, so the
             // kind of the stored symbol is checked as well.
             TrecVyx4SectionItem_Attachments o;
             o.SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often(0));
             return CanEditAttachOften(M, setChange, -1, M.Attachments_GetAttachIndexFromAttachmentsIndex(0), o, I);
         }},
        {"an add on no symbol",
         [](const TVyx4SimpleBuffer &M, TrecVyx4ABCTextReplaceItem &I) {
             // Basic index 99 lies beyond this short voice, so there is no symbol to hang the item
             // on.
             TrecVyx4SectionItem_Attachments o;
             o.SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often(0));
             return CanEditAttachOften(M, setAdd, 99, -1, o, I);
         }},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(row.Plan(*Model, item));
        // The item still holds the last accepted plan when the loop starts, so a refusing planner
        // has to reset it and may not just return false.
        EXPECT_TRUE(item.IsInvalid());
    }
}

TEST_F(PlanAttachmentsEditTest, AddersWriteTheirDefaults)
{
    Compile(QStringLiteral(" 12 | 34 $ "));
    TrecVyx4ABCTextReplaceItem item;
    // The bool picks the side: false puts the brace left of the note at -1.40 and faces it Right,
    // true puts it at 0.90 and faces it Left. This first plan is not applied; the second one is.
    ASSERT_TRUE(CanAddAttachBrace_HuaKuoHao(*Model, 0, false, item));
    EXPECT_TRUE(item.NewText.startsWith(QStringLiteral("Brace@1,1(-1.40,1.25) = HuaKuoHao, Right, 7"))) << item.NewText.toStdString();
    ASSERT_TRUE(CanAddAttachBrace_HuaKuoHao(*Model, 0, true, item));
    EXPECT_TRUE(item.NewText.startsWith(QStringLiteral("Brace@1,1(0.90,1.25) = HuaKuoHao, Left, 7"))) << item.NewText.toStdString();
    ASSERT_TRUE(ApplyOne(item));
    ASSERT_EQ(Model->Attachments_GetCount(), 1);
    EXPECT_TRUE(Model->Attach_IsAttachBrace(Item(0)));

    // An upright wave line beside a note; an arc and a volta half on notes.
    ASSERT_TRUE(CanAddVertWaveline(*Model, 1, item));
    ASSERT_TRUE(ApplyOne(item));
    // The wave line is stored as a text attachment, and what makes it a line shows in the symbol
    // built from it.
    ASSERT_TRUE(Model->Attach_IsAttachText(Item(1)));
    // Starts as false so that the check below proves the call has set it.
    bool bVert = false;
    EXPECT_TRUE(Model->Attachments_IsLineSymbol(Model->Attach_GetSymbol(Item(1)), bVert));
    EXPECT_TRUE(bVert);
    EXPECT_FALSE(CanAddVertWaveline(*Model, 2, item)); // a barline
    ASSERT_TRUE(CanAddAttachArc(*Model, 0, lscsFull, item));
    ASSERT_TRUE(ApplyOne(item));
    // New items go to the end of the attachments section whatever their anchor: the arc on symbol
    // 0 is Item(2), behind the wave line on symbol 1.
    EXPECT_TRUE(Model->Attach_IsAttachArc(Item(2)));
    ASSERT_TRUE(CanAddAttachFangZi(*Model, 2, lscsLeft, item));
    ASSERT_TRUE(ApplyOne(item));
    EXPECT_TRUE(Model->Attach_IsAttachFangZi(Item(3)));

    // A copy on another symbol with its own offset.
    ASSERT_TRUE(CanDuplicateAttachmentsSymbol(*Model, Item(0), 4, TGPPointF(1, 2), item));
    // Basic index 4 is the second note of the second measure, hence 2,2. The given offset replaces
    // the source's 0.90,1.25, and the brace's kind, side and length carry over.
    EXPECT_TRUE(item.NewText.startsWith(QStringLiteral("Brace@2,2(1.00,2.00) = HuaKuoHao, Left, 7"))) << item.NewText.toStdString();
    EXPECT_FALSE(CanDuplicateAttachmentsSymbol(*Model, Item(0), 99, TGPPointF(1, 2), item));
}

TEST_F(PlanAttachmentsEditTest, VoltasOnBarlines)
{
    // Measures 0..5; a volta over measures 4 and 5.
    const QString voice = QStringLiteral(" 1 | 2 | 3 || 4 |[1. 5 | 6 :| 7 |] $ ");
    Compile(voice);
    // Pins the starting point the rows rely on: one volta, starting at measure 4 and two measures
    // long.
    ASSERT_EQ(Model->FangZiInfoArray.size(), 1u);
    ASSERT_EQ(Model->FangZiInfoArray[0].MeasureIndexRange.StartIndex, 4);
    ASSERT_EQ(Model->FangZiInfoArray[0].MeasureIndexRange.Length, 2);
    TVyx4ABCTextReplaceItems items;
    // Measures 3 and 4 meet the volta at 4, so that row is refused. Naming exactly its measures
    // with duplicate removal takes the old volta away and writes no new one, so the same call
    // works as a switch. Measures 1 and 2 are free, and the new bracket goes right behind the
    // barline before measure 2.
    const struct
    {
        const char *Name;
        int32_t From, Count;
        bool bRemoveDuplicate;
        bool Ok;
        const char *After;
    } rows[] = {
        {"beside and overlapping", 3, 2, false, false, ""},
        {"from measure 0", 0, 1, false, false, ""},
        {"the same measures with duplicate removal", 4, 2, true, true, " 1 | 2 | 3 || 4 | 5 | 6 :| 7 |] $ "},
        {"the same measures without", 4, 2, false, false, ""},
        {"clear of it", 1, 2, false, true, " 1 |[2. 2 | 3 || 4 |[1. 5 | 6 :| 7 |] $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // The voice is read afresh because an accepted row changes it, and the next row counts on
        // the volta at measure 4.
        Compile(voice);
        const TQvRange range = TQvRange::Create(row.From, row.Count);
        const bool bDup = row.bRemoveDuplicate;
        const bool ok =
            Edit([range, bDup](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
                // An add is placed by the measure range, so the attach index is -1.
                return CanEditFangZi_MeasureRange(M, setAdd, range, -1, QStringLiteral("2."), I, bDup);
            });
        EXPECT_EQ(ok, row.Ok);
        if (ok) {
            EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        }
    }
    // A change writes the bracket and the text (the blank after the old text stays); a
    // remove writes nothing.
    Compile(voice);
    // A volta written in the voice has no entry in the attachments section, so Item() cannot find
    // it. The search goes over all attach symbols instead; this voice has one volta.
    int32_t volta = -1;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        if (Model->Attach_IsFangZi(a))
            volta = a;
    ASSERT_GE(volta, 0);
    // For a change the attach index says which volta is meant, so the measure range is left
    // invalid.
    ASSERT_TRUE(
        CanEditFangZi_MeasureRange(*Model, setChange, TQvRange::Invalid(), volta, QStringLiteral("2."), items, false));
    // The old bracket is replaced in one item. The plan is looked at but not applied, so the volta
    // index stays good for the removal below.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].NewText, QStringLiteral("[2."));
    Model->InternalStatus.Highlight.InitializeToAttach(volta);
    TrecVyx4Highlight highlight;
    // The planner hands the new highlight back through its own parameter; the selection the edit
    // offers is left alone.
    ASSERT_TRUE(Edit([&highlight](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanChangeOrRemoveFangZi_Highlight(M, setRemove, QString(), I, highlight);
    }));
    // The highlighted volta is gone, so no attach index may remain in the highlight.
    EXPECT_TRUE(highlight.IsEmpty());
    EXPECT_EQ(Voice(), QStringLiteral(" 1 | 2 | 3 || 4 | 5 | 6 :| 7 |] $ "));
}

TEST_F(PlanAttachmentsEditTest, DeletingAttachSymbols)
{
    // A slur in the notes loses both marks.
    Compile(QStringLiteral(" (12) 3 $ "), {OftenLine});
    TVyx4ABCTextReplaceItems items;
    int32_t slur = -1;
    // The slur comes from the brackets in the voice, so it is looked up among all attach symbols.
    // The other attachment is no arc and is passed over.
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        if (Model->Attach_IsArc(a))
            slur = a;
    ASSERT_GE(slur, 0);
    ASSERT_TRUE(Edit([slur](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanDeleteAttachSymbol(M, slur, I);
    }));
    // One deletion for each bracket. The notes between them and the blanks round them stay as they
    // were.
    EXPECT_EQ(LastItems.size(), 2u);
    EXPECT_EQ(Voice(), QStringLiteral(" 12 3 $ "));
    // The highlighted item goes and its note takes the highlight.
    Model->InternalStatus.Highlight.InitializeToAttach(Item(0));
    TrecVyx4Highlight highlight;
    ASSERT_TRUE(Edit([&highlight](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanDeleteAttachSymbol_Highlight(M, I, highlight);
    }));
    EXPECT_EQ(Model->Attachments_GetCount(), 0);
    // The removed item hung on @@2, basic index 1, so the highlight falls back to that note and
    // does not vanish.
    EXPECT_EQ(highlight.BasicIndex, 1);
    EXPECT_FALSE(CanDeleteAttachSymbol(*Model, -1, items));
    // The count itself is the first index past the end and is refused just as -1 is.
    EXPECT_FALSE(CanDeleteAttachSymbol(*Model, Model->Attach_GetCount(), items));
}

TEST_F(PlanAttachmentsEditTest, TheHighlightCyclesThroughASymbolsAttachments)
{
    Compile(QStringLiteral(" 12 $ "), {OftenLine, TextLine});
    TrecVyx4Highlight h;
    h.InitializeToBasic(1);
    std::vector<TrecVyx4Highlight> seen;
    for (int step = 0; step < 3; ++step) {
        // Each result is fed back as the model's highlight, since the next step is worked out from
        // where the last one ended.
        Model->InternalStatus.Highlight = h;
        ASSERT_TRUE(CanToggleHighlight_BasicAndAttach(*Model, h));
        seen.push_back(h);
    }
    // The order is the note's first attachment, its second, and then the note itself, which closes
    // the circle.
    EXPECT_EQ(seen[0].AttachIndex, Item(0));
    EXPECT_EQ(seen[1].AttachIndex, Item(1));
    EXPECT_TRUE(seen[2].IsBasic());
    EXPECT_EQ(seen[2].BasicIndex, 1);
    // A note without attachments and a page symbol do not cycle.
    Model->InternalStatus.Highlight.InitializeToBasic(0);
    // Symbol 0 has no attachments, so there is nowhere to go from it.
    EXPECT_FALSE(CanToggleHighlight_BasicAndAttach(*Model, h));
    // No highlight: the remembered one, when it names a symbol of this score.
    Model->InternalStatus.Highlight.Clear();
    TrecVyx4Highlight remembered;
    // This score has three symbols, so 40 stands for a highlight remembered from a longer one. It
    // must be refused and not used as an index.
    remembered.InitializeToBasic(40);
    TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(remembered);
    EXPECT_FALSE(CanToggleHighlight_BasicAndAttach(*Model, h));
    remembered.InitializeToBasic(1);
    TVyx4SimpleBuffer::LastNonEmtpyHighlight_Update(remembered);
    // With nothing highlighted the call brings back the remembered note itself and does not step
    // on to its first attachment.
    ASSERT_TRUE(CanToggleHighlight_BasicAndAttach(*Model, h));
    EXPECT_EQ(h.BasicIndex, 1);
    // The remembered highlight is held by the class and not by one model, so it would otherwise
    // still be there for later tests.
    LastNonEmtpyHighlight_Reset();
}

TEST_F(PlanAttachmentsEditTest, TheHighlightFormsWorkOnTheHighlight)
{
    Compile(QStringLiteral(" 12 $ "), {OftenLine});
    TrecVyx4SectionItem_Attachments often = ItemValue(0);
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight h;
    EXPECT_FALSE(CanEditAttachOften_Highlight(*Model, setAdd, often, item, h)); // no highlight
    Model->InternalStatus.Highlight.InitializeToAttach(Item(0));
    // With an attachment highlighted, an add goes to the note that attachment hangs on: basic
    // index 1, written as 1,2. None of the plans in this test is applied, so Item(0) stays valid
    // throughout.
    ASSERT_TRUE(CanEditAttachOften_Highlight(*Model, setAdd, often, item, h));
    EXPECT_TRUE(h.IsAttach());
    EXPECT_TRUE(item.NewText.startsWith(QStringLiteral("Often@1,2("))) << item.NewText.toStdString();
    ASSERT_TRUE(CanEditAttachOften_Highlight(*Model, setChange, often, item, h));
    // A change keeps the highlight on the same attachment, while the remove below has to empty it.
    EXPECT_EQ(h.AttachIndex, Item(0));
    ASSERT_TRUE(CanEditAttachOften_Highlight(*Model, setRemove, often, item, h));
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_FALSE(CanEditAttachText_Highlight(*Model, setRemove, often, item, h)); // the highlight is no text
    // The extend kind adds only on a highlighted basic symbol.
    TrecVyx4SectionItem_Attachments extend;
    extend.SetToDefaultForExtend();
    // An attachment is highlighted at this point, and unlike the add above this planner does not
    // go on to its note.
    EXPECT_FALSE(CanEditAttachExtend_Highlight(*Model, setAdd, extend, item, h));
    Model->InternalStatus.Highlight.InitializeToBasic(0);
    EXPECT_TRUE(CanEditAttachExtend_Highlight(*Model, setAdd, extend, item, h));
}

} // namespace
