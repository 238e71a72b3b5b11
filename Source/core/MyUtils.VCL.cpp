// The memory-stream part of TQvMyUtilsVCL (no widgets).
#include "core/MyUtils.VCL.h"

#include <limits>

void TQvMyUtilsVCL::MemoryStream_WriteString(TMemoryStream *AMemoryStream, const QString &AStr)
{
    if (!AMemoryStream)
        return;
    // Longer text is cut here, so the count cannot look negative to the reader, which takes it as
    // signed.
    const qsizetype n = std::min<qsizetype>(AStr.size(), std::numeric_limits<int32_t>::max() / 2);
    QByteArray bytes(4 + 2 * n, Qt::Uninitialized);
    uint8_t *p = reinterpret_cast<uint8_t *>(bytes.data());
    const uint32_t count = uint32_t(n);
    // Bytes are placed one by one, so the layout does not depend on the machine's byte order: "A"
    // is stored as 01 00 00 00 41 00.
    p[0] = uint8_t(count);
    p[1] = uint8_t(count >> 8);
    p[2] = uint8_t(count >> 16);
    p[3] = uint8_t(count >> 24);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = AStr[i].unicode();
        p[4 + 2 * i] = uint8_t(u);
        p[5 + 2 * i] = uint8_t(u >> 8);
    }
    AMemoryStream->Write(bytes.constData(), bytes.size());
}

bool TQvMyUtilsVCL::MemoryStream_ReadString(const uint8_t *&APointer, const uint8_t *AEnd, QString &AStr)
{
    AStr.clear();
    if (!APointer || !AEnd || AEnd < APointer || AEnd - APointer < 4)
        return false;
    const uint8_t *p = APointer;
    const int32_t count = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    // Worked out in 64 bits so that doubling a large count cannot overflow. A count of 3 needs 6
    // bytes after the 4 of the count itself. Checking before the resize means a bad count
    // allocates nothing.
    if (count < 0 || int64_t(count) * 2 > int64_t(AEnd - p) - 4)
        return false;
    AStr.resize(count);
    for (int32_t i = 0; i < count; ++i)
        AStr[i] = QChar(char16_t(p[4 + 2 * i] | p[5 + 2 * i] << 8));
    APointer = p + 4 + 2 * int64_t(count);
    return true;
}

bool TQvMyUtilsVCL::MemoryStream_ReadString(TMemoryStream &AMemoryStream, QString &AStr)
{
    const int64_t pos = AMemoryStream.Position();
    if (pos > AMemoryStream.Size()) {
        AStr.clear();
        return false;
    }
    const uint8_t *begin = AMemoryStream.Memory() + pos;
    const uint8_t *p = begin;
    if (!MemoryStream_ReadString(p, AMemoryStream.Memory() + AMemoryStream.Size(), AStr))
        return false;
    // Reached after a successful read only, so a failure leaves the position alone; p - begin is 4
    // plus twice the count.
    AMemoryStream.SetPosition(pos + (p - begin));
    return true;
}
