#pragma once

#include <gtest/gtest.h>

namespace testing_support {

/// Leaves the engine as at launch before and after each test, and expects every object made during the test to
/// be freed once it has been shut down.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs whole frames of the fixed step, as a display at 60 Hz would.
    void StepFrames(int count = 1);
    /// Runs one frame that took `seconds` of real time.
    void StepSeconds(double seconds);
};

/// Brings the engine back to its launch state: tasks, scene objects, sound output, clocks and the free queue.
void ResetEngine();

}  // namespace testing_support
