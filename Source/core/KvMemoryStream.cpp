/*
 * Bytes are copied in and out of one array at a single position that reading and writing share, so
 * reading back what was just written needs the position moved first.
 */
#include "core/KvMemoryStream.h"

#include <algorithm>
#include <cstring>

void TMemoryStream::Write(const void *ABuffer, int64_t ACount)
{
    if (!ABuffer || ACount <= 0)
        return;
    const int64_t end = FPosition + ACount;
    // Overwriting inside the stream keeps its length; 4 bytes written at position 8 of 10 grow it
    // to 12.
    if (end > FData.size())
        FData.resize(qsizetype(end));
    std::memcpy(FData.data() + FPosition, ABuffer, size_t(ACount));
    FPosition = end;
}

int64_t TMemoryStream::Read(void *ABuffer, int64_t ACount)
{
    if (!ABuffer || ACount <= 0 || FPosition >= FData.size())
        return 0;
    const int64_t n = std::min<int64_t>(ACount, FData.size() - FPosition);
    std::memcpy(ABuffer, FData.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

void TMemoryStream::SetPosition(int64_t APosition)
{
    // A position past the end is kept; Read returns 0 there.
    FPosition = std::max<int64_t>(0, APosition);
}

void TMemoryStream::LoadFromBytes(const QByteArray &ABytes)
{
    FData = ABytes;
    FPosition = 0;
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}
