#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::vector<Ref<TweenBase>>& Playing() {
    static std::vector<Ref<TweenBase>> playing;
    return playing;
}

}  // namespace

Tween* TweenEngine::Create(Object* target, std::string_view property, Tween::Mode mode, TweenValue value,
                           std::vector<Vector3> points, float duration) {
    Ref<Tween> tween = Make<Tween>(target, duration, EaseFunctionOf(sDefaultEase));
    tween->AddTrack(property, mode, value, std::move(points));
    Tween* raw = tween.Get();
    // A tween that could not be set up is handed back killed, so that the caller's chained settings are harmless.
    if (raw->IsActive()) Play(std::move(tween));
    return raw;
}

Tween* TweenEngine::Path(Object* target, std::string_view property, std::vector<Vector3> points, float duration) {
    if (points.empty()) {
        Log::Error("Tween: a path of \"{}\" needs at least one point", property);
        Tween* tween = Create(target, property, Tween::Mode::To, TweenValue::Of(Vector3(0.0f)), {}, duration);
        tween->Kill();
        return tween;
    }
    const TweenValue last = TweenValue::Of(points.back());
    return Create(target, property, Tween::Mode::Path, last, std::move(points), duration);
}

Sequence* TweenEngine::NewSequence() {
    Ref<Sequence> sequence = Make<Sequence>();
    Sequence* raw = sequence.Get();
    Play(std::move(sequence));
    return raw;
}

void TweenEngine::Play(Ref<TweenBase> tween) {
    Playing().push_back(std::move(tween));
}

bool TweenEngine::Adopt(TweenBase* tween) {
    if (tween->mInSequence || tween->mStarted || !tween->IsActive()) {
        Log::Error("Sequence: only a tween that has not started and is in no other sequence can be placed");
        return false;
    }
    auto& playing = Playing();
    const auto found = std::find_if(playing.begin(), playing.end(),
                                    [tween](const Ref<TweenBase>& entry) { return entry.Get() == tween; });
    if (found == playing.end()) return false;
    tween->mInSequence = true;
    // Left in the list while a step runs over it, since it is skipped from now on; dropped otherwise.
    if (sStepping == 0) playing.erase(found);
    return true;
}

void TweenEngine::TakeOverProperties(const Tween& newer) {
    for (const auto& entry : Playing()) {
        if (entry->mInSequence || !entry->mStarted) continue;
        if (auto* older = dynamic_cast<Tween*>(entry.Get())) older->YieldPropertiesTo(newer);
    }
}

int TweenEngine::KillTweensOf(const Object* target) {
    if (!target) return 0;
    int killed = 0;
    for (const auto& entry : Playing()) {
        if (entry->mInSequence || !entry->IsActive() || !entry->Targets(target)) continue;
        entry->Kill();
        ++killed;
    }
    DropFinished();
    return killed;
}

bool TweenEngine::IsTweening(const Object* target) {
    const auto& playing = Playing();
    return std::any_of(playing.begin(), playing.end(), [target](const Ref<TweenBase>& entry) {
        return !entry->mInSequence && entry->IsActive() && entry->Targets(target);
    });
}

void TweenEngine::StepFrame() {
    Step(TweenUpdate::Frame, Time::DeltaTime());
    Step(TweenUpdate::RealTime, Time::RealDeltaTime());
}

void TweenEngine::StepManual(float seconds) {
    if (seconds > 0.0f) Step(TweenUpdate::Manual, seconds);
}

void TweenEngine::Step(TweenUpdate update, double seconds) {
    if (Playing().empty()) return;
    // A copy, since completion callbacks make and kill tweens; those made now first move on the next step.
    const std::vector<Ref<TweenBase>> snapshot = Playing();
    ++sStepping;
    for (const auto& tween : snapshot) {
        if (tween->mInSequence || tween->Update() != update) continue;
        // A property's setter is the caller's code: one that throws ends its tween, not the frame.
        try {
            tween->Advance(seconds);
        } catch (const std::exception& error) {
            Log::Exception(error.what());
            tween->Kill();
        } catch (...) {
            Log::Exception("unknown exception while a tween moved its property");
            tween->Kill();
        }
    }
    --sStepping;
    DropFinished();
}

void TweenEngine::DropFinished() {
    if (sStepping > 0) return;
    std::erase_if(Playing(), [](const Ref<TweenBase>& entry) { return entry->mInSequence || !entry->IsActive(); });
}

std::size_t TweenEngine::ActiveCount() {
    const auto& playing = Playing();
    return static_cast<std::size_t>(std::count_if(playing.begin(), playing.end(), [](const Ref<TweenBase>& entry) {
        return !entry->mInSequence && entry->IsActive();
    }));
}

void TweenEngine::Clear() {
    // Moved out first: freeing a tween may run code that asks the engine about tweens.
    std::vector<Ref<TweenBase>> dropped;
    dropped.swap(Playing());
    for (const auto& tween : dropped) tween->Kill();
    sDefaultEase = Ease::Linear;
}

}  // namespace engine
