/*
 * Exercises two ways of handing work over: actions queued on a dispatcher until someone executes
 * them, and work items that run on a worker and then complete on the thread that pumps the queue.
 * The dispatcher tests execute the pending actions themselves, so they can check exactly what ran
 * and what still waits. A test that waits for a completion pumps Update through PumpUntil until
 * the completion sets its variable or ten seconds pass.
 */
#include "core/FDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "ReportCapture.h"
#include "core/FWorkQueue.h"

using core::FDispatcher;
using core::FWorkQueue;
using testing::ElementsAre;

namespace {

TEST(FDispatcherTest, OneCallRunsOneBatchUnlessAskedToLoop) {
    FDispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Invoke([&] {
        ran.push_back(1);
        dispatcher.Invoke([&] { ran.push_back(2); });
    });
    // With false, only the batch pending at the call runs. The inner action is queued while that
    // batch runs, so it waits: ran holds 1 and one action is pending.
    dispatcher.ExecutePendingActions(false);
    EXPECT_THAT(ran, ElementsAre(1));
    EXPECT_EQ(dispatcher.CountPendingActions(), 1);
    dispatcher.ExecutePendingActions(false);
    EXPECT_THAT(ran, ElementsAre(1, 2));

    dispatcher.Invoke([&] {
        ran.push_back(3);
        dispatcher.Invoke([&] { ran.push_back(4); });
    });
    // With true, the call goes on until the queue is empty, so 4, queued by the action that adds
    // 3, runs in the same call.
    dispatcher.ExecutePendingActions(true);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(dispatcher.CountPendingActions(), 0);
}

TEST(FDispatcherTest, ImmediateRunsOnTheCallingThread) {
    FDispatcher dispatcher;
    dispatcher.Immediate(true);
    bool ran = false;
    dispatcher.Invoke([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(dispatcher.CountPendingActions(), 0);
}

TEST(FDispatcherTest, AFailingActionRunsOnceAndLeavesTheRestPending) {
    FDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Invoke([&] { ran.push_back("a"); });
    dispatcher.Invoke([&] {
        ran.push_back("boom");
        throw std::runtime_error("failed");
    });
    dispatcher.Invoke([&] { ran.push_back("c"); });
    // The exception reaches the caller. By then "boom" has left the queue and "c" has not run, so
    // adding "later" makes two pending, and "boom" is not repeated.
    EXPECT_THROW(dispatcher.ExecutePendingActions(true), std::runtime_error);
    EXPECT_THAT(ran, ElementsAre("a", "boom"));
    dispatcher.Invoke([&] { ran.push_back("later"); });
    EXPECT_EQ(dispatcher.CountPendingActions(), 2);
    dispatcher.ExecutePendingActions(true);
    EXPECT_THAT(ran, ElementsAre("a", "boom", "c", "later"));
}

TEST(FDispatcherTest, ActionsFromOtherThreadsAllArrive) {
    FDispatcher dispatcher;
    constexpr int cThreads = 4, cEach = 500;
    std::atomic<int> total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < cEach; ++i) dispatcher.Invoke([&] { ++total; });
        });
    // Joining first means all 4 * 500 = 2000 Invoke calls have returned before the queue is
    // drained.
    for (auto& thread : threads) thread.join();
    dispatcher.ExecutePendingActions(true);
    EXPECT_EQ(total, cThreads * cEach);
}

class FWorkQueueTest : public ReportCapture {};

// Pumps the queue until the condition holds, as the services host does once a frame.
template <class F>
bool PumpUntil(FWorkQueue& queue, F condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // pump.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        queue.Update();
        std::this_thread::yield();
    }
    return true;
}

TEST_F(FWorkQueueTest, WorkRunsOnAWorkerAndCompletesOnThePumpingThread) {
    FWorkQueue queue(4);
    const auto pumping = std::this_thread::get_id();
    std::thread::id worker, done;
    queue.DoWork([&] { worker = std::this_thread::get_id(); }, [&] { done = std::this_thread::get_id(); });
    // worker is written on another thread, so it is read only once done shows that the completion
    // ran.
    ASSERT_TRUE(PumpUntil(queue, [&] { return done != std::thread::id(); }));
    EXPECT_NE(worker, pumping);
    EXPECT_EQ(done, pumping);
}

TEST_F(FWorkQueueTest, ItemsWithoutWorkStillComplete) {
    FWorkQueue queue(1);
    bool done = false;
    queue.DoWork(nullptr, [&] { done = true; });
    queue.DoWork(nullptr, nullptr);
    EXPECT_TRUE(PumpUntil(queue, [&] { return done; }));
}

TEST_F(FWorkQueueTest, FailingWorkIsLoggedAndStillCompletes) {
    FWorkQueue queue(2);
    bool done = false;
    queue.DoWork([] { throw std::runtime_error("disk gone"); }, [&] { done = true; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return done; }));
    queue.Shutdown();
    EXPECT_THAT(Texts("error"), ElementsAre("Work action failed: disk gone"));
}

TEST_F(FWorkQueueTest, ShutdownEndsIdleWorkersAndUpdateWithNothingDoesNothing) {
    FWorkQueue queue(4);
    queue.Update();
    // A second thread lets wait_for bound the wait. The async policy matters: a deferred call
    // would not start until waited for with get or wait.
    auto stopped = std::async(std::launch::async, [&] { queue.Shutdown(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(queue.Dispatcher().CountPendingActions(), 0);
}

}  // namespace
