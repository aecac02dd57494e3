#include "anim/audio/FAudioHelper.h"

#include "anim/audio/FSoundManager.h"
#include "core/FAssert.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "math/FMath.h"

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
    if (!source || !source->IsPlaying()) return;
    if (auto* tracked = mTrackGameObject.Get()) Go().SetPosition(tracked->Position());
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

void FAudioHelper::SetVolume(float volume) {
    StopTasks();
    auto* source = Source();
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
    source->Stop();
    source->Play();
    // The last step lands just under the target; nothing sets it exactly.
    for (float remaining = fadeTime; remaining > 0.0f; remaining -= engine::Time::DeltaTime()) {
        source->SetVolume((1.0f - math::FMath::smoothstep(remaining / fadeTime)) * targetVolume);
        co_await engine::NextFrame();
    }
}

engine::Task FAudioHelper::FadeOutSteps(float fadeTime, bool releaseWhenDone) {
    auto* source = Source();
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
    if (!mManager) return;
    if (!mAppShuttingDown) core::FAssert::Fail("AudioHelper is being destroyed before app shutdown!");
    mManager->ForgetHelper(this);
    mManager = nullptr;
}

void FAudioHelper::OnReleaseObject() {
    auto* source = Source();
    source->Stop();
    source->SetClip(nullptr);
    source->SetPitch(1.0f);
    source->SetVolume(1.0f);
    source->SetLoop(false);
    mTrackGameObject = engine::Weak<engine::GameObject>();
    mPositionalExist = nullptr;
    StopTasks();
}

}  // namespace game
