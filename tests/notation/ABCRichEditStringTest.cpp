// Replacement lists applied to a plain string, as the model's previews use them.
#include "notation/Vyx4.ABC.RichEdit.h"

#include <gtest/gtest.h>

namespace {

TEST(ABCRichEditString, AppliesInTheEditorsOrder)
{
    TVyx4ABCTextReplaceItems items(3);
    items[0].InitializeForInsert(5, QStringLiteral("x"));
    items[1].InitializeForDelete(TQvRange::Create(10, 2));
    items[2].InitializeForInsert(5, QStringLiteral("a\r\n"));
    QString out = QStringLiteral("stale");
    EXPECT_TRUE(ABC_RichEdit_ReplaceTextInString(QStringLiteral("0123456789abcdef"), items, out));
    EXPECT_EQ(out, QStringLiteral("01234xa\r56789cdef"));
}

TEST(ABCRichEditString, EmptyResultIsFalse)
{
    QString out = QStringLiteral("stale");
    EXPECT_FALSE(ABC_RichEdit_ReplaceTextInString(QString(), {}, out));
    EXPECT_TRUE(out.isEmpty());
    TVyx4ABCTextReplaceItems all(1);
    all[0].InitializeForDelete(TQvRange::Create(0, 3));
    EXPECT_FALSE(ABC_RichEdit_ReplaceTextInString(QStringLiteral("abc"), all, out));
    // The text's own line breaks are the editor's: one CR each.
    EXPECT_TRUE(ABC_RichEdit_ReplaceTextInString(QStringLiteral("a\r\nb\nc"), {}, out));
    EXPECT_EQ(out, QStringLiteral("a\rb\rc"));
}

} // namespace
