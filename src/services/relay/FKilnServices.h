#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/FDispatcher.h"
#include "core/FWorkQueue.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/net/WebRequest.h"

namespace game {

/// The hidden component that owns the game's background work: a dispatcher any thread can hand actions to, and
/// a work queue of four worker threads whose completions come back to the main thread. Once a frame it runs what
/// is due.
class FKilnServices final : public engine::Component {
public:
    static constexpr std::string_view cObjectName = "zPluginKilnServices";
    static constexpr int cWorkerThreads = 4;

    static FKilnServices* Instance() { return sInstance.Get(); }
    static void Init();

    /// Made on first use; the work queue's threads start then and run until Shutdown.
    static core::FDispatcher& Dispatcher();
    static core::FWorkQueue& WorkQueue();

    /// Any thread: the action runs on the main thread in the next update.
    static void ExecuteOnMainThread(std::function<void()> action);

    /// Sends the request from a task of the host and calls `onFinished` with it once, when it has finished or has
    /// lost its connection. Without a host nothing is sent.
    static void WaitForKilnWebRequest(std::shared_ptr<engine::WebRequest> request,
                                      std::function<void(engine::WebRequest&)> onFinished);

    void Update() override;

    /// Joins the worker threads and forgets both queues; shut-down and tests.
    static void Shutdown();

private:
    static engine::Task RunWebRequest(std::shared_ptr<engine::WebRequest> request,
                                      std::function<void(engine::WebRequest&)> onFinished);

    static inline engine::Weak<FKilnServices> sInstance;
    static inline std::unique_ptr<core::FDispatcher> sDispatcher;
    static inline std::unique_ptr<core::FWorkQueue> sWorkQueue;
};

/// Hands a piece of work to the worker threads; a task waits on it until the work's completion has run on the
/// main thread, never in the frame the work was handed over:
/// `FWaitForWorkQueueItem item(work); auto done = item.Wait(); co_await done;`.
class FWaitForWorkQueueItem {
public:
    explicit FWaitForWorkQueueItem(std::function<void()> work);

    bool ShouldKeepWaiting() const { return *mKeepWaiting; }
    /// The condition to wait on; it keeps the flag alive by itself.
    engine::WaitUntil Wait() const;

private:
    std::shared_ptr<bool> mKeepWaiting = std::make_shared<bool>(true);
};

}  // namespace game
