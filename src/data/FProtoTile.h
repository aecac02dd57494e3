#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The tile set's own flags of one tile, as far as the file gives them.
struct TmxTileProperties {
    bool Passable = false;
    bool Hole = false;
    std::string TileType;
};

/// One kind of tile of a tile set: whether units walk on it, whether it is a hole, its surface kind (which names
/// the footstep sounds) and its image.
class FProtoTile {
public:
    /// False for a path that yields no image name; the tile then keeps its defaults.
    bool Load(std::string_view imagePath, const std::optional<TmxTileProperties>& properties);
    /// False without properties, which leaves the defaults.
    bool LoadProperties(const std::optional<TmxTileProperties>& properties);

    /// The image file in the application's data folder; none without an image name.
    std::optional<std::string> GetSpritePath() const;

    /// The text after the first "Tiles/" up to the first '.' after it; without "Tiles/", the text from the sixth
    /// character on.
    static std::string ImageName(std::string_view imagePath);

    const std::string& TileType() const { return mTileType; }
    bool Passable() const { return mPassable; }
    bool Hole() const { return mHole; }
    const std::string& ImagePath() const { return mImagePath; }

private:
    std::string mTileType = "Tile";
    bool mPassable = false;
    bool mHole = false;
    std::string mImagePath;
};

}  // namespace game
