/*
 * Steps the engine with frame lengths the tests choose and checks what the clock, the fixed-step
 * counter and the component callbacks make of them. StepSeconds takes a measured length that the
 * clock may snap or cap, while StepFrames serves where the length does not matter. The components
 * write into a Calls vector owned by the test, so the order of its entries is the order of the
 * callbacks.
 */
#include "engine/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Time;

using Calls = std::vector<std::string>;

using FrameTest = testing_support::EngineFixture;

TEST_F(FrameTest, MeasuredFramesNearTheFixedStepSnapToItAndLongOnesAreCappedInGameTime) {
    constexpr double cStep = Time::cFixedDelta;
    struct Case {
        const char* what;
        double measured;
        float advanced;
        float realAdvanced;
        int fixedSteps;
    };
    const Case cases[] = {
        {"exactly one step", cStep, Time::cFixedDelta, Time::cFixedDelta, 1},
        {"a little late", cStep + 0.0019, Time::cFixedDelta, Time::cFixedDelta, 1},
        {"a little early", cStep - 0.0019, Time::cFixedDelta, Time::cFixedDelta, 1},
        {"late beyond the tolerance", cStep + 0.003, static_cast<float>(cStep + 0.003),
         static_cast<float>(cStep + 0.003), 1},
        {"early beyond the tolerance", cStep - 0.003, static_cast<float>(cStep - 0.003),
         static_cast<float>(cStep - 0.003), 0},
        // The game moves at most a third of a second; real time keeps the wall's pace.
        {"a long stall", 2.0, Time::cMaxFrameDelta, 2.0f, 20},
        {"no time at all", 0.0, 0.0f, 0.0f, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Without this reset the real-time total and the leftover part of a fixed step would carry
        // into the next case; RealSeconds below has to equal one frame.
        testing_support::ResetEngine();
        StepSeconds(test.measured);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), test.advanced);
        EXPECT_FLOAT_EQ(Time::RealDeltaTime(), test.realAdvanced);
        // Compares as double against a float, so the total must have grown by the rounded float
        // delta, not by the raw measurement.
        EXPECT_DOUBLE_EQ(Time::RealSeconds(), test.realAdvanced);
        EXPECT_EQ(engine::Frame::FixedStepsThisFrame(), test.fixedSteps);
    }
}

TEST_F(FrameTest, UnevenFramesKeepTheFixedStepsInStepWithTime) {
    // Thirty frames of 25 ms are 0.75 s: 45 fixed steps, none lost to the remainders.
    int steps = 0;
    // A fixed step is 1/60 s, so a frame holds one and a half of them and the half must be carried
    // into the next frame.
    for (int i = 0; i < 30; ++i) {
        StepSeconds(0.025);
        steps += engine::Frame::FixedStepsThisFrame();
    }
    EXPECT_EQ(steps, 45);
}

class Spawned : public Component {
public:
    Calls* calls = nullptr;
    void Start() override { calls->push_back("spawned Start"); }
    void Update() override { calls->push_back("spawned Update"); }
    void LateUpdate() override { calls->push_back("spawned LateUpdate"); }
};

/// Makes another component in its first Update, and records its own steps.
class Spawner : public Component {
public:
    Calls* calls = nullptr;
    void Update() override {
        calls->push_back("spawner Update");
        if (mSpawned) return;
        mSpawned = true;
        // The pointer is set after AddComponent returns, which works because Start waits until
        // this Update is over; Spawned does not check for null.
        Go().AddComponent<Spawned>()->calls = calls;
        calls->push_back("spawner made it");
    }

private:
    bool mSpawned = false;
};

TEST_F(FrameTest, AComponentMadeDuringAStepStartsBeforeItsFirstStep) {
    Calls calls;
    auto object = GameObject::Create("spawner");
    object->AddComponent<Spawner>()->calls = &calls;
    StepFrames(2);
    // In its first frame the new component gets Start and LateUpdate but no Update, since that
    // step was already under way.
    EXPECT_EQ(calls, (Calls{"spawner Update", "spawner made it", "spawned Start", "spawned LateUpdate",
                            "spawner Update", "spawned Update", "spawned LateUpdate"}));
}

}  // namespace
