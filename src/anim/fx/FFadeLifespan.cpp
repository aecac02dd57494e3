/*
 * Runs an object's fade-out as one task: wait, fade over several frames, linger, then end. Start
 * launches FadeOut, which calls BeginFade once, FadeStep once a frame while mFadeLeft lasts, and
 * Finish last. BeginFade has to come before the first step, because it loads mFadeLeft and
 * switches the tree to alpha shaders. The registered factory and FadeLifespan just fill in the
 * settings that the task reads.
 */
#include "anim/fx/FFadeLifespan.h"

#include <algorithm>

#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FShaderReplacementManager.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FMath.h"

namespace game {

namespace {

constexpr bool cProjectorsWhileFading = true;
// The closing step reaches the renderers alone: a projector keeps what the fade left it (all of its colour under an
// instant fade) until the object goes.
constexpr bool cProjectorsAtTheEnd = false;
// Objects with particles are left out of the alpha change; BeginFade stops their emission and caps
// their lifetimes instead.
constexpr bool cParticlesToo = false;

}  // namespace

void FFadeLifespan::RegisterFactory() {
    engine::ComponentFactories::Add("FFadeLifespan", [](const engine::ComponentFields& fields) {
        auto fade = engine::Make<FFadeLifespan>();
        fade->FadeDelay = fields.Float("FadeDelay", fade->FadeDelay);
        fade->FadeTime = fields.Float("FadeTime", fade->FadeTime);
        fade->Linger = fields.Float("Linger", fade->Linger);
        fade->ScaleOut = fields.Bool("ScaleOut", fade->ScaleOut);
        return engine::Ref<engine::Component>(fade);
    });
}

FFadeLifespan* FFadeLifespanExtensions::FadeLifespan(engine::GameObject& object, float fadeDelay, float fadeTime,
                                                     float linger, bool scaleOut, std::function<void()> prefadeAction,
                                                     std::function<void(engine::GameObject&)> completionAction) {
    auto* fade = object.AddComponent<FFadeLifespan>();
    fade->FadeDelay = fadeDelay;
    fade->FadeTime = fadeTime;
    fade->Linger = linger;
    fade->ScaleOut = scaleOut;
    fade->PrefadeAction = std::move(prefadeAction);
    fade->CompletionAction = std::move(completionAction);
    return fade;
}

void FFadeLifespan::Start() {
    StartTask(FadeOut());
}

engine::Task FFadeLifespan::FadeOut() {
    mState = FadeState::Delay;
    // No wait asked for costs no frame.
    if (FadeDelay > 0.0f) co_await engine::WaitSeconds{FadeDelay};
    mState = FadeState::Fade;
    BeginFade();
    // A FadeTime of 0 skips the loop altogether, which also keeps FadeStep from dividing by zero;
    // the closing calls below then do the whole fade at once.
    while (mFadeLeft > math::FMath::Epsilon) {
        FadeStep();
        co_await engine::NextFrame();
    }
    mState = FadeState::Done;
    FGameObjectExtensions::SetAlphaRecursive(Go(), 0.0f, cParticlesToo, cProjectorsAtTheEnd);
    if (ScaleOut) Go().SetLocalScale(engine::Vector3(cSmallestScale));
    FGameObjectExtensions::FadeLightRecursive(Go(), 0.0f);
    if (Linger > 0.0f) co_await engine::WaitSeconds{Linger};
    Finish();
}

void FFadeLifespan::BeginFade() {
    // A copy: the action may change the component's fields.
    if (auto prefade = PrefadeAction) prefade();
    FShaderReplacementExtensions::SetAlphaShaderRecursive(Go());
    // The cap is the time the object has left from here, so no particle needs longer than that to
    // die out.
    FGameObjectExtensions::StopParticleSystemsAndTrailsRecursive(Go(), FadeTime + Linger);
    FGameObjectExtensions::StopLightAnimationsRecursive(Go());
    mFadeLeft = FadeTime;
}

void FFadeLifespan::FadeStep() {
    const float previous = mFadeLeft;
    mFadeLeft = std::max(mFadeLeft - engine::Time::DeltaTime(), 0.0f);
    // The share of the last step's remainder that is still left. With a FadeTime of 0.5 and frames
    // of 0.1 s it is 0.8, then 0.75; multiplied together they give 0.6, which is 0.3 / 0.5. Alpha
    // is set outright from FadeTime, while the scale is multiplied by this share and so needs no
    // stored starting value.
    const float ratio = mFadeLeft / previous;
    FGameObjectExtensions::SetAlphaRecursive(Go(), mFadeLeft / FadeTime, cParticlesToo, cProjectorsWhileFading);
    FGameObjectExtensions::FadeLightRecursive(Go(), ratio);
    // The last step has a ratio of 0, and the added term then leaves cSmallestScale rather than a
    // scale of zero.
    if (ScaleOut) Go().SetLocalScale(Go().LocalScale() * ratio + engine::Vector3(cSmallestScale));
}

void FFadeLifespan::Finish() {
    // The local copy keeps the callable alive even if the callback clears or replaces
    // CompletionAction while it runs.
    if (auto completion = CompletionAction) {
        completion(Go());
        Destroy();
        return;
    }
    Go().Destroy();
}

}  // namespace game
