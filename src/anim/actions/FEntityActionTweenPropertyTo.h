#pragma once

#include <type_traits>

#include "anim/actions/FEntityActionTweenProperty.h"

namespace anim {

/// A tween whose value is the end value: a fade to transparent, a flight to a place, a flash to a colour.
/// Numbers follow the ease from the start value to the end value; vectors and colours move every component by the
/// eased fraction, unclamped, so that overshooting eases overshoot them too. Ints are truncated toward zero. The
/// last update writes the end value itself.
template <class T>
class FEntityActionTweenPropertyTo : public FEntityActionTweenProperty<T> {
    using Base = FEntityActionTweenProperty<T>;

public:
    FEntityActionTweenPropertyTo(float duration, std::string propertyName, T endValue,
                                 typename Base::EaseFunctionType ease)
        : Base(duration, std::move(propertyName), endValue, ease) {}
    FEntityActionTweenPropertyTo(float duration, std::string propertyName, T endValue, engine::Ease ease)
        : Base(duration, std::move(propertyName), endValue, ease) {}
    FEntityActionTweenPropertyTo(float duration, std::string propertyName, T initialValue, T endValue,
                                 engine::Ease ease)
        : Base(duration, std::move(propertyName), initialValue, endValue, ease) {}
    FEntityActionTweenPropertyTo(float duration, std::string propertyName, T initialValue, T endValue,
                                 typename Base::EaseFunctionType ease)
        : Base(duration, std::move(propertyName), initialValue, endValue, ease) {}

protected:
    /// Exactly the end value, which the ease's own arithmetic may miss by a rounding.
    T EndValue() const override { return this->TweenValue(); }
    T ValueNow() const override {
        const T s = this->InitialValue();
        const T v = this->TweenValue();
        if constexpr (std::is_same_v<T, float>) {
            return this->Eased(s, v - s);
        } else if constexpr (std::is_same_v<T, int>) {
            return Base::Truncated(this->Eased(static_cast<float>(s), static_cast<float>(v) - static_cast<float>(s)));
        } else {
            using engine::TweenValue;
            return TweenValue::Lerp(TweenValue::Of(s), TweenValue::Of(v), this->EasedT()).template As<T>();
        }
    }
};

using FEntityActionTweenPropertyToFloat = FEntityActionTweenPropertyTo<float>;
using FEntityActionTweenPropertyToInt = FEntityActionTweenPropertyTo<int>;
using FEntityActionTweenPropertyToVector2 = FEntityActionTweenPropertyTo<engine::Vector2>;
using FEntityActionTweenPropertyToVector3 = FEntityActionTweenPropertyTo<engine::Vector3>;
using FEntityActionTweenPropertyToVector4 = FEntityActionTweenPropertyTo<engine::Vector4>;
using FEntityActionTweenPropertyToColor = FEntityActionTweenPropertyTo<engine::Color>;

}  // namespace anim
