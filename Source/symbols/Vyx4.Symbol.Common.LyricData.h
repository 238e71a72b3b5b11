// Per-verse data of lyric words: font, size factor, room-taking and compression. One
// record per verse, written in the verse prefix of the ".Words" section.
#pragma once

#include "core/Vyx4.Basic.Common.h"

#include <QString>

#include <cstdint>

// How lyric words are squeezed: not at all, to 0.8 of their width, or of their height.
enum TVyx4LyricCompressType : uint8_t { lctNormal, lctCompressX, lctCompressY };
bool EnumFromOrd(int32_t AValue, TVyx4LyricCompressType &AResult);

struct TrecVyx4LyricExtraData
{
    bool bOcupy = true;
    TVyx4FontUsage FontUsage = fuLyric;
    float Scale = 1.0f;
    TVyx4LyricCompressType CompressType = lctNormal;

    void SetToDefault();
    // True, fuLyric, 1.0 within 0.01, lctNormal.
    bool IsDefault() const;
    // "(True,Lyric,1.00,0)"; empty when asked to omit defaults and all four are default.
    QString ToABCText(bool bOmitDefault) const;

    friend bool operator==(const TrecVyx4LyricExtraData &, const TrecVyx4LyricExtraData &) = default;
};
