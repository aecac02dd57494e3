#pragma once

#include <string>

namespace game {

/// The sound-effects and music switches of the menus: each turns its volume off, or back to the player data's
/// default, and keeps the choice in the player data for its next save.
struct FSoundSwitches {
    static constexpr const char* cEffectsOnId = "SoundFXButtonOn";
    static constexpr const char* cEffectsOffId = "SoundFXButtonOff";
    static constexpr const char* cMusicOnId = "MusicButtonOn";
    static constexpr const char* cMusicOffId = "MusicButtonOff";

    static void ToggleEffects();
    static void ToggleMusic();
    /// The string id that names each switch's state now.
    static std::string EffectsTextId();
    static std::string MusicTextId();
};

}  // namespace game
