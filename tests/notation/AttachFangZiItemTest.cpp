// The attached volta or line item of the ".Attachments" section: its values read and
// written back through the item frame, the kind keywords, and what a bad item gives.
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <gtest/gtest.h>

namespace {

// Puts single item lines through ABC_ParseAttachmentsItem and checks each field, the text written
// back and a second parse of that text. Read is the common entry for lines with the "FangZi@..."
// frame. Two tests go round it: one hands bare values to the scanners to see token types and end
// positions, the other loads a section into TVyx4ABCBuffer to see which items stay. The fixture
// adds nothing of its own to GlobalStateTest.
class AttachFangZiItemTest : public kvtest::GlobalStateTest
{
};

// The item comes back even when the parse fails, so a caller must look at bOk before it uses the
// value. The range ends at the last character, size - 1, not one past it.
TrecVyx4SectiontItemWithParseInfo_Attachments Read(const QString &ALine, bool &bOk)
{
    TrecVyx4SectiontItemWithParseInfo_Attachments item;
    int32_t end = -1;
    bOk = ABC_ParseAttachmentsItem(ALine, TQvRange::Create2(0, int32_t(ALine.size()) - 1), item, end);
    return item;
}

TEST_F(AttachFangZiItemTest, ReadsAndWritesBack)
{
    struct Case
    {
        const char *Line;
        TVyx4AttachFangZiType Type;
        TVyx4LineSymbolContinueStyle Continue;
        float Length;
        const char *Text;
        // Both flags may be left out of a line; bOcupy is then false and bAutoAlign true. Writing
        // always puts both, so the written form is longer than the input.
        bool bOcupy, bAutoAlign;
        const char *Written;
    };
    // The rows also show how values are cut and read: "1" and "0" serve as flags, "FALSE" reads in
    // capitals, and "maybe" gives false without failing the item. The comma inside {a,b} does not
    // split the text, and an empty third value is an empty text.
    const Case cases[] = {
        {"FangZi@1,1(-2.89,0.00) = Full, 20, 1.", afztFangZi, lscsFull, 20.0f, "1.", false, true,
         "FangZi@1,1(-2.89,0.00) = Full, 20.00, 1., False, True"},
        {"FangZi@2,1(0.00,1.50) = Left, 12.5, 1.2.+B0.50, true, false", afztFangZi, lscsLeft, 12.5f, "1.2.+B0.50",
         true, false, "FangZi@2,1(0.00,1.50) = Left, 12.50, 1.2.+B0.50, True, False"},
        {"FangZi@1,1(0.00,0.00) = Right, 8, , 1", afztFangZi, lscsRight, 8.0f, "", true, true,
         "FangZi@1,1(0.00,0.00) = Right, 8.00, , True, True"},
        // "DashedLine" is a dashed line although it holds "Line".
        {"FangZi@1,1(0.00,0.00) = DashedLine, 30, x", afztDashedLine, lscsFull, 30.0f, "x", false, true,
         "FangZi@1,1(0.00,0.00) = DashedLine, 30.00, x, False, True"},
        {"FangZi@1,1(0.00,0.00) = WaveLine, 30, x, FALSE, TRUE", afztWaveLine, lscsFull, 30.0f, "x", false, true,
         "FangZi@1,1(0.00,0.00) = WaveLine, 30.00, x, False, True"},
        {"FangZi@1,1(0.00,0.00) = Line, 30, x, maybe, 0", afztLine, lscsFull, 30.0f, "x", false, false,
         "FangZi@1,1(0.00,0.00) = Line, 30.00, x, False, False"},
        {"FangZi@1,1(0.00,0.00) = RepeatNoCount, 15, {a,b}", afztRepeatNoCount, lscsFull, 15.0f, "{a,b}", false,
         true, "FangZi@1,1(0.00,0.00) = RepeatNoCount, 15.00, {a,b}, False, True"},
        // The text is kept as written, escapes and all.
        {"FangZi@1,1(0.00,0.00) = Full, 20, 1.\\s2.", afztFangZi, lscsFull, 20.0f, "1.\\s2.", false, true,
         "FangZi@1,1(0.00,0.00) = Full, 20.00, 1.\\s2., False, True"},
    };
    for (const Case &c : cases) {
        bool bOk = false;
        const TrecVyx4SectiontItemWithParseInfo_Attachments item = Read(QString::fromUtf8(c.Line), bOk);
        ASSERT_TRUE(bOk) << c.Line;
        ASSERT_TRUE(item.Value.IsFangZi()) << c.Line;
        const TrecVyx4SymbolAttachFangZi &v = item.Value.FangZi;
        EXPECT_EQ(v.FangZiType, c.Type) << c.Line;
        EXPECT_EQ(v.ContinueStyle, c.Continue) << c.Line;
        EXPECT_FLOAT_EQ(v.Length, c.Length) << c.Line;
        EXPECT_EQ(v.GetText(), QString::fromUtf8(c.Text)) << c.Line;
        EXPECT_EQ(v.bOcupy, c.bOcupy) << c.Line;
        EXPECT_EQ(v.bAutoAlign, c.bAutoAlign) << c.Line;
        const QString written = item.Value.ToABCText();
        EXPECT_EQ(written, QString::fromUtf8(c.Written)) << c.Line;
        // What is written reads back to the same item.
        const TrecVyx4SectiontItemWithParseInfo_Attachments again = Read(written, bOk);
        ASSERT_TRUE(bOk) << c.Written;
        // The exact comparison works because lengths are written with two decimals and the lengths
        // above fit in them: 12.5 becomes 12.50 and reads as 12.5. A row with a length such as
        // 12.345 would not come back equal.
        EXPECT_EQ(again.Value.FangZi, v) << c.Written;
    }
}

TEST_F(AttachFangZiItemTest, BadItemsAreNoVolta)
{
    // Kind, length and text must all be there, although the text may be empty. The lines fail in
    // turn on a missing text, an unknown kind, a word as length, a number with letters after it,
    // an empty kind and no values.
    for (const char *line : {
             "FangZi@1,1(0.00,0.00) = Full, 20",
             "FangZi@1,1(0.00,0.00) = Middle, 20, 1.",
             "FangZi@1,1(0.00,0.00) = Full, long, 1.",
             "FangZi@1,1(0.00,0.00) = Full, 20mm, 1.",
             "FangZi@1,1(0.00,0.00) = , 20, 1.",
             "FangZi@1,1(0.00,0.00) =",
         }) {
        // Starts on the wrong answer, so the false checked below has to come from the parse.
        bool bOk = true;
        Read(QString::fromUtf8(line), bOk);
        EXPECT_FALSE(bOk) << line;
    }
}

TEST_F(AttachFangZiItemTest, TextIsCutTo300Characters)
{
    // One character over the limit: the item must still be accepted, with its text shortened.
    const QString text(301, u'x');
    bool bOk = false;
    const auto item = Read(QStringLiteral("FangZi@1,1(0.00,0.00) = Full, 20, ") + text, bOk);
    ASSERT_TRUE(bOk);
    EXPECT_EQ(item.Value.FangZi.GetText(), QString(300, u'x'));
}

TEST_F(AttachFangZiItemTest, TokensAndKinds)
{
    const QString line = QStringLiteral("Full, 20, 1., true");
    // The parser takes ranges already split at the commas. The line has 18 characters, so the end
    // expected below is index 17, the last letter of "true".
    const TArrayOfTQvRange values = ABC_SplitRange(line, TQvRange::Create2(0, int32_t(line.size()) - 1), u',', true,
                                                   true);
    TrecVyx4ABCParseInfo_AttachFangZi info;
    int32_t end = -1;
    ASSERT_TRUE(ABC_ParseAttachFangZi(line, values, info, end));
    EXPECT_EQ(info.Header.aType, pitSectionItem_Attachments_FangZi);
    EXPECT_EQ(end, int32_t(line.size()) - 1);
    ASSERT_EQ(info.Header.TokenItems.size(), 4u);
    EXPECT_EQ(info.Header.TokenItems[0].aType, ttLineSymbolContinueStyle);
    EXPECT_EQ(info.Header.TokenItems[1].aType, ttNumber);
    // The text is a string token even where it looks like a number, as "1." does.
    EXPECT_EQ(info.Header.TokenItems[2].aType, ttString);
    EXPECT_EQ(info.Header.TokenItems[3].aType, ttBool);

    struct Kind
    {
        const char *Text;
        TVyx4AttachFangZiType Type;
        TVyx4LineSymbolContinueStyle Continue;
        // Index of the last character of the keyword, so "WaveLine" with 8 letters ends at 7.
        int32_t End;
    };
    for (const Kind &k : {Kind{"DashedLine", afztDashedLine, lscsFull, 9}, Kind{"WaveLine", afztWaveLine, lscsFull, 7},
                          Kind{"Line", afztLine, lscsFull, 3}, Kind{"Right", afztFangZi, lscsRight, 4},
                          Kind{"RepeatNoCount", afztRepeatNoCount, lscsFull, 12}}) {
        const QString s = QString::fromUtf8(k.Text);
        // Both start values are also valid results: the line kinds are proved by the type
        // changing, "Right" by the continue style changing.
        TVyx4AttachFangZiType type = afztFangZi;
        TVyx4LineSymbolContinueStyle cont = lscsFull;
        int32_t kindEnd = -1;
        ASSERT_TRUE(ABC_ScanAttachFangZiKind(s, TQvRange::Create2(0, int32_t(s.size()) - 1), type, cont, kindEnd))
            << k.Text;
        EXPECT_EQ(type, k.Type) << k.Text;
        EXPECT_EQ(cont, k.Continue) << k.Text;
        EXPECT_EQ(kindEnd, k.End) << k.Text;
    }
}

TEST_F(AttachFangZiItemTest, TheSectionKeepsGoodItemsOnly)
{
    TVyx4ABCBuffer b(QStringLiteral(".Attachments\r"
                                    "FangZi@2,1(-2.89,0.00) = Left, 12, 2.+B0.50, true\r"
                                    "FangZi@2,1(-2.89,0.00) = Middle, 12, 2.\r"
                                    "FangZi@3,1(0.00,0.00) = WaveLine, 8.5, , false, true\r"));
    // The refused "Middle" line leaves no gap: the wave line after it is still read and moves up
    // to index 1. The count is asserted because both entries are indexed below.
    ASSERT_EQ(b.Section_Attachments.GetCount(), 2);
    const TrecVyx4SymbolAttachFangZi &volta = b.Section_Attachments.Buffer[0].Value.FangZi;
    EXPECT_EQ(volta.ContinueStyle, lscsLeft);
    EXPECT_EQ(volta.GetText(), QStringLiteral("2.+B0.50"));
    EXPECT_TRUE(volta.bOcupy);
    EXPECT_TRUE(volta.bAutoAlign); // not given
    const TrecVyx4SymbolAttachFangZi &wave = b.Section_Attachments.Buffer[1].Value.FangZi;
    EXPECT_EQ(wave.FangZiType, afztWaveLine);
    EXPECT_FLOAT_EQ(wave.Length, 8.5f);
    EXPECT_TRUE(wave.GetText().isEmpty());
    EXPECT_EQ(b.Section_Attachments.Buffer[1].Value.ToABCText(),
              QStringLiteral("FangZi@3,1(0.00,0.00) = WaveLine, 8.50, , False, True"));
}

} // namespace
