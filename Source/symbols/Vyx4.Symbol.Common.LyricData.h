// Per-verse data of lyric words: font, size factor, room-taking and compression. One
// record per verse, written in the verse prefix of the ".Words" section.
#pragma once

#include "core/Vyx4.Basic.Common.h"

#include <QString>

#include <cstdint>

// TVyx4LyricCompressType stands with the core values (the document options name it).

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
