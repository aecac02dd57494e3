/*
 * Parses SDK events into records, queues them under one mutex and later drains them to a single
 * receiver. The delivering thread's work ends at the push, and the receiver's handlers run on the
 * thread that drains. An event taken while no receiver is registered is lost, not kept for a later
 * one.
 */
#include "services/sdk/HalcyonEventSenderImpl.h"

#include "services/sdk/HlcLog.h"

namespace game {

void Event::RegisterEventReceiver(HalcyonEventReceiver* receiver) {
    HalcyonEventSenderImpl::RegisterEventReceiver(receiver);
}

void HalcyonEventSenderImpl::AddHalcyonEvent(std::string_view json) {
    auto event = Event::FromJson(json);
    if (!event) {
        HlcLog::Log("HalcyonEventSenderImpl dropped an event that is not a JSON object");
        return;
    }
    std::lock_guard lock(mLock);
    mQueue.push_back(std::move(*event));
}

void HalcyonEventSenderImpl::RegisterEventReceiver(Event::HalcyonEventReceiver* receiver) {
    std::lock_guard lock(mLock);
    mReceiver = receiver;
}

// The emptiness check and the removal share one lock, so an event is handed out once; on false the
// caller's event is untouched.
bool HalcyonEventSenderImpl::TryTake(Event::HalcyonEvent& event) {
    std::lock_guard lock(mLock);
    if (mQueue.empty()) return false;
    event = std::move(mQueue.front());
    mQueue.pop_front();
    return true;
}

void HalcyonEventSenderImpl::DispatchEventsToGameApp() {
    Event::HalcyonEvent event;
    // A handler may queue another event while it runs, as the dummy's CheckUserAuth does; this
    // same loop then delivers it.
    while (TryTake(event)) {
        HlcLog::Log("HalcyonEventSenderImpl " + event.eventId);
        Dispatch(event);
    }
}

void HalcyonEventSenderImpl::Dispatch(const Event::HalcyonEvent& event) {
    Event::HalcyonEventReceiver* receiver = nullptr;
    {
        // The pointer is copied here and used after the lock is released, because a handler that
        // queues an event or registers a receiver takes the same non-recursive mutex.
        std::lock_guard lock(mLock);
        receiver = mReceiver;
    }
    if (event.eventId == Event::ON_HALCYON_UI_HIDDEN) {
        HlcLog::Log("HalcyonEventSenderImpl ON_HALCYON_UI_HIDDEN");
        if (receiver) receiver->OnHalcyonUIHidden();
    } else if (event.eventId == Event::ON_USER_STATE_CHANGE) {
        HlcLog::Log("HalcyonEventSenderImpl ON_USER_STATE_CHANGE");
        // The state is JSON text held as a string inside the event's own JSON, so it needs this
        // second parse.
        const auto state = HalcyonSdk::StateFromJson(event.eventMsg);
        if (!state) {
            HlcLog::Log("HalcyonEventSenderImpl a user-state event without a readable state is dropped");
            return;
        }
        if (receiver) receiver->OnUserStateChange(*state);
    } else if (event.eventId == Event::ON_HALCYON_UI_VISIBLE) {
        HlcLog::Log("HalcyonEventSenderImpl ON_HALCYON_UI_VISIBLE");
        if (receiver) receiver->OnHalcyonUIVisible();
    } else {
        HlcLog::Log("HalcyonEventSenderImpl an event of no known id is dropped");
        return;
    }
    if (!receiver) HlcLog::Log("HalcyonEventSenderImpl no receiver is registered; the event is dropped");
}

std::size_t HalcyonEventSenderImpl::QueuedCount() {
    std::lock_guard lock(mLock);
    return mQueue.size();
}

void HalcyonEventSenderImpl::Reset() {
    std::lock_guard lock(mLock);
    mQueue.clear();
    mReceiver = nullptr;
}

}  // namespace game
