#include "core/FDispatcher.h"

#include <utility>

#include "core/FCoreUtil.h"

namespace core {

void FDispatcher::Invoke(Action action) {
    if (mImmediate) {
        action();
        return;
    }
    std::lock_guard lock(mLock);
    mPendingActions.push_back(std::move(action));
}

int FDispatcher::CountPendingActions() const {
    std::lock_guard lock(mLock);
    return static_cast<int>(mPendingActions.size());
}

void FDispatcher::ExecutePendingActions(bool loopTilQueueIsEmpty) {
    while (RunOneBatch() && loopTilQueueIsEmpty) {
    }
}

bool FDispatcher::RunOneBatch() {
    {
        std::lock_guard lock(mLock);
        if (mPendingActions.empty()) return false;
        // Swapped, not copied: the two lists keep their storage from frame to frame.
        FCoreUtil::Swap(mPendingActions, mPendingActions2);
    }
    std::size_t next = 0;
    try {
        while (next < mPendingActions2.size()) {
            Action& action = mPendingActions2[next++];
            action();
        }
    } catch (...) {
        // The failed action has run once; those after it go back to the front of the queue.
        std::lock_guard lock(mLock);
        mPendingActions.insert(mPendingActions.begin(), std::make_move_iterator(mPendingActions2.begin() + next),
                               std::make_move_iterator(mPendingActions2.end()));
        mPendingActions2.clear();
        throw;
    }
    mPendingActions2.clear();
    return true;
}

}  // namespace core
