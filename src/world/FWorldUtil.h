#pragma once

#include <string_view>

#include "data/FProtoRoom.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

class FProtoWorld;

/// Small readings the world's classes share: map cells, the world's tint, and the unit IDs that name engine
/// objects.
class FWorldUtil {
public:
    /// The layer's id at row and column; -1 (empty) outside the layer.
    static int LayerCell(const TileLayer& layer, int row, int column);
    /// The world's base tint: its hex `TintColor` when set, else white.
    static engine::Color TintOf(const FProtoWorld& world);
    /// The object's name read as a whole decimal number; false for any other name.
    static bool ParseUnitID(const engine::GameObject* go, int& id);
};

}  // namespace game
