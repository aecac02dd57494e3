#pragma once

#include "anim/actions/IAnimState.h"
#include "engine/anim/AnimationState.h"

namespace game {

/// The playing-state handle of a 3D object's animation runner: it reads the engine animation state that the
/// runner plays.
class FAnimStateAnimRunner final : public anim::IAnimState {
public:
    engine::AnimationState* AnimState() const { return mAnimState.Get(); }
    void SetAnimState(engine::AnimationState* state) { mAnimState = state; }

    float Duration() const override;
    float CurrentTime() const override;
    float Speed() const override;
    /// False, after an error line, once the state has gone.
    bool Enabled() const override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAnimStateAnimRunner() = default;

    engine::Weak<engine::AnimationState> mAnimState;
};

}  // namespace game
