#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "anim/actions/FEntityActionTweenPropertyBase.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace anim {

/// A property tween over values of type T (float, int, 2D, 3D and 4D vectors, colours). The start value is read
/// from the property when the tween starts, unless one was given; a tween started again reads it again, so a By
/// tween that repeats goes on from where its last cycle ended. The last update writes exactly the end of the ease.
template <class T>
class FEntityActionTweenProperty : public FEntityActionTweenPropertyBase {
public:
    using Setter = std::function<void(T)>;
    using EaseFunctionType = engine::EaseFunction;

    const Setter& PropertySetter() const { return mPropertySetter; }
    T TweenValue() const { return mTweenValue; }
    T InitialValue() const { return mInitialValue; }
    bool GetInitialValueOnStart() const { return mGetInitialValueOnStart; }
    EaseFunctionType EaseFunction() const { return mEaseFunction; }
    void SetEaseFunction(EaseFunctionType ease) { mEaseFunction = ease ? ease : engine::EaseFunctionOf({}); }

    /// The eased fraction of the way at the elapsed time: 0 at the start, 1 at the end for every ease.
    float EasedT() const {
        return engine::EasedFraction(mEaseFunction, static_cast<float>(Elapsed()), static_cast<float>(Duration()));
    }

    /// A two-part ease: ease1 over the first cutover fraction of the time and of the change, ease2 over the rest.
    static float TestEaseOut(float t, float b, float c, float d, EaseFunctionType ease1, EaseFunctionType ease2,
                             float cutover) {
        const float a = d * cutover;
        if (t < a) return ease1(t, b, c * cutover, a);
        return ease2(t - a, b + c * cutover, c - c * cutover, d - a);
    }

protected:
    FEntityActionTweenProperty(float duration, std::string propertyName, T tweenValue, EaseFunctionType ease)
        : FEntityActionTweenPropertyBase(std::move(propertyName)), mTweenValue(tweenValue) {
        SetDuration(Fix64::Make(duration));
        SetEaseFunction(ease);
    }
    FEntityActionTweenProperty(float duration, std::string propertyName, T tweenValue, engine::Ease ease)
        : FEntityActionTweenProperty(duration, std::move(propertyName), tweenValue, engine::EaseFunctionOf(ease)) {}
    FEntityActionTweenProperty(float duration, std::string propertyName, T initialValue, T tweenValue,
                               EaseFunctionType ease)
        : FEntityActionTweenProperty(duration, std::move(propertyName), tweenValue, ease) {
        mInitialValue = initialValue;
        mGetInitialValueOnStart = false;
    }
    FEntityActionTweenProperty(float duration, std::string propertyName, T initialValue, T tweenValue,
                               engine::Ease ease)
        : FEntityActionTweenProperty(duration, std::move(propertyName), initialValue, tweenValue,
                                     engine::EaseFunctionOf(ease)) {}

    /// The value to write at the elapsed time.
    virtual T ValueNow() const = 0;
    /// The value the last update writes.
    virtual T EndValue() const { return ValueNow(); }

    void OnSetTarget() override {
        mPropertySetter = nullptr;
        const auto* property = FindProperty(engine::TweenKindOf<T>());
        if (!property) return;
        engine::Weak<engine::Object> target = TargetObject();
        mPropertySetter = [target, property](T value) {
            if (auto* object = target.Get()) property->set(object, engine::TweenValue::Of(value));
        };
    }

    void OnStart() override {
        if (!mGetInitialValueOnStart) return;
        const auto* property = FindProperty(engine::TweenKindOf<T>());
        engine::Object* object = TargetObject();
        const bool readable = property && property->get && object;
        mInitialValue = readable ? property->get(object).template As<T>()
                                 : engine::TweenValue::Zero(engine::TweenKindOf<T>()).template As<T>();
    }

    bool OnUpdate(Fix64) override {
        const bool running = Elapsed() < Duration() - DeltaTimeThreshhold;
        if (mPropertySetter) mPropertySetter(running ? ValueNow() : EndValue());
        return running;
    }

    /// The ease at the elapsed time, from begin by change.
    float Eased(float begin, float change) const {
        return mEaseFunction(static_cast<float>(Elapsed()), begin, change, static_cast<float>(Duration()));
    }
    /// An eased number as an int property takes it: toward zero, saturating.
    static int Truncated(float value) { return engine::SaturateCast<int>(std::trunc(value)); }
    void SetTweenValue(T value) { mTweenValue = value; }

private:
    Setter mPropertySetter;
    T mTweenValue;
    T mInitialValue{};
    bool mGetInitialValueOnStart = true;
    EaseFunctionType mEaseFunction = nullptr;
};

}  // namespace anim
