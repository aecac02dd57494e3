/*
 * Plays a named sound set once at a world position through the application's sound manager, and
 * does nothing when there is no name or no manager.
 */
#include "world/effects/FEffectSounds.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"

namespace game {

void FEffectSounds::PlayAt(std::string_view soundSet, engine::Vector3 position) {
    constexpr float cFactorOne = 1.0f;
    constexpr bool cNotLooping = false;
    constexpr bool cFreedWhenDone = true;
    if (soundSet.empty() || !FApp::SoundManager) return;
    FApp::SoundManager->PlaySoundSetAtPoint(soundSet, position, cFactorOne, cFactorOne, cNotLooping, cFreedWhenDone);
}

}  // namespace game
