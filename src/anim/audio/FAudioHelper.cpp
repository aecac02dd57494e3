/*
 * Runs one pooled audio source through a play: the two play calls place the player and share
 * Start, which sets up the source and may schedule the release. While the source plays, Update
 * follows the tracked object and, for a positional sound, works out volume and pan from where its
 * places show on screen. Fades and the timed release are coroutines that share mTask, so a fade
 * replaces a pending release. Release goes through the manager, which calls back OnReleaseObject
 * to clear the player before it rests in the pool.
 */
#include "anim/audio/FAudioHelper.h"

#include <algorithm>
#include <cmath>

#include "anim/audio/ExistSoundEntry.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "core/FAssert.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "math/FMath.h"
#include "ui2d/FUtil.h"

namespace game {

void FAudioHelper::RegisterFactory() {
    engine::ComponentFactories::Add<FAudioHelper>("FAudioHelper");
}

void FAudioHelper::PlayAtPoint(engine::AudioClip* clip, engine::Vector3 position, float volume, float pitch,
                               bool looping, bool selfDestruct, bool inWorld, float minAttenuateDistance,
                               float maxAttenuateDistance) {
    Go().SetPosition(position);
    Start(clip, volume, pitch, looping, selfDestruct, inWorld, minAttenuateDistance, maxAttenuateDistance);
}

void FAudioHelper::PlayAtGameObject(engine::AudioClip* clip, engine::GameObject* parent, float volume, float pitch,
                                    bool looping, bool selfDestruct, bool inWorld, float minAttenuateDistance,
                                    float maxAttenuateDistance) {
    mTrackGameObject = engine::Weak<engine::GameObject>(parent);
    Start(clip, volume, pitch, looping, selfDestruct, inWorld, minAttenuateDistance, maxAttenuateDistance);
}

void FAudioHelper::Start(engine::AudioClip* clip, float volume, float pitch, bool looping, bool selfDestruct,
                         bool inWorld, float minAttenuateDistance, float maxAttenuateDistance) {
    auto* source = Source();
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetLoop(looping);
    source->SetPanStereo(0.0f);
    mInWorld = inWorld;
    mStartFadePct = minAttenuateDistance;
    mEndFadePct = maxAttenuateDistance;
    if (volume > cSilentVolume) source->Play();
    // The release waits on the frame clock whatever the pitch, so a looping one-shot is cut after one length.
    if (selfDestruct && clip) mTask = StartTask(ReleaseAfter(clip->Length() + cReleaseMargin));
}

void FAudioHelper::Update() {
    auto* source = Source();
    // A stopped source is neither moved nor panned, so a player waiting out a fade-in delay
    // catches up with its object once the clip starts.
    if (!source || !source->IsPlaying()) return;
    if (auto* tracked = mTrackGameObject.Get()) Go().SetPosition(tracked->Position());
    ComputeFadePan();
}

void FAudioHelper::ComputeFadePan() {
    // The empty check also guards the divisions below: with at least one place the sum of weights
    // is above zero.
    if (!mInWorld || !mPositionalExist || mPositionalExist->Positions.empty()) return;
    float weights = 0.0f;
    float fades = 0.0f;
    float pans = 0.0f;
    for (const engine::Vector3& position : mPositionalExist->Positions) {
        float fade = 1.0f;
        float pan = 0.0f;
        float distance = 0.0f;
        ComputeScreenSpaceFadePan(position, fade, pan, distance);
        // Places at distances 0.5 and 1 weigh 2 and 1; with fades of 1 and 0.4 the volume factor
        // comes to (2 + 0.4) / 3 = 0.8.
        const float weight = 1.0f / std::max(distance, cMinScreenDistance);
        weights += weight;
        fades += weight * fade;
        pans += weight * pan;
    }
    // Setting the entry's volume hands it on to this player at once.
    mPositionalExist->SetVolume(fades / weights);
    if (auto* source = Source()) source->SetPanStereo(pans / weights);
}

void FAudioHelper::ComputeScreenSpaceFadePan(engine::Vector3 pos, float& fade, float& pan, float& distSS) const {
    fade = 1.0f;
    pan = 0.0f;
    distSS = 0.0f;
    const FAppWorld* world = FApp::World.Get();
    if (!world) return;
    const engine::Vector3 v = ui2d::FUtil::WorldToCenteredViewportPoint(world->Camera(), pos);
    distSS = std::sqrt(v.x * v.x + v.y * v.y);
    // The fade goes by the larger axis, so its edge is a rectangle like the view itself, while
    // distSS measures a round distance. With fade distances 1 and 1.5, a point at m = 1.25 gets a
    // fade of 0.5.
    const float m = std::max(std::abs(v.x), std::abs(v.y));
    // Equal fade distances make a hard edge rather than a division by nothing.
    const float span = mEndFadePct - mStartFadePct;
    fade = span > 0.0f ? std::clamp((mEndFadePct - m) / span, 0.0f, 1.0f) : (m <= mEndFadePct ? 1.0f : 0.0f);
    pan = cEdgePan * v.x;
}

void FAudioHelper::StopTasks() {
    mTask.Stop();
    mTask = {};
}

void FAudioHelper::FadeIn(float fadeTime, float targetVolume, float startDelayTime) {
    StopTasks();
    if (startDelayTime > 0.0f) Source()->Stop();
    mTask = StartTask(FadeInSteps(fadeTime, targetVolume, startDelayTime));
}

void FAudioHelper::FadeOut(float fadeTime, bool releaseWhenDone) {
    StopTasks();
    mTask = StartTask(FadeOutSteps(fadeTime, releaseWhenDone));
}

// Stopping the tasks also drops a pending timed release, so a self-destructing player no longer
// goes back by itself after this call.
void FAudioHelper::SetVolume(float volume) {
    StopTasks();
    auto* source = Source();
    // Start leaves the source stopped when its volume is at or below cSilentVolume, so a sound
    // that began silent gets going here.
    if (!source->IsPlaying()) source->Play();
    source->SetVolume(volume);
}

engine::Task FAudioHelper::ReleaseAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Release();
}

