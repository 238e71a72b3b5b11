// Attachments items: the header in both directions and what the section keeps.
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks attachment item lines at three levels: the header alone, the whole item line, and the
// section that a buffer builds from its text. The header tests parse a name, a location and an
// offset, then write default headers and read them back. The item tests compare tokens, end index
// and values, and reuse one record to show that an earlier read leaves nothing behind. The last
// test builds a buffer and compares its line types with the items that its section holds.
// Throughout, an end index names the last character consumed, and -1 goes with a refused line.
struct HeaderCase
{
    const char *Name;  // the trimmed name of an item line
    // When this is false the rest of the row is filler: the loop checks only the result and the
    // end index, then moves on.
    bool bReads;
    TVyx4SectionAttachmentsItemType Type;
    TrecVyx4HorzLocation Location;
    float X, Y;
};

// Builds an absolute location from zero-based numbers, whereas the text counts from one: "@3,2" in
// the table is matched by At(2, 1), and "@1,1" by At(0, 0).
TrecVyx4HorzLocation At(int32_t ABarline, int32_t ANote)
{
    TrecVyx4HorzLocation l;
    l.InitializeToAbsLocate_BarlineAndNote(ABarline, ANote);
    return l;
}

// Builds a relative location, which the text writes as marks instead of numbers. "||/" is matched
// by Skip(2, 1), so each "|" counts one barline and the "/" one note.
TrecVyx4HorzLocation Skip(int32_t ABarlines, int32_t ANotes)
{
    TrecVyx4HorzLocation l;
    l.InitializeToRelLocate_BarlineAndNote(ABarlines, ANotes);
    return l;
}

class SectionAttachmentsTest : public kvtest::GlobalStateTest
{
};

TEST_F(SectionAttachmentsTest, ReadsHeaders)
{
    // The accepted rows vary letter case, decimals and location form. The refused rows each break
    // one thing: a blank before "@" or before "(", a missing offset, a missing location, an
    // unknown name, or a name standing alone. The string is the header only, without "=" or a
    // value.
    const HeaderCase cases[] = {
        {"Text@1,1(-2.50,0.00)", true, satitText, At(0, 0), -2.5f, 0.0f},
        {"text@1,1(-2.5,0)", true, satitText, At(0, 0), -2.5f, 0.0f},
        {"Arc||/(-1.60,0.00)", true, satitArc, Skip(2, 1), -1.6f, 0.0f},
        {"BRACE@3,2(-0.50,-1.50)", true, satitBrace, At(2, 1), -0.5f, -1.5f},
        {"FangZi@2,1(1,2)", true, satitFangZi, At(1, 0), 1.0f, 2.0f},
        {"Text @1,1(-2.50,0.00)", false, satitText, {}, 0, 0},
        {"Text@1,1 (-2.50,0.00)", false, satitText, {}, 0, 0},
        {"Text@1,1", false, satitText, {}, 0, 0},
        {"Text(-2.50,0.00)", false, satitText, {}, 0, 0},
        {"Txt@1,1(-2.50,0.00)", false, satitText, {}, 0, 0},
        {"Text", false, satitText, {}, 0, 0},
    };
    for (const HeaderCase &c : cases) {
        const QString s = QString::fromUtf8(c.Name);
        TrecVyx4SectionItem_Attachments_Header h;
        // Starts at a value that neither outcome expects, so the -1 checked after a refusal must
        // have been written by the parser and cannot be left over from here.
        int32_t end = -2;
        TVyx4ABCTokenInfoItems tokens;
        const bool ok = ABC_ParseAttachmentsItemHeader(s, TQvRange::Create(0, int32_t(s.size())), h, end, tokens);
        EXPECT_EQ(ok, c.bReads) << c.Name;
        if (!ok) {
            EXPECT_EQ(end, -1) << c.Name;
            continue;
        }
        // The end is inclusive and sits on the closing parenthesis. In "Text@1,1(-2.50,0.00)" that
        // is index 19 of 20 characters.
        EXPECT_EQ(end, s.indexOf(u')')) << c.Name;
        EXPECT_EQ(h.aType, c.Type) << c.Name;
        EXPECT_EQ(h.HorzLocation, c.Location) << c.Name;
        EXPECT_FLOAT_EQ(h.OffsetCoef.X, c.X) << c.Name;
        EXPECT_FLOAT_EQ(h.OffsetCoef.Y, c.Y) << c.Name;
        // ASSERT rather than EXPECT, because the lines below index the first three tokens. A
        // failure here leaves the test function, so later rows are not run.
        ASSERT_EQ(tokens.size(), 3u) << c.Name;
        EXPECT_EQ(tokens[0].aType, ttSectionItemName);
        EXPECT_EQ(tokens[1].aType, ttHorzLocation);
        EXPECT_EQ(tokens[2].aType, ttOffset);
        EXPECT_EQ(tokens[2].ABCTextRange.GetEndIndex(), end);
        // Name and location must touch. In "Text@1,1(-2.50,0.00)" the name covers 0 to 3 and the
        // location starts at 4; the offset then runs from 8 to 19, which is also the header's end.
        EXPECT_EQ(tokens[1].ABCTextRange.StartIndex, tokens[0].ABCTextRange.GetEndIndex() + 1);
    }
}

