#pragma once

#include <functional>

#include "anim/actions/FEntityActionTweenPropertyTo.h"

namespace anim {

/// A float tween toward a moving end: the callback gives the end value afresh at every update, as a bar that
/// chases a value still changing.
class FEntityActionTweenPropertyToFloatCallback final : public FEntityActionTweenProperty<float> {
public:
    using Callback = std::function<float()>;

    FEntityActionTweenPropertyToFloatCallback(float duration, std::string propertyName, Callback callback,
                                              engine::Ease ease);
    FEntityActionTweenPropertyToFloatCallback(float duration, std::string propertyName, float initialValue,
                                              Callback callback, engine::Ease ease);
    FEntityActionTweenPropertyToFloatCallback(float duration, std::string propertyName, float initialValue,
                                              Callback callback, EaseFunctionType ease);

protected:
    bool OnUpdate(Fix64 deltaTime) override;
    float ValueNow() const override;
    float EndValue() const override { return TweenValue(); }

private:
    static float FirstEnd(const Callback& callback) { return callback ? callback() : 0.0f; }

    Callback mTweenCallback;
};

}  // namespace anim
