#pragma once

#include <type_traits>

#include "anim/actions/FEntityAction.h"
#include "anim/actions/IAnimState.h"

namespace anim {

/// Plays an animation type of the owner's animation definition and lasts as long as the animation does: until
/// its handle is gone or disabled, or its time reaches its length. A stopped animation (speed near zero) ends it
/// too, unless it is told to wait on. With zeroDuration it only starts the animation.
class FEntityActionPlayAnimType final : public FEntityAction {
public:
    FEntityActionPlayAnimType(int animType, float animSpeed, bool recursive, IAnimTagResponder* tagResponder,
                              bool zeroDuration, bool spinOnStoppedAnim)
        : mAnimType(animType),
          mAnimSpeed(animSpeed),
          mRecursive(recursive),
          mSpinOnStoppedAnim(spinOnStoppedAnim),
          mZeroDuration(zeroDuration),
          mTagResponder(tagResponder) {}
    /// The same for a built-in animation type (`AnimTypes`), which is played by its number.
    template <class AnimTypeEnum, class = std::enable_if_t<std::is_enum_v<AnimTypeEnum>>>
    FEntityActionPlayAnimType(AnimTypeEnum animType, float animSpeed, bool recursive, IAnimTagResponder* tagResponder,
                              bool zeroDuration, bool spinOnStoppedAnim)
        : FEntityActionPlayAnimType(static_cast<int>(animType), animSpeed, recursive, tagResponder, zeroDuration,
                                    spinOnStoppedAnim) {}

    int AnimType() const { return mAnimType; }
    float AnimSpeed() const { return mAnimSpeed; }
    bool Recursive() const { return mRecursive; }
    bool SpinOnStoppedAnim() const { return mSpinOnStoppedAnim; }
    bool ZeroDuration() const { return mZeroDuration; }
    IAnimTagResponder* TagResponder() const { return mTagResponder; }

protected:
    void OnStart() override;
    bool OnUpdate(Fix64 deltaTime) override;

private:
    int mAnimType;
    float mAnimSpeed;
    bool mRecursive;
    bool mSpinOnStoppedAnim;
    bool mZeroDuration;
    IAnimTagResponder* mTagResponder;
    engine::Ref<IAnimState> mAnimState;
};

}  // namespace anim