TEST_F(SectionAttachmentsTest, HeaderDefaultsWriteAndReadBack)
{
    using TSetter = void (TrecVyx4SectionItem_Attachments_Header::*)();
    // Pairs each default setter, held as a pointer to member function, with the exact text its
    // header must write. A changed default offset has to be changed here too.
    const struct
    {
        TSetter Set;
        const char *Text;
    } cases[] = {
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForText, "Text@1,1(-2.50,0.00)"},
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForFangZi, "FangZi@1,1(-2.89,0.00)"},
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForArc, "Arc@1,1(-1.60,0.00)"},
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForDynamic, "Dynamic@1,1(-2.50,0.50)"},
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForExtend, "Extend@1,1(-2.50,0.00)"},
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForBranch, "Branch@1,1(-2.70,0.00)"},
        {&TrecVyx4SectionItem_Attachments_Header::SetToDefaultForBrace, "Brace@1,1(-0.50,-1.50)"},
    };
    for (const auto &c : cases) {
        TrecVyx4SectionItem_Attachments_Header h;
        (h.*c.Set)();
        const QString text = h.ToABCText();
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
        TrecVyx4SectionItem_Attachments_Header back;
        int32_t end = -1;
        TVyx4ABCTokenInfoItems tokens;
        ASSERT_TRUE(ABC_ParseAttachmentsItemHeader(text, TQvRange::Create(0, int32_t(text.size())), back, end, tokens));
        EXPECT_EQ(back.aType, h.aType);
        EXPECT_EQ(back.HorzLocation, h.HorzLocation);
        // The text carries two decimals, so a value may move by up to half of the last digit,
        // 0.005, on its way through it. Type and location are compared exactly, since they lose
        // nothing.
        EXPECT_NEAR(back.OffsetCoef.X, h.OffsetCoef.X, 0.005f);
        EXPECT_NEAR(back.OffsetCoef.Y, h.OffsetCoef.Y, 0.005f);
    }
    TrecVyx4SectionItem_Attachments_Header t;
    t.InitializeToText(At(1, 0));
    // The given location replaces the default one while the offset stays that of a text: At(1, 0)
    // is written as "@2,1", and -2.50,0.00 matches the first row above.
    EXPECT_EQ(t.ToABCText(), QStringLiteral("Text@2,1(-2.50,0.00)"));
}

TEST_F(SectionAttachmentsTest, LinesThatAreNoItems)
{
    // A header that does not read, or a line without "=" or value, is no item line.
    const char *lines[] = {"Text@1,1 = x", "Text@1,1(-2.50,0.00)", "Text@1,1(-2.50,0.00) =", "= x"};
    for (const char *line : lines) {
        const QString s = QString::fromUtf8(line);
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        int32_t end = 0;
        EXPECT_FALSE(ABC_ParseAttachmentsItem(s, TQvRange::Create(0, int32_t(s.size())), item, end)) << line;
        EXPECT_EQ(end, -1) << line;
        EXPECT_FALSE(item.ParseInfo.IsValid()) << line;
        // A refused line still leaves a defined value behind: the item reports itself as text,
        // whatever the header said.
        EXPECT_TRUE(item.Value.IsText()) << line;
    }
    TVyx4ABCBuffer b(QStringLiteral(".Attachments\rText@1,1 = x\r"));
    // A line in the section that does not read as an item is typed as a continuation, so it still
    // belongs to the section although it adds nothing to the item count.
    EXPECT_EQ(b.LineTypeArray[1], altSectionAttachments_Continue);
    EXPECT_EQ(b.Section_Attachments.GetCount(), 0);
    // With no items the range shrinks to the heading alone: ".Attachments" is 12 characters, and
    // neither its line break nor the refused line is included.
    EXPECT_EQ(b.Section_Attachments.ABCTextRange_All, TQvRange::Create(0, 12));
}

