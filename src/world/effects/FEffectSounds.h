#pragma once

#include <string_view>

#include "engine/Math.h"

namespace game {

/// How effects play their sound sets: once, at full volume and pitch, the player going back to the pool when done.
class FEffectSounds {
public:
    /// Nothing for an empty name or without the sound manager.
    static void PlayAt(std::string_view soundSet, engine::Vector3 position);
};

}  // namespace game
