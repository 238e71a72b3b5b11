// The meter record of the MIDI layer. It lives with the core values because the score's
// meter converts into it and the engine builds without the playback code.
#pragma once

#include <QString>

#include <cstdint>

struct TTact
{
    int32_t FenZi = 4; // numerator
    int32_t FenMu = 4; // denominator

    static TTact Create(int32_t aFenZi, int32_t aFenMu);
    void Initialize(int32_t aFenZi, int32_t aFenMu);
    void SetToDefault();
    // Quarter notes per measure; 0 for a record without a positive denominator.
    float Get4thPerMeasure() const;
};

// The Chinese name of General MIDI program AIndex + 1 (0 .. 127), with "#<program> " in
// front when asked; empty for any other index.
QString GM_GetVoiceName(int32_t AIndex, bool bWithNumber);
