#pragma once

#include <deque>
#include <mutex>
#include <string_view>

#include "services/sdk/Event.h"

namespace game {

/// Carries the SDK's events from whatever thread delivers them to the main thread, where the per-frame drain hands
/// them to the one registered receiver in arrival order.
class HalcyonEventSenderImpl {
public:
    /// Any thread: reads the event and queues it; a text that is not a JSON object is logged and dropped.
    static void AddHalcyonEvent(std::string_view json);
    static void RegisterEventReceiver(Event::HalcyonEventReceiver* receiver);
    static Event::HalcyonEventReceiver* Receiver() { return mReceiver; }
    /// Main thread: delivers every queued event, also those that arrive meanwhile.
    static void DispatchEventsToGameApp();

    static std::size_t QueuedCount();
    /// Empties the queue and forgets the receiver; for tests.
    static void Reset();

private:
    static bool TryTake(Event::HalcyonEvent& event);
    static void Dispatch(const Event::HalcyonEvent& event);

    static inline std::mutex mLock;
    static inline std::deque<Event::HalcyonEvent> mQueue;
    static inline Event::HalcyonEventReceiver* mReceiver = nullptr;
};

}  // namespace game
