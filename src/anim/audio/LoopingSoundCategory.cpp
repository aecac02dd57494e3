/*
 * Keeps one looping sound in a slot, holding its player weakly beside the set's name and steady
 * volume. Play empties the slot through FadeOut before it asks the manager for a new player, and
 * fills it only once that player exists. Later volume changes reach the sound through the same
 * slot.
 */
#include "anim/audio/LoopingSoundCategory.h"

#include <string>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "core/FLog.h"

namespace game {

void LoopingSoundCategory::Play(std::string_view soundsetName, float volume, float fadeOutTime, float fadeInTime,
                                bool fadeIfNotCrossFading, float fadeInStartDelay) {
    if (mCurrentSoundSetName && *mCurrentSoundSetName == soundsetName) return;
    // The old sound goes first, so an unknown set or a lack of players leaves the slot empty.
    const bool wasPlaying = FadeOut(fadeOutTime);
    auto* set = mManager.GetSoundSet(soundsetName);
    if (!set) {
        core::FLog::KilnError("could not find sound set: " + std::string(soundsetName));
        return;
    }
    // Kept for SetVolume: a set at 0.8 started with volume 0.5 plays at 0.4, and SetVolume(1)
    // brings it to 0.8.
    mSoundSetVolume = set->PlaybackInfo.MaxVolume;
    auto* helper = mManager.PlaySoundSet(soundsetName, volume, 1.0f, true, false);
    // Without a player the name is not kept, so that the same request tries again later.
    if (!helper) return;
    if (fadeIfNotCrossFading || wasPlaying)
        helper->FadeIn(fadeInTime, mSoundSetVolume * volume, fadeInStartDelay);
    else
        helper->SetVolume(mSoundSetVolume * volume);
    mCurrentAudioHelper = engine::Weak<FAudioHelper>(helper);
    mCurrentSoundSetName = std::string(soundsetName);
}

bool LoopingSoundCategory::FadeOut(float fadeOutTime) {
    // The player is read before the slot is cleared, as the fade still needs it.
    auto* helper = mCurrentAudioHelper.Get();
    mCurrentAudioHelper = engine::Weak<FAudioHelper>();
    mCurrentSoundSetName.reset();
    if (!helper) return false;
    helper->FadeOut(fadeOutTime, true);
    return true;
}

bool LoopingSoundCategory::IsPlaying() const {
    auto* helper = mCurrentAudioHelper.Get();
    // A sound that is fading out has left the slot, so it does not count here even while it can be
    // heard.
    return helper && helper->Source()->IsPlaying();
}

void LoopingSoundCategory::SetVolume(float volume) {
    if (auto* helper = mCurrentAudioHelper.Get()) helper->SetVolume(mSoundSetVolume * volume);
}

}  // namespace game
