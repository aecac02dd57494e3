#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/FXmlElementExtensions.h"
#include "data/FProtoTile.h"

namespace game {

/// Every tile set the worlds have named, read once from "Data/Tilesets/" and kept for the run; rooms look up
/// their tiles' flags and images by the map cells' tile ids.
class FTilesetManager {
public:
    using Tileset = std::map<int, FProtoTile>;

    /// Reads and registers the tile set; false when it is registered already or the file is missing, does not
    /// parse, or lacks "tiles" or "tileproperties" (nothing is registered then, so a later call tries again).
    static bool AddTileset(std::string_view name);
    /// Null for an empty name or a tile set not read.
    static const Tileset* GetTileset(std::string_view name);

    static const core::FOrderedDict<std::string, Tileset>& Tilesets() { return mTilesets; }
    /// Forgets every tile set, for tests.
    static void Reset() { mTilesets.clear(); }

private:
    static inline core::FOrderedDict<std::string, Tileset> mTilesets;
};

}  // namespace game
