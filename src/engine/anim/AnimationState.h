#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

/// One clip as an Animation component plays it: whether it runs, where it is, how fast and how much it counts
/// when clips are blended.
class AnimationState final : public Object {
public:
    const std::string& Name() const { return mName; }
    AnimationClip* Clip() const { return mClip.Get(); }
    /// The clip's length in seconds.
    float Length() const { return mClip->Length(); }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    /// Seconds played; a looping clip keeps counting past its length.
    float Time() const { return mTime; }
    void SetTime(float seconds) { mTime = seconds; }
    /// The time as a fraction of the length: 1 at the end of the first pass; 0 for a clip of no length.
    float NormalizedTime() const;
    void SetNormalizedTime(float fraction) { mTime = fraction * Length(); }
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    float Weight() const { return mWeight; }
    void SetWeight(float weight) { mWeight = weight; }

private:
    friend class Animation;
    template <class T, class... A>
    friend auto Make(A&&... args);
    AnimationState(std::string name, AnimationClip* clip) : mName(std::move(name)), mClip(clip) {}

    std::string mName;
    Ref<AnimationClip> mClip;
    bool mEnabled = false;
    float mTime = 0.0f;
    float mSpeed = 1.0f;
    float mWeight = 0.0f;
    // A cross-fade moves the weight towards its target at this rate per second; 0 when none runs.
    float mFadeTarget = 0.0f;
    float mFadeRate = 0.0f;
};

}  // namespace engine
