/*
 * Plays clips by keeping one state per clip name, with its time, weight and fade, and writing the
 * blended curve values into the object tree. Play, CrossFade and Stop only change the states;
 * nothing moves until Step or Sample runs. Step first advances times and fades, then samples, and
 * last stops the clips that have finished, an order that lets the final pose be shown. Stopping a
 * clip writes nothing to the tree, so the objects keep the last values applied.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/JsonValues.h"

namespace engine {
namespace {

// Weights at or below this take no part in a blend.
constexpr float cNoWeight = 1e-6f;

// Vector axes and colour channels share these indexes; -1 marks a letter that is neither.
int AxisIndex(char axis) {
    switch (axis) {
        case 'x':
        case 'r': return 0;
        case 'y':
        case 'g': return 1;
        case 'z':
        case 'b': return 2;
        case 'a': return 3;
        default: return -1;
    }
}

void ApplyVectorAxis(GameObject& target, std::string_view property, float value) {
    constexpr std::string_view cPosition = "m_LocalPosition.";
    constexpr std::string_view cScale = "m_LocalScale.";
    const bool isPosition = property.starts_with(cPosition) && property.size() == cPosition.size() + 1;
    const bool isScale = property.starts_with(cScale) && property.size() == cScale.size() + 1;
    if (!isPosition && !isScale) return;
    const int axis = AxisIndex(property.back());
    // The letter 'a' gives 3, which is a colour channel but no axis of a vector.
    if (axis < 0 || axis > 2) return;
    // Each curve drives one axis, so the whole vector is read and the other two axes are written
    // back unchanged.
    Vector3 vector = isPosition ? target.LocalPosition() : target.LocalScale();
    vector[axis] = value;
    if (isPosition)
        target.SetLocalPosition(vector);
    else
        target.SetLocalScale(vector);
}

// Expects the "material." prefix, which ApplyProperty has checked.
void ApplyMaterial(GameObject& target, std::string_view property, float value) {
    constexpr std::string_view cMaterial = "material.";
    auto* renderer = target.GetComponent<Renderer>();
    if (!renderer || !renderer->GetMaterial()) return;
    std::string_view name = property.substr(cMaterial.size());
    Material* material = renderer->InstanceMaterial();
    const std::size_t dot = name.rfind('.');
    // A channel is a single known letter after the last dot: "_Tint.g" has its dot at 5 and size
    // 7, so it sets green of "_Tint". Any other name is taken whole as a float.
    const bool channel = dot != std::string_view::npos && dot + 2 == name.size() && AxisIndex(name.back()) >= 0;
    if (!channel) {
        material->SetFloat(name, value);
        return;
    }
    const std::string_view colorName = name.substr(0, dot);
    Color color = material->GetColor(colorName);
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    *channels[AxisIndex(name.back())] = value;
    material->SetColor(colorName, color);
}

void ApplyProperty(GameObject& target, std::string_view property, float value) {
    if (property.starts_with("material."))
        ApplyMaterial(target, property, value);
    else
        ApplyVectorAxis(target, property, value);
}

/// The time at which a state's clip is read.
float ClipTime(const AnimationState& state) {
    const float length = state.Length();
    // An empty clip is read at 0, which also keeps the length from being a zero divisor in fmod.
    if (length <= 0.0f) return 0.0f;
    if (state.Clip()->Loops()) {
        // With length 2, time 5 reads at 1. fmod keeps the sign, so time -0.5 stays -0.5 and is
        // lifted to 1.5, which lets a loop run backwards.
        const float wrapped = std::fmod(state.Time(), length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(state.Time(), 0.0f, length);
}

// A clip played backwards ends at 0 instead of at its length. A looping clip of zero length can
// finish like any other.
bool Finished(const AnimationState& state) {
    if (state.Clip()->Loops() && state.Length() > 0.0f) return false;
    return state.Speed() >= 0.0f ? state.Time() >= state.Length() : state.Time() <= 0.0f;
}

Ref<AnimationClip> ClipOf(const nlohmann::ordered_json& json) {
    const ComponentFields fields(json, nullptr);
    auto clip = AnimationClip::Create(fields.String("name"), fields.Float("length", 0.0f), fields.Bool("loop", false));
    if (fields.Has("curves")) {
        for (const auto& curve : json.at("curves")) {
            const ComponentFields curveFields(curve, nullptr);
            clip->AddCurve(curveFields.String("path"), curveFields.String("property"),
                           curveFields.Has("keys") ? json_values::ReadCurve(curve.at("keys"), "Animation curve keys")
                                                   : AnimationCurve());
        }
    }
    return clip;
}

}  // namespace

// Not wrapped for loops: time 5 in a clip of length 2 gives 2.5.
float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? mTime / length : 0.0f;
}

void Animation::AddClip(AnimationClip* clip) {
    if (!clip) return;
    auto state = Make<AnimationState>(clip->Name(), clip);
    auto same = std::find_if(mStates.begin(), mStates.end(), [&](const auto& s) { return s->Name() == clip->Name(); });
    // The replacement is a new state, so the time, weight and fade of the old one are lost.
    if (same != mStates.end())
        *same = state;
    else
        mStates.push_back(state);
    if (!mDefaultClip) mDefaultClip = clip;
}

void Animation::SetDefaultClip(AnimationClip* clip) {
    mDefaultClip = clip;
    // A state already listed under that name stays as it is, even if it belongs to another clip. A
    // null clip clears the default, and the next clip added takes its place.
    if (clip && !State(clip->Name())) AddClip(clip);
}

AnimationState* Animation::State(std::string_view name) const {
    for (const auto& state : mStates)
        if (state->Name() == name) return state.Get();
    return nullptr;
}

bool Animation::Play() {
    return mDefaultClip && Play(mDefaultClip->Name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = State(name);
    if (!chosen) return false;
    // The others are rewound, but the chosen state keeps its time; call Stop first to play it from
    // the beginning.
    for (const auto& state : mStates) {
        if (state.Get() == chosen) continue;
        state->mEnabled = false;
        state->mWeight = 0.0f;
        state->mFadeRate = 0.0f;
        state->mTime = 0.0f;
    }
    chosen->mEnabled = true;
    chosen->mWeight = 1.0f;
    // Ends a fade still under way, which would otherwise go on changing the weight.
    chosen->mFadeRate = 0.0f;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeSeconds) {
    AnimationState* chosen = State(name);
    if (!chosen) return;
    if (fadeSeconds <= 0.0f) {
        Play(name);
        return;
    }
    // Weight per second: a fade of 0.5 s gives 2, so a full weight is gone in 0.5 s and one
    // already at 0.4 in 0.2 s.
    const float rate = 1.0f / fadeSeconds;
    for (const auto& state : mStates) {
        if (state.Get() == chosen || !state->mEnabled) continue;
        state->mFadeTarget = 0.0f;
        state->mFadeRate = rate;
    }
    // A clip still fading out keeps its present weight and turns round from there, without a jump.
    if (!chosen->mEnabled) chosen->mWeight = 0.0f;
    chosen->mEnabled = true;
    chosen->mFadeTarget = 1.0f;
    chosen->mFadeRate = rate;
}

void Animation::Stop() {
    for (const auto& state : mStates) Stop(state->Name());
}

void Animation::Stop(std::string_view name) {
    AnimationState* state = State(name);
    if (!state) return;
    state->mEnabled = false;
    state->mTime = 0.0f;
    state->mWeight = 0.0f;
    state->mFadeRate = 0.0f;
}

bool Animation::IsPlaying() const {
    return std::any_of(mStates.begin(), mStates.end(), [](const auto& state) { return state->Enabled(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = State(name);
    return state && state->Enabled();
}

void Animation::Sample() {
    if (!Owner()) return;
    // Each property takes the weighted mean of the states that drive it.
    std::map<std::pair<GameObject*, std::string>, std::pair<float, float>> blended;
    for (const auto& state : mStates) {
        // Skipping tiny weights also keeps the divisor below above zero.
        if (!state->Enabled() || state->Weight() <= cNoWeight) continue;
        const float time = ClipTime(*state);
        for (const auto& binding : state->Clip()->Bindings()) {
            GameObject* target = binding.path.empty() ? &Go() : Go().Find(binding.path);
            if (!target) continue;
            auto& [sum, weights] = blended[{target, binding.property}];
            sum += binding.curve.Evaluate(time) * state->Weight();
            weights += state->Weight();
        }
    }
    // Values 4 and 8 at weights 0.75 and 0.25 give 5. Because of the division, a lone clip at
    // weight 0.3 still applies its full value.
    for (const auto& [key, value] : blended) ApplyProperty(*key.first, key.second, value.first / value.second);
}

void Animation::Advance(AnimationState& state, float seconds) {
    if (!state.mEnabled) return;
    state.mTime += seconds * state.mSpeed;
    if (state.mFadeRate <= 0.0f) return;
    // The fade runs on the seconds passed in, whatever the clip's own speed, so a slow or reversed
    // clip fades just as fast.
    const float step = state.mFadeRate * seconds;
    if (state.mWeight < state.mFadeTarget)
        state.mWeight = std::min(state.mWeight + step, state.mFadeTarget);
    else
        state.mWeight = std::max(state.mWeight - step, state.mFadeTarget);
    // The min and max above land exactly on the target, so this comparison is reliable.
    if (state.mWeight != state.mFadeTarget) return;
    state.mFadeRate = 0.0f;
    // A clip that has faded out is disabled and rewound here, before Step samples, so it has no
    // part in that blend.
    if (state.mFadeTarget <= cNoWeight) Stop(state.Name());
}

void Animation::Step(float seconds) {
    // A copy: an applied clip may not change the list, but a stop inside Advance must not shift it either.
    const auto states = mStates;
    for (const auto& state : states) Advance(*state, seconds);
    // Must come before the stops below: a time past the end is clamped to the length, so the last
    // pose is applied even when a long step overshoots it.
    Sample();
    // A clip that does not loop stops once it has shown its last moment.
    for (const auto& state : states)
        if (state->Enabled() && Finished(*state)) Stop(state->Name());
}

void Animation::Start() {
    if (PlayAutomatically) Play();
}

void Animation::Update() {
    // With nothing enabled the tree is left alone, and other code can move the objects.
    if (IsPlaying()) Step(Time::DeltaTime());
}

void Animation::RegisterFactory() {
    // {"clips": [{"name", "length", "loop", "curves": [{"path", "property", "keys": [[t, v, in, out], ...]}]}],
    //  "clip": the default clip's name, "playAutomatically": bool}
    ComponentFactories::Add("Animation", [](const ComponentFields& fields) -> Ref<Component> {
        auto animation = Make<Animation>();
        if (fields.Has("clips"))
            for (const auto& clip : fields.Json().at("clips")) animation->AddClip(ClipOf(clip).Get());
        if (fields.Has("clip")) {
            const std::string name = fields.String("clip");
            AnimationState* state = animation->State(name);
            // The name must match a clip added above. Without a "clip" field the first clip added
            // stays the default.
            if (!state) throw std::runtime_error("Animation: the default clip " + name + " is not among its clips");
            animation->SetDefaultClip(state->Clip());
        }
        animation->PlayAutomatically = fields.Bool("playAutomatically", true);
        return animation;
    });
}

}  // namespace engine
