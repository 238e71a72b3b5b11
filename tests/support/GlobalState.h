#pragma once
#include <gtest/gtest.h>

namespace kvtest {

// Puts every process-wide record of the program back to its start-up state.
void ResetGlobalState();

// Base fixture for tests that read or change process-wide state.
class GlobalStateTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { ResetGlobalState(); }
};

} // namespace kvtest
