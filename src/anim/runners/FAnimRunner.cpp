#include "anim/runners/FAnimRunner.h"

#include <memory>

#include "anim/actions/IHostedAnimations.h"

namespace game {

namespace {

/// The game's side of hosted-object animations: animation types go to the object's runner. The engine has no
/// clip animations, so named animations keep the answers of an object without any.
class FHostedAnimations final : public anim::IHostedAnimations {
public:
    void AttachAnimRunner(engine::GameObject& gameObj, FAnimDef* animDef, IAnimTagResponder* responder) override {
        FAnimRunner* runner = gameObj.GetComponent<FAnimRunner>();
        if (!runner) {
            runner = gameObj.AddComponent<FAnimRunner>();
            runner->AnimDef = animDef;
        }
        runner->SetTagResponder(responder);
    }
    int GetCurrentAnimTypeID(const engine::GameObject& gameObj) const override {
        const FAnimRunner* runner = gameObj.GetComponent<FAnimRunner>();
        return runner ? runner->GetCurrentAnimTypeID() : -1;
    }
};

}  // namespace

engine::Ref<anim::IAnimState> FAnimRunner::PlayAnim(int /*animType*/, int /*facing*/, float /*animSpeed*/,
                                                    int /*actionID*/, bool /*crossFade*/,
                                                    float /*startAnimTimeNormalized*/) {
    return nullptr;
}

int FAnimRunner::GetCurrentAnimTypeID() const {
    // Without an engine animation state (the engine plays no clip animations) nothing is current.
    return -1;
}

void FAnimRunner::InstallHostedAnimations() {
    anim::IHostedAnimations::Install(std::make_unique<FHostedAnimations>());
}

}  // namespace game
