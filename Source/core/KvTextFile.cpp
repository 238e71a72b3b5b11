#include "core/KvTextFile.h"

#include <QFile>
#include <QStringDecoder>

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

bool KvReadTextFile(const QString &AFileName, QString &AText)
{
    AText.clear();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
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
