// Linked into every test program above the engine: each test starts the shared random source from one seed. The
// game seeds it from the clock at start-up, so a test whose code draws from it unseeded would see other numbers
// in every run, and could pass or fail by chance.
#include <gtest/gtest.h>

#include "math/FRandom.h"

namespace {

constexpr int cTestSeed = 20240;

class SeedSharedRandom final : public testing::EmptyTestEventListener {
    // Before the fixture is made, so that a fixture or test that seeds it itself has the last word.
    void OnTestStart(const testing::TestInfo& /*test*/) override { math::FRandom::Generic().SetSeed(cTestSeed); }
};

struct SeededDrawsEnvironment {
    // GoogleTest owns its listeners and deletes them at exit.
    SeededDrawsEnvironment() { testing::UnitTest::GetInstance()->listeners().Append(new SeedSharedRandom); }
};

const SeededDrawsEnvironment environment;

}  // namespace
