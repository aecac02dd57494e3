#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "debug/tools/FFileWatcherEntry.h"
#include "engine/Task.h"
#include "ui2d/Resubscribe.h"

namespace game {

/// Tells the game when files on disk change, for tools that reload what they read: a worker thread looks at the
/// last-write time of every registered file once a second, and a task on the main thread runs the callbacks of
/// each file that changed, once however often it changed in between. The plugin relay stops it when it ends.
class FFileWatcher {
public:
    static constexpr auto cPollInterval = std::chrono::milliseconds(1000);
    static constexpr float cDispatchInterval = 0.25f;

    /// Starts a worker and the dispatching task on the plugin relay; every call starts another pair.
    static void Init();
    /// Registers a callback for a file, once: a callback already registered for it stays one. The first
    /// registration of a file records its present time.
    template <class... H>
    static void Add(const std::string& filename, H&&... onChanged) {
        std::lock_guard lock(Lock());
        ui2d::Resubscribe(EntryFor(filename).OnChanged, std::forward<H>(onChanged)...);
    }
    /// Stops the workers for good and waits for them: a later Init polls nothing. The dispatching goes on.
    static void Shutdown();
    /// Stops and forgets everything, ready to start again; for tests and the end of the run.
    static void Reset();

    static bool WorkerShouldRun() { return sWorkerShouldRun.load(); }
    /// Whether Init has run since the last Reset.
    static bool Started() { return !sDispatchers.empty(); }
    /// The files registered, by name; read it under the lock.
    static std::size_t EntryCount();

private:
    static std::recursive_mutex& Lock();
    /// The entry of the file, made (with its present time) when new; the caller holds the lock.
    static FFileWatcherEntry& EntryFor(const std::string& filename);
    static void ThreadWorker();
    /// One look at every file; the caller holds the lock.
    static void CheckAll();
    static engine::Task DispatchCoroutine();
    /// Fires what changed, when the worker does not hold the lock; false when it does.
    static bool TryDispatch();

    static inline std::map<std::string, std::unique_ptr<FFileWatcherEntry>> sEntries;
    static inline std::set<FFileWatcherEntry*> sEventsToFire;
    static inline std::vector<std::thread> sWorkerThreads;
    static inline std::atomic<bool> sWorkerShouldRun{true};
    static inline std::mutex sSleepMutex;
    static inline std::condition_variable sWakeUp;
    static inline std::vector<engine::TaskHandle> sDispatchers;
};

}  // namespace game
