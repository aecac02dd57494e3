/*
 * Polls file times on a worker thread and hands the changes to a coroutine that runs the
 * callbacks. Both sides meet at Lock: CheckAll puts changed entries into sEventsToFire, and
 * TryDispatch takes them out. A separate mutex, sSleepMutex, serves the worker's pause, so
 * Shutdown can wake it without taking the entry lock.
 */
#include "debug/tools/FFileWatcher.h"

#include <exception>

#include "app/FGameUtil.h"
#include "core/FLog.h"

namespace game {

// Recursive, because a callback fired by TryDispatch under this lock may call Add, which locks
// again on the same thread.
std::recursive_mutex& FFileWatcher::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

std::size_t FFileWatcher::EntryCount() {
    std::lock_guard lock(Lock());
    return sEntries.size();
}

FFileWatcherEntry& FFileWatcher::EntryFor(const std::string& filename) {
    auto found = sEntries.find(filename);
    if (found != sEntries.end()) return *found->second;
    auto entry = std::make_unique<FFileWatcherEntry>(filename);
    try {
        // Records the present time, so the first pass does not report an untouched file as
        // changed.
        entry->CheckLastWriteTime(true);
    } catch (const std::exception&) {
        // Not even its time could be read: the worker tries again each pass.
    }
    return *sEntries.emplace(filename, std::move(entry)).first->second;
}

void FFileWatcher::Init() {
    sWorkerThreads.emplace_back(&FFileWatcher::ThreadWorker);
    sDispatchers.push_back(FGameUtil::StartCoroutine(DispatchCoroutine()));
}

void FFileWatcher::Shutdown() {
    {
        // The flag changes under the sleep mutex; otherwise the worker could test it, miss the
        // notification and sleep out the whole interval while the join waits.
        std::lock_guard sleep(sSleepMutex);
        sWorkerShouldRun = false;
    }
    sWakeUp.notify_all();
    for (std::thread& worker : sWorkerThreads)
        if (worker.joinable()) worker.join();
    sWorkerThreads.clear();
}

void FFileWatcher::Reset() {
    Shutdown();
    for (const engine::TaskHandle& dispatcher : sDispatchers) dispatcher.Stop();
    sDispatchers.clear();
    std::lock_guard lock(Lock());
    // The set points into sEntries, so the two are emptied together, after the workers have been
    // joined.
    sEventsToFire.clear();
    sEntries.clear();
    sWorkerShouldRun = true;
}

void FFileWatcher::CheckAll() {
    for (auto& [name, entry] : sEntries) {
        try {
            if (entry->CheckLastWriteTime(false)) sEventsToFire.insert(entry.get());
        } catch (const std::exception& failure) {
            // A file that may not be opened is skipped; the watcher goes on with the others.
            if (!entry->FailureReported)
                core::FLog::Warning("File watcher cannot check " + name + ": " + failure.what());
            entry->FailureReported = true;
        }
    }
}

void FFileWatcher::ThreadWorker() {
    while (sWorkerShouldRun) {
        {
            std::lock_guard lock(Lock());
            CheckAll();
        }
        std::unique_lock sleep(sSleepMutex);
        sWakeUp.wait_for(sleep, cPollInterval, [] { return !sWorkerShouldRun; });
    }
}

bool FFileWatcher::TryDispatch() {
    // Does not wait: the worker may hold the lock through slow disk checks, and the coroutine
    // tries again next frame.
    std::unique_lock lock(Lock(), std::try_to_lock);
    if (!lock.owns_lock()) return false;
    // The callbacks run under the lock: one may register a file, but must not wait for the worker.
    const std::set<FFileWatcherEntry*> changed = std::move(sEventsToFire);
    sEventsToFire.clear();
    for (FFileWatcherEntry* entry : changed) entry->FireChangedEvent();
    return true;
}

engine::Task FFileWatcher::DispatchCoroutine() {
    while (true) {
        const bool dispatched = TryDispatch();
        if (dispatched) {
            co_await engine::WaitSeconds{cDispatchInterval};
        } else {
            co_await engine::NextFrame();
        }
    }
}

}  // namespace game
