// Little-endian fields at fixed offsets of a fixed-size byte record: the program's raw
// record files are written and read field by field through these, never by copying a
// C++ struct. Reads report whether the bytes make a valid value, so that a caller can
// fall back to a field's default.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class KvByteWriter
{
public:
    // A record of ASize zero bytes (padding stays zero).
    explicit KvByteWriter(qsizetype ASize) : FBytes(ASize, '\0') {}

    void PutU8(qsizetype AOffset, uint8_t AValue);
    void PutBool(qsizetype AOffset, bool AValue) { PutU8(AOffset, AValue ? 1 : 0); }
    void PutU32(qsizetype AOffset, uint32_t AValue);
    void PutI32(qsizetype AOffset, int32_t AValue) { PutU32(AOffset, uint32_t(AValue)); }
    void PutF32(qsizetype AOffset, float AValue);
    void PutF64(qsizetype AOffset, double AValue);
    // ACount UTF-16 code units of AUnits, little-endian.
    void PutUtf16(qsizetype AOffset, const char16_t *AUnits, qsizetype ACount);
    // A short string: a length byte, then at most AMaxLength bytes of AText in GB18030
    // (cut before a character that would not fit whole). 1 + AMaxLength bytes in all.
    void PutShortString(qsizetype AOffset, int AMaxLength, const QString &AText);

    const QByteArray &Bytes() const { return FBytes; }

private:
    uint8_t *At(qsizetype AOffset, qsizetype ASize);
    QByteArray FBytes;
};

class KvByteReader
{
public:
    explicit KvByteReader(const QByteArray &ABytes) : FBytes(ABytes) {}

    qsizetype Size() const { return FBytes.size(); }
    // False when the field does not lie inside the record.
    bool GetU8(qsizetype AOffset, uint8_t &AValue) const;
    // Only 0 and 1 are Booleans.
    bool GetBool(qsizetype AOffset, bool &AValue) const;
    bool GetU32(qsizetype AOffset, uint32_t &AValue) const;
    bool GetI32(qsizetype AOffset, int32_t &AValue) const;
    // Only finite numbers.
    bool GetF32(qsizetype AOffset, float &AValue) const;
    bool GetF64(qsizetype AOffset, double &AValue) const;
    bool GetUtf16(qsizetype AOffset, char16_t *AUnits, qsizetype ACount) const;
    // False for a length above AMaxLength or bytes that are not GB18030.
    bool GetShortString(qsizetype AOffset, int AMaxLength, QString &AText) const;

private:
    const uint8_t *At(qsizetype AOffset, qsizetype ASize) const;
    const QByteArray &FBytes;
};

// GB18030 (a superset of code page 936) both ways; the encoder cuts at AMaxBytes
// without splitting a character.
QByteArray KvEncodeGB18030(const QString &AText, int AMaxBytes);
bool KvDecodeGB18030(const QByteArray &ABytes, QString &AText);
