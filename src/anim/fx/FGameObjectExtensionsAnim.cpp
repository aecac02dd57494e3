/*
 * Starts, times and queries named clips on an object tree through its Animation components.
 * Lookups by name go through FirstAnimation, which searches the object and those below it, while
 * the setters walk the tree and treat each object's own component. Playing and length queries
 * answer in seconds at the requested speed and give 0 when the object, component or state is
 * missing, so callers can use the result as a waiting time. The weighted queries share one search
 * for the heaviest enabled state.
 */
#include "anim/fx/FGameObjectExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/render/ParticleEmitter.h"
#include "math/FMath.h"

namespace game {

namespace {

// A cross-fade lasts this share of the clip at its speed, and no longer than the cap.
constexpr float cCrossFadeShare = 0.5f;
// Half the clip's playing time is used until this cap takes over. A 0.6 s clip at speed 2 fades
// for 0.6 * 0.5 / 2 = 0.15 s, while a 1 s clip at speed 1 would give 0.5 s and is held to 0.2 s.
constexpr float cCrossFadeMaxSeconds = 0.2f;

engine::Animation* FirstAnimation(engine::GameObject* gameObj) {
    return gameObj ? gameObj->GetComponentInChildren<engine::Animation>() : nullptr;
}

engine::AnimationState* NamedState(engine::GameObject* gameObj, std::string_view animName) {
    if (!gameObj || animName.empty()) return nullptr;
    engine::Animation* animation = FirstAnimation(gameObj);
    return animation ? animation->State(animName) : nullptr;
}

// A null object makes this a no-op, which is why the setters built on it need no null check of
// their own.
void ForEachObject(engine::GameObject* gameObj, const std::function<void(engine::GameObject&)>& function) {
    if (gameObj) FGameObjectExtensions::ApplyFunctionRecursive(*gameObj, function);
}

}  // namespace

float FGameObjectExtensions::PlayAnim(engine::GameObject* gameObj, std::string_view animName, float speed,
                                      bool crossfade, float startAnimTimeNormalized) {
    if (!gameObj || animName.empty()) return 0.0f;
    engine::Animation* animation = FirstAnimation(gameObj);
    if (!animation) return 0.0f;
    engine::AnimationState* state = animation->State(animName);
    if (!state) return 0.0f;
    // A state that is still enabled keeps its old position, so it is rewound before it plays
    // again. The rewind has to come before the next line, or it would wipe out the requested
    // start. A negative start means none was requested.
    if (state->Enabled()) state->SetTime(0.0f);
    if (startAnimTimeNormalized >= 0.0f) state->SetNormalizedTime(startAnimTimeNormalized);
    const float length = state->Length();
    // Fading needs something to fade from. When nothing is playing, the clip is made the default
    // and started at once, even if a cross-fade was asked for.
    if (crossfade && animation->IsPlaying()) {
        animation->CrossFade(animName, std::min(length * cCrossFadeShare / speed, cCrossFadeMaxSeconds));
    } else {
        animation->SetDefaultClip(state->Clip());
        animation->Play();
    }
    // The speed is written only when it differs by more than Epsilon. The returned duration uses
    // the requested speed, so a 2 s state at speed 0.5 reports 4 s.
    if (std::fabs(state->Speed() - speed) > math::FMath::Epsilon) state->SetSpeed(speed);
    return length / speed;
}

float FGameObjectExtensions::PlayAnimRecursive(engine::GameObject* gameObj, std::string_view animName, float speed,
                                               bool crossfade, float startAnimTimeNormalized) {
    if (!gameObj) return 0.0f;
    // Objects that lack the clip contribute 0, so the maximum is the time until the longest clip
    // started in the tree has run once.
    float longest = PlayAnim(gameObj, animName, speed, crossfade, startAnimTimeNormalized);
    for (int i = 0; i < gameObj->ChildCount(); ++i)
        longest = std::max(longest,
                           PlayAnimRecursive(gameObj->Child(i), animName, speed, crossfade, startAnimTimeNormalized));
    return longest;
}

float FGameObjectExtensions::GetAnimLength(engine::GameObject* gameObj, std::string_view animName, float speed) {
    engine::AnimationState* state = NamedState(gameObj, animName);
    return state ? state->Length() / speed : 0.0f;
}

// Unlike GetAnimLength, this measures the clip behind the state and not the state itself.
float FGameObjectExtensions::GetAnimClipLength(engine::GameObject* gameObj, std::string_view animName, float speed) {
    engine::AnimationState* state = NamedState(gameObj, animName);
    return state ? state->Clip()->Length() / speed : 0.0f;
}

// Looks at the object's own Animation and not at its children. A missing component, a missing
// state or a disabled state counts as ended, so a wait on a wrong name finishes at once. With a
// tolerance of 0.25 the clip counts as ended from normalized time 0.75.
bool FGameObjectExtensions::HasAnimEnded(engine::GameObject& obj, std::string_view animName, float endTolerance) {
    auto* animation = obj.GetComponent<engine::Animation>();
    engine::AnimationState* state = animation ? animation->State(animName) : nullptr;
    return !state || !state->Enabled() || state->NormalizedTime() + endTolerance >= 1.0f;
}

// One speed reaches three kinds of component on each object: the states of its Animation, its
// IAnimSpeedReceiver components and its particle simulation.
void FGameObjectExtensions::SetAnimSpeed(engine::GameObject* gameObj, float speed) {
    ForEachObject(gameObj, [speed](engine::GameObject& object) {
        if (auto* animation = object.GetComponent<engine::Animation>())
            for (const auto& state : animation->States()) state->SetSpeed(speed);
        for (auto* receiver : object.GetComponents<IAnimSpeedReceiver>()) receiver->SetAnimSpeed(speed);
        if (auto* particles = object.GetComponent<engine::ParticleEmitter>()) particles->SetSimulationSpeed(speed);
    });
}

// The speed also reaches receivers and particles, but the time is set on animation states alone.
// It is not a normalized time; SetAnimNormalizedTime takes that.
void FGameObjectExtensions::SetAnimTimeAndSpeed(engine::GameObject* gameObj, float time, float speed) {
    SetAnimSpeed(gameObj, speed);
    ForEachObject(gameObj, [time](engine::GameObject& object) {
        if (auto* animation = object.GetComponent<engine::Animation>())
            for (const auto& state : animation->States()) state->SetTime(time);
    });
}

void FGameObjectExtensions::SetAnimNormalizedTime(engine::GameObject* gameObj, std::string_view animName,
                                                  float normalizedAnimTime) {
    if (animName.empty()) return;
    ForEachObject(gameObj, [animName, normalizedAnimTime](engine::GameObject& object) {
        auto* animation = object.GetComponent<engine::Animation>();
        if (engine::AnimationState* state = animation ? animation->State(animName) : nullptr)
            state->SetNormalizedTime(normalizedAnimTime);
    });
}

// Samples the Animation components of this object and leaves those of its children alone.
void FGameObjectExtensions::PrimeAnimation(engine::GameObject& gameObj) {
    for (auto* animation : gameObj.GetComponents<engine::Animation>()) animation->Sample();
}

// Disabled states are passed over whatever their weight. The comparison is strict, so among equal
// weights the first one listed wins. The result is null when no state is enabled.
engine::AnimationState* FGameObjectExtensions::GetHighestWeightedAnimationState(engine::GameObject& gameObject) {
    engine::Animation* animation = FirstAnimation(&gameObject);
    if (!animation) return nullptr;
    engine::AnimationState* heaviest = nullptr;
    for (const auto& state : animation->States())
        if (state->Enabled() && (!heaviest || state->Weight() > heaviest->Weight())) heaviest = state.Get();
    return heaviest;
}

// A result of 0 can mean either that the state is at its start or that no state is enabled.
float FGameObjectExtensions::GetHighestWeightedAnimationTime(engine::GameObject& gameObject) {
    engine::AnimationState* state = GetHighestWeightedAnimationState(gameObject);
    return state ? state->Time() : 0.0f;
}

float FGameObjectExtensions::GetHighestWeightedAnimationTimeNormalized(engine::GameObject& gameObject) {
    engine::AnimationState* state = GetHighestWeightedAnimationState(gameObject);
    return state ? state->NormalizedTime() : 0.0f;
}

}  // namespace game
