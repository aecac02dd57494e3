#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/FProtoWorld.h"
#include "engine/render/ImageCodec.h"

namespace bake {

/// Draws the pictures the world shows in place of its tiles: one picture per room, 32 pixels per tile, and a
/// thumbnail per room for the world map, 8 pixels per tile (the map shows a tile as a quarter of a world unit).
/// The rooms are cut by the game's own map reader, from the assets folder that `engine::Resources` reads, so a
/// picture always covers exactly the tiles its room holds.
class RoomBaker {
public:
    static constexpr int cTilePixels = 32;
    static constexpr int cThumbnailTilePixels = 8;

    /// Pictures go to `output`/Worlds/<world>/<room>.png and `output`/WorldMaps/<world>,<room>.png.
    explicit RoomBaker(std::filesystem::path output);

    /// Reads the world catalogue and bakes every world of it; false when anything could not be drawn.
    bool BakeCatalogue(std::string_view worldsFile);
    /// Bakes one world, initialising it first; false when anything could not be drawn.
    bool BakeWorld(game::FProtoWorld& world);

    /// Every picture written, relative to the output folder, in the order written.
    const std::vector<std::string>& Written() const { return mWritten; }

    /// The room's picture, rows from the bottom up: the "Tiles" layer, then each further layer drawn over it.
    /// Cells without a tile, and tiles that cannot be drawn (reported), stay clear. None when the world's tile
    /// set was not read.
    std::optional<engine::DecodedImage> DrawRoom(const game::FProtoWorld& world, const game::FProtoRoom& room);
    /// The room's picture shrunk to thumbnail size, with a dark rim that tells rooms apart on the map.
    static engine::DecodedImage Thumbnail(const engine::DecodedImage& picture);

private:
    const engine::DecodedImage* TileImage(const std::string& tileset, int id);
    bool Fail(const std::string& line);
    bool WritePicture(const std::string& relativePath, const engine::DecodedImage& image);

    std::filesystem::path mOutput;
    /// Decoded tile pictures by image name; an entry without a value could not be read (reported once).
    std::map<std::string, std::optional<engine::DecodedImage>> mImages;
    /// "<tileset>#<id>" of the cells already reported as unknown.
    std::set<std::string> mReportedCells;
    std::vector<std::string> mWritten;
    bool mFailed = false;
};

}  // namespace bake
