#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/SplinePath.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenProperties.h"

namespace engine {

/// One tween: named properties of one target moved over the same time with the same ease. Made by TweenEngine
/// (To, By, Path); further properties join it with AlsoTo and AlsoBy. Start values are read when it starts (after
/// its delay) unless From gave one. It ends on the exact end value, whatever the ease.
class Tween final : public TweenBase, public TweenSettings<Tween> {
public:
    enum class Mode {
        /// The value given is the end value.
        To,
        /// The value given is the change, added to the start value.
        By,
        /// Through the points given, along a smooth curve.
        Path,
    };

    /// The start value of the last property added, instead of the value the property holds at the start.
    template <class V>
    Tween* From(V start) {
        SetStart(TweenValue::Of(start));
        return this;
    }
    template <class V>
    Tween* AlsoTo(std::string_view property, V end) {
        AddTrack(property, Mode::To, TweenValue::Of(end), {});
        return this;
    }
    template <class V>
    Tween* AlsoBy(std::string_view property, V change) {
        AddTrack(property, Mode::By, TweenValue::Of(change), {});
        return this;
    }
    Tween* SetEase(Ease ease);
    Tween* SetEase(EaseFunction ease);

    Object* Target() const { return mTarget.Get(); }
    EaseFunction EaseUsed() const { return mEase; }
    float Duration() const { return mDuration; }
    /// True while it moves that property.
    bool MovesProperty(std::string_view property) const;

    double CycleDuration() const override { return mDuration; }
    bool Targets(const Object* object) const override;

private:
    friend class TweenEngine;
    friend class TweenSettings<Tween>;
    template <class T, class... A>
    friend auto Make(A&&... args);

    struct Track {
        const TweenProperty* property = nullptr;
        Mode mode = Mode::To;
        TweenValue given;
        std::optional<TweenValue> from;
        std::vector<Vector3> points;

        TweenValue start;
        TweenValue end;
        std::shared_ptr<SplinePath> path;
    };

    Tween(Object* target, float duration, EaseFunction ease);

    /// Adds a property; a missing property or a value of the wrong kind logs an error and kills the tween.
    void AddTrack(std::string_view property, Mode mode, TweenValue value, std::vector<Vector3> points);
    void SetStart(TweenValue start);
    /// Drops its tracks of the properties that a newer tween now moves on the same target.
    void YieldPropertiesTo(const Tween& newer);

    void OnStart(bool topLevel) override;
    void RenderCycle(double t, bool forward) override;
    void RenderEnd(bool atStart) override;
    bool LostTarget() const override { return mHadTarget && !mTarget; }

    void Write(const TweenProperty& property, const TweenValue& value);
    static void PrepareTrack(Track& track, const TweenValue& current);
    static TweenValue ValueAt(const Track& track, float fraction);

    Weak<Object> mTarget;
    bool mHadTarget = false;
    float mDuration = 0.0f;
    EaseFunction mEase;
    std::vector<Track> mTracks;
};

}  // namespace engine
