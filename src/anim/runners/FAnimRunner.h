#pragma once

#include "anim/actions/IAnimState.h"
#include "anim/defs/FAnimTag.h"
#include "anim/runners/FAnimStateAnimRunner.h"
#include "engine/GameObject.h"

namespace engine {
class AnimationState;
}

namespace game {

class FAnimDef;
class FAnimEntry;

/// The animation-type runner of a 3D object (one hosted by an interface node, or a world object's model). Owners
/// attach it with their definition and responder; starting a type through it plays nothing, so it never reports
/// a type as running.
class FAnimRunner final : public engine::Component {
public:
    FAnimDef* AnimDef = nullptr;
    FAnimEntry* AnimEntry = nullptr;
    IAnimTagResponder* TagResponder() const { return mTagResponder.Get(); }
    void SetTagResponder(IAnimTagResponder* responder) { mTagResponder.Set(responder); }

    /// Starts nothing; no state.
    engine::Ref<anim::IAnimState> PlayAnim(int animType, int facing, float animSpeed, int actionID, bool crossFade,
                                           float startAnimTimeNormalized);
    /// Fires nothing.
    void RunFinalTags() {}
    /// -1 without an engine animation state or entry, or once the state has stopped and its end tag fired.
    int GetCurrentAnimTypeID() const;
    int CurrentAnimTypeID() const { return mCurrentAnimTypeID; }
    int GetCurrentAnimActionID() const { return mCurrentAnimActionID; }
    void SetCurrentAnimActionID(int actionID) { mCurrentAnimActionID = actionID; }
    /// The state's normalised time, 0 without one.
    float GetAnimationTimeNormalized() const;
    /// The handle that reads the runner's state, made with the runner.
    FAnimStateAnimRunner* StateHandle() const { return mHandle.Get(); }

    /// Lets the interface's object nodes reach clip animations and attach runners to what they host.
    static void InstallHostedAnimations();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAnimRunner();

    anim::FTagResponderLink mTagResponder;
    engine::Weak<engine::AnimationState> mAnimState;
    engine::Ref<FAnimStateAnimRunner> mHandle;
    int mCurrentAnimTypeID = -1;
    int mCurrentAnimActionID = -1;
    bool mEndTagFired = false;
};

}  // namespace game
