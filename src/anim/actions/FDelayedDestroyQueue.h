#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "anim/actions/IDelayedDispose.h"
#include "engine/GameObject.h"

namespace anim {

/// Puts off destroying scene objects and disposing nodes until the main thread's next frame, whoever asks and
/// from whatever call path: a node disposed inside an action walk stays usable for the rest of the frame.
///
/// Requests wait in two lists, each under its own lock; the component, on a hidden object kept across scenes,
/// empties them once per frame. What a disposal asks for in turn is carried out one frame later.
class FDelayedDestroyQueue final : public engine::Component {
public:
    static constexpr const char* cObjectName = "zDelayedDestroyQueue";

    /// Creates the hidden object and its queue, once.
    static void Init();
    /// Queues a scene object for destruction at the next frame. The queue keeps it alive until then; a worker
    /// thread may hand over only an object that the main thread does not count references to meanwhile.
    static void RequestDestroy(engine::GameObject* object, bool alwaysDelay = false);
    /// Queues a deferred disposal for the next frame; an object that is also an engine Object is kept alive.
    static void RequestDelayedDispose(IDelayedDispose* disposable, bool alwaysDelay = false);
    /// Whether the calling thread is the one that created the queue. Raises std::logic_error, with an error logged,
    /// before the queue exists.
    static bool IsMainThread();

    /// Requests waiting now.
    static std::size_t PendingDestroyCount();
    static std::size_t PendingDisposeCount();
    /// Forgets every request and the queue itself, as at launch; for tests and shut-down.
    static void Reset();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PendingDispose {
        IDelayedDispose* disposable = nullptr;
        engine::Ref<engine::Object> keepAlive;
    };

    static void DestroyQueued();
    static void DisposeQueued();

    // Read from any thread.
    static inline std::atomic<std::thread::id> mMainThreadID;
    static inline std::atomic<bool> mInitialized = false;
    static inline std::recursive_mutex mQueueLock;
    static inline std::vector<engine::Ref<engine::GameObject>> mQueue;
    static inline std::recursive_mutex mDisposeQueueLock;
    static inline std::vector<PendingDispose> mDisposeQueue;
    static inline engine::Weak<FDelayedDestroyQueue> mInstance;
};

}  // namespace anim
