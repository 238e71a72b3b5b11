// The routines over the editor's text control: text, lines, selections and looks.
#include "controls/MyUtils.RichEdit.h"
#include "controls/Vyx4.ABC.RichEdit.Control.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

using kvtest::T;

// Runs the RichEdit routines against a real QPlainTextEdit, which each test gets new and empty
// from the fixture. A test loads text, acts on a range or selection, then reads the result back
// through the matching getter. Positions are character indexes in which a paragraph break counts
// as one, and a range is a start and a length. The same numbering serves for lines, selections,
// looks and replacements, so an index from one routine can be passed to another.
class RichEditUtilsTest : public ::testing::Test
{
protected:
    QPlainTextEdit Edit;
};

TEST_F(RichEditUtilsTest, LineRangesCountTheBreakAsOneCharacter)
{
    RichEdit_SetText(&Edit, T("abc||defgh"));
    const TArrayOfTQvRange lines = RichEdit_GetLineRangeArray(&Edit);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], TQvRange::Create(0, 4));
    EXPECT_EQ(lines[1], TQvRange::Create(4, 1));
    EXPECT_EQ(lines[2], TQvRange::Create(5, 6));

    // The first line whose range holds the position; -1 outside every line.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {3, 0}, {4, 1}, {5, 2}, {10, 2}, {-1, -1}, {11, -1}};
    // The two overloads, one reading the control and one taking ranges already fetched, have to
    // agree on each position, including the -1 for positions out of range.
    for (const auto &[pos, line] : cases) {
        EXPECT_EQ(RichEdit_GetLineIndexFromCharIndex(&Edit, pos), line) << pos;
        EXPECT_EQ(RichEdit_GetLineIndexFromCharIndex(lines, pos), line) << pos;
    }
}

TEST_F(RichEditUtilsTest, SelectedLineRange)
{
    RichEdit_SetText(&Edit, T("abc||defgh"));
    struct Case
    {
        TQvRange sel;
        TQvRange lines;
    };
    const Case cases[] = {
        {TQvRange::Create(5, 0), TQvRange::Create(2, 0)}, // caret at a line start: empty
        {TQvRange::Create(0, 0), TQvRange::Create(0, 0)},
        {TQvRange::Create(6, 0), TQvRange::Create(2, 1)}, // caret inside a line: that line
        {TQvRange::Create(1, 5), TQvRange::Create(0, 3)},
        {TQvRange::Create(1, 4), TQvRange::Create(0, 2)}, // ends on the second line's break
        {TQvRange::Create(0, 4), TQvRange::Create(0, 1)},
    };
    for (const Case &c : cases) {
        RichEdit_SetSelection(&Edit, c.sel);
        EXPECT_EQ(RichEdit_GetSelection(&Edit), c.sel);
        EXPECT_EQ(RichEdit_GetSelectedLineRange(&Edit), c.lines) << c.sel.StartIndex << "," << c.sel.Length;
    }
}

TEST_F(RichEditUtilsTest, TextKeepsEveryCharacter)
{
    // QPlainTextEdit's own plain text turns a no-break space into a space and U+2028 into a
    // newline, so reading the text that way would lose both.
    const QString text = QStringLiteral("a") + QChar(0x00A0) + u'b' + QChar(0x2028) + QStringLiteral("c\r\td\r");
    RichEdit_SetText(&Edit, text);
    EXPECT_EQ(RichEdit_GetText(&Edit), text);
    RichEdit_SetSelection(&Edit, TQvRange::Create(0, 6));
    // The sixth character is a paragraph break. QTextCursor hands out breaks in selected text as
    // U+2029, so the getter has to give back a carriage return here.
    EXPECT_EQ(RichEdit_GetSelText(&Edit), text.left(6));
    // CR LF is one break.
    RichEdit_ReplaceRangeText(&Edit, TQvRange::Create(1, 1), QStringLiteral("x\r\ny"));
    EXPECT_EQ(RichEdit_GetText(&Edit), QStringLiteral("ax\ryb") + QChar(0x2028) + QStringLiteral("c\r\td\r"));
}

