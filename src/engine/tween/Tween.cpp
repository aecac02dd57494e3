/*
 * Moves a target's properties through a list of tracks, one for each property added. AddTrack
 * checks a property and stores what the caller asked for; the real start and end values are worked
 * out only in OnStart, which the base class calls once before the first render. From then on
 * RenderCycle writes eased values between them and RenderEnd writes the stored end or start
 * itself. The target is held weakly, so each use has to allow for its having gone.
 */
#include "engine/tween/Tween.h"

#include <typeinfo>

#include "engine/Log.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// Two path points closer than this count as one, so that a path given from the start point does not stop there.
constexpr float cSamePointDistance = 1e-5f;

bool IsPathKind(TweenValueKind kind) {
    return kind == TweenValueKind::Vector2 || kind == TweenValueKind::Vector3;
}

}  // namespace

// A duration that is not above zero becomes 0, which RenderPosition finishes on its first render.
// mHadTarget lets LostTarget tell a target that has gone from one that was never given.
Tween::Tween(Object* target, float duration, EaseFunction ease)
    : mTarget(target), mHadTarget(target != nullptr), mDuration(duration > 0.0f ? duration : 0.0f), mEase(ease) {}

Tween* Tween::SetEase(Ease ease) {
    mEase = EaseFunctionOf(ease);
    return this;
}

Tween* Tween::SetEase(EaseFunction ease) {
    mEase = ease ? ease : EaseFunctionOf(Ease::Linear);
    return this;
}

bool Tween::MovesProperty(std::string_view property) const {
    for (const auto& track : mTracks)
        if (track.property->name == property) return true;
    return false;
}

// The null test matters once the target has gone: mTarget then yields null too, and would match a
// null argument.
bool Tween::Targets(const Object* object) const {
    return object && mTarget.Get() == object;
}

void Tween::AddTrack(std::string_view property, Mode mode, TweenValue value, std::vector<Vector3> points) {
    Object* target = mTarget.Get();
    if (!target) {
        Log::Error("Tween of \"{}\" has no target", property);
        Kill();
        return;
    }
    const TweenProperty* found = TweenProperties::Find(target, property);
    if (!found) {
        Log::Error("Tween: {} has no tweenable property \"{}\"", typeid(*target).name(), property);
        Kill();
        return;
    }
    // A float given for an int property is fine; any other mismatch is a caller's mistake.
    const bool kindFits = value.kind == found->kind ||
                          (value.kind == TweenValueKind::Float && found->kind == TweenValueKind::Int) ||
                          (mode == Mode::Path && IsPathKind(found->kind));
    // A path's value is its last point as a Vector3, so a Vector2 property gets through by the
    // path clause alone.
    if (!kindFits) {
        Log::Error("Tween: property \"{}\" takes another kind of value", property);
        Kill();
        return;
    }
    // From here on the value carries the property's kind, so a float given for an int property is
    // handled as an int value.
    value.kind = found->kind;
    Track track;
    track.property = found;
    track.mode = mode;
    track.given = value;
    track.points = std::move(points);
    mTracks.push_back(std::move(track));
}

void Tween::SetStart(TweenValue start) {
    if (mTracks.empty()) return;
    Track& track = mTracks.back();
    start.kind = track.property->kind;
    track.from = start;
}

// A tween is already marked as started when it takes over its properties, so it meets itself in
// the engine's list; without the first test it would drop all its own tracks. An older tween of
// "a" and "b" that yields "b" goes on moving "a", and is killed only when no track is left.
void Tween::YieldPropertiesTo(const Tween& newer) {
    if (&newer == this || !IsActive() || mTarget.Get() != newer.mTarget.Get()) return;
    std::erase_if(mTracks, [&](const Track& track) { return newer.MovesProperty(track.property->name); });
    if (mTracks.empty()) Kill();
}

void Tween::PrepareTrack(Track& track, const TweenValue& current) {
    track.start = track.from ? *track.from : current;
    switch (track.mode) {
        case Mode::To: track.end = track.given; break;
        // A start of 3 and a change of 2 end at 5. The sum is taken at the start, so it includes
        // any movement during the delay.
        case Mode::By: track.end = TweenValue::Sum(track.start, track.given); break;
        case Mode::Path: {
            std::vector<Vector3> points;
            points.reserve(track.points.size() + 1);
            const Vector3 start(track.start.v[0], track.start.v[1], track.start.v[2]);
            points.push_back(start);
            for (const Vector3& point : track.points) {
                // Applies only until a second point is stored, so a later return to the start
                // point is kept.
                if (points.size() == 1 && glm::length(point - start) < cSamePointDistance) continue;
                points.push_back(point);
            }
            // If every given point was skipped, this is the start itself, and the one-point path
            // stays there.
            const Vector3 last = points.back();
            track.end = TweenValue{track.start.kind, {last.x, last.y, last.z, 0.0f}};
            track.path = std::make_shared<SplinePath>(std::move(points));
            break;
        }
    }
}

void Tween::OnStart(bool topLevel) {
    Object* target = mTarget.Get();
    if (!target) {
        Kill();
        return;
    }
    if (topLevel) TweenEngine::TakeOverProperties(*this);
    for (auto& track : mTracks) {
        // A property without a getter counts as zero here, so By then ends on the change itself
        // unless From gave a start.
        const TweenValue current =
            track.property->get ? track.property->get(target) : TweenValue::Zero(track.property->kind);
        PrepareTrack(track, current);
    }
}

TweenValue Tween::ValueAt(const Track& track, float fraction) {
    if (track.mode != Mode::Path) return TweenValue::Lerp(track.start, track.end, fraction);
    // At holds the path at its first or last point for fractions outside 0 to 1.
    const Vector3 point = track.path->At(fraction);
    return TweenValue{track.start.kind, {point.x, point.y, point.z, 0.0f}};
}

void Tween::Write(const TweenProperty& property, const TweenValue& value) {
    // The target is looked up for each write, since a setter may free it before the next track's
    // turn.
    if (Object* target = mTarget.Get()) property.set(target, value);
}

// By index, and each value worked out before it is written: a setter may hand properties to another tween.
void Tween::RenderCycle(double t, bool /*forward*/) {
    const float fraction = EasedFraction(mEase, static_cast<float>(t), mDuration);
    for (std::size_t i = 0; i < mTracks.size(); ++i) {
        const TweenProperty& property = *mTracks[i].property;
        Write(property, ValueAt(mTracks[i], fraction));
    }
}

void Tween::RenderEnd(bool atStart) {
    for (std::size_t i = 0; i < mTracks.size(); ++i) {
        const TweenProperty& property = *mTracks[i].property;
        Write(property, atStart ? mTracks[i].start : mTracks[i].end);
    }
}

}  // namespace engine