engine::Task FAudioHelper::FadeInSteps(float fadeTime, float targetVolume, float startDelayTime) {
    for (float delay = startDelayTime; delay > 0.0f; delay -= engine::Time::DeltaTime()) co_await engine::NextFrame();
    auto* source = Source();
    // Stopping first makes the clip begin from the top even when it was still running.
    source->Stop();
    source->Play();
    const bool fades = fadeTime > 0.0f;
    // The remaining share runs from 1 down towards 0, so the first step is silent and halfway
    // through the volume is half the target. The loop condition keeps a zero fadeTime away from
    // the division.
    for (float remaining = fadeTime; remaining > 0.0f; remaining -= engine::Time::DeltaTime()) {
        source->SetVolume((1.0f - math::FMath::smoothstep(remaining / fadeTime)) * targetVolume);
        co_await engine::NextFrame();
    }
    // The steps stop short of the target, and one slow frame can end the fade on its first, silent step: the
    // fade always lands on the target itself.
    if (fades) source->SetVolume(targetVolume);
}

engine::Task FAudioHelper::FadeOutSteps(float fadeTime, bool releaseWhenDone) {
    auto* source = Source();
    // The fade leaves from the current volume, so one that cuts into an unfinished fade-in goes
    // down from the level reached, without a jump.
    const float start = source->Volume();
    for (float remaining = fadeTime; remaining > 0.0f; remaining -= engine::Time::DeltaTime()) {
        source->SetVolume(math::FMath::smoothstep(remaining / fadeTime) * start);
        co_await engine::NextFrame();
    }
    source->Stop();
    if (releaseWhenDone) Release();
}

void FAudioHelper::Release() {
    if (mManager) mManager->ReleaseHelper(this);
}

void FAudioHelper::OnDestroy() {
    // The manager's destructor clears this pointer first, so players that go with it neither
    // report nor call back.
    if (!mManager) return;
    if (!mAppShuttingDown) core::FAssert::Fail("AudioHelper is being destroyed before app shutdown!");
    mManager->ForgetHelper(this);
    mManager = nullptr;
}

// The in-world flag and the fade distances are left as they are, because Start overwrites them on
// each play.
void FAudioHelper::OnReleaseObject() {
    auto* source = Source();
    source->Stop();
    // GetAudioHelper takes a clip still set on a resting player as a sign that it is in use, and
    // logs an error.
    source->SetClip(nullptr);
    source->SetPitch(1.0f);
    source->SetVolume(1.0f);
    source->SetLoop(false);
    mTrackGameObject = engine::Weak<engine::GameObject>();
    mPositionalExist = nullptr;
    StopTasks();
}

}  // namespace game
