#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Task.h"

namespace game {

/// Lets a world object wait, fade its renderers, lights and particles away, shrink when asked, and go: a gib, a
/// broken part, a spent effect. The fade begins when the component starts.
class FFadeLifespan final : public engine::Component {
public:
    enum class FadeState { Delay, Fade, Done };

    float FadeDelay = 2.0f;
    float FadeTime = 0.5f;
    /// Seconds after the fade before the end.
    float Linger = 0.0f;
    bool ScaleOut = false;
    /// Called when the fade begins.
    std::function<void()> PrefadeAction;
    /// When set, called at the end with the object instead of destroying it; then only this component goes.
    std::function<void(engine::GameObject&)> CompletionAction;

    FadeState State() const { return mState; }

    static void RegisterFactory();

protected:
    void Start() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FFadeLifespan() = default;

    static constexpr float cSmallestScale = 1e-4f;

    engine::Task FadeOut();
    void BeginFade();
    void FadeStep();
    void Finish();

    FadeState mState = FadeState::Delay;
    float mFadeLeft = 0.0f;
};

class FFadeLifespanExtensions {
public:
    /// Adds a fade-out with these settings to the object.
    static FFadeLifespan* FadeLifespan(engine::GameObject& object, float fadeDelay, float fadeTime, float linger,
                                       bool scaleOut, std::function<void()> prefadeAction = {},
                                       std::function<void(engine::GameObject&)> completionAction = {});
};

}  // namespace game
