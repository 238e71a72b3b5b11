// Attachment anchors through inserts and deletes of basic symbols, and deleting one
// basic symbol with the far marks of its arcs.
#include "PlanFixture.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"

namespace {

using kvtest::PlanTest;

// A text item hanging on the basic index (1-based in the text, as "@@n" writes it).
QString TextItemOn(int32_t ABasicIndex, const char *AText)
{
    // The same string serves as the expected value for items an edit must leave alone, so a change
    // of format here also changes those comparisons. Basic index 4 gives "Text@@5(...".
    return QStringLiteral("Text@@%1(0.00,-2.00) = AttachText1, %2, {}, [], $FF000000, True, False")
        .arg(ABasicIndex + 1)
        .arg(QString::fromUtf8(AText));
}

// Items keep their order in the text throughout: anchors, attachment lines and planned
// replacements are all compared in that order, not sorted by symbol.
class PlanAnchorsTest : public PlanTest
{
protected:
    // Ten notes and the closing Return, with items on the basic indexes given.
    void CompileTenNotes(const std::vector<int32_t> &AAnchors)
    {
        QStringList items;
        // The items are labelled a, b, c in list order, so a surviving line shows which item it
        // was.
        for (size_t i = 0; i < AAnchors.size(); ++i)
            items << TextItemOn(AAnchors[i], QByteArray(1, char('a' + i)).constData());
        Compile(QStringLiteral(" 1234567123 $ "), items);
        // The notes take the indexes 0 to 9 and the Return takes 10, so an anchor of 10 is still
        // valid.
        ASSERT_EQ(Model->Basic_GetCount(), 11);
        ASSERT_EQ(AttachmentAnchors(), AAnchors);
    }

    // The items' texts after applying only AItems.
    QStringList LinesAfter(const TVyx4ABCTextReplaceItems &AItems)
    {
        // Only the attachment changes are applied and the voice keeps its eleven symbols, so new
        // anchors are read against the old voice and must stay within 0 to 10.
        ApplyAndCompile(AItems, nullptr);
        return AttachmentLines();
    }
};

TEST_F(PlanAnchorsTest, InsertingSymbolsReanchorsTheItemsFromTheInsertPointOn)
{
    // The anchors are out of order on purpose, to show that replacements follow the items and not
    // their positions.
    CompileTenNotes({7, 4, 5});
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection unused;
    ASSERT_TRUE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                        TrecVyx4Selection &) { return Attachments_CanInsertBasicSymbol(M, 5, 2, I); },
                     items, unused));
    // The item on 7 and the one on 5 itself move; the one on 4 keeps its text.
    ASSERT_EQ(items.size(), 2u);
    // 7 + 2 = 9 is written 1-based as @@10, and 5 + 2 = 7 as @@8. Just the anchor is replaced, the
    // rest of the line stays.
    EXPECT_EQ(items[0].NewText, QStringLiteral("@@10"));
    EXPECT_EQ(items[1].NewText, QStringLiteral("@@8"));
    const QStringList lines = LinesAfter(items);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Text@@10(0.00,-2.00) = "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], TextItemOn(4, "b"));
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{9, 4, 7}));
}

TEST_F(PlanAnchorsTest, DeletingSymbolsDeletesTheirItemsAndMovesLaterOnesBack)
{
    // Deleting two symbols from 5 covers 5 and 6, so those items go, 8 becomes 6 (written @@7),
    // and 4 lies before the range.
    CompileTenNotes({5, 8, 6, 4});
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection unused;
    ASSERT_TRUE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                        TrecVyx4Selection &) { return Attachments_CanDeleteBasicSymbol(M, 5, 2, I); },
                     items, unused));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].NewText.isEmpty());
    EXPECT_EQ(items[1].NewText, QStringLiteral("@@7"));
    EXPECT_TRUE(items[2].NewText.isEmpty());
    const QStringList lines = LinesAfter(items);
    // A deleted item must leave no empty line behind in the list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Text@@7("))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], TextItemOn(4, "d"));
}

TEST_F(PlanAnchorsTest, NothingAfterTheEditPointPlansNothing)
{
    // Both items lie before index 3, so false here means that there is nothing to change.
    CompileTenNotes({1, 2});
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection unused;
    EXPECT_FALSE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                         TrecVyx4Selection &) { return Attachments_CanInsertBasicSymbol(M, 3, 1, I); },
                      items, unused));
    EXPECT_FALSE(Plan([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                         TrecVyx4Selection &) { return Attachments_CanDeleteBasicSymbol(M, 3, 4, I); },
                      items, unused));
}

