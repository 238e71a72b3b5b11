// TMemoryStream: the class library's memory stream, a growable block of bytes with a
// read/write position (clipboard records and other byte streams of the engine).
#pragma once

#include <QByteArray>

#include <cstdint>

// A growable block of bytes with a read/write position (the class library's memory stream).
class TMemoryStream
{
public:
    // Writes ACount bytes at the position (growing the stream) and advances it.
    void Write(const void *ABuffer, int64_t ACount);
    // Reads up to ACount bytes at the position; returns how many were read.
    int64_t Read(void *ABuffer, int64_t ACount);

    int64_t Position() const { return FPosition; }
    void SetPosition(int64_t APosition);
    int64_t Size() const { return FData.size(); }
    const uint8_t *Memory() const { return reinterpret_cast<const uint8_t *>(FData.constData()); }
    const QByteArray &Bytes() const { return FData; }
    void LoadFromBytes(const QByteArray &ABytes);
    void Clear();

private:
    QByteArray FData;
    int64_t FPosition = 0;
};