// The tokens of an item line in text order, header first, and the end; a record that
// read an item and then a line that is none holds no tokens of the earlier line.
TEST_F(SectionAttachmentsTest, ItemTokensFollowTheLine)
{
    struct Token
    {
        TVyx4ABCTokenType Type;
        const char *Text;
    };
    const struct
    {
        const char *Line;
        // The header token comes after the three parts it spans, so token ranges overlap and a
        // later token may start before an earlier one. An empty "{}" gives no token, while an
        // empty "[]" does give one.
        std::vector<Token> Tokens;
    } cases[] = {
        {"Text@1,8(0.00,-3.20) = AttachText1, {cnn:Am}, {}, [], $FF000000, True, False",
         {{ttSectionItemName, "Text"},
          {ttHorzLocation, "@1,8"},
          {ttOffset, "(0.00,-3.20)"},
          {ttSectionAttachmentsItemHeader, "Text@1,8(0.00,-3.20)"},
          {ttFontUsage, "AttachText1"},
          {ttString, "{cnn:Am}"},
          {ttOcupy, "[]"},
          {ttString, "$FF000000"},
          {ttString, "True"},
          {ttString, "False"}}},
        {"Often@1,4(0.00,-1.70) = ZhongYin, {1.5, 2, True}, [U], $FF000000, True",
         {{ttSectionItemName, "Often"},
          {ttHorzLocation, "@1,4"},
          {ttOffset, "(0.00,-1.70)"},
          {ttSectionAttachmentsItemHeader, "Often@1,4(0.00,-1.70)"},
          {ttAttachOftenTypeName, "ZhongYin"},
          {ttNumber, "1.5"},
          {ttNumber, "2"},
          {ttBool, "True"},
          {ttOcupy, "[U]"},
          {ttString, "$FF000000"},
          {ttString, "True"}}},
        {"Text@2,1(0,0) = AttachText2, x, { }, [U]", // a blank inside the braces: still no transform
         {{ttSectionItemName, "Text"},
          {ttHorzLocation, "@2,1"},
          {ttOffset, "(0,0)"},
          {ttSectionAttachmentsItemHeader, "Text@2,1(0,0)"},
          {ttFontUsage, "AttachText2"},
          {ttString, "x"},
          {ttOcupy, "[U]"}}},
        {"Text@2,1(0,0) = AttachText2, x, {0.5,2}", // a transform's own tokens
         {{ttSectionItemName, "Text"},
          {ttHorzLocation, "@2,1"},
          {ttOffset, "(0,0)"},
          {ttSectionAttachmentsItemHeader, "Text@2,1(0,0)"},
          {ttFontUsage, "AttachText2"},
          {ttString, "x"},
          {ttNumber, "0.5"},
          {ttNumber, "2"}}},
        {"  text||(1,2) = Lyric ,  a b ,{} ", // any case, blanks kept inside values
         {{ttSectionItemName, "text"},
          {ttHorzLocation, "||"},
          {ttOffset, "(1,2)"},
          {ttSectionAttachmentsItemHeader, "text||(1,2)"},
          {ttFontUsage, "Lyric"},
          {ttString, "a b"}}},
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf8(c.Line);
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        int32_t end = -2;
        ASSERT_TRUE(ABC_ParseAttachmentsItem(s, TQvRange::Create(0, int32_t(s.size())), item, end)) << c.Line;
        const TVyx4ABCTokenInfoItems &tokens = item.ParseInfo.TokenItems;
        ASSERT_EQ(tokens.size(), c.Tokens.size()) << c.Line;
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].aType, c.Tokens[i].Type) << c.Line << " token " << i;
            const TQvRange r = tokens[i].ABCTextRange;
            // Token ranges index the line as passed in, not a trimmed copy. In the row with
            // leading blanks, "text" must therefore be found at index 2.
            EXPECT_EQ(s.mid(r.StartIndex, r.Length), QString::fromUtf8(c.Tokens[i].Text)) << c.Line << " token " << i;
        }
        // The end is the last value's, read or not (an empty transform gives no token).
        const int32_t lastChar = int32_t(s.trimmed().size() + s.indexOf(s.trimmed())) - 1;
        // For the row with outer blanks, the trimmed text has 30 characters and starts at index 2,
        // so the end is 30 + 2 - 1 = 31. The trailing blank at 32 is left out.
        EXPECT_EQ(end, lastChar) << c.Line;
        // The item's range starts at 0 even when the line opens with blanks, so leading blanks
        // count as part of the item while trailing ones do not.
        EXPECT_EQ(item.ParseInfo.ABCTextRange, TQvRange::Create2(0, lastChar)) << c.Line;
        // Whatever is not text is taken to be Often here, which holds because the table has only
        // those two kinds. A row of another kind needs its own branch.
        const TrecVyx4SymbolTransform2 &transform = item.Value.IsText() ? item.Value.Text.Transform : item.Value.Often.Transform;
        // Recognises the rows with a real transform by their literal text. A new row with other
        // numbers in its braces must be added here, or the check below will expect a default
        // transform.
        const bool scaled = s.contains(QStringLiteral("{0.5,2}")) || s.contains(QStringLiteral("{1.5, 2, True}"));
        EXPECT_EQ(transform.IsDefault(), !scaled) << c.Line;

        // The same record, a line whose header reads but whose value does not.
        const QString bad = QStringLiteral("Often@1,4(0.00,-1.70) = NoSuchMark, {}, [], $FF000000, True");
        EXPECT_FALSE(ABC_ParseAttachmentsItem(bad, TQvRange::Create(0, int32_t(bad.size())), item, end)) << c.Line;
        EXPECT_EQ(end, -1);
        EXPECT_FALSE(item.ParseInfo.IsValid());
        // The refused line has a header that reads, so this shows that its header tokens are
        // dropped as well as those of the earlier line.
        EXPECT_TRUE(item.ParseInfo.TokenItems.empty());
        EXPECT_TRUE(item.Value.IsText());
    }
}