TEST_F(PlanAnchorsTest, OnlyAttachmentsSectionItemsAreReanchoredOrDeleted)
{
    // A slur (attach symbols of the voice) and one text item.
    Compile(QStringLiteral(" (12) 3 $ "), {TextItemOn(2, "t")});
    const int32_t item = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_GE(item, 0);
    TrecVyx4HorzLocation location;
    // A valid target, so that a refusal in the loop can come from the attach index alone.
    location.InitializeToAbsLocate_BasicIndex(0);
    TrecVyx4ABCTextReplaceItem one;
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(Attachments_CanChangeHorzLocation(*Model, a, location, one), a == item);
        EXPECT_EQ(Attachments_CanDelete_FromAttachIndex(*Model, a, one), a == item);
    }
    // The two indexes just outside the valid range. A refused call must also leave the output item
    // invalid, as the same object is reused from call to call.
    for (int32_t bad : {-1, Model->Attach_GetCount()}) {
        EXPECT_FALSE(Attachments_CanChangeHorzLocation(*Model, bad, location, one));
        EXPECT_TRUE(one.IsInvalid());
        EXPECT_FALSE(Attachments_CanDelete_FromAttachIndex(*Model, bad, one));
        EXPECT_TRUE(one.IsInvalid());
    }
    TrecVyx4HorzLocation invalid;
    invalid.SetToInvalid();
    EXPECT_FALSE(Attachments_CanChangeHorzLocation(*Model, item, invalid, one));
    EXPECT_TRUE(one.IsInvalid());
    // The whole item line's text goes.
    ASSERT_TRUE(Attachments_CanDelete_FromAttachIndex(*Model, item, one));
    EXPECT_EQ(Doc->GetABCTextFromRange(one.TextRange), TextItemOn(2, "t"));
}

// ---------------------------------------------------------------------------------
// Deleting one basic symbol

TEST_F(PlanAnchorsTest, DeletingASymbolTakesItsArcMarksAndAttachments)
{
    // In " (12) 3 $ ", deleting index 0 takes "(1" and also the ")" after the 2, since one mark
    // without the other would leave the arc half open. Deleting index 1 does the reverse.
    const struct
    {
        const char *Name;
        const char *Voice;
        int32_t Index;
        const char *After;
    } rows[] = {
        {"a plain note", " 123 $ ", 1, " 13 $ "},
        {"a note tied to the next", " (12) 3 $ ", 0, " 2 3 $ "},
        {"a tie's end", " (12) 3 $ ", 1, " 1 3 $ "},
        {"a barline", " 12 | 3 $ ", 2, " 12 3 $ "},
        {"a Return inside", " 12 $ \r 3 $ ", 2, " 12 \r 3 $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Compile(QString::fromUtf8(row.Voice));
        const int32_t index = row.Index;
        ASSERT_TRUE(Edit([index](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanDeleteBasicSymbol(M, index, I);
        }));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
    }
}

TEST_F(PlanAnchorsTest, DeletingASymbolKeepsEveryOtherAttachmentOnItsSymbol)
{
    // Unlike the tests above, this applies voice and anchor changes together. Without index 4, the
    // items on 9 and 10 move to 8 and 9, the latter still on the closing Return.
    CompileTenNotes({3, 4, 9, 10});
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanDeleteBasicSymbol(M, 4, I);
    }));
    EXPECT_EQ(Voice(), QStringLiteral(" 123467123 $ "));
    // The item on the deleted note goes; the later ones stay on the same symbols.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{3, 8, 9}));
}

TEST_F(PlanAnchorsTest, TheClosingReturnAndBadIndexesCannotBeDeleted)
{
    Compile(QStringLiteral(" 12 $ "));
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection unused;
    // Index 2 is the closing Return, 3 is one past the end. A Return further inside the voice can
    // be deleted, as the table above shows.
    for (int32_t index : {-1, 2, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(Plan([index](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I,
                                  TrecVyx4Selection &) { return CanDeleteBasicSymbol(M, index, I); },
                          items, unused));
    }
    // A last symbol that is no Return may go.
    Compile(QStringLiteral(" 12 "));
    EXPECT_TRUE(CanDeleteBasicSymbol(*Model, 1, items));
    Compile(QString());
    EXPECT_FALSE(CanDeleteBasicSymbol(*Model, 0, items));
    // The list was also passed to the successful call before, so a refusal has to leave it empty,
    // not merely add nothing.
    EXPECT_TRUE(items.empty());
}

} // namespace
