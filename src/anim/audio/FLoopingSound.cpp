/*
 * Keeps one looping set playing through the sound manager and restarts it when the effect volume
 * changes, which it hears of through the manager's action from construction to destruction.
 */
#include "anim/audio/FLoopingSound.h"

#include <utility>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"

namespace game {

namespace {
constexpr const char* cVolumeHandlerKey = "FLoopingSound.VolumeChanged";
}

FLoopingSound::FLoopingSound(std::string soundName) : mSoundName(std::move(soundName)) {
    Init();
    if (auto* manager = FApp::SoundManager.get())
        manager->EffectVolumeChangedAction.Add(this, cVolumeHandlerKey,
                                               [this](float volume) { VolumeChanged(volume); });
}

FLoopingSound::~FLoopingSound() {
    // The manager may already be gone, so it is looked up again rather than kept from the
    // constructor.
    if (auto* manager = FApp::SoundManager.get()) manager->EffectVolumeChangedAction.Remove(this, cVolumeHandlerKey);
    ReleaseHelper();
}

void FLoopingSound::Init() {
    Play();
    mNumPlaying = 0;
}

void FLoopingSound::Play() {
    auto* manager = FApp::SoundManager.get();
    mAudioHelper =
        engine::Weak<FAudioHelper>(manager ? manager->PlaySoundSet(mSoundName, 1.0f, 1.0f, true, false) : nullptr);
}

void FLoopingSound::ReleaseHelper() {
    if (auto* helper = mAudioHelper.Get()) helper->Release();
    // A released player may soon serve another sound; a reference kept here would let the next
    // release cut that one off.
    mAudioHelper = engine::Weak<FAudioHelper>();
}

void FLoopingSound::VolumeChanged(float /*volume*/) {
    ReleaseHelper();
    // The manager applies the new effect volume as the set starts again.
    if (mNumPlaying > 0) Play();
}

}  // namespace game
