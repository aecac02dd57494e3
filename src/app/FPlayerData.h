#pragma once

namespace game {

/// The current profile's player data: its settings and save slots, kept in one file per profile.
///
/// Only what the game data needs of it is declared so far; the shell's developer gives it the rest.
class FPlayerData {
public:
    virtual ~FPlayerData() = default;

    /// The volumes of a new profile, plain factors from 0 to 1.
    static constexpr float DefaultMusicVolume = 0.2f;
    static constexpr float DefaultEffectVolume = 0.5f;

    /// Where the loading screen's tip rotation stands.
    int TipIndex = 0;
};

}  // namespace game
