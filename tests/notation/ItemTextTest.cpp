// A text the user typed written as an item value: as one value of a comma list (an
// attached text) and inside a braced item (an extend sign).
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::U;

TEST(ItemText, EscapesWhatWouldBreakTheItemAndReadsBackTheSame)
{
    const struct
    {
        const char *text;
        TVyx4ItemTextPlace place;
        const char *written;
    } rows[] = {
        {"", itpListValue, ""},
        {"ab", itpListValue, "ab"},
        {"ab", itpBracedItem, "ab"},
        // Blanks at either end would be trimmed; inner ones stay.
        {" a b ", itpListValue, "\\x0020a b\\x0020"},
        {" a b ", itpBracedItem, "\\x0020a b\\x0020"},
        {"a,b", itpListValue, "a\\x002cb"},
        {"a,b", itpBracedItem, "a\\x002cb"},
        // A list value keeps a whole brace group, commas inside included; a braced item
        // escapes every brace and comma.
        {"{a,b}", itpListValue, "{a,b}"},
        {"{a,b}", itpBracedItem, "\\x007ba\\x002cb\\x007d"},
        {"{a", itpListValue, "\\x007ba"},
        {"a}", itpListValue, "a}"},
        {"a}", itpBracedItem, "a\\x007d"},
        {"{a}{b,c},d", itpListValue, "{a}{b,c}\\x002cd"},
        // Comment slashes and line breaks.
        {"a//b", itpListValue, "a\\x002f/b"},
        {"a/*b*/", itpBracedItem, "a\\x002f*b*\\x002f"},
        {"a/b", itpBracedItem, "a/b"},
        {"a\nb\r", itpListValue, "a\\x000ab\\x000d"},
        {"a\nb\r", itpBracedItem, "a\\x000ab\\x000d"},
        // Escapes the text holds stay whole in a list value; "\," becomes the comma's
        // numeric escape outside a brace group and stays inside one.
        {"x\\,y", itpListValue, "x\\x002cy"},
        {"{x\\,y}", itpListValue, "{x\\,y}"},
        {"\\x0041\\n", itpListValue, "\\x0041\\n"},
        {"\\x0041\\n", itpBracedItem, "\\x0041\\n"},
        {"\\", itpListValue, "\\"},
    };
    for (const auto &r : rows) {
        const QString text = U(r.text);
        const QString written = DataToText_ItemText(text, r.place);
        EXPECT_EQ(written, U(r.written)) << r.text << " / " << int(r.place);
        EXPECT_EQ(ABC_UnescapeText(written), ABC_UnescapeText(text)) << r.text << " / " << int(r.place);
    }
}

// A record keeps at most a capacity of characters; what it keeps of a text must write
// back within that capacity, or every round through the text (a copy pasted, an item
// moved) cuts off more of it.
TEST(ItemText, ARecordKeepsTheLongestBeginningThatWritesBackWithinItsCapacity)
{
    const QString a100(100, u'a');
    const struct
    {
        QString text;
        TVyx4ItemTextPlace place;
        qsizetype capacity;
        QString kept;
    } rows[] = {
        // Short texts are kept whole; a long one without escapes is cut at the capacity.
        {U("a,b"), itpListValue, 20, U("a,b")},
        {a100 + a100, itpListValue, 150, a100 + QString(50, u'a')},
        // A brace group cut by the capacity leaves its "{" unmatched, written as an escape
        // together with the commas behind it: cut before the group instead.
        {a100 + U("{b,c,d}"), itpListValue, 104, a100},
        {a100 + U("{b}"), itpListValue, 103, a100 + U("{b}")},
        // A blank at the cut would be written as an escape.
        {a100 + U(" bc"), itpListValue, 101, a100},
        // Commas outside groups grow six-fold: as many as fit.
        {a100 + U(",,,,"), itpListValue, 111, a100 + U(",")},
        // An escape the text holds is written as it stands.
        {a100 + U("\\x0041"), itpListValue, 106, a100 + U("\\x0041")},
        // A braced item escapes every brace and comma.
        {a100 + U("{b}"), itpBracedItem, 113, a100 + U("{b}")},
        {a100 + U("{b}"), itpBracedItem, 112, a100 + U("{b")},
        {a100 + U("{b}"), itpBracedItem, 106, a100 + U("{")},
        {a100 + U("{b}"), itpBracedItem, 105, a100},
        // Never half a surrogate pair, never past a NUL.
        {a100 + U("😀"), itpListValue, 101, a100},
        {U("ab") + QChar(0) + U("c"), itpListValue, 10, U("ab")},
    };
    for (const auto &r : rows) {
        const QString kept = DataToText_ItemTextKept(r.text, r.place, r.capacity);
        EXPECT_EQ(kept, r.kept) << r.text.toStdString() << " / " << r.capacity;
        const QString written = DataToText_ItemText(kept, r.place);
        EXPECT_LE(written.size(), r.capacity) << r.text.toStdString();
        // What was written reads back into a record that writes the same again.
        EXPECT_EQ(DataToText_ItemText(DataToText_ItemTextKept(written, r.place, r.capacity), r.place), written)
            << r.text.toStdString();
    }
}

} // namespace
