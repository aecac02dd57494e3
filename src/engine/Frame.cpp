/*
 * Runs one frame by calling the hooks and the component, tween, task and destruction steps in a
 * fixed order. Frame time goes into an accumulator kept between frames, which pays for zero or
 * more fixed steps. Destruction and freeing come last, so objects marked during the frame last
 * through its rendering.
 */
#include "engine/Frame.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// A remainder this close to a whole step counts as one, so that float drift never skips a step.
constexpr double cStepSlack = 1e-6;

void RunHook(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

Frame::Hooks& Frame::GetHooks() {
    static Hooks hooks;
    return hooks;
}

void Frame::Run(double measuredSeconds) {
    Hooks& hooks = GetHooks();
    Time::BeginFrame(measuredSeconds);
    RunHook(hooks.pollInput);

    sFixedSteps = 0;
    sFixedAccumulator += Time::DeltaTime();
    Time::SetInFixedStep(true);
    // Were the step 0.02 s, 0.05 s saved up would run two steps and carry 0.01 s over.
    while (sFixedAccumulator + cStepSlack >= Time::cFixedDelta) {
        sFixedAccumulator -= Time::cFixedDelta;
        ++sFixedSteps;
        Component::RunFixedUpdates();
        RunHook(hooks.afterFixedStep);
    }
    // The slack may let a step run slightly early, leaving a tiny negative remainder.
    if (sFixedAccumulator < 0.0) sFixedAccumulator = 0.0;
    Time::SetInFixedStep(false);
    RunHook(hooks.afterFixedSteps);

    Component::RunUpdates();
    TweenEngine::StepFrame();
    TaskScheduler::StepFrame();
    Component::RunLateUpdates();
    RunHook(hooks.render);
    TaskScheduler::StepEndOfFrame();
    RunHook(hooks.present);
    GameObject::ProcessDestroys();
    Object::FreePending();
}

void Frame::Reset() {
    sFixedAccumulator = 0.0;
    sFixedSteps = 0;
}

}  // namespace engine
