#pragma once

#include <string>

#include "anim/actions/FEntityAction.h"

namespace anim {

/// Plays a named animation of the owner and lasts its length, which the owner tells when the action is
/// targeted. With zeroDuration it only starts the animation.
class FEntityActionPlayRawAnim final : public FEntityAction {
public:
    FEntityActionPlayRawAnim(std::string animName, bool recursive, bool zeroDuration)
        : mAnimName(std::move(animName)), mRecursive(recursive), mZeroDuration(zeroDuration) {}

    const std::string& AnimName() const { return mAnimName; }
    bool Recursive() const { return mRecursive; }
    bool ZeroDuration() const { return mZeroDuration; }

protected:
    void OnSetTarget() override;
    void OnStart() override;
    bool OnUpdate(Fix64) override { return !mZeroDuration && Elapsed() < Duration(); }

private:
    std::string mAnimName;
    bool mRecursive;
    bool mZeroDuration;
};

}  // namespace anim
