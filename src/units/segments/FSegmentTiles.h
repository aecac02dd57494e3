#pragma once

#include "engine/Math.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

/// Whether two directions are one: their squared distance is below a tenth of a billionth.
inline bool SameDirection(engine::Vector2 a, engine::Vector2 b) {
    constexpr float cSameDirection = 1e-10f;
    const engine::Vector2 d = a - b;
    return glm::dot(d, d) < cSameDirection;
}

/// The tile under the unit; null off the map.
inline FTile* OwnTile(const FUnit& unit) {
    FWorld* world = unit.World();
    return world ? world->GetTile(unit.TilePosition()) : nullptr;
}

/// The tile one step along the unit's facing; null off the map.
inline FTile* TileAhead(const FUnit& unit) {
    FWorld* world = unit.World();
    return world ? world->GetTile(unit.TilePosition() + unit.ForwardFP2()) : nullptr;
}

/// The last obstructing unit to arrive on the unit's tile other than the unit itself; null when none.
inline FUnit* LastObstructingOtherUnit(const FUnit& unit) {
    const FTile* tile = OwnTile(unit);
    if (!tile) return nullptr;
    const auto& units = tile->Units();
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        if (*it && it->Get() != &unit && (*it)->Obstructs()) return it->Get();
    return nullptr;
}

/// The last unit to arrive on the unit's tile other than the unit itself, obstructing or not; null when none.
inline FUnit* LastOtherUnit(const FUnit& unit) {
    const FTile* tile = OwnTile(unit);
    if (!tile) return nullptr;
    const auto& units = tile->Units();
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        if (*it && it->Get() != &unit) return it->Get();
    return nullptr;
}

/// Removes a unit that a segment owns from its room now, so that its own release takes the units it owns in turn.
inline void RemoveSegmentUnit(FUnit* unit) {
    FRoom* room = unit ? unit->Room() : nullptr;
    if (room && room->GetUnitByID(unit->ID) == unit) room->RemoveUnitImmediate(unit);
}

}  // namespace game
