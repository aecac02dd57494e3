/*
 * Steps sent web requests from frame to frame on one hidden object, with a separate task for each
 * request.
 */
#include "services/downloads/FWebRequestRunner.h"

#include "services/downloads/FWebRequest.h"

namespace game {
namespace {

engine::Weak<FWebRequestRunner> sInstance;

}  // namespace

FWebRequestRunner& FWebRequestRunner::Instance() {
    FWebRequestRunner* runner = sInstance.Get();
    // Either the component or the object that owns it may be gone, so both are checked before
    // reuse.
    if (!runner || runner->IsDestroyed() || !runner->Owner() || runner->Owner()->IsDestroyed()) {
        engine::Ref<engine::GameObject> holder = engine::GameObject::Create(cObjectName);
        holder->DontDestroyOnLoad();
        runner = holder->AddComponent<FWebRequestRunner>();
        sInstance = runner;
    }
    return *runner;
}

void FWebRequestRunner::AddRequest(std::shared_ptr<FWebRequest> request) {
    StartTask(WaitForRequest(std::move(request)));
}

// Holding the request by value keeps it alive until Update returns false.
engine::Task FWebRequestRunner::WaitForRequest(std::shared_ptr<FWebRequest> request) {
    while (request->Update()) co_await engine::NextFrame();
}

}  // namespace game
