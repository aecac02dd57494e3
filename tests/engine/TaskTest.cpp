/*
 * Runs small coroutines as engine tasks and checks in which frame their steps happen and what ends
 * them. A task's first stretch runs inside StartTask, and the scheduler resumes it during later
 * frames until it returns, throws, is stopped or loses its owner. The coroutines write to a Steps
 * vector through a pointer, so the test has to keep the vector alive while tasks may still run.
 * Several write the frame count too, so that the cost of a wait can be read from the text.
 */
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/CapturedLog.h"
#include "support/EngineFixture.h"

namespace {

using engine::Make;
using engine::Object;
using engine::Ref;
using engine::Task;
using engine::TaskHandle;

class Owner : public Object {};
class Holder : public engine::Component {};

using Steps = std::vector<std::string>;

Task CountFrames(Steps* steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        steps->push_back("frame" + std::to_string(i));
        co_await engine::NextFrame();
    }
    steps->push_back("done");
}

Task Child(Steps* steps) {
    steps->push_back("child start");
    co_await engine::NextFrame();
    steps->push_back("child end");
}

Task Parent(Steps* steps) {
    steps->push_back("parent start");
    auto child = Child(steps);
    co_await child;
    steps->push_back("parent end");
}

Task Quick(Steps* steps) {
    steps->push_back("quick");
    co_return;
}

Task AwaitEnded(Steps* steps, TaskHandle* ended) {
    co_await *ended;
    steps->push_back("after ended " + std::to_string(engine::Time::FrameCount()));
}

Task StopsItself(Steps* steps, TaskHandle* self) {
    steps->push_back("before");
    // The first stretch runs inside StartTask, before the test has stored the returned handle, so
    // the task waits a frame before it uses `self`.
    co_await engine::NextFrame();
    // Stop does not cut the coroutine short here; it runs on to its next co_await and is not
    // resumed after that.
    self->Stop();
    steps->push_back("stopping");
    co_await engine::NextFrame();
    steps->push_back("never");
}

Task WaitsSeconds(Steps* steps, float seconds) {
    co_await engine::WaitSeconds(seconds);
    steps->push_back("at " + std::to_string(engine::Time::FrameCount()));
}

Task WaitsForFlag(Steps* steps, const bool* flag) {
    // The condition reads through the pointer, so a change the test makes between frames is seen.
    // The WaitUntil has a name because a task may not wait on a temporary one.
    auto ready = engine::WaitUntil([flag] { return *flag; });
    co_await ready;
    steps->push_back("flag");
}

Task EndOfFrame(Steps* steps) {
    co_await engine::WaitEndOfFrame();
    steps->push_back("end of frame " + std::to_string(engine::Time::FrameCount()));
}

