#pragma once

#include "anim/actions/IAnimState.h"
#include "anim/defs/FAnimTag.h"
#include "engine/GameObject.h"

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
    /// -1 while no engine animation state runs, which is always.
    int GetCurrentAnimTypeID() const;
    int CurrentAnimTypeID() const { return mCurrentAnimTypeID; }
    int GetCurrentAnimActionID() const { return mCurrentAnimActionID; }
    void SetCurrentAnimActionID(int actionID) { mCurrentAnimActionID = actionID; }
    float GetAnimationTimeNormalized() const { return 0.0f; }

    /// Lets the interface's object nodes attach runners to what they host.
    static void InstallHostedAnimations();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAnimRunner() = default;

    anim::FTagResponderLink mTagResponder;
    int mCurrentAnimTypeID = -1;
    int mCurrentAnimActionID = -1;
};

}  // namespace game
