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

// A document file is read straight into characters; every file must still read as its
// bytes decode. The cases are the decoder's edges: a bare mark, one byte or an odd byte
// after it, a second mark, the other order's mark, zeros, a lone surrogate, and texts
// that are no UTF-16LE at all, besides a long text that takes more than one read.
TEST(TextFile, ReadsEveryFileAsItsBytesDecode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.vyxabc"));
    QString longText;
    for (int i = 0; i < 20000; ++i)
        longText += QStringLiteral("V:1 2 3 |\r\n茉莉花\r\n");
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\xFF", 1),
        QByteArray("\xFF\xFE", 2),
        QByteArray("\xFF\xFE\x41", 3),
        QByteArray("\xFF\xFE\x41\x00\x42", 5),
        QByteArray("\xFF\xFE\xFF\xFE", 4),
        QByteArray("\xFF\xFE\xFF\xFE\x41\x00", 6),
        QByteArray("\xFF\xFE\xFF\xFE\x41", 5),
        QByteArray("\xFF\xFE\xFE\xFF\x41\x00", 6),
        QByteArray("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8),
        QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6),
        QByteArray("\xFE\xFF\x00\x41", 4),
        QByteArray("\xEF\xBB\xBF.Voice"),
        QByteArray(".Voice\r\n"),
        QByteArray("\xDC\xD4\xC0\xF2\xBB\xA8"),
        QByteArray("\xFE", 1),
        KvEncodeUtf16LEWithBOM(QStringLiteral(".Voice\r\nV:1 2 3\r\n")),
        KvEncodeUtf16LEWithBOM(longText),
        KvEncodeUtf16LEWithBOM(longText) + QByteArray("\x41", 1),
    };
    for (const QByteArray &bytes : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        QString text = QStringLiteral("left over");
        EXPECT_TRUE(KvReadTextFile(path, text)) << bytes.left(16).toHex().toStdString();
        EXPECT_EQ(text, KvDecodeTextBytes(bytes)) << bytes.left(16).toHex().toStdString();
    }
}

} // namespace
