/*
 * Turns a scene object's settings and calls into work for voices: one voice is kept for the clip,
 * and each one-shot gets its own. Settings are stored here and pushed to the live voices, so a
 * change is heard in the middle of a sound. The source's pause and the application's combine into
 * one hold. Update has to keep running, since it feeds streamed sounds, moves silent ones on and
 * drops ended one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Voice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"

namespace engine {
namespace {

// NaN reads as the low end, so that no bad number reaches the output.
float Clamped(float value, float low, float high) {
    return value >= low ? std::min(value, high) : low;
}

}  // namespace

AudioSource::AudioSource() : mVoice(std::make_unique<Voice>(cDefaultPriority)) {}

AudioSource::~AudioSource() = default;

void AudioSource::RegisterFactory() {
    ComponentFactories::Add("AudioSource", [](const ComponentFields& fields) -> Ref<Component> {
        auto source = Make<AudioSource>();
        if (fields.Has("clip")) {
            const std::string path = fields.String("clip");
            auto clip = Resources::Load<AudioClip>(path, ResourceKind::AudioClip);
            // A damaged clip has said so already; a missing one is said here.
            if (!clip && !Resources::Exists(path, ResourceKind::AudioClip))
                Log::Error("Audio source: there is no audio clip {}", path);
            source->SetClip(clip);
        }
        source->SetVolume(fields.Float("volume", 1.0f));
        source->SetPitch(fields.Float("pitch", 1.0f));
        source->SetPanStereo(fields.Float("panStereo", 0.0f));
        source->SetLoop(fields.Bool("loop", false));
        source->SetMute(fields.Bool("mute", false));
        source->SetPriority(fields.Int("priority", cDefaultPriority));
        return source;
    });
}

void AudioSource::SetClip(AudioClip* clip) {
    // Giving the source the clip it already has leaves the sound playing.
    if (clip == mClip.Get()) return;
    mVoice->Stop();
    mPaused = false;
    // A start position set for the old clip means nothing in the new one.
    mStartFrame = 0;
    mClip = clip;
}

void AudioSource::SetVolume(float volume) {
    mVolume = Clamped(volume, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    // Only NaN and infinities fall back to 1. Zero or less is kept as given, and the voice plays
    // it at its lowest pitch, 0.01.
    mPitch = std::isfinite(pitch) ? pitch : 1.0f;
    ApplySettings();
}

void AudioSource::SetPanStereo(float pan) {
    mPan = Clamped(pan, -1.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    mLoop = loop;
    ApplySettings();
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    ApplySettings();
}

void AudioSource::SetPriority(int priority) {
    mPriority = std::clamp(priority, cHighestPriority, cLowestPriority);
    mVoice->SetPriority(mPriority);
    for (auto& shot : mOneShots) shot.voice->SetPriority(mPriority);
}

float AudioSource::Gain(float volumeScale) const {
    // Volume 0.5 and scale 0.5 give 0.25. Muting only zeroes the gain, so voices keep their place.
    return mMute ? 0.0f : mVolume * volumeScale;
}

void AudioSource::ApplySettings() {
    mVoice->Apply({Gain(1.0f), mPitch, mPan, mLoop});
    // One-shots never loop, whatever the source does; a looping one would not end, and Update
    // would never drop it.
    for (auto& shot : mOneShots) shot.voice->Apply({Gain(shot.volumeScale), mPitch, mPan, false});
}

void AudioSource::ApplyHold() {
    mVoice->SetHeld(Held());
    for (auto& shot : mOneShots) shot.voice->SetHeld(Held());
}

void AudioSource::Play() {
    mPaused = false;
    // A position set while stopped serves one Play: frame 88200 is used now, and the next Play
    // starts at 0.
    const std::int64_t from = std::exchange(mStartFrame, 0);
    if (!mClip || !IsActiveAndEnabled()) {
        mVoice->Stop();
        return;
    }
    mVoice->Start(mClip.Get(), from, {Gain(1.0f), mPitch, mPan, mLoop}, Held());
    // One-shots held by an earlier Pause go on too, now that the flag is cleared.
    ApplyHold();
}

void AudioSource::Stop() {
    mPaused = false;
    mStartFrame = 0;
    mVoice->Stop();
    // Destroying a voice stops it and gives back its output.
    mOneShots.clear();
}

void AudioSource::Pause() {
    mPaused = true;
    ApplyHold();
}

void AudioSource::UnPause() {
    mPaused = false;
    ApplyHold();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    volumeScale = Clamped(volumeScale, 0.0f, 1.0f);
    OneShot shot{std::make_unique<Voice>(mPriority), volumeScale};
    // Fired while the source is paused, a one-shot waits at its first frame until the hold ends.
    shot.voice->Start(clip, 0, {Gain(volumeScale), mPitch, mPan, false}, Held());
    mOneShots.push_back(std::move(shot));
}

bool AudioSource::IsPlaying() const {
    if (mPaused) return false;
    // Asking a voice polls it, so an end reached since the last Update shows here.
    if (mVoice->IsActive()) return true;
    return std::any_of(mOneShots.begin(), mOneShots.end(), [](const OneShot& shot) { return shot.voice->IsActive(); });
}

float AudioSource::Time() const {
    const int frequency = mClip ? mClip->Frequency() : 0;
    return frequency > 0 ? static_cast<float>(static_cast<double>(TimeSamples()) / frequency) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!mClip) return;
    // At 44100 Hz, 1.5 seconds becomes frame 66150; NaN becomes frame 0.
    SetTimeSamples(static_cast<std::int64_t>(std::floor(Clamped(seconds, 0.0f, mClip->Length()) * mClip->Frequency())));
}

std::int64_t AudioSource::TimeSamples() const {
    // Without an active voice, this is where the next Play will start.
    return mVoice->IsActive() ? mVoice->Frame() : mStartFrame;
}

void AudioSource::SetTimeSamples(std::int64_t frame) {
    if (!mClip) return;
    // A clip of 100 frames takes 0 to 99. The inner max keeps the upper bound from falling below 0
    // for an empty clip.
    frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(mClip->Samples() - 1, 0));
    if (mVoice->IsActive())
        mVoice->Seek(frame);
    else
        mStartFrame = frame;
}

void AudioSource::Update() {
    // A mix made on request keeps its own time, and runs the clocks of silent sounds as it renders.
    const float realSeconds = AudioDevice::MixesOnRequest() ? 0.0f : engine::Time::RealDeltaTime();
    mVoice->Service(realSeconds);
    for (auto& shot : mOneShots) shot.voice->Service(realSeconds);
    // Comes after servicing, so a one-shot that has just ended goes in the same update.
    std::erase_if(mOneShots, [](const OneShot& shot) { return !shot.voice->IsActive(); });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
    // Kept apart from mPaused, so that the application's return does not release a sound paused
    // through Pause.
    mApplicationPaused = paused;
    ApplyHold();
}

}  // namespace engine
