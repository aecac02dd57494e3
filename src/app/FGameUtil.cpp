#include "app/FGameUtil.h"

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "engine/Log.h"
#include "services/relay/FPluginRelay.h"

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

}  // namespace game
