#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/AnimationState.h"

namespace engine {

/// Plays recorded clips on its object's tree: a door swinging, a chest lid, a model's idle. Each clip it knows
/// has a state; playing one runs it alone, a cross-fade blends from what runs to the new clip. Its update
/// advances the enabled states by the frame's scaled time and applies them.
class Animation final : public Component {
public:
    /// Adds a clip under its own name (replacing a clip of that name); the first clip added becomes the default.
    void AddClip(AnimationClip* clip);
    AnimationClip* DefaultClip() const { return mDefaultClip.Get(); }
    void SetDefaultClip(AnimationClip* clip);
    /// Plays the default clip when the object starts.
    bool PlayAutomatically = true;

    /// The state of the clip of that name, or null.
    AnimationState* State(std::string_view name) const;
    const std::vector<Ref<AnimationState>>& States() const { return mStates; }

    /// Plays the default clip, or the named one, from where its state stands, and stops every other; false when
    /// there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    /// Fades the named clip in over `fadeSeconds` while every other fades out.
    void CrossFade(std::string_view name, float fadeSeconds);
    /// Stops every clip, or the named one, and rewinds it.
    void Stop();
    void Stop(std::string_view name);
    /// Whether any clip, or the named one, is enabled.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Applies the enabled states to the tree now, without advancing them.
    void Sample();

    /// Advances and applies by `seconds`; the update does this with the frame's time.
    void Step(float seconds);

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Animation() = default;

    void Advance(AnimationState& state, float seconds);

    std::vector<Ref<AnimationState>> mStates;
    Ref<AnimationClip> mDefaultClip;
};

}  // namespace engine
