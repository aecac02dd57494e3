/*
 * Runs queued work on worker threads and hands each work-done action to the dispatcher, where it
 * waits until Update runs it. The queue and its signal are shared under mQueueLock.
 */
#include "core/FWorkQueue.h"

#include <exception>

#include "core/FCoreUtil.h"

namespace core {

FWorkQueue::FWorkQueue(int threadCount) {
    for (int i = 0; i < threadCount; ++i) mThreads.emplace_back([this] { WorkerLoop(); });
}

FWorkQueue::~FWorkQueue() {
    Shutdown();
}

void FWorkQueue::DoWork(Action workAction, Action workDoneAction) {
    {
        std::lock_guard lock(mQueueLock);
        mQueue.push_back(FWorkItem{std::move(workAction), std::move(workDoneAction)});
    }
    mQueueSignal.notify_one();
}

void FWorkQueue::Update() {
    mDispatcher.ExecutePendingActions(true);
}

void FWorkQueue::Shutdown() {
    {
        // The flag changes under the lock so that a worker between testing its wait condition and
        // falling asleep cannot miss the signal.
        std::lock_guard lock(mQueueLock);
        mWorkersShouldRun = false;
    }
    mQueueSignal.notify_all();
    // A joined thread is no longer joinable, so the destructor may follow an explicit Shutdown.
    for (std::thread& thread : mThreads)
        if (thread.joinable()) thread.join();
}

void FWorkQueue::WorkerLoop() {
    while (mWorkersShouldRun) {
        FWorkItem item;
        {
            std::unique_lock lock(mQueueLock);
            mQueueSignal.wait(lock, [this] { return !mQueue.empty() || !mWorkersShouldRun; });
            // Woken with nothing queued means shutdown.
            if (mQueue.empty()) break;
            item = std::move(mQueue.front());
            mQueue.pop_front();
        }
        // Runs outside the lock, so other workers can take items meanwhile.
        Run(item);
    }
}

void FWorkQueue::Run(FWorkItem& item) {
    if (item.WorkAction) {
        // A failed work item still completes, so that whoever waits for it is not left waiting.
        try {
            item.WorkAction();
        } catch (const std::exception& e) {
            FCoreUtil::Error("Work action failed: {}", e.what());
        } catch (...) {
            FCoreUtil::Error("Work action failed: unknown failure");
        }
    }
    if (item.WorkDoneAction) mDispatcher.Invoke(std::move(item.WorkDoneAction));
}

}  // namespace core