TEST_F(RichEditUtilsTest, LookOfARangeAndOnlyNeededChanges)
{
    RichEdit_SetText(&Edit, QStringLiteral("hello world"));
    int changes = 0;
    // contentsChange fires for format changes as well as for text, so the counter shows whether a
    // look was applied at all.
    QObject::connect(Edit.document(), &QTextDocument::contentsChange, [&](int, int, int) { ++changes; });

    TQvRichEditTextAttribute red;
    red.Initialize(QStringLiteral("DejaVu Sans"), 12, FontStyleBold, 0x0000FFu, clRichEditWindow);
    RichEdit_SetRangeTextAttribute(&Edit, TQvRange::Create(0, 5), red);
    EXPECT_GT(changes, 0);
    TQvRichEditTextAttribute a;
    TQvRichEditTextConsistency same = 0;
    ASSERT_TRUE(RichEdit_GetTextAttribute(&Edit, TQvRange::Create(0, 5), a, same));
    EXPECT_EQ(a, red);
    EXPECT_EQ(same, uint32_t(rtcAll));
    // Characters 3 and 4 have the red bold look, 5 and 6 do not, so the colour and bold bits must
    // be missing from the consistency mask although the call itself succeeds.
    ASSERT_TRUE(RichEdit_GetTextAttribute(&Edit, TQvRange::Create(3, 4), a, same));
    EXPECT_EQ(same & (rtcColor | rtcBold), 0u);

    // The range has that look everywhere already: nothing is sent.
    changes = 0;
    RichEdit_SetRangeTextAttribute(&Edit, TQvRange::Create(1, 3), red);
    EXPECT_EQ(changes, 0);
    // An empty range has no characters to carry a look: setting one changes nothing, and reading
    // one returns false.
    RichEdit_SetRangeTextAttribute(&Edit, TQvRange::Create(2, 0), red);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(RichEdit_GetTextAttribute(&Edit, TQvRange::Create(2, 0), a, same));

    // Back to the control's own colour.
    TQvRichEditTextAttribute plain = red;
    // Only the colour differs from the look already applied, so although the mask covers every
    // attribute the text stays bold. The colour must read back as the symbolic window text value,
    // not as the concrete colour it stands for.
    plain.Color = clRichEditWindowText;
    RichEdit_SetTextAttribute(&Edit, TQvRange::Create(0, 5), plain, TQvRichEditTextAttributeMask::All());
    ASSERT_TRUE(RichEdit_GetTextAttribute(&Edit, TQvRange::Create(0, 5), a, same));
    EXPECT_EQ(a.Color, clRichEditWindowText);
    EXPECT_EQ(a.Style, FontStyleBold);
}

TEST_F(RichEditUtilsTest, DefaultLook)
{
    TQvRichEditTextAttribute look;
    look.Initialize(QStringLiteral("Courier New"), 14, FontStyleRegular, 0x000000u, clRichEditWindow);
    RichEdit_SetDefaultTextAttribute(&Edit, look, TQvRichEditTextAttributeMask::All());
    TQvRichEditTextAttribute a;
    RichEdit_GetTextAttribute(&Edit, a);
    EXPECT_EQ(a.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(a.Size, 14);
    EXPECT_EQ(a.Style, FontStyleRegular);
    EXPECT_EQ(a.BackColor, clRichEditWindow);
}

TEST_F(RichEditUtilsTest, ViewStateComesBack)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1 with some text that is long enough to scroll sideways as well\r").arg(i);
    // The small size leaves far more text than room.
    Edit.resize(200, 120);
    RichEdit_SetText(&Edit, text);
    RichEdit_SetSelection(&Edit, TQvRange::Create(5000, 7));
    RichEdit_SetVertScrollPos(&Edit, 120);
    RichEdit_SetHorzScrollPos(&Edit, 30);
    const TQvRichEditViewState saved = RichEdit_SaveViewState(&Edit);
    // Selection and vertical position are both moved away, so that the restore has something to
    // undo. The checks use the saved positions and not 120 and 30, because the control may hold a
    // requested position within its range.
    RichEdit_SetSelection(&Edit, TQvRange::Create(0, 0));
    RichEdit_SetVertScrollPos(&Edit, 0);
    RichEdit_RestoreViewState(&Edit, saved);
    EXPECT_EQ(RichEdit_GetSelection(&Edit), TQvRange::Create(5000, 7));
    EXPECT_EQ(RichEdit_GetVertScrollInfo(&Edit).Pos, saved.VertScrollPos);
    EXPECT_EQ(RichEdit_GetHorzScrollInfo(&Edit).Pos, saved.HorzScrollPos);
}

TEST_F(RichEditUtilsTest, ControlFormOfTheReplacements)
{
    RichEdit_SetText(&Edit, QStringLiteral("0123456789"));
    TVyx4ABCTextReplaceItems items(4);
    items[0].InitializeForInsert(5, QStringLiteral("x"));
    items[1].InitializeForDelete(TQvRange::Create(8, 5)); // clamped to the text
    items[2].InitializeForInsert(5, QStringLiteral("a\r\n"));
    items[3].Initialize(TQvRange::Create(2, 0), QString()); // invalid: skipped
    // Every item's position refers to the text before the call: the delete at 8 removes "89" in
    // spite of the inserts at 5. Inserts at the same place keep their order in the array, so "x"
    // comes before "a" and the break.
    EXPECT_TRUE(ABC_RichEdit_ReplaceText(&Edit, items));
    EXPECT_EQ(RichEdit_GetText(&Edit), QStringLiteral("01234xa\r567"));
    EXPECT_FALSE(ABC_RichEdit_ReplaceTextItem(&Edit, items[3]));
    EXPECT_FALSE(ABC_RichEdit_ReplaceText(&Edit, {}));
}

} // namespace
