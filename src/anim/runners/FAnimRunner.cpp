/*
 * Connects hosted objects to clip playback and to animation-type runners. FHostedAnimations, once
 * installed, sends clip calls to FGameObjectExtensions and type queries to the object's
 * FAnimRunner component. The runner answers from a weakly held engine state, so a state that has
 * gone reads the same as none.
 */
#include "anim/runners/FAnimRunner.h"

#include <memory>

#include "anim/actions/IHostedAnimations.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "engine/anim/AnimationState.h"

namespace game {

namespace {

/// The game's side of hosted-object animations: clips through the object toolbox, animation types to the
/// object's runner. The engine has no animator parameters, so those change nothing.
class FHostedAnimations final : public anim::IHostedAnimations {
public:
    float PlayAnim(engine::GameObject& gameObj, std::string_view animName, float speed, bool crossFade,
                   float startTimeNormalized) override {
        return FGameObjectExtensions::PlayAnim(&gameObj, animName, speed, crossFade, startTimeNormalized);
    }
    float GetAnimLength(engine::GameObject& gameObj, std::string_view animName, float speed) override {
        return FGameObjectExtensions::GetAnimLength(&gameObj, animName, speed);
    }
    void SetAnimSpeed(engine::GameObject& gameObj, float speed) override {
        FGameObjectExtensions::SetAnimSpeed(&gameObj, speed);
    }
    // Safe to repeat on one object: a second call reuses the runner it finds. The definition is
    // stored only when the runner is created, so a later call with another definition keeps the
    // first one, while the responder is replaced every time.
    void AttachAnimRunner(engine::GameObject& gameObj, FAnimDef* animDef, IAnimTagResponder* responder) override {
        FAnimRunner* runner = gameObj.GetComponent<FAnimRunner>();
        if (!runner) {
            runner = gameObj.AddComponent<FAnimRunner>();
            runner->AnimDef = animDef;
        }
        runner->SetTagResponder(responder);
    }
    // An object without a runner gives -1, the same answer as a runner with nothing to report.
    int GetCurrentAnimTypeID(const engine::GameObject& gameObj) const override {
        const FAnimRunner* runner = gameObj.GetComponent<FAnimRunner>();
        return runner ? runner->GetCurrentAnimTypeID() : -1;
    }
};

}  // namespace

FAnimRunner::FAnimRunner() : mHandle(engine::Make<FAnimStateAnimRunner>()) {}

engine::Ref<anim::IAnimState> FAnimRunner::PlayAnim(int /*animType*/, int /*facing*/, float /*animSpeed*/,
                                                    int /*actionID*/, bool /*crossFade*/,
                                                    float /*startAnimTimeNormalized*/) {
    return nullptr;
}

// A stopped state alone does not end the type: until the end tag has fired, the type is still
// reported, so a caller does not see it finish before its tag. AnimEntry must be set as well.
int FAnimRunner::GetCurrentAnimTypeID() const {
    if (!mAnimState) return -1;
    if (!mAnimState->Enabled() && mEndTagFired) return -1;
    if (!AnimEntry) return -1;
    return mCurrentAnimTypeID;
}

float FAnimRunner::GetAnimationTimeNormalized() const {
    return mAnimState ? mAnimState->NormalizedTime() : 0.0f;
}

void FAnimRunner::InstallHostedAnimations() {
    // Ownership of the bridge passes to the interface layer; it has no fields, since each call
    // names its object.
    anim::IHostedAnimations::Install(std::make_unique<FHostedAnimations>());
}

}  // namespace game
