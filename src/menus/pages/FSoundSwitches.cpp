/*
 * Flips the effects and music volumes between zero and the player data's default, and names each
 * state by a string id. The on or off state has no flag of its own but is read from the sound
 * manager each time, so without a manager a toggle changes nothing and both ids are the "off"
 * ones.
 */
#include "menus/pages/FSoundSwitches.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"

namespace game {

namespace {
// Gives the volume after a press. With onVolume 0.8, a volume of 0.3 becomes 0 and the next press
// gives 0.8, not 0.3.
float Toggled(float volume, float onVolume) {
    return volume > 0.0f ? 0.0f : onVolume;
}
}  // namespace

void FSoundSwitches::ToggleEffects() {
    FSoundManager* sound = FApp::SoundManager.get();
    if (!sound) return;
    const float volume = Toggled(sound->EffectVolume(), FPlayerData::DefaultEffectVolume);
    sound->SetEffectVolume(volume);
    if (FApp::PlayerData) FApp::PlayerData->EffectVolume = volume;
}

void FSoundSwitches::ToggleMusic() {
    FSoundManager* sound = FApp::SoundManager.get();
    if (!sound) return;
    const float volume = Toggled(sound->MusicVolume(), FPlayerData::DefaultMusicVolume);
    sound->SetMusicVolume(volume);
    if (FApp::PlayerData) FApp::PlayerData->MusicVolume = volume;
}

std::string FSoundSwitches::EffectsTextId() {
    const bool on = FApp::SoundManager && FApp::SoundManager->EffectVolume() > 0.0f;
    return on ? cEffectsOnId : cEffectsOffId;
}

std::string FSoundSwitches::MusicTextId() {
    const bool on = FApp::SoundManager && FApp::SoundManager->MusicVolume() > 0.0f;
    return on ? cMusicOnId : cMusicOffId;
}

}  // namespace game
