/*
 * Holds destruction and disposal requests in static lists until the component's Update() empties
 * them. Init() has to run first: it makes the object whose Awake() records the thread and marks
 * the queue ready. Requests made earlier are stored all the same, while IsMainThread() throws.
 */
#include "anim/actions/FDelayedDestroyQueue.h"

#include <stdexcept>

#include "core/FLog.h"

namespace anim {

namespace {
constexpr const char* cNotInitialized = "FDelayedDestroyQueue not yet initialized";
}

void FDelayedDestroyQueue::Init() {
    if (mInstance) return;
    auto holder = engine::GameObject::Create(cObjectName);
    holder->DontDestroyOnLoad();
    holder->AddComponent<FDelayedDestroyQueue>();
}

void FDelayedDestroyQueue::Awake() {
    // The id is stored before the flag, so another thread that sees mInitialized set also reads a
    // valid id.
    mMainThreadID = std::this_thread::get_id();
    mInitialized = true;
    mInstance = this;
}

void FDelayedDestroyQueue::OnDestroy() {
    if (mInstance.Get() == this) mInstance = nullptr;
}

void FDelayedDestroyQueue::RequestDestroy(engine::GameObject* object, bool /*alwaysDelay*/) {
    if (!object) return;
    std::lock_guard lock(mQueueLock);
    mQueue.emplace_back(object);
}

void FDelayedDestroyQueue::RequestDelayedDispose(IDelayedDispose* disposable, bool /*alwaysDelay*/) {
    if (!disposable) return;
    std::lock_guard lock(mDisposeQueueLock);
    // The cast gives null for a disposable that is not an engine Object; its owner must then keep
    // it alive until the disposal has run.
    mDisposeQueue.push_back({disposable, dynamic_cast<engine::Object*>(disposable)});
}

bool FDelayedDestroyQueue::IsMainThread() {
    if (!mInitialized) {
        core::FLog::KilnError(cNotInitialized);
        throw std::logic_error(cNotInitialized);
    }
    return std::this_thread::get_id() == mMainThreadID;
}

void FDelayedDestroyQueue::Update() {
    // Destruction goes first: a disposal requested during it still runs in this frame, but a
    // destruction requested by a disposal waits for the next.
    DestroyQueued();
    DisposeQueued();
}

void FDelayedDestroyQueue::DestroyQueued() {
    std::vector<engine::Ref<engine::GameObject>> due;
    {
        std::lock_guard lock(mQueueLock);
        // The swap leaves an empty shared list, so requests made during the Destroy() calls below
        // collect there for the next frame and cannot disturb the loop.
        due.swap(mQueue);
    }
    for (const auto& object : due) object->Destroy();
}

void FDelayedDestroyQueue::DisposeQueued() {
    std::vector<PendingDispose> due;
    {
        std::lock_guard lock(mDisposeQueueLock);
        due.swap(mDisposeQueue);
    }
    // Outside the lock: disposals queue further disposals, which wait for the next frame.
    for (const auto& pending : due) {
        // One failing disposal must not cost the others theirs.
        try {
            pending.disposable->DelayedDispose();
        } catch (const std::exception& error) {
            core::FLog::Error(fmt::format("Delayed disposal failed: {}", error.what()));
        }
    }
}

std::size_t FDelayedDestroyQueue::PendingDestroyCount() {
    std::lock_guard lock(mQueueLock);
    return mQueue.size();
}

std::size_t FDelayedDestroyQueue::PendingDisposeCount() {
    std::lock_guard lock(mDisposeQueueLock);
    return mDisposeQueue.size();
}

void FDelayedDestroyQueue::Reset() {
    {
        std::lock_guard lock(mQueueLock);
        mQueue.clear();
    }
    {
        std::lock_guard lock(mDisposeQueueLock);
        mDisposeQueue.clear();
    }
    mInitialized = false;
    mMainThreadID = std::thread::id();
    mInstance = nullptr;
}

}  // namespace anim
