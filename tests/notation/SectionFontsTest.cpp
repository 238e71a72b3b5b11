// The ".Fonts" section: item lines, their text form, applying them to the usage fonts and
// the list of families that could not be had.
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionFonts.h"

#include <gtest/gtest.h>

namespace {

using kvtest::T;

// Checks font item lines at two levels: one line read by itself, and a whole buffer whose parsed
// items are applied to the usage fonts or edited. The buffer parses its text on construction.
// UpdateFonts then carries the items over to the music fonts and records the families it could not
// find. Edits come back as replacements to apply to a copy of the text, so the buffer keeps its
// own.
class SectionFontsTest : public kvtest::GlobalStateTest
{
};

} // namespace

TEST_F(SectionFontsTest, ItemLines)
{
    struct Case
    {
        const char *Line;
        bool Ok;
        TVyx4FontUsage Usage;
        const char *Family;
        float Size;
        int32_t Style;
        const char *Written;
    };
    // Usage names and style letters match in either case, and the writer restores the usual
    // spelling, letter order and two decimals. One unknown letter drops the whole style: [BX]
    // gives 0, not 1.
    const Case cases[] = {
        {"Title = 黑体, 7, [B]", true, fuTitle, "黑体", 7.0f, 1, "Title = 黑体, 7.00, [B]"},
        {"lyricverseindex = Times New Roman, 3.5", true, fuLyricVerseIndex, "Times New Roman", 3.5f, 0,
         "LyricVerseIndex = Times New Roman, 3.50"},
        {"Memo4 = Arial, 3, [sbiu]", true, fuMemo4, "Arial", 3.0f, 15, "Memo4 = Arial, 3.00, [BIUS]"},
        {"Memo2 = Arial, 3, [BX]", true, fuMemo2, "Arial", 3.0f, 0, "Memo2 = Arial, 3.00"},
        {"Memo2 = Arial, 3, []", true, fuMemo2, "Arial", 3.0f, 0, "Memo2 = Arial, 3.00"},
        {"Text = A,B, 3", false, fuDefault, "", 0, 0, ""}, // the comma cuts the family
        {"Memo5 = Arial, 3", false, fuDefault, "", 0, 0, ""},
        {"Title = Arial, 0", false, fuDefault, "", 0, 0, ""},
        {"Title = Arial, -2", false, fuDefault, "", 0, 0, ""},
        {"Title = , 3", false, fuDefault, "", 0, 0, ""},
        {"Title = Arial", false, fuDefault, "", 0, 0, ""},
        {"Title Arial, 3", false, fuDefault, "", 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line);
        const QString s = QString::fromUtf8(c.Line);
        TrecVyx4ABCParseInfo_FontInfo item;
        int32_t end = -1;
        // A mismatch here leaves the test, so the rows after it do not run.
        ASSERT_EQ(ABC_ParseFontItem(s, TQvRange::Create(0, int32_t(s.size())), item, end), c.Ok);
        if (!c.Ok) {
            EXPECT_EQ(end, -1);
            continue;
        }
        EXPECT_EQ(item.FontUsage, c.Usage);
        EXPECT_EQ(item.FontInfo.FamilyName, QString::fromUtf8(c.Family));
        EXPECT_FLOAT_EQ(item.FontInfo.Size, c.Size);
        EXPECT_EQ(item.FontInfo.Style, c.Style);
        EXPECT_EQ(item.ToABCText(), QString::fromUtf8(c.Written));
        EXPECT_EQ(item.Header.ABCTextRange.StartIndex, 0);
        // The end is inclusive: the index of the last character read, not one past it.
        EXPECT_EQ(item.Header.ABCTextRange.GetEndIndex(), end);
    }
}

TEST_F(SectionFontsTest, AppliedInTextOrderAndMissingFamiliesReported)
{
    // "Text = 9" has no family and is not counted, which leaves three items.
    TVyx4ABCBuffer b(T(".Fonts|Title = 微软雅黑, 7|Lyric = NoSuchFamilyQq, 4|Title = Arial, 8, [I]|Text = 9|.Voice|1"));
    EXPECT_EQ(b.Section_Fonts.GetCount(), 3);
    b.UpdateFonts();
    // The later Title line wins, 8 over 7.
    EXPECT_NEAR(MusicFont_GetFontSize(fuTitle), 8.0f, 0.01f);
    // A missing family does not stop the size from being applied.
    EXPECT_NEAR(MusicFont_GetFontSize(fuLyric), 4.0f, 0.01f);
    ASSERT_EQ(b.FontsCheckInfoArray.size(), 1u);
    EXPECT_EQ(b.FontsCheckInfoArray[0].FontUsage, fuLyric);
    EXPECT_EQ(b.FontsCheckInfoArray[0].FamilyName, QStringLiteral("NoSuchFamilyQq"));
}

TEST_F(SectionFontsTest, EditReplacesTheFirstItemOfItsUsage)
{
    TVyx4ABCBuffer b(T(".Fonts|Title = Arial, 7 // first|Title = Arial, 8|.Voice|1"));
    TrecVyx4ABCParseInfo_FontInfo item;
    item.FontUsage = fuTitle;
    item.FontInfo.Initialize(QStringLiteral("黑体"), 6.0f, 3);
    TVyx4ABCTextReplaceItems list;
    ABC_TextReplaceItems_Add(list, b.SectionFonts_EditItem(item));
    QString s = b.ABCText();
    ABC_TextReplaceItems_Apply(s, list);
    // Only the item text changes; the trailing comment and the second Title stay.
    EXPECT_EQ(s, T(".Fonts|Title = 黑体, 6.00, [BI] // first|Title = Arial, 8|.Voice|1"));

    item.FontUsage = fuMemo1;
    // Without this the Title replacement would be applied again along with the new one.
    list.clear();
    ABC_TextReplaceItems_Add(list, b.SectionFonts_EditItem(item));
    s = b.ABCText();
    ABC_TextReplaceItems_Apply(s, list);
    // With no Memo1 item to replace, a line is added after the section's last item.
    EXPECT_EQ(s, T(".Fonts|Title = Arial, 7 // first|Title = Arial, 8|Memo1 = 黑体, 6.00, [BI]|.Voice|1"));
}

TEST_F(SectionFontsTest, UsageDisplayNames)
{
    EXPECT_EQ(ABC_GetFontUsageDisplayName(fuDefault), QStringLiteral("缺省"));
    EXPECT_EQ(ABC_GetFontUsageDisplayName(fuFangZiText), QStringLiteral("房子"));
    EXPECT_EQ(ABC_GetFontUsageDisplayName(fuWaterMark), QStringLiteral("水印"));
    EXPECT_EQ(ABC_GetFontUsageDisplayName(TVyx4FontUsage(200)), QString());
}