Task Throws(Steps* steps) {
    steps->push_back("throws");
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

Task AwaitsHandle(Steps* steps, TaskHandle* other) {
    co_await *other;
    steps->push_back("waiter goes on");
}

Task WaitsRealSeconds(Steps* steps, float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    steps->push_back("real at " + std::to_string(engine::Time::FrameCount()));
}

Task ThrowingCondition(Steps* steps) {
    auto broken = engine::WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    co_await broken;
    steps->push_back("never");
}

// g++ 12 destroys temporaries under co_await twice, so a task may only wait on named tasks, handles and conditions.
template <class T>
concept Awaitable = requires(Task::promise_type& promise, T&& value) {
    // Only asks whether the call compiles. With T = Task& the forward yields an lvalue, with T =
    // Task an rvalue, so the two asserts below tell named objects from temporaries.
    promise.await_transform(std::forward<T>(value));
};
static_assert(Awaitable<Task&> && Awaitable<TaskHandle&> && Awaitable<engine::WaitUntil&>);
static_assert(!Awaitable<Task> && !Awaitable<TaskHandle> && !Awaitable<engine::WaitUntil>);

using TaskTest = testing_support::EngineFixture;

TEST_F(TaskTest, FirstStepRunsInsideStartThenOnePerFrame) {
    Steps steps;
    auto owner = Make<Owner>();
    auto handle = engine::StartTask(owner.Get(), CountFrames(&steps, 2));
    EXPECT_EQ(steps, (Steps{"frame0"}));
    StepFrames(1);
    EXPECT_EQ(steps, (Steps{"frame0", "frame1"}));
    StepFrames(1);
    EXPECT_EQ(steps.back(), "done");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, ParentWaitsForChildAndGoesOnWhenItEnds) {
    Steps steps;
    auto owner = Make<Owner>();
    engine::StartTask(owner.Get(), Parent(&steps));
    EXPECT_EQ(steps, (Steps{"parent start", "child start"}));
    // The parent goes on in the same frame in which its child ends, so one step is enough for both
    // lines.
    StepFrames(1);
    EXPECT_EQ(steps, (Steps{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(TaskTest, WaitingForAnEndedTaskCostsOneFrame) {
    Steps steps;
    auto owner = Make<Owner>();
    TaskHandle ended = engine::StartTask(owner.Get(), Quick(&steps));
    EXPECT_FALSE(ended.IsRunning());
    engine::StartTask(owner.Get(), AwaitEnded(&steps, &ended));
    EXPECT_EQ(steps, (Steps{"quick"}));
    // Quick ended inside StartTask, so there is nothing left to wait for, yet the waiter resumes
    // in frame 1 rather than at once.
    StepFrames(1);
    EXPECT_EQ(steps, (Steps{"quick", "after ended 1"}));
}

TEST_F(TaskTest, StoppingItselfOnlyMarks) {
    Steps steps;
    auto owner = Make<Owner>();
    TaskHandle self;
    self = engine::StartTask(owner.Get(), StopsItself(&steps, &self));
    StepFrames(3);
    EXPECT_EQ(steps, (Steps{"before", "stopping"}));
    EXPECT_EQ(engine::TaskScheduler::Count(), 0u);
}

TEST_F(TaskTest, DiesWithItsOwner) {
    Steps steps;
    {
        auto owner = Make<Owner>();
        engine::StartTask(owner.Get(), CountFrames(&steps, 5));
    }
    // The owner is freed at the end of the frame in which its last Ref went, so the task steps once more.
    StepFrames(3);
    EXPECT_EQ(steps, (Steps{"frame0", "frame1"}));
    EXPECT_EQ(engine::TaskScheduler::Count(), 0u);
}

TEST_F(TaskTest, DiesWithADestroyedComponent) {
    Steps steps;
    auto object = engine::GameObject::Create("holder");
    auto* component = object->AddComponent<Holder>();
    component->StartTask(CountFrames(&steps, 5));
    object->Destroy();  // carried out at the end of the next frame
    StepFrames(3);
    // One step inside StartTask and one in the frame that carries out the destruction, which comes
    // after the task's turn.
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(TaskTest, WaitsKeepToTheirClocks) {
    Steps steps;
    bool flag = false;
    auto owner = Make<Owner>();
    // Three frames of 1/60 s make 0.05 s, so this one ends in frame 3.
    engine::StartTask(owner.Get(), WaitsSeconds(&steps, 0.05f));
    engine::StartTask(owner.Get(), WaitsSeconds(&steps, 0.0f));
    engine::StartTask(owner.Get(), WaitsForFlag(&steps, &flag));
    engine::StartTask(owner.Get(), EndOfFrame(&steps));
    EXPECT_TRUE(steps.empty());
    StepFrames(1);
    EXPECT_EQ(steps, (Steps{"at 1", "end of frame 1"})) << "a zero wait still costs a frame";
    flag = true;
    // The flag is seen in frame 2, before the timed wait ends in frame 3, which fixes the order of
    // the last two entries.
    StepFrames(2);
    EXPECT_EQ(steps, (Steps{"at 1", "end of frame 1", "flag", "at 3"}));
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTask) {
    Steps steps;
    auto owner = Make<Owner>();
    auto failing = engine::StartTask(owner.Get(), Throws(&steps));
    auto other = engine::StartTask(owner.Get(), CountFrames(&steps, 3));
    StepFrames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(TaskTest, AWaiterGoesOnWhenTheTaskItWaitsForIsStoppedOrLosesItsOwner) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "owner destroyed");
        Steps steps;
        auto waiterOwner = Make<Owner>();
        auto object = engine::GameObject::Create("other");
        auto* holder = object->AddComponent<Holder>();
        // A hundred frames is far more than the three stepped below, so the task cannot end by
        // itself and what releases the waiter is the stop or the destruction.
        TaskHandle other = holder->StartTask(CountFrames(&steps, 100));
        engine::StartTask(waiterOwner.Get(), AwaitsHandle(&steps, &other));
        if (stop) {
            other.Stop();
        } else {
            object->Destroy();
        }
        StepFrames(3);
        EXPECT_EQ(steps.back(), "waiter goes on");
        EXPECT_EQ(engine::TaskScheduler::Count(), 0u);
        engine::GameObject::DestroyAll();
    }
}

TEST_F(TaskTest, RealSecondsIgnoreTheTimeScale) {
    Steps steps;
    auto owner = Make<Owner>();
    engine::Time::SetTimeScale(0.0f);
    engine::StartTask(owner.Get(), WaitsSeconds(&steps, 0.03f));
    engine::StartTask(owner.Get(), WaitsRealSeconds(&steps, 0.03f));
    // At scale zero game time stands still, so the first task does not wake. In real time two
    // frames give 0.033 s, past the 0.03 s asked for, hence frame 2.
    StepFrames(4);
    EXPECT_EQ(steps, (Steps{"real at 2"}));
}

TEST_F(TaskTest, AConditionThatThrowsEndsOnlyItsTask) {
    testing_support::CapturedLog log;
    Steps steps;
    auto owner = Make<Owner>();
    engine::StartTask(owner.Get(), ThrowingCondition(&steps));
    engine::StartTask(owner.Get(), EndOfFrame(&steps));
    auto doomed = engine::GameObject::Create("doomed");
    doomed->Destroy();
    StepFrames(2);
    EXPECT_EQ(steps, (Steps{"end of frame 1"})) << "the rest of the frame ran";
    EXPECT_TRUE(doomed->IsDestroyed());
    // One message for two frames: the failing condition is dropped, not tried again.
    EXPECT_EQ(log.CountContaining("bad condition"), 1u);
    EXPECT_EQ(engine::TaskScheduler::Count(), 0u);
}

}  // namespace
