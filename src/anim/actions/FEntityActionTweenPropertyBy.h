#pragma once

#include <type_traits>

#include "anim/actions/FEntityActionTweenProperty.h"

namespace anim {

/// A tween whose value is the change added to the start value: a punch of scale, a turn by a whole circle. Numbers
/// follow the ease over the change; vectors and colours add the change times the eased fraction, unclamped.
template <class T>
class FEntityActionTweenPropertyBy : public FEntityActionTweenProperty<T> {
    using Base = FEntityActionTweenProperty<T>;

public:
    FEntityActionTweenPropertyBy(float duration, std::string propertyName, T change, engine::Ease ease)
        : Base(duration, std::move(propertyName), change, ease) {}
    FEntityActionTweenPropertyBy(float duration, std::string propertyName, T initialValue, T change, engine::Ease ease)
        : Base(duration, std::move(propertyName), initialValue, change, ease) {}

protected:
    T ValueNow() const override {
        const T s = this->InitialValue();
        const T v = this->TweenValue();
        if constexpr (std::is_same_v<T, float>) {
            return this->Eased(s, v);
        } else if constexpr (std::is_same_v<T, int>) {
            return Base::Truncated(this->Eased(static_cast<float>(s), static_cast<float>(v)));
        } else {
            using engine::TweenValue;
            const TweenValue moved =
                TweenValue::Lerp(TweenValue::Zero(engine::TweenKindOf<T>()), TweenValue::Of(v), this->EasedT());
            return TweenValue::Sum(TweenValue::Of(s), moved).template As<T>();
        }
    }
};

using FEntityActionTweenPropertyByFloat = FEntityActionTweenPropertyBy<float>;
using FEntityActionTweenPropertyByInt = FEntityActionTweenPropertyBy<int>;
using FEntityActionTweenPropertyByVector2 = FEntityActionTweenPropertyBy<engine::Vector2>;
using FEntityActionTweenPropertyByVector3 = FEntityActionTweenPropertyBy<engine::Vector3>;
using FEntityActionTweenPropertyByVector4 = FEntityActionTweenPropertyBy<engine::Vector4>;
using FEntityActionTweenPropertyByColor = FEntityActionTweenPropertyBy<engine::Color>;

}  // namespace anim
