/*
 * Steps frames of simulated time and checks when FGameUtil runs the callbacks it was given: at
 * once, after a delay, on the next frame, at the end of a frame or when a web request is done.
 * Several tests share the counter mCalls, which tells "not yet" from "once" and "once" from
 * "again". The last test needs no frames: it builds box colliders and asks for the ground height
 * at a point.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/FGameUtil.h"
#include "engine/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/physics3d/Collider3D.h"
#include "support/ShellFixture.h"
#include "support/WaitUntilDone.h"

namespace game {
namespace {

using testing_support::FakeWorld;

class FGameUtilTest : public testing_support::ShellFixture {
protected:
    // The returned function holds this fixture by pointer and adds to one running total, so the
    // expected counts grow through a test.
    std::function<void()> Count() {
        return [this] { ++mCalls; };
    }
    int mCalls = 0;
};

TEST_F(FGameUtilTest, DelaysBelowTheEpsilonRunAtOnceAndOthersAfterScaledTime) {
    FGameUtil::DelayExecute(0.0f, Count());
    // Just under the epsilon still runs inside the call, while a delay of exactly cEpsilon waits
    // for a frame: the comparison is strict.
    FGameUtil::DelayExecute(0.00009f, Count());
    EXPECT_EQ(mCalls, 2);
    FGameUtil::DelayExecute(FGameUtil::cEpsilon, Count());
    EXPECT_EQ(mCalls, 2);
    StepFrames(1);
    EXPECT_EQ(mCalls, 3);

    FGameUtil::DelayExecute(0.5f, Count());
    // The frame counts leave room on both sides: at 1/60 s a frame, 20 frames make 0.33 s and 35
    // make 0.58 s, around the delay of 0.5 s.
    StepFrames(20);
    EXPECT_EQ(mCalls, 3);
    StepFrames(15);
    EXPECT_EQ(mCalls, 4);
}

TEST_F(FGameUtilTest, AWorldsDelayWaitsWhileItsLogicIsPausedAndDiesWithIt) {
    auto* world = static_cast<FakeWorld*>(FakeWorld::Start(Saves, "state"));
    // Paused before the delay is asked for, so none of the 30 frames may count towards its 0.1 s.
    world->LogicPaused = true;
    FGameUtil::DelayExecute(0.1f, Count());
    StepFrames(30);
    EXPECT_EQ(mCalls, 0);
    world->LogicPaused = false;
    StepFrames(10);
    EXPECT_EQ(mCalls, 1);

    FGameUtil::DelayExecute(0.1f, Count());
    // The delay is still pending when its world goes; the count staying at 1 shows that it was
    // dropped and not handed on to the app.
    FApp::DestroyWorld(false);
    StepFrames(30);
    EXPECT_EQ(mCalls, 1);
    EXPECT_EQ(world ? 1 : 0, 1);
}

TEST_F(FGameUtilTest, NextFrameCallsKeepTheirOrderAndEndOfFrameComesAfterRendering) {
    std::vector<std::string> order;
    FGameUtil::ExecuteNextFrame([&order] { order.push_back("first"); });
    FGameUtil::ExecuteNextFrame([&order] { order.push_back("second"); });
    // The callbacks refer to a local list, so they have to run before the test returns; the single
    // frame below sees to that.
    FGameUtil::ExecuteAtEndOfFrame([&order] { order.push_back("end of this frame"); });
    EXPECT_TRUE(order.empty());
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "end of this frame"}));
}

TEST_F(FGameUtilTest, TasksStopThroughTheirHandle) {
    // DoDelayExecute makes the task and StartCoroutine runs it and gives the handle;
    // FGameUtil::DelayExecute is used above without one.
    auto handle = FGameUtil::StartCoroutine(FGameUtil::DoDelayExecute(0.1f, Count()));
    FGameUtil::StopCoroutine(handle);
    StepFrames(20);
    EXPECT_EQ(mCalls, 0);
}

TEST_F(FGameUtilTest, AWaitedRequestIsHandedBackOnceWhenItFails) {
    // Nobody listens on port 1: the request ends with a network error and no server is needed.
    auto request = engine::WebRequest::Get("https://127.0.0.1:1/");
    request->Send();
    engine::WebRequest* handedBack = nullptr;
    FGameUtil::WaitForRequest(request, [&](engine::WebRequest& done) {
        handedBack = &done;
        ++mCalls;
    });
    // The refusal comes back on the network's worker thread, in real time: frames alone take none.
    ASSERT_TRUE(testing_support::WaitUntilDone([this] { return mCalls > 0; }, [this] { StepFrames(1); }));
    // Further frames would raise the count to 2 or more if the finished request were reported
    // again.
    StepFrames(3);
    EXPECT_EQ(mCalls, 1);
    // The callback gets the caller's own request object, not a copy.
    EXPECT_EQ(handedBack, request.get());
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(FGameUtilTest, LayerHeightFindsTheSolidGroundOfTheLayersBelowAndAboveThePoint) {
    constexpr int cGround = 8;
    constexpr int cOther = 9;
    auto slab = [](const char* name, float top, int layer, bool trigger) {
        auto go = engine::GameObject::Create(name);
        // The box is 1 high and centred on its object, so the centre goes half a unit below the
        // wanted top: a top of 2 puts it at 1.5.
        go->SetPosition({0, top - 0.5f, 0});
        go->SetLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider3D>();
        box->SetSize({10, 1, 10});
        box->SetIsTrigger(trigger);
        return go;
    };
    auto ground = slab("ground", 2.0f, cGround, false);
    auto mist = slab("mist", 6.0f, cGround, true);
    auto roof = slab("roof", 9.0f, cOther, false);

    const struct {
        float y;
        engine::Physics3D::LayerMask mask;
        float height;
    } cases[] = {
        {0.0f, 1u << cGround, 2.0f},   // ground a little above the point still counts
        {50.0f, 1u << cGround, 2.0f},  // the trigger above is looked through
        {50.0f, 1u << cOther, 9.0f},   // only the layers asked for
        {50.0f, 1u << 3, -7.0f},       // no ground: the default
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FGameUtil::GetLayerHeight(0.0f, c.y, 0.0f, c.mask, -7.0f), c.height, 1e-3f) << c.y << " " << c.mask;
    // The slabs are 10 wide around the origin and end at x = 5, so at x = 30 there is no ground
    // and the default comes back.
    EXPECT_FLOAT_EQ(FGameUtil::GetLayerHeight(30.0f, 0.0f, 0.0f, 1u << cGround, -7.0f), -7.0f);
}

}  // namespace
}  // namespace game
