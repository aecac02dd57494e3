/*
 * Derives a tile's image name from the path in the tile set, takes over the tile's flags, and
 * later turns the name back into a PNG path under the data folder.
 */
#include "data/FProtoTile.h"

#include "engine/resources/DataFolders.h"

namespace game {

namespace {

constexpr std::string_view cTilesFolder = "Tiles/";
/// Where a path without the tiles folder is read from: past a folder name as long as "Tiles".
constexpr std::size_t cStartWithoutFolder = 5;

}  // namespace

std::string FProtoTile::ImageName(std::string_view imagePath) {
    const std::size_t folder = imagePath.find(cTilesFolder);
    // "Art/Tiles/Floor/Grass.png" has the folder at 4, so the name starts at 10 and ends before
    // the dot: "Floor/Grass".
    const std::size_t start = folder == std::string_view::npos ? cStartWithoutFolder : folder + cTilesFolder.size();
    // Covers a path that ends with the folder or is too short; substr throws when the start lies
    // past the end.
    if (start >= imagePath.size()) return {};
    const std::size_t end = imagePath.find('.', start);
    return std::string(imagePath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool FProtoTile::Load(std::string_view imagePath, const std::optional<TmxTileProperties>& properties) {
    std::string name = ImageName(imagePath);
    if (name.empty()) return false;
    // Set only once the name is known to be usable, so a refused path changes nothing.
    mImagePath = std::move(name);
    LoadProperties(properties);
    return true;
}

bool FProtoTile::LoadProperties(const std::optional<TmxTileProperties>& properties) {
    if (!properties) return false;
    mPassable = properties->Passable;
    mHole = properties->Hole;
    // An empty type keeps the present one, "Tile" unless set before.
    if (!properties->TileType.empty()) mTileType = properties->TileType;
    return true;
}

std::optional<std::string> FProtoTile::GetSpritePath() const {
    if (mImagePath.empty()) return std::nullopt;
    return (engine::DataFolders::ReadOnlyData() / "Art" / "Tiles" / (mImagePath + ".png")).string();
}

}  // namespace game
