/*
 * Starts tasks on the plugin relay and builds delayed, next-frame, end-of-frame and
 * request-waiting calls on top of that. Each of these wraps its action in one of the Do...
 * coroutines and passes it to StartCoroutine, so without a relay the action is dropped with a
 * logged error. The exception is a delay too short to wait for, which needs no relay.
 */
#include "app/FGameUtil.h"

#include <limits>

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "services/relay/FPluginRelay.h"
#include "ui2d/FUtil.h"

namespace game {

engine::TaskHandle FGameUtil::StartCoroutine(engine::Task routine) {
    FPluginRelay* relay = FPluginRelay::Instance();
    if (!relay) {
        engine::Log::Error("FGameUtil: a task was started before the plugin relay exists; it does not run");
        return {};
    }
    return relay->StartTask(std::move(routine));
}

void FGameUtil::StopCoroutine(const engine::TaskHandle& handle) {
    handle.Stop();
}

void FGameUtil::DelayExecute(float delaySeconds, std::function<void()> action) {
    // Runs inside the caller, before DelayExecute returns; zero and negative delays end here too.
    if (delaySeconds < cEpsilon) {
        action();
        return;
    }
    StartCoroutine(DoDelayExecute(delaySeconds, std::move(action)));
}

void FGameUtil::ExecuteNextFrame(std::function<void()> action) {
    StartCoroutine(DoExecuteNextFrame(std::move(action)));
}

void FGameUtil::ExecuteAtEndOfFrame(std::function<void()> action) {
    StartCoroutine(DoExecuteAtEndOfFrame(std::move(action)));
}

void FGameUtil::WaitForRequest(std::shared_ptr<engine::WebRequest> request,
                               std::function<void(engine::WebRequest&)> onFinished) {
    StartCoroutine(DoWaitForRequest(std::move(request), std::move(onFinished)));
}

float FGameUtil::GetLayerHeight(float x, float y, float z, engine::Physics3D::LayerMask layerMask,
                                float defaultHeight) {
    // The ray has no length limit and starts far up: for y = 2 it starts at 1002, so ground at 5
    // is met before ground at 0 and the result is 5.
    engine::RaycastHit3D hit;
    const bool found = ui2d::FUtil::RaycastWithoutTriggers({x, y + cLayerHeightRise, z}, {0.0f, -1.0f, 0.0f}, hit,
                                                           std::numeric_limits<float>::infinity(), layerMask);
    return found ? hit.point.y : defaultHeight;
}

// The parameters are taken by value because a coroutine outlives the call that made it; references
// could dangle after the wait. With a world the task ends at once and the world holds the action.
engine::Task FGameUtil::DoDelayExecute(float delaySeconds, std::function<void()> action) {
    if (FAppWorld* world = FApp::World.Get()) {
        world->DelayExecute(delaySeconds, std::move(action));
        co_return;
    }
    co_await engine::WaitSeconds{delaySeconds};
    action();
}

engine::Task FGameUtil::DoExecuteNextFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    action();
}

engine::Task FGameUtil::DoExecuteAtEndOfFrame(std::function<void()> action) {
    co_await engine::WaitEndOfFrame{};
    action();
}

engine::Task FGameUtil::DoWaitForRequest(std::shared_ptr<engine::WebRequest> request,
                                         std::function<void(engine::WebRequest&)> onFinished) {
    // A null request ends the task without calling onFinished. Otherwise the shared pointer keeps
    // the request alive over the frames of waiting.
    if (!request) co_return;
    while (!request->IsDone() && request->Error().empty()) co_await engine::NextFrame();
    if (onFinished) onFinished(*request);
}

}  // namespace game
