/*
 * Keeps a locked first-in, first-out queue of owned work items and runs them on the draining
 * thread.
 */
#include "services/sdk/ResponseManager.h"

namespace game {

void ResponseManager::Add(std::unique_ptr<ResponseDispatcher> response) {
    std::lock_guard lock(mLock);
    mResponses.push_back(std::move(response));
}

void ResponseManager::DispatchResponseOnUiThread() {
    for (;;) {
        std::unique_ptr<ResponseDispatcher> next;
        {
            std::lock_guard lock(mLock);
            if (mResponses.empty()) return;
            next = std::move(mResponses.front());
            mResponses.pop_front();
        }
        // Runs with the lock released, so an item may itself call Add; it is destroyed at the end
        // of this pass.
        next->DispatchResponse();
    }
}

void ResponseManager::Reset() {
    std::lock_guard lock(mLock);
    mResponses.clear();
}

}  // namespace game
