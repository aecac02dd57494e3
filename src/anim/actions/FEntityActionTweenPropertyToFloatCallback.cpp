/*
 * Runs a float tween whose end value is fetched again before each write, while the start value and
 * the elapsed time carry on. The constructors ask the callback once for a first end, and the
 * shared tween code then does the reading and writing.
 */
#include "anim/actions/FEntityActionTweenPropertyToFloatCallback.h"

namespace anim {

// FirstEnd can still call the callback here, because the base class is initialised before the
// member that moves it away.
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
    // This must precede the base update, which reads the end value through ValueNow or, on the
    // last update, EndValue.
    if (mTweenCallback) SetTweenValue(mTweenCallback());
    return FEntityActionTweenProperty::OnUpdate(deltaTime);
}

float FEntityActionTweenPropertyToFloatCallback::ValueNow() const {
    // Half way along a linear ease from 0, an end of 10 gives 5; had the callback just said 20, it
    // gives 10, so the value can jump with its end.
    return Eased(InitialValue(), TweenValue() - InitialValue());
}

}  // namespace anim
