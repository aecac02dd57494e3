/*
 * Checks the queue that puts off destroying objects and disposing of others until the next frame.
 * Requests enter through static calls, before or after Init and also from another thread, and
 * StepFrames lets the engine carry them out. The queue's state is static, so each test has to
 * leave it reset for the next.
 */
#include "anim/actions/FDelayedDestroyQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "support/CapturedLog.h"
#include "support/EngineFixture.h"

namespace actions_test {
namespace {

using anim::FDelayedDestroyQueue;
using engine::GameObject;

/// A disposable that counts its disposals and may ask for another one from inside its own.
class Disposable : public anim::IDelayedDispose {
public:
    int disposals = 0;
    // Requested again at each disposal for as long as it is set; not owned.
    Disposable* then = nullptr;

    void DelayedDispose() override {
        ++disposals;
        if (then) FDelayedDestroyQueue::RequestDelayedDispose(then);
    }
};

class FDelayedDestroyQueueTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // Reset while the engine fixture is still up, and before its own teardown.
        FDelayedDestroyQueue::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(FDelayedDestroyQueueTest, AskingForTheMainThreadBeforeTheQueueExistsFails) {
    testing_support::CapturedLog log;
    EXPECT_THROW(FDelayedDestroyQueue::IsMainThread(), std::logic_error);
    EXPECT_EQ(log.CountContaining("FDelayedDestroyQueue not yet initialized"), 1u);

    FDelayedDestroyQueue::Init();
    // A second Init must change nothing; the component count at the end would be 2 otherwise.
    FDelayedDestroyQueue::Init();
    EXPECT_TRUE(FDelayedDestroyQueue::IsMainThread());
    // Starts as true, so the check fails if the worker never writes it. The join comes before the
    // read, so the two threads do not touch it at the same time.
    bool onWorker = true;
    std::thread([&onWorker] { onWorker = FDelayedDestroyQueue::IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);
    const GameObject* holder = GameObject::FindGlobal(FDelayedDestroyQueue::cObjectName);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->KeptAcrossScenes());
    EXPECT_EQ(holder->GetComponents<FDelayedDestroyQueue>().size(), 1u);
}

TEST_F(FDelayedDestroyQueueTest, RequestsAreCarriedOutAtTheNextFrameNotAtOnce) {
    Disposable first;
    Disposable second;
    first.then = &second;
    auto doomed = GameObject::Create("doomed");
    // Asked for before the queue exists: they wait for it.
    FDelayedDestroyQueue::RequestDestroy(doomed);
    FDelayedDestroyQueue::RequestDelayedDispose(&first);
    // Still untouched, since a request only records what is to be done.
    EXPECT_FALSE(doomed->IsDestroyPending());
    EXPECT_EQ(first.disposals, 0);

    FDelayedDestroyQueue::Init();
    StepFrames(1);
    EXPECT_TRUE(doomed->IsDestroyed());
    EXPECT_EQ(first.disposals, 1);
    // What a disposal asks for in turn waits one more frame.
    EXPECT_EQ(second.disposals, 0);
    StepFrames(1);
    EXPECT_EQ(second.disposals, 1);
    // A further frame shows that a request is dropped once it has been carried out.
    StepFrames(1);
    EXPECT_EQ(first.disposals, 1);
}

TEST_F(FDelayedDestroyQueueTest, OtherThreadsMayAsk) {
    FDelayedDestroyQueue::Init();
    Disposable fromWorker;
    std::thread([&fromWorker] { FDelayedDestroyQueue::RequestDelayedDispose(&fromWorker); }).join();
    // The worker's request has arrived but waits for a frame like one from the main thread. The
    // object is on this stack, so the frame must run before the test returns.
    EXPECT_EQ(FDelayedDestroyQueue::PendingDisposeCount(), 1u);
    StepFrames(1);
    EXPECT_EQ(fromWorker.disposals, 1);
}

TEST_F(FDelayedDestroyQueueTest, AFailingDisposalCostsTheOthersNothing) {
    struct Failing : anim::IDelayedDispose {
        void DelayedDispose() override { throw std::runtime_error("broken"); }
    } failing;
    Disposable after;
    FDelayedDestroyQueue::Init();
    // Queued first, so that its exception is thrown while the other request is still waiting
    // behind it.
    FDelayedDestroyQueue::RequestDelayedDispose(&failing);
    FDelayedDestroyQueue::RequestDelayedDispose(&after);
    testing_support::CapturedLog log;
    StepFrames(1);
    EXPECT_EQ(after.disposals, 1);
}

}  // namespace
}  // namespace actions_test
