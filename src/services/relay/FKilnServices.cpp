/*
 * Creates the dispatcher and the work queue on demand under one lock, and services both from
 * Update, dispatcher first. Web requests run as tasks on the component that Init creates, so they
 * need Init first, while the two queues work without it.
 */
#include "services/relay/FKilnServices.h"

#include <mutex>

namespace game {
namespace {

// Any thread may be the first to ask for the queues.
std::mutex& MakeLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

void FKilnServices::Init() {
    auto object = engine::GameObject::Create(std::string(cObjectName));
    object->DontDestroyOnLoad();
    sInstance = object->AddComponent<FKilnServices>();
}

core::FDispatcher& FKilnServices::Dispatcher() {
    // The lock covers only the creation; the reference is used after it is released and is valid
    // until Shutdown.
    std::lock_guard lock(MakeLock());
    if (!sDispatcher) sDispatcher = std::make_unique<core::FDispatcher>();
    return *sDispatcher;
}

core::FWorkQueue& FKilnServices::WorkQueue() {
    std::lock_guard lock(MakeLock());
    if (!sWorkQueue) sWorkQueue = std::make_unique<core::FWorkQueue>(cWorkerThreads);
    return *sWorkQueue;
}

void FKilnServices::ExecuteOnMainThread(std::function<void()> action) {
    Dispatcher().Invoke(std::move(action));
}

void FKilnServices::Update() {
    Dispatcher().ExecutePendingActions(true);
    WorkQueue().Update();
}

void FKilnServices::Shutdown() {
    std::lock_guard lock(MakeLock());
    if (sWorkQueue) sWorkQueue->Shutdown();
    sWorkQueue.reset();
    sDispatcher.reset();
    sInstance = nullptr;
}

FWaitForWorkQueueItem::FWaitForWorkQueueItem(std::function<void()> work) {
    // The callback holds its own share of the flag, so the item may be destroyed before the work
    // completes.
    FKilnServices::WorkQueue().DoWork(std::move(work), [keepWaiting = mKeepWaiting] { *keepWaiting = false; });
}

engine::WaitUntil FWaitForWorkQueueItem::Wait() const {
    return engine::WaitUntil([keepWaiting = mKeepWaiting] { return !*keepWaiting; });
}

void FKilnServices::WaitForKilnWebRequest(std::shared_ptr<engine::WebRequest> request,
                                          std::function<void(engine::WebRequest&)> onFinished) {
    FKilnServices* host = Instance();
    if (!host || !request) return;
    host->StartTask(RunWebRequest(std::move(request), std::move(onFinished)));
}

// Both pointers and callbacks are taken by value, so they live in the task across frames. A
// network error ends the wait as well, so the callback must check how the request ended.
engine::Task FKilnServices::RunWebRequest(std::shared_ptr<engine::WebRequest> request,
                                          std::function<void(engine::WebRequest&)> onFinished) {
    request->Send();
    while (!request->IsDone() && !request->IsNetworkError()) co_await engine::NextFrame();
    if (onFinished) onFinished(*request);
}

}  // namespace game
