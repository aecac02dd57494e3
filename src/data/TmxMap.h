#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/FProtoUnitStartData.h"

namespace game {

/// An object's custom properties in the map's order, as the map editor wrote their values.
using TmxProperties = std::vector<std::pair<std::string, FProtoUnitStartData::PropertyValue>>;

/// One object placed on an object layer of a map: a unit, door, entrance, point, the start or a room.
struct TmxObject {
    std::string name;
    std::string type;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// None when the object has no custom properties at all.
    std::optional<TmxProperties> properties;
};

/// One layer of a map: a tile layer ("tilelayer", with its cells) or an object layer.
struct TmxLayer {
    std::string name;
    std::string type;
    std::vector<int> data;
    std::vector<TmxObject> objects;
};

/// A map as the tile-map editor saves it in its JSON form with properties as objects: its size in tiles and its
/// layers in file order.
struct TmxMap {
    int width = 0;
    int height = 0;
    std::vector<TmxLayer> layers;

    /// The map of the JSON text; none, with an error line naming `mapName`, when the text is not such a map. That
    /// line goes to `problem` too, when given.
    static std::optional<TmxMap> Parse(std::string_view text, std::string_view mapName, std::string* problem = nullptr);
};

}  // namespace game
