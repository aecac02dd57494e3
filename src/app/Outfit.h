#pragma once

#include <string>

namespace game {

/// A second look of a playable character, unlocked by collecting its outfit collectible. The only outfit the game
/// makes is named "2", and a unit wearing it plays the sprite sheets of its visual name followed by "2".
struct Outfit {
    Outfit() = default;
    explicit Outfit(std::string name) : Name(std::move(name)) {}

    std::string Name;
    /// Worn.
    bool IsCurrent = false;
    /// Never set by the game; stored as false.
    bool IsUnlocked = false;
};

/// The six sprites with which the character and inventory pages show a character's outfits.
struct UIOutfit {
    std::string DefaultOutfit;
    std::string NewOutfit;
    std::string LockedOutfitButton;
    std::string UnlockedOutfitButton;
    std::string SelectedOutfitIcon;
    std::string UnselectedOutfitIcon;
};

}  // namespace game
