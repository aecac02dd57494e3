#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/FDispatcher.h"

namespace core {

/// A fixed pool of worker threads fed first in, first out. Each item's work runs on a worker; its work-done action
/// goes to the queue's own dispatcher, which the owner pumps with Update.
class FWorkQueue {
public:
    using Action = std::function<void()>;

    struct FWorkItem {
        Action WorkAction;
        Action WorkDoneAction;
    };

    explicit FWorkQueue(int threadCount);
    ~FWorkQueue();
    FWorkQueue(const FWorkQueue&) = delete;
    FWorkQueue& operator=(const FWorkQueue&) = delete;

    void DoWork(Action workAction, Action workDoneAction);
    /// Runs the finished items' work-done actions on the calling thread.
    void Update();
    /// Stops the workers and waits for them. Items still queued are not run.
    void Shutdown();

    FDispatcher& Dispatcher() { return mDispatcher; }

private:
    void WorkerLoop();
    void Run(FWorkItem& item);

    std::vector<std::thread> mThreads;
    std::atomic<bool> mWorkersShouldRun = true;
    std::mutex mQueueLock;
    std::condition_variable mQueueSignal;
    std::deque<FWorkItem> mQueue;
    FDispatcher mDispatcher;
};

}  // namespace core
