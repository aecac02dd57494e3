#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

// Objects belong to the main thread, so the queue needs no lock. The queue is never destroyed: caches that the
// program leaves to its exit drop their last references while the statics go, in any order, and an object they
// queue then is simply not freed.
std::vector<Object*>& FreeQueue() {
    static auto* queue = new std::vector<Object*>;
    return *queue;
}

std::size_t gLiveObjects = 0;

}  // namespace

Object::Object() {
    ++gLiveObjects;
}

Object::~Object() {
    ClearWeakLinks();
    --gLiveObjects;
}

void Object::ReleaseRef() noexcept {
    if (--mRefs == 0) QueueFree(this);
}

void Object::QueueFree(Object* object) {
    if (object->mQueued) return;
    object->mQueued = true;
    FreeQueue().push_back(object);
}

void Object::ClearWeakLinks() noexcept {
    mWeakCleared = true;
    if (!mWeakCell) return;
    mWeakCell->target = nullptr;
    if (mWeakCell->weakCount == 0) delete mWeakCell;
    mWeakCell = nullptr;
}

detail::WeakCell* Object::AcquireWeakCell() {
    // Once destroyed, new links are born null.
    if (mWeakCleared) return new detail::WeakCell{nullptr, 0};
    if (!mWeakCell) mWeakCell = new detail::WeakCell{this, 0};
    return mWeakCell;
}

void Object::FreePending() {
    auto& queue = FreeQueue();
    // Freeing one object may release others; they join the queue and are freed in this same call.
    while (!queue.empty()) {
        std::vector<Object*> batch;
        batch.swap(queue);
        for (Object* object : batch) {
            object->mQueued = false;
            if (object->mRefs == 0) delete object;  // a new Ref meanwhile saves it
        }
    }
}

std::size_t Object::LiveCount() {
    return gLiveObjects;
}

std::size_t Object::PendingCount() {
    return FreeQueue().size();
}

}  // namespace engine
