#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace game {

/// How the thing a model is built for stands to the player.
enum class Relationship : std::int32_t { None = 0, Player = 1, Ally = 2, Enemy = 3 };

/// The thing an object tree is built for: a unit's look, an item on show. Recipes read its colours and facing.
class FGOTreeItemInterface {
public:
    virtual ~FGOTreeItemInterface() = default;
    virtual engine::Color PlayerColor() const = 0;
    virtual engine::Color PlayerColorB() const = 0;
    virtual game::Relationship Relationship() const = 0;
    virtual bool IsLeftFacing() const = 0;
};

}  // namespace game
