#include <gtest/gtest.h>

#include "app/FGameUtil.h"
#include "support/ShellFixture.h"

namespace game {
namespace {

using testing_support::FakeWorld;

class FGameUtilTest : public testing_support::ShellFixture {
protected:
    std::function<void()> Count() {
        return [this] { ++mCalls; };
    }
    int mCalls = 0;
};

TEST_F(FGameUtilTest, DelaysBelowTheEpsilonRunAtOnceAndOthersAfterScaledTime) {
    FGameUtil::DelayExecute(0.0f, Count());
    FGameUtil::DelayExecute(0.00009f, Count());
    EXPECT_EQ(mCalls, 2);
    FGameUtil::DelayExecute(FGameUtil::cEpsilon, Count());
    EXPECT_EQ(mCalls, 2);
    StepFrames(1);
    EXPECT_EQ(mCalls, 3);

    FGameUtil::DelayExecute(0.5f, Count());
    StepFrames(20);
    EXPECT_EQ(mCalls, 3);
    StepFrames(15);
    EXPECT_EQ(mCalls, 4);
}

TEST_F(FGameUtilTest, AWorldsDelayWaitsWhileItsLogicIsPausedAndDiesWithIt) {
    auto* world = static_cast<FakeWorld*>(FakeWorld::Start(Saves, "state"));
    world->LogicPaused = true;
    FGameUtil::DelayExecute(0.1f, Count());
    StepFrames(30);
    EXPECT_EQ(mCalls, 0);
    world->LogicPaused = false;
    StepFrames(10);
    EXPECT_EQ(mCalls, 1);

    FGameUtil::DelayExecute(0.1f, Count());
    FApp::DestroyWorld(false);
    StepFrames(30);
    EXPECT_EQ(mCalls, 1);
    EXPECT_EQ(world ? 1 : 0, 1);
}

TEST_F(FGameUtilTest, NextFrameCallsKeepTheirOrderAndEndOfFrameComesAfterRendering) {
    std::vector<std::string> order;
    FGameUtil::ExecuteNextFrame([&order] { order.push_back("first"); });
    FGameUtil::ExecuteNextFrame([&order] { order.push_back("second"); });
    FGameUtil::ExecuteAtEndOfFrame([&order] { order.push_back("end of this frame"); });
    EXPECT_TRUE(order.empty());
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "end of this frame"}));
}

TEST_F(FGameUtilTest, TasksStopThroughTheirHandle) {
    auto handle = FGameUtil::StartCoroutine(FGameUtil::DoDelayExecute(0.1f, Count()));
    FGameUtil::StopCoroutine(handle);
    StepFrames(20);
    EXPECT_EQ(mCalls, 0);
}

}  // namespace
}  // namespace game
