/*
 * Checks strings written to and read from memory as a count followed by the characters. Reading
 * works on a pair of raw pointers or on a stream, and a successful read moves the pointer or
 * position past the string. A failed read leaves it where it was, which the damaged inputs check.
 */
#include "core/MyUtils.VCL.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStream, StringsRoundTripInTheirByteFormat)
{
    TMemoryStream s;
    TQvMyUtilsVCL::MemoryStream_WriteString(&s, QStringLiteral("ab"));
    TQvMyUtilsVCL::MemoryStream_WriteString(&s, QString());
    TQvMyUtilsVCL::MemoryStream_WriteString(&s, QStringLiteral("我"));
    TQvMyUtilsVCL::MemoryStream_WriteString(nullptr, QStringLiteral("ignored"));
    // Each string is a 4-byte count of UTF-16 units, low byte first, then the units without a
    // terminator. The empty string is just a zero count, and the write to a null stream adds
    // nothing.
    EXPECT_EQ(s.Bytes(), QByteArray::fromHex("02000000" "61006200" "00000000" "01000000" "1162"));

    const uint8_t *p = s.Memory();
    const uint8_t *end = p + s.Size();
    QString a, b, c;
    ASSERT_TRUE(TQvMyUtilsVCL::MemoryStream_ReadString(p, end, a));
    ASSERT_TRUE(TQvMyUtilsVCL::MemoryStream_ReadString(p, end, b));
    ASSERT_TRUE(TQvMyUtilsVCL::MemoryStream_ReadString(p, end, c));
    EXPECT_EQ(a, "ab");
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(c, QStringLiteral("我"));
    EXPECT_EQ(p, end);

    s.SetPosition(0);
    ASSERT_TRUE(TQvMyUtilsVCL::MemoryStream_ReadString(s, a));
    EXPECT_EQ(a, "ab");
    // Four bytes of count and two units of two bytes each.
    EXPECT_EQ(s.Position(), 8);
}

TEST(MemoryStream, ReadingNeverPassesTheEnd)
{
    struct Case { const char *what; QByteArray bytes; };
    const Case cases[] = {
        {"short count", QByteArray::fromHex("0200")},
        {"count beyond the data", QByteArray::fromHex("03000000" "61006200")},
        {"odd byte missing", QByteArray::fromHex("02000000" "610062")},
        {"negative count", QByteArray::fromHex("ffffffff" "6100")},
        {"huge count", QByteArray::fromHex("ffffff7f" "6100")},
    };
    for (const Case &c : cases) {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(c.bytes.constData());
        const uint8_t *start = p;
        // Filled beforehand to show that a failed read empties the string.
        QString s = "old";
        EXPECT_FALSE(TQvMyUtilsVCL::MemoryStream_ReadString(p, start + c.bytes.size(), s)) << c.what;
        EXPECT_EQ(p, start) << c.what;
        EXPECT_TRUE(s.isEmpty()) << c.what;
    }
    const uint8_t *nil = nullptr;
    QString s;
    EXPECT_FALSE(TQvMyUtilsVCL::MemoryStream_ReadString(nil, nil, s));

    TMemoryStream m;
    // The count asks for 5 units, or 10 bytes, but two are there.
    m.LoadFromBytes(QByteArray::fromHex("05000000" "6100"));
    EXPECT_FALSE(TQvMyUtilsVCL::MemoryStream_ReadString(m, s));
    EXPECT_EQ(m.Position(), 0);
    // The position now lies past the 6 bytes, so there is no count to read.
    m.SetPosition(100);
    EXPECT_FALSE(TQvMyUtilsVCL::MemoryStream_ReadString(m, s));
}

} // namespace
