// The sound tests' common ground: how loud the built-in synthesizer renders, without an
// audio driver.
#pragma once

#include "platform/midi/devices/FluidSynthBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvtest {

// The root mean square of the next AFrames frames the synthesizer renders.
inline double SoundTestRms(int AFrames)
{
    std::vector<float> left(static_cast<size_t>(AFrames)), right(static_cast<size_t>(AFrames));
    EXPECT_TRUE(plat::winmm::FluidSynth_WriteFloat(AFrames, left.data(), right.data()));
    double sum = 0.0;
    for (int i = 0; i < AFrames; ++i)
        sum += double(left[size_t(i)]) * left[size_t(i)] + double(right[size_t(i)]) * right[size_t(i)];
    return std::sqrt(sum / (2.0 * AFrames));
}

// The synthesizer serves the whole process, and nothing renders it between cases: the
// notes an earlier case let go (and their reverb) die away only as it renders. Renders
// until it is silent (a few seconds of sound at most).
inline void SoundTestSilence()
{
    if (plat::winmm::FluidSynth_SoundFontPath().isEmpty())
        return;
    for (int i = 0; i < 50 && SoundTestRms(4410) >= 1e-7; ++i) {
    }
}

} // namespace kvtest
