// Text files as editors write them: byte-order marks, UTF-8 without one, GB18030, and
// the three kinds of line break.
#include "core/KvTextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TextFile, DecodesByMarkOrContent)
{
    const QString s = QStringLiteral("茉莉花 a\r\n");
    EXPECT_EQ(KvDecodeTextBytes(KvEncodeUtf16LEWithBOM(s)), s);
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : s) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(KvDecodeTextBytes(be), s);
    EXPECT_EQ(KvDecodeTextBytes(QByteArray("\xEF\xBB\xBF") + s.toUtf8()), s);
    EXPECT_EQ(KvDecodeTextBytes(s.toUtf8()), s);
    // "茉莉花" in GB18030 is not valid UTF-8.
    EXPECT_EQ(KvDecodeTextBytes(QByteArray("\xDC\xD4\xC0\xF2\xBB\xA8")), QStringLiteral("茉莉花"));
    EXPECT_EQ(KvDecodeTextBytes(QByteArray()), QString());
}

TEST(TextFile, SplitsLinesLikeAStringList)
{
    EXPECT_EQ(KvSplitTextLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(KvSplitTextLines(QStringLiteral("a\n\n")), (QStringList{"a", ""}));
    EXPECT_EQ(KvSplitTextLines(QStringLiteral("\r\n")), (QStringList{""}));
    EXPECT_TRUE(KvSplitTextLines(QString()).isEmpty());
}

TEST(TextFile, ReadsFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(KvEncodeUtf16LEWithBOM(QStringLiteral(".Voice\r\n")));
    f.close();
    QString text;
    EXPECT_TRUE(KvReadTextFile(path, text));
    EXPECT_EQ(text, QStringLiteral(".Voice\r\n"));
    EXPECT_FALSE(KvReadTextFile(dir.filePath(QStringLiteral("missing")), text));
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
