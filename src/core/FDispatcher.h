#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace core {

/// Actions queued from any thread and run later by one pumping thread, in practice the main thread once a frame.
class FDispatcher {
public:
    using Action = std::function<void()>;

    FDispatcher() = default;
    FDispatcher(const FDispatcher&) = delete;
    FDispatcher& operator=(const FDispatcher&) = delete;

    /// Runs the action at once when Immediate is set; otherwise queues it.
    void Invoke(Action action);
    /// Runs the queued actions on the calling thread, each once. With loopTilQueueIsEmpty, actions queued meanwhile
    /// run in the same call. When an action raises, the failure goes to the caller and the rest of its batch stays
    /// queued, ahead of anything queued later.
    void ExecutePendingActions(bool loopTilQueueIsEmpty);
    int CountPendingActions() const;

    bool Immediate() const { return mImmediate; }
    void Immediate(bool immediate) { mImmediate = immediate; }

private:
    bool RunOneBatch();

    mutable std::mutex mLock;
    std::vector<Action> mPendingActions;
    std::vector<Action> mPendingActions2;
    bool mImmediate = false;
};

}  // namespace core
