/*
 * Stores and reads numbers and text at explicit byte offsets, lowest byte first whatever the
 * machine's own order. Writer and reader each turn an offset and a size into a pointer through
 * their own At: the writer's asserts the range, the reader's answers nullptr, which the getters
 * turn into false. A getter that fails leaves the caller's variable as it was. Short strings pass
 * through the two GB18030 functions at the end, which cut or refuse text by its encoded bytes.
 */
#include "core/KvByteRecord.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>
#include <cstring>

uint8_t *KvByteWriter::At(qsizetype AOffset, qsizetype ASize)
{
    // The array must already be long enough, since no Put call grows it; Q_ASSERT checks this only
    // in builds with assertions on.
    Q_ASSERT(AOffset >= 0 && ASize >= 0 && AOffset + ASize <= FBytes.size());
    return reinterpret_cast<uint8_t *>(FBytes.data()) + AOffset;
}

void KvByteWriter::PutU8(qsizetype AOffset, uint8_t AValue)
{
    *At(AOffset, 1) = AValue;
}

void KvByteWriter::PutU32(qsizetype AOffset, uint32_t AValue)
{
    uint8_t *p = At(AOffset, 4);
    // 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(AValue >> (8 * i));
}

void KvByteWriter::PutF32(qsizetype AOffset, float AValue)
{
    uint32_t bits;
    // Copies the bit pattern, so no rounding takes place: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &AValue, 4);
    PutU32(AOffset, bits);
}

void KvByteWriter::PutF64(qsizetype AOffset, double AValue)
{
    uint64_t bits;
    std::memcpy(&bits, &AValue, 8);
    uint8_t *p = At(AOffset, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(bits >> (8 * i));
}

// ACount counts UTF-16 units, so a surrogate pair takes two; no terminator is written.
void KvByteWriter::PutUtf16(qsizetype AOffset, const char16_t *AUnits, qsizetype ACount)
{
    uint8_t *p = At(AOffset, 2 * ACount);
    for (qsizetype i = 0; i < ACount; ++i) {
        p[2 * i] = uint8_t(AUnits[i]);
        p[2 * i + 1] = uint8_t(AUnits[i] >> 8);
    }
}

// The field takes 1 + AMaxLength bytes, and AMaxLength must fit the length byte. With AMaxLength
// 5, "abc" gives 03 61 62 63 and the last two bytes keep their old content.
void KvByteWriter::PutShortString(qsizetype AOffset, int AMaxLength, const QString &AText)
{
    const QByteArray bytes = KvEncodeGB18030(AText, AMaxLength);
    uint8_t *p = At(AOffset, 1 + AMaxLength);
    p[0] = uint8_t(bytes.size());
    std::memcpy(p + 1, bytes.constData(), size_t(bytes.size()));
}

const uint8_t *KvByteReader::At(qsizetype AOffset, qsizetype ASize) const
{
    // Subtracting avoids an overflow of AOffset + ASize. With 10 bytes and ASize 4, offset 6 is
    // the last accepted; an ASize above 10 makes the right side negative and fails at every
    // offset.
    if (AOffset < 0 || ASize < 0 || AOffset > FBytes.size() - ASize)
        return nullptr;
    return reinterpret_cast<const uint8_t *>(FBytes.constData()) + AOffset;
}

bool KvByteReader::GetU8(qsizetype AOffset, uint8_t &AValue) const
{
    const uint8_t *p = At(AOffset, 1);
    if (!p)
        return false;
    AValue = *p;
    return true;
}

bool KvByteReader::GetBool(qsizetype AOffset, bool &AValue) const
{
    uint8_t b = 0;
    if (!GetU8(AOffset, b) || b > 1)
        return false;
    AValue = b == 1;
    return true;
}

bool KvByteReader::GetU32(qsizetype AOffset, uint32_t &AValue) const
{
    const uint8_t *p = At(AOffset, 4);
    if (!p)
        return false;
    AValue = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return true;
}

bool KvByteReader::GetI32(qsizetype AOffset, int32_t &AValue) const
{
    uint32_t u = 0;
    if (!GetU32(AOffset, u))
        return false;
    AValue = int32_t(u);
    return true;
}

bool KvByteReader::GetF32(qsizetype AOffset, float &AValue) const
{
    uint32_t bits = 0;
    if (!GetU32(AOffset, bits))
        return false;
    float v;
    std::memcpy(&v, &bits, 4);
    // NaN and the infinities count as a failed read.
    if (!std::isfinite(v))
        return false;
    AValue = v;
    return true;
}

bool KvByteReader::GetF64(qsizetype AOffset, double &AValue) const
{
    const uint8_t *p = At(AOffset, 8);
    if (!p)
        return false;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    if (!std::isfinite(v))
        return false;
    AValue = v;
    return true;
}

bool KvByteReader::GetUtf16(qsizetype AOffset, char16_t *AUnits, qsizetype ACount) const
{
    const uint8_t *p = At(AOffset, 2 * ACount);
    if (!p)
        return false;
    for (qsizetype i = 0; i < ACount; ++i)
        AUnits[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
    return true;
}

bool KvByteReader::GetShortString(qsizetype AOffset, int AMaxLength, QString &AText) const
{
    const uint8_t *p = At(AOffset, 1 + AMaxLength);
    // The whole field must lie in the array, even when the text is shorter.
    if (!p || p[0] > AMaxLength)
        return false;
    return KvDecodeGB18030(QByteArray(reinterpret_cast<const char *>(p + 1), p[0]), AText);
}

QByteArray KvEncodeGB18030(const QString &AText, int AMaxBytes)
{
    QStringEncoder encoder("GB18030");
    QByteArray out;
    // Character by character, so that a cut never splits one.
    for (qsizetype i = 0; i < AText.size();) {
        const qsizetype len = (AText[i].isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate()) ? 2 : 1;
        const QByteArray one = encoder.encode(QStringView(AText).mid(i, len));
        // With AMaxBytes 3 and two characters of two bytes each, the second would make 4, so only
        // the first is kept.
        if (out.size() + one.size() > AMaxBytes)
            break;
        out += one;
        i += len;
    }
    return out;
}

bool KvDecodeGB18030(const QByteArray &ABytes, QString &AText)
{
    // Stateless: a character cut off at the end is an error, not something held back.
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return false;
    // decode converts only when its result becomes a QString, so hasError means something only
    // after this line.
    QString s = decoder.decode(ABytes);
    if (decoder.hasError())
        return false;
    AText = s;
    return true;
}
