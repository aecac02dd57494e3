#pragma once

#include <deque>
#include <memory>
#include <mutex>

namespace game {

/// Work the SDK wrapper hands to the main thread, drained first in every frame. The game adds nothing to it.
class ResponseManager {
public:
    class ResponseDispatcher {
    public:
        virtual ~ResponseDispatcher() = default;
        virtual void DispatchResponse() = 0;
    };

    /// Any thread.
    static void Add(std::unique_ptr<ResponseDispatcher> response);
    /// Main thread: runs each item once, in order, also those added meanwhile.
    static void DispatchResponseOnUiThread();
    static void Reset();

private:
    static inline std::mutex mLock;
    static inline std::deque<std::unique_ptr<ResponseDispatcher>> mResponses;
};

}  // namespace game
