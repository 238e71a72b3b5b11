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

} // namespace