// Every kind's value as its writer gives it, and whether a branch was made: an item read
// into in place must hold nothing of what it held before.
QString EveryKindWritten(const TrecVyx4SectionItem_Attachments &AItem)
{
    // Writes the kinds that are not in use too, so a value left over from an earlier line shows up
    // in the comparison even when the item now has another kind. The branch is tested for null
    // before it is written.
    return AItem.Header.ToABCText() + u'|' + AItem.Text.ToABCText() + u'|' + AItem.FangZi.ToABCText() + u'|' +
           AItem.Arc.ToABCText() + u'|' + AItem.ADynamic.ToABCText() + u'|' + AItem.Often.ToABCText() + u'|' +
           AItem.Extend.ToABCText() + u'|' + AItem.Brace.ToABCText() + u'|' +
           (AItem.Branch.Peek() ? AItem.Branch.Peek()->ToABCText() : QStringLiteral("no branch"));
}

// A line read into an item just made, and into items that read another line before (of
// every kind, longer and shorter, read or refused), gives the same item, tokens and end;
// so does reading the lines one after another, each into a record of its own.
TEST_F(SectionAttachmentsTest, AnItemReadsTheSameIntoANewOrAUsedRecord)
{
    // Order matters: the 13 lines at indexes 0 to 12 must read and the rest must be refused, and
    // the loops below split the table at that index. A new line that reads goes before "Texts@1,1"
    // and raises the bound.
    const char *lines[] = {
        "Text@1,8(0.00,-3.20) = AttachText1, {cnn:Am}, {}, [], $FF000000, True, False",
        "Often@1,4(0.00,-1.70) = ZhongYin, {1.5, 2, True}, [U], $FF000000, True",
        "Branch@1,1(0.00,0.00) = False, 4, 4, 0, {1}, {}, {}, [UD], False",
        "FangZi@2,1(0.00,1.50) = Left, 12.5, 1.2.+B0.50, true, false",
        "Arc@1,1(-1.60,0.00) = Right, 1, 20, 6, 3, True, 1, False",
        "Dynamic@1,1(-2.50,0.50) = 12, True, False, True, $FF000000, True",
        "Brace@1,1(-0.50,-1.50) = HuaKuoHao3_Hide, Up, 20.5, [UD], 3.500000",
        "Extend@1,1(-2.50,0.00) = {{\\xf0d4}}, {}, [UD], $FF0000FF, False",
        "Text@2,1(0,0) = AttachText2, a\\,b\\u4E2D, {0.5,2}",        // escapes kept in the text
        "  text||(1,2) = Lyric ,  a b ,{} ",                          // any case, odd spacing
        "Text@1,1(0,0) = AttachText1, {unclosed, [U], $FF000000",     // an unclosed group ends the line
        "Text@1,1(0,0) = AttachText1, x,,, ,",                        // empty values
        "Often@1,4(0.00,-1.70) = ZhongYinX, {}, [], $FF000000, True", // the mark's name, then more
        "Texts@1,1(0,0) = AttachText1, x",                            // a kind's name with more after it
        "Tex@1,1(0,0) = AttachText1, x",                              // a kind's name cut short
        "Oftenx@1,4(0,0) = ZhongYin",
        "Often@1,4(0.00,-1.70) = NoSuchMark, {}, [], $FF000000, True",
        "Text@1,1(0,0) = AttachText9, x",                             // no such font usage
        "Text@1,1(0,0) =",
        "Text@1,1(0,0)",
        "= x",
        "",
    };
    // A snapshot of one read, holding copies of what the item held, so it can still be compared
    // after the item has been disposed.
    struct TRead
    {
        bool bOk = false;
        int32_t End = -2;
        QString Written;
        TVyx4ABCParseInfoType Type{};
        TQvRange Range;
        // Tokens are stored as pairs because a vector of pairs can be compared whole with
        // EXPECT_EQ.
        std::vector<std::pair<TVyx4ABCTokenType, TQvRange>> Tokens;
    };
    const auto read = [](const QString &ALine, TrecVyx4SectiontItemWithParseInfo_Attachments &AItem, bool bNew) {
        TRead r;
        const TQvRange range = TQvRange::Create(0, int32_t(ALine.size()));
        // The IntoNew entry is used here only on an item that was just constructed; an item that
        // has read before goes through the ordinary entry.
        r.bOk = bNew ? ABC_ParseAttachmentsItem_IntoNew(ALine, range, AItem, r.End)
                     : ABC_ParseAttachmentsItem(ALine, range, AItem, r.End);
        r.Written = EveryKindWritten(AItem.Value);
        r.Type = AItem.ParseInfo.aType;
        r.Range = AItem.ParseInfo.ABCTextRange;
        for (const TrecVyx4ABCTokenInfoItem &t : AItem.ParseInfo.TokenItems)
            r.Tokens.emplace_back(t.aType, t.ABCTextRange);
        return r;
    };
    const auto expectSame = [](const TRead &A, const TRead &B, const QString &AWhat) {
        EXPECT_EQ(A.bOk, B.bOk) << AWhat.toStdString();
        EXPECT_EQ(A.End, B.End) << AWhat.toStdString();
        EXPECT_EQ(A.Written, B.Written) << AWhat.toStdString();
        EXPECT_EQ(A.Type, B.Type) << AWhat.toStdString();
        EXPECT_EQ(A.Range, B.Range) << AWhat.toStdString();
        EXPECT_EQ(A.Tokens, B.Tokens) << AWhat.toStdString();
    };
    std::vector<TRead> fresh;
    for (const char *l : lines) {
        const QString line = QString::fromUtf8(l);
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        fresh.push_back(read(line, item, true));
        if (!fresh.back().bOk) {
            EXPECT_EQ(fresh.back().End, -1) << l;
        }
        // Comes after the snapshot was taken, as the snapshot reads the item's value.
        item.Value.MyDispose();
    }
    // The kinds all read, and the look-alikes and lines without a value are refused.
    for (size_t i = 0; i < 13; ++i)
        EXPECT_TRUE(fresh[i].bOk) << lines[i];
    for (size_t i = 13; i < std::size(lines); ++i)
        EXPECT_FALSE(fresh[i].bOk) << lines[i];
    // Runs each ordered pair of lines, a line after itself included: 22 times 22 gives 484 pairs.
    for (size_t before = 0; before < std::size(lines); ++before) {
        for (size_t i = 0; i < std::size(lines); ++i) {
            // A new item for each pair keeps the history to exactly one earlier line, so a failure
            // message names the line that left something behind.
            TrecVyx4SectiontItemWithParseInfo_Attachments item;
            // The result is dropped on purpose, since a refused first line is as good a history as
            // an accepted one.
            read(QString::fromUtf8(lines[before]), item, true);
            // The reference came from the IntoNew entry and this read uses the ordinary one, so
            // the check also holds the two entries to the same result.
            expectSame(fresh[i], read(QString::fromUtf8(lines[i]), item, false),
                       QString::fromUtf8(lines[i]) + QStringLiteral(" after ") + QString::fromUtf8(lines[before]));
            item.Value.MyDispose();
        }
    }
}

