/*
 * Counts uses per sound name: a map entry exists while its sound is in use, and erasing it
 * destroys the sound, which stops it.
 */
#include "anim/audio/FLoopingSoundHelper.h"

namespace game {

void FLoopingSoundHelper::PlayLoopingSound(std::string_view soundName) {
    auto found = mSounds.find(soundName);
    if (found == mSounds.end())
        found = mSounds.emplace(std::string(soundName), std::make_unique<FLoopingSound>(std::string(soundName))).first;
    // A new sound starts with no users, so its first use is counted here like later ones. Two
    // plays need two stops before the entry goes.
    found->second->IncrementNumPlaying();
}

void FLoopingSoundHelper::StopLoopingSound(std::string_view soundName) {
    const auto found = mSounds.find(soundName);
    if (found == mSounds.end()) return;
    found->second->DecrementNumPlaying();
    if (found->second->NumPlaying() <= 0) mSounds.erase(found);
}

bool FLoopingSoundHelper::IsPlaying(std::string_view soundName) const {
    return mSounds.contains(soundName);
}

void FLoopingSoundHelper::StopAllLoopingSounds() {
    // Destroying a sound releases its player and ends its listening to the effect volume.
    mSounds.clear();
}

}  // namespace game
