#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/FConsoleCore.h"

namespace game {

/// The game's own console commands: load a world by name, and change the player's character.
class FConsoleCommands {
public:
    /// Fades the world page's dimming overlay to an alpha over seconds; the world page fills it in.
    static inline std::function<void(float alpha, float duration)> DimWorldPage;

    static std::vector<core::FConsoleCommandEntry> Commands();
    /// Ends a running world (bringing back the main menu), then loads the named world of the catalogue.
    static void Load(std::string worldName);
    /// Makes the named unit prototype the player's character in the running world.
    static void ChangeCharacter(std::string charName);
};

}  // namespace game
