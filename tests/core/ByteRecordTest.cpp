/*
 * Checks that a fixed-size byte record written field by field at explicit offsets reads back
 * unchanged, and that its exact bytes stay the same. Each test fills a KvByteWriter, or spells out
 * bytes in hex, and hands them to a KvByteReader. A refused read returns false and leaves the
 * caller's variable alone.
 */
#include "core/KvByteRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ByteRecord, FieldsAtTheirOffsetsLittleEndian)
{
    // The last field ends the record exactly: 20 + 2 units of 2 bytes = 24. Bytes 5 to 7, between
    // the bool and the float, are not written and must come out as zero.
    KvByteWriter w(24);
    w.PutI32(0, -2);
    w.PutBool(4, true);
    w.PutF32(8, 1.0f);
    w.PutF64(12, 2.5);
    const char16_t units[] = {u'我', u'a'};
    w.PutUtf16(20, units, 2);
    EXPECT_EQ(w.Bytes(), QByteArray::fromHex("feffffff" "01000000" "0000803f" "0000000000000440" "1162" "6100"));

    const KvByteReader r(w.Bytes());
    int32_t i = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    char16_t back[2] = {};
    ASSERT_TRUE(r.GetI32(0, i) && r.GetBool(4, b) && r.GetF32(8, f) && r.GetF64(12, d) && r.GetUtf16(20, back, 2));
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(b);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(back[0], u'我');
    // Fields outside the record are refused.
    EXPECT_FALSE(r.GetI32(21, i));
    EXPECT_FALSE(r.GetU8(-1, reinterpret_cast<uint8_t &>(b)));
}

TEST(ByteRecord, InvalidValuesAreReported)
{
    KvByteWriter w(16);
    // A bool byte of 2 is neither 0 nor 1, so GetBool must refuse it.
    w.PutU8(0, 2);
    w.PutF32(4, std::numeric_limits<float>::infinity());
    w.PutF64(8, std::numeric_limits<double>::quiet_NaN());
    const KvByteReader r(w.Bytes());
    bool b = true;
    float f = 7;
    double d = 7;
    EXPECT_FALSE(r.GetBool(0, b));
    EXPECT_FALSE(r.GetF32(4, f));
    EXPECT_FALSE(r.GetF64(8, d));
    EXPECT_TRUE(b);
    EXPECT_EQ(f, 7.0f);
}

TEST(ByteRecord, ShortStringsInGB18030)
{
    struct Case { QString text; int max; QByteArray bytes; QString back; };
    const Case cases[] = {
        {QStringLiteral("女高"), 32, QByteArray::fromHex("04" "c5aeb8df"), QStringLiteral("女高")},
        // 我 takes two bytes and would not fit whole.
        {QStringLiteral("ab我"), 3, QByteArray::fromHex("02" "6162" "00"), QStringLiteral("ab")},
        {QString(), 2, QByteArray::fromHex("00" "0000"), QString()},
    };
    for (const Case &c : cases) {
        // One length byte precedes the text, hence 1 + max.
        KvByteWriter w(1 + c.max);
        w.PutShortString(0, c.max, c.text);
        EXPECT_EQ(w.Bytes().left(c.bytes.size()), c.bytes) << c.text.toStdString();
        // Starts non-empty so that the empty case has to overwrite it.
        QString back = "x";
        ASSERT_TRUE(KvByteReader(w.Bytes()).GetShortString(0, c.max, back));
        EXPECT_EQ(back, c.back);
    }

    QString s = "kept";
    // Length above the maximum, a lone lead byte, and an invalid byte.
    EXPECT_FALSE(KvByteReader(QByteArray::fromHex("05" "61626364")).GetShortString(0, 4, s));
    EXPECT_FALSE(KvByteReader(QByteArray::fromHex("01" "c5")).GetShortString(0, 1, s));
    EXPECT_FALSE(KvByteReader(QByteArray::fromHex("02" "ffff")).GetShortString(0, 2, s));
    EXPECT_EQ(s, "kept");
}

} // namespace
