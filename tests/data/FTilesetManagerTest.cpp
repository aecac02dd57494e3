/*
 * Tests the reading of tileset JSON files into tile prototypes, and the rule that turns an image
 * path into an image name. A tileset is added by name from Data/Tilesets and then fetched by the
 * same name, with null for one that was not registered. Tile images come from "tiles" and the
 * other values from "tileproperties", joined by tile number. Both sections have to be there for a
 * tileset to load.
 */
#include "data/FTilesetManager.h"

#include <gtest/gtest.h>

#include "engine/resources/DataFolders.h"
#include "engine/resources/Resources.h"
#include "support/GameDataFixture.h"

using game::FProtoTile;
using game::FTilesetManager;

namespace {

using FTilesetManagerTest = testing_support::GameDataFixture;

TEST_F(FTilesetManagerTest, TilesTakeTheirImageAndProperties) {
    WriteAsset("Data/Tilesets/Cave.json", R"({
        "columns": 0,
        "tiles": {"0": {"image": "../../Art/Tiles/Floor.png"}, "1": {"image": "../Tiles/Water/Deep.v2.png"},
                  "2": {"image": "Tiles/Wall.png"}, "7": {"image": "Tiles/"}},
        "tileproperties": {"0": {"Passable": true, "TileType": "Stone"}, "1": {"Hole": true, "TileType": ""},
                           "7": {"Passable": true}}})");
    ASSERT_TRUE(FTilesetManager::AddTileset("Cave"));
    EXPECT_FALSE(FTilesetManager::AddTileset("Cave")) << "read once";
    const FTilesetManager::Tileset* tiles = FTilesetManager::GetTileset("Cave");
    ASSERT_NE(tiles, nullptr);
    // Tile 7 has a path that ends at "Tiles/" and so an empty image name, but it still counts as a
    // tile.
    ASSERT_EQ(tiles->size(), 4u);

    const FProtoTile& floor = tiles->at(0);
    EXPECT_EQ(floor.ImagePath(), "Floor");
    EXPECT_TRUE(floor.Passable());
    EXPECT_FALSE(floor.Hole());
    EXPECT_EQ(floor.TileType(), "Stone");
    EXPECT_EQ(floor.GetSpritePath(), (engine::DataFolders::ReadOnlyData() / "Art/Tiles/Floor.png").string());

    const FProtoTile& deep = tiles->at(1);
    EXPECT_EQ(deep.ImagePath(), "Water/Deep") << "the first '.' ends the name";
    EXPECT_TRUE(deep.Hole());
    EXPECT_EQ(deep.TileType(), "Tile") << "an empty type leaves the default";

    const FProtoTile& wall = tiles->at(2);
    EXPECT_FALSE(wall.Passable()) << "no properties";
    EXPECT_EQ(wall.TileType(), "Tile");

    const FProtoTile& blank = tiles->at(7);
    EXPECT_EQ(blank.GetSpritePath(), std::nullopt);
    EXPECT_FALSE(blank.Passable()) << "without an image name the properties are not read";
}

TEST_F(FTilesetManagerTest, ImageNamesWithoutTheTilesFolder) {
    // The name starts after the first "Tiles/", so a second one stays in it: "Tiles/A/Tiles/B.png"
    // gives "A/Tiles/B". Without that folder the name starts after the slash, and a path with no
    // slash gives an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Tiles/A/Tiles/B.png", "A/Tiles/B"}, {"Sets/Rock.png", "Rock"}, {"abc", ""}, {"", ""}, {"Misc/Sand", "Sand"}};
    for (const auto& [path, name] : cases) EXPECT_EQ(FProtoTile::ImageName(path), name) << path;
}

TEST_F(FTilesetManagerTest, AnUnreadableTilesetIsNotRegistered) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NoProperties", R"({"tiles": {"0": {"image": "Tiles/A.png"}}})"},
        {"NoTiles", R"({"tileproperties": {}})"},
        {"Broken", R"({"tiles": )"},
    };
    for (const auto& [name, text] : cases) {
        WriteAsset("Data/Tilesets/" + name + ".json", text);
        EXPECT_FALSE(FTilesetManager::AddTileset(name)) << name;
        EXPECT_EQ(FTilesetManager::GetTileset(name), nullptr) << name;
    }
    // Five errors in total: one each for NoProperties, NoTiles and Absent, and two for Broken.
    EXPECT_FALSE(FTilesetManager::AddTileset("Absent"));
    // The broken one is named twice: by the resource layer, with the parser's words, and by the tileset's reader.
    EXPECT_EQ(mLog->Messages(engine::LogLevel::Error).size(), 5u);

    // The file is rewritten under the same name, so the cached text has to go before the new one
    // can be read. A failed load leaves no entry behind, which is why the second attempt is not
    // refused as Cave's was.
    engine::Resources::ClearCache();
    WriteAsset("Data/Tilesets/NoTiles.json", R"({"tiles": {"x": {}}, "tileproperties": {}})");
    EXPECT_TRUE(FTilesetManager::AddTileset("NoTiles")) << "tried again";
    EXPECT_TRUE(FTilesetManager::GetTileset("NoTiles")->empty()) << "a tile id that is not a number is left out";
    EXPECT_EQ(FTilesetManager::GetTileset(""), nullptr);
}

}  // namespace
