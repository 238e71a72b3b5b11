#include "core/KvTextFile.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>
#include <utility>

QString KvDecodeTextBytes(const QByteArray &ABytes)
{
    // The text after the byte order mark is decoded where it lies, not copied first: a
    // long score's file is megabytes.
    const QByteArrayView bytes(ABytes);
    if (ABytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(bytes.sliced(2));
    if (ABytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(bytes.sliced(2));
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(ABytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder gb("GB18030", QStringDecoder::Flag::Stateless);
    if (gb.isValid())
        return gb(ABytes);
    return QString::fromLatin1(ABytes);
}

namespace {

// A file of UTF-16LE with its byte-order mark (every score document) read straight into the
// characters of AText, with the decoder's result: a byte-order mark right after the file's
// own is dropped, and an odd last byte reads as U+FFFD (a single byte after the mark reads
// as nothing). The document is not held twice, as bytes and as characters, on its way in.
// False where the file is no such file or its size is not known beforehand (the caller then
// reads it as bytes, from the start); AText is undefined then.
bool KvReadUtf16LEFile(QFile &AFile, QString &AText)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (AFile.isSequential())
        return false;
    const qint64 size = AFile.size();
    char mark[2];
    if (size < 2 || size - 2 > qint64(std::numeric_limits<qsizetype>::max() / 2) || AFile.peek(mark, 2) != 2 ||
        mark[0] != '\xFF' || mark[1] != '\xFE')
        return false;
    const qint64 body = size - 2;
    if (!AFile.seek(2))
        return false;
    QString text(qsizetype(body / 2 + (body & 1)), Qt::Uninitialized);
    if (body > 0 && AFile.read(reinterpret_cast<char *>(text.data()), body) != body)
        return false;
    // A file that grew after its size was taken is read as bytes, whole.
    char more;
    if (AFile.read(&more, 1) != 0 || AFile.error() != QFileDevice::NoError)
        return false;
    if (body < 2) {
        AText.clear();
        return true;
    }
    if (body & 1)
        text[text.size() - 1] = QChar(QChar::ReplacementCharacter);
    if (text.front() == QChar(QChar::ByteOrderMark))
        text.remove(0, 1);
    AText = std::move(text);
    return true;
#else
    Q_UNUSED(AFile);
    Q_UNUSED(AText);
    return false;
#endif
}

} // namespace

bool KvReadTextFile(const QString &AFileName, QString &AText)
{
    AText.clear();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (KvReadUtf16LEFile(f, AText))
        return true;
    AText.clear();
    if (!f.isSequential() && !f.seek(0))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    AText = KvDecodeTextBytes(bytes);
    return true;
}

QStringList KvSplitTextLines(const QString &AText)
{
    QStringList lines;
    const qsizetype n = AText.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = AText.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(AText.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && AText.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines.append(AText.mid(start));
    return lines;
}

QByteArray KvEncodeUtf16LEWithBOM(const QString &AText)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + AText.size() * 2);
    for (const QChar c : AText) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}
