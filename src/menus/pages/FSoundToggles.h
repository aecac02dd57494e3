#pragma once

#include <string_view>

namespace game {

/// The sound-effects and music switches of the options and pause pages. A switch turns its sound off when it is
/// heard at all, and otherwise back on at the player data's default volume, not at the volume it had; the player
/// data keeps the new volume for its next save.
class FSoundToggles {
public:
    static bool EffectsOn();
    static bool MusicOn();
    /// Each plays the button sound after the change, so turning effects off is silent.
    static void ToggleEffects();
    static void ToggleMusic();

    /// An interface sound set, when the game has its sounds.
    static void PlayInterfaceSound(std::string_view soundSet);
};

}  // namespace game
