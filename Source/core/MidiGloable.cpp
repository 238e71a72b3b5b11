#include "core/MidiGloable.h"

TTact TTact::Create(int32_t aFenZi, int32_t aFenMu)
{
    TTact t;
    t.Initialize(aFenZi, aFenMu);
    return t;
}

void TTact::Initialize(int32_t aFenZi, int32_t aFenMu)
{
    FenZi = aFenZi;
    FenMu = aFenMu;
}

void TTact::SetToDefault()
{
    Initialize(4, 4);
}

float TTact::Get4thPerMeasure() const
{
    // A zero denominator can come from a damaged file or clipboard stream; it must not
    // turn into an infinite measure length.
    if (FenMu <= 0)
        return 0.0f;
    return float(FenZi) * 4.0f / float(FenMu);
}