TEST_F(SectionAttachmentsTest, TheSectionKeepsItsOwnItemLinesInOrder)
{
    // Item lines among lines that are no items, a commented item, a branch item, and a
    // second ".Attachments" heading whose item line is typed as an item but not kept.
    const QString text = QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 |\r.Attachments\r"
                                        "Text@1,1(-2.50,0.00) = AttachText1, a\r"
                                        "not an item\r"
                                        "// Text@1,2(-2.50,0.00) = AttachText1, c\r"
                                        "Branch@1,1(0.00,0.00) = False, 4, 4, 0, {1}, {}, {}, [UD], False\r"
                                        "Text@2,1(-2.50,0.00) = AttachText1, b\r"
                                        ".Page\r.Attachments\r"
                                        "Text@1,2(-2.50,0.00) = AttachText1, z\r");
    // Constructing the buffer reads the text; the line types, line ranges and section items are
    // all checked from this one object.
    TVyx4ABCBuffer b(text);
    const TVyx4ABCLineType expected[] = {altSectionVoice_Start,        altSectionVoice_Continue,
                                         altSectionAttachments_Start,  altSectionAttachments_Item,
                                         altSectionAttachments_Continue, altEmptyOrComment,
                                         altSectionAttachments_Item,   altSectionAttachments_Item,
                                         altSectionPage_Start,         altSectionAttachments_Start,
                                         altSectionAttachments_Item};
    // Eleven lines are expected: the line break that closes the text does not start a twelfth,
    // empty one. The loop below indexes both arrays and relies on equal sizes.
    ASSERT_EQ(b.LineTypeArray.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(b.LineTypeArray[i], expected[i]) << "line " << i;

    ASSERT_EQ(b.Section_Attachments.GetCount(), 3);
    const int32_t itemLines[] = {3, 6, 7};
    for (size_t k = 0; k < 3; ++k) {
        const TrecVyx4SectiontItemWithParseInfo_Attachments &item = b.Section_Attachments.Buffer[k];
        EXPECT_TRUE(item.ParseInfo.IsValid()) << k;
        // An item in a buffer holds positions in the whole text, not in its own line as in the
        // tests above, so its start equals the start of its line.
        EXPECT_EQ(item.ParseInfo.ABCTextRange.StartIndex, b.LineRangeArray[size_t(itemLines[k])].StartIndex) << k;
    }
    EXPECT_TRUE(b.Section_Attachments.Buffer[0].Value.IsText());
    EXPECT_TRUE(b.Section_Attachments.Buffer[1].Value.IsBranch());
    EXPECT_TRUE(b.Section_Attachments.Buffer[2].Value.IsText());
    // The section runs from its name to the end of its last item.
    const TQvRange lastLine = b.LineRangeArray[7];
    EXPECT_EQ(b.Section_Attachments.ABCTextRange_All.StartIndex, b.LineRangeArray[2].StartIndex);
    // The line's range reaches one character further than the section's, to the line break, hence
    // the minus 1.
    EXPECT_EQ(b.Section_Attachments.ABCTextRange_All.GetEndIndex(), lastLine.GetEndIndex() - 1);
}

} // namespace
