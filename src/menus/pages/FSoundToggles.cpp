/*
 * Reads and flips the effects and music volumes, working with or without a sound manager. The on
 * tests and the toggles share the same two volume readers, and a toggle writes its result to both
 * the manager and the player data, whichever exist.
 */
#include "menus/pages/FSoundToggles.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"

namespace game {

namespace {

/// The volume heard now: the sound manager's, or before there is one the player data's.
float EffectVolumeNow() {
    if (FApp::SoundManager) return FApp::SoundManager->EffectVolume();
    return FApp::PlayerData ? FApp::PlayerData->EffectVolume : FPlayerData::DefaultEffectVolume;
}

float MusicVolumeNow() {
    if (FApp::SoundManager) return FApp::SoundManager->MusicVolume();
    return FApp::PlayerData ? FApp::PlayerData->MusicVolume : FPlayerData::DefaultMusicVolume;
}

}  // namespace

bool FSoundToggles::EffectsOn() {
    return EffectVolumeNow() > 0.0f;
}

bool FSoundToggles::MusicOn() {
    return MusicVolumeNow() > 0.0f;
}

void FSoundToggles::ToggleEffects() {
    // The state has to be read before either volume is written, because EffectsOn looks at the
    // same values.
    const float volume = EffectsOn() ? 0.0f : FPlayerData::DefaultEffectVolume;
    if (FApp::SoundManager) FApp::SoundManager->SetEffectVolume(volume);
    // Without a sound manager this is the value EffectVolumeNow reads back, so the switch still
    // alternates.
    if (FApp::PlayerData) FApp::PlayerData->EffectVolume = volume;
    PlayInterfaceSound("UIButton");
}

void FSoundToggles::ToggleMusic() {
    const float volume = MusicOn() ? 0.0f : FPlayerData::DefaultMusicVolume;
    if (FApp::SoundManager) FApp::SoundManager->SetMusicVolume(volume);
    if (FApp::PlayerData) FApp::PlayerData->MusicVolume = volume;
    PlayInterfaceSound("UIButton");
}

void FSoundToggles::PlayInterfaceSound(std::string_view soundSet) {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundSet);
}

}  // namespace game
