#include "anim/actions/FEntityActionTweenPropertyToFloatCallback.h"

namespace anim {

FEntityActionTweenPropertyToFloatCallback::FEntityActionTweenPropertyToFloatCallback(float duration,
                                                                                     std::string propertyName,
                                                                                     Callback callback,
                                                                                     engine::Ease ease)
    : FEntityActionTweenProperty(duration, std::move(propertyName), FirstEnd(callback), ease),
      mTweenCallback(std::move(callback)) {}

FEntityActionTweenPropertyToFloatCallback::FEntityActionTweenPropertyToFloatCallback(
    float duration, std::string propertyName, float initialValue, Callback callback, engine::Ease ease)
    : FEntityActionTweenProperty(duration, std::move(propertyName), initialValue, FirstEnd(callback), ease),
      mTweenCallback(std::move(callback)) {}

FEntityActionTweenPropertyToFloatCallback::FEntityActionTweenPropertyToFloatCallback(
    float duration, std::string propertyName, float initialValue, Callback callback, EaseFunctionType ease)
    : FEntityActionTweenProperty(duration, std::move(propertyName), initialValue, FirstEnd(callback), ease),
      mTweenCallback(std::move(callback)) {}

bool FEntityActionTweenPropertyToFloatCallback::OnUpdate(Fix64 deltaTime) {
    if (mTweenCallback) SetTweenValue(mTweenCallback());
    return FEntityActionTweenProperty::OnUpdate(deltaTime);
}

float FEntityActionTweenPropertyToFloatCallback::ValueNow() const {
    const float s = InitialValue();
    return EaseFunction()(ElapsedSeconds(), s, TweenValue() - s, DurationSeconds());
}

}  // namespace anim
